// The pool wizard's launcher: the Tools menu's three commands and the welcome window's
// button open the wizard, the mini-pool commands refuse by tournament stage, and what
// follows the wizard (the Pairings window, the message, the new pool, or nothing).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "bracket/geometry.h"
#include "setup/forms/Wizard.h"
#include "ui/main/tests/mainfixture.h"
#include "ui/main/wizardlauncher.h"

namespace maintest {
namespace {

// The wizard and the windows after it are modal and block the command that opens them, so the
// tests script them through DriveModals and look at the pool and the launcher's state once the
// command has returned.
class LauncherTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    poolops::NewPool();
    // A known path lets the tests tell whether the current pool was kept or replaced after the
    // wizard.
    pool::state().PoolFilePath = dir.file(QStringLiteral("office.bk"));
  }

  // Acts on each modal window as it comes up, in order; the names are the windows'
  // object names. Returns the names seen.
  QStringList DriveModals(const std::vector<std::pair<QString, std::function<void(QWidget*)>>>& steps,
                          const std::function<void()>& trigger) {
    QStringList seen;
    size_t next = 0;
    QTimer poll;
    poll.setInterval(5);
    // The trigger blocks inside a modal loop, but the timer still fires there, so this is where
    // the steps get their turn.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // A window other than the next expected one is left alone, and the names returned then end
      // at the last step that ran. Nothing here closes it, so a window without a step can keep the
      // trigger from returning.
      if (!modal || next >= steps.size() || modal->objectName() != steps[next].first) return;
      seen << modal->objectName();
      // The index moves on before the step runs, because a step may process events itself and a
      // further tick must not start it a second time.
      steps[next++].second(modal);
    });
    poll.start();
    trigger();
    poll.stop();
    return seen;
  }
  static void Cancel(QWidget* w) { testsupport::Click(w, QStringLiteral("BUT_Cancel")); }
  // Rejects through QDialog, for windows that are not closed by a BUT_Cancel button.
  static void CloseWindow(QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }

  // Round 1 of the 64-team bracket decided: the upper team wins.
  static void PlayRoundOne() {
    for (int game = 1; game <= 32; ++game) pool::state().Pairings.SetWinner(game, bracket::PositionsCovered(game).first);
  }
};

TEST_F(LauncherTest, TheThreeCommandsAndTheWelcomeButtonOpenTheWizard) {
  ui_main::frmMain& w = Load();
  // The 2nd Chance command in the table refuses until a full round is complete, so without this
  // its wizard would never appear.
  PlayRoundOne();
  struct Case {
    const char* command;
    const char* title;
  } const kCases[] = {
      {"MNU_Tools_Setup_Wizard", "Setup Wizard"},
      {"SetupWizard", "Setup Wizard"},
      {"MNU_Tools_2nd_Chance_Pool", "Create 2nd Chance Pool"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    QString title;
    const QStringList seen = DriveModals({{"Wizard", [&](QWidget* wizard) {
                                             title = wizard->windowTitle();
                                             Cancel(wizard);
                                           }}},
                                         [&] { w.Action(QLatin1String(c.command))->trigger(); });
    EXPECT_EQ(seen, QStringList{"Wizard"});
    EXPECT_EQ(title, QLatin1String(c.title));
  }
  // The repick command needs players.
  ForgetBoxes();
  w.Action(QStringLiteral("MNU_Tools_Repick_Pool"))->trigger();
  EXPECT_EQ(answerer().Prompts(), QStringList{"There are no players."});
  // The welcome window's button reaches the wizard through the window's timer.
  QString title;
  DriveModals({{"Wizard", [&](QWidget* wizard) {
                  title = wizard->windowTitle();
                  Cancel(wizard);
                }}},
              [&] {
                // The mode is set before the timer starts, because the timer's handler opens the
                // wizard from it.
                ui_main::mainState().WizardMode = QStringLiteral("S");
                w.NewUserTimer()->start(0);
                // Starting the timer returns at once, so the event loop has to run until the
                // wizard step has stored a title, for at most three seconds.
                testsupport::WaitFor([&] { return !title.isEmpty(); }, 3000);
              });
  EXPECT_EQ(title, "Setup Wizard");
}

// A new pool has no winners, so round 1 is still in progress and the command must answer with the
// message alone, naming the round as the setup does.
TEST_F(LauncherTest, MiniPoolCommandsRefuseBeforeTheFirstFullRound) {
  ui_main::SecondChancePoolCommand(nullptr);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"A 2nd Chance Pool is only available after the completion of a full round.\n\nCurrently, " +
                        pool::state().Setup.Text(u"Round1_Name").trimmed() + " is in-progress."});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LauncherTest, RepickStopsOnASurvivorPlayerWithTwoPicks) {
  pool::State& p = pool::state();
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
  p.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
  pool::AddPlayerRow(p);
  p.Players.PlayersID.Set(1, QStringLiteral("Bob"));
  // Each game starts with its own not-played code, so that the two picks set below are the only
  // ones the player has.
  for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(1, game) = bracket::NotPlayedCode(game);
  // Games 2 and 3 both belong to the first round, games 1 to 32, which makes this a second pick.
  p.Players.PlayersPicks(1, 2) = 2;
  p.Players.PlayersPicks(1, 3) = 4;
  ui_main::RepickPoolCommand(nullptr);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith("Bob has made more than 1 pick."));
  // The refusal must come before repick mode is switched on, or the pool would be left in it.
  EXPECT_FALSE(p.RepickMode);
}

TEST_F(LauncherTest, SetupWizardOpensWhateverTheStage) {
  // A winner is written for all 63 games: the upper position in games 1 to 32 and 0 from 33 on.
  // The setup command must not look at them.
  for (int game = 1; game <= 63; ++game) pool::state().Pairings.SetWinner(game, game <= 32 ? bracket::PositionsCovered(game).first : 0);
  const QStringList seen = DriveModals({{"Wizard", &Cancel}}, [] { ui_main::SetupWizardCommand(nullptr); });
  EXPECT_EQ(seen, QStringList{"Wizard"});
}

TEST_F(LauncherTest, NoLaunchReportsTheNewPool) {
  PlayRoundOne();
  const QString mini = dir.file(QStringLiteral("second.bk"));
  DriveModals({{"Wizard", [&](QWidget* w) {
                  auto* wizard = static_cast<setup_forms::Wizard*>(w);
                  // The file name goes in before the first Next, while the wizard has not yet
                  // moved through its steps.
                  testsupport::ControlAs<QLineEdit>(wizard, "TXT_MiniPoolFile")->setText(mini);
                  while (wizard->WizardStep() < 6) ASSERT_TRUE(wizard->BUT_Next_Click());
                  // Clearing DisplayNext before the last Next turns the launch into a report: the
                  // mini-pool file is created, but office.bk stays the current pool.
                  testsupport::ControlAs<QCheckBox>(wizard, "DisplayNext")->setChecked(false);
                  ASSERT_TRUE(wizard->BUT_Next_Click());
                }}},
              [] { ui_main::SecondChancePoolCommand(nullptr); });
  // This is a marker in place of a file path, so code that opens MiniPoolPath has to test for it
  // first.
  EXPECT_EQ(ui_main::mainState().MiniPoolPath, "NOLAUNCH");
  EXPECT_TRUE(answerer().Showed("Your 2nd Chance Pool was created."));
  EXPECT_TRUE(QFile::exists(mini));
  EXPECT_EQ(pool::state().PoolFilePath, dir.file(QStringLiteral("office.bk")));
}

TEST_F(LauncherTest, CancelledWizardOpensNoEarlierMiniPool) {
  PlayRoundOne();
  // A path left from an earlier run: if cancelling did not clear it, the launcher could take it
  // for the result of this wizard and open that pool.
  ui_main::mainState().MiniPoolPath = dir.file(QStringLiteral("earlier.bk"));
  DriveModals({{"Wizard", &Cancel}}, [] { ui_main::SecondChancePoolCommand(nullptr); });
  EXPECT_TRUE(ui_main::mainState().MiniPoolPath.isEmpty());
  EXPECT_EQ(pool::state().PoolFilePath, dir.file(QStringLiteral("office.bk")));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(LauncherTest, NewPoolShowsThePairingsAfterTheWizardHasClosed) {
  // With this setting on, DisplayNext is expected to be ticked already at step 6, without the test
  // touching it.
  core::AppSettings().SetValue(QStringLiteral("Display Pairings"), QStringLiteral("Y"));
  bool wizardGone = false;
  const QStringList seen = DriveModals(
      {{"Wizard",
        [](QWidget* w) {
          auto* wizard = static_cast<setup_forms::Wizard*>(w);
          while (wizard->WizardStep() < 6) ASSERT_TRUE(wizard->BUT_Next_Click());
          ASSERT_TRUE(testsupport::ControlAs<QCheckBox>(wizard, "DisplayNext")->isChecked());
          ASSERT_TRUE(wizard->BUT_Next_Click());
        }},
       {"Pairings",
        [&](QWidget* pairings) {
          wizardGone = true;
          for (QWidget* top : QApplication::topLevelWidgets()) {
            // Visibility is tested as well as the name, because a closed wizard may still exist as
            // an object while the Pairings window is up.
            if (top->objectName() == QLatin1String("Wizard") && top->isVisible()) wizardGone = false;
          }
          CloseWindow(pairings);
        }}},
      [] { ui_main::SetupWizardCommand(nullptr); });
  EXPECT_EQ(seen, QStringList({"Wizard", "Pairings"}));
  EXPECT_TRUE(wizardGone);
  EXPECT_EQ(pool::state().PoolChanged, "Y");
}

}  // namespace
}  // namespace maintest
