// Grading colours, the changed mark, the advice and questions of the change handling, and
// the tie-breaker box.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "core/services.h"
#include "ui/main/tests/gridfixture.h"

namespace gridtest {
namespace {

using ui_main::BracketPane;

// Checks how winner labels are coloured against the results, and what a click or typed points do
// beyond the label: the changed mark, advice boxes, the history question and the stored
// tie-breaker. Pick() and Result() write straight into the pool, so their effect is seen only
// after the next Show(), while ClickCell() goes through the change handling as a user's entry
// does. The advice and tie-breaker fixtures build on this one and add their own settings and key
// input. Codes are zero-based positions within a region up to the regional finals, then sides 0
// and 1.
class GradingTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Use(64, QStringLiteral("B"), 1);
  }
  // Writes for player 1, the player that the tests show in "Picks", and neither marks the pool
  // changed nor asks anything.
  void Pick(int game, int code) { Pool().Players.PlayersPicks(1, game) = static_cast<qint16>(code); }
  // Sets the straight result and the result against the spread alike, so the colour does not
  // depend on the spread setting. Tests about spreads set the two apart themselves.
  void Result(int game, int code) {
    Pool().Pairings.SetWinner(game, code);
    Pool().Pairings.SetWinnerSpread(game, code);
  }
  QColor Color(int column, int index) const { return pane_->Team(column, index)->ForeColor(); }
};

TEST_F(GradingTest, PicksAreGradedAgainstTheResults) {
  // The pick is 8 in each row. 16 is the code of a game not played and 17 that of a tie, which
  // counts by TieGameAction only.
  const struct {
    const char* name;
    int result;
    const char* tieAction;
    QColor color;
  } kCases[] = {
      {"right", 8, "P", BracketPane::WinnerColor()},
      {"wrong", 9, "P", BracketPane::LoserColor()},
      {"not played", 16, "P", BracketPane::UndecidedColor()},
      {"tie pushed", 17, "P", BracketPane::PushColor()},
      {"tie counts as won", 17, "W", BracketPane::WinnerColor()},
      {"tie counts as lost", 17, "L", BracketPane::LoserColor()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Pick(5, 8);  // game 5: region 1 positions 8 and 9
    Result(5, c.result);
    Pool().Setup.SetText(u"TieGameAction", QString::fromLatin1(c.tieAction));
    Show(QStringLiteral("Picks"), 1);
    // Game 5 shows its winner in column 2 at index 4, one less than the game number.
    EXPECT_EQ(Color(2, 4), c.color);
    EXPECT_EQ(Color(2, 5), BracketPane::WinnerColor());  // no pick: not graded
  }
  // Outside "Picks" every winner is black.
  Result(5, 9);
  Show(QStringLiteral("Results"));
  EXPECT_EQ(Color(2, 4), BracketPane::WinnerColor());
}

TEST_F(GradingTest, PointSpreadPoolsGradeAgainstTheSpread) {
  Pick(5, 8);
  Pool().Pairings.SetWinner(5, 8);
  // The picked team won the game but not against the spread, so the same pick is wrong with
  // spreads in use and right without.
  Pool().Pairings.SetWinnerSpread(5, 9);
  Pool().Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  Show(QStringLiteral("Picks"), 1);
  EXPECT_EQ(Color(2, 4), BracketPane::LoserColor());
  Pool().Setup.SetText(u"UsePointSpreads", QStringLiteral("N"));
  Show(QStringLiteral("Picks"), 1);
  EXPECT_EQ(Color(2, 4), BracketPane::WinnerColor());
}

TEST_F(GradingTest, WrongPicksCarryForward) {
  // Slot 1 picked through round 3; slot 3 beat it in round 2; round 3 not played.
  Pick(1, 0);
  // Game 1 leads to game 33 and that one to game 49, so these three picks take slot 1 through to
  // column 4.
  Pick(33, 0);
  Pick(49, 0);
  Result(1, 0);
  // Position 2 is slot 3, winner of game 2, which then beats slot 1 in game 33.
  Result(2, 2);
  Result(33, 2);
  const struct {
    const char* setting;
    QColor color;
  } kCases[] = {{"Y", BracketPane::LoserColor()}, {"N", BracketPane::UndecidedColor()}};
  // Game 49 has no result of its own. With "Y" the loss in game 33 counts there too, since the
  // picked team is out; with "N" the pick stays undecided until the game is played.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setting);
    core::AppSettings().SetValue(QStringLiteral("Carry Forward Wrong Picks"), QString::fromLatin1(c.setting));
    Show(QStringLiteral("Picks"), 1);
    EXPECT_EQ(Color(2, 0), BracketPane::WinnerColor());
    EXPECT_EQ(Color(3, 0), BracketPane::LoserColor());
    EXPECT_EQ(Color(4, 0), c.color);
  }
}

TEST_F(GradingTest, SemifinalSideCountsOnlyWithTheRightRegionalChampion) {
  const struct {
    const char* name;
    // The codes of games 61 and 63 name only a side, and the picks match them in both cases. With
    // 3 as the regional result another team stands on that side, so both the semifinal and the
    // final pick are wrong.
    int regionResult;  // game 57's result; the player picked position 0
    QColor color;
  } kCases[] = {
      {"right regional champion", 0, BracketPane::WinnerColor()},
      {"wrong regional champion", 3, BracketPane::LoserColor()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Pick(57, 0);
    Pick(61, 0);
    Pick(63, 0);
    Result(57, c.regionResult);
    Result(61, 0);
    Result(63, 0);
    Show(QStringLiteral("Picks"), 1);
    EXPECT_EQ(Color(6, 0), c.color);
    EXPECT_EQ(Color(7, 0), c.color);
  }
}

// Judged against the spread, a semifinal or final pick stays open while its game, or the
// regional final it rests on, awaits its scores (its straight result alone stands), and is
// lost where its own result went the other way.
TEST_F(GradingTest, FinalFourPicksRestingOnAGameAwaitingItsScoresAreOpen) {
  // A marker for this table alone; it is never stored in the pool.
  constexpr int kAwaiting = -1;
  const struct {
    const char* name;
    // The picks are side or position 0 throughout, so 0 is right and 1 is wrong.
    int regionalFinal, semifinal, final;  // results against the spread; kAwaiting: straight only
    QColor semifinalColor, finalColor;
  } kCases[] = {
      {"regional final awaiting", kAwaiting, 0, 0, BracketPane::UndecidedColor(), BracketPane::UndecidedColor()},
      {"regional final awaiting, semifinal lost", kAwaiting, 1, 1, BracketPane::LoserColor(), BracketPane::LoserColor()},
      {"semifinal awaiting", 0, kAwaiting, 0, BracketPane::UndecidedColor(), BracketPane::UndecidedColor()},
      {"final awaiting", 0, 0, kAwaiting, BracketPane::WinnerColor(), BracketPane::UndecidedColor()},
  };
  Pool().Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Pick(57, 0);
    Pick(61, 0);
    Pick(63, 0);
    const int games[] = {57, 61, 63};
    const int results[] = {c.regionalFinal, c.semifinal, c.final};
    for (int i = 0; i < 3; ++i) {
      // An awaiting game gets 0 as its straight result, which matches the pick, and the not-played
      // code against the spread. A grading that looked at the straight result would show it as won
      // instead of open.
      Pool().Pairings.SetWinner(games[i], results[i] == kAwaiting ? 0 : results[i]);
      Pool().Pairings.SetWinnerSpread(games[i], results[i] == kAwaiting ? bracket::NotPlayedCode(games[i]) : results[i]);
    }
    Show(QStringLiteral("Picks"), 1);
    // In the second row the regional final is still open, yet the semifinal pick is lost: its own
    // result is side 1, and no later score can turn that round.
    EXPECT_EQ(Color(6, 0), c.semifinalColor);
    EXPECT_EQ(Color(7, 0), c.finalColor);
  }
}

TEST_F(GradingTest, TwoTeamFinalNeedsNoSemifinalMatch) {
  const struct {
    // Two teams play only the final, so the wrong pick in game 62 must not matter. With four teams
    // game 62 is a real semifinal: side 1 of the final is right, but the team picked for that side
    // is not, and the pick is lost.
    int size;
    QColor color;
  } kCases[] = {{2, BracketPane::WinnerColor()}, {4, BracketPane::LoserColor()}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    Use(c.size, QStringLiteral("B"), 1);
    Result(62, 0);
    Pick(62, 1);  // a wrong semifinal pick leaves no match
    Result(63, 1);
    Pick(63, 1);
    Show(QStringLiteral("Picks"), 1);
    EXPECT_EQ(Color(7, 0), c.color);
  }
}

TEST_F(GradingTest, ChangesOutsideAFillMarkThePoolChanged) {
  Show(QStringLiteral("Picks"), 1);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
  // A click on the first team enters it as the winner of game 1, which shows in column 2.
  ClickCell(1, 0);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
  // Game 1 has no result yet, so the new pick is undecided.
  EXPECT_EQ(Color(2, 0), BracketPane::UndecidedColor());
}

TEST_F(GradingTest, NewChampionOffersToUpdateTheHistory) {
  int added = 0;
  ui_main::hooks().AddChampionToHistory = [&added] { ++added; };
  // Without a history file name the question is not asked, so the test supplies one.
  core::services().TemplateHistoryFileName = [] { return QStringLiteral("meridian.his"); };
  Show(QStringLiteral("Results"));
  // Five clicks take slot 1 from column 1 to column 6. The index is halved from column to column
  // because two neighbours meet in one game; from 0 it stays 0.
  for (int column = 1, index = 0; column <= 5; ++column, index /= 2) ClickCell(column, index);
  // Registered before the click, because the question is asked while the click is still being
  // handled.
  testsupport::answerer().ExpectQuestion(core::IDYES);
  ClickCell(6, 0);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(testsupport::answerer().Beeps(), 2);  // its own beep, then the box's
  const auto& box = testsupport::answerer().Boxes().back();
  EXPECT_EQ(box.prompt, QStringLiteral("Would you like to update the Tournament History file?"));
  EXPECT_EQ(box.title, QStringLiteral("Save Tournament History"));
  EXPECT_EQ(box.buttons, core::MB_YESNO | core::MB_ICONQUESTION);
  // Clearing the champion asks nothing; neither does a template without a history file.
  ClickCell(6, 0);
  core::services().TemplateHistoryFileName = [] { return QString(); };
  // The champion is entered again, so the count staying at 1 is due to the missing file name and
  // not to a click without effect.
  ClickCell(6, 0);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(Cell(7, 0), TeamName(1));
}

// Turns round-by-round entry on for the advice tests. RoundsAtATime is left at 0, which counts as
// one round: the expected texts say "1 rounds at a time".
class AdviceTest : public GradingTest {
 protected:
  void SetUp() override {
    GradingTest::SetUp();
    Pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    Pool().Setup.SetInt(u"RoundsAtATime", 0);
  }
  QStringList Prompts() const { return testsupport::answerer().Prompts(); }
};

TEST_F(AdviceTest, RoundOverInResultsAndPicksBeyondTheRounds) {
  // The first 30 games get a winner directly. Games 31 and 32 stay open, so that clicks decide
  // when the round is complete.
  for (int game = 1; game <= 30; ++game) Result(game, bracket::PositionsCovered(game).first);
  Show(QStringLiteral("Results"));
  // Two teams share a game, so indexes 60 and 61 in column 1 are game 31, and 62 and 63 are game
  // 32.
  ClickCell(1, 60);  // game 31: round 1 still in progress
  EXPECT_TRUE(Prompts().isEmpty());
  ClickCell(1, 62);  // game 32 completes round 1
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_EQ(Prompts()[0],
            QStringLiteral("You have selected Round-By-Round entry (1 rounds at a time) so it is now time to create "
                           "the Repick Pool to move on to the next round.\r\n\r\nThis option (Create RePick Pool) can "
                           "be found under the Tools menu."));
  ClickCell(1, 63);  // every further change while the round stays complete says it again
  EXPECT_EQ(Prompts().size(), 2);
  // The boxes from the results are dropped, so the counts for the picks start again from none.
  testsupport::answerer().Clear();

  Show(QStringLiteral("Picks"), 1);
  // A first-round pick is within the one round allowed and brings no advice; the click in column 2
  // enters a pick for round 2 and does.
  ClickCell(1, 0);
  EXPECT_TRUE(Prompts().isEmpty());
  ClickCell(2, 0);
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_EQ(Prompts()[0],
            QStringLiteral(
                "You have selected Round-By-Round entry (1 rounds at a time) but you have made a selection beyond "
                "this number of rounds.\r\n\r\nYou should either remove this selection or change your entry "
                "settings to accomodate entering more than the number of rounds you currently have defined.\r\n\r\n"
                "If you are trying to move on the next round, you should do so using the Repick Pool option found "
                "under the Tools menu."));
}

TEST_F(AdviceTest, HeadToHeadPeriodOver) {
  const struct {
    // The counter starts at 0, so the week named is one more: 0 gives Week 1 with Week 2 to
    // follow. 16 gives Week 17, the last of the 17, and the text speaks of the end instead of a
    // next pool.
    int counter;
    const char* text;
  } kCases[] = {
      {0,
       "You have selected Head-to-Head Matchups that involve 17 Weeks.\r\n\r\nWeek 1 is over, so after you create "
       "your Week 1 reports it will be time to move on to Week 2.\r\n\r\nThis option (Create Week 2 Pool) can be "
       "found under the Tools menu."},
      {16, "You have selected Head-to-Head Matchups that involve 17 Weeks.\r\n\r\nWeek 17 is over, so your pool has "
           "come to end."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.counter);
    Use(64, QStringLiteral("H"), 1);
    Pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    Pool().Setup.SetInt(u"SeasonTimes", 17);
    Pool().Setup.SetText(u"SeasonLabel", QStringLiteral("Weeks"));
    Pool().Setup.SetInt(u"SeasonCounter", c.counter);
    // One game of the round is left for the click on index 62 to complete.
    for (int game = 1; game <= 31; ++game) Result(game, bracket::PositionsCovered(game).first);
    Show(QStringLiteral("Results"));
    testsupport::answerer().Clear();
    ClickCell(1, 62);
    ASSERT_EQ(Prompts().size(), 1);
    EXPECT_EQ(Prompts()[0], QString::fromLatin1(c.text));
    ClickCell(1, 62);  // withdrawn: no code, no advice
    EXPECT_EQ(Prompts().size(), 1);
  }
}

// Sends key presses and pastes to the tie-breaker box itself, so that its own filtering and checks
// run as they do for a user. Setting the text from code would pass the key handling by.
class TieBreakerTest : public GradingTest {
 protected:
  // The text matters for characters, because a line edit inserts the text of the event and not its
  // key code; Delete needs none.
  void Key(int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(pane_->TieBreaker(), &press);
  }
  void Type(const QString& digits) {
    // The digit keys follow one another in Qt, so '7' becomes Key_0 plus 7.
    for (const QChar c : digits) Key(Qt::Key_0 + (c.unicode() - '0'), QString(c));
  }
  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // The whole content is selected first, so an accepted paste replaces the old total and a
    // refused one has to leave it as it was.
    pane_->TieBreaker()->selectAll();
    pane_->TieBreaker()->paste();
  }
  QString Text() const { return pane_->TieBreaker()->text(); }
  // The total kept with the results. A player's total and that of the default picks are stored
  // elsewhere.
  int Stored() { return Pool().Pairings.Int(u"Championship_Points"); }
  // Clicks slot 1 through to the title, since a bracket pool takes no points without a champion.
  // Boxes and the changed mark are reset afterwards, so that a test sees only what the points
  // themselves cause.
  void WithChampion() {
    Show(QStringLiteral("Results"));
    for (int column = 1, index = 0; column <= 6; ++column, index /= 2) ClickCell(column, index);
    testsupport::answerer().Clear();
    Pool().PoolChanged = QStringLiteral("N");
  }
};

TEST_F(TieBreakerTest, OnlyDigitsAndBackspaceReachTheBox) {
  WithChampion();
  // Selected so that typing replaces the "0" instead of adding to it.
  pane_->TieBreaker()->selectAll();
  Type(QStringLiteral("12"));
  EXPECT_EQ(Text(), QStringLiteral("12"));
  EXPECT_EQ(Stored(), 12);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
  Key(Qt::Key_A, QStringLiteral("a"));
  Key(Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(Text(), QStringLiteral("12"));
  // The first Backspace leaves "1". The second would leave the box empty, which becomes "0" in the
  // box and in the pool.
  Key(Qt::Key_Backspace, QStringLiteral("\b"));
  Key(Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(Text(), QStringLiteral("0"));
  EXPECT_EQ(Stored(), 0);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(TieBreakerTest, NoPointsWithoutAChampionInABracketPool) {
  Show(QStringLiteral("Results"));
  Type(QStringLiteral("5"));
  // The key is refused, so the box keeps its "0" and the reason is shown once.
  EXPECT_EQ(Text(), QStringLiteral("0"));
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{QStringLiteral("Tie breaker points cannot be entered without a winning team.")});
  // A head-to-head pool takes points without a champion.
  Use(64, QStringLiteral("H"), 1);
  Show(QStringLiteral("Results"));
  pane_->TieBreaker()->selectAll();
  Type(QStringLiteral("5"));
  EXPECT_EQ(Stored(), 5);
}

TEST_F(TieBreakerTest, PastedTextMustBeAPointTotalOnAnOpenGrid) {
  WithChampion();
  const struct {
    const char* name;
    const char* pasted;
    const char* shown;
    int stored;
  } kCases[] = {
      {"a total", "123", "123", 123},
      {"the largest total", "32767", "32767", 32767},
      {"too large", "40000", "32767", 32767},
      {"not a number", "1e3", "32767", 32767},
      {"negative", "-5", "32767", 32767},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Paste(QString::fromLatin1(c.pasted));
    EXPECT_EQ(Text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(Stored(), c.stored);
  }
  // Locked only now, after a total is in, so that a refused entry can be told from an empty box.
  Pool().Setup.SetText(u"LockResults", QStringLiteral("Y"));
  Paste(QStringLiteral("99"));
  EXPECT_EQ(Text(), QStringLiteral("32767"));
  EXPECT_EQ(Stored(), 32767);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("The Results grid is locked.")));
  // Typing on the locked grid, Delete included, changes nothing either.
  pane_->TieBreaker()->setCursorPosition(0);
  // Delete removes the character after the cursor, so the cursor is moved to the start; at the end
  // the key would change nothing even on an open grid.
  Key(Qt::Key_Delete);
  Type(QStringLiteral("1"));
  EXPECT_EQ(Text(), QStringLiteral("32767"));
}

TEST_F(TieBreakerTest, EachModeStoresItsOwnTieBreaker) {
  Show(QStringLiteral("Picks"), 1);
  // The champion has to be in the grid being shown, so each mode gets its own row of clicks before
  // points are typed.
  for (int column = 1, index = 0; column <= 6; ++column, index /= 2) ClickCell(column, index);
  pane_->TieBreaker()->selectAll();
  Type(QStringLiteral("88"));
  EXPECT_EQ(Pool().Players.PlayersTieBreaker[1], 88);
  // The points typed for the player did not reach the total of the results.
  EXPECT_EQ(Stored(), 0);
  Show(QStringLiteral("Default"));
  for (int column = 1, index = 0; column <= 6; ++column, index /= 2) ClickCell(column, index);
  pane_->TieBreaker()->selectAll();
  Type(QStringLiteral("9"));
  EXPECT_EQ(Pool().Setup.Int(u"Championship_Points_Default"), 9);
  // The total typed for the default picks leaves the player's 88 untouched.
  EXPECT_EQ(Pool().Players.PlayersTieBreaker[1], 88);
}

}  // namespace
}  // namespace gridtest
