#pragma once
// The bracket clipboard of the player tree's pop-up: copies the bracket shown (the
// results, the default picks or one player's picks) into a buffer of the program's own,
// pastes it over another of them, or clears the bracket shown after copying it. The
// system clipboard is never used. The grid mode and player say which bracket is meant.
#include <QString>

namespace ui_main {

// TreeMenu_Copy: the bracket shown into the clipboard.
void CopyBracket();
// TreeMenu_Clear ("Cut/Clear"): copies, then resets the bracket shown unless its grid is
// locked.
void ClearBracket();
// TreeMenu_Paste: the clipboard over the bracket shown unless its grid is locked.
void PasteBracket();
// The code stored for one pasted game (finalGame: one of games 61-63). A head-to-head
// pool takes no tie as a pick: it becomes not played, said once per paste.
int PastedTieToNotPlayed(int code, bool finalGame);
// The source of the copied bracket without trailing blanks; "" while the clipboard is
// empty.
QString ClipboardSourceLabel();

}  // namespace ui_main
