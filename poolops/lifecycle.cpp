#include "poolops/lifecycle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "bracket/clearing.h"
#include "bracket/damage.h"
#include "bracket/defaults.h"
#include "core/feedback.h"
#include "core/filestamps.h"
#include "core/heldfiles.h"
#include "core/log.h"
#include "core/openmark.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/sidefile.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "core/working.h"
#include "poolops/homeaway.h"
#include "poolops/mailresume.h"
#include "poolops/organizer.h"
#include "pool/entrymemory.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "setup/applytemplate.h"

namespace poolops {
namespace {

using pool::PoolFileAccess;

const QString kReady = QStringLiteral("Ready");

pool::State& P() { return pool::state(); }
void Refresh(const QString& what) {
  if (core::services().RefreshMainWindow) core::services().RefreshMainWindow(what);
}
void ShowPostButton(bool shown) {
  P().PostButtonShown = shown;
  if (core::services().ShowPostButton) core::services().ShowPostButton(shown);
}
bool ModeIs(const QString& mode, const char* word) { return mode == QLatin1String(word); }

// Puts the written pool file in place of the old one. The files a Save As or a backup that
// ended held of the pool it replaced are no longer its.
bool CloseWrittenPoolFile(pool::State& p) {
  if (!pool::ClosePoolFile(p)) return false;
  SettleHeldSideFiles(p.PoolFilePath);
  return true;
}

// Steps 2.1 and 2.2 of a save: the whole file, replacing the old one only once every
// record has been written.
bool WritePoolFile(const QString& mode) {
  pool::State& p = P();
  const int attributes = core::FileAttributes(p.PoolFilePath);
  if (attributes != -1 && (attributes & (1 | 2 | 4)) != 0) {  // read-only, hidden, system
    core::ShowMessage(p.PoolFilePath + QStringLiteral(" is marked as read-only, hidden, or system and cannot be saved."),
                      core::kInfo, core::kMessageTitle);
    core::SetFailed();
    return false;
  }
  const bool ok = pool::OpenPoolFile(p, PoolFileAccess::Write) && pool::WriteSetupRecord(p) &&
                  pool::WritePairingsRecord(p) && pool::WriteReportRecord(p) &&
                  (ModeIs(mode, "MINIWITHOUTPLAYERS") || pool::WritePlayers(p, mode)) && CloseWrittenPoolFile(p);
  if (!ok) pool::AbandonPoolFile();
  return ok;
}

// A file whose players were cut at the limit when it was read keeps the rest only as long
// as it is not saved over; say so first.
bool ConfirmSaveOverCutFile(const QString& mode) {
  pool::State& p = P();
  // A file that could not be read whole (a player cut short) is replaced only when the
  // manager agrees; never in an unattended run.
  if (!ModeIs(mode, "DB") && !core::ConfirmReplacing(p.PoolFilePath).ok()) {
    core::SetFailed();
    return false;
  }
  if (p.PlayersCutAtLimitPath.isEmpty() || ModeIs(mode, "DB") ||
      QFileInfo(p.PlayersCutAtLimitPath) != QFileInfo(p.PoolFilePath)) {
    return true;
  }
  const int answer = core::AskQuestion(
      p.PoolFilePath + QStringLiteral(" holds more than ") + pool::GroupedNumber(pool::PlayerLimit) +
          QStringLiteral(" players and only the first ") + pool::GroupedNumber(pool::PlayerLimit) +
          QStringLiteral(" were loaded.  Saving over it will remove the other players from the file.\n\n"
                         "Do you want to save it anyway?"),
      core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, QStringLiteral("Save Pool"), core::IDNO);
  if (answer != core::IDYES) {
    core::SetFailed();
    return false;
  }
  p.PlayersCutAtLimitPath.clear();
  return true;
}

// Step 2.3: a posted bracket template is also written as its home-on-bottom copy.
void WriteHomeOnBottomCopy(const QString& mode) {
  pool::State& p = P();
  const int type = p.Setup.Int(u"TemplateType");
  if (!p.PostButtonShown || type < 401 || type > 417 || (p.TemplatePosting && p.PostingSecondFile)) return;
  const QString year = p.Setup.Text(u"Year_Of_Tourney").trimmed();
  const QString tail = QStringLiteral("_") + year + QStringLiteral(".bkb");
  const QString original = p.PoolFilePath;
  if (!original.endsWith(tail)) {
    // Without the year's tail the copy's name would be the template's own.
    core::ShowMessage(QStringLiteral("The home-on-bottom copy of ") + original +
                          QStringLiteral(" was not saved because its name does not end with ") + tail +
                          QStringLiteral("."),
                      core::kInfo, core::kMessageTitle);
    return;
  }
  auto& steps = lifecycleSteps();
  if (!steps.BuildHomeAwayVariant) return;
  steps.BuildHomeAwayVariant(p);
  p.Setup.SetText(u"UseHomeAway", QStringLiteral("B"));
  p.PoolFilePath = original.left(original.size() - tail.size()) + QStringLiteral("h") + tail;
  WritePoolFile(mode);
  // Memory and path come back whether or not the copy could be written.
  steps.BuildHomeAwayVariant(p);
  p.Setup.SetText(u"UseHomeAway", QStringLiteral("T"));
  p.PoolFilePath = original;
}

// Mode "DB": the database side through its link, then the setup record's outcome flag
// rewritten in place.
void SaveToDatabase() {
  pool::State& p = P();
  core::state().DatabaseCancelled = false;
  p.DatabaseFailed = false;
  if (core::services().SavePoolToDatabase) {
    core::services().SavePoolToDatabase();
  } else {
    p.DatabaseFailed = true;  // no database link in this build
  }
  if (!pool::OpenPoolFile(p, PoolFileAccess::Rewrite)) return;
  const bool failed = p.DatabaseFailed || (core::state().DatabaseCancelled && core::state().WorkingCancelled);
  p.Setup.SetText(u"DBUpdateFailed", failed ? QStringLiteral("Y") : QStringLiteral("N"));
  const bool ok = pool::WriteSetupRecord(p) && CloseWrittenPoolFile(p);
  if (!ok) pool::AbandonPoolFile();
  if (failed) {
    core::ShowMessage(QStringLiteral("The database was not successfully updated."), core::kInfo, core::kMessageTitle);
  }
}

// The database save as the job of the working window, which then finishes the save.
void RunDatabaseSave() {
  core::State& c = core::state();
  c.DatabaseSaveJob = true;
  c.StatusWindowCaption = QStringLiteral("Saving To Database");
  c.WorkingCancelled = false;
  core::SetMousePointer(core::POINTER_ARROW_HOURGLASS);
  core::RunWorkingJob();
  core::SetMousePointer(core::POINTER_HOURGLASS);
}

// Step 4 of a "NORMAL" save: the database save runs in the working window. True when it
// was started (the working window then finishes the save).
bool OfferDatabaseSave() {
  pool::State& p = P();
  if (p.Setup.Text(u"DatabaseConnector") != QLatin1String("Y")) return false;
  if (p.Setup.Int(u"DBPrompt") == 1 &&
      core::AskQuestion(QStringLiteral("Do you want to save your pool information to the database?"), core::MB_YESNO,
                        QStringLiteral("Save To Database?"), core::IDYES) != core::IDYES) {
    return false;
  }
  RunDatabaseSave();
  return true;
}

// The marks the entries of the saved pool wait for. What they say of their own failures does
// not make the save one that failed: the pool is written.
void CarryOutSourceMarks(pool::State& p) {
  std::vector<pool::State::SourceMark> marks;
  marks.swap(p.SourceMarks);
  core::State& c = core::state();
  const QString failed = c.StepFailed;
  const QString lastError = c.LastErrorText;
  for (const pool::State::SourceMark& mark : marks) {
    if (mark.Carry) mark.Carry();
  }
  c.StepFailed = failed;
  c.LastErrorText = lastError;
}

void FinishSave() {
  core::SetStatusPanel(1, kReady);
  core::State& c = core::state();
  if (c.DatabaseSaveJob) {
    c.DatabaseSaveJob = false;
    core::feedbackUi().ProcessEvents();
  }
}

QString Setting(const QString& name) { return core::AppSettings().Value(name); }

// The folder part of a path (before its last separator), or nothing without one.
std::optional<QString> FolderOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  if (cut < 0) return std::nullopt;
  return path.left(cut);
}

}  // namespace

LifecycleSteps& lifecycleSteps() {
  static LifecycleSteps steps;
  return steps;
}

namespace {
bool& markingOpenPools() {
  static bool on = false;
  return on;
}
// True while a save opens again the file another program saved: the organiser has just
// been told of that program, so another word of it would only repeat him.
bool& reopeningSavedElsewhere() {
  static bool on = false;
  return on;
}
}  // namespace

void MarkOpenPools(bool on) { markingOpenPools() = on; }

bool MarkPoolOpen(const QString& path) {
  if (!markingOpenPools() || core::state().RunMode != core::RUN_NORMAL) return false;
  return core::MarkFileOpen(path);
}

namespace {

// The word for a file kept beside the pool that was set aside unread (core::SetAsideNotice),
// with what its loss means to the pool.
void ShowSetAside(const QString& poolFile, const QString& side, const QString& setAsidePath) {
  const QString meaning =
      side == StoppedMailingPath(poolFile)
          ? StoppedMailingLostMeaning()
          : QStringLiteral("The web entries it remembered as loaded are now held against the players in the pool, as "
                           "for a pool without that file.");
  core::ShowMessage(core::SetAsideNotice(side, setAsidePath, meaning), core::MB_OK | core::MB_ICONINFORMATION,
                    core::kMessageTitle);
}

// Values no pool can hold are read as their none values; the manager is told once which
// records held them (a scheduled run logs it), and the pool counts as changed, so that
// saving it writes the repaired values.
void ReportRepairedValues(pool::State& p) {
  const QStringList repaired = bracket::RepairDamagedValues(p);
  if (repaired.isEmpty()) return;
  p.PoolChanged = QStringLiteral("Y");
  core::ShowMessage(pool::PoolFileTitle(p.PoolFilePath) +
                        QStringLiteral(" held values that no pool can have.  They were read as not played, no "
                                       "pick or none, and saving the pool keeps them so:\n\n") +
                        repaired.join(QLatin1Char('\n')),
                    core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
}

// The memory of processed web entries as this program last read or wrote it beside the pool.
QByteArray& entriesAsKept() {
  static QByteArray bytes;
  return bytes;
}
QByteArray EntriesBytes(const pool::State& p) { return p.LoadedEntries.IsEmpty() ? QByteArray() : p.LoadedEntries.Bytes(); }
void EntriesKept(const pool::State& p) { entriesAsKept() = EntriesBytes(p); }
bool EntriesChangedHere(const pool::State& p) { return EntriesBytes(p) != entriesAsKept(); }

// The memory of processed web entries beside the pool file. One that failed its check is set
// aside and said once, as the pool opens: what it remembered is no longer passed over unheld.
void ReadLoadedEntries(pool::State& p) {
  const QString path = pool::EntryMemoryPath(p.PoolFilePath);
  core::RememberFile(path);  // as it stood before the read: a change after the look counts
  pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(p.PoolFilePath);
  p.LoadedEntries = std::move(read.Memory);
  EntriesKept(p);
  if (read.SetAside) {
    core::RememberFile(path);
    ShowSetAside(p.PoolFilePath, path, read.SetAsidePath);
  }
}

// A pool whose file records a failed database save: the database still holds an older
// copy, so the manager is told once, as the pool opens, and may save it there now.
void OfferFailedDatabaseSave() {
  pool::State& p = P();
  const int answer = core::AskQuestion(
      QStringLiteral("The database was not successfully updated the last time ") + pool::PoolFileTitle(p.PoolFilePath) +
          QStringLiteral(" was saved.\r\n\r\nDo you want to save your pool information to the database now?"),
      core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Save To Database?"), core::IDNO);
  if (answer != core::IDYES) return;
  RunDatabaseSave();
  FinishSave();
}

}  // namespace

void OpenPool(const QString& path) {
  pool::State& p = P();
  core::SetStatusPanel(1, QStringLiteral("Loading file, Please wait..."));
  core::state().StepFailed = QStringLiteral("N");
  p.PoolChanged = QStringLiteral("N");
  const QString previous = p.PoolFilePath;
  p.PoolFilePath = path;
  if (!pool::OpenPoolFile(p, PoolFileAccess::Read)) {
    p.PoolFilePath = previous;
    core::SetStatusPanel(1, kReady);
    return;
  }
  // Only this pool's files are known from here on: the pool's as it was opened. The pool that
  // was open is given up, and with it the marks its unsaved entries waited for.
  core::ForgetFiles(path);
  p.SourceMarks.clear();
  bool ok = pool::ReadSetupRecord(p);
  bool databaseBehind = false;
  if (ok) {
    databaseBehind = p.Setup.Text(u"DBUpdateFailed") == QLatin1String("Y") &&
                     p.Setup.Text(u"DatabaseConnector") == QLatin1String("Y");
    p.Setup.SetText(u"DBUpdateFailed", QStringLiteral("Y"));  // the data comes from the file
    ok = pool::ReadPairingsRecord(p) && pool::ReadReportRecord(p) && pool::ReadPlayers(p);
  }
  if (!ok) {
    core::SetStatusPanel(1, kReady);
    pool::ClosePoolFile(p);
    NewPool();
    core::state().StepFailed = QStringLiteral("Y");
    return;
  }
  pool::ClosePoolFile(p);
  if (MarkPoolOpen(path) && !reopeningSavedElsewhere()) {
    core::ShowMessage(path + QStringLiteral(" is already open in another window.  A save in either window asks before it "
                                            "replaces what the other saved."),
                      core::kInfo, core::kMessageTitle);
  }
  // What a Save As or a backup that ended before replacing this file held of its files.
  SettleHeldSideFiles(path);
  if (const QString mailing = ReadStoppedMailing(); !mailing.isEmpty()) {
    core::ShowMessage(mailing, core::kInfo, core::kMessageTitle);
  }
  ReadLoadedEntries(p);
  core::SetStatusPanel(1, kReady);
  ReportRepairedValues(p);
  bracket::FillEmptyFolders(p);
  setup::LoadPoolTemplate(p);
  if (p.StartupPhase != QLatin1String("S")) Refresh(QStringLiteral("OPEN"));
  CheckNetworkFolder();
  if (databaseBehind) OfferFailedDatabaseSave();
}

void NewPool() {
  pool::State& p = P();
  bracket::ClearPairings(0, p);
  pool::EmptyPlayerTables(p);
  p.PlayersCutAtLimitPath.clear();
  p.LoadedEntries.Clear();
  p.SourceMarks.clear();
  setup::ApplyDefaultTemplate(p);
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
  setup::FitScheduledResultsToTemplate(p);
  bracket::ApplyNewPoolBracketStyle(p);
  ShowPostButton(false);
  p.PoolFilePath = pool::kUntitledName;
  p.PoolChanged = QStringLiteral("N");
  stoppedMailing() = {};
  core::ForgetFiles();
  EntriesKept(p);
  MarkPoolOpen({});
  if (p.StartupPhase != QLatin1String("S")) Refresh(QStringLiteral("NEW"));
}

void SavePool(const QString& modeText) {
  pool::State& p = P();
  const QString mode = modeText.toUpper();
  core::state().StepFailed = QStringLiteral("N");
  const bool normal = ModeIs(mode, "NORMAL");
  const bool plainSave = !ModeIs(mode, "TEMP") && !ModeIs(mode, "DB") && !ModeIs(mode, "MINIWITHPLAYERS") &&
                         !ModeIs(mode, "MINIWITHOUTPLAYERS");
  if (!ModeIs(mode, "DB") && !SettleSavedElsewhere(plainSave)) {
    core::SetStatusPanel(1, kReady);
    return;
  }
  if (normal) core::SetStatusPanel(1, QStringLiteral("Saving pool to file, Please wait..."));
  if (!ModeIs(mode, "DB")) {
    if (ConfirmSaveOverCutFile(mode) && WritePoolFile(mode)) WriteHomeOnBottomCopy(mode);
    core::SetStatusPanel(1, kReady);
  } else {
    SaveToDatabase();
  }
  if (plainSave && !core::Failed()) {
    p.PoolChanged = QStringLiteral("N");
    core::RememberFile(p.PoolFilePath);
    MarkPoolOpen(p.PoolFilePath);  // the new file stands in the old one's place
    // The files kept beside the pool file, written after the pool itself: its stopped mailing
    // (beside a new name too) and the entries it has processed. Each only where this program
    // changed it, or it is new beside this name: one another program wrote stays as it is.
    const auto tell = [](const QString& path, const core::Status& s) {
      if (!s.ok()) core::ShowError(QStringLiteral("Error trying to save ") + path + QStringLiteral(".\n\n") + core::ErrorTail(s));
    };
    const QString mailing = StoppedMailingPath(p.PoolFilePath);
    if (!core::IsRemembered(mailing) || StoppedMailingChangedHere()) tell(mailing, WriteStoppedMailing());
    const QString entries = pool::EntryMemoryPath(p.PoolFilePath);
    if (!core::IsRemembered(entries) || EntriesChangedHere(p)) {
      const core::Status written = pool::WriteEntryMemory(p.PoolFilePath, p.LoadedEntries);
      if (written.ok()) {
        EntriesKept(p);
        core::RememberFile(entries);
      }
      tell(entries, written);
    }
    if (p.Setup.Text(u"UseNetworker") == QLatin1String("Y")) CopyToNetworkFolder();
    p.PlayersAddedSinceSave = 0;
    CarryOutSourceMarks(p);
    if (normal && OfferDatabaseSave()) return;
  }
  FinishSave();
}

void MarkSourceAfterSave(const QString& key, std::function<void()> carry) {
  std::vector<pool::State::SourceMark>& marks = P().SourceMarks;
  if (!key.isEmpty()) {
    std::erase_if(marks, [&key](const pool::State::SourceMark& m) { return m.Key == key; });
  }
  marks.push_back({key, std::move(carry)});
}

QStringList SavedElsewhere(bool plainSave) {
  const pool::State& p = P();
  QStringList changed;
  if (core::ChangedSinceRead(p.PoolFilePath)) changed << p.PoolFilePath;
  if (!plainSave) return changed;
  const QString mailing = StoppedMailingPath(p.PoolFilePath);
  if (StoppedMailingChangedHere() && core::ChangedSinceRead(mailing)) changed << mailing;
  const QString entries = pool::EntryMemoryPath(p.PoolFilePath);
  if (EntriesChangedHere(p) && core::ChangedSinceRead(entries)) changed << entries;
  return changed;
}

bool SettleSavedElsewhere(bool plainSave) {
  pool::State& p = P();
  const QStringList changed = SavedElsewhere(plainSave);
  if (changed.isEmpty()) return true;
  const QString what = changed.size() == 1
                           ? changed[0] + QStringLiteral(" was changed by another program since this pool was read.")
                           : QStringLiteral("These files were changed by another program since this pool was read:\n\n") +
                                 changed.join(QLatin1Char('\n'));
  // Only a window, with someone to choose, is asked; the tool and a scheduled or test run
  // leave the file as the other program saved it.
  if (core::state().RunMode != core::RUN_NORMAL || !core::services().RunFileDialog) {
    const QString refusal = what + QStringLiteral("\n\nThe pool was not saved, so the other program's changes stay.");
    if (core::IsUnattended()) core::WriteLog(core::LOG_SCHEDULE, refusal);
    core::ShowError(refusal);
    core::SetFailed();
    return false;
  }
  const int answer = core::AskQuestion(
      what + QStringLiteral("\n\nDo you want to save your pool over it?\n\nYes saves yours over it.  No keeps the other "
                           "program's file and opens it again.  Cancel lets you save yours under another name."),
      core::MB_YESNOCANCEL | core::MB_ICONQUESTION | core::MB_DEFBUTTON3, QStringLiteral("Save Pool"), core::IDCANCEL);
  if (answer == core::IDYES) {
    for (const QString& path : changed) core::ForgetFile(path);
    return true;
  }
  if (answer == core::IDNO) {
    // What this window changed is given up for what the other program saved.
    reopeningSavedElsewhere() = true;
    OpenPool(p.PoolFilePath);
    reopeningSavedElsewhere() = false;
    return false;
  }
  SavePoolAs();
  if (p.SaveCancelled == QLatin1String("Y")) core::SetFailed();
  return false;
}

void SavePoolAs() {
  pool::State& p = P();
  p.SaveCancelled = QStringLiteral("N");
  core::FileDialogRequest request;
  request.Action = 2;
  request.Title = QStringLiteral("Save File As");
  request.Filter = QStringLiteral("Pool Files (*.") + pool::kPoolExtension + QStringLiteral(")|*.") +
                   pool::kPoolExtension + QStringLiteral("|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  request.DefaultExtension = pool::kPoolExtension;
  request.OverwritePrompt = true;
  request.FileName = pool::IsUntitled(p.PoolFilePath) ? QStringLiteral("*.") + pool::kPoolExtension : p.PoolFilePath;
  core::SetMousePointer(core::POINTER_DEFAULT);
  const std::optional<QString> chosen = ShowFileDialog(request, 1, 2);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (!chosen) {
    p.SaveCancelled = QStringLiteral("Y");
  } else {
    const QString previous = p.PoolFilePath;
    p.PoolFilePath = *chosen;
    // Another pool under the chosen name keeps its files until this one takes its place: they
    // are held before the mailing's record is written over its own. The pool's own file
    // reached by another name is no other pool.
    const bool otherPool =
        QFileInfo(*chosen).isFile() && (pool::IsUntitled(previous) || !core::IsSameFile(previous, *chosen));
    core::HeldSideFiles replaced(*chosen, otherPool ? SideFilesOf(*chosen) : QStringList(), &IsSaveAsRecordFor);
    QString heldFile;
    // A stopped mailing goes with the pool: beside the new name before the pool is.
    QString mailingFile;
    if (const core::Status holding = replaced.Hold(&heldFile); !holding.ok()) {
      core::ShowError(QStringLiteral("Error trying to keep ") + heldFile + QStringLiteral(".\n\n") +
                      core::ErrorTail(holding) + QStringLiteral("\n\nThe pool was not saved as ") + *chosen +
                      QStringLiteral(": the files kept beside the pool there must stay with it until it is replaced."));
      core::SetFailed();
    } else if (const core::Status moving = BeginMovingStoppedMailing(previous, *chosen, &mailingFile); !moving.ok()) {
      core::ShowError(QStringLiteral("Error trying to save ") + mailingFile + QStringLiteral(".\n\n") +
                      core::ErrorTail(moving) +
                      QStringLiteral("\n\nThe pool was not saved as ") + *chosen +
                      QStringLiteral(": the players its stopped Player Picks mailing has still to mail must go with "
                                     "it."));
      core::SetFailed();
    } else {
      SavePool(QStringLiteral("NORMAL"));
      const core::Status left = EndMovingStoppedMailing(previous, *chosen, !core::Failed());
      if (!left.ok()) {
        core::ShowError(left.Text + QStringLiteral(".\n\nThe stopped Player Picks mailing went with the pool to ") +
                        *chosen + QStringLiteral(": resume it from there only."));
      }
    }
    if (core::Failed()) {
      // The pool was not written there: it still belongs to the file it came from.
      replaced.PutBack();
      p.PoolFilePath = previous;
      p.SaveCancelled = QStringLiteral("Y");
    } else {
      replaced.Drop();
    }
  }
  if (p.SaveCancelled != QLatin1String("Y")) {
    p.PlayersAddedSinceSave = 0;
    AddRecentFile(QStringLiteral("   ") + p.PoolFilePath);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

QStringList RecentFiles() {
  QStringList files;
  for (int n = 1; n <= 4; ++n) files << Setting(QStringLiteral("Recent File%1").arg(n));
  return files;
}

void AddRecentFile(const QString& entry) {
  const QString path = core::TrimRight(entry).mid(3);
  QStringList items{path};
  for (const QString& old : RecentFiles()) {
    if (items.size() == 4) break;
    if (old != path) items << old;
  }
  while (items.size() < 4) items << QString();
  for (int n = 1; n <= 4; ++n) core::AppSettings().SetValue(QStringLiteral("Recent File%1").arg(n), items[n - 1]);
  Refresh(QStringLiteral("RECENT"));
}

QString RememberedFolderSetting(int kind) {
  static const char* const kNames[] = {"Default Pool File Folder",   "Default Template File Folder",
                                       "Default Report File Folder", "Default Export File Folder",
                                       "Default Text File Folder",   "Default Entry File Folder",
                                       "Default HTML File Folder",   "Default Picture File Folder",
                                       "Default CSS File Folder"};
  return kind >= 1 && kind <= 9 ? QString::fromLatin1(kNames[kind - 1]) : QString();
}

std::optional<QString> ShowFileDialog(core::FileDialogRequest& request, int kind, int action) {
  const QString folderSetting = RememberedFolderSetting(kind);
  if (kind == 1 && action == 2) {
    const QString upper = request.FileName.toUpper();
    const QString ext = pool::kPoolExtension.toUpper();
    if (upper != QStringLiteral("*.") + ext && upper != QStringLiteral("UNTITLED.") + ext) {
      if (const auto folder = FolderOf(request.FileName)) {
        core::AppSettings().SetValue(folderSetting, *folder);
        request.FileName = core::FileNameOf(request.FileName);
      }
    }
  }
  request.Folder = folderSetting.isEmpty() ? QString() : Setting(folderSetting);
  request.Action = action;
  if (!core::services().RunFileDialog) return std::nullopt;
  const std::optional<QString> chosen = core::services().RunFileDialog(request);
  if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
  if (!folderSetting.isEmpty()) {
    // Several files chosen: the answer begins with their folder.
    const qsizetype nul = chosen->indexOf(QChar(0));
    const auto folder = nul >= 0 ? std::optional<QString>(chosen->left(nul)) : FolderOf(*chosen);
    if (folder) core::AppSettings().SetValue(folderSetting, *folder);
  }
  return chosen;
}

QStringList SideFilesOf(const QString& poolFile) {
  return {pool::EntryMemoryPath(poolFile), StoppedMailingPath(poolFile)};
}

void SettleHeldSideFiles(const QString& poolFile) {
  for (const core::DamagedHeldFile& damaged : core::SettleHeldFiles(poolFile, SideFilesOf(poolFile), &IsSaveAsRecordFor)) {
    if (!damaged.SideStands) {
      ShowSetAside(poolFile, damaged.Side, damaged.SetAsidePath);
      continue;
    }
    // The damaged file was an earlier copy, held while the pool was replaced: the side file
    // stands, and the pool goes on with it.
    core::ShowMessage(HeldCopySetAsideNotice(damaged.Side, damaged.SetAsidePath), core::MB_OK | core::MB_ICONINFORMATION,
                      core::kMessageTitle);
  }
}

QString HeldCopySetAsideNotice(const QString& side, const QString& setAsidePath) {
  return QStringLiteral("An earlier copy of ") +
         core::SetAsideNotice(side, setAsidePath, QStringLiteral("The file ") + side + QStringLiteral(" in place is used."));
}

void OpenStartupPool() {
  pool::State& p = P();
  QString name = core::state().StartupCommandLine.trimmed();
  if (name.isEmpty()) {
    // The organizer keeps a path in the shared data folder in its short form.
    const QString organizerEntry = Setting(QStringLiteral("Startup File")).trimmed();
    if (!organizerEntry.isEmpty()) name = OrganizerFullPath(organizerEntry);
  }
  if (name.isEmpty() && Setting(QStringLiteral("Open Last File")) == QLatin1String("Y")) {
    const QString last = Setting(QStringLiteral("Last File")).trimmed();
    if (!last.isEmpty() && !pool::IsUntitled(last)) name = last;
  }
  p.StartupPoolStatus = QStringLiteral("N");
  if (name.isEmpty()) {
    NewPool();
    return;
  }
  // A name the file test cannot take (wildcards, control characters) is not valid.
  static const QString kInvalid = QStringLiteral("*?\"<>|");
  bool invalid = false;
  for (const QChar c : name) invalid = invalid || kInvalid.contains(c) || c.unicode() < 32;
  if (!invalid) {
    for (const QString& candidate : {name, name + QStringLiteral(".") + pool::kPoolExtension}) {
      if (QFileInfo(candidate).isFile()) {
        OpenPool(candidate);
        return;
      }
    }
  }
  p.StartupPoolName = name;
  p.StartupPoolStatus = invalid ? QStringLiteral("X") : QStringLiteral("Y");
  NewPool();
}

void BackupPool() {
  pool::State& p = P();
  if (pool::IsUntitled(p.PoolFilePath)) {
    core::ShowMessage(QStringLiteral("You must first save your pool to a file before you can back it up."), core::kInfo,
                      core::kMessageTitle);
    SavePoolAs();
    if (p.SaveCancelled == QLatin1String("Y")) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
  }
  if (p.PoolChanged == QLatin1String("Y")) {
    const int answer = core::AskQuestion(
        QStringLiteral("You have made changes to your pool file since the last time it was saved.\r\n\r\n"
                       "Would you like to save your changes now before making the backup?"),
        core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Backup Tourney File"), 0);
    if (answer == core::IDYES) {
      SavePool(QStringLiteral("NORMAL"));
      if (core::Failed()) return;
    }
  }
  QString folder = core::services().BrowseForFolder
                       ? core::services().BrowseForFolder(QStringLiteral("Select the destination for the backup file:"))
                       : QString();
  folder = folder.trimmed();
  if (folder.isEmpty()) return;
  if (folder.size() > 3 && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  // The copy, its questions and its message belong to the Install window.
  if (core::services().ShowInstallWindow) core::services().ShowInstallWindow(QStringLiteral("B"), folder);
}

core::Status WritePlayersPoolCopy(const QString& poolFile, const QString& target) {
  QFile in(poolFile);
  errno = 0;
  if (!in.open(QIODevice::ReadOnly)) return core::FileErrorStatus(in);
  QByteArray image = in.readAll();
  in.close();
  pool::BlankSecretsForPlayers(image);
  return core::WriteFileSafely(target, [&image](QIODevice& out) { return core::WriteAll(out, image); });
}

void CopyToNetworkFolder() {
  pool::State& p = P();
  const QString folder = p.Setup.Text(u"NetworkerPath").trimmed();
  const core::Status s = WritePlayersPoolCopy(p.PoolFilePath, core::JoinPath(folder, QStringLiteral("network.dat")));
  if (!s.ok()) {
    core::ShowMessage(QStringLiteral("Error trying to syncronize network files to:\n\n") + folder +
                          QStringLiteral("\n\n") + core::ErrorTail(s),
                      core::kInfo, core::kMessageTitle);
  }
}

void CheckNetworkFolder() {
  pool::State& p = P();
  if (p.Setup.Text(u"UseNetworker") != QLatin1String("Y")) return;
  QString path = p.Setup.Text(u"NetworkerPath").trimmed();
  // The stored path ends with its separator; a drive root is tested whole.
  if (path.size() > 3 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
  if (!QFileInfo(path).isDir()) {
    core::ShowMessage(QStringLiteral("The connection to network path could not be made.\n\n") + path +
                          QStringLiteral("\n\nAny changes you make will not be reflected in network files."),
                      core::kInfo, core::kMessageTitle);
  }
}

void ShowContestServerMenu() {
  const bool on = P().Setup.Text(u"ContestServer") == QLatin1String("Y");
  P().ContestServerMode = on;
  Refresh(on ? QStringLiteral("CONTEST ON") : QStringLiteral("CONTEST OFF"));
  if (on && core::state().RunMode != core::RUN_NORMAL) {
    core::ShowMessage(QStringLiteral("This is a Contest Server file."), core::kInfo, core::kMessageTitle);
  }
}

void InstallPoolOpsServices() {
  InstallHomeAwayStep();
  core::services().SavePool = [](const QString& mode) { SavePool(mode); };
}

}  // namespace poolops
