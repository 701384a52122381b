/*
 * Joins the pairings editor, the results load and two bracket buttons to the main window in one
 * pass. The entry services are installed first, then the step and hook slots through which other
 * modules reach the window are filled, and the menu, tool-bar and bracket controls are connected
 * last. The slots look up the view and the edit flag when they run, not when they are set.
 */
#include "ui/main/pairingscommands.h"

#include <QAbstractButton>

#include "mainglue/mainglue.h"
#include "poolops/pairingsources.h"
#include "poolops/templatesync.h"
#include "ui/entry/Pairings.h"
#include "ui/entry/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"

namespace ui_main {

void ConnectPairingsCommands(frmMain& window) {
  ui_entry::InstallEntryServices();
  poolops::PairingsSourceSteps& steps = poolops::pairingsSourceSteps();
  steps.MovePairingsToScreen = [] {
    if (glue::MainWindowView* view = glue::mainWindowView()) view->MovePairingsToScreen();
  };
  // New pairings or a load leave nothing for Paste.
  steps.PicksCopyUnavailable = [] { state().ClipboardFull = false; };
  mainHooks().PairingsEdited = [] { return ui_entry::state().PairingsEdited == QLatin1String("True"); };

  for (const char* name : {"MNU_Enter_Pairings", "Pairings"}) {
    window.SetCommand(QString::fromLatin1(name), [&window] { ui_entry::ShowPairingsEditor(&window); });
  }
  for (const char* name : {"MNU_Tools_Pairings_Results", "LoadPairingsResults"}) {
    window.SetCommand(QString::fromLatin1(name), [] {
      // LoadPairingsResults takes no argument, so the source kind has to be in place before the
      // call.
      poolops::pairingsSources().PairingsSourceKind = QStringLiteral("L");
      poolops::LoadPairingsResults();
    });
  }
  const auto button = [&window](const char* name) {
    return window.Bracket()->findChild<QAbstractButton*>(QString::fromLatin1(name));
  };
  // A button that the bracket does not hold is skipped.
  if (QAbstractButton* update = button("BUT_UpdateBracket")) {
    QObject::connect(update, &QAbstractButton::clicked, &window, [] { poolops::UpdateBracket(); });
  }
  if (QAbstractButton* post = button("BUT_Post")) {
    QObject::connect(post, &QAbstractButton::clicked, &window, [] { poolops::PostTemplate(); });
  }
}

}  // namespace ui_main
