#pragma once
// Helpers shared by every test program: QString printing, temporary folders, the
// settable clock, control lookup by name and screenshots.
#include <QDateTime>
#include <QTableWidget>
#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <ostream>

#include "tests/support/answerer.h"

void PrintTo(const QString& text, std::ostream* os);

namespace testsupport {

// The project's source folder, the build's program folder (bin/) and the build folder.
// Kept out of the compile flags, so that a clone elsewhere reuses the compiled tests.
// A process id no process has (past the largest a system gives out): the writer of what an
// ended process left. A forked child's id could be given out again while a test runs.
constexpr qint64 kEndedProcessId = 2147483646;

QString SourceDir();
QString BinDir();
QString BuildDir();
// The developers' pooltool, for the tests that run it.
QString PoolToolPath();
// The library that drives a built program's windows from a script (tests/support/uidriver.cpp).
QString UiDriverPath();
// The environment of a built program started with a home of its own (HOME, the XDG folders,
// offscreen windows) and driven by the steps of script, its log written to log.
QProcessEnvironment DrivenProgramEnvironment(const QString& home, const QString& script, const QString& log);
// The window driver's script: the steps, a line each.
void WriteDriverSteps(const QString& script, const QStringList& steps);
// The lines of a log a driven program wrote (the window driver's, the file-steps library's),
// empty ones left out.
QStringList LogLines(const QString& log);
// The library that stops a built program at one step of its file work (tests/support/filesteps.cpp).
QString FileStepsPath();
// env with that library loaded (beside any other in LD_PRELOAD): the steps on paths that hold
// match are counted and logged to log (when not ""); at step stop (1 is the first, 0 never) the
// process is killed, or with fail that one step fails and the program goes on.
// Hold: the program waits at the step until the file named by BRACKORA_FILESTEPS_RELEASE exists.
enum class FileStepAction { Kill, Fail, Hold };
QProcessEnvironment WithFileSteps(QProcessEnvironment env, const QString& match, int stop,
                                  FileStepAction action = FileStepAction::Kill, const QString& log = {});
// The steps a log of that library lists, in order: "<step> <path>" (a rename "<from> -> <to>").
QStringList FileStepsLogged(const QString& log);
// The library faketime preloads to set a program's clock; "" where faketime is not installed.
QString FakeTimePath();
// env with the program's clock stopped at the moment ("yyyy-MM-dd hh:mm:ss"): faketime loaded
// beside any other library in LD_PRELOAD, its timers left on the real clock.
QProcessEnvironment WithClockAt(QProcessEnvironment env, const QString& moment);

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// Sets the clock every time-dependent rule reads.
void SetNow(const QDateTime& now);
QDateTime At(const QString& isoDateTime);

// Points the program folder at a folder and lays out the folders of a normal start.
void UseProgramFolder(const QString& folder);

// The shipped report images (data/images) copied into the folder, as the setup package lays
// them out. Plain copies: QFile::copy flushes each file to the disk, a tenth of a second for
// the folder, in every case that needs it.
void CopyShippedImages(const QString& folder);

QByteArray ReadBytes(const QString& path);
// Creates the folders the path needs.
void WriteBytes(const QString& path, const QByteArray& bytes);

// Rewrites template 1's line of the installed template.dat: whether it offers its season's
// results for download (field 7, "Y" or "N") and under which name (field 8, "" for none).
// The shipped templates offer none.
void OfferTemplateOneResults(const char* offered, const char* downloadName);

// The control of that name; the test fails with "no such control" when there is none.
QWidget* Control(QWidget* root, const QString& name);
template <typename T>
T* ControlAs(QWidget* root, const QString& name) {
  return qobject_cast<T*>(Control(root, name));
}
// Clicks a button by name; fails with "disabled" when it cannot be clicked.
void Click(QWidget* root, const QString& name);

// Runs act while dialog->exec() is running, so modal dialogs can be driven.
int DriveModal(class QDialog* dialog, const std::function<void()>& act);

// Runs the command and closes the first modal dialog it opens (with a screenshot of that
// name, when given); the dialog's object name, "" when none opened.
QString ModalOpenedBy(const std::function<void()>& command, const QString& shot = QString());

// Processes events until the condition holds or the time (ms) runs out.
bool WaitFor(const std::function<bool()>& condition, int milliseconds);

// Types a text into a cell of a table (item row and column) as the manager does: the cell's
// editor, the text, Return. False when the editor stayed open (its check refused the text).
bool TypeInCell(QTableWidget* table, int row, int col, const QString& text);

// Grabs the widget to <build>/screenshots/<name>.png and returns the path.
QString Screenshot(QWidget* widget, const QString& name);

// "" when the shown window is fixed: a title and close box only (no minimise or maximise
// box) and a size that cannot change; else what is wrong.
QString FixedWindowFault(const QWidget* window);

}  // namespace testsupport
