#pragma once
// The pool lifecycle: exactly one pool is open, read from a file or new and untitled.
// Opening, the new pool, saving in its five modes (with the bracket template's second
// copy, the players' network copy and the database save), Save As, the recent files,
// the start-up pool and the backup. Outcomes are in core StepFailed and the pool state.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/services.h"
#include "core/status.h"

namespace pool {
struct State;
}

namespace poolops {

// The home-on-bottom variant of a posted bracket template: swaps home and away sides in
// the pool; a second call restores it. Set where that step is linked.
struct LifecycleSteps {
  std::function<void(pool::State&)> BuildHomeAwayVariant;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const LifecycleSteps& h, Visit&& visit) {
  visit("BuildHomeAwayVariant", h.BuildHomeAwayVariant);
}
LifecycleSteps& lifecycleSteps();

// Opens the pool at path. On success PoolFilePath is path and callers add it to the recent
// files; when the file cannot be opened the pool in memory and PoolFilePath stay as they
// were; a failure while reading leaves a new untitled pool.
void OpenPool(const QString& path);
// Replaces the open pool by an untitled new pool.
void NewPool();
// Saves the open pool to PoolFilePath in mode "NORMAL", "TEMP", "DB", "MINIWITHPLAYERS" or
// "MINIWITHOUTPLAYERS". A save that writes the pool whole ("NORMAL" and Save As) then does
// the marks its entries' sources wait for (MarkSourceAfterSave).
void SavePool(const QString& mode);
// Has the source of entries just imported into the open pool marked (carry) once the pool is
// saved with them: right after its next whole save, never when it is given up unsaved (another
// pool opened or a new one, the program ended). A mark of the same key ("" for none) that
// still waits is replaced.
void MarkSourceAfterSave(const QString& key, std::function<void()> carry);
// The files a save would write over that another program changed since this one read them:
// the pool file, and (plainSave: a save that also writes the files kept beside it) a side
// file this program changed too; a side file only the other program changed is not written.
QStringList SavedElsewhere(bool plainSave);
// Before a save writes over what another program saved: a window asks whether to save over
// it (Yes: true), keep that program's file and open it again, or save under another name
// (both false, the save done or not); the tool and a scheduled or test run refuse with a
// word (false, StepFailed "Y"), leaving the file as that program saved it. True when
// nothing was changed elsewhere.
bool SettleSavedElsewhere(bool plainSave);
// Whether opening a pool in a window marks it open (core/openmark.h) and says when another
// window has it open. The pool manager's program turns it on; tests that open a pool and
// then start the programs on it leave it off.
void MarkOpenPools(bool on);
// Marks path ("" for none) as the pool open here; true when another window had it open.
bool MarkPoolOpen(const QString& path);
// Asks for a file name and saves there in mode "NORMAL"; SaveCancelled tells whether the
// user went through. A save that fails keeps the previous PoolFilePath.
void SavePoolAs();
// Puts a path (an entry: three blanks and the path) at the top of the recent files.
void AddRecentFile(const QString& entry);
// The four recent files, "Recent File1" .. "Recent File4".
QStringList RecentFiles();
// Runs a file dialog for file kind 1..9 (action 1 open, 2 save) from its remembered folder
// and remembers the chosen file's folder; nothing when cancelled or no name was chosen.
std::optional<QString> ShowFileDialog(core::FileDialogRequest& request, int kind, int action);
// The folder setting remembered for file kind 1..9; "" for any other kind.
QString RememberedFolderSetting(int kind);

// The files kept beside a pool file: its memory of processed entries and its stopped mailing.
QStringList SideFilesOf(const QString& poolFile);
// Settles the side files that ended processes held beside the pool file (core::SettleHeldFiles):
// back under their names while the pool is the one they were held for, else removed. A file
// standing under such a name gives way only where it is a Save As record that does not count
// (IsSaveAsRecordFor). A held file that fails its check is set aside, and the manager told
// which side file it held, as for that side file damaged; where that side file stands, that
// an earlier copy of it was set aside and the file in place is used. Run as the pool opens,
// after each save and after a backup.
void SettleHeldSideFiles(const QString& poolFile);
// The word for a damaged held copy of a side file that stands (setAsidePath "" when it could
// not be moved).
QString HeldCopySetAsideNotice(const QString& side, const QString& setAsidePath);

void OpenStartupPool();
void BackupPool();
// Writes the players' copy of the pool file ("network.dat", secrets blanked) into the
// network folder.
void CopyToNetworkFolder();
// The players' copy of a pool file: its bytes with the manager's secrets blanked, written
// whole to target.
core::Status WritePlayersPoolCopy(const QString& poolFile, const QString& target);
void CheckNetworkFolder();
// ContestServerMode from the pool's ContestServer, and the Tournament menu's "Contest
// Server..." item shown or hidden (RefreshMainWindow "CONTEST ON" / "CONTEST OFF").
void ShowContestServerMenu();

// The lifecycle's hooks in the core (SavePool, also the working window's database save)
// and its home-on-bottom step.
void InstallPoolOpsServices();

}  // namespace poolops
