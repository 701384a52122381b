#include "bracket/results.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/scores.h"

namespace bracket {
namespace {

bool IsRealTeam(int team) { return team >= 0 && team <= 63; }

}  // namespace

void SetGameResult(int target, int player, int game, int code, pool::State& pool) {
  if (game < 1 || game > 60) return;
  if (target == STORE_ALL || target == STORE_RESULTS) SetStraightResult(game, code, pool);
  if (target == STORE_ALL || target == STORE_DEFAULT_PICKS) pool.Setup.SetDefaultPick(game, code);
  if (target == STORE_ALL || target == STORE_PLAYER_PICKS) {
    auto& picks = pool.Players.PlayersPicks;
    if (player != 0) {
      // A row the table does not hold is a caller's mistake; it must not write past the table.
      if (player >= 1 && player <= pool.PlayerCount && player < picks.Rows()) picks(player, game) = code;
    } else {
      for (int row = 1; row <= pool.PlayerCount && row < picks.Rows(); ++row) picks(row, game) = code;
    }
  }
}

int GameWinnerTeam(int game, const pool::PairingsRecord& pairings) {
  if (game < 1 || game > 63) return TEAM_NONE;
  const int code = pairings.Winner(game);
  if (game <= 60) {
    if (code >= 0 && code <= 15) return SlotOf(GameRegion(game), code) - 1;
    return code == GAME_TIE ? TEAM_TIE : TEAM_NONE;
  }
  if (code == 0 || code == 1) {
    const auto [upper, lower] = FeedingGames(game);
    return GameWinnerTeam(code == 0 ? upper : lower, pairings);
  }
  return IsTie(game, code) ? TEAM_TIE : TEAM_NONE;
}

void WithdrawReplacedWinner(int game, const pool::PairingsRecord& before, pool::State& pool) {
  int old = GameWinnerTeam(game, before);
  if (GameWinnerTeam(game, pool.Pairings) == old) return;
  // Each later game is judged on the results as they stood: a side code of the final four now
  // names whoever took the old winner's place. The next game has a new pairing, so the scores
  // it holds, and the result against the spread they gave, are another game's. Its winner
  // stays where still one of its teams, and the walk ends there; a winner that was the old
  // team is withdrawn, and the game after it changes in turn.
  for (int later = NextGame(game); later != 0; later = NextGame(later)) {
    const int held = GameWinnerTeam(later, before);
    int code = pool.Pairings.Winner(later);
    if ((held == old && IsRealTeam(old)) || !ResultFitsGame(later, code, pool.Pairings)) code = NotPlayedCode(later);
    pool.Pairings.SetGameScores(later, QString(), QString());
    SetStraightResult(later, code, pool);
    const int now = GameWinnerTeam(later, pool.Pairings);
    if (now == held) return;
    if (later == 63 && now == TEAM_NONE) {
      const pool::SetupRecord& setup = pool.Setup;
      if (setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1) {
        pool.Pairings.SetInt(u"Championship_Points", 0);
      }
    }
    old = held;
  }
}

void StoreResult(int game, int code, pool::State& pool) {
  if (game < 1 || game > 63) return;
  const pool::PairingsRecord before = pool.Pairings;
  SetStraightResult(game, code, pool);
  WithdrawReplacedWinner(game, before, pool);
}

bool ResultFitsGame(int game, int code, const pool::PairingsRecord& pairings) {
  if (game < 1 || game > 63) return false;
  if (code == NotPlayedCode(game)) return true;
  // Whether a side of the game holds a team: a round-1 side is a bracket position, a later
  // side the winner of the game feeding it.
  const auto known = [&](int side) {
    if (game <= 32) return true;
    const auto [upper, lower] = FeedingGames(game);
    return IsRealTeam(GameWinnerTeam(side == 0 ? upper : lower, pairings));
  };
  if (IsTie(game, code)) return known(0) && known(1);
  const GameCodes codes = CodesOfGame(game, pairings);
  if (code == codes.Upper && known(0)) return true;
  return code == codes.Lower && known(1);
}

int GameIndexInRound(int game) {
  if (game >= 1 && game <= 32) return game;
  if (game <= 48) return game - 32;
  if (game <= 56) return game - 48;
  if (game <= 60) return game - 56;
  if (game <= 62) return game - 60;
  if (game == 63) return 1;
  return 0;
}

GameCodes CodesOfGame(int game, const pool::PairingsRecord& pairings) {
  if (game >= 1 && game <= 32) {
    const int g = (game - 1) % 8 + 1;
    return {2 * (g - 1), 2 * (g - 1) + 1, GAME_NOT_PLAYED};
  }
  if (game >= 33 && game <= 60) {
    const auto [upper, lower] = FeedingGames(game);
    return {pairings.Winner(upper), pairings.Winner(lower), GAME_NOT_PLAYED};
  }
  return {0, 1, FINAL_FOUR_NOT_PLAYED};
}

void SetStraightResult(int game, int code, pool::State& pool) {
  if (game < 1 || game > 63) return;
  pool::PairingsRecord& p = pool.Pairings;
  p.SetWinner(game, code);
  const GameCodes codes = CodesOfGame(game, p);
  const QString score1 = p.GameScoreTeam1(game);
  const QString score2 = p.GameScoreTeam2(game);
  const int scored = WinnerFromScores(codes.NotPlayed, codes.Upper, codes.Lower, score1, score2, pool.Setup);
  // Unequal scores that come out not played name a side whose team is not known.
  const bool unknownSide = scored == codes.NotPlayed && LeadingNumber(score1) != LeadingNumber(score2);
  if (scored != code || unknownSide) p.SetGameScores(game, QString(), QString());
  WinnersAgainstSpread(game, pool);
}

void WinnersFromScores(int game, pool::State& pool) {
  if (game < 1 || game > 63) return;
  const GameCodes codes = CodesOfGame(game, pool.Pairings);
  pool.Pairings.SetWinner(game, WinnerFromScores(codes.NotPlayed, codes.Upper, codes.Lower,
                                                 pool.Pairings.GameScoreTeam1(game),
                                                 pool.Pairings.GameScoreTeam2(game), pool.Setup));
}

namespace {

// Rounds before the bracket's first round have one entrant per group of positions: the
// result against the spread names the group's top position whatever was entered.
bool PresetCode(int game, int size, int* code) {
  const int k = GameIndexInRound(game);
  if (game <= 32 && size < 64) {
    *code = 2 * ((game - 1) % 8);
  } else if (game >= 33 && game <= 48 && size < 32) {
    *code = 4 * ((k - 1) % 4);
  } else if (game >= 49 && game <= 56 && size < 16) {
    *code = 8 * ((k - 1) % 2);
  } else if (game >= 57 && game <= 60 && size < 8) {
    *code = 0;
  } else if (game >= 61 && game <= 62 && size < 4) {
    *code = 0;
  } else {
    return false;
  }
  return true;
}

// Only the bracket's first round can hold a bye game.
bool ByeCheckOn(int game, int size) {
  switch (size) {
    case 64: return game >= 1 && game <= 32;
    case 32: return game >= 33 && game <= 48;
    case 16: return game >= 49 && game <= 56;
    case 8: return game >= 57 && game <= 60;
    default: return false;
  }
}

}  // namespace

void WinnersAgainstSpread(int game, pool::State& pool) {
  if (game < 1 || game > 63) return;
  const int size = pool.Setup.NumberOfTeams();
  int preset = 0;
  if (PresetCode(game, size, &preset)) {
    pool.Pairings.SetWinnerSpread(game, preset);
    return;
  }
  const int k = GameIndexInRound(game);
  const GameCodes codes = CodesOfGame(game, pool.Pairings);
  const bool byeCheck = ByeCheckOn(game, size);
  const int upperSlot = byeCheck ? 1 + 2 * (64 / size) * (k - 1) : 0;
  pool.Pairings.SetWinnerSpread(
      game, WinnerAgainstSpread(pool.Pairings.Winner(game), codes.NotPlayed, codes.Upper, codes.Lower,
                                pool.Pairings.GameScoreTeam1(game), pool.Pairings.GameScoreTeam2(game),
                                pool.Pairings.Spread(2 * k - 1), pool.Pairings.Spread(2 * k), byeCheck,
                                upperSlot, pool));
}

}  // namespace bracket
