#pragma once
// Program-wide state of the bracket display: what it shows (grid mode, player), the code
// behind every winner it shows, and whether the program itself is rewriting it. Also the
// hooks through which the display reaches work owned by later windows and services.
#include <QString>
#include <array>
#include <functional>

namespace ui_main {

class BracketPane;

struct GridState {
  // "Results", "Default", "Picks", "Clear" or "WebSites"; anything else fills as "Picks".
  QString GridMode = QStringLiteral("Clear");
  int GridPlayer = 0;                       // player row shown in "Picks"
  QString ViewCode = QStringLiteral("NV");  // "NV" / "VP"

  // The code of the game whose winner each cell of columns 2..7 shows, in the data of the
  // grid mode: games 1..60 a position 0..15, 16 none, 17 tie; games 61..63 a side 0/1, 2
  // none, 3 tie. The game summary window reads them too.
  std::array<int, 32> Round2Codes{};
  std::array<int, 16> Round3Codes{};
  std::array<int, 8> Round4Codes{};
  std::array<int, 4> Round5Codes{};
  std::array<int, 2> Round6Codes{};
  int Round7Code = 0;

  // "Y" while the program rewrites the bracket labels: change handling then only colours.
  QString GridFilling = QStringLiteral("N");
  // The last grade: "Winner", "Loser", "Push" or "" (undecided).
  QString PickGrade;
  // The bracket clipboard holds a copied bracket.
  bool ClipboardFull = false;
  // The copied bracket: codes of games 1..63 at their numbers, the tie breaker at 64
  // (element 0 unused); a player's confidence points of slots 1..32 (kept from the last
  // copy of a player); where it came from ("Results", "Default Picks" or a PlayerID).
  std::array<qint16, 65> ClipboardCodes{};
  std::array<qint16, 33> ClipboardConfidence{};
  QString ClipboardLabel;
  // A paste has already said that a tie was left as not played.
  bool TieMessageShown = false;
};

GridState& state();

// Work the bracket display asks of other parts of the program. An empty hook does nothing
// (a number hook reads 0, a text hook "").
struct GridHooks {
  // Opens the tournament history editor with the new champion filled in.
  std::function<void()> AddChampionToHistory;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const GridHooks& h, Visit&& visit) {
  visit("AddChampionToHistory", h.AddChampionToHistory);
}

GridHooks& hooks();

}  // namespace ui_main
