#pragma once
// The small report dialogs as their callers open them: modal, each storing its own values
// at its own Ok (the main window's menu, and the Report Options buttons "..." beside the
// web style and "Page Orientation...").
class QWidget;

namespace reportsettings_forms {

// Themed Style (frmTheme).
void ShowThemedStyleDialog(QWidget* parent = nullptr);
// Page Orientation (frmPage), with the hourglass until it shows.
void ShowPageOrientationDialog(QWidget* parent = nullptr);
// Report File Names (frmFileNames), with the hourglass until it shows.
void ShowReportFileNames(QWidget* parent = nullptr);

}  // namespace reportsettings_forms
