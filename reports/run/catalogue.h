#pragma once
// The report catalogue: one row per report, tying its two-letter code (and, for the
// standings, the kind) to its report number, default title, page file member,
// orientation rule, writer, export object and row element, and when it is offered.
// Everything that needs one of these facts reads it here.
#include <QString>
#include <vector>

#include "pool/state.h"

namespace reports {

enum class OrientationRule {
  Member,   // the report's own orientation member
  Bracket,  // Single- or DualSidedBracketsOrientation by the bracket style in use
  None,     // the run keeps the orientation it had
};

enum class Offered {
  AllPools,
  NotRoundByRound,         // not in round-by-round pools
  TournamentScenarios,     // not round by round; players, four finalists, no champion
  WithHistoryFile,         // tournament types that have a history file
  NotRoundByRoundBracket,  // not in round-by-round bracket pools; the scenario gate decides
  SeasonalPools,           // SeasonTimes 2 or more
  DeployViaWeb,            // built by the Deploy via Web wizard, not by RunReport
  WebSiteBuilder,          // built by the web-site builder
};

struct CatalogueEntry {
  const char* Code;
  const char* Kind;               // the standings kind of "ST", else ""
  int Number;                     // 1..17, 99 for the Report Package, 0 none
  const char* DefaultTitle;       // "" for none
  const char* PageFileMember;     // SetupRecord member holding the page's base name; "" for none
  const char* PageFileDefault;
  OrientationRule Orientation;
  const char* OrientationMember;  // for OrientationRule::Member
  const char* Writer;             // the writer that renders the report
  const char* ExportObject;       // "" when never exported
  const char* RowElement;         // element around each exported row; "" for none
  Offered OfferedIn;

  QString code() const { return QString::fromLatin1(Code); }
  QString kind() const { return QString::fromLatin1(Kind); }
  // "Report<n>Title", "" for a report without a number.
  QString TitleMember() const;
  QString pageFileMember() const { return QString::fromLatin1(PageFileMember); }
  QString exportObject() const { return QString::fromLatin1(ExportObject); }
  QString rowElement() const { return QString::fromLatin1(RowElement); }
};

// Every report, in report-number order, then "TE" and "WS".
const std::vector<CatalogueEntry>& ReportCatalogue();

// The entry of a code; for "ST" the kind picks it ("C" 2, "P" 3, "S" 17, any other 4).
// nullptr for a code not in the catalogue.
const CatalogueEntry* FindReport(const QString& code, const QString& kind = QString());
// The entry of report number n; nullptr when none.
const CatalogueEntry* FindReportNumber(int number);
// The entry whose default title matches (letter case and outer blanks ignored).
const CatalogueEntry* FindReportByTitle(const QString& title);

// The trimmed title member of the report, "" when it has none.
QString StoredReportTitle(const pool::State& pool, const CatalogueEntry& entry);
// The orientation of the report for a run: its member, or for the pick sheets the
// orientation of the bracket style in use (PaperBracketStyle on paper, else
// WebBracketStyle); "" when the report has no orientation.
QString ReportOrientationOf(const pool::State& pool, const CatalogueEntry& entry, bool paperMode);
// The trimmed page base name of the report (its page file member), "" when none.
QString PageBaseName(const pool::State& pool, const CatalogueEntry& entry);

}  // namespace reports
