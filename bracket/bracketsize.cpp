#include "bracket/bracketsize.h"

#include <vector>

#include "bracket/geometry.h"
#include "bracket/results.h"
#include "bracket/sortkeys.h"

namespace bracket {

namespace {

constexpr int kColumns = 40;

// The preset result of a game of rounds 1..5 (games 1..62) for the size: a skipped round
// names the upper position of its game, a played round is not played yet.
int PresetResult(int game, int size) {
  const int round = GameRound(game);
  if (round == 5) return size < 4 ? 0 : FINAL_FOUR_NOT_PLAYED;
  const int g = (GameIndexInRound(game) - 1) % (8 >> (round - 1)) + 1;  // game within its region
  const bool skipped = round == 1 ? size != 64 : size < (128 >> round);
  return skipped ? (1 << round) * (g - 1) : GAME_NOT_PLAYED;
}

void SetRegionNames(int size, pool::SetupRecord& setup) {
  setup.SetText(u"Region1", QStringLiteral("Region1"));
  if (size < 3) {
    setup.SetText(u"Region2", QStringLiteral("N/A"));
    setup.SetText(u"Region3", QStringLiteral("Region2"));
    setup.SetText(u"Region4", QStringLiteral("N/A"));
  } else {
    setup.SetText(u"Region2", QStringLiteral("Region2"));
    setup.SetText(u"Region3", QStringLiteral("Region3"));
    setup.SetText(u"Region4", QStringLiteral("Region4"));
  }
}

// A summary sort on a round the bracket skips, or any round sort of a head-to-head pool,
// falls back to team name ascending.
void TrimSummarySort(int size, bool bracketPool, pool::ReportRecord& report) {
  const int sort = report.Int(u"SummarySort");
  if (!bracketPool) {
    if (sort < 0 || sort > 2) report.SetInt(u"SummarySort", 1);
  } else if (IsBracketSize(size) && sort >= 3 && sort <= 2 * FirstRoundOfSize(size)) {
    report.SetInt(u"SummarySort", 1);
  }
}

// The tournament summary's team-name column and its six round columns (2..7): only the
// rounds the pool plays are shown, and the widths add up to 100.
void SetSummaryColumns(int size, bool bracketPool, pool::ReportRecord& report) {
  if (!IsBracketSize(size)) return;
  const int first = FirstRoundOfSize(size);
  const auto set = [&](int column, int position, int width) {
    report.SetInt(u"Report11Fields", position, column);
    report.SetInt(u"Report11FieldWidth", width, column);
  };
  int shownRounds = 0;
  for (int round = 1; round <= 6; ++round) {
    const bool shown = bracketPool ? round >= first : round == first;
    if (shown) ++shownRounds;
    set(round + 1, shown ? shownRounds + 1 : 0, shown ? 12 : 0);
  }
  set(1, 1, 28 + 12 * (6 - shownRounds));
}

void SetGameColumnFlags(int size, bool bracketPool, int teamsPlaying, pool::ReportRecord& report) {
  if (!IsBracketSize(size)) return;
  const int first = FirstGameOfSize(size);
  const auto flag = [&](int game, int value) { report.SetInt(u"Report99Columns", value, game); };
  if (bracketPool) {
    for (int game = 1; game <= 62; ++game) flag(game, game >= first ? 1 : 0);
    return;
  }
  for (int game = 1; game <= 63; ++game) flag(game, 0);
  // The week's games fill the block a bracket of the same size starts with; never past
  // the final's flag, whose neighbours belong to other columns.
  const int last = HeadToHeadSummaryGames(size, teamsPlaying).second;
  for (int game = first; game <= last; ++game) flag(game, 1);
}

void SetRoundWidths(int size, int previousSize, pool::ReportRecord& report) {
  const auto width = [&](int round, char kind) {
    return report.Int(QStringLiteral("Round%1Width%2").arg(round).arg(QLatin1Char(kind)));
  };
  const auto setWidth = [&](int round, char kind, int value) {
    report.SetInt(QStringLiteral("Round%1Width%2").arg(round).arg(QLatin1Char(kind)), value);
  };
  const int first = FirstRoundOfSize(size);
  for (const char kind : {'S', 'D'}) {
    if (size < previousSize) {
      // The old first round's widths move to the new first round; earlier rounds vanish.
      setWidth(first, kind, width(FirstRoundOfSize(previousSize), kind));
      for (int round = 1; round < first; ++round) setWidth(round, kind, 0);
    } else {
      for (int round = 1; round <= 6; ++round) setWidth(round, kind, round < first ? 0 : round == first ? 1500 : 1000);
    }
  }
}

void LimitRoundsAtATime(int size, bool bracketPool, pool::SetupRecord& setup) {
  if (!bracketPool) {
    setup.SetInt(u"RoundsAtATime", 0);
    return;
  }
  if (!IsBracketSize(size)) return;
  const int limit = 6 - FirstRoundOfSize(size);  // the bracket's rounds less one
  const int rounds = setup.RoundsAtATime();
  if (rounds >= 1 && rounds <= 5 && rounds > limit) setup.SetInt(u"RoundsAtATime", limit);
}

}  // namespace

void RemoveReportColumn(int report, int column, pool::ReportRecord& record) {
  const QString fields = QStringLiteral("Report%1Fields").arg(report);
  const QString widths = QStringLiteral("Report%1FieldWidth").arg(report);
  const int position = record.Int(fields, column);
  if (position <= 0) return;

  int heir = 0;
  if (record.Int(fields, 2) >= 1) {
    heir = 2;
  } else {
    for (int c = 3; c <= kColumns && heir == 0; ++c) {
      if (c != column && record.Int(fields, c) >= 1) heir = c;
    }
  }
  if (heir != 0 && heir != column) {
    record.SetInt(widths, record.Int(widths, heir) + record.Int(widths, column), heir);
  }
  for (int c = 1; c <= kColumns; ++c) {
    const int p = record.Int(fields, c);
    if (p > position) record.SetInt(fields, p - 1, c);
  }
  record.SetInt(fields, 0, column);
  record.SetInt(widths, 0, column);
}

void ApplyBracketSize(int size, int previousSize, int mode, int initialSize, int teamsPlaying, pool::State& pool) {
  pool::SetupRecord& setup = pool.Setup;
  pool::PairingsRecord& pairings = pool.Pairings;
  pool::ReportRecord& report = pool.Report;
  const QString kind = setup.BracketOrHeadToHead();
  const bool bracketPool = kind == QLatin1String("B");
  // A wizard call for a head-to-head pool leaves the players and the report layout alone.
  const bool wholePool = mode != -1 || kind != QLatin1String("H");

  for (int game = 1; game <= 62; ++game) {
    const int code = PresetResult(game, size);
    pairings.SetWinner(game, code);
    pairings.SetWinnerSpread(game, code);
  }
  if (mode == 0) SetRegionNames(size, setup);
  for (int game = 1; game <= 63; ++game) setup.SetDefaultPick(game, pairings.Winner(game));

  if (wholePool) {
    if (mode == 0) {
      for (int row = 1; row <= pool.PlayerCount && row < pool.Players.PlayersPicks.Rows(); ++row) {
        for (int game = 1; game <= 62; ++game) {
          pool.Players.PlayersPicks(row, game) = static_cast<qint16>(pairings.Winner(game));
        }
      }
    }
    // Sort choices 7..11 count the picks of rounds 1..5 of a 64-team bracket.
    if (IsBracketSize(size)) {
      for (int choice = 7; choice < 6 + FirstRoundOfSize(size); ++choice) RemoveStandingsSortColumn(choice, report);
    }
    if (initialSize == 2 || initialSize == 4) {
      const std::vector<int> columns = initialSize == 2 ? std::vector<int>{8, 28, 29} : std::vector<int>{28};
      for (int n : {2, 3, 4, 9}) {
        for (int column : columns) RemoveReportColumn(n, column, report);
      }
    }
    TrimSummarySort(size, bracketPool, report);
    SetSummaryColumns(size, bracketPool, report);
  }

  SetGameColumnFlags(size, bracketPool, teamsPlaying, report);

  if (wholePool) {
    SetRoundWidths(size, previousSize, report);
    LimitRoundsAtATime(size, bracketPool, setup);
  }
}

void ApplyBracketSize(int size, int previousSize, int mode, int initialSize, int teamsPlaying) {
  ApplyBracketSize(size, previousSize, mode, initialSize, teamsPlaying, pool::state());
}

}  // namespace bracket
