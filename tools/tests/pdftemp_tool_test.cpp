// pooltool's PDFs leave nothing in the system's temporary folder: the copy a report is painted
// into goes when the run ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/support.h"

// Each run of pooltool gets a private, empty temporary folder through its environment, so whatever
// file is found there afterwards was left by these runs and not by another program.
TEST(PdfTemporaryCopy, APrintedOrReportedPdfLeavesNoCopyInTheTemporaryFolder) {
  testsupport::TempDir dir;
  const QString pool = dir.file(QStringLiteral("office.bk"));
  const QString temp = dir.file(QStringLiteral("tmp"));
  QDir().mkpath(temp);
  // The checks in here are not fatal: after a failed run the test goes on, and later checks may
  // fail because of it.
  const auto run = [&](const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt takes its temporary folder from TMPDIR on Unix.
    env.insert(QStringLiteral("TMPDIR"), temp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    process.setProcessEnvironment(env);
    process.start(testsupport::PoolToolPath(), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << args.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
  };
  run({QStringLiteral("new"), pool, QStringLiteral("--name"), QStringLiteral("Office Pool")});
  run({QStringLiteral("add-players"), pool, QStringLiteral("3")});
  const struct {
    const char* Name;
    QStringList Args;
    QString Pdf;
  } kCases[] = {
      {"print --pdf", {"print", pool, "ST", "--pdf", dir.file("printed.pdf")}, dir.file("printed.pdf")},
      {"report --mode pdf", {"report", pool, "ST", "-o", dir.file("report"), "--mode", "pdf"},
       dir.file("report/currentstandings.pdf")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    run(c.Args);
    // The size of a missing file is 0, so this fails for an absent PDF as well as an empty one.
    EXPECT_TRUE(QFileInfo(c.Pdf).size() > 0);
    // Hidden is needed to list dot-files too; subfolders are not looked at. The folder is not
    // emptied between cases, so a file left by an earlier run fails here as well.
    EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
  }
}
