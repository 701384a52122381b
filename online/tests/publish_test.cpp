// The upload offer against an FTP server on loopback and the hosted-service stand-in: the
// questions and rules that decide whether anything goes up, the set of files a report
// brings (style sheets, printable copies, images once), the reports the manager bypassed,
// and the hosted upload's login, package, logout and server-side unzip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "core/paths.h"
#include "online/ftp.h"
#include "online/publish.h"
#include "online/request.h"
#include "online/state.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace {

using testsupport::answerer;

// Runs the upload offer against real sockets on loopback and compares three views of the outcome:
// the commands the FTP peer logged, the files on its disk, and the prompts the user would have
// seen. PublishTest builds a report folder and settings under which an upload goes ahead without a
// question; each test then changes the few settings it is about. HostedPublishTest adds the
// service peer, whose login reply points back to the same FTP peer. Pool, report, run mode and
// answerer are shared state, so loops over cases set or clear what they depend on.
const QString kPublishUser = QStringLiteral("poolftp");
const QString kPublishPassword = QStringLiteral("ftp-Secret1");
// The closing message of a failed upload, expected last, after the prompt that gives the reason
// where one is checked.
const QString kFailed = QStringLiteral("Your FTP file upload did not complete successfully.");

class PublishTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The list must be on disk before LoadFtpTransferTypes is called on the next line.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), ".gif,.jpg,.png,.pdf,.zip\r\n");
    online::LoadFtpTransferTypes();
    // This state outlives a test, so it starts fresh here; otherwise flags such as
    // ImagesUploadedThisRun would carry over.
    reports::state() = reports::State{};
    MakeReportFolder();
    // Direct FTP to the pool's own host. HostedPublishTest turns this to "Y" after running this
    // SetUp.
    SetPool(u"FTPBKHoster", QStringLiteral("N"));
    SetPool(u"FTPHostName", QStringLiteral("127.0.0.1"));
    SetPool(u"FTPUserName", kPublishUser);
    SetPool(u"FTPPassword", kPublishPassword);
    SetPool(u"FTPRemoteDir", QStringLiteral("site"));
    SetPool(u"FTPUploadType", QStringLiteral("A"));
    SetPool(u"FTPChunkSize", QStringLiteral("2048"));
    // "2" uploads without asking, "1" asks first and "0" does not upload on an ordinary run, so
    // most tests need no prepared answer.
    SetPool(u"FTPPrompt", QStringLiteral("2"));
    SetPool(u"FTPWebReports", QStringLiteral("Y"));
    SetPool(u"FTPWebSite", QStringLiteral("Y"));
    // "0" sends the images once and relies on FTPImagesUploaded to remember it; "1" sends them
    // every time and "2" leaves them out.
    SetPool(u"FTPUploadImages", QStringLiteral("0"));
    SetPool(u"FTPImagesUploaded", QStringLiteral("N"));
    SetPool(u"ScheduleFTP", QStringLiteral("N"));
    SetPool(u"CurrentStandingsFile", QStringLiteral("currentstandings"));
    SetPool(u"PlayerListFile", QStringLiteral("playerlisting"));
    SetReport(u"CSSStyle", QStringLiteral("2"));
    SetReport(u"WebPrintable", QStringLiteral("Y"));
    SetReport(u"HTMLExtension", QStringLiteral(".htm"));
    // One letter for each of 17 reports, all "N", so nothing is held back until a test sets a "Y".
    SetReport(u"FTPBypass", QStringLiteral("NNNNNNNNNNNNNNNNN"));
    reports::State& r = reports::state();
    r.ReportOutputMode = reports::OUTPUT_BROWSER;
    // The trailing blanks are deliberate: the upload is expected to leave the title trimmed.
    r.ReportTitle = QStringLiteral("Current Standings  ");
    // The wildcard takes in the numbered continuation page currentstandings2.htm along with the
    // first.
    r.UploadFileSpec = Report() + QStringLiteral("currentstandings*.htm");
  }
  // The run mode lives in the core state and would reach the next test if a scheduled mode were
  // left set.
  void TearDown() override { core::state().RunMode = core::RUN_NORMAL; }

  void SetReport(const char16_t* member, const QString& value) { pool::state().Report.SetValue(member, value); }
  QString Report() const { return File(QStringLiteral("report/")); }
  // Every report file contains its own name, so a file stored under another one's name can be told
  // from its content. playerlisting.htm lies outside the upload mask and should stay behind.
  void MakeReportFolder() {
    for (const char* name : {"currentstandings.htm", "currentstandings2.htm", "currentstandings.pdf",
                             "currentstandings2.pdf", "brackora.css", "tournamententry.css", "playerlisting.htm"}) {
      testsupport::WriteBytes(Report() + QLatin1String(name), QByteArray("content of ") + name);
    }
    // The images lie in the application's image folder, not beside the report, so their arrival
    // shows that both folders are read.
    testsupport::WriteBytes(core::AppFolderPath(core::FOLDER_IMAGES) + QStringLiteral("logo.gif"), "GIF89a");
    testsupport::WriteBytes(core::AppFolderPath(core::FOLDER_IMAGES) + QStringLiteral("bg.jpg"), "JFIF");
  }
  // Tests call this themselves. Arrived and Stored use ftp_ without a check, so it has to come
  // before them.
  void StartFtp() {
    ftp_ = std::make_unique<testsupport::FtpPeer>(kPublishUser, kPublishPassword);
    ASSERT_TRUE(ftp_->Started());
    // The setting holds a signed 16-bit number. A port above 32767 is stored as a negative with
    // the same bits, for example 50000 as -15536, and must be read back as unsigned.
    pool::state().Setup.SetInt(u"FTPPort", qint16(quint16(ftp_->Port())));
  }
  // The files that arrived in the remote folder, by name.
  QStringList Arrived(const QString& folder = QStringLiteral("site")) const {
    return QDir(ftp_->Root() + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
  }
  // Counts transfers rather than files: a file sent twice is one entry in Arrived but two here.
  QStringList Stored() const { return ftp_->Commands().filter(QRegularExpression(QStringLiteral("^STOR "))); }

  std::unique_ptr<testsupport::FtpPeer> ftp_;
};

const QStringList kPages = {"currentstandings.htm", "currentstandings2.htm"};
const QStringList kCopies = {"currentstandings.pdf", "currentstandings2.pdf"};
const QStringList kSheets = {"brackora.css", "tournamententry.css"};
const QStringList kImages = {"bg.jpg", "logo.gif"};

// Takes its list by value and returns it sorted, leaving the shared constants alone. Needed
// because the expected sets are joined group by group while the folder listing comes by name.
QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

TEST_F(PublishTest, AReportGoesUpWithItsStyleSheetsCopiesAndTheImagesOnce) {
  StartFtp();
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_EQ(Arrived(), Sorted(kPages + kCopies + kSheets + kImages));
  EXPECT_EQ(testsupport::ReadBytes(ftp_->Root() + QStringLiteral("/site/currentstandings2.pdf")),
            QByteArray("content of currentstandings2.pdf"));
  // Two pages, two printable copies, two style sheets and two images.
  EXPECT_EQ(Stored().size(), 8);
  // One login serves all eight files.
  EXPECT_EQ(ftp_->Commands().count(QStringLiteral("USER poolftp")), 1);
  // The mark that keeps the images back next time. It is a pool setting, hence the check that the
  // pool counts as changed.
  EXPECT_EQ(pool::state().Setup.Text(u"FTPImagesUploaded"), QStringLiteral("Y"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(reports::state().ReportTitle, QStringLiteral("Current Standings"));
  EXPECT_TRUE(reports::state().ImagesUploadedThisRun);
  EXPECT_EQ(reports::state().ImagesUploadFolder, QStringLiteral("site"));
  EXPECT_TRUE(answerer().Boxes().empty());

  // The images went up once; every other file again.
  EXPECT_TRUE(online::OfferFtpUpload(false));
  // Eight from the first run plus six: everything again except the two images.
  EXPECT_EQ(Stored().size(), 14);
  EXPECT_EQ(Stored().filter(QStringLiteral("logo.gif")).size(), 1);

  // Under "Upload Every Time" they go again; a style sheet file of the pool's own choosing
  // replaces the two; no printable copies without WebPrintable.
  SetPool(u"FTPUploadImages", QStringLiteral("1"));
  SetReport(u"CSSStyle", QStringLiteral("3"));
  // The test creates no file at this path; what matters is that the STOR command carries the bare
  // file name.
  SetReport(u"CSSFile", QStringLiteral("/home/pat/styles/brackora.css"));
  SetReport(u"WebPrintable", QStringLiteral("N"));
  EXPECT_TRUE(online::OfferFtpUpload(false));
  // Skips the 14 transfers of the first two runs. What is left is two pages, one sheet and two
  // images.
  const QStringList third = Stored().mid(14);
  EXPECT_EQ(Sorted(third), Sorted(QStringList{"STOR currentstandings.htm", "STOR currentstandings2.htm",
                                              "STOR brackora.css", "STOR bg.jpg", "STOR logo.gif"}));
}

TEST_F(PublishTest, AFailedUploadLetsTheImagesGoAgainNextTime) {
  StartFtp();
  // The login fails, so the images have not gone up and must not be marked as if they had.
  SetPool(u"FTPPassword", QStringLiteral("wrong"));
  EXPECT_FALSE(online::OfferFtpUpload(false));
  EXPECT_EQ(pool::state().Setup.Text(u"FTPImagesUploaded"), QStringLiteral("N"));
  ASSERT_FALSE(answerer().Prompts().isEmpty());
  // Compares just the last prompt, since messages about the cause may come before it.
  EXPECT_EQ(answerer().Prompts().last(), kFailed);
  SetPool(u"FTPPassword", kPublishPassword);
  EXPECT_TRUE(online::OfferFtpUpload(false));
  // The images go with the second attempt because the mark was still "N".
  EXPECT_TRUE(Arrived().contains(QStringLiteral("logo.gif")));
  EXPECT_EQ(pool::state().Setup.Text(u"FTPImagesUploaded"), QStringLiteral("Y"));
}

TEST_F(PublishTest, ABypassedReportStaysHomeWithItsNumberedPagesAndCopiesAndNoFileChangesItsMarks) {
  StartFtp();
  const QString other = Report() + QStringLiteral("readonly.css");
  testsupport::WriteBytes(other, "kept");
  // A file with unusual permissions, so that any step resetting the folder's files to one common
  // setting would show in the comparison below.
  QFile::setPermissions(other, QFile::ReadOwner);
  // Lists each name with its permission bits, so a file added, removed or renamed shows as well as
  // a changed mark.
  const auto permissions = [&] {
    QStringList all;
    for (const QString& name : QDir(Report()).entryList(QDir::Files, QDir::Name)) {
      all << name + QLatin1Char(' ') + QString::number(int(QFile::permissions(Report() + name)));
    }
    return all;
  };
  const QStringList before = permissions();
  // The "Y" in second place stands for the current standings, and the setting is stored with three
  // blanks of padding.
  SetReport(u"FTPBypass", QStringLiteral("NYNNNNNNNNNNNNNNN   "));
  // Still a success: bypassing the report leaves the style sheets and images to send.
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_EQ(Arrived(), Sorted(kSheets + kImages));
  EXPECT_EQ(permissions(), before);
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PublishTest, TheBypassMatchesBaseNamesAnywhereInAnyLetterCase) {
  pool::State& p = pool::state();
  SetPool(u"CurrentStandingsFile", QStringLiteral("CurrentStandings"));
  // One setting can hold several names, parted by a semicolon, and each becomes a name to match.
  SetPool(u"SeasonStandingsFile", QStringLiteral("season;weekly"));
  SetReport(u"FTPBypass", QStringLiteral("NYNNNNNNNNNNNNNNY   "));
  // Lower case and in the order of the marks: the second letter brings the current standings, the
  // seventeenth both season names.
  EXPECT_EQ(online::FtpBypassNames(p), (QStringList{"currentstandings", "season", "weekly"}));
  // Capital W against the name "weekly", with a digit after it: the match ignores letter case and
  // needs just part of the file name.
  testsupport::WriteBytes(Report() + QStringLiteral("Weekly3.htm"), "w");
  QStringList names;
  for (const QString& path : online::FtpBypassedFiles(Report(), p)) names << QFileInfo(path).fileName();
  // Capitals sort ahead of small letters, which puts Weekly3.htm first. The playerlisting page
  // matches none of the three names.
  EXPECT_EQ(names, (QStringList{"Weekly3.htm", "currentstandings.htm", "currentstandings.pdf", "currentstandings2.htm",
                                "currentstandings2.pdf"}));

  // The dialog's marks: 17 letters, padded to 20; OK marks the pool changed even unchanged.
  std::array<bool, 17> marks = online::FtpBypassMarks(p);
  // Marks count from 0, so the second and seventeenth letters are 1 and 16.
  EXPECT_TRUE(marks[1] && marks[16] && !marks[0]);
  // Cleared first, so that the "Y" checked below can come only from StoreFtpBypass.
  p.PoolChanged = QStringLiteral("N");
  online::StoreFtpBypass(marks, p);
  EXPECT_EQ(p.Report.Text(u"FTPBypass"), QStringLiteral("NYNNNNNNNNNNNNNNY   "));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
}

TEST_F(PublishTest, WhetherAnUploadGoesAheadFollowsThePromptTheOutputAndTheRunMode) {
  const QString question =
      QStringLiteral("The report has been created.  Would you like to FTP upload the Current Standings report?");
  struct Case {
    const char* name;
    int runMode;
    const char* prompt;
    const char* scheduleFtp;
    const char* webReports;
    int mode;
    bool filesOnly;
    bool force;
    // Zero leaves the answerer without a prepared answer; otherwise the button to press.
    int answer;  // 0: no question
    QString asked;
    bool uploads;
    QString shown;
  } const kCases[] = {
      {"never", core::RUN_NORMAL, "0", "Y", "Y", 1, false, false, 0, {}, false, {}},
      {"ask, no", core::RUN_NORMAL, "1", "N", "Y", 1, false, false, core::IDNO, question, false, {}},
      {"ask, yes", core::RUN_NORMAL, "1", "N", "Y", 1, false, false, core::IDYES, question, true, {}},
      {"always", core::RUN_NORMAL, "2", "N", "Y", 1, false, false, 0, {}, true, {}},
      {"web reports not chosen", core::RUN_NORMAL, "2", "N", "N", 1, false, false, 0, {}, false, {}},
      {"scheduled without ScheduleFTP", core::RUN_SCHEDULE_SILENT, "2", "N", "Y", 1, false, false, 0, {}, false, {}},
      {"scheduled with ScheduleFTP", core::RUN_SCHEDULE_SILENT, "0", "Y", "N", 1, false, false, 0, {}, true, {}},
      {"FTP Files Only", core::RUN_NORMAL, "0", "N", "N", 1, true, false, 0, {}, true, {}},
      {"print is no destination", core::RUN_NORMAL, "2", "N", "Y", 5, false, false, 0, {}, false,
       QStringLiteral("An invalid report destination of 5 was encountered during the FTP process.")},
      {"forced", core::RUN_NORMAL, "1", "N", "Y", 5, false, true, 0, {}, true, {}},
  };
  StartFtp();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Clears what an earlier row uploaded; otherwise the page would still be there and rows that
    // must not upload would fail. The next upload makes the folder again.
    QDir(ftp_->Root() + QStringLiteral("/site")).removeRecursively();
    SetPool(u"FTPPrompt", QString::fromLatin1(c.prompt));
    SetPool(u"ScheduleFTP", QString::fromLatin1(c.scheduleFtp));
    SetPool(u"FTPWebReports", QString::fromLatin1(c.webReports));
    SetPool(u"FTPWebSite", QString::fromLatin1(c.webReports));
    reports::state().ReportOutputMode = c.mode;
    reports::state().FtpFilesOnly = c.filesOnly;
    core::state().RunMode = c.runMode;
    // Has to be prepared before the offer, which asks the question while it runs.
    if (c.answer) answerer().ExpectQuestion(c.answer);
    EXPECT_EQ(online::OfferFtpUpload(c.force), c.uploads);
    // Put back at once, so that the scheduled mode covers nothing but the offer itself.
    core::state().RunMode = core::RUN_NORMAL;
    EXPECT_EQ(Arrived().contains(QStringLiteral("currentstandings.htm")), c.uploads);
    QStringList expected;
    if (!c.asked.isEmpty()) expected << c.asked;
    if (!c.shown.isEmpty()) expected << c.shown;
    // Prompts are compared for ordinary runs only; the scheduled rows are judged by the return
    // value and the files.
    if (c.runMode == core::RUN_NORMAL) { EXPECT_EQ(answerer().Prompts(), expected); }
    if (!c.asked.isEmpty()) { EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("FTP Upload")); }
  }
}

TEST_F(PublishTest, AnExportGoesUpAsItselfAndAPostedTemplateAlone) {
  StartFtp();
  SetPool(u"FTPExportFiles", QStringLiteral("Y"));
  SetReport(u"CSSStyle", QStringLiteral("1"));
  reports::State& r = reports::state();
  r.ReportOutputMode = reports::OUTPUT_EXPORT;
  // The trailing blank must be gone from the mask built from this path, as the check on
  // UploadFileSpec at the end shows.
  r.ChosenFilePath = Report() + QStringLiteral("standings.txt ");
  testsupport::WriteBytes(Report() + QStringLiteral("standings.txt"), "rows");
  // Sets the upload mask from the chosen file. The currentstandings mask from SetUp would have
  // brought other files.
  EXPECT_TRUE(online::OfferReportUpload(0));
  EXPECT_EQ(Arrived(), QStringList{QStringLiteral("standings.txt")});

  // The template file goes up alone, whatever the last run was, and the run's context stays.
  QDir(ftp_->Root() + QStringLiteral("/site")).removeRecursively();
  const QString bkb = File(QStringLiteral("public/meridian_2013.bkb"));
  // Well above the FTPChunkSize of 2048, so the content check covers a file larger than one chunk.
  testsupport::WriteBytes(bkb, QByteArray(30000, '\x11'));
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  // Turned off to show that the template upload does not depend on the web report choice.
  SetPool(u"FTPWebReports", QStringLiteral("N"));
  EXPECT_TRUE(online::OfferFileUpload(QStringLiteral("Template File"), bkb, true));
  EXPECT_EQ(Arrived(), QStringList{QStringLiteral("meridian_2013.bkb")});
  EXPECT_EQ(testsupport::ReadBytes(ftp_->Root() + QStringLiteral("/site/meridian_2013.bkb")), QByteArray(30000, '\x11'));
  EXPECT_EQ(r.ReportOutputMode, reports::OUTPUT_BROWSER);
  // Still the mask of the export: OfferFileUpload puts its own file up without leaving it in the
  // report state.
  EXPECT_EQ(r.UploadFileSpec, Report() + QStringLiteral("standings.txt"));
  // Neither upload took images along, so the next report still has to send them.
  EXPECT_EQ(pool::state().Setup.Text(u"FTPImagesUploaded"), QStringLiteral("N"));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PublishTest, AnUploadThatCannotStartSaysWhyAndConnectsNowhere) {
  StartFtp();
  struct Case {
    const char* name;
    const char16_t* member;
    QString value;
    QString mask;
    QString message;
  } const kCases[] = {
      {"nothing written", u"FTPPassword", kPublishPassword, Report() + QStringLiteral("nothing*.htm"),
       QStringLiteral("Local file or folder does not exist.\n\n") + Report() + QStringLiteral("nothing*.htm")},
      {"no password", u"FTPPassword", QStringLiteral("  "), Report() + QStringLiteral("currentstandings*.htm"),
       QStringLiteral("FTP Password has not been configured.\n\nPlease go to the FTP Manager and enter your FTP "
                      "connection information.")},
      {"no host", u"FTPHostName", QString(), Report() + QStringLiteral("currentstandings*.htm"),
       QStringLiteral("FTP Host Name has not been configured.\n\nPlease go to the FTP Manager and enter your FTP "
                      "connection information.")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    SetPool(c.member, c.value);
    reports::state().UploadFileSpec = c.mask;
    EXPECT_FALSE(online::OfferFtpUpload(false));
    // Two prompts in this order, the cause and then the general failure.
    EXPECT_EQ(answerer().Prompts(), (QStringList{c.message, kFailed}));
    // Not even a USER command: the files and settings are checked before a connection is used.
    EXPECT_TRUE(ftp_->Commands().isEmpty());
    EXPECT_EQ(pool::state().Setup.Text(u"FTPImagesUploaded"), QStringLiteral("N"));
  }
}

// ---- the hosting service ----

QJsonArray PublishRecord(std::initializer_list<QString> fields) {
  // Builds one reply record, keeping the fields in the order given. Position is all that
  // identifies a field, so an unused one must be passed as an empty string.
  QJsonArray a;
  for (const QString& f : fields) a.append(f);
  return a;
}
// Wraps the records in a reply with code 0, the success code.
QJsonObject PublishReply(std::initializer_list<QJsonArray> records) {
  QJsonArray all;
  for (const QJsonArray& r : records) all.append(r);
  return QJsonObject{{"code", 0}, {"records", all}};
}

// The same report and settings sent by way of the hosting service: the service peer answers the
// logins, the FTP peer takes the files, and both work on one folder on disk.
class HostedPublishTest : public PublishTest {
 protected:
  void SetUp() override {
    PublishTest::SetUp();
    ASSERT_TRUE(hosted_.Started());
    // The FTP peer must be running before the replies are built, because HostLogin hands out its
    // port.
    StartFtp();
    QDir().mkpath(ftp_->Root() + QStringLiteral("/up1"));
    // Must follow PublishTest::SetUp, which sets "N".
    SetPool(u"FTPBKHoster", QStringLiteral("Y"));
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("acct-pw"));
    Set("Zip Files", QStringLiteral("Y"));
    Set("Zip Wait", QStringLiteral("Y"));
    // AddonLogin names the service peer itself as the next address. HostLogin then hands out the
    // FTP host, user, password, folder up1, port and package name, so these and not the pool's
    // "site" folder decide where the files go.
    const QJsonObject replies{
        {"AddonLogin", PublishReply({PublishRecord({"555", "", hosted_.HostAndPort(), "0"})})},
        {"HostLogin", PublishReply({PublishRecord({"", "127.0.0.1", kPublishUser, kPublishPassword, "up1", QString::number(ftp_->Port()),
                                     "pkg-555.zip"})})},
    };
    // With the FTP root the service peer can unpack the package where the FTP peer stored it.
    hosted_.Configure({{"replies", replies}, {"ftp_root", ftp_->Root()}});
  }
  // The actions in the order they arrived, which lets a test check the whole conversation in one
  // comparison. "Action=" is seven characters, hence mid(7).
  QStringList Actions() const {
    QStringList actions;
    for (const auto& r : hosted_.Requests()) {
      for (const QString& pair : r.Body.split(QLatin1Char('&'))) {
        if (pair.startsWith(QLatin1String("Action="))) actions << pair.mid(7);
      }
    }
    return actions;
  }

  testsupport::HostedPeer hosted_{false};
};

TEST_F(HostedPublishTest, ThePackageIsSentUnderItsNameAndTheServiceUnzipsBareNames) {
  // A page named ".html" never goes to the service.
  testsupport::WriteBytes(Report() + QStringLiteral("currentstandings3.html"), "an .html page");
  // Without an extension the mask matches the .html page too, so its absence below comes from the
  // hosting rule and not from the mask.
  reports::state().UploadFileSpec = Report() + QStringLiteral("currentstandings*");
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_EQ(Actions(), (QStringList{"AddonLogin", "HostLogin", "HostLogout"}));
  // Eight files travel as one transfer, under the name HostLogin gave and not the local package's
  // name.
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("STOR pkg-555.zip")});
  // Names without any folder, although the files come from both the report and the image folder.
  EXPECT_EQ(Sorted(hosted_.Unzipped()), Sorted(kPages + kCopies + kSheets + kImages));
  EXPECT_EQ(Arrived(QStringLiteral("up1")), Sorted(kPages + kCopies + kSheets + kImages));
  EXPECT_EQ(testsupport::ReadBytes(ftp_->Root() + QStringLiteral("/up1/logo.gif")), QByteArray("GIF89a"));
  EXPECT_TRUE(answerer().Boxes().empty());
  // The package is the one file the service's server got.
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(),
            QStringLiteral("1 file uploaded to 127.0.0.1:%1, folder up1.").arg(ftp_->Port()));

  // A bypassed report is not in the package either.
  SetReport(u"FTPBypass", QStringLiteral("NYNNNNNNNNNNNNNNN   "));
  // "2" leaves the images out, so with the report bypassed the two style sheets are all that
  // remains.
  SetPool(u"FTPUploadImages", QStringLiteral("2"));
  EXPECT_TRUE(online::OfferFtpUpload(false));
  // An exact match: nothing from the first package may appear again in the second.
  EXPECT_EQ(Sorted(hosted_.Unzipped()), Sorted(kSheets));
}

TEST_F(HostedPublishTest, HtmlExtensionsAreRefusedOnceAndScriptsBeforeAnyConnection) {
  SetReport(u"HTMLExtension", QStringLiteral(".html"));
  reports::state().UploadFileSpec = Report() + QStringLiteral("currentstandings*.htm");
  EXPECT_FALSE(online::OfferFtpUpload(false));
  // One refusal for the whole upload, although the mask matches two pages.
  EXPECT_EQ(answerer().Prompts(),
            (QStringList{"Your HTML file extensions must be set to '.htm' only.\n\nThis setting has now been reset so "
                         "please try again.",
                         kFailed}));
  EXPECT_EQ(pool::state().Report.Text(u"HTMLExtension").trimmed(), QStringLiteral(".htm"));
  EXPECT_TRUE(hosted_.Requests().empty());
  // The same call now succeeds, because the refused attempt reset the extension to ".htm".
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_TRUE(Arrived(QStringLiteral("up1")).contains(QStringLiteral("currentstandings2.htm")));

  answerer().Clear();
  // The upload just above left requests in the log, so "nothing sent" means that this count stays
  // the same.
  const size_t requests = hosted_.Requests().size();
  // This mode together with FTPWebDeploy is what brings the refusal of script files.
  reports::state().ReportOutputMode = 100;
  SetPool(u"FTPWebDeploy", QStringLiteral("Y"));
  EXPECT_FALSE(online::OfferFtpUpload(false));
  // A single prompt: this refusal is not followed by the general failure message.
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral(
                                      "You cannot upload script files using the Brackora Pro hosting solution.\r\n\r\n"
                                      "You will need to use either Simple or Basic web deployment for this feature.")});
  EXPECT_EQ(hosted_.Requests().size(), requests);
}

TEST_F(HostedPublishTest, AZipThatCannotBeWrittenUploadsNothing) {
  // A folder where the package should be written (the package of an earlier test in the
  // same user folder goes first).
  const QString package = core::AppFilePath(core::FILE_HOSTED_ZIP);
  // A package file left at this path would make the mkpath below fail.
  QFile::remove(package);
  // A folder that is not empty can neither be opened as a file nor removed like one, so writing
  // the package has to fail.
  ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/x")));
  EXPECT_FALSE(online::OfferFtpUpload(false));
  const QStringList prompts = answerer().Prompts();
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_TRUE(prompts[0].startsWith(
      QStringLiteral("An error has occurred trying to prepare your file(s) for uploading.\n\n")));
  EXPECT_EQ(prompts[1], kFailed);
  EXPECT_TRUE(Stored().isEmpty());
  // The logins come before the zipping, so they are in the log. No HostLogout follows the failure,
  // unlike in the successful uploads.
  EXPECT_EQ(Actions(), (QStringList{"AddonLogin", "HostLogin"}));
}

TEST_F(HostedPublishTest, WithoutZippingEachFileGoesUpUnderItsOwnName) {
  Set("Zip Files", QStringLiteral("N"));
  // Without the images six files are left: two pages, two copies and two style sheets.
  SetPool(u"FTPUploadImages", QStringLiteral("2"));
  EXPECT_TRUE(online::OfferFtpUpload(false));
  EXPECT_EQ(Arrived(QStringLiteral("up1")), Sorted(kPages + kCopies + kSheets));
  // The same conversation as with a package, logout included; zipping changes what is transferred,
  // not the login steps.
  EXPECT_EQ(Actions(), (QStringList{"AddonLogin", "HostLogin", "HostLogout"}));
}

}  // namespace
}  // namespace online_test
