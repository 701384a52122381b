// The pick sheets' heading rows and the bracket's automatic measures.
#include <QStringList>
#include <algorithm>
#include <vector>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "print/headings.h"
#include "print/pagetools.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "print/trap.h"
#include "reports/state.h"

namespace print {
namespace {

// Rounds 1 to 6 read the setup's own name for the round; 7 stands for the champion, so the column
// after the final can be headed like one more round.
QString RoundName(int round) {
  return core::TrimRight(round == 7 ? Setup().Text(u"Champion_Name") : Setup().Text(pool::MemberName("Round", round, "_Name")));
}
// Only "S" means a single-sided bracket; an empty or unknown style counts as dual-sided.
bool NotSingle() { return Report().Text(u"PaperBracketStyle").trimmed() != QLatin1String("S"); }

// The bracket's first round by its size: 64 teams open in round 1 ... 2 teams in round 6.
int FirstRound(int teams) { return bracket::IsBracketSize(teams) ? bracket::FirstRoundOfSize(teams) : 0; }

// Shared by the two ways a bracket can fail to fit: no height left for a game box, or no data font
// size small enough.
void ShowCannotFit() {
  core::ShowMessage(QStringLiteral("It does not appear that the report can fit on page.  Please check the paper size "
                                   "you have set in your printer as it may be too small. (eg. 4X6)"),
                    core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
}

const QString kPickSheetHeadings = QStringLiteral("An error occurred trying to setup the pick sheet headings.");

// The widest of the 64 team names in the current font. Every sheet of a run asks it of the
// same names: the answer is kept with the names and font it was measured for.
double WidestTeamName() {
  struct Measured {
    platform::PageFont Font;
    std::vector<QString> Names;
    double Widest = 0;
  };
  // Kept between calls. It starts with no names, so the size test in same() fails on the first
  // call and forces a measurement before any name is compared.
  static Measured last;
  const reports::State& r = reports::state();
  const auto same = [&] {
    if (last.Names.size() != 64 || !(last.Font == vp().DrawnFont())) return false;
    // Slots count from 1 as in TeamFullNames, the kept copy from 0: slot 1 is compared with
    // Names[0] and slot 64 with Names[63].
    for (int slot = 1; slot <= 64; ++slot) {
      if (last.Names[size_t(slot - 1)] != r.TeamFullNames[slot]) return false;
    }
    return true;
  };
  if (same()) {
    vp().TextWidth(QString());  // leaves the control's last result as measuring them would
    return last.Widest;
  }
  double widest = 0;
  for (int slot = 1; slot <= 64; ++slot) widest = std::max(widest, vp().TextWidth(core::TrimRight(r.TeamFullNames[slot])));
  last.Font = vp().DrawnFont();
  last.Names.assign(r.TeamFullNames.begin() + 1, r.TeamFullNames.begin() + 65);
  last.Widest = widest;
  return widest;
}

}  // namespace

// Shares the printable width between the team names column, one per side, and the narrower columns
// of the later rounds. BracketRegionLabelWidth must be set before, as it is taken off first.
// Single-sided with 64 teams, 10000 twips and names 2500 wide, the six other columns get (10000 -
// 2500) / 6 = 1250 each.
void SetStandardRoundWidths() {
  State& s = state();
  const bool dual = NotSingle();
  const double avail = static_cast<double>(
      Long(static_cast<double>(Long(vp().PageWidth() - vp().MarginRight())) - s.PaperBodyLeft -
           s.BracketRegionLabelWidth * (dual ? 2 : 1) - 50));
  double c = static_cast<double>(Long(WidestTeamName()));
  // A measured width under 1000 twips is replaced by 1500, while exactly 1000 is kept.
  if (c < 1000) c = 1500;
  const int names = FirstRound(Setup().Int(u"NumberOfTeams"));
  // A team count that is no bracket size leaves all widths as they were; going on would write the
  // names width into element 0.
  if (names == 0) return;
  const int sides = dual ? 2 : 1;
  // Columns other than the names column: single-sided the later rounds and the champion;
  // dual-sided rounds before the final on both halves and the final once.
  const int k = dual ? 2 * (6 - names - 1) + 1 : 7 - names;
  // With two teams the opening round is the final, which a dual-sided sheet draws once. The
  // formula above would give k = -1, so the final simply takes the whole width.
  if (dual && names == 6) {
    s.BracketRoundWidth[6] = Long(avail);
    s.BracketChampionWidth = 0;
    return;
  }
  double e = static_cast<double>(Long((avail - c * sides) / k));
  // Names narrower than the other columns would look cramped, so all columns become equal. With
  // 12000 twips, names of 1500 and k = 6, e is first 1750; as 1500 is less, both become 12000 / 7,
  // rounded to 1714.
  if (c < e) c = e = static_cast<double>(Long(avail / (k + sides)));
  s.BracketRoundWidth[names] = Long(c);
  for (int round = names + 1; round <= 6; ++round) s.BracketRoundWidth[round] = Long(e);
  s.BracketChampionWidth = dual ? 0 : Long(e);
}

// Divides the height from PaperLineY to the bottom of the body among the opening games of a full
// 64-team bracket: 32 in one stack, or 16 per side when dual. The spacings must already be set.
// Single-sided with 14000 twips of room, 31 gaps of 25, 3 region gaps of 50 and the spare 50 leave
// 13025, which gives 407 per game. On a short page the result can be zero or negative, which
// WriteBracketPickSheetHeadings tests.
void SetStandardGameHeight() {
  State& s = state();
  const bool dual = NotSingle();
  s.BracketGameHeight = Long((paperPage().PaperBodyBottom() - s.PaperLineY - s.BracketGameSpacing * (dual ? 15 : 31) -
                              s.BracketRegionSpacing * (dual ? 1 : 3) - 50) /
                             (dual ? 16 : 32));
}

// "W" sets the widths, any other value the heights. The two are separate because the widths are
// needed to print the heading row, while the heights depend on where that row ends.
void SetStandardBracketGeometry(const QString& what) {
  State& s = state();
  if (what == QLatin1String("W")) {
    SetStandardRoundWidths();
    return;
  }
  s.BracketGameSpacing = 25;
  s.BracketRegionSpacing = 50;
  SetStandardGameHeight();
  // A region holds eight games. The pitch runs from the top of one region to the top of the next,
  // so it counts the gap after the last game and the region gap; the height stops at the last box.
  // With games of 407 the pitch is 3506 and the height 3431.
  s.BracketRegionPitch = 8.0 * s.BracketGameHeight + 8.0 * s.BracketGameSpacing + s.BracketRegionSpacing;
  s.BracketRegionHeight = 8.0 * s.BracketGameHeight + 7.0 * s.BracketGameSpacing;
}

// Lowers the data font one size at a time until a line fits the room of an opening game. It needs
// BracketGameHeight, so it runs after the headings. The question is asked at most once per
// document, since PickSheetFitChecked is set at the end whatever the outcome.
void FitBracketDataFont() {
  State& s = state();
  const QString sentence = QStringLiteral("An error occurred trying to verify the bracket will fit on one page.");
  const OwnErrorReport own;
  const Watch watch;
  bool lowered = false;
  const bool ran = Trapped(sentence, false, [&] {
    SelectReportFont(QStringLiteral("Data"));
    // Measured before the early return below, so that BracketDataLineHeight is refreshed even on
    // sheets that skip the check.
    s.BracketDataLineHeight = Line();
    if (s.PickSheetFitChecked ||
        core::AppSettings().Value(QStringLiteral("Bracket Does Not Fit")).trimmed() == QLatin1String("N")) {
      return;
    }
    // Fewer teams leave more height for each opening game. With a game height of 400, 64 teams
    // have 200 twips per line, 16 teams 400 and 2 teams 3200.
    double factor = 0;
    switch (Setup().Int(u"NumberOfTeams")) {
      case 2: factor = 8; break;
      case 4: factor = 4; break;
      case 8: factor = 2; break;
      case 16: factor = 1; break;
      case 32:
      case 64: factor = 0.5; break;
      default: break;
    }
    const double room = s.BracketGameHeight * factor;
    pool::ReportRecord& report = pool::state().Report;
    const int startSize = report.Int(u"DataFontSize");
    bool first = true;
    while (s.BracketDataLineHeight > room) {
      if (first) {
        first = false;
        core::SetMousePointer(0);
        const int answer = core::AskQuestion(
            QStringLiteral("It appears that your current data font size is too large to allow the entire bracket to "
                           "print on one page.") +
                QStringLiteral("\r\n\r\nWould you like ") + QStringLiteral("Brackora Pro") +
                QStringLiteral(" to automatically adjust the data font size in order to fit the bracket on one page?"),
            core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Adjust Data Font Size?"), core::IDYES);
        core::SetMousePointer(11);
        // A refusal keeps the font and does not set ReportCannotFit, so the sheet is still printed
        // at its present size.
        if (answer == core::IDNO) break;
      }
      const int size = report.Int(u"DataFontSize") - 1;
      // Sizes down to 1 are tried. Starting from 8, the passes try 7 to 1, and the next one finds
      // 0 and puts 8 back.
      if (size <= 0) {
        // A size that cannot fit goes back as it was; the pool is not changed.
        report.SetInt(u"DataFontSize", startSize);
        vp().SetFontSize(startSize);
        s.BracketDataLineHeight = Line();
        ShowCannotFit();
        s.ReportCannotFit = true;
        lowered = false;
        break;
      }
      report.SetInt(u"DataFontSize", size);
      vp().SetFontSize(size);
      s.BracketDataLineHeight = Line();
      lowered = true;
    }
  });
  // The block may run to its end although the watch noted a failure; that case is reported here
  // with the same sentence.
  if (ran && watch.Failed()) ShowTrapped(sentence, vp().LastFailure(), vp().LastFailureDescription());
  // Only a size that was lowered and kept marks the pool as changed; the restored size has reset
  // the flag.
  if (lowered) pool::state().PoolChanged = QStringLiteral("Y");
  s.PickSheetFitChecked = true;
}

// Prints the heading row of the bracket sheet and prepares the measures for drawing below it. The
// order matters: label width, round widths, heading cells, the step to the next line, game
// heights, then the font check.
void WriteBracketPickSheetHeadings() {
  State& s = state();
  // Any value but "N" counts as custom, and then neither widths nor heights are computed here.
  const bool custom = Report().Text(u"UseCustomBracketPrint").trimmed() != QLatin1String("N");
  const bool ran = Guarded(kPickSheetHeadings, true, [&] {
    SelectReportFont(QStringLiteral("Data"));
    // Must come before the "W" step, which subtracts this width from the room for the rounds. It
    // is 0 when regions are not printed.
    s.BracketRegionLabelWidth =
        Report().Text(u"PrintRegions").trimmed() == QLatin1String("Y") ? vp().TextWidth(QStringLiteral("XX")) : 0;
    if (!custom) SetStandardBracketGeometry(QStringLiteral("W"));
    const bool dual = NotSingle();
    double required = s.BracketRegionLabelWidth;
    for (int round = 1; round <= 6; ++round) required += s.BracketRoundWidth[round];
    // A dual-sided sheet runs through rounds 1 to 5, the final, and back through 5 to 1, with a
    // label column at each end. This sum has to match the cells printed below.
    if (dual) {
      for (int round = 5; round >= 1; --round) required += s.BracketRoundWidth[round];
      required += s.BracketRegionLabelWidth;
    } else {
      required += s.BracketChampionWidth;
    }
    BeginColumnHeadings(100, true, required);
    const auto cell = [&](const QString& text, double width) {
      paperPage().PrintHeadingCell(text, s.PaperBodyStartX, static_cast<double>(s.PaperLineY), width, 0);
      // Advances the shared start position itself, so after the last cell PaperBodyStartX stands
      // at the right end of the row.
      s.PaperBodyStartX += width;
    };
    cell(QStringLiteral("  "), s.BracketRegionLabelWidth);
    for (int round = 1; round <= 6; ++round) cell(RoundName(round), static_cast<double>(s.BracketRoundWidth[round]));
    if (dual) {
      for (int round = 5; round >= 1; --round) cell(RoundName(round), static_cast<double>(s.BracketRoundWidth[round]));
      cell(QStringLiteral("  "), s.BracketRegionLabelWidth);
    } else {
      cell(RoundName(7), static_cast<double>(s.BracketChampionWidth));
    }
    vp().SetBrushStyle(platform::PRINT_BRUSH_NONE);
    vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE);
    const double h = Line() + 15;
    s.PaperLastLineHeight = h;
    s.PaperLineY = Long(s.PaperLineY + h);
    // PaperLineY is now below the headings; computed earlier, the heights would count the heading
    // row as room for games.
    if (!custom) SetStandardBracketGeometry(QStringLiteral("H"));
  });
  if (!ran) return;
  // No room left for a game box: the bracket would be drawn upside down.
  if (!custom && s.BracketGameHeight <= 0) {
    ShowCannotFit();
    s.ReportCannotFit = true;
    Abort();
    return;
  }
  if (Exporting()) return;
  FitBracketDataFont();
  if (s.ReportCannotFit) Abort();
}

// Prints the headings of the list form, used for pick lists and for the results report "TR".
// Column widths are percentages of PaperBodyWidth.
void WritePickListHeadings() {
  Guarded(kPickSheetHeadings, true, [&] {
    State& s = state();
    const reports::State& r = reports::state();
    const QString& code = r.ReportCode;
    BeginColumnHeadings(100, false, 0);
    // A local copy, so PaperBodyStartX still marks the first column when the rows are printed.
    double x = s.PaperBodyStartX;
    const int teams = Setup().Int(u"NumberOfTeams");
    const int first = FirstRound(teams);
    QString pick;
    if (code == QLatin1String("TR")) {
      // In the results the last column is headed by the round that follows the opening one: 64
      // teams give the name of round 2. A two-team bracket opens with round 6 and gets an empty
      // heading.
      pick = first >= 1 && first <= 5 ? RoundName(first + 1) : QString();
    } else {
      pick = pool::IsSurvivorPool(pool::state()) ? QStringLiteral("Your Pick (Make Only One Pick)")
                                                : QStringLiteral("Your Pick");
    }
    const double line = Line();
    const auto cell = [&](const QString& text, double percent) {
      const double w = percent / 100 * s.PaperBodyWidth;
      paperPage().PrintHeadingCell(text, x, static_cast<double>(s.PaperLineY), w, 3 * line);
      x += w;
    };
    const QString homeAway = Setup().Text(u"UseHomeAway").trimmed();
    if (homeAway == QLatin1String("T")) {
      cell(QStringLiteral("Home"), r.TeamColumnWidth);
      cell(QStringLiteral("Away"), r.TeamColumnWidth);
    } else if (homeAway == QLatin1String("B")) {
      cell(QStringLiteral("Away"), r.TeamColumnWidth);
      cell(QStringLiteral("Home"), r.TeamColumnWidth);
    } else if (homeAway == QLatin1String("N")) {
      // One heading spans both team columns and names the opening round, so the pick heading keeps
      // its place.
      cell(first >= 1 && first <= 5 ? RoundName(first) : QString(), 2.0 * r.TeamColumnWidth);
    } else {
      // The rows still print both team columns: their headings stay empty so the pick
      // heading stands over its own column.
      cell(QString(), r.TeamColumnWidth);
      cell(QString(), r.TeamColumnWidth);
    }
    cell(core::TrimRight(pick), r.PickColumnWidth);
    if (Setup().Text(u"ConfidenceScoring").trimmed() == QLatin1String("Y") &&
        (code == QLatin1String("PP") || code == QLatin1String("PS"))) {
      cell(QStringLiteral("Confidence\nPoints"), r.ConfidenceColumnWidth);
    }
    vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
    // Covers the three lines given to each heading cell, plus 15 twips before the first row.
    const double h = 3 * line + 15;
    s.PaperLastLineHeight = h;
    s.PaperLineY = Long(s.PaperLineY + h);
    SelectReportFont(QStringLiteral("Data"));
  });
}

}  // namespace print
