#include "web/site/package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "bracket/byes.h"
#include "bracket/wording.h"
#include "core/clock.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/history.h"
#include "reports/paper.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"
#include "reports/writers/textreport.h"
#include "scoring/baseline.h"
#include "scoring/pickstats.h"
#include "scoring/runcontrol.h"
#include "scoring/state.h"
#include "setup/pooltype.h"
#include "web/site/sitemenu.h"

namespace website {
namespace {

constexpr int kPackageReports = 17;
// The reports about players, in the order of PlayerPackageList's positions 1 to 11
// (position 12 is the home page's top-players block).
constexpr int kPlayerReports[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 17};
const QString kSkipped = QStringLiteral("\n\nThis report will be skipped.");
const QString kEntryStyleSheet = QStringLiteral("tournamententry.css");

pool::State& Pool() { return pool::state(); }
bool IsYesFlag(const QString& flag) { return flag == QLatin1String("Y"); }

bool IsPlayerReport(int n) { return std::find(std::begin(kPlayerReports), std::end(kPlayerReports), n) != std::end(kPlayerReports); }

// The working mark of report n.
QChar Mark(int n) {
  const QString list = Pool().Report.Text(u"PackageList");
  return n <= list.size() ? list[n - 1] : QLatin1Char(' ');
}
void SetMark(int n, QChar mark) {
  QString list = Pool().Report.Text(u"PackageList");
  if (list.size() < n) list = list.leftJustified(n);
  list[n - 1] = mark;
  Pool().Report.SetText(u"PackageList", list);
}
bool Marked(int n) { return Mark(n) == QLatin1Char('Y'); }

QString NotReady() { return Pool().Report.Text(u"NotReady").trimmed(); }
// The mark of a report that cannot be produced yet: a not-ready page when NotReady asks for one.
QChar DeferredMark() { return NotReady() == QLatin1String("3") ? QLatin1Char('*') : QLatin1Char('N'); }

void Tell(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle); }

// Leaves report n out with the mark; the reason is told always, or only with NotReady "1".
void LeaveOut(int n, QChar mark, const QString& reason, bool always = false, const QString& tail = kSkipped) {
  SetMark(n, mark);
  if (always || NotReady() == QLatin1String("1")) Tell(reason + tail);
}

// The cancel test after every report: only while the working window runs the job. A Cancel
// pressed inside a report's own run counts too, though that report's run has since cleared
// the abort flag: the package ends as cancelled.
bool Cancelled() {
  if (!scoring::RunControl().YieldPoint() && !core::state().WorkingCancelled) return false;
  core::state().AbortRequested = QStringLiteral("Y");
  return true;
}

// What the run changes for itself and puts back however it ends.
class RunRestore {
 public:
  RunRestore()
      : packageList_(core::TrimRight(Pool().Report.Text(u"PackageList"))),
        topPlayers_(Pool().Setup.Text(u"WebSiteIncludeTopPlayers")) {}
  ~RunRestore() {
    pool::State& pool = Pool();
    pool.Report.SetText(u"PackageList", packageList_);
    pool.Setup.SetText(u"WebSiteIncludeTopPlayers", topPlayers_);
    if (selectionKept_) {
      for (int row = 1; row <= pool.PlayerCount && static_cast<size_t>(row) < selection_.size(); ++row) {
        pool.Players.PlayerSelected[row] = selection_[static_cast<size_t>(row)];
      }
      pool.SelectedPlayerCount = selectedCount_;
    }
    reports::state().ReportNotReady = false;
    core::SetMousePointer(core::POINTER_DEFAULT);
  }
  RunRestore(const RunRestore&) = delete;
  RunRestore& operator=(const RunRestore&) = delete;

  // Player Picks writes a page for every player: the manager's selection comes back after.
  void SelectEveryPlayer() {
    pool::State& pool = Pool();
    if (!selectionKept_) {
      selection_.assign(static_cast<size_t>(pool.PlayerCount) + 1, 0);
      for (int row = 1; row <= pool.PlayerCount; ++row) selection_[static_cast<size_t>(row)] = pool.Players.PlayerSelected[row];
      selectedCount_ = pool.SelectedPlayerCount;
      selectionKept_ = true;
    }
    for (int row = 1; row <= pool.PlayerCount; ++row) pool.Players.PlayerSelected[row] = 1;
    pool.SelectedPlayerCount = pool.PlayerCount;
  }

 private:
  QString packageList_;
  QString topPlayers_;
  bool selectionKept_ = false;
  std::vector<quint8> selection_;
  int selectedCount_ = 0;
};

// Step 2: reports held back until the entry deadline.
core::Status ApplyDeadline() {
  bool holdsBack = false;
  if (const core::Status read = DeadlineHoldsBack(Pool().Setup, core::Now(), &holdsBack); !read.ok()) return read;
  if (!holdsBack) return core::Status::Ok();
  const QString chosen = Pool().Report.Text(u"PlayerPackageList");
  for (int k = 1; k <= 11; ++k) {
    if (chosen.mid(k - 1, 1) == QLatin1String("Y")) SetMark(kPlayerReports[k - 1], QLatin1Char('N'));
  }
  if (chosen.mid(11, 1) == QLatin1String("Y")) Pool().Setup.SetText(u"WebSiteIncludeTopPlayers", QStringLiteral("N"));
  return core::Status::Ok();
}

// Step 3: a pool without players.
void ApplyNoPlayers() {
  if (Pool().PlayerCount != 0) return;
  const QChar mark = DeferredMark();
  if (NotReady() == QLatin1String("1")) {
    Tell(QStringLiteral("There are no players.\n\nAny reports that require players to be entered will be skipped."));
  }
  for (int n : kPlayerReports) {
    if (Marked(n)) SetMark(n, mark);
  }
}

// Step 4: the player-scenario calculation that the standings and Player Scenarios need.
void ApplyScenarioCheck() {
  static const char* const kStandings[] = {"Current Standings", "Projected Standings", "Configurable Standings"};
  QString list;
  for (int n = 2; n <= 4; ++n) {
    if (Marked(n) && reports::ReportNeedsScenarios(n)) list += QLatin1String(kStandings[n - 2]) + QLatin1Char('\n');
  }
  const bool playerScenarios = Marked(13);
  if (playerScenarios) list += QStringLiteral("Player Scenarios\n");
  if (list.trimmed().isEmpty()) return;
  if (reports::CheckScenarioAvailability(QStringLiteral("RP"), QString(), list, true) || !playerScenarios) return;
  LeaveOut(13, DeferredMark(), QStringLiteral("The Player Scenarios report will be skipped."), false, QString());
}

bool Played(int game, int notPlayed) { return Pool().Pairings.Winner(game) != notPlayed; }

// Step 5: each report's own prerequisites.
void ApplyReportChecks() {
  const pool::SetupRecord& setup = Pool().Setup;
  const bool roundByRound = setup.RoundByRound() == QLatin1String("Y");
  const QString kind = setup::PoolKindName(setup);
  const QString notFor = QStringLiteral(" report is not available for ") + kind + QStringLiteral(" tournaments.");
  const bool allTeams = bracket::TeamEntryStatus(Pool()) == QLatin1String("ALL");

  if (Marked(8) && roundByRound) LeaveOut(8, QLatin1Char('N'), QStringLiteral("The Champions Summary") + notFor);
  if (Marked(9)) {
    // Games 57 to 60 are not played at 16, the semifinals and the final at 2.
    bool finalists = true;
    for (int game = 57; game <= 60; ++game) finalists = finalists && Played(game, 16);
    const bool champion = Played(63, 2);
    if (roundByRound) {
      LeaveOut(9, QLatin1Char('N'), QStringLiteral("The Tourament Scenarios") + notFor);
    } else if (!finalists) {
      LeaveOut(9, DeferredMark(),
               QStringLiteral("Tourament Scenarios - The teams in the Finals have not been determined yet.  This must be "
                              "done before the tournament scenarios can be calculated."));
    } else if (champion && (!Played(61, 2) || !Played(62, 2))) {
      LeaveOut(9, QLatin1Char('N'),
               QStringLiteral("Tourament Scenarios - An impossible Finals situation exists in your pool.  You have a "
                              "champion selected but do not have two teams playing in the final.  Please correct this "
                              "before proceeding."),
               true);
    } else if (champion) {
      LeaveOut(9, QLatin1Char('N'),
               QStringLiteral("Tourament Scenarios - A tournament champion has already been selected.  No scenarios "
                              "exist anymore!"));
    }
  }
  const auto history = core::services().TemplateHistoryFileName;
  if (Marked(10) && (!history || history().trimmed().isEmpty())) {
    LeaveOut(10, QLatin1Char('N'),
             QStringLiteral("Tourament History - There is no history file associated with this type of tournament so "
                            "the history report will not be available."));
  }
  const QString notAllPairings = QStringLiteral(" - Not all of the pairings have been entered yet.  You cannot print the ");
  if (Marked(11) && !allTeams) {
    LeaveOut(11, DeferredMark(),
             QStringLiteral("Tournament Summary") + notAllPairings +
                 QStringLiteral("Tournament Summary until all the pairings have been entered."));
  }
  if (Marked(12)) {
    if (!allTeams) {
      LeaveOut(12, DeferredMark(),
               QStringLiteral("Player Summary") + notAllPairings +
                   QStringLiteral("Player Summary until all the pairings have been entered."));
    } else if (!bracket::AnyShortNameEntered(Pool().Pairings)) {
      LeaveOut(12, QLatin1Char('N'),
               QStringLiteral("Player Summary - The Player Summary report requires that you enter team short names in "
                              "the Pairings.  No short names were found so the report cannot be printed."),
               true);
    }
  }
  if (Marked(13) && roundByRound && setup.BracketOrHeadToHead().trimmed() == QLatin1String("B")) {
    LeaveOut(13, QLatin1Char('N'), QStringLiteral("The Player Scenarios") + notFor);
  }
  static const struct {
    int Number;
    const char* Code;
    const char* Word;
  } kTexts[] = {{14, "RU", "Rules"}, {15, "PZ", "Prizes"}, {16, "NW", "News"}};
  for (const auto& text : kTexts) {
    if (!Marked(text.Number)) continue;
    reports::state().ReportCode = QString::fromLatin1(text.Code);
    if (!core::TrimRight(reports::TournamentTextContent()).isEmpty()) continue;
    LeaveOut(text.Number, QLatin1Char('N'),
             QStringLiteral("Tournament %1 - No Tournament %1 were found.").arg(QLatin1String(text.Word)));
  }
  if (Marked(17) && setup.Int(u"SeasonTimes") < 2) {
    LeaveOut(17, QLatin1Char('N'), QStringLiteral("The Season Standings report is only available on seasonal type pools."),
             false, QString());
  }
}

bool SamePath(const QString& a, const QString& b) {
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()).compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()),
                                                                 Qt::CaseInsensitive) == 0;
}

core::Status Copy(const QString& source, const QString& target) {
  return SamePath(source, target) ? core::Status::Ok()
                                  : core::SafeCopy(source, target, core::CopyPermissions::FromSource);
}

// The page Deploy via Web made: its file in the Deploy via Web folder, "" when that folder
// is not known.
QString DeployedEntryPage() {
  const QString deployFolder = Pool().Setup.Text(u"WebFolderDir").trimmed();
  if (deployFolder.isEmpty() || !QDir::isAbsolutePath(deployFolder)) return {};
  return core::JoinPath(deployFolder, reports::EntryPageFile());
}

bool EntryPageIncluded() {
  const pool::SetupRecord& setup = Pool().Setup;
  return IsYesFlag(setup.Text(u"WebDeployIncludeOnPackage")) && IsYesFlag(setup.Text(u"WebDeployIncludeOnPackageReady"));
}

bool DeployedByBasicOrAdvanced() {
  const QString type = Pool().Setup.Text(u"WebDeployType").trimmed();
  return type == QLatin1String("A") || type == QLatin1String("B");
}

// Step 7: the pick-entry page made by Deploy via Web, copied beside the package or into
// the site with the menu put in.
core::Status PlaceEntryPage(const QString& outputFolder) {
  const pool::State& pool = Pool();
  const pool::SetupRecord& setup = pool.Setup;
  const QString deployFolder = setup.Text(u"WebFolderDir").trimmed();
  const QString source = DeployedEntryPage();
  const QString copy = core::JoinPath(outputFolder, reports::EntryPageFile());
  const bool site = core::state().BuildingWebSite;
  if (!EntryPageIncluded() || (site && reports::state().EntryPageLeftOut)) {
    // No stale copy stays; the page in the Deploy via Web folder is the original, not a copy
    // (the site's upload leaves it out).
    if (QFileInfo(copy).isFile() && (source.isEmpty() || !SamePath(copy, source))) return core::RemoveFile(copy);
    return core::Status::Ok();
  }
  if (!DeployedByBasicOrAdvanced()) return core::Status::Ok();
  if (source.isEmpty() || !QFileInfo(source).isFile()) {
    Tell(QStringLiteral("You have selected to include the Tournament Entry page on the Report Package, however, the "
                        "Tournament Entry file was not found.  Use the Deploy via Web option to create this page and "
                        "then run the Report Package again."));
    return core::Status::Ok();
  }
  if (site && pool.ContestServerMode) return core::Status::Ok();
  if (const core::Status copied = Copy(source, copy); !copied.ok()) return copied;
  // The copy posts where the pick script is from the site, not from the deployed page.
  if (const SiteEntryForm form = SiteEntryFormAddress(); site && !form.Action.isEmpty() && !SamePath(copy, source)) {
    if (const core::Status pointed = PointEntryFormAt(copy, form.Action); !pointed.ok()) return pointed;
  }
  const QString styleSheet = core::JoinPath(deployFolder, kEntryStyleSheet);
  if (pool.Report.Int(u"CSSStyle") == 2 && QFileInfo(styleSheet).isFile()) {
    if (const core::Status copied = Copy(styleSheet, core::JoinPath(outputFolder, kEntryStyleSheet)); !copied.ok()) {
      return copied;
    }
  }
  if (site && IsYesFlag(setup.Text(u"WebSiteIncludeMenu"))) return InsertSiteMenu(copy);
  return core::Status::Ok();
}

// Names the report of the catalogue entry for the driver.
void NameReport(const reports::CatalogueEntry& entry) {
  reports::State& r = reports::state();
  r.ReportCode = entry.code();
  if (*entry.Kind) r.StandingsKind() = entry.kind();
  r.ReportTitle = reports::StoredReportTitle(Pool(), entry);
  r.ReportOrientation = reports::ReportOrientationOf(Pool(), entry, r.PaperMode);
}

// The report being produced, as the failure message names it.
QString ReportInHand() {
  const reports::State& r = reports::state();
  if (r.ReportCode == QLatin1String("WS")) return QStringLiteral("The home page");
  return QStringLiteral("The ") + r.ReportTitle.trimmed() + QStringLiteral(" report");
}

// Whether the run goes on after a page's or a report's generation. A Cancel ends it as
// cancelled. A report that was not written ends it as failed, named in *unwritten: pages
// that link it, the index and the home page, must not be written and the run never counts
// as built (the report's own run has said why it failed).
bool GoOn(QString* unwritten) {
  core::State& c = core::state();
  if (c.AbortRequested != QLatin1String("W") && !c.WorkingCancelled) {
    *unwritten = ReportInHand();
    c.AbortRequested = QStringLiteral("Y");
    return false;
  }
  return !Cancelled();
}

// The package index page; false when the run ends here.
bool WriteIndexPage(QString* unwritten) {
  if (const reports::CatalogueEntry* entry = reports::FindReport(QStringLiteral("RP"))) NameReport(*entry);
  reports::GenerateReports();
  return GoOn(unwritten);
}

// Whether report n is written by its mark: a not-ready page, or the report itself (a
// report about players only when there are players).
bool Produced(int n) {
  const QChar mark = Mark(n);
  return mark == QLatin1Char('*') || (mark == QLatin1Char('Y') && (!IsPlayerReport(n) || Pool().PlayerCount > 0));
}

// Every question the reports would ask while they are written is asked before the first
// file is touched: an answer waited for never holds a half-written site, a Cancel pressed
// meanwhile leaves the old one whole, and the run keeps the answers (core::KeptAnswers).
// False when the run ends here.
bool AskQuestionsAhead(RunRestore& restore, QString* unwritten) {
  static const struct {
    int Number;
    const char* Kind;
  } kStandings[] = {{2, "C"}, {4, "A"}};
  for (const auto& standings : kStandings) {
    if (Mark(standings.Number) == QLatin1Char('Y') && Produced(standings.Number)) {
      scoring::AskBaselineQuestionAhead(Pool(), QLatin1String(standings.Kind));
    }
  }
  if (!reports::state().PaperMode && Mark(6) == QLatin1Char('Y') && Produced(6)) {
    if (const reports::CatalogueEntry* entry = reports::FindReportNumber(6)) NameReport(*entry);
    restore.SelectEveryPlayer();
    if (!reports::AskPrintableQuestionsAhead() && !core::state().WorkingCancelled) {
      *unwritten = ReportInHand();
      return false;
    }
  }
  return !Cancelled();
}

// Step 8: report n, as its mark says; false when the run ends here.
bool ProduceReport(int n, RunRestore& restore, QString* unwritten) {
  const QChar mark = Mark(n);
  if (!Produced(n)) {
    if (mark != QLatin1Char('N')) SetMark(n, QLatin1Char('N'));
    return true;
  }
  const reports::CatalogueEntry* entry = reports::FindReportNumber(n);
  if (!entry) return true;
  reports::State& r = reports::state();
  NameReport(*entry);
  r.ReportNotReady = mark == QLatin1Char('*');
  switch (n) {
    case 6: restore.SelectEveryPlayer(); break;
    case 7: bracket::TournamentStatusText(); break;  // the stage the results sheet shows
    case 8: scoring::CountChampionPicks(Pool(), scoring::state()); break;
    case 9: pool::SetFinalRoundsLayout(Pool()); break;
    case 10: reports::ReadHistoryFile(); break;
    default: break;
  }
  if (r.PaperMode) reports::paper().PaperDocument(QStringLiteral("NEW"));
  reports::GenerateReports();
  r.ReportNotReady = false;
  return GoOn(unwritten);
}

// *ended: the run came to its end, with every page it writes written (or nothing to write),
// so its pages may take the place of the last build's.
core::Status RunPackage(RunRestore& restore, QString* unwritten, bool* ended) {
  core::State& c = core::state();
  reports::State& r = reports::state();
  c.AbortRequested = QStringLiteral("N");
  scoring::state().BestFinishValid = false;

  if (const core::Status held = ApplyDeadline(); !held.ok()) return held;
  ApplyNoPlayers();
  ApplyScenarioCheck();
  ApplyReportChecks();
  c.AbortRequested = QStringLiteral("N");
  if (!AskQuestionsAhead(restore, unwritten)) return core::Status::Ok();

  if (r.PaperMode) {
    if (!WriteIndexPage(unwritten)) return core::Status::Ok();
  } else {
    reports::PrepareReportFolder(QString(), false);
    if (core::Stopped()) return core::Status::Ok();  // said by the folder's preparation
    if (const core::Status placed = PlaceEntryPage(r.ReportFolderPath); !placed.ok()) return placed;
  }

  for (int n = 1; n <= kPackageReports; ++n) {
    if (!ProduceReport(n, restore, unwritten)) return core::Status::Ok();
  }

  bool any = false;
  for (int n = 1; n <= kPackageReports; ++n) any = any || Marked(n);
  if (!any) {
    Tell(QStringLiteral("There are no reports available to be printed in the Report Package."));
    c.AbortRequested = QStringLiteral("Y");
    *ended = true;  // the pages no report writes now go, a not-ready page comes
    return core::Status::Ok();
  }
  if (r.PaperMode) return core::Status::Ok();
  if (!WriteIndexPage(unwritten)) return core::Status::Ok();
  if (!c.BuildingWebSite) {
    *ended = true;
    return core::Status::Ok();
  }
  r.ReportCode = QStringLiteral("WS");
  r.ReportTitle = core::TrimRight(Pool().Setup.Text(u"Tourney_Name"));
  reports::GenerateReports();
  *ended = GoOn(unwritten);
  return core::Status::Ok();
}

}  // namespace

QStringList SiteUploadLeftOut() {
  const pool::State& pool = Pool();
  const QString source = DeployedEntryPage();
  const bool placed = EntryPageIncluded() && DeployedByBasicOrAdvanced() && !source.isEmpty() &&
                      QFileInfo(source).isFile() && !pool.ContestServerMode && SiteEntryFormAddress().LeftOut.isEmpty();
  if (placed) return {};
  return {core::JoinPath(pool.Setup.Text(u"ReportWebDefaultDir").trimmed(), reports::EntryPageFile())};
}

core::Status DeadlineHoldsBack(const pool::SetupRecord& setup, const QDateTime& now, bool* holdsBack) {
  *holdsBack = false;
  if (setup.Text(u"EntryDeadline") != QLatin1String("Y")) return core::Status::Ok();
  const QDateTime deadline = core::ReadDateTimeText(core::TrimRight(setup.Text(u"EntryDeadlineDate")) +
                                                    QLatin1Char(' ') + core::TrimRight(setup.Text(u"EntryDeadlineTime")));
  if (!deadline.isValid()) return core::Status::Error(13, QStringLiteral("Type mismatch"));
  *holdsBack = now < deadline;
  return core::Status::Ok();
}

void BuildPackageReports() {
  const core::KeptAnswers answers;
  RunRestore restore;
  // The new pages wait beside the last build's and take their place, and the last build's
  // other pages go, only once every page is written: a build that fails or is cancelled
  // leaves the last one whole.
  std::optional<core::FolderRun> build;
  if (!reports::state().PaperMode) build.emplace(reports::ReportFolder());
  core::Status failed;
  QString unwritten;
  bool ended = false;
  try {
    failed = RunPackage(restore, &unwritten, &ended);
  } catch (const std::bad_alloc&) {
    failed = core::Status::Error(7, QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    failed = core::Status::Error(5, QString::fromLocal8Bit(e.what()));
  }
  if (failed.ok() && unwritten.isEmpty()) {
    if (!ended || !build) return;
    failed = build->Commit(&unwritten);  // names the file that could not take its place
    if (failed.ok()) return;
  }
  QString why = failed.ok() ? QString() : core::ErrorTail(failed);
  if (!unwritten.isEmpty()) {
    why += (why.isEmpty() ? QString() : QStringLiteral("\n\n")) + unwritten + QStringLiteral(" could not be written.");
  }
  core::ShowError((core::state().BuildingWebSite ? QStringLiteral("Error trying to generate the web site.")
                                                 : QStringLiteral("Error trying to generate the Report Package.")) +
                  QStringLiteral("\n\n") + why);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace website
