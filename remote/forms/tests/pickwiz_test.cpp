// The Pick Sheet Wizard's window driven as a player drives it: names typed, teams clicked,
// points chosen, Next and Back; every panel looked at in both layouts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "pool/state.h"
#include "remote/forms/PickWiz.h"
#include "remote/state.h"
#include "remote/wizard.h"
#include "tests/support/remotepools.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::Control;
using testsupport::ControlAs;

// Finds controls by object name and reads the page number from the wizard. Page and panel numbers
// differ: pages 3 to 14 are pick pages and all use panel 3, page 15 uses panel 4, and page 16 uses
// panel 5 or 6.
class PickWizWindow : public testsupport::RemoteFixture {
 protected:
  // Makes a pool file with all 64 teams named and seeded and a tie breaker set up; the flag alone
  // decides between the plain and the confidence layout. Returns the path so that it can go
  // straight to Start.
  QString Pool(const QString& path, bool confidence) {
    MakePool(path, {QStringLiteral("--name"), QStringLiteral("Office Pool")});
    EditPool(path, [&](pool::PoolImage& i) {
      i.Setup.SetInt(u"TieBreak1", 1);
      i.Setup.SetInt(u"BreakTies", 0);
      i.Setup.SetText(u"TieBreakerLabel", QStringLiteral("Final Game"));
      i.Setup.SetText(u"ConfidenceScoring", confidence ? QStringLiteral("Y") : QStringLiteral("N"));
      for (int slot = 1; slot <= 64; ++slot) {
        // The ampersand is deliberate: on a button a single one would mark a shortcut key and
        // vanish from the text.
        i.Pairings.SetSlotName(slot, QStringLiteral("Team %1 & Co").arg(slot));
        // Seeds run from 1 to 16 and start over: slot 16 gets seed 16 and slot 17 gets seed 1.
        i.Pairings.SetTeamSeed(slot, (slot - 1) % 16 + 1);
      }
    });
    return path;
  }

  // Every game of the page picked as a player clicks, points chosen in each shown box.
  void PickPage(remote_forms::PickWiz& window, bool lower) {
    const remote::PickPage& page = remote::PickPageOf(window.Wizard().WizardPage());
    for (int k = 1; k <= page.Games; ++k) {
      auto* team = ControlAs<QRadioButton>(&window, QStringLiteral("Game%1Team%2").arg(k).arg(lower ? 2 : 1));
      // A team that is already checked must not be clicked: the buttons are not auto-exclusive, so
      // a second click would take the pick away.
      if (team->isEnabled() && !team->isChecked()) team->click();
      auto* points = ControlAs<QComboBox>(&window, QStringLiteral("Confidence%1").arg(k));
      // Each game of the page gets its own index, so no points repeat within it: with a first slot
      // of 9, game 3 gets index 11. Pages without a first slot use index 1 for every game.
      if (points->isVisible()) points->setCurrentIndex(page.FirstConfidenceSlot > 0 ? page.FirstConfidenceSlot + k - 1 : 1);
    }
  }
};

TEST_F(PickWizWindow, ANetworkEntryThroughEveryPanel) {
  Pool(ProgramFile(QStringLiteral("network.dat")), false);
  ASSERT_TRUE(Start());
  // Created after Start, because the constructor binds the wizard to the pool state.
  remote_forms::PickWiz window;
  window.Form_Load();
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Pick Sheet Wizard"));
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture1"))->isVisible());
  // Page 1 has nothing before it and nothing to clear, and a pool without confidence shows neither
  // the extender nor the point boxes.
  EXPECT_FALSE(Control(&window, QStringLiteral("BUT_Back"))->isEnabled());
  EXPECT_FALSE(Control(&window, QStringLiteral("BUT_Erase"))->isVisible());
  EXPECT_FALSE(Control(&window, QStringLiteral("ImgExtender"))->isVisible());
  EXPECT_FALSE(Control(&window, QStringLiteral("Confidence1"))->isVisible());
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_1_welcome"));
  // Kept for the comparison on the last page: the window must not change its height along the way.
  const int height = window.height();

  Click(&window, QStringLiteral("BUT_Next"));
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture2"))->isVisible());
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_PlayerID"))->text(), QStringLiteral("Name Last,First:"));
  EXPECT_EQ(window.focusWidget(), Control(&window, QStringLiteral("PlayerID")));
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_2_player"));
  // Next with an empty name has to prompt and stay on the page, which is why the name can be typed
  // right afterwards.
  Click(&window, QStringLiteral("BUT_Next"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("You must enter your Name Last,First.")});
  ControlAs<QLineEdit>(&window, QStringLiteral("PlayerID"))->setText(QStringLiteral("Doe, Jane"));
  Click(&window, QStringLiteral("BUT_Next"));

  ASSERT_EQ(window.Wizard().WizardPage(), 3);
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture3"))->isVisible());
  // The view doubles the ampersand so that the button shows a single one; the seed follows in
  // brackets.
  EXPECT_EQ(ControlAs<QRadioButton>(&window, QStringLiteral("Game1Team1"))->text(), QStringLiteral("Team 1 && Co (1)"));
  // One team of a game at a time.
  auto* upper = ControlAs<QRadioButton>(&window, QStringLiteral("Game1Team1"));
  auto* lower = ControlAs<QRadioButton>(&window, QStringLiteral("Game1Team2"));
  upper->click();
  lower->click();
  EXPECT_FALSE(upper->isChecked());
  EXPECT_TRUE(lower->isChecked());
  // The lower teams are picked so that the page differs from what the loop below chooses.
  PickPage(window, true);
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_3_picks"));
  Click(&window, QStringLiteral("BUT_Next"));
  // Going forward and back sends the picks through Pull and Push; all eight must still be there.
  Click(&window, QStringLiteral("BUT_Back"));
  ASSERT_EQ(window.Wizard().WizardPage(), 3);
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(ControlAs<QRadioButton>(&window, QStringLiteral("Game%1Team2").arg(k))->isChecked());

  // Starts on page 3 again and switches its picks to the upper teams, then goes through the rest
  // of the pick pages up to the tie breaker.
  while (window.Wizard().WizardPage() <= 14) {
    PickPage(window, false);
    if (window.Wizard().WizardPage() == 7) testsupport::Screenshot(&window, QStringLiteral("PickWiz_3_picks_four_games"));
    Click(&window, QStringLiteral("BUT_Next"));
  }
  ASSERT_EQ(window.Wizard().WizardPage(), 15);
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture4"))->isVisible());
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_TieBreakLabel"))->text(),
            QStringLiteral("Total points in Final Game"));
  EXPECT_EQ(window.focusWidget(), Control(&window, QStringLiteral("TotalPoints")));
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_4_tie_breaker"));
  ControlAs<QLineEdit>(&window, QStringLiteral("TotalPoints"))->setText(QStringLiteral("142"));
  Click(&window, QStringLiteral("BUT_Next"));

  ASSERT_EQ(window.Wizard().WizardPage(), 16);
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture5"))->isVisible());
  EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Next"))->text(), QStringLiteral("&Submit Entry"));
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_5_submit"));
  EXPECT_EQ(window.height(), height);
  // Drops the earlier prompt about the name, so that the first one left is the message about the
  // submission.
  answerer().Clear();
  Click(&window, QStringLiteral("BUT_Next"));
  EXPECT_FALSE(window.isVisible());
  // The entry is written to the program's folder under a numbered name, without the player
  // choosing a file.
  EXPECT_TRUE(QFileInfo::exists(ProgramFile(QStringLiteral("PICK0001.BKP"))));
  EXPECT_EQ(answerer().Prompts().value(0),
            QStringLiteral("Your entry has been submitted.\n\nYour pick sheet will now be displayed."));
  // Just one document was handed to the desktop to be opened.
  EXPECT_EQ(desktop_.Opened.size(), 1);
}

TEST_F(PickWizWindow, ASavedEntryInTheConfidenceLayout) {
  const QString path = Pool(Temp(QStringLiteral("Office.bkr")), true);
  // The pool is given as a start argument instead of lying in the program's folder as network.dat.
  // That leads to the save panel at the end, not the submit panel.
  ASSERT_TRUE(Start({path}));
  remote_forms::PickWiz window;
  window.Form_Load();
  window.show();
  EXPECT_TRUE(Control(&window, QStringLiteral("ImgExtender"))->isVisible());
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_1_welcome_confidence"));
  Click(&window, QStringLiteral("BUT_Next"));
  ControlAs<QLineEdit>(&window, QStringLiteral("PlayerID"))->setText(QStringLiteral("Roe, Rick"));
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_2_player_confidence"));
  Click(&window, QStringLiteral("BUT_Next"));
  auto* points = ControlAs<QComboBox>(&window, QStringLiteral("Confidence1"));
  EXPECT_TRUE(points->isVisible());
  // The list is the same for all games, so the first box stands for the others.
  EXPECT_EQ(points->count(), 33);
  // Picked once before the loop just for the picture. The loop repeats the page without effect,
  // since checked teams are skipped and the same points are chosen.
  PickPage(window, false);
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_3_picks_confidence"));
  while (window.Wizard().WizardPage() <= 14) {
    PickPage(window, false);
    Click(&window, QStringLiteral("BUT_Next"));
  }
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_4_tie_breaker_confidence"));
  // A negative guess is accepted: the wizard moves on to page 16.
  ControlAs<QLineEdit>(&window, QStringLiteral("TotalPoints"))->setText(QStringLiteral("-5"));
  Click(&window, QStringLiteral("BUT_Next"));
  ASSERT_EQ(window.Wizard().WizardPage(), 16);
  EXPECT_TRUE(Control(&window, QStringLiteral("Picture6"))->isVisible());
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_SubmitSave"))->text(), QStringLiteral("Save Your Entry!"));
  // The suggested file lies in the program's folder; the test replaces it below to show that the
  // typed path is the one used.
  EXPECT_EQ(ControlAs<QLineEdit>(&window, QStringLiteral("TXT_SaveFile"))->text(), Program() + QStringLiteral("/mypicks.bkp"));
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_6_save_confidence"));
  const QString target = Temp(QStringLiteral("entry.bkp"));
  ControlAs<QLineEdit>(&window, QStringLiteral("TXT_SaveFile"))->setText(target);
  Click(&window, QStringLiteral("BUT_Next"));
  EXPECT_FALSE(window.isVisible());
  // The size also proves that the file exists, as QFileInfo reports 0 for a missing one.
  EXPECT_EQ(QFileInfo(target).size(), 3200);
}

TEST_F(PickWizWindow, ASurvivorClearsItsPicks) {
  const QString path = MakeHeadToHeadPool(ProgramFile(QStringLiteral("network.dat")), 64, 60);
  // Turning the pool into a survivor pool is what brings up the Clear button.
  EditPool(path, [](pool::PoolImage& i) { i.Setup.SetText(u"SurvivorPool", QStringLiteral("Y")); });
  ASSERT_TRUE(Start());
  remote_forms::PickWiz window;
  window.Form_Load();
  window.show();
  // The window is built with the caption for Exit Wizard; the shorter one shows that the caption
  // comes from the view.
  EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Exit"))->text(), QStringLiteral("E&xit"));
  Click(&window, QStringLiteral("BUT_Next"));
  // Clear belongs to the pick pages and must still be hidden on the player page.
  EXPECT_FALSE(Control(&window, QStringLiteral("BUT_Erase"))->isVisible());
  ControlAs<QLineEdit>(&window, QStringLiteral("PlayerID"))->setText(QStringLiteral("Doe, Jane"));
  Click(&window, QStringLiteral("BUT_Next"));
  EXPECT_TRUE(Control(&window, QStringLiteral("BUT_Erase"))->isVisible());
  // One upper and one lower team in different games, so that clearing has both kinds to undo.
  ControlAs<QRadioButton>(&window, QStringLiteral("Game2Team1"))->click();
  ControlAs<QRadioButton>(&window, QStringLiteral("Game5Team2"))->click();
  testsupport::Screenshot(&window, QStringLiteral("PickWiz_3_survivor"));
  Click(&window, QStringLiteral("BUT_Erase"));
  // Checks all sixteen buttons, so a pick left in a game that was not touched would be noticed
  // too.
  for (int k = 1; k <= 8; ++k) {
    for (int t = 1; t <= 2; ++t) EXPECT_FALSE(ControlAs<QRadioButton>(&window, QStringLiteral("Game%1Team%2").arg(k).arg(t))->isChecked());
  }
  Click(&window, QStringLiteral("BUT_Exit"));
  EXPECT_FALSE(window.isVisible());
  // Leaving with Exit must not write an entry, so no file whose name starts with PICK may be in
  // the program's folder.
  EXPECT_TRUE(QDir(Program()).entryList({QStringLiteral("PICK*")}, QDir::Files).isEmpty());
}

}  // namespace
