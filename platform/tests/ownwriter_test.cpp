// The print control's own file writers, used where no program has installed its safe save:
// a PDF or report document written whole, and a streamed PDF copied into place. Each is made
// to fail at every step of its file work (the file-steps library, in a run of this test
// program of its own): the old file stays as it was, the failure is said, nothing is left.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "platform/printcontrol.h"
#include "tests/support/support.h"

namespace {

using platform::PrintControl;

constexpr char kTargetVariable[] = "BRACKORA_OWN_WRITER_TARGET";
constexpr char kWayVariable[] = "BRACKORA_OWN_WRITER_WAY";

// Run by the test below, in a process of its own: writes a page to the target the way named,
// and prints the control's error number and text.
TEST(PrintControlOwnWriter, DISABLED_WriteOnceForTheTestBelow) {
  const QString target = qEnvironmentVariable(kTargetVariable);
  const QString way = qEnvironmentVariable(kWayVariable);
  ASSERT_FALSE(target.isEmpty());
  PrintControl vp;
  vp.SetStreamedPdf(way == QLatin1String("streamed"));
  vp.StartDoc();
  vp.TextBox(QStringLiteral("One page"), 1440, 1440, 6000, 0, false, false, true);
  vp.EndDoc();
  if (way == QLatin1String("document")) {
    vp.SaveDoc(target);
  } else {
    vp.WritePdf(target);
  }
  std::printf("error %d %s\n", vp.Error(), qPrintable(vp.ErrorDescription()));
}

struct Written {
  QString Out;
  int ExitCode = -1;
};

Written WriteOnce(const QString& target, const QString& way, const QProcessEnvironment& base) {
  QProcessEnvironment env = base;
  env.insert(QLatin1String(kTargetVariable), target);
  env.insert(QLatin1String(kWayVariable), way);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PrintControlOwnWriter.DISABLED_WriteOnceForTheTestBelow")});
  EXPECT_TRUE(process.waitForFinished(30000));
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  const qsizetype at = out.indexOf(QLatin1String("error "));
  return {at < 0 ? out : out.mid(at).section(QLatin1Char('\n'), 0, 0), process.exitCode()};
}

TEST(PrintControlOwnWriter, AWriteFailedAtAnyStepLeavesTheOldFileAndIsSaid) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QByteArray old = "an earlier copy, that a failed write must leave as it is\n";
  for (const char* way : {"whole", "streamed", "document"}) {
    SCOPED_TRACE(way);
    testsupport::TempDir dir;
    const QString target = dir.file(QStringLiteral("report.pdf"));
    testsupport::WriteBytes(target, old);
    const QString log = dir.file(QStringLiteral("steps.log"));
    const Written whole =
        WriteOnce(target, QLatin1String(way),
                  testsupport::WithFileSteps(env, dir.path(), 0, testsupport::FileStepAction::Fail, log));
    ASSERT_EQ(whole.Out, QStringLiteral("error 0 ")) << qPrintable(whole.Out);
    ASSERT_NE(testsupport::ReadBytes(target), old);
    const QStringList steps = testsupport::FileStepsLogged(log);
    ASSERT_FALSE(steps.filter(QStringLiteral("sync ")).isEmpty()) << qPrintable(steps.join('\n'));
    for (int stop = 1; stop <= steps.size(); ++stop) {
      // The sync of the folder's names, once the new file is in place, is the file system's
      // own affair: one that cannot is left as it is.
      if (steps[stop - 1] == QStringLiteral("sync ") + dir.path()) continue;
      SCOPED_TRACE(steps[stop - 1].toStdString());
      testsupport::WriteBytes(target, old);
      const Written failed =
          WriteOnce(target, QLatin1String(way),
                    testsupport::WithFileSteps(env, dir.path(), stop, testsupport::FileStepAction::Fail));
      EXPECT_TRUE(failed.Out.startsWith(QStringLiteral("error %1 ").arg(platform::PRINT_FILE_ACCESS)))
          << qPrintable(failed.Out);
      EXPECT_TRUE(failed.Out.contains(target)) << qPrintable(failed.Out);
      EXPECT_EQ(testsupport::ReadBytes(target), old);
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList({QStringLiteral("report.pdf"), QStringLiteral("steps.log")}));
    }
  }
}

}  // namespace
