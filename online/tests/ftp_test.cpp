// The FTP client against an FTP server on loopback (plain, and offering TLS): one login
// and one folder change for a run of files, folder creation, chunked and whole puts with
// their transfer types, downloads, deletes and the failures' reports.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "online/ftp.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace online_test {
namespace {

using testsupport::answerer;

// Sends uploads, downloads and deletes through the FTP client to a server on loopback and judges
// each by its reply code, the server's command log, the bytes under the server's root and the
// boxes shown. The fixture's SetUp starts the server and points the pool's FTP port at it before a
// test makes its first request. The TLS fixture replaces only that start step, so both kinds of
// session run through the same helpers. A test that starts a second server begins again with an
// empty command log.
const QString kUser = QStringLiteral("poolftp");
const QString kFtpPassword = QStringLiteral("ftp-Secret1");

// Records what the status window would show.
class RecordingView : public online::StatusView {
 public:
  QString StatusText() const override { return status_; }
  // Keeps the newest text for StatusText to hand back, and the whole history for the tests.
  void SetStatus(const QString& text) override {
    status_ = text;
    statuses.push_back(text);
  }
  void SetOverall(const QString& text) override { overall.push_back(text); }
  void SetProgressRange(qint64 maximum) override { ranges.push_back(maximum); }
  void SetProgress(qint64 value) override {
    // Zero is left out, so putting the bar back to its start adds nothing and the list holds only
    // real advances.
    if (value > 0) progress.push_back(value);
  }
  void SetOverallRange(int) override {}
  void SetOverallValue(int value) override { overallValues.push_back(value); }
  void ProcessEvents() override {}

  std::vector<QString> statuses, overall;
  std::vector<qint64> ranges, progress;
  std::vector<int> overallValues;

 private:
  QString status_;
};

class FtpTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    StartPeer();
    SetPool(u"FTPBKHoster", QStringLiteral("N"));
    // Only these four extensions count as binary in this fixture, so .htm and names without an
    // extension fall to ASCII. The blank line and the uneven spacing after commas have to be
    // tolerated by the loader. The file must be written before the load on the next line.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), ".gif, .jpg\r\n\r\n.png,.pdf\r\n");
    online::LoadFtpTransferTypes();
    online::Windows w;
    // Server replies that would open a window are collected in the fixture, so a test can tell
    // them from the message boxes the answerer records.
    w.ShowInetError = [this](const QString& text) { serverTexts_ << text; };
    online::SetWindows(w);
  }
  // The view is a local of the test body and is already destroyed here, so the client must not
  // keep its pointer.
  void TearDown() override { online::SetStatusView(nullptr); }
  // Virtual so that the TLS fixture can start its own kind of server from the same SetUp. A test
  // may call it again to get a fresh server, and then the port has to be set anew. A name passed
  // as refuse makes the server turn down that file.
  virtual void StartPeer(const QString& refuse = QString()) {
    peer_ = std::make_unique<testsupport::FtpPeer>(kUser, kFtpPassword, false, refuse);
    ASSERT_TRUE(peer_->Started());
    UsePort(peer_->Port());
  }
  // The setting holds a signed 16-bit number, so a port above 32767 is stored by its bits: 50000
  // is kept as -15536 and has to be read back as unsigned.
  void UsePort(int port) { pool::state().Setup.SetInt(u"FTPPort", qint16(quint16(port))); }
  QString Local(const QString& name, const QByteArray& bytes) {
    const QString path = File(name);
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  // By default the file goes in chunks of 2048 bytes under mode C with the right password; a test
  // overrides only what it is about. For a download, local is the target path and remote the name
  // on the server.
  QString Request(int op, const QString& folder, const QString& local, const QString& remote = QString(),
                  const QString& mode = QStringLiteral("C"), const QString& password = kFtpPassword) {
    return online::InternetRequest(op, false, QStringLiteral("FTP"), folder, QString(), mode, local, remote, 2048, 1,
                                   kUser, password, QStringLiteral("127.0.0.1"));
  }
  // The transfer type in force for the last such command.
  QString TypeBefore(const QString& command) const {
    const QStringList c = peer_->Commands();
    // Walks back from the last such command to the nearest TYPE before it, since a transfer type
    // stays in force until the next one. A command that was never sent gives index -1, so the loop
    // is skipped and the result is empty.
    for (qsizetype i = c.lastIndexOf(command); i >= 0; --i) {
      if (c[i].startsWith(QLatin1String("TYPE "))) return c[i];
    }
    return QString();
  }
  // Matches whole log entries, not beginnings: "STOR a.htm" needs its file name, while a bare
  // "PASS" matches because the log holds that command without the password.
  int Count(const QString& command) const { return int(peer_->Commands().count(command)); }
  QByteArray Remote(const QString& path) const { return testsupport::ReadBytes(peer_->Root() + QLatin1Char('/') + path); }

  std::unique_ptr<testsupport::FtpPeer> peer_;
  QStringList serverTexts_;
};

TEST_F(FtpTest, ARunOfFilesInTwoFoldersLogsInAndChangesFolderOnce) {
  // The folder exists beforehand, so the single CWD succeeds and no folder has to be created.
  QDir().mkpath(peer_->Root() + QStringLiteral("/site/pool"));
  Local(QStringLiteral("one/a.htm"), "page a");
  Local(QStringLiteral("one/b.htm"), "page b");
  Local(QStringLiteral("one/skip.txt"), "not matched");
  Local(QStringLiteral("two/c.gif"), QByteArray(300, '\x01'));
  // One request can carry several patterns, parted by a vertical bar, and they may point into
  // different local folders.
  const QString filePatterns = File(QStringLiteral("one/*.htm")) + QLatin1Char('|') + File(QStringLiteral("two/*.gif"));
  RecordingView view;
  online::SetStatusView(&view);
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QStringLiteral("site/pool"), filePatterns), QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(Count(QStringLiteral("USER poolftp")), 1);
  EXPECT_EQ(Count(QStringLiteral("PASS")), 1);
  EXPECT_EQ(Count(QStringLiteral("CWD site/pool")), 1);
  // All three files land in the same remote folder, whichever local folder they came from.
  EXPECT_EQ(Count(QStringLiteral("STOR a.htm")) + Count(QStringLiteral("STOR b.htm")) + Count(QStringLiteral("STOR c.gif")), 3);
  EXPECT_EQ(Remote(QStringLiteral("site/pool/b.htm")), QByteArray("page b"));
  EXPECT_EQ(Remote(QStringLiteral("site/pool/c.gif")), QByteArray(300, '\x01'));
  EXPECT_FALSE(QFile::exists(peer_->Root() + QStringLiteral("/site/pool/skip.txt")));
  // The total is 3, not 4: skip.txt matches neither pattern and is not counted.
  EXPECT_EQ(view.overall.back(), QStringLiteral("Overall Progress (Uploading file 3 of 3)"));
  EXPECT_EQ(view.overallValues.back(), 100);
}

// Many passive data connections in a row on one control connection: each file opens its
// own, and a reply that comes in at once with its command must not lose one.
TEST_F(FtpTest, ALongRunOfWholeFilesArrivesByteForByteOverOneLogin) {
  QDir().mkpath(peer_->Root() + QStringLiteral("/site"));
  constexpr int kPairs = 40;
  std::vector<std::pair<QString, QByteArray>> files;
  for (int i = 1; i <= kPairs; ++i) {
    // The number and the growing length make each page different, so a file stored under another's
    // name or cut short would show in the comparison.
    QByteArray page = "<html>" + QByteArray::number(i) + "</html>\r\n";
    page += QByteArray(3000 + i, 'p');
    QByteArray pdf = "%PDF-1.4";
    // As 31 is odd, b * 31 runs through all 256 byte values, line ends and zero among them, so a
    // text conversion of a PDF would change it. The length grows by 37 a file, from 5045 bytes for
    // the first to 6488 for the fortieth, heading included.
    for (int b = 0; b < 5000 + 37 * i; ++b) pdf += char((b * 31 + i) & 0xff);
    files.emplace_back(QStringLiteral("page%1.htm").arg(i), page);
    files.emplace_back(QStringLiteral("page%1.pdf").arg(i), pdf);
  }
  for (const auto& [name, bytes] : files) Local(QStringLiteral("run/") + name, bytes);
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QStringLiteral("site"), File(QStringLiteral("run/page*.*")), QString(),
                    QStringLiteral("A")),
            QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(Count(QStringLiteral("USER poolftp")), 1);
  EXPECT_EQ(Count(QStringLiteral("PASS")), 1);
  int stored = 0;
  for (const QString& command : peer_->Commands()) stored += command.startsWith(QLatin1String("STOR ")) ? 1 : 0;
  // Two files a pair make 80 puts; a file sent twice would raise the number even though its
  // contents still matched.
  EXPECT_EQ(stored, 2 * kPairs);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(Remote(QStringLiteral("site/") + name), bytes);
  }
}

TEST_F(FtpTest, AMissingFolderIsCreatedWithOneCallOrReported) {
  // Only the parent exists, so a/b can be made with one MKD.
  QDir().mkpath(peer_->Root() + QStringLiteral("/a"));
  const QString file = Local(QStringLiteral("p.htm"), "x");
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QStringLiteral("a/b"), file), QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(Count(QStringLiteral("MKD a/b")), 1);
  // The path is asked for as a whole; its parts are not created one after the other.
  EXPECT_EQ(Count(QStringLiteral("MKD a")), 0);
  EXPECT_EQ(Remote(QStringLiteral("a/b/p.htm")), QByteArray("x"));
  EXPECT_TRUE(answerer().Boxes().empty());

  // Here the parent x is missing too, so the one MKD for x/y fails and the request gives up.
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QStringLiteral("x/y"), file), QStringLiteral("<BKRC=9998>"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(
      QStringLiteral("Error: 12003\n\nRemote location (FTP Site) not found.  Check the spelling of the remote location "
                     "and make sure that the folder exists on the server.\n\n")));
  // One text in all, from this second request: the first upload's failed folder change was mended
  // by the MKD and not reported.
  ASSERT_EQ(serverTexts_.size(), 1);
  EXPECT_TRUE(serverTexts_[0].startsWith(QStringLiteral("550 ")));
  // Still the one put from the first upload, so nothing was sent after the folder failed.
  EXPECT_EQ(Count(QStringLiteral("STOR p.htm")), 1);
}

TEST_F(FtpTest, ChunksArriveWholeWithTheTransferTypeOfTheirExtension) {
  QByteArray gif;
  // Multiplying by 7 also runs through all 256 byte values, so a put in the wrong transfer type
  // would damage the file.
  for (int i = 0; i < 5000; ++i) gif += char(i * 7);
  const QString file = Local(QStringLiteral("logo.gif"), gif);
  RecordingView view;
  online::SetStatusView(&view);
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), file), QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(Remote(QStringLiteral("logo.gif")), gif);
  // Progress is the running total after each chunk: 2048, then 4096, then 5000 once the last 904
  // bytes are out.
  EXPECT_EQ(view.progress, (std::vector<qint64>{2048, 4096, 5000}));
  EXPECT_EQ(TypeBefore(QStringLiteral("STOR logo.gif")), QStringLiteral("TYPE I"));

  struct Case {
    const char* name;
    const char* type;
  } const kCases[] = {{"page.htm", "TYPE A"}, {"PHOTO.GIF", "TYPE I"}, {"notes", "TYPE A"}, {"doc.PDF", "TYPE I"}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    const QString name = QString::fromLatin1(k.name);
    EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), Local(name, "abc")), QStringLiteral("<BKRC=0>"));
    EXPECT_EQ(TypeBefore(QStringLiteral("STOR ") + name), QString::fromLatin1(k.type));
  }

  // An empty file opens the remote file and writes nothing.
  view.progress.clear();
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), Local(QStringLiteral("empty.gif"), QByteArray())),
            QStringLiteral("<BKRC=0>"));
  EXPECT_TRUE(QFile::exists(peer_->Root() + QStringLiteral("/empty.gif")));
  EXPECT_EQ(Remote(QStringLiteral("empty.gif")), QByteArray());
  EXPECT_TRUE(view.progress.empty());
}

TEST_F(FtpTest, DownloadsAndDeletes) {
  testsupport::WriteBytes(peer_->Root() + QStringLiteral("/data/picks.dat"), "entries \x01\x02");
  const QString local = File(QStringLiteral("got/picks.dat"));
  // The local folder is made first, so the download has somewhere to write.
  QDir().mkpath(File(QStringLiteral("got")));
  EXPECT_EQ(Request(online::OP_FTP_GET, QStringLiteral("data"), local, QStringLiteral("picks.dat")),
            QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(testsupport::ReadBytes(local), QByteArray("entries \x01\x02"));
  EXPECT_EQ(Request(online::OP_FTP_DELETE, QStringLiteral("data"), QString(), QStringLiteral("picks.dat")),
            QStringLiteral("<BKRC=0>"));
  EXPECT_FALSE(QFile::exists(peer_->Root() + QStringLiteral("/data/picks.dat")));
  // Counted before the second delete below, which asks for the same name again.
  EXPECT_EQ(Count(QStringLiteral("DELE picks.dat")), 1);

  // A missing remote file is a failure, reported with the server's text.
  EXPECT_EQ(Request(online::OP_FTP_DELETE, QStringLiteral("data"), QString(), QStringLiteral("picks.dat")),
            QStringLiteral("<BKRC=9998>"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Error encountered trying to delete the file on the server.")));
}

TEST_F(FtpTest, AWrongPasswordIsReportedWithTheServersReplyAndNeverWritten) {
  const QString file = Local(QStringLiteral("p.htm"), "x");
  const QString wrong = QStringLiteral("not-the-Pw9");
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), file, QString(), QStringLiteral("C"), wrong),
            QStringLiteral("<BKRC=9998>"));
  // One box that says what was refused, where, and the server's own words; no system number.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  const QString box = answerer().Boxes()[0].prompt;
  const QString refused = QStringLiteral("The FTP server refused the user name or password.\n\nServer: 127.0.0.1, port %1\n\n"
                                         "The server's reply: 530 ")
                              .arg(peer_->Port());
  EXPECT_TRUE(box.startsWith(refused)) << qPrintable(box);
  // 12003 is the number shown for a missing folder; a refused login has its own wording and must
  // not fall back to that one.
  EXPECT_FALSE(box.contains(QStringLiteral("12003"))) << qPrintable(box);
  // Unlike the folder failure, which passes the reply on separately, this one puts it in the box,
  // so it is not shown twice.
  EXPECT_TRUE(serverTexts_.isEmpty()) << "the reply is in the box";
  EXPECT_EQ(Count(QStringLiteral("STOR p.htm")), 0);

  // In a silent scheduled run the report goes to the schedule error file.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QString(), file, QString(), QStringLiteral("C"), wrong),
            QStringLiteral("<BKRC=9998>"));
  const QByteArray errors = testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS));
  // The file keeps the report on one line: the blank lines of the box become two spaces.
  EXPECT_TRUE(errors.contains("The FTP server refused the user name or password.  Server: 127.0.0.1, port ")) << errors.constData();
  EXPECT_TRUE(errors.contains("The server's reply: 530 ")) << errors.constData();
  // Both passwords are searched for, the stored right one and the one just refused, in the files
  // under the home folder and in the boxes.
  for (const QString& secret : {kFtpPassword, wrong}) {
    EXPECT_FALSE(testsupport::AllFileBytes(QDir::homePath()).contains(secret.toLatin1()));
    for (const auto& box : answerer().Boxes()) EXPECT_FALSE(box.prompt.contains(secret));
  }
}

TEST_F(FtpTest, WhatIsSelectedAndWhereAFailureStopsTheRun) {
  Local(QStringLiteral("s/f1.htm"), "1");
  Local(QStringLiteral("s/f2.htm"), "2");
  Local(QStringLiteral("s/f3.htm"), "3");
  const QString filePatterns = File(QStringLiteral("s/f*.htm"));
  // This server turns down f2.htm, the middle file, so the run has one file before the failure and
  // one after it.
  StartPeer(QStringLiteral("f2.htm"));
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QString(), filePatterns), QStringLiteral("<BKRC=9998>"));
  EXPECT_EQ(Remote(QStringLiteral("f1.htm")), QByteArray("1"));
  // The run ends at the first failure: f1.htm stays on the server and f3.htm is never tried.
  EXPECT_EQ(Count(QStringLiteral("STOR f3.htm")), 0);

  // A read-only file is neither counted nor sent; a blank hosting flag selects nothing.
  StartPeer();
  QFile::setPermissions(File(QStringLiteral("s/f2.htm")), QFile::ReadOwner);
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QString(), filePatterns), QStringLiteral("<BKRC=0>"));
  // The log is that of the new server, so f2.htm was not even attempted, while f3.htm, held back
  // in the run before, now goes.
  EXPECT_EQ(Count(QStringLiteral("STOR f2.htm")), 0);
  EXPECT_EQ(Count(QStringLiteral("STOR f3.htm")), 1);
  // Files the manager left out are not sent; every file left out is no failure.
  const QStringList leftOut = {File(QStringLiteral("s/f1.htm")), File(QStringLiteral("s/f3.htm"))};
  // With f1.htm and f3.htm left out and f2.htm read-only, nothing remains to send, and the reply
  // is still success.
  EXPECT_EQ(online::InternetRequest(online::OP_FTP_UPLOAD_MANY, false, QStringLiteral("FTP"), QString(), QString(),
                                    QStringLiteral("C"), filePatterns, QString(), 2048, 1, kUser, kFtpPassword,
                                    QStringLiteral("127.0.0.1"), leftOut),
            QStringLiteral("<BKRC=0>"));
  SetPool(u"FTPBKHoster", QStringLiteral(" "));
  // The reply is empty, neither success nor failure, so a caller can tell that nothing was
  // selected.
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD_MANY, QString(), filePatterns), QString());
  // One login for three requests: the two that had nothing to send did not connect at all.
  EXPECT_EQ(Count(QStringLiteral("USER poolftp")), 1);
  EXPECT_EQ(Count(QStringLiteral("STOR f1.htm")), 1);
}

TEST_F(FtpTest, AHostedZipUploadSendsEveryFileUnderTheZipNameAndNoHtmlPages) {
  SetPool(u"FTPBKHoster", QStringLiteral("Y"));
  Set("Zip Files", QStringLiteral("Y"));
  Local(QStringLiteral("z/site.zip"), "zip bytes");
  Local(QStringLiteral("z/page.html"), "left out");
  // The pattern matches both files, but the page is dropped and the zip is stored under the remote
  // name given, not its own.
  EXPECT_EQ(online::UploadManyFiles(QStringLiteral("ftp"), QStringLiteral("A"), File(QStringLiteral("z/*")),
                                    QStringLiteral("myQuillmark.zip"), 2048, 1, kUser, kFtpPassword,
                                    QStringLiteral("127.0.0.1"), QString(), true),
            QStringLiteral("<BKRC=0>"));
  EXPECT_EQ(Remote(QStringLiteral("myQuillmark.zip")), QByteArray("zip bytes"));
  // The zip's bytes were found just above, so a sum of 1 means the page was not sent.
  EXPECT_EQ(Count(QStringLiteral("STOR page.html")) + Count(QStringLiteral("STOR myQuillmark.zip")), 1);
}

TEST(FtpTransferTypes, TheTableIsLoadedOnceAndItsAbsenceReported) {
  testsupport::TempDir dir;
  // This test has no fixture, so it points the program at an empty folder itself; that is what
  // makes the table file missing.
  testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
  online::state() = online::State{};
  online::LoadFtpTransferTypes();
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{QStringLiteral("Could not find the FTP Transfer Type library file.")});
  // Without a table even a .gif is answered as ASCII, and the failed step is flagged for the
  // caller.
  EXPECT_EQ(online::FtpTransferType(QStringLiteral("a.gif")), online::FTP_TRANSFER_ASCII);
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("An error occurred trying to get the FTP transfer type.")));

  // The shipped table names the binary files the programs write.
  testsupport::WriteBytes(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES),
                          testsupport::ReadBytes(testsupport::SourceDir() + "/data/ftptransfer.dat"));
  // A load that failed does not block a later one: once the file is there, the same call fills the
  // table.
  online::LoadFtpTransferTypes();
  for (const char* name : {"x.gif", "x.JPG", "x.png", "x.pdf", "x.zip", "pool.bk", "p.bkr", "x.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(online::FtpTransferType(QString::fromLatin1(name)), online::FTP_TRANSFER_BINARY);
  }
  for (const char* name : {"x.htm", "x.html", "x.css", "x.txt", "x.xml", "x.asp", "x.pl", "x.js"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(online::FtpTransferType(QString::fromLatin1(name)), online::FTP_TRANSFER_ASCII);
  }
}

// The same server offering TLS: the session goes encrypted when the certificate checks out.
class FtpTlsTest : public FtpTest {
 protected:
  // Reached from the base SetUp, which runs after construction, so the override takes effect. The
  // server differs only in offering TLS.
  void StartPeer(const QString& refuse = QString()) override {
    peer_ = std::make_unique<testsupport::FtpPeer>(kUser, kFtpPassword, true, refuse);
    ASSERT_TRUE(peer_->Started());
    UsePort(peer_->Port());
  }
};

TEST_F(FtpTlsTest, UploadsOverTlsAndRefusesAServerOfAnotherAuthority) {
  const QString file = Local(QStringLiteral("p.gif"), QByteArray(3000, 'g'));
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), file), QStringLiteral("<BKRC=0>"));
  // AUTH TLS encrypts the control connection and PROT P the data connections, so the log must hold
  // both.
  EXPECT_EQ(Count(QStringLiteral("AUTH TLS")), 1);
  EXPECT_EQ(Count(QStringLiteral("PROT P")), 1);
  EXPECT_EQ(Remote(QStringLiteral("p.gif")), QByteArray(3000, 'g'));

  testsupport::TempDir other;
  const testsupport::TestCa ca = testsupport::MakeTestCa(other.path());
  // From here the client trusts only a newly made authority, which did not issue the running
  // server's certificate.
  qputenv("BRACKORA_TEST_CA_FILE", ca.CaFile.toLocal8Bit());
  EXPECT_EQ(Request(online::OP_FTP_UPLOAD, QString(), file), QStringLiteral("<BKRC=9998>"));
  // Still the put from the first upload: the client stops at the certificate and does not go on
  // unencrypted.
  EXPECT_EQ(Count(QStringLiteral("STOR p.gif")), 1);
  EXPECT_EQ(answerer().Boxes().size(), 1u);
}

}  // namespace
}  // namespace online_test
