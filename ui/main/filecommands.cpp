/*
 * Carries out the main window's pool file commands around the pool lifecycle functions. A command
 * that replaces the pool first passes the save question, whose answer travels in SaveCancelled;
 * the outcome of reading or writing travels in the core state's StepFailed, so both are read right
 * after the call that sets them. The commands then set the pointer, open or save, and record a
 * successfully opened file in the recent list. InstallDialogServices offers the question and the
 * dialogs to code that does not know the window.
 */
#include "ui/main/filecommands.h"

#include <QApplication>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/forms/filedialog.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/forms/dialogs.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "ui/main/mainhooks.h"
#include "ui/main/poolstate.h"

namespace ui_main {
namespace {


bool Failed() { return core::state().StepFailed == QLatin1String("Y"); }
bool Cancelled() { return P().SaveCancelled == QLatin1String("Y"); }

// Every command that replaces the pool asks first; true when it may go on.
bool MayReplacePool() {
  // An unchanged pool returns before SaveCancelled is looked at: PromptSaveChanges is what resets
  // it, and an old "Y" could still stand there.
  if (!PoolIsChanged()) return true;
  PromptSaveChanges();
  return !Cancelled();
}

bool IsExistingFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

void ShowNotFound(const QString& path) {
  core::ShowMessage(QStringLiteral("Pool file: \n\n") + path + QStringLiteral("\n\nnot found."), core::kInfo,
                    core::kMessageTitle);
}

// Opens a pool chosen outside the file dialog; the path is added to the recent files after
// a successful open. False when no such file exists (the open pool stays).
bool OpenChosenPool(const QString& path, const QString& recentEntry) {
  if (!IsExistingFile(path)) {
    ShowNotFound(path);
    return false;
  }
  poolops::OpenPool(path);
  if (!Failed()) poolops::AddRecentFile(recentEntry);
  // True says only that the file existed; a read that failed still answers true and shows in
  // StepFailed.
  return true;
}

}  // namespace

bool PoolIsChanged() {
  const MainHooks& h = mainHooks();
  return P().PoolChanged == QLatin1String("Y") || (h.PairingsEdited && h.PairingsEdited());
}

void PromptSaveChanges() {
  pool::State& p = P();
  core::State& c = core::state();
  // An hourglass is dropped before the pointer is remembered, so after the answer the default
  // pointer comes back and not the hourglass.
  if (c.MousePointer == core::POINTER_HOURGLASS) core::SetMousePointer(core::POINTER_DEFAULT);
  const int pointer = c.MousePointer;
  // Cleared up front, so that Yes and No let the caller go on unless a step below sets it again.
  p.SaveCancelled = QStringLiteral("N");
  // The question beeps as it is shown.
  const int answer = core::AskQuestion(
      QStringLiteral("Save changes to ") + core::TrimRight(p.Setup.Text(u"Tourney_Name")) + QStringLiteral("?"),
      core::MB_YESNOCANCEL | core::MB_ICONQUESTION, core::kProgramTitle, core::IDYES);
  core::SetMousePointer(pointer);
  if (answer == core::IDYES) {
    if (pool::IsUntitled(p.PoolFilePath)) {
      poolops::SavePoolAs();
    } else {
      poolops::SavePool(QStringLiteral("NORMAL"));
      // A save that failed has said so; the changes must not be given up after it.
      if (Failed()) p.SaveCancelled = QStringLiteral("Y");
    }
  } else if (answer == core::IDCANCEL) {
    p.SaveCancelled = QStringLiteral("Y");
  }
}

void NewPoolCommand() {
  if (!MayReplacePool()) return;
  poolops::NewPool();
}

void ClosePoolCommand() {
  if (!MayReplacePool()) return;
  poolops::NewPool();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

QString PoolFileFilter() {
  return QStringLiteral("Pool Files (*.") + pool::kPoolExtension + QStringLiteral(")|*.") + pool::kPoolExtension +
         QStringLiteral("|All Files (*.*)|*.*");
}

void OpenPoolCommand() {
  if (!MayReplacePool()) return;
  core::FileDialogRequest request;
  request.Title = QStringLiteral("File Open");
  request.Filter = PoolFileFilter();
  request.FilterIndex = 1;
  request.FileName = QStringLiteral("*.") + pool::kPoolExtension;
  request.DefaultExtension = pool::kPoolExtension;
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 1, 1);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (chosen) {
    poolops::OpenPool(*chosen);
    // The path is taken from the pool state after the open. The three blanks fill the place that
    // "&1 " has in a menu caption.
    if (!Failed()) poolops::AddRecentFile(QStringLiteral("   ") + P().PoolFilePath);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void SavePoolCommand() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (pool::IsUntitled(P().PoolFilePath)) {
    poolops::SavePoolAs();
  } else {
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void SaveAsCommand() { poolops::SavePoolAs(); }

void BackupCommand() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  poolops::BackupPool();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void LoadRecentFilesMenu() {
  // Each addition rewrites the four settings, so they are read before the first.
  const QStringList stored = poolops::RecentFiles();
  // With A to D stored, D is added first and A last, so A ends up as the newest entry again.
  for (int k = 4; k >= 1; --k) {
    const QString& path = stored[k - 1];
    if (!path.trimmed().isEmpty()) poolops::AddRecentFile(QStringLiteral("&%1 ").arg(k) + path);
  }
}

void OpenRecentFile(const QString& caption) {
  if (!MayReplacePool()) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QString entry = caption.trimmed();
  // The trimmed caption "&2 C:\Pools\a.bk" loses its first three characters, the ampersand, the
  // digit and the blank, which leaves the path.
  OpenChosenPool(entry.mid(3), entry);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void OpenOrganizerPool() {
  if (!MayReplacePool()) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QString path = mainState().OrganizerPoolPath.trimmed();
  if (!OpenChosenPool(path, QStringLiteral("   ") + path)) core::SetMousePointer(core::POINTER_DEFAULT);
}

void OpenMiniPool() {
  if (PoolIsChanged()) {
    PromptSaveChanges();
    if (Cancelled()) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QString path = mainState().MiniPoolPath.trimmed();
  if (!OpenChosenPool(path, QStringLiteral("   ") + path)) core::SetMousePointer(core::POINTER_DEFAULT);
}

void InstallDialogServices() {
  core::Services& sv = core::services();
  sv.RunFileDialog = &core_forms::RunFileDialog;
  // The parent window is looked up at each call, so the service is not tied to one particular main
  // window.
  sv.BrowseForFolder = [](const QString& prompt) {
    return platform_forms::BrowseForFolder(QApplication::activeWindow(), prompt);
  };
  sv.PromptSaveChanges = &PromptSaveChanges;
  sv.PoolIsChanged = &PoolIsChanged;
}

}  // namespace ui_main
