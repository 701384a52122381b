#pragma once
// The tournament type chooser's logic: the whole template file read as folders and
// templates, the checks of the typed size and season, and writing the chosen kind into
// the pool (with the reset of its pairings when the kind really changed).
#include <QString>
#include <functional>
#include <vector>

#include "setup/templates.h"

namespace pool {
struct State;
class SetupRecord;
}  // namespace pool

namespace setup {

// What the chooser keeps of one template line. Texts are as the file has them.
struct TemplateListEntry {
  qint16 Id = 0;
  QString Name;  // field 2, the tree node's text
  qint16 TeamsPlaying = 0;
  qint16 BracketSize = 0;
  QString Description;
  QString RoundByRound;
  QString PoolFormat;  // one character
  qint16 SeasonTimes = 0;
  QString SeasonLabel;
  QString Finalized;
  qint16 PlayoffSeasonTimes = 0;
  QString PlayoffRequired;  // one character
  int Folder = -1;          // index into TemplateTree::Folders; -1 above every folder line
};

struct TemplateFolder {
  QString Caption;
  int Picture = 0;  // 0: none
};

struct TemplateTree {
  std::vector<TemplateFolder> Folders;
  std::vector<TemplateListEntry> Entries;  // entry n (from 1) is the tree node "I" + n
};

// Reads every folder and template of "template.dat". A missing file, another year or an
// unreadable file gives the single built-in custom template (with its message); a damaged
// line is reported once with its number and left out, the rest of the file still counts.
TemplateTree ReadTemplateDefinitions();

// Entry n of the list (from 1) with that id (the last such line, as the loader takes the
// last); 0 when there is none. A list of one entry answers 1 for any id.
int TemplateEntryNumber(const TemplateTree& tree, qint16 id);

// The smallest bracket that holds a tournament of that size: 2, 4, 8, 16, 32 or 64.
int BracketSizeFor(int teamsPlaying);

// A refusal of the chooser's OK: the message and the box the manager is sent back to.
struct TypeRefusal {
  enum Box { None, Size, Periods, Label };
  QString Message;
  Box Focus = None;
  bool refused() const { return !Message.isEmpty(); }
};
// The typed tournament size; size receives its value when it passes.
TypeRefusal CheckTourneySize(const QString& text, bool headToHead, int* size);
// The typed periods and their label of a head-to-head pool; periods receives the count.
TypeRefusal CheckSeasonTimes(const QString& periodsText, const QString& label, bool survivor,
                             const pool::SetupRecord& setup, int* periods);

// The pairings must be reset for another template, or for a new size of a custom pool
// that stays custom.
enum class ResetReason { None, Template, Size };
ResetReason TournamentResetReason(qint16 entryId, int typedSize, const pool::SetupRecord& setup);

// What the kind change asks the manager before it switches.
enum class FormatSwitch { None, ToHeadToHead, ToBracket, ToRoundByRound };
FormatSwitch FormatSwitchFor(const TemplateListEntry& entry, bool headToHead, const pool::SetupRecord& setup);

// The chooser's choice once every check and question has passed.
struct TournamentTypeChoice {
  TemplateListEntry Entry;
  int TeamsPlaying = 0;
  bool HeadToHead = false;
  int SeasonTimes = 0;  // typed periods of a head-to-head pool
  QString SeasonLabel;
  FormatSwitch Switch = FormatSwitch::None;
  bool ResetNeeded = false;  // for the template or size; a format switch adds to it
  bool Unlocked = true;      // the chooser found the kind changeable
  bool Survivor = false;
  bool PlayoffExtension = false;
};

// Writes the choice: the format switch's report changes, the pool's kind, the reset of
// the pairings and template when needed, the pool year of a spring playoff template, the
// menus, point spreads a bracket of this entry style cannot use, the survivor rules and
// the playoff flag. Any change marks the pool as changed.
void ApplyTournamentType(const TournamentTypeChoice& choice, pool::State& pool);

// Hooks of neighbouring services the chooser calls.
struct TournamentTypeServices {
  // Fetches the newest template file and installs it when newer; true when it did.
  std::function<bool()> CheckTemplateConfig;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const TournamentTypeServices& h, Visit&& visit) {
  visit("CheckTemplateConfig", h.CheckTemplateConfig);
}
TournamentTypeServices& tournamentTypeServices();

}  // namespace setup
