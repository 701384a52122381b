#include "pool/state.h"

#include "core/services.h"
#include "pool/colortables.h"

namespace pool {

State& state() {
  static State s;
  return s;
}

QString MemberValue(const State& pool, const QString& name) {
  for (const Record* record : {static_cast<const Record*>(&pool.Setup), static_cast<const Record*>(&pool.Report),
                               static_cast<const Record*>(&pool.Pairings)}) {
    if (const Field* f = record->Find(name)) return record->ValueOf(*f);
  }
  return {};
}

void InstallPoolServices() {
  core::services().PoolValue = [](const QString& name) {
    if (name == QLatin1String("ContestServerMode")) return state().ContestServerMode ? QStringLiteral("Y") : QStringLiteral("N");
    // Not a record member: the settings writer keeps it as the last file.
    if (name == QLatin1String("PoolFilePath")) return state().PoolFilePath;
    return MemberValue(state(), name);
  };
  core::services().InitColorTables = &InitColorTables;
}

}  // namespace pool
