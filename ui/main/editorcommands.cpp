#include "ui/main/editorcommands.h"

#include <QApplication>

#include "setup/forms/frmBaseline.h"
#include "setup/forms/frmConfidence.h"
#include "setup/forms/frmSeasonAdjust.h"
#include "setup/forms/frmSpreads.h"
#include "ui/main/frmMain.h"
#include "ui/main/playercommands.h"

namespace ui_main {

void ConnectEditorCommands(frmMain& window) {
  frmMain* w = &window;
  window.SetCommand(QStringLiteral("MNU_PointSpreads"), [w] { setup_forms::ShowPointSpreads(w); });
  window.SetCommand(QStringLiteral("mnu_gamesplayed"),
                    [w] { setup_forms::ShowSeasonAdjust(setup_forms::SeasonLayout::GamesPlayed, 0, w); });
  window.SetCommand(QStringLiteral("MNU_PriorWeeks"),
                    [w] { setup_forms::ShowSeasonAdjust(setup_forms::SeasonLayout::PriorPeriods, 0, w); });
  window.SetCommand(QStringLiteral("MNU_Tournament_StandingsBaseline"), [w] { setup_forms::ShowStandingsBaseline(w); });

  PlayerHooks& h = playerHooks();
  h.ShowConfidenceWindow = [w] { setup_forms::ShowConfidencePoints(playerCommands().PlayerToEdit, w); };
  h.ShowSeasonAdjust = [] {
    return setup_forms::ShowSeasonAdjust(setup_forms::SeasonLayout::OnePlayer, playerCommands().PlayerToEdit,
                                         QApplication::activeModalWidget());
  };
}

}  // namespace ui_main
