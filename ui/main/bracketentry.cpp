// Click entry of winners and picks, and the removal of the picks that depended on a
// replaced or withdrawn winner (by replaying clicks in the later columns).
#include "bracket/results.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"

namespace ui_main {
namespace {

bool IsBlank(const QString& caption) { return core::TrimRight(caption).isEmpty(); }
// The match is case-sensitive and ignores trailing spaces, so "BYE  " counts as a bye and "Bye"
// does not.
bool IsBye(const QString& caption) { return core::TrimRight(caption) == QLatin1String("BYE"); }

// The pool size whose winners column N holds in a head-to-head pool (0: no guard).
int HeadToHeadGuardSize(int column) {
  // In a 16-team head-to-head pool column 4 returns 16, so RoundTeamClick ignores clicks there;
  // column 3 returns 32 and stays open.
  switch (column) {
    case 2: return 64;
    case 3: return 32;
    case 4: return 16;
    case 5: return 8;
    default: return 0;
  }
}

// The first game of the round whose winners column N+1 shows, and its number of games.
constexpr int kFirstGame[7] = {0, 1, 33, 49, 57, 61, 63};

}  // namespace

// Cells pair as 0/1, 2/3 and so on: 6 gives 7 and 7 gives 6. The index must not be negative.
int BracketPane::OpponentSlot(int index) { return index % 2 != 0 ? index - 1 : index + 1; }

// Both cells of a pair lead to the same cell of the next column: in round 2, indexes 12 and 13
// both give 6. The 0 returned for bad arguments is also a real slot, so callers must check the
// range themselves, as RoundTeamClick does.
int BracketPane::NextRoundSlot(int round, int index) {
  static constexpr int kCellsOf[7] = {0, 64, 32, 16, 8, 4, 2};
  if (round < 1 || round > 6 || index < 0 || index >= kCellsOf[round]) return 0;
  return index / 2;
}

// Sets GridLocked to -1 and tells the user when the lock setting of the current mode is "Y".
// RoundTeamClick reads the flag but does not refresh it, so a changed setting or mode takes effect
// there after this has run again.
void BracketPane::CheckGridLock() {
  GridLocked = 0;
  const QString& mode = state().GridMode;
  const pool::SetupRecord& setup = pool::state().Setup;
  QString first;
  QString second;
  if (mode == QLatin1String("Results") && core::TrimRight(setup.Text(u"LockResults")) == QLatin1String("Y")) {
    first = QStringLiteral("The Results grid is locked.  To modify the results, you must unlock the grid first.");
    second = QStringLiteral(
        "You can do this by going to the Tournament menu and unselect the Lock Results option.");
  } else if (mode == QLatin1String("Picks") && core::TrimRight(setup.Text(u"LockPlayers")) == QLatin1String("Y")) {
    first = QStringLiteral("The Players grid is locked.  To modify player picks, you must unlock the grid first.");
    second = QStringLiteral(
        "You can do this by going to the Tournament menu and unselect the Lock Players option.");
  } else if (mode == QLatin1String("Default") &&
             core::TrimRight(setup.Text(u"LockDefaultPicks")) == QLatin1String("Y")) {
    first = QStringLiteral(
        "The Default Picks grid is locked.  To modify the default picks, you must unlock the grid first.");
    second = QStringLiteral(
        "You can do this by going to the Tournament menu and unselect the Lock Default Picks option.");
  } else {
    // Unlocked grids and modes without a lock setting leave here with GridLocked at 0 and no
    // message.
    return;
  }
  GridLocked = -1;
  core::ShowMessage(first + QStringLiteral("\n\n") + second, core::MB_OK | core::MB_ICONINFORMATION);
}

// Toggles a team: a click puts it into cell Index / 2 of the next column, or takes it out if it
// already stands there. Before that cell changes, the method calls itself one column further on
// while the old name is still in place, so dependent later cells are emptied from the last column
// backwards.
void BracketPane::RoundTeamClick(int column, int Index) {
  GridState& g = state();
  const pool::SetupRecord& setup = pool::state().Setup;
  TeamAdvanced = QStringLiteral("False");
  if (column < 1 || column > 6 || Index < 0 || Index >= CellCount(column)) return;
  const QString team = Caption(column, Index);
  if (IsBlank(team)) return;
  // A game against a bye cannot be changed by a click, whichever of its two cells is hit.
  if (IsBye(team) || IsBye(Caption(column, OpponentSlot(Index)))) return;
  if (GridLocked == -1) return;
  if (core::TrimRight(setup.BracketOrHeadToHead()) == QLatin1String("H") &&
      setup.NumberOfTeams() == HeadToHeadGuardSize(column)) {
    return;
  }

  const int t = NextRoundSlot(column, Index);
  // Teams are compared by caption text. This works because later columns receive copies of earlier
  // captions, here through team and in CodeText from column 1.
  if (team != Caption(column + 1, t)) {
    // The clicked team becomes the winner; an old winner that went further goes first.
    if (column <= 5) {
      // Example: cell 4 of column 1 had won and also stands in column 3, cell 1. A click on cell 5
      // finds it there, and the nested click on column 2, cell 2 withdraws it from column 3 before
      // the new winner is written.
      CheckReplace(column, Index);
      if (LaterRoundsClear == QLatin1String("False")) RoundTeamClick(column + 1, t);
    }
    // Must follow the nested click, which resets TeamAdvanced to "False" on entry.
    TeamAdvanced = QStringLiteral("True");
    // Column 1 has no stored codes, so the code is the position within its block of 16 cells:
    // index 37 gives 5. Later columns pass on the code behind the clicked cell.
    const int code = column == 1 ? Index % 16 : CodeOf(column, Index);
    // The code goes in before the caption, because the caption's change handling grades it.
    SetRoundWinner(column, t, code, Index);
    SetCaption(column + 1, t, team);
  } else {
    // The team already stands in the next cell: the click withdraws it from there on.
    if (column <= 5) {
      CheckDelete(column, Index);
      if (LaterRoundsClear == QLatin1String("False")) RoundTeamClick(column + 1, t);
    }
    const bool dragDrop = core::AppSettings().Value(QStringLiteral("Pick Style")) == QLatin1String("1");
    // With pick style "1", cells up to column DropRound keep their team: with DropRound 4, a
    // withdrawal from column 4 is skipped and one from column 5 is carried out. The nested click
    // above has already run in either case.
    if (!dragDrop || DropRound < column + 1) {
      SetRoundWinner(column, t, 16, Index);
      SetCaption(column + 1, t, QString());
      // Withdrawing the champion also resets the tie breaker.
      if (column == 6) tieBreaker_->SetText(QStringLiteral("0"));
    }
  }
  if (TeamAdvanced == QLatin1String("True") && g.GridMode == QLatin1String("Results")) FavoriteTeamAlert(column, Index);
}

// Compares without regard to case. An empty favorite matches nothing, since RoundTeamClick has
// already turned away blank captions.
void BracketPane::FavoriteTeamAlert(int column, int index) {
  const core::Settings& settings = core::AppSettings();
  if (settings.Value(QStringLiteral("Favorite Team Messages")) == QLatin1String("N")) return;
  const QString favorite = settings.Value(QStringLiteral("Favorite Team")).toUpper();
  const QString wanted = column == 1 || column == 3 ? core::TrimRight(favorite) : favorite.trimmed();
  const QString team = core::TrimRight(Caption(column, index));
  if (team.toUpper() != wanted) return;
  const QString round = core::TrimRight(pool::state().Setup.Text(QStringLiteral("Round%1_Name").arg(column)));
  core::ShowMessage(team + QStringLiteral(" won their ") + round + QStringLiteral(" game!!"),
                    core::MB_OK | core::MB_ICONEXCLAMATION, QStringLiteral("Hooray!!"));
}

// Writes one winner twice, to the code cell behind the display and to the pool data of the current
// mode. The game number is the round's first game plus the slot: column 3, slot 5 is game 54. Code
// 16 records a withdrawn winner.
void BracketPane::SetRoundWinner(int column, int slot, int code, int fromSlot) {
  if (column < 1 || column > 6 || slot < 0 || slot >= CellCount(column + 1)) return;
  const int game = kFirstGame[column] + slot;
  // Games 61 to 63 use a smaller code set: 16 and 17 become 2 and 3, and any other code is
  // replaced by which side the team came from. Column 5, cell 3 leads to game 62 with code 1,
  // whatever code was passed in.
  if (game >= 61) {
    if (code == 16) {
      code = 2;
    } else if (code == 17) {
      code = 3;
    } else if (game <= 62) {
      code = fromSlot == 1 || fromSlot == 3 ? 1 : 0;
    } else {
      code = fromSlot == 1 ? 1 : 0;
    }
  }
  *CodeCell(column + 1, slot) = code;

  GridState& g = state();
  pool::State& pool = pool::state();
  if (g.GridMode == QLatin1String("Picks")) {
    // Player rows count from 1. For a row outside the player count or the table, the display code
    // still changes but no pick is stored.
    if (g.GridPlayer >= 1 && g.GridPlayer <= pool.PlayerCount && g.GridPlayer < pool.Players.PlayersPicks.Rows()) {
      pool.Players.PlayersPicks(g.GridPlayer, game) = static_cast<qint16>(code);
    }
  } else if (g.GridMode == QLatin1String("Results")) {
    bracket::StoreResult(game, code, pool);
  } else {
    pool.Setup.SetDefaultPick(game, code);
  }
}

// The index is not checked here. Column 1 has no codes and would fall through to the champion's
// cell, so callers must not pass it.
int* BracketPane::CodeCell(int column, int index) {
  GridState& g = state();
  switch (column) {
    case 2: return &g.Round2Codes[index];
    case 3: return &g.Round3Codes[index];
    case 4: return &g.Round4Codes[index];
    case 5: return &g.Round5Codes[index];
    case 6: return &g.Round6Codes[index];
    default: return &g.Round7Code;
  }
}

// The cast lets this const reader share the switch in CodeCell; nothing is written through the
// pointer.
int BracketPane::CodeOf(int column, int index) const {
  return *const_cast<BracketPane*>(this)->CodeCell(column, index);
}

// Answers through LaterRoundsClear: "False" when a team of the clicked pair stands two columns on
// and must be withdrawn first, otherwise "True". Column 6 has no column two further on, so it
// counts as clear.
void BracketPane::CheckReplace(int column, int index) {
  LaterRoundsClear = QStringLiteral("False");
  if (column < 1 || column > 5 || index < 0 || index >= CellCount(column)) {
    LaterRoundsClear = QStringLiteral("True");
    return;
  }
  const QString later = Caption(column + 2, index / 4);
  if (IsBlank(later)) {
    // Blank must be ruled out first, or an empty cell of the pair would match an empty later cell.
    LaterRoundsClear = QStringLiteral("True");
    return;
  }
  // For index 13, the pair is cells 12 and 13, and the later cell is 13 / 4 = 3. Both are tested
  // because the old winner may be either one.
  const int top = 2 * (index / 2);
  if (later == Caption(column, top) || later == Caption(column, top + 1)) return;
  LaterRoundsClear = QStringLiteral("True");
}

// Unlike CheckReplace, this looks for the clicked team alone, as that is the one being withdrawn.
// It needs no blank test because RoundTeamClick has already refused blank cells.
void BracketPane::CheckDelete(int column, int index) {
  LaterRoundsClear = QStringLiteral("False");
  if (column < 1 || column > 5 || index < 0 || index >= CellCount(column)) {
    LaterRoundsClear = QStringLiteral("True");
    return;
  }
  if (Caption(column + 2, index / 4) == Caption(column, index)) return;
  LaterRoundsClear = QStringLiteral("True");
}

}  // namespace ui_main
