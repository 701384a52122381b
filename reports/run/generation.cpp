#include "reports/run/generation.h"

#include <QHash>
#include <optional>

#include "core/feedback.h"
#include "core/safefile.h"
#include "core/state.h"
#include "core/working.h"
#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/linefile.h"
#include "reports/run/rows.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"
#include "scoring/bestfinish.h"
#include "scoring/finals.h"
#include "scoring/pickstats.h"
#include "scoring/runcontrol.h"
#include "scoring/standings.h"
#include "scoring/state.h"

namespace reports {
namespace {

QHash<QString, ReportWriter>& Writers() {
  static QHash<QString, ReportWriter> writers;
  return writers;
}

bool Running() { return core::state().AbortRequested == QLatin1String("N"); }

// Lets the working window's events run once; true when the run must stop.
bool Yield() { return scoring::RunControl().YieldPoint(); }

QString CreatingText() {
  const State& r = state();
  const QString title = r.ReportTitle.trimmed();
  if (r.PaperMode) return QStringLiteral("Creating ") + title + QStringLiteral(" report");
  if (r.ReportCode == QLatin1String("WS")) return QStringLiteral("Creating file(s) for the web site");
  return QStringLiteral("Creating file(s) for the ") + title + QStringLiteral(" report");
}

// The standings of the kind, with the best finish first when the report shows it.
void CalculateReportStandings() {
  const State& r = state();
  scoring::State& s = scoring::state();
  const CatalogueEntry* entry = FindReport(QStringLiteral("ST"), r.StandingsKind());
  const int number = entry ? entry->Number : 4;
  if (number != 17 && ReportNeedsScenarios(number)) {
    const QString kind = s.StandingsKind;
    scoring::CalculateBestFinish();
    s.StandingsKind = kind;
  }
  static const char* const kTexts[] = {"Calculating Current Standings", "Calculating Projected Standings",
                                       "Calculating Configurable Standings", "Calculating Season Standings"};
  const int text = number == 2 ? 0 : number == 3 ? 1 : number == 17 ? 3 : 2;
  core::ShowProgressText(QString::fromLatin1(kTexts[text]));
  if (Yield()) return;
  s.CalcScope = QStringLiteral("G");
  s.CalcPlayer = 0;
  scoring::CalculateStandings(true, false);
  if (Yield()) return;
  core::ShowProgressText(CreatingText());
}

void RunWriter(const QString& code) {
  if (const ReportWriter* writer = FindReportWriter(code)) {
    (*writer)();
    return;
  }
  // Nothing would be written: the run must not deliver what an earlier run left.
  core::state().AbortRequested = QStringLiteral("Y");
}

// One page per way the semifinals and the final can end. The scenario step puts the
// pool's results of games 61-63 back itself.
void WriteTournamentScenarios() {
  pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  pool::SetFinalRoundsLayout(pool);
  if (state().ReportNotReady) return RunWriter(QStringLiteral("F4"));
  for (;;) {
    scoring::CalculateFinalsScenario(pool, s);
    if (!Running()) return;
    RunWriter(QStringLiteral("F4"));
    if (!Running()) return;
    if (++s.FinalsScenarioNumber >= pool.FinalsScenarioCount) return;
    if (state().PaperMode) {
      PaperNewPageHook();
      if (core::Stopped()) return;
    }
  }
}

void Dispatch() {
  const State& r = state();
  const QString& code = r.ReportCode;
  if (code == QLatin1String("ST")) {
    if (!r.ReportNotReady) {
      CalculateReportStandings();
      if (core::Stopped()) return;
    }
  } else if (code == QLatin1String("BF")) {
    if (!r.ReportNotReady) {
      scoring::CalculateBestFinish();
      if (Yield() || core::Stopped()) return;
    }
  } else if (code == QLatin1String("TS")) {
    core::ShowProgressText(QStringLiteral("Determining player pick distribution"));
    scoring::CountTeamPicksByRound(pool::state(), scoring::state());
    core::ShowProgressText(CreatingText());
  } else if (code == QLatin1String("F4")) {
    return WriteTournamentScenarios();
  }
  RunWriter(code);
}

// The page a stop left open is ended; a page that could not be written whole is a failure.
// The pages the run wrote are then put on the disk and in place together, also after a
// stop: one durability point for the run, not one a page.
void ClosePageFile() {
  LineFile& page = pageFile();
  const QString path = page.Path();
  const core::Status closed = page.Close();
  QString unkept;
  const core::Status kept = core::SyncUnsyncedFiles(&unkept);
  if (core::Stopped() || (closed.ok() && kept.ok())) return;
  core::ShowMessage(QStringLiteral("An error occurred writing the HTML file at ") + (closed.ok() ? unkept : path) +
                        QStringLiteral(".\n\n") + core::ErrorTail(closed.ok() ? kept : closed),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

// Opens the run's record of files in place; a run inside another keeps the outer one's.
class RunFilesScope {
 public:
  RunFilesScope() : outer_(!state().FilesInPlace.Open) {
    if (!outer_) return;
    state().FilesInPlace = {};
    state().FilesInPlace.Open = true;
  }
  ~RunFilesScope() {
    if (outer_) state().FilesInPlace = {};
  }
  RunFilesScope(const RunFilesScope&) = delete;
  RunFilesScope& operator=(const RunFilesScope&) = delete;

 private:
  bool outer_;
};

}  // namespace

void RegisterReportWriter(const QString& code, ReportWriter writer) { Writers().insert(code, std::move(writer)); }

const ReportWriter* FindReportWriter(const QString& code) {
  const auto it = Writers().constFind(code);
  return it == Writers().constEnd() || !*it ? nullptr : &*it;
}

void StartReportGeneration(const QString& text) {
  core::State& c = core::state();
  if (c.WorkingWindowActive) return;
  c.WorkingCancelled = false;
  c.StatusWindowCaption = text;
  core::RunWorkingJob();
}

void GenerateReports() {
  const core::UnsyncedRun run;  // the pages wait on their temporary names until the run's end
  // The new pages wait beside the last run's, and the last run's pages go, only once the run
  // ended well: a run that fails or is stopped leaves the last one whole. A package or site
  // build keeps its own folder run.
  std::optional<core::FolderRun> folder;
  if (const QString pages = ReportFolder(); !state().PaperMode && !state().PackageMode() && !pages.isEmpty()) {
    folder.emplace(pages);
  }
  const RunFilesScope files;
  core::State& c = core::state();
  scoring::State& s = scoring::state();
  c.AbortRequested = QStringLiteral("N");
  s.FinalsScenarioNumber = 0;
  // A report that does not page itself shows page 1 of 1, not what the last paged run left.
  State& r = state();
  r.ReportPageBreak = QStringLiteral("N");
  r.ReportRowsPerPage = 0;
  r.ReportBreakKind = QStringLiteral("C");
  if (!r.PackageMode()) s.BestFinishValid = false;
  core::ShowProgressText(CreatingText());
  Dispatch();
  if (c.WorkingWindowActive) Yield();
  ClosePageFile();
  if (Running() && folder) {
    QString unkept;
    if (const core::Status put = folder->Commit(&unkept); !put.ok()) {
      core::ShowMessage(QStringLiteral("An error occurred writing the HTML file at ") + unkept +
                            QStringLiteral(".\n\n") + core::ErrorTail(put),
                        core::MB_ICONINFORMATION);
      c.AbortRequested = QStringLiteral("Y");
    }
  }
  if (Running()) {
    c.AbortRequested = QStringLiteral("W");
  } else if (!c.WorkingCancelled) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("The report was not printed."), core::MB_ICONINFORMATION);
  }
  core::SetStatusReady();
}

}  // namespace reports
