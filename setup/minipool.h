#pragma once
// Mini pools: a 2nd Chance or Repick pool of a bracket pool, or the next period's pool of a
// head-to-head season, built from the open pool once part of the tournament is played.
// The rules that need no window: when the main window may build one, the words and default
// names the wizard shows, and the changes that turn the open pool's records into the mini
// pool's.
#include <QString>
#include <array>
#include <optional>

namespace pool {
class SetupRecord;
struct State;
}  // namespace pool

namespace setup {

// "2nd Chance" (repick false); else the next period's label in a head-to-head pool and
// "Repick" in a bracket pool.
QString MiniPoolKind(bool repick, const pool::SetupRecord& setup);

// The refusal of the mini-pool command at a tournament stage (0, 0.5, 1 .. 6, see
// bracket::Wording::RoundsCompleted), or nothing when the wizard may open. kind is U,
// currentPeriod C, roundNames rounds 1..5's names.
std::optional<QString> MiniPoolRefusal(double stage, bool headToHead, int numberOfTeams, const QString& kind,
                                       const QString& currentPeriod, const std::array<QString, 5>& roundNames);

// The launcher's check before the wizard opens: the rounds the pages leave out, or nothing
// once it has shown why a mini pool cannot be built at this stage. Leaves the stage (or the
// bracket's round offset) in bracket::wording().RoundsCompleted.
std::optional<int> WizardRoundOffset(bool miniMode, bool repick, const pool::State& pool);

// "32 Team Pool" .. "2 Team Pool" for 1..5 decided rounds; "" otherwise.
QString MiniPoolTeamsCaption(int roundOffset);

// The "Pool Type:" caption of a template family; custom is set for an id outside every
// family, whose caption is "Custom Tournament" after CustomTournamentMessage.
QString MiniPoolTypeCaption(int templateType, const QString& nextPeriodLabel, bool* custom);
QString CustomTournamentMessage(const QString& kind);

// The mini pool file the wizard proposes, and the link name of a bracket mini pool.
struct MiniPoolNames {
  QString File;
  QString Link;
};
MiniPoolNames DefaultMiniPoolNames(const QString& poolFilePath, const QString& documentsFolder, const QString& kind,
                                   bool headToHead, int roundOffset, const QString& nextPeriodTag);

// The template id of the mini pool by the open pool's and the new bracket size.
int MiniTemplateId(int templateType, int numberOfTeams);

// What the wizard knows when the mini pool's records are made.
struct MiniPoolInputs {
  int RoundOffset = 0;   // decided rounds (bracket) or the bracket's offset (head-to-head)
  bool Repick = false;   // a Repick or next-period pool
  QString Kind;          // MiniPoolKind
  int StartTeams = 0;    // NumberOfTeams when the wizard opened
  int NextTemplateTeams = 0;
  int NextTemplateTeamsPlaying = 0;
  int CompletedGamesCount = 0;
  int PeriodGamesCount = 0;
  bool CarryOverPlayers = false;
  bool LinkPools = false;
};

// Turns the open pool's records (already holding the wizard's pages) into the mini pool's:
// size and round names, template id, deadlines, counters, the database and web links, and
// the bracket. Asks the database question. Returns LinkedPoolTarget, the address of the
// mini pool's site for the main pool's link ("" when there is none).
QString ApplyMiniPoolRules(const MiniPoolInputs& in, pool::State& pool);

}  // namespace setup
