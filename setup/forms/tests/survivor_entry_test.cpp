// The survivor options and entry style dialogs driven through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "bracket/defaults.h"
#include "core/services.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/forms/frmEntry.h"
#include "setup/forms/frmSurvivor.h"

using testsupport::Click;
using testsupport::ControlAs;

namespace {

// Collects the entries in index order, so comparing the result with a QStringList checks the
// texts, their order and their number at once. An empty list gives an empty QStringList.
QStringList Items(QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Both dialogs read and write the one shared pool state, so the fixture rebuilds it before each
// test and clears it afterwards. SurvivorTest and EntryTest are aliases of this class; gtest still
// reports them as two suites because it takes the suite name from the TEST_F argument.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigns into the existing object instead of replacing it, so the reference p, bound when the
    // fixture was constructed, stays valid.
    pool::state() = pool::State{};
    // The defaults go in first so that the explicit values below win over them.
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
    p.Setup.SetNumberOfTeams(64);
    p.Setup.SetText(u"BracketOrHeadToHead", "B");
    p.Setup.SetText(u"RoundByRound", "N");
    p.Setup.SetText(u"ReSeedPairings", "N");
    // Set last, after the writes above, so that a later "Y" can only come from what the test
    // itself does.
    p.PoolChanged = "N";
  }
  void TearDown() override { pool::state() = pool::State{}; }

  pool::State& p = pool::state();
};

using SurvivorTest = DialogsTest;

// With 12 misses stored and 10 periods, the list stops at 10 and the stored value drops to 10 as
// well. That correction does not count as a pool change.
TEST_F(SurvivorTest, TheMissesCannotOutnumberThePeriods) {
  p.Setup.SetInt(u"SurvivorEliminationAfter", 12);
  setup_forms::frmSurvivor dialog("10", true);
  auto* misses = ControlAs<QComboBox>(&dialog, "lstEliminatedAfter");
  EXPECT_EQ(Items(misses), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(misses->currentText(), "10");
  // Checked before show() and before a click, so it is the constructor that writes the lowered
  // value.
  EXPECT_EQ(p.Setup.Int(u"SurvivorEliminationAfter"), 10) << "lowered at once";
  dialog.show();
  testsupport::Screenshot(&dialog, "frmSurvivor");
  Click(&dialog, "BUT_Cancel");
  EXPECT_EQ(p.Setup.Int(u"SurvivorEliminationAfter"), 10) << "Cancel does not undo it";
  EXPECT_EQ(p.PoolChanged, "N");
}

// An empty period count gives no upper limit, so the list runs from 1 to the stored value: 3
// stored misses give three entries, and the setting stays at 3.
TEST_F(SurvivorTest, WithoutAPeriodCountTheStoredMissesAreOffered) {
  p.Setup.SetInt(u"SurvivorEliminationAfter", 3);
  setup_forms::frmSurvivor dialog("", true);
  auto* misses = ControlAs<QComboBox>(&dialog, "lstEliminatedAfter");
  EXPECT_EQ(Items(misses), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(misses->currentText(), "3");
  EXPECT_EQ(p.Setup.Int(u"SurvivorEliminationAfter"), 3);
}

// The name box holds 20 characters, and "Last One Standing!!!" fills it exactly. A typed letter is
// refused with a beep, Backspace gets through and leaves 19, and then the same letter fits again.
TEST_F(SurvivorTest, AFullStyleNameTakesOnlyBackspace) {
  p.Setup.SetText(u"SurvivorName", "Last One Standing!!!");
  setup_forms::frmSurvivor dialog("17", true);
  dialog.show();
  auto* name = ControlAs<QComboBox>(&dialog, "txtSurvivorName");
  EXPECT_EQ(name->currentText(), "Last One Standing!!!");
  // The stored name is not one of the four proposals, so it shows up in the edit text without
  // being added to the list.
  EXPECT_EQ(Items(name), (QStringList{"Survivor", "King of the Hill", "Last Man Standing", "Suicide"}));
  QLineEdit* edit = name->lineEdit();
  // Puts the cursor behind the last character without selecting, so Backspace removes one "!" and
  // not the whole name.
  edit->end(false);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  // sendEvent delivers the key at once, so the text and the beep count can be checked on the next
  // lines without running an event loop.
  QApplication::sendEvent(edit, &typed);
  EXPECT_EQ(name->currentText(), "Last One Standing!!!");
  EXPECT_EQ(testsupport::answerer().Beeps(), 1);
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  QApplication::sendEvent(edit, &backspace);
  EXPECT_EQ(name->currentText(), "Last One Standing!!");
  QApplication::sendEvent(edit, &typed);
  EXPECT_EQ(name->currentText(), "Last One Standing!!x");
  // Still the one beep from the refused key: neither Backspace nor the accepted letter adds
  // another.
  EXPECT_EQ(testsupport::answerer().Beeps(), 1);
}

// Each setting starts with a value different from the one chosen in the dialog, so every
// expectation after OK proves a write and not a leftover.
TEST_F(SurvivorTest, OkWritesTheSettings) {
  p.Setup.SetText(u"SurvivorWinnerOrLoser", "W");
  p.Setup.SetInt(u"SurvivorEliminationAfter", 1);
  p.Setup.SetText(u"SurvivorDuplicatesAllowed", "N");
  p.Setup.SetText(u"SurvivorMissedCountAsLoss", "Y");
  setup_forms::frmSurvivor dialog("17", true);
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "rbWinner")->isChecked());
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbMissIsLoss")->isChecked());
  Click(&dialog, "rbLoser");
  // The entries begin at 1, so index 2 is the third entry and OK stores 3 misses.
  ControlAs<QComboBox>(&dialog, "lstEliminatedAfter")->setCurrentIndex(2);
  Click(&dialog, "cbDuplicatesAllowed");
  Click(&dialog, "cbMissIsLoss");
  ControlAs<QComboBox>(&dialog, "txtSurvivorName")->setEditText("King of the Hill");
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.Text(u"SurvivorWinnerOrLoser"), "L");
  EXPECT_EQ(p.Setup.Int(u"SurvivorEliminationAfter"), 3);
  EXPECT_EQ(p.Setup.Text(u"SurvivorDuplicatesAllowed"), "Y");
  EXPECT_EQ(p.Setup.Text(u"SurvivorMissedCountAsLoss"), "N");
  // The name is stored padded with blanks to 20 characters, hence the comparison with the
  // justified string and not the bare name.
  EXPECT_EQ(p.Setup.Text(u"SurvivorName"), QString("King of the Hill").leftJustified(20));
  EXPECT_EQ(p.PoolChanged, "Y");
}

// OK compares with what is stored before it marks the pool as changed; accepting the dialog
// untouched leaves PoolChanged at "N".
TEST_F(SurvivorTest, OkWithoutAChangeLeavesThePoolUnchanged) {
  setup_forms::frmSurvivor dialog("17", true);
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(p.PoolChanged, "N");
}

// With false as the second argument the five setting controls are disabled, but OK stays usable so
// the dialog can still be closed with it.
TEST_F(SurvivorTest, ABracketOnlyShowsTheSettings) {
  setup_forms::frmSurvivor dialog("", false);
  for (const char* name : {"rbWinner", "rbLoser", "lstEliminatedAfter", "cbDuplicatesAllowed", "cbMissIsLoss"}) {
    EXPECT_FALSE(testsupport::Control(&dialog, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(testsupport::Control(&dialog, "BUT_Ok")->isEnabled());
}

using EntryTest = DialogsTest;

// The list offers one entry per round, and each round halves the field: 64 teams give 6 entries,
// 16 give 4, and 2 give 1. The dialog is built inside the loop, after the size is set, so each
// size gets a freshly filled list.
TEST_F(EntryTest, RoundsAtATimeFollowTheBracketSize) {
  const struct {
    int teams;
    int rounds;
  } kCases[] = {{64, 6}, {32, 5}, {16, 4}, {8, 3}, {4, 2}, {2, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    p.Setup.SetNumberOfTeams(c.teams);
    setup_forms::frmEntry dialog;
    auto* list = ControlAs<QComboBox>(&dialog, "lstRoundsAtATime");
    // Stops here on a wrong count, since the next line reads the entry at c.rounds - 1.
    ASSERT_EQ(list->count(), c.rounds);
    EXPECT_EQ(list->itemText(c.rounds - 1), QString::number(c.rounds));
    EXPECT_FALSE(list->isEnabled()) << "the whole bracket is filled out";
  }
}

// Reseeding together with two rounds at a time is refused on OK: the dialog stays open and
// RoundByRound keeps its "N".
TEST_F(EntryTest, ReseedingNeedsOneRoundAtATime) {
  p.Setup.SetNumberOfTeams(16);
  setup_forms::frmEntry dialog;
  dialog.show();
  Click(&dialog, "rbRoundByRound");
  // Index 1 is the second entry, two rounds at a time; a 16-team bracket has four entries, so it
  // exists.
  ControlAs<QComboBox>(&dialog, "lstRoundsAtATime")->setCurrentIndex(1);
  Click(&dialog, "cbReSeed");
  testsupport::Screenshot(&dialog, "frmEntry");
  Click(&dialog, "BUT_Ok");
  // Compares the whole list of prompts, so this also shows that the question about switching the
  // entry method was not asked after the refusal.
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"You can only select Reseed Pairings when picking 1 round at a time."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(p.Setup.RoundByRound(), "N");
}

// OK is clicked twice. Answering No must leave the dialog open and the settings and reports as
// they were; answering Yes writes the new method, switches off report choices that do not fit it
// and redraws once.
TEST_F(EntryTest, SwitchingToRoundByRoundAsksOnceAndDropsTheScenarios) {
  p.Report.SetText(u"PackageList", "YYYYYYYYYYYYYYYYY");
  // The value comes before the index: 7 goes into element 23, which is read back below as
  // Int(name, 23).
  p.Report.SetInt(u"Report2Fields", 7, 23);  // "Best Finish Place" shown
  p.Setup.SetInt(u"RoundsAtATime", 0);
  int redraws = 0;
  core::services().GridMode = [] { return QStringLiteral("Picks"); };
  core::services().RedrawCurrentPlayerPicks = [&] { ++redraws; };

  setup_forms::frmEntry dialog;
  dialog.show();
  Click(&dialog, "rbRoundByRound");
  EXPECT_TRUE(testsupport::Control(&dialog, "cbReSeed")->isEnabled());
  ControlAs<QComboBox>(&dialog, "lstRoundsAtATime")->setCurrentIndex(2);
  // The answer has to be queued before the click, because the question is put and answered while
  // the click is being handled.
  testsupport::answerer().ExpectQuestion(core::IDNO);
  Click(&dialog, "BUT_Ok");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(p.Setup.RoundByRound(), "N");
  EXPECT_EQ(p.Report.Int(u"Report2Fields", 23), 7);

  testsupport::answerer().ExpectQuestion(core::IDYES);
  Click(&dialog, "BUT_Ok");
  // One box for each click on OK. The assertion also guards the access to the second box below.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 2u);
  EXPECT_EQ(testsupport::answerer().Boxes()[1].title, "Entry Settings");
  EXPECT_TRUE(testsupport::answerer().Boxes()[1].prompt.endsWith("Continue and switch the entry method anyway?"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.RoundByRound(), "Y");
  // The setting holds the list position and not the number shown: index 2 was chosen, and 2 is
  // stored.
  EXPECT_EQ(p.Setup.RoundsAtATime(), 2);
  // Three of the package flags turn from Y to N, and the report field that held 7 is reset to 0;
  // the other flags are kept.
  EXPECT_EQ(p.Report.Text(u"PackageList").trimmed(), "YYYYYYYNNYYYNYYYY");
  EXPECT_EQ(p.Report.Int(u"Report2Fields", 23), 0);
  EXPECT_EQ(p.PoolChanged, "Y");
  EXPECT_EQ(redraws, 1) << "the shown player's picks are drawn again";
}

// Changing what happens with a duplicate player marks the pool as changed without raising the
// question about the entry method, which stays the same here. Both rules are stored as list
// positions, so choosing index 3 stores 3.
TEST_F(EntryTest, ADuplicateRuleAloneIsAChange) {
  p.Setup.SetInt(u"DuplicateAction", 0);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  setup_forms::frmEntry dialog;
  auto* found = ControlAs<QComboBox>(&dialog, "lstDuplicatePlayer");
  EXPECT_EQ(found->currentText(), "Only Warn If Picks Exist/If Not, Update");
  EXPECT_EQ(ControlAs<QComboBox>(&dialog, "lstNoDuplicatePlayer")->currentText(), "Always Add New");
  found->setCurrentIndex(3);
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(p.Setup.Int(u"DuplicateAction"), 3);
  EXPECT_EQ(p.PoolChanged, "Y");
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

// In a head-to-head pool the entry method cannot be edited, while the two duplicate rules remain
// open. The dialog is shown first because isVisible() is false for every child of a hidden window,
// which would let the cbReSeed check pass without proving anything.
TEST_F(EntryTest, AHeadToHeadPoolKeepsItsEntryMethod) {
  p.Setup.SetText(u"BracketOrHeadToHead", "H");
  p.Setup.SetText(u"RoundByRound", "Y");
  p.Setup.SetNumberOfTeams(32);
  setup_forms::frmEntry dialog;
  dialog.show();
  for (const char* name : {"rbStandardBracket", "rbRoundByRound", "lstRoundsAtATime", "Label2", "Label4"}) {
    EXPECT_FALSE(testsupport::Control(&dialog, name)->isEnabled()) << name;
  }
  EXPECT_FALSE(testsupport::Control(&dialog, "cbReSeed")->isVisible());
  EXPECT_TRUE(testsupport::Control(&dialog, "lstDuplicatePlayer")->isEnabled());
  EXPECT_TRUE(testsupport::Control(&dialog, "lstNoDuplicatePlayer")->isEnabled());
  testsupport::Screenshot(&dialog, "frmEntry_h2h");
}

}  // namespace
