// The stopped mailing kept beside a pool file ("<pool>.mailing"), read as opening the pool
// reads it. The first byte chooses what the rest is: even, the file as found (a file that
// fails its check is set aside whole, with a word, and nothing of it used); odd, a body the
// target seals as the program writes it, so that the fuzzer reaches the lines behind the
// check, the marks a Save As leaves among them. Every player a read names is one trimmed
// line, a word is said only of a mailing that waits, and one read whole is written and read
// back the same.
#include <QFile>

#include "core/sidefile.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "poolops/mailresume.h"

namespace {

bool OneTrimmedLine(const QString& text) {
  return !text.isEmpty() && text == text.trimmed() && !text.contains(QLatin1Char('\n')) &&
         !text.contains(QLatin1Char('\r'));
}

void Reset() {
  poolops::stoppedMailing() = {};
  pool::state().PoolFilePath.clear();
}

}  // namespace

const fuzzing::Reader kFile("poolops::ReadStoppedMailing");
const fuzzing::Reader kSealed("poolops::ReadStoppedMailing of a sealed body");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzzing::Input input(&Reset);
  const bool sealed = (data[0] & 1) != 0;
  const QByteArray rest = fuzzing::Bytes(data + 1, size - 1);
  const QByteArray bytes = sealed ? core::SealSideFile(rest) : rest;
  const QString poolFile = fuzzing::Root() + QStringLiteral("/pools/office.bk");
  const QString path = poolops::StoppedMailingPath(poolFile);
  const QString aside = core::SetAsidePathOf(path);
  QFile::remove(aside);
  fuzzing::PutFile(path, bytes);
  pool::state().PoolFilePath = poolFile;
  (sealed ? kSealed : kFile).Reached();
  const QString word = poolops::ReadStoppedMailing();
  const poolops::StoppedMailing read = poolops::stoppedMailing();
  if (!core::UnsealSideFile(bytes)) {
    fuzzing::Expect(word.contains(path), "a file that failed its check was not named");
    fuzzing::Expect(!read.Waiting() && read.LeftOut.isEmpty() && read.MailedBefore == 0,
                    "a file that failed its check was used");
    fuzzing::Expect(!QFile::exists(path) && fuzzing::FileBytes(aside) == bytes,
                    "a file that failed its check was not set aside whole");
    return 0;
  }
  fuzzing::Expect(!QFile::exists(aside), "a file that passed its check was set aside");
  fuzzing::Expect(word.isEmpty() || read.Waiting(), "a word was said of a mailing that does not wait");
  fuzzing::Expect(read.MailedBefore >= 0, "a stopped mailing mailed fewer than no players");
  for (const QStringList* list : {&read.NotYetMailed, &read.LeftOut}) {
    for (const QString& player : *list) fuzzing::Expect(OneTrimmedLine(player), "a player named is not one trimmed line");
  }
  fuzzing::Expect(read.Sending.isEmpty() || read.NotYetMailed.contains(read.Sending),
                  "the player in doubt is not one still to be mailed");
  if (!read.Waiting()) {
    fuzzing::Expect(read.NotYetMailed.isEmpty() && read.LeftOut.isEmpty() && read.MailedBefore == 0,
                    "a mailing with nobody waiting kept players");
    fuzzing::Expect(poolops::WriteStoppedMailing().ok() && !QFile::exists(path),
                    "a file with nobody waiting stayed beside the pool after a save");
    return 0;
  }
  fuzzing::Expect(poolops::WriteStoppedMailing().ok(), "a stopped mailing read could not be written");
  const QByteArray written = fuzzing::FileBytes(path);
  poolops::ReadStoppedMailing();
  const poolops::StoppedMailing& again = poolops::stoppedMailing();
  fuzzing::Expect(again.MailedBefore == read.MailedBefore && again.NotYetMailed == read.NotYetMailed &&
                      again.LeftOut == read.LeftOut && again.Sending == read.Sending,
                  "a stopped mailing changed on its way through the file");
  poolops::WriteStoppedMailing();
  fuzzing::Expect(fuzzing::FileBytes(path) == written, "writing a stopped mailing read back changed its bytes");
  return 0;
}
