#pragma once
// The player record's conversion: a record read with its version's layout carried through
// every later layout to the current one, each step giving the members its version added
// their starting values.
#include "pool/record.h"
#include "upgrade/state.h"

namespace upgrade {

// Converts one player record, read with the input version's player layout, into
// s.Records.Player. Reads NumberOfTeams of the converted setup record, ConvertPicks and
// the converted results.
void ConvertPlayerRecord(State& s, const pool::Record& stored);

// Picks of the rounds a bracket of `teams` skips set to the results of those games (games
// 1 to 60; the semifinals and the final are left alone).
void SyncUpPlayerWinners(int teams, const pool::PairingsRecord& pairings, pool::Record& player);

// A player whose picks are not kept: the rounds the bracket skips decided as the results
// have them, every other pick open, every score and survivor pick cleared; the player's
// name, fields, comment and entry stamp kept.
void InitPlayerPicks(int teams, const pool::PairingsRecord& pairings, pool::PlayerRecord& player);

}  // namespace upgrade
