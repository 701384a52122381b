// The key store file: parsed, written out and parsed again; and, as the user's store, read
// and changed through the registry calls, which must never lose what they could not read.
#include "fuzz/fuzzing.h"
#include "platform/registry.h"

const fuzzing::Reader kParse("platform::KeyStore::Parse");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QByteArray input = fuzzing::Bytes(data, size);
  platform::KeyStore store;
  kParse.Reached();
  const bool parsed = store.Parse(input);
  if (parsed) {
    const QByteArray text = store.Serialize();
    platform::KeyStore again;
    fuzzing::Expect(again.Parse(text), "a written key store could not be parsed");
    fuzzing::Expect(again.Serialize() == text, "the key store changed on its way through the file");
  }
  const QString path = platform::KeyStoreFile(platform::HKEY_CURRENT_USER);
  fuzzing::PutFile(path, input);
  const QByteArray key = "Software\\Quillmark\\Brackora Pro 2013\\Settings";
  (void)platform::QueryValue(platform::HKEY_CURRENT_USER, key, "Save Message");
  const bool written = platform::SetValue(platform::HKEY_CURRENT_USER, key, "Fuzz", {platform::REG_SZ, "1"});
  if (!parsed) {
    fuzzing::Expect(!written, "a key store that could not be parsed took a write");
    fuzzing::Expect(fuzzing::FileBytes(path) == input, "a key store that could not be parsed was written over");
    return 0;
  }
  fuzzing::Expect(written, "a parsed key store refused a write");
  const auto value = platform::QueryValue(platform::HKEY_CURRENT_USER, key, "Fuzz");
  fuzzing::Expect(value && value->Data == "1", "a value written to the key store did not come back");
  return 0;
}
