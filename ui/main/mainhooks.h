#pragma once
// The main window's own program-wide state, and the hooks through which it reaches windows
// and services built elsewhere (set-up windows, reports, preview, mail, online checks).
// An empty hook does nothing (a flag hook reads false); the program fills them as the
// libraries that serve them are linked.
#include <QString>
#include <QStringList>
#include <functional>

namespace ui_main {

struct MainState {
  // An installer the update download left; started when the window closes.
  QString PendingInstaller;

  // "N" when the node click just handled selected a web-link node, "W" once the following
  // click has seen that, "X" otherwise.
  QString SiteClickFlag = QStringLiteral("X");

  // The pool wizard's mode ("S" set-up, "M" mini pool), set before LaunchPoolWizard runs
  // together with pool::State::RepickMode.
  QString WizardMode;

  // The pool chosen in the Pool Organizer and the mini pool the wizard wrote.
  QString OrganizerPoolPath;
  QString MiniPoolPath;
};

MainState& mainState();

struct MainHooks {
  // The report preview: shown now, and switching the window into or out of it.
  std::function<bool()> PreviewShown;
  std::function<void(bool on)> SetPreviewMode;

  // True while the Pairings window holds edited pairings not yet saved with the pool.
  std::function<bool()> PairingsEdited;

  // The online checks of the start (startUp true: silent when there is nothing new).
  std::function<void(bool startUp)> CheckForUpdates;
  std::function<void(bool startUp)> CheckTemplateConfig;
  std::function<void(bool startUp)> CheckAnnouncements;

  // The schedule error log window, modal.
  std::function<void()> ShowScheduleErrors;

  // The pool wizard with MainState's WizardMode and pool::State::RepickMode.
  std::function<void()> LaunchPoolWizard;

  // The label of the bracket the clipboard holds (shown as "Paste (<label>)").
  std::function<QString()> ClipboardSourceLabel;

  // The verification blink on the bracket, started by a node click in view code "VP";
  // it turns the busy pointer off when it ends.
  std::function<void()> StartVerifyBlink;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const MainHooks& h, Visit&& visit) {
  visit("PreviewShown", h.PreviewShown);
  visit("SetPreviewMode", h.SetPreviewMode);
  visit("PairingsEdited", h.PairingsEdited);
  visit("CheckForUpdates", h.CheckForUpdates);
  visit("CheckTemplateConfig", h.CheckTemplateConfig);
  visit("CheckAnnouncements", h.CheckAnnouncements);
  visit("ShowScheduleErrors", h.ShowScheduleErrors);
  visit("LaunchPoolWizard", h.LaunchPoolWizard);
  visit("ClipboardSourceLabel", h.ClipboardSourceLabel);
  visit("StartVerifyBlink", h.StartVerifyBlink);
}

MainHooks& mainHooks();

}  // namespace ui_main
