#pragma once
// The export rows of the bracket reports: the chosen captions mapped back to their tags and
// values, recomputed from the pool once per call.
#include <QString>

namespace reports {

// The export caption of game first..63 of a bracket of the size (64, 32 ... 2): the two
// entering teams joined by "/" for a region game of the first played round, else the
// teams the feeding results bring ("Result" and the game's ordinal while one is open);
// "" outside the bracket.
QString BracketGameCaption(int size, int game);
// The tag of a game with rounds counted from the bracket's first played round:
// "REGION1_ROUND2_GAME1", the semifinals "REGION1_REGION2_ROUND5", the final "ROUND6".
QString BracketGameTagStem(int size, int game);

// Writes nothing unless the run exports.
void WriteBracketExport();

}  // namespace reports
