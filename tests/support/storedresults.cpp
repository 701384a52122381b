/*
 * Cross-checks a pool's stored results with its scores, spreads and bracket, giving a line for
 * each disagreement. For each game it works out both sides from the feeding games' results, then
 * tests that the result names one of them, that the scores tell the same result, and that the
 * result against the spread follows. The records are only read. The file overload loads both
 * records and hands them to the same check.
 */
#include "tests/support/storedresults.h"

#include <QFile>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "pool/poolfile.h"

namespace testsupport {
namespace {

constexpr int kNoTeam = -1;

// The team 0..63 that won the game as stored, kNoTeam when none did (not played, a tie).
int WinnerTeam(int game, const pool::PairingsRecord& p) {
  const int code = p.Winner(game);
  // Up to game 60 a code is a position 0-15 in the region; 16 and 17 name no team.
  if (game <= 60) return code >= 0 && code <= 15 ? bracket::SlotOf(bracket::GameRegion(game), code) - 1 : kNoTeam;
  if (code != 0 && code != 1) return kNoTeam;
  // From game 61 the code only picks a side, so the winner is followed back until a regional game
  // names the team.
  const auto [upper, lower] = bracket::FeedingGames(game);
  return WinnerTeam(code == 0 ? upper : lower, p);
}

// One side of a game: the result code that names it and whether a team stands there.
struct Side {
  int Code;
  bool Known;
};

Side SideOf(int game, int side, const pool::PairingsRecord& p) {
  // Eight games a region, two codes a game: game 10 gives codes 2 and 3.
  if (game <= 32) return {2 * ((game - 1) % 8) + side, true};
  const auto [upper, lower] = bracket::FeedingGames(game);
  const int feeder = side == 0 ? upper : lower;
  // A team keeps its code through the regional rounds, so the feeder's result is this side's code.
  if (game <= 60) {
    const int code = p.Winner(feeder);
    return {code, code >= 0 && code <= 15};
  }
  return {side, WinnerTeam(feeder, p) != kNoTeam};
}

int IndexInRound(int game) {
  // Rounds count from 1, so entry 0 is unused. Game 50 is in round 3: 50 - 48 = 2.
  static constexpr int kRoundBase[] = {0, 0, 32, 48, 56, 60, 62};
  return game - kRoundBase[bracket::GameRound(game)];
}

// A game of the bracket's first round with a slot named exactly "BYE".
bool IsByeGame(int game, int size, const pool::PairingsRecord& p) {
  if (size != 64 && size != 32 && size != 16 && size != 8) return false;
  if (game < 65 - size || game > 64 - size / 2) return false;
  // A smaller bracket's teams stand step slots apart: with 32 teams, game 34 has step 2 and k 2,
  // so slots 5 and 7.
  const int step = 64 / size;
  const int k = IndexInRound(game);
  const int upper = 1 + 2 * step * (k - 1);
  const auto bye = [&](int slot) {
    QString name = p.SlotName(slot);
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    return name == QLatin1String("BYE");
  };
  return bye(upper) || bye(upper + step);
}

QString Line(int game, const QString& text) { return QStringLiteral("game %1: %2").arg(game).arg(text); }

QString ScoresText(const QString& score1, const QString& score2) {
  return score1.isEmpty() && score2.isEmpty() ? QStringLiteral("no scores")
                                              : QStringLiteral("scores %1-%2").arg(score1, score2);
}

}  // namespace

QStringList CheckStoredResults(const pool::SetupRecord& setup, const pool::PairingsRecord& p) {
  QStringList faults;
  const int size = setup.NumberOfTeams();
  const bool sized = size == 2 || size == 4 || size == 8 || size == 16 || size == 32 || size == 64;
  const bool headToHead = setup.BracketOrHeadToHead().trimmed() == QLatin1String("H");
  // A pool of 16 starts at game 49; an unlisted size has all 63 games checked.
  for (int game = sized ? 65 - size : 1; game <= 63; ++game) {
    const int notPlayed = game >= 61 ? 2 : 16;
    const int winner = p.Winner(game);
    const bool tie = winner == 17 || (game >= 61 && winner == 3);
    const Side upper = SideOf(game, 0, p);
    const Side lower = SideOf(game, 1, p);
    // Known matters because an undecided or tied feeder leaves 16 or 17 as the side's code, which
    // must not pass as a winner.
    const bool fits = winner == notPlayed || (tie && upper.Known && lower.Known) ||
                      (winner == upper.Code && upper.Known) || (winner == lower.Code && lower.Known);
    if (!fits) faults << Line(game, QStringLiteral("result %1 names no team of the game").arg(winner));

    const QString text1 = p.GameScoreTeam1(game).trimmed();
    const QString text2 = p.GameScoreTeam2(game).trimmed();
    const double score1 = bracket::LeadingNumber(text1);
    const double score2 = bracket::LeadingNumber(text2);
    const bool scored = score1 != 0 || score2 != 0;
    if (scored) {
      // A level score tells a tie only in a head-to-head pool; in a bracket it tells not played.
      const int told = score1 > score2   ? upper.Code
                       : score2 > score1 ? lower.Code
                       : headToHead      ? 17
                                         : notPlayed;
      if (!upper.Known || !lower.Known) {
        faults << Line(game, ScoresText(text1, text2) + QStringLiteral(" of a game whose teams are not known"));
      } else if (told != winner) {
        faults << Line(game, ScoresText(text1, text2) + QStringLiteral(" tell %1, the result is %2").arg(told).arg(winner));
      }
    }

    // A result without scores stays not played against the spread, except in a bye game, whose
    // winner carries over.
    int against = notPlayed;
    if (winner != notPlayed && IsByeGame(game, size, p)) {
      against = winner;
    } else if (winner != notPlayed && scored) {
      const int k = IndexInRound(game);
      // Spreads are numbered within the round, two a game. A 70-65 score with spreads -7 and 0
      // becomes 63-65, so the lower side wins.
      const double adjusted1 = score1 + p.Spread(2 * k - 1);
      const double adjusted2 = score2 + p.Spread(2 * k);
      against = adjusted1 == adjusted2 ? 17 : adjusted1 > adjusted2 ? upper.Code : lower.Code;
    }
    if (p.WinnerSpread(game) != against) {
      faults << Line(game, QStringLiteral("result against the spread %1, where its result %2, %3 and spreads give %4")
                               .arg(p.WinnerSpread(game))
                               .arg(winner)
                               .arg(ScoresText(text1, text2))
                               .arg(against));
    }
  }
  return faults;
}

QStringList CheckStoredResults(const QString& poolFile) {
  QFile file(poolFile);
  pool::SetupRecord setup;
  pool::PairingsRecord pairings;
  if (!file.open(QIODevice::ReadOnly)) return {poolFile + QStringLiteral(": cannot be opened")};
  const core::Status s = pool::ReadRecordAt(file, pool::kSetupPosition, setup);
  // Holds the first failure of the two reads, so an unreadable file returns a line instead of an
  // empty list, which would mean no faults.
  const core::Status q = s.ok() ? pool::ReadRecordAt(file, pool::kPairingsPosition, pairings) : s;
  if (!q.ok()) return {poolFile + QStringLiteral(": the records cannot be read")};
  return CheckStoredResults(setup, pairings);
}

}  // namespace testsupport
