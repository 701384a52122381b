/*
 * Checks how a line of template.dat becomes the template record a pool runs on, and what the user
 * is told when it cannot. The fixture points the program at a fresh temporary folder; its tests
 * write a file built from Fields and Line there, and Load runs the loader against the global
 * record. A failed load gives one message and the Custom template, while a good one keeps the
 * requested id. The remaining tests call the line parser, the Custom template and the small
 * helpers directly. The message recorder is shared, so loops that load clear it before each row.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <set>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/state.h"
#include "tests/support/support.h"
#include "setup/templates.h"

using setup::TemplateRecord;
using testsupport::answerer;

namespace {

// The texts are compared character by character, so the line breaks count: this message and the
// mismatch use \r\n, the read error uses \n.
const QString kNotFound = QStringLiteral(
    "The templates definition file (template.dat) was not found so the Custom template will be used instead.\r\n\r\n"
    "Please re-install Brackora Pro.");
const QString kMismatch = QStringLiteral(
    "The template definition file version information does not match the version number of the program so the Custom "
    "Template will be used instead.  Either the file has become corrupted or it is not intended for use by this "
    "version of the program.\r\n\r\nPlease re-install the program and try again.");
const QString kAbsent = QStringLiteral("The template definition could not be found so a Custom template will be used.");
// This is just the start of the message. The loader adds "Error: ", a number, a slash and a detail
// that usually names the line.
const QString kReadError = QStringLiteral(
    "The template definition file (template.dat) could not be read or you do not have appropriate permissions to "
    "access this file.\n\n");

// Fields holding 16-bit integers: the id, the two sizes, the 64 seeds, and the
// tie-breaker, season, theme and web-theme numbers.
bool IsIntegerField(int k) {
  // k counts from 1, as the messages do, while the lists below count from 0, so field k sits at
  // index k - 1. The last range has no upper end because callers stop at 115.
  return k == 1 || k == 3 || k == 4 || (k >= 9 && k <= 72) || k == 99 || k == 103 || k == 104 || k == 108 ||
         k == 109 || k >= 112;
}

// A sound template line's 115 fields: a 16-team bracket, other integers 0, texts empty,
// the id and name given.
QStringList Fields(int id, const QString& name = QStringLiteral("Test Template")) {
  QStringList fields;
  // Integer fields need a "0" because the loader refuses an empty one; empty texts are fine.
  for (int k = 1; k <= 115; ++k) fields << (IsIntegerField(k) ? QStringLiteral("0") : QString());
  fields[0] = QString::number(id);
  fields[1] = name;
  // The two sizes are equal and even, so the line passes the check of teams against bracket and
  // also the even-number check once a test switches the format to head-to-head.
  fields[2] = fields[3] = QStringLiteral("16");  // TeamsPlaying, BracketSize
  fields[99] = QStringLiteral("B");              // PoolFormat
  return fields;
}

// The join puts a semicolon between fields and the tail adds the one after the last field, so 115
// fields stand before <EOL>. The semicolon after <EOL> is part of the format, and a line without
// it is refused.
QString Line(const QStringList& fields) { return fields.join(QLatin1Char(';')) + QStringLiteral(";<EOL>;"); }
QString Line(int id, const QString& name = QStringLiteral("Test Template")) { return Line(Fields(id, name)); }

// Gives each test its own program folder and an empty global record. A test that writes no
// template.dat therefore starts without one.
class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the program folder must be set before the shared folder is read from the
    // state, and that folder must exist before WriteTemplates puts a file into it.
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().SharedDataFolder);
    // The record is global and outlives a test, so values from an earlier load could make a later
    // check pass by accident.
    setup::templateRecord() = TemplateRecord{};
  }
  void WriteTemplates(const QStringList& lines) {
    // Every line ends in \r\n, the last one too. An empty list therefore still writes two bytes,
    // which is not the same as an empty file.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_TEMPLATES), core::ToAnsi(lines.join(QStringLiteral("\r\n")) + "\r\n"));
  }
  // Loads the id into the global record and returns the id afterwards.
  qint16 Load(int id) {
    // The loader changes the id through this variable when it falls back to the Custom template,
    // so the return value tells which template is really in use.
    qint16 type = static_cast<qint16>(id);
    setup::LoadTemplateDefinition(type, pool);
    return type;
  }
  const TemplateRecord& record() const { return setup::templateRecord(); }
  void ExpectOneMessage(const QString& text) {
    // The count is checked first because the lines below read the first box. It also fails when a
    // correct message is followed by a second one.
    ASSERT_EQ(answerer().Boxes().size(), 1u) << answerer().Prompts().join("|").toStdString();
    EXPECT_EQ(answerer().Boxes()[0].prompt, text);
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
    EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  }

  testsupport::TempDir dir;
  // The pool's size of 32 differs from the 16 in the test lines, so a record with a bracket of 32
  // can only have come from the Custom template, which takes its size from the pool.
  setup::TemplatePoolKind pool{32, 30, QStringLiteral("B"), 0, QString()};
};

// Each broken line starts from a sound one and is changed so that one particular check refuses it.
// Whatever the failure, the outcome is the same: one message, the custom id and a fully replaced
// record.
TEST_F(TemplatesTest, EachFailureGivesItsMessageAndTheCustomTemplate) {
  QStringList tooFew = Fields(7);
  tooFew.removeLast();
  QStringList emptyNumber = Fields(7);
  emptyNumber[103] = QString();  // field 104, SeasonTimes
  QStringList tooBig = Fields(7);
  // 70000 is a number but is above 32767, so it gives error 6, whereas an empty field or a text
  // gives error 13.
  tooBig[8] = QStringLiteral("70000");  // field 9, the seed of slot 1
  QStringList bracketOf3 = Fields(7);
  // Both sizes become 3, so the teams still fit the bracket and it is the bracket size itself that
  // is refused.
  bracketOf3[2] = bracketOf3[3] = QStringLiteral("3");
  QStringList tooManyPlaying = Fields(7);
  // 32767 is the largest 16-bit value, so the field reads as a number and the failure comes from
  // comparing it with the bracket of 16.
  tooManyPlaying[2] = QStringLiteral("32767");
  QStringList oddHeadToHead = Fields(7);
  // 15 lies within 2 to 16 and would do for a bracket pool; it is the "H" in field 100 that makes
  // the odd number wrong.
  oddHeadToHead[2] = QStringLiteral("15");
  oddHeadToHead[99] = QStringLiteral("H");
  const QString sound = Line(7);

  const struct {
    const char* name;
    bool write;
    QStringList lines;
    QString message;
  } kCases[] = {
      {"missing file", false, {}, kNotFound},
      {"another year", true, {"2012.00.03", sound}, kMismatch},
      {"no year point", true, {"template file", sound}, kMismatch},
      {"absent id", true, {"2013.00.01", Line(8), Line(9)}, kAbsent},
      {"empty file", true, {}, kReadError + "Error: 62/Input past end of file"},
      {"revision not a number", true, {"2013.x1.00", sound},
       kReadError + "Error: 13/Line 1: the version \"2013.x1.00\" is not YYYY.RR.FF"},
      {"first field abc", true, {"2013.00.01", "' templates", "abc;Name;<EOL>;"},
       kReadError + "Error: 13/Line 3: the template id \"abc\" is not a number"},
      {"<EOL> without its ;", true, {"2013.00.01", sound.chopped(1)},
       kReadError + "Error: 5/Line 2: \"<EOL>\" is not followed by \";\""},
      {"no <EOL>", true, {"2013.00.01", "", Fields(7).join(';') + ";"},
       kReadError + "Error: 5/Line 3: the line does not end with \"<EOL>;\""},
      {"114 fields", true, {"2013.00.01", Line(tooFew)},
       kReadError + "Error: 5/Line 2: 114 fields stand before \"<EOL>\" instead of 115"},
      {"empty integer", true, {"2013.00.01", Line(emptyNumber)},
       kReadError + "Error: 13/Line 2: field 104 (\"\") is not a 16-bit whole number"},
      {"integer overflow", true, {"2013.00.01", Line(tooBig)},
       kReadError + "Error: 6/Line 2: field 9 (\"70000\") is not a 16-bit whole number"},
      {"bracket of 3", true, {"2013.00.01", Line(bracketOf3)},
       kReadError + "Error: 321/Line 2: Invalid file format: a bracket of 3 teams (it must be 2, 4, 8, 16, 32 or 64)"},
      {"more playing than the bracket holds", true, {"2013.00.01", Line(tooManyPlaying)},
       kReadError + "Error: 321/Line 2: Invalid file format: 32767 teams playing in a bracket of 16 (it must be 2 to 16)"},
      {"odd head-to-head", true, {"2013.00.01", Line(oddHeadToHead)},
       kReadError + "Error: 321/Line 2: Invalid file format: 15 teams playing head-to-head (it must be an even number)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The file of the previous row is removed so that a row with write set to false really has
    // none.
    QFile::remove(core::AppFilePath(core::FILE_TEMPLATES));
    if (c.write) WriteTemplates(c.lines);
    // WriteTemplates would leave a lone \r\n for an empty list. Reading past the end of the file
    // needs one of zero bytes, so the file is written again with nothing in it.
    if (c.write && c.lines.isEmpty()) testsupport::WriteBytes(core::AppFilePath(core::FILE_TEMPLATES), QByteArray());
    setup::templateRecord() = TemplateRecord{};
    // The name left in the record must be gone afterwards, which shows that the fallback replaces
    // the record instead of leaving the previous template in place.
    setup::templateRecord().TemplateName = QStringLiteral("left over");

    EXPECT_EQ(Load(7), setup::CUSTOM_TEMPLATE_TYPE);
    ExpectOneMessage(c.message);
    EXPECT_EQ(record().TemplateID, 1000);
    EXPECT_EQ(record().TemplateName, QStringLiteral("Custom Tournament"));
    // The size comes from the pool's 32 teams, not from the 16 in the file.
    EXPECT_EQ(record().BracketSize, 32);
  }
}

// A path that exists but cannot be read as a file gives the read error with number 75, not the
// message for a missing file. The comparison ends at the slash, so the detail after it may vary.
TEST_F(TemplatesTest, AnUnreadableFileIsAReadError) {
  QDir().mkpath(core::AppFilePath(core::FILE_TEMPLATES));  // a folder where the file should be
  EXPECT_EQ(Load(7), setup::CUSTOM_TEMPLATE_TYPE);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(kReadError + "Error: 75/")) << answerer().Boxes()[0].prompt.toStdString();
  EXPECT_EQ(record().TemplateID, 1000);
}

// A template.dat that an update replaced with something unreadable: the message names the
// copies of the earlier file that updates kept beside it, the newest first; a copy that does
// not read itself (as an earlier version kept, newest of all) would restore nothing and is
// not named.
TEST_F(TemplatesTest, AReadErrorNamesTheCopiesEarlierUpdatesKept) {
  WriteTemplates({"2013.00.02", "Down for maintenance."});
  const QString older = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("0.0");
  const QString newer = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("0.1");
  const QString unreadable = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("0.2");
  // These two copies hold a complete template line and could be used again. The third holds the
  // same notice as the broken file itself.
  testsupport::WriteBytes(older, core::ToAnsi("2013.00.00\r\n" + Line(7) + "\r\n"));
  testsupport::WriteBytes(newer, core::ToAnsi("2013.00.01\r\n" + Line(7) + "\r\n"));
  testsupport::WriteBytes(unreadable, "2013.00.02\r\nDown for maintenance.\r\n");
  // The files are written moments apart, so their modification times are set to 3, 2 and 1 days
  // ago to give them a clear order. The unreadable copy is the newest and would head the list if
  // it were not left out.
  for (const auto& [path, daysAgo] : {std::pair{older, 3}, std::pair{newer, 2}, std::pair{unreadable, 1}}) {
    QFile aged(path);
    // setFileTime works on an open file, so the copy has to be opened before its time can be
    // changed.
    ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(Load(7), setup::CUSTOM_TEMPLATE_TYPE);
  // The copies follow the usual error text, one path to a line, 2 days old before 3 days old.
  ExpectOneMessage(kReadError + "Error: 13/Line 2: the template id \"Down for maintenance.\" is not a number\n\n"
                                "The file as it was before an update replaced it is kept in:\n\n" +
                   newer + "\n" + older + "\n\nCopy it over template.dat to use it again.");
}

// No template.dat is written here, so an attempt to open it would bring up the not-found message.
// The empty recorder shows that the loader settles id 1000 without the file.
TEST_F(TemplatesTest, CustomIdNeverOpensTheFile) {
  pool = {0, 0, QStringLiteral("B"), 0, QString()};
  EXPECT_EQ(Load(1000), 1000);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(record().TemplateName, QStringLiteral("Custom Tournament"));
  // A pool without a size becomes a 64-team pool.
  EXPECT_EQ(pool.NumberOfTeams, 64);
  EXPECT_EQ(pool.NumberOfTeamsPlaying, 64);
  EXPECT_EQ(record().TeamsPlaying, 64);
}

TEST_F(TemplatesTest, RequiredRevisionWarnsAndStillLoads) {
  const QString warning = QStringLiteral(
      "The template definition file requires a more recent update (2013a) of the software then you are currently "
      "running which is 2013.\r\n\r\nIf you continue, you may experience unexpected results.  You should visit the "
      "Quillmark web site and update your software immediately with the latest version of Brackora Pro.");
  // The version holds the year, the required revision and the file's own revision, so "2013.27.12"
  // gives 2013, 27 and 12. The warning appears when the required revision has a letter: 1 becomes
  // "2013a", while 0 and 27 have none and load silently.
  const struct {
    const char* name;
    QString version;
    int required;
    int revision;
    QString message;
  } kCases[] = {
      {"revision a", "2013.01.00", 1, 0, warning},
      {"this release", "2013.00.05", 0, 5, {}},
      {"27 has no letter", "2013.27.12", 27, 12, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    WriteTemplates({c.version, "#Folder;2", Line(7, "Seven")});
    // The warning does not stop the load. The id stays 7 and the record is filled from the file,
    // unlike the failures above, which end in the Custom template.
    EXPECT_EQ(Load(7), 7);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      ExpectOneMessage(c.message);
    }
    EXPECT_EQ(record().TemplateName, QStringLiteral("Seven"));
    EXPECT_EQ(record().FileYear, 2013);
    EXPECT_EQ(record().RequiredRevision, c.required);
    EXPECT_EQ(record().FileRevision, c.revision);
  }
}

// Each field holds its own number, as an integer or after an "F", so a member filled from the
// wrong field shows which one it got. A new or moved field has to be changed here, in
// IsIntegerField and in the field count together.
TEST_F(TemplatesTest, EveryFieldLandsInItsMember) {
  QStringList fields;
  for (int k = 1; k <= 115; ++k) fields << (IsIntegerField(k) ? QString::number(k) : QStringLiteral("F%1").arg(k));
  fields[2] = QStringLiteral("2");  // 3 teams cannot play in a bracket of 4
  WriteTemplates({"2013.00.01", Line(fields)});
  EXPECT_EQ(Load(1), 1);
  const TemplateRecord& r = record();
  EXPECT_EQ(r.TemplateID, 1);
  EXPECT_EQ(r.TemplateName, QStringLiteral("F2"));
  EXPECT_EQ(r.TeamsPlaying, 2);
  EXPECT_EQ(r.BracketSize, 4);
  EXPECT_EQ(r.Description, QStringLiteral("F5"));
  EXPECT_EQ(r.PairingsDownload, QStringLiteral("F6"));
  EXPECT_EQ(r.ResultsDownload, QStringLiteral("F7"));
  EXPECT_EQ(r.DownloadFileBase, QStringLiteral("F8"));
  // The seeds start at field 9, so slot 1 holds 9 and slot 64 holds 72.
  for (int slot = 1; slot <= 64; ++slot) EXPECT_EQ(r.SlotSeeds[slot - 1], slot + 8) << "slot " << slot;
  EXPECT_EQ(r.TeamListFile, QStringLiteral("F73"));
  EXPECT_EQ(r.HasPlayInGame, QStringLiteral("F74"));
  EXPECT_EQ(r.FirstTemplateYear, QStringLiteral("F75"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.RegionNames[i], QStringLiteral("F%1").arg(76 + i));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.RoundNames[i], QStringLiteral("F%1").arg(80 + i));
  // The members are paired with their field numbers. The gaps in the numbering belong to the
  // integer fields, which are checked in the next table.
  const std::pair<const QString*, int> texts[] = {
      {&r.PrintRegions, 87},      {&r.HistoryFile, 88},       {&r.ReservedText1, 89},      {&r.ReservedText2, 90},
      {&r.RoundByRound, 91},      {&r.ReSeedPairings, 92},    {&r.UseTies, 93},            {&r.PaperBracketStyle, 94},
      {&r.WebBracketStyle, 95},   {&r.WebDeployPickStyle, 96}, {&r.ScoreLabel, 97},         {&r.UseTeamRecords, 98},
      {&r.PoolFormat, 100},       {&r.UseHomeAway, 101},      {&r.TieBreakerLabel, 102},   {&r.SeasonLabel, 105},
      {&r.Finalized, 106},        {&r.BaselineGames, 107},    {&r.PlayoffRequired, 110},   {&r.HomeOnBottomVariant, 111},
  };
  for (const auto& [member, field] : texts) EXPECT_EQ(*member, QStringLiteral("F%1").arg(field));
  const std::pair<qint16, int> numbers[] = {
      {r.DefaultTieBreak1, 99},    {r.DefaultBreakTiesType, 103}, {r.SeasonTimes, 104},       {r.ThemeColor, 108},
      {r.PlayoffSeasonTimes, 109}, {r.WebThemeMainImage, 112},    {r.WebThemeNamingStyle, 113}, {r.WebThemeStyleImage, 114},
      {r.WebThemeImageWidth, 115},
  };
  for (const auto& [value, field] : numbers) EXPECT_EQ(value, field);
}

// The loader trims texts except for fields 105, 106, 107, 110 and 111. Those five come through as
// written, so a Finalized of "Y " does not equal "Y" and code that compares them must allow for
// the blanks. Field 102 lies next to them but is trimmed.
TEST_F(TemplatesTest, FiveTextFieldsKeepTheirBlanks) {
  QStringList fields = Fields(7, QStringLiteral("  Seven  "));
  fields[72] = QStringLiteral(" teams.dat ");  // 73, trimmed like every other text
  fields[101] = QStringLiteral(" Final Game ");  // 102
  fields[104] = QStringLiteral(" Weeks ");       // 105
  fields[105] = QStringLiteral("Y ");            // 106
  fields[106] = QStringLiteral(" 32,48 ");       // 107
  fields[109] = QStringLiteral("N  ");           // 110
  fields[110] = QStringLiteral(" N");            // 111
  fields[103] = QStringLiteral(" 17 ");          // integers may carry blanks
  WriteTemplates({"2013.00.01", Line(fields)});
  EXPECT_EQ(Load(7), 7);
  EXPECT_EQ(record().TemplateName, QStringLiteral("Seven"));
  EXPECT_EQ(record().TeamListFile, QStringLiteral("teams.dat"));
  EXPECT_EQ(record().TieBreakerLabel, QStringLiteral("Final Game"));
  EXPECT_EQ(record().SeasonLabel, QStringLiteral(" Weeks "));
  EXPECT_EQ(record().Finalized, QStringLiteral("Y "));
  EXPECT_EQ(record().BaselineGames, QStringLiteral(" 32,48 "));
  EXPECT_EQ(record().PlayoffRequired, QStringLiteral("N  "));
  EXPECT_EQ(record().HomeOnBottomVariant, QStringLiteral(" N"));
  EXPECT_EQ(record().SeasonTimes, 17);
}

// The loader reads on after a match, so the last line with the id decides. "#Broken folder" lacks
// its semicolon and fails in the line parser, yet the loader passes over it without a message
// because folders do not matter for finding a template.
TEST_F(TemplatesTest, LaterDuplicateWinsAndOtherLinesAreIgnored) {
  WriteTemplates({"2013.00.01", "' a comment", "#Brackets;2", "   ", Line(7, "First"), "#Broken folder", "'",
                  Line(8, "Eight"), Line(7, "Second"), ""});
  EXPECT_EQ(Load(7), 7);
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(record().TemplateName, QStringLiteral("Second"));
}

TEST_F(TemplatesTest, DamagedLinesAreReportedOnceAndTheRestStillCounts) {
  QStringList damaged = Fields(7, QStringLiteral("Damaged"));
  // This damages a field after the id, so the line is still known to be template 7 and is examined
  // when 7 is loaded.
  damaged[3] = QStringLiteral("x");  // field 4, the bracket size
  // damagedLine is the line the message must name, or 0 for no message. A line whose id cannot be
  // read is reported whichever id is wanted, but a damaged line with another readable id is passed
  // over, as with template 8. When two lines are damaged, the first is named and the second stays
  // silent.
  const struct {
    const char* name;
    QStringList lines;
    int id;
    QString expectedName;
    int damagedLine;
  } kCases[] = {
      {"damaged before", {"2013.00.01", "abc;x;<EOL>;", Line(7, "Good")}, 7, "Good", 2},
      {"damaged duplicate after", {"2013.00.01", Line(7, "Good"), Line(damaged)}, 7, "Good", 3},
      {"two damaged lines", {"2013.00.01", "", "abc;", "def;", Line(7, "Good")}, 7, "Good", 3},
      {"damaged other id is not read", {"2013.00.01", Line(Fields(8)).chopped(1), Line(7, "Good")}, 7, "Good", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    WriteTemplates(c.lines);
    EXPECT_EQ(Load(c.id), c.id);
    // A damaged duplicate does not displace the sound line before it, although a sound duplicate
    // in that place would win.
    EXPECT_EQ(record().TemplateName, c.expectedName);
    if (c.damagedLine == 0) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(kReadError + QStringLiteral("Error: 13/Line %1: ").arg(c.damagedLine)))
          << answerer().Boxes()[0].prompt.toStdString();
    }
  }
}

// A refused name does not fail the load. The id stays 7, the member is emptied so that nothing
// opens the path later, and each refused name gets its own message. Slashes, backslashes and drive
// letters are refused alike, whatever the platform.
TEST_F(TemplatesTest, TeamListAndHistoryNamesMustBePlain) {
  const struct {
    const char* name;
    QString teams;
    QString history;
    QStringList refused;
  } kCases[] = {
      {"plain names", "teams.dat", "history.dat", {}},
      {"parent folder", "../../etc/passwd", "history.dat", {"../../etc/passwd"}},
      {"folders both ways", "sub/teams.dat", "..\\history.dat", {"sub/teams.dat", "..\\history.dat"}},
      {"absolute", "/etc/passwd", "C:history.dat", {"/etc/passwd", "C:history.dat"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    QStringList fields = Fields(7);
    fields[72] = c.teams;
    fields[87] = c.history;
    WriteTemplates({"2013.00.01", Line(fields)});
    EXPECT_EQ(Load(7), 7);
    QStringList expected;
    // The messages are compared as a list, so their order counts: the team list is reported before
    // the history file.
    for (const QString& name : c.refused) {
      expected << QStringLiteral("The template definition file (template.dat) names the file \"") + name +
                      QStringLiteral("\" for this template, which is not a plain file name, so it will not be used.");
    }
    EXPECT_EQ(answerer().Prompts(), expected);
    // A refused name must leave an empty member, while the accepted name in the same template
    // stays as written.
    EXPECT_EQ(record().TeamListFile, c.refused.contains(c.teams) ? QString() : c.teams);
    EXPECT_EQ(record().HistoryFile, c.refused.contains(c.history) ? QString() : c.history);
  }
}

TEST_F(TemplatesTest, HistoryPathFollowsTheTemplate) {
  setup::InstallTemplateServices();
  // The name is set after the services are installed, so the history path must be worked out from
  // the record at each call and not fixed at installation.
  setup::templateRecord().HistoryFile = QStringLiteral("meridianhistory.dat");
  EXPECT_EQ(core::AppFilePath(core::FILE_HISTORY),
            core::state().SharedDataFolder + QStringLiteral("/history/meridianhistory.dat"));
}

// The seven names line up with the rounds of a 64-team bracket, so smaller brackets leave the
// front empty and "Champion" stays last. With 16 teams two names are blank and "Round 1" is at
// index 2. Head-to-head pools have two names, "Matchup" at that same starting index and "Winner"
// right after it, so 16 teams use indexes 2 and 3.
TEST(CustomTemplate, ValuesFollowThePoolsSizeAndFormat) {
  const QString R = QStringLiteral("Round ");
  const struct {
    const char* name;
    QString format;
    qint16 teams;
    std::array<const char*, 7> rounds;
  } kCases[] = {
      {"bracket 64", "B", 64, {"Round 1", "Round 2", "Round 3", "Round 4", "Round 5", "Round 6", "Champion"}},
      {"bracket 32", "B", 32, {"", "Round 1", "Round 2", "Round 3", "Round 4", "Round 5", "Champion"}},
      {"bracket 16", "B", 16, {"", "", "Round 1", "Round 2", "Round 3", "Round 4", "Champion"}},
      {"bracket 4", "B", 4, {"", "", "", "", "Round 1", "Round 2", "Champion"}},
      {"bracket 2", "B", 2, {"", "", "", "", "", "Round 1", "Champion"}},
      {"head-to-head 64", "H", 64, {"Matchup", "Winner", "", "", "", "", ""}},
      {"head-to-head 16", "H", 16, {"", "", "Matchup", "Winner", "", "", ""}},
      {"head-to-head 8", "H", 8, {"", "", "", "Matchup", "Winner", "", ""}},
      {"head-to-head 2", "H", 2, {"", "", "", "", "", "Matchup", "Winner"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pool has 12 teams playing, a season of 17 and the label "Weeks" in every row. That shows
    // which of the pool's values the template takes over and which it ignores.
    setup::TemplatePoolKind pool{c.teams, 12, c.format, 17, QStringLiteral("Weeks")};
    TemplateRecord r;
    r.FileRevision = 4;
    setup::UseCustomTemplate(pool, r);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r.RoundNames[i], QString::fromLatin1(c.rounds[i])) << "round " << i + 1;
    const bool bracket = c.format == "B";
    EXPECT_EQ(r.TemplateID, 1000);
    // The template takes the bracket size as its number of teams playing, not the pool's 12. The
    // pool's own number is checked at the end and must still be 12.
    EXPECT_EQ(r.TeamsPlaying, c.teams);
    EXPECT_EQ(r.BracketSize, c.teams);
    EXPECT_EQ(r.PoolFormat, c.format);
    EXPECT_EQ(r.PrintRegions, bracket ? "Y" : "N");
    EXPECT_EQ(r.RoundByRound, bracket ? "N" : "Y");
    EXPECT_EQ(r.UseHomeAway, bracket ? "N" : "Y");
    EXPECT_EQ(r.DefaultBreakTiesType, bracket ? 0 : 1);
    // The season belongs to head-to-head pools. A bracket drops the 17 and the label even though
    // the pool carries them.
    EXPECT_EQ(r.SeasonTimes, bracket ? 0 : 17);
    EXPECT_EQ(r.SeasonLabel, bracket ? QString() : QStringLiteral("Weeks"));
    // The same in both formats.
    EXPECT_EQ(r.Description,
              QStringLiteral("Used to run your own custom pool based on whatever size tournament you are running."));
    EXPECT_EQ(r.UseTies, "Y");
    EXPECT_EQ(r.ScoreLabel, "Result");
    EXPECT_EQ(r.DefaultTieBreak1, 1);
    EXPECT_EQ(r.TieBreakerLabel, "Final Game");
    EXPECT_EQ(r.ThemeColor, 2);
    EXPECT_EQ(r.WebThemeMainImage, 1000);
    EXPECT_EQ(r.WebThemeNamingStyle, 4);
    EXPECT_EQ(r.WebThemeStyleImage, 2);
    EXPECT_EQ(r.WebThemeImageWidth, 402);
    EXPECT_EQ(r.Finalized, "Y");
    EXPECT_EQ(r.HasPlayInGame, "N");
    EXPECT_EQ(r.FileRevision, 4);  // the file's version stays known
    EXPECT_EQ(pool.NumberOfTeams, c.teams);
    EXPECT_EQ(pool.NumberOfTeamsPlaying, 12);
  }
}

// Revisions outside 1 to 26 give an empty text instead of a character past "z". The loader relies
// on this, as a required revision without a letter raises no warning.
TEST(TemplateRevisionLetter, OneToTwentySixAreLetters) {
  const struct {
    int revision;
    const char* letter;
  } kCases[] = {{0, ""}, {1, "a"}, {2, "b"}, {26, "z"}, {27, ""}, {-1, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.revision);
    EXPECT_EQ(setup::TemplateRevisionLetter(c.revision), QString::fromLatin1(c.letter));
  }
}

// One line object serves for all the calls, so the parser has to set the kind afresh each time or
// the previous result would show through.
TEST(TemplateLine, FolderCommentBlankAndTemplateLines) {
  setup::TemplateLine line;
  // Blanks at the end of the line are not part of the picture number.
  EXPECT_TRUE(setup::ParseTemplateLine(QStringLiteral("#College Brackets;12   "), line).ok());
  EXPECT_EQ(line.Kind, setup::TemplateLineKind::Folder);
  EXPECT_EQ(line.FolderCaption, QStringLiteral("College Brackets"));
  EXPECT_EQ(line.FolderPicture, QStringLiteral("12"));

  // The first character decides the kind, so the "#" and the semicolon after the quote mark do not
  // make this a folder.
  EXPECT_TRUE(setup::ParseTemplateLine(QStringLiteral("'#1;2"), line).ok());
  EXPECT_EQ(line.Kind, setup::TemplateLineKind::Comment);
  EXPECT_TRUE(setup::ParseTemplateLine(QStringLiteral(" \t "), line).ok());
  EXPECT_EQ(line.Kind, setup::TemplateLineKind::Blank);
  // The parse fails because the semicolon is missing, but the kind is still set to Folder. A
  // caller can thus tell a faulty folder line from a faulty template line and skip it.
  EXPECT_FALSE(setup::ParseTemplateLine(QStringLiteral("#No picture"), line).ok());
  EXPECT_EQ(line.Kind, setup::TemplateLineKind::Folder);

  // The chooser keeps texts as they stand; the line parser does not trim.
  QStringList fields = Fields(401, QStringLiteral(" Week 1 "));
  fields[104] = QStringLiteral("Weeks ");
  // Blanks after the closing "<EOL>;" are tolerated, although blanks inside the fields are kept.
  // Trimming is left to the step that builds the record.
  EXPECT_TRUE(setup::ParseTemplateLine(Line(fields) + QStringLiteral("  "), line).ok());
  EXPECT_EQ(line.Kind, setup::TemplateLineKind::Template);
  EXPECT_TRUE(line.HasId);
  EXPECT_EQ(line.Id, 401);
  // The size is asserted because index 104 is read below. The <EOL> marker is not counted as a
  // field.
  ASSERT_EQ(line.Fields.size(), 115);
  EXPECT_EQ(line.Fields[1], QStringLiteral(" Week 1 "));
  EXPECT_EQ(line.Fields[104], QStringLiteral("Weeks "));
}

// An empty name is plain because a template need not name a file. A blank inside a name is
// allowed, but "." and ".." are refused even without a separator, since they stand for folders.
TEST(TemplateFileName, PlainNamesOnly) {
  const struct {
    const char* name;
    bool plain;
  } kCases[] = {{"", true},          {"teams.dat", true},  {"my teams.dat", true}, {"..", false},
                {".", false},        {"a/b.dat", false},   {"a\\b.dat", false},    {"../b.dat", false},
                {"C:b.dat", false},  {"/b.dat", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(setup::IsPlainFileName(QString::fromLatin1(c.name)), c.plain);
  }
}

}  // namespace
