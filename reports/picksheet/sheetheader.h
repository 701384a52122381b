#pragma once
// The header block that opens the page of a bracket-shaped report ("PS", "TR", "PP", "TE"):
// the player fields beside the instructions, the tie-break and scoring rules and the
// comments, then the pick table with its heading row; on the pick-entry page also the form
// head, the database guard and the rules as hidden form fields. Reads the sheet fields of
// sheetrows.h; names from the pool are escaped here, the fillers' values are written as
// they stand.
#include <QString>

namespace reports {

// round, firstGame, lastGame: the open round of pick entry and its games.
void WritePickSheetHeader(const QString& reportCode, const QString& titleSuffix, int round, int firstGame, int lastGame);

// A comment text cut into its three lines at the first two line breaks (CR LF); the rest,
// breaks included, stays in line 3; each line held in 200 characters.
struct CommentLines {
  QString Line[3];
};
CommentLines SplitCommentLines(const QString& text);

}  // namespace reports
