/*
 * Turns a choice in the report menu into a report run. The table pairs each menu control with a
 * caption, a report code, a standings kind and a handler; the handler checks that the pool has
 * what the report needs and either tells the user why not or passes the code to Run. Run leaves
 * code and kind in the shared report state and calls the RunReport hook, which takes no arguments
 * and so has to find its report there. The hooks can be replaced, and one that is not set is
 * skipped.
 */
#include "reports/run/reportcommands.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/run/reportrun.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"
#include "reports/writers/textreport.h"
#include "scoring/pickstats.h"
#include "scoring/state.h"
#include "setup/pooltype.h"

namespace reports {
namespace {

const QString kBreak = QStringLiteral("\r\n\r\n");

void Say(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle); }

pool::State& P() { return pool::state(); }
bool RoundByRound() { return P().Setup.RoundByRound() == QLatin1String("Y"); }
QString KindName() { return setup::PoolKindName(P().Setup); }

// The no-players check; true when it refused.
bool NoPlayers() {
  // True means the message has been shown and the caller should just return.
  if (P().PlayerCount != 0) return false;
  Say(QStringLiteral("There are no players."));
  return true;
}

// Without a kind the StandingsKind of the run before stays as it is. The hourglass is not taken
// back here; handlers that show it and then refuse restore the pointer themselves.
void Run(const char* code, const char* kind = "") {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().ReportCode = QString::fromLatin1(code);
  if (kind[0] != '\0') state().StandingsKind() = QString::fromLatin1(kind);
  if (reportCommandHooks().RunReport) reportCommandHooks().RunReport();
}

// Rules, Prizes and News name their report first: its text is read by the report code.
void RunTextReport(const char* code, const char* what, const char* option) {
  // Does not go through Run, because the check for an empty text has to come between setting the
  // code and starting the report.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  state().ReportCode = QString::fromLatin1(code);
  if (core::TrimRight(TournamentTextContent()).isEmpty()) {
    // The same word serves in both sentences, in lower case in the second: "Rules" gives "You can
    // set your rules by selecting the Rules option".
    Say(QStringLiteral("You have not defined any Tournament %1 yet so this report cannot be printed.").arg(QLatin1String(what)) +
        kBreak +
        QStringLiteral("You can set your %1 by selecting the %2 option under the Tournament menu.")
            .arg(QString::fromLatin1(what).toLower(), QLatin1String(option)));
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  if (reportCommandHooks().RunReport) reportCommandHooks().RunReport();
}

void PickSheet() { Run("PS"); }
void Rules() { RunTextReport("RU", "Rules", "Rules"); }
void Prizes() { RunTextReport("PZ", "Prizes", "Prizes"); }
void News() { RunTextReport("NW", "News", "News"); }

// Runs only while there are outcomes left to play through: games 57 to 60 must have winners and
// game 63 must not. Games 61 and 62 may be decided or still open.
void TournamentScenarios() {
  if (RoundByRound()) {
    Say(QStringLiteral("The Tournament Scenarios report is not available on ") + KindName() + QStringLiteral(" tournaments."));
    return;
  }
  if (NoPlayers()) return;
  const pool::PairingsRecord& pairings = P().Pairings;
  for (int game = 57; game <= 60; ++game) {
    // The code for a game not yet played depends on the game, so each winner is compared with the
    // code of its own number.
    if (pairings.Winner(game) == bracket::NotPlayedCode(game)) {
      Say(QStringLiteral("The teams in the Finals have not been determined yet.  This must be done before the "
                         "scenarios can be calculated."));
      return;
    }
  }
  if (pairings.Winner(63) != bracket::NotPlayedCode(63)) {
    // A winner of game 63 without winners in both 61 and 62 contradicts itself and gets its own
    // message; with both present the tournament is simply over.
    if (pairings.Winner(61) == bracket::NotPlayedCode(61) || pairings.Winner(62) == bracket::NotPlayedCode(62)) {
      Say(QStringLiteral("An impossible Finals situation exists in your pool.  You have a champion selected but do "
                         "not have two teams playing in the final.  Please correct this before proceeding."));
    } else {
      Say(QStringLiteral("A tournament champion has already been selected.  No scenarios exist anymore!"));
    }
    return;
  }
  Run("F4");
}

void TournamentSummary() {
  // The pairings are checked before the players, so a pool that lacks both is told about the
  // pairings first.
  if (bracket::TeamEntryStatus(P()) != QLatin1String("ALL")) {
    Say(QStringLiteral("Not all of the pairings have been entered yet.  You cannot print the Tournament Summary until "
                       "all the pairings have been entered."));
    return;
  }
  if (NoPlayers()) return;
  Run("TS");
}

// The kind is a template argument so that each standings report becomes a function without
// parameters, as the menu table needs.
template <char Kind>
void Standings() {
  if (NoPlayers()) return;
  // The letter needs a closing zero because Run reads the kind as a C string; Run makes its own
  // QString of it, so the local array may go afterwards.
  const char kind[2] = {Kind, '\0'};
  Run("ST", kind);
}

void SeasonStandings() {
  // A count of 1 is still refused; seasonal pools start at 2.
  if (P().Setup.Int(u"SeasonTimes") <= 1) {
    Say(QStringLiteral("The Season Standings report is only available on seasonal type pools."));
    return;
  }
  if (NoPlayers()) return;
  Run("ST", "S");
}

void PlayerListing() {
  if (NoPlayers()) return;
  Run("PL");
}

void PlayerPicks() {
  if (NoPlayers()) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Set to "N" before the selection opens, so that leaving it without a choice, or having no
  // selection hook at all, counts as a cancel. The answer is read as soon as the hook returns, so
  // the hook must not return before the user has chosen.
  P().PlayersChosen = QStringLiteral("N");
  if (reportCommandHooks().ShowPrintSelection) reportCommandHooks().ShowPrintSelection();
  if (P().PlayersChosen != QLatin1String("Y")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  Run("PP");
}

void PlayerSummary() {
  if (NoPlayers()) return;
  if (!bracket::AnyShortNameEntered(P().Pairings)) {
    Say(QStringLiteral("The Player Summary report requires that you enter team short names in the Pairings.  No short "
                       "names were found so the report cannot be printed."));
    return;
  }
  Run("PX");
}

void PlayerScenarios() {
  if (NoPlayers()) return;
  // Refused only when both hold: the pool is played round by round and its type is "B". Other
  // round by round pools go on to the availability check.
  if (RoundByRound() && P().Setup.BracketOrHeadToHead().trimmed() == QLatin1String("B")) {
    Say(QStringLiteral("The Player Scenarios report is not available for ") + KindName() + QStringLiteral(" tournaments."));
    return;
  }
  // A refusal by this check gets no further message here; only the pointer is put back before
  // leaving.
  if (!CheckScenarioAvailability(QStringLiteral("BF"), QString(), QString(), true)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  Run("BF");
}

void ChampionsSummary() {
  if (RoundByRound()) {
    Say(QStringLiteral("The Champions Summary report is not available on ") + KindName() + QStringLiteral(" tournaments."));
    return;
  }
  if (NoPlayers()) return;
  // The picks are counted at each run, before the report starts, so that it does not work from the
  // counts of an earlier one.
  scoring::CountChampionPicks(P(), scoring::state());
  Run("SU");
}

}  // namespace

// Returned by reference, so a caller can install or replace hooks for the whole program. RunReport
// is in place from the start, while the print selection has to be installed before Player Picks
// can run.
ReportCommandHooks& reportCommandHooks() {
  static ReportCommandHooks hooks{&RunReport, {}};
  return hooks;
}

// Makes no checks of its own, so the results can be printed for a pool without players.
void PrintTournamentResults() {
  bracket::TournamentStatusText();  // refreshes TournamentStage, which the report reads
  Run("TR");
}

// Built at the first call and kept until the program ends. Handlers do not read their row, so a
// code or kind changed here must be changed in the handler too. The order matters to the search by
// code, which takes the first match; the four "ST" rows differ only in kind.
const std::vector<ReportMenuItem>& ReportMenuItems() {
  static const std::vector<ReportMenuItem> items = {
      {"MNU_Tourney_Pick_Sheet", "&Tournament Pick Sheet", "PS", "", &PickSheet},
      {"MNU_Print_Tournament_Rules", "Tournament R&ules", "RU", "", &Rules},
      {"MNU_Print_Tournament_Prizes", "Tournament Pri&zes", "PZ", "", &Prizes},
      {"MNU_Print_Tournament_News", "Tournament Ne&ws", "NW", "", &News},
      {"MNU_Print_Tourney_Results", "Tournament &Results", "TR", "", &PrintTournamentResults},
      {"MNU_Print_Tournament_Scenarios", "Tournament Sce&narios", "F4", "", &TournamentScenarios},
      {"MNU_Print_Tourney_Summary", "Tournament Su&mmary", "TS", "", &TournamentSummary},
      {"MNU_Print_Current_Standings", "&Current Standings", "ST", "C", &Standings<'C'>},
      {"MNU_Print_Projected_Standings", "Projected &Standings", "ST", "P", &Standings<'P'>},
      {"MNU_Print_Configurable_Standings", "Confi&gurable Standings", "ST", "A", &Standings<'A'>},
      {"MNU_Print_Season_Standings", "Season Stan&dings", "ST", "S", &SeasonStandings},
      {"MNU_Print_Players", "Player &Listing", "PL", "", &PlayerListing},
      {"MNU_Print_Player_Picks", "&Player Picks", "PP", "", &PlayerPicks},
      {"MNU_Print_Player_Summary", "Pla&yer Summary", "PX", "", &PlayerSummary},
      {"MNU_Print_Player_Scenarios", "Player Sc&enarios", "BF", "", &PlayerScenarios},
      {"MNU_Print_Champion_Summary", "Ch&ampions Summary", "SU", "", &ChampionsSummary},
  };
  return items;
}

const ReportMenuItem* FindReportMenuItem(const QString& control) {
  for (const ReportMenuItem& item : ReportMenuItems()) {
    // Points into the static table, so the caller may keep the pointer but must not delete it.
    if (control == QLatin1String(item.Control)) return &item;
  }
  return nullptr;
}

const ReportMenuItem* FindReportMenuItem(const QString& code, const QString& kind) {
  for (const ReportMenuItem& item : ReportMenuItems()) {
    // The kind decides only when both sides have one. "ST" with "S" finds Season Standings, "ST"
    // with no kind finds the first row, Current Standings, and "PS" is found whatever kind is
    // passed.
    if (code == QLatin1String(item.Code) && (kind.isEmpty() || item.Kind[0] == '\0' || kind == QLatin1String(item.Kind))) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace reports
