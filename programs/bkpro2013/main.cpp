// bkpro2013: the pool manager.
#include <QApplication>
#include <QTimer>

#include "platform/forms/pagepreview.h"
#include "collect/db/mapping.h"
#include "print/paperpage.h"
#include "print/forms/reportwindows.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "core/forms/Progress.h"
#include "core/forms/Splash.h"
#include "core/forms/frmMessage.h"
#include "core/forms/frmWorking.h"
#include "core/forms/qtfeedback.h"
#include "mainglue/mainglue.h"
#include "platform/fonts.h"
#include "online/forms/frmInet.h"
#include "online/account.h"
#include "online/entrypage.h"
#include "online/ftp.h"
#include "core/migration.h"
#include "schedrun/scheduledrun.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/websites.h"
#include "poolops/lifecycle.h"
#include "poolops/templatesync.h"
#include "pool/state.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "scoring/services.h"
#include "scoring/standingssteps.h"
#include "ui/main/filecommands.h"
#include "ui/main/fontcheck.h"
#include "ui/main/frmMain.h"
#include "ui/entry/poolviews.h"
#include "ui/main/playercommands.h"
#include "setup/pooltype.h"
#include "setup/templates.h"

namespace {

void InstallServices() {
  core::Services& sv = core::services();
  sv.MigrateSettings = &core::MigrateSettings;
  sv.ReadSettingsAtStartup = &core::ReadSettingsAtStartup;
  sv.LoadCustomWebSites = &core::LoadCustomWebSites;
  sv.LoadMainWindow = &ui_main::LoadMainWindow;
  sv.ShowWorkingWindow = &core_forms::ShowWorkingWindow;
  sv.ShowProgressWindow = &core_forms::ShowProgressWindow;
  pool::InstallPoolServices();
  reports::InstallReportServices();
  print::InstallPaperPage();
  print_forms::InstallReportWindows();
  reportsettings_forms::InstallReportSetup();
  platform_forms::InstallPrintSupport();
  ui_main::playerHooks().RunReport = [](const QString& code) { reports::RunReportCommand(code); };
  reports::runHooks().RepaintMainWindow = [] {
    if (ui_main::frmMain* window = ui_main::MainWindow()) window->repaint();
  };
  reports::runHooks().ShowMailMessage = []() -> std::optional<QString> {
    core_forms::frmMessage message(ui_main::MainWindow());
    message.exec();
    if (core::state().AbortRequested == QLatin1String("Y")) return std::nullopt;
    return message.Text();
  };
  reports::runHooks().RequireAccount = &online::RequireAccount;
  reports::runHooks().HostedEntryUrl = &online::HostedEntryUrl;
  poolops::InstallPoolOpsServices();
  sv.SavePoolToDatabase = &collect::SaveDatabaseCopy;
  poolops::InstallTemplateSyncServices();
  ui_main::InstallDialogServices();
  ui_main::InstallReportFontCheck();
  setup::InstallTemplateServices();
  setup::InstallPoolTypeServices();
  scoring::InstallScoringServices();
  scoring::InstallStandingsSteps();
  glue::InstallMainGlueServices();
  ui_entry::InstallPoolViewServices();
  schedrun::InstallScheduledRunServices();
  sv.LoadFtpTransferTypes = &online::LoadFtpTransferTypes;
  sv.HangUpConnections = &online::HangUpConnections;
  online_forms::InstallOnlineWindows();
  // The main window may be hidden (a silent run), so its closing alone does not end the loop.
  sv.UnloadMainWindow = [] {
    if (ui_main::frmMain* window = ui_main::MainWindow()) window->close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(core::kProgramTitle);
  QApplication::setQuitOnLastWindowClosed(true);
  platform::InstallCompatibleFonts();
  core_forms::InstallQtFeedback();
  InstallServices();

  core::ReadCommandLine(core::CommandLineFromArguments(app.arguments().mid(1)));
  if (!core::CheckTemplateFile()) return 1;

  auto* splash = new core_forms::Splash;
  if (core::state().RunMode != core::RUN_SCHEDULE_SILENT) splash->show();
  return app.exec();
}
