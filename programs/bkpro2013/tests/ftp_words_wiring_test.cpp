// The words of a failed FTP transfer: the box leads with the program's sentence naming the
// server and port and what happened, then libcurl's text once, without its number.
#include <gtest/gtest.h>

#include <QTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/settings.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;


TEST_F(Wiring, AnFtpServerRefusingTheConnectionOrKilledMidwayIsNamedWithWhatHappened) {
  OpenNewPool(QStringLiteral("office.bk"));
  // The server stops at the report's upload, and is then killed.
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"), false, QString(), nullptr,
                           QStringLiteral("playerlisting.html"));
  ASSERT_TRUE(ftp.Started());
  const int port = ftp.Port();
  const QString server = QStringLiteral("127.0.0.1, port %1").arg(port);
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!ftp.FrozenAt().isValid()) return;
    ftp.Stop();
    watch.stop();
  });
  const struct {
    const char* Name;
    const char* Shot;
    int Port;
    bool Kill;
    QString Box;  // the box's start, up to libcurl's text
  } kCases[] = {
      {"killed midway", "ftp_error_broke_off", port, true,
       QStringLiteral("Error: The connection to the FTP server ") + server +
           QStringLiteral(" broke off.\n\nFile: playerlisting.html\n\n")},
      {"its port refused after it was killed", "ftp_error_refused", port, false,
       QStringLiteral("Error: The FTP server ") + server + QStringLiteral(" could not be reached.\n\n")},
      {"a port where nothing listens", "ftp_error_nothing_listens", 1, false,
       QStringLiteral("Error: The FTP server 127.0.0.1, port 1 could not be reached.\n\n")},
  };
  const QRegularExpression number(QStringLiteral("Error: [0-9]"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    bkpro2013test::UploadReportsTo(c.Port, QStringLiteral("ftp-Secret1"), QStringLiteral("office"));
    if (c.Kill) watch.start(1);
    testsupport::DesktopRecorder desktop;
    answerer().Clear();
    Trigger("MNU_Print_Players");
    const QStringList prompts = answerer().Prompts();
    ASSERT_FALSE(prompts.isEmpty());
    const QString& box = prompts.front();
    const auto& shown = answerer().Boxes().front();
    std::unique_ptr<QMessageBox> window(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
    window->show();
    testsupport::Screenshot(window.get(), QString::fromLatin1(c.Shot));
    ASSERT_TRUE(box.startsWith(c.Box)) << box.toStdString();
    // libcurl's text, once: what it says before its detail appears nowhere else.
    const QString library = box.mid(c.Box.size());
    EXPECT_FALSE(library.isEmpty() || library.contains(QStringLiteral("\n"))) << box.toStdString();
    EXPECT_EQ(box.count(library.section(QStringLiteral(" ("), 0, 0)), 1) << box.toStdString();
    EXPECT_EQ(box.count(QStringLiteral("127.0.0.1")), 1) << box.toStdString();
    EXPECT_FALSE(box.contains(number)) << box.toStdString();
    EXPECT_TRUE(prompts.contains(QStringLiteral("Your FTP file upload did not complete successfully.")));
  }
}

}  // namespace
