// The memory of processed web entries beside a pool file: read as a pool opens it, written
// as a save writes it, and read again. The first byte chooses: even, the rest is the file
// as it lies on disk (its check line as it comes); odd, the rest is a body the target seals
// with a good check, so that the body's own reader is reached past the digest. Every input
// starts from a folder of its own, empty: a file an earlier input set aside would take the
// name the next one's would.
#include <QDir>
#include <QFile>

#include "core/sidefile.h"
#include "fuzz/fuzzing.h"
#include "pool/entrymemory.h"

const fuzzing::Reader kRead("pool::ReadEntryMemory");
const fuzzing::Reader kBody("pool::ReadEntryMemory, a body under a good check");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString folder = fuzzing::Root() + QStringLiteral("/entrymemory");
  QDir(folder).removeRecursively();
  const QString pool = folder + QStringLiteral("/office.bk");
  const QString path = pool::EntryMemoryPath(pool);
  const bool sealed = size > 0 && (data[0] & 1) != 0;
  const QByteArray rest = size > 0 ? fuzzing::Bytes(data + 1, size - 1) : QByteArray();
  fuzzing::PutFile(path, sealed ? core::SealSideFile(rest) : rest);
  (sealed ? kBody : kRead).Reached();
  const pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(pool);
  if (read.SetAside) {
    fuzzing::Expect(read.Memory.IsEmpty(), "a memory set aside was remembered all the same");
    fuzzing::Expect(!QFile::exists(path), "a memory set aside is still beside the pool");
    fuzzing::Expect(!read.SetAsidePath.isEmpty() && QFile::exists(read.SetAsidePath),
                    "a memory set aside is not where its word says");
  }
  fuzzing::Expect(pool::WriteEntryMemory(pool, read.Memory).ok(), "a memory that was read could not be written");
  const pool::EntryMemoryRead again = pool::ReadEntryMemoryFile(pool);
  fuzzing::Expect(!again.SetAside, "a memory the program wrote failed its own check");
  fuzzing::Expect(again.Memory.Count() == read.Memory.Count(), "entries were lost on the way through the file");
  fuzzing::Expect(again.Memory.Bytes() == read.Memory.Bytes(), "writing a memory read back changed what it holds");
  return 0;
}
