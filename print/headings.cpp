#include "print/headings.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <cmath>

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

// The pick sheets' block; false when the title cannot be made to fit.
bool PickSheetBlock() {
  State& s = state();
  reports::State& r = reports::state();
  const bracket::Wording& words = bracket::wording();
  const double left = static_cast<double>(s.PaperHeadingLeft);
  const double top = static_cast<double>(s.PaperHeadingTop);
  // Instructions.
  SelectReportFontAndColor(QStringLiteral("Instructions"), QStringLiteral("InstructionsForeColor"));
  double y = top;
  if (!r.SheetInstructions[1].trimmed().isEmpty()) PrintAt(left, y, r.SheetInstructions[1]);
  y += Line();
  if (!r.SheetInstructions[2].trimmed().isEmpty()) PrintAt(left, y, r.SheetInstructions[2]);
  // Tie breaks.
  SelectReportFontAndColor(QStringLiteral("TieBreak"), QStringLiteral("TieBreakForeColor"));
  const double a = Line();
  const double indent = vp().TextWidth(QStringLiteral("Tie Breaks:  "));
  y += 2 * a;
  if (!words.TieBreakCaption1.trimmed().isEmpty()) {
    PrintAt(left, y, QStringLiteral("Tie Breaks:"));
    PrintAt(left + indent, y, words.TieBreakCaption1.trimmed());
  }
  for (const QString* next : {&words.TieBreakCaption2, &words.TieBreakCaption3}) {
    y += a;
    if (!next->trimmed().isEmpty()) PrintAt(left + indent, y, *next);
  }
  // Scoring.
  SelectReportFontAndColor(QStringLiteral("Scoring"), QStringLiteral("ScoringForeColor"));
  const double e = Line();
  y += 2 * e;
  if (!words.RulesLine1.trimmed().isEmpty()) {
    PrintAt(left, y, QStringLiteral("Scoring:"));
    PrintAt(left + indent, y, words.RulesLine1);
  }
  for (const QString* next : {&words.RulesLine2, &words.RulesLine3, &words.RulesLine4}) {
    y += e;
    if (!next->trimmed().isEmpty()) PrintAt(left + indent, y, *next);
  }
  double bottom = y;
  // The player box down the right side.
  const double right = RightEdge();
  const bool single = ReportText(QStringLiteral("PaperBracketStyle")).trimmed() == QLatin1String("S");
  const double valueX = right - Report().Int(single ? u"PlayerInfoPosS" : u"PlayerInfoPosD");
  SelectReportFont(QStringLiteral("PlayerHeading"));
  const double u = Line();
  double boxLeft = valueX;
  double lineY = top;
  for (int i = 0; i < 6; ++i) {
    const QString label = (i == 0 ? r.SheetIdLabel : r.SheetInfoLabels[i]).trimmed();
    const QString value = (i == 0 ? r.SheetIdValue : r.SheetInfoValues[i]).trimmed();
    if (i > 0) lineY += u;
    SelectReportFontAndColor(QStringLiteral("PlayerHeading"), QStringLiteral("PlayerHeadingForeColor"));
    const double labelX = valueX - vp().TextWidth(label + QLatin1Char(' '));
    boxLeft = std::min(boxLeft, labelX);
    const double labelHeight = vp().TextHeight(label.isEmpty() ? QStringLiteral("X") : label);
    PrintAt(labelX, lineY, label);
    SelectReportFontAndColor(QStringLiteral("PlayerData"), QStringLiteral("PlayerDataForeColor"));
    const double valueHeight = vp().TextHeight(value.isEmpty() ? QStringLiteral("X") : value);
    // An empty value draws no box (it would be a bare stroke); a long one stops at the margin.
    if (!value.isEmpty()) {
      const double width = std::min(vp().TextWidth(value) + paperPage().CellPaddingTwips(), right - valueX);
      paperPage().PrintTextCell(value, valueX, lineY + (labelHeight - valueHeight) / 2, width, 0, false, false, false,
                                QString());
    }
  }
  // The tournament name and the title, centred in the room left of the player box (with the
  // fit check's gap), so that neither runs into the box's labels.
  const double titleRight = boxLeft - kTitleGap;
  const QString name = Setup().Text(u"Tourney_Name");
  SelectReportFontAndColor(QStringLiteral("SubTitle"), QStringLiteral("SubTitleForeColor"), true);
  vp().SetCurrentX(CenteredTextX(name, left, titleRight));
  s.PaperLastLineHeight = 2 * Line();
  vp().SetCurrentY(top);
  if (!Exporting() && !r.PaperHeaderChecked) {
    CheckTitleFits(boxLeft, name, titleRight);
    if (s.ReportCannotFit) {
      Abort();
      return false;
    }
    r.PaperHeaderChecked = true;
  }
  PrintAt(CenteredTextX(name, left, titleRight), top, core::TrimRight(name));
  // The title below it.
  SelectReportFontAndColor(QStringLiteral("Title"), QStringLiteral("TitleForeColor"), true);
  y = top + s.PaperLastLineHeight;
  PrintAt(CenteredTextX(r.ReportTitle, left, titleRight), y, r.ReportTitle.trimmed());
  bottom = std::max(bottom, y);
  y = lineY;
  // The comments box.
  // An empty comments box is a stray frame on the sheet: it is drawn when there are comments.
  if (r.SheetShowComments && !Setup().Text(u"Print_Comments").trimmed().isEmpty()) {
    const QStringList lines = CommentLines(Setup().Text(u"Print_Comments").trimmed());
    const double mid = left + (right - left) / 2;
    SelectReportFontAndColor(QStringLiteral("Comments"), QStringLiteral("CommentsForeColor"));
    const double z = Line();
    const int brush = vp().BrushStyle();
    vp().SetBrushStyle(platform::PRINT_BRUSH_NONE);
    vp().DrawRectangle(mid, y + 2 * z, right, y + 5 * z);
    vp().SetBrushStyle(brush);
    y += 2 * z;
    PrintAt(mid, y, CommentLine(lines, 0));
    y += z;
    PrintAt(mid, y, CommentLine(lines, 1));
    y += z;
    PrintAt(mid, y, CommentLine(lines, 2));
  }
  SpacerFont(12);
  bottom = std::max(bottom, y);
  const double h = Line();
  s.PaperLastLineHeight = h;
  bottom += h;
  if (ReportYes(QStringLiteral("LineOnOff"))) {
    RulePen();
    vp().DrawLine(left, bottom, right, bottom);
    CellBorderPen();
  }
  s.PaperLineY = Long(Report().Int(u"BodyTop") + bottom);
  return true;
}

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
      drawn = PickSheetBlock();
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
