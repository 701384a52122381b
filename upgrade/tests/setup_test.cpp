// The setup record's chain: every step's new members and the values derived on the way,
// read from the output at the current record's byte positions.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/bytes.h"
#include "upgrade/setupchain.h"
#include "upgrade/tests/converting.h"
#include "upgrade/tests/steptables.h"

namespace {

using fixture::At;
using fixture::IntAt;
using fixture::LongAt;
using fixture::OldFile;
using fixture::Padded;
using fixture::Zeros;

// The tests build an old pool file of a given version, put chosen values into its setup record,
// convert it and read the output back. Setters such as SetupText and SetupInt take offsets counted
// from zero, while At, IntAt and LongAt take positions counted from one, so a member that stays in
// place is written at 467 and read at 468. Convert hands back the output of a conversion that
// should succeed, and Run serves those that should fail. The first test instead runs the chain on
// a state and compares the records left there with the table of new members.
class SetupChainTest : public fixture::ConversionTest {};

// The bytes a published start value stands for.
QByteArray StartBytes(const fixture::NewMember& m) {
  // Stays empty for a derived member, which has no fixed start value, so the caller has to skip
  // those before it compares.
  QByteArray one;
  switch (m.Value.Is) {
    case fixture::Start::NotSet:
      one = Zeros(m.Width);
      break;
    case fixture::Start::Blank:
      one = QByteArray(m.Width, ' ');
      break;
    case fixture::Start::Text:
      one = Padded(m.Value.Text, m.Width);
      break;
    case fixture::Start::Number:
      // The bytes start as zeros and the number is written over them for widths of 2 and 4; with
      // another width the zeros stand.
      one = QByteArray(m.Width, '\0');
      if (m.Width == 2) testsupport::PutInt16At(one, 1, static_cast<qint16>(m.Value.Number));
      if (m.Width == 4) testsupport::PutInt32At(one, 1, static_cast<qint32>(m.Value.Number));
      break;
    case fixture::Start::Derived:
      break;
  }
  // An array member repeats its value: width 2 and count 3 give six bytes, the same length the
  // caller cuts from the record image.
  return one.repeated(m.Count);
}

// An input of version n must come out with the members that versions after n added, so the loop
// enters the chain at a different step each time.
TEST_F(SetupChainTest, EveryStepGivesItsNewMembersTheirPublishedStartValues) {
  for (int input = 2; input <= 12; ++input) {
    SCOPED_TRACE(input);
    upgrade::State s;
    s.InputVersion = input;
    const OldFile file(input, 0);
    // The record's size depends on its version. The setup record lies at the front of the file, so
    // the first bytes up to that size are the whole record.
    const int size = upgrade::SetupRecordOf(s, input).Size();
    ASSERT_TRUE(upgrade::SetupRecordOf(s, input).SetImage(file.Bytes().left(size)).ok());
    upgrade::ConvertSetupRecord(s, false, QString());
    ASSERT_FALSE(s.ConversionFailed);
    for (const fixture::NewMember& m : fixture::kNewMembers) {
      // Members up to the input version came with the file and hold its values, not start values:
      // with input 5, a member of version 5 is skipped and one of version 6 is compared.
      if (m.Version <= input || m.Value.Is == fixture::Start::Derived) continue;
      // Variable text is asked for by version and compared as a whole, without the fixed offset
      // and width used below.
      if (m.Type == fixture::Kind::Variable) {
        EXPECT_EQ(s.OldSetup.VariableText(m.Version), QByteArray(m.Value.Text));
        continue;
      }
      // The record of the version that introduced the member is read, not the last one, because a
      // later step can move or change the value, as RouteUsing shows.
      const QByteArray image = upgrade::SetupRecordOf(s, m.Version).Image();
      EXPECT_EQ(image.mid(m.Offset, m.Width * m.Count), StartBytes(m)) << m.Name << " of version " << m.Version;
    }
  }
}

// Going on from version 4 adds one to the stored value: 7 becomes 8 and 0 becomes 1. A version 5
// file already counts the field, so its 2 stays 2; adding again would give 3. Versions 2 and 3
// arrive at 4 with no value stored here.
TEST_F(SetupChainTest, RouteUsingCountsTheAddedPlayerFieldOnce) {
  const struct {
    int version;
    int stored;
    int want;
  } kCases[] = {{2, 0, 4}, {3, 9, 4}, {4, 7, 8}, {4, 0, 1}, {5, 2, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OldFile file(c.version, 0);
    // The same member lies at 901 in version 4 and at 921 in version 5, because the address at 871
    // grew from 30 to 50 bytes: 871 + 30 = 901 and 871 + 50 = 921.
    if (c.version == 4) file.SetupInt(901, static_cast<qint16>(c.stored));
    if (c.version == 5) file.SetupInt(921, static_cast<qint16>(c.stored));
    EXPECT_EQ(IntAt(Convert(file), 922), c.want);
  }
}

TEST_F(SetupChainTest, AVersionFourAddressMovesIntoTheWiderMemberAndIntoFutureUse7) {
  const QByteArray out = Convert(OldFile(4, 0).SetupText(871, 30, "pat@old-mail.example"));
  EXPECT_EQ(At(out, 872, 50), Padded("pat@old-mail.example", 50));
  EXPECT_EQ(At(out, 2283, 50), Padded("pat@old-mail.example", 50));
}

TEST_F(SetupChainTest, AStoredRouteUsingAtTheLimitFailsWithTheChainsMessage) {
  // 32767 is the largest signed 16-bit number, so the one added for the new player field does not
  // fit. The conversion has to stop with the overflow error instead of wrapping round to -32768.
  Run(OldFile(4, 0).SetupInt(901, 32767));
  EXPECT_TRUE(state->ConversionFailed);
  EXPECT_TRUE(testsupport::answerer().Showed(
      QStringLiteral("An error occurred in ConvertSetupRecord trying to convert the file.\n\nError: 6/Overflow")));
  EXPECT_FALSE(QFile::exists(output));
}

TEST_F(SetupChainTest, FilesBeforeVersionSixBecomeSixtyFourTeamBrackets) {
  for (int version = 2; version <= 5; ++version) {
    SCOPED_TRACE(version);
    // The stored count of 16 differs from the expected 64, so a plain copy of the old value would
    // fail the checks below.
    const QByteArray out = Convert(OldFile(version, 0).SetupInt(78, 16));
    EXPECT_EQ(IntAt(out, 79), 64);    // NumberOfTeams
    EXPECT_EQ(IntAt(out, 2477), 64);  // NumberOfTeamsPlaying
    EXPECT_EQ(IntAt(out, 3011), 64);  // InitialNumberOfTeams
    EXPECT_EQ(At(out, 74, 1), "D");   // WebDeployPickStyle
    // Both numbers belong to a 64-team bracket: 1 is the plain type and 51 the same type plus 50,
    // the gap the version 6 test also shows between marked and unmarked files.
    EXPECT_EQ(IntAt(out, 2479), version <= 4 ? 1 : 51);
    EXPECT_EQ(At(out, 2082, 1), " ");  // Future_Use3, read and cleared
  }
}

// With a capital M the size alone picks the type: 32 teams give 2 and 4 teams give 5. Without it
// 50 is added, so 32 with a blank gives 52, and 64 with a small m gives 51 because the letter's
// case counts. Two teams give 0 and still convert, while 12 teams are refused.
TEST_F(SetupChainTest, TemplateTypeOfAVersionSixFileFollowsItsSizeAndMark) {
  const struct {
    int teams;
    const char* mark;
    int want;
  } kCases[] = {{32, "M", 2}, {32, " ", 52}, {16, "", 53}, {64, "m", 51}, {4, "M", 5}, {2, "M", 0}, {12, "M", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    OldFile file(6, 0);
    file.SetupInt(78, static_cast<qint16>(c.teams));
    // An empty mark leaves the byte as OldFile made it, and the 16-team row expects that to count
    // as unmarked: 3 + 50 = 53.
    if (*c.mark) file.SetupText(2081, 1, c.mark);
    if (c.teams == 12) {
      // No pool has 12 teams: the conversion is refused and writes nothing.
      QFile::remove(output);
      Run(file);
      EXPECT_TRUE(state->ConversionFailed);
      // Earlier rows wrote to the same output path, so this check means something because the file
      // was removed before the run.
      EXPECT_FALSE(QFile::exists(output));
      continue;
    }
    const QByteArray out = Convert(file);
    EXPECT_EQ(IntAt(out, 2479), c.want);
    EXPECT_EQ(IntAt(out, 2477), c.teams);
  }
}

TEST_F(SetupChainTest, BreakTiesOneClearsTheThreeTieBreakersOfAVersionSixFile) {
  for (int breakTies : {1, 0, -1}) {
    SCOPED_TRACE(breakTies);
    const QByteArray out = Convert(OldFile(6, 0)
                                       .SetupInt(78, 64)
                                       .SetupInt(49, static_cast<qint16>(breakTies))
                                       .SetupInt(467, 1)
                                       .SetupInt(469, 2)
                                       .SetupInt(471, 3));
    // Of the three values, 1 alone clears the tie breakers. -1 keeps them, unlike in the version 2
    // test, where 1 and -1 have the same effect.
    const bool cleared = breakTies == 1;
    EXPECT_EQ(IntAt(out, 468), cleared ? 0 : 1);
    EXPECT_EQ(IntAt(out, 470), cleared ? 0 : 2);
    EXPECT_EQ(IntAt(out, 472), cleared ? 0 : 3);
  }
}

TEST_F(SetupChainTest, VersionTwoMembersNoLaterVersionKeeps) {
  OldFile file(2, 0);
  // These members get values that are neither zero nor blank, so a cleared byte in the output
  // shows that the conversion dropped them, not that nothing was there.
  file.SetupText(0, 1, "F").SetupInt(47, 5).SetupText(51, 20, "old flags").SetupText(73, 2, "XY");
  file.SetupText(366, 1, "Z").SetupText(397, 30, "an older text").SetupText(427, 20, "older");
  file.SetupText(367, 30, "Spring Pool").SetupText(17, 30, "Pat Manager").SetupInt(1, 3);
  const QByteArray out = Convert(file);
  EXPECT_EQ(At(out, 737, 1), Zeros(1));    // TeamList
  EXPECT_EQ(At(out, 840, 1), Zeros(1));    // NetworkPending
  EXPECT_EQ(At(out, 398, 70), Zeros(70));  // FutureUse5
  EXPECT_EQ(At(out, 52, 20), Zeros(20));   // Future_Use1
  EXPECT_EQ(At(out, 367, 1), Zeros(1));    // FutureUse4
  // The Y of the "XY" written at offset 73 sat at offset 74, which is position 75 here.
  EXPECT_EQ(At(out, 75, 1), Zeros(1));     // Future_Use2: not carried into version 3
  EXPECT_EQ(At(out, 1, 1), " ");           // Version_Type
  EXPECT_EQ(IntAt(out, 48), 0);            // SeedScoringType
  EXPECT_EQ(At(out, 523, 1), " ");         // FutureUse6: "Y", then blank
  // Carried all the way.
  EXPECT_EQ(At(out, 368, 30), Padded("Spring Pool", 30));
  EXPECT_EQ(At(out, 18, 30), Padded("Pat Manager", 30));
  EXPECT_EQ(IntAt(out, 2), 3);
  EXPECT_EQ(IntAt(out, 72), 17174);
  EXPECT_EQ(At(out, 76, 3), "18 ");
}

// The result is the old setting turned round: 0 gives 1, and both nonzero values give 0.
TEST_F(SetupChainTest, TheFirstTieBreakerOfVersionTwoIsOnWhenTiesWereNotBroken) {
  const struct {
    int breakTies;
    int want;
  } kCases[] = {{0, 1}, {-1, 0}, {1, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.breakTies);
    EXPECT_EQ(IntAt(Convert(OldFile(2, 0).SetupInt(49, static_cast<qint16>(c.breakTies))), 468), c.want);
  }
}

TEST_F(SetupChainTest, OldFilesTakeTheirFoldersFromTheDocumentsFolder) {
  const struct {
    const char* name;
    const char* folder;
    const char* subfolders;
  } kCases[] = {
      {"Spring Pool", "/Spring Pool", "/Spring Pool/"}, {"", "/", "/"}, {"../../etc", "/____etc", "/____etc/"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pool's name becomes a folder name under the documents folder and must not lead out of
    // it, so the six characters "../../" turn into four underscores. An empty name leaves just the
    // slash, and the subfolders then lie directly in the documents folder.
    const QByteArray out = Convert(OldFile(3, 0).SetupText(367, 30, c.name));
    const QByteArray docs = documents.toUtf8();
    EXPECT_EQ(At(out, 1444, 255), Padded(docs, 255));             // WebFolderDir
    EXPECT_EQ(At(out, 1827, 255), Padded(docs + c.folder, 255));  // ReportDefaultDir
    EXPECT_EQ(At(out, 7229, 255), Padded(docs + c.subfolders + "website", 255));
    EXPECT_EQ(At(out, 7484, 255), Padded(docs + c.subfolders + "reportpackage", 255));
  }
  // A blank folder of a version 7 file: the subfolders at the root.
  const QByteArray out = Convert(OldFile(7, 0).SetupInt(78, 64).SetupText(1826, 255, ""));
  // Version 7 already stores a report folder, at offset 1826, and the subfolders are built on that
  // one. When it is blank nothing stands before the slash, and the documents folder is not put in
  // its place.
  EXPECT_EQ(At(out, 7229, 255), Padded("/website", 255));
  EXPECT_EQ(At(out, 7484, 255), Padded("/reportpackage", 255));
}

// The letters are compared with their case, so H passes and h is replaced by B; an action of x is
// replaced by P. The two flags in the state tell which of them had to be supplied.
TEST_F(SetupChainTest, AnInvalidPoolFormatOfVersionSevenIsRepairedAndReported) {
  const struct {
    const char* format;
    const char* action;
    bool formatSupplied;
    bool actionSupplied;
  } kCases[] = {{"H", "W", false, false}, {"h", "L", true, false}, {"", "P", true, false}, {"B", "x", false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    OldFile file(7, 0);
    file.SetupInt(78, 64).SetupText(6806, 1, "Y").SetupText(6807, 15, "Points").SetupInt(6822, 3);
    file.SetupText(6824, 15, "Week").SetupInt(6839, 9);
    if (*c.format) file.SetupText(6805, 1, c.format);
    file.SetupText(6841, 1, c.action);
    const QByteArray out = Convert(file);
    EXPECT_EQ(state->PoolFormatSupplied, c.formatSupplied);
    EXPECT_EQ(state->TieActionSupplied, c.actionSupplied);
    EXPECT_EQ(At(out, 6806, 1), c.formatSupplied ? QByteArray("B") : QByteArray(c.format));
    // Replacing the format also resets the five members checked from here to position 6840, since
    // they belonged to the format that was dropped. A replaced action leaves them alone, as the
    // row with B and x shows.
    EXPECT_EQ(At(out, 6807, 1), c.formatSupplied ? "N" : "Y");
    EXPECT_EQ(At(out, 6808, 15), Padded(c.formatSupplied ? "Final Game" : "Points", 15));
    EXPECT_EQ(IntAt(out, 6823), c.formatSupplied ? 0 : 3);
    EXPECT_EQ(At(out, 6825, 15), Padded(c.formatSupplied ? "" : "Week", 15));
    EXPECT_EQ(IntAt(out, 6840), c.formatSupplied ? 0 : 9);
    EXPECT_EQ(At(out, 6842, 1), c.actionSupplied ? QByteArray("P") : QByteArray(c.action));
  }
}

TEST_F(SetupChainTest, TheVariableTextOfVersionsNineAndTenShiftsEverythingBehindIt) {
  const struct {
    int version;
    QByteArray text;
    const char* want;
  } kCases[] = {{9, "N", "N"}, {9, "", " "}, {10, "N", "N"}, {10, "Yes", "Y"}, {10, "", " "}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    const int l = static_cast<int>(c.text.size());
    OldFile file(c.version, 0);
    // Versions 9 and 10 store a two-byte length at 7833 and then the text, so whatever follows
    // moves by the text's length. The current record has one character there instead. With "Yes"
    // the length is 3: the name is written at 7893 + 3 = 7896, and the output has it at offset
    // 7892, which is position 7893.
    file.SetupInt(7833, static_cast<qint16>(l)).Put(1 + 7835, c.text);
    file.SetupText(7893 + l, 20, "Last One Standing").SetupText(8139 + l, 1, "Y");
    if (c.version == 10) file.SetupText(12987 + l, 100, "https://pool.example/links");
    const QByteArray out = Convert(file);
    // The first character of the old text survives, so "Yes" becomes "Y", and an empty text
    // becomes a blank.
    EXPECT_EQ(At(out, 7834, 1), c.want);
    EXPECT_EQ(At(out, 7893, 20), Padded("Last One Standing", 20));  // SurvivorName
    EXPECT_EQ(At(out, 8139, 1), "Y");                               // FTPBKHoster
    if (c.version == 10) {
      EXPECT_EQ(At(out, 12987, 200), Padded("https://pool.example/links", 200));
    }
  }
}

TEST_F(SetupChainTest, TheBatchGivesVersionNineItsDateAndHalfTheTeamsPlaying) {
  const struct {
    int version;
    bool batch;
    int playing;
    const char* wantDate;
    int wantGames;
  } kCases[] = {{8, true, 63, "3/1/2012 10:15:00 AM", 32},
                {8, true, 65, "3/1/2012 10:15:00 AM", 32},
                {8, true, 64, "3/1/2012 10:15:00 AM", 32},
                {8, false, 63, "", 0},
                {7, true, 16, "3/1/2012 10:15:00 AM", 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.playing);
    const OldFile file = OldFile(c.version, 0).SetupInt(78, 64).SetupInt(2476, static_cast<qint16>(c.playing));
    if (c.playing > 64) {
      // More teams playing than the bracket has: refused, nothing written.
      QFile::remove(output);
      Run(file, 2, c.batch, QStringLiteral("3/1/2012 10:15:00 AM"));
      EXPECT_TRUE(state->ConversionFailed);
      EXPECT_FALSE(QFile::exists(output));
      continue;
    }
    const QByteArray out = Convert(file, 2, c.batch, QStringLiteral("3/1/2012 10:15:00 AM"));
    EXPECT_EQ(At(out, 7835, 30), Padded(c.wantDate, 30));
    // 63 teams make 31.5, which comes out as 32, and 16 teams make 8. Outside a batch the count
    // stays 0 and the date blank.
    EXPECT_EQ(IntAt(out, 7865), c.wantGames);
  }
  // A file of version 9 keeps what it holds, batch or not.
  const QByteArray out = Convert(OldFile(9, 0).SetupText(7835, 30, "1/2/2011").SetupInt(7865, 5), 2, true,
                                 QStringLiteral("3/1/2012 10:15:00 AM"));
  // Written at offset 7835 and read at position 7835, the date has moved down one byte: the empty
  // text's two length bytes have become one character.
  EXPECT_EQ(At(out, 7835, 30), Padded("1/2/2011", 30));
  EXPECT_EQ(IntAt(out, 7865), 5);
}

TEST_F(SetupChainTest, TheMailSenderComesFromTheContactUnlessItIsBlank) {
  const struct {
    const char* email;
    const char* name;
  } kCases[] = {{"", "Pat Manager"}, {"pat@pool.example", ""}, {"  ", "  "}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.email);
    const QByteArray out = Convert(OldFile(9, 0).SetupText(871, 50, c.email).SetupText(17, 30, c.name));
    // Address and name are taken over separately, so a blank in one does not empty the other.
    // Spaces alone count as blank.
    EXPECT_EQ(At(out, 11999, 50), Padded(QByteArray(c.email).trimmed(), 50));
    EXPECT_EQ(At(out, 12049, 30), Padded(QByteArray(c.name).trimmed(), 30));
  }
}

TEST_F(SetupChainTest, RenumberedChoicesOfVersionsTenAndEleven) {
  const struct {
    int stored;
    int duplicate;
    int homePage;
  } kCases[] = {{0, 0, 0}, {1, 2, 2}, {2, 3, 2}, {3, 3, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    // The old number is mapped once: 1 becomes 2 and must not go on to 3 by the rule for 2. Here 2
    // and 3 both end as 3; in the version 11 member below, 1 and 2 both end as 2.
    EXPECT_EQ(IntAt(Convert(OldFile(10, 0).SetupInt(3014, static_cast<qint16>(c.stored))), 3015), c.duplicate);
    EXPECT_EQ(IntAt(Convert(OldFile(11, 0).SetupInt(14377, static_cast<qint16>(c.stored))), 14378), c.homePage);
  }
}

TEST_F(SetupChainTest, TheEntryDeadlineOfVersionTwelveRepeatsTheWebDeadline) {
  const QByteArray out =
      Convert(OldFile(11, 0).SetupText(7142, 1, "Y").SetupText(7143, 15, "3/20/2012").SetupText(7158, 15, "11:00 AM"));
  EXPECT_EQ(At(out, 17033, 1), "Y");
  EXPECT_EQ(At(out, 17034, 15), Padded("3/20/2012", 15));
  EXPECT_EQ(At(out, 17049, 15), Padded("11:00 AM", 15));
}

TEST_F(SetupChainTest, ConvertedFromIsTheInputVersionAndNoStoredMarksCarryOver) {
  for (int version = 2; version <= 18; ++version) {
    SCOPED_TRACE(version);
    OldFile file(version, 0);
    // In version 10 this member lies one byte further on than in version 11, because the empty
    // variable text before it takes two length bytes instead of one character.
    if (version == 10) file.SetupInt(12280, 99);
    if (version >= 11) file.SetupInt(12279, 99).SetupText(14369, 1, "Y");
    if (version >= 8) file.SetupInt(7135, 2);
    const QByteArray out = Convert(file);
    // The stored 99 must give way to the real input version, even for a version 18 file, while the
    // two marks below survive in version 18 alone.
    EXPECT_EQ(IntAt(out, 12280), version);                         // ConvertedFrom
    EXPECT_EQ(At(out, 14370, 1), version == 18 ? "Y" : Zeros(1));  // DBUpdateFailed
    EXPECT_EQ(IntAt(out, 7136), version == 18 ? 2 : 0);            // WebDeployRetrieved
  }
}

TEST_F(SetupChainTest, TheLastStepsSetTheirMembersAndKeepTheRest) {
  const auto fileOf = [](int version) {
    OldFile file(version, 0);
    file.SetupInt(2480, 7).SetupText(2455, 1, "1").SetupText(7914, 1, "Y");
    // Up to version 14 these 1624 bytes belong to no member. The pattern fills them so that old
    // contents leaking into the new members or the space behind them would show.
    if (version <= 14) file.Put(1 + 18376, testsupport::PatternBytes(1624, 7));
    if (version >= 15) {
      file.SetupLong(18376, 100).SetupLong(18380, 200).SetupInt(18384, 2).SetupText(18386, 3, "NNN");
      file.SetupInt(18389, 3).SetupLong(18391, 777).SetupText(18395, 1, "N");
    }
    return file;
  };
  for (int version = 13; version <= 18; ++version) {
    SCOPED_TRACE(version);
    const QByteArray out = Convert(fileOf(version));
    EXPECT_EQ(IntAt(out, 2481), 7);  // LoadSeeds
    EXPECT_EQ(At(out, 2456, 1), version == 18 ? "1" : "0");
    EXPECT_EQ(At(out, 7915, 1), version == 18 ? "Y" : "N");
    const bool own = version >= 15;
    EXPECT_EQ(LongAt(out, 18377), own ? 100 : 9870);
    EXPECT_EQ(LongAt(out, 18381), own ? 200 : 6585);
    EXPECT_EQ(IntAt(out, 18385), own ? 2 : 0);
    EXPECT_EQ(At(out, 18387, 3), own ? "NNN" : "YYY");
    EXPECT_EQ(IntAt(out, 18390), own ? 3 : 12);
    EXPECT_EQ(LongAt(out, 18392), own ? 777 : 255);
    EXPECT_EQ(At(out, 18396, 1), own ? "N" : "Y");
    EXPECT_EQ(At(out, 76, 3), "18 ");
    if (version <= 14) {
      EXPECT_FALSE(out.contains(testsupport::PatternBytes(1624, 7).left(64)));
      // The new members take 20 of the 1624 bytes, from position 18377 to 18396, which leaves 1604
      // to be zero.
      EXPECT_EQ(At(out, 18397, 1604), Zeros(1604));
    }
  }
}

}  // namespace
