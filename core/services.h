#pragma once
// Services that libraries above the core provide to it. The core calls them through
// these hooks, so dependencies keep pointing one way; the program (or a test) installs
// each hook when the library that owns it is linked. An empty hook does nothing.
#include <QString>
#include <functional>
#include <optional>

namespace core {

class BracketLookTarget;

// What a common file dialog is asked to show (action 1 open, 2 save).
struct FileDialogRequest {
  int Action = 1;
  QString Title;
  QString Filter;  // "Description|pattern|Description|pattern"
  int FilterIndex = 1;
  QString DefaultExtension;
  QString Folder;
  QString FileName;
  bool OverwritePrompt = false;
  // An open dialog that takes several files; when more than one is chosen, the answer is
  // the folder and then each file name, separated by NUL characters.
  bool MultiSelect = false;
};

struct Services {
  // Start-up steps run by ContinueStartup, in this order.
  std::function<void()> MigrateSettings;
  std::function<void()> ReadSettingsAtStartup;
  std::function<void()> LoadCustomWebSites;
  std::function<void()> LoadFtpTransferTypes;
  std::function<void()> InitColorTables;
  std::function<void()> LoadMainWindow;

  // The main window's load, after the start-up pool: the jobs of a scheduled run.
  std::function<void()> RunScheduledJobs;

  // A value of the open pool (a record member by its name) or of the report being
  // produced ("ReportCode", "StandingsKind", "ReportPackageMode"); "" when none.
  std::function<QString(const QString& name)> PoolValue;
  // The report page file name of a base name (prefix + base + postfix of the pool).
  std::function<QString(const QString& base)> ReportFileName;
  // The history file name of the current tournament template.
  std::function<QString()> TemplateHistoryFileName;
  // Stores a value into a member of the open pool's records by its name; an array element
  // is named "Member(i)" (PoolValue reads the same names). "PoolChanged" is the changed flag.
  std::function<void(const QString& name, const QString& value)> SetPoolValue;

  // The long jobs the working window runs (core::RunQueuedJob chooses one).
  std::function<void(const QString& mode)> SavePool;
  std::function<void()> GenerateWebSite;
  std::function<void()> GenerateReports;
  std::function<void()> BuildPackageReports;
  // Shows the working window modally; it runs the queued job and closes when it is over.
  std::function<void()> ShowWorkingWindow;
  // Standings for every player (CalcScope "G", CalcPlayer 0), then the baseline step.
  std::function<void()> CalculateStandings;
  // Shows the progress window modally; its timer runs CalculateStandings.
  std::function<void()> ShowProgressWindow;

  // The open pool's file steps and the windows they reach.
  // Replaces each of the report record's fonts that is not installed (with its message).
  std::function<void()> ValidateReportFonts;
  // Shows or hides the main window's "Post..." button.
  std::function<void(bool shown)> ShowPostButton;
  // The main window after the pool changed: "OPEN" (history menus, refresh, player count,
  // player tree, bracket view cleared), "NEW" (the same after a new pool), "RECENT" (the
  // recent-files menu, from the four "Recent File" settings).
  std::function<void(const QString& what)> RefreshMainWindow;
  // A common file dialog; the chosen path, or nothing when it was cancelled.
  std::function<std::optional<QString>(const FileDialogRequest& request)> RunFileDialog;
  // The folder browser with its prompt; "" when cancelled.
  std::function<QString(const QString& prompt)> BrowseForFolder;
  // The Install window, modal, copying the files of a mode ("B": the pool file) into the
  // destination folder; false when the copying was stopped.
  std::function<bool(const QString& mode, const QString& destination)> ShowInstallWindow;
  // The database side of a save in mode "DB": opens the database, saves the records and
  // players, closes it; sets the pool's DatabaseFailed / core DatabaseCancelled.
  std::function<void()> SavePoolToDatabase;
  // A web theme's colour for a theme, the current colour, a style and a background flag.
  std::function<qint32(int theme, qint32 current, int style, const QString& flag)> ThemeColorValue;

  // The main window as the Preferences dialog changes it.
  // Shows or hides the tool bar and checks MNU_View_Toolbar to match.
  std::function<void(bool shown)> ShowToolBar;
  // The tool bar's buttons: 0 raised, 1 flat.
  std::function<void(int style)> SetToolBarStyle;
  // Shows or hides the status bar and checks MNU_View_StatusBar to match.
  std::function<void(bool shown)> ShowStatusBar;
  // Gives the main window the preferred font of the settings again.
  std::function<void()> RefontMainWindow;
  // The bracket display that the appearance settings act on; nullptr when there is none.
  std::function<BracketLookTarget*()> BracketDisplay;
  // The main window's GridMode ("Results", "Picks", ...).
  std::function<QString()> GridMode;
  // Draws the current player's picks again, as a click on the current player's tree node does.
  std::function<void()> RedrawCurrentPlayerPicks;
  // Enables the main window's new-user timer, which starts the new-pool wizard.
  std::function<void()> StartNewUserTimer;

  // The steps of a scheduled job. An empty BuildWebSite or RunReportPackage cannot do the
  // job, so the scheduled run counts it as failed.
  // The main window's "Update..." command: downloads this season's bracket template and
  // loads its results; true when results were loaded (ResultsLastUpdateDate then holds the
  // template's date).
  std::function<bool()> UpdateBracket;
  // Builds the pool's web site (no dialog in a silent run) and uploads it when the pool asks.
  std::function<void()> BuildWebSite;
  // The report package with the output "Report Default" chooses; outputFilePath is the
  // PDF file of PDF output and the file a mail attaches.
  std::function<void(const QString& outputFilePath)> RunReportPackage;
  // Hangs up open dial-up connections, logging what it does.
  std::function<void()> HangUpConnections;
  // Unloads the main window, which ends the program.
  std::function<void()> UnloadMainWindow;

  // Steps of other windows that the main window's glue runs.
  // Shows, hides and captions the menus by the pool's format and season settings.
  std::function<void()> UpdatePoolTypeMenus;
  // Rebuilds the mail-filter menu items from the pool's filters.
  std::function<void()> FillMailFilterMenu;
  // The print control's options for the open pool.
  std::function<void()> SetPrinterOptions;
  // The standings window, modally, after a calculation that was not aborted.
  std::function<void()> ShowStandingsWindow;
  // The game summary window for a game: modal, or only loaded (its load does the work).
  std::function<void(int game, bool modal)> ShowGameInfo;
  // Runs the report of a two-letter code ("ST" the standings of the current standings kind),
  // delivered to the output the manager chooses or the stored default.
  std::function<void(const QString& reportCode)> RunReport;

  // The main window's question whether to save the changed pool (Yes / No / Cancel); the
  // pool's SaveCancelled "Y" tells the caller to stop.
  std::function<void()> PromptSaveChanges;
  // The open pool has unsaved changes, or the Pairings window holds unsaved edits.
  std::function<bool()> PoolIsChanged;

  // Online services.
  // Fetches a file of a kind into FILE_TEMP_FTP ("TEMPLATE": this season's bracket template
  // of the open pool's template); false when the download failed, after the service has
  // said so. Empty: nothing can be downloaded.
  std::function<bool(const QString& kind)> DownloadFromSite;
  // Uploads a file by FTP with the open pool's FTP settings under a title; always: no report
  // destination is needed. False when the upload failed, after the service has said so.
  std::function<bool(const QString& title, const QString& path, bool always)> OfferFtpUpload;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const Services& h, Visit&& visit) {
  visit("MigrateSettings", h.MigrateSettings);
  visit("ReadSettingsAtStartup", h.ReadSettingsAtStartup);
  visit("LoadCustomWebSites", h.LoadCustomWebSites);
  visit("LoadFtpTransferTypes", h.LoadFtpTransferTypes);
  visit("InitColorTables", h.InitColorTables);
  visit("LoadMainWindow", h.LoadMainWindow);
  visit("RunScheduledJobs", h.RunScheduledJobs);
  visit("PoolValue", h.PoolValue);
  visit("ReportFileName", h.ReportFileName);
  visit("TemplateHistoryFileName", h.TemplateHistoryFileName);
  visit("SetPoolValue", h.SetPoolValue);
  visit("SavePool", h.SavePool);
  visit("GenerateWebSite", h.GenerateWebSite);
  visit("GenerateReports", h.GenerateReports);
  visit("BuildPackageReports", h.BuildPackageReports);
  visit("ShowWorkingWindow", h.ShowWorkingWindow);
  visit("CalculateStandings", h.CalculateStandings);
  visit("ShowProgressWindow", h.ShowProgressWindow);
  visit("ValidateReportFonts", h.ValidateReportFonts);
  visit("ShowPostButton", h.ShowPostButton);
  visit("RefreshMainWindow", h.RefreshMainWindow);
  visit("RunFileDialog", h.RunFileDialog);
  visit("BrowseForFolder", h.BrowseForFolder);
  visit("ShowInstallWindow", h.ShowInstallWindow);
  visit("SavePoolToDatabase", h.SavePoolToDatabase);
  visit("ThemeColorValue", h.ThemeColorValue);
  visit("ShowToolBar", h.ShowToolBar);
  visit("SetToolBarStyle", h.SetToolBarStyle);
  visit("ShowStatusBar", h.ShowStatusBar);
  visit("RefontMainWindow", h.RefontMainWindow);
  visit("BracketDisplay", h.BracketDisplay);
  visit("GridMode", h.GridMode);
  visit("RedrawCurrentPlayerPicks", h.RedrawCurrentPlayerPicks);
  visit("StartNewUserTimer", h.StartNewUserTimer);
  visit("UpdateBracket", h.UpdateBracket);
  visit("BuildWebSite", h.BuildWebSite);
  visit("RunReportPackage", h.RunReportPackage);
  visit("HangUpConnections", h.HangUpConnections);
  visit("UnloadMainWindow", h.UnloadMainWindow);
  visit("UpdatePoolTypeMenus", h.UpdatePoolTypeMenus);
  visit("FillMailFilterMenu", h.FillMailFilterMenu);
  visit("SetPrinterOptions", h.SetPrinterOptions);
  visit("ShowStandingsWindow", h.ShowStandingsWindow);
  visit("ShowGameInfo", h.ShowGameInfo);
  visit("RunReport", h.RunReport);
  visit("PromptSaveChanges", h.PromptSaveChanges);
  visit("PoolIsChanged", h.PoolIsChanged);
  visit("DownloadFromSite", h.DownloadFromSite);
  visit("OfferFtpUpload", h.OfferFtpUpload);
}


Services& services();

// Convenience readers over the hooks.
QString PoolValue(const QString& name);
void SetPoolValue(const QString& name, const QString& value);

}  // namespace core
