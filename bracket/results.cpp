#include "bracket/results.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/scores.h"

namespace bracket {

void SetGameResult(int target, int player, int game, int code, pool::State& pool) {
  if (game < 1 || game > 60) return;
  if (target == STORE_ALL || target == STORE_RESULTS) {
    pool.Pairings.SetWinner(game, code);
    pool.Pairings.SetWinnerSpread(game, code);
  }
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
  const int old = GameWinnerTeam(game, before);
  if (old < 0 || old > 63 || GameWinnerTeam(game, pool.Pairings) == old) return;
  // The later games are judged on the results as they stood: a side code of the final four
  // now names whoever took the old winner's place.
  for (int later = NextGame(game); later != 0 && GameWinnerTeam(later, before) == old; later = NextGame(later)) {
    SetStraightResult(later, NotPlayedCode(later), pool);
    if (later == 63) {
      const pool::SetupRecord& setup = pool.Setup;
      if (setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1) {
        pool.Pairings.SetInt(u"Championship_Points", 0);
      }
    }
  }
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
  const int scored = WinnerFromScores(codes.NotPlayed, codes.Upper, codes.Lower, p.GameScoreTeam1(game),
                                      p.GameScoreTeam2(game), pool.Setup);
  if (scored == code) {
    WinnersAgainstSpread(game, pool);
  } else {
    p.SetGameScores(game, QString(), QString());
    p.SetWinnerSpread(game, codes.NotPlayed);
  }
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
