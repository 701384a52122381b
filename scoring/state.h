#pragma once
// Program-wide state of the standings engine: what a caller sets before a standings run
// (StandingsKind, CalcScope, CalcPlayer, TopPlayersWanted, PendingTieTotal) and every
// table a run leaves for the windows, reports and the scenario engine. The per-player
// scores (PlayerScores) stand in the pool state beside the player table they follow.
#include <QString>
#include <array>
#include <vector>

#include "bracket/seedtables.h"
#include "scoring/scenariotexts.h"
#include "scoring/scenariotypes.h"

namespace scoring {

// One place of the standings, filled by the ordering. The player's texts keep the widths
// the player table gives them, the place (6 characters) and the win-loss text (10) are
// blank-padded; readers trim. The pick texts carry no trailing blanks.
struct StandingsRow {
  QString StandingsPlayerID;
  std::array<QString, 6> StandingsPlayerInfo;        // [1..5]
  std::array<qint32, 4> StandingsPointsByKind{};     // [BY_SEED], [BY_UNDERDOG], [BY_STANDARD], [BY_CONFIDENCE]
  qint32 StandingsTotalPoints = 0;
  qint16 StandingsTieBreakerGuess = 0;
  std::array<float, 4> StandingsTieBreakValues{};    // [1..3]
  QString StandingsPlace;                            // " 2t   ": one leading blank, "t" when shared
  QString StandingsChampion;                         // "None" without a pick of the final
  QString StandingsFinalsTeams;                      // the four regional-final picks, or "No Picks"
  QString StandingsChampionshipTeams;                // the two semifinal picks, or "No Picks"
  std::array<qint16, 6> StandingsRoundPicks{};       // [1..5]: correct picks of bracket columns 1..5
  qint16 StandingsChampionStatus = 0;                // 1 correct, 2 final unplayed and pick alive, 0 else
  std::array<qint32, 5> StandingsPossiblePoints{};   // [POSSIBLE_STANDARD] .. [POSSIBLE_TOTAL]
  float StandingsPickPercentage = 0;
  QString StandingsWinLoss;
  qint16 StandingsPlayerNumber = 0;
};

enum PointsByKind : int { BY_SEED = 0, BY_UNDERDOG = 1, BY_STANDARD = 2, BY_CONFIDENCE = 3 };
// Also the order of the pool state's PlayerScores.PossiblePoints columns.
enum PossibleColumn : int {
  POSSIBLE_STANDARD = 0, POSSIBLE_SEED = 1, POSSIBLE_UNDERDOG = 2, POSSIBLE_CONFIDENCE = 3, POSSIBLE_TOTAL = 4,
};

struct TopPlayerRow {
  QString TopPlace;         // the row's place text, tie mark included
  QString TopName;          // by TopPlayerField: the ID or information field 1..3
  qint32 TopPoints = 0;
  QString TopPlayerNumber;  // the player number for player 2 and up, "" for player 1
};

// How many players picked a slot's team to win a game of each round.
struct TeamPickCountRow {
  QString TeamPickName;
  std::array<qint16, 7> TeamRoundPicks{};  // [1..6]
};

struct ChampionPickRow {
  QString ChampionPickTeams;
  QString ChampionPickCounts;  // right-aligned in five characters
};

struct State {
  // Set by the caller of a standings run.
  QString StandingsKind = QStringLiteral("C");  // "C" current, "P" projected, "A" configurable, "S" season
  QString CalcScope = QStringLiteral("G");      // "G" every player, "I" CalcPlayer only
  int CalcPlayer = 0;
  QString TopPlayersWanted = QStringLiteral("N");
  bool PendingTieTotal = false;  // set by the best-finish calculation
  // A scenario's standings: no place is saved to the contest database.
  bool ScenarioRun = false;

  // Rows 1..PlayerCount of the last all-players run; [0] holds no row.
  std::vector<StandingsRow> StandingsTable;
  // Rows 1..TopPlayerRows; [0] holds no row.
  std::vector<TopPlayerRow> TopPlayersList;
  int TopPlayerRows = 0;

  qint16 CompletedGames = 0;
  qint16 CurrentPeriodGames = 0;
  double TournamentStage = 0;
  bracket::GameSeedTables GameSeedTables;

  // Per-game points of a one-player run (games 1..63).
  std::array<qint32, 64> SummaryStandardPoints{};
  std::array<qint32, 64> SummarySeedPoints{};
  std::array<qint32, 64> SummaryUnderdogPoints{};
  std::array<qint16, 64> SummaryConfidencePoints{};

  // Pick statistics: slots 1..64 ([0] holds nothing).
  std::vector<qint32> TeamPickTally;
  std::vector<TeamPickCountRow> TeamPickCounts;
  // Rows 0..ChampionPickRows - 1.
  std::vector<ChampionPickRow> ChampionPickList;
  int ChampionPickRows = 0;

  // Per player number: the tie ranges of a pending tie-breaker total.
  std::vector<qint16> TieSpread;
  std::vector<QString> TieRangeLow;   // low end of the total that wins the tie
  std::vector<QString> TieRangeText;  // "-" + high end, "-+" without one, "" never

  // What can still happen: one 30-character text per scenario, entries 1..ScenarioCount
  // ([0] unused), each a run of 2-character result codes of the games left.
  ScenarioTexts ScenarioList;
  qint32 ScenarioCount = 0;
  QString CurrentScenario;
  bool ScenariosUnavailable = false;
  int GamesLeftInRound = 0;
  // Rows 1..PlayerCount by player number (a report may reorder them with its list).
  std::vector<BestFinishRow> BestFinishTable;
  bool BestFinishValid = false;

  // Tournament scenarios: names [1..4] / [1..2], descriptions [1..8].
  std::array<QString, 5> RegionChampionName;
  std::array<QString, 3> FinalistName;
  std::array<QString, 9> FinalsScenarioText;
  QString ScenarioChampion;
  QString ScenarioRunnerUp;
  std::array<int, 2> SavedSemifinalResults{2, 2};
  int FinalsScenarioNumber = 0;

  // The player-based reports' list: rows 1..PlayerReportCount, and each player's row.
  std::vector<PlayerReportRow> PlayerReportList;
  int PlayerReportCount = 0;
  std::vector<int> PlayerListPosition;  // by player number
};

State& state();

}  // namespace scoring
