#pragma once
// What follows a change of a pool's kind (format, size, entry style, template): bye slots
// for the places the tournament does not fill, report columns and package entries that
// make no sense for the new kind, the main window's pool-kind menus, the play-in winner's
// slot and the tie-breaker codes behind the lists. Every routine that changes the kind
// calls these, so all of them behave alike.
#include <QString>
#include <vector>

namespace pool {
struct State;
class SetupRecord;
}  // namespace pool

namespace setup {

// The parts of the main window that a change of pool kind updates, named by objectName
// ("MNU_Tools_Repick_Pool", "TieBreaker", "LAB_TieBreak1"). The main window implements it;
// with none installed only the pool changes.
class PoolTypeView {
 public:
  virtual ~PoolTypeView() = default;
  virtual bool ControlVisible(const QString& name) const = 0;
  virtual void SetControlVisible(const QString& name, bool visible) = 0;
  // A menu item's caption.
  virtual void SetControlText(const QString& name, const QString& text) = 0;
  // Shows or hides the history menus by the template's history file (and takes the
  // history report out of the package when there is none).
  virtual void UpdateHistoryMenus() = 0;
  virtual void SetupGrid(int numberOfTeams, const QString& poolFormat, int teamsPlaying) = 0;
  // No player's picks shown; the bracket drawn empty.
  virtual void ClearPicksView() = 0;
  // Selects the player tree's top node as a click on it does.
  virtual void ClickTopTreeNode() = 0;
  // The bracket area's buttons shown again for the pool as it now is (the confidence
  // points button of a shown player).
  virtual void UpdateBracketButtons() {}
};

// Installs the view (not owned); nullptr removes it.
void InstallPoolTypeView(PoolTypeView* view);
PoolTypeView* poolTypeView();

// The slots (1..64) that become byes first when a bracket of that size and format is not
// full, in order; none for sizes 4 and 2.
std::vector<int> ByeSlotOrder(int bracketSize, bool headToHead);
// Writes "BYE" into the first NumberOfTeams - NumberOfTeamsPlaying slots of that order.
void FillByeSlots(pool::State& pool);

// The champions summary and tournament scenarios (and for a bracket the player scenarios)
// leave the report package; the best/worst finish and root-for columns leave the standings;
// RoundsAtATime becomes 0.
void RemoveScenarioReports(const QString& poolFormat, pool::State& pool);
// Columns and sort keys only a bracket has; "Mover/Loser" only goes when the season has
// more than one period.
void RemoveBracketOnlyColumns(int periods, pool::State& pool);
// Columns and sort keys only a head-to-head pool has.
void RemoveHeadToHeadColumns(pool::State& pool);

// One pool-kind menu item as the pool wants it; an empty caption leaves the caption alone.
struct MenuItemState {
  QString Name;
  bool Visible = false;
  QString Caption;
};
// Every pool-kind menu item, by the pool's format, season length, period and survivor flag.
std::vector<MenuItemState> PoolTypeMenuStates(const pool::SetupRecord& setup);
// Applies PoolTypeMenuStates through the view.
void UpdatePoolTypeMenus(const pool::State& pool);
// Installs the core's UpdatePoolTypeMenus hook over the open pool.
void InstallPoolTypeServices();

// Copies the play-in game's winner (or, undecided, its label with "16?" and unknown records)
// into the first-round slot of the region Use65Teams names; nothing for any other Use65Teams.
void ApplyPlayInWinner(pool::State& pool);

// The "VERIFYTEMPLATE" warning when the pairings did not come from a template and the
// manager has not turned the warning off.
void WarnPairingsNotFromTemplate(const pool::State& pool);

// The pool kind in words: "Head to Head Matchup Pool", "Round By Round RePick Pool" or
// "Fill Out Entire Bracket".
QString PoolKindName(const pool::SetupRecord& setup);

// The number of the six rounds a bracket of that size lacks: 64 teams 0 .. 2 teams 5.
int BracketRoundOffset(int numberOfTeams);

// Tie-breaker code ("O": from a list position) or list position ("I": from a stored code).
// The lists leave out what the pool does not offer: a head-to-head pool swaps "picked the
// champion" (2) and "pick percentage" (8); a smaller bracket (roundOffset rounds missing)
// closes the gap of its missing rounds. An impossible head-to-head value is reported and
// gives 0.
int ConvertTieBreakerCode(int value, const QString& direction, bool headToHead, int roundOffset);

}  // namespace setup
