/*
 * Connects the pool manager's parts by filling the slots of shared hook structs, so that a caller
 * needs only the slot and not the function that answers it. InstallPoolManagerEngine() fills the
 * slots of the logic code; InstallPoolManagerServices() runs it first and then adds the windows,
 * the menu actions and the mail dialogs. Lambdas that need the main window look it up when they
 * are called, because it is loaded later through one of these same slots. PoolManagerSeams() lists
 * the hook structs as they stand at the moment it is called, so it is of use only after the
 * installing.
 */
#include "programs/bkpro2013/wiring.h"

#include <QCoreApplication>
#include <QTimer>

#include "collect/db/mapping.h"
#include "collect/forms/ChooseImport.h"
#include "collect/forms/Install.h"
#include "collect/webin.h"
#include "core/forms/Prefs.h"
#include "core/forms/Progress.h"
#include "core/forms/frmMessage.h"
#include "core/forms/frmWorking.h"
#include "core/migration.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/websites.h"
#include "mainglue/mainglue.h"
#include "online/account.h"
#include "online/downloads.h"
#include "online/entrypage.h"
#include "online/entrysources.h"
#include "online/forms/frmInet.h"
#include "online/forms/frmMailFilter.h"
#include "online/forms/frmMailPicks.h"
#include "online/maildriver.h"
#include "online/ftp.h"
#include "online/publish.h"
#include "online/request.h"
#include "online/state.h"
#include "platform/forms/pagepreview.h"
#include "platform/printcontrol.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/pairingsources.h"
#include "poolops/templatesync.h"
#include "print/forms/PrintIt.h"
#include "print/forms/reportwindows.h"
#include "print/paperpage.h"
#include "reports/html/webhooks.h"
#include "reports/run/reportcommands.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "schedrun/scheduledrun.h"
#include "scoring/baseline.h"
#include "scoring/services.h"
#include "scoring/standings.h"
#include "scoring/standingssteps.h"
#include "setup/pooltype.h"
#include "setup/templates.h"
#include "setup/tournamenttype.h"
#include "ui/entry/poolviews.h"
#include "ui/main/filecommands.h"
#include "ui/main/fontcheck.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"
#include "ui/main/playercommands.h"
#include "ui/reportsettings/forms/frmReportOptions.h"
#include "ui/main/sitecommands.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "web/entrypage/entrypage.h"
#include "web/forms/frmPackageDeadline.h"
#include "web/site/website.h"

namespace bkpro2013 {

// The slots assigned directly here hold function addresses or a lambda without captures, so those
// functions do not run yet and read the settings or the pool only when a slot is called. An
// assignment replaces what the slot held, so one that stands below an Install call wins over it.
void InstallPoolManagerEngine() {
  core::Services& sv = core::services();
  sv.MigrateSettings = &core::MigrateSettings;
  sv.ReadSettingsAtStartup = &core::ReadSettingsAtStartup;
  sv.LoadCustomWebSites = &core::LoadCustomWebSites;
  sv.LoadFtpTransferTypes = &online::LoadFtpTransferTypes;
  sv.HangUpConnections = &online::HangUpConnections;
  pool::InstallPoolServices();
  poolops::InstallPoolOpsServices();
  sv.SavePoolToDatabase = &collect::SaveDatabaseCopy;
  poolops::InstallTemplateSyncServices();
  setup::InstallTemplateServices();
  setup::InstallPoolTypeServices();
  scoring::InstallScoringServices();
  scoring::InstallStandingsSteps();
  glue::InstallMainGlueServices();
  reports::InstallReportServices();
  reports::runHooks().RequireAccount = &online::RequireAccount;
  reports::runHooks().HostedEntryUrl = &online::HostedEntryUrl;
  online::InstallPublishingServices();
  print::InstallPaperPage();
  schedrun::InstallScheduledRunServices();
  // Each scheduled run finds out afresh which servers answer.
  sv.RunScheduledJobs = [] {
    // The servers noted as silent are kept in online::state(), which lasts as long as the process.
    // Without the clearing, a program left running would carry them from one run into the next.
    // They are cleared once before the run, not between its jobs.
    online::state().SilentServers.clear();
    schedrun::RunScheduledJobs();
  };
  website::InstallWebSiteServices();
  entrypage::InstallEntryPageHooks();
  // Reading a pool checks its report fonts, and a report may be mailed: both belong to the
  // engine, so that pooltool opens and mails as the program does.
  ui_main::InstallReportFontCheck();
  reports::runHooks().SendPlayerMail = &online::SendPlayerMail;
}

// The engine goes in first, so an assignment below replaces the engine's choice wherever both fill
// one slot. The main window is not created here: its loader is only stored, and whoever starts the
// program calls it through core::services().LoadMainWindow.
void InstallPoolManagerServices() {
  InstallPoolManagerEngine();
  core::Services& sv = core::services();
  sv.LoadMainWindow = &ui_main::LoadMainWindow;
  sv.ShowWorkingWindow = &core_forms::ShowWorkingWindow;
  sv.ShowProgressWindow = &core_forms::ShowProgressWindow;
  // The main window may be hidden (a silent run), so its closing alone does not end the loop.
  sv.UnloadMainWindow = [] {
    // With no main window loaded there is nothing to close, but the quit below is still queued.
    if (ui_main::frmMain* window = ui_main::MainWindow()) window->close();
    // The zero timer runs quit() from the event loop, after the code that called this slot has
    // returned. A direct call made before the loop has started would have no effect, while the
    // queued one waits for it.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  platform_forms::InstallPrintSupport();
  print_forms::InstallReportWindows();
  reportsettings_forms::InstallReportSetup();
  online_forms::InstallOnlineWindows();
  sv.FillMailFilterMenu = &online_forms::FillMailFilterMenu;
  online::InstallEntrySources();
  collect_forms::InstallPasteEntryText();
  ui_main::MainHooks& main = ui_main::mainHooks();
  main.CheckForUpdates = &online::CheckForUpdates;
  main.CheckTemplateConfig = [](bool startUp) { online::CheckTemplateConfig(startUp); };
  main.CheckAnnouncements = &online::CheckAnnouncements;
  ui_main::InstallDialogServices();
  sv.ShowInstallWindow = &collect_forms::ShowInstallWindow;
  sv.BuildWebSite = &ui_main::BuildWebSite;
  reportsettings_forms::reportSetupHooks().ShowPackageDeadline = [](reportsettings_forms::frmReportSetup& form) {
    web_forms::ShowPackageDeadline(&form);
  };
  ui_entry::InstallPoolViewServices();
  ui_main::playerHooks().RunReport = [](const QString& code) { reports::RunReportCommand(code); };
  reports::runHooks().RepaintMainWindow = [] {
    // repaint() draws at once, where update() would wait for the event loop, so the window is
    // redrawn even while a long report keeps that loop from running.
    if (ui_main::frmMain* window = ui_main::MainWindow()) window->repaint();
  };
  // Mail to players.
  reports::runHooks().ShowMailPicksDialog = &online_forms::ShowMailPicksDialog;
  // The same function the engine puts into runHooks(), so mail sent from a report and mail sent
  // from the player commands take one path.
  ui_main::playerHooks().SendPlayerMail = &online::SendPlayerMail;
  // The parent window is looked up when the preferences open, since none is loaded yet when this
  // slot is filled.
  online::mailWindows().ShowPreferences = [] { core_forms::ShowPreferences(ui_main::MainWindow()); };
  // Tells a cancelled message from an empty one: nullopt means cancelled, while an empty text
  // comes back as an optional that holds an empty string. A caller has to test the optional and
  // not the text.
  reports::runHooks().ShowMailMessage = []() -> std::optional<QString> {
    core_forms::frmMessage message(ui_main::MainWindow());
    message.exec();
    // The result of exec() is not used; cancelling is read from the program-wide AbortRequested,
    // where "Y" means abort. The test therefore has to follow exec(), and the text is taken while
    // the local dialog still exists.
    if (core::state().AbortRequested == QLatin1String("Y")) return std::nullopt;
    return message.Text();
  };
}

// Each label is the very expression that returns the struct, so a slot found empty can be searched
// for in the code by that name. The list is kept by hand: a new hook struct is left out of the
// census until it gets a line here.
core::SeamCensus PoolManagerSeams() {
  core::SeamCensus census;
  census.Add(QStringLiteral("core::services()"), core::services());
  census.Add(QStringLiteral("reports::runHooks()"), reports::runHooks());
  census.Add(QStringLiteral("reports::webHooks()"), reports::webHooks());
  census.Add(QStringLiteral("reports::reportCommandHooks()"), reports::reportCommandHooks());
  census.Add(QStringLiteral("print::paperHooks()"), print::paperHooks());
  census.Add(QStringLiteral("print_forms::printItHooks()"), print_forms::printItHooks());
  census.Add(QStringLiteral("platform::printSupport()"), platform::printSupport());
  census.Add(QStringLiteral("reportsettings_forms::reportSetupHooks()"), reportsettings_forms::reportSetupHooks());
  census.Add(QStringLiteral("reportsettings_forms::reportOptionsHooks()"), reportsettings_forms::reportOptionsHooks());
  census.Add(QStringLiteral("ui_main::mainHooks()"), ui_main::mainHooks());
  census.Add(QStringLiteral("ui_main::playerHooks()"), ui_main::playerHooks());
  census.Add(QStringLiteral("ui_main::hooks()"), ui_main::hooks());
  census.Add(QStringLiteral("collect::entrySourceHooks()"), collect::entrySourceHooks());
  census.Add(QStringLiteral("scoring::baselineSeams()"), scoring::baselineSeams());
  census.Add(QStringLiteral("scoring::standingsHooks()"), scoring::standingsHooks());
  census.Add(QStringLiteral("setup::tournamentTypeServices()"), setup::tournamentTypeServices());
  census.Add(QStringLiteral("poolops::pairingsSourceSteps()"), poolops::pairingsSourceSteps());
  census.Add(QStringLiteral("poolops::lifecycleSteps()"), poolops::lifecycleSteps());
  census.Add(QStringLiteral("online::windows()"), online::windows());
  census.Add(QStringLiteral("online::mailWindows()"), online::mailWindows());
  return census;
}

}  // namespace bkpro2013
