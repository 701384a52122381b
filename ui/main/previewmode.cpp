/*
 * Switches the main window between its normal layout and the report preview. SetPreviewMode looks
 * up the window, does nothing when there is none, and runs SwitchPreview inside a try block, so a
 * std::exception ends in an error message instead of escaping to the caller. InstallPreviewMode
 * stores these functions in the hooks of the main window and the paper engine, and calls arrive
 * through those pointers.
 */
#include "ui/main/previewmode.h"

#include <QStatusBar>
#include <QToolBar>
#include <exception>

#include "core/feedback.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/status.h"
#include "platform/forms/pagepreview.h"
#include "print/paperpage.h"
#include "ui/main/frmMain.h"
#include "ui/main/mainhooks.h"

namespace ui_main {
namespace {

constexpr int kPreviewModeHelpTopic = 216;

bool SettingYes(const char* name) {
  return core::AppSettings().Value(QString::fromLatin1(name)) == QLatin1String("Y");
}

// The bars are hidden outright on the way in. On the way out the settings are read again, so a bar
// returns only when its stored value is exactly "Y", whatever it showed before the preview.
void SwitchPreview(frmMain& window, bool on) {
  ShowMainMenus(!on);
  if (on) {
    window.ToolBar()->hide();
    window.StatusBar()->hide();
    core::HelpContextId() = kPreviewModeHelpTopic;
    window.repaint();
    window.ShowPreviewPane(true);
    window.ConfigureButtons(true);
    return;
  }
  window.ToolBar()->setVisible(SettingYes("Tool Bar"));
  window.StatusBar()->setVisible(SettingYes("Status Bar"));
  core::HelpContextId() = 0;
  window.repaint();
  window.ConfigureButtons(false);
  // The layout is redone from the splitter's present left edge before the preview pane is taken
  // away.
  window.SizeControls(static_cast<double>(window.SplitterTwips().left()));
  window.ShowPreviewPane(false);
  print::paperPage().ApplyPaperOrientation();
}

}  // namespace

void EnterPreviewMode() { SetPreviewMode(true); }

void SetPreviewMode(bool on) {
  frmMain* window = MainWindow();
  if (!window) return;
  try {
    SwitchPreview(*window, on);
  } catch (const std::exception& e) {
    core::ShowError(QStringLiteral("An error occurred trying to set the preview actions.\n\n") +
                    core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))));
  }
}

void ShowMainMenus(bool visible) {
  frmMain* window = MainWindow();
  if (!window) return;
  for (const char* name : {"mnu_game", "MNU_View", "MNU_Players", "MNU_Tournament", "MNU_Print", "MNU_Tools",
                           "MNU_Remote", "MNU_Web", "MNU_Help"}) {
    window->SetMainMenuVisible(QString::fromLatin1(name), visible);
  }
}

bool PreviewShown() {
  const frmMain* window = MainWindow();
  return window && window->PreviewPaneShown();
}

void InstallPreviewMode() {
  MainHooks& h = mainHooks();
  h.PreviewShown = &PreviewShown;
  h.SetPreviewMode = &SetPreviewMode;
  print::paperHooks().EnterPreviewMode = &EnterPreviewMode;
}

}  // namespace ui_main
