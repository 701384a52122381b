/*
 * Turns the current pick-source mode into an open dialog and hands the chosen file to the matching
 * load. The mode is read once, and the same string picks both the dialog's texts and the branch
 * taken afterwards. Web, text and pool files travel through the shared ImportFilePath, while
 * remote picks are passed as an argument.
 */
#include "collect/forms/ChooseImport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "collect/forms/WebIn.h"
#include "collect/emailtext.h"
#include "collect/forms/Import.h"
#include "collect/pickfiles.h"
#include "collect/poolimport.h"
#include "collect/webin.h"
#include "core/feedback.h"
#include "core/services.h"
#include "core/state.h"
#include "poolops/incoming.h"
#include "poolops/lifecycle.h"

namespace collect_forms {

ImportDialogSetup ImportDialogFor(const QString& mode) {
  if (mode == QLatin1String("R")) {
    return {QStringLiteral("Load Remote Picks"), QStringLiteral("Remote Pick Files (*.bkp)|*.bkp|All Files (*.*)|*.*"),
            QStringLiteral("*.bkp"), true};
  }
  if (mode == QLatin1String("W")) {
    return {QStringLiteral("Load Web Picks"),
            QStringLiteral("Remote Web Files (*.bkw;*.html;*.htm)|*.bkw;*.html;*.htm|Error Files (*.errors)|*.errors|"
                           "All Files (*.*)|*.*"),
            QStringLiteral("*.bkw;*.html;*.htm"), false};
  }
  if (mode == QLatin1String("T")) {
    return {QStringLiteral("Import Text File"), QStringLiteral("All Files (*.*)|*.*"), QStringLiteral("*.*"), false};
  }
  return {QStringLiteral("Import File"), QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"),
          QStringLiteral("*.bk"), false};
}

void ShowWebIn() {
  WebIn window(QApplication::activeWindow());
  window.exec();
}

void ChooseImportFile() {
  poolops::Incoming& in = poolops::incoming();
  const QString mode = in.PickSourceMode;
  const ImportDialogSetup setup = ImportDialogFor(mode);
  core::FileDialogRequest request;
  request.Title = setup.Title;
  request.Filter = setup.Filter;
  request.FilterIndex = 1;
  request.FileName = setup.FileName;
  request.MultiSelect = setup.MultiSelect;
  // The pointer in use is kept and put back before the cancel test, so a cancelled dialog leaves
  // it as it was too.
  const int pointer = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_DEFAULT);
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 1, 1);
  core::SetMousePointer(pointer);
  if (!chosen) return;

  if (mode == QLatin1String("W") || mode == QLatin1String("T")) {
    // Stored before the window opens, because exec() returns only once the window has been closed.
    in.ImportFilePath = *chosen;
    ShowWebIn();
  } else if (mode == QLatin1String("R")) {
    collect::LoadRemotePickFiles(*chosen);
  } else {
    in.ImportFilePath = *chosen;
    collect::StartPoolImport();
    // A step marked "Y" as failed keeps the Import window from opening on data that was not read.
    if (core::state().StepFailed != QLatin1String("Y")) ShowImport();
  }
}

void InstallPasteEntryText() {
  collect::entrySourceHooks().PasteEntryText = [](collect::WebInSession& session) {
    // No clipboard data and data without text both arrive as nullopt, which stays distinct from a
    // text that is empty.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    collect::PasteEntryText(session, data && data->hasText() ? std::optional<QString>(data->text()) : std::nullopt);
  };
}

}  // namespace collect_forms
