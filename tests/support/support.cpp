/*
 * Builds the surroundings a test runs in, drives Qt widgets from inside the test's own process,
 * and prepares the environment of programs started as separate processes. Widget helpers find
 * their target through Control, which records a test failure and returns null when nothing
 * matches, so callers stop quietly on null. The modal helpers set a timer before they enter a
 * blocking call, because only the dialog's nested event loop can then run code. For a separate
 * program, DrivenProgramEnvironment comes first and WithFileSteps or WithClockAt extend its
 * result, since the first sets LD_PRELOAD outright and the others append to it.
 */
#include "tests/support/support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPixmap>
#include <QTimer>
#include <filesystem>

#include "core/clock.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/state.h"

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

TempDir::TempDir() { EXPECT_TRUE(dir_.isValid()); }

void SetNow(const QDateTime& now) {
  // The lambda keeps its own copy of the moment, so the clock stands still until it is set again.
  core::SetClock([now] { return now; });
}

QDateTime At(const QString& isoDateTime) { return QDateTime::fromString(isoDateTime, Qt::ISODate); }

void UseProgramFolder(const QString& folder) {
  QDir().mkpath(folder);
  core::state().ProgramFolder = folder;
  core::InitAppFolders();
}

void CopyShippedImages(const QString& folder) {
  QDir().mkpath(folder);
  const QDir shipped(SourceDir() + QStringLiteral("/data/images"));
  for (const QString& name : shipped.entryList(QDir::Files)) {
    // The error_code overload reports instead of throwing. Without an overwrite option, a file
    // already present in the folder counts as an error, so each folder can be filled only once.
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(shipped.filePath(name)).toStdString(),
                               QFile::encodeName(folder + QLatin1Char('/') + name).toStdString(), error);
    EXPECT_FALSE(error) << name.toStdString() << ": " << error.message();
  }
}

// Splitting and joining on the same CRLF leaves the other lines as they were. The prefix includes
// the semicolon, so "1;..." matches and "10;..." does not. Indexes 6 and 7 count from zero, so the
// line must hold at least eight fields: "1;a;b;c;d;e;N;" splits into exactly eight, the last one
// empty.
void OfferTemplateOneResults(const char* offered, const char* downloadName) {
  const QString path = core::AppFilePath(core::FILE_TEMPLATES);
  QStringList lines = core::FromAnsi(ReadBytes(path)).split(QStringLiteral("\r\n"));
  for (QString& line : lines) {
    if (!line.startsWith(QLatin1String("1;"))) continue;
    QStringList fields = line.split(QLatin1Char(';'));
    fields[6] = QString::fromLatin1(offered);
    fields[7] = QString::fromLatin1(downloadName);
    line = fields.join(QLatin1Char(';'));
  }
  WriteBytes(path, core::ToAnsi(lines.join(QStringLiteral("\r\n"))));
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives the same empty result as an empty file; LogLines relies on
  // this to return no lines for a log not yet written.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failed ASSERT leaves only this function: the test is marked failed, but the caller carries
  // on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QWidget* Control(QWidget* root, const QString& name) {
  // findChild searches descendants only, so the root has to be compared separately.
  if (root->objectName() == name) return root;
  QWidget* found = root->findChild<QWidget*>(name);
  if (!found) ADD_FAILURE() << "no such control: " << name.toStdString();
  return found;
}

void Click(QWidget* root, const QString& name) {
  auto* button = qobject_cast<QAbstractButton*>(Control(root, name));
  if (!button) return;
  if (!button->isEnabled()) {
    ADD_FAILURE() << "disabled: " << name.toStdString();
    return;
  }
  button->click();
}

int DriveModal(QDialog* dialog, const std::function<void()>& act) {
  // The zero timer cannot fire until exec() runs its loop. Afterwards the dialog is rejected only
  // if act left it open; otherwise exec() would never return, while a result act already chose is
  // kept.
  QTimer::singleShot(0, dialog, [dialog, act] {
    act();
    if (dialog->isVisible()) dialog->reject();
  });
  return dialog->exec();
}

QString ModalOpenedBy(const std::function<void()>& command, const QString& shot) {
  QString opened;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Once a name is recorded, later ticks do nothing, so the command must not open a second
    // dialog that waits for an answer.
    if (!modal || !opened.isEmpty()) return;
    opened = modal->objectName();
    if (!shot.isEmpty()) Screenshot(modal, shot);
    modal->reject();
  });
  poll.start();
  command();
  return opened;
}

// The condition is tested before the time, so it gets at least one try even with 0 ms. With 50, a
// pass at 50 ms elapsed still continues and one at 51 gives up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

bool TypeInCell(QTableWidget* table, int row, int col, const QString& text) {
  table->setFocus();
  table->setCurrentCell(row, col);
  table->editItem(table->item(row, col));
  // The view deletes a finished editor on its own; the QPointer then turns null instead of
  // dangling, and the last line counts that as closed.
  QPointer<QLineEdit> editor;
  for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>()) {
    // An editor from an earlier edit can remain a hidden child until its deferred deletion, so
    // only a visible one is taken.
    if (open->isVisible()) editor = open;
  }
  if (!editor) {
    ADD_FAILURE() << "no editor at " << row << "," << col;
    return false;
  }
  editor->setText(text);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  // The view commits an edit after the editor has seen its key; a closed editor is hidden.
  QApplication::processEvents();
  return !editor || !editor->isVisible();
}

QString FixedWindowFault(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  QStringList faults;
  if (!(flags & Qt::CustomizeWindowHint)) faults << QStringLiteral("the desktop chooses its boxes");
  if (!(flags & Qt::WindowCloseButtonHint)) faults << QStringLiteral("no close box");
  if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) faults << QStringLiteral("a minimise or maximise box");
  // Equal minimum and maximum sizes pin the window: 400x300 for both passes, while a maximum of
  // 401x300 is a fault.
  if (window->minimumSize() != window->maximumSize()) faults << QStringLiteral("a size that can change");
  return faults.join(QStringLiteral(", "));
}

QString Screenshot(QWidget* widget, const QString& name) {
  const QString folder = testsupport::BuildDir() + "/screenshots";
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  widget->grab().save(path);
  return path;
}

QProcessEnvironment DrivenProgramEnvironment(const QString& home, const QString& script, const QString& log) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const struct {
    const char* Name;
    QString Value;
  } kEnv[] = {{"HOME", home},
              {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
              {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
              {"XDG_RUNTIME_DIR", home},
              {"QT_QPA_PLATFORM", QStringLiteral("offscreen")},
              {"LD_PRELOAD", UiDriverPath()},
              // A sanitized build's runtime would refuse a library loaded before it.
              {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0")},
              {"BRACKORA_UI_SCRIPT", script},
              {"BRACKORA_UI_LOG", log}};
  // insert replaces inherited values, including any LD_PRELOAD. ASAN_OPTIONS alone keeps its
  // inherited text, with the extra option appended after a colon.
  for (const auto& e : kEnv) env.insert(QString::fromLatin1(e.Name), e.Value);
  return env;
}

QProcessEnvironment WithFileSteps(QProcessEnvironment env, const QString& match, int stop, FileStepAction action,
                                  const QString& log) {
  const QString before = env.value(QStringLiteral("LD_PRELOAD"));
  // The loader accepts a space-separated list, so "/a.so" becomes "/a.so /b.so" and both libraries
  // load.
  env.insert(QStringLiteral("LD_PRELOAD"), before.isEmpty() ? FileStepsPath() : before + QLatin1Char(' ') + FileStepsPath());
  env.insert(QStringLiteral("BRACKORA_FILESTEPS_MATCH"), match);
  // The steps counted are the program's own: the copies kept for the saved-pool check
  // (tests/support/savedpools.h) would add steps of their own to stop at.
  env.remove(QStringLiteral("BRACKORA_WRITTEN_FILES"));
  env.insert(QStringLiteral("BRACKORA_FILESTEPS_STOP"), QString::number(stop));
  env.insert(QStringLiteral("BRACKORA_FILESTEPS_ACTION"), action == FileStepAction::Kill   ? QStringLiteral("kill")
                                                          : action == FileStepAction::Fail ? QStringLiteral("fail")
                                                                                           : QStringLiteral("hold"));
  if (log.isEmpty()) {
    // Removed rather than left alone, so that a log path inherited from the caller's environment
    // is not written to.
    env.remove(QStringLiteral("BRACKORA_FILESTEPS_LOG"));
  } else {
    env.insert(QStringLiteral("BRACKORA_FILESTEPS_LOG"), log);
  }
  return env;
}

void WriteDriverSteps(const QString& script, const QStringList& steps) {
  // The driver reads one step per line, so a step must not contain a line break itself.
  WriteBytes(script, steps.join(QLatin1Char('\n')).toUtf8());
}

QStringList LogLines(const QString& log) {
  return QString::fromUtf8(ReadBytes(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString FakeTimePath() {
  const QString library = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
  return QFile::exists(library) ? library : QString();
}

QProcessEnvironment WithClockAt(QProcessEnvironment env, const QString& moment) {
  const QString before = env.value(QStringLiteral("LD_PRELOAD"));
  // Where faketime is not installed this adds no library and the program runs on the real clock,
  // so a test that depends on the moment must check FakeTimePath first.
  env.insert(QStringLiteral("LD_PRELOAD"), before.isEmpty() ? FakeTimePath() : before + QLatin1Char(' ') + FakeTimePath());
  env.insert(QStringLiteral("FAKETIME"), moment);
  env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
  return env;
}

QStringList FileStepsLogged(const QString& log) {
  QStringList steps;
  for (const QString& line : LogLines(log)) {
    // Drops the first space-separated field and keeps the rest whole, spaces included: "7 rename a
    // -> b" gives "rename a -> b".
    steps << line.section(QLatin1Char(' '), 1);
  }
  return steps;
}

}  // namespace testsupport
