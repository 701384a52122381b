/*
 * Moves whole brackets between the pool's results, default picks and player rows through a buffer
 * in the grid state. Shown turns the grid mode and player into one of three brackets, and CodeOf
 * and Store then read and write its games by number, so the copy, clear and paste steps share
 * their loops. The buffer holds the game codes, the tie breaker, the confidence points and a label
 * naming the source. Clear and paste both check the lock before they change the pool, then redraw
 * and mark the pool as changed.
 */
#include "ui/main/clipboard.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/results.h"
#include "core/feedback.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/poolstate.h"

namespace ui_main {
namespace {

// The slot just past game 63, so one array carries both the game codes and the tie breaker.
constexpr int kTieBreakerPosition = 64;
// These labels are more than captions: PasteBracket compares the copied label with them to learn
// whether confidence points came along.
const QString kResultsLabel = QStringLiteral("Results");
const QString kDefaultLabel = QStringLiteral("Default Picks");

// None stands for an unknown mode or a player row that does not exist; the public functions then
// leave the bracket alone.
enum class Bracket { None, Results, Default, Picks };


// The bracket the grid shows; a player only while his row exists.
Bracket Shown() {
  const GridState& g = state();
  if (g.GridMode == QLatin1String("Results")) return Bracket::Results;
  if (g.GridMode == QLatin1String("Default")) return Bracket::Default;
  if (g.GridMode == QLatin1String("Picks")) {
    const pool::State& p = P();
    const int row = g.GridPlayer;
    // The row is an index counted from 1, so it must lie below Rows(): a table with 10 rows serves
    // players 1 to 9, even if PlayerCount says 10.
    if (row >= 1 && row <= p.PlayerCount && row < p.Players.PlayersPicks.Rows()) return Bracket::Picks;
  }
  return Bracket::None;
}

// For picks the row comes from the grid state, not from a parameter, so Shown must have accepted
// it first. None reads as 0.
int CodeOf(Bracket b, int game) {
  const pool::State& p = P();
  switch (b) {
    case Bracket::Results: return p.Pairings.Winner(game);
    case Bracket::Default: return p.Setup.DefaultPick(game);
    case Bracket::Picks: return p.Players.PlayersPicks(state().GridPlayer, game);
    case Bracket::None: break;
  }
  return 0;
}

// A result goes with a result against the spread of its own (not played without scores),
// so that none is left over from the bracket it replaces.
void Store(Bracket b, int game, int code) {
  pool::State& p = P();
  switch (b) {
    case Bracket::Results: bracket::SetStraightResult(game, code, p); break;
    case Bracket::Default: p.Setup.SetDefaultPick(game, code); break;
    case Bracket::Picks: p.Players.PlayersPicks(state().GridPlayer, game) = static_cast<qint16>(code); break;
    case Bracket::None: break;
  }
}

// RefusedAsLocked reads the setup field named by member, and builds its message from the clear or
// the paste sentence, a blank line and the how sentence.
struct LockTexts {
  const char16_t* member;
  QString clear;
  QString paste;
  QString how;
};

LockTexts LockOf(Bracket b) {
  switch (b) {
    case Bracket::Results:
      return {u"LockResults",
              QStringLiteral("The Results grid is locked.  To clear the results, you must unlock the grid first."),
              QStringLiteral("The Results grid is locked.  To paste the results, you must unlock the grid first."),
              QStringLiteral("You can do this by going to the Tournament menu and unselect the Lock Results option.")};
    case Bracket::Default:
      return {u"LockDefaultPicks",
              QStringLiteral(
                  "The Default Picks grid is locked.  To clear the Default Picks, you must unlock the grid first."),
              QStringLiteral(
                  "The Default Picks grid is locked.  To paste the Default Picks, you must unlock the grid first."),
              QStringLiteral(
                  "You can do this by going to the Tournament menu and unselect the Lock Default Picks option.")};
    // None shares the players' texts below only to give every value a return; the callers have
    // turned it away before asking.
    case Bracket::Picks:
    case Bracket::None: break;
  }
  return {u"LockPlayers",
          QStringLiteral("The Players grid is locked.  To clear the player picks, you must unlock the grid first."),
          QStringLiteral("The Players grid is locked.  To paste the player picks, you must unlock the grid first."),
          QStringLiteral("You can do this by going to the Tournament menu and unselect the Lock Players option.")};
}

// True (after saying so) when the bracket's grid is locked.
bool RefusedAsLocked(Bracket b, bool paste) {
  const LockTexts texts = LockOf(b);
  // Only "Y" locks a grid; an empty field or any other text leaves it open.
  if (core::TrimRight(P().Setup.Text(texts.member)) != QLatin1String("Y")) return false;
  core::ShowMessage((paste ? texts.paste : texts.clear) + QStringLiteral("\n\n") + texts.how, core::kInfo);
  return true;
}

// Without a main window nothing is redrawn, but the change to the pool stands.
void Redraw() {
  if (frmMain* window = MainWindow()) window->RefreshBracketView();
}

// The games of the bracket from its first round on, as a new pool has them: the first
// round with only its bye games decided, every later game not played. Earlier rounds hold
// the presets of a smaller bracket and stay.
void ResetGames(Bracket b) {
  pool::State& p = P();
  const int size = p.Setup.NumberOfTeams();
  // A team count that is no bracket size is treated as a full bracket from game 1.
  const int firstGame = bracket::IsBracketSize(size) ? bracket::FirstGameOfSize(size) : 1;
  const int firstRound = bracket::GameRound(firstGame);
  const int target = b == Bracket::Results   ? bracket::STORE_RESULTS
                     : b == Bracket::Default ? bracket::STORE_DEFAULT_PICKS
                                             : bracket::STORE_PLAYER_PICKS;
  // The first round gets its values from this call alone, as the loop below skips that round. The
  // loop overwrites later rounds whatever they held. When firstGame is above 60 the loop makes no
  // pass.
  bracket::AdvanceByeTeams(target, state().GridPlayer, p);
  for (int game = firstGame; game <= 60; ++game) {
    if (bracket::GameRound(game) != firstRound) Store(b, game, bracket::GAME_NOT_PLAYED);
  }
  // Games 61 to 63 have a not played code of their own, which keeps them out of the loop. In a
  // two-team pool 61 and 62 are earlier rounds and keep their presets.
  if (size >= 4) {
    Store(b, 61, bracket::FINAL_FOUR_NOT_PLAYED);
    Store(b, 62, bracket::FINAL_FOUR_NOT_PLAYED);
  }
  Store(b, 63, bracket::FINAL_FOUR_NOT_PLAYED);

  switch (b) {
    case Bracket::Results:
      for (int game = firstGame; game <= 63; ++game) p.Pairings.SetGameScores(game, QString(), QString());
      p.Pairings.SetInt(u"Championship_Points", 0);
      p.Setup.SetText(u"ResultsLastUpdateDate", QString());
      p.Setup.SetInt(u"ResultsLastGamesPlayed", 0);
      break;
    case Bracket::Default: p.Setup.SetInt(u"Championship_Points_Default", 0); break;
    case Bracket::Picks: {
      const int row = state().GridPlayer;
      // The row itself and the player's ID stay; only what belongs to this one entry is emptied
      // along with the picks.
      p.Players.PlayersTieBreaker[row] = 0;
      p.Players.PlayersComment.Set(row, QString());
      p.Players.PlayersEntryStamp.Set(row, QString());
      break;
    }
    case Bracket::None: break;
  }
}

}  // namespace

void CopyBracket() {
  const Bracket b = Shown();
  if (b == Bracket::None) return;
  GridState& g = state();
  const pool::State& p = P();
  // A return for None comes before this line, so a copy with no bracket shown leaves the earlier
  // clipboard whole.
  for (int game = 1; game <= pool::kGames; ++game) g.ClipboardCodes[game] = static_cast<qint16>(CodeOf(b, game));
  switch (b) {
    case Bracket::Results:
      g.ClipboardLabel = kResultsLabel;
      g.ClipboardCodes[kTieBreakerPosition] = static_cast<qint16>(p.Pairings.Int(u"Championship_Points"));
      break;
    case Bracket::Default:
      g.ClipboardLabel = kDefaultLabel;
      g.ClipboardCodes[kTieBreakerPosition] = static_cast<qint16>(p.Setup.Int(u"Championship_Points_Default"));
      break;
    case Bracket::Picks: {
      const int row = g.GridPlayer;
      g.ClipboardLabel = p.Players.PlayersID[row].left(50);
      g.ClipboardCodes[kTieBreakerPosition] = p.Players.PlayersTieBreaker[row];
      // Only a player's copy writes these slots. After a later copy of results or default picks
      // they still hold the old player's points, which is why PasteBracket goes by the label
      // before using them.
      for (int k = 1; k <= pool::kConfidenceSlots; ++k) {
        g.ClipboardConfidence[k] = static_cast<qint16>(pool::GetConfidencePoints(p, QStringLiteral("ARRAY"), k, row));
      }
      break;
    }
    case Bracket::None: break;
  }
  g.ClipboardFull = true;
}

void ClearBracket() {
  // The copy comes before the lock check, so a clear refused by the lock has still replaced the
  // clipboard.
  CopyBracket();
  const Bracket b = Shown();
  if (b == Bracket::None) return;
  if (RefusedAsLocked(b, false)) return;
  ResetGames(b);
  Redraw();
  P().PoolChanged = QStringLiteral("Y");
}

void PasteBracket() {
  GridState& g = state();
  // Reset once per paste, so a bracket with several ties shows the message for the first one and
  // converts the rest silently.
  g.TieMessageShown = false;
  const Bracket b = Shown();
  if (b == Bracket::None || !g.ClipboardFull) return;
  if (RefusedAsLocked(b, true)) return;
  pool::State& p = P();
  const qint16 tieBreaker = g.ClipboardCodes[kTieBreakerPosition];
  switch (b) {
    case Bracket::Results:
      // Ties stay: a result may be a tie in any pool. A pasted game has no scores, and so no
      // result against the spread.
      for (int game = 1; game <= pool::kGames; ++game) {
        // The old scores go before Store, because storing a result also sets its result against
        // the spread, which must not rest on scores of the replaced game.
        p.Pairings.SetGameScores(game, QString(), QString());
        Store(b, game, g.ClipboardCodes[game]);
      }
      p.Pairings.SetInt(u"Championship_Points", tieBreaker);
      break;
    case Bracket::Default:
      for (int game = 1; game <= pool::kGames; ++game) {
        Store(b, game, PastedTieToNotPlayed(g.ClipboardCodes[game], game >= 61));
      }
      p.Setup.SetInt(u"Championship_Points_Default", tieBreaker);
      break;
    case Bracket::Picks: {
      const int row = g.GridPlayer;
      for (int game = 1; game <= pool::kGames; ++game) {
        Store(b, game, PastedTieToNotPlayed(g.ClipboardCodes[game], game >= 61));
      }
      // The tie breaker is replaced with the picks, while the row's comment and entry stamp stay,
      // unlike in ResetGames.
      p.Players.PlayersTieBreaker[row] = tieBreaker;
      // Only a player's bracket brings confidence points along.
      const QString source = g.ClipboardLabel.trimmed();
      if (source != kDefaultLabel && source != kResultsLabel) {
        for (int k = 1; k <= pool::kConfidenceSlots; ++k) {
          pool::SetConfidencePoints(p, QStringLiteral("ARRAY"), k, g.ClipboardConfidence[k], row);
        }
      }
      break;
    }
    case Bracket::None: break;
  }
  Redraw();
  p.PoolChanged = QStringLiteral("Y");
}

// A pool of type "B" gets every code back unchanged. In other pools a 17 pasted into game 62
// becomes the final games' own not played code, while a 17 in game 10 is no tie and passes
// through. TieMessageShown is reset by PasteBracket, not here.
int PastedTieToNotPlayed(int code, bool finalGame) {
  if (core::TrimRight(P().Setup.BracketOrHeadToHead()) == QLatin1String("B")) return code;
  // Games 61-63 read 17 as a tie too (a tie worked out from scores is stored so).
  const bool tie = code == bracket::GAME_TIE || (finalGame && code == bracket::FINAL_FOUR_TIE);
  if (!tie) return code;
  GridState& g = state();
  if (!g.TieMessageShown) {
    core::ShowMessage(QStringLiteral("While pasting the results, a game with a Tie result was found so the game was "
                                     "left as Not Played."),
                      core::kInfo);
    g.TieMessageShown = true;
  }
  return finalGame ? bracket::FINAL_FOUR_NOT_PLAYED : bracket::GAME_NOT_PLAYED;
}

QString ClipboardSourceLabel() {
  const GridState& g = state();
  // A copied player with a blank ID gives an empty label as well, so an empty answer does not
  // prove that the clipboard is empty.
  return g.ClipboardFull ? core::TrimRight(g.ClipboardLabel) : QString();
}

}  // namespace ui_main
