// The Select Players To Print dialog: the list, the search, All and None, Ok and Cancel.
#include "print/forms/PrtPicks.h"
#include "print/forms/tests/reportwindowsfixture.h"

namespace printforms_test {
namespace {

// Drives the dialog through its named controls and checks both the selection on screen and what
// lands in the pool. A test adds its players first and builds the dialog afterwards. Selected
// reads the list widget, while PlayersChosen, SelectedPlayerCount and PlayerSelected show what Ok
// wrote or what leaving otherwise kept. The pool's flags are indexed by player number from 1, the
// widget's rows from 0.
class PrtPicksTest : public ReportWindowsTest {
 protected:
  // Walks the rows from the top, so names come back in list order, whatever order they were
  // selected in; expected lists must be written that way.
  QStringList Selected(print_forms::PrtPicks& d) {
    QStringList names;
    auto* list = ControlAs<QListWidget>(&d, "PrintPicks");
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->isSelected()) names << list->item(i)->text();
    }
    return names;
  }
};

TEST_F(PrtPicksTest, ThePlayersStandInAlphabeticalOrderWithTheirNumbers) {
  AddPlayers({"smith", "Adams", "BAKER", "abbot"});
  print_forms::PrtPicks dialog;
  auto* list = ControlAs<QListWidget>(&dialog, "PrintPicks");
  ASSERT_EQ(list->count(), 4);
  const QStringList names = {"abbot", "Adams", "BAKER", "smith"};
  // Player numbers follow the order of adding: smith is 1, Adams 2, BAKER 3, abbot 4. Sorting
  // without regard to case puts abbot first, so row 0 must carry 4.
  const int rows[] = {4, 2, 3, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->item(i)->text(), names[i]);
    EXPECT_EQ(list->item(i)->data(Qt::UserRole).toInt(), rows[i]);
  }
  EXPECT_TRUE(Selected(dialog).isEmpty());
  dialog.show();
  testsupport::Screenshot(&dialog, "PrtPicks");
}

TEST_F(PrtPicksTest, TheSearchAddsTheFirstNameNotBeforeTheTextToTheSelection) {
  AddPlayers({"SMYTH", "SMALL", "JONES", "SMITH"});
  print_forms::PrtPicks dialog;
  auto* search = ControlAs<QLineEdit>(&dialog, "SearchFor");
  const struct Step {
    const char* typed;
    QStringList selected;
  } kSteps[] = {
      {"S", {"SMALL"}},
      {"SM", {"SMALL"}},
      {"SMI", {"SMALL", "SMITH"}},
      {"SMIT", {"SMALL", "SMITH", "SMYTH"}},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.typed);
    search->setText(QString::fromLatin1(s.typed));
    EXPECT_EQ(Selected(dialog), s.selected);
  }
  // Drops what the steps above selected, so the next check sees only what ZZZ finds: it sorts
  // after all four names, and the last one, SMYTH, is taken.
  ControlAs<QPushButton>(&dialog, "BUT_None")->click();
  search->setText("ZZZ");
  EXPECT_EQ(Selected(dialog), QStringList{"SMYTH"});
  search->clear();
  EXPECT_EQ(Selected(dialog), (QStringList{"JONES", "SMYTH"}));
}

TEST_F(PrtPicksTest, OkWithNothingSelectedStaysOpen) {
  AddPlayers({"Amy", "Bob"});
  print_forms::PrtPicks dialog;
  dialog.show();
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(answerer().Prompts(), QStringList{"No players were selected."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(pool().PlayersChosen, "N");
}

TEST_F(PrtPicksTest, OkWritesTheChoiceIntoThePool) {
  AddPlayers({"Cy", "Amy", "Bob"});
  pool().Players.PlayerSelected[1] = 1;
  {
    print_forms::PrtPicks dialog;
    Click(&dialog, "BUT_All");
    Click(&dialog, "BUT_Ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(pool().PlayersChosen, "Y");
  EXPECT_EQ(pool().SelectedPlayerCount, pool().PlayerCount);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(pool().Players.PlayerSelected[row], 1) << row;

  // All three players are flagged by now, yet selecting Bob alone must bring the count to 1: Ok
  // clears the flags of Cy and Amy as well as setting Bob's.
  print_forms::PrtPicks dialog;
  ControlAs<QListWidget>(&dialog, "PrintPicks")->item(1)->setSelected(true);  // Bob, player 3
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(pool().SelectedPlayerCount, 1);
  EXPECT_EQ(pool().Players.PlayerSelected[1], 0);
  EXPECT_EQ(pool().Players.PlayerSelected[2], 0);
  EXPECT_EQ(pool().Players.PlayerSelected[3], 1);
}

TEST_F(PrtPicksTest, CancelAndTheCloseBoxKeepTheEarlierChoice) {
  AddPlayers({"Amy", "Bob"});
  pool().Players.PlayerSelected[2] = 1;
  pool().SelectedPlayerCount = 1;
  // Both ways out must leave the pool as it was, so the second pass starts from the same choice,
  // Bob alone, without setting it up again.
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    print_forms::PrtPicks dialog;
    dialog.show();
    Click(&dialog, "BUT_All");
    if (closeBox) dialog.close();
    else Click(&dialog, "BUT_Cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(pool().PlayersChosen, "N");
    EXPECT_EQ(pool().Players.PlayerSelected[1], 0);
    EXPECT_EQ(pool().Players.PlayerSelected[2], 1);
    EXPECT_EQ(pool().SelectedPlayerCount, 1);
  }
}

}  // namespace
}  // namespace printforms_test
