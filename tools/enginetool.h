#pragma once
// pooltool's commands that only read and score a pool, and the steps every command shares.
// They need Qt Core alone, so the pooltool front runs them without loading the windows'
// libraries (see front.cpp).
#include <QString>
#include <QStringList>

namespace pooltool {

// The tool's own path (argv[0]): the program folder lies beside it.
extern const char* g_argv0;

// The program's folders as an installed program has them beside this tool, the settings'
// defaults and the pool services.
void StartEngine(const char* argv0);
bool StepFailed();
// Starts the engine and opens the pool file; false, having said so, when it cannot be opened.
bool OpenPoolFile(const QString& path);
// Opens the pool file in the engine already started.
bool OpenStartedPool(const QString& path);
// Saves the open pool under path; false, having said so, when it could not be saved.
bool SaveAs(const QString& path);
// The columns of one output row, separated by " | ".
QString Joined(const QStringList& fields);

// Prints how the tool is used and returns the usage exit code (each program its own).
int Usage();
// The command's exit code once everything it printed is out: output that could not be
// written (a full disk, a closed stream) fails a run that had succeeded.
int EndOutput(int code);

// dump FILE [--record setup|pairings|report|player N]
int Dump(const QStringList& args);
// standings FILE [--kind C|P|S|A] [--player N]
int Standings(const QStringList& args);
// scenarios FILE [--max N]
int Scenarios(const QStringList& args);

}  // namespace pooltool
