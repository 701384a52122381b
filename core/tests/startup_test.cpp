/*
 * Checks the start-up rules through the program's shared state: a command line goes into
 * ReadCommandLine, and the result is read back from core::state(), from the messages answerer()
 * recorded and from the schedule log on disk. Both tables give each row a fresh state and its own
 * temporary program folder, so no row depends on the one before. The last test runs the template
 * check twice on one folder, first without the file and then with it.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/paths.h"
#include "core/startup.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

const QString kPickRefusal = QStringLiteral(
    "You cannot directly load Brackora Pro 2013 Remote picks files through the command line.\n\nPlease use the "
    "Load Player Picks option under the Remote menu item.");

}  // namespace

// LOCAL counts only in capitals, as the last word, and alone or after switches. Beside a file name
// it stays part of the text, and before another switch it is dropped without effect. -SS* means
// silent only when -S* is there too.
TEST(CommandLine, RulesOfTheStartUp) {
  const struct {
    const char* name;
    QString line;
    bool local;
    int mode;
    // What ReadCommandLine leaves in StartupCommandLine. A leading quote costs the text its first
    // and last characters, so "/p/pool.bk without the closing quote comes out as /p/pool.b.
    QString remaining;
    bool refused;
  } kCases[] = {
      {"LOCAL alone", "LOCAL", true, core::RUN_NORMAL, "", false},
      {"LOCAL with a file", "LOCAL x.bk", false, core::RUN_NORMAL, "LOCAL x.bk", false},
      {"quoted path", "\"/p/my pool.bk\"", false, core::RUN_NORMAL, "/p/my pool.bk", false},
      {"unclosed quote loses the last character", "\"/p/pool.bk", false, core::RUN_NORMAL, "/p/pool.b", false},
      {"pick file refused", "/p/x.BKP", false, core::RUN_NORMAL, "", true},
      {"three characters never refused", "bkp", false, core::RUN_NORMAL, "bkp", false},
      {"watch", "-S*", false, core::RUN_SCHEDULE_WATCH, "", false},
      {"silent", "-S* -SS*", false, core::RUN_SCHEDULE_SILENT, "", false},
      {"test wording", "-S* -ST*", false, core::RUN_SCHEDULE_WATCH, "", false},
      {"watched", "-S* -SW*", false, core::RUN_SCHEDULE_WATCH, "", false},
      {"silent switch alone", "-SS*", false, core::RUN_NORMAL, "-SS*", false},
      {"lower case not recognised", "-s* -ss*", false, core::RUN_NORMAL, "-s* -ss*", false},
      {"scheduled run of a portable installation", "-S* -SS* LOCAL", true, core::RUN_SCHEDULE_SILENT, "", false},
      {"portable watched run", "-S* -SW* -LD* LOCAL", true, core::RUN_SCHEDULE_WATCH, "", false},
      {"LOCAL after a file", "x.bk LOCAL", false, core::RUN_NORMAL, "x.bk LOCAL", false},
      {"LOCAL not last", "-S* LOCAL -SS*", false, core::RUN_SCHEDULE_SILENT, "", false},
      {"lower-case local with a run", "-S* -SS* local", false, core::RUN_SCHEDULE_SILENT, "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // Must come before ProgramFolder is set, since it replaces the whole state.
    core::state() = core::State{};
    core::state().ProgramFolder = dir.path();
    answerer().Clear();
    core::ReadCommandLine(c.line);
    EXPECT_EQ(core::state().LocalMode, c.local);
    EXPECT_EQ(core::state().RunMode, c.mode);
    EXPECT_EQ(core::state().StartupCommandLine, c.remaining);
    // Checked both ways: rows not marked as refused must not show the message.
    EXPECT_EQ(answerer().Showed(kPickRefusal), c.refused);
  }
}

TEST(CommandLine, ScheduledStartLines) {
  const struct {
    QString line;
    // Test and watch runs share one RunMode in the table above; here the log line tells them
    // apart.
    const char* start;
  } kCases[] = {
      {"-S* -SS*", "Brackora Pro has been triggered in Schedule Silent mode."},
      {"-S* -ST*", "Brackora Pro has been triggered in Schedule Test mode."},
      {"-S*", "Brackora Pro has been triggered in Schedule Watch mode."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    testsupport::TempDir dir;
    core::state() = core::State{};
    core::state().ProgramFolder = dir.path();
    core::ReadCommandLine(c.line);
    const QByteArray log = testsupport::ReadBytes(core::ScheduleLogPath());
    // Only the end is compared, so whatever stands before " - " is left open.
    EXPECT_TRUE(log.endsWith(QByteArray(" - ") + c.start + "\r\n")) << log.toStdString();
  }
}

TEST(CommandLine, MissingTemplateFileEndsTheStartUp) {
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  EXPECT_FALSE(core::CheckTemplateFile());
  EXPECT_TRUE(answerer().Showed(QStringLiteral(
      "The templates definition file was not found so the program cannot continue.\r\n\r\nPlease re-install Brackora Pro.")));
  QDir().mkpath(core::state().SharedDataFolder);
  // A single version line is enough for the check to pass.
  testsupport::WriteBytes(core::AppFilePath(core::FILE_TEMPLATES), "2013.01.00\r\n");
  EXPECT_TRUE(core::CheckTemplateFile());
}
