// The whole-file pool reader that pooltool's dump and shot use. The input's first 8 bytes
// (little-endian) give a length the file is stretched to without taking room (a sparse
// file), the rest is the file's head: so a small input can claim millions of players. A
// file the reader takes must be within the bounds of a pool and come back whole from its
// writer. A claim within the player limit is cut, by whole records, to kMostPlayers: read,
// written and read again, a claim of 9,999 players costs 90 MB of copying an input, and its
// rows take the same path as a few; a claim past the limit stays whole.
#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include "fuzz/fuzzing.h"
#include "pool/bounds.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"

namespace {

// Past this a file system may refuse the length; the bounds are tested long before it.
constexpr qint64 kLongestStretch = Q_INT64_C(1) << 40;

qint64 WithFewPlayers(qint64 stretch) {
  const qint64 count = pool::PlayersInFileSize(stretch);
  if (count <= fuzzing::kMostPlayers || count > pool::PlayerLimit) return stretch;
  return stretch - (count - fuzzing::kMostPlayers) * pool::kPlayerRecordSize;
}

}  // namespace

const fuzzing::Reader kRead("pool::ReadPoolImage");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const fuzzing::Input scope;
  const qint64 stretch = WithFewPlayers(qFromLittleEndian<qint64>(data) & (kLongestStretch - 1));
  const QString path = fuzzing::Root() + QStringLiteral("/image.bk");
  fuzzing::PutFile(path, fuzzing::Bytes(data + 8, size - 8));
  QFile file(path);
  fuzzing::Expect(file.open(QIODevice::ReadWrite), "the input file could not be opened");
  if (stretch > file.size()) fuzzing::Expect(file.resize(stretch), "the input file could not be stretched");

  pool::PoolImage image;
  kRead.Reached();
  if (!pool::ReadPoolImage(file, image).ok()) return 0;
  fuzzing::Expect(image.Players.size() <= pool::PlayerLimit, "more players were read than a pool can hold");
  fuzzing::Expect(pool::CheckPoolSizes(image.Setup).ok(), "a pool with team counts no pool can have was read");

  // Room for the whole image up front: grown a write at a time, the buffer of a file of
  // thousands of players would be copied again and again.
  QByteArray bytes;
  bytes.reserve(pool::kPlayersPosition + pool::kPlayerRecordSize * image.Players.size());
  QBuffer written(&bytes);
  written.open(QIODevice::ReadWrite);
  fuzzing::Expect(pool::WritePoolImage(written, image).ok(), "a pool that was read could not be written");
  pool::PoolImage again;
  fuzzing::Expect(pool::ReadPoolImage(written, again).ok(), "a written pool could not be read back");
  fuzzing::Expect(again.Pairings.Image() == image.Pairings.Image() && again.Report.Image() == image.Report.Image() &&
                      again.Players.size() == image.Players.size(),
                  "the pool changed on its way through a write");
  return 0;
}
