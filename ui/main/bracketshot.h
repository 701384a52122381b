#pragma once
// The bracket pane of a pool file drawn offscreen to a picture: the developers' look at
// what the main window shows for a pool.
#include <QSize>
#include <QString>

#include "core/status.h"

namespace ui_main {

// Loads the pool file into the open pool, lays the bracket out for it and fills it in the
// view ("results", "default" or "picks" of player row `player`), then saves the pane as a
// PNG: the pane the main window shows, with the default look of the settings. Without a
// size the bracket stands at its design size; with one, the pane has that size and the
// bracket is sized to it (Auto Size Bracket). Needs a running QApplication.
core::Status RenderBracketShot(const QString& poolPath, const QString& view, int player, const QString& pngPath,
                               const QSize& size = QSize());

}  // namespace ui_main
