// The Pairings window's working copy back into the records, and the bye rules of its OK.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bracket/geometry.h"
#include "core/text.h"
#include "poolops/pairingsedit.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;
using testsupport::answerer;


// FillWorkingCopy lifts the pairings into rows, where row n - 1 is slot n. The tests change the
// rows as the window would and then either write them back with SavePairings or ask the bye checks
// whether OK may go through. A check answers GoOn, Stay or Cancel, and it can compare the rows
// with the records because the edits have not been saved yet.
class PairingsEditTest : public ::testing::Test {
 protected:
  void SetUp() override { p = pool::State{}; }
  void TearDown() override { p = pool::State{}; }

  // A bracket of size teams with playing of them, byes in the slots given.
  WorkingCopy Bracket(int size, int playing, int type, std::initializer_list<int> byes) {
    p = pool::State{};
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, size, "B");
    p.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
    p.Setup.SetInt(u"TemplateType", type);
    // The byes go into the records after the shaping has named the teams, and before the copy is
    // filled, so that records and copy agree at the start.
    for (int slot : byes) p.Pairings.SetSlotName(slot, QStringLiteral("BYE"));
    return FillWorkingCopy(p.Pairings);
  }

  // A reference to the program's one pool state, which is why it is emptied both before and after
  // each test.
  pool::State& p = pool::state();
};

TEST_F(PairingsEditTest, TheWorkingCopyGoesBackAsTheRecordsStoreIt) {
  testsupport::ShapeStandardPool(p.Setup, p.Pairings, 64, "B");
  // -1 stands for a figure that was not entered. It shows as blank in the copy, and a blank goes
  // back as -1.
  p.Pairings.SetInt(u"Region1_Round1_Game1_Team1_Wins", -1);
  p.Pairings.SetInt(u"Region1_Round1_Game1_Team1_Losses", 7);
  WorkingCopy copy = FillWorkingCopy(p.Pairings);
  EXPECT_EQ(copy[0].Name, QStringLiteral("Team01"));
  EXPECT_EQ(copy[0].Wins, QString());
  EXPECT_EQ(copy[0].Losses, QStringLiteral("7"));
  EXPECT_EQ(copy[0].Seed, QStringLiteral("1"));

  // However a bye is typed, in small letters or with blanks round it, the records hold "BYE", so
  // that other code can look for one spelling.
  copy[0].Name = QStringLiteral("bye");
  copy[1].Name = QStringLiteral(" Bye  ");
  // A blank seed goes back as 0, unlike a blank count of wins, which goes back as -1.
  copy[2].Seed = QString();
  copy[2].Wins = QString();
  copy[2].Ties = QStringLiteral("2");
  copy[3].ShortName = QStringLiteral("ABC");
  SavePairings(copy, false, p);
  EXPECT_EQ(p.Pairings.SlotName(1).trimmed(), QStringLiteral("BYE"));
  EXPECT_EQ(p.Pairings.SlotName(2).trimmed(), QStringLiteral("BYE"));
  EXPECT_EQ(p.Pairings.TeamSeed(3), 0);
  EXPECT_EQ(p.Pairings.Int(u"Region1_Round1_Game2_Team1_Wins"), -1);
  EXPECT_EQ(p.Pairings.Int(u"Region1_Round1_Game2_Team1_Ties"), 2);
  EXPECT_EQ(p.Pairings.ShortName(4).trimmed(), QStringLiteral("ABC"));
  EXPECT_EQ(p.Pairings.Winner(1), bracket::GAME_NOT_PLAYED) << "no bye advance asked";

  copy[0].Name = QStringLiteral("Team01");
  // Slot 2 is still a bye in the copy, so Team01 in slot 1 wins game 1 without playing. The 0
  // expected as winner and as default pick stands for that team and not for a missing result.
  SavePairings(copy, true, p);
  EXPECT_EQ(p.Pairings.Winner(1), 0) << "the team facing the bye moves on";
  EXPECT_EQ(p.Setup.DefaultPick(1), 0);
}

TEST_F(PairingsEditTest, TheByeRulesOfOk) {
  const QString bothByes =
      QStringLiteral("A game with both teams labeled as a bye was found but only bye one per game is allowed.\n\n"
                     "Please go back and correct this game accordingly.");
  const struct {
    const char* name;
    // The byes needed are size less playing, 64 - 60 = 4. Type 1000 is a custom pool, which may be
    // resized to fit the byes; type 2 comes from a template and may not.
    int size, playing, type;
    std::vector<int> byes;
    int answer;  // 0: no question
    ByeCheck result;
    QString prompt;  // "" for none
    // Changes on Yes alone: 3 byes in a bracket of 64 leave 64 - 3 = 61 teams. No and Cancel keep
    // 60.
    int playingAfter;
  } kCases[] = {
      {"custom 64/60 with 4 byes", 64, 60, 1000, {2, 18, 34, 50}, 0, ByeCheck::GoOn, {}, 60},
      {"custom 64/60 with 3 byes, Yes", 64, 60, 1000, {2, 18, 34}, core::IDYES, ByeCheck::GoOn,
       QStringLiteral("Based on your current pool setup of 60 teams, you need to specify exactly 4 'BYE' games. "
                      "Instead, 3 'BYE' games were found.") +
           core::kCrLf + core::kCrLf + QStringLiteral("Select YES to automatically adjust your pool size to 61 teams.") + core::kCrLf +
           QStringLiteral("Select NO to continue modifying your Pairings information.") + core::kCrLf +
           QStringLiteral("Select CANCEL to exit the Pairings window without making any changes."),
       61},
      {"custom, No", 64, 60, 1000, {2, 18, 34}, core::IDNO, ByeCheck::Stay, {}, 60},
      {"custom, Cancel", 64, 60, 1000, {2, 18, 34}, core::IDCANCEL, ByeCheck::Cancel, {}, 60},
      {"a template's pool", 64, 60, 2, {2, 18, 34}, 0, ByeCheck::Stay,
       QStringLiteral("Based on your pool setup of 60 teams, you need to specify exactly 4 'BYE' games. Instead, 3 "
                      "'BYE' games were found.") +
           core::kCrLf + core::kCrLf + QStringLiteral("Please go back and correct your settings."),
       60},
      {"a bye in every game", 32, 16, 1000, {3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51, 55, 59, 63}, 0,
       ByeCheck::Stay,
       QStringLiteral("Based on your current pool setup of 16 teams, you need to specify exactly 16 'BYE' games. "
                      "Instead, 16 'BYE' games were found resulting in an invalid bracket.") +
           core::kCrLf + core::kCrLf + QStringLiteral("Please go back and correct the pairings information."),
       16},
      {"two byes in one game", 64, 62, 1000, {1, 2}, 0, ByeCheck::Stay, bothByes, 62},
      {"a 16-team bracket pairs rows 0 and 4", 16, 14, 2, {1, 5}, 0, ByeCheck::Stay, bothByes, 14},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The records hold no byes here; they are put into the edited rows alone, so the check must
    // count what was typed and not what is stored.
    const WorkingCopy copy = Bracket(c.size, c.playing, c.type, {});
    WorkingCopy edited = copy;
    // Small letters on purpose, since a bye must be counted before saving has turned it into
    // capitals.
    for (int slot : c.byes) edited[slot - 1].Name = QStringLiteral("bye");
    if (c.answer != 0) answerer().ExpectQuestion(c.answer);
    EXPECT_EQ(CheckByeRules(edited, c.size - c.playing, true, p), c.result);
    // The rows for No and Cancel leave the prompt out because the row for Yes already checks its
    // text; their box is still checked by its title below.
    if (!c.prompt.isEmpty()) {
      EXPECT_EQ(answerer().Prompts(), QStringList{c.prompt});
    }
    if (c.answer != 0) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Pairings Error"));
    }
    if (c.prompt.isEmpty() && c.answer == 0) {
      EXPECT_TRUE(answerer().Boxes().empty());
    }
    EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), c.playingAfter);
  }
}

// A head-to-head week of 32 teams (game 32+k pairs slots 4k-3 and 4k-1): a game that holds a
// result of any kind keeps which of its slots are byes; a game without one may change.
TEST_F(PairingsEditTest, AHeadToHeadGameHoldingAResultKeepsItsByes) {
  const struct {
    const char* name;
    std::function<void(pool::PairingsRecord&)> result;  // game 33's
    // Game 33 is k = 1 and pairs slots 1 and 3. Slot 5 belongs to game 34, which holds no result,
    // so a bye may still be put there.
    std::vector<int> byes;                              // slots made byes
    // Counts slots and not games: turning both teams of game 33 into byes gives 2.
    int refused;                                        // the count the message gives, 0 none
  } kCases[] = {
      {"a winner", [](pool::PairingsRecord& q) { q.SetWinner(33, 2); }, {3}, 1},
      {"both teams of a tie", [](pool::PairingsRecord& q) { q.SetWinner(33, 17); }, {1, 3}, 2},
      {"equal scores alone", [](pool::PairingsRecord& q) { q.SetGameScores(33, QStringLiteral("7"), QStringLiteral("7")); },
       {1}, 1},
      {"no result: another game", [](pool::PairingsRecord& q) { q.SetWinner(33, 2); }, {5}, 0},
      {"no result at all", [](pool::PairingsRecord&) {}, {1}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    p = pool::State{};
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 32, "H");
    // The result is stored before the copy is filled, as it would be when the window opens on a
    // week already under way. Equal scores count as a result even though no winner is set.
    c.result(p.Pairings);
    WorkingCopy copy = FillWorkingCopy(p.Pairings);
    for (int slot : c.byes) copy[slot - 1].Name = QStringLiteral("BYE");
    EXPECT_EQ(CheckHeadToHeadByes(copy, p), c.refused > 0 ? ByeCheck::Stay : ByeCheck::GoOn);
    EXPECT_EQ(answerer().Prompts(),
              c.refused == 0 ? QStringList()
                             : QStringList{QStringLiteral("You have modified the settings of %1 BYE games which is not "
                                                          "allowed at this point in the tournament.")
                                                   .arg(c.refused) +
                                           core::kCrLf + core::kCrLf +
                                           QStringLiteral("Please go back and correct these games or cancel out of "
                                                          "the Pairings window without saving your changes.")});
  }
}

// Slot 2 loses its bye and slot 4 gains one, which makes 2 changes. The total is still 4, so a
// check of the number alone would let this through.
TEST_F(PairingsEditTest, OnceResultsExistTheByesStayWhereTheyAre) {
  WorkingCopy copy = Bracket(64, 60, 1000, {2, 18, 34, 50});
  copy[1].Name = QStringLiteral("Latecomers");
  copy[3].Name = QStringLiteral("BYE");
  EXPECT_EQ(CheckByeRules(copy, 4, false, p), ByeCheck::Stay);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("You have modified the settings of 2 BYE games which is not allowed at this point "
                                       "in the tournament.") +
                        core::kCrLf + core::kCrLf +
                        QStringLiteral("Please go back and correct these games or cancel out of the Pairings window "
                                       "without saving your changes.")});

  answerer().Clear();
  // Filled again from the records, which the refused check has left as they were.
  copy = FillWorkingCopy(p.Pairings);
  // Giving a team another name is still allowed, since it does not move a bye.
  copy[0].Name = QStringLiteral("Renamed");
  copy[1].Name = QStringLiteral("bye");  // the same bye, other letters
  EXPECT_EQ(CheckByeRules(copy, 4, false, p), ByeCheck::GoOn);
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PairingsEditTest, LeavingARegionNamesEachGameOfTwoByes) {
  // The 16 rows of one region. The teams of a game stand 64 / size rows apart: 1 for 64 teams, 4
  // for 16 and 8 for 8.
  std::array<QString, 16> rows;
  rows[0] = QStringLiteral("BYE");
  rows[1] = QStringLiteral(" bye");
  rows[8] = QStringLiteral("BYE");
  rows[12] = QStringLiteral("BYE");
  // Rows 0 and 1 meet and are both byes. Rows 8 and 12 face rows that are not byes, so one prompt
  // is expected.
  CheckRegionByes(rows, 64);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("A game with both teams labeled as a bye was found but only one bye per game is "
                                       "allowed.\n\nPlease go back and correct this game accordingly.")});
  answerer().Clear();
  CheckRegionByes(rows, 8);  // rows 0 and 8 meet
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  answerer().Clear();
  // With 4 teams the distance would be 16, past the last row, so no two teams of a region meet in
  // the first round and nothing is reported.
  CheckRegionByes(rows, 4);
  EXPECT_TRUE(answerer().Boxes().empty());
}

}  // namespace
