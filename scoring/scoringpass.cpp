#include "scoring/scoringpass.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

#include "bracket/geometry.h"
#include "bracket/seeds.h"
#include "bracket/survivor.h"
#include "core/numbers.h"
#include "core/threads.h"
#include "core/working.h"
#include "scoring/games.h"

namespace scoring {
// Named, not anonymous: GameScorer::Impl, which has external linkage, holds a PlayerScorer.
namespace pass_detail {

using bracket::kNoSeed;

// The bracket's shape as tables, so the hot loops call nothing: the region of games
// 1..60 and, for games 33..60, the first position a game covers, the first position of its
// lower half, and its two feeders.
struct GameShape {
  int Region = 0;
  int Low = 0, Middle = 0, High = -1;
  int Upper = 0, Lower = 0;
};
struct ShapeTable {
  std::array<GameShape, 64> Of{};
  ShapeTable() {
    for (int game = 1; game <= 63; ++game) {
      GameShape& g = Of[static_cast<size_t>(game)];
      g.Region = bracket::GameRegion(game);
      if (game >= 33 && game <= 60) {
        const auto [low, high] = bracket::PositionsCovered(game);
        g.Low = low;
        g.High = high;
        g.Middle = low + (high - low + 1) / 2;
      }
      if (game >= 33) {
        const auto [upper, lower] = bracket::FeedingGames(game);
        g.Upper = upper;
        g.Lower = lower;
      }
    }
  }
};
const ShapeTable kShape;


enum Target { WON, POSSIBLE };

// The three ways the adjustments and earlier periods join the scored columns.
enum class Regime { Plain, BestPeriods, SoFar };

// The four columns a pass adjusts, in the order of the player table's point kinds.
using KindColumns = std::array<qint32, 4>;

// Stored adjustments and points so far are Longs a file may hold at their limits: sums are
// taken in 64 bits and a result past the Long range is held at its bound.
qint32 HeldToLong(qint64 value) {
  return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                std::numeric_limits<qint32>::max()));
}

qint32 TotalOf(const KindColumns& columns) {
  return HeldToLong(qint64{columns[0]} + columns[1] + columns[2] + columns[3]);
}

struct PlayerScore {
  KindColumns Won{};       // by pool::PointKind
  KindColumns Possible{};  // by pool::PointKind
  KindColumns Earned{};    // as pool::PlayerScoreTable::EarnedPoints
  qint32 Total = 0;
  qint32 PossibleTotal = 0;
  std::array<qint16, 7> Correct{};  // [1..5] correct picks per column, [6] ChampionStatus
  float PickPercent = 0;
  int CorrectCount = 0;
  int Decided = 0;
};

class PlayerScorer {
 public:
  PlayerScorer(const pool::State& pool, const PoolRules& rules, State& out, bool summary)
      : players_(pool.Players), r_(rules), t_(out.GameSeedTables), out_(out), summary_(summary) {
    const bool season = out.StandingsKind == QLatin1String("S");
    seasonOfHeadToHead_ = !rules.BracketPool && season;
    projected_ = out.StandingsKind == QLatin1String("P");
    if (!rules.BracketPool && !season) {
      regime_ = Regime::Plain;
    } else if (rules.UseTopPicks != QLatin1String("N") &&
               (rules.UseTopPicks != QLatin1String("Y") || rules.UseTopPicksCount < rules.SeasonCounter + 1)) {
      regime_ = Regime::BestPeriods;
    } else {
      regime_ = Regime::SoFar;
    }
    const int periods = rules.SeasonCounter + 2;
    periodTotals_.resize(static_cast<size_t>(periods));
    periodNumbers_.resize(static_cast<size_t>(periods));
  }

  PlayerScore Score(int player);

  // For the scenario engine, which scores the games a scenario sets on its own.
  // The won columns of the last Score, before the adjustments.
  const KindColumns& RawWon() const { return rawWon_; }
  // The won points of a correct pick of the game for the player last scored, with the
  // game's pool-wide underdog columns given; the tables are left as they were.
  KindColumns AwardOf(int game, int round, char underdogSide, qint16 side1Gap, qint16 side2Gap);
  // False when the best periods count; else what each kind column gains before its floor.
  bool FlooredOffsets(int player, std::array<qint64, 4>& offsets) const;
  // The total of won columns once adjusted, in any regime.
  qint32 AdjustedTotal(int player, KindColumns won);

 private:
  void PickedTeamSeeds();
  void PickUnderdogFlags();

  // Point schemes.
  void Award(int game, int round, Target target);
  void StandardPoints(int points, Target target, int game);
  void SeedPoints(int seed, int round, Target target, int game);
  void UnderdogPoints(int game, int round, Target target);
  void ConfidencePoints(int game, int round, Target target);
  qint32& Column(pool::PointKind kind, Target target) {
    return target == WON ? score_.Won[kind] : score_.Possible[kind];
  }

  // Game scorers.
  bool IsCorrectPick(int pick, int result, int region);
  bool SurvivorTeamUsedBefore(const QString& team) const;
  void MarkPickAlive(int pick, int game);
  void ScoreRoundGame(int round, int game);
  void ScoreRegionFinal(int region);
  void ScoreSemifinalViaRegion(int region);
  void ScoreFinalViaRegion(int region);
  // Whether the player's semifinal or final pick by way of the region goes his way in the
  // game's result.
  bool SemifinalSucceeds(int region, int result);
  bool FinalSucceeds(int region, int result) const;
  // The semifinal and final picks by way of a region whose final is open.
  void OpenSemifinal(int region);
  void OpenFinal(int region);

  void PossiblePoints();
  // earned, where given, receives the columns as counted before the adjustment and the floor.
  void Adjust(KindColumns& columns, bool wonPass, KindColumns* earned = nullptr);
  void CountCorrect();

  const pool::PlayerTable& players_;
  const PoolRules& r_;
  bracket::GameSeedTables& t_;
  State& out_;
  const bool summary_;
  bool seasonOfHeadToHead_ = false;
  bool projected_ = false;
  Regime regime_ = Regime::Plain;

  int player_ = 0;
  const qint16* picks_ = nullptr;
  const qint16* confidence_ = nullptr;
  PlayerScore score_;
  KindColumns rawWon_{};
  // Work values of the best-periods rule, from the won pass.
  bool bestPeriodsApplied_ = false;
  bool currentPeriodKept_ = false;
  int bestPeriodsGames_ = 0;
  int bestPeriodsCorrect_ = 0;
  bool inPass_ = false;
  std::array<bool, 64> wonAwarded_{};
  std::array<KindColumns, 64> wonAmounts_{};
  std::vector<qint64> periodTotals_;
  std::vector<int> periodNumbers_;
};

PlayerScore PlayerScorer::Score(int player) {
  player_ = player;
  picks_ = players_.PlayersPicks.Row(player);
  confidence_ = players_.PlayersConfidence.Row(player);
  score_ = PlayerScore{};
  wonAwarded_.fill(false);
  inPass_ = true;
  bestPeriodsApplied_ = currentPeriodKept_ = false;
  bestPeriodsGames_ = bestPeriodsCorrect_ = 0;
  t_.ClearPlayer();
  if (summary_) {
    out_.SummaryStandardPoints.fill(0);
    out_.SummarySeedPoints.fill(0);
    out_.SummaryUnderdogPoints.fill(0);
    out_.SummaryConfidencePoints.fill(0);
  }

  PickedTeamSeeds();
  PickUnderdogFlags();
  for (int game = 1; game <= 32; ++game) ScoreRoundGame(1, game);
  for (int game = 33; game <= 48; ++game) ScoreRoundGame(2, game);
  for (int game = 49; game <= 56; ++game) ScoreRoundGame(3, game);
  for (int region = 1; region <= 4; ++region) ScoreRegionFinal(region);

  rawWon_ = score_.Won;
  Adjust(score_.Won, true, &score_.Earned);
  score_.Total = TotalOf(score_.Won);
  PossiblePoints();
  Adjust(score_.Possible, false);
  score_.PossibleTotal = TotalOf(score_.Possible);
  if (projected_) std::swap(score_.Total, score_.PossibleTotal);
  if (r_.Results[63] == bracket::FINAL_FOUR_NOT_PLAYED) score_.Correct[6] = t_.PickAlive[63] == 'Y' ? 2 : 0;
  if (r_.BracketPool) {
    // Columns before the pool's first one carry the counts of the earlier rounds.
    for (int k = 1; k < std::min(r_.FirstColumn(), 6); ++k) {
      score_.Correct[k] = players_.PlayersRBRCorrect(player, k);
    }
  }
  CountCorrect();
  inPass_ = false;
  return score_;
}

void PlayerScorer::PickedTeamSeeds() {
  for (int game = 1; game <= 60; ++game) {
    const int pick = picks_[game];
    // A code that is no position names no team, so no seed.
    t_.PickSeed[game] = bracket::IsPosition(pick) ? r_.SlotSeeds[bracket::SlotOf(kShape.Of[game].Region, pick)] : kNoSeed;
  }
  // The semifinals and the final follow the player's own side picks; a pick of no side
  // leaves the entry at 0.
  const int p61 = picks_[61], p62 = picks_[62], p63 = picks_[63];
  if (p61 == 0 || p61 == 1) {
    t_.PickSeed[61] = t_.PickSeed[57 + p61];
    if (p63 == 0) t_.PickSeed[63] = t_.PickSeed[57 + p61];
  }
  if (p62 == 0 || p62 == 1) {
    t_.PickSeed[62] = t_.PickSeed[59 + p62];
    if (p63 == 1) t_.PickSeed[63] = t_.PickSeed[59 + p62];
  }
}

void PlayerScorer::PickUnderdogFlags() {
  for (int game = 1; game <= 32; ++game) {
    const qint16 seed = t_.PickSeed[game];
    if (seed == kNoSeed) {
      t_.PickUnderdogSide[game] = 'N';
      continue;
    }
    const qint16 s1 = r_.SlotSeeds[2 * game - 1];
    const qint16 s2 = r_.SlotSeeds[2 * game];
    if (seed == s1) {
      t_.PickUnderdogSide[game] = s1 > s2 ? '1' : 'N';
      if (s1 > s2) t_.PickSeedGap[game] = static_cast<qint16>(s1 - s2);
    } else if (seed == s2) {
      t_.PickUnderdogSide[game] = s2 > s1 ? '2' : 'N';
      if (s2 > s1) t_.PickSeedGap[game] = static_cast<qint16>(s2 - s1);
    }
  }
  for (int game = 33; game <= 63; ++game) {
    const qint16 seed = t_.PickSeed[game];
    if (seed == kNoSeed) {
      t_.PickUnderdogSide[game] = 'N';
      continue;
    }
    const qint16 s1 = t_.PickSeed[kShape.Of[game].Upper];
    const qint16 s2 = t_.PickSeed[kShape.Of[game].Lower];
    t_.PickUnderdogSide[game] = 'N';
    if (s2 < s1 && seed == s1) {
      t_.PickUnderdogSide[game] = '1';
      t_.PickSeedGap[game] = static_cast<qint16>(s1 - s2);
    } else if (s1 < s2 && seed == s2) {
      t_.PickUnderdogSide[game] = '2';
      t_.PickSeedGap[game] = static_cast<qint16>(s2 - s1);
    }
  }
}

void PlayerScorer::Award(int game, int round, Target target) {
  // A pick that won is worth as much in the possible columns: within one player's pass the
  // walk reuses its amounts.
  KindColumns& amount = wonAmounts_[static_cast<size_t>(game)];
  if (target == POSSIBLE && inPass_ && wonAwarded_[static_cast<size_t>(game)]) {
    for (int kind = 0; kind < 4; ++kind) score_.Possible[kind] += amount[kind];
    return;
  }
  const KindColumns before = score_.Won;
  StandardPoints(r_.RoundPoints[round], target, game);
  SeedPoints(t_.PickSeed[game], round, target, game);
  UnderdogPoints(game, round, target);
  ConfidencePoints(game, round, target);
  if (target == WON && inPass_) {
    for (int kind = 0; kind < 4; ++kind) amount[kind] = score_.Won[kind] - before[kind];
    wonAwarded_[static_cast<size_t>(game)] = true;
  }
}

void PlayerScorer::StandardPoints(int points, Target target, int game) {
  if (r_.StandardScoring) Column(pool::kStandardPoints, target) += points;
  // The summary shows the round's points even with standard scoring off.
  if (summary_ && target == WON) out_.SummaryStandardPoints[game] = points;
}

void PlayerScorer::SeedPoints(int seed, int round, Target target, int game) {
  if (seed == kNoSeed) return;
  qint32& column = Column(pool::kSeedPoints, target);
  const qint32 before = column;
  if (r_.SeedScoring) {
    const bool inRound = round >= 1 && round <= 6;
    const int w = inRound ? r_.Seedplier[round] : 0;
    const int rp = inRound ? r_.RoundPoints[round] : 0;
    // A seed outside 1..99 has no seed factor.
    const int f = seed >= 1 && seed <= 99 ? r_.SeedFactor[seed] : 0;
    switch (r_.SeedScoringType) {
      case 0: column += seed; break;
      case 1: column += seed * w; break;
      case 2: column += seed + w; break;
      case 3: column += inRound ? seed * rp : 0; break;
      case 4: column += inRound ? seed + rp : 0; break;
      case 5: column += f; break;
      case 6: column += f * w; break;
      case 7: column += f + w; break;
      case 8: column += inRound ? f * rp : 0; break;
      case 9: column += inRound ? f + rp : 0; break;
      case 10: column += seed * f; break;
      case 11: column += seed + f; break;
      default: break;
    }
  }
  if (summary_ && target == WON) out_.SummarySeedPoints[game] = column - before;
}

void PlayerScorer::UnderdogPoints(int game, int round, Target target) {
  if (!r_.UnderdogScoring) return;
  const char side = t_.UnderdogSide[game];
  const char pickSide = t_.PickUnderdogSide[game];
  if (side == 'N' || (pickSide != '1' && pickSide != '2') || (side != pickSide && side != '3')) return;
  if (r_.UnderdogSeedCriteria == QLatin1Char('M') && t_.PickSeed[game] < r_.MinSeed) return;
  const bool inRound = round >= 1 && round <= 6;
  if (inRound && r_.UnderdogRoundOff[round]) return;
  int amount = 0;
  if (r_.UnderdogScoringType == QLatin1Char('R')) {
    amount = inRound ? r_.UnderdogRoundPoints[round] : 0;
  } else if (r_.UnderdogSeedScoringType == QLatin1Char('P')) {
    amount = t_.PickSeedGap[game];
  } else {
    amount = pickSide == '1' ? t_.Side1SeedGap[game] : t_.Side2SeedGap[game];
  }
  qint32& column = Column(pool::kUnderdogPoints, target);
  const qint32 before = column;
  column += amount;
  if (summary_ && target == WON) out_.SummaryUnderdogPoints[game] = column - before;
}

void PlayerScorer::ConfidencePoints(int game, int round, Target target) {
  // The slot is the game's place in the first round of the bracket size; outside 1..32 it
  // holds nothing.
  const int slot = game - (64 - r_.NumberOfTeams);
  qint32& column = Column(pool::kConfidencePoints, target);
  const qint32 before = column;
  if (r_.ConfidenceScoring && slot >= 1 && slot <= pool::kConfidenceSlots) column += confidence_[slot];
  if (summary_ && target == WON) out_.SummaryConfidencePoints[game] = static_cast<qint16>(column - before);
}

bool PlayerScorer::SurvivorTeamUsedBefore(const QString& team) const {
  const int row = player_;
  return bracket::SurvivorTeamUsedBefore(
      team, [this, row](int period) { return players_.PlayersSurvivorPicks.Get(row, period); }, r_.Survivor);
}

bool PlayerScorer::IsCorrectPick(int pick, int result, int region) {
  if (pick == bracket::GAME_NOT_PLAYED) return false;
  if (!r_.SurvivorPool) {
    return result == pick || (result == bracket::GAME_TIE && r_.TieGameAction == QLatin1Char('W'));
  }
  if (!bracket::SurvivorPickSucceeds(pick, result, result == bracket::GAME_TIE, r_.Survivor)) return false;
  // The team judged is always the pick's own, named through the game's region.
  const QString team = bracket::IsPosition(pick) && region >= 1 ? r_.ShortNames[16 * (region - 1) + pick] : QString();
  return !SurvivorTeamUsedBefore(team);
}

void PlayerScorer::MarkPickAlive(int pick, int game) {
  int feeder = 0;
  if (game >= 33 && game <= 60) {
    const GameShape& g = kShape.Of[static_cast<size_t>(game)];
    if (pick < g.Low || pick > g.High) return;
    feeder = pick < g.Middle ? g.Upper : g.Lower;
  } else if (game == 61 || game == 62) {
    if (pick != 0 && pick != 1) return;
    feeder = (game == 61 ? 57 : 59) + pick;
  } else if (game == 63) {
    feeder = pick == 1 ? 61 : 62;
  } else {
    return;
  }
  if (t_.PickAlive[feeder] == 'Y') t_.PickAlive[game] = 'Y';
}

void PlayerScorer::ScoreRoundGame(int round, int game) {
  const int result = r_.Results[game];
  const int pick = picks_[game];
  if (result == bracket::GAME_NOT_PLAYED) {
    if (round == 1) {
      if (bracket::IsPosition(pick)) t_.PickAlive[game] = 'Y';
    } else {
      MarkPickAlive(pick, game);
    }
    return;
  }
  // A bye game of the bracket size's first round earns nothing and counts neither way.
  const int region = kShape.Of[game].Region;
  const bool byeTest = round == 1 || (round == 2 && r_.NumberOfTeams <= 32) || (round == 3 && r_.NumberOfTeams <= 16);
  if (byeTest && bracket::IsPosition(result) && r_.ByeSlot[bracket::SlotOf(region, result)]) {
    t_.PickAlive[game] = 'Y';
    t_.ByeGame[game] = 'Y';
    return;
  }
  if (!IsCorrectPick(pick, result, region)) return;
  t_.PickAlive[game] = 'Y';
  // A preset game before the pool's first round earns nothing.
  const bool earns = round == 1 ? r_.NumberOfTeams == 64 : r_.NumberOfTeams >= (round == 2 ? 32 : 16);
  if (!earns) return;
  Award(game, round, WON);
  ++score_.Correct[round];
}

// Regions 1 and 2 reach the final through semifinal 61 (sides 0 and 1) and the final's
// upper side; regions 3 and 4 through 62 and the lower side. The final's alive mark
// names its sides 1 (upper) and 2 (lower).
struct ChainOf {
  int semifinal, side, finalSide, aliveCode;
};
constexpr ChainOf Chain(int region) {
  return {region <= 2 ? 61 : 62, (region - 1) % 2, region <= 2 ? 0 : 1, region <= 2 ? 1 : 2};
}

void PlayerScorer::ScoreRegionFinal(int region) {
  const int game = 56 + region;
  const int result = r_.Results[game];
  const int pick = picks_[game];
  if (result == bracket::GAME_NOT_PLAYED) {
    MarkPickAlive(pick, game);
    OpenSemifinal(region);
    return;
  }
  if (r_.NumberOfTeams <= 8 && bracket::IsPosition(result) && r_.ByeSlot[bracket::SlotOf(region, result)]) {
    t_.PickAlive[game] = 'Y';
    t_.ByeGame[game] = 'Y';
    return;
  }
  if (!IsCorrectPick(pick, result, region)) return;  // a wrong pick ends the chain here
  t_.PickAlive[game] = 'Y';
  if (r_.NumberOfTeams >= 8) {
    Award(game, 4, WON);
    ++score_.Correct[4];
  }
  ScoreSemifinalViaRegion(region);
}

bool PlayerScorer::SemifinalSucceeds(int region, int result) {
  const ChainOf chain = Chain(region);
  const bool tie = result == bracket::FINAL_FOUR_TIE;
  if (!r_.SurvivorPool) return result == chain.side || (tie && r_.TieGameAction == QLatin1Char('W'));
  const bool decided = result == 0 || result == 1 || tie;
  if (!decided || !bracket::SurvivorPickSucceeds(chain.side, result, tie, r_.Survivor)) return false;
  const int code = picks_[56 + region];
  const QString team = bracket::IsPosition(code) ? r_.ShortNames[16 * (region - 1) + code] : QString();
  return !SurvivorTeamUsedBefore(team);
}

bool PlayerScorer::FinalSucceeds(int region, int result) const {
  return result == Chain(region).finalSide || (result == bracket::FINAL_FOUR_TIE && r_.TieGameAction == QLatin1Char('W'));
}

void PlayerScorer::OpenSemifinal(int region) {
  const ChainOf chain = Chain(region);
  if (picks_[chain.semifinal] != chain.side) return;
  // Each later game is judged on its own result: a pick its result went against is lost
  // whatever the open game before it brings.
  const int result = r_.Results[chain.semifinal];
  if (result != bracket::FINAL_FOUR_NOT_PLAYED && !SemifinalSucceeds(region, result)) return;
  MarkPickAlive(chain.side, chain.semifinal);
  OpenFinal(region);
}

void PlayerScorer::OpenFinal(int region) {
  const ChainOf chain = Chain(region);
  if (picks_[63] != chain.finalSide) return;
  const int result = r_.Results[63];
  if (result != bracket::FINAL_FOUR_NOT_PLAYED && !FinalSucceeds(region, result)) return;
  MarkPickAlive(chain.aliveCode, 63);
}

void PlayerScorer::ScoreSemifinalViaRegion(int region) {
  const ChainOf chain = Chain(region);
  const int game = chain.semifinal;
  if (picks_[game] != chain.side) return;
  const int result = r_.Results[game];
  if (result == bracket::FINAL_FOUR_NOT_PLAYED) {
    MarkPickAlive(chain.side, game);
    OpenFinal(region);
    return;
  }
  if (!SemifinalSucceeds(region, result)) return;
  t_.PickAlive[game] = 'Y';
  if (r_.NumberOfTeams >= 4) {
    Award(game, 5, WON);
    ++score_.Correct[5];
  }
  ScoreFinalViaRegion(region);
}

void PlayerScorer::ScoreFinalViaRegion(int region) {
  const ChainOf chain = Chain(region);
  if (picks_[63] != chain.finalSide) return;
  const int result = r_.Results[63];
  if (result == bracket::FINAL_FOUR_NOT_PLAYED) {
    MarkPickAlive(chain.aliveCode, 63);
    return;
  }
  if (!FinalSucceeds(region, result)) return;
  t_.PickAlive[63] = 'Y';
  Award(63, 6, WON);
  ++score_.Correct[6];
}

void PlayerScorer::PossiblePoints() {
  // Column: its games, the smallest bracket that plays it, whether bye games are skipped.
  constexpr struct {
    int first, last, minSize;
    bool byeSkipped;
  } kColumns[] = {{1, 32, 64, true},  {33, 48, 32, true}, {49, 56, 16, true},
                  {57, 60, 8, true},  {61, 62, 4, false}, {63, 63, 2, false}};
  for (int column = 1; column <= 6; ++column) {
    const auto& c = kColumns[column - 1];
    if (r_.NumberOfTeams >= c.minSize) {
      for (int game = c.first; game <= c.last; ++game) {
        if (t_.PickAlive[game] == 'Y' && !(c.byeSkipped && t_.ByeGame[game] == 'Y')) Award(game, column, POSSIBLE);
      }
    }
    if (column == 6) break;
    // A next-column pick whose both feeders are dead cannot win.
    for (int game = c.first; game < c.last; game += 2) {
      char& next = t_.PickAlive[static_cast<size_t>(bracket::NextGame(game))];
      const bool dead = (t_.PickAlive[game] != 'Y') & (t_.PickAlive[game + 1] != 'Y');
      next = dead ? 'N' : next;
    }
  }
}

void PlayerScorer::Adjust(KindColumns& columns, bool wonPass, KindColumns* earned) {
  const int row = player_;
  const qint32* adjust = players_.PlayersPointAdjust.Row(row);
  if (regime_ == Regime::Plain || regime_ == Regime::SoFar) {
    const qint32* soFar = players_.PlayersRBRPoints.Row(row);
    for (int kind = 0; kind < 4; ++kind) {
      const qint64 counted = qint64{columns[kind]} + (regime_ == Regime::SoFar ? soFar[kind] : 0);
      if (earned) (*earned)[kind] = HeldToLong(counted);
      columns[kind] = HeldToLong(std::max<qint64>(counted + adjust[kind], 0));
    }
    return;
  }

  // Best periods: the earlier periods and the current one ranked by total; the highest
  // UseTopPicksCount of them count, and no floor applies.
  const int current = r_.SeasonCounter + 1;
  periodTotals_[0] = -1;  // sentinel, sorts first
  periodNumbers_[0] = 0;
  for (int p = 1; p < current; ++p) {
    qint64 total = 0;
    for (int kind = 0; kind < 4; ++kind) total += players_.PlayersSeasonPoints[kind](row, p);
    periodTotals_[p] = total;
    periodNumbers_[p] = p;
  }
  periodTotals_[current] = qint64{columns[0]} + columns[1] + columns[2] + columns[3];
  periodNumbers_[current] = current;
  core::ShellSortParallel(periodTotals_, periodNumbers_);

  std::array<qint64, 4> kept{};
  int games = 0;
  int correct = 0;
  bool currentKept = false;
  const int count = std::clamp(r_.UseTopPicksCount, 0, current);
  for (int i = current; i > current - count; --i) {
    const int p = periodNumbers_[static_cast<size_t>(i)];
    if (p == current) {
      for (int kind = 0; kind < 4; ++kind) kept[kind] += columns[kind];
      games += out_.CurrentPeriodGames;
      currentKept = true;
    } else if (p >= 1) {
      for (int kind = 0; kind < 4; ++kind) kept[kind] += players_.PlayersSeasonPoints[kind](row, p);
      games += r_.SeasonGamesPlayedSoFar[p];
      correct += players_.PlayersSeasonCorrect(row, p);
    }
  }
  for (int kind = 0; kind < 4; ++kind) {
    if (earned) (*earned)[kind] = HeldToLong(kept[kind]);
    columns[kind] = HeldToLong(kept[kind] + adjust[kind]);
  }
  if (wonPass) {
    bestPeriodsApplied_ = true;
    bestPeriodsGames_ = games;
    bestPeriodsCorrect_ = correct;
    currentPeriodKept_ = currentKept;
  }
}

void PlayerScorer::CountCorrect() {
  const auto& c = score_.Correct;
  int correct = 0;
  if (r_.BracketPool) {
    correct = c[1] + c[2] + c[3] + c[4] + c[5];
  } else {
    const int column = r_.FirstColumn();
    correct = column <= 5 ? c[column] : 0;
  }
  if (c[6] == 1) ++correct;
  int decided = out_.CompletedGames;
  if (seasonOfHeadToHead_) {
    if (bestPeriodsApplied_) {
      decided = bestPeriodsGames_;
      correct = currentPeriodKept_ ? correct + bestPeriodsCorrect_ : bestPeriodsCorrect_;
    } else {
      correct += players_.PlayersRBRCorrect(player_, 1);
    }
  }
  score_.CorrectCount = correct;
  score_.Decided = decided;
  score_.PickPercent = decided != 0 ? static_cast<float>(static_cast<double>(correct) / decided) : 0.0f;
}

// The win-loss texts already made, padded to the column's width, so that most players'
// text is a shared copy.
// Below twice this many players a standings run scores them on one thread.
constexpr int kPlayersPerScoringThread = 256;

class WinLossTexts {
 public:
  const QString& Of(int correct, int decided) {
    const qint64 key = (qint64{correct} << 32) | static_cast<quint32>(decided);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
      const QString text = decided != 0 ? QStringLiteral("%1-%2").arg(correct).arg(decided - correct)
                                        : QStringLiteral("0-0");
      it = texts_.insert(key, text.leftJustified(kWidth));
    }
    return *it;
  }

 private:
  static constexpr int kWidth = 10;
  QHash<qint64, QString> texts_;
};

KindColumns PlayerScorer::AwardOf(int game, int round, char underdogSide, qint16 side1Gap, qint16 side2Gap) {
  const char side = t_.UnderdogSide[game];
  const qint16 gap1 = t_.Side1SeedGap[game];
  const qint16 gap2 = t_.Side2SeedGap[game];
  t_.UnderdogSide[game] = underdogSide;
  t_.Side1SeedGap[game] = side1Gap;
  t_.Side2SeedGap[game] = side2Gap;
  const KindColumns won = score_.Won;
  score_.Won = {};
  Award(game, round, WON);
  const KindColumns award = score_.Won;
  score_.Won = won;
  t_.UnderdogSide[game] = side;
  t_.Side1SeedGap[game] = gap1;
  t_.Side2SeedGap[game] = gap2;
  return award;
}

bool PlayerScorer::FlooredOffsets(int player, std::array<qint64, 4>& offsets) const {
  if (regime_ == Regime::BestPeriods) return false;
  const qint32* adjust = players_.PlayersPointAdjust.Row(player);
  const qint32* soFar = players_.PlayersRBRPoints.Row(player);
  for (int kind = 0; kind < 4; ++kind) {
    offsets[static_cast<size_t>(kind)] = qint64{adjust[kind]} + (regime_ == Regime::SoFar ? soFar[kind] : 0);
  }
  return true;
}

qint32 PlayerScorer::AdjustedTotal(int player, KindColumns won) {
  player_ = player;
  Adjust(won, true);
  return TotalOf(won);
}

void Store(pool::PlayerScoreTable& table, int row, const PlayerScore& s, WinLossTexts& winLoss) {
  table.SeedPoints[row] = s.Won[pool::kSeedPoints];
  table.UnderdogPoints[row] = s.Won[pool::kUnderdogPoints];
  table.StandardPoints[row] = s.Won[pool::kStandardPoints];
  table.ConfidencePoints[row] = s.Won[pool::kConfidencePoints];
  table.TotalPoints[row] = s.Total;
  table.PossiblePoints(row, POSSIBLE_STANDARD) = s.Possible[pool::kStandardPoints];
  table.PossiblePoints(row, POSSIBLE_SEED) = s.Possible[pool::kSeedPoints];
  table.PossiblePoints(row, POSSIBLE_UNDERDOG) = s.Possible[pool::kUnderdogPoints];
  table.PossiblePoints(row, POSSIBLE_CONFIDENCE) = s.Possible[pool::kConfidencePoints];
  table.PossiblePoints(row, POSSIBLE_TOTAL) = s.PossibleTotal;
  for (int k = 1; k <= 6; ++k) table.CorrectPicks(row, k) = s.Correct[k];
  for (int kind = 0; kind < 4; ++kind) table.EarnedPoints(row, kind) = s.Earned[kind];
  table.PickPercentage[row] = s.PickPercent;
  // Most scenarios of a run leave most players' records as they were: a cell that holds
  // the text already is not stored again.
  const QString& wonLost = winLoss.Of(s.CorrectCount, s.Decided);
  if (table.WonLost[row] != wonLost) table.WonLost.Set(row, wonLost);
}

}  // namespace pass_detail
using namespace pass_detail;

bool ScorePlayers(pool::State& pool, const PoolRules& rules, State& out, RunControl& control) {
  const bool all = out.CalcScope == QLatin1String("G");
  const int first = all ? 1 : out.CalcPlayer;
  const int last = all ? pool.PlayerCount : out.CalcPlayer;
  if (pool.PlayerScores.Rows() < pool.PlayerCount + 1) pool.PlayerScores.Resize(pool.PlayerCount + 1);
  if (first < 1 || last > pool.PlayerCount || pool.Players.Rows() <= last) return true;

  control.BarRange(core::BAR_POINTS, pool.PlayerCount);
  // A large pool's players are scored by several threads, each with a scorer and seed tables
  // of its own; this thread takes the last share, so that its tables (the run's own) are
  // left with the last player's picks, as a pass over all players leaves them.
  const int count = last - first + 1;
  const int threads = all && count >= kPlayersPerScoringThread * 2
                          ? std::clamp(count / kPlayersPerScoringThread, 1, core::StepThreads())
                          : 1;
  const int share = (count + threads - 1) / threads;
  std::atomic<bool> stopped{false};
  core::RunOnThreads(threads, [&](int t) {
    if (t > 0) {
      const int begin = first + (t - 1) * share;
      const int end = std::min(last + 1, begin + share);
      State own;
      own.StandingsKind = out.StandingsKind;
      own.CompletedGames = out.CompletedGames;
      own.CurrentPeriodGames = out.CurrentPeriodGames;
      own.GameSeedTables = out.GameSeedTables;
      PlayerScorer scorer(pool, rules, own, false);
      WinLossTexts winLoss;
      for (int player = begin; player < end && !stopped.load(std::memory_order_relaxed); ++player) {
        Store(pool.PlayerScores, player, scorer.Score(player), winLoss);
      }
      return;
    }
    PlayerScorer scorer(pool, rules, out, !all);
    WinLossTexts winLoss;
    for (int player = first + (threads - 1) * share; player <= last; ++player) {
      if (control.Poll()) {
        stopped = true;
        break;
      }
      Store(pool.PlayerScores, player, scorer.Score(player), winLoss);
      control.BarValue(core::BAR_POINTS, player, player == last);
    }
  });
  return !stopped;
}

struct GameScorer::Impl {
  Impl(const pool::State& pool, const PoolRules& rules, State& scratch) : scorer(pool, rules, scratch, false) {}
  PlayerScorer scorer;
};

GameScorer::GameScorer(const pool::State& pool, const PoolRules& rules, State& scratch) {
  scratch.StandingsKind = QStringLiteral("C");
  const CompletedGameCounts games = CountCompletedGames(pool, rules, scratch.StandingsKind);
  scratch.CompletedGames = games.CompletedGames;
  scratch.CurrentPeriodGames = games.CurrentPeriodGames;
  scratch.GameSeedTables.ClearPoolWide();
  bracket::BuildSeedTables(rules.Results, rules.SlotSeeds, scratch.GameSeedTables);
  FindGameUnderdogs(scratch.GameSeedTables);
  impl_ = std::make_unique<Impl>(pool, rules, scratch);
}

GameScorer::~GameScorer() = default;

GameScorer::Base GameScorer::Score(int player) {
  const PlayerScore score = impl_->scorer.Score(player);
  Base base;
  base.Won = impl_->scorer.RawWon();
  base.Correct = score.Correct;
  return base;
}

GameScorer::Points GameScorer::Award(int game, int round, char underdogSide, qint16 side1Gap, qint16 side2Gap) {
  return impl_->scorer.AwardOf(game, round, underdogSide, side1Gap, side2Gap);
}

bool GameScorer::FlooredOffsets(int player, std::array<qint64, 4>& offsets) const {
  return impl_->scorer.FlooredOffsets(player, offsets);
}

qint32 GameScorer::AdjustedTotal(int player, const Points& won) { return impl_->scorer.AdjustedTotal(player, won); }

int GameConfidencePoints(const pool::State& pool, int game, int player) {
  if (pool.Setup.Text(u"ConfidenceScoring").trimmed() == QLatin1String("N")) return -1;
  const int size = pool.Setup.NumberOfTeams();
  if (game < 64 - size + 1) return -1;
  const int slot = game - (64 - size);
  if (slot > pool.Setup.NumberOfTeamsPlaying() / 2.0) return -1;
  if (slot < 1 || slot > pool::kConfidenceSlots || player < 0 || player >= pool.Players.Rows()) return -1;
  return pool.Players.PlayersConfidence(player, slot);
}

}  // namespace scoring
