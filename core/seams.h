#pragma once
// The seam census: what a program's wiring left installed. Every hook struct lists its slots
// by name in a ForEachSlot beside it, so a wiring test can name each slot left empty
// instead of a command that ends in silence.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace core {

struct SlotState {
  QString Name;  // "<struct>.<slot>"
  bool Installed = false;
};

class SeamCensus {
 public:
  // Counts every slot of a hook struct under the struct's name ("reports::runHooks()").
  template <class Hooks>
  void Add(const QString& structName, const Hooks& hooks) {
    size_t listed = 0;
    ForEachSlot(hooks, [&](const char* slot, const auto& fn) {
      AddSeam(structName + QLatin1Char('.') + QLatin1String(slot), static_cast<bool>(fn));
      ++listed;
    });
    // A hook struct holds nothing but slots, so a member its list forgets shows in its size.
    if (listed * sizeof(std::function<void()>) != sizeof(Hooks)) unlisted_ << structName;
  }
  // Counts only the named slots of a struct: a program that calls no other.
  template <class Hooks>
  void AddOnly(const QString& structName, const Hooks& hooks, const QStringList& names) {
    ForEachSlot(hooks, [&](const char* slot, const auto& fn) {
      if (names.contains(QLatin1String(slot))) AddSeam(structName + QLatin1Char('.') + QLatin1String(slot), static_cast<bool>(fn));
    });
  }
  // A seam that is not a member of a hook struct.
  void AddSeam(const QString& name, bool installed) { slots_.push_back({name, installed}); }

  const std::vector<SlotState>& Slots() const { return slots_; }
  // The names of the empty slots, in census order.
  QStringList Empty() const;
  bool Has(const QString& name) const;
  // Structs whose ForEachSlot leaves a member out.
  const QStringList& Unlisted() const { return unlisted_; }

 private:
  std::vector<SlotState> slots_;
  QStringList unlisted_;
};

}  // namespace core
