/*
 * Builds the pop-up pages as HTML lines sent to the shared report page file. WriteGameInfoPage
 * guards WritePages, which walks the game numbers, passes over games outside the bracket or
 * without two team names, and hands each summary to WriteGamePage. A false return from there ends
 * the whole walk, not just that page. The file name, title and row class live in reports::state()
 * and change with the pages; only the title is put back afterwards.
 */
#include "web/site/gamepages.h"

#include <exception>
#include <new>

#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/gamesummary.h"
#include "reports/html/banners.h"
#include "reports/html/header.h"
#include "reports/html/pagelines.h"
#include "reports/run/folders.h"
#include "reports/run/linefile.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "scoring/runcontrol.h"

namespace website {
namespace {

using reports::pagelines::Write;

const QString kFailure = QStringLiteral("An error occurred trying to print the Game Info report.");


// A seed text of "# seed" carries no number, so it is dropped together with its line break; "#1
// seed" would stay as a line between the name and the picked text. Each part is escaped before the
// <br> tags are joined on, so only those tags act as markup.
QString HeadingCell(const QString& name, const QString& seed, const QString& picked) {
  const QString seedPart = seed.trimmed() == QLatin1String("# seed") ? QString() : core::HtmlEscape(seed.trimmed()) + QStringLiteral("<br>");
  return QStringLiteral("       <th width=\"50%\">") + core::HtmlEscape(name.trimmed()) + QStringLiteral("<br>") + seedPart +
         core::HtmlEscape(picked.trimmed()) + QStringLiteral("</th>");
}

// Uses the current RowClass, so NextRowClass must have run first. It runs once per page, which
// gives both columns the same class. An empty list still writes its cell and keeps the second
// team's players in the second column.
void WritePickers(const QStringList& players) {
  Write(QStringLiteral("     <td valign=\"top\" class=\"") + reports::state().RowClass +
        QStringLiteral("\" width=\"50%\" align=\"Center\">"));
  for (const QString& player : players) Write(QStringLiteral("    ") + core::HtmlEscape(player.trimmed()) + QStringLiteral("<br>"));
  Write(QStringLiteral("    </td>"));
}

// One game's page; false when the pages stop.
bool WriteGamePage(const poolops::GameSummaryTexts& game) {
  reports::State& r = reports::state();
  const pool::State& pool = pool::state();
  r.ReportPageFile = reports::ReportFileName(pool, pool.Setup.Text(u"TourneyResultsFile")) + QString::number(game.Game) +
                     reports::HtmlExtension(pool);
  if (!reports::OpenReportFile(r.ReportPageFile, false)) return false;
  if (scoring::RunControl().YieldPoint() || core::Stopped()) return false;
  r.ReportTitle = game.Caption;
  // The document head only: a pop-up page has no navigation, banner or heading table.
  reports::WritePageHeader(QStringLiteral("XX"), QString(), true);
  if (core::Stopped()) return false;
  Write(QStringLiteral("</head>"));
  reports::NextRowClass();
  // WebStyle 0 is the Basic style with a plain title table; the other styles share the title bar
  // of the reports. The caption is escaped in both branches.
  if (pool.Report.Int(u"WebStyle") != 0) {
    Write(reports::TitleTableHtml(core::HtmlEscape(game.Caption.trimmed()), QStringLiteral("title"), false, 100, QString(),
                                  true, true));
  } else {
    Write(QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>"));
    Write(QStringLiteral("<p class=\"title\">") + core::HtmlEscape(game.Caption.trimmed()));
    Write(QStringLiteral("</p>"));
    Write(QStringLiteral("</td></tr></table>"));
  }
  Write(QStringLiteral("<table class=\"datatable\" align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                       "width=\"100%\"><tr><td valign=\"top\">"));
  Write(QStringLiteral("  <table class=\"datatable\" align=\"center\" width=\"100%\" cellspacing=\"") +
        QString::number(pool.Report.Int(u"CellSpacing")) + QStringLiteral("\" cellpadding=\"") +
        QString::number(pool.Report.Int(u"CellPadding")) + QStringLiteral("\">"));
  Write(QStringLiteral("    <tr>"));
  Write(HeadingCell(game.Team1Name, game.Team1Seed, game.Team1Picked));
  Write(HeadingCell(game.Team2Name, game.Team2Seed, game.Team2Picked));
  Write(QStringLiteral("    </tr>"));
  Write(QStringLiteral("    <tr>"));
  WritePickers(game.Team1List);
  WritePickers(game.Team2List);
  Write(QStringLiteral("    </tr>"));
  Write(QStringLiteral("    </table>"));
  Write(QStringLiteral("</td></tr></table><p><center><input type=\"button\" value=\"Close\" "
                       "onclick=\"window.close()\"></center></body></html>"));
  const QString path = reports::pageFile().Path();
  // A page counts as written only once Close succeeds. The failure is told here because WritePages
  // merely stops on false and has no message of its own.
  if (const core::Status closed = reports::pageFile().Close(); !closed.ok()) {
    core::ShowMessage(kFailure + QStringLiteral("\n\n") + core::ErrorTail(closed), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    core::state().AbortRequested = QStringLiteral("Y");
    return false;
  }
  return true;
}

void WritePages() {
  const pool::State& pool = pool::state();
  const int teams = pool.Setup.NumberOfTeams();
  for (int number = 1; number <= 63; ++number) {
    if (!GameInBracket(number, teams)) continue;
    const poolops::GameSummaryTexts game = poolops::GameSummary(number, pool);
    // Passes over this game only, so one undecided pairing does not keep later games from getting
    // their pages.
    if (game.Team1Name.trimmed().isEmpty() || game.Team2Name.trimmed().isEmpty()) continue;
    if (!WriteGamePage(game)) return;
  }
}

}  // namespace

// Each range is a round and needs enough teams to fill it. With 8 teams, games 57 to 60 pass (8 >
// 7) and 49 to 56 do not (8 > 15 fails), which leaves games 57 to 63, the seven games of an 8-team
// bracket. Numbers above 63 give false.
bool GameInBracket(int game, int numberOfTeams) {
  if (game >= 1 && game <= 32) return numberOfTeams >= 64;
  if (game <= 48) return numberOfTeams > 31;
  if (game <= 56) return numberOfTeams > 15;
  if (game <= 60) return numberOfTeams > 7;
  if (game <= 62) return numberOfTeams > 3;
  if (game == 63) return numberOfTeams > 1;
  return false;
}

void WriteGameInfoPage() {
  reports::State& r = reports::state();
  // WriteGamePage overwrites the shared title with each game's caption, so the caller's title is
  // kept here.
  const QString title = r.ReportTitle;
  core::Status failed;
  try {
    WritePages();
  } catch (const std::bad_alloc&) {
    failed = core::Status::Error(7, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    failed = core::Status::Error(5, QString::fromLocal8Bit(e.what()));
  }
  // Put back before the success test, so that both the normal and the failed ending return with
  // the caller's title.
  r.ReportTitle = title;
  if (failed.ok()) return;
  // An exception can leave a page open and half written; it is given up before the message is
  // shown.
  reports::pageFile().Discard();
  core::ShowMessage(kFailure + QStringLiteral("\n\n") + core::ErrorTail(failed), core::MB_ICONINFORMATION, core::kMessageTitle);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace website
