// A web entry file of 9,999 entries with random consistent brackets imported into an empty
// 64-team pool: Analyze Header and Start Import as the Load Web Picks window runs them,
// without a window. Prints each run's seconds and the fastest.
//
//   webimport_bench [ENTRIES] [RUNS]      (default 9999 entries, 5 runs)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "bench/importpool.h"
#include "bracket/geometry.h"
#include "collect/webin.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"

namespace {

// One buffered stream serves the whole program. It is flushed at the latest when statics are
// destroyed at exit, so the line of a run may appear later than the run itself.
QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

// Called once before the entry file is made, which reads the region names from the pool, and again
// before each run, so that the players of the previous run are gone.
void ShapePool(pool::State& p) {
  bench::ShapeEmptyImportPool(p);
  p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
}

// The entry file: the header, then entries whose every pick is one of the two teams the
// entry moved on to that game.
QByteArray EntryFile(const pool::State& p, int entries) {
  webscripts::EntryHeader h;
  h.PoolSize = QStringLiteral("64");
  h.PoolType = QStringLiteral("1");
  h.TeamSize = QStringLiteral("64");
  // The region names come from the pool being imported into, so the header describes the same
  // bracket that Analyze meets.
  for (int r = 0; r < 4; ++r) h.Quadrant[r] = p.Setup.Text(QStringLiteral("Region%1").arg(r + 1)).trimmed();
  h.IncludeTies = QStringLiteral("Y");
  for (int n = 0; n < 5; ++n) h.InfoIncluded[n] = h.InfoRequired[n] = QStringLiteral("N");
  QStringList lines = webscripts::HeaderLines(h);
  // A fixed seed makes the same file for the same number of entries, which keeps timings
  // comparable.
  QRandomGenerator random(2013);
  for (int i = 1; i <= entries; ++i) {
    webscripts::Entry e;
    e.PlayerId = QStringLiteral("Player %1").arg(i, 4, 10, QLatin1Char('0'));
    e.Info = {QStringLiteral("player%1@example.com").arg(i), QString(), QString(), QStringLiteral("N"), QStringLiteral("N")};
    // Indexed by game number 1 to 63; element 0 stays unused.
    std::vector<int> team(64, 0);
    for (int game = 1; game <= 63; ++game) {
      if (game <= 32) {
        // Teams are numbered from 0: game 1 picks team 0 or 1, and game 32 picks 62 or 63.
        team[game] = 2 * game - 2 + static_cast<int>(random.bounded(2));
      } else {
        const auto [upper, lower] = bracket::FeedingGames(game);
        // The winner is drawn from the picks already made for the two feeding games. This relies
        // on games being filled in ascending order, with the feeding games numbered lower than the
        // game they feed.
        team[game] = team[random.bounded(2) == 0 ? upper : lower];
      }
      e.Games.push_back(QString::number(team[game]));
    }
    // The tie breaker falls between 100 and 180, since the bound itself is never drawn.
    e.TieBreaker = QString::number(100 + random.bounded(81));
    e.Comment = QStringLiteral("Good luck<br>everyone");
    e.Submitted = QStringLiteral("3/7/2013 9:05:07");
    e.Timestamp = QStringLiteral("3/7/2013 9:05:07 AM");
    lines << webscripts::EntryLine(e);
  }
  return webscripts::FileBytes(lines);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int entries = args.size() > 1 ? args[1].toInt() : 9999;
  const int runs = args.size() > 2 ? args[2].toInt() : 5;
  QTemporaryDir dir;
  // This must come before InitAppFolders, so that the user data folder is looked up inside the
  // temporary directory.
  qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
  core::state().ProgramFolder = QCoreApplication::applicationDirPath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));

  const QString path = dir.filePath(QStringLiteral("entries.bkw"));
  pool::State& p = pool::state();
  ShapePool(p);
  const QByteArray bytes = EntryFile(p, entries);
  Out() << "webimport_bench: " << entries << " entries, " << bytes.size() << " bytes\n";
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    ShapePool(p);
    // A fresh record drops whatever the previous run left in the import state, so it has to come
    // before the path and the mode are set.
    poolops::incoming() = poolops::Incoming{};
    poolops::incoming().ImportFilePath = path;
    poolops::incoming().PickSourceMode = QStringLiteral("W");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    // Closing writes out what is still buffered, so the session finds the complete file. It is
    // written anew for each run, whatever the run before did with it.
    file.close();
    collect::WebInSession session;
    session.Load();
    // The timer starts after Load, so only Analyze and StartImport are measured.
    QElapsedTimer timer;
    timer.start();
    if (!session.Analyze()) {
      Out() << "webimport_bench: the header did not pass\n";
      return 1;
    }
    session.StartImport();
    seconds.push_back(timer.nsecsElapsed() / 1e9);
    // The session's own count and the pool's player count must both match, so a run that dropped
    // entries ends the benchmark instead of being reported as a fast one.
    if (session.GoodEntryCount != entries || p.PlayerCount != entries) {
      Out() << "webimport_bench: " << session.GoodEntryCount << " of " << entries << " entries imported\n";
      return 1;
    }
    Out() << "run " << run + 1 << ": " << QString::number(seconds.back(), 'f', 3) << " s\n";
  }
  Out() << "fastest: " << QString::number(*std::min_element(seconds.begin(), seconds.end()), 'f', 3) << " s\n";
  return 0;
}
