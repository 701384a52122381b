/*
 * Turns the export captions chosen for the run into lines of the export file. WriteExportRows
 * first builds the bracket's game fields with caption, tag and value, then takes the chosen
 * captions in order and adds the value of each match to the current row. The caption text is the
 * link between choice and value, so a chosen caption that matches nothing in the pool as it is now
 * adds no value. Captions and tags share the game numbers of a 64-team bracket, in which a smaller
 * bracket takes the last games up to 63.
 */
#include "reports/picksheet/bracketexport.h"

#include <exception>
#include <vector>

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/picksheet/teamnames.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/state.h"

namespace reports {

namespace {

// One game the export can offer: Caption is compared with the chosen field, Value and Tag go out,
// and Matchup marks a pairing, which ends its row.
struct GameField {
  QString Caption;
  QString Tag;
  QString Value;
  int Width = 0;
  bool Matchup = false;
};

// Counts in the 64-team numbering whatever the size: game 49 is round 3 even where it opens a
// 16-team bracket.
int AbsoluteRound(int game) {
  return game <= 32 ? 1 : game <= 48 ? 2 : game <= 56 ? 3 : game <= 60 ? 4 : game <= 62 ? 5 : 6;
}

// The region of a game of rounds 1..4 and its number inside the region's games of the round.
void RegionAndIndex(int game, int* region, int* index) {
  // Indexed by round, entry 0 being a filler. Games from 61 on would read past the end, so callers
  // branch on game <= 60 first.
  static constexpr int kFirst[] = {0, 1, 33, 49, 57};
  static constexpr int kPerRegion[] = {0, 8, 4, 2, 1};
  const int round = AbsoluteRound(game);
  // Game 38 of round 2: 38 - 33 = 5, so region 5 / 4 + 1 = 2 and game 5 % 4 + 1 = 2 within it.
  const int at = game - kFirst[round];
  *region = at / kPerRegion[round] + 1;
  *index = at % kPerRegion[round] + 1;
}

// The rounds of a bracket of the size; 0 for a size that is none.
int RoundsOf(int size) {
  switch (size) {
    case 64: return 6;
    case 32: return 5;
    case 16: return 4;
    case 8: return 3;
    case 4: return 2;
    case 2: return 1;
    default: return 0;
  }
}

// The two entering teams of a game of the first played round, by name.
void EnteringTeams(int size, int game, QString* a, QString* b) {
  const auto slotName = [](int slot) { return SheetSlotName(slot).trimmed(); };
  if (size == 64) {
    *a = slotName(2 * game - 1);
    *b = slotName(2 * game);
    return;
  }
  // A smaller bracket spreads its teams over the 64 slots at even distances: with size 16 the step
  // is 2, and its second game (d = 2) takes slots 9 and 13.
  const int step = 32 / size;
  const int d = game - bracket::FirstGameOfSize(size) + 1;
  *a = slotName(2 * (1 + (2 * d - 2) * step) - 1);
  *b = slotName(2 * (1 + (2 * d - 1) * step) - 1);
}

// The game fields a bracket of the size offers, in the order they are tried.
std::vector<GameField> GameFields(int size) {
  std::vector<GameField> fields;
  const int rounds = RoundsOf(size);
  if (rounds == 0) return fields;
  const State& r = state();
  // A bracket is the last size - 1 of the 63 games: size 16 starts at 49 and its opening round
  // ends at 56.
  const int first = 65 - size;
  const int firstRoundEnd = first + size / 2 - 1;
  for (int g = first; g <= firstRoundEnd; ++g) {
    GameField f;
    f.Matchup = true;
    QString a;
    QString b;
    EnteringTeams(size, g, &a, &b);
    f.Caption = bracket::GameVsCaption(g - first + 1, a, b);
    if (size == 64) {
      f.Value = r.TeamFullNames[2 * g - 1].trimmed() + QStringLiteral(" vs. ") + r.TeamFullNames[2 * g].trimmed();
    } else {
      // The pairing is read from the two games that feed this one: game 49 from 33 and 34.
      const int feeder = 2 * (g - 32) - 1;
      f.Value = r.PickSheetTeams[feeder].trimmed() + QStringLiteral(" vs. ") + r.PickSheetTeams[feeder + 1].trimmed();
    }
    f.Width = 125;
    if (g <= 60) {
      f.Tag = BracketGameTagStem(size, g);
    } else if (g == 61) {
      // Only a 4-team bracket opens with games 61 and 62, so the round in these tags is fixed at
      // 1.
      f.Tag = QStringLiteral("REGION1_REGION2_ROUND1_GAME");
    } else if (g == 62) {
      f.Tag = QStringLiteral("REGION3_REGION4_ROUND1_GAME");
    } else {
      continue;  // the final of two teams has no matchup tag
    }
    fields.push_back(f);
  }
  // The result fields cover the whole bracket, the opening round included, whose games already
  // stand above as matchups.
  for (int g = first; g <= 63; ++g) {
    GameField f;
    f.Value = r.PickSheetTeams[g];
    f.Width = 100;
    f.Caption = BracketGameCaption(size, g);
    f.Tag = BracketGameTagStem(size, g) + QStringLiteral("_WINNER");
    fields.push_back(f);
  }
  return fields;
}

void WriteExportRows() {
  const State& r = state();
  const pool::State& pool = pool::state();
  const ExportSettings settings = ExportSettings::Current();
  const bool xml = settings.Format == QLatin1String("X");
  const bool separated = (settings.Format == QLatin1String("D") || settings.Format == QLatin1String("E")) &&
                         r.ReportCode != QLatin1String("PS");
  const QString delimiter = settings.Delimiter.isEmpty() ? QStringLiteral(" ") : settings.Delimiter;
  LineFile& file = exportFile();
  if (xml) (void)file.WriteLine(QStringLiteral("<BRACKET>"));

  // Every caption once per call: the pool may have changed since the fields were chosen.
  const QString idCaption = pool.Setup.Text(u"PlayerIDLAB").trimmed();
  const QString pointsCaption = QStringLiteral("Points in ") + core::TrimRight(pool.Setup.Text(u"TieBreakerLabel"));
  // One confidence value for each opening game: 64 playing teams give 32.
  const int confidenceCount = static_cast<int>(core::RoundHalfEven(pool.Setup.NumberOfTeamsPlaying() / 2.0));
  const std::vector<GameField> games = GameFields(pool.Setup.NumberOfTeams());

  QString row;
  // Chosen fields count from 1. The list's size is tested as well as the fixed count, so a shorter
  // list is not overrun.
  for (size_t i = 1; i < r.ExportFields.size() && i <= static_cast<size_t>(kExportFieldCount); ++i) {
    const QString field = r.ExportFields[i].trimmed();
    if (field.isEmpty()) continue;
    if (i > 1 && separated) row += delimiter;
    if (field == idCaption) {
      row = ExportField(settings, row, r.SheetIdValue, true, 50, QStringLiteral("PLAYERID"));
    } else if (field == QLatin1String("Tie Breaker")) {
      row = ExportField(settings, row, r.SheetTieBreakerText, false, 5, QStringLiteral("TIE_BREAKER"));
    } else if (field == QLatin1String("Confidence Points")) {
      for (int n = 1; n <= confidenceCount && n < static_cast<int>(r.PickSheetConfidence.size()); ++n) {
        // The first value already has its delimiter from the step above, so only the later ones
        // add one here.
        if (n > 1 && separated) row += delimiter;
        row = ExportField(settings, row, r.PickSheetConfidence[n], false, 2, QStringLiteral("CONFIDENCE_POINTS%1").arg(n));
      }
    } else if (field == pointsCaption) {
      row = ExportField(settings, row, r.SheetTieBreakerText, false, 5, QStringLiteral("TOTAL_POINTS_IN_FINAL_GAME"));
    }
    for (const GameField& game : games) {
      if (game.Caption != field) continue;
      row = ExportField(settings, row, game.Value, true, game.Width, game.Tag);
      // A matchup ends the row at once, and the fields after it start from an empty one.
      if (game.Matchup) {
        (void)file.WriteLine(row);
        row.clear();
      }
      break;
    }
  }
  // With report code "PS" rows are written at matchups only; other codes also write what is left,
  // even when it is empty.
  if (r.ReportCode != QLatin1String("PS")) (void)file.WriteLine(row);
  if (xml) (void)file.WriteLine(QStringLiteral("</BRACKET>"));
}

}  // namespace

QString BracketGameCaption(int size, int game) {
  const int first = bracket::FirstGameOfSize(size);
  if (RoundsOf(size) == 0 || game < first || game > 63) return {};
  const int d = game - first + 1;
  // Games 61 to 63 skip this branch even as an opening round, so brackets of 4 and 2 teams take
  // their captions from the feeding winners.
  if (game < first + size / 2 && AbsoluteRound(game) <= 4) {
    QString a;
    QString b;
    EnteringTeams(size, game, &a, &b);
    return bracket::GameSlashCaption(d, a, b);
  }
  // Blocks 1 to 4 are the regions, 5 and 6 the semifinals and 7 the final.
  int block = game == 61 ? 5 : game == 62 ? 6 : 7;
  if (game <= 60) {
    int index = 0;
    RegionAndIndex(game, &block, &index);
  }
  const pool::State& pool = pool::state();
  const int feeder = 2 * (game - 32) - 1;
  return bracket::ResultCaption(d, block, pool.Pairings.Winner(feeder), pool.Pairings.Winner(feeder + 1), pool);
}

// A 16-team bracket has 4 rounds, so its game 49, round 3 of the full numbering, becomes 3 - (6 -
// 4) = 1: "REGION1_ROUND1_GAME1". The game must belong to the bracket, as its range is not checked
// here.
QString BracketGameTagStem(int size, int game) {
  const int rounds = RoundsOf(size);
  if (game <= 60) {
    int region = 0;
    int index = 0;
    RegionAndIndex(game, &region, &index);
    return QStringLiteral("REGION%1_ROUND%2_GAME%3").arg(region).arg(AbsoluteRound(game) - (6 - rounds)).arg(index);
  }
  if (game == 61) return QStringLiteral("REGION1_REGION2_ROUND%1").arg(rounds - 1);
  if (game == 62) return QStringLiteral("REGION3_REGION4_ROUND%1").arg(rounds - 1);
  return QStringLiteral("ROUND%1").arg(rounds);
}

void WriteBracketExport() {
  if (state().ReportOutputMode != OUTPUT_EXPORT) return;
  try {
    WriteExportRows();
  } catch (const std::exception& e) {
    core::ShowMessage(QStringLiteral("An error occurred moving the tourney data4.\n\n") +
                          core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                      core::MB_ICONINFORMATION);
    // The exception ends here, so this flag is what tells the run of the failure.
    core::state().AbortRequested = QStringLiteral("Y");
  }
}

}  // namespace reports
