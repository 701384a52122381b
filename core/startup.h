#pragma once
// The first half of the pool manager's start-up: command line, run mode, folders,
// pick-file refusal and the template check. The splash window's timer then runs
// ContinueStartup.
#include <QString>

namespace core {

// True when the trimmed start-up command line holds the switch (letter case significant).
bool HasCommandLineSwitch(const QString& switchText);

// Steps 1 to 6 of the start-up: run mode, "LOCAL", folders, quotes, the pick-file
// refusal and the scheduled-run switches (with the start line written to the log).
void ReadCommandLine(const QString& commandLine);

// Step 7: false (after the start-up error) when the template definitions file is missing.
bool CheckTemplateFile();

// The start-up steps after the splash window: settings, custom web sites, FTP transfer
// types, colour tables, then the main window.
void ContinueStartup();

// Joins program arguments into the one command line the rules above read.
QString CommandLineFromArguments(const QStringList& arguments);

// A path as the program's caller meant it: a relative one is made absolute against the
// folder the program was started from, since the programs change to their own folder before
// they open what they were given. A ".." leads where the file system leads it (after a
// linked folder, to the parent of the link's target). "" stays "".
QString PathFromCaller(const QString& path);

// The pool manager's command line from its arguments, a pool file named by a relative path
// made absolute (PathFromCaller); "LOCAL" and the switches are left as they are.
QString CommandLineFromCaller(const QStringList& arguments);

}  // namespace core
