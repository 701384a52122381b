/*
 * Holds the fixed table of reports and answers lookups in it by code and kind, by number or by
 * title. A lookup yields a pointer to a table row, or null when nothing fits. The row is then
 * passed with a pool to the functions below, which read the pool's own title, orientation or page
 * name through the member names stored in the row. Settings thus stay in the pool, while the table
 * says where to find them.
 */
#include "reports/run/catalogue.h"

namespace reports {
namespace {

using O = OrientationRule;

// Lookups return the first row that fits, so a code must stay unique, except "ST", whose four rows
// differ by kind. Positive numbers must be unique too, as they also form the title member's name.
// "TE" and "WS" have number 0 and no title, which keeps them out of the searches by number and
// title. Rows with the Bracket rule name no orientation member, because theirs depends on the
// bracket style.
const std::vector<CatalogueEntry> kCatalogue = {
    {"PS", "", 1, "TOURNAMENT PICK SHEET", "TourneyPickSheetFile", "tournamentpicksheet", O::Bracket, "",
     "WritePickSheetReports", "Tournament Pick Sheet Report", "BRACKET", Offered::AllPools},
    {"ST", "C", 2, "CURRENT STANDINGS", "CurrentStandingsFile", "currentstandings", O::Member, "Report2Orientation",
     "WriteStandingsReport", "Current Standings Report", "STANDING", Offered::AllPools},
    {"ST", "P", 3, "PROJECTED STANDINGS", "ProjectedStandingsFile", "projectedstandings", O::Member,
     "Report3Orientation", "WriteStandingsReport", "Projected Standings Report", "STANDING", Offered::AllPools},
    {"ST", "A", 4, "CONFIGURABLE STANDINGS", "ConfigurableStandingsFile", "configurablestandings", O::Member,
     "Report4Orientation", "WriteStandingsReport", "Configurable Standings Report", "STANDING", Offered::AllPools},
    {"PL", "", 5, "PLAYER LISTING", "PlayerListFile", "playerlisting", O::Member, "Report5Orientation",
     "WritePlayerListing", "Player Listing Report", "PLAYER", Offered::AllPools},
    {"PP", "", 6, "PLAYER PICKS", "PlayerPickSheetFile", "playerpicks", O::Bracket, "", "WritePickSheetReports",
     "Player Picks Report", "BRACKET", Offered::AllPools},
    {"TR", "", 7, "TOURNAMENT RESULTS", "TourneyResultsFile", "tournamentresults", O::Bracket, "",
     "WritePickSheetReports", "Tournament Results Report", "BRACKET", Offered::AllPools},
    {"SU", "", 8, "CHAMPIONS SUMMARY", "ChampionsSummaryFile", "championssummary", O::Member, "Report8Orientation",
     "WriteChampionsSummary", "Champions Summary Report", "SUMMARY", Offered::NotRoundByRound},
    {"F4", "", 9, "TOURNAMENT SCENARIOS", "ScenariosFile", "tournamentscenarios", O::Member, "Report9Orientation",
     "WriteStandingsReport", "Tournament Scenarios Report", "STANDING", Offered::TournamentScenarios},
    {"TH", "", 10, "TOURNAMENT HISTORY", "TournamentHistoryFile", "tournamenthistory", O::Member,
     "Report10Orientation", "WriteTournamentHistory", "Tournament History Report", "HISTORY", Offered::WithHistoryFile},
    {"TS", "", 11, "TOURNAMENT SUMMARY", "TournamentSummaryFile", "tournamentsummary", O::Member,
     "Report11Orientation", "WriteTournamentSummary", "Tournament Summary", "SUMMARY", Offered::AllPools},
    {"PX", "", 12, "PLAYER SUMMARY", "PlayerSummaryFile", "playersummary", O::Member, "Report12Orientation",
     "WritePlayerSummary", "Player Summary", "PLAYER", Offered::AllPools},
    {"BF", "", 13, "PLAYER SCENARIOS", "PlayerScenariosFile", "playerscenarios", O::Member, "Report13Orientation",
     "WritePlayerScenarios", "Player Scenarios Report", "SCENARIO", Offered::NotRoundByRoundBracket},
    {"RU", "", 14, "TOURNAMENT RULES", "TournamentRulesFile", "tournamentrules", O::Member, "Report14Orientation",
     "WriteTextReport", "Tournament Rules Report", "Rules", Offered::AllPools},
    {"PZ", "", 15, "TOURNAMENT PRIZES", "TournamentPrizesFile", "tournamentprizes", O::Member, "Report15Orientation",
     "WriteTextReport", "Tournament Prizes Report", "Prizes", Offered::AllPools},
    {"NW", "", 16, "TOURNAMENT NEWS", "TournamentNewsFile", "tournamentnews", O::Member, "Report16Orientation",
     "WriteTextReport", "Tournament News Report", "News", Offered::AllPools},
    {"ST", "S", 17, "SEASON STANDINGS", "SeasonStandingsFile", "seasonstandings", O::Member, "Report17Orientation",
     "WriteStandingsReport", "Season Standings Report", "STANDING", Offered::SeasonalPools},
    {"RP", "", 99, "REPORT PACKAGE", "ReportPackageFile", "reportpackage", O::Member, "Report99Orientation",
     "WriteReportPackagePage", "", "", Offered::AllPools},
    {"TE", "", 0, "", "TourneyEntryFile", "tournamententry", O::None, "", "WritePickSheetReports", "", "",
     Offered::DeployViaWeb},
    {"WS", "", 0, "", "", "", O::None, "", "WriteHomePageBody", "", "", Offered::WebSiteBuilder},
};

}  // namespace

// Number 7 gives "Report7Title" and 99 gives "Report99Title"; a row with number 0 has no stored
// title.
QString CatalogueEntry::TitleMember() const {
  return Number > 0 ? QStringLiteral("Report%1Title").arg(Number) : QString();
}

const std::vector<CatalogueEntry>& ReportCatalogue() { return kCatalogue; }

// The kind matters for "ST" alone and is ignored for other codes. Comparison is exact, so "ST"
// with "c" or an empty kind gives the "A" row. The pointer leads into the table and must not be
// deleted; it is null for an unknown code.
const CatalogueEntry* FindReport(const QString& code, const QString& kind) {
  if (code == QLatin1String("ST")) {
    // Any kind but C, P and S is the configurable standings.
    const QString k = kind == QLatin1String("C") || kind == QLatin1String("P") || kind == QLatin1String("S")
                          ? kind
                          : QStringLiteral("A");
    for (const CatalogueEntry& e : kCatalogue) {
      if (e.code() == code && e.kind() == k) return &e;
    }
    return nullptr;
  }
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.code() == code) return &e;
  }
  return nullptr;
}

const CatalogueEntry* FindReportNumber(int number) {
  // Without this test, 0 would find the "TE" row, the first of the unnumbered ones.
  if (number <= 0) return nullptr;
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.Number == number) return &e;
  }
  return nullptr;
}

// Compares with the built-in titles, not with those stored in a pool, so a title the pool has
// changed is not found here.
const CatalogueEntry* FindReportByTitle(const QString& title) {
  const QString wanted = title.trimmed();
  // Rows without a title would otherwise match an empty search text.
  if (wanted.isEmpty()) return nullptr;
  for (const CatalogueEntry& e : kCatalogue) {
    if (QString::compare(QString::fromLatin1(e.DefaultTitle), wanted, Qt::CaseInsensitive) == 0) return &e;
  }
  return nullptr;
}

// Gives no fallback: the result is empty both for a row without a title member and for a pool that
// stores a blank title.
QString StoredReportTitle(const pool::State& pool, const CatalogueEntry& entry) {
  const QString member = entry.TitleMember();
  return member.isEmpty() ? QString() : pool.Report.Text(member).trimmed();
}

// Paper mode matters for bracket reports alone, where it selects which of the two style settings
// is read. Rows with the None rule give an empty text.
QString ReportOrientationOf(const pool::State& pool, const CatalogueEntry& entry, bool paperMode) {
  switch (entry.Orientation) {
    case OrientationRule::Member:
      return pool.Report.Text(QString::fromLatin1(entry.OrientationMember));
    case OrientationRule::Bracket: {
      const QString style = pool.Report.Text(paperMode ? u"PaperBracketStyle" : u"WebBracketStyle");
      // Any style but "S", an empty one included, takes the dual-sided orientation.
      return pool.Report.Text(style.trimmed() == QLatin1String("S") ? u"SingleSidedBracketsOrientation"
                                                          : u"DualSidedBracketsOrientation");
    }
    case OrientationRule::None:
      break;
  }
  return {};
}

// Empty when the row names no file member, as "WS" does, or when the pool's entry is blank, so
// callers must be ready for a missing name.
QString PageBaseName(const pool::State& pool, const CatalogueEntry& entry) {
  const QString member = entry.pageFileMember();
  return member.isEmpty() ? QString() : pool.Setup.Text(member).trimmed();
}

}  // namespace reports
