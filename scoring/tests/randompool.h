#pragma once
// Random small pools at a point where scenarios can be played, for comparing the two
// scenario engines: bracket pools from the round of 16 to the final and head-to-head pools of
// every size, with random point schemes, adjustments, season rules, tie breakers, spreads,
// seeds, guesses and players (some sharing brackets, some with missing picks). A seed gives
// the same pool every time.
#include <QRandomGenerator>
#include <memory>

#include "bracket/geometry.h"
#include "scoring/tests/poolbuilder.h"
#include "scoring/tests/scenariotest.h"

namespace scenariotest {

struct RandomPool {
  std::unique_ptr<scoringtest::PoolBuilder> builder;
  bool headToHead = false;
  bool pendingTotal = false;
  pool::State& pool() { return builder->pool(); }
};

class RandomPoolMaker {
 public:
  // Pools of `fewest` to `most` players.
  explicit RandomPoolMaker(quint32 seed, int fewest = 4, int most = 20) : r_(seed), fewest_(fewest), most_(most) {}

  RandomPool Make() {
    RandomPool out;
    out.headToHead = Chance(30);
    const int size = out.headToHead ? kSizes[r_.bounded(5)] : 64;
    out.builder = std::make_unique<scoringtest::PoolBuilder>(size, out.headToHead ? "H" : "B");
    scoringtest::PoolBuilder& b = *out.builder;
    pool::SetupRecord& s = b.setup();
    Scoring(s);
    Seeds(b);
    if (out.headToHead) {
      HeadToHeadResults(b, size);
    } else {
      BracketResults(b);
    }
    Spreads(b, out.headToHead);
    const int players = fewest_ + static_cast<int>(r_.bounded(most_ - fewest_ + 1));
    for (int i = 0; i < players; ++i) Player(b, out.headToHead);
    Season(b, out.headToHead);
    TieBreaks(b);
    out.pendingTotal = b.pool().Pairings.Int(u"Championship_Points") == 0 &&
                       (s.Int(u"TieBreak1") == 1 || s.Int(u"TieBreak2") == 1 || s.Int(u"TieBreak3") == 1);
    return out;
  }

 private:
  static constexpr int kSizes[5] = {64, 32, 16, 8, 4};

  bool Chance(int percent) { return static_cast<int>(r_.bounded(100)) < percent; }
  int Between(int low, int high) { return low + static_cast<int>(r_.bounded(high - low + 1)); }
  QString YesNo(int percentYes) { return Chance(percentYes) ? QStringLiteral("Y") : QStringLiteral("N"); }

  void Scoring(pool::SetupRecord& s) {
    s.SetText(u"StandardScoring", YesNo(80));
    const char16_t* const rounds[] = {u"First_Round_Points", u"Second_Round_Points", u"Third_Round_Points",
                                      u"Fourth_Round_Points", u"Fifth_Round_Points", u"Sixth_Round_Points"};
    const char16_t* const underdog[] = {u"Underdog_First_Round_Points", u"Underdog_Second_Round_Points",
                                        u"Underdog_Third_Round_Points", u"Underdog_Fourth_Round_Points",
                                        u"Underdog_Fifth_Round_Points", u"Underdog_Sixth_Round_Points"};
    const char16_t* const seedpliers[] = {u"Round1_Seedplier", u"Round2_Seedplier", u"Round3_Seedplier",
                                          u"Round4_Seedplier", u"Round5_Seedplier", u"Round6_Seedplier"};
    const char16_t* const switches[] = {u"UnderdogR1", u"UnderdogR2", u"UnderdogR3",
                                        u"UnderdogR4", u"UnderdogR5", u"UnderdogR6"};
    for (int k = 0; k < 6; ++k) {
      // A round worth nothing leaves its picks to the tie breakers.
      s.SetInt(rounds[k], Chance(15) ? 0 : Chance(70) ? (1 << k) : Between(0, 12));
      s.SetInt(underdog[k], Between(0, 6));
      s.SetInt(seedpliers[k], Between(0, 4));
      s.SetText(switches[k], YesNo(75));
    }
    s.SetText(u"SeedScoring", YesNo(40));
    s.SetInt(u"SeedScoringType", Between(0, 11));
    for (int seed = 1; seed <= 99; ++seed) s.SetInt(u"SeedFactor", Between(0, 9), seed);
    s.SetText(u"UnderdogScoring", YesNo(40));
    s.SetText(u"UnderdogScoringType", Chance(50) ? QStringLiteral("R") : QStringLiteral("S"));
    s.SetText(u"UnderdogSeedScoringType", Chance(50) ? QStringLiteral("P") : QStringLiteral("G"));
    s.SetText(u"UnderdogSeedCriteria", Chance(50) ? QStringLiteral("A") : QStringLiteral("M"));
    s.SetInt(u"MinSeed", Between(1, 10));
    s.SetText(u"ConfidenceScoring", YesNo(35));
    s.SetText(u"TieGameAction", Chance(50) ? QStringLiteral("P") : QStringLiteral("W"));
  }

  // Standard seeds, some slots reseeded so that seed gaps and equal seeds vary; now and
  // then a bye in the bracket.
  void Seeds(scoringtest::PoolBuilder& b) {
    for (int slot = 1; slot <= 64; ++slot) {
      if (Chance(20)) b.pool().Pairings.SetTeamSeed(slot, Between(1, 16));
    }
    if (Chance(30)) {
      const int size = b.pool().Setup.NumberOfTeams();
      const int step = 64 / size;
      b.pool().Pairings.SetSlotName(1 + step * Between(0, size - 1), QStringLiteral("BYE"));
    }
  }

  // A random winner of a game whose feeders are decided.
  int RandomWinner(scoringtest::PoolBuilder& b, int game) {
    if (game <= 32) {
      const auto [upper, lower] = bracket::PositionsCovered(game);
      return Chance(50) ? upper : lower;
    }
    if (game <= 60) {
      const auto [upper, lower] = bracket::FeedingGames(game);
      return b.pool().Pairings.Winner(Chance(50) ? upper : lower);
    }
    return static_cast<int>(r_.bounded(2));
  }

  void BracketResults(scoringtest::PoolBuilder& b) {
    // The games decided before the first open one, and which later ones are decided too.
    const int stage = Between(3, 6);
    const int firstOpen = stage == 3 ? 49 : stage == 4 ? 57 : stage == 5 ? 61 : 63;
    for (int game = 1; game < firstOpen; ++game) b.Result(game, RandomWinner(b, game));
    if (stage == 3) {
      // Six or seven of the eight round-3 games decided: 512 or 256 scenarios.
      const int open = Between(0, 7);
      const int open2 = Chance(15) ? Between(0, 7) : open;
      for (int game = 49; game <= 56; ++game) {
        if (game - 49 != open && game - 49 != open2) b.Result(game, RandomWinner(b, game));
      }
    } else if (stage == 4) {
      for (int game = 57; game <= 60; ++game) {
        if (Chance(35)) b.Result(game, RandomWinner(b, game));
      }
    } else if (stage == 5) {
      if (Chance(50)) b.Result(61 + static_cast<int>(r_.bounded(2)), static_cast<int>(r_.bounded(2)));
    }
  }

  void HeadToHeadResults(scoringtest::PoolBuilder& b, int size) {
    const int firstGame = bracket::FirstGameOfSize(size);
    DecideUpper(b, 1, firstGame - 1);
    const int games = size / 2;
    const int open = Between(1, std::min(games, 7));
    std::vector<int> order;
    for (int g = 0; g < games; ++g) order.push_back(g);
    for (int i = games - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[r_.bounded(i + 1)]);
    for (int i = open; i < games; ++i) {
      const int game = firstGame + order[static_cast<size_t>(i)];
      if (game > 60) {
        b.Result(game, static_cast<int>(r_.bounded(2)));
        continue;
      }
      const auto [upper, lower] = bracket::FeedingGames(game);
      const int a = game <= 32 ? bracket::PositionsCovered(game).first : b.pool().Pairings.Winner(upper);
      const int c = game <= 32 ? bracket::PositionsCovered(game).second : b.pool().Pairings.Winner(lower);
      b.Result(game, Chance(50) ? a : c);
    }
  }

  // Against the spread a decided game may have gone to the other team; in a head-to-head
  // pool a few may await their scores, open to the scenarios.
  void Spreads(scoringtest::PoolBuilder& b, bool headToHead) {
    pool::State& p = b.pool();
    if (!Chance(35)) return;
    p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
    int awaiting = 0;
    for (int game = 1; game <= 60; ++game) {
      const int straight = p.Pairings.Winner(game);
      if (straight == bracket::GAME_NOT_PLAYED || !Chance(25)) continue;
      if (headToHead && game >= bracket::FirstGameOfSize(p.Setup.NumberOfTeams()) && awaiting < 3 && Chance(50)) {
        p.Pairings.SetWinnerSpread(game, bracket::GAME_NOT_PLAYED);
        ++awaiting;
        continue;
      }
      int other = straight;
      if (game <= 32) {
        const auto [upper, lower] = bracket::PositionsCovered(game);
        other = straight == upper ? lower : upper;
      } else {
        const auto [upper, lower] = bracket::FeedingGames(game);
        const int u = p.Pairings.Winner(upper);
        other = straight == u ? p.Pairings.Winner(lower) : u;
      }
      if (other >= 0 && other <= 15) p.Pairings.SetWinnerSpread(game, other);
    }
  }

  void Player(scoringtest::PoolBuilder& b, bool headToHead) {
    pool::State& p = b.pool();
    const int row = b.AddPlayer(QStringLiteral("Player %1").arg(p.PlayerCount + 1));
    if (row > 1 && Chance(30)) {
      // The same bracket as an earlier player, now and then with another champion.
      const int from = 1 + static_cast<int>(r_.bounded(row - 1));
      for (int game = 1; game <= 63; ++game) b.Pick(row, game, p.Players.PlayersPicks(from, game));
      if (Chance(50)) b.Pick(row, 63, 1 - p.Players.PlayersPicks(from, 63));
    } else {
      for (int game = 1; game <= 63; ++game) b.Pick(row, game, RandomWinnerOfPicks(p, row, game));
      if (headToHead) {
        // The round's games between the teams the earlier games moved on.
        const int size = p.Setup.NumberOfTeams();
        const int first = bracket::FirstGameOfSize(size);
        for (int game = first; game < first + size / 2; ++game) {
          if (game > 60) {
            b.Pick(row, game, static_cast<int>(r_.bounded(2)));
            continue;
          }
          const auto [upper, lower] = game <= 32 ? bracket::PositionsCovered(game) : bracket::FeedingGames(game);
          const int a = game <= 32 ? upper : p.Pairings.Winner(upper);
          const int c = game <= 32 ? lower : p.Pairings.Winner(lower);
          b.Pick(row, game, Chance(50) ? a : c);
        }
      }
      if (Chance(20)) {
        const int game = Between(1, 63);
        b.Pick(row, game, bracket::NotPlayedCode(game));
      }
    }
    static constexpr int kGuesses[] = {120, 125, 130, 130, 140, 150, 151, 160};
    p.Players.PlayersTieBreaker[row] = static_cast<qint16>(kGuesses[r_.bounded(8)]);
    for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) p.Players.PlayersConfidence(row, slot) = static_cast<qint16>(Between(0, 32));
    for (int kind = 0; kind < 4; ++kind) {
      if (Chance(25)) b.Adjust(row, kind, Between(-25, 25));
      if (Chance(25)) p.Players.PlayersRBRPoints(row, kind) = Between(-10, 20);
    }
    for (int k = 1; k <= 5; ++k) p.Players.PlayersRBRCorrect(row, k) = static_cast<qint16>(Between(0, 8));
  }

  // A consistent pick: one of the teams the player moved on from the feeding games.
  int RandomWinnerOfPicks(pool::State& p, int row, int game) {
    if (game <= 32) {
      const auto [upper, lower] = bracket::PositionsCovered(game);
      return Chance(50) ? upper : lower;
    }
    if (game <= 60) {
      const auto [upper, lower] = bracket::FeedingGames(game);
      return p.Players.PlayersPicks(row, Chance(50) ? upper : lower);
    }
    return static_cast<int>(r_.bounded(2));
  }

  void Season(scoringtest::PoolBuilder& b, bool headToHead) {
    pool::SetupRecord& s = b.setup();
    if (headToHead || !Chance(30)) return;
    // Bracket pools counting only the best periods of a season.
    const int counter = Between(1, 3);
    s.SetInt(u"SeasonCounter", counter);
    s.SetText(u"UseTopPicks", QStringLiteral("Y"));
    s.SetInt(u"UseTopPicksCount", Between(1, counter));
    pool::State& p = b.pool();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      for (int period = 1; period <= counter; ++period) {
        for (int kind = 0; kind < 4; ++kind) p.Players.PlayersSeasonPoints[static_cast<size_t>(kind)](row, period) = Between(-5, 30);
      }
    }
  }

  void TieBreaks(scoringtest::PoolBuilder& b) {
    pool::SetupRecord& s = b.setup();
    s.SetInt(u"BreakTies", Chance(25) ? 1 : 0);
    s.SetInt(u"BreakTiesType", Chance(30) ? 0 : 1);
    s.SetInt(u"BreakTiesIfBreakerUnknown", Between(0, 2));
    // The total breaker most often, so that pending totals come up; then the champion
    // and the pick percentage, which scenarios change.
    const auto breaker = [this] { return Chance(30) ? 2 : Chance(30) ? 8 : Between(0, 8); };
    s.SetInt(u"TieBreak1", Chance(45) ? 1 : breaker());
    s.SetInt(u"TieBreak2", breaker());
    s.SetInt(u"TieBreak3", breaker());
    s.SetText(u"OverIsOut", YesNo(40));
    b.pool().Pairings.SetInt(u"Championship_Points", Chance(70) ? 0 : Between(100, 200));
  }

  QRandomGenerator r_;
  int fewest_;
  int most_;
};

}  // namespace scenariotest
