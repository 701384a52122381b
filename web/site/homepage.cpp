/*
 * Assembles the home page from the pool's settings, freshly calculated standings and the marks of
 * the report package. WriteHomePageBody guards WriteHomePage, which prepares the folder, opens the
 * page file and then writes head, blocks and footer in that order. WriteBlocks follows the letters
 * of HomePageOrder, and the block writers pass their rows as a callback to WriteBlock, which puts
 * the same frame round them. Output goes to the shared page file, so nothing may be written before
 * it is open. A stop or a false return ends the page without its footer.
 */
#include "web/site/homepage.h"

#include <exception>
#include <functional>
#include <new>

#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "core/websites.h"
#include "pool/state.h"
#include "reports/html/banners.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/html/pagelines.h"
#include "reports/html/texttohtml.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/state.h"
#include "reports/writers/textreport.h"
#include "scoring/runcontrol.h"
#include "scoring/standings.h"
#include "scoring/state.h"
#include "web/site/setupflags.h"
#include "web/site/sitemenu.h"

namespace website {
namespace {

using reports::pagelines::Write;

const pool::State& P() { return pool::state(); }
QString Number(const char16_t* member) { return QString::number(P().Report.Int(member)); }
// Report titles are stored under numbered fields: 16 reads Report16Title.
QString ReportTitle(int n) { return core::TrimRight(P().Report.Text(QStringLiteral("Report%1Title").arg(n))); }

// One block: its title bar (or, in the Basic style, a heading row) and the tables around
// the rows that `rows` writes.
void WriteBlock(const QString& headingText, const std::function<void()>& rows) {
  // Callers pass the heading as plain text. It is escaped once, here, after SiteMenuCaption has
  // worked on it; escaping it earlier would show entities on the page.
  const QString heading = core::HtmlEscape(SiteMenuCaption(headingText).trimmed());
  const bool basic = P().Report.Int(u"WebStyle") == 0;
  const QString usage = QString::number(P().Setup.Int(u"WebSitePageUsage"));
  // Begins with the quote that closes the width attribute before it. With a usage of 80, spacing 2
  // and padding 4, the outer table reads width="80%" cellspacing="2" cellpadding="4">.
  const QString spacing = QStringLiteral("\" cellspacing=\"") + Number(u"CellSpacing") + QStringLiteral("\" cellpadding=\"") +
                          Number(u"CellPadding") + QStringLiteral("\">");
  if (basic) {
    Write(QStringLiteral("    <p>"));
  } else {
    Write(reports::TitleTableHtml(heading, QStringLiteral("title"), false, P().Setup.Int(u"WebSitePageUsage"),
                                  QStringLiteral("align=center"), true, false));
  }
  Write(QStringLiteral("    <table class=\"datatable\" align=\"center\" width=\"") + usage + QStringLiteral("%") + spacing);
  if (basic) Write(QStringLiteral("      <tr><th width=\"100%\">") + heading + QStringLiteral("</th></tr>"));
  Write(QStringLiteral("     <tr><td>"));
  Write(QStringLiteral("         <table class=\"datatable\" align=\"center\" width=\"100%") + spacing);
  // The callback runs at once, between the opening and closing tags, so callers may capture their
  // local variables by reference.
  rows();
  Write(QStringLiteral("      </table></td></tr>"));
  Write(QStringLiteral("    </table>"));
}

// The content goes out as it is, so it must already be HTML with its plain text escaped.
void WriteContentRow(const QString& content) {
  Write(QStringLiteral("<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\">") + content + QStringLiteral("</td></tr>"));
}

// A block of the pool's rules, prizes or news; nothing when the text is blank.
void WriteTextBlock(const char* code, int titleNumber) {
  reports::State& r = reports::state();
  // TournamentTextContent takes no argument and goes by ReportCode, so the code is switched for
  // this one call. It returns to "WS" before the blank test, so that the early return also leaves
  // the home page's own code in place.
  r.ReportCode = QString::fromLatin1(code);
  const QString text = reports::TournamentTextContent();
  r.ReportCode = QStringLiteral("WS");
  if (core::TrimRight(text).isEmpty()) return;
  const QString content = core::TrimRight(reports::TextToHtml(text));
  WriteBlock(ReportTitle(titleNumber), [&content] { WriteContentRow(content); });
}

// The standings that the top-players block shows: kind, title number, progress text.
struct TopStandings {
  const char* Kind;
  int TitleNumber;
  const char* Progress;
};
// Any choice other than 1 or 2 falls back to the current standings. The title number feeds
// ReportTitle: choice 2 gives kind "S" and the heading from Report17Title.
TopStandings TopStandingsOf(int choice) {
  switch (choice) {
    case 1: return {"A", 4, "Calculating configurable standings"};
    case 2: return {"S", 17, "Calculating season standings"};
    default: return {"C", 2, "Calculating current standings"};
  }
}

// A TopPlayerField outside 1 to 3 gives the label of the player ID.
QString NameColumnLabel() {
  switch (P().Setup.Int(u"TopPlayerField")) {
    case 1: return P().Setup.Text(u"PlayerInfo1LAB");
    case 2: return P().Setup.Text(u"PlayerInfo2LAB");
    case 3: return P().Setup.Text(u"PlayerInfo3LAB");
    default: return P().Setup.Text(u"PlayerIDLAB");
  }
}

// The top players of the chosen standings; false when the run was stopped meanwhile.
bool WriteTopPlayers() {
  const TopStandings standings = TopStandingsOf(P().Setup.Int(u"HomePageStandings"));
  scoring::State& s = scoring::state();
  // The request is handed to the calculation through the shared scoring state, so these fields
  // must be set before CalculateStandings runs; its rows are read back from TopPlayersList below.
  s.TopPlayersWanted = QStringLiteral("Y");
  s.CalcScope = QStringLiteral("G");
  s.CalcPlayer = 0;
  s.StandingsKind = QString::fromLatin1(standings.Kind);
  core::ShowProgressText(QString::fromLatin1(standings.Progress));
  scoring::CalculateStandings(false, false);
  const bool stopped = scoring::RunControl().YieldPoint() || core::Stopped();
  // Switched off before the stop test, so that a cancelled run does not leave the request standing
  // for a later calculation.
  s.TopPlayersWanted = QStringLiteral("N");
  if (stopped) return false;

  // Position 6 of PackageList (index 5) marks the Player Picks report, which writes a page for
  // each player. Names become links only when that report is in the package, as the pages would
  // otherwise not come with this build.
  const bool linked = P().Report.Text(u"PackageList").mid(5, 1) == QLatin1String("Y");
  const QString picksBase = reports::ReportFileName(P().Setup.Text(u"PlayerPickSheetFile"));
  const QString extension = reports::HtmlExtension(P());
  const QString cell = QStringLiteral("             <td class=\"evenrow\">");
  WriteBlock(QStringLiteral("Top Players In ") + ReportTitle(standings.TitleNumber), [&] {
    Write(QStringLiteral("           <tr>"));
    Write(QStringLiteral("           <th width=20%>Place</th>"));
    Write(QStringLiteral("           <th width=60%>"));
    Write(core::HtmlEscape(core::TrimRight(NameColumnLabel())));
    Write(QStringLiteral("           </th>"));
    Write(QStringLiteral("           <th width=20%>Points</th>"));
    Write(QStringLiteral("          </tr>"));
    // Rows count from 1 and slot 0 is not shown. Both limits hold: with TopPlayerRows 10 and a
    // list of size 6, the loop ends after row 5. With no rows, only the column headings appear.
    for (int row = 1; row <= s.TopPlayerRows && static_cast<size_t>(row) < s.TopPlayersList.size(); ++row) {
      const scoring::TopPlayerRow& top = s.TopPlayersList[static_cast<size_t>(row)];
      QString name = core::HtmlEscape(core::TrimRight(top.TopName));
      if (linked) {
        // The player's number completes the page name: a base of "picks", number 12 and extension
        // ".htm" give "picks12.htm".
        const QString page = picksBase + top.TopPlayerNumber.trimmed() + extension;
        name = QStringLiteral("<a href=\"") + core::HtmlEscape(page) + QStringLiteral("\">") + name + QStringLiteral("</a>");
      }
      Write(QStringLiteral("           <tr>"));
      Write(cell + core::HtmlEscape(core::TrimRight(top.TopPlace)) + QStringLiteral("</td>"));
      Write(cell + name + QStringLiteral("</td>"));
      Write(cell + QString::number(top.TopPoints) + QStringLiteral("</td>"));
      Write(QStringLiteral("           </tr>"));
    }
  });
  return true;
}

// The attributes go in unescaped directly before href, so a non-empty value must end with a space,
// as 'target="_blank" ' does. Target and text are escaped here and must arrive plain.
QString LinkLine(const QString& target, const QString& text, const char* attributes = "") {
  return QStringLiteral("<a ") + QLatin1String(attributes) + QStringLiteral("href=\"") + core::HtmlEscape(target) +
         QStringLiteral("\">") + core::HtmlEscape(text) + QStringLiteral("</a><br>");
}

// The links to the pick-entry page and every report produced; false when the entry page's
// address could not be had.
bool WriteReportLinks() {
  QString content;
  if (IsYes(u"WebDeployIncludeOnPackage") && IsYes(u"WebDeployIncludeOnPackageReady") && !reports::state().EntryPageLeftOut) {
    const QString target = EntryPageLink();
    // EntryPageLink returns only the address; a failure shows in the stop state, so it is tested
    // before the link is added.
    if (core::Stopped()) return false;
    content += LinkLine(target, P().Setup.Text(u"WebDeployTitle").trimmed());
  }
  const QString list = P().Report.Text(u"PackageList");
  // Report n has its mark at index n - 1. Only "Y" earns a link, so a not-ready page marked "*"
  // gets none. A list shorter than 17 is harmless, since mid() past the end gives an empty string.
  for (int n = 1; n <= 17; ++n) {
    if (list.mid(n - 1, 1) != QLatin1String("Y")) continue;
    const reports::CatalogueEntry* entry = reports::FindReportNumber(n);
    if (!entry) continue;
    content += LinkLine(reports::PageFileName(reports::PageBaseName(P(), *entry), reports::kSinglePage),
                        reports::StoredReportTitle(P(), *entry));
  }
  WriteBlock(QStringLiteral("Report Links"), [&content] { WriteContentRow(content); });
  return true;
}

void WriteCustomSiteLinks() {
  const core::CustomWebSitesRecord& sites = core::customWebSites();
  QString content;
  // The site arrays are filled from index 1. The second limit keeps a stored count above the
  // maximum from reading past them.
  for (int i = 1; i <= sites.CustomWebSiteCount && i <= core::kMaxCustomWebSites; ++i) {
    content += LinkLine(core::TrimRight(sites.CustomWebSiteURL[static_cast<size_t>(i)]),
                        core::TrimRight(sites.CustomWebSiteName[static_cast<size_t>(i)]), "target=\"_blank\" ") +
               QStringLiteral("\r\n");
  }
  WriteBlock(QStringLiteral("Tournament Links"), [&content] { WriteContentRow(content); });
}

// The blocks in their order; false when the page ends early.
bool WriteBlocks() {
  // The string decides both order and presence: "NTL" gives news, top players and report links,
  // and a block whose letter is absent stays out even when its switch is on. A repeated letter
  // repeats its block, and unknown letters are passed over.
  for (const QChar letter : core::TrimRight(P().Setup.Text(u"HomePageOrder"))) {
    switch (letter.unicode()) {
      case 'N':
        if (IsYes(u"WebSiteIncludeNews")) WriteTextBlock("NW", 16);
        break;
      case 'T':
        // A block that is switched off, or a pool without players, just moves on to the next
        // letter; only a stopped calculation ends the page.
        if (IsYes(u"WebSiteIncludeTopPlayers") && P().PlayerCount > 0 && !WriteTopPlayers()) return false;
        break;
      case 'R':
        if (IsYes(u"WebSiteIncludeRules")) WriteTextBlock("RU", 14);
        break;
      case 'P':
        if (IsYes(u"WebSiteIncludePrizes")) WriteTextBlock("PZ", 15);
        break;
      case 'L':
        if (IsYes(u"WebSiteIncludeReportLinks") && !WriteReportLinks()) return false;
        break;
      case 'C':
        if (IsYes(u"WebSiteIncludeCustomSites")) WriteCustomSiteLinks();
        break;
      default:
        break;
    }
    // The text and custom link writers return nothing, so a stop during them is noticed here.
    if (core::Stopped()) return false;
  }
  return true;
}

void WriteHomePage() {
  reports::State& r = reports::state();
  r.ReportPageNumber = reports::kSinglePage;
  const QString name = state().HomePageName;
  // Comes before the file is opened, because the page is written into the folder prepared here.
  reports::PrepareReportFolder(name, false);
  if (core::Stopped()) return;
  r.ReportPageFile = name + reports::HtmlExtension(P());
  if (!reports::OpenReportFile(r.ReportPageFile, false)) return;
  reports::WritePageHeader(QStringLiteral("WS"), QString(), false);
  // The footer closes a complete page only; after a stop nothing more is written.
  if (core::Stopped() || !WriteBlocks()) return;
  reports::WritePageFooter(QStringLiteral("WS"));
}

}  // namespace

void WriteHomePageBody() {
  core::Status failed;
  try {
    WriteHomePage();
  } catch (const std::bad_alloc&) {
    failed = core::Status::Error(7, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    failed = core::Status::Error(5, QString::fromLocal8Bit(e.what()));
  }
  // Only a caught exception sets this status. A page that ended early through a stop or a file
  // that did not open returns here without a message from this function.
  if (failed.ok()) return;
  core::ShowMessage(QStringLiteral("An error occurred trying to create the web site.\n\n") + core::ErrorTail(failed),
                    core::MB_ICONINFORMATION, core::kMessageTitle);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace website
