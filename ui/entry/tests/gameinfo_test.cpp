// The game summary window: what it shows, and the store of edited scores on OK.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/services.h"
#include "poolops/gamesummary.h"
#include "ui/entry/GameInfo.h"
#include "ui/entry/poolviews.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::ChalkCode;
using testsupport::Control;
using testsupport::ControlAs;

// Checks the window built for one game number: the captions and player lists it works out from the
// pool, and what OK writes back. The tests shape the global pool first, construct
// ui_entry::GameInfo over it, then read or fill its controls by object name. Refused and locked
// edits are proved by comparing the byte image of the pairings before and after, together with the
// PoolChanged flag. Winner codes count from 0 inside a region of 16 slots, and 16 stands for no
// result.
class GameInfoTest : public EntryWindowTest {
 protected:
  QString Text(QWidget* window, const char* name) { return ControlAs<QLabel>(window, QString::fromLatin1(name))->text(); }
  // Side 1 gives the first team's box; another value gives the second team's.
  QLineEdit* Box(QWidget* window, int side) {
    return ControlAs<QLineEdit>(window, side == 1 ? QStringLiteral("TXT_Team1Score") : QStringLiteral("TXT_Team2Score"));
  }
  QStringList Items(QWidget* window, const char* name) {
    QStringList out;
    auto* list = ControlAs<QListWidget>(window, QString::fromLatin1(name));
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
};

TEST_F(GameInfoTest, ShowsTheGameOfTheRegionalFinalAndTheFinal) {
  // Sixty decided games leave the last three open, so the test can settle 61 and 62 itself before
  // it looks at the final.
  testsupport::DecideChalk(P().Pairings, 60);
  // Slot 17 is the first slot of the second region. The ampersand checks that labels and the
  // window title show the name unchanged.
  P().Pairings.SetSlotName(17, QStringLiteral("Dorwick A&M"));
  testsupport::AddLookPlayer(P(), QStringLiteral("zed"), ChalkCode);
  testsupport::AddLookPlayer(P(), QStringLiteral("Amy"), ChalkCode);
  // Game 58 is the second region's final, so code 8 means slot 16 + 8 + 1 = 25: Bo backs Team25
  // while the others back slot 17.
  testsupport::AddLookPlayer(P(), QStringLiteral("Bo"), [](int game) { return game == 58 ? 8 : ChalkCode(game); });
  // In games 61 and 62 the code picks a side, not a slot: 1 takes the winner of game 58, so Cy has
  // Dorwick A&M in the final.
  testsupport::AddLookPlayer(P(), QStringLiteral("Cy"), [](int game) { return game == 61 ? 1 : ChalkCode(game); });

  ui_entry::GameInfo regional(58);
  EXPECT_EQ(regional.windowTitle(), QStringLiteral("Dorwick A&M vs. Team25"));
  EXPECT_EQ(Text(&regional, "LAB_Round"), QStringLiteral("Quarterfinals"));
  EXPECT_EQ(Text(&regional, "LAB_Assignment"), QStringLiteral("Region:"));
  EXPECT_EQ(Text(&regional, "LAB_Region"), QStringLiteral("West"));
  EXPECT_EQ(Text(&regional, "Winner"), QStringLiteral("Dorwick A&M"));
  EXPECT_EQ(Text(&regional, "Team1_Seed"), QStringLiteral("#1 seed"));
  EXPECT_EQ(Text(&regional, "Team2_Seed"), QStringLiteral("#6 seed"));
  EXPECT_EQ(Text(&regional, "Team1_Picked"), QStringLiteral("Picked by  3"));
  EXPECT_EQ(Text(&regional, "LAB_ScoreLabel"), QStringLiteral("Score:"));
  // The frame's title doubles the ampersand so that it shows as one.
  EXPECT_EQ(ControlAs<QGroupBox>(&regional, QStringLiteral("Frame_Team1"))->title(),
            QStringLiteral("Players who picked Dorwick A&&M"));
  // zed was added first yet comes last: the list is in name order, not in the order of entry.
  EXPECT_EQ(Items(&regional, "Team1_List"), (QStringList{"Amy", "Cy", "zed"}));
  EXPECT_EQ(Items(&regional, "Team2_List"), QStringList{"Bo"});
  regional.adjustSize();
  testsupport::Screenshot(&regional, QStringLiteral("gameinfo_regional_final"));

  // Sends the second region's winner, slot 17, and the third region's, slot 32 + 0 + 1 = 33, into
  // game 63.
  P().Pairings.SetWinner(61, 1);
  P().Pairings.SetWinner(62, 0);
  ui_entry::GameInfo final(63);
  EXPECT_EQ(final.windowTitle(), QStringLiteral("Dorwick A&M vs. Team33"));
  EXPECT_EQ(Text(&final, "LAB_Region"), QStringLiteral("West/South"));
  EXPECT_EQ(Text(&final, "Winner"), QStringLiteral("Not yet played"));
  EXPECT_EQ(Items(&final, "Team1_List"), QStringList{"Cy"});
  EXPECT_EQ(Text(&final, "Team2_Picked"), QStringLiteral("Picked by  0"));
  final.adjustSize();
  testsupport::Screenshot(&final, QStringLiteral("gameinfo_final"));
}

TEST_F(GameInfoTest, AScoreThatIsNotANumberIsRefusedAndTheWindowStays) {
  ui_entry::GameInfo window(5);
  // Taken after the window is built, so the comparison covers the click on OK alone.
  const QByteArray before = P().Pairings.Image();
  Box(&window, 1)->setText(QStringLiteral("abc"));
  Box(&window, 2)->setText(QStringLiteral("x"));
  testsupport::Click(&window, QStringLiteral("BUT_OK"));
  // Both boxes are bad but one message is expected: the check stops at the first.
  EXPECT_EQ(answerer().Prompts(), QStringList{"Team score must be numeric."});
  // A QDialog's result is Rejected until it is accepted, so this shows that OK did not go through.
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(Box(&window, 1)->selectedText(), QStringLiteral("abc"));
  EXPECT_EQ(P().Pairings.Image(), before);
  EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
}

TEST_F(GameInfoTest, OkStoresEditedScoresOnly) {
  struct Case {
    const char* name;
    bool locked;
    const char* score1;  // nullptr: the box is left as loaded
    const char* score2;
    int winner;
    const char* changed;
  };
  // Game 5 was decided by a click for its lower team; its score boxes are blank.
  const Case kCases[] = {
      {"untouched blank boxes keep the clicked winner", false, nullptr, nullptr, 9, "N"},
      {"edited scores decide the game", false, "72", "65", 8, "Y"},
      {"boxes edited back to blank undo the result", false, "", "", 16, "Y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reshaping inside the loop keeps one case's winner and PoolChanged flag out of the next.
    testsupport::ShapeLookPool(P());
    P().Pairings.SetWinner(5, 9);
    P().Pairings.SetWinnerSpread(5, 9);
    ui_entry::GameInfo window(5);
    if (c.score1) {
      // Writing 1 first makes the text really change even when the wanted text is blank, since
      // QLineEdit emits no textChanged for an equal text.
      Box(&window, 1)->setText(QStringLiteral("1"));
      Box(&window, 1)->setText(QLatin1String(c.score1));
      Box(&window, 2)->setText(QLatin1String(c.score2));
    }
    testsupport::Click(&window, QStringLiteral("BUT_OK"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Game 5 joins codes 8 and 9: 72 to 65 gives the upper team, 8, while blanked scores take away
    // the clicked 9 and leave 16.
    EXPECT_EQ(P().Pairings.Winner(5), c.winner);
    EXPECT_EQ(P().Pairings.WinnerSpread(5), c.winner);
    EXPECT_EQ(P().Pairings.GameScoreTeam1(5).trimmed(), c.score1 ? QLatin1String(c.score1) : QLatin1String(""));
    EXPECT_EQ(P().PoolChanged, QLatin1String(c.changed));
  }
}

TEST_F(GameInfoTest, LockedResultsDisableTheBoxesAndOkChangesNothing) {
  P().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  P().Pairings.SetWinner(5, 9);
  P().Pairings.SetGameScores(5, QStringLiteral("1"), QStringLiteral("2"));
  core::services().GridMode = [] { return QStringLiteral("Results"); };
  const QByteArray before = P().Pairings.Image();
  ui_entry::GameInfo window(5);
  EXPECT_FALSE(Box(&window, 1)->isEnabled());
  EXPECT_FALSE(Box(&window, 2)->isEnabled());
  testsupport::Click(&window, QStringLiteral("BUT_OK"));
  // Under the lock OK still closes the window as accepted; it just stores nothing.
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(P().Pairings.Image(), before);
  EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
}

TEST_F(GameInfoTest, TheHiddenLoadLeavesThePoolAsItWas) {
  // ShowGameInfo is reached through the services table, so the views must be installed before the
  // call.
  ui_entry::InstallPoolViewServices();
  testsupport::DecideChalk(P().Pairings, 40);
  testsupport::AddLookPlayer(P(), QStringLiteral("Amy"), ChalkCode);
  const QByteArray pairings = P().Pairings.Image();
  const QByteArray setupBytes = P().Setup.Image();
  core::services().ShowGameInfo(35, false);
  // Whole images are compared, so a stray write to either record shows even if PoolChanged was
  // left alone.
  EXPECT_EQ(P().Pairings.Image(), pairings);
  EXPECT_EQ(P().Setup.Image(), setupBytes);
  EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
}

}  // namespace
}  // namespace entrytest
