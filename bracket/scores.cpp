/*
 * Turns score texts into result codes and decides which of a game's two stored results counts.
 * LeadingNumber reads each text; WinnerFromScores compares the plain numbers and
 * WinnerAgainstSpread the numbers plus spreads, both answering with a code the caller passed in or
 * GAME_TIE. JudgedResult then selects one of the stored pair by the pool's spread setting, and
 * AwaitsScores rests on that choice.
 */
#include "bracket/scores.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"

namespace bracket {

// The "0" put in front lets a text without digits convert to 0: "-3" stops at the minus and reads
// 0, "7a" reads 7, "1 2" reads 12, and "1.2.3" stops at its second point and reads 1.2.
double LeadingNumber(const QString& text) {
  QString digits;
  bool point = false;
  for (const QChar c : text) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
    if (c.isDigit() && c.unicode() < 128) {
      digits += c;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
      digits += c;
    } else {
      break;
    }
  }
  return (QStringLiteral("0") + digits).toDouble();
}

int WinnerFromScores(int notPlayed, int code1, int code2, const QString& score1, const QString& score2,
                     const pool::SetupRecord& setup) {
  const double s1 = LeadingNumber(score1);
  const double s2 = LeadingNumber(score2);
  if (s1 == 0 && s2 == 0) return notPlayed;
  if (s1 > s2) return code1;
  if (s2 > s1) return code2;
  return setup.BracketOrHeadToHead().trimmed() == QLatin1String("H") ? GAME_TIE : notPlayed;
}

int WinnerAgainstSpread(int straight, int notPlayed, int code1, int code2, const QString& score1,
                        const QString& score2, double spread1, double spread2, bool byeTest, int slot,
                        const pool::State& pool) {
  if (straight == notPlayed) return straight;
  // Stands before the score test, because a bye decided without scores would otherwise come back
  // as not played.
  if (byeTest && IsByeSlot(slot, pool)) return straight;
  // A result set without scores (a click, a paste, a load) says who won, not by how much:
  // judged on the spreads alone, every underdog would cover.
  const double s1 = LeadingNumber(score1);
  const double s2 = LeadingNumber(score2);
  if (s1 == 0 && s2 == 0) return notPlayed;
  // With scores 24 and 20 and spreads -7 and 0, 17 meets 20 and code2 is returned although side 1
  // had the higher score.
  const double adjusted1 = s1 + spread1;
  const double adjusted2 = s2 + spread2;
  if (adjusted1 == adjusted2) return GAME_TIE;
  return adjusted1 > adjusted2 ? code1 : code2;
}

bool JudgedAgainstSpread(const pool::SetupRecord& setup) {
  return setup.UsePointSpreads().trimmed().toUpper() == QLatin1String("Y");
}

int JudgedResult(int game, const pool::State& pool) {
  return JudgedResult(pool.Pairings.Winner(game), pool.Pairings.WinnerSpread(game), JudgedAgainstSpread(pool.Setup));
}

int JudgedSnapshotResult(int game, const pool::State& pool) {
  // Straight results start at index 0 and spread results at kGames + 1, so the entry at index
  // kGames is read by neither.
  return JudgedResult(pool.SavedResults[static_cast<size_t>(game - 1)],
                      pool.SavedResults[static_cast<size_t>(pool::kGames + game)], JudgedAgainstSpread(pool.Setup));
}

bool AwaitsScores(int game, const pool::State& pool) {
  const int notPlayed = NotPlayedCode(game);
  // Without spreads the judged result is the straight one, so the two conditions exclude each
  // other and the answer is false.
  return pool.Pairings.Winner(game) != notPlayed && JudgedResult(game, pool) == notPlayed;
}

int GamesAwaitingScores(const pool::State& pool) {
  int count = 0;
  for (int game = 1; game <= pool::kGames; ++game) count += AwaitsScores(game, pool) ? 1 : 0;
  return count;
}

int IsGameComplete(int result, int notPlayed, int tie, bool tiesMayNotCount, const pool::SetupRecord& setup) {
  const bool isTie = result == tie || result == GAME_TIE;
  if (isTie) {
    return tiesMayNotCount && setup.TieGameAction().trimmed() == QLatin1String("P") ? 0 : 1;
  }
  return result < notPlayed ? 1 : 0;
}

}  // namespace bracket
