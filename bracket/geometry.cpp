#include "bracket/geometry.h"

#include <algorithm>

#include "bracket/byes.h"
#include "core/numbers.h"
#include "core/text.h"

namespace bracket {
namespace {

// Round k (1..4): games per region and games before the round.
constexpr struct {
  int perRegion;
  int before;
} kRounds[] = {{8, 0}, {4, 32}, {2, 48}, {1, 56}};

// The team a side of a semifinal stands for: the winner of the regional final feeding
// that side. An undecided or tied regional final names no team; adding its code to the
// region's base would name a team of another region.
int SemifinalSide(int semifinal, int side, const GameCodeOf& codeOf) {
  const int regionalFinal = (semifinal == 61 ? 57 : 59) + side;
  const int code = codeOf(regionalFinal);
  if (code == GAME_TIE) return TEAM_TIE;
  if (code < 0 || code > 15) return TEAM_NONE;
  return 16 * (regionalFinal - 57) + code;
}

}  // namespace

int GameRound(int game) {
  if (game < 1 || game > 63) return 0;
  if (game <= 32) return 1;
  if (game <= 48) return 2;
  if (game <= 56) return 3;
  if (game <= 60) return 4;
  return game <= 62 ? 5 : 6;
}

int GameRegion(int game) {
  const int round = GameRound(game);
  if (round < 1 || round > 4) return 0;
  return (game - kRounds[round - 1].before - 1) / kRounds[round - 1].perRegion + 1;
}

int GameNumber(int round, int region, int g) {
  if (round < 1 || round > 4) return 0;
  return kRounds[round - 1].before + kRounds[round - 1].perRegion * (region - 1) + g;
}

std::pair<int, int> PositionsCovered(int game) {
  const int round = GameRound(game);
  if (round < 1 || round > 4) return {0, 15};
  const int width = 1 << round;  // 2, 4, 8, 16 positions
  const int g = (game - kRounds[round - 1].before - 1) % kRounds[round - 1].perRegion;
  return {width * g, width * g + width - 1};
}

bool IsBracketSize(int size) {
  return size == 64 || size == 32 || size == 16 || size == 8 || size == 4 || size == 2;
}

std::pair<int, int> HeadToHeadSummaryGames(int size, int teamsPlaying) {
  if (!IsBracketSize(size)) return {1, 0};
  const int first = FirstGameOfSize(size);
  const int games = static_cast<int>(core::RoundHalfEven(teamsPlaying / 2.0));
  return {first, std::min(first + games - 1, 63)};
}

int FirstRoundOfSize(int size) {
  switch (size) {
    case 64: return 1;
    case 32: return 2;
    case 16: return 3;
    case 8: return 4;
    case 4: return 5;
    case 2: return 6;
    default: return 1;
  }
}

bool SlotInBracket(int slot, int size) {
  return IsBracketSize(size) && slot >= 1 && slot <= 64 && (slot - 1) % (64 / size) == 0;
}

int TeamFromResult(int code, int context, const pool::State& pool, const GameCodeOf& gridPlayerPick) {
  if (code == GAME_NOT_PLAYED) return TEAM_NONE;
  if (code == GAME_TIE) return TEAM_TIE;
  if (context >= 1 && context <= 4) return 16 * (context - 1) + code;
  if (context < 5 || context > 13) return TEAM_NONE;
  if (code == FINAL_FOUR_NOT_PLAYED) return TEAM_NONE;
  if (code == FINAL_FOUR_TIE) return TEAM_TIE;

  GameCodeOf codeOf;
  if (context <= 7) {
    codeOf = gridPlayerPick;
  } else if (context <= 10) {
    codeOf = [&pool](int game) { return pool.Pairings.Winner(game); };
  } else {
    codeOf = [&pool](int game) { return pool.Setup.DefaultPick(game); };
  }
  if (!codeOf) return TEAM_NONE;

  const int side = code == 0 ? 0 : 1;
  const int game = 61 + (context - 5) % 3;  // 61, 62 or 63
  if (game < 63) return SemifinalSide(game, side, codeOf);
  // A side of the final follows its semifinal's code: 0 the upper side, anything else the lower.
  const int semifinal = 61 + side;
  return SemifinalSide(semifinal, codeOf(semifinal) == 0 ? 0 : 1, codeOf);
}

QString TeamNameBySlot(int team, const pool::PairingsRecord& pairings) {
  if (team >= 0 && team <= 63) return pairings.SlotName(team + 1);
  if (team == TEAM_TIE) return QStringLiteral("Tie");
  return {};
}

QString PickKind(int code, int region, const pool::State& pool) {
  if (code == GAME_NOT_PLAYED) return QStringLiteral("NOPICK");
  // Only a position can sit in a bye game; a tie pick is an ordinary pick.
  if (code >= 0 && code <= 15 && IsByeSlot(SlotOf(region, code), pool)) return QStringLiteral("BYE");
  return QStringLiteral("PICK");
}

int CurrentEntryRound(const pool::SetupRecord& setup) {
  if (setup.RoundByRound() != QLatin1String("Y")) return 6;
  const int round = FirstRoundOfSize(setup.NumberOfTeams()) + setup.RoundsAtATime();
  return round < 1 ? 1 : (round > 6 ? 6 : round);
}

int TopPositionForBracketSize(int code, int size) {
  int group = 0;  // positions per first-round group of the size
  switch (size) {
    case 2:
    case 4: group = 16; break;
    case 8: group = 8; break;
    case 16: group = 4; break;
    case 32: group = 2; break;
    default: return code;
  }
  if (code < 0 || code > 15) return code;
  return code - code % group;
}

QString PlayInWinnerLabel(const pool::PairingsRecord& pairings) {
  const QString short64 = core::TrimRight(pairings.Team64ShortName());
  const QString short65 = core::TrimRight(pairings.Team65ShortName());
  if (!short64.isEmpty() && !short65.isEmpty()) return short64 + QLatin1Char('/') + short65;
  const QString name64 = core::TrimRight(pairings.Team64());
  const QString name65 = core::TrimRight(pairings.Team65());
  if (!name64.isEmpty() && !name65.isEmpty()) return name64.left(4) + QLatin1Char('/') + name65.left(4);
  return QStringLiteral("64/65 Winner");
}

}  // namespace bracket
