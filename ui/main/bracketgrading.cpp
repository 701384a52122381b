// The change handling of the winner cells: grading colours, the changed mark, the
// round-over advice and the history question; and the tie-breaker box.
#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/tournamentstage.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/gridstate.h"

namespace ui_main {
namespace {

const QString kWinner = QStringLiteral("Winner");
const QString kLoser = QStringLiteral("Loser");
const QString kPush = QStringLiteral("Push");
// A semifinal pick's match while its game, or the regional final it rests on, is not judged.
const QString kOpen = QStringLiteral("OPEN");

// The first game shown by column 2..7.
constexpr int kFirstGameShown[8] = {0, 0, 1, 33, 49, 57, 61, 63};

// Turns the pool's tie setting into a grade. A setting other than W, L or P yields what the caller
// passes in: an empty grade up to the semifinals, which leaves the pick undecided, and Loser for
// the final.
QString TieGrade(const QString& action, const QString& otherwise) {
  if (action == QLatin1String("W")) return kWinner;
  if (action == QLatin1String("L")) return kLoser;
  if (action == QLatin1String("P")) return kPush;
  return otherwise;
}

// The round of the pool size's first column (64 teams 1 ... 2 teams 6), 0 for another size.
int FirstRound(int size) { return bracket::IsBracketSize(size) ? bracket::FirstRoundOfSize(size) : 0; }

}  // namespace

int BracketPane::GameResult(int game) const { return bracket::JudgedResult(game, pool::state()); }

// The equality test comes first, so a pick matching the result wins even where both are 17. Pick 4
// wins against result 4 and loses against 9; against 17 the tie setting decides, and against 16
// the grade stays empty.
QString BracketPane::GradePick(int pick, int result) const {
  if (pick == result) return kWinner;
  if (result >= 0 && result <= 15) return kLoser;
  if (result == 17) return TieGrade(core::TrimRight(pool::state().Setup.TieGameAction()), QString());
  return QString();
}

// The code for an empty cell differs by column: 16 up to column 5 and 2 in column 6, while in
// column 7 a pick has to be 0 or 1. RoundTeamChange asks this before grading, so an empty cell's
// 16 is not matched with a result of 16 and graded a Winner.
bool BracketPane::HasPick(int column, int index) const {
  const int code = CodeOf(column, index);
  if (column <= 5) return code != 16;
  if (column == 6) return code != 2;
  return code == 0 || code == 1;
}

// Marks a pick wrong before its game is judged when the cell its team came from is already lost. A
// grade that GradeRoundTeam has already set is left alone. The earlier cell is judged by its text
// colour, so the earlier column has to be painted first.
void BracketPane::ApplyCarryForward(int column, int slot, int pick) {
  GridState& g = state();
  if (core::AppSettings().Value(QStringLiteral("Carry Forward Wrong Picks")) != QLatin1String("Y")) return;
  if (!g.PickGrade.isEmpty()) return;
  // Only a pick that names a team has a cell it came from.
  int from = -1;
  switch (column) {
    // Column 2 has 8 cells to a region and column 3 has 4. Slot 5 with pick 6 gives 8 * 1 + 3, so
    // the team came from cell 11 of column 2.
    case 3: from = pick >= 0 && pick <= 15 ? 8 * (slot / 4) + pick / 2 : -1; break;
    case 4: from = pick >= 0 && pick <= 15 ? 4 * (slot / 2) + pick / 4 : -1; break;
    case 5: from = pick >= 0 && pick <= 15 ? 2 * slot + pick / 8 : -1; break;
    case 6: from = pick == 0 || pick == 1 ? 2 * slot + pick : -1; break;
    case 7: from = pick == 0 || pick == 1 ? pick : -1; break;
    default: return;
  }
  if (from < 0) return;
  if (Team(column - 1, from)->ForeColor() == LoserColor()) g.PickGrade = kLoser;
}

// Leaves the grade in the shared PickGrade, where empty means undecided, for RoundTeamChange to
// turn into a colour. Column 6 also stores how its pick fared in Final4Game1Match or
// Final4Game2Match, and column 7 reads that, so the semifinal cells have to be graded before the
// final.
void BracketPane::GradeRoundTeam(int column, int slot) {
  GridState& g = state();
  const pool::State& pool = pool::state();
  const QString tieAction = core::TrimRight(pool.Setup.TieGameAction());
  if (column >= 2 && column <= 5) {
    const int pick = CodeOf(column, slot);
    g.PickGrade = GradePick(pick, GameResult(kFirstGameShown[column] + slot));
    ApplyCarryForward(column, slot, pick);
    return;
  }
  if (column == 6) {
    QString& match = slot == 0 ? Final4Game1Match : Final4Game2Match;
    // NO stands unless a branch below sets YES or OPEN, so a wrong pick and a tied semifinal both
    // leave NO for the final to find.
    match = QStringLiteral("NO");
    g.PickGrade.clear();
    const int game = 61 + slot;
    const int result = GameResult(game);
    const int pick = g.Round6Codes[slot];
    if (result == 0 || result == 1) {
      if (pick != result) {
        g.PickGrade = kLoser;
      } else {
        // A side names a team only through the regional final: the player's regional
        // champion on that side must be the team that really won that region, and the
        // pick stays open while that game is not judged.
        const int regionalFinal = 57 + 2 * slot + result;
        const int regionWinner = GameResult(regionalFinal);
        if (regionWinner == bracket::GAME_NOT_PLAYED) {
          match = kOpen;
        } else if (g.Round5Codes[2 * slot + result] == regionWinner) {
          g.PickGrade = kWinner;
          match = QStringLiteral("YES");
        } else {
          g.PickGrade = kLoser;
        }
      }
    } else if (bracket::IsTie(game, result)) {
      g.PickGrade = TieGrade(tieAction, QString());
    } else {
      match = kOpen;
    }
    ApplyCarryForward(6, slot, pick);
    return;
  }
  if (column == 7) {
    const int pick = g.Round7Code;
    if (pick != 0 && pick != 1) return;
    const int result = GameResult(63);
    if (result == 2) {
      g.PickGrade.clear();
      ApplyCarryForward(7, 0, pick);
      return;
    }
    // Loser is the starting point and the tests below lift it. Pick 1 with result 1 becomes a
    // Winner if Final4Game2Match is YES, stays a Loser if it is NO and is cleared if it is OPEN; a
    // two-team pool skips the semifinal condition.
    g.PickGrade = kLoser;
    if (result == pick) {
      const QString& match = pick == 0 ? Final4Game1Match : Final4Game2Match;
      if (match == QLatin1String("YES") || pool.Setup.NumberOfTeams() == 2) g.PickGrade = kWinner;
      // The final went the pick's way while the semifinal pick it rests on is still open.
      if (match == kOpen && pool.Setup.NumberOfTeams() != 2) g.PickGrade.clear();
    } else if (bracket::IsTie(63, result)) {
      g.PickGrade = TieGrade(tieAction, kLoser);
    }
  }
}

// Runs inside SetCaption through the label's Change signal, for columns 2 to 7. It colours the
// cell and then, unless the program is filling the grid, marks the pool as changed and may give
// advice, so assigning a caption can open a message box before it returns.
void BracketPane::RoundTeamChange(int column, int Index) {
  GridState& g = state();
  BracketLabel* label = Team(column, Index);
  if (!label || Index >= CellCount(column)) return;
  const bool picks = g.GridMode == QLatin1String("Picks");
  if (!picks) {
    label->SetForeColor(WinnerColor());
  } else if (HasPick(column, Index)) {
    GradeRoundTeam(column, Index);
    if (g.PickGrade == kWinner) {
      label->SetForeColor(WinnerColor());
    } else if (g.PickGrade == kLoser) {
      label->SetForeColor(LoserColor());
    } else if (g.PickGrade == kPush) {
      label->SetForeColor(PushColor());
    } else {
      label->SetForeColor(UndecidedColor());
    }
  }
  if (column == 7 && !picks) HistoryQuestion();
  if (g.GridFilling == QLatin1String("Y")) return;
  pool::state().PoolChanged = QStringLiteral("Y");
  const pool::SetupRecord& setup = pool::state().Setup;
  if (core::TrimRight(setup.RoundByRound()) == QLatin1String("Y")) {
    const int code = CodeOf(column, Index);
    const bool hasCode = column <= 5 ? code != 16 : code != 2;
    if (hasCode) ShowRoundOverAdvice(column - 1);
  }
}

// Asks when a result names a champion who differs from GridChampionName. The update itself is left
// to the hook, and a yes has no effect when none is set.
void BracketPane::HistoryQuestion() {
  const GridState& g = state();
  const auto& historyFile = core::services().TemplateHistoryFileName;
  if (!historyFile || historyFile().trimmed().isEmpty()) return;
  if (g.GridMode != QLatin1String("Results") || g.GridFilling == QLatin1String("Y")) return;
  const QString champion = core::TrimRight(Caption(7, 0));
  if (champion.trimmed().isEmpty() || champion == core::TrimRight(GridChampionName)) return;
  core::feedbackUi().Beep();
  const int answer = core::AskQuestion(QStringLiteral("Would you like to update the Tournament History file?"),
                                       core::MB_YESNO | core::MB_ICONQUESTION,
                                       QStringLiteral("Save Tournament History"), 0);
  if (answer == core::IDYES && hooks().AddChampionToHistory) hooks().AddChampionToHistory();
}

// Head-to-head and bracket pools take separate paths. In both, a is the last round the current
// entry covers: once it is over in Results mode the user is told how to go on, and until then a
// selection in a later round brings a warning.
void BracketPane::ShowRoundOverAdvice(int round) {
  const GridState& g = state();
  const pool::State& pool = pool::state();
  const pool::SetupRecord& setup = pool.Setup;
  const int size = setup.NumberOfTeams();
  const QString breaks = QStringLiteral("\r\n\r\n");
  const bool results = g.GridMode == QLatin1String("Results");
  // The status text is worked out for how far the tournament has come. Rounds whose games
  // are all decided, some of them still without their scores, are over too, and the advice
  // then says which await their scores: until they are entered nothing counts them.
  const QString awaiting = results ? bracket::AwaitingScoresText(pool) : QString();
  auto over = [&](double rounds) {
    // The returned text is dropped; the call is made for RoundsCompleted, which is read next, so
    // the order matters. The comparison is for equality, so a tournament already past this round
    // does not count as over here.
    bracket::TournamentStatusText();
    if (bracket::wording().RoundsCompleted == rounds) return true;
    return !awaiting.isEmpty() && bracket::PlayedStage(pool).RoundsCompleted == rounds;
  };
  const QString awaitingNote = awaiting.isEmpty() ? QString() : breaks + awaiting;

  if (core::TrimRight(setup.BracketOrHeadToHead()) != QLatin1String("B")) {
    const int seasonTimes = setup.Int(u"SeasonTimes");
    if (seasonTimes < 2) return;
    const int a = FirstRound(size);
    if (!(results && over(a))) {
      // For 16 teams a is 3, the round decided in column 4; a cell filled in column 5 is round 4
      // and raises the error.
      if (a < round) {
        core::ShowError(
            QStringLiteral("An error has occurred that involves having games beyond the head-to-head matchup games."));
      }
      return;
    }
    const QString current = bracket::CurrentPeriodLabel(setup);
    QString text = QStringLiteral("You have selected Head-to-Head Matchups that involve ") +
                   bracket::PeriodCountLabel(setup) + QStringLiteral(".") + breaks + current;
    // SeasonCounter counts from 0: with three periods, counter 1 still leads to a next one and
    // counter 2 ends the pool.
    if (setup.Int(u"SeasonCounter") + 1 < seasonTimes) {
      const QString next = bracket::NextPeriodLabel(setup);
      text += QStringLiteral(" is over, so after you create your ") + current +
              QStringLiteral(" reports it will be time to move on to ") + next + QStringLiteral(".") + breaks +
              QStringLiteral("This option (Create ") + next + QStringLiteral(" Pool) can be found under the Tools menu.");
    } else {
      text += QStringLiteral(" is over, so your pool has come to end.");
    }
    core::ShowMessage(text + awaitingNote, core::MB_OK | core::MB_ICONINFORMATION);
    return;
  }

  const int first = FirstRound(size);
  // RoundsAtATime is stored as one less than the number of rounds, hence the + 1 in the text. With
  // 64 teams and a stored 1, entry covers two rounds, a is 2, and a selection in column 4, which
  // is round 3, brings the warning.
  const int a = first == 0 ? 0 : first + setup.RoundsAtATime();
  const QString n = QString::number(setup.RoundsAtATime() + 1);
  if (!(results && size != 2 && over(a))) {
    if (a < round) {
      core::ShowMessage(
          QStringLiteral("You have selected Round-By-Round entry (") + n +
              QStringLiteral(" rounds at a time) but you have made a selection beyond this number of rounds.") +
              breaks +
              QStringLiteral("You should either remove this selection or change your entry settings to accomodate "
                             "entering more than the number of rounds you currently have defined.") +
              breaks +
              QStringLiteral("If you are trying to move on the next round, you should do so using the Repick Pool "
                             "option found under the Tools menu."),
          core::MB_OK | core::MB_ICONINFORMATION);
    }
    return;
  }
  core::ShowMessage(QStringLiteral("You have selected Round-By-Round entry (") + n +
                        QStringLiteral(" rounds at a time) so it is now time to create the Repick Pool to move on to "
                                       "the next round.") +
                        breaks + QStringLiteral("This option (Create RePick Pool) can be found under the Tools menu.") +
                        awaitingNote,
                    core::MB_OK | core::MB_ICONINFORMATION);
}

// Stores the number by grid mode: with the player in Picks, with the pairings in Results, and
// otherwise as the pool's default. A hidden box and a grid being filled store nothing.
void BracketPane::TieBreaker_Change() {
  GridState& g = state();
  if (g.GridFilling == QLatin1String("Y") || tieBreaker_->isHidden()) return;
  if (tieBreaker_->text().trimmed().isEmpty()) {
    tieBreaker_->SetText(QStringLiteral("0"));  // its own change stores the 0
    return;
  }
  const int value = tieBreaker_->text().trimmed().toInt();
  pool::State& pool = pool::state();
  if (g.GridMode == QLatin1String("Picks")) {
    // Players count from 1, and the row test keeps the write inside the table even if PlayerCount
    // runs ahead of it.
    if (g.GridPlayer >= 1 && g.GridPlayer <= pool.PlayerCount && g.GridPlayer < pool.Players.PlayersTieBreaker.Rows()) {
      pool.Players.PlayersTieBreaker[g.GridPlayer] = static_cast<qint16>(value);
    }
  } else if (g.GridMode == QLatin1String("Results")) {
    pool.Pairings.SetInt(u"Championship_Points", value);
  } else {
    pool.Setup.SetInt(u"Championship_Points_Default", value);
  }
  pool.PoolChanged = QStringLiteral("Y");
}

bool BracketPane::TieBreaker_KeyPress(int keyAscii) {
  const bool digit = keyAscii >= '0' && keyAscii <= '9';
  if (!digit && keyAscii != 8) return false;
  return TieBreakerEditAllowed();
}

// Shared by typed digits, backspace and edits such as a paste. In a bracket pool the points need a
// champion in column 7; other pools skip that condition.
bool BracketPane::TieBreakerEditAllowed() {
  CheckGridLock();
  if (GridLocked == -1) return false;
  if (core::TrimRight(pool::state().Setup.BracketOrHeadToHead()) == QLatin1String("B") &&
      core::TrimRight(Caption(7, 0)).trimmed().isEmpty()) {
    core::ShowMessage(QStringLiteral("Tie breaker points cannot be entered without a winning team."),
                      core::MB_OK | core::MB_ICONINFORMATION);
    core_forms::SelectAllText(tieBreaker_);
    return false;
  }
  return true;
}

bool BracketPane::TieBreaker_KeyDown(int keyCode) {
  if (keyCode != 46) return true;
  CheckGridLock();
  return GridLocked != -1;
}

}  // namespace ui_main
