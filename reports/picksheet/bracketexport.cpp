#include "reports/picksheet/bracketexport.h"

#include <exception>
#include <vector>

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

struct GameField {
  QString Caption;
  QString Tag;
  QString Value;
  int Width = 0;
  bool Matchup = false;
};

int AbsoluteRound(int game) {
  return game <= 32 ? 1 : game <= 48 ? 2 : game <= 56 ? 3 : game <= 60 ? 4 : game <= 62 ? 5 : 6;
}

// The region of a game of rounds 1..4 and its number inside the region's games of the round.
void RegionAndIndex(int game, int* region, int* index) {
  static constexpr int kFirst[] = {0, 1, 33, 49, 57};
  static constexpr int kPerRegion[] = {0, 8, 4, 2, 1};
  const int round = AbsoluteRound(game);
  const int at = game - kFirst[round];
  *region = at / kPerRegion[round] + 1;
  *index = at % kPerRegion[round] + 1;
}

// The game fields a bracket of the size offers, in the order they are tried.
std::vector<GameField> GameFields(int size) {
  std::vector<GameField> fields;
  int rounds = 0;
  switch (size) {
    case 64: rounds = 6; break;
    case 32: rounds = 5; break;
    case 16: rounds = 4; break;
    case 8: rounds = 3; break;
    case 4: rounds = 2; break;
    case 2: rounds = 1; break;
    default: return fields;
  }
  const State& r = state();
  const pool::State& pool = pool::state();
  const int first = 65 - size;
  const int firstRoundEnd = first + size / 2 - 1;
  const auto slotName = [](int slot) { return SheetSlotName(slot).trimmed(); };
  // The two entering teams of a first-played game, by name, for the captions.
  const auto entering = [&](int game, QString* a, QString* b) {
    if (size == 64) {
      *a = slotName(2 * game - 1);
      *b = slotName(2 * game);
      return;
    }
    const int step = 32 / size;
    const int d = game - first + 1;
    *a = slotName(2 * (1 + (2 * d - 2) * step) - 1);
    *b = slotName(2 * (1 + (2 * d - 1) * step) - 1);
  };
  const auto roundTag = [&](int game) {
    int region = 0;
    int index = 0;
    RegionAndIndex(game, &region, &index);
    return QStringLiteral("REGION%1_ROUND%2_GAME%3").arg(region).arg(AbsoluteRound(game) - (6 - rounds)).arg(index);
  };
  for (int g = first; g <= firstRoundEnd; ++g) {
    GameField f;
    f.Matchup = true;
    QString a;
    QString b;
    entering(g, &a, &b);
    f.Caption = bracket::GameVsCaption(g - first + 1, a, b);
    if (size == 64) {
      f.Value = r.TeamFullNames[2 * g - 1].trimmed() + QStringLiteral(" vs. ") + r.TeamFullNames[2 * g].trimmed();
    } else {
      const int feeder = 2 * (g - 32) - 1;
      f.Value = r.PickSheetTeams[feeder].trimmed() + QStringLiteral(" vs. ") + r.PickSheetTeams[feeder + 1].trimmed();
    }
    f.Width = 125;
    if (g <= 60) {
      f.Tag = roundTag(g);
    } else if (g == 61) {
      f.Tag = QStringLiteral("REGION1_REGION2_ROUND1_GAME");
    } else if (g == 62) {
      f.Tag = QStringLiteral("REGION3_REGION4_ROUND1_GAME");
    } else {
      continue;  // the final of two teams has no matchup tag
    }
    fields.push_back(f);
  }
  for (int g = first; g <= 63; ++g) {
    GameField f;
    f.Value = r.PickSheetTeams[g];
    f.Width = 100;
    const int d = g - first + 1;
    const int round = AbsoluteRound(g);
    if (g <= firstRoundEnd && round <= 4) {
      QString a;
      QString b;
      entering(g, &a, &b);
      f.Caption = bracket::GameSlashCaption(d, a, b);
    } else {
      const int feeder = 2 * (g - 32) - 1;
      int block = 0;
      if (g <= 60) {
        int index = 0;
        RegionAndIndex(g, &block, &index);
      } else {
        block = g == 61 ? 5 : g == 62 ? 6 : 7;
      }
      f.Caption = bracket::ResultCaption(d, block, pool.Pairings.Winner(feeder), pool.Pairings.Winner(feeder + 1), pool);
    }
    if (g <= 60) {
      f.Tag = roundTag(g) + QStringLiteral("_WINNER");
    } else if (g == 61) {
      f.Tag = QStringLiteral("REGION1_REGION2_ROUND%1_WINNER").arg(rounds - 1);
    } else if (g == 62) {
      f.Tag = QStringLiteral("REGION3_REGION4_ROUND%1_WINNER").arg(rounds - 1);
    } else {
      f.Tag = QStringLiteral("ROUND%1_WINNER").arg(rounds);
    }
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
  const int confidenceCount = static_cast<int>(core::RoundHalfEven(pool.Setup.NumberOfTeamsPlaying() / 2.0));
  const std::vector<GameField> games = GameFields(pool.Setup.NumberOfTeams());

  QString row;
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
        if (n > 1 && separated) row += delimiter;
        row = ExportField(settings, row, r.PickSheetConfidence[n], false, 2, QStringLiteral("CONFIDENCE_POINTS%1").arg(n));
      }
    } else if (field == pointsCaption) {
      row = ExportField(settings, row, r.SheetTieBreakerText, false, 5, QStringLiteral("TOTAL_POINTS_IN_FINAL_GAME"));
    }
    for (const GameField& game : games) {
      if (game.Caption != field) continue;
      row = ExportField(settings, row, game.Value, true, game.Width, game.Tag);
      if (game.Matchup) {
        (void)file.WriteLine(row);
        row.clear();
      }
      break;
    }
  }
  if (r.ReportCode != QLatin1String("PS")) (void)file.WriteLine(row);
  if (xml) (void)file.WriteLine(QStringLiteral("</BRACKET>"));
}

}  // namespace

void WriteBracketExport() {
  if (state().ReportOutputMode != OUTPUT_EXPORT) return;
  try {
    WriteExportRows();
  } catch (const std::exception& e) {
    core::ShowMessage(QStringLiteral("An error occurred moving the tourney data4.\n\n") +
                          core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                      core::MB_ICONINFORMATION);
    core::state().AbortRequested = QStringLiteral("Y");
  }
}

}  // namespace reports
