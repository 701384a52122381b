#pragma once
// The rules behind the pool options pages that need no window: the checks, the round rows
// of a smaller bracket, the matchup and routing questions, and the removal of a player
// field from the report layouts. The options dialog and the set-up wizard share them.
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "setup/templates.h"

namespace pool {
class SetupRecord;
class ReportRecord;
}  // namespace pool

namespace setup {

// ---- General ----

// The year box passes when its text is numeric; it is stored cut to four characters.
bool IsValidYearText(const QString& text);
// The name a pool without one gets: the current year and " Tournament".
QString DefaultTourneyName(const QDateTime& now);
// "65 Teams" for a play-in template whose Use65Teams is not "0", else the teams playing.
QString TourneySizeText(const TemplateRecord& record, const pool::SetupRecord& setup);
// Professional-football playoff templates (500..550) explain which year to enter.
bool ShowsPlayoffYearNote(int templateType);
inline const QString kPlayoffYearNote = QStringLiteral("(eg. Use 2013 for 2013-14 playoffs)");
inline constexpr int kCustomTeamsWidth = 25;

// ---- Matchups ----

inline constexpr int kRegionNameWidth = 15;

// Row 1..6 of the round-name table (at index row - 1). A bracket that skips roundOffset
// rounds shows its rounds in rows 1 .. 6 - roundOffset, labelled from "Round 1:", and its
// champion in the next row; a 64-team bracket keeps the champion in a box of its own.
struct RoundRow {
  QString Label;            // "Round 1:", "Champion:", or "" for a row after the champion
  int Round = 0;            // the round (1..6) the row stands for; 0 for any other row
  bool Champion = false;    // the row holds the champion's label
  bool Shown = false;       // label and name box
  bool MultiplierShown = false;
};
struct RoundRows {
  std::array<RoundRow, 6> Rows;
  bool ChampionBoxShown = false;  // LAB_Champion_Name and TXT_Champion
};
// A head-to-head pool shows only the first two rows and the first multiplier.
RoundRows MatchupRows(int roundOffset, bool headToHead);

// What the Matchups controls hold.
struct MatchupTexts {
  std::array<QString, 4> Regions;
  std::array<QString, 6> RowNames;
  QString Champion;  // TXT_Champion
  std::array<QString, 6> Multipliers;
};
// The texts of the pool's records, trailing blanks removed; the multiplier of a row that is
// not a round holds "0".
MatchupTexts LoadMatchupTexts(const pool::SetupRecord& setup, int roundOffset);
// The template's round names and champion label with multipliers 1, 2, 3 .. on the round
// rows; the regions are left as they are.
void DefaultMatchupTexts(const TemplateRecord& record, int roundOffset, MatchupTexts& texts);
// Writes the texts back: a blank region becomes the region word and its digit ("Region1"),
// skipped rounds get no name and multiplier 0. The multipliers must have passed the check.
void SaveMatchupTexts(const MatchupTexts& texts, int roundOffset, int templateId, pool::SetupRecord& setup);

// True when a region box differs from its stored name, trailing blanks and letter case aside.
bool RegionNamesChanged(const std::array<QString, 4>& boxes, const pool::SetupRecord& setup);
// The question asked when region names change after teams were entered; regionWord is the
// lower-case word ("region", "quadrant").
QString MatchupChangeQuestion(const QString& regionWord, bool resultsOrPicksEntered);
inline const QString kMatchupQuestionTitle = QStringLiteral("Matchup Confirmation");

// A seed multiplier is stored in a 16-bit member: only a whole number that fits passes.
std::optional<qint16> SeedMultiplierValue(const QString& text);

// ---- Players ----

// What the route check makes of the captions of PlayerID and PlayerInfo1..3 (index 0..3)
// and the chosen route field (0..3, 4 no routing).
struct RouteAdvice {
  enum Kind { Pass, SuggestField, AskContinue } Outcome = Pass;
  int SuggestedField = -1;  // SuggestField: the first field whose caption names "mail"
  QString Question;
};
RouteAdvice CheckRouteField(const std::array<QString, 4>& captions, int routeUsing);
inline const QString kRouteQuestionTitle = QStringLiteral("Route Using Warning");

inline const QString kNotUsedCaption = QStringLiteral("(Not used)");
QString RemovedFieldMessage(const QString& oldCaption);
QString AddedFieldMessage(const QString& newCaption);
// Takes player field 1..5 out of the report layouts: its column leaves layouts 2, 3, 4, 5,
// 9, 13 and 17 where it is shown, through `remove` (closing the gap), and its entry of
// layouts 1 and 6 becomes 0. The pool options pass the reports' own column-order update.
using ReportColumnRemover = void (*)(int report, int column, pool::ReportRecord& record);
void RemovePlayerFieldColumns(int field, pool::ReportRecord& report, ReportColumnRemover remove);

// ---- Pool texts ----

// The texts the pool text editor edits: "R" rules, "P" prizes, "N" news, "1".."3" the value
// lists of the player fields.
struct PoolTextMode {
  QString Title;
  QString TextMember;
  QString SourceMember;
  QString FileMember;
  int HelpTopic = 0;
};
// The mode of a letter; nothing for any other text.
std::optional<PoolTextMode> PoolTextModeOf(const QString& letter);
inline constexpr int kPoolTextWidth = 1000;
inline constexpr int kPoolTextFileWidth = 250;

}  // namespace setup
