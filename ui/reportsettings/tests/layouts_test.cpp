/*
 * Tests the report grids from the row numbers up to the stored record: the mapping of rows to
 * fields, the labels, the rows hidden for a pool, and loading and saving through that mapping.
 * Pool supplies a standard pool of a chosen size and format, and tests then change single setup
 * fields to see rows appear or disappear. Rows count from 1 throughout, while label lists count
 * from 0, so a label is read at row - 1. The last test covers the rounding of font sizes.
 */
#include "ui/reportsettings/layouts.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

using reportsettings::FieldLabels;
using reportsettings::HiddenRows;
using reportsettings::MapGridRowToField;

// Fills in the names and flags the labels and hidden rows are tested with. ConfidenceScoring is
// not set here, so the test that needs it turns it on itself.
std::unique_ptr<pool::State> Pool(int teams, const char* format) {
  auto pool = std::make_unique<pool::State>();
  testsupport::ShapeStandardPool(pool->Setup, pool->Pairings, teams, format);
  pool->Setup.SetInt(u"InitialNumberOfTeams", teams);
  pool->Setup.SetText(u"RoundByRound", QStringLiteral("N"));
  pool->Setup.SetText(u"WebDeployDeadline", QStringLiteral("N"));
  pool->Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
  pool->Setup.SetText(u"PlayerInfo4LAB", QStringLiteral("(Not used)"));
  for (int round = 1; round <= 6; ++round) pool->Setup.SetText(QStringLiteral("Round%1_Name").arg(round), QStringLiteral("Round %1").arg(round));
  return pool;
}

// Turns the hidden flags into a list of visible row numbers, skipping the unused index 0, so that
// a whole layout can be compared at once.
std::vector<int> ShownRows(const pool::State& pool, int report) {
  const std::vector<bool> hidden = HiddenRows(pool, report);
  std::vector<int> shown;
  for (size_t row = 1; row < hidden.size(); ++row) {
    if (!hidden[row]) shown.push_back(static_cast<int>(row));
  }
  return shown;
}

// Both ends are included; a first above last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) rows.push_back(row);
  return rows;
}

TEST(MapGridRowToField, MapsTheStandingsRowsAndNothingElse) {
  // Reports 2 and 4 move two fields up: 30 to row 2 and 31 to row 6. The rows between and after
  // shift to make room, so rows 3 to 5 are fields 2 to 4 and rows 7 to 31 are fields 5 to 29. From
  // row 32 on, row and field agree again.
  const auto standings24 = [](int row) {
    if (row == 1) return 1;
    if (row == 2) return 30;
    if (row >= 3 && row <= 5) return row - 1;
    if (row == 6) return 31;
    if (row >= 7 && row <= 31) return row - 2;
    return row >= 32 && row <= 40 ? row : 0;
  };
  // Only field 30 moves here, to row 5, so rows 6 to 30 are fields 5 to 29.
  const auto standings3 = [](int row) {
    if (row >= 1 && row <= 4) return row;
    if (row == 5) return 30;
    if (row >= 6 && row <= 30) return row - 1;
    return row >= 31 && row <= 40 ? row : 0;
  };
  // Field 30 moves to row 2, so rows 3 to 30 are fields 2 to 29.
  const auto season = [](int row) {
    if (row == 1) return 1;
    if (row == 2) return 30;
    if (row >= 3 && row <= 30) return row - 1;
    return row >= 31 && row <= 40 ? row : 0;
  };
  // Rows 0 and 41 lie just outside the mapping at either end and must give 0.
  for (int row = 0; row <= 41; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(MapGridRowToField(2, row), standings24(row));
    EXPECT_EQ(MapGridRowToField(4, row), standings24(row));
    EXPECT_EQ(MapGridRowToField(3, row), standings3(row));
    EXPECT_EQ(MapGridRowToField(17, row), season(row));
    for (int other : {1, 5, 9, 11, 12, 13, 99}) EXPECT_EQ(MapGridRowToField(other, row), 0) << other;
  }
}

TEST(FieldLabels, FollowTheCataloguesAndThePoolsWords) {
  const auto pool = Pool(64, "B");
  // The report 11 label is expected with the trailing blanks of the stored round name; labels are
  // not trimmed on the way out.
  const struct Case {
    const char* name;
    int report;
    int row;
    const char* label;
  } kCases[] = {
      {"report 2 lists Mover/Loser second", 2, 2, "Mover/Loser"},
      {"report 2 lists Points Gauge sixth", 2, 6, "Points Gauge"},
      {"report 2 champion", 2, 7, "Predicted Champion"},
      {"report 2 picked champion", 2, 11, "Picked Champion?"},
      {"report 3 slot 3", 3, 3, "Possible Points"},
      {"report 3 slot 4", 3, 4, "Total Points"},
      {"report 3 gauge", 3, 5, "Points Gauge"},
      {"report 17 win-loss", 17, 31, "Win-Loss"},
      {"report 9 round 6", 9, 24, "Round 6 Teams"},
      {"report 11 round as stored", 11, 2, "Round 1        "},
      {"report 12 tie", 12, 64, "Tie"},
      {"report 5 route mail", 5, 7, "Route Mail?"},
      {"report 1 info field", 1, 5, "(Not used)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // value() gives an empty string for an index outside the list, so a missing label fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(FieldLabels(*pool, c.report).value(c.row - 1), QString::fromLatin1(c.label));
  }
  const auto h2h = Pool(32, "H");
  EXPECT_EQ(FieldLabels(*h2h, 11).value(3), QStringLiteral("# Times Picked"));
  for (const auto& layout : reportsettings::ReportLayouts()) {
    // The label list and the Fields count are kept apart in the code and must agree, or the grid
    // would have rows without labels.
    EXPECT_EQ(FieldLabels(*pool, layout.Report).size(), layout.Fields) << layout.Report;
  }
}

TEST(HiddenRows, DependOnThePoolsKindAndSize) {
  const auto bracket16 = Pool(16, "B");
  // A bracket of 16 shows the last 16 of the 64 rows: 64 - 16 + 1 = 49.
  std::vector<int> summary = Range(49, 64);
  EXPECT_EQ(ShownRows(*bracket16, 12), summary);

  auto h2h32 = Pool(32, "H");
  h2h32->Setup.SetInt(u"NumberOfTeamsPlaying", 20);
  // 20 teams playing make 10 games, on rows 33 to 42, and the "Tie" row 64 is shown as well.
  std::vector<int> games = Range(33, 33 + 10 - 1);
  games.push_back(64);
  EXPECT_EQ(ShownRows(*h2h32, 12), games);
  // A count that would run into the "Tie" row stops at row 63.
  h2h32->Setup.SetInt(u"NumberOfTeamsPlaying", 90);
  // 90 teams would make 45 games and run to row 77. The games stop at 63, and row 64 follows as
  // "Tie", so the shown rows have no gap.
  games = Range(33, 64);
  EXPECT_EQ(ShownRows(*h2h32, 12), games);

  const auto bracket8 = Pool(8, "B");
  // A bracket of 8 starts at round 4, and round r sits on row r + 1, so rows 5 to 7 stay visible
  // beside row 1.
  EXPECT_EQ(ShownRows(*bracket8, 11), (std::vector<int>{1, 5, 6, 7}));
  EXPECT_EQ(FieldLabels(*bracket8, 11).value(4).trimmed(), QStringLiteral("Round 4"));

  auto confidence = Pool(64, "B");
  std::vector<bool> hidden = HiddenRows(*confidence, 2);
  EXPECT_TRUE(hidden[15]);
  EXPECT_TRUE(hidden[19]);
  EXPECT_TRUE(hidden[32]);  // Win-Loss only in head-to-head pools
  confidence->Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  // The flags are a snapshot of the pool, so they must be asked for again after a setup change.
  hidden = HiddenRows(*confidence, 2);
  EXPECT_FALSE(hidden[15]);
  EXPECT_FALSE(hidden[19]);
}

TEST(GridRows, LoadAndSaveThroughTheRowMapping) {
  pool::ReportRecord record;
  const reportsettings::ReportLayout& standings = *reportsettings::LayoutOfReport(2);
  for (int f = 1; f <= 40; ++f) {
    record.SetInt(u"Report2Fields", 0, f);
    record.SetInt(u"Report2FieldWidth", 7, f);  // widths of unshown fields become 0
    record.SetText(u"Report2Align", QStringLiteral("Left"), f);
  }
  record.SetInt(u"Report2Fields", 1, 1);
  record.SetInt(u"Report2FieldWidth", 40, 1);
  record.SetInt(u"Report2Fields", 2, 30);  // Mover/Loser, listed second
  record.SetInt(u"Report2FieldWidth", 60, 30);
  record.SetInt(u"Report2Fields", 9, 36);  // beyond the catalogue: never touched

  std::vector<reportsettings::GridRow> rows = reportsettings::LoadGridRows(record, standings);
  EXPECT_EQ(rows[2].Include, QStringLiteral("2"));
  EXPECT_EQ(rows[2].Pos, QStringLiteral("2"));
  EXPECT_EQ(rows[2].Width, QStringLiteral("60"));
  // Row 3 is field 2, which is not shown: its position cell is blank, but its alignment is still
  // loaded.
  EXPECT_EQ(rows[3].Pos, QString());
  EXPECT_EQ(rows[3].Align, QStringLiteral("Left"));

  bool changed = false;
  rows[3].Align = QStringLiteral("Right");
  reportsettings::SaveGridRows(record, standings, rows, &changed);
  // A new alignment is saved without being reported as a change, because only Include is compared
  // with the stored element.
  EXPECT_FALSE(changed);
  EXPECT_EQ(record.Int(u"Report2Fields", 30), 2);
  EXPECT_EQ(record.Int(u"Report2FieldWidth", 30), 60);
  // Field 2 held a width of 7 but is not shown, so saving cleared it.
  EXPECT_EQ(record.Int(u"Report2FieldWidth", 2), 0);
  EXPECT_EQ(record.Text(u"Report2Align", 2), QStringLiteral("Right "));
  EXPECT_EQ(record.Int(u"Report2Fields", 36), 9);
  EXPECT_EQ(record.Int(u"Report2FieldWidth", 36), 7);

  // The ticked cell holds -1 where the record has 0, and this difference sets the changed flag.
  // The position that gets stored is the 3 from Pos, not the -1.
  rows[6].Include = QStringLiteral("-1");  // Points Gauge ticked, slot 31
  rows[6].Pos = QStringLiteral("3");
  rows[6].Width = QStringLiteral("10");
  reportsettings::SaveGridRows(record, standings, rows, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(record.Int(u"Report2Fields", 31), 3);

  // Flag layouts store -1 for shown rows; the Player Summary has 75 slots.
  const reportsettings::ReportLayout& summary = *reportsettings::LayoutOfReport(12);
  EXPECT_EQ(summary.Slots, 75);
  // A flag of 1 counts as shown as well as -1 does. Slot 5 is rewritten as -1 on saving, while
  // slot 70 lies past the catalogue and keeps its 1.
  record.SetInt(u"Report99Columns", 1, 5);
  record.SetInt(u"Report99Columns", 1, 70);
  rows = reportsettings::LoadGridRows(record, summary);
  changed = false;
  reportsettings::SaveGridRows(record, summary, rows, &changed);
  // Include was loaded as the stored 1, so it equals the stored element when compared, even though
  // -1 is then written.
  EXPECT_FALSE(changed);
  EXPECT_EQ(record.Int(u"Report99Columns", 5), -1);
  EXPECT_EQ(record.Int(u"Report99Columns", 70), 1);
}

}  // namespace

namespace {

TEST(WholePointSize, RoundsHalvesToEvenWithinTheDialogsRange) {
  // 10.5 and 11.5 both go to the even neighbour, 10 and 12. 0.4 would round to 0 and is raised to
  // 1, and 200 is cut to 127.
  const struct Case {
    double points;
    int stored;
  } kCases[] = {{10.5, 10}, {11.5, 12}, {9.0, 9}, {0.4, 1}, {200.0, 127}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(reportsettings::WholePointSize(c.points), c.stored);
  }
}

}  // namespace
