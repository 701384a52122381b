/*
 * Answers what the Report Selection dialog needs to know of a report and carries out two of its
 * actions. Descriptions come from one constant table, searched by report code and, for the
 * standings, by kind. The package run and the export file choice instead write to the shared
 * reports state, where the output paths are stored. Both are called through hooks, so
 * InstallReportChoiceServices has to run before anything uses those hooks.
 */
#include "print/reportselection.h"

#include "core/feedback.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "reports/state.h"

namespace print {
namespace {

// Only the "ST" rows carry a kind, and each of the four has its own. SetupIndex is TitleNumber - 1
// in all rows but "RP", which has 99 and 17, so neither number can be derived from the row's place
// in the table. Extras are flags and may be combined, as for "PP".
const ReportSelectionEntry kEntries[] = {
    {"PS", "", 1, 0, EXTRA_COMMENTS,
     "The Tournament Pick Sheet is printed after the pairings are entered and used by the players to select their "
     "picks.  It will then be used to enter player picks."},
    {"ST", "C", 2, 1, EXTRA_NONE,
     "The Current Standings are printed whenever you feel necessary.  Use this report to keep the players up-to-date "
     "on where they stand."},
    {"ST", "P", 3, 2, EXTRA_NONE,
     "The Projected Standings are printed whenever you feel necessary.  Use this report to show the standings in "
     "order of the number of points a player can possibly get ."},
    {"ST", "A", 4, 3, EXTRA_SORT_FIELDS,
     "The Configurable Standings are printed whenever you feel necessary.  Select different sorting options to see "
     "the standings from numerous views."},
    {"ST", "S", 17, 16, EXTRA_NONE,
     "The Season Standings are printed whenever you feel necessary.  Use this report to keep the players up-to-date "
     "on where they stand for the entire season."},
    {"PL", "", 5, 4, EXTRA_FILTER_CAPTION,
     "The Player Listing gives you a printout of all the players.  Use this report to keep track of who is in your "
     "pool."},
    {"PP", "", 6, 5, EXTRA_CHOSEN_PLAYERS | EXTRA_COMMENTS,
     "The player picks are printed whenever you feel necessary.  Use this report to give to each player so they can "
     "keep track of their picks.  It also allows them to verify their picks were entered correctly."},
    {"TR", "", 7, 6, EXTRA_COMMENTS,
     "The Tournament results are printed whenever you feel necessary.  Use this report to keep track of how the "
     "Tournament is going."},
    {"SU", "", 8, 7, EXTRA_NONE,
     "The champions summary is printed after all the player picks have been entered.  Use this report to see which "
     "teams were picked the most to win the Tournament."},
    {"F4", "", 9, 8, EXTRA_FINALS_COUNT,
     "The Tournament scenarios are printed once the Finals teams have been selected.  Use these reports to see what "
     "the final standings will be for each potential Finals outcome."},
    {"TH", "", 10, 9, EXTRA_NONE,
     "The tournament history can be printed at any time.  Use this report to see what has happend in past "
     "tournaments."},
    {"TS", "", 11, 10, EXTRA_SORT_CAPTION,
     "The Tournament summary can be printed at any time.  Use this report to see a summary of all the teams and how "
     "many people picked each team to win."},
    {"PX", "", 12, 11, EXTRA_NONE,
     "The player summary will show combined player picks on one report.  Use this report to track player picks at a "
     "glance."},
    {"BF", "", 13, 12, EXTRA_SCENARIO_COUNT,
     "The player scenarios will show the best and worst finishes for each player based on the possible outcomes "
     "remaining.  Use this report to see who has been eliminated and who is still alive."},
    {"RU", "", 14, 13, EXTRA_NONE,
     "The tournament rules can be printed at any time.  Use this report to provide any special rules or instructions "
     "to your players."},
    {"PZ", "", 15, 14, EXTRA_NONE,
     "The tournament prizes can be printed at any time.  Use this report to provide information about any prizes you "
     "are offering."},
    {"NW", "", 16, 15, EXTRA_NONE,
     "The tournament news can be printed at any time.  Use this report to provide information about what is going on "
     "with your tournament."},
    {"RP", "", 99, 17, EXTRA_PACKAGE_REPORTS | EXTRA_COMMENTS,
     "The report package is a group of integrated reports that you select to be printed all at one time.  Use this "
     "report package to quickly and easily prepare a batch of reports for your players."},
};

}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// freed. Callers have to expect nullptr.
const ReportSelectionEntry* FindReportSelection(const QString& code, const QString& kind) {
  for (const ReportSelectionEntry& e : kEntries) {
    if (code != QLatin1String(e.Code)) continue;
    // The kind counts for the standings only. "ST" with an unknown kind finds nothing, while "PL"
    // is found whatever kind is passed.
    if (code == QLatin1String("ST") && kind != QLatin1String(e.Kind)) continue;
    return &e;
  }
  return nullptr;
}

// Type "A" means no filter and "5" the fifth player field; any other type falls to the fourth.
QString PlayerListingFilterCaption(const pool::State& pool) {
  const pool::ReportRecord& r = pool.Report;
  const QString type = r.Text(u"Report5PrintType").trimmed();
  if (type == QLatin1String("A")) return QStringLiteral("with no filter");
  const bool fifth = type == QLatin1String("5");
  const QString label = pool.Setup.Text(fifth ? u"PlayerInfo5LAB" : u"PlayerInfo4LAB").trimmed();
  // The stored number is 0 for YES and anything else for NO. With type "4", the label "Paid" and
  // 0, the caption is "where Paid = YES".
  const int yesNo = r.Int(fifth ? u"Report5Info5YN" : u"Report5Info4YN");
  return QStringLiteral("where ") + label + (yesNo == 0 ? QStringLiteral(" = YES") : QStringLiteral(" = NO"));
}

// For 32768 the caption is "(32,768 scenarios exist)" when grouped and "(32768 scenarios exist)"
// when not.
QString ScenarioCountCaption(qint64 count, bool grouped) {
  return QStringLiteral("(") + (grouped ? core::FormatThousands(count) : QString::number(count)) +
         QStringLiteral(" scenarios exist)");
}

void RunReportPackage(const QString& outputFilePath) {
  reports::State& r = reports::state();
  // An empty path leaves both output paths as they are in the state, so a run started without a
  // file keeps earlier values.
  if (!outputFilePath.isEmpty()) {
    r.ChosenFilePath = outputFilePath;
    r.ReportOutputPath = outputFilePath;
  }
  // Has to be set before RunReport, which takes no arguments and gets its instructions through the
  // shared state.
  r.ReportPackageMode = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_HOURGLASS);
  r.ReportCode = QStringLiteral("RP");
  reports::RunReport();
  // Ends package mode, so that a single report run later is not taken for part of a package.
  // ReportCode keeps "RP".
  r.ReportPackageMode = QStringLiteral("N");
}

// Asks for the export file and leaves the answer in the reports state, since the hook returns
// nothing.
void ChooseExportFile(const QString& extension) {
  reports::State& r = reports::state();
  QString description;
  if (extension == QLatin1String("txt")) description = QStringLiteral("Text Files");
  else if (extension == QLatin1String("xml")) description = QStringLiteral("XML Files");
  else if (extension == QLatin1String("xls")) description = QStringLiteral("Excel Files");
  core::FileDialogRequest request;
  request.Title = QStringLiteral("Save Export File As");
  // For "txt" this gives "Text Files (*.txt)|*.txt|All Files (*.*)|*.*": pairs of caption and
  // pattern, separated by bars.
  request.Filter = description + QStringLiteral(" (*.") + extension + QStringLiteral(")|*.") + extension +
                   QStringLiteral("|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  request.DefaultExtension = QLatin1Char('.') + extension;
  request.OverwritePrompt = true;
  // The normal pointer is shown while the user chooses; the hourglass comes back after either
  // answer because the run goes on.
  core::SetMousePointer(core::POINTER_DEFAULT);
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 4, 2);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (!chosen) {
    // On a cancel both paths keep their earlier values, so this flag is the only sign of it. A
    // successful choice does not reset the flag.
    r.FileDialogFailed = QStringLiteral("Y");
    return;
  }
  r.ChosenFilePath = *chosen;
  r.ReportOutputPath = *chosen;
}

// Assigns both hooks; calling it again merely sets the same functions once more.
void InstallReportChoiceServices() {
  core::services().RunReportPackage = [](const QString& outputFilePath) { RunReportPackage(outputFilePath); };
  reports::runHooks().ChooseExportFile = &ChooseExportFile;
}

}  // namespace print
