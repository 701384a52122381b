/*
 * Turns a table position of the running standings report into a column, with its heading or cell
 * text, width and alignment. PrepareStandingsColumns caches a Columns record built from the pool
 * and report state, fills ReportHeadings and registers a heading callback; the row writer then
 * calls StandingsColumnText position by position, which maps the position through the layout and
 * takes the text from ReportHeadings or from Cell. The cache is static and shared, so a run that
 * skips the preparing step keeps the layout and kind of the run before. The row writer also uses
 * the gauge, mover and prior place lookups, so drawing and cell text agree on what a column is.
 */
#include "reports/writers/standingscolumns.h"

#include <QStringBuilder>
#include <cmath>
#include <optional>

#include "core/text.h"
#include "pool/state.h"
#include "reports/html/header.h"
#include "reports/run/folders.h"
#include "reports/state.h"
#include "scoring/baseline.h"
#include "scoring/places.h"
#include "scoring/rootfor.h"
#include "scoring/state.h"

namespace reports {
namespace {

bool Is(const QString& text, const char* value) { return text == QLatin1String(value); }

// What one standings run looks up per row, read once.
struct Columns {
  // The layout has to be given at construction; Build fills in the other fields afterwards.
  explicit Columns(ColumnLayout layout) : Layout(std::move(layout)) {}
  QString Code;
  QString Kind;
  bool Scenarios = false;  // "F4"
  ColumnLayout Layout;
  int SubCount = 0;
  bool FinalShown = false;
  bool HeadToHead = false;
  int RouteUsing = 0;
  bool PickPageLinks = false;  // the ID links to the player's pick page
  QString PickPageBase;        // ReportFileName of PlayerPickSheetFile
  QString Extension;
  bool MarkEliminated = false;
  int EliminatedPlaces = 0;
  bool MoverOn = false;  // column 30 is the Mover/Loser column
  bool GaugeOn = false;  // the kind has the gauge (column 30 in "P", 31 in "C"/"A")
  QString TieBreakerLabel;
};

// Picks the report whose stored layout applies. Code "F4" wins over any kind, and a kind without a
// number of its own, such as "A", uses report 4.
int ReportNumber(const QString& code, const QString& kind) {
  if (Is(code, "F4")) return 9;
  if (Is(kind, "C")) return 2;
  if (Is(kind, "P")) return 3;
  if (Is(kind, "S")) return 17;
  return 4;
}

// Report 9 ends at 24 because Headings and Cell return nothing for later columns of a scenario
// report. Reports 3 and 17 end at 31 because column 32 is filled only for kinds "C" and "A".
int PositionCount(int number) { return number == 9 ? 24 : number == 3 || number == 17 ? 31 : 32; }

// Empty until the first Build, then kept for the life of the program; only PrepareStandingsColumns
// replaces a filled value.
std::optional<Columns>& CurrentColumns() {
  static std::optional<Columns> columns;
  return columns;
}

Columns Build() {
  const State& r = state();
  const pool::State& pool = pool::state();
  const QString code = r.ReportCode;
  const QString kind = r.StandingsKind();
  const int number = ReportNumber(code, kind);
  Columns c(ColumnLayout(pool.Report, number, PositionCount(number)));
  c.Code = code;
  c.Kind = kind;
  c.Scenarios = Is(code, "F4");
  c.SubCount = FinalColumnSubCount(pool.Setup.Int(u"InitialNumberOfTeams"));
  // Final needs both a position in the layout and at least one round to list. The headings depend
  // on this, since only Final puts a second row of sub-headings under them.
  c.FinalShown = c.Layout.Position(8) != 0 && c.SubCount > 0;
  c.HeadToHead = pool.Setup.BracketOrHeadToHead().trimmed() == QLatin1String("H");
  c.RouteUsing = pool.Setup.Int(u"RouteUsing");
  // Links are written only for page output in package mode, when the sixth character of
  // PackageList is "Y" (mid counts from 0). Kind "S" gets none.
  c.PickPageLinks = !r.PaperMode && r.PackageMode() && pool.Report.Text(u"PackageList").mid(5, 1) == QLatin1String("Y") &&
                    !Is(kind, "S");
  c.PickPageBase = ReportFileName(pool, pool.Setup.Text(u"PlayerPickSheetFile").trimmed());
  c.Extension = HtmlExtension(pool);
  // Kind "A" takes this setting from the Report2 members too, although its layout comes from
  // report 4.
  c.MarkEliminated = (Is(kind, "C") || Is(kind, "A")) && pool.Report.Text(u"Report2ShowEliminated") == QLatin1String("Y");
  c.EliminatedPlaces = pool.Report.Int(u"Report2ShowEliminatedPlaces");
  c.MoverOn = !c.Scenarios && scoring::IsMoverLoserOn(pool, kind, false);
  // False asks only whether the kind has a gauge, not whether it is shown. That is enough here,
  // because a column without a position is never asked for a cell.
  c.GaugeOn = !c.Scenarios && IsPointsGaugeOn(kind, false);
  c.TieBreakerLabel = pool.Setup.Text(u"TieBreakerLabel");
  return c;
}

// Builds on demand when nothing was prepared, but never refreshes a filled cache. Code that runs
// during Build must not call this, or it would start Build again.
const Columns& Ensure() {
  if (!CurrentColumns()) CurrentColumns() = Build();
  return *CurrentColumns();
}

QString Label(const char16_t* member) { return PageText(pool::state().Setup.Text(member).trimmed()); }

// The texts several headings share, made once for all the columns.
struct SharedHeadings {
  QString champion, finals, championship, total, possible;

  // A small bracket leaves names empty: with 4 teams there is no finals heading, and with 2 teams
  // no championship heading either.
  explicit SharedHeadings(const QString& br) {
    const int teams = pool::state().Setup.NumberOfTeams();
    champion = Label(u"Champion_Name");
    finals = teams > 4 ? Label(u"Round5_Name") + QStringLiteral(" Teams") : QString();
    championship = teams > 2 ? Label(u"Round6_Name") + QStringLiteral(" Teams") : QString();
    // The % chain is a lazy QStringBuilder expression; assigning it to a QString member builds the
    // text at once, so nothing refers to br afterwards.
    total = QStringLiteral("Total") % br % QStringLiteral("Points");
    possible = QStringLiteral("Possible") % br % QStringLiteral("Points");
  }
};

QString Headings(int column, const Columns& c, const QString& br, const SharedHeadings& shared) {
  const pool::State& pool = pool::state();
  const QString& champion = shared.champion;
  const QString& finals = shared.finals;
  const QString& championship = shared.championship;
  const QString& total = shared.total;
  const QString& possible = shared.possible;
  const bool projected = Is(c.Kind, "P");
  const bool currentOrConfigurable = Is(c.Kind, "C") || Is(c.Kind, "A");
  switch (column) {
    case 1: return QStringLiteral("Place");
    case 2: return Label(u"PlayerIDLAB");
    // Kind "P" swaps the headings of columns 3 and 4, because its rows hold the possible points in
    // the total field and the other way round. Cell does not swap the numbers, so the two headings
    // must stay swapped together.
    case 3: return projected ? possible : total;
    case 4: return projected ? total : possible;
    case 5: return QStringLiteral("Predicted") % br % champion;
    case 6: return QStringLiteral("Pick") % br % QStringLiteral("Pct.");
    case 7: return QStringLiteral("Tie") % br % QStringLiteral("Break");
    case 8: return QStringLiteral("Final");
    case 9: return QStringLiteral("Picked") % br % champion;
    case 10: return QStringLiteral("Standard") % br % QStringLiteral("Points");
    case 11: return QStringLiteral("Seed") % br % QStringLiteral("Points");
    case 12: return QStringLiteral("Underdog") % br % QStringLiteral("Points");
    case 13: return QStringLiteral("Confidence") % br % QStringLiteral("Points");
    case 14: return QStringLiteral("Possible") % br % QStringLiteral("Standard") % br % QStringLiteral("Points");
    case 15: return QStringLiteral("Possible") % br % QStringLiteral("Seed") % br % QStringLiteral("Points");
    case 16: return QStringLiteral("Possible") % br % QStringLiteral("Underdog") % br % QStringLiteral("Points");
    case 17: return QStringLiteral("Possible") % br % QStringLiteral("Confidence") % br % QStringLiteral("Points");
    case 18: return Label(u"PlayerInfo1LAB");
    case 19: return Label(u"PlayerInfo2LAB");
    case 20: return Label(u"PlayerInfo3LAB");
    case 21: return Label(u"PlayerInfo4LAB");
    case 22: return Label(u"PlayerInfo5LAB");
    // Columns 23 and 24 have two meanings: teams in a scenario report, best finish in the others.
    // Cell makes the same split and has to change with this.
    case 23: return c.Scenarios ? finals : QStringLiteral("Best") % br % QStringLiteral("Finish") % br % QStringLiteral("Place");
    case 24: return c.Scenarios ? championship : QStringLiteral("Best") % br % QStringLiteral("Finish") % br % QStringLiteral("Points");
    default: break;
  }
  if (c.Scenarios) return {};
  switch (column) {
    case 25: return QStringLiteral("Worst") % br % QStringLiteral("Finish") % br % QStringLiteral("Place");
    case 26: return QStringLiteral("Worst") % br % QStringLiteral("Finish") % br % QStringLiteral("Points");
    case 27: return QStringLiteral("Root For") % RootForHeadingSuffix();
    case 28: return finals;
    case 29: return championship;
    // The meaning of columns 30 to 32 shifts with the kind. "P" has its gauge in 30 and win-loss
    // in 31; "C" and "A" have the mover in 30, the gauge in 31 and win-loss in 32. An empty
    // heading means the feature is off.
    case 30:
      if (projected) return IsPointsGaugeOn(c.Kind, true) ? QStringLiteral("Points Gauge") : QString();
      return scoring::IsMoverLoserOn(pool, c.Kind, true) ? QStringLiteral("Mover/") % br % QStringLiteral("Loser") : QString();
    case 31:
      if (currentOrConfigurable) return IsPointsGaugeOn(c.Kind, true) ? QStringLiteral("Points Gauge") : QString();
      return c.HeadToHead ? QStringLiteral("Win-Loss") : QString();
    case 32: return currentOrConfigurable && c.HeadToHead ? QStringLiteral("Win-Loss") : QString();
    default: return {};
  }
}

// Player numbers index the table directly from 1, so entry 0 is never handed out. A number outside
// the table gives null, which callers must test before reading a finish.
const scoring::BestFinishRow* BestFinishOf(int playerNumber) {
  const scoring::State& s = scoring::state();
  if (playerNumber < 1 || static_cast<size_t>(playerNumber) >= s.BestFinishTable.size()) return nullptr;
  return &s.BestFinishTable[static_cast<size_t>(playerNumber)];
}

// Adds a star to players who can no longer reach the shown places. With EliminatedPlaces 3, place
// "6" becomes "6*" if the best place has the value 4, but stays "6" if it is 3, since the test is
// strict. Without scenarios, or with an empty best place, nothing is marked.
QString PlaceCell(const scoring::StandingsRow& row, const Columns& c) {
  QString text = row.StandingsPlace.trimmed();
  if (!c.MarkEliminated || scoring::state().ScenariosUnavailable) return text;
  const scoring::BestFinishRow* best = BestFinishOf(row.StandingsPlayerNumber);
  if (best && !best->BestPlace.trimmed().isEmpty() && scoring::PlaceValue(best->BestPlace) > c.EliminatedPlaces) {
    text += QLatin1Char('*');
  }
  return text;
}

// Paper gets the bare ID. On a page, the link to the pick sheet wins over the mail link and is
// made of base, player number and extension; the number text is empty for player 1, so that file
// name has no number. Otherwise RouteUsing 0 means the ID itself is the mail address.
QString IdCell(const scoring::StandingsRow& row, const Columns& c, const QString& playerNumberText) {
  const QString id = row.StandingsPlayerID.trimmed();
  if (state().PaperMode) return id;
  if (c.PickPageLinks) {
    return QStringLiteral("     <a href=\"") + c.PickPageBase + playerNumberText + c.Extension + QStringLiteral("\">") +
           core::HtmlEscape(id) + QStringLiteral("</a>");
  }
  return c.RouteUsing == 0 ? MailtoLink(id) : core::HtmlEscape(id);
}

// RouteUsing names the one info field that holds the mail address: with 2, only info 2 becomes a
// mail link, and only when it is not empty.
QString InfoCell(const scoring::StandingsRow& row, const Columns& c, int info) {
  const QString text = row.StandingsPlayerInfo[static_cast<size_t>(info)].trimmed();
  if (state().PaperMode) return text;
  return !text.isEmpty() && c.RouteUsing == info ? MailtoLink(text) : core::HtmlEscape(text);
}

// Any status other than 1 or 2, including 0, reads as "NO".
QString ChampionState(int status) {
  return status == 1 ? QStringLiteral("YES!") : status == 2 ? QStringLiteral("??") : QStringLiteral("NO");
}

QString RootForCell(const scoring::StandingsRow& row, const Columns& c) {
  const scoring::State& s = scoring::state();
  const scoring::BestFinishRow* best = BestFinishOf(row.StandingsPlayerNumber);
  if (!best || s.ScenariosUnavailable) return {};
  return scoring::RootForText(*best, c.HeadToHead, s.ScenarioCount, state().PaperMode, c.TieBreakerLabel).trimmed();
}

// Neither output prints this text in a gauge column, as both draw the gauge instead. On paper it
// still counts, because the row height is measured from it.
QString GaugeSizingText(int row) {
  const GaugePoints g = GaugePointsOf(row);
  return QString::number(g.Earned) + QStringLiteral(" of ") + QString::number(g.Possible);
}

// Rows are numbered from 1 and index the table directly; a row outside it gives an empty cell. The
// best finish row may be null even for a valid row, so each case that uses it tests it first.
QString Cell(int column, int subIndex, int rowNumber, const Columns& c, const QString& playerNumberText) {
  const scoring::State& s = scoring::state();
  if (rowNumber < 1 || static_cast<size_t>(rowNumber) >= s.StandingsTable.size()) return {};
  const scoring::StandingsRow& row = s.StandingsTable[static_cast<size_t>(rowNumber)];
  const scoring::BestFinishRow* best = BestFinishOf(row.StandingsPlayerNumber);
  const bool standings = !c.Scenarios;
  const bool currentOrConfigurable = Is(c.Kind, "C") || Is(c.Kind, "A");
  switch (column) {
    case 1: return PlaceCell(row, c);
    case 2: return IdCell(row, c, playerNumberText);
    case 3: return QString::number(row.StandingsTotalPoints);
    case 4: return QString::number(row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL]);
    case 5: return PageText(row.StandingsChampion.trimmed());
    // The stored value is a fraction: 0.456 becomes "46%". lround takes halves away from zero, so
    // 0.125 becomes "13%".
    case 6: return QString::number(std::lround(static_cast<double>(row.StandingsPickPercentage) * 100)) + QLatin1Char('%');
    case 7: return QString::number(row.StandingsTieBreakerGuess);
    case 8: {
      // Lines the sub-columns up so that the last one is round 5. With 16 teams SubCount is 3, and
      // subIndex 0, 1, 2 give rounds 3, 4, 5; with 64 teams they start at round 1.
      const int round = 6 - c.SubCount + subIndex;
      return round >= 1 && round <= 5 ? QString::number(row.StandingsRoundPicks[static_cast<size_t>(round)]) : QString();
    }
    case 9: return ChampionState(row.StandingsChampionStatus);
    case 10: return QString::number(row.StandingsPointsByKind[scoring::BY_STANDARD]);
    case 11: return QString::number(row.StandingsPointsByKind[scoring::BY_SEED]);
    case 12: return QString::number(row.StandingsPointsByKind[scoring::BY_UNDERDOG]);
    case 13: return QString::number(row.StandingsPointsByKind[scoring::BY_CONFIDENCE]);
    case 14: return QString::number(row.StandingsPossiblePoints[scoring::POSSIBLE_STANDARD]);
    case 15: return QString::number(row.StandingsPossiblePoints[scoring::POSSIBLE_SEED]);
    case 16: return QString::number(row.StandingsPossiblePoints[scoring::POSSIBLE_UNDERDOG]);
    case 17: return QString::number(row.StandingsPossiblePoints[scoring::POSSIBLE_CONFIDENCE]);
    // Columns 18 to 22 map to info 1 to 5. Only the first three go through InfoCell and can become
    // mail links; 4 and 5 are plain text.
    case 18: case 19: case 20: return InfoCell(row, c, column - 17);
    case 21: case 22: return PageText(row.StandingsPlayerInfo[static_cast<size_t>(column - 17)]);
    case 23:
      if (!standings) return PageText(row.StandingsFinalsTeams.trimmed());
      return best ? best->BestPlace.trimmed() : QString();
    case 24:
      if (!standings) return PageText(row.StandingsChampionshipTeams.trimmed());
      return best ? FinishPointsText(best->BestPoints) : QString();
    default: break;
  }
  if (!standings) return {};
  switch (column) {
    case 25: return best ? best->WorstPlace.trimmed() : QString();
    case 26: return best ? FinishPointsText(best->WorstPoints) : QString();
    case 27: return RootForCell(row, c);
    case 28: return PageText(row.StandingsFinalsTeams.trimmed());
    case 29: return PageText(row.StandingsChampionshipTeams.trimmed());
    case 30:
      // MoverOn is false for kinds without a mover, so column 30 then falls through to the gauge
      // of kind "P" or stays empty.
      if (c.MoverOn) return scoring::PlaceChangeText(PriorPlaceOf(row.StandingsPlayerNumber), row.StandingsPlace, state().PaperMode);
      return Is(c.Kind, "P") && c.GaugeOn ? GaugeSizingText(rowNumber) : QString();
    case 31:
      if (currentOrConfigurable) return c.GaugeOn ? GaugeSizingText(rowNumber) : QString();
      return PageText(row.StandingsWinLoss.trimmed());
    case 32: return currentOrConfigurable ? PageText(row.StandingsWinLoss.trimmed()) : QString();
    default: return {};
  }
}

}  // namespace

// One less than the number of rounds in the bracket: 16 teams play 4 rounds, the last being the
// final, so 3 sub-columns remain.
int FinalColumnSubCount(int teams) {
  switch (teams) {
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    case 32: return 4;
    case 64: return 5;
    default: return 0;
  }
}

void PrepareStandingsColumns() {
  CurrentColumns() = Build();
  const Columns& c = *CurrentColumns();
  const QString br = HeadingBreak();
  State& r = state();
  const SharedHeadings shared(br);
  // Fills all 32 entries, shown or not, so no heading of an earlier run survives; entries past 24
  // become empty for scenarios.
  for (int column = 1; column <= 32; ++column) {
    r.ReportHeadings[static_cast<size_t>(column)] = Headings(column, c, br, shared);
  }
  // Captures nothing and reads the cache when it is called, so one function serves both report
  // codes below.
  const HeadingColumnText text = [](int position, HeadingCell& cell) {
    const StandingsCell found = StandingsColumnText(position, QStringLiteral("H"), 0, 0, QString());
    cell.Column = found.Column;
    cell.RowSpan = found.RowSpan;
    cell.ColSpan = found.ColSpan;
    // A position without a column leaves the rest of the heading cell as the caller passed it in.
    if (found.Column == 0) return;
    cell.Width = found.Width;
    cell.Text = found.Text;
    // Final counts as several table columns, one per round, so that the total matches the cells a
    // data row writes.
    cell.ColumnsCounted = found.Column == 8 ? Ensure().SubCount : 1;
    cell.SubColumnWidth = found.Column == 8 ? QString::number(found.SubColumnWidth, 'g', 7) : QString();
  };
  RegisterHeadingColumnText(QStringLiteral("ST"), text);
  RegisterHeadingColumnText(QStringLiteral("F4"), text);
}

int StandingsPositions() { return Ensure().Layout.Columns(); }

// An empty cell with Column 0 means nothing is shown at this position, and callers skip it.
// subIndex matters only for the cell text of Final.
StandingsCell StandingsColumnText(int position, const QString& mode, int subIndex, int row,
                                  const QString& playerNumberText) {
  const Columns& c = Ensure();
  const bool heading = mode == QLatin1String("H");
  StandingsCell cell;
  // When Final is shown, the other headings reach down over two rows, beside Final's heading and
  // its round sub-headings.
  cell.RowSpan = heading && !c.FinalShown ? QStringLiteral("rowspan=\"1\"") : QStringLiteral("rowspan=\"2\"");
  cell.Column = c.Layout.ColumnAt(position);
  // A 2-team bracket has no rounds under Final: the column is not shown.
  if (cell.Column == 8 && c.SubCount == 0) cell.Column = 0;
  if (cell.Column == 0) return cell;
  cell.Width = QString::number(c.Layout.Width(cell.Column));
  cell.Align = c.Layout.Align(cell.Column);
  if (cell.Column == 8) {
    if (heading) {
      // Final's own heading spreads sideways over its rounds instead of down, so the row-span is
      // dropped.
      cell.ColSpan = QStringLiteral(" colspan=\"") + QString::number(c.SubCount) + QStringLiteral("\"");
      cell.RowSpan.clear();
    }
    // SubCount cannot be 0 here, because Final was turned into column 0 above in that case. A
    // width of 20 over 4 rounds gives 5 each.
    cell.SubColumnWidth = static_cast<double>(static_cast<float>(c.Layout.Width(8)) / static_cast<float>(c.SubCount));
  }
  cell.Text = heading ? state().ReportHeadings[static_cast<size_t>(cell.Column)]
                      : Cell(cell.Column, subIndex, row, c, playerNumberText);
  return cell;
}

// Reads the report record directly and not the cache, because Build calls this before the cache is
// filled. Without mustBeShown the position has no effect and the three kinds simply give true.
bool IsPointsGaugeOn(const QString& kind, bool mustBeShown) {
  const pool::ReportRecord& report = pool::state().Report;
  int position = 0;
  if (Is(kind, "P")) {
    position = report.Int(u"Report3Fields", 30);
  } else if (Is(kind, "C")) {
    position = report.Int(u"Report2Fields", 31);
  } else if (Is(kind, "A")) {
    position = report.Int(u"Report4Fields", 31);
  } else {
    return false;
  }
  return !mustBeShown || position != 0;
}

QString FinishPointsText(qint32 points) {
  return scoring::state().ScenariosUnavailable ? QStringLiteral("--") : QString::number(points);
}

// Returns nothing unless the pool is exactly "B". The number of remaining scenarios picks the
// wording: 2 names the champion alone, 8 the champion over the runner-up, and any other count the
// longer text built on the round 4 name.
QString RootForHeadingSuffix() {
  const pool::State& pool = pool::state();
  if (pool.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B")) return {};
  const QString br = HeadingBreak();
  const QString champion = Label(u"Champion_Name");
  const qint32 count = state().RemainingScenarioCount();
  if (count == 2) return br + QStringLiteral("(") + champion + QStringLiteral(")");
  if (count == 8) return br + QStringLiteral("(") + champion + QStringLiteral(" over Runner-Up)");
  const QString round4 = Label(u"Round4_Name");
  return br + QStringLiteral("(") + round4 + QStringLiteral(" Teams Scenario)") + br + QStringLiteral("[") + champion +
         QStringLiteral(", Runnerup, Other ") + round4 + QStringLiteral(" Teams]");
}

bool IsMoverColumn(int column) { return column == 30 && Ensure().MoverOn; }

// GaugeOn is false for scenario reports, so their columns are never drawn as a gauge whatever kind
// is set.
bool IsGaugeColumn(int column) {
  const Columns& c = Ensure();
  if (!c.GaugeOn) return false;
  return Is(c.Kind, "P") ? column == 30 : column == 31 && (Is(c.Kind, "C") || Is(c.Kind, "A"));
}

// A row of kind "P" with 90 in the total field and 35 in the possible field gives 35 earned of 90
// possible; other kinds are read as stored. A row outside the table gives 0 and 0.
GaugePoints GaugePointsOf(int row) {
  const scoring::State& s = scoring::state();
  if (row < 1 || static_cast<size_t>(row) >= s.StandingsTable.size()) return {};
  const scoring::StandingsRow& r = s.StandingsTable[static_cast<size_t>(row)];
  const qint32 total = r.StandingsTotalPoints;
  const qint32 possible = r.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL];
  if (state().StandingsKind() == QLatin1String("P")) return {possible, total};
  return {total, possible};
}

int PriorPlaceOf(int playerNumber) {
  const pool::State& pool = pool::state();
  const pool::PlayerTable& t = pool.Players;
  // Both tables are checked, since either may be read below. The result 0 stands for no prior
  // place.
  if (playerNumber < 1 || playerNumber >= t.PlayersPriorPlace.Rows() || playerNumber >= t.PlayersPriorPlacePending.Rows()) {
    return 0;
  }
  // As long as the completed games equal the count stored with the last baseline, the baseline
  // places are used; one more decided game switches to the pending ones.
  const bool atBaseline = pool.Setup.Int(u"GamesPlayedAtLastBaseline") == scoring::state().CompletedGames;
  return atBaseline ? t.PlayersPriorPlace[playerNumber] : t.PlayersPriorPlacePending[playerNumber];
}

}  // namespace reports
