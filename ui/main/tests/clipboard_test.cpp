// The bracket clipboard: Copy, Cut/Clear and Paste between the results, the default picks
// and the players' picks, with the locks, the ties of a head-to-head pool, the confidence
// points of a player's bracket, and the pop-up's Paste item in the main window.
#include <QMenu>
#include <functional>
#include <optional>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "pool/playertable.h"
#include "ui/main/bracketpane.h"
#include "ui/main/clipboard.h"
#include "ui/main/tests/gridfixture.h"
#include "ui/main/tests/mainfixture.h"

namespace {

using testsupport::answerer;

// The same state has a different code in games 61 to 63 than in games 1 to 60, so a check has to
// pick its constant by game number.
constexpr int kNotPlayed = bracket::GAME_NOT_PLAYED;
constexpr int kTie = bracket::GAME_TIE;
constexpr int kFinalNotPlayed = bracket::FINAL_FOUR_NOT_PLAYED;
constexpr int kFinalTie = bracket::FINAL_FOUR_TIE;

const QString kTieMessage =
    QStringLiteral("While pasting the results, a game with a Tie result was found so the game was left as Not Played.");

// A played code of game 1..63 that differs with the seed, so that brackets tell apart.
int PlayedCode(int game, int seed) { return game >= 61 ? (game + seed) % 2 : (game * 7 + seed) % 16; }

// The logic without a window: a pool of players and the grid state, nothing drawn.
class ClipboardTest : public ::testing::Test {
 protected:
  // The clipboard functions run here on the global state alone. A main window left over from
  // another test could change what they do, so its absence is asserted before the pool is built.
  void SetUp() override {
    ASSERT_EQ(ui_main::MainWindow(), nullptr);
    Use(64, QStringLiteral("B"));
  }
  // The grid state is global and would carry a full clipboard into the next test. The pool needs
  // no reset here, because SetUp rebuilds it through Use.
  void TearDown() override { ui_main::state() = ui_main::GridState{}; }

  // A pool of the size and format with the players Ann, Bob and Cy.
  void Use(int size, const QString& format) {
    // Emptying the grid state first matters for tests that call Use inside a loop: the clipboard,
    // mode and player of the case before are gone.
    ui_main::state() = ui_main::GridState{};
    gridtest::MakePool(Pool(), size, format, 3);
    // Players are rows 1 to 3 while the array starts at 0, so row 2 gets names[1], Bob. Tests that
    // expect the label Bob rely on this order.
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int row = 1; row <= 3; ++row) Pool().Players.PlayersID.Set(row, QString::fromLatin1(names[row - 1]));
  }

  static pool::State& Pool() { return pool::state(); }
  static ui_main::GridState& Grid() { return ui_main::state(); }
  // Sets the two fields that name the bracket to act on; nothing is drawn. Leaving the player at
  // its default also wipes the player of an earlier Show.
  static void Show(const char* mode, int player = 0) {
    Grid().GridMode = QString::fromLatin1(mode);
    Grid().GridPlayer = player;
  }

  // Every game of one bracket (row 0 the results, -1 the default picks, else a player).
  static void Fill(int row, int seed, int tieBreaker) {
    // PlayedCode stays within 0 to 15 for games 1 to 60 and within 0 to 1 for games 61 to 63, so a
    // filled game can't be mistaken for a not-played or tied one. Game 10 with seed 1 gives 71 %
    // 16 = 7, and game 63 with seed 1 gives 64 % 2 = 0.
    pool::State& p = Pool();
    for (int game = 1; game <= 63; ++game) {
      const int code = PlayedCode(game, seed);
      if (row == 0) {
        p.Pairings.SetWinner(game, code);
        p.Pairings.SetWinnerSpread(game, code);
      } else if (row == -1) {
        p.Setup.SetDefaultPick(game, code);
      } else {
        p.Players.PlayersPicks(row, game) = static_cast<qint16>(code);
      }
    }
    // The tie breaker has its own home for each kind of bracket: a pairings field, a setup field
    // or a per-player array. On the clipboard all three share slot 64.
    if (row == 0) p.Pairings.SetInt(u"Championship_Points", tieBreaker);
    if (row == -1) p.Setup.SetInt(u"Championship_Points_Default", tieBreaker);
    if (row > 0) p.Players.PlayersTieBreaker[row] = static_cast<qint16>(tieBreaker);
  }
  static int Code(int row, int game) {
    const pool::State& p = Pool();
    if (row == 0) return p.Pairings.Winner(game);
    if (row == -1) return p.Setup.DefaultPick(game);
    return p.Players.PlayersPicks(row, game);
  }
  // Slot k gets base + k, which shows both the owner and the slot: with base 100, slot 17 holds
  // 117. Bases a hundred apart keep the players distinct.
  static void SetConfidence(int row, int base) {
    for (int k = 1; k <= pool::kConfidenceSlots; ++k) {
      pool::SetConfidencePoints(Pool(), QStringLiteral("ARRAY"), k, base + k, row);
    }
  }
  static int Confidence(int row, int k) { return pool::GetConfidencePoints(Pool(), QStringLiteral("ARRAY"), k, row); }
  static void Lock(const char* member) { Pool().Setup.SetText(QString::fromLatin1(member), QStringLiteral("Y")); }
};

TEST_F(ClipboardTest, CopyTakesTheBracketShownWithItsTieBreakerAndSource) {
  Fill(0, 1, 141);
  Fill(-1, 2, 152);
  Fill(2, 3, 163);
  SetConfidence(2, 100);
  const struct {
    const char* name;
    const char* mode;
    int player;
    int row;
    int seed;
    int tieBreaker;
    const char* label;
  } kCases[] = {
      {"results", "Results", 0, 0, 1, 141, "Results"},
      {"default picks", "Default", 0, -1, 2, 152, "Default Picks"},
      {"a player", "Picks", 2, 2, 3, 163, "Bob"},
  };
  EXPECT_EQ(ui_main::ClipboardSourceLabel(), QString());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The value 7 is written before each copy. Cases without a player must leave it alone, while
    // Bob's points overwrite it with 100 + k, so slot 1 reads 101 and slot 32 reads 132.
    Grid().ClipboardConfidence.fill(7);
    Show(c.mode, c.player);
    ui_main::CopyBracket();
    ASSERT_TRUE(Grid().ClipboardFull);
    EXPECT_EQ(ui_main::ClipboardSourceLabel(), QString::fromLatin1(c.label));
    for (int game = 1; game <= 63; ++game) ASSERT_EQ(Grid().ClipboardCodes[game], PlayedCode(game, c.seed)) << game;
    EXPECT_EQ(Grid().ClipboardCodes[64], c.tieBreaker);
    // Only a player's bracket has confidence points; the others leave what was copied before.
    const bool player = c.player != 0;
    EXPECT_EQ(Grid().ClipboardConfidence[1], player ? 101 : 7);
    EXPECT_EQ(Grid().ClipboardConfidence[32], player ? 132 : 7);
    EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
  }
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

// Whether points are pasted hangs on the text of the source label, not on where the copy came
// from. A player whose ID reads Results or Default Picks is taken for that source, and his points
// stay behind. Leading blanks make no difference, but upper and lower case do: results counts as a
// player.
TEST_F(ClipboardTest, APlayersConfidencePointsComeAlongOnlyFromAPlayersBracket) {
  const struct {
    const char* name;
    const char* mode;
    int player;
    const char* sourceId;  // the ID of player 1 when he is the source
    bool confidencePasted;
  } kCases[] = {
      {"from the results", "Results", 0, "Ann", false},
      {"from the default picks", "Default", 0, "Ann", false},
      {"from another player", "Picks", 1, "Ann", true},
      {"from a player called Results", "Picks", 1, "Results", false},
      {"from a player called Default Picks", "Picks", 1, "  Default Picks", false},
      {"from a player called results", "Picks", 1, "results", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Use(64, QStringLiteral("B"));
    Pool().Players.PlayersID.Set(1, QString::fromLatin1(c.sourceId));
    Fill(0, 1, 141);
    Fill(-1, 2, 152);
    Fill(1, 3, 163);
    SetConfidence(1, 100);
    // Player 1's points start from 100 and player 3's from 300, so slot 17 of player 3 reads 117
    // after a paste with points and 317 when his own were kept.
    SetConfidence(3, 300);
    Pool().Players.PlayersComment.Set(3, QStringLiteral("kept"));
    Show(c.mode, c.player);
    ui_main::CopyBracket();
    Show("Picks", 3);
    ui_main::PasteBracket();

    const int seed = c.player != 0 ? 3 : (QLatin1String(c.mode) == QLatin1String("Results") ? 1 : 2);
    for (int game = 1; game <= 63; ++game) ASSERT_EQ(Code(3, game), PlayedCode(game, seed)) << game;
    EXPECT_EQ(Pool().Players.PlayersTieBreaker[3], c.player != 0 ? 163 : seed == 1 ? 141 : 152);
    for (int k : {1, 17, 32}) EXPECT_EQ(Confidence(3, k), (c.confidencePasted ? 100 : 300) + k) << k;
    EXPECT_EQ(Pool().Players.PlayersComment[3].trimmed(), QStringLiteral("kept"));
    EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
    // The source and the other player are as they were.
    EXPECT_EQ(Code(2, 40), kNotPlayed);
    EXPECT_EQ(Confidence(1, 5), 105);
  }
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

// The target starts with scores and a spread result in each game, so that whatever the paste fails
// to clear shows up. The spread uses seed 9 against seed 4 of the pasted winners: in game 1 it is
// 0 beforehand, while the pasted winner is 11.
TEST_F(ClipboardTest, PastedResultsBlankEveryScoreAndLeaveNoResultAgainstTheSpread) {
  Fill(2, 4, 150);
  for (int game = 1; game <= 63; ++game) {
    Pool().Pairings.SetGameScores(game, QStringLiteral("70"), QStringLiteral("65"));
    Pool().Pairings.SetWinnerSpread(game, PlayedCode(game, 9));
  }
  Show("Picks", 2);
  ui_main::CopyBracket();
  Show("Results");
  ui_main::PasteBracket();
  for (int game = 1; game <= 63; ++game) {
    SCOPED_TRACE(game);
    ASSERT_EQ(Pool().Pairings.Winner(game), PlayedCode(game, 4));
    // Without scores, not played against the spread.
    ASSERT_EQ(Pool().Pairings.WinnerSpread(game), game >= 61 ? kFinalNotPlayed : kNotPlayed);
    ASSERT_EQ(Pool().Pairings.GameScoreTeam1(game).trimmed(), QString());
    ASSERT_EQ(Pool().Pairings.GameScoreTeam2(game).trimmed(), QString());
  }
  EXPECT_EQ(Pool().Pairings.Int(u"Championship_Points"), 150);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
}

TEST_F(ClipboardTest, DefaultPicksPastedOverTheDefaultPicksTakeTheTieBreaker) {
  Fill(1, 5, 99);
  Show("Picks", 1);
  ui_main::CopyBracket();
  Show("Default");
  ui_main::PasteBracket();
  for (int game = 1; game <= 63; ++game) ASSERT_EQ(Code(-1, game), PlayedCode(game, 5)) << game;
  EXPECT_EQ(Pool().Setup.Int(u"Championship_Points_Default"), 99);
}

// In a head-to-head pool a tie is kept as a result but not as a pick. Pasting onto the default
// picks or a player turns it into not played, while pasting onto the results, or in a bracket
// pool, keeps the code as copied.
TEST_F(ClipboardTest, ATieIsNoPickInAHeadToHeadPoolAndSaysSoOncePerPaste) {
  const struct {
    const char* name;
    const char* format;
    const char* target;
    int player;
    bool converted;
  } kCases[] = {
      {"head-to-head, default picks", "H", "Default", 0, true},
      {"head-to-head, a player", "H", "Picks", 2, true},
      {"head-to-head, results", "H", "Results", 0, false},
      {"bracket, a player", "B", "Picks", 2, false},
  };
  // Ties in the first round, a semifinal and the final (a tie from scores is 17 there too).
  const struct {
    // Both tie codes are covered within the final four: game 62 carries 17, games 61 and 63 the
    // final-four code. When converted, all three must end as the final-four not-played code.
    int game;
    int tie;
    int notPlayed;
  } kTies[] = {{1, kTie, kNotPlayed}, {5, kTie, kNotPlayed}, {61, kFinalTie, kFinalNotPlayed},
               {62, kTie, kFinalNotPlayed}, {63, kFinalTie, kFinalNotPlayed}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Use(64, QString::fromLatin1(c.format));
    Fill(0, 1, 120);
    for (const auto& t : kTies) Pool().Pairings.SetWinner(t.game, t.tie);
    Show("Results");
    ui_main::CopyBracket();
    Show(c.target, c.player);
    // The second paste shows that the flag behind the message is set back for each paste. Five
    // converted ties still give a single message, and without the reset the second paste would
    // give none.
    for (int paste = 1; paste <= 2; ++paste) {
      answerer().Clear();
      ui_main::PasteBracket();
      const int row = c.player != 0 ? c.player : QLatin1String(c.target) == QLatin1String("Default") ? -1 : 0;
      for (const auto& t : kTies) EXPECT_EQ(Code(row, t.game), c.converted ? t.notPlayed : t.tie) << t.game;
      EXPECT_EQ(Code(row, 2), PlayedCode(2, 1));
      EXPECT_EQ(answerer().Prompts(), c.converted ? QStringList{kTieMessage} : QStringList{}) << "paste " << paste;
    }
  }
}

// The same number means different things by position: the final-four tie code 3 is an ordinary
// winner position in an earlier game, which is why the function needs the finalGame flag. Code 17
// counts as a tie in both.
TEST_F(ClipboardTest, PastedTieToNotPlayedChangesOnlyTiesOfAHeadToHeadPool) {
  const struct {
    const char* format;
    int code;
    bool finalGame;
    int stored;
  } kCases[] = {
      {"H", kTie, false, kNotPlayed},
      {"H", kFinalTie, true, kFinalNotPlayed},
      {"H", kTie, true, kFinalNotPlayed},  // a tie from scores in the final four
      {"H", kFinalTie, false, kFinalTie},  // position 3, no tie, before the final four
      {"H", 5, false, 5},
      {"H", 1, true, 1},
      {"H", kNotPlayed, false, kNotPlayed},
      {"B", kTie, false, kTie},
      {"B", kFinalTie, true, kFinalTie},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.code << (c.finalGame ? " final" : ""));
    Pool().Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.format));
    // Set back for each case, since a conversion sets it and the check below expects it false when
    // no tie was converted.
    Grid().TieMessageShown = false;
    answerer().Clear();
    EXPECT_EQ(ui_main::PastedTieToNotPlayed(c.code, c.finalGame), c.stored);
    const bool told = c.stored != c.code;
    EXPECT_EQ(answerer().Prompts().size(), told ? 1u : 0u);
    EXPECT_EQ(Grid().TieMessageShown, told);
  }
}

// A pool of 32 starts at game 33, so games 1 to 32 lie outside its bracket and must survive the
// cut with winner, spread result and score.
TEST_F(ClipboardTest, CutOfThirtyTwoTeamResultsResetsGames33To63Only) {
  Use(32, QStringLiteral("B"));
  pool::State& p = Pool();
  // Game 33 pairs slots 1 and 3, game 34 slots 5 and 7: a bye in each, upper and lower.
  p.Pairings.SetSlotName(1, QStringLiteral("BYE"));
  p.Pairings.SetSlotName(7, QStringLiteral("BYE"));
  // Filled after the byes are named, so games 33 and 34 hold ordinary codes before the cut. Game
  // 33 has (231 + 2) % 16 = 9 and must come out as 2.
  Fill(0, 2, 133);
  for (int game = 1; game <= 63; ++game) {
    p.Pairings.SetGameScores(game, QStringLiteral("60"), QStringLiteral("50"));
    p.Pairings.SetWinnerSpread(game, PlayedCode(game, 8));
  }
  p.Setup.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/21/2013 10:15:00 PM"));
  p.Setup.SetInt(u"ResultsLastGamesPlayed", 40);
  Show("Results");
  // Clearing copies the bracket first and resets it afterwards, which is what makes the paste at
  // the end of this test possible.
  ui_main::ClearBracket();

  for (int game = 1; game <= 32; ++game) {
    SCOPED_TRACE(game);
    ASSERT_EQ(p.Pairings.Winner(game), PlayedCode(game, 2));
    ASSERT_EQ(p.Pairings.WinnerSpread(game), PlayedCode(game, 8));
    ASSERT_EQ(p.Pairings.GameScoreTeam1(game).trimmed(), QStringLiteral("60"));
  }
  EXPECT_EQ(p.Pairings.Winner(33), 2);  // position 2 faces the bye at position 0
  EXPECT_EQ(p.Pairings.Winner(34), 4);  // position 4 faces the bye at position 6
  for (int game = 35; game <= 60; ++game) ASSERT_EQ(p.Pairings.Winner(game), kNotPlayed) << game;
  for (int game = 61; game <= 63; ++game) ASSERT_EQ(p.Pairings.Winner(game), kFinalNotPlayed) << game;
  // The bye games are part of this loop: their spread result must follow the advanced team, 2 in
  // game 33 and 4 in game 34, while the rest hold their not-played code.
  for (int game = 33; game <= 63; ++game) {
    SCOPED_TRACE(game);
    // No result against the spread is left over from the results cut.
    ASSERT_EQ(p.Pairings.WinnerSpread(game), p.Pairings.Winner(game));
    ASSERT_EQ(p.Pairings.GameScoreTeam1(game).trimmed(), QString());
    ASSERT_EQ(p.Pairings.GameScoreTeam2(game).trimmed(), QString());
  }
  EXPECT_EQ(p.Pairings.Int(u"Championship_Points"), 0);
  EXPECT_EQ(p.Setup.Text(u"ResultsLastUpdateDate").trimmed(), QString());
  EXPECT_EQ(p.Setup.Int(u"ResultsLastGamesPlayed"), 0);
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));

  // Cut: the results as they were can be pasted back.
  EXPECT_EQ(ui_main::ClipboardSourceLabel(), QStringLiteral("Results"));
  ui_main::PasteBracket();
  // The clipboard holds all 63 games, so games 1 to 32 are checked too and must still have their
  // old codes, while games 33 and 34 lose the bye winners and get back what was cut.
  for (int game = 1; game <= 63; ++game) ASSERT_EQ(p.Pairings.Winner(game), PlayedCode(game, 2)) << game;
  EXPECT_EQ(p.Pairings.Int(u"Championship_Points"), 133);
}

// The first game of a pool is 65 minus its size: 16 teams start at game 49, 8 at 57, 4 at 61 and 2
// at 63. Earlier games belong to no round of that pool and keep their picks.
TEST_F(ClipboardTest, ClearStartsAtTheFirstRoundOfEachBracketSize) {
  const struct {
    int size;
    int firstGame;
    int firstRoundEnd;  // the last game that AdvanceByeTeams decides
  } kCases[] = {{64, 1, 32}, {16, 49, 56}, {8, 57, 60}, {4, 61, 60}, {2, 63, 60}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    Use(c.size, QStringLiteral("B"));
    Fill(-1, 3, 77);
    Show("Default");
    ui_main::ClearBracket();
    for (int game = 1; game <= 63; ++game) {
      SCOPED_TRACE(game);
      // With 8 teams, games 1 to 56 keep their filled codes, 57 to 60 get the ordinary not-played
      // code and 61 to 63 the final-four one. No bye is set up here, so no team is expected to
      // advance.
      const int expected = game < c.firstGame ? PlayedCode(game, 3) : bracket::NotPlayedCode(game);
      ASSERT_EQ(Code(-1, game), expected);
    }
    EXPECT_EQ(Pool().Setup.Int(u"Championship_Points_Default"), 0);
  }
}

TEST_F(ClipboardTest, ClearOfAPlayerEmptiesHisPicksTieBreakerCommentAndStampOnly) {
  Fill(1, 1, 101);
  Fill(2, 2, 102);
  SetConfidence(2, 200);
  for (int row : {1, 2}) {
    Pool().Players.PlayersComment.Set(row, QStringLiteral("note"));
    Pool().Players.PlayersEntryStamp.Set(row, QStringLiteral("3/18/2013 9:00:00 AM"));
  }
  Pool().Pairings.SetSlotName(17, QStringLiteral("BYE"));  // game 9: slots 17 and 18
  Show("Picks", 2);
  ui_main::ClearBracket();
  // Slot 17 is position 0 of game 9 and slot 18 is position 1, so the bye puts code 1 where the
  // other games become not played.
  EXPECT_EQ(Code(2, 9), 1);
  EXPECT_EQ(Code(2, 1), kNotPlayed);
  EXPECT_EQ(Code(2, 33), kNotPlayed);
  EXPECT_EQ(Code(2, 63), kFinalNotPlayed);
  EXPECT_EQ(Pool().Players.PlayersTieBreaker[2], 0);
  EXPECT_EQ(Pool().Players.PlayersComment[2].trimmed(), QString());
  EXPECT_EQ(Pool().Players.PlayersEntryStamp[2].trimmed(), QString());
  // Confidence points are no part of the reset.
  EXPECT_EQ(Confidence(2, 3), 203);
  // The other player is untouched.
  for (int game = 1; game <= 63; ++game) ASSERT_EQ(Code(1, game), PlayedCode(game, 1)) << game;
  EXPECT_EQ(Pool().Players.PlayersTieBreaker[1], 101);
  EXPECT_EQ(Pool().Players.PlayersComment[1].trimmed(), QStringLiteral("note"));
  // The results and default picks are untouched.
  EXPECT_EQ(Code(0, 40), kNotPlayed);
  // Game 9 is the one to look at: a bye advanced in the default picks by mistake would leave 1
  // here.
  EXPECT_EQ(Code(-1, 9), kNotPlayed);
}

TEST_F(ClipboardTest, ALockedGridRefusesCutAndPasteButCutStillCopies) {
  const QString results = QStringLiteral(
      "\n\nYou can do this by going to the Tournament menu and unselect the Lock Results option.");
  const QString defaults = QStringLiteral(
      "\n\nYou can do this by going to the Tournament menu and unselect the Lock Default Picks option.");
  const QString players = QStringLiteral(
      "\n\nYou can do this by going to the Tournament menu and unselect the Lock Players option.");
  const struct {
    const char* name;
    const char* mode;
    int player;
    int row;
    const char* lock;
    bool paste;
    QString message;
  } kCases[] = {
      {"cut results", "Results", 0, 0, "LockResults", false,
       "The Results grid is locked.  To clear the results, you must unlock the grid first." + results},
      {"cut default picks", "Default", 0, -1, "LockDefaultPicks", false,
       "The Default Picks grid is locked.  To clear the Default Picks, you must unlock the grid first." + defaults},
      {"cut a player", "Picks", 2, 2, "LockPlayers", false,
       "The Players grid is locked.  To clear the player picks, you must unlock the grid first." + players},
      {"paste results", "Results", 0, 0, "LockResults", true,
       "The Results grid is locked.  To paste the results, you must unlock the grid first." + results},
      {"paste default picks", "Default", 0, -1, "LockDefaultPicks", true,
       "The Default Picks grid is locked.  To paste the Default Picks, you must unlock the grid first." + defaults},
      {"paste a player", "Picks", 2, 2, "LockPlayers", true,
       "The Players grid is locked.  To paste the player picks, you must unlock the grid first." + players},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Use(64, QStringLiteral("B"));
    Fill(0, 1, 111);
    Fill(-1, 2, 122);
    Fill(2, 3, 133);
    Fill(3, 4, 144);
    Pool().Players.PlayersComment.Set(2, QStringLiteral("note"));
    // The clipboard has to be filled first, since a paste from an empty one does nothing even on
    // an unlocked grid. Player 3 has seed 4, unlike all three targets, so codes that got through
    // would differ in games 1 to 60.
    if (c.paste) {
      Show("Picks", 3);
      ui_main::CopyBracket();
    }
    const int seed = c.row == 0 ? 1 : c.row == -1 ? 2 : 3;
    Lock(c.lock);
    Show(c.mode, c.player);
    answerer().Clear();
    if (c.paste) {
      ui_main::PasteBracket();
    } else {
      ui_main::ClearBracket();
    }
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt, c.message);
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_OK | core::MB_ICONINFORMATION);
    for (int game = 1; game <= 63; ++game) ASSERT_EQ(Code(c.row, game), PlayedCode(game, seed)) << game;
    EXPECT_EQ(Pool().Players.PlayersComment[2].trimmed(), QStringLiteral("note"));
    EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
    // A refused cut has copied the bracket all the same.
    if (!c.paste) {
      const char* label = c.row == 0 ? "Results" : c.row == -1 ? "Default Picks" : "Bob";
      EXPECT_EQ(ui_main::ClipboardSourceLabel(), QString::fromLatin1(label));
      EXPECT_EQ(Grid().ClipboardCodes[10], PlayedCode(10, seed));
    }
  }
}

// Three ways to have nothing to do: a mode without a bracket, a player number beyond the pool's
// three, and a paste with an empty clipboard. All must return without marking the pool as changed.
TEST_F(ClipboardTest, NothingHappensWithoutABracketOrAPastePending) {
  Fill(2, 2, 50);
  Show("Clear");
  ui_main::CopyBracket();
  EXPECT_FALSE(Grid().ClipboardFull);
  Show("Picks", 9);  // no such player
  ui_main::ClearBracket();
  EXPECT_FALSE(Grid().ClipboardFull);
  Show("Picks", 2);
  ui_main::PasteBracket();  // the clipboard is empty
  EXPECT_EQ(Code(2, 5), PlayedCode(5, 2));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
}

}  // namespace

// ---- In the main window ------------------------------------------------------------------

namespace maintest {
namespace {

class ClipboardWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    path = WritePool(QStringLiteral("clip.bk"), QStringLiteral("Clip Pool"),
                     {QStringLiteral("Ann"), QStringLiteral("Bob")});
    Load(path);
    ForgetBoxes();
  }
  QAction* Item(const char* name) const { return window->Action(QString::fromLatin1(name)); }
  // A right click on the node, then the item chosen from the pop-up that opened.
  void Choose(const char* key, const char* item) {
    ClickNode(QString::fromLatin1(key), 2);
    // A failed ASSERT in a helper leaves just the helper and not the calling test, so the caller
    // still runs on after a failed choice.
    ASSERT_TRUE(window->TreeMenu()->isVisible());
    QAction* action = Item(item);
    // The trigger() below goes straight to the action and past the menu, so the enabled state that
    // a user depends on is checked separately.
    ASSERT_TRUE(action->isEnabled()) << item;
    window->TreeMenu()->hide();
    action->trigger();
  }
  // The Paste item as the pop-up on the node offers it.
  QAction* PasteOn(const char* key) {
    ClickNode(QString::fromLatin1(key), 2);
    // This is EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(window->TreeMenu()->isVisible());
    window->TreeMenu()->hide();
    return Item("TreeMenu_Paste");
  }
  QString Cell(int column, int index) const { return window->Bracket()->Caption(column, index).trimmed(); }

  QString path;
};

TEST_F(ClipboardWindowTest, CopyResultsFromThePopUpAndPasteThemOverAPlayer) {
  pool::State& p = pool::state();
  p.Pairings.SetSlotName(1, QStringLiteral("Lions"));
  p.Pairings.SetSlotName(2, QStringLiteral("Tigers"));
  p.Pairings.SetWinner(1, 1);  // Tigers
  // The player's pick is emptied first, so the Tigers in his bracket can come from nothing but the
  // paste.
  p.Players.PlayersPicks(2, 1) = bracket::GAME_NOT_PLAYED;
  EXPECT_FALSE(PasteOn("Results")->isEnabled());
  EXPECT_EQ(Item("TreeMenu_Paste")->text(), QStringLiteral("Paste"));

  Choose("Results", "TreeMenu_Copy");
  QAction* paste = PasteOn("P2");
  EXPECT_TRUE(paste->isEnabled());
  EXPECT_EQ(paste->text(), QStringLiteral("Paste (Results)"));

  ClickNode(QStringLiteral("P2"), 2);
  ASSERT_TRUE(window->TreeMenu()->isVisible());
  window->TreeMenu()->adjustSize();
  testsupport::Screenshot(window->TreeMenu(), QStringLiteral("clipboard_tree_popup"));
  window->TreeMenu()->hide();

  EXPECT_EQ(Cell(2, 0), QString());
  Item("TreeMenu_Paste")->trigger();
  EXPECT_EQ(p.Players.PlayersPicks(2, 1), 1);
  EXPECT_EQ(Cell(2, 0), QStringLiteral("Tigers"));  // redrawn with the pasted pick
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  testsupport::Screenshot(window.get(), QStringLiteral("clipboard_pasted_player"));

  // Cut/Clear empties the player's bracket on the screen too; Paste now offers his picks.
  Choose("P2", "TreeMenu_Clear");
  EXPECT_EQ(p.Players.PlayersPicks(2, 1), bracket::GAME_NOT_PLAYED);
  EXPECT_EQ(Cell(2, 0), QString());
  EXPECT_EQ(PasteOn("P2")->text(), QStringLiteral("Paste (Bob)"));
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

TEST_F(ClipboardWindowTest, NewOpenAndDeleteAllEmptyTheClipboard) {
  // New and Open both get this path from the replaced file dialog, so neither waits for a user.
  core::services().RunFileDialog = [this](const core::FileDialogRequest&) -> std::optional<QString> { return path; };
  const struct {
    const char* name;
    std::function<void()> act;
  } kCases[] = {
      {"new pool", [this] { window->Action(QStringLiteral("MNU_Game_New"))->trigger(); }},
      {"open pool", [this] { window->Action(QStringLiteral("MNU_Game_Open"))->trigger(); }},
      {"delete all players",
       [] {
         // The answer is queued before the call that asks, as the question comes up while
         // DeleteAllPlayers runs.
         answerer().ExpectQuestion(core::IDYES);
         ui_main::DeleteAllPlayers();
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::state().PoolChanged = QStringLiteral("N");
    // Copied anew in each round, because the action under test empties the clipboard. The check on
    // the text proves that it was full before.
    Choose("Default", "TreeMenu_Copy");
    ASSERT_EQ(PasteOn("Results")->text(), QStringLiteral("Paste (Default Picks)"));
    c.act();
    EXPECT_EQ(ui_main::ClipboardSourceLabel(), QString());
    QAction* paste = PasteOn("Results");
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_EQ(paste->text(), QStringLiteral("Paste"));
  }
}

}  // namespace
}  // namespace maintest
