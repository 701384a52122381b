// The printed bracket of a bracket pool's pick sheets: measures, column fills, region
// names, the round-1 boxes, the pairs of rounds 2 to 5, the final, the champion and the
// tie breaker, single-sided or dual-sided.
#include <QString>
#include <functional>

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/text.h"
#include "pool/state.h"
#include "print/headings.h"
#include "print/pagetools.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "print/trap.h"
#include "reports/html/colors.h"
#include "reports/state.h"
#include "setup/templates.h"

namespace print {
namespace {

// Read from the setup at each call; the drawing steps below use it to decide which rounds exist at
// all, since a smaller bracket leaves its early columns empty.
int Teams() { return Setup().Int(u"NumberOfTeams"); }
// Only "S" is single-sided; every other style draws both halves.
bool Dual() { return Report().Text(u"PaperBracketStyle").trimmed() != QLatin1String("S"); }
// Anything but "R" counts as the left half, so a single-sided bracket is drawn entirely with "L".
bool Left(const QString& side) { return side != QLatin1String("R"); }

// Where the bracket is being drawn on the page.
struct Pen {
  double L = 0;  // left edge of the bracket
  double T = 0;  // top: just under the round headings
  // Left edge of the column last drawn. Each step finds its own edge from the one before, so the
  // steps must run in page order, and each must move X even when it then draws nothing.
  double X = 0;
  double Y = 0;
  // Set by PrintBracketRegions for a dual bracket only. A single-sided one leaves both heights at
  // 0 and works out its champion line in PrintBracketChampion.
  double ChampionY = 0;
  double TieBreakerY = 0;
};

double W(int round) { return static_cast<double>(state().BracketRoundWidth[round]); }
double GH() { return static_cast<double>(state().BracketGameHeight); }
double GS() { return static_cast<double>(state().BracketGameSpacing); }
double RS() { return static_cast<double>(state().BracketRegionSpacing); }
// Distance from one region's top to the next, gap included; R() is the region's own height without
// that gap. Two stacked regions therefore take H() + R(), four take 3 * H() + R().
double H() { return state().BracketRegionPitch; }
double R() { return state().BracketRegionHeight; }
double TH() { return state().BracketDataLineHeight; }

// The data font in the odd rows' text colour: every drawing step starts so.
void DataFont() {
  SelectReportFont(QStringLiteral("Data"));
  vp().SetTextColor(ColorOf(QStringLiteral("DataOddForeColor")));
}

// A name with its top at (x, y) that stays within width w, so that it never runs into the
// next column (a two-sided bracket's columns are narrow): a name slightly too long is set
// up to a fifth smaller, a longer one is cut with "…" before the tail (a pick's points).
void PrintInColumn(double x, double y, double w, const QString& name, const QString& tail = QString()) {
  // Kept so that the column's size can be put back at the end; the caller's next text relies on
  // it.
  const double size = vp().FontSize();
  QString text = tail.isEmpty() ? name : name + tail;
  // Measured again only when the face changed (most names fit at once).
  double width = vp().TextWidth(text);
  // The line's height at the column's size, needed only for a name set smaller.
  const double line = width > w ? Line() : 0;
  // From size 10 this tries 9.5, 9, 8.5 and 8, and stops at the first that fits. If none fits, the
  // font stays at the last size tried and the cut below is measured at that size.
  for (double smaller = size - 0.5; width > w && smaller >= 0.8 * size; smaller -= 0.5) {
    vp().SetFontSize(smaller);
    width = vp().TextWidth(text);
  }
  if (width > w) {
    QString cut = name;
    // The tail is measured together with the ellipsis, so only the name loses characters and the
    // points stay whole. If even an empty name does not fit, the ellipsis and tail are printed
    // anyway.
    const QString ellipsis = QStringLiteral("\u2026") + tail;
    while (!cut.isEmpty() && vp().TextWidth(cut + ellipsis) > w) cut.chop(1);
    // Trimmed again because the cut may end just after a space, which would leave a gap before the
    // ellipsis.
    text = core::TrimRight(cut) + ellipsis;
  }
  // A smaller name keeps the middle of the line it stands on.
  PrintAt(x, y + (vp().FontSize() == size ? 0 : (line - Line()) / 2), text);
  if (vp().FontSize() != size) vp().SetFontSize(size);
}

// Game g's entry with its top at (x, y) in a column of width w: the pick or result, its
// points, colour and strike.
void Entry(int game, double x, double y, double w) {
  const reports::State& r = reports::state();
  const size_t g = static_cast<size_t>(game);
  PaperPage& page = paperPage();
  // The pick's font must be set before PrintInColumn, which measures the text in the current font
  // to decide whether to shrink or cut it.
  page.SetPickFont(r.PickSheetCellPrefix[g], r.PickSheetColors[g]);
  PrintInColumn(x, y, w, r.PickSheetTeams[g].trimmed(), core::TrimRight(r.PickSheetGamePoints[g]));
  page.ClearStrikeThrough();
}

// Gives each drawing step its own error sentence. A return inside the steps leaves only that step,
// and the bracket goes on with the next one.
void Step(const QString& sentence, const std::function<void()>& steps) { Guarded(sentence, true, steps); }

QString RoundSentence(int round) {
  return QStringLiteral("An error occurred trying to print the round %1 report.").arg(round);
}

void PrintBracketColors(const Pen& pen) {
  Step(QStringLiteral("An error occurred trying to setup the report grid color."), [&] {
    const State& s = state();
    vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
    // No outline while filling, or each column would get a border. Both styles are turned round at
    // the end, so that the boxes drawn later are outlines that leave these colours visible.
    vp().SetPenStyle(platform::PRINT_PEN_NONE);
    const bool dual = Dual();
    const bool regions = Report().Text(u"PrintRegions").trimmed() == QLatin1String("Y");
    // Widths by column number from the left.
    std::vector<double> widths = {0, s.BracketRegionLabelWidth};
    for (int round = 1; round <= 6; ++round) widths.push_back(W(round));
    if (dual) {
      for (int round = 5; round >= 1; --round) widths.push_back(W(round));
      widths.push_back(s.BracketRegionLabelWidth);
    } else {
      widths.push_back(static_cast<double>(s.BracketChampionWidth));
    }
    const int firstColumn = regions ? 1 : 2;
    const int lastColumn = dual ? (regions ? 13 : 12) : 8;
    // Same as H() + R() for two stacked regions or 3 * H() + R() for four. With games 20 high, 4
    // apart and regions 10 apart, the dual height is 320 + 60 + 10 = 390.
    const double height = dual ? 16 * GH() + 15 * GS() + RS() : 32 * GH() + 31 * GS() + 3 * RS();
    const int teams = Teams();
    const bool evenRegions = teams == 32 || teams == 8 || teams == 2;
    double x = pen.L;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const double w = widths[static_cast<size_t>(column)];
      // With 32, 8 or 2 teams the label columns take the even colour, the same as the round 1
      // column beside them, which stays empty at those sizes.
      const bool odd = column % 2 == 1 && !(evenRegions && (column == 1 || column == 13));
      vp().SetBrushColor(ColorOf(odd ? QStringLiteral("DataOddBackColor") : QStringLiteral("DataEvenBackColor")));
      // One unit wider than the column, so no uncoloured seam shows between neighbours; the next
      // column paints over the overlap.
      vp().DrawRectangle(x, pen.T, x + w + 1, pen.T + height);
      x += w;
    }
    vp().SetBrushStyle(platform::PRINT_BRUSH_NONE);
    vp().SetPenStyle(platform::PRINT_PEN_SOLID);
  });
}

// A name written downwards, one upper-cased character a line, centred on a span's middle.
void RegionName(const QString& name, double x, double middle) {
  const QString text = core::TrimRight(name);
  const double h = vp().TextHeight(QStringLiteral("X"));
  const double w0 = state().BracketRegionLabelWidth;
  // Half the text's height above the middle: four letters 10 high around 100 start at 80 and end
  // at 120. Trailing blanks were trimmed first, as they would push the name upwards.
  double y = middle - text.size() * h / 2;
  for (const QChar ch : text) {
    const QString letter = QString(ch.toUpper());
    PrintAt(x + (w0 - vp().TextWidth(letter)) / 2, y, letter);
    y += h;
  }
}

void PrintBracketRegions(Pen& pen, const QString& side) {
  const QString word = bracket::RegionWord(setup::templateRecord().TemplateID).toLower();
  Step(QStringLiteral("An error occurred trying to print the ") + word + QStringLiteral("s."), [&] {
    State& s = state();
    const bool dual = Dual();
    // The right labels are drawn last of all, when X stands at the right half's round 1 column;
    // adding that column's width reaches the label column.
    pen.X = Left(side) ? pen.L : pen.X + W(1);
    pen.Y = pen.T;
    DataFont();
    // The bracket ends at one or three pitches plus a region height. The bottom line is kept a
    // region gap and 50 units below that.
    s.PaperLineBottom = Long(pen.T + (dual ? 1 : 3) * H() + R() + RS() + 50);
    if (dual) {
      pen.ChampionY = pen.T + H() + R() / 2 + GH();
      pen.TieBreakerY = pen.ChampionY + 2 * GH();
    }
    // Leaves only after X, the bottom line and the champion heights are set, because the later
    // steps need them even when no region names are printed.
    if (Report().Text(u"PrintRegions").trimmed() == QLatin1String("N")) return;
    const double x = pen.X;
    const double w0 = s.BracketRegionLabelWidth;
    const auto region = [](int k) { return Setup().Text(QStringLiteral("Region%1").arg(k)); };
    if (Teams() >= 3) {
      const int blocks = dual ? 2 : 4;
      for (int k = 0; k < blocks; ++k) {
        const double top = pen.T + k * H();
        vp().DrawRectangle(x, top, x + w0, top + R());
        // A dual bracket has regions 1 and 2 on the left and 3 and 4 on the right; a single-sided
        // one runs 1 to 4 downwards.
        RegionName(region(Left(side) ? k + 1 : k + 3), x, top + R() / 2);
      }
      return;
    }
    // Two teams: each name spans two blocks.
    const int spans = dual ? 1 : 2;
    for (int k = 0; k < spans; ++k) {
      const double top = pen.T + 2 * k * H();
      vp().DrawRectangle(x, top, x + w0, top + H() + R());
      // Only regions 1 and 3 are named with two teams: left and right when dual, upper and lower
      // when single-sided.
      RegionName(region(Left(side) && k == 0 ? 1 : 3), x, top + (H() + R()) / 2);
    }
  });
}

void PrintBracketRound1(Pen& pen, const QString& side, int first) {
  Step(RoundSentence(1), [&] {
    pen.X = Left(side) ? pen.L + state().BracketRegionLabelWidth : pen.X + W(2);
    pen.Y = pen.T;
    DataFont();
    // Other sizes have no round 1 games. X has already been moved, so round 2 on the left and the
    // region names on the right still find their columns.
    if (Teams() != 64) return;
    const bool dual = Dual();
    const double x = pen.X;
    const double w = W(1);
    const reports::State& r = reports::state();
    // A step of two takes one game's pair of teams: 16 games a side when dual, 32 when
    // single-sided. The slot is added to first, so the right half, with first 32, starts at team
    // 33.
    for (int slot = 1; slot <= (dual ? 31 : 63); slot += 2) {
      const double y = pen.Y;
      vp().DrawRectangle(x, y, x + w, y + GH());
      vp().DrawLine(x, y + GH() / 2, x + w, y + GH() / 2);
      PrintInColumn(x, y + GH() / 4 - TH() / 2, w, r.TeamFullNames[static_cast<size_t>(first + slot)].trimmed());
      PrintInColumn(x, y + 3 * GH() / 4 - TH() / 2, w, r.TeamFullNames[static_cast<size_t>(first + slot + 1)].trimmed());
      pen.Y += GH() + GS();
      // Slots 15, 31 and 47 begin the eighth game of a region, so the gap after them brings Y to
      // the next region's top, one pitch below the last. In a dual bracket 31 is the last game and
      // needs no gap.
      if (slot == 15 || (!dual && (slot == 31 || slot == 47))) pen.Y += RS();
    }
  });
}

// Rounds 2 to 5: pairs of entries joined on the side facing the next round.
void PrintPairs(Pen& pen, int round, const QString& side, int first) {
  Step(RoundSentence(round), [&] {
    const bool left = Left(side);
    // The left half moves right past the round before. The right half is also walked from left to
    // right, so there it moves past the round after, which for round 5 is the final.
    pen.X = left ? pen.X + W(round - 1) : pen.X + W(round + 1);
    DataFont();
    struct Shape {
      int minTeams, pairs, pairsPerRegion;
      double y0, d, next;
    };
    const double g = GH() + GS();
    // One row for each round from 2 to 5: y0 is the first line, d the distance within a pair and
    // next the distance between pairs. With games 20 high and 4 apart, round 2 draws lines at 10
    // and 34 below the top, and round 3 starts at 22, midway between them.
    const Shape shapes[] = {
        {32, 16, 4, pen.T + GH() / 2, g, 2 * g},
        {16, 8, 2, pen.T + (2 * GH() + GS()) / 2, 2 * g, 4 * g},
        {8, 4, 1, pen.T + (4 * GH() + 3 * GS()) / 2, 4 * g, 8 * g},
        {4, 2, 0, pen.T + R() / 2, H(), 2 * H()},
    };
    const Shape& shape = shapes[round - 2];
    if (Teams() < shape.minTeams) return;
    const double x = pen.X;
    const double w = W(round);
    // The left half's round-2 lines stop short of the column's right edge.
    const double inner = left ? x + w - (round == 2 ? 5 : 0) : x;
    const double outer = left ? x : x + w;
    // The table counts pairs for the whole bracket; a dual half draws half of them, with first
    // choosing which entries they show.
    const int pairs = Dual() ? shape.pairs / 2 : shape.pairs;
    double y = shape.y0;
    for (int pair = 0; pair < pairs; ++pair) {
      const int q = 2 * pair + 1;
      const double d = shape.d;
      vp().DrawLine(outer, y, inner, y);
      vp().DrawLine(inner, y, inner, y + d);
      vp().DrawLine(inner, y + d, outer, y + d);
      // Entries run on from first, two to a pair: left round 3 has first 32 and so begins with
      // entries 33 and 34. The text's top is one line height above the rule, so the name stands on
      // it.
      Entry(first + q, x, y - TH(), w);
      Entry(first + q + 1, x, y + d - TH(), w);
      y += shape.next;
      // Adds the region gap after a region's last pair. Round 5 has 0 here because its pairs join
      // two regions and its distances are whole pitches, which already contain the gap.
      if (shape.pairsPerRegion > 0 && (pair + 1) % shape.pairsPerRegion == 0) y += RS();
    }
  });
}

void TieBreaker(double x, double y, bool dual) {
  const pool::SetupRecord& setup = Setup();
  const bool totalPoints = setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
  // Printed only when one of the three tie breaks is set to 1 and the entry round is 6, so sheets
  // for earlier rounds show no guess.
  if (!totalPoints || bracket::CurrentEntryRound(setup) != 6) return;
  paperPage().ClearStrikeThrough();
  vp().SetTextColor(ColorOf(QStringLiteral("DataOddForeColor")));
  const double h = vp().TextHeight(QStringLiteral("X"));
  const QString label = core::TrimRight(setup.Text(u"TieBreakerLabel"));
  const QString guess = QStringLiteral("Tie Breaker: ") + reports::state().SheetTieBreakerText;
  if (dual) {
    PrintAt(x, y, guess);
    vp().SetFontItalic(true);
    PrintAt(x, y + h, QStringLiteral("(Total points in ") + label + QLatin1Char(')'));
  } else {
    // The single-sided form stands under the champion line, so it starts four lines lower and
    // breaks the note in two.
    PrintAt(x, y + 4 * h, guess);
    vp().SetFontItalic(true);
    PrintAt(x, y + 6 * h, QStringLiteral("(Total points"));
    PrintAt(x, y + 7 * h, QStringLiteral("in ") + label + QLatin1Char(')'));
  }
  vp().SetFontItalic(false);
}

void PrintBracketFinal(Pen& pen) {
  Step(RoundSentence(6), [&] {
    // X moves from the left half's round 5 to the middle column. A dual bracket's right half then
    // continues from here, a single-sided one's champion column likewise.
    pen.X += W(5);
    DataFont();
    const double x = pen.X;
    const double w = W(6);
    const double yf = pen.T + (16 * GH() + 15 * GS()) / 2;
    if (!Dual()) {
      vp().DrawLine(x, yf, x + w, yf);
      Entry(61, x, yf - TH(), w);
      vp().DrawLine(x + w, yf, x + w, yf + 2 * H());
      vp().DrawLine(x, yf + 2 * H(), x + w, yf + 2 * H());
      Entry(62, x, yf + 2 * H() - TH(), w);
      return;
    }
    const double tw = vp().TextWidth(QStringLiteral("X"));
    // In a dual bracket both finalists share one column, so their lines are staggered: the upper
    // one stops a letter's width short of the right edge and the lower one starts that much in
    // from the left. Each entry gets the width of its own line.
    vp().DrawLine(x, yf - 2 * TH(), x + w - tw, yf - 2 * TH());
    vp().DrawLine(x + tw, yf + 2 * TH(), x + w, yf + 2 * TH());
    Entry(61, x, yf - 3 * TH(), w - tw);
    Entry(62, x + tw, yf + TH(), w - tw);
    paperPage().ClearStrikeThrough();
    // The entries above may have left a pick's colour set, so the normal one is put back for the
    // champion's heading.
    vp().SetTextColor(ColorOf(QStringLiteral("DataOddForeColor")));
    vp().DrawLine(x, pen.ChampionY, x + w, pen.ChampionY);
    vp().SetTextAlign(reports::ALIGN_CENTER_MIDDLE);
    paperPage().PrintTextCell(core::TrimRight(Setup().Text(u"Champion_Name")), x, pen.ChampionY, w, 0, false, false,
                              false, QString());
    vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE);
    // With report code "PS" the champion line and its heading stay, but no pick is printed on it.
    if (reports::state().ReportCode != QLatin1String("PS")) Entry(63, x, vp().CurrentY() - 2 * TH(), w);
    TieBreaker(x, pen.TieBreakerY, true);
  });
}

void PrintBracketChampion(Pen& pen) {
  Step(QStringLiteral("An error occurred trying to print the Champion report."), [&] {
    pen.X += W(6);
    DataFont();
    const double x = pen.X;
    // Two pitches down is where the third region starts, so the champion stands between the upper
    // and lower halves.
    const double yc = pen.T + 2 * H();
    vp().DrawLine(x, yc, x + static_cast<double>(state().BracketChampionWidth), yc);
    Entry(63, x, yc - TH(), static_cast<double>(state().BracketChampionWidth));
    TieBreaker(x, yc, false);
  });
}

}  // namespace

void PaperPage::SetBracketGeometry() {
  State& s = state();
  const pool::ReportRecord& report = Report();
  const bool single = report.Text(u"PaperBracketStyle").trimmed() == QLatin1String("S");
  const QString style = single ? QStringLiteral("S") : QStringLiteral("D");
  for (int round = 1; round <= 6; ++round) {
    // The style's letter ends each setting's name, so round 1 reads "Round1WidthS" or
    // "Round1WidthD" and the two styles keep separate measures.
    s.BracketRoundWidth[round] = report.Int(QStringLiteral("Round%1Width").arg(round) + style);
  }
  // A dual bracket prints its champion in the final's column and has no champion column.
  s.BracketChampionWidth = single ? report.Int(u"ChampionWidthS") : 0;
  s.BracketRegionSpacing = report.Int(QStringLiteral("RegionSpacing") + style);
  s.BracketGameSpacing = report.Int(QStringLiteral("GameSpacing") + style);
  s.BracketGameHeight = report.Int(QStringLiteral("GameHeight") + style);
  // The pitch adds one game gap and the region gap to the height below. With games 20 high, 4
  // apart and regions 10 apart, it is 202 against a height of 188. Round 1 moves down by the same
  // sum over eight games, which keeps boxes, labels and later rounds aligned.
  s.BracketRegionPitch = 8.0 * s.BracketGameHeight + 8.0 * s.BracketGameSpacing + s.BracketRegionSpacing;
  s.BracketRegionHeight = 8.0 * s.BracketGameHeight + 7.0 * s.BracketGameSpacing;
}

// Draws the columns from left to right, fills first so that lines and text lie on top. The
// measures from SetBracketGeometry must already be in the state. The calls cannot be reordered,
// since each takes its X from the one before.
void PaperPage::PrintBracket() {
  Guarded(QStringLiteral("An error occurred moving the tourney data2 paper."), true, [] {
    Pen pen;
    pen.L = static_cast<double>(state().PaperBodyLeft);
    pen.T = static_cast<double>(state().PaperLineY);
    PrintBracketColors(pen);
    if (core::state().AbortRequested == QLatin1String("Y")) return;
    PrintBracketRegions(pen, QStringLiteral("L"));
    PrintBracketRound1(pen, QStringLiteral("L"), 0);
    PrintPairs(pen, 2, QStringLiteral("L"), 0);
    PrintPairs(pen, 3, QStringLiteral("L"), 32);
    PrintPairs(pen, 4, QStringLiteral("L"), 48);
    PrintPairs(pen, 5, QStringLiteral("L"), 56);
    PrintBracketFinal(pen);
    if (!Dual()) {
      PrintBracketChampion(pen);
      return;
    }
    // From the final outwards the rounds count down. The last argument skips the left half's
    // entries: round 5 goes on with 59 and 60, round 2 with 17 to 32.
    PrintPairs(pen, 5, QStringLiteral("R"), 58);
    PrintPairs(pen, 4, QStringLiteral("R"), 52);
    PrintPairs(pen, 3, QStringLiteral("R"), 40);
    PrintPairs(pen, 2, QStringLiteral("R"), 16);
    PrintBracketRound1(pen, QStringLiteral("R"), 32);
    PrintBracketRegions(pen, QStringLiteral("R"));
  });
}

}  // namespace print
