// The Load Web/Text Picks window's steps: its load by source, the reset before an
// analysis, Analyze Header and Start Import with their counts, the finishing questions of
// the fetched sources, the added-players list and the import statistics.
#include "collect/webin.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"

namespace collect {

namespace {

// These three sources have no file chosen by the user: Analyze calls the FetchEntries hook for
// them first. The hosted site is X, the FTP server A and the database D.
bool IsFetchedSource(const QString& mode) {
  return mode == QLatin1String("X") || mode == QLatin1String("A") || mode == QLatin1String("D");
}

// The labels ResetLoadWindow empties and blackens.
QStringList HeaderLabels() {
  // The names must match the controls the view knows, as they are passed to it as they are. The
  // loops complete the set: region r adds LAB_Region1 and LAB_YourRegion1 for r = 1, and so on up
  // to 4.
  QStringList names = {QStringLiteral("LAB_DataSource"), QStringLiteral("LAB_Version"), QStringLiteral("LAB_PoolSize"),
                       QStringLiteral("LAB_IncTies"), QStringLiteral("LAB_ReqTies")};
  for (int r = 1; r <= 4; ++r) names << QStringLiteral("LAB_Region%1").arg(r) << QStringLiteral("LAB_YourRegion%1").arg(r);
  for (int n = 1; n <= 5; ++n) names << QStringLiteral("LAB_Inc%1").arg(n) << QStringLiteral("LAB_Req%1").arg(n);
  return names;
}

using core::kCrLf;
const QString kIfYes = QStringLiteral(
    "If you select Yes, the entries that you just imported will NOT be included the next time you download entries.");
const QString kIfNo = QStringLiteral(
    "If you select No, the entries that you just imported will show up again the next time you download entries.");

}  // namespace

// One set of hooks serves the whole program and is created at the first call. A hook may be left
// empty, so each caller tests it before calling.
EntrySourceHooks& entrySourceHooks() {
  static EntrySourceHooks hooks;
  return hooks;
}

QString WindowTitleFor(const QString& mode) {
  if (mode == QLatin1String("T")) return QStringLiteral("Import Text File");
  if (mode == QLatin1String("W") || mode == QLatin1String("P") || IsFetchedSource(mode)) {
    return QStringLiteral("Load Web Picks");
  }
  return QStringLiteral("Import Web Picks");
}

// For a fetched source the same button both gets the entries and analyzes them, which is why its
// caption differs.
QString AnalyzeCaptionFor(const QString& mode) {
  if (mode == QLatin1String("X") || mode == QLatin1String("A")) return QStringLiteral("Download Entries");
  if (mode == QLatin1String("D")) return QStringLiteral("Load Entries");
  return QStringLiteral("Analyze Header");
}

int HelpTopicFor(const QString& mode) {
  if (mode == QLatin1String("T")) return 287;
  if (mode == QLatin1String("D")) return 999;
  return 285;
}

WebInSession::WebInSession(WebInView* view) : WebInSession(pool::state(), poolops::incoming(), view) {}

// The steps run in the order Load, Analyze, StartImport, as each uses counts and settings left by
// the one before. The view may be null: its uses in these methods are guarded, so the steps can
// run without a window.
WebInSession::WebInSession(pool::State& pool, poolops::Incoming& in, WebInView* view)
    : pool_(pool), in_(in), view_(view) {}

// A mode that is none of those tested counts as e-mail, as it also does for the window title.
QString WebInSession::SourceText() const {
  const QString mode = in_.PickSourceMode;
  if (mode == QLatin1String("X")) {
    return QStringLiteral("From ") + core::kHostedSiteName;
  }
  if (mode == QLatin1String("W") || mode == QLatin1String("T") || mode == QLatin1String("P")) {
    return QStringLiteral("From ") + in_.ImportFilePath.trimmed();
  }
  if (mode == QLatin1String("A")) return QStringLiteral("From ") + pool_.Setup.Text(u"FTPHostName").trimmed();
  if (mode == QLatin1String("D")) return QStringLiteral("From A Database");
  return QStringLiteral("From E-Mail");
}

void WebInSession::Load() {
  // The list of added players is emptied only here, not by ResetLoadWindow. Several imports made
  // in one window therefore add to the same list.
  AddedList.clear();
  ResetLoadWindow();
  WindowTitle = WindowTitleFor(in_.PickSourceMode);
}

// Runs when the window loads and again before each analysis. The counts and flags are reset before
// the test for a view, so a session without a window starts from the same values.
void WebInSession::ResetLoadWindow() {
  EntryCount = 0;
  BadEntryCount = 0;
  AlreadyLoadedCount = 0;
  SkippedCount = 0;
  LineSplitMode = QStringLiteral("N");
  MarkerSeen = false;
  HeaderFound.clear();
  TiesIncluded = QStringLiteral("N");
  if (!view_) return;
  // Import stays disabled until an analysis has passed; AnalyzeSteps enables it again.
  view_->SetEnabled(QStringLiteral("BUT_Import"), false);
  for (const QString& name : HeaderLabels()) {
    view_->SetText(name, QString());
    view_->SetRed(name, false);
  }
  view_->ClearList();
  for (const char* name : {"GoodCount", "BadCount", "ProcessedCount"}) view_->SetText(QString::fromLatin1(name), QString());
}

// The flag belongs to the application, not to this session, so a failure set by one step is still
// there for the next. StartImport puts it back to N before it reads.
void WebInSession::SetStepFailed() { core::state().StepFailed = QStringLiteral("Y"); }
bool WebInSession::Failed() const { return core::state().StepFailed == QLatin1String("Y"); }

void WebInSession::Show(const QString& name, const QString& text) {
  if (view_) view_->SetText(name, text);
}

// The red stays until ResetLoadWindow takes it away, so a mark from a failed analysis does not
// carry over into the next one.
void WebInSession::Mark(const QString& name, const QString& text) {
  if (!view_) return;
  view_->SetText(name, text);
  view_->SetRed(name, true);
}

void WebInSession::ShowCounts() {
  Show(QStringLiteral("GoodCount"), QString::number(GoodEntryCount));
  Show(QStringLiteral("BadCount"), QString::number(BadEntryCount));
  // The last figure adds up the four outcomes: 3 good, 1 bad, 2 already loaded and none skipped
  // show as 6.
  Show(QStringLiteral("ProcessedCount"),
       QString::number(GoodEntryCount + BadEntryCount + AlreadyLoadedCount + SkippedCount));
}

void WebInSession::Progress(qint64 value) {
  if (view_) view_->SetProgress(value);
}

// The file lies beside the input: picks.txt gives picks.txt.errors. The path is worked out at each
// call, so ImportFilePath must not change between opening the error file and keeping it.
QString WebInSession::ErrorFilePath() const { return in_.ImportFilePath + QStringLiteral(".errors"); }

bool WebInSession::Analyze() {
  const QString mode = in_.PickSourceMode;
  // This is a warning only; the analysis goes on after it.
  if (pool_.Setup.Text(u"WebDeployDeadlineOnImport") == QLatin1String("Y") &&
      core::AppSettings().IsYes(QStringLiteral("Deadline Met"))) {
    core::ShowWarning(QStringLiteral("DEADLINEMET"));
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  PasteFailed = false;
  FetchFailed = false;
  // These are cleared before the hook runs and not in ResetLoadWindow, which comes after it. What
  // a hook puts into them would otherwise be lost before the entries are read.
  SetAside.clear();
  FetchedDigest.clear();
  FetchedRows.clear();
  const EntrySourceHooks& hooks = entrySourceHooks();
  if (mode == QLatin1String("E")) {
    // A hook reports failure through the flag on the session. A hook that is not set counts as a
    // failure too, so the code never goes on to read text that nobody supplied.
    hooks.PasteEntryText ? hooks.PasteEntryText(*this) : void(PasteFailed = true);
  } else if (IsFetchedSource(mode)) {
    hooks.FetchEntries ? hooks.FetchEntries(*this) : void(FetchFailed = true);
  }
  // Nothing was obtained, so the window keeps what it showed before; only the pointer has to be
  // put back.
  if (PasteFailed || FetchFailed) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  const bool passed = AnalyzeSteps();
  core::SetMousePointer(core::POINTER_DEFAULT);
  return passed;
}

bool WebInSession::AnalyzeSteps() {
  const QString mode = in_.PickSourceMode;
  if (view_) {
    // The window is disabled for the length of the read, so no second step can be started from it
    // meanwhile.
    view_->SetEnabled(QStringLiteral("WebIn"), false);
    // The progress range is the file's size in bytes.
    view_->SetProgressRange(QFileInfo(in_.ImportFilePath).size());
  }
  core::SetStatusPanel(1, QStringLiteral("Analyzing file..."));
  ResetLoadWindow();
  for (int r = 1; r <= 4; ++r) {
    Show(QStringLiteral("LAB_YourRegion%1").arg(r),
         QStringLiteral("Yours: ") + pool_.Setup.Text(QStringLiteral("Region%1").arg(r)).trimmed());
  }
  // One reader serves both passes. ANALYZE here and PROCESS in ImportSteps tell it which one is
  // running.
  ReadPass = QStringLiteral("ANALYZE");
  ReadWebOrTextFile();
  // The header is checked only if the read itself did not fail.
  if (!Failed()) CheckEntryFileHeader();
  // Entries set aside count towards the total even though the import will not store them. With 5
  // entries and 2 set aside the total is 7, and after 5 imports the statistics show 2 as not
  // processed.
  EntryCount += static_cast<int>(SetAside.size());
  const bool passed = !Failed();
  if (passed) {
    if (view_) view_->SetEnabled(QStringLiteral("BUT_Import"), true);
  } else {
    Mark(QStringLiteral("LAB_DataSource"), QStringLiteral("* ERROR FOUND IN INPUT FILE *"));
  }
  if (IsFetchedSource(mode)) Show(QStringLiteral("BUT_Analyze"), QStringLiteral("Download Again"));
  core::SetStatusReady();
  Show(QStringLiteral("TotalCount"), QString::number(EntryCount));
  if (view_) {
    view_->SetEnabled(QStringLiteral("WebIn"), true);
    view_->SetProgress(1);
  }
  // Exceeding the limit gives a message but does not change the result, so the import can still be
  // started. Reaching the limit exactly gives no message.
  if (pool_.PlayerCount + EntryCount > pool::PlayerLimit) {
    const QString limit = pool::GroupedNumber(pool::PlayerLimit);
    // The pointer goes back to normal before the message, so the user does not answer it under an
    // hourglass. Analyze sets it again afterwards, which changes nothing.
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("There are currently %1 players in your pool.  This file contains %2 players which "
                                     "will take you over the limit of %3 players in a pool.")
                              .arg(pool_.PlayerCount)
                              .arg(EntryCount)
                              .arg(limit) +
                          QStringLiteral("\n\nYou will need to split these into two different pools.  If you choose to "
                                         "import these picks the process will stop once you have reached ") +
                          limit + QStringLiteral(" players in this pool and the remaining picks will be skipped."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  return passed;
}

// EntryCount and SetAside are left out of the reset below on purpose: they come from the analysis,
// and the statistics and the error file still need them.
void WebInSession::StartImport() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::SetStatusPanel(1, QStringLiteral("Importing picks..."));
  if (view_) {
    view_->SetEnabled(QStringLiteral("WebIn"), false);
    view_->SetProgressRange(QFileInfo(in_.ImportFilePath).size());
  }
  GoodEntryCount = 0;
  BadEntryCount = 0;
  AlreadyLoadedCount = 0;
  SkippedCount = 0;
  StoppedAtLimit = false;
  StoredChanges.clear();
  in_.UnmailableAddresses.clear();
  ErrorFileFailure.clear();
  MarkFailure.clear();
  HeldEntries.clear();
  HeldEntryCount = 0;
  SourceNote.clear();
  // The failure flag is shared by the whole program, so a Y left by an earlier step would
  // otherwise look like a failure of this import.
  core::state().StepFailed = QStringLiteral("N");

  // An earlier error file stays until this import's is whole.
  errorFile_ = std::make_unique<core::SafeFile>(ErrorFilePath());
  // The error file is opened before the first entry is read, since rejected lines need a place to
  // go. If that fails, no entry is imported, and the window is enabled again for another try.
  if (const core::Status opened = errorFile_->Open(); !opened.ok()) {
    errorFile_.reset();
    core::ShowError(QStringLiteral("Error trying to process ") + in_.ImportFilePath + QStringLiteral(".\n\n") +
                    core::ErrorTail(opened));
    if (view_) view_->SetEnabled(QStringLiteral("WebIn"), true);
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  ImportSteps();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Whether the import's error file holds entries to load again: rejected or skipped entries,
// the entries left unread at the limit, or the entries set aside.
bool WebInSession::ErrorFileKept() const {
  return BadEntryCount > 0 || SkippedCount > 0 || StoppedAtLimit || !SetAside.empty();
}

// The error file takes the earlier one's place when it holds lines to keep; otherwise the
// earlier one goes, as an import without rejected lines leaves none. A file that could not
// be written whole is said, and the earlier one stays.
void WebInSession::KeepErrorFile(bool keep) {
  if (!errorFile_) return;
  // Taking the file out of the member makes a second call do nothing, and the object is destroyed
  // on each way out of this method.
  const std::unique_ptr<core::SafeFile> file = std::move(errorFile_);
  if (!keep) {
    // The new file is dropped first, then the earlier one is deleted, so neither is left when
    // there is nothing to load again.
    file->Cancel();
    QFile::remove(ErrorFilePath());
    return;
  }
  const core::Status written = file->Commit();
  if (written.ok()) return;
  // The reason is kept for the statistics and for the message on entries set aside, which must not
  // claim later that the file was written.
  ErrorFileFailure = core::ErrorTail(written);
  QString text = QStringLiteral("Error trying to write ") + ErrorFilePath() + QStringLiteral(".\n\n") + ErrorFileFailure +
                 QStringLiteral("\n\nThe records that were errors are not in that file");
  // The wording depends on whether an older file is still there, so the user does not take its
  // lines for those of this import.
  text += QFileInfo::exists(ErrorFilePath()) ? QStringLiteral("; it still holds those of an earlier import.")
                                             : QStringLiteral(".");
  core::ShowError(text);
}

void WebInSession::ImportSteps() {
  glue::MainWindowView* tree = glue::mainWindowView();
  const glue::TreeNodeId players = glue::state().PlayersNode;
  // The players' branch is collapsed while entries come in, then sorted, opened and selected once
  // at the end.
  if (tree) tree->SetTreeNodeExpanded(players, false);
  poolops::RebuildSortedPlayerList(pool_, in_);

  ReadPass = QStringLiteral("PROCESS");
  ReadWebOrTextFile();
  // This has to come after the read and before KeepErrorFile, which closes the error file; lines
  // written later would not be in it.
  WriteSetAside();

  if (tree) {
    tree->SortTreeChildren(players);
    tree->SetTreeNodeExpanded(players, true);
    glue::state().TreeMouseButton = 0;
    tree->NodeClick(players);
  }
  glue::ShowPlayerCount();

  // The decision needs the final counts, so it is made only when the read is over.
  KeepErrorFile(ErrorFileKept());
  // A file in which the marker was seen is not marked a second time.
  if (!MarkerSeen) MarkEntryFileProcessed();

  ShowCounts();
  if (view_) {
    view_->SetEnabled(QStringLiteral("WebIn"), true);
    view_->SetEnabled(QStringLiteral("BUT_Import"), false);
    // Only pasted text can be analyzed again from here, since another player's entry may be on the
    // clipboard. For the other sources the button is disabled after the import.
    view_->SetEnabled(QStringLiteral("BUT_Analyze"), in_.PickSourceMode == QLatin1String("E"));
    view_->SetProgress(1);
  }
  // Runs before the statistics, because a note for SourceNote may come from the hook it calls and
  // has to be there when the text is put together.
  FinishSource();
  core::SetStatusReady();
  if (GoodEntryCount > 0 && pool_.Setup.Text(u"WebDeployViewListOnImport") == QLatin1String("Y")) {
    ShowAddedPlayersList();
  }
  if (core::AppSettings().IsYes(QStringLiteral("Import Stats Warning"))) {
    ReportImportStats();
  } else {
    // Letters lost and entries not processed are said even where the statistics are not shown.
    if (!StoredChanges.isEmpty()) {
      core::ShowMessage(core::StoredChangesMessage(StoredChanges), core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    if (!SourceNote.isEmpty()) core::ShowMessage(SourceNote, core::MB_ICONINFORMATION, core::kMessageTitle);
    if (!SetAside.empty()) {
      // A file that could not be written has been named already.
      core::ShowMessage(SetAsideText() + (ErrorFileFailure.isEmpty()
                                              ? QStringLiteral("\n\nThey were written to the following file: \n\n") +
                                                    ErrorFilePath()
                                              : QString()),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
    }
  }
  poolops::WarnIncomingAddresses(in_);
}

// Equal bytes give an equal digest of 32 bytes, so a line can be recognized later without keeping
// its text.
QByteArray WebInSession::LineDigest(QByteArrayView line) {
  return QCryptographicHash::hash(line, QCryptographicHash::Sha256);
}

// The line's bytes as the file holds them.
void WebInSession::NoteHeldEntry(const QString& line) {
  // The count is kept apart from the set, because identical lines share one digest: two equal
  // entries leave one digest but a count of 2, and EveryEntryHeld needs the 2.
  ++HeldEntryCount;
  // The text is turned back into bytes with the encoding it was read in. With the other one, a
  // name with an accented letter would give a different digest.
  HeldEntries.insert(LineDigest(ReadAsUtf8 ? line.toUtf8() : core::ToAnsi(line)));
}

bool WebInSession::EveryEntryHeld() const {
  // Set-aside entries are part of EntryCount but are never held, and a stop at the limit leaves
  // entries unread, so either one makes the answer false. With 5 entries and 4 held it is false as
  // well.
  return !StoppedAtLimit && SetAside.empty() && HeldEntryCount == EntryCount;
}

// The questions that let a fetched source mark, delete or keep what was just imported. A Yes
// has the source marked once the pool is saved with the entries (FinishEntrySource says when).
void WebInSession::FinishSource() {
  const QString mode = in_.PickSourceMode;
  QString title;
  QString prompt;
  if (mode == QLatin1String("X") || in_.HostedPanelDownload) {
    // The setting has three outcomes: 2 finishes the source without asking, 0 asks, and other
    // values leave it alone. HostedPanelDownload sends another mode down the same way.
    const int retrieved = pool_.Setup.Int(u"WebDeployRetrieved");
    if (retrieved == 2) {
      if (entrySourceHooks().FinishEntrySource) entrySourceHooks().FinishEntrySource(*this);
      return;
    }
    if (retrieved != 0) return;
    title = QStringLiteral("Retrieved Entries");
    prompt = QStringLiteral("Your entries have been imported.  Do you want to mark these entries as retrieved?") + kCrLf +
             kCrLf + kCrLf + kIfYes + kCrLf + kCrLf + kIfNo;
  } else if (mode == QLatin1String("A")) {
    title = QStringLiteral("Delete Entries");
    prompt = QStringLiteral("Your entries have been imported.  Do you want to delete the entry file from the server?") +
             kCrLf + kCrLf +
             QStringLiteral("If you do not delete your entry file, the next time you download entries you will get "
                            "the same entries that you just imported.");
  } else if (mode == QLatin1String("D")) {
    title = QStringLiteral("Mark Entries As Processed");
    prompt = QStringLiteral("Your entries have been imported.  Do you want to mark the entries as Processed?") + kCrLf +
             kCrLf + kCrLf + kIfYes + kCrLf + kCrLf + kIfNo;
  } else {
    // A file or pasted text has no source to mark or clear, so no question is asked.
    return;
  }
  // The pointer in use is remembered, so the import goes on under the hourglass after the
  // question.
  const int pointer = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_DEFAULT);
  // No is the default button, so pressing Enter by habit neither deletes nor marks entries at the
  // source.
  const int answer = core::AskQuestion(prompt, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, title, 0);
  core::SetMousePointer(pointer);
  if (answer == core::IDYES && entrySourceHooks().FinishEntrySource) entrySourceHooks().FinishEntrySource(*this);
}

void WebInSession::ReportImportStats() {
  const QString six(6, QLatin1Char(' '));
  // Not Processed is what remains of the total after the four outcomes: of 10 entries with 6
  // imported, 1 error, 2 already loaded and none skipped, 1 is left.
  QString text = QStringLiteral("Import statistics...\n\nImported:  ") + QString::number(GoodEntryCount) + six +
                 QStringLiteral("Errors:      ") + QString::number(BadEntryCount) + six +
                 QStringLiteral("Not Processed:      ") +
                 QString::number(EntryCount - GoodEntryCount - BadEntryCount - AlreadyLoadedCount - SkippedCount);
  if (AlreadyLoadedCount > 0) text += QStringLiteral("\nAlready loaded: ") + QString::number(AlreadyLoadedCount);
  if (SkippedCount > 0) text += QStringLiteral("\nSkipped: ") + QString::number(SkippedCount);
  if (!SetAside.empty()) text += QStringLiteral("\n\n") + SetAsideText();
  // The file is named whenever it was kept.
  const bool kept = ErrorFileKept();
  // A file that should have been kept but could not be written is reported with the reason,
  // instead of the advice to load it again.
  if (kept && !ErrorFileFailure.isEmpty()) {
    text += QStringLiteral("\n\nThe records that were errors could not be written to the following file: \n\n") +
            ErrorFilePath() + QStringLiteral("\n\n") + ErrorFileFailure;
  } else if (kept) {
    text += QStringLiteral("\n\nThe records that were errors were written to the following file: \n\n") + ErrorFilePath() +
            QStringLiteral("\n\nIf you want to fix and reprocess these records do so using this file.");
  }
  if (!SourceNote.isEmpty()) text += QStringLiteral("\n\n") + SourceNote;
  if (ReadAsUtf8) text += QStringLiteral("\n\nThe file was read as UTF-8 text.");
  if (!StoredChanges.isEmpty()) text += QStringLiteral("\n\n") + core::StoredChangesMessage(StoredChanges);
  if (in_.PickSourceMode == QLatin1String("E")) {
    text += QStringLiteral("\n\nTo import another player's picks, copy their pick information to the clipboard "
                           "now and select Analyze Header");
  }
  // The warning call passes only its key, so the text has to be in the application's state before
  // the call.
  core::state().ImportStatsText = text;
  core::ShowWarning(QStringLiteral("IMPORTSTATS"));
}

// Each entry set aside goes to the error file under its own header, to be loaded alone.
void WebInSession::WriteSetAside() {
  for (const SetAsideEntry& entry : SetAside) {
    for (const QString& line : entry.Lines) WriteErrorLine(line);
    if (view_) {
      view_->AddListItem(QStringLiteral("NOT PROCESSED - ENTRY FOR ") + entry.Name +
                         QStringLiteral(" - UNDER ANOTHER HEADER - PASTE IT ALONE"));
    }
  }
}

// Both callers test that something was set aside, so the list of names has at least one.
QString WebInSession::SetAsideText() const {
  QStringList names;
  for (const SetAsideEntry& entry : SetAside) names << entry.Name;
  return QStringLiteral("Not processed, each under a header of its own: ") + names.join(QStringLiteral(", ")) +
         QStringLiteral("\nPaste each of these entries alone to load it.");
}

void WebInSession::ShowAddedPlayersList() {
  const QString added = AddedList.trimmed();
  // Without this the user would be shown a list with a heading and no players.
  if (added.isEmpty()) return;
  const QString path = core::AppFilePath(core::FILE_IMPORT_LIST);
  const QString text = QStringLiteral("The following players were just imported:\r\n\r\n") + added;
  // The list is written anew from the whole of AddedList, so after a second import in the same
  // window it also names the players of the first.
  const core::Status status =
      core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, core::ToAnsi(text)); });
  if (!status.ok()) {
    core::ShowError(QStringLiteral("Error trying to display the import list.\n\n") + core::ErrorTail(status));
    return;
  }
  // Only the opening depends on this switch; the file has been written by now in either case.
  if (OpenAddedList) core::OpenWithAssociatedProgram(path, 1, core::kKindText);
}

}  // namespace collect
