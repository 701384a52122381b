// The upload flow's windows: the zip window during a real hosted upload (done, and
// cancelled without a failure), the Server UnZip Mode text, and the report bypass dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/paths.h"
#include "online/forms/frmInet.h"
#include "online/forms/publishwindows.h"
#include "online/ftp.h"
#include "online/publish.h"
#include "online/request.h"
#include "online/state.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

const QString kUser = QStringLiteral("poolftp");
const QString kPassword = QStringLiteral("ftp-Secret1");

// Builds a success answer, code 0 with a single record. The record's fields are known by position
// alone, so the order of the strings in SetUp matters.
QJsonObject Reply(const QJsonArray& record) { return {{"code", 0}, {"records", QJsonArray{record}}}; }

// Runs real uploads against two loopback peers, a hosted service and an FTP server, with the real
// windows installed. The peers are members, so each test gets fresh ones.
class ZipWindowTest : public online_test::OnlineTest {
 protected:
  // Both peers must have started before the Configure call below, because the configured replies
  // carry their addresses and ports.
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(hosted_.Started());
    ASSERT_TRUE(ftp_.Started());
    online_forms::InstallOnlineWindows();
    // With .zip as the only entry, archives go up as binary and everything else as ASCII. The file
    // must be written before the load: an empty table makes FtpTransferType show an error box, and
    // these tests expect no boxes.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), ".zip\r\n");
    online::LoadFtpTransferTypes();
    // The folder exists in advance, so the first attempt to change into it can succeed without
    // creating it.
    QDir().mkpath(ftp_.Root() + QStringLiteral("/up1"));
    // Forty pages of 20,000 bytes give 800,000 bytes to pack. The fill letter wraps after z, so
    // page26 holds the same text as page0.
    for (int i = 0; i < 40; ++i) {
      testsupport::WriteBytes(File(QStringLiteral("site/page%1.htm").arg(i)), QByteArray(20000, char('a' + i % 26)));
    }
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("pw"));
    Set("Zip Files", QStringLiteral("Y"));
    Set("Zip Wait", QStringLiteral("Y"));
    SetPool(u"FTPBKHoster", QStringLiteral("Y"));
    SetPool(u"FTPPrompt", QStringLiteral("2"));
    SetPool(u"FTPWebReports", QStringLiteral("Y"));
    SetPool(u"FTPUploadImages", QStringLiteral("2"));
    SetPool(u"FTPUploadType", QStringLiteral("A"));
    pool::state().Report.SetText(u"HTMLExtension", QStringLiteral(".htm"));
    reports::state() = reports::State{};
    reports::state().ReportOutputMode = reports::OUTPUT_BROWSER;
    reports::state().ReportTitle = QStringLiteral("Player Picks");
    reports::state().UploadFileSpec = File(QStringLiteral("site/page*.htm"));
    // HostLogin hands out the same user and password that ftp_ was built with, and ftp_root lets
    // the hosted peer unpack inside the FTP server's folder.
    hosted_.Configure(
        {{"replies", QJsonObject{{"AddonLogin", Reply({"555", "", hosted_.HostAndPort(), "0"})},
                                 {"HostLogin", Reply({"", "127.0.0.1", kUser, kPassword, "up1",
                                                      QString::number(ftp_.Port()), ""})}}},
         {"ftp_root", ftp_.Root()}});
  }
  // The installed windows outlive the fixture, so they are removed here and do not reach the next
  // test.
  void TearDown() override { online::SetWindows({}); }
  // Runs act on the zip window as soon as it is the modal window.
  void WhenZipShown(const std::function<void(QWidget*)>& act) {
    // An interval of 0 fires on every pass of the event loop, including the loop that the modal
    // window runs. The timer must therefore be armed before the upload call, which blocks.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      if (QWidget* w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("frmZip")) {
        // Stopped before act runs, because act may process events and would otherwise be entered
        // again. The timer is inside its own signal here, hence deleteLater instead of delete.
        timer->stop();
        timer->deleteLater();
        act(w);
      }
    });
    timer->start();
  }

  testsupport::HostedPeer hosted_{false};
  testsupport::FtpPeer ftp_{kUser, kPassword};
};

// The service reports 40 unpacked files and the FTP folder holds 40, so the single archive was
// replaced by its pages and did not stay beside them.
TEST_F(ZipWindowTest, TheZipWindowPacksTheFilesThatTheServiceUnzips) {
  QString status;
  WhenZipShown([&](QWidget* w) {
    testsupport::Screenshot(w, QStringLiteral("frmZip"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zipping Files"));
    status = ControlAs<QLabel>(w, QStringLiteral("WorkingStatus"))->text();
  });
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_EQ(status, online::kZipStatusText);
  EXPECT_EQ(hosted_.Unzipped().size(), 40);
  EXPECT_EQ(QDir(ftp_.Root() + QStringLiteral("/up1")).entryList(QDir::Files).size(), 40);
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A cancel still makes OfferFtpUpload return true, so only ZipCancelled tells it from a finished
// upload.
TEST_F(ZipWindowTest, CancellingTheZippingEndsTheUploadWithoutAFailure) {
  // The button, or Escape, the keyboard's Cancel.
  const struct {
    const char* name;
    std::function<void(QWidget*)> cancel;
  } kCases[] = {
      {"the button", [](QWidget* w) { Click(w, QStringLiteral("butCancel")); }},
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or the second would pass on the flag left by the first.
    online::state().ZipCancelled = false;
    answerer().Clear();
    WhenZipShown(c.cancel);
    EXPECT_TRUE(online::OfferFtpUpload(false));
    EXPECT_TRUE(online::state().ZipCancelled);
    EXPECT_TRUE(answerer().Boxes().empty());
    // No STOR means the cancel took effect before any file was sent.
    EXPECT_TRUE(ftp_.Commands().filter(QStringLiteral("STOR")).isEmpty());
    for (const auto& r : hosted_.Requests()) EXPECT_FALSE(r.Body.contains(QStringLiteral("Action=HostLogout")));
  }
}

class PublishWindowTest : public online_test::OnlineTest {};

// The first window is built while the file is missing and shows the notice. The second is built
// after the write and shows the text.
TEST_F(PublishWindowTest, TheUnzipModeWindowShowsTheShippedTextOrWhyNot) {
  const QString path = core::AppFilePath(core::FILE_UNZIP_MODE);
  EXPECT_TRUE(path.startsWith(core::state().SharedDataFolder));
  {
    online_forms::frmUnzipMode window;
    EXPECT_EQ(ControlAs<QPlainTextEdit>(&window, QStringLiteral("lblInfo"))->toPlainText(),
              QStringLiteral("The unzipmode.txt file was not found.  Please re-install Brackora Pro."));
  }
  // The byte e9 is one accented letter in the single-byte encoding, and the CRLF comes back as a
  // bare line feed in toPlainText.
  testsupport::WriteBytes(path, "Packages are unpacked in turn.\r\nCaf\xe9 line.");
  online_forms::frmUnzipMode window;
  window.show();
  testsupport::Screenshot(&window, QStringLiteral("frmUnzipMode"));
  auto* text = ControlAs<QPlainTextEdit>(&window, QStringLiteral("lblInfo"));
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Packages are unpacked in turn.\nCaf\u00e9 line."));
  Click(&window, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(PublishWindowTest, TheBypassDialogListsTheReportsAndStoresTheChecked) {
  pool::State& p = pool::state();
  // The titles are padded with blanks on purpose: the list has to show "Report 17" without them.
  for (int i = 1; i <= 17; ++i) p.Report.SetText(QStringLiteral("Report%1Title").arg(i), QStringLiteral(" Report %1 ").arg(i));
  // Flag n belongs to row n - 1, so the Y in third place checks item(2).
  p.Report.SetText(u"FTPBypass", QStringLiteral("NNYNNNNNNNNNNNNNN"));
  p.PoolChanged = QStringLiteral("N");
  {
    online_forms::frmFTPBypass dialog;
    dialog.show();
    testsupport::Screenshot(&dialog, QStringLiteral("frmFTPBypass"));
    auto* list = ControlAs<QListWidget>(&dialog, QStringLiteral("PackageList"));
    ASSERT_EQ(list->count(), 17);
    EXPECT_EQ(list->item(16)->text(), QStringLiteral("Report 17"));
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->currentRow(), 0);
    // One box is set and one cleared, so the checks after Cancel would catch a change stored in
    // either direction.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Unchecked);
    Click(&dialog, QStringLiteral("BUT_Cancel"));
  }
  EXPECT_EQ(p.Report.Text(u"FTPBypass").left(17), QStringLiteral("NNYNNNNNNNNNNNNNN"));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
  online_forms::frmFTPBypass dialog;
  dialog.show();
  ControlAs<QListWidget>(&dialog, QStringLiteral("PackageList"))->item(16)->setCheckState(Qt::Checked);
  Click(&dialog, QStringLiteral("BUT_Ok"));
  // Row 16 sets the 17th flag. The field reads back 20 characters wide, hence the three trailing
  // blanks here and the left(17) above.
  EXPECT_EQ(p.Report.Text(u"FTPBypass"), QStringLiteral("NNYNNNNNNNNNNNNNY   "));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
}

}  // namespace
