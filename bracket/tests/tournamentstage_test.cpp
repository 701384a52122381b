// How far the tournament has come.
#include <gtest/gtest.h>

#include <memory>

#include "bracket/geometry.h"
#include "bracket/tournamentstage.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// A pool whose games are all open until Decided marks a run of them. `playing` left at 0 means as
// many teams as slots; a smaller number leaves byes.
struct Pool {
  explicit Pool(int size, const char* format, int playing = 0) {
    p->Setup.SetNumberOfTeams(size);
    p->Setup.SetInt(u"NumberOfTeamsPlaying", playing ? playing : size);
    p->Setup.SetText(u"BracketOrHeadToHead", QLatin1String(format));
    p->Setup.SetText(u"TieGameAction", QStringLiteral("P"));
    for (int game = 1; game <= 63; ++game) p->Pairings.SetWinner(game, NotPlayedCode(game));
  }
  // Games first..last decided (code 0).
  Pool& Decided(int first, int last) {
    // Both ends are included, and a last game below the first decides nothing: the case "nothing
    // played" passes 0 and -1.
    for (int game = first; game <= last; ++game) p->Pairings.SetWinner(game, 0);
    return *this;
  }
  std::unique_ptr<pool::State> p = std::make_unique<pool::State>();
};

// Rounds are numbered as in the full bracket, so 16 teams start with 2 rounds behind them. A half
// marks a round in progress: games 1..50 are 48 of two full rounds and 2 more, giving 2.5 and 2. A
// bracket's count falls back to 0 when a round is complete, while head-to-head keeps it, as in 2
// and 16. Bye games are not counted: 4 decided less 4 byes is 0.
TEST(TournamentStage, LevelByLevel) {
  const struct {
    const char* name;
    int size;
    const char* format;
    int playing;
    int decidedFirst, decidedLast;
    double rounds;
    int gamesDecided;
  } kCases[] = {
      {"nothing played", 64, "B", 64, 0, -1, 0, 0},
      {"first round in progress", 64, "B", 64, 1, 3, 0.5, 3},
      {"first round complete", 64, "B", 64, 1, 32, 1, 0},
      {"third round in progress", 64, "B", 64, 1, 50, 2.5, 2},
      {"semifinals complete, final open", 64, "B", 64, 1, 62, 5, 0},
      {"final decided", 64, "B", 64, 1, 63, 6, 0},
      {"only the bye games of 60 teams decided", 64, "B", 60, 1, 4, 0, 0},
      {"16-team bracket before its first game", 16, "B", 16, 1, 48, 2, 0},
      {"32-team head-to-head, every game decided", 32, "H", 32, 1, 48, 2, 16},
      {"32-team head-to-head, 5 decided", 32, "H", 32, 1, 37, 1.5, 5},
      {"head-to-head of 64 slots, 63 playing, 10 decided", 64, "H", 63, 1, 10, 0.5, 10},
      {"4-team head-to-head waiting for its final", 4, "H", 4, 1, 62, 5, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Pool pool(c.size, c.format, c.playing);
    pool.Decided(c.decidedFirst, c.decidedLast);
    const TournamentProgress p = TournamentStage(*pool.p);
    EXPECT_DOUBLE_EQ(p.RoundsCompleted, c.rounds);
    EXPECT_EQ(p.GamesDecidedCount, c.gamesDecided);
  }
}

// With 31 games won and the last one tied, round 1 is complete; a tie left out would give 0.5.
TEST(TournamentStage, TiesCountAsDecided) {
  Pool pool(64, "B");
  pool.Decided(1, 31);
  pool.p->Pairings.SetWinner(32, GAME_TIE);
  EXPECT_DOUBLE_EQ(TournamentStage(*pool.p).RoundsCompleted, 1);
}

// A head-to-head week judged against the spread whose last three games were decided without
// their scores: complete as judged only where the result against the spread stands, and
// played as far as the straight results go. Without spreads the straight results are judged.
TEST(TournamentStage, GamesAwaitingTheirScoresAreNotComplete) {
  const struct {
    const char* spreads;
    double rounds;
    int decided;
  } kCases[] = {{"Y", 1.5, 13}, {"N", 2, 16}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.spreads);
    Pool pool(32, "H");
    pool.Decided(1, 48);
    pool.p->Setup.SetText(u"UsePointSpreads", QLatin1String(c.spreads));
    // The 32-team week is games 33..48. Spread results stand up to game 45, so 45 - 32 = 13 of 16
    // are judged, while the straight results give PlayedStage all 16 in both cases.
    for (int game = 1; game <= 63; ++game) pool.p->Pairings.SetWinnerSpread(game, game <= 45 ? 0 : NotPlayedCode(game));
    const TournamentProgress judged = TournamentStage(*pool.p);
    EXPECT_DOUBLE_EQ(judged.RoundsCompleted, c.rounds);
    EXPECT_EQ(judged.GamesDecidedCount, c.decided);
    const TournamentProgress played = PlayedStage(*pool.p);
    EXPECT_DOUBLE_EQ(played.RoundsCompleted, 2);
    EXPECT_EQ(played.GamesDecidedCount, 16);
  }
}

}  // namespace
