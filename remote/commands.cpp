/*
 * Starts the players' program and runs its commands. StartRemoteProgram must come first: it sets
 * the folders and report settings, picks a pool path and tries to load it. After that RunToolItem
 * turns an index into one command. Most commands load the pool again, test its setup values for a
 * refusal, then run a report or open a window through remoteHooks(). Results for the main window,
 * such as title, hint and tile 7 caption, are left in state(), which the window copies into its
 * labels.
 */
#include "remote/commands.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "remote/feedback.h"
#include "remote/poolload.h"
#include "remote/state.h"
#include "reports/run/folders.h"
#include "reports/run/reportrun.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"

namespace remote {
namespace {

const QString kNoPoolTitle = QStringLiteral("NO POOL LOADED");
const QString kOpenPoolHint = QStringLiteral(
    "To open the pool file your pool administrator sent you (a .bkr file), choose Open Pool File... below or in the "
    "Tools menu.");

void Hourglass() { core::SetMousePointer(core::POINTER_HOURGLASS); }
void DefaultPointer() { core::SetMousePointer(core::POINTER_DEFAULT); }

// Trimmed so that a padded value such as "N " still equals "N" in the tests below. Those tests are
// case-sensitive.
QString Setup(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }
// Only "N" refuses; an empty value lets the reports run.
bool ReportsRefused() { return Setup(u"NetworkViewReports") == QLatin1String("N"); }
// Any value but "B" counts as head to head here, an empty one included.
bool HeadToHead() { return Setup(u"BracketOrHeadToHead") != QLatin1String("B"); }

// A command's reload of the pool copy; a failure has said why and ends the command.
bool Reload() {
  // On success the pointer is left alone, as the command still has work to do. On failure it is
  // restored here, because callers return at once and may skip their own reset.
  if (LoadRemotePool()) return true;
  DefaultPointer();
  return false;
}

// Loads pool::state().PoolFilePath as the program's pool: the title and tile 7 follow it.
void LoadAsProgramPool() {
  State& rs = state();
  // Cleared before the load, so that after a failure RunToolItem refuses the commands that need a
  // pool.
  rs.PoolLoaded = false;
  if (!LoadRemotePool()) {
    rs.PoolTitle = kNoPoolTitle;
    rs.OpenPoolHint = kOpenPoolHint;
    return;
  }
  rs.PoolLoaded = true;
  rs.OpenPoolHint.clear();
  rs.PoolTitle = Setup(u"Tourney_Name");
  // Only the "H" caption is set here. Both callers put "Player Scenarios" back first; otherwise
  // the caption of an earlier head-to-head pool would stay on the next one.
  if (Setup(u"BracketOrHeadToHead") == QLatin1String("H")) rs.Tile7Caption = QStringLiteral("Season Standings");
}

void RunRemoteReport(const QString& code, const QString& kind = QString()) {
  reports::State& r = reports::state();
  r.ReportCode = code;
  // An empty kind leaves the StandingsKind of an earlier report standing, so each "ST" caller
  // passes its own letter: "C", "P" or "S".
  if (!kind.isEmpty()) r.StandingsKind() = kind;
  reports::RunReport();
}

void SayNoPlayers() { RemoteShowMessage(QStringLiteral("There are no players.")); }

// Items 5 and 6: the report after its two refusals.
void RunPlayersReport(const QString& code, const QString& kind) {
  // The reload comes before the refusals because both read the pool it fills: the administrator
  // may have closed the reports, or players may have been added, since the last load.
  if (!Reload()) return;
  if (ReportsRefused()) return ShowReportsRefused();
  if (pool::state().PlayerCount == 0) return SayNoPlayers();
  if (code == QLatin1String("PX")) bracket::SetGameLabels();
  RunRemoteReport(code, kind);
}

void RunScenariosItem() {
  if (!Reload()) return;
  // Tested before the general refusal, so a bracket pool with RoundByRound "Y" and
  // NetworkViewReports "N" gets this message and not the other.
  if (Setup(u"BracketOrHeadToHead") == QLatin1String("B") && Setup(u"RoundByRound") == QLatin1String("Y")) {
    return RemoteShowMessage(
        QStringLiteral("Player Scenarios are not available on Round by Round pools such as this one."));
  }
  if (ReportsRefused()) return ShowReportsRefused();
  if (pool::state().PlayerCount == 0) return SayNoPlayers();
  // Head-to-head pools end here with a standings report and never reach the scenario check; "B"
  // pools go on to it.
  if (HeadToHead()) return RunRemoteReport(QStringLiteral("ST"), QStringLiteral("S"));
  if (!reports::CheckScenarioAvailability(QStringLiteral("BF"), QString(), QString(), true)) return;
  // Set again so that the hourglass is up during the report, whatever the check did to the
  // pointer.
  Hourglass();
  RunRemoteReport(QStringLiteral("BF"));
}

// The pick-sheet pages of the pool's report folder, by name.
QStringList PickSheetPages(const QString& folder, const QString& base, const QString& extension) {
  QStringList pages;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
    // The length test keeps prefix and extension from sharing characters. With base "sheet.h" and
    // extension ".html", the name "sheet.html" passes both text tests, but its 10 characters are
    // fewer than 7 + 5, so it is left out.
    if (name.size() >= base.size() + extension.size() && name.startsWith(base, Qt::CaseInsensitive) &&
        name.endsWith(extension, Qt::CaseInsensitive)) {
      pages << name;
    }
  }
  return pages;
}

// The path a file dialog chose, or "" when it was cancelled.
QString ChooseFile(const QString& title, const QString& filter, const QString& folder) {
  // Without an installed dialog the result is the same "" as for a cancelled one, so callers need
  // a single test.
  if (!core::services().RunFileDialog) return {};
  core::FileDialogRequest request;
  request.Action = 1;
  request.Title = title;
  request.Filter = filter;
  request.Folder = folder;
  return core::services().RunFileDialog(request).value_or(QString()).trimmed();
}

// The pool copy the program opens when started without one: network.dat, else tourney.dat,
// else the one ".bkr" copy (any letter case) a player unpacked beside it from the mailed
// zip; "" when there is none, or several to choose from.
QString PoolCopyBesideProgram(const QString& folder) {
  // The folder must end in a slash, since names are simply appended. The first name found wins,
  // even when ".bkr" files lie beside it.
  for (const QString& name : {kNetworkPoolName, kPickDiskPoolName}) {
    if (QFileInfo::exists(folder + name)) return folder + name;
  }
  QStringList mailed;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Readable)) {
    if (name.endsWith(QLatin1String(".bkr"), Qt::CaseInsensitive)) mailed << name;
  }
  return mailed.size() == 1 ? folder + mailed.front() : QString();
}

}  // namespace

RemoteHooks& remoteHooks() {
  // Made on the first call and shared from then on. The slots start empty, so each is tested
  // before it is called.
  static RemoteHooks hooks;
  return hooks;
}

int ToolItemOfMenu(int menuIndex) {
  // Menu positions 0 to 7 equal the command index. The separator at 8 moves Open from 8 to 9, and
  // the one at 10 moves Exit from 9 to 11. Separators and positions out of range give -1.
  if (menuIndex == 9) return TOOL_OPEN_POOL;
  if (menuIndex == 11) return TOOL_EXIT;
  return menuIndex >= 0 && menuIndex <= 7 ? menuIndex : -1;
}

QString DocumentsFolder() { return core::GetSpecialFolder(core::CSIDL_PERSONAL, false, false, true); }

QString ImagesFolder(int kind) {
  if (kind != 1) return {};
  return FolderWithSlash(state().ProgramFolder) + QStringLiteral("images/");
}

void SetRemoteReportDefaults() {
  core::Settings& settings = core::AppSettings();
  // Must run first, so that the values set below stand over the general defaults.
  settings.SetDefaults();
  settings.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  settings.SetValue(QStringLiteral("Web Display"), QStringLiteral("0"));
  settings.SetValue(QStringLiteral("Player Scenario Warning"), QStringLiteral("Y"));
  settings.SetValue(QStringLiteral("Browser Type"), QStringLiteral("D"));
  reports::state().ReportPackageMode = QStringLiteral("N");
  core::state().BuildingWebSite = false;
  core::state().WorkingWindowActive = false;
}

bool StartRemoteProgram(const QStringList& arguments) {
  try {
    Hourglass();
    State& rs = state();
    core::State& c = core::state();
    // A folder set before the start-up is kept; the default only fills an empty one.
    if (c.ProgramFolder.isEmpty()) c.ProgramFolder = core::DefaultProgramFolder();
    rs.ProgramFolder = FolderWithSlash(c.ProgramFolder);
    QDir::setCurrent(rs.ProgramFolder);
    c.MyDocumentsFolder = DocumentsFolder();
    rs.ReportBaseFolder = FolderWithSlash(c.MyDocumentsFolder);
    pool::InitColorTables();
    SetRemoteReportDefaults();
    reports::state().ImagesSource = ImagesFolder(1);

    pool::State& pool = pool::state();
    pool.PoolFilePath.clear();
    // value(0) gives "" for an empty list, which leads to the search beside the program.
    const QString commandLine = arguments.value(0);
    if (!commandLine.trimmed().isEmpty()) {
      // Compares the last three characters in any letter case, so "office.bkr" and "OFFICE.BKR"
      // both pass. After a refusal the path stays empty and the program starts without a pool; the
      // copy beside the program is not tried.
      if (commandLine.trimmed().right(3).compare(QLatin1String("BKR"), Qt::CaseInsensitive) != 0) {
        core::ShowStartupError(kRemoteTitle +
                               QStringLiteral(" can only be passed in a remote file with a .bkr extension provided by "
                                              "the pool administrator.\n\nPlease see your pool administrator for more "
                                              "information."));
      } else {
        pool.PoolFilePath = commandLine;
      }
    } else {
      pool.PoolFilePath = PoolCopyBesideProgram(rs.ProgramFolder);
    }
    // The state of a program without a pool is set up in full first. LoadAsProgramPool then
    // replaces it only if there is a path and the load succeeds.
    rs.PoolLoaded = false;
    rs.PoolTitle = kNoPoolTitle;
    rs.OpenPoolHint = kOpenPoolHint;
    rs.Tile7Caption = QStringLiteral("Player Scenarios");
    if (!pool.PoolFilePath.trimmed().isEmpty()) LoadAsProgramPool();
    rs.AdminButtonShown = rs.RemotePoolMode == kModeNetwork;
    DefaultPointer();
    return true;
  } catch (const std::exception& e) {
    core::ShowError(QStringLiteral("Error trying to load ") + kRemoteTitle + QStringLiteral(".\n\n") +
                    core::ErrorTail(core::Status::Error(5, QString::fromLocal8Bit(e.what()))));
    // False makes the caller end the program. A pool that merely fails to load does not come here
    // unless it throws: the start-up then still returns true.
    return false;
  }
}

void ShowReportsRefused() {
  RemoteShowMessage(
      QStringLiteral("Sorry, but the administrator is not allowing participants to view reports at this time ."));
}

void RunToolItem(int index) {
  // The range test relies on the enum order: 0 to 7 need a pool, while Open (8) and Exit (9) must
  // work without one.
  if (!state().PoolLoaded && index >= TOOL_INFORMATION && index <= TOOL_SCENARIOS) {
    RemoteShowMessage(QStringLiteral("No pool is currently loaded."));
    DefaultPointer();
    return;
  }
  switch (index) {
    case TOOL_INFORMATION:
      Hourglass();
      // Returning without DefaultPointer is right here, since a failed Reload has already restored
      // the pointer.
      if (!Reload()) return;
      if (remoteHooks().ShowTournamentInfo) remoteHooks().ShowTournamentInfo();
      break;
    case TOOL_BLANK_SHEET:
      Hourglass();
      if (!Reload()) return;
      if (ReportsRefused()) {
        ShowReportsRefused();
      } else {
        RunRemoteReport(QStringLiteral("PS"));
      }
      break;
    case TOOL_WIZARD: StartPickWizard(); break;
    case TOOL_VIEW_SHEET:
      Hourglass();
      ViewPickSheet();
      break;
    case TOOL_CURRENT_STANDINGS: ShowCurrentStandings(); break;
    case TOOL_PROJECTED_STANDINGS:
      Hourglass();
      RunPlayersReport(QStringLiteral("ST"), QStringLiteral("P"));
      break;
    case TOOL_PLAYER_SUMMARY:
      Hourglass();
      RunPlayersReport(QStringLiteral("PX"), QString());
      break;
    case TOOL_SCENARIOS:
      Hourglass();
      RunScenariosItem();
      break;
    case TOOL_OPEN_POOL: OpenRemotePool(); break;
    case TOOL_EXIT:
      if (remoteHooks().CloseMainWindow) remoteHooks().CloseMainWindow();
      // Returns at once, so nothing more is done after the main window was told to close.
      return;
    default: return;
  }
  DefaultPointer();
}

void StartPickWizard() {
  Hourglass();
  if (Reload()) {
    // Only "N" shuts the wizard off. The setting is read after the reload, so a change in the pool
    // file counts at the next click.
    if (Setup(u"NetworkPicks") != QLatin1String("N")) {
      if (remoteHooks().ShowPickWizard) remoteHooks().ShowPickWizard();
    } else {
      RemoteShowMessage(QStringLiteral("Sorry, but the administrator has shut off the Pick Sheet Wizard."));
    }
  }
  DefaultPointer();
}

void ShowCurrentStandings() {
  Hourglass();
  if (Reload()) {
    if (ReportsRefused()) {
      ShowReportsRefused();
    } else if (pool::state().PlayerCount > 0) {
      RunRemoteReport(QStringLiteral("ST"), QStringLiteral("C"));
    } else {
      SayNoPlayers();
    }
  }
  DefaultPointer();
}

void OpenRemotePool() {
  State& rs = state();
  const QString chosen = ChooseFile(QStringLiteral("Open Pool File"),
                                    QStringLiteral("Remote Pool Files (*.bkr)|*.bkr|Networker Pool Files (network.dat)|"
                                                   "network.dat|Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"),
                                    rs.ProgramFolder);
  // Cancelling leaves the current pool, its title and its caption untouched.
  if (chosen.isEmpty()) return;
  // The new path replaces the old one before the load. If the load fails there is no return to the
  // earlier pool: the title becomes "NO POOL LOADED".
  pool::state().PoolFilePath = chosen;
  rs.Tile7Caption = QStringLiteral("Player Scenarios");
  LoadAsProgramPool();
}

void ViewPickSheet() {
  const State& rs = state();
  const QString none = QStringLiteral("There are no pick sheets found.");
  if (rs.ReportBaseFolder.trimmed().isEmpty()) return RemoteShowMessage(none);
  const pool::State& pool = pool::state();
  const QString folder = RemoteReportFolder();
  // Uses the setup already in memory; unlike the report commands, this one does not reload the
  // pool.
  const QString base = reports::ReportFileName(pool, pool.Setup.Text(u"PlayerPickSheetFile"));
  const QString extension = reports::HtmlExtension(pool);
  const QStringList pages = PickSheetPages(folder, base, extension);
  if (pages.isEmpty()) return RemoteShowMessage(none);
  if (pages.size() == 1) return core::OpenInBrowser(core::JoinPath(folder, pages.first()));
  // Describes the same names PickSheetPages matched: base "Sheet" and extension ".html" give
  // "Sheet*.html". The dialog comes up only for two or more pages.
  const QString pattern = base + QStringLiteral("*") + extension;
  const QString chosen =
      ChooseFile(QStringLiteral("Open Pick Sheet"),
                 QStringLiteral("Pick Sheet Reports (") + pattern + QStringLiteral(")|") + pattern +
                     QStringLiteral("|All Files (*.*)|*.*"),
                 folder);
  if (!chosen.isEmpty()) core::OpenInBrowser(chosen);
}

}  // namespace remote
