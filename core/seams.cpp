/*
 * Answers questions about the recorded slots by walking them in the order added, comparing names
 * exactly, case included.
 */
#include "core/seams.h"

namespace core {

QStringList SeamCensus::Empty() const {
  QStringList empty;
  for (const SlotState& slot : slots_) {
    if (!slot.Installed) empty << slot.Name;
  }
  return empty;
}

bool SeamCensus::Has(const QString& name) const {
  for (const SlotState& slot : slots_) {
    if (slot.Name == name) return true;
  }
  return false;
}

}  // namespace core
