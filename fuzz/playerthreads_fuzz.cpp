// The pool file's player read shared among threads, as a large pool is read: runs of
// players read and stored by threads of their own, whatever the processors this run may
// use. The sharing is cut small, so that an input of a few dozen players has the runs,
// blocks and run edges a pool of thousands has: the input's first byte gives the threads
// (2 to 8), the second the fewest players a run (1 to 32), the third the records read at a
// time (1 to 40), the fourth the players past the fewest that make two runs (up to 63),
// the fifth how many times each record repeats before the next, so equal rows meet across
// the runs' edges; the rest are up to four player records (the last one padded with
// blanks), repeated to fill the file. Every row read must save as its record does when
// stored alone, and the exchange record hold the last player.
#include <QFile>
#include <memory>

#include "fuzz/fuzzing.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"

namespace {

constexpr size_t kHeader = 5;
constexpr int kMostRecords = 4;

// Row r of the table as a save writes it.
QByteArray SavedRow(pool::State& pool, int row) {
  pool.CurrentPlayer = row;
  pool::LoadPlayerRecordFromRow(pool, QStringLiteral("NORMAL"));
  return pool.Player.Image();
}

}  // namespace

const fuzzing::Reader kRead("pool::ReadPlayersFrom");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const fuzzing::Input scope;
  const pool::PlayerReadSharing sharing{2 + data[0] % 7, 1 + data[1] % 32, 1 + data[2] % 40};
  const int players = 2 * sharing.RowsPerThread + data[3] % 64;
  const int repeat = 1 + data[4] % 8;
  std::vector<QByteArray> records;
  for (size_t at = kHeader; at < size && records.size() < kMostRecords; at += pool::kPlayerRecordSize) {
    const size_t n = std::min<size_t>(pool::kPlayerRecordSize, size - at);
    records.push_back(fuzzing::Bytes(data + at, n).leftJustified(pool::kPlayerRecordSize, ' '));
  }
  if (records.empty()) records.emplace_back(pool::kPlayerRecordSize, ' ');
  const auto indexOf = [&](int player) { return static_cast<size_t>((player - 1) / repeat) % records.size(); };
  const auto recordOf = [&](int player) -> const QByteArray& { return records[indexOf(player)]; };
  QByteArray file(pool::kPlayersPosition, '\0');
  file.reserve(pool::PlayerPosition(players + 1));
  for (int player = 1; player <= players; ++player) file += recordOf(player);
  const QString path = fuzzing::Root() + QStringLiteral("/large.bk");
  fuzzing::PutFile(path, file);
  file = QByteArray();

  auto read = std::make_unique<pool::State>();
  QFile input(path);
  fuzzing::Expect(input.open(QIODevice::ReadOnly), "the pool file could not be opened");
  // A file is read in place by a thread a run: only a read of two runs or more is shared.
  if (sharing.RunsFor(players).Runs > 1) kRead.Reached();
  fuzzing::Expect(pool::ReadPlayersFrom(input, *read, sharing).ok(), "a whole pool file's players could not be read");
  fuzzing::Expect(read->PlayerCount == players, "a player was lost or made up");
  fuzzing::Expect(read->Player.Image() == recordOf(players), "the exchange record is not the last player");

  // Each record stored alone, a row of its own, and saved from the same exchange record
  // (whose bytes no column owns stay as they are).
  auto alone = std::make_unique<pool::State>();
  alone->PlayerCount = static_cast<int>(records.size());
  pool::DimPlayerTables(*alone);
  fuzzing::Expect(alone->Player.SetImage(read->Player.Image()).ok(), "the exchange record could not be copied");
  std::vector<QByteArray> saved;
  for (size_t k = 0; k < records.size(); ++k) {
    pool::StorePlayerImage(alone->Players, static_cast<int>(k + 1), records[k].constData());
    saved.push_back(SavedRow(*alone, static_cast<int>(k + 1)));
  }
  for (int player = 1; player <= players; ++player) {
    fuzzing::Expect(SavedRow(*read, player) == saved[indexOf(player)], "a row read by the threads differs from its record");
  }
  return 0;
}
