// A side file a Save As or a backup held while another file was to replace its pool, left by
// a process that ended, settled as opening the pool settles it. The first byte, modulo 3
// ("0", "1" and "2" in the seeds), chooses what the rest is: the held file as found; a body
// the target seals, so that the fuzzer reaches the lines behind the check; or a held file the
// target builds from the input (the pool's bytes and the side file's, whether the pool is the
// one it was held for, a file standing under the side file's name, a bit flipped or the file
// cut short), so that inputs of the fuzzer's own reach the check, the digest comparison and
// the put-back. A file held of another pool or under another name stays as it is; one of the
// pool goes, put back whole under its name while the pool is the one it was held for, and
// nowhere otherwise; one that fails its check is set aside beside the pool, with a word.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "core/heldfiles.h"
#include "core/sidefile.h"
#include "fuzz/fuzzing.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"

namespace {

const fuzzing::Reader kFile("poolops::SettleHeldSideFiles");
const fuzzing::Reader kSealed("poolops::SettleHeldSideFiles of a sealed body");
const fuzzing::Reader kBuilt("poolops::SettleHeldSideFiles of a held file built from the input");

// What the folder holds before the settling.
struct Laid {
  QByteArray Pool;                        // the pool file's bytes
  QByteArray Side = "office.bk.entries";  // the side file the held file's name is of
  QByteArray Held;                        // the held file's bytes
  std::optional<QByteArray> Standing;     // under the side file's name
};

// The bytes from at, as many as the byte there gives (fewer where the input ends); at moves
// past them.
QByteArray Counted(const QByteArray& input, qsizetype& at) {
  if (at >= input.size()) return {};
  const qsizetype length = static_cast<unsigned char>(input[at++]);
  const QByteArray bytes = input.mid(at, length);
  at += bytes.size();
  return bytes;
}

// The input: a byte of choices, two of a place, the pool's bytes and those of a file standing
// under the side file's name (each after a byte of its length), the side file's bytes.
Laid Built(const QByteArray& input) {
  const auto byteAt = [&input](qsizetype i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : 0; };
  const unsigned choices = byteAt(0);
  const unsigned place = byteAt(1) | (byteAt(2) << 8);
  qsizetype at = 3;
  Laid laid;
  laid.Pool = Counted(input, at);
  const QByteArray standing = Counted(input, at);
  if ((choices & 0x08) != 0) laid.Standing = standing;
  laid.Side = (choices & 0x02) != 0 ? "office.bk.mailing" : "office.bk.entries";
  core::HeldFile held;
  held.Owner = "office.bk";
  // Held of the pool as it stands, of another, or when there was none.
  if ((choices & 0x01) != 0) {
    held.OwnerDigest = core::kNoOwnerFile;
  } else {
    const QByteArray owner = (choices & 0x40) != 0 ? laid.Pool : laid.Pool + "x";
    held.OwnerDigest = QString::fromLatin1(QCryptographicHash::hash(owner, QCryptographicHash::Sha256).toHex());
  }
  // Its name, and the name of the file it says it holds, can differ.
  held.Name = (choices & 0x04) != 0 ? (laid.Side.endsWith("entries") ? "office.bk.mailing" : "office.bk.entries")
                                    : laid.Side;
  held.Bytes = input.mid(at);
  laid.Held = core::HeldFileBytes(held);
  switch ((choices >> 4) & 0x03) {
    case 1:  // a bit flipped
      laid.Held[place % laid.Held.size()] = static_cast<char>(laid.Held[place % laid.Held.size()] ^ (1 << (place >> 13)));
      break;
    case 2:  // cut short
      laid.Held.truncate(place % laid.Held.size());
      break;
    default:
      break;
  }
  return laid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzzing::Input input;
  const QByteArray rest = fuzzing::Bytes(data + 1, size - 1);
  const QString folder = fuzzing::Root() + QStringLiteral("/pools");
  QDir(folder).removeRecursively();
  const QString poolFile = folder + QStringLiteral("/office.bk");
  Laid laid;
  const fuzzing::Reader* reader = &kFile;
  switch (data[0] % 3) {
    case 0:
      laid.Pool = "the pool\r\n";
      laid.Held = rest;
      break;
    case 1:
      laid.Pool = "the pool\r\n";
      laid.Held = core::SealSideFile(rest);
      reader = &kSealed;
      break;
    default:
      laid = Built(rest);
      reader = &kBuilt;
      break;
  }
  const QString side = folder + QLatin1Char('/') + QString::fromLatin1(laid.Side);
  const QString aside = core::SetAsidePathOf(side);
  // Its writer cannot be running: no system gives a process an id that high.
  const QString held = folder + QStringLiteral("/.") + QString::fromLatin1(laid.Side) + QStringLiteral(".~2147483646-1.held");
  fuzzing::PutFile(poolFile, laid.Pool);
  fuzzing::PutFile(held, laid.Held);
  if (laid.Standing) fuzzing::PutFile(side, *laid.Standing);
  const std::optional<core::HeldFile> read = core::ParseHeldFile(laid.Held);
  const bool givesWay = read && laid.Standing && poolops::IsSaveAsRecordFor(side, read->OwnerDigest);
  reader->Reached();
  poolops::SettleHeldSideFiles(poolFile);

  const auto sideIs = [&side](const std::optional<QByteArray>& bytes) {
    return bytes ? QFile::exists(side) && fuzzing::FileBytes(side) == *bytes : !QFile::exists(side);
  };
  fuzzing::Expect(fuzzing::FileBytes(poolFile) == laid.Pool, "the pool was touched");
  if (!read) {
    fuzzing::Expect(!QFile::exists(held), "a damaged held file was left under its hidden name");
    fuzzing::Expect(QFile::exists(aside) && fuzzing::FileBytes(aside) == laid.Held, "a damaged held file was not set aside whole");
    fuzzing::Expect(sideIs(laid.Standing), "a damaged held file touched the side file");
    // Beside a side file that stands, the word tells an earlier copy of it; else the side file's loss.
    const QString word = laid.Standing ? QStringLiteral("An earlier copy of ") + side + QStringLiteral(" is not as the program wrote it")
                                       : side + QStringLiteral(" is not as the program wrote it");
    fuzzing::Expect(fuzzing::Complaints() == 1 && fuzzing::LastComplaint().startsWith(word),
                    "a damaged held file was set aside without the word that names its side file");
    return 0;
  }
  fuzzing::Expect(fuzzing::Complaints() == 0 && !QFile::exists(aside), "a held file that passed its check was set aside");
  if (read->Owner != "office.bk" || read->Name != laid.Side) {
    fuzzing::Expect(QFile::exists(held) && fuzzing::FileBytes(held) == laid.Held, "a file not held of the pool was touched");
    fuzzing::Expect(sideIs(laid.Standing), "a file not held of the pool was put beside it");
    return 0;
  }
  fuzzing::Expect(!QFile::exists(held), "a held file of the pool was left");
  if (read->OwnerDigest == core::OwnerDigest(poolFile)) {
    fuzzing::Expect(sideIs(laid.Standing && !givesWay ? laid.Standing : read->Bytes), "a held file was not put back whole");
  } else {
    fuzzing::Expect(sideIs(laid.Standing), "a file held of another pool was put back beside this one");
  }
  const std::optional<core::HeldFile> again = core::ParseHeldFile(core::HeldFileBytes(*read));
  fuzzing::Expect(again && again->Owner == read->Owner && again->OwnerDigest == read->OwnerDigest &&
                      again->Name == read->Name && again->Bytes == read->Bytes,
                  "a held file changed on its way through its form");
  return 0;
}
