// The options of a new pool: table defaults, computed values, the caller split and the
// report column layouts.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/colortables.h"
#include "tests/support/support.h"

namespace {

using bracket::NewPoolDefaults;

// Each test gets a fresh pool, while the clock, the documents folder and the font check live
// outside it and are set before the test runs.
class NewPoolDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-10T09:00:00")));
    core::state().MyDocumentsFolder = QStringLiteral("/home/manager/Documents");
    bracket::SetFontInstalledCheck({});
  }
  // The font check is kept outside the pool, so one installed by a test would otherwise still be
  // in force for the next.
  void TearDown() override { bracket::SetFontInstalledCheck({}); }

  // Widths of the shown columns of a tabular report, by display position.
  std::map<int, int> Shown(int report) const {
    // A position of 0 means the column is hidden. Keying by position gives the widths in display
    // order, and two columns sharing a position would collapse into one entry, which leaves the
    // total width short.
    std::map<int, int> shown;
    for (int id = 1; id <= 40; ++id) {
      const int position = pool.Report.Int(QStringLiteral("Report%1Fields").arg(report), id);
      if (position > 0) shown[position] = pool.Report.Int(QStringLiteral("Report%1FieldWidth").arg(report), id);
    }
    return shown;
  }
  int TotalWidth(int report) const {
    int total = 0;
    for (const auto& [position, width] : Shown(report)) total += width;
    return total;
  }

  pool::State pool;
};

// The fixed clock supplies the year, the year supplies the title, and the title names the report
// folder that the website and reportpackage folders sit in. WebFolderDir stops at the documents
// folder and takes no title.
TEST_F(NewPoolDefaultsTest, TitleYearAndReportFoldersComeFromTheClockAndDocuments) {
  NewPoolDefaults(QStringLiteral("BK"), pool);
  EXPECT_EQ(pool.Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("2013 Tournament"));
  EXPECT_EQ(pool.Setup.Text(u"Year_Of_Tourney"), QStringLiteral("2013"));
  EXPECT_EQ(pool.Setup.Text(u"ReportDefaultDir").trimmed(), QStringLiteral("/home/manager/Documents/2013 Tournament"));
  EXPECT_EQ(pool.Setup.Text(u"ReportWebDefaultDir").trimmed(),
            QStringLiteral("/home/manager/Documents/2013 Tournament/website"));
  EXPECT_EQ(pool.Setup.Text(u"ReportPackageDefaultDir").trimmed(),
            QStringLiteral("/home/manager/Documents/2013 Tournament/reportpackage"));
  EXPECT_EQ(pool.Setup.Text(u"WebFolderDir").trimmed(), QStringLiteral("/home/manager/Documents"));
}

TEST_F(NewPoolDefaultsTest, EveryMemberWithAPlainDefaultHoldsItInEveryElement) {
  // Start from non-default bytes so a member the step skips would show.
  pool.Setup.SetImage(QByteArray(pool.Setup.Size(), '\x07'));
  pool.Report.SetImage(QByteArray(pool.Report.Size(), '\x07'));
  NewPoolDefaults(QStringLiteral("BK"), pool);
  // Walking the layout tables covers each member whose default is a plain value without naming it
  // here, so a member added to a table is checked too. Members with another kind of default are
  // skipped because their value is not in the table.
  for (const pool::Record* record : std::initializer_list<const pool::Record*>{&pool.Setup, &pool.Report}) {
    for (const pool::Field& f : record->Layout().Fields()) {
      if (f.Default.Kind != pool::DefaultKind::Value) continue;
      SCOPED_TRACE(f.Name);
      for (int e = 0; e < f.Count; ++e) {
        const QString value = record->ValueOf(f, e);
        // Text is compared without its surrounding blanks, other kinds exactly as stored.
        EXPECT_EQ(f.Kind == pool::FieldKind::Text ? value.trimmed() : value, QString::fromLatin1(f.Default.Text)) << e;
      }
    }
  }
}

// The expected values are written out by hand, so a wrong entry in the default table shows here,
// where a comparison against the table itself would agree with it. Colours keep red in the lowest
// byte and blue in the third: 255 is red and 16711680, which is 255 * 65536, is blue.
TEST_F(NewPoolDefaultsTest, SpotValuesOfTheFullSet) {
  NewPoolDefaults(QStringLiteral("BK"), pool);
  const struct {
    const pool::Record* record;
    const char* member;
    int index;
    const char* value;
  } kCases[] = {
      {&pool.Setup, "Integrity_Stamp", 0, "17174"},
      {&pool.Setup, "Version_Number", 0, "18 "},
      {&pool.Setup, "NumberOfTeams", 0, "64"},
      {&pool.Setup, "InitialNumberOfTeams", 0, "64"},
      {&pool.Setup, "MinSeed", 0, "1"},
      {&pool.Setup, "SeedFactor", 99, "0"},
      {&pool.Setup, "MarginBottom", 0, "1440"},
      {&pool.Setup, "Region1_Round1_Game1_Default", 0, "16"},
      {&pool.Setup, "Region4_Round4_Game1_Default", 0, "16"},
      {&pool.Setup, "Final4_Game1_Default", 0, "2"},
      {&pool.Setup, "Championship_Default", 0, "2"},
      {&pool.Setup, "NoDuplicateAction", 0, "2"},
      {&pool.Setup, "DuplicateAction", 0, "0"},
      {&pool.Setup, "WebMissingPicksColorCustom", 0, "255"},  // red
      {&pool.Report, "MaxScenarios", 0, "128"},
      {&pool.Report, "Report2PageUsage", 0, "100"},
      {&pool.Report, "HTMLExtension", 0, ".html"},
      {&pool.Report, "Report2Title", 0, "CURRENT STANDINGS"},
      {&pool.Report, "TitleForeColorCustom", 0, "16777215"},  // white
      {&pool.Report, "NotPlayedForeColorCustom", 0, "16711680"},  // blue
      {&pool.Report, "IncludeTime", 0, "Y"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.member);
    const QString member = QString::fromLatin1(c.member);
    // Index 0 in the table means the member is read without an index.
    const QString value = c.index ? c.record->Value(member, c.index) : c.record->Value(member);
    // Only as many characters as expected are compared, which ignores padding behind a text. The
    // blank in "18 " makes the character after the number part of the check.
    EXPECT_EQ(value.left(static_cast<int>(strlen(c.value))), QLatin1String(c.value));
  }
}

TEST_F(NewPoolDefaultsTest, SettingsFontsAndTemplateMembers) {
  // The settings must be stored before the defaults are built, since they are read during that
  // call. The values are chosen to show the clean-up: the font name loses its outer blanks, and 70
  // characters of custom include are cut to 50.
  core::AppSettings().SetValue(QStringLiteral("Web Script File"), QStringLiteral("bkentry.pl"));
  core::AppSettings().SetValue(QStringLiteral("Report Font Name"), QStringLiteral("  Tahoma  "));
  core::AppSettings().SetValue(QStringLiteral("Web Custom Include"), QString(70, QLatin1Char('c')));
  // This check reports a single family as installed. The subtitle font becomes Impact only when
  // the check confirms it, while the title and hyperlink fonts come from the setting, although the
  // check would reject Tahoma.
  bracket::SetFontInstalledCheck([](const QString& family) { return family == QLatin1String("Impact"); });
  // Members the template sets survive the step.
  pool.Setup.SetInt(u"First_Round_Points", 10);
  pool.Setup.SetInt(u"TemplateType", 405);
  pool.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));

  NewPoolDefaults(QStringLiteral("BK"), pool);
  EXPECT_EQ(pool.Setup.Text(u"WebScriptFile").trimmed(), QStringLiteral("bkentry.pl"));
  EXPECT_EQ(pool.Report.Text(u"TitleFontName").trimmed(), QStringLiteral("Tahoma"));
  EXPECT_EQ(pool.Report.Text(u"HyperlinkFontName").trimmed(), QStringLiteral("Tahoma"));
  EXPECT_EQ(pool.Setup.Text(u"WebCustomInclude").trimmed(), QString(50, QLatin1Char('c')));
  EXPECT_EQ(pool.Report.Text(u"SubTitleFontName").trimmed(), QStringLiteral("Impact"));
  EXPECT_EQ(pool.Setup.Int(u"First_Round_Points"), 10);
  EXPECT_EQ(pool.Setup.Int(u"TemplateType"), 405);
  EXPECT_EQ(pool.Setup.Text(u"BracketOrHeadToHead"), QStringLiteral("H"));

  // Without a check the subtitle font ends up blank. The second call runs on the same pool, so it
  // also shows that the Impact stored earlier is overwritten and not kept.
  bracket::SetFontInstalledCheck({});
  NewPoolDefaults(QStringLiteral("BK"), pool);
  EXPECT_EQ(pool.Report.Text(u"SubTitleFontName").trimmed(), QString());
}

// The first argument decides how much is written: "BK" gets the full set, while the caller used
// here gets a small part of it. Each member is given a non-default value first, so a kept member
// and a reset one can be told apart afterwards.
TEST_F(NewPoolDefaultsTest, AnotherCallerSetsOnlyTheAlwaysSetMembersAndTheFolders) {
  pool.Setup.SetText(u"Tourney_Name", QStringLiteral("Old Cup"));
  pool.Setup.SetText(u"FTPHostName", QStringLiteral("ftp.example.org"));
  pool.Setup.SetText(u"StandardScoring", QStringLiteral("N"));
  pool.Setup.SetInt(u"NumberOfTeams", 32);
  pool.Setup.SetText(u"Region2_Date", QStringLiteral("3/15/2012"));
  pool.Setup.SetText(u"Region3", QStringLiteral("East"));
  pool.Setup.SetText(u"LockResults", QStringLiteral("Y"));
  pool.Setup.SetInt(u"SeasonGamesPlayedSoFar", 9, 40);
  pool.Setup.SetDefaultPick(5, 3);
  pool.Setup.SetDefaultPick(62, 1);
  pool.Report.SetText(u"Report2Title", QStringLiteral("MY STANDINGS"));
  pool.Report.SetInt(u"Report2FieldWidth", 33, 1);

  NewPoolDefaults(QStringLiteral("UPGRADE"), pool);
  // Kept: scoring, FTP, size, report members, the title.
  EXPECT_EQ(pool.Setup.Text(u"FTPHostName").trimmed(), QStringLiteral("ftp.example.org"));
  EXPECT_EQ(pool.Setup.Text(u"StandardScoring"), QStringLiteral("N"));
  EXPECT_EQ(pool.Setup.NumberOfTeams(), 32);
  EXPECT_EQ(pool.Report.Text(u"Report2Title").trimmed(), QStringLiteral("MY STANDINGS"));
  EXPECT_EQ(pool.Report.Int(u"Report2FieldWidth", 1), 33);
  // Reset by every caller.
  EXPECT_EQ(pool.Setup.Text(u"Region2_Date").trimmed(), QString());
  EXPECT_EQ(pool.Setup.Text(u"Region3").trimmed(), QStringLiteral("Region3"));
  EXPECT_EQ(pool.Setup.Text(u"LockResults"), QStringLiteral("N"));
  EXPECT_EQ(pool.Setup.Int(u"SeasonGamesPlayedSoFar", 40), 0);
  // The reset pick depends on the game, as in the full set: 16 for game 5 and 2 for game 62.
  EXPECT_EQ(pool.Setup.DefaultPick(5), 16);
  EXPECT_EQ(pool.Setup.DefaultPick(62), 2);
  EXPECT_EQ(pool.Setup.Text(u"WebDeployViewListOnImport"), QStringLiteral("Y"));
  // The folders follow the title the record held.
  EXPECT_EQ(pool.Setup.Text(u"ReportDefaultDir").trimmed(), QStringLiteral("/home/manager/Documents/Old Cup"));
  EXPECT_EQ(pool.Setup.Text(u"ReportWebDefaultDir").trimmed(), QStringLiteral("/home/manager/Documents/Old Cup/website"));
}

TEST_F(NewPoolDefaultsTest, APoolNameNeverLeadsTheReportFoldersOutOfTheDocumentsFolder) {
  // The title has to come from a caller that keeps it, because "BK" would replace it with the
  // default. The leading ../../ comes out as four underscores and the slash inside the name as
  // one, while the blank stays. The result is a single folder name directly under the documents
  // folder.
  pool.Setup.SetText(u"Tourney_Name", QStringLiteral("../../Pool 1/2"));
  NewPoolDefaults(QStringLiteral("UPGRADE"), pool);
  EXPECT_EQ(pool.Setup.Text(u"ReportDefaultDir").trimmed(), QStringLiteral("/home/manager/Documents/____Pool 1_2"));
  EXPECT_EQ(pool.Setup.Text(u"ReportPackageDefaultDir").trimmed(),
            QStringLiteral("/home/manager/Documents/____Pool 1_2/reportpackage"));
}

TEST_F(NewPoolDefaultsTest, EveryDefaultTabularLayoutFillsTheLine) {
  NewPoolDefaults(QStringLiteral("BK"), pool);
  // The widths are shares of a line of 100. A layout that gains or loses a column must give the
  // difference to another one, or the sum breaks.
  for (int report : {2, 3, 4, 5, 8, 9, 10, 11, 13, 17}) {
    SCOPED_TRACE(report);
    EXPECT_EQ(TotalWidth(report), 100);
  }
  EXPECT_EQ(Shown(2).size(), 11u);
  // Arrays are indexed by field number and hold the display position: field 31 of report 2 stands
  // sixth and is 10 wide. Field 27 has an alignment although it is not among the eleven shown
  // columns.
  EXPECT_EQ(pool.Report.Int(u"Report2Fields", 31), 6);
  EXPECT_EQ(pool.Report.Int(u"Report2FieldWidth", 31), 10);
  EXPECT_EQ(pool.Report.Text(u"Report2Align", 27).trimmed(), QStringLiteral("Left"));
  EXPECT_EQ(pool.Report.Text(u"Report2Align", 3).trimmed(), QStringLiteral("Center"));
  EXPECT_EQ(pool.Report.Int(u"Report17Fields", 6), 5);
  EXPECT_EQ(pool.Report.Text(u"Report13Align", 8).trimmed(), QStringLiteral("Left"));
}

// Columns 2 to 6 belong to the five player labels, and column 1 takes the width the others leave.
// With the default labels three are in use, at 12, 12 and 26, so 50 remains; with only the fifth
// in use 88 remains. A label of "(Not used)" hides its column, also with blanks behind it. The
// same labels switch elements 2 to 6 of the flags in reports 1 and 6.
TEST_F(NewPoolDefaultsTest, PlayerListingFollowsThePlayerFieldLabels) {
  const struct {
    const char* name;
    std::vector<const char*> labels;  // PlayerInfo1LAB .. 5; the defaults where fewer
    std::vector<int> widths;          // by display position
    std::vector<int> flags1;          // Report1Fields 1..12
  } kCases[] = {
      {"default labels", {}, {50, 12, 12, 26}, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}},
      {"all five in use", {"Phone", "Fax", "E-Mail", "Office", "Paid"}, {26, 12, 12, 26, 12, 12},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"only the fifth", {"(Not used)  ", "(Not used)", "(Not used)", "(Not used)", "Paid"}, {88, 12},
       {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool = pool::State{};
    // This call has to come before the labels are written, since it would put the default ones
    // back. It also builds the layouts from those defaults, which is why they are built again once
    // the labels of the case are in place.
    NewPoolDefaults(QStringLiteral("BK"), pool);  // the default labels
    for (size_t i = 0; i < c.labels.size(); ++i) {
      pool.Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(i + 1), QLatin1String(c.labels[i]));
    }
    bracket::DefaultReportLayouts(pool);
    std::vector<int> widths;
    for (const auto& [position, width] : Shown(5)) widths.push_back(width);
    EXPECT_EQ(widths, c.widths);
    std::vector<int> flags1, flags6;
    for (int e = 1; e <= 12; ++e) {
      flags1.push_back(pool.Report.Int(u"Report1Fields", e));
      flags6.push_back(pool.Report.Int(u"Report6Fields", e));
    }
    EXPECT_EQ(flags1, c.flags1);
    // Both reports follow the labels in the same way, so one expected list serves for both apart
    // from a single element.
    std::vector<int> expected6 = c.flags1;
    expected6[6] = 0;  // element 7 of the player picks is never shown
    EXPECT_EQ(flags6, expected6);
  }
}

// Column 64 is switched on by a tie breaker with code 1, here found in second place, and is then
// stored as -1 where its neighbours 63 and 75 hold 1. Codes 2, 3 and 4 leave it at 0, so having
// tie breakers is not enough by itself.
TEST_F(NewPoolDefaultsTest, SummaryTieBreakerColumnFollowsTheTieBreakers) {
  const struct {
    const char* name;
    int tieBreak1, tieBreak2, tieBreak3;
    int flag64;
  } kCases[] = {
      {"none", 0, 0, 0, 0},
      {"second is the final's points", 2, 1, 0, -1},
      {"other rules only", 2, 3, 4, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool = pool::State{};
    // The tie breakers are set before the defaults are built, because the column is derived from
    // them during that call.
    pool.Setup.SetInt(u"TieBreak1", c.tieBreak1);
    pool.Setup.SetInt(u"TieBreak2", c.tieBreak2);
    pool.Setup.SetInt(u"TieBreak3", c.tieBreak3);
    NewPoolDefaults(QStringLiteral("BK"), pool);
    EXPECT_EQ(pool.Report.Int(u"Report99Columns", 64), c.flag64);
    EXPECT_EQ(pool.Report.Int(u"Report99Columns", 63), 1);
    EXPECT_EQ(pool.Report.Int(u"Report99Columns", 75), 1);
    EXPECT_EQ(pool.Report.Int(u"Report7Fields", 3), 0);
    EXPECT_EQ(pool.Report.Int(u"Report7Fields", 4), 1);
  }
}

}  // namespace

namespace {

using bracket::DefaultFlag;
using bracket::LayoutPool;

// field -> (position, width) of a default layout.
std::map<int, std::pair<int, int>> ColumnsOf(const bracket::DefaultPositionLayout& layout) {
  // Keying by field makes the comparison independent of the order in which the layout lists its
  // columns. The position is part of the value, so a wrong display order still fails.
  std::map<int, std::pair<int, int>> columns;
  for (const bracket::DefaultColumn& c : layout.Columns) columns[c.Field] = {c.Position, c.Width};
  return columns;
}

// Builds a plain pool in which every team plays and all five player labels are in use. Cases that
// need fewer or more teams playing, an unused label or a tie breaker change the returned value.
LayoutPool Kind(bool headToHead, int teams = 64, int seasons = 1, bool twoInitially = false) {
  LayoutPool kind;
  kind.HeadToHead = headToHead;
  kind.NumberOfTeams = teams;
  kind.NumberOfTeamsPlaying = teams;
  kind.SeasonTimes = seasons;
  kind.TwoTeamsInitially = twoInitially;
  kind.InfoInUse = {true, true, true, true, true};
  return kind;
}

// Field 2 absorbs whatever width the hidden columns free, which keeps each layout at 100. A
// bracket pool that began with two teams loses field 8 with its 14, so field 2 grows from 20 to
// 34. A head-to-head pool of several seasons loses field 30 with its 5, taking field 2 from 47 to
// 52 in the standings. The remaining columns close up, so positions run on without a gap.
TEST(DefaultLayoutsTest, StandingsByPoolKind) {
  using Columns = std::map<int, std::pair<int, int>>;
  const struct Case {
    const char* name;
    LayoutPool kind;
    Columns standings;  // reports 2 and 4
    Columns projected;  // report 3
  } kCases[] = {
      {"bracket pool", Kind(false),
       {{1, {1, 5}}, {30, {2, 5}}, {2, {3, 20}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {5, {7, 13}}, {6, {8, 6}},
        {7, {9, 6}}, {8, {10, 14}}, {9, {11, 5}}},
       {{1, {1, 5}}, {2, {2, 20}}, {3, {3, 8}}, {4, {4, 8}}, {30, {5, 10}}, {5, {6, 15}}, {6, {7, 6}}, {7, {8, 6}},
        {8, {9, 14}}, {9, {10, 8}}}},
      {"bracket pool of two teams initially", Kind(false, 2, 1, true),
       {{1, {1, 5}}, {30, {2, 5}}, {2, {3, 34}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {5, {7, 13}}, {6, {8, 6}},
        {7, {9, 6}}, {9, {10, 5}}},
       {{1, {1, 5}}, {2, {2, 34}}, {3, {3, 8}}, {4, {4, 8}}, {30, {5, 10}}, {5, {6, 15}}, {6, {7, 6}}, {7, {8, 6}},
        {9, {9, 8}}}},
      {"head-to-head, one period", Kind(true, 32, 1),
       {{1, {1, 6}}, {30, {2, 5}}, {2, {3, 47}}, {3, {4, 8}}, {4, {5, 8}}, {31, {6, 10}}, {6, {7, 8}}, {7, {8, 8}}},
       {{1, {1, 6}}, {2, {2, 52}}, {3, {3, 8}}, {4, {4, 8}}, {30, {5, 10}}, {6, {6, 8}}, {7, {7, 8}}}},
      {"head-to-head of several seasons", Kind(true, 32, 3),
       {{1, {1, 6}}, {2, {2, 52}}, {3, {3, 8}}, {4, {4, 8}}, {31, {5, 10}}, {6, {6, 8}}, {7, {7, 8}}},
       {{1, {1, 6}}, {2, {2, 52}}, {3, {3, 8}}, {4, {4, 8}}, {30, {5, 10}}, {6, {6, 8}}, {7, {7, 8}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColumnsOf(bracket::DefaultPositions(2, c.kind)), c.standings);
    EXPECT_EQ(ColumnsOf(bracket::DefaultPositions(4, c.kind)), c.standings);
    EXPECT_EQ(ColumnsOf(bracket::DefaultPositions(3, c.kind)), c.projected);
    // The list of left-aligned fields is the same for every kind of pool, including fields that
    // this kind does not show.
    EXPECT_EQ(bracket::DefaultPositions(2, c.kind).Left, (std::vector<int>{1, 2, 5, 9, 27}));
  }
}

TEST(DefaultLayoutsTest, OtherReportsBySizeAndFormat) {
  using Columns = std::map<int, std::pair<int, int>>;
  // Field 4 belongs to the third label and is 26 wide. Without it field 1 grows from 26 to 52, and
  // fields 5 and 6 move up to positions 4 and 5.
  LayoutPool thirdUnused = Kind(false);
  thirdUnused.InfoInUse = {true, true, false, true, true};
  // In the summary, fields 2 to 7 stand for the rounds from 64 teams down to 2, each 12 wide, and
  // field 1 takes the rest. A 16-team bracket starts at field 4 and shows four of them, leaving
  // 100 - 48 = 52. A head-to-head pool shows just the round of its own size, so field 1 is 88 wide
  // whatever the size.
  const struct Case {
    const char* name;
    int report;
    LayoutPool kind;
    Columns columns;
  } kCases[] = {
      {"player listing without information 3", 5, thirdUnused,
       {{1, {1, 52}}, {2, {2, 12}}, {3, {3, 12}}, {5, {4, 12}}, {6, {5, 12}}}},
      {"scenarios, bracket", 9, Kind(false),
       {{1, {1, 6}}, {2, {2, 22}}, {3, {3, 8}}, {4, {4, 8}}, {5, {5, 16}}, {6, {6, 8}}, {7, {7, 8}}, {8, {8, 16}},
        {9, {9, 8}}}},
      {"scenarios, head-to-head", 9, Kind(true), {{1, {1, 6}}, {2, {2, 62}}, {3, {3, 8}}, {4, {4, 8}}, {6, {5, 8}}, {7, {6, 8}}}},
      {"summary, 64-team bracket", 11, Kind(false, 64),
       {{1, {1, 28}}, {2, {2, 12}}, {3, {3, 12}}, {4, {4, 12}}, {5, {5, 12}}, {6, {6, 12}}, {7, {7, 12}}}},
      {"summary, 32-team bracket", 11, Kind(false, 32),
       {{1, {1, 40}}, {3, {2, 12}}, {4, {3, 12}}, {5, {4, 12}}, {6, {5, 12}}, {7, {6, 12}}}},
      {"summary, 16-team bracket", 11, Kind(false, 16), {{1, {1, 52}}, {4, {2, 12}}, {5, {3, 12}}, {6, {4, 12}}, {7, {5, 12}}}},
      {"summary, 8-team bracket", 11, Kind(false, 8), {{1, {1, 64}}, {5, {2, 12}}, {6, {3, 12}}, {7, {4, 12}}}},
      {"summary, 4-team bracket", 11, Kind(false, 4), {{1, {1, 76}}, {6, {2, 12}}, {7, {3, 12}}}},
      {"summary, 2-team bracket", 11, Kind(false, 2), {{1, {1, 88}}, {7, {2, 12}}}},
      {"summary, 64-team head-to-head", 11, Kind(true, 64), {{1, {1, 88}}, {2, {2, 12}}}},
      {"summary, 16-team head-to-head", 11, Kind(true, 16), {{1, {1, 88}}, {4, {2, 12}}}},
      {"summary, 2-team head-to-head", 11, Kind(true, 2), {{1, {1, 88}}, {7, {2, 12}}}},
      {"season standings", 17, Kind(true, 16, 4), {{1, {1, 10}}, {30, {2, 10}}, {2, {3, 50}}, {3, {4, 15}}, {6, {5, 15}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColumnsOf(bracket::DefaultPositions(c.report, c.kind)), c.columns);
  }
}

// The first row is 65 minus the number of teams: 49 for 16, 63 for 2. A bracket shows all rows
// from there to 63. Head-to-head shows one row for every two teams playing, so 32 teams with 20
// playing give ten rows, 33 to 42. With 2 teams and 8 playing, four rows from 63 would reach 66,
// so the range is cut at 63 because row 64 is the tie.
TEST(DefaultLayoutsTest, PlayerSummaryRowsAndTheTie) {
  const struct Case {
    const char* name;
    LayoutPool kind;
    bool tie;
    int first, last;  // the game rows shown
  } kCases[] = {
      {"64-team bracket", Kind(false, 64), false, 1, 63},
      {"16-team bracket", Kind(false, 16), false, 49, 63},
      {"16-team bracket, tie breaker", Kind(false, 16), true, 49, 63},
      {"2-team bracket", Kind(false, 2), false, 63, 63},
      {"32-team head-to-head, 20 playing", [] { LayoutPool k = Kind(true, 32); k.NumberOfTeamsPlaying = 20; return k; }(),
       true, 33, 42},
      {"2-team head-to-head, 8 playing: never into the Tie row",
       [] { LayoutPool k = Kind(true, 2); k.NumberOfTeamsPlaying = 8; return k; }(), false, 63, 63},
  };
  // The case is taken by copy, since its tie flag still has to be written into the kind.
  for (Case c : kCases) {
    SCOPED_TRACE(c.name);
    c.kind.TieBreaker = c.tie;
    const std::vector<DefaultFlag> flags = bracket::DefaultFlags(12, c.kind);
    // Element 0 is a filler, which makes 65 flags for 63 games and the tie. A shorter list ends
    // the test here, before the loop indexes past its end.
    ASSERT_EQ(flags.size(), 65u);
    for (int game = 1; game <= 63; ++game) {
      EXPECT_EQ(flags[static_cast<size_t>(game)], game >= c.first && game <= c.last ? DefaultFlag::Shown : DefaultFlag::Hidden)
          << game;
    }
    // The tie row depends on the tie breaker alone, not on the size or the format.
    EXPECT_EQ(flags[64], c.tie ? DefaultFlag::Shown : DefaultFlag::Hidden);
  }
}

TEST(DefaultLayoutsTest, PickSheetKeepsItsEntryDeadlineAndFollowsTheLabels) {
  LayoutPool kind = Kind(false);
  // Labels 2 and 5 are unused, so elements 3 and 6 are hidden in both lists.
  kind.InfoInUse = {true, false, true, true, false};
  const std::vector<DefaultFlag> sheet = bracket::DefaultFlags(1, kind);
  const std::vector<DefaultFlag> picks = bracket::DefaultFlags(6, kind);
  const auto S = DefaultFlag::Shown, H = DefaultFlag::Hidden;
  // The last element is neither shown nor hidden: Unchanged leaves the stored flag as it is. The
  // player picks do set that element, and differ from the sheet again at element 7, which they
  // hide.
  EXPECT_EQ(sheet, (std::vector<DefaultFlag>{S, S, S, H, S, S, H, S, S, S, S, S, DefaultFlag::Unchanged}));
  EXPECT_EQ(picks, (std::vector<DefaultFlag>{S, S, S, H, S, S, H, H, S, S, S, S, S}));
  EXPECT_EQ(bracket::DefaultFlags(7, kind), (std::vector<DefaultFlag>{S, H, H, H, S, S, S}));
}

// Size, initial size, seasons and format are all set to values that would give other layouts if
// they were followed. The stored columns must still equal those of a 64-team bracket, for both
// formats.
TEST_F(NewPoolDefaultsTest, ANewPoolAlwaysGetsTheBracketLayouts) {
  for (const char* format : {"B", "H"}) {
    SCOPED_TRACE(format);
    pool = pool::State{};
    NewPoolDefaults(QStringLiteral("BK"), pool);
    pool.Setup.SetText(u"BracketOrHeadToHead", QLatin1String(format));
    pool.Setup.SetInt(u"NumberOfTeams", 16);
    pool.Setup.SetInt(u"InitialNumberOfTeams", 2);
    pool.Setup.SetInt(u"SeasonTimes", 4);
    // The layouts rewrite their own members only.
    pool.Report.SetInt(u"WebStyle", 7);
    pool.Report.SetText(u"Report17Align", QStringLiteral("x"), 2);
    pool.Report.SetInt(u"Report99Columns", 5, 70);
    bracket::DefaultReportLayouts(pool);
    EXPECT_EQ(pool.Report.Int(u"WebStyle"), 7);
    EXPECT_EQ(pool.Report.Int(u"Report99Columns", 70), 1);
    const LayoutPool bracket64 = Kind(false, 64);
    for (int report : {2, 3, 4, 9, 11}) {
      SCOPED_TRACE(report);
      // The columns are collected by field and not by position, to match the form ColumnsOf
      // returns.
      std::map<int, std::pair<int, int>> stored;
      for (int field = 1; field <= 40; ++field) {
        const int position = pool.Report.Int(QStringLiteral("Report%1Fields").arg(report), field);
        if (position > 0) stored[field] = {position, pool.Report.Int(QStringLiteral("Report%1FieldWidth").arg(report), field)};
      }
      EXPECT_EQ(stored, ColumnsOf(bracket::DefaultPositions(report, bracket64)));
    }
    EXPECT_EQ(pool.Report.Text(u"Report17Align", 2).trimmed(), QStringLiteral("Left"));
    EXPECT_EQ(pool.Report.Text(u"Report17Align", 5).trimmed(), QStringLiteral("Center"));
    // Element 12 of report 1 is the one flag the layout leaves alone, so the pool keeps the 1 it
    // held before.
    EXPECT_EQ(pool.Report.Int(u"Report1Fields", 12), 1);
  }
}

// The paper bracket style a new pool ships, by format, template style, orientation and size:
// two-sided wherever a one-sided bracket would not fit at the data font a new pool keeps.
TEST_F(NewPoolDefaultsTest, ANewPoolShipsTheBracketStyleThatFitsAtItsDataFont) {
  // Only a bracket pool with style S can change, and only to D. At 16 teams R with P stays
  // one-sided and R with L does not, while P with L does, so both orientation members count. From
  // 32 teams on the listed brackets turn two-sided, and from 8 down they stay as they were. A
  // style that is already D is kept even for 8 teams, and a head-to-head pool keeps S at 64.
  const struct {
    const char* format;
    const char* style;
    const char* orientationType;
    const char* singleSided;
    int teams;
    const char* shipped;
  } kCases[] = {
      {"B", "S", "R", "P", 64, "D"}, {"B", "S", "R", "L", 64, "D"}, {"B", "S", "R", "P", 32, "D"},
      {"B", "S", "R", "L", 32, "D"}, {"B", "S", "R", "P", 16, "S"}, {"B", "S", "R", "L", 16, "D"},
      {"B", "S", "P", "L", 16, "S"}, {"B", "S", "R", "L", 8, "S"},  {"B", "S", "R", "L", 4, "S"},
      {"B", "S", "R", "L", 2, "S"},  {"B", "D", "R", "P", 8, "D"},  {"H", "S", "R", "L", 64, "S"},
  };
  // One call is enough for all cases, because each case writes every member the style depends on.
  // PaperBracketStyle must be written again each time, since the previous case may have left D in
  // it.
  NewPoolDefaults(QStringLiteral("BK"), pool);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.format << c.style << c.orientationType << c.singleSided << c.teams);
    pool.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.format));
    pool.Report.SetText(u"PaperBracketStyle", QString::fromLatin1(c.style));
    pool.Report.SetText(u"OrientationType", QString::fromLatin1(c.orientationType));
    pool.Report.SetText(u"SingleSidedBracketsOrientation", QString::fromLatin1(c.singleSided));
    pool.Setup.SetNumberOfTeams(c.teams);
    bracket::ApplyNewPoolBracketStyle(pool);
    EXPECT_EQ(pool.Report.Text(u"PaperBracketStyle"), QString::fromLatin1(c.shipped));
    // The data font of every report and page stays the field's own.
    EXPECT_EQ(pool.Report.Int(u"DataFontSize"), 8);
  }
}

}  // namespace
