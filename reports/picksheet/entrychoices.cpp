#include "reports/picksheet/entrychoices.h"

#include "pool/state.h"
#include "reports/state.h"

namespace reports {

namespace {

constexpr int kNoTeam = 64;

// The team number of a recorded result in a region; a game not yet played (or tied) names
// no team rather than a team of the next region.
int TeamNumber(int region, int code) { return code >= 0 && code <= 15 ? 16 * (region - 1) + code : kNoTeam; }

}  // namespace

void BuildEntryTeamChoices() {
  const pool::State& pool = pool::state();
  State& r = state();
  for (int region = 1; region <= 4; ++region) {
    r.EntryChoiceNames[region].fill(QString());
    r.EntryChoiceNumbers[region].fill(0);
  }
  r.EntryRoundWinners.fill(0);
  const int size = pool.Setup.NumberOfTeams();
  if (size == 2) {
    r.EntryChoiceNames[1][0] = r.TeamNameByCode[1][0];
    r.EntryChoiceNames[3][0] = r.TeamNameByCode[3][0];
    r.EntryChoiceNumbers[3][0] = 32;
    return;
  }
  // The round whose winners open the bracket (0: the slots themselves) and the first played
  // round's games.
  int openingFirst = 0;
  int perRegion = 0;
  int playedFirst = 0;
  int playedCount = 0;
  switch (size) {
    case 64: playedFirst = 1; playedCount = 32; break;
    case 32: openingFirst = 1; perRegion = 8; playedFirst = 33; playedCount = 16; break;
    case 16: openingFirst = 33; perRegion = 4; playedFirst = 49; playedCount = 8; break;
    case 8: openingFirst = 49; perRegion = 2; playedFirst = 57; playedCount = 4; break;
    case 4: openingFirst = 57; perRegion = 1; break;
    default: return;
  }
  for (int region = 1; region <= 4 && perRegion > 0; ++region) {
    for (int i = 0; i < perRegion; ++i) {
      const int code = pool.Pairings.Winner(openingFirst + perRegion * (region - 1) + i);
      const int number = TeamNumber(region, code);
      r.EntryChoiceNames[region][i] = number == kNoTeam ? QString() : r.TeamNameByCode[region][code];
      r.EntryChoiceNumbers[region][i] = number;
    }
  }
  const int gamesPerRegion = playedCount / 4;
  for (int k = 1; k <= playedCount; ++k) {
    const int region = (k - 1) / gamesPerRegion + 1;
    r.EntryRoundWinners[k] = TeamNumber(region, pool.Pairings.Winner(playedFirst + k - 1));
  }
}

}  // namespace reports
