/*
 * Empties the pairings record and answers whether anything has been entered for the bracket.
 * ClearPairings always wipes team records, scores and the play-in game, and its mode decides what
 * else goes. The entry tests share AnyGameCounts, which takes a function from game to code, so
 * results, default picks and players' picks are judged by one rule. That rule looks at no more
 * than two rounds, chosen by the bracket size.
 */
#include "bracket/clearing.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"

namespace bracket {

namespace {

// The families of per-slot members, each stored in slot order from its first member.
const pool::Field& SlotFamily(const char* first) { return pool::PairingsLayout().Get(first); }

}  // namespace

void ClearPairings(int mode, pool::State& pool) {
  pool::PairingsRecord& p = pool.Pairings;
  // The three families are looked up by name once and then addressed by element, which counts from
  // 0: slot 1 is element 0.
  static const pool::Field& wins = SlotFamily("Region1_Round1_Game1_Team1_Wins");
  static const pool::Field& losses = SlotFamily("Region1_Round1_Game1_Team1_Losses");
  static const pool::Field& ties = SlotFamily("Region1_Round1_Game1_Team1_Ties");
  const bool full = mode == 0;

  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    // The old name must be read before it is overwritten, as it alone decides whether the slot
    // keeps its bye.
    if (!(mode == -1 && IsByeName(p.SlotName(slot)))) p.SetSlotName(slot, QString());
    p.SetIntOf(wins, -1, slot - 1);
    p.SetIntOf(losses, -1, slot - 1);
    p.SetIntOf(ties, -1, slot - 1);
    p.SetShortName(slot, QString());
  }
  for (int game = 1; game <= pool::kGames; ++game) {
    p.SetGameScores(game, QString(), QString());
    // The code is asked for per game because games 61-63 use a smaller range of codes than the
    // regional games.
    if (full) {
      p.SetWinner(game, NotPlayedCode(game));
      p.SetWinnerSpread(game, NotPlayedCode(game));
    }
  }
  if (full) {
    p.SetInt(u"Championship_Points", 0);
    for (int slot = 1; slot <= pool::kSlots; ++slot) {
      p.SetTeamSeed(slot, 0);
      p.SetSpread(slot, 0.0);
    }
  }

  // The play-in game is reset in every mode, its winner included, even where the other results are
  // kept.
  for (const char* text : {"Team64", "Team64ShortName", "Team65", "Team65ShortName"}) {
    p.SetText(QString::fromLatin1(text), QString());
  }
  for (const char* count : {"Team64Wins", "Team64Losses", "Team64Ties", "Team65Wins", "Team65Losses", "Team65Ties"}) {
    p.SetInt(QString::fromLatin1(count), -1);
  }
  p.SetInt(u"Team6465Winner", 0);
  pool.Setup.SetText(u"Use65Teams", QStringLiteral("0"));
}

void ClearPairings(int mode) { ClearPairings(mode, pool::state()); }

bool AnyGameCounts(const std::function<int(int game)>& codeOf, const pool::State& pool) {
  // The bracket's first played round (picks), then the round after it (any played value).
  int pickFirst = 0, pickLast = -1, playedFirst = 0, playedLast = -1;
  // Sizes 4 and 2 leave the pick range at 0 to -1, so the first loop below does not run for them.
  switch (pool.Setup.NumberOfTeams()) {
    case 64: pickFirst = 1, pickLast = 32, playedFirst = 33, playedLast = 48; break;
    case 32: pickFirst = 33, pickLast = 48, playedFirst = 49, playedLast = 56; break;
    case 16: pickFirst = 49, pickLast = 56, playedFirst = 57, playedLast = 60; break;
    case 8: pickFirst = 57, pickLast = 60, playedFirst = 61, playedLast = 62; break;
    case 4: playedFirst = 61, playedLast = 62; break;
    case 2: playedFirst = 63, playedLast = 63; break;
    default: return false;
  }
  // PickKind separates real picks from wins preset past a bye; a plain comparison would make a
  // bracket with byes look entered as soon as they were advanced.
  for (int game = pickFirst; game <= pickLast; ++game) {
    if (PickKind(codeOf(game), GameRegion(game), pool) == QLatin1String("PICK")) return true;
  }
  // Byes are preset only in the first round, so here a difference from the not-played code is
  // enough. Codes found only in later rounds are not looked at.
  for (int game = playedFirst; game <= playedLast; ++game) {
    if (codeOf(game) != NotPlayedCode(game)) return true;
  }
  return false;
}

bool PlayerHasAnyPick(int player, const pool::State& pool) {
  const auto& picks = pool.Players.PlayersPicks;
  // Row 0, negative rows and rows beyond the table count as having no pick.
  if (player < 1 || player >= picks.Rows()) return false;
  return AnyGameCounts([&](int game) { return int(picks(player, game)); }, pool);
}

bool PlayerHasAnyPick(int player) { return PlayerHasAnyPick(player, pool::state()); }

bool AnyResultsOrPicksEntered(const pool::State& pool) {
  if (AnyGameCounts([&](int game) { return pool.Pairings.Winner(game); }, pool)) return true;
  if (AnyGameCounts([&](int game) { return pool.Setup.DefaultPick(game); }, pool)) return true;
  // Players are searched last, and the search stops at the first one with a pick, as this is the
  // longest part.
  for (int player = 1; player <= pool.PlayerCount; ++player) {
    if (PlayerHasAnyPick(player, pool)) return true;
  }
  return false;
}

bool AnyResultsOrPicksEntered() { return AnyResultsOrPicksEntered(pool::state()); }

}  // namespace bracket
