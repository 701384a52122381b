// NETWORK.MSG: the administrator's message read, written and read again.
#include "core/networkmessage.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"

const fuzzing::Reader kRead("core::ReadNetworkMessage");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString path = core::NetworkMessagePath(core::state().MyDocumentsFolder + QStringLiteral("/"));
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  QString read;
  kRead.Reached();
  if (!core::ReadNetworkMessage(path, &read).ok()) return 0;
  fuzzing::Expect(core::WriteNetworkMessage(path, read).ok(), "a message that was read could not be written");
  const QByteArray written = fuzzing::FileBytes(path);
  fuzzing::Expect(written.size() == core::kNetworkMessageLength, "the message file is not 5000 bytes long");
  QString again;
  fuzzing::Expect(core::ReadNetworkMessage(path, &again).ok(), "a written message could not be read");
  // Only what fits in the file comes back: a message cut short keeps its beginning.
  fuzzing::Expect(read.startsWith(again), "the message changed on its way through the file");
  fuzzing::Expect(core::EncodeNetworkMessage(again) == written, "writing a message read back changed its bytes");
  return 0;
}
