/*
 * Turns stored picks into the texts of a player export: short team names, the tie breaker, game
 * tags and column captions. BuildRegionShortNames must run first, since BuildPlayerExportPicks
 * looks its names up in the shared TeamNameByCode table and does not fill it. The table has to be
 * built again if the pairings change.
 */
#include "bracket/geometry.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/picksheet/bracketexport.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/state.h"
#include "reports/writers/playersummary.h"

namespace reports {

void BuildRegionShortNames() {
  const pool::PairingsRecord& pairings = pool::state().Pairings;
  for (int region = 1; region <= 4; ++region) {
    std::array<QString, 18>& list = state().TeamNameByCode[static_cast<size_t>(region)];
    // Codes 0 to 15 are a region's sixteen teams: region 2, code 3 reads pairing 16 * 1 + 3 + 1 =
    // 20.
    for (int code = 0; code < 16; ++code) list[static_cast<size_t>(code)] = pairings.ShortName(16 * (region - 1) + code + 1);
    list[16] = QString();
    list[17] = QStringLiteral("Tie");
  }
}

PlayerExportPicks BuildPlayerExportPicks(int index) {
  const pool::State& pool = pool::state();
  const State& r = state();
  // The index counts from 0 and players from 1; a player out of range gives an empty result.
  const int player = index + 1;
  PlayerExportPicks out;
  if (player < 1 || player > pool.PlayerCount) return out;
  out.Id = core::TrimRight(pool.Players.PlayersID[player]);
  for (int g = 1; g <= 60; ++g) {
    const int code = pool.Players.PlayersPicks(player, g);
    const int region = bracket::GameRegion(g);
    // A code outside 0 to 17 leaves the pick empty.
    if (code >= 0 && code <= 17 && region >= 1) {
      out.Picks[static_cast<size_t>(g)] = r.TeamNameByCode[static_cast<size_t>(region)][static_cast<size_t>(code)].left(3);
    }
  }
  // A side code names the team picked to win the feeding game.
  for (int g = 61; g <= 63; ++g) {
    const int code = pool.Players.PlayersPicks(player, g);
    // Game 61 copies game 57 or 58, game 62 copies 59 or 60, and game 63 copies 61 or 62. The loop
    // must therefore run upwards, so that 61 and 62 are filled before 63 reads them.
    if (code == 0 || code == 1) out.Picks[static_cast<size_t>(g)] = out.Picks[static_cast<size_t>(2 * (g - 32) - 1 + code)];
  }
  out.TieBreaker = UsesTotalPointsTieBreaker() ? QString::number(pool.Players.PlayersTieBreaker[player]) : QStringLiteral("0");
  return out;
}

QString PlayerSummaryGameTag(int size, int game) {
  // The semifinals of a full bracket name their regions alone.
  if (size == 64 && game == 61) return QStringLiteral("REGION1_REGION2_PICK");
  if (size == 64 && game == 62) return QStringLiteral("REGION3_REGION4_PICK");
  return BracketGameTagStem(size, game) + QStringLiteral("_PICK");
}

QStringList PlayerSummaryExportCaptions() {
  const pool::State& pool = pool::state();
  QStringList captions = {pool.Setup.Text(u"PlayerIDLAB").trimmed(), QStringLiteral("Tie Breaker")};
  if (pool::IsSurvivorPool(pool)) {
    const QString label = core::TrimRight(pool.Setup.Text(u"SeasonLabel"));
    for (int period = 1; period <= 99; ++period) captions << label + QLatin1Char(' ') + QString::number(period);
    return captions;
  }
  const int size = pool.Setup.NumberOfTeams();
  // With a size that is no bracket, only the two leading captions remain.
  if (!bracket::IsBracketSize(size)) return captions;
  for (int g = bracket::FirstGameOfSize(size); g <= 63; ++g) captions << BracketGameCaption(size, g);
  return captions;
}

}  // namespace reports
