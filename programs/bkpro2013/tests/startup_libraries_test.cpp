// What the pool manager loads before its first window: the Internet and zip libraries (and
// the thirty libraries they bring) wait for their first use.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/support.h"

TEST(StartupLibraries, PoolManagerStartsWithoutTheInternetAndZipLibraries) {
  const QString program = testsupport::BinDir() + QStringLiteral("/bkpro2013");
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
  QProcess objdump;
  objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), program});
  ASSERT_TRUE(objdump.waitForFinished(60000) && objdump.exitCode() == 0) << "objdump -p could not read the program";
  QStringList needed;
  const QRegularExpression line(QStringLiteral(R"(^\s*NEEDED\s+(\S+)\s*$)"), QRegularExpression::MultilineOption);
  for (auto it = line.globalMatch(QString::fromLocal8Bit(objdump.readAllStandardOutput())); it.hasNext();) {
    needed << it.next().captured(1);
  }
  ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6"))) << needed.join(' ').toStdString();
  for (const char* late : {"libcurl", "libzip"}) {
    SCOPED_TRACE(late);
    EXPECT_FALSE(needed.join(' ').contains(QLatin1String(late))) << needed.join(' ').toStdString();
  }
}
