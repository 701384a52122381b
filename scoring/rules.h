#pragma once
// The pool's scoring settings and results, decoded once per standings run into plain
// values so that the per-player loops read no record by name.
#include <QChar>
#include <QString>
#include <array>
#include <span>

#include "bracket/survivor.h"
#include "pool/state.h"

namespace scoring {

struct PoolRules {
  bool BracketPool = true;  // BracketOrHeadToHead "B"; any other format is head-to-head
  int NumberOfTeams = 64;
  int NumberOfTeamsPlaying = 64;
  bool UsePointSpreads = false;
  QChar TieGameAction = QLatin1Char('P');

  std::array<int, 7> RoundPoints{};  // [1..6] First_Round_Points .. Sixth_Round_Points
  bool StandardScoring = false;
  bool SeedScoring = false;
  int SeedScoringType = 0;
  std::array<int, 7> Seedplier{};     // [1..6]
  std::array<int, 100> SeedFactor{};  // [1..99]
  bool UnderdogScoring = false;
  QChar UnderdogScoringType = QLatin1Char('R');
  QChar UnderdogSeedScoringType = QLatin1Char('P');
  QChar UnderdogSeedCriteria = QLatin1Char('A');
  int MinSeed = 0;
  std::array<bool, 7> UnderdogRoundOff{};     // [1..6]: UnderdogR<k> is "N"
  std::array<int, 7> UnderdogRoundPoints{};   // [1..6]
  bool ConfidenceScoring = false;

  QString UseTopPicks;
  int UseTopPicksCount = 0;
  int SeasonCounter = 0;                          // earlier periods of the season, 0..99
  std::array<int, 100> SeasonGamesPlayedSoFar{};  // [1..99]
  int GamesPlayedSoFar = 0;

  int BreakTies = 0;
  int BreakTiesType = 0;
  int BreakTiesIfBreakerUnknown = 0;
  std::array<int, 4> TieBreak{};  // [1..3]
  bool OverIsOut = false;
  int ChampionshipPoints = 0;

  bool SurvivorPool = false;
  bracket::SurvivorRules Survivor;

  qint32 ContestID = 0;
  qint32 TopPlayerCount = 0;
  int TopPlayerField = 0;
  bool ContestServerMode = false;

  // Results of games 1..63 as they are judged (bracket::JudgedResult): against the spread
  // when the pool uses spreads. A tie worked out from scores in games 61..63 (17) reads as
  // that game's tie code 3.
  std::array<qint16, 64> Results{};
  std::array<qint16, 65> SlotSeeds{};    // [1..64], 999 without a seed
  std::array<bool, 65> ByeSlot{};        // [1..64]
  std::array<QString, 65> SlotNames;     // [1..64], trailing blanks removed
  std::array<QString, 64> ShortNames;    // by team number 0..63, trimmed

  // The bracket column of the pool's first round: 64 teams 1 .. 2 teams 6.
  int FirstColumn() const;
};

PoolRules DecodeRules(const pool::State& pool);
// Drops the rules DecodeRules keeps from its last decodes on this thread.
void ForgetDecodedRules();

// Brings the results of the given games up to the pairings record in rules decoded from
// the same records earlier: the scenarios change those results and nothing else, so their
// run decodes the records once.
void RereadResults(PoolRules& rules, const pool::PairingsRecord& pairings, std::span<const int> games);

}  // namespace scoring
