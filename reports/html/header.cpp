/*
 * Writes an HTML page from its document head down to the open data table that the report's rows go
 * into. WritePageHeader prepares the style rules, writes the head, and stops there on a failure,
 * an abort or a head-only call. Otherwise it adds navigation, banner and title, then opens the
 * frame and the headings that suit the report code. Column headings come from operations that the
 * report writers register by code, so registration has to come before the first page. The heading
 * column count and the last summary column are left in the shared state.
 */
#include "reports/html/header.h"

#include <QHash>

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/footer.h"
#include "reports/html/navigation.h"
#include "reports/html/reportrecord.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/sheetheader.h"
#include "reports/run/folders.h"
#include "reports/html/pagelines.h"
#include "reports/run/linefile.h"
#include "reports/state.h"
#include "scoring/state.h"

namespace reports {
namespace {

using pagelines::Write;
using pagelines::Is;


// The table is a local static, built on the first call, so a writer may register even during
// static initialisation, whatever order the files are initialised in.
QHash<QString, HeadingColumnText>& HeadingTexts() {
  static QHash<QString, HeadingColumnText> texts;
  return texts;
}

// WriteBasicTitleBlock joins the two parts without a separator; the status is trimmed on the right
// only, which keeps a leading blank that would part them.
HeadingLine AsOfLine() {
  return {HeadingLine::AsOf, core::TodayText(Report().Text(u"IncludeTime")), core::TrimRight(bracket::TournamentStatusText())};
}

// The title is escaped here. The title suffix is HTML already and is added after this, so it must
// not pass through here.
QString Title() { return core::HtmlEscape(state().ReportTitle.trimmed()); }

// The least a page needs when no web floor writes the head: the encoding the page file is
// written in (without it a browser may read "é" as UTF-8 and show a replacement mark),
// title and embedded rules.
void WriteStandInHead() {
  // Leaves the head element open: WriteHead closes it for a full page, while a head-only caller
  // can still add to it.
  Write(QStringLiteral("<html>"));
  Write(QStringLiteral("<head>"));
  Write(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
  Write(QStringLiteral("<title>") + Title() + QStringLiteral("</title>"));
  Write(QString());
  Write(QStringLiteral("<style type=text/css>"));
  Write(QStringLiteral("<!--"));
  // StyleSheet works from the rules that BuildStyleRules prepared, so that call has to come first,
  // as it does in WritePageHeader.
  for (const QString& rule : StyleSheet(pool::state().ContestServerMode)) Write(rule);
  Write(QStringLiteral("-->"));
  Write(QStringLiteral("</style>"));
  Write(QString());
}

void WriteHead(bool headOnly, int round, int first, int last) {
  const WebHooks& hooks = webHooks();
  if (headOnly) {
    if (hooks.WriteEntryPageAspHead) {
      hooks.WriteEntryPageAspHead();
    } else {
      WriteStandInHead();
    }
    return;
  }
  if (hooks.WriteEntryPageScript) {
    hooks.WriteEntryPageScript(round, first, last);
    return;
  }
  WriteStandInHead();
  Write(QStringLiteral("</head>"));
  Write(QStringLiteral("<body>"));
  if (!Report().Text(u"HeaderHTMLFile").trimmed().isEmpty()) IncludeCustomHtml(QStringLiteral("header"), false);
}

// The percent of the page width a list report's table takes.
int PageUsage(const QString& code) {
  if (code == QLatin1String("PX")) return 100;
  if (code == QLatin1String("ST")) {
    const QString kind = state().StandingsKind();
    // Each kind of standings has its own numbered setting: kind P reads Report3PageUsage, and a
    // kind not named here reads Report4PageUsage.
    const int n = kind == QLatin1String("C") ? 2 : kind == QLatin1String("P") ? 3 : kind == QLatin1String("S") ? 17 : 4;
    return Report().Int(QStringLiteral("Report%1PageUsage").arg(n));
  }
  // A code missing here would read Report0PageUsage. WritePageHeader asks for framed reports
  // alone, so a code added to its list needs an entry here too.
  static const QHash<QString, int> kNumbers = {{"PL", 5},  {"TS", 11}, {"SU", 8},  {"TH", 10}, {"RP", 99},
                                               {"BF", 13}, {"F4", 9},  {"RU", 14}, {"PZ", 15}, {"NW", 16}};
  return Report().Int(QStringLiteral("Report%1PageUsage").arg(kNumbers.value(code)));
}

// The table stays open for the report's rows; WritePageFooter closes it.
QString DataTableLine() {
  return QStringLiteral("<table class=\"datatable\" align=\"center\" width=\"100%\" cellspacing=\"") +
         QString::number(Report().Int(u"CellSpacing")) + QStringLiteral("\" cellpadding=\"") +
         QString::number(Report().Int(u"CellPadding")) + QStringLiteral("\">");
}

// Used for the Basic style; in the other styles the banner takes the heading line and WritePageTop
// writes the title.
void WriteBasicTitleBlock(const QString& code, const QString& titleSuffix) {
  const State& r = state();
  Write(QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>"));
  Write(QStringLiteral("<p class=\"subtitle\">") + core::HtmlEscape(core::TrimRight(pool::state().Setup.Text(u"Tourney_Name"))) +
        QStringLiteral("</p>"));
  // The paragraph stays open so that the "As of" or scenario line falls inside it; it is closed
  // further down.
  Write(QStringLiteral("<p class=\"title\">") + Title() + titleSuffix);
  if (Is(code, {"ST", "BF"}) && !r.ReportNotReady) {
    const HeadingLine asOf = AsOfLine();
    Write(QStringLiteral("<br><span class=\"asoftitle\">As of ") + core::HtmlEscape(asOf.First + asOf.Second) +
          QStringLiteral("</span>"));
  }
  if (code == QLatin1String("F4")) {
    const scoring::State& s = scoring::state();
    Write(QStringLiteral("<br><span class=\"asoftitle\">If ") + core::HtmlEscape(core::TrimRight(s.ScenarioChampion)) +
          QStringLiteral(" beats ") + core::HtmlEscape(core::TrimRight(s.ScenarioRunnerUp)) + QStringLiteral("</span>"));
  }
  Write(QStringLiteral("</p>"));
  Write(QStringLiteral("</td></tr></table>"));
}

// The number of table positions WriteColumnHeadings asks about, not of columns shown, since a
// position may turn out empty. Zero means the report has no column headings, as for a code not in
// the table.
int HeadingPositions(const QString& code) {
  if (code == QLatin1String("ST")) {
    const QString kind = state().StandingsKind();
    return kind == QLatin1String("C") || kind == QLatin1String("A") ? 32 : 31;
  }
  static const QHash<QString, int> kCounts = {{"PL", 7}, {"BF", 13}, {"F4", 24}, {"TS", 7}, {"SU", 2}, {"TH", 6}};
  return kCounts.value(code);
}

// The heading cells of a list report's column layout; the standings' Final gets a second
// row with its rounds.
void WriteColumnHeadings(const QString& code) {
  State& r = state();
  // Without a registered operation the loop does not run, and the page gets an empty heading row.
  const HeadingColumnText* text = FindHeadingColumnText(code);
  const bool standings = Is(code, {"ST", "F4"});
  const QString indent = Is(code, {"TS", "SU", "TH"}) ? QStringLiteral("   ") : QString();
  Write(DataTableLine());
  Write(QStringLiteral("  <tr>"));
  // One cell serves all positions. A position without a column leaves its texts alone, so after
  // the loop it still holds those of the last heading shown, which the test for a second row
  // relies on.
  HeadingCell cell;
  QString roundWidth;  // the width of each round under Final
  for (int position = 1; text && position <= HeadingPositions(code); ++position) {
    (*text)(position, cell);
    if (cell.Column == 0) continue;
    if (!cell.SubColumnWidth.trimmed().isEmpty()) roundWidth = cell.SubColumnWidth.trimmed();
    // WritePageHeader sets the sum to zero for each page. A Final heading over five rounds adds 5
    // in the standings; in the other lists each heading adds 1.
    r.HeadingColumnCount += standings ? cell.ColumnsCounted : 1;
    const QString head = indent + QStringLiteral("<th width=\"") + cell.Width.trimmed() + QStringLiteral("%\"");
    if (standings) {
      // The column span brings its own leading blank and is trimmed on the right only; otherwise
      // it would run into the row span.
      Write(head + QLatin1Char(' ') + cell.RowSpan.trimmed() + core::TrimRight(cell.ColSpan) + QLatin1Char('>') +
            cell.Text.trimmed() + QStringLiteral("</th>"));
    } else {
      Write(head + QLatin1Char('>') + cell.Text.trimmed() + QStringLiteral("</th>"));
    }
  }
  Write(QStringLiteral("  </tr>"));
  if (!standings || cell.RowSpan.trimmed() != QLatin1String("rowspan=\"2\"")) return;
  Write(QStringLiteral("  <tr>"));
  const int teams = pool::state().Setup.Int(u"InitialNumberOfTeams");
  // A power of two has a single bit set: 64 & 63 is 0, but 48 & 47 is 32. With 64 teams the row
  // shows 32, 16, 8, 4 and 2, with 4 teams just 2. Other counts leave the row empty.
  if (teams >= 4 && teams <= 64 && (teams & (teams - 1)) == 0) {
    for (int n = teams / 2; n >= 2; n /= 2) {
      Write(QStringLiteral("<th width=\"") + roundWidth + QStringLiteral("%\">") + QString::number(n) +
            QStringLiteral("</th>"));
    }
  }
  Write(QStringLiteral("  </tr>"));
}

// The Player Summary's heading row: one narrow column per player (or survivor period).
void WritePlayerSummaryHeadings() {
  // SummaryFirstColumn must be set before the call. The last column is worked out here and kept in
  // the state, so that the rows can end at the same column as the headings.
  State& r = state();
  const pool::State& pool = pool::state();
  const scoring::State& s = scoring::state();
  const bool survivor = pool::IsSurvivorPool(pool);
  if (survivor) {
    r.SummaryLastColumn = pool.Setup.Int(u"SeasonTimes");
  } else if (r.ReportPageBreak != QLatin1String("N")) {
    // With first column 21, 20 per page and 35 players this is min(40, 35) = 35, so the last page
    // is narrower.
    r.SummaryLastColumn = std::min(r.SummaryFirstColumn + r.ReportRowsPerPage - 1, r.ReportRowCount);
  } else {
    r.SummaryLastColumn = r.ReportRowCount;
  }
  Write(QStringLiteral("<table class=\"datatable\" width=\"100%\" cellspacing=\"") +
        QString::number(Report().Int(u"CellSpacing")) + QStringLiteral("\" cellpadding=\"") +
        QString::number(Report().Int(u"CellPadding")) + QStringLiteral("\">"));
  Write(QStringLiteral("  <tr>"));
  Write(QStringLiteral("<th width=\"3%\">") +
        (survivor ? core::HtmlEscape(pool.Setup.Text(u"SeasonLabel").trimmed()) : QStringLiteral("&nbsp;")) +
        QStringLiteral("</th>"));
  // The sixth character of the package list decides on links to the players' pick sheets. On paper
  // there are none.
  const bool linked = r.PackageMode() && Report().Text(u"PackageList").mid(5, 1) == QLatin1String("Y") && !r.PaperMode &&
                      r.StandingsKind() != QLatin1String("S");
  for (int i = r.SummaryFirstColumn; i <= r.SummaryLastColumn; ++i) {
    QString heading;
    if (survivor) {
      heading = QString::number(i);
    } else {
      // The report list counts from 1. A position outside it gives player 0, which leads to an
      // empty ID.
      const int player =
          i >= 1 && static_cast<size_t>(i) < s.PlayerReportList.size() ? s.PlayerReportList[static_cast<size_t>(i)].PlayerNumber : 0;
      const QString id = player >= 1 && player <= pool.PlayerCount ? core::TrimRight(pool.Players.PlayersID[player]) : QString();
      // The ID runs downwards, one capital per line, to fit the narrow column. Each character is
      // escaped by itself; escaping the whole ID first would split an entity such as the one for
      // "&" over several lines.
      for (const QChar c : id) heading += core::HtmlEscape(QString(c.toUpper())) + QStringLiteral("<br>");
      if (linked) {
        // Player 1's page has the bare file name; player 7's has 7 before the extension.
        const QString page = ReportFileName(pool.Setup.Text(u"PlayerPickSheetFile")) +
                             (player > 1 ? QString::number(player) : QString()) + HtmlExtension(pool);
        heading = QStringLiteral("<a href=\"") + core::HtmlEscape(page) + QStringLiteral("\">") + heading +
                  QStringLiteral("</a>");
      }
    }
    Write(QStringLiteral("<th width=\"3%\">") + heading.trimmed() + QStringLiteral("</th>"));
  }
  Write(QStringLiteral("  </tr>"));
}

// Each branch leaves its table open for the rows. A code that matches none, such as XX or WS, gets
// no table here.
void WriteHeadingTable(const QString& code) {
  if (Is(code, {"RU", "PZ", "NW"})) {
    const QString word = code == QLatin1String("RU") ? QStringLiteral("Rules")
                         : code == QLatin1String("PZ") ? QStringLiteral("Prizes")
                                                       : QStringLiteral("News");
    Write(DataTableLine());
    Write(QStringLiteral("  <tr>"));
    Write(QStringLiteral("<th width=\"100%\">") + word + QStringLiteral("</th>"));
    Write(QStringLiteral("  </tr>"));
  } else if (code == QLatin1String("RP")) {
    Write(DataTableLine());
    Write(QStringLiteral("  <tr>"));
    Write(QStringLiteral("   <th width=\"100%\">Report Name</th>"));
    Write(QStringLiteral("  </tr>"));
  } else if (code == QLatin1String("PX")) {
    WritePlayerSummaryHeadings();
  } else if (HeadingPositions(code) > 0) {
    WriteColumnHeadings(code);
  }
}

// The round open for pick entry and its games.
struct EntryRound {
  int Round = 0;
  int First = 0;
  int Last = 0;
};
EntryRound OpenEntryRound() {
  // The first and last game of each round, with row 0 as a filler so that the round is the index:
  // round 3 has games 49 to 56. Outside 1 to 6 the round is kept and the games are 0.
  static const int kGames[7][2] = {{0, 0}, {1, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}};
  const int round = bracket::CurrentEntryRound(pool::state().Setup);
  if (round < 1 || round > 6) return {round, 0, 0};
  return {round, kGames[round][0], kGames[round][1]};
}

// Reports a failed write and tells the caller to stop. WritePageHeader returns when the check
// after the head fails, so the check at its end cannot show a second message for the same page.
bool HeaderFailed() {
  const core::Status& written = pageFile().WriteStatus();
  if (written.ok()) return false;
  core::ShowMessage(QStringLiteral("An error occurred writing the HTML file header.\n\n") + core::ErrorTail(written),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
  return true;
}

// The page after its head: navigation, banner, menus and title.
void WritePageTop(const QString& code, const QString& titleSuffix) {
  const State& r = state();
  const pool::State& pool = pool::state();
  if (pool.ContestServerMode) {
    Write(QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_menu.asp\" -->"));
  }
  const int location = Report().Int(u"HyperlinkLocation");
  const int style = Report().Int(u"HyperlinkStyle");
  // Locations 3 and up are left to the page footer, so the same setting does not write the links
  // twice.
  if (location < 3 && r.ReportPageNumber < kSinglePage && style != 4) WritePageNavigation(style, location);
  const int numbers = Report().Int(u"PageNumbersTop");
  if (numbers != 0) WritePageNavigation(kPageNumberStyle, numbers - 1);
  const int webStyle = Report().Int(u"WebStyle");
  if (webStyle == 1) WriteEnhancedBanner(PageHeadingLine(code));
  if (webStyle == 2) WriteThemedBanner(PageHeadingLine(code));
  if (code == QLatin1String("TE")) Write(QStringLiteral("<!-- BKMENU -->"));
  // A contest-server page has its menu from the include above, so the site's own bar is left out
  // there.
  if (core::state().BuildingWebSite && pool.Setup.Text(u"WebSiteIncludeMenu") == QLatin1String("Y") &&
      !pool.ContestServerMode && webHooks().WriteNavigationBar) {
    Write(webHooks().WriteNavigationBar());
  }
  // The Basic style has its title written later by WritePageHeader, and the home page gets no
  // title bar.
  if (webStyle != 0 && code != QLatin1String("WS")) {
    Write(TitleTableHtml(Title() + titleSuffix, QStringLiteral("title"), false, 100, QString(), true, true));
  }
}

}  // namespace

void RegisterHeadingColumnText(const QString& code, HeadingColumnText text) {
  // A second registration for a code replaces the first.
  HeadingTexts().insert(code, std::move(text));
}

const HeadingColumnText* FindHeadingColumnText(const QString& code) {
  const auto it = HeadingTexts().constFind(code);
  // An empty operation counts as unregistered. The pointer leads into the table, so use it before
  // the next registration, which may move the entries.
  return it != HeadingTexts().constEnd() && *it ? &*it : nullptr;
}

// A report that is not ready falls through to the empty line, so the banner shows no scenario or
// date for it.
HeadingLine PageHeadingLine(const QString& reportCode) {
  const State& r = state();
  if (reportCode == QLatin1String("F4") && !r.ReportNotReady) {
    const scoring::State& s = scoring::state();
    return {HeadingLine::Scenario, core::TrimRight(s.ScenarioChampion), core::TrimRight(s.ScenarioRunnerUp)};
  }
  if (Is(reportCode, {"ST", "BF"}) && !r.ReportNotReady) return AsOfLine();
  const WebEntryState& entry = webEntry();
  if (reportCode == QLatin1String("TE") && Report().Int(u"Report1Fields", 12) == 1 && entry.DeadlineUsed) {
    return {HeadingLine::Deadline, entry.DeadlineDate, entry.DeadlineTime};
  }
  return {};
}

void WritePageHeader(const QString& reportCode, const QString& titleSuffix, bool headOnly) {
  State& r = state();
  r.HeadingColumnCount = 0;
  // Comes before the head, which embeds the rules; the page footer later reads its own rule from
  // the same set.
  BuildStyleRules();
  r.OddRow = true;
  const EntryRound entry = OpenEntryRound();
  WriteHead(headOnly, entry.Round, entry.First, entry.Last);
  if (HeaderFailed() || headOnly || core::state().AbortRequested == QLatin1String("Y")) return;
  WritePageTop(reportCode, titleSuffix);
  const int webStyle = Report().Int(u"WebStyle");
  // These codes get the outer frame, whose cell stays open around the data table. WritePageFooter
  // closes it for codes not in its own list, so the two must change together.
  if (Is(reportCode, {"PL", "ST", "F4", "TS", "SU", "TH", "RP", "PX", "BF", "RU", "PZ", "NW"})) {
    if (webStyle == 0) WriteBasicTitleBlock(reportCode, titleSuffix);
    Write(QStringLiteral("<table class=\"datatable\" align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                         "width=\"") +
          QString::number(PageUsage(reportCode)) + QStringLiteral("%\"><tr><td valign=\"top\">"));
  }
  if (reportCode == QLatin1String("WS") && webStyle == 0 && !pool::state().ContestServerMode) {
    Write(QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>"));
    Write(QStringLiteral("<p class=\"subtitle\">") + Title() + titleSuffix + QStringLiteral("</p>"));
    Write(QStringLiteral("</td></tr></table>"));
  }
  // The pick-sheet pages have a header of their own, which needs the open round and its games.
  if (Is(reportCode, {"PS", "TR", "PP", "TE"})) {
    WritePickSheetHeader(reportCode, titleSuffix, entry.Round, entry.First, entry.Last);
  } else {
    WriteHeadingTable(reportCode);
  }
  HeaderFailed();
}

}  // namespace reports
