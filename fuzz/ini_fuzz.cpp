// The old systems' INI file, imported into the settings at a first start.
#include "core/migration.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "platform/ini.h"

const fuzzing::Reader kImport("core::ImportIniSettings");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input scope;
  const QString path = core::state().WindowsFolder + QStringLiteral("/BK50.INI");
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  kImport.Reached();
  fuzzing::Expect(core::ImportIniSettings(), "the INI file was not found");
  // A lookup with a buffer too small for its value, and one of a section that may be cut.
  (void)platform::GetPrivateProfileString("Settings", "Recent File1", "d", 1, path);
  (void)platform::GetPrivateProfileString("", "", "", 0, path);
  return 0;
}
