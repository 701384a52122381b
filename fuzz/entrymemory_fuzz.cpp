// The memory of processed web entries beside a pool file: read as a pool opens it, written
// as a save writes it, and read again.
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/entrymemory.h"

const fuzzing::Reader kRead("pool::ReadEntryMemory");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString pool = core::state().MyDocumentsFolder + QStringLiteral("/office.bk");
  fuzzing::PutFile(pool::EntryMemoryPath(pool), fuzzing::Bytes(data, size));
  kRead.Reached();
  const pool::EntryMemory read = pool::ReadEntryMemory(pool);
  fuzzing::Expect(pool::WriteEntryMemory(pool, read).ok(), "a memory that was read could not be written");
  const pool::EntryMemory again = pool::ReadEntryMemory(pool);
  fuzzing::Expect(again.Count() == read.Count(), "entries were lost on the way through the file");
  fuzzing::Expect(again.Bytes() == read.Bytes(), "writing a memory read back changed what it holds");
  return 0;
}
