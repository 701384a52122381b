#pragma once
// Program-wide state of the open pool: its four records. The one PlayerRecord is also the
// buffer through which players pass between the file and the player table.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "pool/entrymemory.h"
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
  // How many players Players.PlayerSelected marks.
  int SelectedPlayerCount = 0;
  // "Y" once the Select Players To Print dialog was closed with OK; Player Picks clears it first.
  QString PlayersChosen = QStringLiteral("N");

  // The real results while the scenario engine overwrites the live ones.
  std::array<qint16, kResultBlockSize> SavedResults{};
  int FinalsScenarioCount = 0;
  int DecidedSemifinal = 0;

  struct SurvivorTable SurvivorTable;
  // Kept by the set-up wizard while it writes a second-chance or repick pool.
  bool RepickMode = false;
  int PriorTeamsPlaying = 0;
  // The set-up dialogs' working copy of the six round points, refreshed when a pool is read.
  std::array<int, 6> RoundPoints{};
  // The result of the last player-limit check.
  bool PlayerLimitReached = false;

  // The open pool file and its lifecycle.
  QString PoolFilePath;
  QString PoolChanged = QStringLiteral("N");
  QString SaveCancelled = QStringLiteral("N");
  int PlayersAddedSinceSave = 0;
  QString StartupPhase = QStringLiteral("A");  // "S" while the main window is set up at start-up
  bool PostButtonShown = false;                 // the main window's "Post..." button
  bool TemplatePosting = false;
  bool PostingSecondFile = false;
  bool DatabaseFailed = false;
  bool ContestServerMode = false;  // the pool is a contest server file (ContestServer "Y")
  QString StartupPoolStatus = QStringLiteral("N");
  QString StartupPoolName;
  // The file whose players were cut at PlayerLimit when it was read: saving over it would
  // drop the rest, so that save asks first.
  QString PlayersCutAtLimitPath;
  // The web entries the pool has processed, read and saved with the pool file.
  EntryMemory LoadedEntries;
  // What imports asked to be marked at the sources their entries came from (an FTP entry
  // file deleted, hosted entries marked retrieved, database rows marked processed): done by
  // the next save of this pool, which holds the entries, so that a pool given up unsaved or a
  // program killed leaves them at their source for the next load. A mark replaces a waiting
  // one of the same key ("" never does).
  struct SourceMark {
    QString Key;
    std::function<void()> Carry;
  };
  std::vector<SourceMark> SourceMarks;
};

State& state();

// A member of the setup, report or pairings record by its name, as stored (numbers in
// decimal), an array element as "Member(i)" counted from the array's base; "" when no
// record has such a member.
QString MemberValue(const State& pool, const QString& name);
// Stores a value by the same names; "PoolChanged" is the changed flag. False when no record
// has the member or the value does not fit it.
bool SetMemberValue(State& pool, const QString& name, const QString& value);

// Installs the core's hooks that this library serves: reading and storing pool members by
// name and filling the colour tables.
void InstallPoolServices();

}  // namespace pool
