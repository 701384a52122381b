/*
 * Builds the team names that bracket reports print, in three forms: short names by region and
 * result code, full names by slot, and winners by game. Region lists and full names come from the
 * pool's slot names or their placeholders; the winner functions then read those tables, so they
 * must run afterwards. Full names stay plain until they are copied into a sheet table or the
 * display names, where escaping takes place. In fields smaller than 64, the rounds that are not
 * played serve to carry the entrants to their first game.
 */
#include "reports/picksheet/teamnames.h"

#include <stdexcept>

#include "bracket/byes.h"
#include "bracket/seeds.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "pool/stems.h"
#include "reports/html/webhooks.h"
#include "reports/state.h"

namespace reports {

namespace {

// Both widths count plain characters, before escaping and before the database bars are added.
constexpr int kRegionNameWidth = 20;
constexpr int kFullNameWidth = 100;

QString TrimRight(const QString& text) {
  int end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

bool ReportIs(const char* code) { return state().ReportCode == QLatin1String(code); }

// Scores of the first played round are added in two places, BuildNames for 64 teams and
// FillPresetWinnerNames for smaller fields; both ask here.
bool GameScoresOnResultsSheet(const pool::State& pool) {
  return ReportIs("TR") && pool.Report.Int(u"Report7Fields", 5) != 0;
}

// The region of a game of rounds 1..4: within each round region 1's games come first.
int GameRegion(int game) {
  // Integer division groups the games: game 20 gives 19 / 8 + 1 = 3, game 45 gives 12 / 4 + 1 = 4,
  // game 53 gives 4 / 2 + 1 = 3, and game 58 gives 2.
  if (game <= 32) return (game - 1) / 8 + 1;
  if (game <= 48) return (game - 33) / 4 + 1;
  if (game <= 56) return (game - 49) / 2 + 1;
  return game - 56;
}

// The full name of the team a game's recorded result names; a code outside the region's
// 16 positions (not played, tie) names nobody.
QString RecordedWinnerName(int game, const pool::State& pool) {
  const int code = pool.Pairings.Winner(game);
  if (code < 0 || code > 15) return {};
  // The code is a position within the region, not a side of the game. Game 20 with code 5 is
  // region 3, so slot 16 * 2 + 5 + 1 = 38.
  return state().TeamFullNames[16 * (GameRegion(game) - 1) + code + 1];
}

}  // namespace

bool SheetWritesHtml() {
  const State& r = state();
  return !r.PaperMode && r.ReportOutputMode != OUTPUT_EXPORT;
}

QString SheetName(const QString& plain) { return SheetWritesHtml() ? core::HtmlEscape(plain) : plain; }

QString MarkTeamForDatabase(const QString& text) {
  if (webEntry().TeamsFromDatabase && !text.trimmed().isEmpty()) return QLatin1Char('|') + text + QLatin1Char('|');
  return text;
}

// The old list is dropped first, so switching on twice does not append a second set. An empty list
// is what tells SheetSlotName that placeholders are off.
void SwapTeamPlaceholders(bool on) {
  std::vector<QString>& names = state().PlaceholderSlotNames;
  names.clear();
  if (!on) return;
  names.reserve(pool::kSlots + 1);
  // Fills index 0, so that a slot number can be used directly as the index.
  names.emplace_back();
  for (int slot = 1; slot <= pool::kSlots; ++slot) names.push_back(QStringLiteral("Team#%1").arg(slot));
}

QString SheetSlotName(int slot) {
  const std::vector<QString>& names = state().PlaceholderSlotNames;
  if (!names.empty()) return names[slot];
  return pool::state().Pairings.SlotName(slot);
}

void BuildRegionTeamLists() {
  const bool marked = webEntry().TeamsFromDatabase;
  for (int region = 1; region <= 4; ++region) {
    std::array<QString, 18>& list = state().TeamNameByCode[region];
    for (int p = 0; p < 16; ++p) {
      // Region 2, position 3 is slot 16 + 3 + 1 = 20. The cut comes before the marking, otherwise
      // a long name would lose its closing bar. Unmarked names keep their trailing spaces, so
      // readers of the list trim them.
      const QString name = SheetSlotName(16 * (region - 1) + p + 1).left(kRegionNameWidth);
      list[p] = marked ? MarkTeamForDatabase(name.trimmed()) : name;
    }
    list[16] = QString();
    list[17] = QStringLiteral("Tie");
  }
}

namespace {

// Each step appends to the text of the one before: seed and name, win-loss record, score, point
// spread. Cutting, escaping and marking follow once the text is complete.
void BuildNames() {
  const pool::State& pool = pool::state();
  State& r = state();
  const int size = pool.Setup.NumberOfTeams();
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    r.TeamFullNames[slot] = bracket::SeedText(slot, true, true, pool.Pairings) + TrimRight(SheetSlotName(slot));
  }
  // Any setting but "N", an empty one included, turns the records on.
  if (pool.Setup.Text(u"Use_Team_Records") != QLatin1String("N") && !ReportIs("TR")) {
    for (int slot = 1; slot <= pool::kSlots; ++slot) {
      const QString stem = pool::SlotStem(slot);
      const int wins = pool.Pairings.Int(QString(stem + QStringLiteral("_Wins")));
      const int losses = pool.Pairings.Int(QString(stem + QStringLiteral("_Losses")));
      const int ties = pool.Pairings.Int(QString(stem + QStringLiteral("_Ties")));
      r.TeamFullNames[slot] = TrimRight(r.TeamFullNames[slot]) + bracket::WinLossTieText(wins, losses, ties, pool.Setup);
    }
  }
  if (GameScoresOnResultsSheet(pool) && size == 64) {
    // In a 64-team field, game k is played by slots 2k - 1 and 2k, so game 5 marks slots 9 and 10.
    for (int k = 1; k <= 32; ++k) {
      const QString score1 = pool.Pairings.GameScoreTeam1(k).trimmed();
      const QString score2 = pool.Pairings.GameScoreTeam2(k).trimmed();
      if (!score1.isEmpty()) r.TeamFullNames[2 * k - 1] = r.TeamFullNames[2 * k - 1].trimmed() + QStringLiteral(" (") + score1 + QLatin1Char(')');
      if (!score2.isEmpty()) r.TeamFullNames[2 * k] = r.TeamFullNames[2 * k].trimmed() + QStringLiteral(" (") + score2 + QLatin1Char(')');
    }
  }
  const bool spreadReport = ReportIs("PS") || ReportIs("TE") || ReportIs("TR") || ReportIs("PP");
  // The size test protects the loop below: a size over 64 would make the step 0 and the loop
  // endless, and a size that does not divide 64 would put spreads on the wrong slots.
  if (pool.Setup.UsePointSpreads() == QLatin1String("Y") && spreadReport && pool.Report.Int(u"Report1Fields", 11) != 0 &&
      size >= 2 && size <= 64 && 64 % size == 0) {
    // Teams of a smaller field sit at even distances, while their spreads are numbered without
    // gaps. With 16 teams the step is 4: slots 1, 5, 9 up to 61 take spreads 1 to 16.
    const int step = 64 / size;
    int j = 1;
    for (int slot = 1; slot <= pool::kSlots; slot += step, ++j) {
      r.TeamFullNames[slot] = r.TeamFullNames[slot].trimmed() + QLatin1Char(' ') + core::FormatSpreadText(pool.Pairings.Spread(j), true);
    }
  }
  r.TeamPairSeparator = pool.Report.Text(u"PickSheet1Row") == QLatin1String("Y") ? QStringLiteral(" vs. ") : QStringLiteral("<br> ");
  const bool marked = webEntry().TeamsFromDatabase;
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    QString& full = r.TeamFullNames[slot];
    // Cutting before escaping keeps an entity such as "&amp;" from being split. A very long name
    // can lose its record, score or spread here.
    full = full.left(kFullNameWidth);
    QString display = core::HtmlEscape(full);
    if (marked) {
      // The bars go on after the display text has been made from the unmarked name, so neither
      // form is marked twice.
      full = MarkTeamForDatabase(full.trimmed());
      display = MarkTeamForDatabase(display.trimmed());
    }
    r.TeamDisplayNames[slot] = display;
  }
}

}  // namespace

// Returns normally after a failure, with the names possibly half built; callers learn of it from
// AbortRequested.
void BuildTeamDisplayNames() {
  try {
    BuildNames();
  } catch (const std::exception& e) {
    core::ShowMessage(QStringLiteral("An error occurred loading the print teams.\n\n") +
                          core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                      core::MB_ICONINFORMATION);
    core::state().AbortRequested = QStringLiteral("Y");
  }
}

// Games without a known winner stay empty here, not SheetBlank as in the sheet fillers.
void BuildWinnerNameList() {
  for (QString& name : state().PickSheetTeams) name.clear();
  if (pool::state().Setup.NumberOfTeams() > 4) MarkByeWinners();
  FillPresetWinnerNames();
}

// Needs the region lists. Games in which neither side is a bye are left as they were, so the
// caller must clear or blank the table beforehand.
void MarkByeWinners() {
  const int size = pool::state().Setup.NumberOfTeams();
  if (size != 64 && size != 32 && size != 16 && size != 8) return;
  State& r = state();
  // Distance between two opponents' positions in the first played round. With 32 teams d is 2:
  // game 33 pairs positions 0 and 2 of region 1, game 34 positions 4 and 6. With 8 teams d is 8,
  // one game per region, 57 to 60.
  const int d = 64 / size;
  int game = size == 64 ? 1 : size == 32 ? 33 : size == 16 ? 49 : 57;
  for (int region = 1; region <= 4; ++region) {
    const std::array<QString, 18>& list = r.TeamNameByCode[region];
    for (int p = 0; p < 16; p += 2 * d, ++game) {
      if (bracket::IsByeName(list[p])) {
        r.PickSheetTeams[game] = SheetName(TrimRight(list[p + d]));
      } else if (bracket::IsByeName(list[p + d])) {
        r.PickSheetTeams[game] = SheetName(TrimRight(list[p]));
      }
    }
  }
}

void FillPresetWinnerNames() {
  const pool::State& pool = pool::state();
  State& r = state();
  const int size = pool.Setup.NumberOfTeams();
  int lastPreset = 0;
  // The tests build on each other and the last that holds wins: 8 teams pass the first three and
  // end at 56, leaving game 57 as the first one played.
  if (size <= 32) lastPreset = 32;
  if (size <= 16) lastPreset = 48;
  if (size <= 8) lastPreset = 56;
  if (size <= 4) lastPreset = 60;
  // Overwrites the entry even when no winner is recorded. As the names are set afresh, repeated
  // calls do not pile up the scores added below.
  for (int game = 1; game <= lastPreset; ++game) r.PickSheetTeams[game] = SheetName(RecordedWinnerName(game, pool));
  if (size <= 2) {
    // The two finalists are the teams in slots 1 and 33, taken directly without a recorded result.
    r.PickSheetTeams[61] = SheetName(r.TeamFullNames[1]);
    r.PickSheetTeams[62] = SheetName(r.TeamFullNames[33]);
  }
  if (!GameScoresOnResultsSheet(pool) || size == 64) return;
  int first = 0;
  int last = 0;
  switch (size) {
    // The games of the first round the field plays. Their scores go to the feeding entries: for 32
    // teams, game 33 marks entries 1 and 2, and game 48 marks 31 and 32.
    case 32: first = 33; last = 48; break;
    case 16: first = 49; last = 56; break;
    case 8: first = 57; last = 60; break;
    case 4: first = 61; last = 62; break;
    case 2: first = 63; last = 63; break;
    default: return;
  }
  for (int game = first; game <= last; ++game) {
    const int k = game - 32;
    const QString score1 = pool.Pairings.GameScoreTeam1(game).trimmed();
    const QString score2 = pool.Pairings.GameScoreTeam2(game).trimmed();
    if (!score1.isEmpty()) r.PickSheetTeams[2 * k - 1] = r.PickSheetTeams[2 * k - 1].trimmed() + QStringLiteral(" (") + score1 + QLatin1Char(')');
    if (!score2.isEmpty()) r.PickSheetTeams[2 * k] = r.PickSheetTeams[2 * k].trimmed() + QStringLiteral(" (") + score2 + QLatin1Char(')');
  }
}

void SetBracketRowSpans() {
  struct Row {
    int size;
    const char* spans[6];
  };
  // Spans are kept as text, ready to print, and an empty one stands where the size has no value
  // for that index. They are stored from index 1. A team count not listed here leaves the previous
  // spans in place.
  static const Row kRows[] = {
      {64, {"8", "2", "4", "8", "16", "32"}}, {32, {"8", "2", "4", "8", "16", "32"}},
      {16, {"4", "1", "2", "4", "8", "16"}},  {8, {"2", "", "1", "2", "4", "8"}},
      {4, {"1", "", "", "1", "2", "4"}},      {2, {"1", "", "", "", "1", "2"}},
  };
  const int size = pool::state().Setup.NumberOfTeams();
  for (const Row& row : kRows) {
    if (row.size != size) continue;
    for (int k = 0; k < 6; ++k) state().BracketRowSpans[k + 1] = QString::fromLatin1(row.spans[k]);
  }
}

}  // namespace reports
