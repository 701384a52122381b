// pooltool's commands that open a pool as the program does read the organiser's settings as
// the program's start reads them: a settings file an earlier failed write left emptied or cut
// short is set aside with the program's word, and the command does its work on the defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/registry.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

TEST(SettingsToolTest, ADamagedSettingsFileIsSetAsideWithAWordAndTheReportIsMade) {
  testsupport::TempDir dir;
  const QString pool = dir.file(QStringLiteral("office.bk"));
  ASSERT_EQ(tooltest::Pooltool({QStringLiteral("new"), pool}).exitCode, 0);
  const QString settings = platform::KeyStoreFile(platform::HKEY_CURRENT_USER);
  const QString aside = settings + QStringLiteral(".damaged");
  const struct {
    const char* name;
    QByteArray bytes;
  } kCases[] = {{"emptied", ""},
                {"cut inside a value", "; Quillmark key store\n\n[Software\\Quillmark\\Brackora Pro 2013\\Settings]\n\"First Time\"=\"N"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(QFileInfo(settings).path()).removeRecursively();
    testsupport::WriteBytes(settings, c.bytes);
    const tooltest::ToolRun run = tooltest::Pooltool(
        {QStringLiteral("report"), pool, QStringLiteral("ST"), QStringLiteral("-o"), dir.file(QStringLiteral("out"))});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE((run.out + run.err).contains(settings + QStringLiteral(" is not as the program wrote it, so it was set aside as ") +
                                             aside + QStringLiteral(" and not used.  The settings start again from their "
                                                                    "defaults.")))
        << qPrintable(run.out + run.err);
    EXPECT_EQ(testsupport::ReadBytes(aside), c.bytes);
    EXPECT_FALSE(QFileInfo::exists(settings));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("out/currentstandings.html"))));
  }
}

}  // namespace
