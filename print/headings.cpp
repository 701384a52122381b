#include "print/headings.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "print/pagetools.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "print/trap.h"
#include "reports/html/colors.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/state.h"
#include "scoring/state.h"
#include "setup/templates.h"

namespace print {
namespace {

double RightEdge() { return vp().PageWidth() - vp().MarginRight(); }

// The settings' "Report Font Name" at a size: the spacer lines' font.
void SpacerFont(double points) {
  vp().SetFontName(core::AppSettings().Value(QStringLiteral("Report Font Name")).trimmed());
  vp().SetFontSize(points);
}

void CellBorderPen() {
  vp().SetPenWidth(15.0 * Report().Int(u"CellSpacing"));
  vp().SetPenColor(ColorOf(QStringLiteral("BorderBackgroundColor")));
}

void RulePen() {
  vp().PrepareRuleLine();
  vp().SetPenWidth(15.0 * Report().Int(u"LineSize"));
  vp().SetPenColor(ColorOf(QStringLiteral("LineColor")));
}

void HeadingCell(const QString& text, double x, double y, double width, double height) {
  paperPage().PrintHeadingCell(text, x, y, width, height);
}

void HeadingAlignment() {
  switch (Report().Int(u"HeadingAlign")) {
    case 0: vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE); break;
    case 1: vp().SetTextAlign(reports::ALIGN_RIGHT_MIDDLE); break;
    case 2: vp().SetTextAlign(reports::ALIGN_CENTER_MIDDLE); break;
    default: break;
  }
}

// The heading row is done: the body starts below it in the data font.
void EndHeadingRow(double lines) {
  State& s = state();
  vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
  const double h = lines * Line() + 15;
  s.PaperLastLineHeight = h;
  s.PaperLineY = Long(s.PaperLineY + h);
  SelectReportFont(QStringLiteral("Data"));
}

// A layout-driven heading row: the positions through the report's column-text operation.
void LayoutHeadingRow(const QString& code, int usage, int positions, bool standings) {
  State& s = state();
  BeginColumnHeadings(usage, false, 0);
  double x = s.PaperBodyStartX;
  const double line = Line();
  const reports::HeadingColumnText* text = reports::FindHeadingColumnText(code);
  reports::HeadingCell cell;
  for (int p = 1; text && p <= positions; ++p) {
    (*text)(p, cell);
    if (cell.Column == 0) continue;
    const double w = cell.Width.trimmed().toDouble() / 100 * s.PaperBodyWidth;
    const double y = static_cast<double>(s.PaperLineY);
    if (standings && cell.Column == 8) {
      HeadingCell(cell.Text.trimmed(), x, y, w, 1.5 * line);
      vp().SetTextAlign(reports::ALIGN_CENTER_MIDDLE);
      QStringList labels;
      const int teams = Setup().Int(u"InitialNumberOfTeams");
      if (teams >= 4 && teams <= 64 && (teams & (teams - 1)) == 0) {
        for (int n = teams / 2; n >= 2; n /= 2) labels << QString::number(n);
      }
      for (int k = 0; k < labels.size(); ++k) {
        const double sub = w / labels.size();
        HeadingCell(labels[k], x + k * sub, y + 1.5 * line, sub, 1.5 * line);
      }
      HeadingAlignment();
    } else {
      HeadingCell(cell.Text.trimmed(), x, y, w, 3 * line);
    }
    x += w;
  }
  EndHeadingRow(3);
}

int Usage(int report) { return Report().Int(QStringLiteral("Report%1PageUsage").arg(report)); }

void HeadingsTrapped(const QString& sentence, int usageReport, const QString& code, int positions,
                     bool standings = false) {
  Guarded(sentence, true, [&] { LayoutHeadingRow(code, Usage(usageReport), positions, standings); });
}

QString CommentLine(const QStringList& lines, int index) { return index < lines.size() ? lines[index] : QString(); }

// The comments at each line feed, a carriage return just before it dropped; the third
// line keeps whatever follows the second break.
QStringList CommentLines(const QString& comments) {
  QStringList lines;
  QString rest = comments;
  while (lines.size() < 2) {
    const qsizetype lf = rest.indexOf(QLatin1Char('\n'));
    if (lf < 0) break;
    QString line = rest.left(lf);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    lines << line;
    rest = rest.mid(lf + 1);
  }
  lines << rest;
  return lines;
}

void ListReportBlock(const QString& code) {
  State& s = state();
  const reports::State& r = reports::state();
  const QString name = Setup().Text(u"Tourney_Name");
  SelectReportFontAndColor(QStringLiteral("SubTitle"), QStringLiteral("SubTitleForeColor"), true);
  double y = static_cast<double>(s.PaperHeadingTop);
  PrintAt(CenteredTextX(name, static_cast<double>(s.PaperHeadingLeft)), y, core::TrimRight(name));
  y += Line();
  SpacerFont(10);
  y += Line();
  SelectReportFontAndColor(QStringLiteral("Title"), QStringLiteral("TitleForeColor"), true);
  PrintAt(CenteredTextX(r.ReportTitle, static_cast<double>(s.PaperHeadingLeft)), y, r.ReportTitle.trimmed());
  y += Line();
  SelectReportFontAndColor(QStringLiteral("AsOfTitle"), QStringLiteral("AsOfTitleForeColor"));
  QString line;
  if ((code == QLatin1String("ST") || code == QLatin1String("BF")) && !r.ReportNotReady) {
    line = QStringLiteral("As of ") + core::TodayText() + core::TrimRight(bracket::TournamentStatusText());
  } else if (code == QLatin1String("F4") && !r.ReportNotReady) {
    const scoring::State& sc = scoring::state();
    line = QStringLiteral("If ") + core::TrimRight(sc.ScenarioChampion) + QStringLiteral(" beats ") +
           core::TrimRight(sc.ScenarioRunnerUp);
  }
  if (!line.isEmpty()) {
    PrintAt(CenteredTextX(line, static_cast<double>(s.PaperHeadingLeft)), y, line);
    y += Line();
  }
  const double bottom = y;
  SpacerFont(12);
  const double h = Line();
  s.PaperLastLineHeight = h;
  s.PaperLineY = Long(Report().Int(u"BodyTop") + bottom + h);
}

// The text as lines no wider than width in the current font: broken at blanks, a word wider
// than the width after the last of its characters that fits (one at least). A text that fits,
// the blanks a stored line is padded with aside, is its one line as it stands.
QStringList Wrapped(const QString& text, double width) {
  const QString shown = core::TrimRight(text);
  if (vp().TextWidth(shown) <= width) return {text};
  QStringList lines;
  qsizetype start = 0;
  while (start < shown.size()) {
    qsizetype end = start;
    for (qsizetype at = start + 1; at <= shown.size(); ++at) {
      const bool wordEnds = at == shown.size() || (shown[at] == QLatin1Char(' ') && shown[at - 1] != QLatin1Char(' '));
      if (!wordEnds) continue;
      if (vp().TextWidth(shown.mid(start, at - start)) > width) break;
      end = at;
    }
    if (end == start) {
      qsizetype fits = 1, tooMany = shown.size() - start + 1;
      while (tooMany - fits > 1) {
        const qsizetype mid = (fits + tooMany) / 2;
        (vp().TextWidth(shown.mid(start, mid)) <= width ? fits : tooMany) = mid;
      }
      end = start + fits;
    }
    lines << shown.mid(start, end - start);
    start = end;
    while (start < shown.size() && shown[start] == QLatin1Char(' ')) ++start;
  }
  return lines;
}

// The width of the text's widest word in the current font.
double WidestWord(const QString& text) {
  double widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    widest = std::max(widest, vp().TextWidth(word));
  }
  return widest;
}

// A blank the player writes on: underscores only. It is as long as its box allows.
bool FillInLine(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('_'); });
}

// The pick sheets' block. Every text is measured in the font it is given before anything is
// drawn: the player box and the names stand where they always stand, and the left column and
// the comments box move down, when a font is large enough to run into them, until they clear
// them; so no two texts of the heading overlap, and the body starts below the lowest. A text
// too long for its room wraps within it, so that nothing runs past the right margin.
class PickSheetHeading {
 public:
  PickSheetHeading()
      : s_(state()),
        r_(reports::state()),
        left_(static_cast<double>(s_.PaperHeadingLeft)),
        top_(static_cast<double>(s_.PaperHeadingTop)),
        right_(RightEdge()) {}

  // False when the title cannot be made to fit (the run is stopped).
  bool Write() {
    PlacePlayerBox();
    LayLeftColumn();
    if (!PlaceNames()) return false;
    FlowLeftColumn();
    PlaceComments();
    Draw();
    return true;
  }

 private:
  // Where a text reaches on the page.
  struct Extent {
    double X1, Y1, X2, Y2;
  };
  using Span = std::pair<double, double>;
  // A line of the player box: its label's lines, each right-aligned on the values' column,
  // and its value's lines in one cell.
  struct BoxLine {
    QString Label, Value;
    QStringList Labels, Values;
    std::vector<double> LabelXs;
    double Top = 0, ValueY = 0, ValueWidth = 0;
  };
  // One line of the left column: its texts (each at its X) in one font, where they reach, its
  // top, and the text it is a line of (lines of one text move as one).
  struct ColumnLine {
    QString Element, Color;
    std::vector<std::pair<double, QString>> Texts;
    double Top = 0, Height = 0;
    std::vector<Span> Spans;
    int Block = 0;
  };
  // A line of the name or the title.
  struct Placed {
    QString Text;
    double X = 0, Y = 0;
  };

  void Take(double x1, double y1, double x2, double y2) {
    if (x2 > x1) taken_.push_back({x1, y1, x2, y2});
  }
  // The lowest top at or below y at which a row of texts of the given height, over the spans,
  // meets nothing placed so far; touching is no overlap.
  double ClearTop(const std::vector<Span>& spans, double y, double height) const {
    for (bool moved = true; moved;) {
      moved = false;
      for (const auto& [x1, x2] : spans) {
        if (x2 <= x1) continue;
        for (const Extent& e : taken_) {
          if (x1 < e.X2 && e.X1 < x2 && y < e.Y2 && e.Y1 < y + height) {
            y = e.Y2;
            moved = true;
          }
        }
      }
    }
    return y;
  }

  // Six lines down the right side, each as tall as the taller of its label and value, the
  // values centred on their labels; lines with empty texts count all the same. The values'
  // column widens, up to half the heading, until the player's name shows whole (past that the
  // name wraps); the other values stop at the margin. A label too wide for the room left of
  // the column wraps there.
  void PlacePlayerBox() {
    const bool single = ReportText(QStringLiteral("PaperBracketStyle")).trimmed() == QLatin1String("S");
    valueX_ = right_ - Report().Int(single ? u"PlayerInfoPosS" : u"PlayerInfoPosD");
    const double padding = paperPage().CellPaddingTwips();
    SelectReportFont(QStringLiteral("PlayerData"));
    const double dataLine = Line();
    const QString name = r_.SheetIdValue.trimmed();
    const bool wholeName = !FillInLine(name);
    if (wholeName) valueX_ = std::min(valueX_, std::max(Middle(), right_ - vp().TextWidth(name) - padding));
    SelectReportFont(QStringLiteral("PlayerHeading"));
    labelLine_ = Line();
    const double labelRoom = valueX_ - left_ - vp().TextWidth(QStringLiteral(" "));
    boxLeft_ = valueX_;
    double y = top_;
    for (int i = 0; i < 6; ++i) {
      BoxLine& b = box_[static_cast<size_t>(i)];
      b.Label = (i == 0 ? r_.SheetIdLabel : r_.SheetInfoLabels[i]).trimmed();
      b.Value = (i == 0 ? r_.SheetIdValue : r_.SheetInfoValues[i]).trimmed();
      SelectReportFont(QStringLiteral("PlayerHeading"));
      b.Labels = Wrapped(b.Label, labelRoom);
      SelectReportFont(QStringLiteral("PlayerData"));
      b.Values = i == 0 && wholeName ? Wrapped(b.Value, right_ - valueX_ - padding) : QStringList{b.Value};
      const double labelHeight = static_cast<double>(b.Labels.size()) * labelLine_;
      const double valueHeight = static_cast<double>(b.Values.size()) * dataLine;
      const double height = std::max(labelHeight, valueHeight);
      b.Top = y + (height - labelHeight) / 2;
      b.ValueY = y + (height - valueHeight) / 2;
      // An empty value draws no box (it would be a bare stroke); a long one stops at the margin.
      if (!b.Value.isEmpty()) {
        double widest = 0;
        for (const QString& line : b.Values) widest = std::max(widest, vp().TextWidth(line));
        b.ValueWidth = std::min(widest + padding, right_ - valueX_);
        Take(valueX_, b.ValueY, valueX_ + b.ValueWidth, b.ValueY + valueHeight);
      }
      SelectReportFont(QStringLiteral("PlayerHeading"));
      for (qsizetype k = 0; k < b.Labels.size(); ++k) {
        const double x = valueX_ - vp().TextWidth(b.Labels[k] + QLatin1Char(' '));
        b.LabelXs.push_back(x);
        boxLeft_ = std::min(boxLeft_, x);
        const double top = b.Top + static_cast<double>(k) * labelLine_;
        Take(x, top, x + vp().TextWidth(b.Labels[k]), top + labelLine_);
      }
      y += height;
    }
  }

  // The tournament name and the title, centred in the room left of the player box (with the
  // fit check's gap), so that neither runs into the box's labels; where a word of one is too
  // wide for that room, it is centred across the heading below the box. A name that would run
  // into the left column's lines beside it is centred in the room right of them when it fits
  // there, and the title under it with it. Each wraps where it is wider than its room.
  bool PlaceNames() {
    name_ = Setup().Text(u"Tourney_Name");
    SelectReportFontAndColor(QStringLiteral("SubTitle"), QStringLiteral("SubTitleForeColor"), true);
    const double room = RoomFor(name_);
    vp().SetCurrentX(CenteredTextX(name_, left_, room));
    s_.PaperLastLineHeight = 2 * Line();
    vp().SetCurrentY(top_);
    if (!Exporting() && !r_.PaperHeaderChecked) {
      CheckTitleFits(room == right_ ? right_ + kTitleGap : boxLeft_, name_, room);
      if (s_.ReportCannotFit) {
        Abort();
        return false;
      }
      r_.PaperHeaderChecked = true;
    }
    double nameRoom = left_;
    const double last = PlaceCentred(name_, top_, left_, room, &nameRoom, &names_);
    SelectReportFont(QStringLiteral("Title"));
    // Under the name, centred as it is.
    title_ = r_.ReportTitle.trimmed();
    const double titleRoom = room == right_ ? right_ : RoomFor(title_);
    PlaceCentred(title_, last + s_.PaperLastLineHeight, titleRoom == room ? nameRoom : left_, titleRoom, nullptr,
                 &titles_);
    return true;
  }

  // The right end of the room a name or title in the current font is centred in.
  double RoomFor(const QString& text) const {
    const double room = boxLeft_ - kTitleGap;
    return WidestWord(text.trimmed()) <= room - left_ ? room : right_;
  }

  // The text's lines in the current font, one under the other from y, each centred from
  // `from` to right as Centred has it (the first one's room left to roomLeft) and moved down
  // clear of what is placed; the last one's top.
  double PlaceCentred(const QString& text, double y, double from, double right, double* roomLeft,
                      std::vector<Placed>* placed) {
    const double line = Line();
    for (const QString& part : Wrapped(text, right - left_)) {
      const QString shown = core::TrimRight(part);
      const double x = Centred(part, y, line, from, right, placed->empty() ? roomLeft : nullptr);
      const double end = x + vp().TextWidth(shown);
      y = ClearTop({{x, end}}, y, line);
      Take(x, y, end, y + line);
      placed->push_back({shown, x, y});
      y += line;
    }
    return y - line;
  }

  // X of a text in the current font centred in the room from `from` (the heading's left, or
  // where the name's room begins) to right; when that runs into a line of the left column at
  // its height, in the room right of that line's end (and the gap). A room too narrow for the
  // text is not taken: it is centred as the room from the heading's left would have it. The
  // room's left goes to roomLeft when asked.
  double Centred(const QString& text, double y, double height, double from, double right, double* roomLeft) {
    const double width = vp().TextWidth(text.trimmed());
    const auto fits = [&](double start) { return start <= left_ || width <= right - start; };
    double start = fits(from) ? from : left_;
    double x = CenteredTextX(text, start, right);
    double end = x;
    for (const ColumnLine& line : column_) {
      if (line.Top >= y + height || y >= line.Top + line.Height) continue;
      for (const auto& [x1, x2] : line.Spans) end = std::max(end, x2);
    }
    if (end > x && fits(end + kTitleGap)) {
      start = std::max(start, end + kTitleGap);
      x = CenteredTextX(text, start, right);
    }
    if (roomLeft) *roomLeft = start;
    return x;
  }

  // A line of the current block; a new text starts its block with ++block_.
  ColumnLine& AddLine(const QString& element, const QString& color, double top, double height) {
    column_.push_back({element, color, {}, top, height, {}, block_});
    return column_.back();
  }

  // Lines of the left column at x from y down, one per line of the text wrapped to the right
  // margin; y is left at the last one's top.
  void AddWrapped(const QString& element, const QString& color, double x, const QString& text, double& y,
                  double height) {
    const QStringList lines = Wrapped(text, right_ - x);
    for (qsizetype k = 0; k < lines.size(); ++k) {
      if (k > 0) y += height;
      AddLine(element, color, y, height).Texts.push_back({x, lines[k]});
    }
  }

  // A rule section of the left column: the tie breaks or the scoring, in its own font.
  struct Section {
    QString Element, Caption;
    std::vector<const QString*> Lines;
    bool Trimmed = false;  // the first line is printed trimmed
    double Line = 0, CaptionWidth = 0, WidestWord = 0;
    bool Indented = true;
  };

  // Instructions, tie breaks and scoring down the left side, each section after a blank line
  // of its font; the lines of both rule sections start at one indent, past the wider caption.
  void LayLeftColumn() {
    const bracket::Wording& words = bracket::wording();
    const QString instructions = QStringLiteral("Instructions");
    const QString instructionsColor = QStringLiteral("InstructionsForeColor");
    SelectReportFont(instructions);
    const double i = Line();
    double y = top_;
    for (const QString& line : {r_.SheetInstructions[1], r_.SheetInstructions[2]}) {
      ++block_;
      if (!line.trimmed().isEmpty()) AddWrapped(instructions, instructionsColor, left_, line, y, i);
      y += i;
    }
    y -= i;
    std::array<Section, 2> sections = {
        Section{QStringLiteral("TieBreak"), QStringLiteral("Tie Breaks:"),
                {&words.TieBreakCaption1, &words.TieBreakCaption2, &words.TieBreakCaption3}, true},
        Section{QStringLiteral("Scoring"), QStringLiteral("Scoring:"),
                {&words.RulesLine1, &words.RulesLine2, &words.RulesLine3, &words.RulesLine4}, false},
    };
    const double indent = RuleIndent(sections);
    for (const Section& section : sections) {
      SelectReportFont(section.Element);
      y += section.Line;
      for (size_t k = 0; k < section.Lines.size(); ++k) {
        y += section.Line;
        ++block_;
        AddRuleLine(section, k, indent, y);
      }
    }
    // What a line covers is its text without the blanks a stored line is padded with.
    for (ColumnLine& line : column_) {
      SelectReportFont(line.Element);
      for (const auto& [x, text] : line.Texts) line.Spans.push_back({x, x + vp().TextWidth(core::TrimRight(text))});
    }
    columnEnd_ = y;
  }

  // The indent of the rule sections' lines: past the wider caption of the sections whose words
  // all fit right of it. While one does not fit, the section of the wider caption drops the
  // indent (its caption then stands on a line of its own), which leaves the other more room.
  double RuleIndent(std::array<Section, 2>& sections) const {
    for (Section& section : sections) {
      SelectReportFont(section.Element);
      section.Line = Line();
      section.CaptionWidth = vp().TextWidth(section.Caption + QStringLiteral("  "));
      for (const QString* text : section.Lines) section.WidestWord = std::max(section.WidestWord, WidestWord(*text));
    }
    for (;;) {
      double indent = 0;
      Section* widest = nullptr;
      for (Section& section : sections) {
        if (!section.Indented) continue;
        indent = std::max(indent, section.CaptionWidth);
        if (!widest || section.CaptionWidth > widest->CaptionWidth) widest = &section;
      }
      const bool fits = std::all_of(sections.begin(), sections.end(), [&](const Section& section) {
        return !section.Indented || section.WidestWord <= right_ - left_ - indent;
      });
      if (fits) return indent;
      widest->Indented = false;
    }
  }

  // Line k of the section, in its font, from y down (y is left at its last line's top). The
  // first has the caption before it, or above it when the section has no indent; an empty
  // line keeps its place all the same.
  void AddRuleLine(const Section& section, size_t k, double indent, double& y) {
    const QString color = section.Element + QStringLiteral("ForeColor");
    const QString& text = *section.Lines[k];
    if (text.trimmed().isEmpty()) {
      AddLine(section.Element, color, y, section.Line);
      return;
    }
    const QString shown = k == 0 && section.Trimmed ? text.trimmed() : text;
    if (!section.Indented) {
      if (k == 0) {
        AddWrapped(section.Element, color, left_, section.Caption, y, section.Line);
        y += section.Line;
      }
      AddWrapped(section.Element, color, left_, shown, y, section.Line);
      return;
    }
    const size_t first = column_.size();
    AddWrapped(section.Element, color, left_ + indent, shown, y, section.Line);
    if (k == 0) column_[first].Texts.insert(column_[first].Texts.begin(), {left_, section.Caption});
  }

  // Each text keeps its place below the one before, moved down as far as it must go for all
  // its lines to clear the names, the player box and the lines above it.
  void FlowLeftColumn() {
    double moved = 0;
    for (size_t first = 0, end = 0; first < column_.size(); first = end) {
      end = first + 1;
      while (end < column_.size() && column_[end].Block == column_[first].Block) ++end;
      double shift = 0;
      for (bool again = true; again;) {
        again = false;
        for (size_t k = first; k < end; ++k) {
          const double wanted = column_[k].Top + moved + shift;
          const double clear = ClearTop(column_[k].Spans, wanted, column_[k].Height);
          if (clear > wanted) {
            shift += clear - wanted;
            again = true;
          }
        }
      }
      for (size_t k = first; k < end; ++k) {
        ColumnLine& line = column_[k];
        line.Top += moved + shift;
        for (const auto& [x1, x2] : line.Spans) Take(x1, line.Top, x2, line.Top + line.Height);
      }
      moved += shift;
    }
    columnEnd_ += moved;
  }

  // The comments box under the player box, clear of every text above it, three lines tall or
  // as many as its lines take wrapped to its width; it is drawn only when there are comments
  // (an empty one is a stray frame on the sheet).
  void PlaceComments() {
    comments_ = r_.SheetShowComments && !Setup().Text(u"Print_Comments").trimmed().isEmpty();
    if (!comments_) return;
    SelectReportFont(QStringLiteral("Comments"));
    commentLine_ = Line();
    const QStringList lines = CommentLines(Setup().Text(u"Print_Comments").trimmed());
    for (int k = 0; k < 3; ++k) commentLines_ << Wrapped(CommentLine(lines, k), right_ - Middle());
    const double height = static_cast<double>(commentLines_.size()) * commentLine_;
    commentsTop_ = ClearTop({{Middle(), right_}}, box_.back().Top + 2 * commentLine_, height);
    Take(Middle(), commentsTop_, right_, commentsTop_ + height);
  }

  double Middle() const { return left_ + (right_ - left_) / 2; }

  // In the heading's order; then the rule and the place of the body.
  void Draw() {
    for (const ColumnLine& line : column_) {
      SelectReportFontAndColor(line.Element, line.Color);
      for (const auto& [x, text] : line.Texts) PrintAt(x, line.Top, text);
    }
    for (const BoxLine& b : box_) {
      SelectReportFontAndColor(QStringLiteral("PlayerHeading"), QStringLiteral("PlayerHeadingForeColor"));
      for (qsizetype k = 0; k < b.Labels.size(); ++k) {
        PrintAt(b.LabelXs[static_cast<size_t>(k)], b.Top + static_cast<double>(k) * labelLine_, b.Labels[k]);
      }
      SelectReportFontAndColor(QStringLiteral("PlayerData"), QStringLiteral("PlayerDataForeColor"));
      if (!b.Value.isEmpty()) {
        paperPage().PrintTextCell(b.Values.join(QLatin1Char('\n')), valueX_, b.ValueY, b.ValueWidth, 0, false, false,
                                  false, QString());
      }
    }
    SelectReportFontAndColor(QStringLiteral("SubTitle"), QStringLiteral("SubTitleForeColor"), true);
    for (const Placed& p : names_) PrintAt(p.X, p.Y, p.Text);
    SelectReportFontAndColor(QStringLiteral("Title"), QStringLiteral("TitleForeColor"), true);
    double titleY = top_;
    for (const Placed& p : titles_) {
      PrintAt(p.X, p.Y, p.Text);
      titleY = p.Y;
    }
    double y = box_.back().Top;
    if (comments_) {
      SelectReportFontAndColor(QStringLiteral("Comments"), QStringLiteral("CommentsForeColor"));
      const int brush = vp().BrushStyle();
      vp().SetBrushStyle(platform::PRINT_BRUSH_NONE);
      vp().DrawRectangle(Middle(), commentsTop_, right_,
                         commentsTop_ + static_cast<double>(commentLines_.size()) * commentLine_);
      vp().SetBrushStyle(brush);
      y = commentsTop_;
      for (qsizetype k = 0; k < commentLines_.size(); ++k) {
        if (k > 0) y += commentLine_;
        PrintAt(Middle(), y, commentLines_[k]);
      }
    }
    SpacerFont(12);
    const double h = Line();
    s_.PaperLastLineHeight = h;
    double bottom = std::max({columnEnd_, titleY, y}) + h;
    // A text taller than the spacer line keeps the rule and the body below it.
    for (const Extent& t : taken_) bottom = std::max(bottom, t.Y2);
    if (ReportYes(QStringLiteral("LineOnOff"))) {
      RulePen();
      vp().DrawLine(left_, bottom, right_, bottom);
      CellBorderPen();
    }
    s_.PaperLineY = Long(Report().Int(u"BodyTop") + bottom);
  }

  State& s_;
  reports::State& r_;
  const double left_, top_, right_;
  std::vector<Extent> taken_;  // what the texts placed so far cover
  std::array<BoxLine, 6> box_;
  double valueX_ = 0, boxLeft_ = 0, labelLine_ = 0;
  QString name_, title_;
  std::vector<Placed> names_, titles_;
  std::vector<ColumnLine> column_;
  int block_ = 0;
  double columnEnd_ = 0;
  bool comments_ = false;
  QStringList commentLines_;
  double commentsTop_ = 0, commentLine_ = 0;
};

bool Is(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes) {
    if (code == QLatin1String(c)) return true;
  }
  return false;
}

// The column headings of the code, after its heading block.
void ColumnHeadingsOf(const QString& code) {
  if (Is(code, {"ST", "F4"})) WriteStandingsHeadings();
  else if (code == QLatin1String("PL")) WritePlayerListingHeadings();
  else if (code == QLatin1String("SU")) WriteChampionsSummaryHeadings();
  else if (code == QLatin1String("TH")) WriteHistoryHeadings();
  else if (code == QLatin1String("TS")) WriteTournamentSummaryHeadings();
  else if (code == QLatin1String("PX")) WritePlayerSummaryHeadings();
  else if (code == QLatin1String("BF")) WritePlayerScenariosHeadings();
  else if (Is(code, {"RU", "PZ", "NW"})) WriteTournamentTextHeading();
  else if (code == QLatin1String("RP")) WritePackageHeading();
  else if (Is(code, {"PS", "TR", "PP", "TE"})) {
    if (Setup().Text(u"BracketOrHeadToHead").trimmed() == QLatin1String("B")) {
      WriteBracketPickSheetHeadings();
    } else {
      WritePickListHeadings();
    }
  }
}

}  // namespace

namespace {

// The report record's members that an element or colour names, found once a name: a pick
// sheet selects the same few fonts and colours dozens of times a page, and putting each
// member's name together and looking it up cost more than reading its value.
struct FontMembers {
  const pool::Field* Size;
  const pool::Field* Name;
  const pool::Field* Bold;
  const pool::Field* Italic;
};
struct ColorMembers {
  const pool::Field* Choice;
  const pool::Field* Custom;
};

// As Record::Int reads a member without an index (an unknown one is 0).
int IntOf(const pool::Field* field) { return field ? Report().IntOf(*field) : 0; }
// As the member's text, trimmed, == "Y", read from the stored bytes: one "Y" among the bytes
// that stand for white space (tab to carriage return, blank and the no-break space).
bool YesOf(const pool::Field* field) {
  if (!field || field->Kind != pool::FieldKind::Text) return false;
  bool yes = false;
  for (const char c : Report().StoredOf(*field)) {
    const auto b = static_cast<unsigned char>(c);
    if (b == ' ' || (b >= '\t' && b <= '\r') || b == 0xA0) continue;
    if (b != 'Y' || yes) return false;
    yes = true;
  }
  return yes;
}

// The trimmed face name of a member, decoded again only when its bytes change.
QString FaceNameOf(const pool::Field* field) {
  static QByteArray lastBytes;
  static QString lastName;
  if (!field || field->Kind != pool::FieldKind::Text) return QString();
  const QByteArrayView bytes = Report().StoredOf(*field);
  if (bytes != lastBytes) {
    lastBytes = bytes.toByteArray();
    lastName = core::TrimRight(Report().TextOf(*field));
  }
  return lastName;
}

const FontMembers& FontMembersOf(const QString& element) {
  static QHash<QString, FontMembers> known;
  const auto found = known.constFind(element);
  if (found != known.constEnd()) return *found;
  const pool::ReportRecord& report = Report();
  return *known.insert(element, {report.Find(pool::MemberName(element, "FontSize")),
                                 report.Find(pool::MemberName(element, "FontName")),
                                 report.Find(pool::MemberName(element, "FontBold")),
                                 report.Find(pool::MemberName(element, "FontItalic"))});
}

const ColorMembers& ColorMembersOf(const QString& member) {
  static QHash<QString, ColorMembers> known;
  const auto found = known.constFind(member);
  if (found != known.constEnd()) return *found;
  const pool::ReportRecord& report = Report();
  return *known.insert(member, {report.Find(member), report.Find(pool::MemberName(member, "Custom"))});
}

}  // namespace

qint32 ColorOf(const QString& member, bool whiteOverride) {
  const ColorMembers& m = ColorMembersOf(member);
  return reports::PaperColorValue(IntOf(m.Choice), IntOf(m.Custom), whiteOverride ? -1 : 0);
}

void SelectReportFont(const QString& element) {
  const FontMembers& m = FontMembersOf(element);
  vp().SetFontSize(IntOf(m.Size));
  vp().SetFontName(FaceNameOf(m.Name));
  vp().SetFontBold(YesOf(m.Bold));
  vp().SetFontItalic(YesOf(m.Italic));
}

void SelectReportFontAndColor(const QString& element, const QString& colorMember, bool whiteOverride) {
  SelectReportFont(element);
  vp().SetTextColor(ColorOf(colorMember, whiteOverride));
}

double CenteredTextX(const QString& text, double leftX, double rightX) {
  const double right = rightX < 0 ? RightEdge() : rightX;
  return leftX + (right - leftX) / 2 - vp().TextWidth(text.trimmed()) / 2;
}

void CheckTitleFits(double limit, const QString& name, double centreRight) {
  State& s = state();
  if (s.TitleFitChecked ||
      core::AppSettings().Value(QStringLiteral("Bracket Does Not Fit")).trimmed() == QLatin1String("N")) {
    return;
  }
  const OwnErrorReport own;
  const Watch watch;
  const int startSize = Report().Int(u"SubTitleFontSize");
  bool lowered = false;
  const bool ran = Trapped(QStringLiteral("An error occurred trying to verify the bracket title will fit on one page."),
                           false, [&] {
    bool first = true;
    pool::ReportRecord& report = pool::state().Report;
    while (vp().CurrentX() + vp().TextWidth(name.trimmed()) > limit - kTitleGap) {
      if (first) {
        first = false;
        core::SetMousePointer(0);
        const int answer = core::AskQuestion(
            QStringLiteral("It appears that your current title font size is too large to fit in the heading area.") +
                QStringLiteral("\r\n\r\nWould you like ") + QStringLiteral("Brackora Pro") +
                QStringLiteral(" to automatically adjust the title font size in order to fit correctly?"),
            core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Adjust Title Font Size?"), core::IDYES);
        core::SetMousePointer(11);
        if (answer == core::IDNO) break;
      }
      const int size = report.Int(u"SubTitleFontSize") - 1;
      report.SetInt(u"SubTitleFontSize", size);
      if (size <= 0) {
        // What the check could not save goes back as it was; the pool is not changed.
        report.SetInt(u"SubTitleFontSize", startSize);
        vp().SetFontSize(startSize);
        core::ShowMessage(QStringLiteral("It does not appear that the report can fit on page.  Please check the paper "
                                         "size you have set in your printer as it may be too small. (eg. 4X6)"),
                          core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
        s.ReportCannotFit = true;
        lowered = false;
        break;
      }
      vp().SetFontSize(size);
      vp().SetCurrentX(CenteredTextX(name, static_cast<double>(s.PaperHeadingLeft), centreRight));
      lowered = true;
    }
  });
  if (ran && watch.Failed()) {
    ShowTrapped(QStringLiteral("An error occurred trying to verify the bracket title will fit on one page."),
                vp().LastFailure(), vp().LastFailureDescription());
  }
  if (lowered) pool::state().PoolChanged = QStringLiteral("Y");
  s.TitleFitChecked = true;
}

void WritePaperHeader(const QString& reportCode) {
  State& s = state();
  const QString code = reportCode.trimmed();
  bool drawn = false;
  Guarded(QStringLiteral("An error occurred writing the paper header."), true, [&] {
    reports::state().OddRow = true;
    s.ReportCannotFit = false;
    CellBorderPen();
    s.PaperHeadingTop = Long(vp().MarginTop() + Report().Int(u"HeadingTop"));
    s.PaperHeadingLeft = Long(vp().MarginLeft() + Report().Int(u"HeadingLeft"));
    s.PaperLineY = Report().Int(u"BodyTop");
    s.PaperBodyLeft = Long(vp().MarginLeft() + Report().Int(u"BodyLeft"));
    s.PaperBodyStartX = static_cast<double>(s.PaperBodyLeft);
    s.PaperBodyWidth = RightEdge() - s.PaperBodyStartX;
    if (Is(code, {"PS", "TR", "PP", "TE"})) {
      drawn = PickSheetHeading().Write();
    } else {
      ListReportBlock(code);
      drawn = true;
    }
    // Nothing the last page reached counts on this one.
    s.PaperLineBottom = s.PaperLineY;
  });
  if (drawn && core::state().AbortRequested != QLatin1String("Y")) ColumnHeadingsOf(code);
}

void WritePaperFooter(const QString& reportCode) {
  const State& s = state();
  const QString code = reportCode.trimmed();
  Guarded(QStringLiteral("An error occurred writing the paper footer."), true, [&] {
    const double left = static_cast<double>(s.PaperHeadingLeft);
    // Writers that place their own blocks (the text reports) move only the line; the
    // footer never starts above it.
    double y = static_cast<double>(std::max(s.PaperLineBottom, s.PaperLineY));
    vp().SetCurrentX(left);
    vp().SetCurrentY(y);
    if (code == QLatin1String("BF")) {
      SelectReportFontAndColor(QStringLiteral("Scoring"), QStringLiteral("ScoringForeColor"));
      PrintAt(left, y,
              QStringLiteral("* - ") + core::FormatThousands(reports::state().RemainingScenarioCount()) +
                  QStringLiteral(" Possible Scenarios Exist"));
      y += 1.5 * Line();
    }
    const QString& kind = reports::state().StandingsKind();
    if (ReportYes(QStringLiteral("Report2ShowEliminated")) && !scoring::state().ScenariosUnavailable &&
        code == QLatin1String("ST") && (kind == QLatin1String("C") || kind == QLatin1String("A"))) {
      SelectReportFontAndColor(QStringLiteral("Scoring"), QStringLiteral("ScoringForeColor"));
      PrintAt(left, y,
              QStringLiteral("* - Mathematically Eliminated From Finishing In The Top ") +
                  QString::number(Report().Int(u"Report2ShowEliminatedPlaces")) + QStringLiteral(" Places"));
      y += 1.5 * Line();
    }
    vp().SetCurrentX(left);
    vp().SetCurrentY(y);
    if (ReportYes(QStringLiteral("LineOnOff"))) {
      RulePen();
      vp().DrawLine(left, y, RightEdge(), y);
      vp().SetPenWidth(1);
      vp().SetPenColor(0);
    }
    SelectReportFontAndColor(QStringLiteral("Footer"), QStringLiteral("FooterForeColor"));
    vp().SetCurrentX(left);
    vp().SetCurrentY(y);
    vp().PrintText(reports::FooterCreditText());
  });
}

void BeginColumnHeadings(int usage, bool checkFit, double required) {
  State& s = state();
  const double printable = vp().PageWidth() - vp().MarginLeft() - vp().MarginRight();
  s.PaperBodyWidth = printable * usage / 100;
  if (usage == 100) {
    if (checkFit) {
      if (s.PaperBodyWidth < required && !Exporting()) {
        const QString region = bracket::RegionWord(setup::templateRecord().TemplateID);
        const QStringList pieces = {
            QStringLiteral("It appears that the Pick Sheet is too wide to fit on the page based on your page settings."),
            QStringLiteral("Here are some suggestions to make the Pick Sheet fit on the page:"),
            QStringLiteral("1)  Try reducing your left and right page margins.  Select File...Page Setup to modify your "
                           "margin settings."),
            QStringLiteral("2) If you are printing in Portrait mode, try changing the mode to Landscape.  Select "
                           "File...Page Orientation to modify the page orientation."),
            QStringLiteral("3) Try reducing the size of the ") + region +
                QStringLiteral(" columns or the body left setting.  Select Reports...Report Options... Paper/PDF tab "
                               "to modify these settings."),
            QStringLiteral("Your report will try to be displayed anyway.")};
        core::ShowMessage(pieces.join(QStringLiteral("\n\n")), core::MB_OK | core::MB_ICONINFORMATION,
                          core::kMessageTitle);
      }
      s.PaperBodyLeft = Long(s.PaperBodyLeft + (s.PaperBodyWidth - required) / 2);
    }
    s.PaperBodyStartX = static_cast<double>(s.PaperBodyLeft);
  } else {
    s.PaperBodyStartX = s.PaperBodyLeft + (printable - s.PaperBodyWidth) / 2;
  }
  vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
  vp().SetBrushColor(ColorOf(QStringLiteral("HeadingBackColor")));
  vp().SetTextColor(ColorOf(QStringLiteral("HeadingForeColor")));
  SelectReportFont(QStringLiteral("Heading"));
  HeadingAlignment();
}

void WriteStandingsHeadings() {
  const QString& code = reports::state().ReportCode;
  int report = 9;
  int positions = 24;
  if (code != QLatin1String("F4")) {
    const QString& kind = reports::state().StandingsKind();
    report = kind == QLatin1String("P") ? 3 : kind == QLatin1String("A") ? 4 : kind == QLatin1String("S") ? 17 : 2;
    positions = kind == QLatin1String("P") || kind == QLatin1String("S") ? 31 : 32;
  }
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the standings headings."), report,
                  code == QLatin1String("F4") ? QStringLiteral("F4") : QStringLiteral("ST"), positions, true);
}

void WritePlayerListingHeadings() {
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the player listing headings."), 5,
                  QStringLiteral("PL"), 7);
}
void WriteChampionsSummaryHeadings() {
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the champion summary headings."), 8,
                  QStringLiteral("SU"), 2);
}
void WriteHistoryHeadings() {
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the tournament history headings."), 10,
                  QStringLiteral("TH"), 6);
}
void WriteTournamentSummaryHeadings() {
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the tournament summary headings."), 11,
                  QStringLiteral("TS"), 7);
}
void WritePlayerScenariosHeadings() {
  HeadingsTrapped(QStringLiteral("An error occurred trying to setup the player scenario headings."), 13,
                  QStringLiteral("BF"), 13);
}

void WriteTournamentTextHeading() {
  const QString& code = reports::state().ReportCode;
  const QString word = code == QLatin1String("PZ")   ? QStringLiteral("Prizes")
                       : code == QLatin1String("NW") ? QStringLiteral("News")
                                                     : QStringLiteral("Rules");
  const int report = code == QLatin1String("PZ") ? 15 : code == QLatin1String("NW") ? 16 : 14;
  Guarded(QStringLiteral("An error occurred trying to setup the Tournament ") + word + QLatin1Char('.'), true, [&] {
    State& s = state();
    BeginColumnHeadings(Usage(report), false, 0);
    HeadingCell(word, s.PaperBodyStartX, static_cast<double>(s.PaperLineY), s.PaperBodyWidth, 3 * Line());
    EndHeadingRow(3);
  });
}

void WritePackageHeading() {
  Guarded(QStringLiteral("An error occurred trying to setup the report package headings."), true, [&] {
    State& s = state();
    BeginColumnHeadings(Usage(99), false, 0);
    HeadingCell(QStringLiteral("Report Name"), s.PaperBodyStartX, static_cast<double>(s.PaperLineY), s.PaperBodyWidth,
                2 * Line());
    EndHeadingRow(2);
    vp().SetTextAlign(reports::ALIGN_LEFT_MIDDLE);
  });
}

void WritePlayerSummaryHeadings() {
  Guarded(QStringLiteral("An error occurred trying to setup the player summary headings."), true, [&] {
    State& s = state();
    reports::State& r = reports::state();
    const pool::State& pool = pool::state();
    const scoring::State& sc = scoring::state();
    const bool survivor = pool::IsSurvivorPool(pool);
    const int first = r.SummaryFirstColumn;
    if (survivor) {
      r.SummaryLastColumn = Setup().Int(u"SeasonTimes");
    } else if (r.ReportPageBreak.trimmed() == QLatin1String("N")) {
      r.SummaryLastColumn = sc.PlayerReportCount;
    } else {
      r.SummaryLastColumn = std::min(first + r.ReportRowsPerPage - 1, sc.PlayerReportCount);
    }
    vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
    SelectReportFont(QStringLiteral("Data"));
    const auto nameAt = [&](int c) {
      if (c < 1 || c > sc.PlayerReportCount || c >= static_cast<int>(sc.PlayerReportList.size())) return QString();
      const int player = sc.PlayerReportList[static_cast<size_t>(c)].PlayerNumber;
      if (player < 1 || player >= pool.Players.PlayersID.Rows()) return QString();
      return core::TrimRight(pool.Players.PlayersID[player]);
    };
    int depth = 0;
    QString longest;
    if (survivor) {
      for (int c = 1; c <= pool.PlayerCount; ++c) {
        const QString name = nameAt(c);
        if (name.size() > longest.size()) longest = name;
      }
      depth = 1;
      r.PlayerSummaryLabelWidth = vp().TextWidth(QStringLiteral("  ") + longest);
    } else {
      for (int c = first; c <= r.SummaryLastColumn; ++c) depth = std::max(depth, static_cast<int>(nameAt(c).size()));
    }
    const double minimum = vp().TextWidth(QStringLiteral("x")) * (survivor ? 3 : 1);
    BeginColumnHeadings(100, false, 0);
    const double columns = r.SummaryLastColumn - first + (survivor ? 1 : 2);
    if (survivor) {
      r.PlayerSummaryColumnWidth = (s.PaperBodyWidth - r.PlayerSummaryLabelWidth - 50) / columns;
    } else {
      r.PlayerSummaryColumnWidth = (s.PaperBodyWidth - 50) / columns;
      r.PlayerSummaryLabelWidth = r.PlayerSummaryColumnWidth;
    }
    // No periods (or no room at all) cannot be laid out.
    if (!std::isfinite(r.PlayerSummaryColumnWidth)) throw PaperError(11, "Division by zero");
    if (r.PlayerSummaryColumnWidth < minimum) {
      const QString breaks = QStringLiteral("\r\n\r\n");
      core::ShowMessage(
          survivor ? QStringLiteral("There is not enough room for the report to fit on one page and the report will "
                                    "not print correctly.") +
                         breaks +
                         QStringLiteral("Please go to the Report Options and reduce the font size of the Body Data "
                                        "information.")
                   : QStringLiteral("There are too many ") + QStringLiteral("players") +
                         QStringLiteral(" to fit on one page and the report will not print correctly.") + breaks +
                         QStringLiteral("Please go to the Report Options for this report and add a page break for the "
                                        "number of ") +
                         QStringLiteral("players") +
                         QStringLiteral(" that will fit on one page or reduce the font size of the Body Data "
                                        "information."),
          core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    r.PlayerSummaryLeftX = s.PaperBodyStartX;
    double x = s.PaperBodyStartX;
    const double y = static_cast<double>(s.PaperLineY);
    // Names written downwards take at most half the body, so that rows still fit below them;
    // a longer name ends in "…".
    const double room = std::max(2 * Line(), (paperPage().PaperBodyBottom() - y) / 2);
    const double h = std::min((depth + 1) * Line(), room);
    HeadingCell(survivor ? Setup().Text(u"SeasonLabel").trimmed() : QString(), x, y, r.PlayerSummaryLabelWidth, h);
    x += r.PlayerSummaryLabelWidth;
    for (int c = first; c <= r.SummaryLastColumn; ++c) {
      QString text;
      if (survivor) {
        text = QString::number(c);
      } else {
        for (const QChar ch : nameAt(c)) text += ch.toUpper() + QLatin1Char('\n');
      }
      HeadingCell(text, x, y, r.PlayerSummaryColumnWidth, h);
      x += r.PlayerSummaryColumnWidth;
    }
    s.PaperLastLineHeight = h;
    s.PaperLineY = Long(s.PaperLineY + h);
    vp().SetBrushStyle(platform::PRINT_BRUSH_FILL);
    SelectReportFont(QStringLiteral("Data"));
  });
}

}  // namespace print
