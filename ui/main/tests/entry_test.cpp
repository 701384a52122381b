// Click entry of winners and picks, and the withdrawal of the picks that depended on them.
#include <QLineEdit>

#include "tests/support/poolhash.h"
#include "ui/entry/GameInfo.h"
#include "ui/main/tests/gridfixture.h"

namespace gridtest {
namespace {

// Clicks bracket cells and enters scores, then compares the stored winner codes with the cell
// captions and the grid's own code arrays. Games 1 to 32 are played from column 1, 33 to 48 from
// column 2, and so on up to game 63 from column 6. A code in games 1 to 60 is the team's place in
// its region, 0 to 15, with 16 for no winner; games 61 to 63 store side 0 or 1, with 2 for none. A
// repeated click on a winner withdraws it, so the order of clicks matters.
class EntryTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Show(QStringLiteral("Results"));
  }
  // Clicks the team of slot `slot` (1..64) on through `wins` columns.
  void Advance(int slot, int wins) {
    int index = slot - 1;
    // The cell index halves with each column: slot 9 with 4 wins clicks cells 8, 4, 2 and 1 of
    // columns 1 to 4 and ends in cell 0 of column 5. The team must not already stand on that path,
    // because clicking a current winner withdraws it.
    for (int column = 1; column <= wins; ++column) {
      ClickCell(column, index);
      index /= 2;
    }
  }
  std::vector<int> Results() {
    std::vector<int> codes;
    // Game 1 lands at index 0, so a mismatch reported at element n concerns game n + 1.
    for (int game = 1; game <= 63; ++game) codes.push_back(Pool().Pairings.Winner(game));
    return codes;
  }
  // Types the scores into the game summary window of the game and presses OK.
  void EnterScores(int game, const char* score1, const char* score2) {
    ui_entry::GameInfo window(game);
    for (const auto& [box, score] : {std::pair{"TXT_Team1Score", score1}, std::pair{"TXT_Team2Score", score2}}) {
      auto* edit = testsupport::ControlAs<QLineEdit>(&window, QString::fromLatin1(box));
      // QLineEdit emits textChanged only when the text differs. Passing through "1" makes the
      // second setText a real change even when the score is blank and the box was already empty.
      edit->setText(QStringLiteral("1"));
      edit->setText(QLatin1String(score));
    }
    testsupport::Click(&window, QStringLiteral("BUT_OK"));
    // The window is never run with exec(), so its result tells whether the OK button accepted the
    // entry.
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
};

TEST_F(EntryTest, ClickStoresTheResultAndShowsTheTeamThenWithdrawsIt) {
  // Index 37 is slot 38, the sixth team of region 3 (slots 33 to 48), hence code 5. It plays in
  // game 19, the region's third, and moves to cell 37 / 2 = 18 of column 2.
  ClickCell(1, 37);
  EXPECT_EQ(Pool().Pairings.Int(u"Region3_Round1_Game3_Winner"), 5);
  EXPECT_EQ(Cell(2, 18), TeamName(38));
  EXPECT_EQ(Grid().Round2Codes[18], 5);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

  ClickCell(1, 37);
  EXPECT_EQ(Pool().Pairings.Int(u"Region3_Round1_Game3_Winner"), 16);
  EXPECT_EQ(Cell(2, 18), QString());
  EXPECT_EQ(Grid().Round2Codes[18], 16);
}

TEST_F(EntryTest, OtherTeamReplacesTheWinnerOnlyInTheNextColumn) {
  // Indexes 36 and 37 are the two teams of game 19. The second click replaces the first winner
  // directly, with no withdrawal needed in between.
  ClickCell(1, 36);
  ClickCell(1, 37);
  EXPECT_EQ(Cell(2, 18), TeamName(38));
  EXPECT_EQ(Pool().Pairings.Winner(19), 5);
  // Cell 19 of column 2 (the neighbouring game) won on; replacing in game 3 keeps it.
  ClickCell(1, 38);
  // Slot 39 moves to cell 9 of column 3 by winning game 42, where its code is 38 - 32 = 6. Cell 18
  // feeds the same game, but the team replaced there never won it, so game 42 must stay as it is.
  ClickCell(2, 19);
  ClickCell(1, 36);
  EXPECT_EQ(Cell(2, 18), TeamName(37));
  EXPECT_EQ(Cell(3, 9), TeamName(39));
  EXPECT_EQ(Pool().Pairings.Winner(42), 6);
}

TEST_F(EntryTest, ReplacingAWinnerWithdrawsItFromLaterColumns) {
  // The example: B (slot 2) won games 1, 33 and 49; C (slot 9) stands in column 5.
  Advance(2, 3);
  // Slot 9 beats slot 2 in game 57, the click on cell 1 of column 4. Slot 2 therefore stands no
  // further than column 4, and column 5 holds another team.
  Advance(9, 4);
  ASSERT_EQ(Cell(5, 0), TeamName(9));
  ASSERT_EQ(Cell(4, 0), TeamName(2));
  ClickCell(1, 0);  // A
  EXPECT_EQ(Cell(2, 0), TeamName(1));
  EXPECT_EQ(Pool().Pairings.Winner(1), 0);
  EXPECT_EQ(Cell(3, 0), QString());
  EXPECT_EQ(Cell(4, 0), QString());
  // Games 33 and 49 were won by the replaced team and lose their winner. Game 57 keeps code 8,
  // slot 9, because only cells holding the replaced team are emptied.
  EXPECT_EQ(Pool().Pairings.Winner(33), 16);
  EXPECT_EQ(Pool().Pairings.Winner(49), 16);
  EXPECT_EQ(Cell(5, 0), TeamName(9));
  EXPECT_EQ(Pool().Pairings.Winner(57), 8);
}

TEST_F(EntryTest, WithdrawingTheChampionClearsTheFinalAndTheTieBreaker) {
  Advance(1, 6);
  ASSERT_EQ(Cell(7, 0), TeamName(1));
  EXPECT_EQ(Pool().Pairings.Winner(61), 0);
  EXPECT_EQ(Pool().Pairings.Winner(63), 0);
  // The stored points and the box on the pane are both given a value other than zero, so that the
  // reset of each one can be seen separately.
  Pool().Pairings.SetInt(u"Championship_Points", 150);
  pane_->TieBreaker()->SetText(QStringLiteral("150"));
  // The champion is also the team in this cell, so the click is a withdrawal. Game 63 takes 2 and
  // not 16, since the last three games store sides.
  ClickCell(6, 0);
  EXPECT_EQ(Cell(7, 0), QString());
  EXPECT_EQ(Pool().Pairings.Winner(63), 2);
  EXPECT_EQ(Grid().Round7Code, 2);
  EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("0"));
  EXPECT_EQ(Pool().Pairings.Int(u"Championship_Points"), 0);

  // A withdrawal in column 1 of a team that had reached the final: emptied back to column 2.
  ClickCell(1, 0);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(Cell(k, 0), QString()) << k;
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
  EXPECT_EQ(Pool().Pairings.Winner(57), 16);
  EXPECT_EQ(Pool().Pairings.Winner(61), 2);
}

TEST_F(EntryTest, ReplacingTheChampionsOpponentInASemifinal) {
  Advance(1, 6);
  // Slot 17 clicks cells 16, 8, 4 and 2. The later click on cell 1 of column 5 then turns game 61
  // from side 0 to side 1, which takes the title from slot 1 as well.
  Advance(17, 4);  // region 2's champion stands in column 5 cell 1
  ClickCell(5, 1);
  EXPECT_EQ(Cell(6, 0), TeamName(17));
  EXPECT_EQ(Pool().Pairings.Winner(61), 1);
  EXPECT_EQ(Cell(7, 0), QString());
  EXPECT_EQ(Pool().Pairings.Winner(63), 2);
  EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("0"));
}

TEST_F(EntryTest, ScoresThatTurnAWinnerLeaveThePoolAsTheClickOnTheBracketDoes) {
  struct Run {
    int slot;
    int wins;
  };
  struct Case {
    const char* name;
    std::vector<Run> results;  // the teams advanced by clicks first
    int game;
    const char* score1;
    const char* score2;
    int column;  // the click that turns the game on the bracket
    int index;
  };
  // Each score pair has to produce the same turn as its click. In the second case 60 to 70 makes
  // the lower team of game 57 win, which is cell 1 of column 4; in the third, blank scores match a
  // repeated click on the winner in cell 0 of column 2. The last case has slot 3 winning game 33,
  // so nothing beyond game 1 may change.
  const Case kCases[] = {
      {"a first-round upset of the champion", {{2, 6}}, 1, "70", "60", 1, 0},
      {"a regional final turned", {{1, 6}, {9, 3}}, 57, "60", "70", 4, 1},
      {"blank scores withdraw a winner who reached the semifinal", {{1, 5}}, 33, "", "", 2, 0},
      {"a winner who went no further", {{2, 1}, {3, 2}}, 1, "70", "60", 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto start = [&] {
      // Use comes first so that both runs build on the same fresh bracket. On a filled one the
      // clicks of Advance would withdraw winners instead of adding them.
      Use(64, QStringLiteral("B"));
      Show(QStringLiteral("Results"));
      for (const Run& r : c.results) Advance(r.slot, r.wins);
      pane_->TieBreaker()->SetText(QStringLiteral("150"));
    };
    start();
    const QByteArray before = testsupport::PoolHash(Pool());
    ClickCell(c.column, c.index);
    // The scores are entered after the click too, so that both runs end with the same scores and
    // the hashes can differ only in how the winner was turned.
    EnterScores(c.game, c.score1, c.score2);
    const QByteArray clicked = testsupport::PoolHash(Pool());
    const std::vector<int> clickedResults = Results();
    // Guards against a comparison of two pools that were never changed, which would pass for the
    // wrong reason.
    ASSERT_NE(clicked, before);

    start();
    EnterScores(c.game, c.score1, c.score2);
    // The codes are compared before the hash because a mismatch here points to a game, while a
    // hash only says that something differs.
    EXPECT_EQ(Results(), clickedResults);
    EXPECT_EQ(testsupport::PoolHash(Pool()), clicked);
  }
}

TEST_F(EntryTest, FinalFourClicksStoreSides) {
  const struct {
    const char* name;
    int region;  // whose champion is clicked in column 5
    int game;
    int side;
  } kCases[] = {
      {"region 1", 1, 61, 0},
      {"region 2", 2, 61, 1},
      {"region 3", 3, 62, 0},
      {"region 4", 4, 62, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The regions share one bracket, so region 2 replaces region 1 in game 61 and region 4
    // replaces region 3 in game 62. For region 4 the slot is 16 * 3 + 1 = 49, whose fifth click
    // falls on cell 3 of column 5, side 1 of game 62.
    Advance(16 * (c.region - 1) + 1, 5);
    EXPECT_EQ(Pool().Pairings.Winner(c.game), c.side);
    EXPECT_EQ(Grid().Round6Codes[c.game - 61], c.side);
  }
  ClickCell(6, 1);
  EXPECT_EQ(Pool().Pairings.Winner(63), 1);
  EXPECT_EQ(Cell(7, 0), TeamName(49));
  ClickCell(6, 0);
  EXPECT_EQ(Pool().Pairings.Winner(63), 0);
}

TEST_F(EntryTest, EmptyAndByeCellsIgnoreClicks) {
  Pool().Pairings.SetSlotName(4, QStringLiteral("BYE"));
  // Shown again after the renaming, so that the clicks below meet a grid displayed with the bye in
  // slot 4.
  Show(QStringLiteral("Results"));
  ClickCell(1, 2);  // the team facing the bye
  ClickCell(1, 3);  // the bye itself
  ClickCell(2, 5);  // an empty cell
  EXPECT_EQ(Cell(2, 1), QString());
  EXPECT_EQ(Pool().Pairings.Winner(2), 16);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(EntryTest, HeadToHeadWinnersColumnTakesNoClick) {
  const struct {
    int size;
    int column;  // the winners column
  } kCases[] = {{64, 2}, {32, 3}, {16, 4}, {8, 5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    Use(c.size, QStringLiteral("H"));
    Show(QStringLiteral("Results"));
    const int index = 0;
    // The first column's click fills the winners column ...
    ClickCell(c.column - 1, index);
    ASSERT_EQ(Cell(c.column, 0), TeamName(1));
    // ... which itself takes none.
    ClickCell(c.column, 0);
    EXPECT_EQ(Cell(c.column + 1, 0), QString());
    // This is the game that would be played from the winners column. With 32 teams, the click in
    // column 2 fills column 3, and the game to stay open is 49, the first with 16 teams. Column 5
    // leads to game 61, where an open game reads 2 instead of 16.
    EXPECT_EQ(Pool().Pairings.Winner(c.column == 5 ? 61 : bracket::FirstGameOfSize(c.size / 2)),
              c.column == 5 ? 2 : 16);
  }
  // A bracket pool of the same size takes it.
  Use(64, QStringLiteral("B"));
  Show(QStringLiteral("Results"));
  Advance(1, 2);
  EXPECT_EQ(Cell(3, 0), TeamName(1));
}

TEST_F(EntryTest, EachModeWritesOnlyItsOwnData) {
  Use(64, QStringLiteral("B"), 2);
  Show(QStringLiteral("Default"));
  // The default pick takes the second team and the player's pick below the first, so a value
  // written to the wrong place would show up as a different code.
  ClickCell(1, 1);
  EXPECT_EQ(Pool().Setup.DefaultPick(1), 1);
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
  EXPECT_EQ(Pool().Players.PlayersPicks(2, 1), 16);

  Show(QStringLiteral("Picks"), 2);
  ClickCell(1, 0);
  EXPECT_EQ(Pool().Players.PlayersPicks(2, 1), 0);
  EXPECT_EQ(Pool().Players.PlayersPicks(1, 1), 16);
  EXPECT_EQ(Pool().Setup.DefaultPick(1), 1);
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
  EXPECT_EQ(Grid().Round2Codes[0], 0);
}

TEST_F(EntryTest, LockedGridRefusesThePress) {
  const struct {
    const char* mode;
    const char* lock;
    const char* message;
  } kCases[] = {
      {"Results", "LockResults",
       "The Results grid is locked.  To modify the results, you must unlock the grid first.\n\nYou can do this by "
       "going to the Tournament menu and unselect the Lock Results option."},
      {"Default", "LockDefaultPicks",
       "The Default Picks grid is locked.  To modify the default picks, you must unlock the grid first.\n\nYou can do "
       "this by going to the Tournament menu and unselect the Lock Default Picks option."},
      {"Picks", "LockPlayers",
       "The Players grid is locked.  To modify player picks, you must unlock the grid first.\n\nYou can do this by "
       "going to the Tournament menu and unselect the Lock Players option."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    Use(64, QStringLiteral("B"), 1);
    Pool().Setup.SetText(QString::fromLatin1(c.lock), QStringLiteral("Y"));
    Show(QString::fromLatin1(c.mode), 1);
    // Cleared after Show, so that exactly one box is left to count: the one raised by the click.
    testsupport::answerer().Clear();
    ClickCell(1, 0);
    EXPECT_EQ(Cell(2, 0), QString());
    ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
    EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt, QString::fromLatin1(c.message));
    EXPECT_EQ(pane_->GridLocked, -1);
  }
}

TEST_F(EntryTest, FavoriteTeamAlertInResultsOnly) {
  Pool().Pairings.SetSlotName(1, QStringLiteral("Lions"));
  Show(QStringLiteral("Results"));
  // The setting is written in lower case while the slot says "Lions", so the match must ignore
  // case.
  core::AppSettings().SetValue(QStringLiteral("Favorite Team"), QStringLiteral("lions"));
  ClickCell(1, 0);
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt, QStringLiteral("Lions won their First Round game!!"));
  EXPECT_EQ(testsupport::answerer().Boxes()[0].title, QStringLiteral("Hooray!!"));
  EXPECT_EQ(testsupport::answerer().Boxes()[0].buttons, core::MB_OK | core::MB_ICONEXCLAMATION);
  ClickCell(1, 0);  // withdrawn: nothing
  EXPECT_EQ(testsupport::answerer().Boxes().size(), 1u);

  // A leading blank in the setting counts in columns 1 and 3 only.
  core::AppSettings().SetValue(QStringLiteral("Favorite Team"), QStringLiteral(" Lions"));
  ClickCell(1, 0);
  EXPECT_EQ(testsupport::answerer().Boxes().size(), 1u);
  ClickCell(2, 0);
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 2u);
  EXPECT_EQ(testsupport::answerer().Boxes()[1].prompt, QStringLiteral("Lions won their Second Round game!!"));
  ClickCell(3, 0);
  EXPECT_EQ(testsupport::answerer().Boxes().size(), 2u);

  core::AppSettings().SetValue(QStringLiteral("Favorite Team Messages"), QStringLiteral("N"));
  // In column 4 the leading blank does not prevent a match, so it is the "N" setting that keeps
  // the message away.
  ClickCell(4, 0);
  EXPECT_EQ(testsupport::answerer().Boxes().size(), 2u);

  core::AppSettings().SetValue(QStringLiteral("Favorite Team Messages"), QStringLiteral("Y"));
  Show(QStringLiteral("Default"));
  ClickCell(1, 0);
  EXPECT_EQ(testsupport::answerer().Boxes().size(), 2u);
}

TEST_F(EntryTest, ReplayedDropKeepsTheCellsUpToTheDropColumn) {
  // B (slot 2) stands in cell 0 of columns 2 to 5; A (slot 1) is carried onto column 4.
  Advance(2, 4);
  core::AppSettings().SetValue(QStringLiteral("Pick Style"), QStringLiteral("1"));
  // DropRound names the column the team is dropped on. The loop then sends one click for each
  // column it leaves, 1 to 3, and the last of them puts slot 1 into column 4.
  pane_->DropRound = 4;
  for (int column = 1; column <= 3; ++column) pane_->RoundTeamClick(column, 0);
  for (int column = 2; column <= 4; ++column) EXPECT_EQ(Cell(column, 0), TeamName(1)) << column;
  EXPECT_EQ(Cell(5, 0), QString());
  for (const int game : {1, 33, 49}) EXPECT_EQ(Pool().Pairings.Winner(game), 0) << game;
  EXPECT_EQ(Pool().Pairings.Winner(57), 16);

  // While that drop is replayed a click on a team already in the next cell leaves it there;
  // a plain click of the Drag/Drop style (no drop beyond it) withdraws as usual.
  pane_->RoundTeamClick(1, 0);
  EXPECT_EQ(Cell(2, 0), TeamName(1));
  pane_->DropRound = 0;
  pane_->RoundTeamClick(1, 0);
  EXPECT_EQ(Cell(2, 0), QString());
  EXPECT_EQ(Pool().Pairings.Winner(1), 16);
}

TEST_F(EntryTest, HelpersNameTheOpponentAndTheNextCell) {
  // The two teams of a game are an even index and the odd one after it, so the helper must work in
  // both directions.
  EXPECT_EQ(ui_main::BracketPane::OpponentSlot(6), 7);
  EXPECT_EQ(ui_main::BracketPane::OpponentSlot(7), 6);
  EXPECT_EQ(ui_main::BracketPane::NextRoundSlot(1, 63), 31);
  EXPECT_EQ(ui_main::BracketPane::NextRoundSlot(6, 1), 0);
  // Column 4 has cells 0 to 7. Index 8 gives 0 rather than 8 / 2 = 4, and 0 is also a valid cell,
  // so the result alone does not reveal a bad index.
  EXPECT_EQ(ui_main::BracketPane::NextRoundSlot(4, 8), 0);   // outside column 4
  EXPECT_EQ(ui_main::BracketPane::NextRoundSlot(7, 0), 0);
}

}  // namespace
}  // namespace gridtest
