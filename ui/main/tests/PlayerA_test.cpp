// The Add / Update Player dialog: its fields from the pool, every check before anything is
// stored, and what a new or updated player ends up with.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>

#include "core/codec.h"
#include "core/feedback.h"
#include "pool/playertable.h"
#include "ui/main/tests/playerfixture.h"

namespace {

using testsupport::answerer;
using testsupport::Control;
using testsupport::ControlAs;
using ui_main::playerCommands;

// Adding and Updating set the shared command state from which a PlayerA dialog takes its mode and
// row, so they must run before the dialog is made. Ok then drives one whole dialog session.
// Prompts pile up in answerer() across sessions, so a test that opens several dialogs clears them
// before each one it checks.
class PlayerDialogTest : public playertest::PlayerTest {
 protected:
  void Adding() { playerCommands().PlayerDialogMode = QStringLiteral("Add"); }
  void Updating(int row) {
    playerCommands().PlayerDialogMode = QStringLiteral("Update");
    playerCommands().PlayerToEdit = row;
    // Tree nodes are named "P" plus the row, so row 2 selects "P2".
    Select(QStringLiteral("P%1").arg(row));
  }
  // Opens the dialog, lets act fill it, presses OK; true when the dialog closed accepted.
  bool Ok(const std::function<void(ui_main::PlayerA&)>& act) {
    bool accepted = false;
    // The result and the focus are read inside the callback, while the dialog still exists. A
    // refused OK leaves the dialog open, so accepted demands both the result code and a closed
    // window.
    DriveDialog([&](ui_main::PlayerA& dialog) {
      act(dialog);
      testsupport::Click(&dialog, QStringLiteral("BUT_Ok"));
      accepted = dialog.result() == QDialog::Accepted && !dialog.isVisible();
      focused_ = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
    });
    return accepted;
  }
  static QString Text(QWidget* root, const char* name) {
    return ControlAs<QLineEdit>(root, QString::fromLatin1(name))->text();
  }

  // Holds the object name of that control, or an empty string when no control had the focus. Each
  // call of Ok overwrites it.
  QString focused_;  // the control with the focus when OK had run
};

// Runs the number boxes through their limits, one row of the table per dialog. The player is the
// same throughout, so a value accepted in one row is the stored value for the next.
TEST_F(PlayerDialogTest, AdjustmentsUpTo9999AreTakenAndLargerOnesRefused) {
  UsePlayers({QStringLiteral("Ann")});
  // These two settings enable the confidence and survivor boxes, which are disabled when the
  // settings are "N".
  Pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  Pool().Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  // The point adjustments are stored in 32 bits and the survivor misses in 16, which gives the
  // limits -2147483648 and 32767. The upper limit of 9999 is a rule of the dialog. 9999.5 is
  // refused as well: it lies above the limit, and rounding half to even would make it 10000.
  const struct {
    const char* box;
    const char* value;
    const char* message;  // "" when accepted
  } kCases[] = {
      {"txt_StandardPointAdjust", "9999", ""},
      {"txt_StandardPointAdjust", "10000", "Standard Point adjustment must no more than 9999."},
      {"txt_SeedPointAdjust", "10000", "Seed Point adjustment must no more than 9999."},
      {"txt_UnderdogPointAdjust", "10000", "Underdog Point adjustment must no more than 9999."},
      {"txt_ConfidencePointAdjust", "10000", "Confidence Point adjustment must no more than 9999."},
      {"txt_ConfidencePointAdjust", "9999.5", "Confidence Point adjustment must no more than 9999."},
      {"txt_SeedPointAdjust", "-250", ""},
      {"txt_SeedPointAdjust", "-2147483649", "Seed Point adjustment must be no less than -2147483648."},
      {"txt_UnderdogPointAdjust", "abc", "Underdog Point adjustment must be numeric."},
      {"txt_StandardPointAdjust", " ", "Standard Point adjustment must be numeric."},
      {"txtSurvivorMisses", "x", "Survivor Misses must be numeric."},
      {"txtSurvivorMisses", "32767", ""},
      {"txtSurvivorMisses", "32768", "Survivor Misses must be no more than 32767."},
      {"txtSurvivorMisses", "-1", "Survivor Misses cannot be negative."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(c.box), QString::fromLatin1(c.value)).toStdString());
    Updating(1);
    // Reset for each row, because an earlier accepted row has left it at "Y".
    Pool().PoolChanged = QStringLiteral("N");
    answerer().Clear();
    std::array<qint32, 4> before{};
    // The values are noted before the dialog opens, since they depend on the rows already run and
    // are not always 0.
    for (int k = 0; k < 4; ++k) before[k] = Pool().Players.PlayersPointAdjust(1, k);
    const qint16 missesBefore = Pool().Players.PlayersSurvivorMisses[1];
    const bool accepted =
        Ok([&](ui_main::PlayerA& dialog) { Type(&dialog, c.box, QString::fromLatin1(c.value)); });
    // An empty message starts with the terminating zero, so this tests whether a refusal is
    // expected.
    if (*c.message) {
      EXPECT_FALSE(accepted);
      EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.message)});
      // A refusal must put the user back into the box that caused it.
      EXPECT_EQ(focused_, QString::fromLatin1(c.box));
      EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
      // All four adjustments are compared, not only the one typed, so a partial store before a
      // failed check would show up.
      for (int k = 0; k < 4; ++k) EXPECT_EQ(Pool().Players.PlayersPointAdjust(1, k), before[k]);
      EXPECT_EQ(Pool().Players.PlayersSurvivorMisses[1], missesBefore);
    } else {
      EXPECT_TRUE(accepted);
      EXPECT_TRUE(answerer().Prompts().isEmpty());
      // This holds because each accepted row types a value other than the stored one; an OK that
      // changes nothing leaves the pool at "N".
      EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
    }
  }
  // The last accepted values are still there, although refused rows for the same boxes came after
  // them.
  EXPECT_EQ(Pool().Players.PlayersSurvivorMisses[1], 32767);
  EXPECT_EQ(Pool().Players.PlayersPointAdjust(1, pool::kStandardPoints), 9999);
  EXPECT_EQ(Pool().Players.PlayersPointAdjust(1, pool::kSeedPoints), -250);

  // The confidence box is checked even while confidence scoring is off.
  Pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
  Updating(1);
  answerer().Clear();
  EXPECT_FALSE(Ok([](ui_main::PlayerA& dialog) {
    EXPECT_FALSE(Control(&dialog, QStringLiteral("txt_ConfidencePointAdjust"))->isEnabled());
    Type(&dialog, "txt_ConfidencePointAdjust", QStringLiteral("abc"));
  }));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("Confidence Point adjustment must be numeric.")});
}

// 2.5 and 3.5 together tell the rounding rules apart: half to even gives 2 and 4, while half away
// from zero would give 3 and 4. In the same way -2.5 becomes -2 and not -3. "1,200" shows that a
// thousands separator is accepted.
TEST_F(PlayerDialogTest, FractionsRoundHalfToEven) {
  UsePlayers({QStringLiteral("Ann")});
  Updating(1);
  ASSERT_TRUE(Ok([](ui_main::PlayerA& dialog) {
    Type(&dialog, "txt_StandardPointAdjust", QStringLiteral("2.5"));
    Type(&dialog, "txt_SeedPointAdjust", QStringLiteral("3.5"));
    Type(&dialog, "txt_UnderdogPointAdjust", QStringLiteral("1,200"));
    Type(&dialog, "txt_ConfidencePointAdjust", QStringLiteral("-2.5"));
  }));
  const pool::PlayerTable& t = Pool().Players;
  EXPECT_EQ(t.PlayersPointAdjust(1, pool::kStandardPoints), 2);
  EXPECT_EQ(t.PlayersPointAdjust(1, pool::kSeedPoints), 4);
  EXPECT_EQ(t.PlayersPointAdjust(1, pool::kUnderdogPoints), 1200);
  EXPECT_EQ(t.PlayersPointAdjust(1, pool::kConfidencePoints), -2);
}

// IDs are compared without regard to case or outer blanks, and the player being updated is left
// out of the comparison. Player 2 may therefore respell his own name as "bob ray", but " Ann Lee "
// collides with player 1.
TEST_F(PlayerDialogTest, DuplicateIdsAreRefusedButTheUnchangedIdPasses) {
  UsePlayers({QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")});
  const struct {
    const char* id;
    bool accepted;
  } kCases[] = {
      {"Bob Ray", true}, {"bob ray", true}, {"  BOB RAY", true}, {"ann lee", false}, {" Ann Lee ", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    Updating(2);
    // An accepted case stores its own spelling, so the name is put back before each round.
    Pool().Players.PlayersID.Set(2, QStringLiteral("Bob Ray"));
    answerer().Clear();
    const bool accepted = Ok([&](ui_main::PlayerA& dialog) { Type(&dialog, "PlayerID", QString::fromLatin1(c.id)); });
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(answerer().Prompts().isEmpty());
      // The typed capitals are kept: the comparison ignores case, but the stored name does not
      // change it.
      EXPECT_EQ(Pool().Players.PlayersID[2].trimmed(), QString::fromLatin1(c.id).trimmed());
    } else {
      EXPECT_EQ(answerer().Prompts(),
                QStringList{QString::fromLatin1(c.id).trimmed() +
                            QStringLiteral(" is already on file.\nPlease change the Name and try again.")});
      EXPECT_EQ(Pool().Players.PlayersID[2].trimmed(), QStringLiteral("Bob Ray"));
    }
  }
  // The node follows the new name and stays sorted.
  Updating(2);
  // "Al" sorts before "Ann Lee", so the node of row 2 comes first in the tree while the table rows
  // keep their order.
  ASSERT_TRUE(Ok([](ui_main::PlayerA& dialog) { Type(&dialog, "PlayerID", QStringLiteral("Al  ")); }));
  EXPECT_EQ(PlayerNodes(), (QStringList{QStringLiteral("P2|Al"), QStringLiteral("P1|Ann Lee")}));
  EXPECT_EQ(Pool().Players.PlayersID[2].trimmed(), QStringLiteral("Al"));

  // Adding a player under another's ID is refused too.
  Adding();
  answerer().Clear();
  // "AL" collides with the "Al" just stored in row 2. In Add mode no row is left out of the
  // comparison, so the player count must stay at 2.
  EXPECT_FALSE(Ok([](ui_main::PlayerA& dialog) { Type(&dialog, "PlayerID", QStringLiteral("AL")); }));
  EXPECT_EQ(Pool().PlayerCount, 2);
  EXPECT_EQ(answerer().Prompts().size(), 1);
}

// Three blanks count as no name. The refusal must leave the count at 1 and the pool unchanged, so
// no half-made player may remain.
TEST_F(PlayerDialogTest, BlankIdIsRefused) {
  UsePlayers({QStringLiteral("Ann")});
  Adding();
  EXPECT_FALSE(Ok([](ui_main::PlayerA& dialog) { Type(&dialog, "PlayerID", QStringLiteral("   ")); }));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The Name cannot be blank.\nPlease enter the Name and try again.")});
  EXPECT_EQ(Pool().PlayerCount, 1);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
}

// A letter outside the pool file's code page is replaced by its plain Latin one, and a single
// message lists each changed field. "Ł" and "Ż" are replaced, while "ó" and "é" fit and stay. The
// second field therefore changes in one letter only, and the third is not mentioned at all.
TEST_F(PlayerDialogTest, LettersThePoolFileCannotHoldAreWrittenInLatinLettersAndNamedOnce) {
  UsePlayers({QStringLiteral("Ann")});
  Adding();
  ASSERT_TRUE(Ok([](ui_main::PlayerA& dialog) {
    Type(&dialog, "PlayerID", QString::fromUtf8("Łukasz Żak"));
    Type(&dialog, "PlayerInfo1", QString::fromUtf8("Kraków, Łódzka 5"));
    Type(&dialog, "PlayerInfo2", QString::fromUtf8("José"));
  }));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{core::StoredChangesMessage({QString::fromUtf8("\"Łukasz Żak\" becomes \"Lukasz Zak\""),
                                                    QString::fromUtf8("\"Kraków, Łódzka 5\" becomes \"Kraków, Lódzka 5\"")})});
  ASSERT_EQ(Pool().PlayerCount, 2);
  // The pool holds what its file will.
  EXPECT_EQ(Pool().Players.PlayersID[2].trimmed(), QStringLiteral("Lukasz Zak"));

  // Letters of the code page say nothing.
  Updating(2);
  // The message of the first dialog is still recorded, so it has to be cleared before silence can
  // be tested.
  answerer().Clear();
  EXPECT_TRUE(Ok([](ui_main::PlayerA& dialog) { Type(&dialog, "PlayerID", QString::fromUtf8("Zoë Müller")); }));
  EXPECT_EQ(answerer().Prompts(), QStringList{});
}

TEST_F(PlayerDialogTest, NewPlayerStartsFromTheDefaults) {
  // The clock is fixed because the entry stamp comes from it: 13:05:09 on 14 March 2013 must be
  // stored as "3/14/2013 1:05:09 PM", with a 12-hour clock and no leading zero in the month or
  // hour.
  testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-14T13:05:09")));
  // Games 1 and 63 are the two ends of the range the loop below checks.
  Pool().Setup.SetDefaultPick(1, 1);
  Pool().Setup.SetDefaultPick(63, 0);
  Pool().Setup.SetInt(u"Championship_Points_Default", 141);
  // These defaults are numbers in the setup but letters in the player table: 1 becomes "Y" and 0
  // becomes "N".
  Pool().Setup.SetInt(u"RouteEmailDefault", 1);
  Pool().Setup.SetInt(u"PlayerInfo4Default", 0);
  Pool().Setup.SetInt(u"PlayerInfo5Default", 1);
  Adding();
  const bool accepted = Ok([](ui_main::PlayerA& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Player"));
    EXPECT_FALSE(dialog.Extended());
    Type(&dialog, "PlayerID", QStringLiteral("Zed  "));
    Type(&dialog, "txtSurvivorMisses", QStringLiteral("3"));  // a new player starts without misses
  });
  ASSERT_TRUE(accepted);
  const pool::PlayerTable& t = Pool().Players;
  EXPECT_EQ(Pool().PlayerCount, 1);
  EXPECT_EQ(t.PlayersID[1].trimmed(), QStringLiteral("Zed"));
  for (int game = 1; game <= 63; ++game) EXPECT_EQ(t.PlayersPicks(1, game), Pool().Setup.DefaultPick(game)) << game;
  // Stated as a number as well, since the loop above would also pass if the setup had lost the
  // default and both sides were equal.
  EXPECT_EQ(t.PlayersPicks(1, 1), 1);
  EXPECT_EQ(t.PlayersTieBreaker[1], 141);
  EXPECT_EQ(t.PlayersEntryStamp[1].trimmed(), QStringLiteral("3/14/2013 1:05:09 PM"));
  EXPECT_EQ(t.PlayersRoute[1], QStringLiteral("Y"));
  EXPECT_EQ(t.PlayersInfo4[1], QStringLiteral("N"));
  EXPECT_EQ(t.PlayersInfo5[1], QStringLiteral("Y"));
  // The 3 typed into the box has been dropped.
  EXPECT_EQ(t.PlayersSurvivorMisses[1], 0);
  EXPECT_EQ(t.PlayersSurvivorOutAt[1], 100);
  for (int slot = 1; slot <= 32; ++slot) EXPECT_EQ(pool::GetConfidencePoints(Pool(), QStringLiteral("ARRAY"), slot, 1), 0);
  // An added player is counted here as well as marking the pool as changed.
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 1);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

  // The first player needs no duplicate test and turns the player menus on; his node is
  // added, sorted and clicked so the bracket shows his picks.
  EXPECT_TRUE(view_.enabled.value(QStringLiteral("MNU_Players_Delete")));
  EXPECT_EQ(PlayerNodes(), QStringList{QStringLiteral("P1|Zed")});
  // The click must be the last entry in the journal, after the node has been added.
  EXPECT_EQ(view_.journal.last(), QStringLiteral("click P1 button 0"));
  EXPECT_EQ(answerer().StatusPanel(2).trimmed(), QStringLiteral("Number of Players: 1"));
}

// Two fields are changed before Cancel, a text and a number, and neither may reach the pool. The
// second half shows that closing with OK is not a change in itself: PoolChanged depends on the
// values, not on the button.
TEST_F(PlayerDialogTest, CancelStoresNothing) {
  UsePlayers({QStringLiteral("Ann")});
  Updating(1);
  DriveDialog([](ui_main::PlayerA& dialog) {
    Type(&dialog, "PlayerID", QStringLiteral("Anne"));
    Type(&dialog, "txt_SeedPointAdjust", QStringLiteral("12"));
    testsupport::Click(&dialog, QStringLiteral("BUT_Cancel"));
  });
  EXPECT_EQ(Pool().Players.PlayersID[1].trimmed(), QStringLiteral("Ann"));
  EXPECT_EQ(Pool().Players.PlayersPointAdjust(1, pool::kSeedPoints), 0);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));

  // OK without a change leaves the pool unchanged as well.
  Updating(1);
  // The callback is empty, so OK gets back exactly what the dialog loaded from the pool.
  EXPECT_TRUE(Ok([](ui_main::PlayerA&) {}));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
}

// The dialogs here are built but never shown, because the constructor already fills the controls.
// Player 2 has a comment and an entry stamp and gets the extended form; player 1 has neither and
// gets the plain one.
TEST_F(PlayerDialogTest, UpdateShowsThePlayerAndHisEntryDetails) {
  UsePlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
  pool::PlayerTable& t = Pool().Players;
  t.PlayersInfo1.Set(2, QStringLiteral("555-1234"));
  t.PlayersRoute.Set(2, QStringLiteral("Y"));
  t.PlayersPointAdjust(2, pool::kUnderdogPoints) = -7;
  t.PlayersComment.Set(2, QStringLiteral("Sent from the office"));
  t.PlayersEntryStamp.Set(2, QStringLiteral("3/1/2013 9:00:00 AM"));
  Updating(2);
  ui_main::PlayerA dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Player"));
  EXPECT_EQ(Text(&dialog, "PlayerID"), QStringLiteral("Bob"));
  EXPECT_EQ(Text(&dialog, "PlayerInfo1"), QStringLiteral("555-1234"));
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, QStringLiteral("PlayerRoute"))->isChecked());
  EXPECT_EQ(Text(&dialog, "txt_UnderdogPointAdjust"), QStringLiteral("-7"));
  EXPECT_TRUE(dialog.Extended());
  EXPECT_EQ(Text(&dialog, "TXT_PlayerComment"), QStringLiteral("Sent from the office"));
  EXPECT_EQ(ControlAs<QLabel>(&dialog, QStringLiteral("LAB_EntryStamp"))->text(), QStringLiteral("3/1/2013 9:00:00 AM"));
  // Filling the boxes from the pool must not count as an edit by the user.
  EXPECT_EQ(dialog.Changed, QStringLiteral("N"));
  // The loaded name is enough for OK to be enabled from the start, unlike an empty new player.
  EXPECT_TRUE(Control(&dialog, QStringLiteral("BUT_Ok"))->isEnabled());

  Updating(1);
  ui_main::PlayerA plain;
  EXPECT_FALSE(plain.Extended());
}

// One dialog is built over a pool in which each info field is set up differently: the first as a
// list with a blank entry, the second as a list without one, the third as a plain text box.
TEST_F(PlayerDialogTest, FieldsFollowThePoolsSettings) {
  UsePlayers({QStringLiteral("Ann")});
  pool::SetupRecord& setup = Pool().Setup;
  setup.SetText(u"PlayerIDLAB", QStringLiteral("Name & Nick"));
  setup.SetText(u"PlayerInfo4LAB", QStringLiteral("Paid"));
  setup.SetInt(u"Info1Type", 1);
  setup.SetText(u"Info1ListType", QStringLiteral("T"));
  setup.SetText(u"Info1List", QStringLiteral("North^South^East"));
  setup.SetInt(u"Info2Type", 2);
  setup.SetText(u"Info2ListType", QStringLiteral("T"));
  setup.SetText(u"Info2List", QStringLiteral("Red^Blue"));
  setup.SetInt(u"RouteUsing", 0);
  setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
  // Stored in another case and with a trailing blank, to show that the list still finds its entry
  // "Blue".
  Pool().Players.PlayersInfo2.Set(1, QStringLiteral("blue "));
  Updating(1);
  ui_main::PlayerA dialog;
  // The ampersand is doubled because a QLabel can take a single one as the mark of a shortcut key.
  EXPECT_EQ(ControlAs<QLabel>(&dialog, QStringLiteral("LAB_PlayerID"))->text(), QStringLiteral("Name && Nick:"));
  EXPECT_EQ(ControlAs<QCheckBox>(&dialog, QStringLiteral("PlayerInfo4"))->text(), QStringLiteral("Paid"));
  EXPECT_EQ(ControlAs<QLabel>(&dialog, QStringLiteral("RouteUsing"))->text(), QStringLiteral("(Route Using:  PlayerID)"));
  auto* list1 = ControlAs<QComboBox>(&dialog, QStringLiteral("lstInfo1"));
  // Three texts plus the blank entry at index 0 make four.
  ASSERT_EQ(list1->count(), 4);
  EXPECT_EQ(list1->itemText(0), QString());
  EXPECT_TRUE(list1->isEnabled());
  EXPECT_FALSE(Control(&dialog, QStringLiteral("PlayerInfo1"))->isEnabled());
  auto* list2 = ControlAs<QComboBox>(&dialog, QStringLiteral("lstInfo2"));
  // This kind of list has no blank entry, so only the two texts are counted.
  ASSERT_EQ(list2->count(), 2);
  EXPECT_EQ(list2->currentText(), QStringLiteral("Blue"));
  // A field without a list keeps its text box enabled and its list disabled, the reverse of field
  // 1 above.
  EXPECT_FALSE(ControlAs<QComboBox>(&dialog, QStringLiteral("lstInfo3"))->isEnabled());
  EXPECT_TRUE(Control(&dialog, QStringLiteral("PlayerInfo3"))->isEnabled());
  EXPECT_FALSE(Control(&dialog, QStringLiteral("txt_ConfidencePointAdjust"))->isEnabled());
  EXPECT_FALSE(Control(&dialog, QStringLiteral("txtSurvivorMisses"))->isEnabled());

  // OK stores the lists' texts; a choice other than the stored one is a change.
  bool accepted = false;
  // The dialog already exists here, so it is driven directly and not through Ok, which works on a
  // dialog of its own.
  testsupport::DriveModal(&dialog, [&] {
    // Index 2 is "South", because the blank entry takes index 0 and "North" index 1.
    list1->setCurrentIndex(2);
    testsupport::Click(&dialog, QStringLiteral("BUT_Ok"));
    accepted = dialog.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(Pool().Players.PlayersInfo1[1].trimmed(), QStringLiteral("South"));
  // Untouched by the user, this field still goes from "blue " to the list's own spelling, since OK
  // stores the text of the list.
  EXPECT_EQ(Pool().Players.PlayersInfo2[1].trimmed(), QStringLiteral("Blue"));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

  const struct {
    const char* label;
    int route;
  } kRoutes[] = {{"(Route Using:  PlayerInfo1)", 1}, {"(Route Using:  PlayerInfo3)", 3}, {"(Route Using:  No Routing)", 4}};
  for (const auto& r : kRoutes) {
    setup.SetInt(u"RouteUsing", r.route);
    // A new dialog is built for each value, so each label is read from one that was created after
    // the setting changed.
    ui_main::PlayerA again;
    EXPECT_EQ(ControlAs<QLabel>(&again, QStringLiteral("RouteUsing"))->text(), QString::fromLatin1(r.label));
  }
}

// The first row meets every condition for the button, and each later row breaks exactly one of
// them, so a failure points at a single condition: the mode, the pool format, the survivor
// setting, the number of periods or the season counter.
TEST_F(PlayerDialogTest, SeasonalButtonOnlyWhenUpdatingAHeadToHeadSeason) {
  UsePlayers({QStringLiteral("Ann")});
  const struct {
    const char* name;
    const char* mode;
    const char* format;
    const char* survivor;
    int times;
    int counter;
    bool shown;
  } kCases[] = {
      {"update in a season under way", "Update", "H", "N", 17, 3, true},
      {"adding", "Add", "H", "N", 17, 3, false},
      {"bracket pool", "Update", "B", "N", 17, 3, false},
      {"survivor pool", "Update", "H", "Y", 17, 3, false},
      {"single period", "Update", "H", "N", 1, 3, false},
      {"season not started", "Update", "H", "N", 17, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::SetupRecord& setup = Pool().Setup;
    setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.format));
    setup.SetText(u"SurvivorPool", QString::fromLatin1(c.survivor));
    setup.SetInt(u"SeasonTimes", c.times);
    setup.SetInt(u"SeasonCounter", c.counter);
    setup.SetText(u"SeasonLabel", QStringLiteral("Week"));
    playerCommands().PlayerDialogMode = QString::fromLatin1(c.mode);
    playerCommands().PlayerToEdit = 1;
    ui_main::PlayerA dialog;
    auto* seasonal = ControlAs<QPushButton>(&dialog, QStringLiteral("cmdSeasonal"));
    // The dialog is never shown, so isVisible() would be false in every row; isVisibleTo() tells
    // whether the button would appear along with the dialog.
    EXPECT_EQ(seasonal->isVisibleTo(&dialog), c.shown);
    // The caption is built from SeasonLabel in every row, even where the button stays hidden.
    EXPECT_EQ(seasonal->text(), QStringLiteral("Prior Week..."));
    // The survivor box follows the SurvivorPool setting alone and not the dialog's mode.
    EXPECT_EQ(Control(&dialog, QStringLiteral("txtSurvivorMisses"))->isEnabled(), *c.survivor == 'Y');
  }
}

// The button must follow the box as it is typed in, in both directions: disabled at first, enabled
// by one letter and disabled again when the box is emptied.
TEST_F(PlayerDialogTest, OkWaitsForAnIdWhenAdding) {
  Adding();
  ui_main::PlayerA dialog;
  QWidget* ok = Control(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(ok->isEnabled());
  Type(&dialog, "PlayerID", QStringLiteral("Q"));
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(dialog.Changed, QStringLiteral("Y"));
  Type(&dialog, "PlayerID", QString());
  EXPECT_FALSE(ok->isEnabled());
}

// True when a visible label (its colon aside), box or button of the window shows that text.
bool ShowsText(const QWidget& window, const QString& text) {
  // Only visible widgets count, so the window has to be shown before this is called. A widget of
  // any other kind leaves shown empty, so the text looked for must not be empty, or such a widget
  // would match it.
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString shown;
    if (auto* label = qobject_cast<const QLabel*>(w)) shown = label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(w)) shown = box->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) shown = button->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) shown = edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(w)) shown = edit->toPlainText();
    // Removes single and doubled ampersands alike, so the text looked for must be given without
    // any.
    shown.remove(QLatin1Char('&'));
    if (shown.endsWith(QLatin1Char(':'))) shown.chop(1);  // a caption's colon
    if (shown.trimmed() == text) return true;
  }
  return false;
}

// The address the pool mails to: a name with it keeps the address, an address the mailing
// would leave out is named as the player is stored.
TEST_F(PlayerDialogTest, AnAddressTheMailingCannotUseIsNamed) {
  UsePlayers({QStringLiteral("Ann")});
  // Route 3 takes the address from PlayerInfo3, which is why the cases type it there.
  Pool().Setup.SetInt(u"RouteUsing", 3);
  const struct {
    const char* name;
    const char* typed;
    const char* stored;
    const char* warning;
  } kCases[] = {
      {"Carla Lee", "Carla Lee <carla.lee@example.com>", "carla.lee@example.com", ""},
      {"Bob Jones", "bob.jones@@example", "bob.jones@@example",
       "These e-mail addresses cannot be used: their players are left out of every mailing until the addresses are "
       "corrected.\r\n\r\nBob Jones: bob.jones@@example"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every round adds one more player after Ann, so the one just stored is in the last row: 2 in
    // the first round and 3 in the second.
    Adding();
    answerer().Clear();
    // Both cases are accepted. An unusable address brings a warning, but the player is stored with
    // the address just as it was typed.
    ASSERT_TRUE(Ok([&](ui_main::PlayerA& dialog) {
      Type(&dialog, "PlayerID", QString::fromLatin1(c.name));
      Type(&dialog, "PlayerInfo3", QString::fromLatin1(c.typed));
      // Makes the player one who takes part in mailings, the kind the warning speaks about.
      ControlAs<QCheckBox>(&dialog, QStringLiteral("PlayerRoute"))->setChecked(true);
    }));
    EXPECT_EQ(answerer().Prompts(), *c.warning ? QStringList{QString::fromLatin1(c.warning)} : QStringList{});
    EXPECT_EQ(Pool().Players.PlayersInfo3[Pool().PlayerCount].trimmed(), QString::fromLatin1(c.stored));
  }
}

TEST_F(PlayerDialogTest, ShowsThePoolsCaptionsAndThePlayersEntry) {
  UsePlayers({QStringLiteral("Ann")});
  Pool().Setup.SetText(u"PlayerInfo1LAB", QStringLiteral("Phone Number"));
  Pool().Setup.SetText(u"PlayerInfo2LAB", QStringLiteral("Department"));
  Pool().Setup.SetText(u"PlayerInfo3LAB", QStringLiteral("E-Mail Address"));
  Pool().Setup.SetText(u"PlayerInfo4LAB", QStringLiteral("Paid"));
  Pool().Setup.SetText(u"PlayerInfo5LAB", QStringLiteral("Newsletter"));
  Pool().Setup.SetInt(u"RouteUsing", 3);
  Pool().Players.PlayersComment.Set(1, QStringLiteral("Picks from the web form"));
  Pool().Players.PlayersEntryStamp.Set(1, QStringLiteral("3/14/2013 1:05:09 PM"));
  Updating(1);
  ui_main::PlayerA dialog;
  // Shown without a modal loop, so the test goes on at once; ShowsText needs the controls to be
  // visible.
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("PlayerA_update"));
  // The pool's own captions stand beside the boxes, and the player's entry is filled in.
  for (const char* caption : {"Phone Number", "Department", "E-Mail Address", "Paid", "Newsletter"}) {
    EXPECT_TRUE(ShowsText(dialog, QString::fromLatin1(caption))) << caption;
  }
  EXPECT_TRUE(ShowsText(dialog, QStringLiteral("Ann")));
  EXPECT_TRUE(ShowsText(dialog, QStringLiteral("Picks from the web form")));
  Adding();
  ui_main::PlayerA adding;
  adding.show();
  testsupport::Screenshot(&adding, QStringLiteral("PlayerA_new"));
  EXPECT_TRUE(ShowsText(adding, QStringLiteral("Department")));
  // The first dialog is still open and shows "Ann", but the search covers only the children of the
  // window it is given.
  EXPECT_FALSE(ShowsText(adding, QStringLiteral("Ann"))) << "a new player starts empty";
}

}  // namespace
