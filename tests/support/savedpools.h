#pragma once
// The net under every test: each pool file a test saves through the windows, a built program
// or the developers' tool is checked with CheckStoredResults when the test ends. The saves
// of a test program that tests no windows (a logic folder's) are not: their fixtures set
// records by hand; the pools of the programs such a test starts are checked.
//
// The writers keep a copy of every file they put in place in one folder per test program,
// named to the processes by BRACKORA_WRITTEN_FILES (core/safefile.h): a program a test starts
// inherits it, and what was saved in a folder the test removed, or in a file it later wrote
// in place, is still there to read.
// A pool file is a file of this system's kind mark, long enough for the pairings record, of
// the current version or of none (an old version's layout is not read here; its upgrade is
// checked where the wizard saves it).
#include <QString>
#include <QStringList>

namespace testsupport {

// Once, before the first test, with the test program's path: makes the folder and names it
// to this process and every program started after.
void StartKeepingSavedFiles(const QString& program);
// Whether this test program's own saves are checked (the net's own test sets it).
void CheckOwnSaves(bool checked);
// At each test's start: what is saved from here on is the test's.
void StartTestSaves();
// At its end: a line for each disagreement in each pool file the test saved ("<path>, save
// 2 of 3: game 34: ..."), none for the saves a test makes disagree for a reason of its own
// (the list in savedpools.cpp). The kept files of the test are dropped.
QStringList EndTestSaves(const QString& suite, const QString& test);

}  // namespace testsupport
