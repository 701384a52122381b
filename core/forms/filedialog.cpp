#include "core/forms/filedialog.h"

#include <QApplication>

#include "platform/forms/dialogs.h"

namespace core_forms {

std::optional<QString> RunFileDialog(const core::FileDialogRequest& request) {
  QWidget* owner = QApplication::activeWindow();
  platform_forms::FileDialog* dialog =
      request.Action == 2
          ? platform_forms::BuildSaveFileDialog(owner, request.Filter, request.Title, request.Folder,
                                                request.OverwritePrompt)
          : platform_forms::BuildOpenFileDialog(owner, request.Filter, request.Title, request.Folder);
  // The window's own dialog is set up by flags, none of which asks before a new file.
  dialog->SetCreatePrompt(false);
  dialog->setDefaultSuffix(request.DefaultExtension);
  const QStringList filters = dialog->nameFilters();
  if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size()) {
    dialog->selectNameFilter(filters[request.FilterIndex - 1]);
  }
  // A pattern is what the filter already shows; only a real name is proposed.
  if (!request.FileName.isEmpty() && !request.FileName.contains(QLatin1Char('*'))) {
    dialog->selectFile(request.FileName);
  }
  if (request.MultiSelect) dialog->setFileMode(QFileDialog::ExistingFiles);
  const int result = dialog->exec();
  const QString path =
      request.MultiSelect ? platform_forms::ChosenFiles(*dialog, result) : platform_forms::ChosenPath(*dialog, result);
  delete dialog;
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace core_forms
