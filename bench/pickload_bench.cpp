// Players brought into an empty 64-team pool by each load that takes one player at a time:
// remote pick files (one file each), the network folder's rows, an import from another pool
// file, and database entries (source "D", SQLite). Prints each load's seconds at the full
// count and its peak memory above the start, at 10 players and at the full count.
//
//   pickload_bench [PLAYERS]      (default 1000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "bench/benchpool.h"
#include "bench/importpool.h"
#include "bracket/geometry.h"
#include "collect/db/link.h"
#include "collect/fetched.h"
#include "collect/network.h"
#include "collect/pickfiles.h"
#include "collect/poolimport.h"
#include "collect/webin.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/db.h"
#include "pool/pickfile.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"

namespace {

// Shows nothing and says Yes: the loads run as a manager who agrees to everything.
class YesUi : public core::WindowlessFeedbackUi {
 public:
  // The low three bits of buttons choose the button set, and the mask drops the icon and
  // default-button bits above them. A Yes/No question gets Yes, and every other box gets OK.
  int MessageBox(const QString&, int buttons, const QString&) override {
    return (buttons & 7) == core::MB_YESNO ? core::IDYES : core::IDOK;
  }
};

// Puts the shared pool and the incoming state back to empty. It must run before a load's prepare,
// which reads the setup and stores its own values in incoming(); a reset after it would wipe them.
void ShapePool(pool::State& p) {
  bench::ShapeEmptyImportPool(p);
  p.Setup.SetText(u"Version_Number", pool::kDataFileVersion);
  p.Setup.SetInt(u"DuplicateAction", 4);
  // The same number as the PoolID in the rows that the database load inserts.
  p.Setup.SetInt(u"DBPoolID", 1);
  poolops::incoming() = poolops::Incoming{};
}

// Padded to four digits: Name(7) is "Player 0007".
QString Name(int i) { return QStringLiteral("Player %1").arg(i, 4, 10, QLatin1Char('0')); }

pool::PlayerRecord Player(int i) {
  pool::PlayerRecord r;
  r.Clear();
  r.SetText(u"PlayerID", Name(i));
  // Games 1 to 60 get a value from 0 to 15 that shifts with the player, and the last three get 0
  // or 1. Player 5 has (5 + 12) % 16 = 1 in game 12, and 5 % 2 = 1 in games 61 to 63.
  for (int game = 1; game <= 63; ++game) r.SetPick(game, game > 60 ? i % 2 : (i + game) % 16);
  r.SetInt(u"Tie_Breaker", 100 + i % 80);
  r.SetInt(u"SurvivorOutAt", 100);
  return r;
}

// Builds the bytes of one player's pick file, used by both the remote and the network load. The
// team counts come from p, so the pool must have been shaped before.
QByteArray PickFile(const pool::State& p, int i) {
  pool::PickFileHeader h;
  h.Clear();
  h.SetText(u"PlayerID", Name(i));
  h.SetInt(u"Integrity_Stamp", pool::kIntegrityStamp);
  h.SetText(u"Version_Number", pool::kDataFileVersion);
  h.SetText(u"PickStatus", pool::kPickStatusPending);
  h.SetText(u"PickDate", QStringLiteral("03-07-2013"));
  h.SetText(u"PickTime", QStringLiteral("14:05:09"));
  h.SetInt(u"NumberOfTeams", p.Setup.NumberOfTeams());
  h.SetInt(u"NumberOfTeamsPlaying", p.Setup.NumberOfTeamsPlaying());
  return pool::PickFileImage(h, Player(i));
}

// Replaces what the file held. A short write counts as a failure, and an empty array leaves an
// empty file, which the database load uses to start over.
bool Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The two steps share no argument: run finds what prepare left in main's captured locals, in the
// pool or in incoming(). A false from prepare ends the benchmark.
struct Load {
  const char* name;
  // Lays the source down for n players (not timed), then loads it (timed).
  std::function<bool(int n)> prepare;
  std::function<void()> run;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int players = app.arguments().size() > 1 ? app.arguments()[1].toInt() : 1000;
  QTemporaryDir dir;
  // Set before the folders are worked out, so that a data folder taken from this variable lies in
  // the temporary directory and not in the user's own.
  qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
  core::state().ProgramFolder = QCoreApplication::applicationDirPath();
  core::InitAppFolders();
  QDir().mkpath(core::state().UserDataFolder);
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  for (const char* warn : {"Remote Pick Already Processed Warn", "Networker Pick Already Processed Warn"}) {
    core::AppSettings().SetValue(QString::fromLatin1(warn), QStringLiteral("N"));
  }
  // Installed by address, so it has to live as long as the loads that may ask it something.
  YesUi ui;
  core::InstallFeedbackUi(&ui);
  pool::State& p = pool::state();

  QStringList files;
  // The slash at the end is needed because file names are appended to this string directly.
  const QString folder = dir.filePath(QStringLiteral("net")) + QLatin1Char('/');
  const QString other = dir.filePath(QStringLiteral("other.bk"));
  const QString sqlite = dir.filePath(QStringLiteral("entries.db"));
  // Filled by the import's prepare and read by its run. Like the paths above, it is captured by
  // reference and must outlive the table of loads.
  std::vector<qint32> positions;

  const Load loads[] = {
      {"remote pick files",
       [&](int n) {
         // Without this the second round would list the ten files of the first one twice.
         files.clear();
         QDir(dir.filePath(QStringLiteral("picks"))).removeRecursively();
         QDir().mkpath(dir.filePath(QStringLiteral("picks")));
         for (int i = 1; i <= n; ++i) {
           files << dir.filePath(QStringLiteral("picks/%1.bkp").arg(i));
           if (!Put(files.back(), PickFile(p, i))) return false;
         }
         return true;
       },
       [&] { collect::LoadRemotePickFiles(files); }},
      {"network rows",
       [&](int n) {
         QDir(folder).removeRecursively();
         QDir().mkpath(folder);
         for (int i = 1; i <= n; ++i) {
           if (!Put(folder + QStringLiteral("PICK%1.BKP").arg(i, 4, 10, QLatin1Char('0')), PickFile(p, i))) return false;
         }
         return true;
       },
       [&] { collect::ProcessNetworkPickFiles(collect::ListNetworkPickFiles(folder, true)); }},
      {"pool import",
       [&](int n) {
         pool::PoolImage image{p.Setup, p.Pairings, p.Report, {}};
         for (int i = 1; i <= n; ++i) image.Players.push_back(Player(i));
         QFile f(other);
         if (!f.open(QIODevice::WriteOnly) || !pool::WritePoolImage(f, image).ok()) return false;
         // Closed before StartPoolImport opens the same path, so no bytes are still waiting in the
         // buffer.
         f.close();
         poolops::incoming().ImportFilePath = other;
         collect::StartPoolImport();
         // The list counts from 1, so entry 0 is skipped: with ten players, entries 1 to 10 are
         // copied. The copy is part of the preparation and stays out of the time.
         positions.assign(poolops::incoming().ImportPlayerPositions.begin() + 1,
                          poolops::incoming().ImportPlayerPositions.begin() + 1 + poolops::incoming().ImportCount);
         return poolops::incoming().ImportCount == n;
       },
       [&] { collect::RunPoolImport(positions, {1, 2, 3, 4}, false); }},
      {"database entries (SQLite)",
       [&](int n) {
         // Drops the tables of the round before, which would make CREATE TABLE fail. SQLite takes
         // an empty file as a new database.
         Put(sqlite, QByteArray());
         platform::DbConnection db;
         platform::DbOpenOptions options;
         options.Type = platform::DB_SQLITE;
         options.ConnectionString = sqlite;
         if (!db.Open(options).ok()) return false;
         db.Run(QStringLiteral("CREATE TABLE webdeployHeader (PoolID INTEGER, SequenceNo INTEGER, HeaderLine TEXT)"), {});
         db.Run(QStringLiteral("CREATE TABLE webdeployData (PoolID INTEGER, PlayerID TEXT, PickData TEXT, Processed "
                               "CHAR(1), EntryDate TEXT)"),
                {});
         webscripts::EntryHeader h;
         h.PoolSize = h.TeamSize = QStringLiteral("64");
         h.PoolType = QStringLiteral("1");
         // The region names come from the pool itself, so header and pool agree.
         for (int r = 0; r < 4; ++r) h.Quadrant[r] = p.Setup.Text(QStringLiteral("Region%1").arg(r + 1)).trimmed();
         h.IncludeTies = QStringLiteral("Y");
         for (int k = 0; k < 5; ++k) h.InfoIncluded[k] = h.InfoRequired[k] = QStringLiteral("N");
         const QStringList lines = webscripts::HeaderLines(h);
         for (int i = 0; i < lines.size(); ++i) {
           db.Run(QStringLiteral("INSERT INTO webdeployHeader VALUES (1, ?, ?)"), {i + 1, lines[i]});
         }
         // One transaction for the rows: outside one, SQLite would commit every insert on its own,
         // and laying down the source would take far longer.
         db.Begin();
         for (int i = 1; i <= n; ++i) {
           webscripts::Entry e;
           e.PlayerId = Name(i);
           e.Info = {QString(), QString(), QString(), QStringLiteral("N"), QStringLiteral("N")};
           // The upper team wins every game: a later game's pick follows its upper feeder.
           for (int m = 1; m < 64; ++m) {
             int game = webscripts::GameOfKey(m, 64);
             while (game > 32) game = bracket::FeedingGames(game).first;
             // First-round game g has teams 2g - 1 and 2g, and the pick counts teams from 0, so
             // the upper one is 2g - 2: game 5 gives 8.
             e.Games.push_back(QString::number(2 * game - 2));
           }
           e.TieBreaker = QStringLiteral("140");
           e.Submitted = QStringLiteral("3/7/2013 9:05:07");
           e.Timestamp = QStringLiteral("3/7/2013 9:05:07 AM");
           // The date text ends in the player's number padded to six digits, so the rows differ
           // and sort as text in the order of insertion.
           db.Run(QStringLiteral("INSERT INTO webdeployData VALUES (1, ?, ?, 'N', ?)"),
                  {e.PlayerId, webscripts::EntryLine(e), QStringLiteral("2013-03-07 %1").arg(i, 6, 10, QLatin1Char('0'))});
         }
         db.Commit();
         p.Setup.SetInt(u"DatabaseType", platform::DB_SQLITE);
         p.Setup.SetText(u"DatabaseDSN", sqlite);
         poolops::incoming().PickSourceMode = QStringLiteral("D");
         // These hooks are shared by the whole process. This load is the last in the table, so the
         // others run before they are set.
         collect::entrySourceHooks().FetchEntries = collect::FetchDatabaseEntries;
         collect::entrySourceHooks().FinishEntrySource = collect::FinishDatabaseEntries;
         return true;
       },
       [&] {
         // When Analyze refuses the entries nothing is imported, and the player count checked
         // after the run shows it.
         collect::WebInSession session;
         session.Load();
         if (session.Analyze()) session.StartImport();
       }},
  };

  bench::Out() << "pickload_bench: " << players << " players into an empty 64-team pool\n";
  bool ok = true;
  for (const Load& load : loads) {
    qint64 peaks[2] = {0, 0};
    double seconds = 0;
    // The small count runs first and seconds is overwritten, so the printed time is that of the
    // full count. The difference between the two peaks shows how memory grows with the number of
    // players.
    const int counts[2] = {10, players};
    for (int k = 0; k < 2; ++k) {
      ShapePool(p);
      if (!load.prepare(counts[k])) {
        bench::Out() << load.name << ": could not lay the source down\n";
        return 1;
      }
      // Reset after prepare, so the memory used to lay the source down does not count as the
      // load's peak.
      bench::ResetPeak();
      const qint64 before = bench::StatusKb("VmRSS:");
      QElapsedTimer timer;
      timer.start();
      load.run();
      seconds = timer.nsecsElapsed() / 1e9;
      peaks[k] = bench::StatusKb("VmHWM:") - before;
      // A wrong count spoils the exit code but does not stop the remaining loads.
      if (p.PlayerCount != counts[k]) {
        bench::Out() << load.name << ": " << p.PlayerCount << " of " << counts[k] << " players loaded\n";
        ok = false;
      }
    }
    bench::Out() << load.name << ": " << QString::number(seconds, 'f', 3) << " s for " << players << "; peak above start "
          << peaks[0] / 1024.0 << " MB at 10, " << peaks[1] / 1024.0 << " MB at " << players << " (difference "
          << (peaks[1] - peaks[0]) / 1024.0 << " MB)\n";
    bench::Out().flush();
  }
  return ok ? 0 : 1;
}
