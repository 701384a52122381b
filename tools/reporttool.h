#pragma once
// pooltool's report commands: a report run of a pool read into memory, and random results
// played into a pool.
#include <QStringList>

namespace pooltool {

// report FILE CODE [--kind C|P|A|S] -o DIR [options] (kReportArguments). programPath: the
// tool's own path; the shared data folder is found beside it.
int Report(const QStringList& args, const QString& programPath);
// play FILE --through-round R [--seed S]
int Play(const QStringList& args, const QString& programPath);

extern const char* const kReportArguments;
extern const char* const kPlayArguments;

}  // namespace pooltool
