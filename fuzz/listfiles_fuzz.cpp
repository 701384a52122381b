// Small list files the pool manager reads, chosen by the first byte: a player-information
// list file (the drop-down items of an information field) and the FTP transfer-type list
// (ftptransfer.dat) with the transfer type of a few file names.
#include "core/codec.h"
#include "core/paths.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "online/ftp.h"
#include "online/state.h"
#include "pool/playertable.h"
#include "pool/state.h"

namespace {

// The first byte's parity sends an input to one of two checks, and the remaining bytes become the
// file to be read. Each check writes that file where its reader will look, runs the reader and
// holds the answer against the bytes or against the number of complaints raised. Both work through
// shared state, such as the documents folder and the FTP table, so FreshState runs before either.
void InfoListFile(const QByteArray& bytes, int field) {
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/info.txt");
  fuzzing::PutFile(path, bytes);
  pool::State p;
  const QString info = QStringLiteral("Info%1").arg(field);
  p.Setup.SetText(info + QStringLiteral("ListType"), QStringLiteral("F"));
  p.Setup.SetText(info + QStringLiteral("ListFile"), path);
  const QString items = pool::PlayerInfoListItems(p, field);
  QString expected = core::FromAnsi(bytes);
  // Only a CR LF pair separates items; a lone CR or LF stays inside its item. "A\r\nB\nC" must
  // therefore give "A^B\nC", and a closing CR LF leaves a trailing "^".
  expected.replace(QLatin1String("\r\n"), QLatin1String("^"));
  fuzzing::Expect(items == expected, "the list's items are not the file's lines");
  fuzzing::Expect(fuzzing::Complaints() == 0, "a list file that could be read was complained about");
}

void TransferTypes(const QByteArray& bytes) {
  fuzzing::PutFile(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), bytes);
  // Starting from a new State keeps entries loaded by an earlier input from satisfying the checks
  // below.
  online::state() = online::State{};
  online::LoadFtpTransferTypes();
  const QStringList& table = online::state().FtpTransferTypeTable;
  for (const QString& name : {QStringLiteral("index.htm"), QStringLiteral("logo.gif"), QStringLiteral("README"),
                              QStringLiteral("archive.tar.gz"), QStringLiteral(".hidden")}) {
    const int kind = online::FtpTransferType(name);
    fuzzing::Expect(kind == online::FTP_TRANSFER_ASCII || kind == online::FTP_TRANSFER_BINARY, "no transfer type");
  }
  fuzzing::Expect(!table.isEmpty() || fuzzing::Complaints() > 0, "an empty list went unsaid");
}

}  // namespace

const fuzzing::Reader kInfo("pool::PlayerInfoListItems");
const fuzzing::Reader kTransfer("online::LoadFtpTransferTypes");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzing::FreshState();
  const QByteArray bytes = fuzzing::Bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    kInfo.Reached();
    // Halving drops the parity bit already used, and the rest picks field 1 to 3: byte 10 gives 1
    // + 5 % 3 = 3.
    InfoListFile(bytes, 1 + (data[0] / 2) % 3);
  } else {
    kTransfer.Reached();
    TransferTypes(bytes);
  }
  return 0;
}
