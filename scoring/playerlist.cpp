/*
 * Fills the player list of a report and orders it by one key at a time. A call without sort flags
 * builds the rows and sorts them by name; a later call with a flag sorts those same rows again, so
 * the name order remains among equal keys. The rows, PlayerListPosition and, for one report,
 * BestFinishTable live in the shared State and have to move together. Both building and sorting
 * ask RunControl whether to stop, and then leave what was done so far.
 */
#include "pool/poolio.h"
#include "scoring/playerlist.h"

#include <limits>
#include <vector>

#include "core/state.h"
#include "scoring/runcontrol.h"
#include "scoring/scenariosettings.h"

namespace scoring {
namespace {

enum class SortBy { Name, OutPeriod, BestFinish, Misses };

// A shared place reads as half a place lower ("3t" is 3.5); a place that is no number
// ("--" when scenarios were not available) comes after every place.
double BestFinishKey(const QString& place) {
  QString text = place;
  text.replace(QLatin1Char('t'), QStringLiteral(".5"), Qt::CaseInsensitive);
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // Infinity puts unreadable places last, and since two infinities compare equal, those rows keep
  // their order.
  return ok ? value : std::numeric_limits<double>::infinity();
}

bool Listed(const pool::State& pool, const ScenarioReportSettings& settings, const QString& type, int p) {
  if (type == QLatin1String("5") || type == QLatin1String("4")) {
    const bool five = type == QLatin1String("5");
    const QString flag = (five ? pool.Players.PlayersInfo5[p] : pool.Players.PlayersInfo4[p]).trimmed();
    const int yesNo = five ? settings.Report5Info5YN : settings.Report5Info4YN;
    // Setting 0 drops only the players flagged "N", any other value only those flagged "Y". A
    // blank flag is thus listed under both.
    return yesNo == 0 ? flag != QLatin1String("N") : flag != QLatin1String("Y");
  }
  return true;
}

void Build(const pool::State& pool, State& out, const QString& filter, RunControl& control) {
  const int players = std::max(pool.PlayerCount, 0);
  out.PlayerReportList.assign(static_cast<size_t>(players) + 1, PlayerReportRow{});
  out.PlayerReportCount = 0;
  out.PlayerListPosition.resize(static_cast<size_t>(players) + 1);
  for (int p = 0; p <= players; ++p) out.PlayerListPosition[static_cast<size_t>(p)] = p;
  const ScenarioReportSettings settings = ScenarioReportSettings::Of(pool.Report);
  const bool survivor = pool::IsSurvivorPool(pool);
  const int current = pool.Setup.Int(u"SeasonCounter") + 1;
  const pool::PlayerTable& t = pool.Players;
  const pool::SurvivorTable& survivorTable = pool.SurvivorTable;
  const int password = pool::PasswordInfoField(pool.Setup);
  for (int p = 1; p <= players; ++p) {
    // A stop here leaves a shorter list, with PlayerReportCount matching the rows filled.
    if (control.YieldPoint()) return;
    if (!Listed(pool, settings, filter, p)) continue;
    // The count is raised first, so rows start at 1 and row 0 stays unused. A filtered list has
    // fewer rows than the vector, which is sized for the whole pool.
    PlayerReportRow& row = out.PlayerReportList[static_cast<size_t>(++out.PlayerReportCount)];
    row.Name = t.PlayersID[p];
    row.Info[1] = t.PlayersInfo1[p];
    row.Info[2] = t.PlayersInfo2[p];
    row.Info[3] = t.PlayersInfo3[p];
    row.Info[4] = t.PlayersInfo4[p];
    row.Info[5] = t.PlayersInfo5[p];
    // The field number 0 means there is no such field; otherwise its text is blanked in the row
    // after the plain copies above.
    if (password) row.Info[static_cast<size_t>(password)].clear();
    row.Route = t.PlayersRoute[p];
    row.PlayerNumber = p;
    if (survivor) {
      const size_t i = static_cast<size_t>(p);
      const bool outNow = i < survivorTable.SurvivorOutNow.size() && survivorTable.SurvivorOutNow[i];
      // A player who is out now gets the period after SeasonCounter, in place of the stored one:
      // with SeasonCounter 4 that is 5.
      row.SurvivorOutPeriod = outNow ? current : t.PlayersSurvivorOutAt[p];
      const bool lost = i < survivorTable.SurvivorCurrentStatus.size() &&
                        survivorTable.SurvivorCurrentStatus[i].trimmed() == QLatin1String("L");
      // A current status of "L" counts as one more miss on top of the stored number.
      row.SurvivorMisses = t.PlayersSurvivorMisses[p] + (lost ? 1 : 0);
    }
  }
}

// The exchange sort of neighbours: row r moves above row r - 1 only when it must come
// first, so rows of equal keys keep their order.
void Sort(State& out, SortBy by, bool moveBestFinish, RunControl& control) {
  const int count = out.PlayerReportCount;
  if (count < 2) return;
  auto& list = out.PlayerReportList;
  std::vector<QString> names;
  std::vector<double> numbers;
  if (by == SortBy::Name) {
    names.resize(static_cast<size_t>(count) + 1);
    for (int r = 1; r <= count; ++r) names[static_cast<size_t>(r)] = list[static_cast<size_t>(r)].Name.toUpper();
  } else {
    numbers.resize(static_cast<size_t>(count) + 1);
    for (int r = 1; r <= count; ++r) {
      const PlayerReportRow& row = list[static_cast<size_t>(r)];
      double key = 0;
      if (by == SortBy::OutPeriod) key = -row.SurvivorOutPeriod;  // later periods first
      if (by == SortBy::Misses) key = row.SurvivorMisses;
      if (by == SortBy::BestFinish) {
        // BestFinishTable is read by row and not by player number, so it has to be in the list's
        // present order. A row beyond its end sorts last.
        key = static_cast<size_t>(r) < out.BestFinishTable.size() ? BestFinishKey(out.BestFinishTable[static_cast<size_t>(r)].BestPlace)
                                                                  : std::numeric_limits<double>::infinity();
      }
      numbers[static_cast<size_t>(r)] = key;
    }
  }
  const auto first = [&](int r) {
    const size_t a = static_cast<size_t>(r);
    return by == SortBy::Name ? names[a] < names[a - 1] : numbers[a] < numbers[a - 1];
  };
  // Each pass runs from the bottom and brings the smallest remaining key to row i - 1. Keys 3, 1,
  // 2 become 1, 3, 2 after the first pass and 1, 2, 3 after the second.
  for (int i = 2; i <= count; ++i) {
    bool exchanged = false;
    for (int r = count; r >= i; --r) {
      if (control.Poll()) return;
      if (!first(r)) continue;
      const size_t a = static_cast<size_t>(r);
      std::swap(list[a], list[a - 1]);
      // The keys were computed once before the loop, so they must move with their rows or later
      // comparisons would judge the wrong players.
      if (by == SortBy::Name) std::swap(names[a], names[a - 1]);
      else std::swap(numbers[a], numbers[a - 1]);
      // The table is indexed by player number, so both players of the exchange get their new row
      // written.
      out.PlayerListPosition[static_cast<size_t>(list[a].PlayerNumber)] = r;
      out.PlayerListPosition[static_cast<size_t>(list[a - 1].PlayerNumber)] = r - 1;
      if (moveBestFinish && a < out.BestFinishTable.size()) std::swap(out.BestFinishTable[a], out.BestFinishTable[a - 1]);
      exchanged = true;
    }
    // A pass without an exchange leaves nothing for the shorter passes after it.
    if (!exchanged) break;
  }
}

}  // namespace

void BuildPlayerReportList(const pool::State& pool, State& out, bool byOutPeriod, bool byBestFinish, bool byMisses,
                           const QString& reportCode, const QString& playerFilter) {
  RunControl control;
  const bool moveBestFinish = reportCode == QLatin1String("BF");
  if (!byOutPeriod && !byBestFinish && !byMisses) {
    Build(pool, out, playerFilter.trimmed(), control);
    // After an abort with the working window active the list may be incomplete, so it is not
    // sorted.
    if (core::state().AbortRequested == QLatin1String("Y") && core::state().WorkingWindowActive) return;
    Sort(out, SortBy::Name, moveBestFinish, control);
  } else if (byOutPeriod) {
    // When several flags are set, the out period comes before the best finish, and that before the
    // misses.
    Sort(out, SortBy::OutPeriod, moveBestFinish, control);
  } else if (byBestFinish) {
    Sort(out, SortBy::BestFinish, moveBestFinish, control);
  } else {
    Sort(out, SortBy::Misses, moveBestFinish, control);
  }
}

}  // namespace scoring
