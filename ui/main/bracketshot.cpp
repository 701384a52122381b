/*
 * Draws one view of a pool file to a PNG through the same shared state the main window works on.
 * The file is first read into a local image, so a bad view, an unreadable file or a wrong player
 * row returns before anything shared changes. After that the open pool and the grid state are
 * replaced, a temporary pane is laid out, filled and grabbed. Whatever pool was open before is
 * gone afterwards, even when the picture cannot be written.
 */
#include "ui/main/bracketshot.h"

#include <QFile>
#include <QPixmap>

#include "core/forms/formhelpers.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"

namespace ui_main {

namespace {

// The look the settings give a user who changed nothing, where no settings were read.
void DefaultLookSettings() {
  core::Settings& settings = core::AppSettings();
  for (const char* name : {"Bracket Font Name", "Bracket Font Size", "Bracket Font Bold", "Bracket Font Italic",
                           "Seed Font Name", "Seed Font Size", "Seed Font Bold", "Seed Font Italic", "App Font Active",
                           "App Font Name", "App Font Size", "App Font Bold", "App Font Italic", "Background Style"}) {
    const QString key = QString::fromLatin1(name);
    const core::SettingDef* def = core::FindSetting(key);
    // Only empty settings are filled, so values already read stay; a name without a definition is
    // skipped.
    if (def && settings.Value(key).isEmpty()) settings.SetValue(key, core::SettingDefault(*def));
  }
}

}  // namespace

core::Status RenderBracketShot(const QString& poolPath, const QString& view, int player, const QString& pngPath,
                               const QSize& size) {
  QString mode;
  if (view == QLatin1String("results")) {
    mode = QStringLiteral("Results");
  } else if (view == QLatin1String("default")) {
    mode = QStringLiteral("Default");
  } else if (view == QLatin1String("picks")) {
    mode = QStringLiteral("Picks");
  } else {
    return core::Status::Error(5, QStringLiteral("unknown view ") + view);
  }

  QFile file(poolPath);
  if (!file.open(QIODevice::ReadOnly)) return core::Status::Error(53, file.errorString());
  pool::PoolImage image;
  if (core::Status s = pool::ReadPoolImage(file, image); !s.ok()) return s;
  // Rows count from 1, and the row matters for picks alone. A pool without players refuses every
  // row.
  if (mode == QLatin1String("Picks") && (player < 1 || player > image.Players.size())) {
    return core::Status::Error(9, QStringLiteral("the pool holds %1 player(s)").arg(image.Players.size()));
  }

  pool::State& pool = pool::state();
  pool = pool::State{};
  pool.Setup = image.Setup;
  pool.Pairings = image.Pairings;
  pool.Report = image.Report;
  pool.PlayerCount = image.Players.size();
  pool::DimPlayerTables(pool);
  // Row 1 takes Players[0]. StorePlayerRow gets only the pool, so the record and its row number
  // must stand in Player and CurrentPlayer before each call.
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    pool.Player = image.Players[row - 1];
    pool.CurrentPlayer = row;
    pool::StorePlayerRow(pool);
  }

  GridState& grid = state();
  grid = GridState{};
  DefaultLookSettings();
  core::AppSettings().SizerAtStart = size.isValid() ? QStringLiteral("Y") : QStringLiteral("N");
  // As the main window's load does it: the window's font, then the bracket's own look.
  BracketPane pane;
  core_forms::ApplyFormFontDefaults(&pane);
  pane.PlaceGridCells();
  pane.LaidOutSize = 0;
  pane.LaidOutFormat.clear();
  pane.LaidOutTeamsPlaying = 0;
  // The 64-team layout comes first because, without a given size, the pane takes the container's
  // size as it stands here, before the pool's own layout below.
  pane.SetupGrid(64, 64, QStringLiteral("B"));
  pane.resize(size.isValid() ? size : pane.Container()->size());
  pane.SetupGrid(pool.Setup.NumberOfTeams(), pool.Setup.NumberOfTeamsPlaying(),
                 core::TrimRight(pool.Setup.BracketOrHeadToHead()));
  pane.ClearBracketLabels(QStringLiteral("PICKS"));
  grid.GridMode = mode;
  grid.GridPlayer = player;
  pane.MovePairingsToScreen();
  const QPixmap picture = pane.grab();
  if (!picture.save(pngPath, "PNG")) return core::Status::Error(75, QStringLiteral("cannot write ") + pngPath);
  return core::Status::Ok();
}

}  // namespace ui_main
