#pragma once
// The main window's side of the pool file: New, Open, Save, Save As, Close and Backup, the
// recent files, the question whether to save a changed pool that every command replacing
// the pool asks first, and the opening of a pool chosen in the Pool Organizer or written by
// the pool wizard. Reading and writing the file is the pool lifecycle's work.
#include <QString>

namespace ui_main {

// PoolChanged "Y", or pairings edited in the Pairings window and not saved yet.
bool PoolIsChanged();

// Asks "Save changes to <pool>?" and saves on Yes; SaveCancelled "Y" tells the caller to
// stop (Cancel, a cancelled Save As, or a save that failed).
void PromptSaveChanges();

// The Open dialog's filter, "Pool Files (*.bk)|*.bk|All Files (*.*)|*.*", which the Pool
// Organizer's Add Pool uses too.
QString PoolFileFilter();

void NewPoolCommand();
void ClosePoolCommand();
void OpenPoolCommand();
void SavePoolCommand();
void SaveAsCommand();
void BackupCommand();

// The recent files from their four settings, oldest first so the list keeps its order.
void LoadRecentFilesMenu();
// A recent-files item: its caption ("&n " + path).
void OpenRecentFile(const QString& caption);

// The pool of MainState OrganizerPoolPath / MiniPoolPath.
void OpenOrganizerPool();
void OpenMiniPool();

// The common file dialogs and the folder browser behind the core's RunFileDialog and
// BrowseForFolder services, and the save question behind PromptSaveChanges / PoolIsChanged.
void InstallDialogServices();

}  // namespace ui_main
