/*
 * Connects the core to the game summary and standings windows and runs the Champions Summary
 * command. The command checks the pool first, then shows its window modally with the main window
 * as parent.
 */
#include "ui/entry/poolviews.h"

#include <QApplication>
#include <QWidget>
#include <exception>

#include "core/feedback.h"
#include "core/state.h"
#include "core/services.h"
#include "pool/state.h"
#include "setup/pooltype.h"
#include "ui/entry/GameInfo.h"
#include "ui/entry/Standings.h"
#include "ui/entry/Summary.h"

namespace ui_entry {

// The core calls these windows through its own table of function pointers, so this must run before
// the first such call.
void InstallPoolViewServices() {
  core::Services& sv = core::services();
  sv.ShowGameInfo = &ShowGameInfo;
  sv.ShowStandingsWindow = &ShowStandingsWindow;
}

void ChampionsSummaryCommand() {
  const pool::State& p = pool::state();
  if (p.Setup.RoundByRound() == QLatin1String("Y")) {
    core::ShowMessage(QStringLiteral("The Champions Summary report is not available on ") + setup::PoolKindName(p.Setup) +
                          QStringLiteral(" tournaments."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  if (p.PlayerCount == 0) {
    core::ShowMessage(QStringLiteral("There are no players."), core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  try {
    // Both building and showing the window lie inside the try, so a standard exception from either
    // ends in the message below.
    Summary window(MainWindowWidget());
    window.exec();
  } catch (const std::exception&) {
    // Reset before the message, which would otherwise appear under the hourglass.
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("It appears that you do not have a the correct graph files on your computer or it "
                                     "is not configured properly."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

QWidget* MainWindowWidget() {
  // The main window is recognised by its object name, so renaming that object would leave these
  // windows without a parent.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == QLatin1String("frmMain")) return top;
  }
  return nullptr;
}

}  // namespace ui_entry
