#pragma once
// Survivor pools: each player picks one team per period (to win, or in a loser pool to
// lose); a failed pick is a miss and a player is out after a set number of misses. The
// picks of the current period are the player's ordinary picks in the first-round games of
// the pool's bracket size; earlier periods' picks are kept per player.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "pool/state.h"

namespace bracket {

// The survivor settings of a pool.
struct SurvivorRules {
  QChar WinnerOrLoser = QLatin1Char('W');  // 'W' players pick a winner, 'L' a loser
  QChar TieGameAction = QLatin1Char('P');  // 'W' a tie counts as a win, 'L' as a loss
  bool DuplicatesAllowed = false;
  bool MissedCountAsLoss = true;
  int EliminationAfter = 1;
  int SeasonTimes = 0;

  static SurvivorRules Of(const pool::SetupRecord& setup);
};

// Whether a pick of a decided game succeeds under the survivor rule, before the check for
// a team used in an earlier period. A tie succeeds only when the pool's tie action and the
// kind of pick agree (both "W" or both "L").
bool SurvivorPickSucceeds(int pick, int result, bool tie, const SurvivorRules& rules);

// True when duplicates are not allowed and the team (its short name) is among the
// player's picks of periods 1..SeasonTimes; compared trimmed and in capitals. An empty
// team was never used.
using EarlierPickOf = std::function<QString(int period)>;
bool SurvivorTeamUsedBefore(const QString& team, const EarlierPickOf& earlierPick, const SurvivorRules& rules);

// What the judging of one player needs of that player.
struct SurvivorPlayer {
  QString PlayerID;
  const qint16* Picks = nullptr;  // game g at [g]
  int SurvivorMisses = 0;
  EarlierPickOf SurvivorPick;     // the stored pick of period 1..99
};

// Row 1..PlayerCount of the pool's player table.
SurvivorPlayer SurvivorPlayerOf(const pool::State& pool, int row);

// The pool as the judging reads it, taken once for all players.
struct SurvivorContext {
  SurvivorRules Rules;
  int NumberOfTeams = 64;
  std::array<qint16, 64> Results{};    // against the spread when the pool uses spreads
  std::array<QString, 64> ShortNames;  // by team number 0..63, trimmed
  std::array<bool, 65> ByeSlot{};
  double RoundsCompleted = 0;

  static SurvivorContext Of(const pool::State& pool);
  // The same with the short names and bye slots given: they follow from the pairings' names
  // alone, which a caller judging the same pool under many results has taken once.
  static SurvivorContext Of(const pool::State& pool, const std::array<QString, 64>& shortNames,
                            const std::array<bool, 65>& byeSlot);
  // The short name of a team number 0..63; "" for any other number.
  QString ShortName(int team) const { return team >= 0 && team <= 63 ? ShortNames[team] : QString(); }
};

// One player's current period.
struct SurvivorEvaluation {
  int PickCount = 0;
  QString SurvivorTeam;    // short name of the last pick found, "" without one
  QString SurvivorStatus;  // "W", "L" (lost or missed), "?" undecided, "" no pick and no loss
  bool SurvivorTeamRepeated = false;
  bool SurvivorEliminated = false;
  bool SurvivorEliminatedNow = false;
};

SurvivorEvaluation EvaluateSurvivorPicks(const SurvivorContext& pool, const SurvivorPlayer& player);

// Judges every player's current period into the pool's SurvivorTable (rows
// 1..PlayerCount). Refuses, with its message and false, a pool without team short names
// (table untouched) and, unless tolerateMultiple, the first player with more than one
// pick (that row and the later ones stay empty); a tolerated player gets "XXX" and "?".
bool BuildSurvivorPickTable(bool tolerateMultiple, pool::State& pool);
// The same with the pool as the judging reads it taken by the caller (SurvivorContext::Of).
bool BuildSurvivorPickTable(bool tolerateMultiple, pool::State& pool, const SurvivorContext& context);

}  // namespace bracket
