/*
 * Decides from the pool's setup which reports cannot be produced and words the reason.
 * AvailabilityNotice builds on UnavailableMessage and adds the one notice that concerns options
 * instead of availability; an empty string means there is nothing to say.
 */
#include "ui/reportsettings/availability.h"

#include "pool/playertable.h"
#include "setup/pooltype.h"

namespace reportsettings {

QString UnavailableMessage(const pool::State& pool, const QString& historyFile, int report) {
  const bool roundByRound = pool.Setup.RoundByRound() == QLatin1String("Y");
  const bool bracket = pool.Setup.BracketOrHeadToHead() == QLatin1String("B");
  const auto notFor = [&](const char* name) {
    // Both values go in with one arg() call, so a percent sign in the first text is not taken for
    // a place marker.
    return QStringLiteral("The %1 report is not available for %2 tournaments.")
        .arg(QString::fromLatin1(name), setup::PoolKindName(pool.Setup));
  };
  switch (report) {
    case 8: return roundByRound ? notFor("Champions Summary") : QString();
    case 9: return roundByRound ? notFor("Tournament Scenarios") : QString();
    case 10:
      return historyFile.trimmed().isEmpty()
                 ? QStringLiteral("There is no history file associated with this type of tournament so the history "
                                  "report will not be available.")
                 : QString();
    // Needs both conditions: a round-by-round pool that is not of type "B" still gets this report.
    case 13: return roundByRound && bracket ? notFor("Player Scenarios") : QString();
    case 17:
      // SeasonTimes of 0 or 1 refuses the report; 2 is the lowest value that allows it.
      return pool.Setup.Int(QStringLiteral("SeasonTimes")) < 2
                 ? QStringLiteral("The Season Standings report is only available on seasonal type pools.")
                 : QString();
    default: return QString();
  }
}

QString AvailabilityNotice(const pool::State& pool, const QString& historyFile, int item) {
  // Item 12 is handled here because the report itself can be produced, so UnavailableMessage
  // returns "" for it.
  if (item == 12) {
    return pool::IsSurvivorPool(pool)
               ? QStringLiteral("For Suvivor pools, the Player Summary report has no options that can be configured.")
               : QString();
  }
  return item >= 1 && item <= 17 ? UnavailableMessage(pool, historyFile, item) : QString();
}

}  // namespace reportsettings
