#pragma once
// The time every date- or time-dependent rule reads; tests set it.
#include <QDateTime>
#include <functional>

namespace core {

QDateTime Now();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);
// A clock that begins at start and runs on at real speed (process tests reach a chosen
// minute in seconds).
void StartClockAt(const QDateTime& start);

}  // namespace core
