/*
 * Builds the pool's web site in one run and reports a failure to the user. GenerateWebSite wraps
 * BuildSite, which settles whether the entry page stays out, builds the menu, sets the report
 * state and then has the package's reports written; a contest server gets its style file last. The
 * steps pass their results on through the shared core, report and site states, and the abort
 * letter in the core state tells later steps to stop. InstallWebSiteServices must have run before
 * other code can reach these functions through the service and hook tables.
 */
#include "web/site/website.h"

#include <QStringList>
#include <exception>
#include <new>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "reports/run/generation.h"
#include "reports/state.h"
#include "web/site/gamepages.h"
#include "web/site/homepage.h"
#include "web/site/package.h"
#include "web/site/setupflags.h"
#include "web/site/sitemenu.h"

namespace website {
namespace {


// Whether this build leaves the entry page out; an unattended build says why in its log
// (the Build Web Site dialog said it to the manager).
bool EntryPageLeftOut() {
  const pool::State& pool = pool::state();
  // A page that is not included, not ready or on a contest server is simply no part of the site,
  // so the answer is false and no reason is logged.
  if (!IsYes(u"WebDeployIncludeOnPackage") || !IsYes(u"WebDeployIncludeOnPackageReady") || pool.ContestServerMode) return false;
  const SiteEntryForm form = SiteEntryFormAddress();
  if (form.LeftOut.isEmpty()) return false;
  if (core::state().RunMode != core::RUN_NORMAL) core::ShowMessage(form.LeftOut, core::kInfo);
  return true;
}

void BuildSite() {
  core::State& c = core::state();
  reports::State& r = reports::state();
  // Cleared first, since an abort left from an earlier run would stop this one at the check after
  // the menu.
  c.AbortRequested = QStringLiteral("N");
  // Settled before the menu and the reports are built, so that links and copied page follow the
  // same answer.
  r.EntryPageLeftOut = EntryPageLeftOut();
  BuildSiteMenu();
  // The menu can itself ask for an abort, for instance when a hosted account does not verify; then
  // no report is started.
  if (core::Stopped()) return;
  r.PaperMode = false;
  // Nothing here sets this back, so a caller that goes on to run single reports has to do it.
  r.ReportPackageMode = QStringLiteral("Y");
  r.ReportOutputMode = core::AppSettings().Value(QStringLiteral("Web Display")) == QLatin1String("1")
                           ? reports::OUTPUT_EXPLORER
                           : reports::OUTPUT_BROWSER;
  BuildPackageReports();
  if (pool::state().ContestServerMode && !core::Stopped()) WriteContestStyleAsp();
}

}  // namespace

// Created on first use and handed out by reference, so a change made by a caller holds for later
// style files in the same run.
ContestHover& contestHover() {
  static ContestHover hover;
  return hover;
}

void GenerateWebSite() {
  core::Status failed;
  try {
    BuildSite();
    // The answer is for one build only. An exception skips this line, which is why the failure
    // path below clears it again.
    reports::state().EntryPageLeftOut = false;
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler has to stand before the general one.
    failed = core::Status::Error(7, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    failed = core::Status::Error(5, QString::fromLocal8Bit(e.what()));
  }
  // Without an exception the abort letter stays as the build left it.
  if (failed.ok()) return;
  reports::state().EntryPageLeftOut = false;
  core::ShowError(QStringLiteral("Error trying to generate the web site.\n\n") + core::ErrorTail(failed));
  core::state().AbortRequested = QStringLiteral("Y");
}

QByteArray ContestStyleAsp() {
  const pool::State& pool = pool::state();
  const pool::ReportRecord& report = pool.Report;
  // Must come before the rules are read further down.
  reports::BuildStyleRules();
  // The text colour of odd data rows serves for the pick links in all their plain states.
  const QString colour =
      reports::HtmlColorValue(pool, report.Int(u"DataOddForeColor"), report.Int(u"DataOddForeColorCustom")).trimmed();
  const auto plain = [&colour](const char* selector) {
    return QLatin1String(selector) + QStringLiteral(" {color: ") + colour + QStringLiteral("; text-decoration: none;}");
  };
  QStringList lines = {QStringLiteral("<style type=text/css>"), QStringLiteral("<!--"), plain("A.pick:visited"),
                       plain("A.pick:link")};
  const ContestHover& hover = contestHover();
  // Hover comes after visited and link and before active, because among CSS rules of equal weight
  // the later one wins.
  if (hover.On) {
    lines << QStringLiteral("A.pick:hover {COLOR: ") + reports::HtmlColorValue(pool, hover.ColorChoice, hover.CustomColor) +
                 QStringLiteral("; text-decoration: none;FONT-WEIGHT: ") +
                 core::CssBoldWord(hover.Bold ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral(";FONT-STYLE: ") +
                 core::CssItalicWord(hover.Italic ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral("}");
  } else {
    lines << plain("A.pick:hover");
  }
  lines << plain("A.pick:active") << QStringLiteral("A.pick {position:relative;}")
        << QStringLiteral("   SELECT {FONT-SIZE: xx-small}") << QStringLiteral("   OPTION.NoPickMade {COLOR: red}");
  static const char* const kClasses[] = {
      ".message", ".error", ".title", ".title:link", ".title:hover", ".title:visited", ".subtitle", ".asoftitle",
      "TH", ".oddrow", ".evenrow", ".datatable", ".footer", ".links", "A:visited", "A:hover", "A:link", ".topnav",
      "A.topnav:hover", ".instructions", ".tiebreak", ".scoring", ".comments", ".playerheading", ".playerdata",
      ".playerdatainput", ".btn", ".oddcorrectpick", ".oddwrongpick", ".oddnotplayed", ".oddtie", ".evencorrectpick",
      ".evenwrongpick", ".evennotplayed", ".eventie"};
  const reports::StyleRules& rules = reports::styleRules();
  // Line ends at the end of a rule are trimmed, since the join below adds its own.
  for (const char* selector : kClasses) lines << core::TrimRight(rules.Rule(QLatin1String(selector)));
  lines << QStringLiteral("-->") << QStringLiteral("</style>");
  return core::ToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void WriteContestStyleAsp() {
  const QString folder = pool::state().Setup.Text(u"ReportWebDefaultDir").trimmed();
  // The text is complete before the file is opened, so a failure in building it leaves an existing
  // style.asp alone.
  const QByteArray text = ContestStyleAsp();
  const core::Status written = core::WriteFileSafely(core::JoinPath(folder, QStringLiteral("style.asp")),
                                                     [&text](QIODevice& out) { return core::WriteAll(out, text); });
  if (written.ok()) return;
  core::ShowError(QStringLiteral("Error trying to generate the Contest Server files.\n\n") + core::ErrorTail(written));
  // A failed style file counts as a failed build, even though the pages are already written.
  core::state().AbortRequested = QStringLiteral("Y");
}

void InstallWebSiteServices() {
  core::Services& sv = core::services();
  sv.GenerateWebSite = &GenerateWebSite;
  sv.BuildPackageReports = &BuildPackageReports;
  reports::WebHooks& hooks = reports::webHooks();
  // Report code calls the navigation bar and the game pages through these hooks.
  hooks.WriteNavigationBar = &WriteNavigationBar;
  hooks.WriteGameInfoPage = &WriteGameInfoPage;
  reports::RegisterReportWriter(QStringLiteral("WS"), &WriteHomePageBody);
}

}  // namespace website
