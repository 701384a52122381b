/*
 * Turns pick codes into team names and counts, with its results kept in the State the caller
 * passes in. The name lookups end in PickedTeamName, which raises TeamPickTally as a side effect,
 * so asking for a text also changes counts. CountChampionPicks relies on that effect, while
 * CountTeamPicksByRound counts straight from the codes into its own rows. SortTeamPickCounts works
 * on those rows and so has to run after them; once it has, a row's index no longer tells its slot.
 */
#include "scoring/pickstats.h"

#include <array>

#include "bracket/geometry.h"
#include "core/text.h"

namespace scoring {
namespace {

const QString kNone = QStringLiteral("None");
const QString kNoPicks = QStringLiteral("No Picks");


// The region's pick of its regional final (games 57..60) named.
QString RegionalFinalName(int region, const qint16* picks, const SlotNames& names, State& out) {
  return PickedTeamName(region, picks[56 + region], names, out);
}

// The team a side pick of a semifinal names: side 0 the upper region's regional-final
// pick, any other side the lower region's.
QString SemifinalSideName(int semifinal, int side, const qint16* picks, const SlotNames& names, State& out) {
  // Semifinal 61 joins regions 1 and 2, the other one regions 3 and 4; semifinal 62 with side 1
  // therefore reads region 4's pick, game 60.
  const int upperRegion = semifinal == 61 ? 1 : 3;
  return RegionalFinalName(side == 0 ? upperRegion : upperRegion + 1, picks, names, out);
}

}  // namespace

SlotNames::SlotNames(const pool::PairingsRecord& pairings) {
  for (int slot = 1; slot <= 64; ++slot) names_[slot] = core::TrimRight(pairings.SlotName(slot));
}

void EnsureTeamPickTally(State& out) {
  // The resize only grows the vector, so counts already held stay and new slots start at 0.
  if (out.TeamPickTally.size() < 65) out.TeamPickTally.resize(65, 0);
}

QString PickedTeamName(int region, int code, const SlotNames& names, State& out) {
  // The tie code is tested before the position check, so a tie returns its text without touching
  // the tally.
  if (code == bracket::GAME_TIE) return QStringLiteral("Tie");
  // This check must come before SlotOf, whose result indexes the tally below.
  if (region < 1 || region > 4 || !bracket::IsPosition(code)) return {};
  const int slot = bracket::SlotOf(region, code);
  EnsureTeamPickTally(out);
  ++out.TeamPickTally[static_cast<size_t>(slot)];
  return names(slot);
}

QString PickedChampionName(const qint16* picks, const SlotNames& names, State& out) {
  EnsureTeamPickTally(out);
  const int final = picks[63];
  if (final == bracket::FINAL_FOUR_NOT_PLAYED) return kNone;
  // The final's pick tells which semifinal the champion comes from, and that semifinal's pick
  // which region. With picks[63] = 1 and picks[62] = 0 the team is region 3's, read from
  // picks[59].
  const int semifinal = final == 0 ? 61 : 62;
  return SemifinalSideName(semifinal, picks[semifinal] == 0 ? 0 : 1, picks, names, out);
}

QString FinalFourPicksText(const qint16* picks, const SlotNames& names, State& out) {
  EnsureTeamPickTally(out);
  QString text;
  for (int region = 1; region <= 4; ++region) {
    if (region > 1) text += QLatin1Char(' ');
    // The missing pick is handled here because PickedTeamName would give an empty name for it, and
    // the comparison with four "None" words below needs the word itself.
    text += picks[56 + region] == bracket::GAME_NOT_PLAYED ? kNone
                                                           : RegionalFinalName(region, picks, names, out).trimmed();
  }
  return text == QLatin1String("None None None None") ? kNoPicks : text;
}

QString FinalistPicksText(const qint16* picks, const SlotNames& names, State& out) {
  EnsureTeamPickTally(out);
  QString text;
  for (const int semifinal : {61, 62}) {
    const int pick = picks[semifinal];
    if (semifinal == 62) text += QLatin1Char(' ');
    text += pick == bracket::FINAL_FOUR_NOT_PLAYED ? kNone
                                                   : SemifinalSideName(semifinal, pick == 0 ? 0 : 1, picks, names, out).trimmed();
  }
  return text == QLatin1String("None None") ? kNoPicks : text;
}

void CountTeamPicksByRound(const pool::State& pool, State& out) {
  out.TeamPickTally.assign(65, 0);
  out.TeamPickCounts.assign(65, TeamPickCountRow{});
  const SlotNames names(pool.Pairings);
  for (int region = 1; region <= 4; ++region) {
    for (int position = 0; position <= 15; ++position) {
      // These lookups are made for the names alone; the one count each adds to TeamPickTally plays
      // no part in the round counts.
      out.TeamPickCounts[static_cast<size_t>(bracket::SlotOf(region, position))].TeamPickName =
          PickedTeamName(region, position, names, out);
    }
  }
  const auto count = [&out](int round, int region, int code) {
    // A pick that names no position counts nothing.
    if (region >= 1 && region <= 4 && bracket::IsPosition(code)) {
      ++out.TeamPickCounts[static_cast<size_t>(bracket::SlotOf(region, code))].TeamRoundPicks[round];
    }
  };
  // Players start at row 1, and the loop also stops at the table's last row in case PlayerCount is
  // larger.
  for (int player = 1; player <= pool.PlayerCount && player < pool.Players.Rows(); ++player) {
    const qint16* picks = pool.Players.PlayersPicks.Row(player);
    for (int game = 1; game <= 60; ++game) count(bracket::GameRound(game), bracket::GameRegion(game), picks[game]);
    // The semifinals and the final name the team the player advanced on the picked side.
    for (const int semifinal : {61, 62}) {
      const int side = picks[semifinal];
      // Without a picked side there is no region to read, so the player adds nothing to rounds 5
      // and 6 through this semifinal.
      if (side != 0 && side != 1) continue;
      const int region = (semifinal == 61 ? 1 : 3) + side;
      const int code = picks[56 + region];
      count(5, region, code);
      // The final's pick is 0 for the winner of game 61 and 1 for that of game 62, so at most one
      // of the two semifinals adds to round 6.
      if (picks[63] == semifinal - 61) count(6, region, code);
    }
  }
}

void SortTeamPickCounts(int summarySort, State& out) {
  // Rows that were not built yet are left alone, since the loops below index up to 64.
  if (out.TeamPickCounts.size() < 65) return;
  auto& rows = out.TeamPickCounts;
  // Two sort codes share a round: 3 and 4 give round 1, 13 and 14 give round 6. The odd code sorts
  // ascending, the even one descending.
  const int round = summarySort >= 3 && summarySort <= 14 ? (summarySort - 1) / 2 : 0;
  // The names are compared upper-cased: each is upper-cased once and moves with its row,
  // where the sort's two thousand comparisons upper-cased both names each time.
  std::array<QString, 65> upper;
  if (summarySort == 1 || summarySort == 2 || round != 0) {
    for (size_t g = 1; g <= 64; ++g) upper[g] = rows[g].TeamPickName.toUpper();
  }
  const auto name = [&upper](int g) -> const QString& { return upper[static_cast<size_t>(g)]; };
  const auto count = [&rows, round](int g) { return rows[static_cast<size_t>(g)].TeamRoundPicks[round]; };
  const auto exchangeRows = [&rows, &upper](int g) {
    std::swap(rows[static_cast<size_t>(g)], rows[static_cast<size_t>(g - 1)]);
    std::swap(upper[static_cast<size_t>(g)], upper[static_cast<size_t>(g - 1)]);
  };
  const auto exchange = [&](int g) {
    switch (summarySort) {
      case 1: return name(g) < name(g - 1);
      case 2: return name(g) > name(g - 1);
      default:
        if (round == 0) return false;
        return summarySort % 2 == 1 ? count(g) < count(g - 1) : count(g) > count(g - 1);
    }
  };
  // Each pass carries the row that belongs first up to row i - 1. The comparisons are strict, so
  // equal rows are not exchanged, and row 0 stays out of it.
  for (int i = 2; i <= 64; ++i) {
    for (int g = 64; g >= i; --g) {
      if (exchange(g)) exchangeRows(g);
    }
  }
  if (round == 0) return;
  // Equal counts by name.
  for (int i = 2; i <= 64; ++i) {
    for (int g = 64; g >= i; --g) {
      // Only neighbours with equal counts change places, so the count order made above survives
      // this second sort.
      if (count(g) == count(g - 1) && name(g) < name(g - 1)) exchangeRows(g);
    }
  }
}

void CountChampionPicks(const pool::State& pool, State& out) {
  out.TeamPickTally.assign(65, 0);
  out.ChampionPickList.assign(65, ChampionPickRow{});
  out.ChampionPickRows = 0;
  const SlotNames names(pool.Pairings);
  for (int player = 1; player <= pool.PlayerCount && player < pool.Players.Rows(); ++player) {
    // The returned text is dropped; the call is made for the tally it raises. A player without a
    // final pick, or whose pick reads "Tie", raises none.
    PickedChampionName(pool.Players.PlayersPicks.Row(player), names, out);
  }
  for (int n = 0; n < 64; ++n) {
    int best = 0;
    for (int slot = 1; slot <= 64; ++slot) {
      // The strict comparison keeps the lowest slot among equal counts.
      if (out.TeamPickTally[static_cast<size_t>(slot)] > (best ? out.TeamPickTally[static_cast<size_t>(best)] : 0)) {
        best = slot;
      }
    }
    if (best == 0) continue;
    ChampionPickRow& row = out.ChampionPickList[static_cast<size_t>(out.ChampionPickRows++)];
    row.ChampionPickTeams = names(best);
    row.ChampionPickCounts = QString::number(out.TeamPickTally[static_cast<size_t>(best)]).rightJustified(5);
    // Clearing the count lets the next pass find the next team. The tally is used up this way, so
    // nothing can be read from it afterwards.
    out.TeamPickTally[static_cast<size_t>(best)] = 0;
  }
}

}  // namespace scoring
