// The database side of a pool save: the records, then the players with their standings,
// all in the one transaction that OpenDatabase begins and CloseDatabase ends.
#include <QFile>

#include "collect/db/definition.h"
#include "collect/db/mapping.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/feedback.h"
#include "core/state.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/picksheet/teamnames.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"
#include "scoring/bestfinish.h"
#include "scoring/standings.h"
#include "scoring/state.h"

namespace collect {
namespace {

bool Stopped() { return DatabaseError() || DatabaseCancelled(); }

bool Aborted() { return core::state().AbortRequested == QLatin1String("Y"); }

// One standings run of all players of a kind; false (and DatabaseError) when it was aborted.
bool RunStandings(const QString& kind, const QString& progress) {
  scoring::State& s = scoring::state();
  s.StandingsKind = kind;
  s.CalcScope = QStringLiteral("G");
  s.CalcPlayer = 0;
  core::state().AbortRequested = QStringLiteral("N");
  core::ShowProgressText(progress);
  scoring::CalculateStandings(false, false);
  if (Aborted()) {
    SetDatabaseError();
    return false;
  }
  return true;
}

// The standings the player rows carry: the season standings first in a head-to-head pool
// of several periods, then the current ones with their scenarios when report 2 shows them.
void CalculateStandingsToWrite() {
  pool::State& p = pool::state();
  reports::State& r = reports::state();
  const bool paper = r.PaperMode;
  r.PaperMode = true;
  const bool seasons = p.Setup.Text(u"BracketOrHeadToHead") == QLatin1String("H") && p.Setup.Int(u"SeasonTimes") > 1;
  if (!seasons || RunStandings(QStringLiteral("S"), QStringLiteral("Calculating season standings..."))) {
    if (seasons) CaptureSeasonStandings();
    scoring::state().StandingsKind = QStringLiteral("C");
    if (reports::ReportNeedsScenarios(p, 2)) {
      reports::CheckScenarioAvailability(QStringLiteral("ST"), QStringLiteral("C"), QString(), false);
      core::ShowProgressText(QStringLiteral("Calculating best finishes..."));
      scoring::CalculateBestFinish();
      core::state().AbortRequested = QStringLiteral("N");
    }
    if (RunStandings(QStringLiteral("C"), QStringLiteral("Calculating standings..."))) BuildStandingsPositionIndex();
  }
  r.PaperMode = paper;
}

// The pool's player writer in its database mode.
void WritePlayersToDatabase() {
  pool::State& p = pool::state();
  if (p.Setup.Text(u"DatabaseConnector") != QLatin1String("Y") || p.Setup.Text(u"DBPlayers") != QLatin1String("Y") ||
      Stopped()) {
    return;
  }
  core::ShowProgressText(QStringLiteral("Resetting players..."));
  RunDatabaseAction(QStringLiteral("RESETPLAYERSDATA"), ColumnItems());
  if (!DatabaseError()) RunDatabaseAction(QStringLiteral("RESETPLAYERSINFO"), ColumnItems());
  core::ShowProgressText(QStringLiteral("Ready"));
  if (p.PlayerCount > 0 && !Stopped() && p.Setup.Text(u"DBStandings") == QLatin1String("Y")) CalculateStandingsToWrite();
  const int current = p.CurrentPlayer;
  for (int player = 1; player <= p.PlayerCount && !Stopped(); ++player) {
    p.CurrentPlayer = player;
    pool::LoadPlayerRecordFromRow(p, QStringLiteral("NORMAL"));
    SavePlayersToDatabase();
    core::feedbackUi().ProcessEvents();
  }
  p.CurrentPlayer = current;
}

// A definition file cut short, damaged or emptied of what the pool needs would write part
// of the pool and report success: such a file is refused, naming what it lacks, before
// anything is opened or written. A file that is missing or faulty (a block the reading
// stopped at, a child count the updates refuse) is left to the actions to report.
bool DefinitionHoldsThePool() {
  QFile file(core::AppFilePath(core::FILE_DATABASE_DEFINITION));
  if (!file.open(QIODevice::ReadOnly)) return true;
  const DefinitionRead read = ReadDefinitionText(core::FromAnsi(file.readAll()));
  if (read.Fault != DefinitionFault::None) return true;
  for (const DbTable& t : read.Tables) {
    if (t.Child && (!t.ChildCount() || *t.ChildCount() > 99)) return true;
  }
  const QStringList missing = MissingDefinitionParts(read.Tables, PoolRecordKeys());
  if (missing.isEmpty()) return true;
  core::ShowError(QStringLiteral("The database definition file lacks what the pool's data needs: ") +
                  missing.join(QStringLiteral(", ")) + QStringLiteral(".\r\n\r\nPlease re-install Brackora Pro."));
  SetDatabaseError();
  return false;
}

}  // namespace

void SaveDatabaseCopy() {
  DatabaseSaveState& save = databaseSaveState();
  save = DatabaseSaveState();
  if (!DefinitionHoldsThePool()) return;
  reports::BuildRegionTeamLists();
  OpenDatabase(QString(), 0, 0, true);
  if (!Stopped()) SavePoolToDatabase();
  if (!Stopped()) WritePlayersToDatabase();
  CloseDatabase();
  save = DatabaseSaveState();
}

}  // namespace collect
