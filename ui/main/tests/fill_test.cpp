// Filling the bracket from the results, the default picks and a player's picks.
#include "core/services.h"
#include "ui/main/tests/gridfixture.h"

namespace gridtest {
namespace {

// Loads results, default picks or a player's picks into the pool, lets Show() fill the bracket,
// and checks captions, codes and the tie-breaker box. The winners of one round appear in the next
// column: games 1 to 32 in column 2, 33 to 48 in column 3, and the final, game 63, in column 7. Up
// to the regional finals a code is a position within the region, counted from 0; in the semifinals
// and the final it is a side, 0 or 1. Each test sets the pool up before Show(), because the labels
// do not follow later changes by themselves.
class FillTest : public GridTest {};

TEST_F(FillTest, ResultsShowWinnersWithTheirCodes) {
  auto& p = Pool().Pairings;
  p.SetSlotName(1, QStringLiteral("Dorwick A&M"));
  p.SetWinner(1, 0);                        // slot 1 wins game 1
  p.SetWinner(2, bracket::GAME_TIE);        // a tie
  p.SetWinner(33, 0);                       // Dorwick A&M again
  // Region 3 starts at slot 33, so position 7 is slot 40; game 20 is index 19 in column 2.
  p.SetWinner(20, 7);                       // region 3, game 4: slot 40
  p.SetInt(u"Championship_Points", 141);
  Show(QStringLiteral("Results"));

  // The caption doubles the ampersand so that a label does not take it for a shortcut mark; text()
  // gives the plain name.
  EXPECT_EQ(Cell(1, 0), QStringLiteral("Dorwick A&&M"));
  EXPECT_EQ(pane_->Team(1, 0)->text(), QStringLiteral("Dorwick A&M"));
  EXPECT_EQ(Cell(2, 0), QStringLiteral("Dorwick A&&M"));
  EXPECT_EQ(pane_->Team(3, 0)->text(), QStringLiteral("Dorwick A&M"));
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Tie"));
  EXPECT_EQ(Cell(2, 19), TeamName(40));
  // Game 3 has no result, and a game not played shows an empty label.
  EXPECT_EQ(Cell(2, 2), QString());
  EXPECT_EQ(Grid().Round2Codes[0], 0);
  EXPECT_EQ(Grid().Round2Codes[1], 17);
  EXPECT_EQ(Grid().Round2Codes[19], 7);
  EXPECT_EQ(Grid().Round3Codes[0], 0);
  // The final has not been played; as 0 and 1 name its sides, 2 is left for that.
  EXPECT_EQ(Grid().Round7Code, 2);
  EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("141"));
  EXPECT_EQ(pane_->Seed(1, 0)->Caption(), QStringLiteral("1"));
  EXPECT_EQ(pane_->Seed(1, 1)->Caption(), QStringLiteral("16"));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
}

TEST_F(FillTest, FinalFourSidesFollowTheRegionalFinalsOfTheirSource) {
  auto& p = Pool().Pairings;
  p.SetWinner(57, 4);   // region 1: slot 5
  p.SetWinner(58, 9);   // region 2: slot 26
  p.SetWinner(59, 0);   // region 3: slot 33
  p.SetWinner(60, 15);  // region 4: slot 64
  // Game 61 joins regions 1 and 2, so side 1 is the winner of game 58, slot 26. Which team a side
  // means is known only through the regional finals of the same source.
  p.SetWinner(61, 1);   // region 2's team
  p.SetWinner(62, 0);   // region 3's team
  p.SetWinner(63, 1);   // semifinal 62's winner
  // The default picks have another champion in region 1: position 2, slot 3. Sides 0 in games 61
  // and 63 must lead there and not to the results' teams.
  Pool().Setup.SetDefaultPick(57, 2);
  Pool().Setup.SetDefaultPick(61, 0);
  Pool().Setup.SetDefaultPick(63, 0);
  Show(QStringLiteral("Results"));
  EXPECT_EQ(Cell(5, 1), TeamName(26));
  EXPECT_EQ(Cell(6, 0), TeamName(26));
  EXPECT_EQ(Cell(6, 1), TeamName(33));
  EXPECT_EQ(Cell(7, 0), TeamName(33));
  EXPECT_EQ(pane_->GridChampionName, TeamName(33));
  EXPECT_EQ(Grid().Round6Codes[0], 1);

  Show(QStringLiteral("Default"));
  EXPECT_EQ(Cell(6, 0), TeamName(3));
  EXPECT_EQ(Cell(7, 0), TeamName(3));
  // No default pick exists for game 62, so its side stays empty although the results have a team
  // there.
  EXPECT_EQ(Cell(6, 1), QString());
  EXPECT_EQ(pane_->GridChampionName, TeamName(3));
}

TEST_F(FillTest, PlayerWithoutPicksShowsEmptyWinnersAndTheStoredTieBreaker) {
  Use(64, QStringLiteral("B"), 2);
  Pool().Pairings.SetWinner(1, 0);
  Pool().Players.PlayersTieBreaker[2] = 0;
  Show(QStringLiteral("Results"));
  const QString champion = pane_->GridChampionName;
  // Player 1 picks position 1 in game 1, slot 2. Player 2 has no picks, and must show neither this
  // team nor the one from the results.
  Pool().Players.PlayersPicks(1, 1) = 1;
  Show(QStringLiteral("Picks"), 2);
  for (int k = 2; k <= 7; ++k) {
    for (int i = 0; i < pane_->CellCount(k); ++i) ASSERT_EQ(Cell(k, i), QString()) << k << "/" << i;
  }
  // Column 1 holds the pairings, which show whatever the player has picked.
  EXPECT_EQ(Cell(1, 5), TeamName(6));
  EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("0"));
  EXPECT_EQ(pane_->GridChampionName, champion);

  Pool().Players.PlayersTieBreaker[1] = 77;
  Show(QStringLiteral("Picks"), 1);
  EXPECT_EQ(Cell(2, 0), TeamName(2));
  EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("77"));
}

TEST_F(FillTest, ClearShowsOnlyTheColumnsUpToTheFirst) {
  Pool().Pairings.SetWinner(1, 1);
  Show(QStringLiteral("Results"));
  ASSERT_EQ(Cell(2, 0), TeamName(2));
  // Calls the filling directly, without emptying the labels first, to show that "Clear" itself
  // leaves the later columns alone.
  Grid().GridMode = QStringLiteral("Clear");
  pane_->MovePairingsToScreen();
  EXPECT_EQ(Cell(2, 0), TeamName(2));  // left as it was

  Use(2, QStringLiteral("B"));
  Show(QStringLiteral("Clear"));
  // With two teams the first column in use is 6, fed by slots 1 and 33, so "Clear" fills up to
  // there and leaves column 7 empty.
  EXPECT_EQ(Cell(6, 0), TeamName(1));
  EXPECT_EQ(Cell(6, 1), TeamName(33));
  EXPECT_EQ(Cell(7, 0), QString());
  EXPECT_EQ(pane_->Seed(6, 1)->Caption(), QStringLiteral("1"));
}

TEST_F(FillTest, ClearingTheLabelsKeepsThePairingsColumnUnlessAllAreCleared) {
  const struct {
    const char* name;
    int teams;
    const char* scope;
    // The pairings stand in column 1 for 64 teams, 2 for 32, 3 for 16 and 6 for two, so clearing
    // picks starts one column further on.
    int firstEmptiedColumn;  // columns before it keep their labels
  } kCases[] = {
      {"16 teams, picks", 16, "PICKS", 4},
      {"64 teams, picks", 64, "PICKS", 2},
      {"32 teams, picks", 32, "PICKS", 3},
      {"2 teams, picks", 2, "PICKS", 7},
      {"16 teams, all", 16, "ALL", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Use(c.teams, QStringLiteral("B"));
    for (int k = 1; k <= 7; ++k) {
      for (int i = 0; i < pane_->CellCount(k); ++i) pane_->SetCaption(k, i, QStringLiteral("x"));
    }
    Grid().PickGrade = QStringLiteral("unchanged");
    Pool().PoolChanged = QStringLiteral("N");
    pane_->ClearBracketLabels(QString::fromLatin1(c.scope));
    for (int k = 1; k <= 7; ++k) {
      for (int i = 0; i < pane_->CellCount(k); ++i) {
        // Checks both directions: a label is empty exactly when its column lies at or beyond the
        // first emptied one.
        EXPECT_EQ(Cell(k, i).isEmpty(), k >= c.firstEmptiedColumn) << k << "/" << i;
      }
    }
    EXPECT_EQ(Grid().GridFilling, QStringLiteral("N"));
    EXPECT_EQ(Grid().PickGrade, QStringLiteral("unchanged")) << "emptied labels are not graded";
    EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N")) << "emptying is no entry";
  }
}

TEST_F(FillTest, TieBreakerBoxFollowsTheTotalPointsRule) {
  const struct {
    const char* name;
    int tieBreak1, tieBreak2, tieBreak3;
    bool shown;
  } kCases[] = {
      {"first rule", 1, 0, 0, true},
      {"second rule", 2, 1, 3, true},
      {"third rule", 0, 0, 1, true},
      {"none", 2, 0, 0, false},
      {"other rules only", 2, 3, 4, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Pool().Setup.SetInt(u"TieBreak1", c.tieBreak1);
    Pool().Setup.SetInt(u"TieBreak2", c.tieBreak2);
    Pool().Setup.SetInt(u"TieBreak3", c.tieBreak3);
    pane_->TieBreaker()->SetText(QStringLiteral("145"));
    pane_->ClearBracketLabels(QStringLiteral("PICKS"));
    // Clearing puts "0" in the box, not an empty text.
    EXPECT_EQ(pane_->TieBreaker()->text(), QStringLiteral("0"));
    Show(QStringLiteral("Results"));
    // isHidden() tells whether the widget itself was hidden, which isVisible() could not if the
    // pane were not on screen.
    EXPECT_EQ(!pane_->TieBreaker()->isHidden(), c.shown);
    QWidget* label = testsupport::Control(pane_.get(), QStringLiteral("LAB_TieBreak3"));
    EXPECT_EQ(!label->isHidden(), c.shown);
    EXPECT_EQ(qobject_cast<QLabel*>(label)->text(), QStringLiteral("Final Game)"));
  }
}

TEST_F(FillTest, CodesOutsideTheModelShowNoTeam) {
  auto& p = Pool().Pairings;
  // Game 8 is in region 1, whose positions end at 15; counting on to 18 would reach slot 19 in
  // region 2.
  p.SetWinner(8, 18);    // would name a slot of region 2
  p.SetWinner(32, 40);   // beyond every slot
  p.SetWinner(57, 3);
  // Region 1 has a valid champion, but 9 is neither side of the semifinal, so no team is shown.
  p.SetWinner(61, 9);
  p.SetWinner(60, -5);
  Show(QStringLiteral("Results"));
  EXPECT_EQ(Cell(2, 7), QString());
  EXPECT_EQ(Cell(2, 31), QString());
  EXPECT_EQ(Cell(5, 3), QString());
  EXPECT_EQ(Cell(6, 0), QString());
  // The code is kept as it was read; only the label is left empty.
  EXPECT_EQ(Grid().Round2Codes[7], 18);
}

TEST_F(FillTest, FillingNeverMarksChangedNorAsks) {
  core::services().TemplateHistoryFileName = [] { return QStringLiteral("history.txt"); };
  Pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
  // A full set of winners with a champion, round-by-round entry and a history file would give both
  // the advice and the history question if this were an entry.
  for (int game = 1; game <= 63; ++game) Pool().Pairings.SetWinner(game, 0);
  Show(QStringLiteral("Results"));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  EXPECT_EQ(Grid().GridFilling, QStringLiteral("N"));
}

}  // namespace
}  // namespace gridtest
