/*
 * Writes the standings table one row at a time, as HTML or as drawn cells on paper, and in export
 * mode also as an export record. PrepareStandingsRows has to run before the first row: it resets
 * the static Rows record that holds the place limit, the export layout and the flags telling the
 * caller which pictures were used. WriteStandingsRow checks the row, chooses the output by
 * PaperMode and then exports from the same table entry. Both outputs take their cells from
 * ForEachCell and their gauge shares from GaugePercent, so a gauge is split alike on page and
 * paper.
 */
#include "reports/writers/standingsrows.h"

#include <QDir>
#include <QStringList>
#include <cmath>
#include <optional>

#include "core/paths.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/pagelines.h"
#include "reports/paper.h"
#include "reports/run/export.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "reports/writers/standingscolumns.h"
#include "reports/writers/tablereport.h"
#include "scoring/baseline.h"
#include "scoring/rootfor.h"
#include "scoring/state.h"

namespace reports {
namespace {

// Red sits in the lowest byte and blue in the third: Rgb(255, 128, 128) is 255 + 32768 + 8388608 =
// 8421631.
constexpr qint32 Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr qint32 kGaugeFull = Rgb(255, 128, 128);
constexpr qint32 kGaugeEarned = Rgb(250, 210, 137);
constexpr qint32 kGaugeRemaining = Rgb(147, 217, 147);

// The export fields of a standings record, in the order a caption is matched.
enum Field : int {
  // The order must match the list made by Captions entry for entry, because a field is known by
  // its index there. F_ROUND5 is set to F_ROUND1 + 4 to leave room for rounds 2 to 4, which have
  // no names of their own.
  F_PLACE, F_MOVER, F_ID, F_INFO1, F_INFO2, F_INFO3, F_INFO4, F_INFO5, F_TOTAL, F_POSSIBLE, F_PREDICTION,
  F_PERCENT, F_WINLOSS, F_TIEBREAKER, F_ROUND1, F_ROUND5 = F_ROUND1 + 4, F_PICKED, F_STANDARD, F_SEED, F_UNDERDOG,
  F_CONFIDENCE, F_POSSIBLE_STANDARD, F_POSSIBLE_SEED, F_POSSIBLE_UNDERDOG, F_POSSIBLE_CONFIDENCE, F_SCENARIO,
  F_BEST_PLACE, F_WORST_PLACE, F_BEST_POINTS, F_WORST_POINTS, F_ROOT_FOR, F_FINALS, F_CHAMPIONSHIP,
};

// What has to last from one row to the next. Export stays empty unless the run exports.
struct Rows {
  int PlacesShown = 0;
  bool Movers = false;
  bool Gauges = false;
  std::optional<ExportLayout> Export;
  QString ExportFormat;
};

Rows& Current() {
  static Rows rows;
  return rows;
}

// A new caption needs its enum value at the same index, or every later field would export the
// wrong data. The labels come from the setup and may change freely, since only the position ties
// them to a field.
QStringList Captions() {
  const pool::SetupRecord& setup = pool::state().Setup;
  const auto label = [&setup](const char16_t* member) { return setup.Text(member).trimmed(); };
  QStringList c = {QStringLiteral("Place"), QStringLiteral("Mover/Loser"), label(u"PlayerIDLAB"),
                   label(u"PlayerInfo1LAB"), label(u"PlayerInfo2LAB"), label(u"PlayerInfo3LAB"),
                   label(u"PlayerInfo4LAB"), label(u"PlayerInfo5LAB"), QStringLiteral("Total Points"),
                   QStringLiteral("Possible Points"), QStringLiteral("Predicted ") + label(u"Champion_Name"),
                   QStringLiteral("Pick Percentage"), QStringLiteral("Win-Loss"), QStringLiteral("Tie Breaker")};
  // These five land at indexes 14 to 18, which are F_ROUND1 to F_ROUND5.
  for (int round = 1; round <= 5; ++round) {
    c << setup.Text(QStringLiteral("Round%1_Name").arg(round)).trimmed() + QStringLiteral(" Picks");
  }
  c << QStringLiteral("Picked ") + label(u"Champion_Name") << QStringLiteral("Standard Points")
    << QStringLiteral("Seed Points") << QStringLiteral("Underdog Points") << QStringLiteral("Confidence Points")
    << QStringLiteral("Possible Standard Points") << QStringLiteral("Possible Seed Points")
    << QStringLiteral("Possible Underdog Points") << QStringLiteral("Possible Confidence Points")
    << QStringLiteral("Scenario") << QStringLiteral("Best Finish Place") << QStringLiteral("Worst Finish Place")
    << QStringLiteral("Best Finish Points") << QStringLiteral("Worst Finish Points") << QStringLiteral("Root For")
    << label(u"Round5_Name") + QStringLiteral(" Teams") << label(u"Round6_Name") + QStringLiteral(" Teams");
  return c;
}

// Pads on the left: 42 at width 6 becomes four blanks and "42". A number longer than the width is
// kept whole.
QString Right(qint64 value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')); }
// "NO " carries a blank so that both answers fill the three characters of the field.
QString YesNo(const QString& flag) { return flag.trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO "); }

// Gives one export field as its text, a flag that is true for text and false for numbers, its
// width and its tag. Many text values are passed on untrimmed and uncut, with the width given
// beside them. An unknown field gives an empty value.
ExportValue FieldValue(int field, const scoring::StandingsRow& row) {
  const scoring::State& s = scoring::state();
  const int n = row.StandingsPlayerNumber;
  const scoring::BestFinishRow* best =
      n >= 1 && static_cast<size_t>(n) < s.BestFinishTable.size() ? &s.BestFinishTable[static_cast<size_t>(n)] : nullptr;
  const auto text = [](const QString& value, int width, const char* tag) {
    return ExportValue{value, true, width, QString::fromLatin1(tag)};
  };
  const auto number = [](qint64 value, int width, const QString& tag) { return ExportValue{Right(value, width), false, width, tag}; };
  // The same field can be text or a number: "--" as text while the scenarios are unavailable, else
  // right-aligned points.
  const auto finishPoints = [&](qint32 points, const char* tag) {
    if (s.ScenariosUnavailable) return text(QStringLiteral("--"), 6, tag);
    return number(points, 6, QString::fromLatin1(tag));
  };
  // Handled before the switch because rounds 2 to 4 have no enum names. F_ROUND1 + 2 gives round 3
  // and the tag ROUND3_PICKS.
  if (field >= F_ROUND1 && field <= F_ROUND5) {
    const int round = field - F_ROUND1 + 1;
    return number(row.StandingsRoundPicks[static_cast<size_t>(round)], 2, QStringLiteral("ROUND%1_PICKS").arg(round));
  }
  switch (field) {
    case F_PLACE: return text(core::TrimRight(row.StandingsPlace).trimmed(), 5, "PLACE");
    case F_MOVER:
      return text(scoring::PlaceChangeText(PriorPlaceOf(n), row.StandingsPlace, state().PaperMode), 10, "MOVER/LOSER");
    case F_ID: return text(row.StandingsPlayerID, 50, "PLAYERID");
    case F_INFO1: return text(row.StandingsPlayerInfo[1], 50, "PLAYERINFO1");
    case F_INFO2: return text(row.StandingsPlayerInfo[2], 50, "PLAYERINFO2");
    // Info 4 and 5 are exported as yes/no flags, where anything but "Y" counts as no; the page
    // cells show their stored text instead.
    case F_INFO3: return text(row.StandingsPlayerInfo[3], 50, "PLAYERINFO3");
    case F_INFO4: return text(YesNo(row.StandingsPlayerInfo[4]), 3, "PLAYERINFO4");
    case F_INFO5: return text(YesNo(row.StandingsPlayerInfo[5]), 3, "PLAYERINFO5");
    case F_TOTAL: return number(row.StandingsTotalPoints, 6, QStringLiteral("TOTAL_POINTS"));
    case F_POSSIBLE: return number(row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL], 6, QStringLiteral("POSSIBLE_POINTS"));
    case F_PREDICTION: return text(row.StandingsChampion, 20, "PREDICTION");
    case F_PERCENT: {
      // Rounds as the page cell does, then fills up to four characters, so 7% becomes "7%" and two
      // blanks.
      const long percent = std::lround(static_cast<double>(row.StandingsPickPercentage) * 100);
      return text((QString::number(percent) + QLatin1Char('%')).leftJustified(4, QLatin1Char(' ')), 4, "PICK_PERCENTAGE");
    }
    case F_WINLOSS: {
      // Only export format "E" gets the "W-L: " prefix; the format was stored by
      // PrepareStandingsRows.
      const QString prefix = Current().ExportFormat == QLatin1String("E") ? QStringLiteral("W-L: ") : QString();
      return text(prefix + row.StandingsWinLoss, 10, "WIN_LOSS");
    }
    case F_TIEBREAKER: return number(row.StandingsTieBreakerGuess, 4, QStringLiteral("TIE_BREAKER"));
    case F_PICKED: {
      const int status = row.StandingsChampionStatus;
      return text(status == 2 ? QStringLiteral("??  ") : status == 1 ? QStringLiteral("YES!") : QStringLiteral("NO  "), 4,
                  "PICKED_CHAMPION");
    }
    case F_STANDARD: return number(row.StandingsPointsByKind[scoring::BY_STANDARD], 6, QStringLiteral("STANDARD_POINTS"));
    case F_SEED: return number(row.StandingsPointsByKind[scoring::BY_SEED], 6, QStringLiteral("SEED_POINTS"));
    case F_UNDERDOG: return number(row.StandingsPointsByKind[scoring::BY_UNDERDOG], 6, QStringLiteral("UNDERDOG_POINTS"));
    case F_CONFIDENCE:
      return number(row.StandingsPointsByKind[scoring::BY_CONFIDENCE], 6, QStringLiteral("CONFIDENCE_POINTS"));
    case F_POSSIBLE_STANDARD:
      return number(row.StandingsPossiblePoints[scoring::POSSIBLE_STANDARD], 6, QStringLiteral("POSSIBLE_STANDARD_POINTS"));
    case F_POSSIBLE_SEED:
      return number(row.StandingsPossiblePoints[scoring::POSSIBLE_SEED], 6, QStringLiteral("POSSIBLE_SEED_POINTS"));
    case F_POSSIBLE_UNDERDOG:
      return number(row.StandingsPossiblePoints[scoring::POSSIBLE_UNDERDOG], 6, QStringLiteral("POSSIBLE_UNDERDOG_POINTS"));
    case F_POSSIBLE_CONFIDENCE:
      return number(row.StandingsPossiblePoints[scoring::POSSIBLE_CONFIDENCE], 6,
                    QStringLiteral("POSSIBLE_CONFIDENCE_POINTS"));
    case F_SCENARIO:
      // Long team names are cut so that the sentence fits the 50 characters of the field.
      return text((QStringLiteral("If ") + s.ScenarioChampion.trimmed() + QStringLiteral(" beats ") +
                   s.ScenarioRunnerUp.trimmed()).left(50),
                  50, "SCENARIO");
    case F_BEST_PLACE: return text(best ? best->BestPlace : QString(), 5, "BEST_FINISH_PLACE");
    case F_WORST_PLACE: return text(best ? best->WorstPlace : QString(), 5, "WORST_FINISH_PLACE");
    // A player without a best finish row exports 0 points here, but an empty place above.
    case F_BEST_POINTS: return finishPoints(best ? best->BestPoints : 0, "BEST_FINISH_POINTS");
    case F_WORST_POINTS: return finishPoints(best ? best->WorstPoints : 0, "WORST_FINISH_POINTS");
    case F_ROOT_FOR: {
      const bool headToHead = pool::state().Setup.BracketOrHeadToHead().trimmed() == QLatin1String("H");
      // Passes true where the page cell passes PaperMode, so the export takes the paper form of
      // the text even when HTML is written.
      const QString rootFor = best && !s.ScenariosUnavailable
                                  ? scoring::RootForText(*best, headToHead, s.ScenarioCount, true,
                                                         pool::state().Setup.Text(u"TieBreakerLabel"))
                                  : QString();
      return text(rootFor, 200, "ROOT_FOR");
    }
    case F_FINALS: return text(row.StandingsFinalsTeams, 83, "FINALS_TEAMS");
    case F_CHAMPIONSHIP: return text(row.StandingsChampionshipTeams, 41, "CHAMPIONSHIP_TEAMS");
    default: return {};
  }
}

// A cell's width in percent of the table: its column's, or a Final round's (sub >= 0).
double CellWidth(const StandingsCell& cell, int sub) { return sub < 0 ? cell.Width.toDouble() : cell.SubColumnWidth; }

// Every cell of the row in drawing order: Final once per round sub-column, its sub-column
// passed (-1 for any other cell).
template <typename Visit>
void ForEachCell(int row, int positions, const QString& playerNumberText, Visit visit) {
  // Any mode but "H" asks for a data cell.
  const QString data = QStringLiteral("D");
  for (int position = 1; position <= positions; ++position) {
    StandingsCell cell = StandingsColumnText(position, data, 0, row, playerNumberText);
    if (cell.Column == 0) continue;
    if (cell.Column != 8) {
      visit(cell, -1);
      continue;
    }
    // The same setup value gave the column code its sub-column count, so the cells written here
    // match the headings. If the two counts differed, the columns would no longer line up.
    const int n = FinalColumnSubCount(pool::state().Setup.Int(u"InitialNumberOfTeams"));
    for (int sub = 0; sub < n; ++sub) {
      // The first round reuses the cell already fetched with subIndex 0; the others need a lookup
      // of their own.
      StandingsCell part = sub == 0 ? cell : StandingsColumnText(position, data, sub, row, playerNumberText);
      visit(part, sub);
    }
  }
}

// Draws two bars side by side, earned and remaining, each with its points. With 30 of 120 points
// and a width of 80, the share is 25 percent: the first bar is 20 wide and the second 60. A bar of
// 0 percent is left out.
void DrawGauge(PaperEngine& paper, const GaugePoints& g, double x, double top, double w, double height) {
  const qint32 brush = paper.BrushColor();
  // Equal figures use the full colour. That includes 0 of 0, where the first bar is skipped and
  // the second takes the whole width and shows 0.
  const bool full = g.Earned == g.Possible;
  double first = 0;
  if (const int a = GaugePercent(g.Earned, g.Possible, false); a > 0) {
    paper.SetBrushColor(full ? kGaugeFull : kGaugeEarned);
    first = w * a / 100;
    paper.PrintTextCell(QString::number(g.Earned), x, top, first, height, false, false, true, QString());
  }
  if (const int b = GaugePercent(g.Earned, g.Possible, true); b > 0) {
    paper.SetBrushColor(full ? kGaugeFull : kGaugeRemaining);
    paper.PrintTextCell(QString::number(g.Possible - g.Earned), x + first, top, w * b / 100, height, false, false, true,
                        QString());
  }
  // Puts the row's brush back, so the cells after the gauge keep their own background.
  paper.SetBrushColor(brush);
}

void WritePaperRow(int row, int positions, const QString& playerNumberText) {
  PaperEngine& paper = reports::paper();
  PaperRowColorsHook();
  const double left = paper.PaperBodyStartX();
  const double tableWidth = paper.PaperBodyWidth();
  const double top = paper.PaperLineY();
  std::vector<PaperCell> cells;
  // The row height has to be known before anything is drawn, as all cells share it, so this first
  // pass only collects texts and widths. Final is measured once, with its first round and its
  // whole width.
  for (int position = 1; position <= positions; ++position) {
    const StandingsCell cell = StandingsColumnText(position, QStringLiteral("D"), 0, row, playerNumberText);
    if (cell.Column != 0) cells.push_back({cell.Text.trimmed(), cell.Width.toDouble() * tableWidth / 100});
  }
  const double height = MeasuredRowHeight(cells, 0);
  paper.SetPaperRowHeight(height);
  const QString images = core::AppFolderPath(core::FOLDER_IMAGES);
  double x = left;
  ForEachCell(row, positions, playerNumberText, [&](const StandingsCell& cell, int sub) {
    paper.SetPaperTextAlign(cell.Align);
    // Widths are percentages of the table: 12.5 percent of a table 600 wide is 75.
    const double w = CellWidth(cell, sub) * tableWidth / 100;
    if (IsGaugeColumn(cell.Column)) {
      DrawGauge(paper, GaugePointsOf(row), x, top, w, height);
    } else {
      const bool mover = IsMoverColumn(cell.Column);
      const qint32 color = mover ? paper.TextColor() : 0;
      QString picture;
      // The sign in the text decides the picture and colour. A text with neither sign is drawn
      // plainly in the current colour.
      if (mover && cell.Text.contains(QLatin1Char('+'))) {
        paper.SetTextColor(PaperColorValue(5, 0));
        picture = QDir(images).filePath(QStringLiteral("mover.gif"));
      } else if (mover && cell.Text.contains(QLatin1Char('-'))) {
        paper.SetTextColor(PaperColorValue(12, 0));
        picture = QDir(images).filePath(QStringLiteral("loser.gif"));
      }
      paper.PrintTextCell(cell.Text.trimmed(), x, top, w, height, true, false, true, picture);
      // Only a mover cell can have changed the text colour, so only then is the saved one put
      // back.
      if (mover) paper.SetTextColor(color);
    }
    // Every cell moves x on, gauge or not, so the next one starts where this one ends.
    x += w;
  });
  PaperNextLineHook();
}

// Up to seven significant digits without trailing zeros: a third of 20 becomes "6.666667", and 5
// stays "5".
QString WidthText(double percent) { return QString::number(percent, 'g', 7); }

void WriteHtmlRow(int row, int positions, const QString& playerNumberText) {
  State& r = state();
  Rows& rows = Current();
  NextRowClass();
  pagelines::Write(QStringLiteral("   <tr ") + RowAttributes(QStringLiteral("tr"), r.RowClass, false) + QLatin1Char('>'));
  // The same for every cell of the row; the width only in a table's first row.
  const QString attributes = RowAttributes(QStringLiteral("td"), r.RowClass, false);
  const bool widths = r.RowCount == 1;
  QString line;
  ForEachCell(row, positions, playerNumberText, [&](const StandingsCell& cell, int sub) {
    QString text = cell.Text;
    QString extra;
    if (IsMoverColumn(cell.Column)) {
      // Set even if this cell has no sign, so showing the column at all is enough for the pictures
      // to be copied later.
      rows.Movers = true;
      if (text.contains(QLatin1Char('+'))) {
        text = QStringLiteral("<img src=\"mover.gif\" alt=\"Mover\">&nbsp;<span class=\"") + r.CellClass +
               QStringLiteral("up\">") + text.trimmed() + QStringLiteral("</span>");
      } else if (text.contains(QLatin1Char('-'))) {
        text = QStringLiteral("<img src=\"loser.gif\" alt=\"Loser\">&nbsp;<span class=\"") + r.CellClass +
               QStringLiteral("down\">") + text.trimmed() + QStringLiteral("</span>");
      }
    } else if (IsGaugeColumn(cell.Column)) {
      rows.Gauges = true;
      const GaugePoints g = GaugePointsOf(row);
      // Replaces the sizing text of the cell with a nested table holding the bars.
      text = PointsGaugeHtml(g.Earned, g.Possible);
      // With 30 of 120 points the title reads "30 Points (90 Points Remaining)".
      extra = g.Earned == g.Possible
                  ? QStringLiteral(" title=\"%1 Points (No More Possible)\"").arg(g.Earned)
                  : QStringLiteral(" title=\"%1 Points (%2 Points Remaining)\"").arg(g.Earned).arg(g.Possible - g.Earned);
    }
    // The title and the class attribute need a blank between them.
    if (!extra.isEmpty() && !attributes.isEmpty()) extra += QLatin1Char(' ');
    // Empties the shared buffer, or the text of earlier cells in the row would be written again.
    line.resize(0);
    line += QStringLiteral("     <td ");
    line += extra;
    line += attributes;
    if (widths) line += FirstRowWidth(WidthText(CellWidth(cell, sub)));
    line += QStringLiteral(" align=\"");
    line += cell.Align;
    line += QStringLiteral("\">");
    line += core::TrimRight(text);
    line += QStringLiteral("</td>");
    pagelines::Write(line);
  });
  pagelines::Write(QStringLiteral("  </tr>"));
}

}  // namespace

void PrepareStandingsRows(int placesShown) {
  Rows& rows = Current();
  // Drops the picture flags and export layout of the run before, which would otherwise carry over
  // in the static record.
  rows = Rows{};
  rows.PlacesShown = placesShown;
  if (state().ReportOutputMode == OUTPUT_EXPORT) {
    rows.Export.emplace(Captions());
    rows.ExportFormat = ExportSettings::Current().Format;
  }
}

// Both answers are complete only after the last row is written. Paper rows never set the flags, as
// they pass the picture path straight to the drawing call.
bool MoverImagesUsed() { return Current().Movers; }
bool GaugeImagesUsed() { return Current().Gauges; }

// Reads a place that may carry one trailing mark: "7T" fails as a number, loses its last character
// and gives 7. Text that is still no number gives 0, which the place limit in WriteStandingsRow
// lets through.
int PlaceNumber(const QString& placeText) {
  QString text = placeText.trimmed();
  bool ok = false;
  int number = text.toInt(&ok);
  if (!ok && !text.isEmpty()) {
    text.chop(1);
    number = text.trimmed().toInt(&ok);
  }
  return ok ? number : 0;
}

void WriteStandingsRow(int row, int positions) {
  State& r = state();
  const scoring::State& s = scoring::state();
  if (row < 1 || static_cast<size_t>(row) >= s.StandingsTable.size()) return;
  const scoring::StandingsRow& standings = s.StandingsTable[static_cast<size_t>(row)];
  const QString playerNumberText =
      standings.StandingsPlayerNumber > 1 ? QString::number(standings.StandingsPlayerNumber) : QString();
  // With a limit of 3, "3T" is written and "4" is not. Leaving before anything else happens keeps
  // a hidden row out of the export and does not upset the odd and even alternation.
  if (r.ReportBreakKind == QLatin1String("P") && PlaceNumber(standings.StandingsPlace) > Current().PlacesShown) return;
  const RowWriteCheck check;
  if (r.PaperMode) {
    WritePaperRow(row, positions, playerNumberText);
  } else {
    WriteHtmlRow(row, positions, playerNumberText);
  }
  r.OddRow = !r.OddRow;
  // Keeps its default value when nothing is exported, and the check at the end receives it either
  // way.
  core::Status exported;
  if (r.ReportOutputMode == OUTPUT_EXPORT && Current().Export) {
    exported = Current().Export->WriteRow(QStringLiteral("STANDING"),
                                          [&standings](int field) { return FieldValue(field, standings); });
  }
  check.Passed(QStringLiteral("An error occurred printing the standings data."), exported);
}

// The remaining share is taken from the rounded earned share, so the two always add up to 100. In
// the default rounding mode halves go to the even number: 1 of 8 is 12.5 percent and gives 12 and
// 88. Possible 0 avoids the division and gives 0 and 100.
int GaugePercent(qint32 earned, qint32 possible, bool remaining) {
  const int share = possible == 0 ? 0 : static_cast<int>(std::nearbyint(static_cast<double>(earned) / possible * 100));
  return remaining ? 100 - share : share;
}

QString PointsGaugeHtml(qint32 earned, qint32 possible) {
  const State& r = state();
  if (r.PaperMode) return {};
  const bool full = earned == possible;
  const QString attributes = RowAttributes(QStringLiteral("td"), r.RowClass, false);
  QString s = QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" width=\"100%\"><tr ") +
              RowAttributes(QStringLiteral("tr"), r.RowClass, true) + QStringLiteral(">\r\n");
  // Each bar also carries the paper gauge's fill and dark figures of its own, so its number
  // reads whatever colours the theme gives the row.
  const auto bar = [&](const char* image, qint32 fill, int percent, qint32 points) {
    // The percentage sets the width of the bar, while the number shown in it is the points.
    return QStringLiteral("<td ") + attributes + QStringLiteral(" background=\"") + QLatin1String(image) +
           QStringLiteral("\" style=\"background-color: ") + HtmlColorValue(20, fill).trimmed() +
           QStringLiteral("; color: #000000\" width=\"") + QString::number(percent) +
           QStringLiteral("%\" align=\"middle\">") + QString::number(points) + QStringLiteral("</td>");
  };
  if (const int a = GaugePercent(earned, possible, false); a > 0) {
    s += full ? bar("gaugenone.gif", kGaugeFull, a, earned) : bar("gaugeon.gif", kGaugeEarned, a, earned);
  }
  // With equal figures above 0 the first bar already has 100 percent and this one is skipped; with
  // 0 of 0 this is the only bar.
  if (const int b = GaugePercent(earned, possible, true); b > 0) {
    s += full ? bar("gaugenone.gif", kGaugeFull, b, possible - earned)
              : bar("gaugeoff.gif", kGaugeRemaining, b, possible - earned);
  }
  return s + QStringLiteral("</tr></table>");
}

}  // namespace reports
