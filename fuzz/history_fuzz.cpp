// The tournament history file: read as the history command reads it, written back, and read
// again; the entries must come back the same and the written lines be 125 characters.
#include <QStringList>

#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "reports/history.h"

namespace {

// The entries as lines; an entry of blanks only (read from a line whose text lay past
// column 125) is written as a blank line, which the next read skips.
QStringList Entries(const reports::HistoryTable& table) {
  QStringList out;
  for (int i = 1; i <= table.HistoryCount; ++i) {
    QString line;
    for (int f = 0; f < reports::HIST_FIELDS; ++f) line += table.Entry(i).Field[f];
    if (!core::TrimRight(line).isEmpty()) out << line;
  }
  return out;
}

}  // namespace

const fuzzing::Reader kRead("reports::ReadHistoryPath");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString path = fuzzing::Root() + QStringLiteral("/history/fuzz.his");
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  reports::HistoryTable table;
  kRead.Reached();
  reports::ReadHistoryPath(path, QStringLiteral("fuzz.his"), table);
  fuzzing::Expect(table.HistoryCount >= 0 && static_cast<size_t>(table.HistoryCount) <= table.Rows.size(),
                  "the count is beyond the table");
  fuzzing::Expect(reports::WriteHistoryPath(path, QStringLiteral("fuzz.his"), table), "a read table could not be written");
  const QByteArray written = fuzzing::FileBytes(path);
  for (const QByteArray& line : written.split('\n')) {
    fuzzing::Expect(line.isEmpty() || line.size() == reports::kHistoryLineWidth + 1, "a written line is not 125 characters");
  }
  reports::HistoryTable again;
  reports::ReadHistoryPath(path, QStringLiteral("fuzz.his"), again);
  fuzzing::Expect(Entries(again) == Entries(table), "the history changed on its way through the file");
  return 0;
}
