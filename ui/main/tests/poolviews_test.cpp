// The windows that look at the pool, from the main window: the standings, pick verification
// and champions summary commands, the verification's blink on the bracket, and the game
// summary opened from the bracket.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/feedback.h"
#include "scoring/services.h"
#include "scoring/state.h"
#include "tests/support/lookpool.h"
#include "ui/entry/GameInfo.h"
#include "ui/entry/Standings.h"
#include "ui/entry/Summary.h"
#include "ui/entry/Verify.h"
#include "ui/entry/poolviews.h"
#include "ui/entry/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

using testsupport::ChalkCode;
using testsupport::ControlAs;

// Each test starts from a loaded three-player pool with every pick and tie breaker filled in, so
// an error the verification lists comes from what the test itself took away. The entry and scoring
// states are shared by the whole process and are cleared both before and after a test. Modal
// windows are handled by a callback queued with OnModal before the command runs; the verification
// window is not modal, so tests open it with OpenVerify and work on it directly. Its blink runs on
// the main window's AutoFix timer, which tests stop so that they can call the ticks by hand.
class PoolViewsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ui_entry::state() = ui_entry::State{};
    scoring::state() = scoring::State{};
    Set("Standings Calculation Status", "N");
    scoring::InstallScoringServices();
    ui_entry::InstallPoolViewServices();
    Load(WritePool(QStringLiteral("look.bk"), QStringLiteral("Look Pool"),
                   {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}));
    // Everyone picks the upper team everywhere, with a tie breaker.
    pool::State& p = pool::state();
    // Rows and games count from 1. The picks are written over the loaded pool, so this has to
    // follow Load, which also gives PlayerCount.
    for (int row = 1; row <= p.PlayerCount; ++row) {
      for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(row, game) = static_cast<qint16>(ChalkCode(game));
      p.Players.PlayersTieBreaker[row] = 120;
    }
    // Drops whatever boxes the loading brought up, so tests can compare the boxes with an exact
    // list.
    ForgetBoxes();
  }
  void TearDown() override {
    // A test may end with the window still open; it is deleted while the main window still exists,
    // before the base class tears down.
    if (window && window->VerifyWindow()) delete window->VerifyWindow();
    MainWindowTest::TearDown();
    ui_entry::state() = ui_entry::State{};
    scoring::state() = scoring::State{};
  }

  // A failed assertion here leaves only this helper, not the test that called it.
  void Trigger(const QString& name) {
    QAction* item = window->Action(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    item->trigger();
  }
  // Runs act on the modal window of type T the next step opens, then closes it.
  template <typename T>
  void OnModal(std::function<void(T*)> act, bool* seen) {
    // A command that opens a modal window does not return until the window closes, so the work is
    // queued first and runs inside that window's own event loop. Call this before the command, and
    // keep seen alive until the timer has fired.
    QTimer::singleShot(0, [act, seen] {
      auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
      *seen = modal != nullptr;
      // Without a modal window of type T nothing is touched and seen stays false, which the caller
      // has to check.
      if (!modal) return;
      act(modal);
      // act may have closed the window itself, for example through its OK button; only one still
      // showing is rejected, so that the command can return.
      if (modal->isVisible()) modal->reject();
    });
  }
  // Gives null when the command opened no window, as happens with no players.
  ui_entry::Verify* OpenVerify() {
    window->Selected_Verify();
    return qobject_cast<ui_entry::Verify*>(window->VerifyWindow());
  }
  QStringList Lines(QWidget* verify) {
    QStringList out;
    auto* errors = ControlAs<QListWidget>(verify, QStringLiteral("Errors"));
    for (int i = 0; i < errors->count(); ++i) out << errors->item(i)->text();
    return out;
  }
  ui_main::BracketPane& Pane() { return *window->Bracket(); }
  // The index counts from 0 within the column, and column 2 holds the winners of round 1: game 10
  // is panel (2, 9) and game 5 is (2, 4).
  QColor PanelColor(int column, int index) { return Pane().Panel(column, index)->palette().color(QPalette::Window); }
};

TEST_F(PoolViewsTest, TheCommandsAreShownAndOpenTheirWindows) {
  struct Case {
    const char* menu;
    const char* tool;
    const char* caption;
  };
  const Case kCases[] = {
      {"MNU_Calculate_Standings", "CurrentStandings", "Current Standings"},
      {"MNU_Calculate_Projected_Standings", "ProjectedStandings", "Projected Standings"},
      {"MNU_Calculate_Season_Standings", nullptr, "Season Standings"},
      {"MNU_Tournament_Summary", "ChampionsSummary", "2013 Champions Summary"},
  };
  // The year becomes part of the summary's caption, so it is set before any window opens.
  pool::state().Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.menu);
    for (const char* name : {c.menu, c.tool}) {
      // Season standings have no tool button.
      if (!name) continue;
      bool opened = false;
      QString caption;
      // Queued before Trigger, which does not come back until the dialog is closed.
      OnModal<QDialog>([&caption](QDialog* d) { caption = d->windowTitle(); }, &opened);
      if (QString::fromLatin1(name).startsWith(QLatin1String("MNU_"))) {
        EXPECT_TRUE(window->Action(QString::fromLatin1(name))->isEnabled());
      } else {
        EXPECT_TRUE(window->Action(QString::fromLatin1(name))->isVisible()) << name;
      }
      Trigger(QString::fromLatin1(name));
      EXPECT_TRUE(opened) << name;
      EXPECT_EQ(caption, QLatin1String(c.caption)) << name;
    }
  }
  // Season was the last standings command run, and the champions summary after it leaves the kind
  // alone.
  EXPECT_EQ(scoring::state().StandingsKind, QStringLiteral("S"));

  // No OnModal here, as the window is not modal. The second command finds it already open and must
  // leave it visible.
  for (const char* name : {"MNU_Tools_Pick_Verify", "PickVerification"}) {
    Trigger(QString::fromLatin1(name));
    ASSERT_NE(window->VerifyWindow(), nullptr) << name;
    EXPECT_TRUE(window->VerifyWindow()->isVisible());
    EXPECT_EQ(window->VerifyWindow()->windowTitle(), QStringLiteral("Pick Verification"));
  }
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PoolViewsTest, FixBlinksTheMissingPicksCellAndGivesTheWindowBack) {
  pool::state().Players.PlayersPicks(2, 10) = bracket::GAME_NOT_PLAYED;
  ClickNode(QStringLiteral("P2"));  // the player is shown already: the fix draws him again
  ui_entry::Verify* verify = OpenVerify();
  ASSERT_NE(verify, nullptr);
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  const QString region = pool::state().Setup.Text(u"Region2").trimmed();
  // Round 1 has eight games to a region, so game 10 falls in the second one and the line ends with
  // that region's name.
  EXPECT_EQ(Lines(verify), QStringList{QStringLiteral("Bob-No pick Round1/Game10/") + region});
  EXPECT_EQ(ControlAs<QPushButton>(verify, QStringLiteral("BUT_Verify"))->text(), QStringLiteral("&Refresh"));
  verify->resize(verify->sizeHint());
  testsupport::Screenshot(verify, QStringLiteral("verify_lines"));

  // A marker in another cell of the bracket: it disappears only if the fix draws the whole player
  // again, even though Bob is on show already.
  Pane().SetCaption(2, 0, QStringLiteral("sentinel"));
  testsupport::Click(verify, QStringLiteral("BUT_Fix"));
  EXPECT_NE(Pane().Caption(2, 0), QStringLiteral("sentinel"));
  EXPECT_FALSE(verify->isEnabled());
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Picks"));
  EXPECT_EQ(ui_main::state().GridPlayer, 2);
  EXPECT_EQ(ui_main::state().ViewCode, QStringLiteral("VP"));
  EXPECT_EQ(glue::state().FixCellCode, QStringLiteral("110"));
  ASSERT_TRUE(window->AutoFix()->isActive());
  EXPECT_EQ(window->AutoFix()->interval(), 300);
  // Stopped after the checks on it, so that no tick of its own can mix with those called below.
  window->AutoFix()->stop();  // the test gives the ticks

  const QColor red(255, 0, 0);
  // Six ticks make three blinks: red on 0, 2 and 4, the usual colour on 1, 3 and 5. The window
  // stays disabled all the while.
  for (int tick = 0; tick < 6; ++tick) {
    SCOPED_TRACE(tick);
    window->AutoFix_Timer();
    EXPECT_EQ(PanelColor(2, 9) == red, tick % 2 == 0);
    EXPECT_FALSE(verify->isEnabled());
  }
  // The seventh tick ends the blink: it puts the view code back to NV, enables the window and
  // restores the pointer.
  window->AutoFix_Timer();
  EXPECT_NE(PanelColor(2, 9), red);
  EXPECT_EQ(ui_main::state().ViewCode, QStringLiteral("NV"));
  EXPECT_TRUE(verify->isEnabled());
  EXPECT_FALSE(window->AutoFix()->isActive());
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

TEST_F(PoolViewsTest, TheVerifyWindowMovesOffTheCellItsFixBlinksAndOnlyThen) {
  pool::state().Players.PlayersPicks(2, 10) = bracket::GAME_NOT_PLAYED;
  ui_entry::Verify* verify = OpenVerify();
  ASSERT_NE(verify, nullptr);
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  struct Case {
    const char* name;
    bool overCell;
  };
  const Case kCases[] = {{"over the cell: moves beside it", true}, {"clear of the cell: stays", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pick is still missing, so the same line can be fixed again in the second case.
    testsupport::Click(verify, QStringLiteral("BUT_Fix"));
    window->AutoFix()->stop();
    QWidget* cell = Pane().Panel(2, 9);
    // Screen coordinates, because the verification is a window of its own and its frame is
    // measured on the screen.
    const QRect target(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    const QPoint place = c.overCell ? target.topLeft() : target.bottomRight() + QPoint(400, 400);
    verify->move(place);
    const QRect before = verify->frameGeometry();
    // The window has to be off the cell by the end of the first tick, before the user looks for
    // the red.
    window->AutoFix_Timer();
    EXPECT_FALSE(verify->frameGeometry().intersects(target));
    if (!c.overCell) { EXPECT_EQ(verify->frameGeometry(), before); }
    // With the tick above this makes seven, which finishes the blink and enables the window for
    // the next case.
    for (int tick = 1; tick <= 6; ++tick) window->AutoFix_Timer();
    EXPECT_TRUE(verify->isEnabled());
  }
}

TEST_F(PoolViewsTest, AMissingTieBreakerEndsInTheTieBreakerBox) {
  pool::state().Setup.SetInt(u"TieBreak1", 1);
  // Zero stands for no tie breaker; the other two players keep their 120 and get no line.
  pool::state().Players.PlayersTieBreaker[3] = 0;
  ui_entry::Verify* verify = OpenVerify();
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  EXPECT_EQ(Lines(verify), QStringList{"Cy-No Tie Breaker pts."});
  testsupport::Click(verify, QStringLiteral("BUT_Fix"));
  window->AutoFix()->stop();
  QLineEdit* box = Pane().TieBreaker();
  window->AutoFix_Timer();
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
  for (int tick = 1; tick <= 6; ++tick) window->AutoFix_Timer();
  EXPECT_NE(box->palette().color(QPalette::Base), QColor(255, 0, 0));
  // focusWidget names the box that has the focus within the window, even if the test's window is
  // not the active one.
  EXPECT_EQ(window->focusWidget(), box);
  // The whole text is selected, so what the user types next replaces it.
  EXPECT_EQ(box->selectedText(), box->text());
}

TEST_F(PoolViewsTest, NoErrorsLeaveFixAndTheListDisabled) {
  ui_entry::Verify* verify = OpenVerify();
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  // The message is itself a row of the list, so the list and Fix are disabled to keep it from
  // being taken for an error.
  EXPECT_EQ(Lines(verify), QStringList{"No errors were found"});
  EXPECT_FALSE(ControlAs<QPushButton>(verify, QStringLiteral("BUT_Fix"))->isEnabled());
  EXPECT_FALSE(ControlAs<QListWidget>(verify, QStringLiteral("Errors"))->isEnabled());

  auto* only1 = ControlAs<QCheckBox>(verify, QStringLiteral("cbOnly1"));
  EXPECT_TRUE(only1->isEnabled());
  only1->click();
  EXPECT_EQ(pool::state().Setup.Text(u"PickVerifyOnly1"), QStringLiteral("Y"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(PoolViewsTest, ASurvivorPoolFixesWithoutBlinking) {
  pool::State& p = pool::state();
  p.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  p.Setup.SetText(u"SurvivorDuplicatesAllowed", QStringLiteral("N"));
  p.Setup.SetInt(u"SurvivorEliminationAfter", 1);
  for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
  // Ann picks one team this period, Bob two, Cy none.
  for (int game = 1; game <= 63; ++game) {
    // The code for an unplayed game depends on the game, so every cell is emptied with its own
    // value.
    for (int row = 1; row <= 3; ++row) p.Players.PlayersPicks(row, game) = static_cast<qint16>(bracket::NotPlayedCode(game));
  }
  // Zero is a real pick, not an empty cell: Ann's single 0 counts as one team and brings no line,
  // while Bob's 0 and 2 count as two.
  p.Players.PlayersPicks(1, 1) = 0;
  p.Players.PlayersPicks(2, 1) = 0;
  p.Players.PlayersPicks(2, 2) = 2;
  ui_entry::Verify* verify = OpenVerify();
  auto* only1 = ControlAs<QCheckBox>(verify, QStringLiteral("cbOnly1"));
  EXPECT_FALSE(only1->isEnabled());
  EXPECT_FALSE(only1->isVisibleTo(verify));
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  EXPECT_EQ(Lines(verify), (QStringList{"Bob-more than 1 team selected.", "Cy-no pick exists."}));
  verify->resize(verify->sizeHint());
  testsupport::Screenshot(verify, QStringLiteral("verify_survivor"));

  // Row 0 is Bob's line, row 1 Cy's, so the fix must show player 3 and not just the first error.
  ControlAs<QListWidget>(verify, QStringLiteral("Errors"))->setCurrentRow(1);
  testsupport::Click(verify, QStringLiteral("BUT_Fix"));
  EXPECT_EQ(ui_main::state().GridPlayer, 3);
  window->AutoFix()->stop();
  // One tick is enough here, against seven when a cell blinks.
  window->AutoFix_Timer();
  EXPECT_EQ(ui_main::state().ViewCode, QStringLiteral("NV"));
  EXPECT_TRUE(verify->isEnabled());
}

TEST_F(PoolViewsTest, OneWindowAtATimeReopenedWhereItStood) {
  ui_entry::Verify* verify = OpenVerify();
  ASSERT_NE(verify, nullptr);
  window->Selected_Verify();
  EXPECT_EQ(window->VerifyWindow(), verify);
  EXPECT_EQ(ui_entry::state().VerifyWindowOpen, QStringLiteral("Y"));

  // Positions are stored at 15 units to the pixel: 120 becomes 1800 and 90 becomes 1350.
  verify->move(120, 90);
  testsupport::Click(verify, QStringLiteral("BUT_Cancel"));
  EXPECT_EQ(ui_entry::state().VerifyWindowOpen, QString());
  EXPECT_EQ(Get("Verify Left"), QStringLiteral("1800"));
  EXPECT_EQ(Get("Verify Top"), QStringLiteral("1350"));
  // Closing only queues the deletion. It is forced through here because the test runs no event
  // loop, and the main window's pointer must then read null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->VerifyWindow(), nullptr);

  verify = OpenVerify();
  ASSERT_NE(verify, nullptr);
  EXPECT_EQ(verify->pos(), QPoint(120, 90));
  testsupport::Click(verify, QStringLiteral("BUT_Cancel"));
  // Without this the next OpenVerify could meet the window that was just closed.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A place beyond the screen's edge is pulled back onto it.
  Set("Verify Left", "60000");
  // 60000 units are 4000 pixels. Only the left edge was changed, so the top must still come back
  // as 90.
  verify = OpenVerify();
  const QRect area = window->screen()->availableGeometry();
  EXPECT_LE(verify->frameGeometry().right(), area.right());
  EXPECT_EQ(verify->pos().y(), 90);
}

TEST_F(PoolViewsTest, ALineOfAPlayerNoLongerInThePoolFixesNothing) {
  pool::state().Players.PlayersPicks(3, 1) = bracket::GAME_NOT_PLAYED;
  ui_entry::Verify* verify = OpenVerify();
  testsupport::Click(verify, QStringLiteral("BUT_Verify"));
  ASSERT_EQ(Lines(verify), QStringList{QStringLiteral("Cy-No pick Round1/Game1/") +
                                       pool::state().Setup.Text(u"Region1").trimmed()});
  // Row 3 drops out of the pool while Cy's line stays in the list, so the fix meets a player who
  // is gone.
  pool::state().PlayerCount = 2;
  glue::LoadPlayerTree();
  testsupport::Click(verify, QStringLiteral("BUT_Fix"));
  EXPECT_TRUE(verify->isEnabled());
  EXPECT_EQ(ui_main::state().ViewCode, QStringLiteral("NV"));
  EXPECT_FALSE(window->AutoFix()->isActive());
}

TEST_F(PoolViewsTest, VerifyWantsPlayers) {
  pool::state().PlayerCount = 0;
  window->Selected_Verify();
  EXPECT_EQ(window->VerifyWindow(), nullptr);
  EXPECT_EQ(answerer().Prompts(), QStringList{"There are no players."});
}

TEST_F(PoolViewsTest, TheGameSummaryFromTheBracketStoresScoresAndTheBracketShowsTheResult) {
  ClickNode(QStringLiteral("Results"));
  bool opened = false;
  OnModal<ui_entry::GameInfo>([](ui_entry::GameInfo* info) {
    ControlAs<QLineEdit>(info, QStringLiteral("TXT_Team1Score"))->setText(QStringLiteral("61"));
    ControlAs<QLineEdit>(info, QStringLiteral("TXT_Team2Score"))->setText(QStringLiteral("70"));
    // OK closes the dialog, so OnModal has nothing left to reject.
    testsupport::Click(info, QStringLiteral("BUT_OK"));
  }, &opened);
  // Game 5 is played by slots 2*5-1 = 9 and 2*5 = 10.
  pool::state().Pairings.SetSlotName(9, QStringLiteral("Hawks"));
  pool::state().Pairings.SetSlotName(10, QStringLiteral("Owls"));
  glue::OpenGameInfo(5, 0);
  EXPECT_TRUE(opened);
  // The winner is stored counting from 0: the Owls win 70 to 61 from slot 10, which is kept as 9.
  EXPECT_EQ(pool::state().Pairings.Winner(5), 9);
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Results"));
  EXPECT_EQ(Pane().Caption(2, 4), QStringLiteral("Owls"));
}

}  // namespace
}  // namespace maintest
