/*
 * Describes the field grids of the reports and moves their contents between a stored report record
 * and editable rows. A static table gives each grid's member names and row count; the labels, the
 * hidden rows and the load and save steps all look up or receive an entry of it. Rows count from 1
 * throughout, with element 0 of the row vectors unused. For reports 2, 3, 4 and 17 the order on
 * screen differs from the stored order, so labels, loading and saving must go through the same
 * row-to-field mapping. Which rows are hidden depends on the pool's setup, and hiding a row does
 * not change its stored value.
 */
#include "ui/reportsettings/layouts.h"

#include <algorithm>

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/numbers.h"
#include "setup/templates.h"

namespace reportsettings {

namespace {

// The last number is the row count and must equal the number of labels FieldLabels builds: report
// 12 has 63 games plus Tie, so 64. The flag tells whether rows carry position, width and
// alignment; where it is false those member names stay empty and are not read. Index and report
// number part ways at the end: report 17 sits at index 13.
constexpr std::array<ReportLayout, 14> kLayouts = {{
    {1, false, "Report1Fields", "", "", 40, 12},
    {2, true, "Report2Fields", "Report2FieldWidth", "Report2Align", 40, 32},
    {3, true, "Report3Fields", "Report3FieldWidth", "Report3Align", 40, 31},
    {4, true, "Report4Fields", "Report4FieldWidth", "Report4Align", 40, 32},
    {5, true, "Report5Fields", "Report5FieldWidth", "Report5Align", 40, 7},
    {6, false, "Report6Fields", "", "", 40, 12},
    {7, false, "Report7Fields", "", "", 40, 6},
    {8, true, "Report8Fields", "Report8FieldWidth", "Report8Align", 40, 2},
    {9, true, "Report9Fields", "Report9FieldWidth", "Report9Align", 40, 24},
    {10, true, "Report10Fields", "Report10FieldWidth", "Report10Align", 40, 6},
    {11, true, "Report11Fields", "Report11FieldWidth", "Report11Align", 40, 7},
    // The Player Summary's flags are stored under this name.
    {12, false, "Report99Columns", "", "", 75, 64},
    {13, true, "Report13Fields", "Report13FieldWidth", "Report13Align", 40, 13},
    {17, true, "Report17Fields", "Report17FieldWidth", "Report17Align", 40, 31},
}};

// Drops trailing spaces only; leading ones stay part of the label.
QString SetupText(const pool::State& pool, const char* member) {
  QString text = pool.Setup.Text(QString::fromLatin1(member));
  while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
  return text;
}

QString InfoLabel(const pool::State& pool, int n) {
  // The temporary byte array lives until the full expression ends, so the pointer stays valid
  // throughout the SetupText call.
  return SetupText(pool, QStringLiteral("PlayerInfo%1LAB").arg(n).toLatin1().constData());
}

// The standings family's label of field f (report 3 swaps two labels and names its
// last two columns apart).
QString StandingsLabel(const pool::State& pool, int report, int f) {
  // Indexed by field number. The null slots 2, 5 and 9 carry pool-specific wording and are
  // answered by the tests below before the table is read; slot 0 only shifts the count to start at
  // 1.
  static const char* const kFixed[] = {
      nullptr, "Place", nullptr, "Total Points", "Possible Points", nullptr, "Pick Percentage", "Tie Breaker",
      "Pick Breakdown", nullptr, "Standard Points", "Seed Points", "Underdog Points", "Confidence Points",
      "Possible Standard Points", "Possible Seed Points", "Possible Underdog Points", "Possible Confidence Points"};
  const QString champion = SetupText(pool, "Champion_Name");
  if (report == 3 && f == 3) return QStringLiteral("Possible Points");
  if (report == 3 && f == 4) return QStringLiteral("Total Points");
  if (f == 2) return SetupText(pool, "PlayerIDLAB");
  if (f == 5) return QStringLiteral("Predicted ") + champion;
  if (f == 9) return QStringLiteral("Picked ") + champion + QStringLiteral("?");
  if (f >= 1 && f <= 17) return QString::fromLatin1(kFixed[f]);
  // Fields 18 to 22 are the five player info labels, so field 18 reads PlayerInfo1LAB.
  if (f >= 18 && f <= 22) return InfoLabel(pool, f - 17);
  switch (f) {
    case 23: return QStringLiteral("Best Finish Place");
    case 24: return QStringLiteral("Best Finish Points");
    case 25: return QStringLiteral("Worst Finish Place");
    case 26: return QStringLiteral("Worst Finish Points");
    case 27: return QStringLiteral("Root For");
    case 28: return SetupText(pool, "Round5_Name") + QStringLiteral(" Teams");
    case 29: return SetupText(pool, "Round6_Name") + QStringLiteral(" Teams");
    case 30: return report == 3 ? QStringLiteral("Points Gauge") : QStringLiteral("Mover/Loser");
    // Fields 30 and 31 depend on the report: report 3 has Points Gauge and Win-Loss, reports 2 and
    // 4 have Mover/Loser and Points Gauge with Win-Loss moved to 32, and report 17 has Mover/Loser
    // and Win-Loss.
    case 31: return report == 2 || report == 4 ? QStringLiteral("Points Gauge") : QStringLiteral("Win-Loss");
    case 32: return QStringLiteral("Win-Loss");
    default: return {};
  }
}

QStringList PlayerBlock(const pool::State& pool) {
  QStringList labels{SetupText(pool, "PlayerIDLAB")};
  for (int n = 1; n <= 5; ++n) labels << InfoLabel(pool, n);
  return labels;
}

// Ignores spaces at both ends but compares case exactly, so a stored "y" does not match "Y".
bool Is(const pool::State& pool, const char* member, const char* value) {
  return pool.Setup.Text(QString::fromLatin1(member)).trimmed() == QString::fromLatin1(value);
}

int SetupInt(const pool::State& pool, const char* member) { return pool.Setup.Int(QString::fromLatin1(member)); }

}  // namespace

const std::array<ReportLayout, 14>& ReportLayouts() { return kLayouts; }

// Returns a pointer into the static table, so it stays valid and must not be freed. Reports
// without a grid, such as 14, give null.
const ReportLayout* LayoutOfReport(int report) {
  for (const ReportLayout& layout : kLayouts) {
    if (layout.Report == report) return &layout;
  }
  return nullptr;
}

// Gives the stored field shown on a grid row. Newer positions on screen are slotted in by shifting
// the rest: for report 2, row 2 is field 30, rows 3 to 5 are fields 2 to 4, row 6 is field 31, and
// rows 7 to 31 are fields 5 to 29. Each report's rows must map one to one onto its fields, or
// saving would overwrite one field with another. 0 means no mapping.
int MapGridRowToField(int report, int row) {
  if (row < 1 || row > 40) return 0;
  switch (report) {
    case 2:
    case 4:
      if (row == 1) return 1;
      if (row == 2) return 30;
      if (row <= 5) return row - 1;
      if (row == 6) return 31;
      if (row <= 31) return row - 2;
      return row;
    case 3:
      if (row <= 4) return row;
      if (row == 5) return 30;
      if (row <= 30) return row - 1;
      return row;
    case 17:
      if (row == 1) return 1;
      if (row == 2) return 30;
      if (row <= 30) return row - 1;
      return row;
    default:
      return 0;
  }
}

// Other reports store fields in row order, and the mapping would answer 0 for them.
int FieldOfRow(int report, int row) {
  return report == 2 || report == 3 || report == 4 || report == 17 ? MapGridRowToField(report, row) : row;
}

// Builds labels in row order, so the label of row r is at list index r - 1, while HiddenRows uses
// r itself. A report without a layout gives an empty list.
QStringList FieldLabels(const pool::State& pool, int report) {
  const ReportLayout* layout = LayoutOfReport(report);
  if (!layout) return {};
  QStringList labels;
  switch (report) {
    case 2:
    case 3:
    case 4:
    case 17:
      for (int row = 1; row <= layout->Fields; ++row) labels << StandingsLabel(pool, report, MapGridRowToField(report, row));
      break;
    case 9:
      // Borrows report 2's wording but not its row order: the field number is the row here. The
      // two round columns then fill rows 23 and 24.
      for (int f = 1; f <= 22; ++f) labels << StandingsLabel(pool, 2, f);
      labels << SetupText(pool, "Round5_Name") + QStringLiteral(" Teams")
             << SetupText(pool, "Round6_Name") + QStringLiteral(" Teams");
      break;
    case 1:
      labels = PlayerBlock(pool);
      labels << QStringLiteral("Pick Sheet Instructions") << QStringLiteral("Tie Breaker Rules")
             << QStringLiteral("Scoring Rules") << QStringLiteral("Comments") << QStringLiteral("Point Spreads")
             << QStringLiteral("Entry Deadline");
      break;
    case 5:
      labels = PlayerBlock(pool);
      labels << QStringLiteral("Route Mail?");
      break;
    case 6:
      labels = PlayerBlock(pool);
      labels << QStringLiteral("Pick Sheet Instructions") << QStringLiteral("Tie Breaker Rules")
             << QStringLiteral("Scoring Rules") << QStringLiteral("Comments") << QStringLiteral("Game Points")
             << QStringLiteral("Point Spreads");
      break;
    case 7:
      labels << QStringLiteral("Pick Sheet Instructions") << QStringLiteral("Tie Breaker Rules")
             << QStringLiteral("Scoring Rules") << QStringLiteral("Comments")
             << setup::templateRecord().ScoreLabel.trimmed() + QStringLiteral("s") << QStringLiteral("Point Spreads");
      break;
    case 8:
      labels << QStringLiteral("Team Name") << QStringLiteral("# Times Picked");
      break;
    case 10:
      labels << QStringLiteral("Year") << QStringLiteral("Champion") << QStringLiteral("Coach") << QStringLiteral("Score")
             << QStringLiteral("Runner-Up") << QStringLiteral("MOP, Team");
      break;
    case 11: {
      labels << QStringLiteral("Team Name");
      const bool bracket = Is(pool, "BracketOrHeadToHead", "B");
      for (int round = 1; round <= 6; ++round) {
        // Outside a bracket pool all six rows read alike; for a head-to-head pool HiddenRows then
        // narrows them down by team count.
        labels << (bracket ? pool.Setup.Text(QStringLiteral("Round%1_Name").arg(round)) : QStringLiteral("# Times Picked"));
      }
      break;
    }
    case 12: {
      bracket::Wording wording;
      bracket::SetGameLabels(pool, wording);
      for (int game = 1; game <= 63; ++game) {
        QString label = wording.GameLabels[static_cast<size_t>(game)];
        while (!label.isEmpty() && label.back() == QLatin1Char(' ')) label.chop(1);
        labels << label;
      }
      labels << QStringLiteral("Tie");
      break;
    }
    case 13:
      labels << SetupText(pool, "PlayerIDLAB") << QStringLiteral("Best Finish Place") << QStringLiteral("Best Finish Points")
             << QStringLiteral("Worst Finish Place") << QStringLiteral("Worst Finish Points")
             << QStringLiteral("Current Place") << QStringLiteral("Current Points") << QStringLiteral("Root For");
      for (int n = 1; n <= 5; ++n) labels << InfoLabel(pool, n);
      break;
    default:
      break;
  }
  return labels;
}

// Marks the rows that make no sense for this pool's setup. The row numbers are screen rows, so any
// change to MapGridRowToField or to the label order must be carried over here.
std::vector<bool> HiddenRows(const pool::State& pool, int report) {
  const ReportLayout* layout = LayoutOfReport(report);
  // One element per row plus the unused 0; without a layout only element 0 remains, and the bounds
  // tests below ignore rows outside the vector.
  std::vector<bool> hidden(static_cast<size_t>(layout ? layout->Fields + 1 : 1), false);
  const auto hide = [&](int first, int last) {
    for (int row = first; row <= last; ++row) {
      if (row >= 1 && static_cast<size_t>(row) < hidden.size()) hidden[static_cast<size_t>(row)] = true;
    }
  };
  const auto show = [&](int first, int last) {
    for (int row = first; row <= last; ++row) {
      if (row >= 1 && static_cast<size_t>(row) < hidden.size()) hidden[static_cast<size_t>(row)] = false;
    }
  };
  // Tested apart, so a value other than B or H leaves both false: the standings reports then
  // follow their not head-to-head branch, and report 12 its not-bracket branch.
  const bool bracketPool = Is(pool, "BracketOrHeadToHead", "B");
  const bool headToHead = Is(pool, "BracketOrHeadToHead", "H");
  const bool repick = Is(pool, "RoundByRound", "Y");
  const bool noConfidence = Is(pool, "ConfidenceScoring", "N");
  const int teams = SetupInt(pool, "NumberOfTeams");
  const bool twoInitially = SetupInt(pool, "InitialNumberOfTeams") == 2;
  switch (report) {
    case 1:
      if (Is(pool, "UsePointSpreads", "N")) hide(11, 11);
      if (Is(pool, "WebDeployDeadline", "N")) hide(12, 12);
      break;
    case 2:
    case 4:
      if (twoInitially) hide(10, 10);
      // Rows 25 to 29 map to fields 23 to 27, the best and worst finishes and Root For.
      if (repick && bracketPool) hide(25, 29);
      if (!headToHead) {
        hide(32, 32);
        // Rows 30 and 31 are the Round5_Name and Round6_Name team columns: 4 teams hide the first,
        // 2 teams hide both.
        if (teams <= 4) hide(30, 30);
        if (teams <= 2) hide(31, 31);
      } else {
        for (int row : {7, 10, 11, 30, 31}) hide(row, row);
      }
      if (noConfidence) {
        // Rows 15 and 19 are fields 13 and 17, the confidence points and the possible confidence
        // points.
        hide(15, 15);
        hide(19, 19);
      }
      if (headToHead && SetupInt(pool, "SeasonTimes") > 1) hide(2, 2);
      break;
    case 3:
      if (twoInitially) hide(9, 9);
      // Report 3 slots in one row fewer ahead of these fields than report 2 does, so the same
      // fields sit one row higher, at 24 to 28.
      if (repick && bracketPool) hide(24, 28);
      if (!headToHead) {
        hide(31, 31);
        if (teams <= 4) hide(29, 29);
        if (teams <= 2) hide(30, 30);
      } else {
        for (int row : {6, 9, 10, 29, 30}) hide(row, row);
      }
      if (noConfidence) {
        hide(14, 14);
        hide(18, 18);
      }
      break;
    case 6:
      if (Is(pool, "UsePointSpreads", "N")) hide(12, 12);
      break;
    case 7:
      if (Is(pool, "UsePointSpreads", "N")) hide(6, 6);
      break;
    case 9:
      if (twoInitially) hide(8, 8);
      if (!headToHead) {
        if (teams <= 4) hide(23, 23);
        if (teams <= 2) hide(24, 24);
      } else {
        for (int row : {5, 8, 9, 23, 24}) hide(row, row);
      }
      if (noConfidence) {
        hide(13, 13);
        hide(17, 17);
      }
      break;
    case 11: {
      const int limits[] = {64, 32, 16, 8, 4};
      for (int k = 0; k < 5; ++k) {
        // Row k + 2 is the column of round k + 1. With 16 teams, rows 2 and 3 go because 16 is
        // below 64 and 32.
        if (teams < limits[k]) hide(k + 2, k + 2);
      }
      if (headToHead) {
        for (int k = 0; k < 5; ++k) {
          // Leaves a single count column in a head-to-head pool. With 16 teams k is 2, so rows 5
          // to 7 go and only row 4 stays beside the team name; with 2 teams nothing matches and
          // row 7 is what the loop above left.
          if (teams == limits[k]) hide(k + 3, 7);
        }
      }
      break;
    }
    case 12: {
      if (!bracketPool) {
        // Must come before show, which reopens just the games this pool plays. Row 64, the tie
        // row, is left out of the range and stays visible.
        hide(1, 63);
        const auto [first, last] = bracket::HeadToHeadSummaryGames(teams, SetupInt(pool, "NumberOfTeamsPlaying"));
        show(first, last);
      } else {
        // The tests add up: 16 teams hide games 1 to 32 and 33 to 48, leaving 49 to 63.
        if (teams < 64) hide(1, 32);
        if (teams < 32) hide(33, 48);
        if (teams < 16) hide(49, 56);
        if (teams < 8) hide(57, 60);
        if (teams < 4) hide(61, 62);
      }
      break;
    }
    case 17:
      // These are fields 4, 5, 7, 8, 9 and 14 to 17 after mapping. Possible confidence points, row
      // 18, are among them, which is why noConfidence adds only row 14.
      for (int row : {5, 6, 8, 9, 10, 15, 16, 17, 18}) hide(row, row);
      hide(24, 30);
      if (noConfidence) hide(14, 14);
      break;
    default:
      break;
  }
  return hidden;
}

// The clamp follows the rounding, so 0.2 becomes 0 and then 1, and 200 becomes 127.
int WholePointSize(double points) {
  return static_cast<int>(std::clamp<qint64>(core::RoundHalfEven(points), 1, 127));
}

// The whole text must be a number: "12 pt" and an empty cell both give 0.
int CellNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? static_cast<int>(core::RoundHalfEven(value)) : 0;
}

// Turns a record into grid rows. Without positions only Include is filled, from the stored flag.
std::vector<GridRow> LoadGridRows(const pool::ReportRecord& record, const ReportLayout& layout) {
  std::vector<GridRow> rows(static_cast<size_t>(layout.Fields + 1));
  const QString fields = QString::fromLatin1(layout.FieldsMember);
  for (int row = 1; row <= layout.Fields; ++row) {
    GridRow& cells = rows[static_cast<size_t>(row)];
    if (!layout.Positions) {
      cells.Include = QString::number(record.Int(fields, row));
      continue;
    }
    const int f = FieldOfRow(layout.Report, row);
    const int position = record.Int(fields, f);
    // A stored position doubles as the include mark: 0 means left out, and any other number is
    // shown in both Include and Pos.
    cells.Include = QString::number(position);
    cells.Align = record.Text(QString::fromLatin1(layout.AlignMember), f).trimmed();
    // A field left out keeps its alignment on screen but gets blank position and width cells
    // instead of zeros.
    if (position != 0) {
      cells.Pos = QString::number(position);
      cells.Width = QString::number(record.Int(QString::fromLatin1(layout.WidthMember), f));
    }
  }
  return rows;
}

// Writes rows back with the same mapping LoadGridRows uses. changed may be null; it is only ever
// raised, so the caller must start it at false.
void SaveGridRows(pool::ReportRecord& record, const ReportLayout& layout, const std::vector<GridRow>& rows,
                  bool* changed) {
  const QString fields = QString::fromLatin1(layout.FieldsMember);
  // Stops at the shorter of the two lengths, so fields without a supplied row keep their stored
  // values.
  for (int row = 1; row <= layout.Fields && static_cast<size_t>(row) < rows.size(); ++row) {
    const GridRow& cells = rows[static_cast<size_t>(row)];
    const int include = CellNumber(cells.Include);
    const int f = layout.Positions ? FieldOfRow(layout.Report, row) : row;
    // Has to run before the SetInt calls, which overwrite the stored value it compares with. An
    // Include of 0 over a stored 4 raises the flag.
    if (include != record.Int(fields, f) && changed) *changed = true;
    if (!layout.Positions) {
      // Flags are stored as -1 or 0, so a row entered as 1 loads again as -1.
      record.SetInt(fields, include != 0 ? -1 : 0, f);
      continue;
    }
    // Leaving a field out stores 0 for position and width, so their old numbers are lost; the
    // alignment is stored either way.
    record.SetInt(fields, include != 0 ? CellNumber(cells.Pos) : 0, f);
    record.SetInt(QString::fromLatin1(layout.WidthMember), include != 0 ? CellNumber(cells.Width) : 0, f);
    record.SetText(QString::fromLatin1(layout.AlignMember), cells.Align, f);
  }
}

}  // namespace reportsettings
