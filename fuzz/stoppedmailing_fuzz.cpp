// The stopped mailing kept beside a pool file ("<pool>.mailing"), read as opening the pool
// reads it: every player it names is one trimmed line, and one read whole is written and
// read back the same.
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

const fuzzing::Reader kRead("poolops::ReadStoppedMailing");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input input(&Reset);
  const QString poolFile = fuzzing::Root() + QStringLiteral("/pools/office.bk");
  const QString path = poolops::StoppedMailingPath(poolFile);
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  pool::state().PoolFilePath = poolFile;
  kRead.Reached();
  poolops::ReadStoppedMailing();
  const poolops::StoppedMailing read = poolops::stoppedMailing();
  fuzzing::Expect(read.MailedBefore >= 0, "a stopped mailing mailed fewer than no players");
  for (const QStringList* list : {&read.NotYetMailed, &read.LeftOut}) {
    for (const QString& player : *list) fuzzing::Expect(OneTrimmedLine(player), "a player named is not one trimmed line");
  }
  if (!read.Waiting()) {
    fuzzing::Expect(read.NotYetMailed.isEmpty() && read.LeftOut.isEmpty() && read.MailedBefore == 0,
                    "a mailing with nobody waiting kept players");
    return 0;
  }
  poolops::WriteStoppedMailing();
  const QByteArray written = fuzzing::FileBytes(path);
  poolops::ReadStoppedMailing();
  const poolops::StoppedMailing& again = poolops::stoppedMailing();
  fuzzing::Expect(again.MailedBefore == read.MailedBefore && again.NotYetMailed == read.NotYetMailed &&
                      again.LeftOut == read.LeftOut,
                  "a stopped mailing changed on its way through the file");
  poolops::WriteStoppedMailing();
  fuzzing::Expect(fuzzing::FileBytes(path) == written, "writing a stopped mailing read back changed its bytes");
  return 0;
}
