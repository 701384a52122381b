#pragma once
// The generation driver: runs one report once its output is chosen. The job runs in the
// working window (so it is painted and can be cancelled) or, in a silent scheduled run,
// directly; it shows its progress, runs the calculations the report code needs in a fixed
// order, calls the code's one writer and turns the run state into "W" when nothing
// stopped it. The Report Package and the web-site builder call GenerateReports once per
// report with ReportPackageMode "Y".
#include <QString>
#include <functional>

namespace reports {

// A report writer: writes the report of reports::state().ReportCode on the run's channel
// and sets AbortRequested "Y" (after its own message) when it fails.
using ReportWriter = std::function<void()>;

// Registers the writer of a report code ("ST" for the standings of every kind, "F4" for
// one Tournament Scenarios page); a later registration replaces an earlier one.
void RegisterReportWriter(const QString& code, ReportWriter writer);
// The writer of a code; nullptr when none is registered.
const ReportWriter* FindReportWriter(const QString& code);

// Hands the report job to the working window with the caption text ("Exporting Report",
// "Building Report", "Building Report Package"); nothing when a job already runs there.
void StartReportGeneration(const QString& text);

// One report of ReportCode: AbortRequested "W" when written, "Y" when stopped (with "The
// report was not printed." unless the working window's Cancel stopped it). A code without
// a writer is not written.
void GenerateReports();

}  // namespace reports
