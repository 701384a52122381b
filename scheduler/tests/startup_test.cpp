// The scheduler's command line, folders, running-check file and one-instance rule.
#include <QLockFile>
#include <QStandardPaths>

#include "core/paths.h"
#include "core/state.h"
#include "tests/support/schedulerfixture.h"

namespace {

class StartupTest : public schedulertest::SchedulerTest {
 protected:
  // Gives raw bytes, so a comparison also covers the CR LF that ends the answer.
  QByteArray CheckFile() const { return testsupport::ReadBytes(DataFile(QStringLiteral("amirunning.dat"))); }
};

// A switch counts wherever its exact text occurs, not only as a word of its own: "-SV" contains
// "-S" but not "-V", while "-D-V" contains both.
TEST_F(StartupTest, SwitchesAreFoundAnywhereInExactCaseAfterLocalIsRemoved) {
  const struct {
    const char* line;
    bool local;
    QStringList on;
    QStringList off;
  } kCases[] = {
      {"-R LOCAL", true, {"-R"}, {"LOCAL", "-D"}},
      {"local -R", false, {"-R"}, {"-D"}},
      {"-SV", false, {"-S"}, {"-V"}},
      {"-D-V", false, {"-D", "-V"}, {"-S"}},
      // "LOCAL" goes first, so what it split becomes one switch.
      {"-LOCALF", true, {"-F"}, {}},
      {"-d -v", false, {}, {"-D", "-V"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    scheduler::ReadSchedulerCommandLine(QString::fromLatin1(c.line));
    // No Reset runs between rows, so each call must also replace what the row before left: the
    // second row has to turn LocalMode off again.
    EXPECT_EQ(scheduler::state().LocalMode, c.local);
    for (const QString& on : c.on) EXPECT_TRUE(scheduler::IsSwitch(on)) << on.toStdString();
    for (const QString& off : c.off) EXPECT_FALSE(scheduler::IsSwitch(off)) << off.toStdString();
  }
}

TEST_F(StartupTest, DataFolderIsThePoolManagersSchedulerFolder) {
  scheduler::ReadSchedulerCommandLine(QStringLiteral("-V"));
  scheduler::InitScheduleFolders();
  // The pool manager computes the folder in which it looks for schedule.dat the same way.
  core::state().ProgramFolder = dir.path();
  core::InitAppFolders();
  EXPECT_EQ(scheduler::state().ScheduleDataFolder, core::state().ScheduleDataFolder);
  EXPECT_EQ(scheduler::state().ScheduleDataFolder,
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                "/Quillmark/Brackora Scheduler/2013");
  EXPECT_TRUE(QFileInfo(scheduler::state().ScheduleDataFolder).isDir());

  scheduler::ReadSchedulerCommandLine(QStringLiteral("LOCAL"));
  scheduler::InitScheduleFolders();
  EXPECT_EQ(scheduler::state().ScheduleDataFolder, dir.path() + "/UserAppData");
  // In local mode the folder is only named, not created, so a caller that writes there needs it to
  // exist already.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/UserAppData"));
  EXPECT_EQ(scheduler::ScheduleFilePath(1), dir.path() + "/UserAppData/schedule.dat");
  EXPECT_EQ(scheduler::ScheduleFilePath(2), dir.path() + "/UserAppData/amirunning.dat");
  EXPECT_EQ(scheduler::ScheduleFilePath(3), dir.path() + "/UserAppData/scheduleerr.txt");
  EXPECT_EQ(scheduler::ScheduleFilePath(4), QString());
}

TEST_F(StartupTest, DataFolderThatCannotBeMadeIsLoggedBesideTheProgram) {
  // A file in the place of the maker's folder.
  const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // WriteBytes needs the name free, so a folder left there by an earlier run goes first, with all
  // it contains.
  QDir(appData + "/Quillmark").removeRecursively();
  testsupport::WriteBytes(appData + "/Quillmark", "");
  scheduler::ReadSchedulerCommandLine(QString());
  scheduler::InitScheduleFolders();
  EXPECT_EQ(scheduler::state().ScheduleDataFolder, dir.path());
  EXPECT_EQ(LogLines(dir.file(QStringLiteral("scheduleerr.txt"))),
            QStringList{"The following error occurred in Scheduler.Global:GetWinFolder: 75 - Path/File access error (" +
                        appData + "/Quillmark)"});
  // The checks above do not end the test when they fail, so the blocking file is removed in either
  // case and later calls can make the folder again.
  QFile::remove(appData + "/Quillmark");
}

TEST_F(StartupTest, CheckFileIsReplacedWholeNeverAppended) {
  // The old content is longer than either answer, so overwriting in place without truncating would
  // leave a tail and fail.
  testsupport::WriteBytes(DataFile(QStringLiteral("amirunning.dat")), "Y\r\nY\r\nstale\r\n");
  scheduler::AmIRunning(QStringLiteral("N"));
  EXPECT_EQ(CheckFile(), "N\r\n");
  scheduler::AmIRunning(QStringLiteral("Y"));
  EXPECT_EQ(CheckFile(), "Y\r\n");
  EXPECT_FALSE(QFile::exists(DataFile(QStringLiteral("amirunning.dat.tmp"))));
  EXPECT_FALSE(QFile::exists(DataFile(QStringLiteral("schedulelog.txt"))));
}

TEST_F(StartupTest, CheckFileThatCannotBeWrittenIsLogged) {
  // A folder where the temporary file should go.
  QDir().mkpath(DataFile(QStringLiteral("amirunning.dat.tmp")));
  scheduler::AmIRunning(QStringLiteral("N"));
  const QStringList errors = ErrorLog();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("The following error occurred in Scheduler.modScheduleFiles:AmIRunning: "))
      << errors[0].toStdString();
  EXPECT_FALSE(scheduler::state().ClosingFlag);
}

TEST_F(StartupTest, RunningCheckAndOneInstance) {
  const struct {
    const char* name;
    const char* line;
    bool otherRunning;
    bool goesOn;
    QByteArray answer;  // "" for no check file
  } kCases[] = {
      {"probe, none running", "-R", false, false, "N\r\n"},
      {"probe, one running", "-R", true, false, "Y\r\n"},
      {"second instance", "-V", true, false, ""},
      {"first instance", "-V", false, true, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Without this, the answer of the row before would still be there for the rows that expect
    // none.
    QFile::remove(dir.file(QStringLiteral("UserAppData/amirunning.dat")));
    scheduler::ReadSchedulerCommandLine(QString::fromLatin1(c.line) + " LOCAL");
    // With the folder cleared and InitScheduleFolders not called here, the check file can only
    // land in UserAppData if ClaimInstance sets the folder itself.
    scheduler::state().ScheduleDataFolder.clear();
    // Local mode does not create this folder, and QLockFile cannot create its file in a folder
    // that is missing.
    QDir().mkpath(dir.file(QStringLiteral("UserAppData")));
    // Declared inside the loop, so its destructor gives the lock back before the next row begins.
    QLockFile other(dir.file(QStringLiteral("UserAppData/bks2013.lock")));
    if (c.otherRunning) { ASSERT_TRUE(other.tryLock(0)); }
    EXPECT_EQ(scheduler::ClaimInstance(), c.goesOn);
    // A missing file reads as empty bytes, so this also checks that ordinary starts write no
    // answer.
    EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("UserAppData/amirunning.dat"))), c.answer);
    EXPECT_EQ(scheduler::state().InstanceLock != nullptr, c.goesOn);
    // Only a run that goes on keeps the lock.
    scheduler::state().InstanceLock.reset();
    QLockFile after(dir.file(QStringLiteral("UserAppData/bks2013.lock")));
    // For the probe the lock must be free already, because InstanceLock was empty; for the first
    // instance the reset above frees it. Where another holder exists it still has the lock, so the
    // row is skipped.
    if (!c.otherRunning) { EXPECT_TRUE(after.tryLock(0)); }
  }
}

}  // namespace
