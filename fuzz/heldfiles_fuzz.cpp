// A side file a Save As or a backup held while another file was to replace its pool, left by
// a process that ended, settled as opening the pool settles it. The first byte chooses what
// the rest is: even, the held file as found; odd, a body the target seals, so that the fuzzer
// reaches the lines behind the check. A file not of the held form, or held of another pool or
// under another name, stays as it is; one of the pool goes, put back whole under its name
// while the pool is the one it was held for, and nowhere otherwise.
#include <QFile>

#include "core/heldfiles.h"
#include "core/sidefile.h"
#include "fuzz/fuzzing.h"
#include "poolops/lifecycle.h"

const fuzzing::Reader kFile("poolops::SettleHeldSideFiles");
const fuzzing::Reader kSealed("poolops::SettleHeldSideFiles of a sealed body");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzzing::Input input;
  const bool sealed = (data[0] & 1) != 0;
  const QByteArray rest = fuzzing::Bytes(data + 1, size - 1);
  const QByteArray bytes = sealed ? core::SealSideFile(rest) : rest;
  const QString folder = fuzzing::Root() + QStringLiteral("/pools");
  const QString poolFile = folder + QStringLiteral("/office.bk");
  const QString side = poolFile + QStringLiteral(".entries");
  // Its writer cannot be running: no system gives a process an id that high.
  const QString held = folder + QStringLiteral("/.office.bk.entries.~2147483646-1.held");
  QFile::remove(side);
  fuzzing::PutFile(poolFile, "the pool\r\n");
  fuzzing::PutFile(held, bytes);
  (sealed ? kSealed : kFile).Reached();
  poolops::SettleHeldSideFiles(poolFile);
  const std::optional<core::HeldFile> read = core::ParseHeldFile(bytes);
  if (!read || read->Owner != "office.bk" || read->Name != "office.bk.entries") {
    fuzzing::Expect(QFile::exists(held) && fuzzing::FileBytes(held) == bytes, "a file not held of the pool was touched");
    fuzzing::Expect(!QFile::exists(side), "a file not held of the pool was put beside it");
    return 0;
  }
  fuzzing::Expect(!QFile::exists(held), "a held file of the pool was left");
  if (read->OwnerDigest == core::OwnerDigest(poolFile)) {
    fuzzing::Expect(QFile::exists(side) && fuzzing::FileBytes(side) == read->Bytes, "a held file was not put back whole");
  } else {
    fuzzing::Expect(!QFile::exists(side), "a file held of another pool was put back beside this one");
  }
  const std::optional<core::HeldFile> again = core::ParseHeldFile(core::HeldFileBytes(*read));
  fuzzing::Expect(again && again->Owner == read->Owner && again->OwnerDigest == read->OwnerDigest &&
                      again->Name == read->Name && again->Bytes == read->Bytes,
                  "a held file changed on its way through its form");
  return 0;
}
