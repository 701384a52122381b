#pragma once
// Program-wide state of the open pool: its four records. The one PlayerRecord is also the
// buffer through which players pass between the file and the player table.
#include <QString>
#include <array>

#include "pool/playertable.h"
#include "pool/records.h"

namespace pool {

struct State {
  SetupRecord Setup;
  PairingsRecord Pairings;
  ReportRecord Report;
  PlayerRecord Player;

  // The player table and the score columns sized with it.
  PlayerTable Players;
  PlayerScoreTable PlayerScores;
  int PlayerCount = 0;
  int CurrentPlayer = 0;  // the row the copies and the merge address

  // The real results while the scenario engine overwrites the live ones.
  std::array<qint16, kResultBlockSize> SavedResults{};
  int FinalsScenarioCount = 0;
  int DecidedSemifinal = 0;

  struct SurvivorTable SurvivorTable;
  // Kept by the set-up wizard while it writes a second-chance or repick pool.
  bool RepickMode = false;
  int PriorTeamsPlaying = 0;
};

State& state();

// A member of the setup, report or pairings record by its name, as stored (numbers in
// decimal); "" when no record has such a member.
QString MemberValue(const State& pool, const QString& name);

// Installs the core's hooks that this library serves: reading pool members by name and
// filling the colour tables.
void InstallPoolServices();

}  // namespace pool
