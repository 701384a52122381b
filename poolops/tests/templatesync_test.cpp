// Update and Post of the season's bracket templates, with a download that copies a
// fixture into the download file and an uploader that records what it was given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/paths.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "poolops/pairingsload.h"
#include "poolops/pairingsources.h"
#include "poolops/templatesync.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "tests/support/bytes.h"
#include "tests/support/pairingssource.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;
using testsupport::answerer;


// Runs the commands against a temporary program folder, a fixed clock and replaced services, so
// nothing leaves the machine. Update receives its download through DownloadGives, and the pool,
// source and template records are shared state that SetUp starts afresh.
class TemplateSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p = pool::State{};
    pairingsSources() = PairingsSourceState{};
    pairingsSourceSteps() = PairingsSourceSteps{};
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().FirstTemplateYear = QStringLiteral("2008");
    setup::templateRecord().ResultsDownload = QStringLiteral("Y");
    // The clock is fixed because posting stamps the current date, which the tests expect as
    // 3/24/2013.
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-24T12:00:00")));
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // The folders must exist before the template data is copied, since QFile::copy does not create
    // them.
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    poolops::InstallPoolOpsServices();
  }
  void TearDown() override {
    // An open source is closed before the temporary folder is removed with the fixture.
    ClosePairingsSourceFile();
    lifecycleSteps() = {};
    p = pool::State{};
  }

  QString Fixture(const pool::SetupRecord& s, const pool::PairingsRecord& q) {
    const QString path = dir.file(QStringLiteral("fixture.bkb"));
    EXPECT_TRUE(testsupport::WriteSourceFile(path, s, q));
    return path;
  }
  // The download double: the fixture becomes the downloaded file.
  void DownloadGives(const QString& fixture) {
    // The fixture path is captured by value because the service is called after this function has
    // returned. The kinds asked for are recorded, so a test can also prove that no download was
    // tried.
    core::services().DownloadFromSite = [this, fixture](const QString& kind) {
      downloads << kind;
      // QFile::copy refuses to overwrite, so a file left by an earlier download has to go first.
      // The result of the copy is what the download reports.
      QFile::remove(core::AppFilePath(core::FILE_TEMP_FTP));
      return QFile::copy(fixture, core::AppFilePath(core::FILE_TEMP_FTP));
    };
  }

  testsupport::TempDir dir;
  // A reference to the shared pool, not a copy. Assigning a fresh State to it resets the pool in
  // place, so the reference stays valid and the commands see each change made through it.
  pool::State& p = pool::state();
  QStringList downloads;
};

// The year is checked before anything is downloaded. "1e10" and "20a3" have four characters but
// not four digits, and "2005" is well formed but earlier than 2008, the first template year set in
// SetUp, so it gets a prompt of its own.
TEST_F(TemplateSyncTest, UpdateNeedsAFourDigitYearNotBeforeTheFirstTemplates) {
  const QString invalid = QStringLiteral(
      "You must enter a valid year before you can download the template information.\n\nYou can do this from the "
      "Tournament Options window.");
  const struct {
    const char* year;
    QString prompt;
  } kCases[] = {
      {"", invalid},
      {"13", invalid},
      {"1e10", invalid},
      {"20a3", invalid},
      {"2005",
       QStringLiteral("The year of your tournament is 2005, which is earlier than when the first template was made "
                      "available for this version of Brackora Pro.\n\nTemplates for this version are available "
                      "starting with the year 2008.")},
  };
  // This fixture does not exist and is not needed: the double is installed only so that an
  // unwanted download would be recorded.
  DownloadGives(dir.file(QStringLiteral("nothing.bkb")));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    answerer().Clear();
    p.Setup.SetText(u"Year_Of_Tourney", QLatin1String(c.year));
    EXPECT_FALSE(UpdateBracket());
    EXPECT_EQ(answerer().Prompts(), QStringList{c.prompt});
    EXPECT_TRUE(downloads.isEmpty());
  }
  // The Pairings window names the template in the last sentence.
  answerer().Clear();
  // The year is still 2005 from the last row, so this call reaches the "earlier" prompt. Its
  // argument replaces the word "Templates" in the last sentence.
  EXPECT_FALSE(CheckDownloadYear(QStringLiteral("Meridian Cup templates")));
  EXPECT_TRUE(answerer().Prompts().value(0).endsWith(
      QStringLiteral("Meridian Cup templates for this version are available starting with the year 2008.")));
}

// The results travel through the file only. The pool keeps its own bracket while changed copies of
// the setup and pairings are written to the fixture, so a winner that turns up in the pool must
// have come from the load.
TEST_F(TemplateSyncTest, UpdateLoadsTheDownloadedResults) {
  testsupport::ShapeSourceBracket(p.Setup, p.Pairings);
  p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  p.Setup.SetText(u"PairingsFromTemplate", QStringLiteral("Y"));
  pool::SetupRecord s = p.Setup;
  pool::PairingsRecord q = p.Pairings;
  // The first semifinal won by its lower side, region 2's winner.
  testsupport::WinRegion(q, 1, 0);
  testsupport::WinRegion(q, 2, 5);
  // Winner 1 is the lower side of the game. Both regions that feed game 61 were completed just
  // above, so the semifinal has its two teams.
  q.SetWinner(61, 1);
  s.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/23/2013"));
  DownloadGives(Fixture(s, q));
  // Starts as true so that the later check for false also proves that the load step was called.
  bool shown = true;
  pairingsSourceSteps().RunLoadPairings = [&](bool show) {
    shown = show;
    LoadPairingsWithoutWindow();
  };
  // In a silent scheduled run the load step must be told not to show its window.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;

  EXPECT_TRUE(UpdateBracket());
  EXPECT_EQ(downloads, QStringList{QStringLiteral("TEMPLATE")});
  EXPECT_FALSE(shown);
  EXPECT_EQ(p.Pairings.Winner(61), 1);
  // The date is the one stored in the downloaded file, a day before the fixed clock, so it was
  // loaded and not stamped.
  EXPECT_EQ(p.Setup.Text(u"ResultsLastUpdateDate").trimmed(), QStringLiteral("3/23/2013"));
  EXPECT_EQ(pairingsSources().PairingsLoadChoice, QStringLiteral("R"));

  // A failed download loads nothing.
  core::services().DownloadFromSite = [](const QString&) { return false; };
  // Winner 61 is moved away from the downloaded value 1. If the failed download were loaded all
  // the same, it would be 1 again.
  p.Pairings.SetWinner(61, 2);
  EXPECT_FALSE(UpdateBracket());
  EXPECT_EQ(p.Pairings.Winner(61), 2);
}

// Prepares a saved template with its twin, a login file and an upload double. PostTemplate puts
// the login into the pool's setup for the upload and has to blank it again, so the double notes
// the login during the call and the tests check the setup afterwards.
class PostTest : public TemplateSyncTest {
 protected:
  void SetUp() override {
    // The base setup comes first because it creates the folders and resets the state that
    // everything below builds on.
    TemplateSyncTest::SetUp();
    // The five lines are the host, user name, password, remote folder and port, in that order.
    WriteAdminFile("ftp.example\nadmin\ns3cret-admin\n/templates\n2121\n");
    poolops::NewPool();
    p.Setup.SetInt(u"TemplateType", 405);
    p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
    p.Setup.SetText(u"UseHomeAway", QStringLiteral("T"));
    // The password and the report folder below are personal to this pool. They are set so that the
    // tests can show that neither reaches the posted files.
    p.Setup.SetText(u"FTPPassword", QStringLiteral("pool-secret"));
    p.Setup.SetText(u"ReportDefaultDir", QStringLiteral("/home/manager/reports"));
    // Two decided games give the "Will Be: 2" in the question about games played.
    p.Pairings.SetWinner(1, 0);
    p.Pairings.SetWinner(2, 1);
    // Both season files exist: the save of a template file writes its twin.
    first = dir.file(QStringLiteral("X_2013.bkb"));
    p.PoolFilePath = first;
    SavePool(QStringLiteral("NORMAL"));
    ASSERT_TRUE(QFileInfo(dir.file(QStringLiteral("Xh_2013.bkb"))).isFile());
    // Opening the first file again makes it the current one, and the assertion below makes sure
    // that the pool counts as a template that can be posted.
    OpenPool(first);
    ASSERT_TRUE(p.PostButtonShown);
    // Drops the boxes raised by saving and opening, so the tests count only those from posting.
    answerer().Clear();
    core::services().OfferFtpUpload = [this](const QString& title, const QString& path, bool always) {
      const pool::SetupRecord& s = pool::state().Setup;
      Upload u;
      u.title = title;
      u.name = core::FileNameOf(path);
      // The bytes are read during the call, so the record shows what was on disk at the moment of
      // upload.
      u.bytes = testsupport::ReadBytes(path);
      // The login is joined into one string at this point because it is blanked by the time
      // PostTemplate returns.
      u.login = s.Text(u"FTPHostName").trimmed() + QLatin1Char('|') + s.Text(u"FTPUserName").trimmed() + QLatin1Char('|') +
                s.Text(u"FTPPassword").trimmed() + QLatin1Char('|') + s.Text(u"FTPRemoteDir").trimmed() +
                QLatin1Char('|') + QString::number(s.Int(u"FTPPort")) + QLatin1Char('|') +
                QString::number(s.Int(u"FTPPrompt"));
      u.always = always;
      uploads.push_back(u);
      // Read through the fixture at call time, so a test can make uploads fail after SetUp has
      // installed the double.
      return uploadWorks;
    };
  }
  void WriteAdminFile(const QByteArray& text) {
    testsupport::WriteBytes(core::AppFilePath(core::FILE_ADMIN_FTP), text);
  }
  // Blank login fields alone are not enough: the port must also be back at 21 instead of the one
  // from the login file.
  void ExpectLoginBlanked() {
    const pool::SetupRecord& s = p.Setup;
    for (const char16_t* member : {u"FTPHostName", u"FTPUserName", u"FTPPassword", u"FTPRemoteDir"}) {
      EXPECT_EQ(s.Text(member).trimmed(), QString()) << QString::fromUtf16(member).toStdString();
    }
    EXPECT_EQ(s.Int(u"FTPPort"), 21);
  }

  void ExpectFoldersAtRoot() {
    for (const char16_t* folder : {u"ReportDefaultDir", u"ReportPackageDefaultDir", u"ReportWebDefaultDir", u"WebFolderDir"}) {
      EXPECT_EQ(p.Setup.Text(folder).trimmed(), QStringLiteral("c:\\")) << QString::fromUtf16(folder).toStdString();
    }
  }

  struct Upload {
    QString title, name, login;
    QByteArray bytes;
    bool always = false;
  };
  QString first;
  std::vector<Upload> uploads;
  bool uploadWorks = true;
};

// After Yes the date and the games played are stamped and both season files are saved and
// uploaded, the current one first and its twin second. The twin takes its turn as the current
// file, so the path must be back on the first file at the end.
TEST_F(PostTest, PostStampsSavesAndUploadsBothSeasonFilesEndingWithTheFirst) {
  // The old date and count are read before posting, because the question shows them and Yes then
  // overwrites them.
  const QString lastDate = p.Setup.Text(u"ResultsLastUpdateDate");
  const int lastGames = p.Setup.Int(u"ResultsLastGamesPlayed");
  answerer().ExpectQuestion(core::IDYES);
  PostTemplate();

  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Update Template"));
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("Do you want this to update the Last Date and Games Played?") + core::kCrLf + core::kCrLf +
                QStringLiteral("Last Update Date") + core::kCrLf + QStringLiteral("Currently: ") + lastDate + core::kCrLf +
                QStringLiteral("Will Be: 3/24/2013") + core::kCrLf + core::kCrLf + QStringLiteral("Games Played") + core::kCrLf +
                QStringLiteral("Currently: ") + QString::number(lastGames) + core::kCrLf + QStringLiteral("Will Be: 2") +
                core::kCrLf + core::kCrLf +
                QStringLiteral("This will also save the template file."));
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].name, QStringLiteral("X_2013.bkb"));
  EXPECT_EQ(uploads[1].name, QStringLiteral("Xh_2013.bkb"));
  for (const Upload& u : uploads) {
    EXPECT_EQ(u.title, QStringLiteral("Template File"));
    EXPECT_TRUE(u.always);
    EXPECT_EQ(u.login, QStringLiteral("ftp.example|admin|s3cret-admin|/templates|2121|2"));
    // The login is in the setup while the upload runs, but the file being sent must not contain
    // it, nor the pool's own password.
    EXPECT_FALSE(u.bytes.contains("s3cret-admin"));
    EXPECT_FALSE(u.bytes.contains("pool-secret"));
    EXPECT_FALSE(u.bytes.contains("ftp.example"));
    pool::SetupRecord posted;
    // The setup record takes up the first 20000 bytes of a pool file, so it can be read back
    // without opening the whole file.
    ASSERT_TRUE(posted.SetImage(u.bytes.left(20000)).ok());
    EXPECT_EQ(posted.Text(u"ResultsLastUpdateDate").trimmed(), QStringLiteral("3/24/2013"));
    EXPECT_EQ(posted.Text(u"ReportDefaultDir").trimmed(), QStringLiteral("c:\\"));
  }
  EXPECT_EQ(p.PoolFilePath, first);
  ExpectFoldersAtRoot();
  EXPECT_EQ(p.Setup.Text(u"ResultsLastUpdateDate").trimmed(), QStringLiteral("3/24/2013"));
  ExpectLoginBlanked();
  // The files left on disk are checked as well as the uploaded bytes, for both the first file and
  // its twin.
  EXPECT_FALSE(testsupport::ReadBytes(first).contains("s3cret-admin"));
  EXPECT_FALSE(testsupport::ReadBytes(dir.file(QStringLiteral("Xh_2013.bkb"))).contains("s3cret-admin"));
}

// No skips only the stamping and saving; both files are still offered for upload. The uploads fail
// here too, which shows that one failure does not stop the second file or the clearing of the
// login.
TEST_F(PostTest, NoStillUploadsAndEveryEndBlanksTheLogin) {
  const QByteArray saved = testsupport::ReadBytes(first);
  answerer().ExpectQuestion(core::IDNO);
  uploadWorks = false;
  PostTemplate();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(testsupport::ReadBytes(first), saved) << "nothing saved on No";
  EXPECT_EQ(p.PoolFilePath, first);
  // The folder settings in the open pool are reset even though nothing was saved.
  ExpectFoldersAtRoot();
  ExpectLoginBlanked();
}

// A path that is not a template's is refused with its own prompt. A login file with too few lines
// or a port of 70000, above the limit of 65535, is refused with a text that lists what it must
// hold. No upload happens in any row.
TEST_F(PostTest, WhatPostRefuses) {
  const struct {
    const char* name;
    QByteArray admin;  // empty: the path is not a template's
    QString prompt;
  } kCases[] = {
      {"not a template", {}, QStringLiteral("This is not a template file.")},
      {"four lines", "ftp.example\nadmin\npw\n/templates\n", QString()},
      {"a port out of range", "ftp.example\nadmin\npw\n/templates\n70000\n", QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    uploads.clear();
    if (c.admin.isEmpty()) {
      p.PoolFilePath = dir.file(QStringLiteral("office.bk"));
    } else {
      // The first row moved the path to a file that is not a template, so the later rows have to
      // set it back.
      p.PoolFilePath = first;
      WriteAdminFile(c.admin);
      // The question about the date and games comes before the login file is refused, so it needs
      // an answer, and the refusal is looked for as the last prompt.
      answerer().ExpectQuestion(core::IDNO);
    }
    PostTemplate();
    EXPECT_TRUE(uploads.empty());
    const QString expected = c.prompt.isEmpty()
                                 ? core::AppFilePath(core::FILE_ADMIN_FTP) +
                                       QStringLiteral(" must hold five lines: the FTP host name, the user name, the "
                                                      "password, the remote folder and the port (1 to 65535).")
                                 : c.prompt;
    EXPECT_EQ(answerer().Prompts().last(), expected);
    // A refused login file must not leave parts of itself in the setup, so the fields are checked
    // as blank after this failure too.
    if (!c.admin.isEmpty()) ExpectLoginBlanked();
  }
}

}  // namespace
