#pragma once
// pooltool's batch command: many command lines run by one start of the tool.
#include <QStringList>
#include <functional>

namespace pooltool {

// batch RUNS.json [--jobs N]: RUNS.json holds a JSON array of command lines, each an array
// of strings (the command and its arguments, as on the command line). Each runs in a process
// of its own, forked from this one once it has started (so the libraries are loaded and
// relocated once, not once a run), N at a time (4). Prints one JSON array, a run's result
// in its place: {"exit": code, "out": its standard output, "err": its standard error}, and
// "signal" when a signal ended it. run runs one command line and gives its exit code.
int Batch(const QStringList& args, const std::function<int(const QStringList&)>& run);

extern const char* const kBatchArguments;

}  // namespace pooltool
