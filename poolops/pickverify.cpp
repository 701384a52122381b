/*
 * Walks the players of a pool in row order and collects a text line for each pick that is missing
 * or breaks the survivor rules. VerifyPicks makes one Checker per call; its Run chooses the
 * bracket or the survivor check once for the whole pool, then sets the current player's row, label
 * and count before handing over to that check. The checks read these shared members and report
 * through Add, which also enforces the capacity and raises ListFull to end the walk.
 */
#include "poolops/pickverify.h"

#include "bracket/geometry.h"
#include "bracket/survivor.h"
#include "core/state.h"
#include "core/text.h"

namespace poolops {
namespace {

// The first game of each round 1..6 and the games a region has in rounds 1..4.
constexpr int kFirstGame[7] = {0, 1, 33, 49, 57, 61, 63};
// Index 0 is a filler here and in kFirstGame, so a round number indexes both directly.
constexpr int kGamesPerRegion[5] = {0, 8, 4, 2, 1};

class Checker {
 public:
  Checker(pool::State& pool, int capacity) : pool_(pool), capacity_(capacity) {
    only1_ = pool.Setup.Text(u"PickVerifyOnly1") == QLatin1String("Y");
  }

  VerifyRun Run() {
    const bool survivor = pool_.Setup.Text(u"SurvivorPool") == QLatin1String("Y");
    // The survivor table is the same for every player; a failed build has said why.
    const bool survivorTable = survivor && pool_.PlayerCount > 0 && bracket::BuildSurvivorPickTable(true, pool_);
    for (int row = 1; row <= pool_.PlayerCount && !run_.ListFull; ++row) {
      player_ = row;
      missing_ = 0;
      label_ = VerifyPlayerLabel(pool_.Players.PlayersID[row]).trimmed();
      if (!survivor) {
        CheckMissingPicks();
      } else if (survivorTable) {
        CheckSurvivor();
      }
    }
    // run_ is a member, so a plain return would copy the lines; the move empties it, which makes a
    // Checker good for one Run only.
    return std::move(run_);
  }

 private:
  void Add(const QString& text, const QString& code) {
    if (run_.ListFull) return;
    // ListFull means a line was turned away, not that the last place was taken: with capacity 2,
    // two errors leave it false and a third sets it.
    if (static_cast<int>(run_.Lines.size()) >= capacity_) {
      run_.ListFull = true;
      return;
    }
    run_.Lines.push_back({label_ + text, player_, code});
  }

  void AddMissing(const QString& text, const QString& code) {
    if (run_.ListFull || (only1_ && missing_ > 0)) return;
    ++missing_;
    Add(text, code);
  }

  int Pick(int game) const { return pool_.Players.PlayersPicks(player_, game); }

  void CheckMissingPicks() {
    const pool::SetupRecord& s = pool_.Setup;
    const int lastRound = bracket::CurrentEntryRound(s);
    for (int round = 1; round <= 4 && round <= lastRound; ++round) {
      const int perRegion = kGamesPerRegion[round];
      for (int region = 1; region <= 4; ++region) {
        const QString name = s.Text(QStringLiteral("Region%1").arg(region)).trimmed();
        for (int k = 0; k < perRegion; ++k) {
          // Numbers run on across the regions. Round 2, region 3, k = 1 gives 2 * 4 + 1 + 1 = 10,
          // which is game 33 + 10 - 1 = 42 and cell code "210".
          const int number = (region - 1) * perRegion + k + 1;
          if (Pick(kFirstGame[round] + number - 1) != bracket::GAME_NOT_PLAYED) continue;
          AddMissing(QStringLiteral("-No pick Round%1/Game%2/").arg(round).arg(number) + name,
                     QStringLiteral("%1%2").arg(round).arg(number));
        }
      }
    }
    // Games 61 to 63 are tested against FINAL_FOUR_NOT_PLAYED, not against the code of the
    // regional rounds.
    if (lastRound > 4) {
      const QString semifinal = core::TrimRight(s.Text(u"Round5_Name"));
      if (Pick(61) == bracket::FINAL_FOUR_NOT_PLAYED) AddMissing(QStringLiteral("-No ") + semifinal + QStringLiteral("/Game1 pick)"), QStringLiteral("51"));
      if (Pick(62) == bracket::FINAL_FOUR_NOT_PLAYED) AddMissing(QStringLiteral("-No ") + semifinal + QStringLiteral("/Game2 pick "), QStringLiteral("52"));
    }
    if (lastRound > 5 && Pick(63) == bracket::FINAL_FOUR_NOT_PLAYED) {
      AddMissing(QStringLiteral("-No ") + core::TrimRight(s.Text(u"Round6_Name")) + QStringLiteral(" pick"), QStringLiteral("61"));
    }
    // Before the final round is open only a head-to-head pool wants its tie breaker.
    const bool tieBreakerDue = lastRound > 5 || s.BracketOrHeadToHead() == QLatin1String("H");
    const bool totalPointsBreak = s.Int(u"TieBreak1") == 1 || s.Int(u"TieBreak2") == 1 || s.Int(u"TieBreak3") == 1;
    // Zero counts as not entered. The line goes to Add directly, so the limit in AddMissing
    // neither blocks nor counts it.
    if (tieBreakerDue && totalPointsBreak && pool_.Players.PlayersTieBreaker[player_] == 0) {
      Add(QStringLiteral("-No Tie Breaker pts."), QStringLiteral("62"));
    }
  }

  void CheckSurvivor() {
    const pool::SurvivorTable& t = pool_.SurvivorTable;
    const size_t row = static_cast<size_t>(player_);
    if (row >= t.SurvivorCurrentPick.size()) return;
    const QString pick = t.SurvivorCurrentPick[row].trimmed();
    const bool out = t.SurvivorIsOut[row];
    const bool outNow = t.SurvivorOutNow[row];
    if (pick == QLatin1String("XXX")) Add(QStringLiteral("-more than 1 team selected."), {});
    // A player still in, or out with SurvivorOutNow set, owes a pick; one who is out without it
    // must have none. These two tests exclude each other, but "XXX" is itself not empty, so it can
    // bring a second line for an eliminated player.
    if ((!out || outNow) && pick.isEmpty()) Add(QStringLiteral("-no pick exists."), {});
    if (out && !outNow && !pick.isEmpty()) Add(QStringLiteral("-already eliminated but pick exists."), {});
    if (t.SurvivorIsDuplicate[row] && pool_.Setup.Text(u"SurvivorDuplicatesAllowed") == QLatin1String("N")) {
      Add(QStringLiteral("-duplicate pick exists."), {});
    }
  }

  pool::State& pool_;
  const int capacity_;
  bool only1_ = false;
  VerifyRun run_;
  int player_ = 0;
  int missing_ = 0;
  QString label_;
};

}  // namespace

QString VerifyPlayerLabel(const QString& playerId) {
  const QString id = core::TrimRight(playerId);
  // 17 characters and three dots make 20: an identifier of 20 stays whole, one of 21 loses its
  // last four.
  return id.size() > 20 ? id.left(17) + QStringLiteral("...") : id;
}

QString VerifyListFullMessage(int listed) {
  return core::kProgramTitle + QStringLiteral(" was only able to load") + QStringLiteral(" ") + QString::number(listed) +
         QStringLiteral(" errors into the error window.") + QStringLiteral("\n\n") +
         QStringLiteral("Fix the errors displayed and then try again.");
}

VerifyRun VerifyPicks(pool::State& pool, int capacity) { return Checker(pool, capacity).Run(); }

}  // namespace poolops
