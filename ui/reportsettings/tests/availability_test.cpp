/*
 * Checks which reports a pool refuses, and in which words, depending on its round-by-round flag,
 * its format, its seasons and the history file name. One table runs through both
 * UnavailableMessage and AvailabilityNotice and expects the same answer from them. The second test
 * covers the survivor pool, where the two differ. An empty string means that there is nothing to
 * tell the user.
 */
#include "ui/reportsettings/availability.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using reportsettings::AvailabilityNotice;
using reportsettings::UnavailableMessage;

// Writes just the four setup fields the tests vary; everything else stays as a new State leaves
// it. Survivor is off unless asked for, which the shared table relies on.
std::unique_ptr<pool::State> Pool(const char* roundByRound, const char* format, int seasons, bool survivor = false) {
  auto pool = std::make_unique<pool::State>();
  pool->Setup.SetText(u"RoundByRound", QString::fromLatin1(roundByRound));
  pool->Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(format));
  pool->Setup.SetInt(u"SeasonTimes", seasons);
  pool->Setup.SetText(u"SurvivorPool", survivor ? QStringLiteral("Y") : QStringLiteral("N"));
  return pool;
}

// Builds the full sentence, for example "The Champions Summary report is not available for Head to
// Head Matchup Pool tournaments."
QString NotFor(const char* report, const char* kind) {
  return QStringLiteral("The %1 report is not available for %2 tournaments.").arg(report, kind);
}

TEST(UnavailableMessage, ByPoolKindSeasonsAndHistoryFile) {
  const QString kHistory =
      QStringLiteral("There is no history file associated with this type of tournament so the history report will "
                     "not be available.");
  const QString kSeason = QStringLiteral("The Season Standings report is only available on seasonal type pools.");
  struct Case {
    const char* Name;
    const char* RoundByRound;
    const char* Format;
    int Seasons;
    const char* History;
    int Report;
    QString Message;
  };
  // Report 13 separates the two round-by-round formats: it is refused for "B" but allowed for "H",
  // while 8 and 9 are refused for both. The missing history file is given as a single blank, so a
  // blank name has to count as none.
  const Case kCases[] = {
      {"rbr bracket champions", "Y", "B", 1, "h.his", 8, NotFor("Champions Summary", "Round By Round RePick Pool")},
      {"rbr bracket scenarios", "Y", "B", 1, "h.his", 9, NotFor("Tournament Scenarios", "Round By Round RePick Pool")},
      {"rbr bracket player scenarios", "Y", "B", 1, "h.his", 13,
       NotFor("Player Scenarios", "Round By Round RePick Pool")},
      {"rbr h2h champions", "Y", "H", 1, "h.his", 8, NotFor("Champions Summary", "Head to Head Matchup Pool")},
      {"rbr h2h scenarios", "Y", "H", 1, "h.his", 9, NotFor("Tournament Scenarios", "Head to Head Matchup Pool")},
      {"rbr h2h player scenarios allowed", "Y", "H", 1, "h.his", 13, QString()},
      {"full bracket champions allowed", "N", "B", 1, "h.his", 8, QString()},
      {"one season", "N", "B", 1, "h.his", 17, kSeason},
      {"two seasons", "N", "H", 2, "h.his", 17, QString()},
      {"no history file", "N", "B", 2, " ", 10, kHistory},
      {"history file", "N", "B", 2, "h.his", 10, QString()},
      {"other reports always", "Y", "B", 1, "", 12, QString()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    const auto pool = Pool(c.RoundByRound, c.Format, c.Seasons);
    EXPECT_EQ(UnavailableMessage(*pool, QString::fromLatin1(c.History), c.Report), c.Message);
    // The notice must match the plain message here because no case is a survivor pool.
    EXPECT_EQ(AvailabilityNotice(*pool, QString::fromLatin1(c.History), c.Report), c.Message);
  }
}

TEST(AvailabilityNotice, SurvivorPlayerSummaryAndThePackageItem) {
  const QString kSurvivor =
      QStringLiteral("For Suvivor pools, the Player Summary report has no options that can be configured.");
  EXPECT_EQ(AvailabilityNotice(*Pool("N", "B", 1, true), QStringLiteral("h"), 12), kSurvivor);
  EXPECT_EQ(AvailabilityNotice(*Pool("N", "B", 1, false), QStringLiteral("h"), 12), QString());
  // For the same survivor pool this function stays silent: the report can be had, it just has no
  // options to set, so only the notice speaks up.
  EXPECT_EQ(UnavailableMessage(*Pool("N", "B", 1, true), QStringLiteral("h"), 12), QString());
  // Number 18 gets no notice even with round-by-round on and no history file, the settings that
  // block other reports.
  EXPECT_EQ(AvailabilityNotice(*Pool("Y", "B", 1), QString(), 18), QString());
}

}  // namespace
