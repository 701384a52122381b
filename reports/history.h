#pragma once
// The tournament history: one fixed-width line per past final (year, champion, coach,
// runner-up, most outstanding player and his team, the two scores), kept in a text file of
// the template's name below the shared "history" folder (or the user's own copy of it). The editor window and the
// Tournament History report work on the table in memory; the file is its lasting copy.
#include <QIODevice>
#include <QString>
#include <vector>

#include "core/status.h"

namespace reports {

// The fields in their file order; widths kHistoryWidths.
enum HistoryField {
  HIST_YEAR, HIST_WINNER, HIST_COACH, HIST_LOSER, HIST_MVP, HIST_MVP_TEAM, HIST_WINNER_SCORE, HIST_LOSER_SCORE,
  HIST_FIELDS
};
inline constexpr int kHistoryWidths[HIST_FIELDS] = {4, 20, 30, 20, 25, 20, 3, 3};
inline constexpr int kHistoryLineWidth = 125;
inline const QString kNoMop = QStringLiteral("None Selected");

// One entry, each field blank-padded to its width.
struct HistoryEntry {
  QString Field[HIST_FIELDS];
};

struct HistoryTable {
  // Entries 1..HistoryCount at Rows[0..HistoryCount-1]; Rows may be longer (a delete of the
  // last entry leaves the size as it was).
  std::vector<HistoryEntry> Rows;
  int HistoryCount = 0;
  // The last read of an existing file stopped part-way: the table is not the whole file,
  // so it is not written over it.
  bool ReadIncomplete = false;

  HistoryEntry& Entry(int i) { return Rows[static_cast<size_t>(i - 1)]; }
  const HistoryEntry& Entry(int i) const { return Rows[static_cast<size_t>(i - 1)]; }
};

HistoryTable& historyTable();

// The table from a device of lines: blank lines are skipped, short lines leave their
// missing fields blank, characters past column 125 are ignored. On a read error the entries
// of the complete lines before it stay and the error is returned.
core::Status ReadHistory(QIODevice& in, HistoryTable& table);
// Entries 1..HistoryCount as lines of exactly 125 characters, CR LF ended.
core::Status WriteHistory(QIODevice& out, const HistoryTable& table);

// A read of the history from an opened device: a failure part-way keeps the entries before
// it, marks the table incomplete and is said with the file's name.
void ReadHistoryDevice(QIODevice& in, const QString& name, HistoryTable& table);
// ReadHistoryFile and WriteHistoryFile on a file of a name (the name for the messages); a
// failure is said in the history file's messages.
void ReadHistoryPath(const QString& path, const QString& name, HistoryTable& table);
// False when the file was not written (a failure, said; or an incomplete read, not).
bool WriteHistoryPath(const QString& path, const QString& name, const HistoryTable& table);
// The same on the current template's history file and the program's table: read from the
// user's own copy when he has one, else the shipped file of the shared folder; written to the
// user's copy, and only when the table differs from what it was read from. A name that is
// not a plain file name is read as a missing file and never written.
void ReadHistoryFile();
// The shipped file lies in the shared data folder, which an installed copy cannot write: the
// user's edits go to a file of the same name in his own data folder.
QString UserHistoryPath(const QString& name);
void WriteHistoryFile();

// The last entry (1..HistoryCount) whose trimmed year is the year, or 0.
int FindHistoryYear(const HistoryTable& table, const QString& year);
// Makes room for a new entry of the year before the first entry whose year text is
// greater (or at the end) and returns its place; the entry is left empty.
int InsertHistoryPlace(HistoryTable& table, const QString& year);
// The entry at a place takes the right-trimmed texts, each cut to its width.
void SetHistoryEntry(HistoryTable& table, int place, const QString (&texts)[HIST_FIELDS]);
// Removes the last entry of the year; false when there is none.
bool DeleteHistoryYear(HistoryTable& table, const QString& year);

// The first failing check of an entry as typed, in the editor's order, with its message;
// Field HIST_FIELDS when all pass. A year must be exactly four digits: a longer one would be
// cut when stored and could then match another entry unseen.
struct HistoryProblem {
  int Field = HIST_FIELDS;
  QString Message;
  bool ok() const { return Field == HIST_FIELDS; }
};
HistoryProblem ValidateHistoryEntry(const QString (&texts)[HIST_FIELDS]);

}  // namespace reports
