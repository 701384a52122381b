#pragma once
// The rows of the tables that the scenario engine, the tournament scenarios and the
// player report list leave for the reports (held in scoring::State).
#include <QString>
#include <array>

namespace scoring {

inline const QString kPlayedBefore = QStringLiteral("X-PLAYED-X");

// One player's best and worst finish over the scenarios still possible, and the teams to
// root for. Place texts are those of the standings (" 3t   ").
struct BestFinishRow {
  QString BestPlace;
  QString WorstPlace;
  int BestPlaceNumber = 0;   // 0 until a scenario was seen
  int WorstPlaceNumber = 0;  // place number plus the tie spread
  bool BestPlaceTied = false;
  bool WorstPlaceTied = false;
  qint32 BestPoints = 0;
  qint32 WorstPoints = 0;
  QString CurrentPlace;
  qint32 CurrentPoints = 0;
  // Further scenarios with the best place (same number and tie state) since it last improved.
  qint32 BestScenarioExtra = 0;
  // Bracket pools: champion and runner-up of the recorded best scenarios 0..7, the losers
  // of the semifinals [1..2] and of the regional finals [1..4].
  std::array<QString, 8> RootForChampion;
  std::array<QString, 8> RootForRunnerUp;
  std::array<QString, 3> RootForSemifinalLoser;
  std::array<QString, 5> RootForRegionLoser;
  // Head-to-head pools: the winners of the round's open games in recorded scenario k.
  std::array<QString, 8> RootForGames;
  // The tie-breaker total a recorded scenario needs ("120", "120-135", "141-+").
  std::array<QString, 8> RootForTieBreak;
};

// One row of a player-based report's list.
struct PlayerReportRow {
  QString Name;
  std::array<QString, 6> Info;  // [1..5]
  QString Route;
  int SurvivorOutPeriod = 0;
  int SurvivorMisses = 0;
  int PlayerNumber = 0;
};

}  // namespace scoring
