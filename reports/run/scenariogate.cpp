/*
 * Decides whether a report depends on the player-scenario calculation and whether that calculation
 * may go ahead now. The first question is answered from the pool's report settings alone. For the
 * second, PrepareScenarios gets the pool, the scoring state and the limit, and its verdict becomes
 * true or false for the caller, with a message where one is due. Neither a refusal nor a count
 * above the limit stops a caller that does not require scenarios. The counts quoted in the
 * messages are read from the scoring state after that call.
 */
#include "reports/run/scenariogate.h"

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "reports/state.h"
#include "scoring/scenarios.h"
#include "scoring/state.h"

namespace reports {
namespace {

// The report's layout member of the scenario-derived fields.
const char16_t* FieldsMember(int reportNumber) {
  // A null result marks a report without scenario columns, so ReportNeedsScenarios answers false
  // before it reads a setting.
  switch (reportNumber) {
    case 2: return u"Report2Fields";
    case 3: return u"Report3Fields";
    case 4: return u"Report4Fields";
    case 17: return u"Report17Fields";
    default: return nullptr;
  }
}

// The words of the messages for the asking report.
struct Wording {
  QString ReportName;
  // Joined straight onto ReportName in the over-limit message, so it brings its own leading space
  // or full stop.
  QString Reason;
  QString Subject;
  QString Suffix;
};

Wording WordingFor(const QString& code, const QString& kind, const QString& reportList) {
  const QString lf = QStringLiteral("\n");
  const QString list = core::TrimRight(reportList);
  Wording w;
  if (code == QLatin1String("BF")) {
    w.ReportName = QStringLiteral("Player Scenarios report");
    w.Reason = QStringLiteral(".");
    w.Subject = QStringLiteral("The Player Scenarios report");
    w.Suffix = QStringLiteral(".");
  } else if (code == QLatin1String("ST")) {
    w.ReportName = kind == QLatin1String("C")   ? QStringLiteral("Current Standings report")
                   : kind == QLatin1String("P") ? QStringLiteral("Projected Standings report")
                                                : QStringLiteral("Configurable Standings report");
    w.Reason = QStringLiteral(
        " because you have selected fields on this report that require running the Player Scenarios calculation.");
  } else if (code == QLatin1String("RP")) {
    w.ReportName = QStringLiteral("following reports:") + lf + lf + list + lf;
    // No leading space here, unlike "ST": ReportName has just ended with a line feed.
    w.Reason = QStringLiteral(
        "because you have either selected the Player Scenarios report or a report that includes a field derived from "
        "the Player Scenarios calculation.");
    w.Subject = QStringLiteral(
                    "The following reports require the calculation of the Player Scenarios because you have either "
                    "selected the Player Scenarios report or a report that includes a field derived from the Player "
                    "Scenarios calculation:") +
                lf + lf + list + lf + QStringLiteral("This calculation");
    w.Suffix = QStringLiteral(".  Any fields that depend on this calculation will be skipped.");
  }
  return w;
}

// Anything but "Y" silences the messages; the answer given to the caller stays the same.
bool WarningsOn() { return core::AppSettings().Value(QStringLiteral("Player Scenario Warning")) == QLatin1String("Y"); }

// The text of a refusal before any scenario is counted; "" when the scenarios can be listed.
QString RefusalText(scoring::ScenarioAvailability availability, int gamesLeft, const Wording& w) {
  // An empty text is the signal for "no refusal", so every refusing case has to return some words.
  switch (availability) {
    case scoring::ScenarioAvailability::TooManyGamesLeft:
      // One verdict covers both ends and the game count picks the words: 16 games left gives the
      // "15 games or less" text, 0 gives "have been played".
      if (gamesLeft > 15) {
        return w.Subject + QStringLiteral(" is not available until there are 15 games or less remaining to be played.") +
               w.Suffix;
      }
      return w.Subject + QStringLiteral(" is not available because all of the games have been played.") + w.Suffix;
    case scoring::ScenarioAvailability::NotYetRound3:
      return w.Subject + QStringLiteral(" is only available after Round 2 has been completed") + w.Suffix;
    case scoring::ScenarioAvailability::ChampionDecided:
      return QStringLiteral("A tournament champion has already been selected.  ") + w.Subject +
             QStringLiteral(" is only available if a champion has not yet been selected") + w.Suffix +
             QStringLiteral("\n\nNo scenarios exist anymore!");
    // AboveMaxScenarios ends here too; the empty text lets the caller go on to its separate branch
    // for the limit.
    default:
      return {};
  }
}

}  // namespace

bool ReportNeedsScenarios(const pool::State& pool, int reportNumber) {
  const char16_t* member = FieldsMember(reportNumber);
  if (!member) return false;
  for (int field = 23; field <= 27; ++field) {
    if (pool.Report.Int(member, field) != 0) return true;
  }
  // Report 4 shares report 2's setting, so "Y" makes both need the calculation even when fields 23
  // to 27 are all 0.
  return (reportNumber == 2 || reportNumber == 4) && pool.Report.Text(u"Report2ShowEliminated") == QLatin1String("Y");
}

bool ReportNeedsScenarios(int reportNumber) { return ReportNeedsScenarios(pool::state(), reportNumber); }

bool CheckScenarioAvailability(const QString& code, const QString& kind, const QString& reportList,
                               bool requireScenarios) {
  const Wording w = WordingFor(code, kind, reportList);
  // Kept before the hourglass is set and put back at the single exit; an early return in between
  // would leave the hourglass showing.
  const int pointer = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::state().AbortRequested = QStringLiteral("N");
  const pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  const qint32 maxScenarios = pool.Report.Int(u"MaxScenarios");
  // Must run before the messages are built, since they quote the scoring state's game and scenario
  // counts.
  const scoring::ScenarioAvailability availability = scoring::PrepareScenarios(pool, s, maxScenarios);

  bool result = true;
  if (const QString refusal = RefusalText(availability, s.GamesLeftInRound, w); !refusal.isEmpty()) {
    // Without requireScenarios a refusal passes silently and the result stays true.
    if (requireScenarios) {
      if (WarningsOn()) core::ShowMessage(refusal, core::MB_ICONINFORMATION);
      result = false;
    }
  } else if (availability == scoring::ScenarioAvailability::AboveMaxScenarios) {
    // Told whether or not scenarios are required. With a limit of 1000 and 2048 outcomes left, the
    // message quotes both numbers, and only a caller that requires scenarios gets false.
    if (WarningsOn()) {
      core::ShowMessage(
          QStringLiteral("There are currently ") + core::FormatThousands(state().RemainingScenarioCount()) +
              QStringLiteral(" scenarios that need to be calculated for the ") + w.ReportName + w.Reason +
              QStringLiteral("  You have chosen to only run the scenarios when ") + core::FormatThousands(maxScenarios) +
              QStringLiteral(" scenarios or less exist so the scenarios will be skipped.\r\n\r\nIf you want to change "
                             "this setting, select the Report menu, then Report Setup.  Select the Player Scenarios "
                             "report and update the maximum number of scenarios that you are willing to calculate "
                             "and then run this report again."),
          core::MB_ICONINFORMATION);
    }
    result = !requireScenarios;
  }
  core::SetMousePointer(pointer);
  return result;
}

}  // namespace reports
