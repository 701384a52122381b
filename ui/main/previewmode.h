#pragma once
// Preview mode of the main window: the nine menus, the tool bar and the status bar hidden,
// the report preview in front with its buttons, help topic 216. Leaving it brings back the
// menus, the bars the settings ask for and the normal layout, and puts the print control's
// orientation back to the one it had before the report run.
namespace ui_main {

void EnterPreviewMode();
void SetPreviewMode(bool on);
// The menus mnu_game, MNU_View, MNU_Players, MNU_Tournament, MNU_Print, MNU_Tools,
// MNU_Remote, MNU_Web and MNU_Help, in that order.
void ShowMainMenus(bool visible);
// True while the main window shows the preview.
bool PreviewShown();

// Fills the main window's preview hooks and the paper engine's EnterPreviewMode.
void InstallPreviewMode();

}  // namespace ui_main
