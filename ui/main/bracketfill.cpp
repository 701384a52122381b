// Writing the bracket display from the pool: names and seeds of the slots, and by grid
// mode the winners of columns 2..7 with the codes behind them.
#include "bracket/geometry.h"
#include "bracket/seeds.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"

namespace ui_main {
namespace {

// Any mode name outside these four counts as picks, not just "Picks".
bool IsPicksMode(const QString& mode) {
  return mode != QLatin1String("Clear") && mode != QLatin1String("WebSites") && mode != QLatin1String("Default") &&
         mode != QLatin1String("Results");
}

// The pick of a game by the player shown; a row outside the table has made no pick.
int PlayerPick(const pool::State& pool, int row, int game) {
  // Row 0 is not a player, so a table of 10 rows serves players 1 to 9.
  if (row < 1 || row > pool.PlayerCount || row >= pool.Players.PlayersPicks.Rows()) return bracket::NotPlayedCode(game);
  return pool.Players.PlayersPicks(row, game);
}

// Codes that the data model allows: 0..17 in games 1..60; 0..3 (and 16, 17, which every
// game reads alike) in games 61..63.
bool CodeInModel(int game, int code) {
  if (game <= 60) return code >= 0 && code <= 17;
  return (code >= 0 && code <= 3) || code == 16 || code == 17;
}

// One of the three tie-break settings being 1 is enough to show the field.
bool TieBreakerShown(const pool::SetupRecord& setup) {
  return setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
}

}  // namespace

// Modes other than Results and Default fall through to the picks of GridPlayer. The Clear and
// WebSites display therefore reads the pairings directly instead of calling this.
int BracketPane::GameCode(int game) const {
  const pool::State& pool = pool::state();
  const GridState& g = state();
  if (g.GridMode == QLatin1String("Results")) return pool.Pairings.Winner(game);
  if (g.GridMode == QLatin1String("Default")) return pool.Setup.DefaultPick(game);
  return PlayerPick(pool, g.GridPlayer, game);
}

// Turns a code into a team name by finding the team's slot and copying that caption from column 1.
// Column 1 must be filled before this is called, or the names come out stale or empty.
QString BracketPane::CodeText(int game, int code) const {
  // A code outside the model never reaches TeamFromResult; it gets the TEAM_NONE caption.
  if (!CodeInModel(game, code)) return Caption(1, bracket::TEAM_NONE);
  const pool::State& pool = pool::state();
  const QString& mode = state().GridMode;
  int context = bracket::GameRegion(game);
  if (game >= 61) {
    // Up to game 60 the context is the region. From 61 on it also depends on the mode: game 62
    // gives 9 in Results, 12 in Default and 6 for a player's picks.
    const int offset = mode == QLatin1String("Results") ? 8 : mode == QLatin1String("Default") ? 11 : 5;
    context = offset + game - 61;
  }
  const int row = state().GridPlayer;
  // The callback supplies the shown player's picks for other games, with the same row check as
  // GameCode.
  const int team = bracket::TeamFromResult(code, context, pool,
                                           [&pool, row](int g) { return PlayerPick(pool, row, g); });
  return Caption(1, team >= 0 && team <= 65 ? team : bracket::TEAM_NONE);
}

// Rebuilds the display in a fixed order: column 1 and the seeds, then the winners by mode, then
// the tie breaker. GridFilling is "Y" throughout and must return to "N" on both ways out.
void BracketPane::MovePairingsToScreen() {
  GridState& g = state();
  const pool::State& pool = pool::state();
  const pool::SetupRecord& setup = pool.Setup;
  const int size = setup.NumberOfTeams();
  g.GridFilling = QStringLiteral("Y");

  const bool tieShown = TieBreakerShown(setup);
  tieBreaker_->setVisible(tieShown);
  for (QLabel* label : tieLabels_) label->setVisible(tieShown);
  tieLabels_[2]->setText(core::TrimRight(setup.Text(u"TieBreakerLabel")) + QLatin1Char(')'));

  // Cells count from 0 and pairing slots from 1. The later columns copy these captions, so their
  // ampersands are already escaped.
  for (int i = 0; i < 64; ++i) SetCaption(1, i, core::EscapeAmpersands(pool.Pairings.SlotName(i + 1)));
  for (int i = 0; i < 64; ++i) seeds_[1][i]->SetCaption(bracket::SeedText(i + 1, false, false, pool.Pairings));

  // The tests add up: a pool of 8 runs the first three, a pool of 2 all five.
  if (size <= 32) ShowSeeds32();
  if (size <= 16) ShowSeeds16();
  if (size <= 8) ShowSeeds8();
  if (size <= 4) ShowSeeds4();
  if (size <= 2) ShowSeeds2();

  if (g.GridMode == QLatin1String("Clear") || g.GridMode == QLatin1String("WebSites")) {
    // Only the columns up to the first: the teams that came through their bye games.
    const auto& p = pool.Pairings;
    // These tests add up too: with 16 teams, columns 2 and 3 are filled and the later ones are
    // left as they were. The stored round codes are not touched in this branch.
    if (size <= 32) {
      for (int k = 0; k < 32; ++k) SetCaption(2, k, CodeText(k + 1, p.Winner(k + 1)));
    }
    if (size <= 16) {
      for (int k = 0; k < 16; ++k) SetCaption(3, k, CodeText(33 + k, p.Winner(33 + k)));
    }
    if (size <= 8) {
      for (int k = 0; k < 8; ++k) SetCaption(4, k, CodeText(49 + k, p.Winner(49 + k)));
    }
    if (size <= 4) {
      for (int k = 0; k < 4; ++k) SetCaption(5, k, CodeText(57 + k, p.Winner(57 + k)));
    }
    if (size <= 2) {
      // With two teams the names come straight from cells 0 and 32, the first of each half of
      // column 1, without consulting games 61 and 62.
      SetCaption(6, 0, Caption(1, 0));
      SetCaption(6, 1, Caption(1, 32));
    }
    // This early exit leaves the tie breaker's value and GridChampionName unchanged.
    g.GridFilling = QStringLiteral("N");
    return;
  }

  // Each code is stored before its caption is set: the caption's change handling grades it.
  for (int r = 1; r <= 4; ++r) {
    // Each pass of r fills a quarter of columns 2 to 5, with 8, 4, 2 and 1 cells. For r = 3 and j
    // = 5 the cell is 21 and the game 22.
    for (int j = 0; j < 8; ++j) {
      const int cell = 8 * (r - 1) + j;
      g.Round2Codes[cell] = GameCode(cell + 1);
      SetCaption(2, cell, CodeText(cell + 1, g.Round2Codes[cell]));
    }
    // Column 3 starts at game 33: r = 3, j = 1 is cell 9, game 42.
    for (int j = 0; j < 4; ++j) {
      const int cell = 4 * (r - 1) + j;
      g.Round3Codes[cell] = GameCode(33 + cell);
      SetCaption(3, cell, CodeText(33 + cell, g.Round3Codes[cell]));
    }
    for (int j = 0; j < 2; ++j) {
      const int cell = 2 * (r - 1) + j;
      g.Round4Codes[cell] = GameCode(49 + cell);
      SetCaption(4, cell, CodeText(49 + cell, g.Round4Codes[cell]));
    }
    // One cell per quarter remains: r = 4 puts game 60 into cell 3.
    g.Round5Codes[r - 1] = GameCode(56 + r);
    SetCaption(5, r - 1, CodeText(56 + r, g.Round5Codes[r - 1]));
  }
  g.Round6Codes[0] = GameCode(61);
  SetCaption(6, 0, CodeText(61, g.Round6Codes[0]));
  g.Round6Codes[1] = GameCode(62);
  SetCaption(6, 1, CodeText(62, g.Round6Codes[1]));
  g.Round7Code = GameCode(63);
  SetCaption(7, 0, CodeText(63, g.Round7Code));
  // In practice this runs for Results and Default, as Clear and WebSites have already returned.
  // Showing a player's picks keeps the champion name set earlier.
  if (!IsPicksMode(g.GridMode)) GridChampionName = Caption(7, 0);

  int tieBreakerValue = 0;
  if (g.GridMode == QLatin1String("Results")) {
    tieBreakerValue = pool.Pairings.Int(u"Championship_Points");
  } else if (g.GridMode == QLatin1String("Default")) {
    tieBreakerValue = setup.Int(u"Championship_Points_Default");
  } else if (g.GridPlayer >= 1 && g.GridPlayer <= pool.PlayerCount &&
             g.GridPlayer < pool.Players.PlayersTieBreaker.Rows()) {
    // A player row outside the count or the table leaves the value at 0.
    tieBreakerValue = pool.Players.PlayersTieBreaker[g.GridPlayer];
  }
  tieBreaker_->SetText(QString::number(tieBreakerValue));
  g.GridFilling = QStringLiteral("N");
}

// Empties captions without touching the stored codes or the pool. "ALL" includes column 1; any
// other scope keeps column 1 and the columns that the pool size fills from byes.
void BracketPane::ClearBracketLabels(const QString& scope) {
  GridState& g = state();
  const pool::SetupRecord& setup = pool::state().Setup;
  g.GridFilling = QStringLiteral("Y");
  if (scope == QLatin1String("ALL")) {
    for (int k = 1; k <= 7; ++k) {
      for (int i = 0; i < CellCount(k); ++i) SetCaption(k, i, QString());
    }
  } else {
    const int size = setup.NumberOfTeams();
    const int limits[8] = {0, 0, 32, 16, 8, 4, 2, 0};  // column k is emptied when size > limit
    for (int k = 2; k <= 7; ++k) {
      // With 16 teams, columns 2 and 3 stay because 16 exceeds neither 32 nor 16, while columns 4
      // to 7 are emptied. The test for column 7 clears the champion even when the size is 0.
      if (size > limits[k] || k == 7) {
        for (int i = 0; i < CellCount(k); ++i) SetCaption(k, i, QString());
      }
    }
  }
  const bool tieShown = TieBreakerShown(setup);
  tieBreaker_->setVisible(tieShown);
  for (QLabel* label : tieLabels_) label->setVisible(tieShown);
  tieLabels_[2]->setText(core::TrimRight(setup.Text(u"TieBreakerLabel")) + QLatin1Char(')'));
  tieBreaker_->SetText(QStringLiteral("0"));
  g.GridFilling = QStringLiteral("N");
}

}  // namespace ui_main
