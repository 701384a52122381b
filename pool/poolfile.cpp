#include "pool/poolfile.h"

#include "core/codec.h"
#include "core/safefile.h"
#include "pool/bounds.h"
#include "pool/playertable.h"
#include "pool/poolio.h"

namespace pool {
namespace {

// Error numbers of the file operations, as the error messages report them.
constexpr int kErrInputPastEnd = 62;
constexpr int kErrDeviceIo = 57;

core::Status SeekTo(QIODevice& device, qint64 position) {
  if (!device.seek(position)) {
    return core::Status::Error(kErrDeviceIo, QStringLiteral("Cannot go to byte %1: %2")
                                                 .arg(position + 1)
                                                 .arg(device.errorString()));
  }
  return core::Status::Ok();
}

core::Status ReadExactly(QIODevice& device, qint64 position, qint64 size, QByteArray& bytes) {
  if (core::Status s = SeekTo(device, position); !s.ok()) return s;
  bytes = device.read(size);
  if (bytes.size() != size) {
    return core::Status::Error(kErrInputPastEnd, QStringLiteral("Input past end of file"));
  }
  return core::Status::Ok();
}

}  // namespace

qint64 PlayersInFileSize(qint64 size) {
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
  setup.SetIntegrity_Stamp(kIntegrityStamp);
  return WriteRecordAt(device, kSetupPosition, setup);
}

core::Status ReadPoolImage(QIODevice& device, PoolImage& image) {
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
  image.Players.clear();
  image.Players.reserve(count);
  for (int i = 1; i <= static_cast<int>(count); ++i) {
    PlayerRecord player;
    if (core::Status s = ReadRecordAt(device, PlayerPosition(i), player); !s.ok()) return s;
    image.Players.append(player);
  }
  return core::Status::Ok();
}

core::Status WritePoolImage(QIODevice& device, PoolImage& image) {
  if (core::Status s = WriteSetupSlot(device, image.Setup); !s.ok()) return s;
  if (core::Status s = WriteRecordAt(device, kPairingsPosition, image.Pairings); !s.ok()) return s;
  if (core::Status s = WriteRecordAt(device, kReportPosition, image.Report); !s.ok()) return s;
  for (int i = 1; i <= image.Players.size(); ++i) {
    if (core::Status s = WriteRecordAt(device, PlayerPosition(i), image.Players[i - 1]); !s.ok()) return s;
  }
  return core::Status::Ok();
}

}  // namespace pool
