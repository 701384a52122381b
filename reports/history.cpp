/*
 * Reads, edits, checks and saves a table of fixed-width text lines held in memory. Input comes in
 * blocks of up to 4096 bytes, is cut into lines by TakeLines and into padded fields by AddLine;
 * WriteHistory joins the fields back into lines. ReadHistoryFile and WriteHistoryFile share one
 * table, and the read must come first, since a write without it would save an empty table.
 * ReadIncomplete, set by the reads, blocks a later save. A new entry goes through
 * InsertHistoryPlace and then SetHistoryEntry; neither calls ValidateHistoryEntry, so that is left
 * to the caller.
 */
#include "reports/history.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "setup/templates.h"

namespace reports {
namespace {

// The column is the sum of the widths before the field: field 3 starts at 4 + 20 + 30 = 54.
int FieldStart(int field) {
  int start = 0;
  for (int f = 0; f < field; ++f) start += kHistoryWidths[f];
  return start;
}

QString Padded(const QString& text, int field) {
  const int width = kHistoryWidths[field];
  return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// A line that ends before a field starts gives mid an empty text, which Padded turns into blanks,
// so no length check is needed.
void AddLine(HistoryTable& table, const QByteArray& bytes) {
  const QString line = core::FromAnsi(bytes);
  if (core::TrimRight(line).isEmpty()) return;
  HistoryEntry entry;
  for (int f = 0; f < HIST_FIELDS; ++f) entry.Field[f] = Padded(line.mid(FieldStart(f), kHistoryWidths[f]), f);
  // The count goes up first because entry n lies at Rows[n - 1], which must exist before it is
  // assigned.
  ++table.HistoryCount;
  table.Rows.resize(static_cast<size_t>(table.HistoryCount));
  table.Entry(table.HistoryCount) = entry;
}

// Takes every complete line (LF, CR LF or a lone CR ended) out of the buffer.
void TakeLines(HistoryTable& table, QByteArray& pending, bool atEnd) {
  // start marks the first byte not yet used. With pending "ab\r\ncd", "ab" becomes a line, start
  // moves to 4 and "cd" stays for the next block.
  qsizetype start = 0;
  for (qsizetype i = 0; i < pending.size(); ++i) {
    const char c = pending[i];
    if (c != '\n' && c != '\r') continue;
    if (c == '\r' && i + 1 == pending.size() && !atEnd) break;  // its LF may follow
    AddLine(table, pending.mid(start, i - start));
    if (c == '\r' && i + 1 < pending.size() && pending[i + 1] == '\n') ++i;
    start = i + 1;
  }
  pending.remove(0, start);
  if (atEnd && !pending.isEmpty()) {
    AddLine(table, pending);
    pending.clear();
  }
}

QString HistoryFileName() {
  const auto& name = core::services().TemplateHistoryFileName;
  // The callback may not be set; the empty name then makes ReadHistoryFile report a missing file
  // and WriteHistoryFile do nothing.
  return name ? name().trimmed() : QString();
}

void SayFailure(const QString& name, const char* what, const core::Status& status) {
  core::ShowMessage(QStringLiteral("The history file (") + name + QStringLiteral(") could ") + QLatin1String(what) +
                        QStringLiteral(" or you do not have appropriate permissions to access this file") +
                        (QLatin1String(what) == QLatin1String("not be read") ? QStringLiteral("..") : QStringLiteral(".")) +
                        QStringLiteral("\n\n") + core::ErrorTail(status),
                    core::MB_ICONINFORMATION, core::kMessageTitle);
}

}  // namespace

HistoryTable& historyTable() {
  static HistoryTable table;
  return table;
}

core::Status ReadHistory(QIODevice& in, HistoryTable& table) {
  table.HistoryCount = 0;
  table.Rows.clear();
  QByteArray pending;
  char buffer[4096];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    // The bytes left in pending are dropped on this path, so half a line never becomes an entry.
    if (n < 0) {
      const QString why = in.errorString().isEmpty() ? QStringLiteral("Input past end of file") : in.errorString();
      return core::Status::Error(62, why);
    }
    if (n == 0) break;
    pending.append(buffer, static_cast<qsizetype>(n));
    TakeLines(table, pending, false);
  }
  TakeLines(table, pending, true);
  return core::Status::Ok();
}

core::Status WriteHistory(QIODevice& out, const HistoryTable& table) {
  for (int i = 1; i <= table.HistoryCount; ++i) {
    QString line;
    for (int f = 0; f < HIST_FIELDS; ++f) line += Padded(table.Entry(i).Field[f], f);
    const core::Status status = core::WriteAll(out, core::ToAnsi(line) + QByteArrayLiteral("\r\n"));
    if (!status.ok()) return status;
  }
  return core::Status::Ok();
}

// A missing file leaves ReadIncomplete false: the failure is said, yet the empty table may still
// be filled and saved, which creates the file.
void ReadHistoryPath(const QString& path, const QString& name, HistoryTable& table) {
  table.HistoryCount = 0;
  table.Rows.clear();
  table.ReadIncomplete = false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    const core::Status status = core::FileErrorStatus(file);
    // A file that is there but cannot be opened must not be replaced by an empty table.
    table.ReadIncomplete = QFileInfo::exists(path);
    SayFailure(name, "not be read", status);
    return;
  }
  ReadHistoryDevice(file, name, table);
}

void ReadHistoryDevice(QIODevice& in, const QString& name, HistoryTable& table) {
  table.ReadIncomplete = false;
  const core::Status status = ReadHistory(in, table);
  if (status.ok()) return;
  table.ReadIncomplete = true;
  SayFailure(name, "not be read", status);
}

bool WriteHistoryPath(const QString& path, const QString& name, const HistoryTable& table) {
  if (table.ReadIncomplete) return false;
  const core::Status status = core::WriteFileSafely(path, [&](QIODevice& out) { return WriteHistory(out, table); });
  if (status.ok()) return true;
  SayFailure(name, "not be written to", status);
  return false;
}

QString UserHistoryPath(const QString& name) {
  return core::JoinPath(core::state().UserDataFolder, QStringLiteral("history/") + name);
}

namespace {

QString HistoryReadPath(const QString& name) {
  const QString user = UserHistoryPath(name);
  return QFileInfo::exists(user) ? user : core::AppFilePath(core::FILE_HISTORY);
}

}  // namespace

void ReadHistoryFile() {
  const QString name = HistoryFileName();
  HistoryTable& table = historyTable();
  if (name.isEmpty() || !setup::IsPlainFileName(name)) {
    table.HistoryCount = 0;
    table.Rows.clear();
    // Blocks a save even if the name becomes usable before the next read; the emptied table would
    // otherwise replace a real file.
    table.ReadIncomplete = true;
    SayFailure(name, "not be read", core::Status::Error(53, QStringLiteral("File not found")));
    return;
  }
  ReadHistoryPath(HistoryReadPath(name), name, table);
}

void WriteHistoryFile() {
  const QString name = HistoryFileName();
  if (name.isEmpty() || !setup::IsPlainFileName(name)) return;
  const HistoryTable& table = historyTable();
  if (table.ReadIncomplete) return;
  // A table left as it was read makes no copy of the shipped file.
  QBuffer lines;
  lines.open(QIODevice::WriteOnly);
  QFile current(HistoryReadPath(name));
  // Compares the bytes a save would produce with the file a read would pick now, so an edit that
  // was undone writes nothing. If that file cannot be opened, the save goes ahead.
  if (WriteHistory(lines, table).ok() && current.open(QIODevice::ReadOnly) && current.readAll() == lines.data()) return;
  const QString path = UserHistoryPath(name);
  core::MakeFolder(QFileInfo(path).absolutePath());
  WriteHistoryPath(path, name, table);
}

int FindHistoryYear(const HistoryTable& table, const QString& year) {
  const QString wanted = year.trimmed();
  // Runs from the end so that of several entries of one year the last is found; DeleteHistoryYear
  // removes that same one.
  for (int i = table.HistoryCount; i >= 1; --i) {
    if (table.Entry(i).Field[HIST_YEAR].trimmed() == wanted) return i;
  }
  return 0;
}

// Entries are taken to be in ascending year order, and an equal year does not stop the search.
// With 1998, 2001 and 2005, a new 2001 gets place 3, after the existing one, and 2005 moves to
// place 4.
int InsertHistoryPlace(HistoryTable& table, const QString& year) {
  int place = table.HistoryCount + 1;
  for (int i = 1; i <= table.HistoryCount; ++i) {
    if (table.Entry(i).Field[HIST_YEAR] > Padded(year, HIST_YEAR)) {
      place = i;
      break;
    }
  }
  ++table.HistoryCount;
  if (table.Rows.size() < static_cast<size_t>(table.HistoryCount)) table.Rows.resize(static_cast<size_t>(table.HistoryCount));
  // Runs downward; upward it would copy one entry over all those after it.
  for (int i = table.HistoryCount; i > place; --i) table.Entry(i) = table.Entry(i - 1);
  table.Entry(place) = HistoryEntry{};
  return place;
}

// The place must lie in 1..HistoryCount, as nothing checks it here. Leading blanks are kept; only
// trailing ones go before padding.
void SetHistoryEntry(HistoryTable& table, int place, const QString (&texts)[HIST_FIELDS]) {
  for (int f = 0; f < HIST_FIELDS; ++f) table.Entry(place).Field[f] = Padded(core::TrimRight(texts[f]), f);
}

bool DeleteHistoryYear(HistoryTable& table, const QString& year) {
  const int found = FindHistoryYear(table, year);
  if (found == 0) return false;
  for (int i = found; i < table.HistoryCount; ++i) table.Entry(i) = table.Entry(i + 1);
  --table.HistoryCount;
  if (table.HistoryCount > 0) table.Rows.resize(static_cast<size_t>(table.HistoryCount));
  return true;
}

HistoryProblem ValidateHistoryEntry(const QString (&texts)[HIST_FIELDS]) {
  const auto blank = [&](int f) { return core::TrimRight(texts[f]).trimmed().isEmpty(); };
  const QString year = texts[HIST_YEAR];
  // Only the digits 0 to 9 count; QChar::isDigit would also accept those of other scripts. The
  // year is not trimmed, so " 2001" with its five characters fails.
  const bool fourDigits = year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  // All checks are worked out up front, and the order of the rows decides which message shows:
  // with both the winner's score and the coach bad, the score is reported. kNoMop counts as a
  // filled MOP and lifts the need for a team.
  const struct {
    int field;
    bool failed;
    const char* message;
  } kChecks[] = {
      {HIST_YEAR, !fourDigits, "The tournament year is invalid."},
      {HIST_WINNER, blank(HIST_WINNER), "The championship team must be entered."},
      {HIST_WINNER_SCORE, !core::IsNumberText(texts[HIST_WINNER_SCORE]), "The winner's score is invalid."},
      {HIST_COACH, blank(HIST_COACH), "The championship coach must be entered."},
      {HIST_LOSER, blank(HIST_LOSER), "The runner-up team must be entered."},
      {HIST_LOSER_SCORE, !core::IsNumberText(texts[HIST_LOSER_SCORE]), "The loser's score is invalid."},
      {HIST_MVP, blank(HIST_MVP), "The tournament MOP must be entered."},
      {HIST_MVP_TEAM, texts[HIST_MVP] != kNoMop && blank(HIST_MVP_TEAM), "The tournament MOP's team must be entered."},
  };
  for (const auto& check : kChecks) {
    if (check.failed) return {check.field, QString::fromLatin1(check.message)};
  }
  return {};
}

}  // namespace reports
