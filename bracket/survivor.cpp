/*
 * Judges each player's survivor pick in the pool's first bracket round and fills the pool's
 * survivor table with the outcome. SurvivorContext holds what is the same for every player (rules,
 * judged results, short names, bye slots, completed rounds), and SurvivorPlayer holds one player's
 * row. EvaluateSurvivorPicks combines the two without changing the pool; BuildSurvivorPickTable
 * builds the context once, or takes one ready made, then evaluates the rows in turn and stores
 * what comes back.
 */
#include "bracket/survivor.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/tournamentstage.h"
#include "core/feedback.h"
#include "core/text.h"

#include <algorithm>

namespace bracket {
namespace {

// Only the first character after trimming counts, in upper case, so " winner" reads as W; a blank
// text gives the fallback.
QChar FlagOf(const QString& text, QChar fallback) {
  const QString t = text.trimmed();
  return t.isEmpty() ? fallback : t.at(0).toUpper();
}

// The pool's first round as a bracket column, and its games' first slots.
int PoolColumn(int size) { return FirstRoundOfSize(size); }

}  // namespace

SurvivorRules SurvivorRules::Of(const pool::SetupRecord& setup) {
  SurvivorRules r;
  r.WinnerOrLoser = FlagOf(setup.Text(u"SurvivorWinnerOrLoser"), QLatin1Char(' '));
  r.TieGameAction = FlagOf(setup.TieGameAction(), QLatin1Char(' '));
  // The two switches lean opposite ways when blank: duplicates are allowed unless the text is "N",
  // while a missed pick is a loss only if it is "Y". Both comparisons are case-sensitive, unlike
  // the flags above.
  r.DuplicatesAllowed = setup.Text(u"SurvivorDuplicatesAllowed").trimmed() != QLatin1String("N");
  r.MissedCountAsLoss = setup.Text(u"SurvivorMissedCountAsLoss").trimmed() == QLatin1String("Y");
  r.EliminationAfter = setup.Int(u"SurvivorEliminationAfter");
  r.SeasonTimes = setup.Int(u"SeasonTimes");
  return r;
}

bool SurvivorPickSucceeds(int pick, int result, bool tie, const SurvivorRules& rules) {
  const bool winner = rules.WinnerOrLoser == QLatin1Char('W');
  const bool loser = rules.WinnerOrLoser == QLatin1Char('L');
  // Ties are settled first: a tie's code differs from the picked side's, so the loser rule below
  // would count it as a success. A tie helps the player only when TieGameAction is the same letter
  // as WinnerOrLoser.
  if (tie) return (winner || loser) && rules.TieGameAction == rules.WinnerOrLoser;
  return (winner && result == pick) || (loser && result != pick);
}

bool SurvivorTeamUsedBefore(const QString& team, const EarlierPickOf& earlierPick, const SurvivorRules& rules) {
  const QString wanted = team.trimmed();
  if (rules.DuplicatesAllowed || wanted.isEmpty() || !earlierPick) return false;
  // A SeasonTimes above kPeriods is cut down so that no period past kPeriods is asked for; 0 means
  // no earlier pick is looked at.
  const int periods = std::min(rules.SeasonTimes, pool::kPeriods);
  for (int p = 1; p <= periods; ++p) {
    if (earlierPick(p).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

SurvivorPlayer SurvivorPlayerOf(const pool::State& pool, int row) {
  SurvivorPlayer player;
  player.PlayerID = pool.Players.PlayersID[row];
  player.Picks = pool.Players.PlayersPicks.Row(row);
  player.SurvivorMisses = pool.Players.PlayersSurvivorMisses[row];
  // The callback refers to the pool instead of copying the picks, so the returned player must not
  // outlive the pool.
  player.SurvivorPick = [&pool, row](int period) { return pool.Players.PlayersSurvivorPicks.Get(row, period); };
  return player;
}

SurvivorContext SurvivorContext::Of(const pool::State& pool) {
  std::array<QString, 64> shortNames;
  // Short names are stored by slot 1..64 but kept here by team 0..63, hence the + 1. Trimming
  // makes a name of blanks count as empty later.
  for (int team = 0; team <= 63; ++team) shortNames[team] = pool.Pairings.ShortName(team + 1).trimmed();
  std::array<bool, 65> byeSlot{};
  for (int slot = 1; slot <= 64; ++slot) byeSlot[slot] = IsByeSlot(slot, pool);
  return Of(pool, shortNames, byeSlot);
}

SurvivorContext SurvivorContext::Of(const pool::State& pool, const std::array<QString, 64>& shortNames,
                                    const std::array<bool, 65>& byeSlot) {
  SurvivorContext c;
  c.Rules = SurvivorRules::Of(pool.Setup);
  c.NumberOfTeams = pool.Setup.NumberOfTeams();
  // Judged results are used, so in a pool with point spreads a game decided without scores still
  // leaves its pick at "?".
  for (int game = 1; game <= 63; ++game) c.Results[game] = static_cast<qint16>(JudgedResult(game, pool));
  c.ShortNames = shortNames;
  c.ByeSlot = byeSlot;
  c.RoundsCompleted = TournamentStage(pool).RoundsCompleted;
  return c;
}

// The team and status are overwritten by each pick counted, so they describe the last one and mean
// something only while PickCount is at most 1. The caller has to look at PickCount before using
// them.
SurvivorEvaluation EvaluateSurvivorPicks(const SurvivorContext& pool, const SurvivorPlayer& player) {
  SurvivorEvaluation e;
  const SurvivorRules& rules = pool.Rules;
  // Reads e.SurvivorTeam at the moment of the call, so the team must be set before this is asked.
  const auto usedBefore = [&] { return SurvivorTeamUsedBefore(e.SurvivorTeam, player.SurvivorPick, rules); };
  const int column = PoolColumn(pool.NumberOfTeams);

  if (column <= 4) {
    // Games of the column: first game, count, slots between their first slots.
    constexpr struct {
      int first, count, slotStep;
    } kColumns[] = {{1, 32, 2}, {33, 16, 4}, {49, 8, 8}, {57, 4, 16}};
    const auto& block = kColumns[column - 1];
    for (int i = 0; i < block.count; ++i) {
      const int game = block.first + i;
      // In column 2, i = 3 is game 36, whose first slot is 1 + 3 * 4 = 13.
      const int slot = 1 + i * block.slotStep;
      const int pick = player.Picks[game];
      // A pick on a bye game is not counted, so a player with no other pick is treated as having
      // missed the round.
      if (pool.ByeSlot[slot] || pick == GAME_NOT_PLAYED) continue;
      ++e.PickCount;
      // Turns a position within a region into a team number: position 5 in region 3 is team 32 + 5
      // = 37.
      const int offset = 16 * (GameRegion(game) - 1);
      // A code that is no position names no team.
      e.SurvivorTeam = pick >= 0 && pick <= 15 ? pool.ShortName(pick + offset) : QString();
      const int result = pool.Results[game];
      if (result == GAME_NOT_PLAYED) {
        e.SurvivorStatus = QStringLiteral("?");
      } else {
        // A team used in an earlier period makes the pick a loss even when the game went the
        // player's way.
        const bool won = SurvivorPickSucceeds(pick, result, result == GAME_TIE, rules) && !usedBefore();
        e.SurvivorStatus = won ? QStringLiteral("W") : QStringLiteral("L");
      }
    }
  } else if (column == 5) {
    for (const int game : {61, 62}) {
      const int pick = player.Picks[game];
      if (pool.ByeSlot[game == 61 ? 1 : 33] || (pick != 0 && pick != 1)) continue;
      ++e.PickCount;
      // The team the player advanced on the picked side.
      const int regionalFinal = (game == 61 ? 57 : 59) + pick;
      const int code = player.Picks[regionalFinal];
      e.SurvivorTeam = code >= 0 && code <= 15 ? pool.ShortName(code + 16 * (regionalFinal - 57)) : QString();
      const int result = pool.Results[game];
      if (result == FINAL_FOUR_NOT_PLAYED) {
        e.SurvivorStatus = QStringLiteral("?");
      } else {
        const bool won = SurvivorPickSucceeds(pick, result, IsTie(game, result), rules) && !usedBefore();
        e.SurvivorStatus = won ? QStringLiteral("W") : QStringLiteral("L");
      }
    }
  }

  // A missing pick becomes a loss only once the round is complete; until then the status stays
  // empty.
  if (e.PickCount == 0 && pool.RoundsCompleted >= column && rules.MissedCountAsLoss) {
    e.SurvivorStatus = QStringLiteral("L");
  }
  e.SurvivorTeamRepeated = usedBefore();
  // SurvivorMisses does not include this round, so its loss is added here. With EliminationAfter
  // 2, one earlier miss plus a loss now sets both flags, while two earlier misses set only
  // SurvivorEliminated.
  const int misses = player.SurvivorMisses + (e.SurvivorStatus == QLatin1String("L") ? 1 : 0);
  if (misses >= rules.EliminationAfter) {
    e.SurvivorEliminated = true;
    e.SurvivorEliminatedNow = player.SurvivorMisses < rules.EliminationAfter;
  }
  return e;
}

bool BuildSurvivorPickTable(bool tolerateMultiple, pool::State& pool) {
  return BuildSurvivorPickTable(tolerateMultiple, pool, SurvivorContext::Of(pool));
}

bool BuildSurvivorPickTable(bool tolerateMultiple, pool::State& pool, const SurvivorContext& context) {
  bool anyShortName = false;
  for (const QString& name : context.ShortNames) anyShortName = anyShortName || !name.isEmpty();
  // Checked before the table is touched, so this failure leaves the previous table as it was.
  if (!anyShortName) {
    core::ShowMessage(QStringLiteral("Survivor pools require that you enter team short names in the Pairings.  "
                                     "No short names were found.\r\n\r\n"
                                     "Please select the Tournament menu, then Pairings and supply short names for "
                                     "each team."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return false;
  }

  pool::SurvivorTable& table = pool.SurvivorTable;
  // Rows count from 1 like the players, so one extra entry is needed and row 0 stays blank.
  const size_t rows = static_cast<size_t>(std::max(pool.PlayerCount, 0)) + 1;
  table.SurvivorCurrentPick.assign(rows, QString());
  table.SurvivorCurrentStatus.assign(rows, QString());
  table.SurvivorIsOut.assign(rows, false);
  table.SurvivorIsDuplicate.assign(rows, false);
  table.SurvivorOutNow.assign(rows, false);
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    const SurvivorPlayer player = SurvivorPlayerOf(pool, row);
    const SurvivorEvaluation e = EvaluateSurvivorPicks(context, player);
    if (e.PickCount > 1) {
      // Stopping here leaves a partly filled table: earlier players are stored, while this row and
      // the later ones keep their blank defaults.
      if (!tolerateMultiple) {
        core::ShowMessage(
            core::TrimRight(player.PlayerID) +
                QStringLiteral(" has made more than 1 pick.  For survivor type pools, each player can have one and "
                               "only one pick.  You must fix this first before moving forward by updating their "
                               "picks and only making one selection.\r\n\r\n"
                               "You should consider running the Pick Verification found under the Tools menu which "
                               "will verify all the picks are valid and prompt you to fix the ones that are bad."),
            core::MB_ICONINFORMATION, core::kMessageTitle);
        return false;
      }
      // A player with several picks gets this placeholder, and the three flags stay false whatever
      // the evaluation said about elimination or a repeated team.
      table.SurvivorCurrentPick[row] = QStringLiteral("XXX");
      table.SurvivorCurrentStatus[row] = QStringLiteral("?");
      continue;
    }
    table.SurvivorCurrentPick[row] = e.SurvivorTeam;
    table.SurvivorCurrentStatus[row] = e.SurvivorStatus;
    table.SurvivorIsOut[row] = e.SurvivorEliminated;
    table.SurvivorIsDuplicate[row] = e.SurvivorTeamRepeated;
    table.SurvivorOutNow[row] = e.SurvivorEliminatedNow;
  }
  return true;
}

}  // namespace bracket
