// The pool manager's command line read against the caller's folder: only a pool file's
// relative path changes; "LOCAL" and the switches stay as they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/startup.h"
#include "tests/support/support.h"

TEST(CallerPath, ARelativePoolPathIsMadeAbsoluteAndNothingElseChanges) {
  testsupport::TempDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const QString here = QDir::currentPath();
  ASSERT_TRUE(QDir().mkpath(here + "/far/inner"));
  ASSERT_TRUE(QFile::link(here + "/far/inner", here + "/lnk"));
  const struct {
    const char* Name;
    QStringList Arguments;
    QString Line;
  } kCases[] = {
      {"nothing", {}, QString()},
      {"a relative path", {"pools/office.bk"}, here + "/pools/office.bk"},
      {"a path up and down", {"../x/./office.bk"}, QDir::cleanPath(here + "/../x/office.bk")},
      // ".." after a link is the parent of its target; after a folder that is not there the
      // path stays for the open to refuse, as the kernel refuses it.
      {"up from a linked folder", {"lnk/../x/office.bk"}, here + "/far/x/office.bk"},
      {"up from a folder that is not there", {"gone/../office.bk"}, here + "/gone/../office.bk"},
      {"an absolute path", {"/p/office.bk"}, "/p/office.bk"},
      {"a path with a blank, unquoted", {"my", "pool.bk"}, here + "/my pool.bk"},
      {"a quoted path", {"\"my pool.bk\""}, here + "/my pool.bk"},
      {"LOCAL", {"LOCAL"}, "LOCAL"},
      {"a scheduled run", {"-S*", "-SS*", "-LD*", "LOCAL"}, "-S* -SS* -LD* LOCAL"},
      {"a switch alone", {"-SS*"}, "-SS*"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(core::CommandLineFromCaller(c.Arguments), c.Line);
  }
  QDir::setCurrent(before);
}
