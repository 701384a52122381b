// Deploy via Web's components through the program's own wiring: the upload offer that the
// program installs sends the page and both scripts to an FTP server on loopback, and the
// uploaded page opens at its address.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/wiredprogram.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "web/deploy/generate.h"

namespace {

using testsupport::answerer;

// The program as its main() wires it.
class DeployWiring : public ::testing::Test {
 protected:
  // The program gets a subfolder of its own in the temporary folder, apart from the www folder
  // that the test generates into.
  void SetUp() override { wiredtest::UseWiredProgram(dir_.file(QStringLiteral("program"))); }
  void TearDown() override { pool::AbandonPoolFile(); }

  testsupport::TempDir dir_;
};

// The generated files on disk serve as the reference: what the FTP server holds is compared with
// them byte for byte, so the test needs no copy of the page or scripts in its text.
TEST_F(DeployWiring, AdvancedComponentsGoUpThroughTheProgramsOfferAndThePageOpensAtItsAddress) {
  poolops::NewPool();
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  pool::SetupRecord& s = pool::state().Setup;
  wiredtest::UseFtpLogin(ftp, QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  const struct {
    const char16_t* Member;
    const char* Value;
  } kSettings[] = {
      {u"FTPRemoteDir", "office"}, {u"FTPRemoteScriptDir", "cgi-bin"}, {u"FTPWebDeploy", "Y"},
      {u"FTPLaunchIt", "Y"},       {u"FTPRelatedURL", "https://pool.example/office"},
  };
  // Members are set by name, so a name or value that SetText refuses stops the test here instead
  // of showing up later as a missing upload.
  for (const auto& setting : kSettings) ASSERT_TRUE(s.SetText(setting.Member, QString::fromLatin1(setting.Value)));
  // The page's upload asked, without the images.
  ASSERT_TRUE(s.SetInt(u"FTPPrompt", 1));
  ASSERT_TRUE(s.SetInt(u"FTPUploadImages", 2));

  const QString www = dir_.file(QStringLiteral("www"));
  QDir().mkpath(www);
  webdeploy::DeployRun run;
  run.Method = QStringLiteral("A");
  run.DestinationFolder = www;
  run.PageTitle = QStringLiteral("Office Picks");
  run.PerlBin = QStringLiteral("#!/usr/bin/perl");
  run.ScriptPath = QStringLiteral("/cgi-bin/");
  run.ScriptFile = QStringLiteral("pickentry.pl");
  run.DataFile = QStringLiteral("playerpicks.bkw");
  run.SendMail = true;
  reports::webEntry().EntryStyle = QStringLiteral("D");
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  // One Yes is queued for the upload offer. The prompt list checked after the run must hold that
  // question alone, so a further message box fails the test too.
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_TRUE(webdeploy::GenerateWebComponents(run));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The entry page has been created.  Would you like to FTP upload the Office Picks entry page?")});
  // The page's name is asked for rather than written out, and it serves both the remote path and
  // the opened address.
  const QString page = reports::EntryPageFile();
  for (const QString& sent : {QStringLiteral("office/") + page, QStringLiteral("cgi-bin/pickentry.pl"), QStringLiteral("cgi-bin/bksendmail.pl")}) {
    // Dropping the first folder turns cgi-bin/pickentry.pl into pickentry.pl: all three files lie
    // side by side in www, though they go up to two folders.
    const QByteArray local = testsupport::ReadBytes(QDir(www).filePath(sent.section(QLatin1Char('/'), 1)));
    // Two empty reads would compare equal, so the local file must have content before the
    // comparison below proves anything.
    EXPECT_FALSE(local.isEmpty()) << sent.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(ftp.Root() + QLatin1Char('/') + sent), local) << sent.toStdString();
  }
  // The address is FTPRelatedURL, a slash and the page name, not the FTP server's own address, and
  // it must be opened exactly once.
  EXPECT_EQ(desktop.Opened, QList<QUrl>{QUrl(QStringLiteral("https://pool.example/office/") + page)});
}

}  // namespace
