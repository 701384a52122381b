#pragma once
// pooltool's report commands: a report run of a pool read into memory, and random results
// played into a pool.
#include <QStringList>
#include <functional>

#include "core/feedback.h"

namespace pooltool {

// pooltool's own steps: opening a pool file with the engine started, and saving the open
// pool under a path; each false after saying why.
struct ToolSteps {
  std::function<bool(const QString& path)> OpenPoolFile;
  std::function<bool(const QString& path)> SaveAs;
};

// Runs body in an application of its own with the windows offscreen (unless the caller
// chose a platform), the desktop quiet (a PDF opened is printed as "open PDF <path>") and
// the feedback installed.
int RunOffscreen(core::FeedbackUi& feedback, const std::function<int()>& body);
// RunOffscreen with the report commands' feedback: messages to standard error, questions
// take their automatic answers (else Cancel).
int RunWithToolFeedback(const std::function<int()>& body);

// Every file of the process stops growing at that size: a write past it fails as on a full
// disk (EFBIG), so each writer's failure path runs for real.
void LimitFileSizes(qint64 bytes);

// report FILE CODE [--kind C|P|A|S] -o DIR [options] (kReportArguments).
int Report(const QStringList& args, const ToolSteps& steps);
// print FILE CODE [report options] --pdf OUT.pdf [--bkd OUT.bkd] (kPrintArguments): the
// run draws through the page engine and writes the PDF as the program's PDF output does.
int Print(const QStringList& args, const ToolSteps& steps);
// play FILE --through-round R [--seed S]
int Play(const QStringList& args, const ToolSteps& steps);

// picks FILE --sheet N|results|blank [--html] [--set ...] (kPickSheetArguments): the pick
// sheet of player N, of the results or the blank one, built as its report run builds it
// (--html as for a page, else as for paper), one line per game and per header field.
int PickSheet(const QStringList& args, const ToolSteps& steps);

extern const char* const kReportArguments;
extern const char* const kPickSheetArguments;
extern const char* const kPlayArguments;
extern const char* const kPrintArguments;

}  // namespace pooltool
