/*
 * Gives the main window's editor, player and history menu items the dialogs they open, and fills
 * the hooks through which other code reaches those windows. The dialogs get the window as their
 * parent. The history, report and player hooks look up the window, bracket or player they need
 * when they run, not when they are installed. The report and player hooks are filled only when
 * still empty, so one set earlier wins.
 */
#include "ui/main/editorcommands.h"

#include <QApplication>

#include "core/text.h"
#include "reports/services.h"

#include "setup/forms/frmBaseline.h"
#include "setup/forms/frmConfidence.h"
#include "setup/forms/frmSeasonAdjust.h"
#include "setup/forms/frmSpreads.h"
#include "ui/entry/History.h"
#include "ui/entry/frmDuplicate.h"
#include "ui/entry/frmMassPlayer.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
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

  window.SetCommand(QStringLiteral("MNU_Player_Maintenance"), [w] { ui_entry::ShowPlayerMaintenance(false, w); });
  window.SetCommand(QStringLiteral("MNU_Player_ValidateEmails"), [w] { ui_entry::ShowPlayerMaintenance(true, w); });
  window.SetCommand(QStringLiteral("MNU_Tools_History"), [w] { ui_entry::ShowTournamentHistory(w); });
  window.SetCommand(QStringLiteral("MNU_Print_Tournament_History"), &ui_entry::PrintTournamentHistory);
  ui_entry::InstallDuplicateDialog();

  // The runner-up is the finalist who is not the champion.
  hooks().AddChampionToHistory = [] {
    frmMain* main = MainWindow();
    if (!main) return;
    const BracketPane* pane = main->Bracket();
    const QString champion = pane->Caption(7, 0);
    // Column 6 holds the two finalists and column 7 the champion; trailing blanks are cut before
    // comparing. With A and B in slots 0 and 1 and B as champion, topWon is false and slot 0, A,
    // is the runner-up.
    const bool topWon = core::TrimRight(champion) == core::TrimRight(pane->Caption(6, 0));
    ui_entry::AddChampionToHistory(champion, core::TrimRight(pane->Caption(6, topWon ? 1 : 0)), main);
  };

  // A report run repaints the Champions Summary and History windows it may have changed.
  if (!reports::runHooks().RefreshReportWindows) {
    reports::runHooks().RefreshReportWindows = [] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        // The windows are found by object name among the top-level widgets, so no pointer to them
        // has to be kept and a closed or hidden one is skipped.
        if (top->isVisible() && (top->objectName() == QLatin1String("History") || top->objectName() == QLatin1String("Summary"))) {
          top->update();
        }
      }
    };
  }

  // A window installed before (a test's stand-in) is kept.
  PlayerHooks& h = playerHooks();
  if (!h.ShowConfidenceWindow) {
    h.ShowConfidenceWindow = [] { setup_forms::ShowConfidencePoints(playerCommands().PlayerToEdit, MainWindow()); };
  }
  if (!h.ShowSeasonAdjust) h.ShowSeasonAdjust = [] {
    return setup_forms::ShowSeasonAdjust(setup_forms::SeasonLayout::OnePlayer, playerCommands().PlayerToEdit,
                                         QApplication::activeModalWidget());
  };
}

}  // namespace ui_main
