#pragma once
// The pairings record's conversion: counts stored as texts become numbers, the members an
// old version lacked get their values, and a smaller bracket of a file older than version
// 7 moves into the slots the current program uses for its size.
#include <QByteArray>
#include <QString>

#include "upgrade/state.h"

namespace upgrade {

// Converts s.Records.Pairings, read with the current layout from the input's pairings
// position; stored holds those same bytes, which versions 2 to 7 read as counts in text.
// Reads the converted setup record's NumberOfTeams and changes its default picks.
void ConvertPairingsRecord(State& s, const QByteArray& stored);

// A count as a 2-character text: -1 for an empty or non-numeric text, else the number
// rounded to a whole number.
int FormatWLTToInt(const QString& text);
// The reverse: "" for a negative count, else its digits.
QString FormatWLTToStr(int count);

// The results and default picks of the rounds a bracket of `teams` skips: every team wins
// them from the top slot of its group, and the final's default pick follows its result.
void SyncUpWinners(int teams, pool::State& records);
// The results and default picks of the regional rounds a bracket of 32, 16 or 8 plays,
// aligned to the top positions of their groups.
void SyncUpPicks(int teams, pool::State& records);
// A position 0..15 rounded down to a multiple of 64 / teams; 16, 17 and other codes unchanged.
int AlignPickPosition(int code, int teams);
// The first and last game of the regional rounds SyncUpPicks aligns for a size; {0, -1}
// (no games) for any size but 32, 16 and 8.
std::pair<int, int> AlignedGames(int teams);

}  // namespace upgrade
