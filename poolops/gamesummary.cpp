/*
 * Builds the texts that describe one bracket game and stores edited scores back into the pool.
 * GameSummary finds the two teams, from the slots in round 1 and from the winners of the feeding
 * games later, then runs each player's picks through PickedSide to fill the two lists.
 * StoreGameScores checks both texts before it changes anything, then derives the results again.
 * Teams are numbered from 0 here, while slots, games and player rows count from 1.
 */
#include "poolops/gamesummary.h"

#include <algorithm>

#include "bracket/geometry.h"
#include "bracket/results.h"
#include "bracket/seeds.h"
#include "bracket/wording.h"
#include "core/text.h"
#include "setup/templates.h"

namespace poolops {
namespace {

// Entry r is the number of games played before round r; entry 0 only fills the place of a round
// that doesn't exist.
constexpr int kRoundBase[7] = {0, 0, 32, 48, 56, 60, 62};

bool IsRealTeam(int team) { return team >= 0 && team <= 63; }

// A tie is tested first because it is a result without a slot. For any other value outside 0 to 63
// the name is empty, which GameSummary relies on to tell that a game has no winner.
QString TeamName(int team, const pool::PairingsRecord& pairings) {
  if (team == bracket::TEAM_TIE) return QStringLiteral("Tie");
  return IsRealTeam(team) ? core::TrimRight(pairings.SlotName(team + 1)) : QString();
}

QString SeedCaption(int team, const pool::PairingsRecord& pairings) {
  const QString seed = IsRealTeam(team) ? bracket::SeedText(team + 1, false, false, pairings) : QString();
  return QStringLiteral("#") + seed + QStringLiteral(" seed");
}

QString RegionName(int region, const pool::SetupRecord& setup) {
  if (region < 1 || region > 4) return {};
  return core::TrimRight(setup.Text(QStringLiteral("Region%1").arg(region)));
}

// Which side of the game, if any, a player's picks put on it: 1, 2 or 0. A side counts only
// when the team there is known and the player's pick is that very team (in the final four,
// reached by the real path).
int PickedSide(int game, const qint16* picks, const pool::PairingsRecord& pairings, const bool known[2]) {
  const auto result = [&](int g) { return pairings.Winner(g); };
  // A row is indexed by the game number itself, so element 0 is not read.
  const auto pick = [&](int g) { return static_cast<int>(picks[g]); };
  if (game <= 60) {
    int p1 = -1, p2 = -1;
    if (game <= 32) {
      // Up to game 60 a pick is a position within the region, not a team number. Game 10 has j =
      // 1, so its sides are positions 2 and 3.
      const int j = (game - 1) % 8;
      p1 = 2 * j;
      p2 = 2 * j + 1;
    } else {
      const auto [upper, lower] = bracket::FeedingGames(game);
      // A side without a known team keeps -1, so the feeding game's result isn't compared with the
      // pick.
      if (known[0]) p1 = result(upper);
      if (known[1]) p2 = result(lower);
    }
    if (pick(game) == p1) return 1;
    if (pick(game) == p2) return 2;
    return 0;
  }
  if (game <= 62) {
    const auto [upper, lower] = bracket::FeedingGames(game);
    // In the semifinals a pick is only 0 or 1, the upper or lower side. It says nothing about
    // which team the player meant, so the pick for the regional final must also match the real
    // result.
    if (known[0] && pick(upper) == result(upper) && pick(game) == 0) return 1;
    if (known[1] && pick(lower) == result(lower) && pick(game) == 1) return 2;
    return 0;
  }
  // The final needs the path two rounds back. With a final pick of 0 and a pick of 1 for game 61,
  // the player counts for side 1 only if game 61 was really won by side 1 and the pick for its
  // lower feeding game was right.
  const auto pathHolds = [&](int semifinal) {
    const auto [upper, lower] = bracket::FeedingGames(semifinal);
    return pick(semifinal) == result(semifinal) &&
           ((pick(upper) == result(upper) && pick(semifinal) == 0) || (pick(lower) == result(lower) && pick(semifinal) == 1));
  };
  if (known[0] && pick(63) == 0 && pathHolds(61)) return 1;
  if (known[1] && pick(63) == 1 && pathHolds(62)) return 2;
  return 0;
}

void SortWithoutCase(QStringList& list) {
  // The stable sort keeps names that differ only in case in their table order.
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
}

// Str() of a count: a blank stands where a minus sign would.
QString CountText(qsizetype count) { return QStringLiteral(" ") + QString::number(count); }

}  // namespace

GameSummaryTexts GameSummary(int game, const pool::State& pool, const QString& gridMode) {
  GameSummaryTexts s;
  if (game < 1 || game > 63) return s;
  const pool::SetupRecord& setup = pool.Setup;
  const pool::PairingsRecord& pairings = pool.Pairings;
  const setup::TemplateRecord& t = setup::templateRecord();
  s.Game = game;
  s.Round = bracket::GameRound(game);
  // Game 50 is in round 3, so its index is 50 - 48 - 1 = 1, the second game of the round.
  s.GameIndex = game == 63 ? 0 : game - kRoundBase[s.Round] - 1;
  s.ScoreIndex = game - 1;
  s.RoundName = core::TrimRight(setup.Text(QStringLiteral("Round%1_Name").arg(s.Round)));
  s.RegionLabel = bracket::RegionWord(t.TemplateID) + QStringLiteral(":");
  s.ScoreLabel = core::TrimRight(t.ScoreLabel) + QStringLiteral(":");

  int team1 = bracket::TEAM_NONE, team2 = bracket::TEAM_NONE;
  if (game <= 32) {
    const int region = bracket::GameRegion(game);
    const int j = (game - 1) % 8;
    // SlotOf counts slots from 1, and taking 1 away gives the team number used in the rest of the
    // function.
    team1 = bracket::SlotOf(region, 2 * j) - 1;
    team2 = bracket::SlotOf(region, 2 * j + 1) - 1;
  } else {
    const auto [upper, lower] = bracket::FeedingGames(game);
    // A feeding game that is tied or not yet played gives a value that is no real team. The name
    // and seed helpers accept it, and known[] below keeps that side from collecting players.
    team1 = bracket::GameWinnerTeam(upper, pairings);
    team2 = bracket::GameWinnerTeam(lower, pairings);
  }
  if (game <= 60) {
    s.RegionText = RegionName(bracket::GameRegion(game), setup);
  } else if (game <= 62) {
    const int first = game == 61 ? 1 : 3;
    s.RegionText = RegionName(first, setup) + QStringLiteral("/") + RegionName(first + 1, setup);
  } else {
    // The final has no fixed regions, so each finalist's own region is shown. While neither is
    // known, the text is just "/".
    const auto regionOf = [&](int team) { return IsRealTeam(team) ? RegionName(bracket::SlotRegion(team + 1), setup) : QString(); };
    s.RegionText = regionOf(team1) + QStringLiteral("/") + regionOf(team2);
  }

  s.Team1Name = TeamName(team1, pairings);
  s.Team2Name = TeamName(team2, pairings);
  s.Team1Seed = SeedCaption(team1, pairings);
  s.Team2Seed = SeedCaption(team2, pairings);
  s.Caption = s.Team1Name + QStringLiteral(" vs. ") + s.Team2Name;
  s.Frame1Caption = QStringLiteral("Players who picked ") + s.Team1Name;
  s.Frame2Caption = QStringLiteral("Players who picked ") + s.Team2Name;
  const QString winner = TeamName(bracket::GameWinnerTeam(game, pairings), pairings);
  s.Winner = winner.isEmpty() ? QStringLiteral("Not yet played") : winner;

  s.Team1Score = pairings.GameScoreTeam1(game).trimmed();
  s.Team2Score = pairings.GameScoreTeam2(game).trimmed();
  // Both conditions must hold to lock the scores. With the default empty gridMode they stay
  // editable even when LockResults is "Y".
  s.ScoresEditable = !(gridMode == QLatin1String("Results") && setup.Text(u"LockResults") == QLatin1String("Y"));

  // A round-1 side is a bracket position whatever its slot holds; later sides must be teams.
  const bool known[2] = {game <= 32 || IsRealTeam(team1), game <= 32 || IsRealTeam(team2)};
  const pool::PlayerTable& players = pool.Players;
  // Player rows start at 1. The second bound stops the loop at the end of the picks table if
  // PlayerCount is larger than it.
  for (int row = 1; row <= pool.PlayerCount && row < players.PlayersPicks.Rows(); ++row) {
    const int side = PickedSide(game, players.PlayersPicks.Row(row), pairings, known);
    if (side == 1) s.Team1List << core::TrimRight(players.PlayersID[row]);
    if (side == 2) s.Team2List << core::TrimRight(players.PlayersID[row]);
  }
  // The counts are taken before "None" is added below; afterwards an empty list would count as one
  // player.
  s.Team1Picked = QStringLiteral("Picked by ") + CountText(s.Team1List.size());
  s.Team2Picked = QStringLiteral("Picked by ") + CountText(s.Team2List.size());
  SortWithoutCase(s.Team1List);
  SortWithoutCase(s.Team2List);
  if (s.Team1List.isEmpty()) s.Team1List << QStringLiteral("None");
  if (s.Team2List.isEmpty()) s.Team2List << QStringLiteral("None");
  return s;
}

GameSummaryTexts GameSummary(int game) { return GameSummary(game, pool::state()); }

bool ScoreTextValid(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (t.size() > 3) return false;
  // Comparing with '0' to '9' refuses signs, decimal points and digits of other scripts. With at
  // most three characters the largest score is 999.
  return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

ScoreStore StoreGameScores(int game, const QString& score1, const QString& score2, pool::State& pool) {
  if (!ScoreTextValid(score1)) return {1};
  if (!ScoreTextValid(score2)) return {2};
  if (game < 1 || game > 63) return {};
  // This is a full copy, taken before the scores change. WithdrawReplacedWinner needs the old
  // results to see which team lost the game, so it also has to run after the new winners are
  // derived.
  const pool::PairingsRecord before = pool.Pairings;
  pool.Pairings.SetGameScores(game, score1.trimmed(), score2.trimmed());
  bracket::WinnersFromScores(game, pool);
  bracket::WinnersAgainstSpread(game, pool);
  bracket::WithdrawReplacedWinner(game, before, pool);
  pool.PoolChanged = QStringLiteral("Y");
  return {};
}

}  // namespace poolops
