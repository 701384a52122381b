#pragma once
// The scheduler's state in a temporary program folder with its data folder, and the
// readers of what it logged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/codec.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"
#include "tests/support/support.h"

namespace schedulertest {

// The modification time of the first schedule file a test writes.
inline const QDateTime kFileTime = QDateTime(QDate(2013, 3, 1), QTime(9, 0));

// A header line as the pool manager writes it, its fields replaceable.
struct Header {
  QString Enabled = QStringLiteral("True");
  QString Time = QStringLiteral("2:30 PM");
  QString Between = QStringLiteral("False");
  QString Days = QStringLiteral("YYYYYYY");
  QString From = QStringLiteral("12:00 AM");
  QString To = QStringLiteral("12:00 PM");
  QString Command = QStringLiteral("/opt/bk/bkpro2013 -S* -SS*");
  QString Line() const {
    return QStringList{Enabled, Time, QStringLiteral("False"), QStringLiteral("D"), QStringLiteral("2"), From, To,
                       Between, Days, Command}
        .join(QLatin1Char(','));
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { scheduler::state() = scheduler::State{}; }

  // A fresh scheduler in the same folders (for each case of a table).
  void Reset() {
    scheduler::state() = scheduler::State{};
    scheduler::state().ProgramFolder = dir.path();
    scheduler::state().ScheduleDataFolder = Data();
    QDir().mkpath(Data());
  }

  QString Data() const { return dir.file(QStringLiteral("data")); }
  QString DataFile(const QString& name) const { return Data() + QLatin1Char('/') + name; }

  // The command line as the program gets it; debug logging follows "-D" as at start-up.
  void Switches(const QString& line) {
    scheduler::ReadSchedulerCommandLine(line);
    scheduler::state().DebugLogging = scheduler::IsSwitch(QStringLiteral("-D"));
  }

  // Writes schedule.dat with the header line, modified `later` seconds after kFileTime.
  void WriteSchedule(const QString& line, int later = 0) {
    const QString path = DataFile(QStringLiteral("schedule.dat"));
    testsupport::WriteBytes(path, core::ToAnsi(line) + "\r\n/pools/a.bk\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(kFileTime.addSecs(later), QFileDevice::FileModificationTime));
  }

  // The lines of a log file without their time stamps (each stamp checked).
  static QStringList LogLines(const QString& path) {
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM) - "));
    QStringList lines = core::FromAnsi(testsupport::ReadBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) line.remove(stamp);
    return lines;
  }
  QStringList ScheduleLog() const { return LogLines(DataFile(QStringLiteral("schedulelog.txt"))); }
  QStringList ErrorLog() const { return LogLines(DataFile(QStringLiteral("scheduleerr.txt"))); }

  testsupport::TempDir dir;
};

}  // namespace schedulertest
