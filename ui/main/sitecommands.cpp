/*
 * Runs the web site build or upload and the export of e-mail addresses. BuildWebSite clears two
 * flags in the core state, lets the dialog or a silent run set them, and branches to
 * UploadSiteFiles or BuildSite. Both describe the job to the upload code through fields of the
 * shared reports state and reset the upload flags afterwards, so that a later report is not taken
 * for a site. ExportEmailAddresses builds its line with EmailAddressLine and passes it through the
 * shared export file.
 */
#include "ui/main/sitecommands.h"

#include <QFileInfo>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/mailaddress.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "reports/state.h"
#include "ui/main/frmMain.h"
#include "web/forms/frmWebSite.h"
#include "web/site/package.h"

namespace ui_main {
namespace {


// The files of the site as they are: the upload offer sends every page of the site folder
// that a build puts in place.
void UploadSiteFiles() {
  // Without an existing site folder there is nothing to send, so the check comes before any shared
  // report field is changed.
  const pool::State& pool = pool::state();
  const QString folder = pool.Setup.Text(u"ReportWebDefaultDir").trimmed();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    core::ShowMessage(QStringLiteral("The web site folder location could not be found which means you probably have not "
                                     "created the web site yet.  You must do this first before you can upload the files."),
                      core::kInfo);
    return;
  }
  reports::State& r = reports::state();
  r.ReportTitle = QStringLiteral("Web Site Files");
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  // A pattern, not a single file: with the extension ".htm" it ends in "*.htm".
  r.UploadFileSpec = core::JoinPath(folder, QStringLiteral("*") + reports::HtmlExtension(pool));
  // The manager asked for the upload: no setting is consulted.
  r.WebSiteBuild = true;
  r.FtpFilesOnly = true;
  r.UploadLeftOut = website::SiteUploadLeftOut();
  if (reports::runHooks().OfferFtpUpload) reports::runHooks().OfferFtpUpload(0);
  r.WebSiteBuild = false;
  r.FtpFilesOnly = false;
  r.UploadLeftOut.clear();
}

void BuildSite() {
  core::State& c = core::state();
  reports::State& r = reports::state();
  // AbortRequested goes in as "N" and carries the result back. Only "W" leads on to the upload
  // offer and the display; any other value goes straight to resetting the package mode.
  reports::StartReportGeneration(pool::state().ContestServerMode ? QStringLiteral("Building Contest Server Site")
                                                                 : QStringLiteral("Building Web Site"));
  if (c.AbortRequested == QLatin1String("W")) {
    if (reports::runHooks().RefreshReportWindows) reports::runHooks().RefreshReportWindows();
    // The upload offer asks about the site, by the site's own setting, and sends only what
    // this build put in place.
    r.WebSiteBuild = true;
    r.UploadLeftOut = website::SiteUploadLeftOut();
    // The page or its folder is opened here only when the upload step has not already launched it.
    const bool launched = reports::UploadedAndLaunched(r.PagePath);
    r.WebSiteBuild = false;
    r.UploadLeftOut.clear();
    if (!launched) {
      if (r.ReportOutputMode == reports::OUTPUT_EXPLORER) {
        reports::ExploreReportFolder();
      } else {
        core::OpenInBrowser(r.PagePath);
      }
    }
  }
  r.ReportPackageMode = QStringLiteral("N");
}

}  // namespace

void BuildWebSite() {
  core::State& c = core::state();
  c.BuildingWebSite = false;
  c.SiteUploadOnly = false;
  // A silent run has nobody to answer a dialog, so it asks for the build itself. Otherwise both
  // flags are still false here, and unless the dialog sets BuildingWebSite neither branch below
  // runs.
  if (c.RunMode == core::RUN_SCHEDULE_SILENT) {
    c.BuildingWebSite = true;
  } else {
    web_forms::frmWebSite dialog(MainWindow());
    dialog.exec();
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  c.AbortRequested = QStringLiteral("N");
  if (c.BuildingWebSite && c.SiteUploadOnly) {
    UploadSiteFiles();
  } else if (c.BuildingWebSite) {
    BuildSite();
    // An unattended build that made nothing is a failed job, not a finished one.
    if (c.RunMode != core::RUN_NORMAL && c.AbortRequested == QLatin1String("Y")) c.ScheduledJobFailed = true;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  c.BuildingWebSite = false;
  c.SiteUploadOnly = false;
}

QString EmailAddressLine(const pool::State& pool, const QString& separator) {
  const int field = pool.Setup.Int(u"RouteUsing");
  const pool::PlayerTable& players = pool.Players;
  QString line;
  // Only 0 to 3 name a player field; any other value gives an empty line.
  if (field < 0 || field > 3) return {};
  // Players are stored from row 1. The second test keeps the loop inside the table if the count is
  // larger than its rows.
  for (int row = 1; row <= pool.PlayerCount && row < players.Rows(); ++row) {
    if (players.PlayersRoute[row] != QLatin1String("Y")) continue;
    const QString address = poolops::RoutedAddress(pool, row);
    if (address.isEmpty()) continue;
    // The first address is taken as it is; later ones follow the separator and a blank, so A and B
    // with ";" give "A; B".
    line = line.isEmpty() ? address : line.trimmed() + separator + QLatin1Char(' ') + address;
  }
  return line;
}

void ExportEmailAddresses() {
  const pool::State& pool = pool::state();
  // The value 4 stands for no routing and gets its own message, since the empty line it would
  // produce means something else below: that no player has an address.
  if (pool.Setup.Int(u"RouteUsing") == 4) {
    core::ShowMessage(QStringLiteral("You have not specified which player information field represents E-mail ID's.\n\n"
                                     "You can set this up from the Players tab of the Options window."),
                      core::kInfo);
    return;
  }
  const QString line = EmailAddressLine(pool, core::AppSettings().Value(QStringLiteral("Mail Char")));
  if (line.isEmpty()) {
    core::ShowMessage(QStringLiteral("There are no players with E-Mail ID's."), core::kInfo);
    return;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  reports::State& r = reports::state();
  // The flag is reset first because it is the only sign of failure from the next two steps: it is
  // tested after the file is chosen and again after it is opened.
  r.FileDialogFailed = QStringLiteral("N");
  if (!reports::runHooks().ChooseExportFile) return;
  reports::runHooks().ChooseExportFile(QStringLiteral("txt"));
  if (r.FileDialogFailed == QLatin1String("Y")) return;
  reports::OpenExportFile(false);
  if (r.FileDialogFailed == QLatin1String("Y")) return;
  reports::exportFile().WriteLine(line);
  // The exported file is opened for the user only when it was closed successfully.
  if (!reports::CloseExportFile()) return;
  reports::OpenExportedFile();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace ui_main
