#pragma once
// ChooseImportFile: the open dialog of the pick-source commands, set up by PickSourceMode
// ("R" remote pick files, several at once; "W" a web entry file or receipt; "T" any text
// file; any other a pool file to import from), and the load that follows: the Load
// Web/Text Picks window for "W" and "T", the remote pick files, or the Import window.
#include <QString>
#include <functional>

namespace collect_forms {

struct ImportDialogSetup {
  QString Title;
  QString Filter;
  QString FileName;
  bool MultiSelect = false;
};
ImportDialogSetup ImportDialogFor(const QString& mode);

void ChooseImportFile();

// Installs the e-mail source's paste, which reads the clipboard's text.
void InstallPasteEntryText();
// Shows the Load Web/Text Picks window modally for the current PickSourceMode.
void ShowWebIn();

}  // namespace collect_forms
