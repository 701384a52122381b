/*
 * Decides after a standings run whether the players' places become a baseline, records them, and
 * words the movement since. StandingsBaselinePrompt compares the decided games with the count kept
 * from the last run and, by the baseline mode, calls SetStandingsBaseline. That keeps two places
 * for a player: the prior one, and a pending one that moves up when the next baseline is recorded.
 * AsksAt also serves AskBaselineQuestionAhead, so both agree on when the manager is asked. Counts
 * and places live in the pool, so storing them also marks it as changed.
 */
#include "scoring/baseline.h"

#include <QLocale>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "scoring/games.h"
#include "scoring/places.h"
#include "scoring/rules.h"

namespace scoring {
namespace {

QString Mode(const pool::State& pool) { return pool.Setup.Text(u"BaselineMode").trimmed(); }

QString TemplateIntervals() {
  const auto& hook = baselineSeams().TemplateBaselineIntervals;
  return hook ? hook().trimmed() : QString();
}

// Mode "T" with the template's "Always Prompt", or mode "P".
bool Prompted(const QString& mode) {
  return mode == QLatin1String("P") || (mode == QLatin1String("T") && TemplateIntervals() == QLatin1String("Always Prompt"));
}

// The Mover/Loser column is switched on in the report of the kind in hand.
bool ColumnSwitchedOn(const pool::State& pool, const QString& kind) {
  if (kind == QLatin1String("C")) return pool.Report.Int(u"Report2Fields", 30) != 0;
  if (kind == QLatin1String("A")) return pool.Report.Int(u"Report4Fields", 30) != 0;
  // Kind "S" ends here too, so AsksAt is false for a season run and its baseline step puts no
  // question.
  return false;
}

// The manager is asked whether to record a baseline now; true for yes.
bool BaselineWanted() {
  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(
      QStringLiteral("There have been game results recorded since the last time you calculated the standings."
                     "\r\n\r\nBecause you have selected the Mover/Loser to appear on your standings report, you "
                     "now need to consider creating a standings baseline so that the program can keep track of "
                     "each player's place at a given point in time.\r\n\r\nYou should create a standings "
                     "baseline at every point in the tournament where you distribute standings to your players.  "
                     "Typically, this would be at the end of each day when games are played.\r\n\r\nWould you "
                     "like to now create a baseline?"),
      core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("Set Standings Baseline"), core::IDYES);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  return answer == core::IDYES;
}

// Whether the baseline step of a standings run of the kind decides by asking, with c games
// decided. The step itself reads it so; AskBaselineQuestionAhead reads it before the run.
bool AsksAt(const pool::State& pool, const QString& kind, int c) {
  const QString mode = Mode(pool);
  if (mode == QLatin1String("N") || (mode == QLatin1String("T") && TemplateIntervals() == QLatin1String("Never"))) {
    return false;
  }
  // An unchanged count has already been dealt with, and a count of 0 leads to clearing, not to a
  // question. False does not always mean no baseline: with the column switched off, a prompted
  // mode records without asking.
  return IsMoverLoserOn(pool, kind, false) && c != pool.Setup.Int(u"GamesPlayedAtLastCalc") && c != 0 &&
         Prompted(mode) && ColumnSwitchedOn(pool, kind);
}

}  // namespace

void AskBaselineQuestionAhead(const pool::State& pool, const QString& kind) {
  // The run has not taken place yet, so the games are counted here; the step itself takes the
  // count from the finished run.
  const int c = CountCompletedGames(pool, DecodeRules(pool), kind).CompletedGames;
  if (AsksAt(pool, kind, c)) BaselineWanted();
}

BaselineSeams& baselineSeams() {
  static BaselineSeams seams;
  return seams;
}

// With the flag false it tells only whether the kind can have the column, so the baseline step can
// go on recording places while the column is hidden.
bool IsMoverLoserOn(const pool::State& pool, const QString& kind, bool onlyWhenSwitchedOn) {
  const char16_t* fields = nullptr;
  if (kind == QLatin1String("S")) {
    fields = u"Report17Fields";
  } else if (kind == QLatin1String("C") || kind == QLatin1String("A")) {
    const bool headToHead = pool.Setup.BracketOrHeadToHead().trimmed() == QLatin1String("H");
    if (headToHead && pool.Setup.Int(u"SeasonTimes") > 1) return false;
    fields = kind == QLatin1String("C") ? u"Report2Fields" : u"Report4Fields";
  } else {
    return false;
  }
  return !onlyWhenSwitchedOn || pool.Report.Int(fields, 30) != 0;
}

void StandingsBaselinePrompt(pool::State& pool, const State& out, bool setActualBaseline) {
  const QString mode = Mode(pool);
  if (mode == QLatin1String("N") || (mode == QLatin1String("T") && TemplateIntervals() == QLatin1String("Never"))) return;
  const int c = out.CompletedGames;
  if (setActualBaseline) {
    SetStandingsBaseline(pool, out, QStringLiteral("ACTUAL"));
    // SetStandingsBaseline has already marked the pool as changed, so an equal count leaves
    // nothing to store.
    if (pool.Setup.Int(u"GamesPlayedAtLastCalc") == c) return;
  } else {
    if (!IsMoverLoserOn(pool, out.StandingsKind, false)) return;
    if (c == pool.Setup.Int(u"GamesPlayedAtLastCalc")) return;
    // Only a notice: the steps below still run, and of them only a count of 0 clears the
    // baselines.
    if (c < pool.Setup.Int(u"GamesPlayedAtLastBaseline")) {
      const QString text =
          c != 0 ? QStringLiteral("Some of the game results have been cleared out since the last baseline was created."
                                  "\r\n\r\nThis will cause the previous baseline to become invalid.  You should clear "
                                  "out all the tournament results and recreate the standings baselines again.")
                 : QStringLiteral("The game results have been cleared out since the last baseline was created.\r\n\r\n"
                                  "The standings baselines will now be reset.");
      core::ShowMessage(text, core::MB_ICONINFORMATION);
    }
    if (c == 0) {
      SetStandingsBaseline(pool, out, QStringLiteral("CLEAR"));
    } else if (!Prompted(mode)) {
      // The intervals are matched against the decided games less GamesPlayedSoFar: with 40 decided
      // and 8 so far, 32 is looked up. The match is exact, so a count going from 31 straight to 33
      // does not meet an interval of 32.
      if (IsBaselineInterval(pool, c - pool.Setup.Int(u"GamesPlayedSoFar"))) {
        SetStandingsBaseline(pool, out, QStringLiteral("PENDING"));
      }
    } else if (!AsksAt(pool, out.StandingsKind, c) || BaselineWanted()) {
      SetStandingsBaseline(pool, out, QStringLiteral("PENDING"));
    }
  }
  pool.PoolChanged = QStringLiteral("Y");
  // Kept even when nothing was recorded, so after a no the question waits until the number of
  // decided games changes.
  pool.Setup.SetInt(u"GamesPlayedAtLastCalc", c);
}

void SetStandingsBaseline(pool::State& pool, const State& out, const QString& mode) {
  const bool actual = mode == QLatin1String("ACTUAL");
  const bool pending = mode == QLatin1String("PENDING");
  const bool clear = mode == QLatin1String("CLEAR");
  pool::PlayerTable& players = pool.Players;
  for (size_t i = 1; i < out.StandingsTable.size(); ++i) {
    const StandingsRow& row = out.StandingsTable[i];
    const int n = row.StandingsPlayerNumber;
    // Rows without a usable player number, or beyond either place table, are skipped so that the
    // writes below stay in range.
    if (n < 1 || n >= players.PlayersPriorPlace.Rows() || n >= players.PlayersPriorPlacePending.Rows()) continue;
    if (clear) {
      players.PlayersPriorPlace[n] = 0;
      players.PlayersPriorPlacePending[n] = 0;
      continue;
    }
    const qint16 place = static_cast<qint16>(PlaceValue(row.StandingsPlace));
    if (actual) {
      players.PlayersPriorPlace[n] = place;
      players.PlayersPriorPlacePending[n] = place;
    } else if (pending) {
      // The pending place must move up before it is overwritten. With prior 5, pending 3 and
      // current place 1, the result is prior 3 and pending 1; in the other order both would be 1.
      players.PlayersPriorPlace[n] = players.PlayersPriorPlacePending[n];
      players.PlayersPriorPlacePending[n] = place;
    }
  }
  if (clear) {
    pool.Setup.SetInt(u"GamesPlayedAtLastBaseline", 0);
    pool.Setup.SetText(u"LastBaselineDate", QString());
    pool.Setup.SetText(u"LastBaselineTime", QString());
  } else if (actual || pending) {
    // Read once, so the stored date and time belong to the same moment even around midnight.
    const QDateTime now = core::Now();
    pool.Setup.SetInt(u"GamesPlayedAtLastBaseline", out.CompletedGames);
    const QDate date = now.date();
    pool.Setup.SetText(u"LastBaselineDate",
                       QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()));
    pool.Setup.SetText(u"LastBaselineTime", QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")));
  }
  pool.PoolChanged = QStringLiteral("Y");
}

bool IsBaselineInterval(const pool::State& pool, int games) {
  const bool manager = Mode(pool) == QLatin1String("M");
  const QString list = manager ? pool.Setup.Text(u"BaselineAuto") : TemplateIntervals();
  // Only the manager's own list brings a message; a template text that is not numbers quietly
  // gives false.
  if (!core::IsNumberText(list)) {
    if (manager) {
      core::ShowMessage(QStringLiteral("An invalid number of games was found in your Auto Baseline settings."),
                        core::MB_ICONINFORMATION);
    }
    return false;
  }
  QString compact = list;
  compact.remove(QLatin1Char(' '));
  for (const QString& piece : compact.split(QLatin1Char(','))) {
    // An empty piece (two commas in a row) names no count.
    bool ok = false;
    const int value = piece.toInt(&ok);
    if (ok && value == games) return true;
  }
  return false;
}

// From place 5 to place 3 gives 2, from 3 to 5 gives -2. A result of 0 stands both for no movement
// and for no prior place.
int PlaceMovement(int prior, const QString& place) { return prior == 0 ? 0 : prior - PlaceValue(place); }

QString PlaceChangeText(int prior, const QString& place, bool paperMode) {
  if (prior == 0) return paperMode ? QString() : QStringLiteral("&nbsp;");
  const int p = PlaceValue(place);
  if (p == prior) return QStringLiteral("NC (0)");
  // A smaller place number is better, so p below prior takes the plus sign: prior 5 and place 3
  // give "(+2)". The sign is written separately, hence the absolute difference.
  return QStringLiteral("(%1%2)").arg(p < prior ? QLatin1Char('+') : QLatin1Char('-')).arg(std::abs(prior - p));
}

}  // namespace scoring
