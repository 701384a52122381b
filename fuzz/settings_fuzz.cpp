// The program's settings as start-up reads them from the user's key store (the first byte
// chooses the full read or the migration read), the numbers taken from them, and a write
// and read back, which must find every written value as it was.
#include "core/registry.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "platform/registry.h"
#include "pool/playertable.h"

namespace {

// The values a write stores, as read, in the table's order.
QStringList Written() {
  QStringList values;
  for (const core::SettingDef& d : core::SettingsTable()) {
    if (d.Read == 1 || d.has(core::kMigrationOnly) || d.has(core::kNeverWritten) || d.has(core::kNormalRunOnly)) {
      continue;
    }
    values << core::AppSettings().Value(d);
  }
  return values;
}

void CheckNumbers() {
  for (const core::SettingDef& d : core::SettingsTable()) {
    if (d.Rule != core::SettingRule::Bounded) continue;
    const QString value = core::AppSettings().Value(d);
    if (value == QLatin1String(d.Otherwise) || value == core::SettingDefault(d)) continue;
    bool number = false;
    const double n = value.toDouble(&number);
    fuzzing::Expect(number && n <= d.High && n >= d.Low, "a bounded setting out of bounds");
  }
  const int capacity = pool::PlayerCapacity();
  fuzzing::Expect(capacity >= 1 && capacity <= pool::PlayerLimit, "a player capacity no pool can have");
}

}  // namespace

const fuzzing::Reader kRead("core::ReadSettings");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const fuzzing::Input scope;
  core::SetSettingsKeyPaths();
  fuzzing::PutFile(platform::KeyStoreFile(platform::HKEY_CURRENT_USER), fuzzing::Bytes(data + 1, size - 1));
  const bool full = (data[0] & 1) != 0;
  kRead.Reached();
  core::ReadSettings(full);
  CheckNumbers();
  if (!full) return 0;
  const QStringList read = Written();
  core::WriteSettings();
  core::ReadSettings(true);
  fuzzing::Expect(Written() == read, "a setting changed on its way through the key store");
  return 0;
}
