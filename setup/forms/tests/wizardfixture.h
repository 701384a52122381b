#pragma once
// The set-up wizard opened on a new pool of the shipped default template (or a pool the
// test shapes first), driven through its buttons and controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "bracket/geometry.h"
#include "setup/forms/Wizard.h"
#include "setup/forms/tests/optionsfixture.h"
#include "setup/pooltype.h"

namespace wizardtest {

using testsupport::answerer;

class WizardTest : public optionstest::OptionsTest {
 protected:
  void TearDown() override {
    wizard.reset();
    OptionsTest::TearDown();
  }

  // The wizard as the launcher opens it.
  setup_forms::Wizard& OpenWizard(const QString& mode = QStringLiteral("S"), bool repick = false, int roundOffset = -1) {
    if (roundOffset < 0) roundOffset = setup::BracketRoundOffset(S().Int(u"NumberOfTeams"));
    P().RepickMode = repick;
    wizard = std::make_unique<setup_forms::Wizard>(mode, repick, roundOffset);
    wizard->show();
    return *wizard;
  }
  QWidget* WW(const QString& name) { return testsupport::Control(wizard.get(), name); }
  QLineEdit* WBox(const QString& name) { return testsupport::ControlAs<QLineEdit>(wizard.get(), name); }
  QComboBox* WList(const QString& name) { return testsupport::ControlAs<QComboBox>(wizard.get(), name); }
  QLabel* WLabel(const QString& name) { return testsupport::ControlAs<QLabel>(wizard.get(), name); }
  QCheckBox* WCheck(const QString& name) { return testsupport::ControlAs<QCheckBox>(wizard.get(), name); }
  // Shown on its own page, whichever page the wizard stands on.
  bool Shown(const QString& name) {
    for (QWidget* w = WW(name); w && w != wizard.get(); w = w->parentWidget()) {
      if (qobject_cast<QStackedWidget*>(w->parentWidget())) return true;
      if (w->isHidden()) return false;
    }
    return true;
  }

  // Next until the page is reached; every page on the way must pass.
  void NextTo(int page) {
    while (wizard->WizardStep() < page) ASSERT_TRUE(wizard->BUT_Next_Click()) << "kept on page " << wizard->WizardStep();
  }
  QStringList Entries(const QString& list) {
    QStringList out;
    QComboBox* l = WList(list);
    for (int i = 0; i < l->count(); ++i) out << l->itemText(i);
    return out;
  }

  // Results for the first rounds of a 64-team bracket: the upper team wins every game.
  void PlayRounds(int rounds) {
    pool::PairingsRecord& pairings = P().Pairings;
    for (int game = 1; game <= 63; ++game) {
      const int level = game <= 32 ? 1 : game <= 48 ? 2 : game <= 56 ? 3 : game <= 60 ? 4 : game <= 62 ? 5 : 6;
      if (level > rounds) break;
      if (game <= 32) {
        pairings.SetWinner(game, bracket::PositionsCovered(game).first);
      } else if (game <= 62) {
        pairings.SetWinner(game, pairings.Winner(bracket::FeedingGames(game).first));
      } else {
        pairings.SetWinner(game, 0);
      }
    }
  }

  std::unique_ptr<setup_forms::Wizard> wizard;
};

}  // namespace wizardtest
