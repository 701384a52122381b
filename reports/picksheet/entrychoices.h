#pragma once
// The teams a player picks from on the pick-entry page of a bracket smaller than 64: per
// region the teams that open the first played round, with the numbers their picks are
// stored under.
namespace reports {

// Fills EntryChoiceNames, EntryChoiceNumbers and EntryRoundWinners from the pairings'
// straight results; BuildRegionTeamLists must have run.
void BuildEntryTeamChoices();

}  // namespace reports
