#pragma once
// The steps of other floors that a report run calls: the windows that choose a run's
// output, the export, mail and upload services, the report windows to refresh. The
// program installs them; an empty hook does nothing (a dialog that is not there changes
// nothing), except where noted. The page engine comes in through reports/paper.h.
#include <QString>
#include <functional>
#include <optional>

namespace reports {

struct RunHooks {
  // The Report Selection dialog, modal: sets ReportOutputMode, ReportTitle and the
  // report's title member by the button pressed, or AbortRequested "Y" on Cancel.
  std::function<void()> ShowReportSelection;
  // Repaints the main window after a dialog closed.
  std::function<void()> RepaintMainWindow;

  // The export set-up of a run: leaves ExportAborted "N" and the export file open when the
  // export can go ahead. Not installed: no export ("Y").
  std::function<void(const QString& reportCode)> StartExportFile;
  // The Export Properties dialog for ExportReportCode: the chosen fields, or ExportAborted "Y".
  std::function<void()> ShowExportProperties;
  // The "Save Export File As" dialog for an extension ("txt", "xml", "xls"): ChosenFilePath
  // and ReportOutputPath, or FileDialogFailed "Y".
  std::function<void(const QString& extension)> ChooseExportFile;

  // The "Player Picks Mailing" dialog: the pool's MailPicks ("A" or "S") and its "Only
  // Players With Picks" choice, or AbortRequested "Y" on Cancel.
  std::function<void()> ShowMailPicksDialog;
  // The mail message window, modal: the trimmed text, or nothing when it was cancelled.
  std::function<std::optional<QString>()> ShowMailMessage;
  // Sends a mailing ("REPORT" for a report run); a failure sets MailMapiFailed or
  // MailSmtpFailed to "Y".
  std::function<void(const QString& purpose, const QString& deployMode)> SendPlayerMail;
  // Offers the upload of UploadFileSpec (kind 0 for a report); true only when it completed.
  std::function<bool(int kind)> OfferFtpUpload;
  // After a written run: the Champions Summary ("SU") or History ("TH") window, when shown.
  std::function<void()> RefreshReportWindows;

  // The hosted service, for the package page's link to the hosted entry page: whether the
  // hosted-service account verifies (after the account dialog once; it says why not), and
  // the address of the pool's hosted entry page for a pool id. Not installed: no account.
  std::function<bool()> RequireAccount;
  std::function<QString(const QString& poolId)> HostedEntryUrl;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const RunHooks& h, Visit&& visit) {
  visit("ShowReportSelection", h.ShowReportSelection);
  visit("RepaintMainWindow", h.RepaintMainWindow);
  visit("StartExportFile", h.StartExportFile);
  visit("ShowExportProperties", h.ShowExportProperties);
  visit("ChooseExportFile", h.ChooseExportFile);
  visit("ShowMailPicksDialog", h.ShowMailPicksDialog);
  visit("ShowMailMessage", h.ShowMailMessage);
  visit("SendPlayerMail", h.SendPlayerMail);
  visit("OfferFtpUpload", h.OfferFtpUpload);
  visit("RefreshReportWindows", h.RefreshReportWindows);
  visit("RequireAccount", h.RequireAccount);
  visit("HostedEntryUrl", h.HostedEntryUrl);
}

RunHooks& runHooks();

// Installs what this library serves to the core: the report jobs of the working window
// (GenerateReports), RunReport of a report command, ReportFileName and ThemeColorValue,
// and the run's values that PoolValue answers ("ReportCode", "StandingsKind",
// "ReportPackageMode"); and to report runs the export set-up and the writers built here.
// Call it after the pool's services are installed.
void InstallReportServices();

}  // namespace reports
