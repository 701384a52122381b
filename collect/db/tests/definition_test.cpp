// The definition file's blocks and the replacement files' rules, read as the link reads them.
#include <gtest/gtest.h>

#include "collect/db/definition.h"
#include "tests/support/support.h"

namespace {

// "name:owner:count:columns" per table, columns "Name/TYPE/list" joined by ",".
QString Describe(const collect::DefinitionRead& read) {
  // Flattens a read definition into one line, so a table case can state names, sides, counts and
  // columns in a single string and a mismatch shows the whole reading at once.
  QStringList tables;
  for (const collect::DbTable& t : read.Tables) {
    QStringList columns;
    for (const collect::DbColumn& c : t.Columns) {
      // The list length is added only when it isn't zero: "SurvivorPicks [VARCHAR] <99>" becomes
      // "SurvivorPicks/VARCHAR/99", a plain column just "X/INT".
      columns << c.Name + QLatin1Char('/') + c.Type + (c.ListCount ? QLatin1Char('/') + QString::number(c.ListCount) : QString());
    }
    // The count is shown as its raw text, not as a parsed number, so a count such as "x" stays
    // visible. "child " stands before the side, which gives "child main" or "child player".
    tables << t.Name + QLatin1Char(':') + t.Owner + QLatin1Char(':') + (t.Child ? QStringLiteral("child ") : QString()) +
                  (t.PlayerSide ? QStringLiteral("player") : QStringLiteral("main")) + QLatin1Char(':') + t.CountText +
                  QLatin1Char(':') + columns.join(QLatin1Char(','));
  }
  return tables.join(QStringLiteral(" | "));
}

// Feeds whole definition texts to the reader and compares the tables, the fault and the line at
// fault. Ending a block is not a fault: a line that is no column closes it and is used up. So in
// the second case "TABLE: b" vanishes, its owner and column lines are passed over, and reading
// resumes at "TABLE: c". In the VARCHAR(50) case the column Z behind the refused line is lost as
// well, with no fault.
TEST(DefinitionFile, BlocksAreReadByTheRulesOfTheFile) {
  using F = collect::DefinitionFault;
  // Where a fault is expected the table list is empty: a block that fails partway, even at a
  // column after a good owner line, is not handed out half read.
  const struct Case {
    const char* name;
    const char* text;
    const char* tables;
    F fault;
    const char* faultLine;
  } kCases[] = {
      {"comment lines between blocks",
       "## tables\r\nTABLE: optPool\r\nOWNER: SetupRecord [1]\r\nPoolID [INT]\r\nTourney_Name\t[VARCHAR]\r\n\r\n"
       "a comment\r\nTABLE: playerInfo\r\nOWNER: PlayerRecord [1]\r\nPlayerID [varchar]\r\n",
       "optPool:SetupRecord:main:1:PoolID/INT,Tourney_Name/VARCHAR | playerInfo:PlayerRecord:player:1:PlayerID/VARCHAR",
       F::None, ""},
      {"a table line right after the last column is swallowed",
       "TABLE: a\nOWNER: SetupRecord [1]\nPoolID [INT]\nTABLE: b\nOWNER: SetupRecord [1]\nX [INT]\n\nTABLE: c\n"
       "OWNER: SetupRecord [1]\nY [INT]\n",
       "a:SetupRecord:main:1:PoolID/INT | c:SetupRecord:main:1:Y/INT", F::None, ""},
      {"VARCHAR(50) ends a block", "TABLE: a\nOWNER: SetupRecord [1]\nX [INT]\nY [VARCHAR(50)]\nZ [INT]\n",
       "a:SetupRecord:main:1:X/INT", F::None, ""},
      {"any letter case and TABs in names", "table: a\nowner: SetupRecord [1]\n\tX\t [ double ]\n",
       "a:SetupRecord:main:1:X/DOUBLE", F::None, ""},
      {"an owner without \" [\"", "TABLE: a\nOWNER: SetupRecord\nX [INT]\n", "", F::NoOwner, "OWNER: SetupRecord"},
      {"an empty table name", "TABLE: \nOWNER: SetupRecord [1]\n", "", F::NoTableName, "TABLE: "},
      {"a table line without its blank", "TABLE:a\nOWNER: SetupRecord [1]\n", "", F::NoTableName, "TABLE:a"},
      {"playerrecordchild is a player-side child table",
       "TABLE: s\nOWNER: playerrecordchild [3]\nChildID [INT]\nSurvivorPicks [VARCHAR]\n",
       "s:playerrecordchild:child player:3:ChildID/INT,SurvivorPicks/VARCHAR", F::None, ""},
      {"Standings is main-side, StandingsRecord player-side",
       "TABLE: a\nOWNER: Standings [1]\nX [INT]\n\nTABLE: b\nOWNER: StandingsRecord [1]\nX [INT]\n",
       "a:Standings:main:1:X/INT | b:StandingsRecord:player:1:X/INT", F::None, ""},
      {"a child count x is read (and refused when used)", "TABLE: a\nOWNER: SetupRecordChild [x]\nChildID [INT]\n",
       "a:SetupRecordChild:child main:x:ChildID/INT", F::None, ""},
      {"a list column", "TABLE: p\nOWNER: PlayerRecord [1]\nSurvivorPicks [VARCHAR] <99>\n",
       "p:PlayerRecord:player:1:SurvivorPicks/VARCHAR/99", F::None, ""},
      {"a column name with a blank", "TABLE: a\nOWNER: SetupRecord [1]\nSeed Factor [INT]\n", "", F::BadName,
       "Seed Factor [INT]"},
      {"a table name with a quote", "TABLE: a'b\nOWNER: SetupRecord [1]\n", "", F::BadName, "TABLE: a'b"},
      {"an owner line missing at the end", "TABLE: a", "", F::Malformed, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const collect::DefinitionRead read = collect::ReadDefinitionText(QString::fromUtf8(c.text));
    EXPECT_EQ(Describe(read), QString::fromUtf8(c.tables));
    EXPECT_EQ(read.Fault, c.fault);
    // The line is compared exactly as it stands in the text, with the trailing blank of "TABLE: ".
    // It is empty without a fault, and also when the text ends before the owner line, as there is
    // no line to name.
    EXPECT_EQ(read.FaultLine, QString::fromUtf8(c.faultLine));
  }
}

TEST(DefinitionFile, ChildCountsAndSwitchOwners) {
  collect::DbTable t;
  t.Owner = QStringLiteral("PlayerRecordChildChild");
  // Each trailing "Child" is dropped, not just one, so a grandchild table leads back to the record
  // it belongs to.
  EXPECT_EQ(t.SwitchOwner(), QStringLiteral("PlayerRecord"));
  // Blanks around the number are accepted. Text that is no number, a negative number and an empty
  // text give no count rather than 0, so a caller must test for a value before using it.
  for (const auto& [text, count] : std::vector<std::pair<QString, std::optional<int>>>{
           {QStringLiteral("3"), 3}, {QStringLiteral(" 99 "), 99}, {QStringLiteral("x"), std::nullopt},
           {QStringLiteral("-1"), std::nullopt}, {QString(), std::nullopt}}) {
    // The count is worked out from the text at the call, so one table object serves for all the
    // texts.
    t.CountText = text;
    EXPECT_EQ(t.ChildCount(), count) << text.toStdString();
  }
}

// A few items of a main-side and a player-side record against definitions that write all,
// or all but some, of them: what the check names of the records.
TEST(DefinitionFile, EveryItemOfThePoolsRecordsNeedsAColumnOfItsSide) {
  // Splits at single blanks. A key ending in "-" and a number is an array element; "Confidence1"
  // has no hyphen and so is a column name of its own.
  const auto keys = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
  // The flag in the middle is the player side: it decides which tables may supply the record's
  // columns.
  const std::vector<collect::RecordKeys> records = {
      {QStringLiteral("the setup record"), false, keys("Tourney_Name SeedFactor-1 SeedFactor-2")},
      {QStringLiteral("the player record"), true,
       keys("PlayerID SurvivorPicks-1 SurvivorPicks-2 Confidence1 SeasonCorrect-1 SeasonCorrect-2")},
  };
  // These fragments are joined into full definitions. Each must end with an empty line, or the
  // next fragment's TABLE line would be swallowed as the end of the block before it.
  const char* const kMain = "TABLE: m\nOWNER: SetupRecord [1]\nPoolID [INT]\nTourney_Name [VARCHAR]\n\n";
  // One column covers both seed keys because the child table has two rows: row 1 holds
  // SeedFactor-1, row 2 SeedFactor-2. With "[1]" the second has no place, and the column is
  // reported.
  const char* const kSeeds = "TABLE: s\nOWNER: SetupRecordChild [2]\nPoolID [INT]\nChildID [INT]\nSeedFactor [INT]\n\n";
  // Here the array lies in one row: "<2>" takes SurvivorPicks-1 and SurvivorPicks-2, while "<1>"
  // leaves the second without a column.
  const char* const kPlayer =
      "TABLE: p\nOWNER: PlayerRecord [1]\nPoolID [INT]\nPlayerID [VARCHAR]\nSurvivorPicks [VARCHAR] <2>\n"
      "Confidence1 [INT]\n\n";
  const char* const kSeasons =
      "TABLE: d\nOWNER: PlayerRecordChild [2]\nPoolID [INT]\nChildID [INT]\nPlayerID [VARCHAR]\nSeasonCorrect [INT]\n\n";
  // The expected texts name a column once, however many of its elements are missing, and in the
  // order of the record's keys.
  const struct Case {
    const char* name;
    QString text;
    const char* missing;  // what is named of the records, joined by " | "
  } kCases[] = {
      {"every item written", QString::fromLatin1(kMain) + kSeeds + kPlayer + kSeasons, ""},
      {"in any letter case", QString::fromLatin1(kMain).replace("Tourney_Name", "TOURNEY_NAME") + kSeeds + kPlayer + kSeasons,
       ""},
      {"a table left out", QString::fromLatin1(kMain) + kPlayer + kSeasons, "column SeedFactor of the setup record"},
      {"a child table of fewer rows", QString::fromLatin1(kMain) + QString::fromLatin1(kSeeds).replace("[2]", "[1]") + kPlayer + kSeasons,
       "column SeedFactor of the setup record"},
      {"a list shorter than the items", QString::fromLatin1(kMain) + kSeeds + QString::fromLatin1(kPlayer).replace("<2>", "<1>") + kSeasons,
       "column SurvivorPicks of the player record"},
      {"a player's column in a main table",
       QString::fromLatin1(kMain).replace("Tourney_Name [VARCHAR]", "Tourney_Name [VARCHAR]\nConfidence1 [INT]") + kSeeds +
           QString::fromLatin1(kPlayer).remove("Confidence1 [INT]\n") + kSeasons,
       "column Confidence1 of the player record"},
      {"the player tables left out", QString::fromLatin1(kMain) + kSeeds,
       "columns PlayerID, SurvivorPicks, Confidence1 and SeasonCorrect of the player record"},
      {"nothing but the key columns", "TABLE: m\nOWNER: SetupRecord [1]\nPoolID [INT]\n\nTABLE: p\nOWNER: PlayerRecord [1]\n"
                                      "PoolID [INT]\nPlayerID [VARCHAR]\n",
       "columns Tourney_Name and SeedFactor of the setup record | "
       "columns SurvivorPicks, Confidence1 and SeasonCorrect of the player record"},
  };
  // The columns named of the records (not the named tables, nor "a table of ...").
  const auto ofRecords = [](const QStringList& missing) {
    QStringList named;
    for (const QString& m : missing) {
      // The check also reports tables, which these small definitions lack; they are filtered out
      // here so that only the record messages are compared.
      if (m.contains(QLatin1String(" record")) && !m.startsWith(QLatin1String("a table"))) named << m;
    }
    return named.join(QStringLiteral(" | "));
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ofRecords(collect::MissingDefinitionParts(collect::ReadDefinitionText(c.text).Tables, records)),
              QString::fromLatin1(c.missing));
  }
  // Past six columns the rest are counted.
  const collect::RecordKeys many{QStringLiteral("the report record"), false, keys("A B-1 B-2 C D E F G H")};
  // Nine keys make eight columns, as B-1 and B-2 share one. Six are named, which leaves "2 more".
  EXPECT_EQ(ofRecords(collect::MissingDefinitionParts({}, {many})),
            QStringLiteral("8 columns of the report record (A, B, C, D, E, F and 2 more)"));
}

TEST(DefinitionFile, TextHelpersIgnoreLetterCase) {
  // The last argument is the position the search starts from, counted from 1. In the next check it
  // is 2, which is past the start of the only match.
  EXPECT_TRUE(collect::ItExists(QStringLiteral("table:"), QStringLiteral("x TABLE: y"), 1));
  EXPECT_FALSE(collect::ItExists(QStringLiteral("TABLE:"), QStringLiteral("TABLE: y"), 2));
  EXPECT_EQ(collect::GetValueBetween(QStringLiteral("owner: Setup [3]"), QStringLiteral("OWNER: "), QStringLiteral(" [")),
            QStringLiteral("Setup"));
  // An empty start mark means from the beginning, an empty end mark to the end of the text. A mark
  // that is given but not found yields an empty result, not the rest of the text.
  EXPECT_EQ(collect::GetValueBetween(QStringLiteral("a [b]"), QString(), QStringLiteral(" [")), QStringLiteral("a"));
  EXPECT_EQ(collect::GetValueBetween(QStringLiteral("a [b]"), QStringLiteral("["), QString()), QStringLiteral("b]"));
  EXPECT_EQ(collect::GetValueBetween(QStringLiteral("a [b"), QStringLiteral("["), QStringLiteral("]")), QString());
  EXPECT_EQ(collect::GetValueBetween(QStringLiteral("a"), QStringLiteral("["), QString()), QString());
}

// Takes one rule line at a time through parsing and applying. The first colon separates search
// from replacement and later ones are dropped: "a:b:c" turns "a" into "bc". In the apostrophe case
// the inserted text is not searched again, so "it's" gains exactly one more apostrophe.
TEST(ReplaceRules, EachLineIsOneRuleAppliedInOrder) {
  const struct Case {
    const char* name;
    const char* line;
    const char* statement;
    const char* result;
  } kCases[] = {
      {"CHR(58) is a colon", "x:CHR(58)", "a x b", "a : b"},
      {"CHR(39) is an apostrophe", "CHR(39):CHR(39)CHR(39)", "it's", "it''s"},
      {"a ## line is a comment even with a colon", "##a:b", "a", "a"},
      {"a line beginning with a colon does nothing", ":zzz", "abc", "abc"},
      {"backslashes doubled", "\\:\\\\", "a\\b", "a\\\\b"},
      {"CHR(9) to a blank", "CHR(9): ", "a\tb", "a b"},
      {"search ignores letter case", "select:SELECT", "Select x", "SELECT x"},
      {"no colon deletes the search text", "xy", "axyb", "ab"},
      {"every colon is dropped", "a:b:c", "a", "bc"},
      {"CHR( without ) stands as it is", "CHR(9:t", "CHR(9", "t"},
      {"CHR(x) stands as it is", "CHR(x):y", "CHR(x)", "y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QString error;
    std::vector<collect::ReplaceRule> rules;
    // A line that gives no rule leaves the list empty, and the statement must then come back
    // unchanged.
    if (auto rule = collect::ParseReplaceRule(QString::fromUtf8(c.line), &error)) rules.push_back(*rule);
    // The error text, not the absence of a rule, is what tells a bad line from one that does
    // nothing.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(collect::ApplyReplaceRules(QString::fromUtf8(c.statement), rules), QString::fromUtf8(c.result));
  }
  QString error;
  // A number that is no valid character code fails the line, unlike "CHR(x)" or an unclosed
  // "CHR(", which are taken literally.
  EXPECT_FALSE(collect::ParseReplaceRule(QStringLiteral("CHR(300):x"), &error));
  EXPECT_EQ(error, QStringLiteral("5/Invalid procedure call or argument"));
}

TEST(ReplaceRules, AFileIsReadAnewAndAMissingOneOnlyTrims) {
  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("rules.txt"));
  // Starts as true so that the check below proves the call itself clears it.
  bool failed = true;
  EXPECT_EQ(collect::ReplaceChars(QStringLiteral("  DELETE FROM t  "), path, &failed), QStringLiteral("DELETE FROM t"));
  EXPECT_FALSE(failed);
  testsupport::WriteBytes(path, "## comment\r\nFROM:FROM\tx\r\n\r\n");
  // The same path now has a file, and its rule takes effect at once. Only the matched word
  // changes: "from" takes the replacement's capitals and TAB, "delete" keeps its small letters.
  EXPECT_EQ(collect::ReplaceChars(QStringLiteral("delete from t"), path, &failed), QStringLiteral("delete FROM\tx t"));
  testsupport::WriteBytes(path, "CHR(9999):x\r\n");
  // A bad rule gives up the whole statement: the result is empty, not the text with some rules
  // applied, and the flag is set.
  EXPECT_EQ(collect::ReplaceChars(QStringLiteral("a"), path, &failed), QString());
  EXPECT_TRUE(failed);
}

}  // namespace
