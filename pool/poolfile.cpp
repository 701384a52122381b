/*
 * Reads and writes a pool file by fixed byte offsets: three single records, then player records up
 * to the end, their number derived from the file's length. Single records are moved by a seek and
 * one exact transfer, while players pass in blocks through a reused buffer to or from the caller's
 * callback. The threaded reader gives each thread positions of its own on one descriptor, and
 * falls back to the block reader when the device has none. The whole-image functions are built
 * from these pieces, and loading checks the kind mark before it fills a record. Failures come back
 * as core::Status, so showing them is left to the caller.
 */
#include "pool/poolfile.h"

#include <unistd.h>

#include <QFileDevice>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/codec.h"
#include "core/safefile.h"
#include "core/state.h"
#include "core/status.h"
#include "core/threads.h"
#include "pool/bounds.h"
#include "pool/playertable.h"
#include "pool/poolio.h"

namespace pool {
namespace {

// Error numbers of the file operations, as the error messages report them.
constexpr int kErrInputPastEnd = 62;

core::Status SeekTo(QIODevice& device, qint64 position) {
  if (!device.seek(position)) {
    // The text counts bytes from 1 while positions count from 0: a failed seek to 45000 is
    // reported as byte 45001.
    return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Cannot go to byte %1: %2")
                                                 .arg(position + 1)
                                                 .arg(device.errorString()));
  }
  return core::Status::Ok();
}

core::Status InputPastEnd() { return core::Status::Error(kErrInputPastEnd, QStringLiteral("Input past end of file")); }

// Player records per read or write: large enough that a pool at the player limit takes a
// few dozen calls, small enough that the buffer stays far below the file's size.
constexpr int kRecordsPerBlock = 256;

core::Status ReadExactly(QIODevice& device, qint64 position, qint64 size, QByteArray& bytes) {
  if (core::Status s = SeekTo(device, position); !s.ok()) return s;
  bytes = device.read(size);
  // A failed read also comes back short, so it gets this same error; `bytes` then holds only what
  // arrived.
  if (bytes.size() != size) return InputPastEnd();
  return core::Status::Ok();
}

// `size` bytes at `position` of an open file, without moving its offset.
core::Status ReadFileAt(int fd, qint64 position, char* into, qint64 size) {
  // One pread may return less than was asked, so position, pointer and remaining size advance
  // together until nothing is left.
  while (size > 0) {
    const ssize_t got = pread(fd, into, static_cast<size_t>(size), static_cast<off_t>(position));
    // A signal interrupted the call before any byte came, so the same range is simply asked for
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return core::Status::Error(core::kErrDeviceIo, QString::fromLocal8Bit(std::strerror(errno)));
    if (got == 0) return InputPastEnd();
    into += got;
    position += got;
    size -= got;
  }
  return core::Status::Ok();
}

}  // namespace

qint64 PlayersInFileSize(qint64 size) {
  // Integer division drops a cut last record: 51,500 bytes leave 6,500 after the fixed records,
  // which is 2 players. A size inside the fixed records gives 0, not a negative count.
  return size <= kPlayersPosition ? 0 : (size - kPlayersPosition) / kPlayerRecordSize;
}

core::Status ReadRecordAt(QIODevice& device, qint64 position, Record& record) {
  QByteArray bytes;
  if (core::Status s = ReadExactly(device, position, record.Size(), bytes); !s.ok()) return s;
  return record.SetImage(bytes);
}

core::Status WriteRecordAt(QIODevice& device, qint64 position, const Record& record) {
  if (core::Status s = SeekTo(device, position); !s.ok()) return s;
  return core::WriteAll(device, record.Image());
}

core::Status ReadPlayerRecords(QIODevice& device, int count, const std::function<void(int, const char*)>& take) {
  return ReadPlayerBlocks(device, count, kRecordsPerBlock, [&](int first, int n, const char* bytes) {
    // In a block starting at player 257, i = 2 is player 259, 6,000 bytes into the block.
    for (int i = 0; i < n; ++i) take(first + i, bytes + kPlayerRecordSize * i);
  });
}

core::Status ReadPlayerBlocks(QIODevice& device, int count, int perBlock,
                              const std::function<void(int, int, const char*)>& take) {
  if (count <= 0) return core::Status::Ok();
  if (core::Status s = SeekTo(device, PlayerPosition(1)); !s.ok()) return s;
  QByteArray block;
  // `perBlock` must be at least 1, or the loop would not advance. With 600 players and blocks of
  // 256, the blocks start at 1, 257 and 513, the last holding 88.
  for (int first = 1; first <= count; first += perBlock) {
    const int n = std::min(perBlock, count - first + 1);
    const qint64 size = kPlayerRecordSize * n;
    block.resize(size);
    qint64 got = 0;
    while (got < size) {
      const qint64 r = device.read(block.data() + got, size - got);
      if (r <= 0) return InputPastEnd();
      got += r;
    }
    // The next pass overwrites this buffer, so `take` must use or copy the bytes before it
    // returns.
    take(first, n, block.constData());
  }
  return core::Status::Ok();
}

PlayerRuns::PlayerRuns(int count, int wanted) : Count(std::max(count, 0)) {
  // No more runs than players, and at least one, so the division below never meets a zero.
  const int runs = std::clamp(wanted, 1, std::max(Count, 1));
  // Rounded up, so the runs cover every player: 10 players in 4 runs gives 3 each, the last run
  // holding only player 10.
  Size = std::max((Count + runs - 1) / runs, 1);
  // Counted again from the rounded size, since fewer runs may do: 5 players with 4 wanted gives
  // runs of 2 and so 3 runs. No players gives 0 runs.
  Runs = (Count + Size - 1) / Size;
}

core::Status ReadPlayerRuns(QIODevice& device, const PlayerRuns& runs, int perBlock,
                            const std::function<void(int, int, int, const char*)>& take) {
  if (runs.Count <= 0) return core::Status::Ok();
  auto* file = qobject_cast<QFileDevice*>(&device);
  const int fd = file ? file->handle() : -1;
  if (fd < 0) {
    return ReadPlayerBlocks(device, runs.Count, perBlock, [&](int first, int n, const char* bytes) {
      // A block can cross the end of a run, so it is split there. With runs of 3, a block of
      // players 1 to 5 becomes 1 to 3 for run 0 and 4 to 5 for run 1.
      while (n > 0) {
        const int run = (first - 1) / runs.Size;
        const int k = std::min(n, runs.Last(run) - first + 1);
        take(run, first, k, bytes);
        first += k;
        n -= k;
        bytes += kPlayerRecordSize * k;
      }
    });
  }
  // The file is read under the device: what it still holds of an earlier write goes first.
  if (file->isWritable() && !file->flush()) return core::Status::Error(core::kErrDeviceIo, file->errorString());
  // One result per run: each thread writes only its own slot, so no lock is needed.
  std::vector<core::Status> results(static_cast<size_t>(runs.Runs));
  core::RunOnThreads(runs.Runs, [&](int run) {
    const int last = runs.Last(run);
    QByteArray block(kPlayerRecordSize * std::min(perBlock, last - runs.First(run) + 1), Qt::Uninitialized);
    for (int first = runs.First(run); first <= last; first += perBlock) {
      const int n = std::min(perBlock, last - first + 1);
      core::Status s = ReadFileAt(fd, PlayerPosition(first), block.data(), kPlayerRecordSize * n);
      if (!s.ok()) {
        // Only this run stops; the others carry on, so `take` may have stored players although the
        // whole read fails.
        results[static_cast<size_t>(run)] = std::move(s);
        return;
      }
      take(run, first, n, block.constData());
    }
  });
  // Looked at in run order, so the error returned is that of the earliest failed run, whichever
  // thread failed first.
  for (const core::Status& s : results) {
    if (!s.ok()) return s;
  }
  // The positioned reads did not move the device, so it is placed where a front-to-back read would
  // have left it.
  return SeekTo(device, PlayerPosition(runs.Count + 1));
}

core::Status WritePlayerRecords(QIODevice& device, int count, const std::function<const Record&(int)>& record) {
  if (count <= 0) return core::Status::Ok();
  if (core::Status s = SeekTo(device, PlayerPosition(1)); !s.ok()) return s;
  // Room for one block, or for every player of a pool smaller than a block: a save of a
  // few players takes a few records' room, not a whole block's.
  QByteArray block;
  block.reserve(kPlayerRecordSize * std::min(count, kRecordsPerBlock));
  for (int player = 1; player <= count; ++player) {
    // The image is copied at once, so `record` may return the same object, refilled, for each
    // player.
    block.append(record(player).Image());
    if (player % kRecordsPerBlock == 0 || player == count) {
      if (core::Status s = core::WriteAll(device, block); !s.ok()) return s;
      // Resizing to 0 keeps the reserved room for the next block, where clear() would give it up.
      block.resize(0);
    }
  }
  return core::Status::Ok();
}

bool HasPoolFileKind(QIODevice& device) {
  int stamp = 0;
  return ReadIntegrityStamp(device, stamp).ok() && stamp == kIntegrityStamp;
}

QString NotPoolFileMessage(const QString& programTitle) {
  return QStringLiteral("Data file is not in ") + programTitle + QStringLiteral(" format.");
}

core::Status ReadIntegrityStamp(QIODevice& device, int& stamp) {
  QByteArray bytes;
  if (core::Status s = ReadExactly(device, kIntegrityStampPosition, 2, bytes); !s.ok()) return s;
  stamp = GetInteger(bytes.constData());
  return core::Status::Ok();
}

core::Status ReadVersionNumber(QIODevice& device, QString& version) {
  QByteArray bytes;
  if (core::Status s = ReadExactly(device, kVersionNumberPosition, 3, bytes); !s.ok()) return s;
  version = core::FromAnsi(bytes);
  return core::Status::Ok();
}

core::Status WriteSetupSlot(QIODevice& device, SetupRecord& setup) {
  // The mark is set in the caller's own record and stays there even if the write fails.
  setup.SetIntegrity_Stamp(kIntegrityStamp);
  return WriteRecordAt(device, kSetupPosition, setup);
}

core::Status ReadPoolImage(QIODevice& device, PoolImage& image) {
  if (!HasPoolFileKind(device)) {
    return core::Status::Error(kErrInvalidFileFormat, NotPoolFileMessage(core::kProgramTitle));
  }
  if (core::Status s = ReadRecordAt(device, kSetupPosition, image.Setup); !s.ok()) return s;
  if (core::Status s = ReadRecordAt(device, kPairingsPosition, image.Pairings); !s.ok()) return s;
  if (core::Status s = ReadRecordAt(device, kReportPosition, image.Report); !s.ok()) return s;
  if (core::Status s = CheckPoolSizes(image.Setup); !s.ok()) return s;
  // The rows are sized from the file's length, so a file past the limit is refused whole.
  const qint64 count = PlayersInFileSize(device.size());
  if (count > PlayerLimit) {
    return core::Status::Error(kErrInvalidFileFormat, QStringLiteral("Invalid file format: ") + GroupedNumber(count) +
                                                          QStringLiteral(" player records, more than the ") +
                                                          GroupedNumber(PlayerLimit) + QStringLiteral(" a pool can hold"));
  }
  // A refusal before this point leaves the old player list in place, though the three records may
  // already have been replaced.
  image.Players.clear();
  image.Players.reserve(count);
  PlayerRecord player;
  return ReadPlayerRecords(device, static_cast<int>(count), [&](int, const char* bytes) {
    (void)player.SetImage(QByteArray(bytes, kPlayerRecordSize));
    image.Players.append(player);
  });
}

core::Status WritePoolImage(QIODevice& device, PoolImage& image) {
  if (core::Status s = WriteSetupSlot(device, image.Setup); !s.ok()) return s;
  if (core::Status s = WriteRecordAt(device, kPairingsPosition, image.Pairings); !s.ok()) return s;
  if (core::Status s = WriteRecordAt(device, kReportPosition, image.Report); !s.ok()) return s;
  // Players count from 1, the list from 0. The file stores no count, so its length alone tells a
  // later read how many there are; nothing here shortens the device.
  return WritePlayerRecords(device, static_cast<int>(image.Players.size()),
                            [&](int i) -> const Record& { return image.Players[i - 1]; });
}

}  // namespace pool
