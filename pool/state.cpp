/*
 * Holds the program's one pool state and reaches its record members by their text names. A name is
 * split into member and index, the record that has the member is found, and the record converts
 * the value to or from text. InstallPoolServices hands the same access to the core through
 * callbacks.
 */
#include "pool/state.h"

#include <optional>

#include "core/services.h"
#include "pool/colortables.h"

namespace pool {

State& state() {
  static State s;
  return s;
}

namespace {

// "Member(i)" as the member's name and the element's index; a plain name has no index.
struct NamedElement {
  QString Member;
  std::optional<int> Index;
};

// "Spreads(12)" gives "Spreads" and 12; "Spreads(x)" has no number inside and stays whole as a
// plain name.
NamedElement SplitMemberName(const QString& name) {
  const qsizetype open = name.indexOf(QLatin1Char('('));
  if (open < 0 || !name.endsWith(QLatin1Char(')'))) return {name, std::nullopt};
  bool ok = false;
  const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
  if (!ok) return {name, std::nullopt};
  return {name.left(open), index};
}

// The record that holds a member, nullptr when none does.
Record* RecordOf(State& pool, const QString& member) {
  // The order decides when two records share a member name: Setup wins over Report, and Report
  // over Pairings.
  for (Record* record : {static_cast<Record*>(&pool.Setup), static_cast<Record*>(&pool.Report),
                         static_cast<Record*>(&pool.Pairings)}) {
    if (record->Find(member)) return record;
  }
  return nullptr;
}

const Record* RecordOf(const State& pool, const QString& member) { return RecordOf(const_cast<State&>(pool), member); }

}  // namespace

QString MemberValue(const State& pool, const QString& name) {
  const NamedElement n = SplitMemberName(name);
  const Record* record = RecordOf(pool, n.Member);
  return record ? record->Value(n.Member, n.Index) : QString();
}

bool SetMemberValue(State& pool, const QString& name, const QString& value) {
  // PoolChanged belongs to the state and not to a record, so it is handled before the look-up.
  if (name == QLatin1String("PoolChanged")) {
    pool.PoolChanged = value;
    return true;
  }
  const NamedElement n = SplitMemberName(name);
  Record* record = RecordOf(pool, n.Member);
  return record && record->SetValue(n.Member, value, n.Index);
}

void InstallPoolServices() {
  // The callbacks capture nothing and call state() each time, so they see its current values.
  core::services().PoolValue = [](const QString& name) {
    if (name == QLatin1String("ContestServerMode")) return state().ContestServerMode ? QStringLiteral("Y") : QStringLiteral("N");
    // Not a record member: the settings writer keeps it as the last file.
    if (name == QLatin1String("PoolFilePath")) return state().PoolFilePath;
    return MemberValue(state(), name);
  };
  core::services().SetPoolValue = [](const QString& name, const QString& value) {
    SetMemberValue(state(), name, value);
  };
  core::services().InitColorTables = &InitColorTables;
}

}  // namespace pool
