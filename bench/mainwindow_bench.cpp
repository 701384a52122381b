// The main window opening a pool at the player limit, drawn offscreen: pooltool makes the
// pool, the window is loaded as the start-up loads it, and the pool is opened through the
// program's own open, which fills the player tree and shows the bracket; the time runs
// until the window has been laid out and painted. Prints the fastest and the median.
//
//   mainwindow_bench [PLAYERS] [RUNS]      (default 9999 players, 5 runs)
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/benchpool.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "platform/fonts.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "scoring/services.h"
#include "scoring/standingssteps.h"
#include "setup/pooltype.h"
#include "setup/templates.h"
#include "ui/main/filecommands.h"
#include "ui/main/frmMain.h"
#include "ui/main/playertree.h"

namespace {

using bench::Out;

void InstallServices() {
  pool::InstallPoolServices();
  poolops::InstallPoolOpsServices();
  setup::InstallTemplateServices();
  setup::InstallPoolTypeServices();
  scoring::InstallScoringServices();
  scoring::InstallStandingsSteps();
  glue::InstallMainGlueServices();
  ui_main::InstallDialogServices();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int players = args.size() > 1 ? args[1].toInt() : 9999;
  const int runs = args.size() > 2 ? args[2].toInt() : 5;
  if (players < 0 || runs < 1) {
    Out() << "usage: mainwindow_bench [PLAYERS] [RUNS]\n";
    return 2;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.bk"));
  if (!bench::MakePool("mainwindow_bench", path, players)) return 1;

  // The folders of an installed program beside pooltool, the user's own in the temporary folder.
  qputenv("HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("home/.config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home/.local/share")).toLocal8Bit());
  core::state().ProgramFolder = QFileInfo(bench::PoolToolPath()).absolutePath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
  platform::InstallCompatibleFonts();
  InstallServices();

  auto window = std::make_unique<ui_main::frmMain>();
  window->Form_Load();
  window->show();
  QApplication::processEvents();

  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    poolops::OpenPool(path);
    // Laid out and painted: the pending events, then the window drawn once.
    QApplication::processEvents();
    (void)window->grab();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    if (core::state().StepFailed == QLatin1String("Y")) {
      Out() << "mainwindow_bench: " << path << " could not be opened\n";
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  const int nodes = window->Tree()->topLevelItemCount() > 1 ? window->Tree()->topLevelItem(1)->childCount() : 0;
  Out() << "main window opening a pool of " << pool::state().PlayerCount << " players (" << nodes
        << " player nodes), " << runs << " runs: fastest " << QString::number(times.front(), 'f', 1) << " ms, median "
        << QString::number(times[times.size() / 2], 'f', 1) << " ms\n";
  window.reset();
  return 0;
}
