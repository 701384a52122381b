/*
 * Exercises opening a URL, starting a program and reading or setting attribute bits, using real
 * files in a temporary folder and the system shell. For the first, a QObject stands in as Qt's
 * handler for the file scheme and collects the URLs handed on, so the test sees both the outcome
 * and what got through. Qt finds its slot by name, so the class needs Q_OBJECT and the moc output
 * included at the end.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/shell.h"

namespace {

class Recorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed as it
// goes out of scope, so the bytes are on disk for the next call.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(PlatformShell, OpenUrlChecksLocalTargetsFirst) {
  QTemporaryDir dir;
  Recorder recorder;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
  Write(dir.filePath(QStringLiteral("a.htm")), "x");
  const struct {
    const char* name;
    QString path;
    platform::OpenOutcome want;
  } kCases[] = {
      {"file", dir.filePath(QStringLiteral("a.htm")), platform::OpenOutcome::Opened},
      {"folder", dir.path(), platform::OpenOutcome::Opened},
      {"missing file", dir.filePath(QStringLiteral("b.htm")), platform::OpenOutcome::FileNotFound},
      {"missing folder", dir.filePath(QStringLiteral("x/b.htm")), platform::OpenOutcome::PathNotFound},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::OpenUrl(QUrl::fromLocalFile(c.path)), c.want);
  }
  // Two of the four cases exist, so a count of 2 shows that the missing targets never reached the
  // handler.
  EXPECT_EQ(recorder.opened.size(), 2);
  // Must come before the recorder goes out of scope, and lets the next call take the desktop's own
  // route.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // Nothing on the offscreen desktop opens files.
  EXPECT_EQ(platform::OpenUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.htm")))),
            platform::OpenOutcome::NoProgram);
}

TEST(PlatformShell, StartProgramWithWaitGivesTheExitCode) {
  const platform::ProgramStart run =
      platform::StartProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, true);
  EXPECT_TRUE(run.Started);
  EXPECT_GT(run.ProcessId, 0);
  EXPECT_EQ(run.ExitCode, 3);
  const platform::ProgramStart missing = platform::StartProgram(QStringLiteral("/nonexistent/program"), {}, false);
  EXPECT_FALSE(missing.Started);
  EXPECT_FALSE(missing.Error.isEmpty());
}

TEST(PlatformShell, AttributeBits) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("f.txt"));
  Write(file, "x");
  EXPECT_EQ(platform::FileAttributeBits(file), platform::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(platform::FileAttributeBits(dir.filePath(QStringLiteral("none"))), -1);
  EXPECT_EQ(platform::FileAttributeBits(QString()), -1);
  EXPECT_EQ(platform::FileAttributeBits(dir.path()), platform::FILE_ATTRIBUTE_DIRECTORY);
  // The archive bit is accepted but not kept: only the read-only bit reads back.
  ASSERT_TRUE(platform::SetFileAttributeBits(file, platform::FILE_ATTRIBUTE_READONLY | platform::FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(platform::FileAttributeBits(file), platform::FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(QFile::permissions(file) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
  ASSERT_TRUE(platform::SetFileAttributeBits(file, 0));
  EXPECT_EQ(platform::FileAttributeBits(file), platform::FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(platform::SetFileAttributeBits(dir.filePath(QStringLiteral("none")), 1));
}

}  // namespace

#include "shell_test.moc"
