// Downloads from the product's web host against the stand-in on loopback: the update
// check's version file, a newer template definitions file and its installation, the
// announcement, the prior-year template's name, and the replies that are no file at all.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "core/paths.h"
#include "core/shell.h"
#include "core/state.h"
#include "online/downloads.h"
#include "online/state.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/desktop.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace {

using testsupport::answerer;

const QString kTemplatePath = QStringLiteral("/download/bk2013/template.dat");

// A sound template line: id 1, a 16-team bracket, other integers 0, texts empty.
QByteArray TemplateLine() {
  // k numbers the fields from 1 while the list counts from 0, so fields[2] and fields[3] below are
  // fields 3 and 4, and fields[99] is field 100.
  QStringList fields;
  for (int k = 1; k <= 115; ++k) {
    const bool integer = k == 1 || k == 3 || k == 4 || (k >= 9 && k <= 72) || k == 99 || k == 103 || k == 104 ||
                         k == 108 || k == 109 || k >= 112;
    fields << (integer ? QStringLiteral("0") : QString());
  }
  fields[0] = QStringLiteral("1");
  fields[1] = QStringLiteral("Meridian Cup");
  fields[2] = fields[3] = QStringLiteral("16");
  fields[99] = QStringLiteral("B");
  // join puts semicolons between fields but none after the last, so the one before <EOL> closes
  // field 115. That field is an integer, which makes the line end in ";0;<EOL>;"; the test with a
  // field too few cuts the line at exactly that text.
  return (fields.join(QLatin1Char(';')) + QStringLiteral(";<EOL>;")).toLatin1();
}
QByteArray TemplateFile(const char* version) { return QByteArray(version) + "\r\n" + TemplateLine() + "\r\n"; }

// Answers Yes, and from then on lets no file grow past a size.
class LimitAfterYes : public testsupport::ScriptedAnswerer {
 public:
  // The size is only kept here. The limit itself waits in an empty optional until the first box
  // has been answered, so whatever is written before that box, such as the download, is not cut.
  explicit LimitAfterYes(qint64 size) : size_(size) {}
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    // The low four bits of the flags hold the button set, and icon and default-button bits lie
    // above them. An OK box with an icon therefore still counts as a plain message and queues no
    // Yes.
    if ((buttons & 0xF) != core::MB_OK) ScriptedAnswerer::ExpectQuestion(core::IDYES);
    const int answer = ScriptedAnswerer::MessageBox(prompt, buttons, title);
    // The limit is set after the first box of either kind, and once. It then lasts as long as this
    // object, so a test has to let the object go before it expects full-size writes again.
    if (!limit_) limit_.emplace(size_);
    return answer;
  }

 private:
  qint64 size_;
  std::optional<testsupport::FileSizeLimit> limit_;
};

// Every test starts with revision 5.12 of 2013 both in the loaded record and in the installed
// file, and with a pool that fits the template line. A served file is thus judged newer, older or
// equal against known numbers.
class DownloadsTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(peer_.Started());
    // The record is shared by the whole process and Loaded sets just three of its fields. Without
    // this reset a download name or variant flag from an earlier test would remain.
    setup::templateRecord() = setup::TemplateRecord{};
    Loaded(2013, 5, 12);
    // Type 1, 16 teams and "B" repeat what TemplateLine holds, so the pool's template is found in
    // the file when it is read again after an installation.
    pool::state().Setup.SetInt(u"TemplateType", 1);
    pool::state().Setup.SetNumberOfTeams(16);
    pool::state().Setup.SetInt(u"NumberOfTeamsPlaying", 16);
    pool::state().Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    testsupport::WriteBytes(Templates(), TemplateFile("2013.05.12"));
  }
  // The record outlives the fixture, so it goes back to its defaults for the next test in the
  // process.
  void TearDown() override { setup::templateRecord() = setup::TemplateRecord{}; }
  // Sets the version in memory without touching the file: 2013, 5, 12 correspond to a first line
  // of 2013.05.12.
  static void Loaded(int year, int major, int minor) {
    setup::templateRecord().FileYear = qint16(year);
    setup::templateRecord().RequiredRevision = qint16(major);
    setup::templateRecord().FileRevision = qint16(minor);
  }
  static QString Templates() { return core::AppFilePath(core::FILE_TEMPLATES); }
  static QString Temp() { return core::AppFilePath(core::FILE_TEMP_FTP); }
  QStringList Prompts() const { return answerer().Prompts(); }

  testsupport::HostedPeer peer_{false};
};

// A VERSION tag with text means an update, and a LATESTVERSION above 2013 means a new product
// year. With " 2 " and 2014 both hold, and one box tells of both. The quiet start-up check still
// asks about an update but stays silent about a new year alone. The last case lacks </VERSION>, so
// the reply is refused although its second tag is whole.
TEST_F(DownloadsTest, TheVersionFileTellsOfUpdatesAndNewVersions) {
  const QString latest = QStringLiteral("You are using the latest version of Brackora Pro 2013 available today.");
  const QString update = QStringLiteral(
      "There is an update available for your version of Brackora Pro 2013.\n\nWould you like to install the update now?");
  const QString both = QStringLiteral(
      "There is an update available for your version of Brackora Pro 2013.  There is also a new version available if "
      "you would like to upgrade to the latest version.\n\nWould you like to install the update now?");
  const QString newer = QStringLiteral(
      "You are using the latest version of Brackora Pro 2013.  However, there is a new version available if you would "
      "like to upgrade to the latest version.\n\nWould you like to visit the Brackora Pro web page for details?");
  struct Case {
    const char* name;
    const char* file;
    bool quiet;
    int answer;  // 0: no question
    QStringList shown;
    QString opened;  // the site link opened
  } const kCases[] = {
      {"nothing new, asked", "<VERSION></VERSION><LATESTVERSION>2013</LATESTVERSION>\r\nmore", false, 0, {latest}, {}},
      {"nothing new, at start-up", "<VERSION></VERSION><LATESTVERSION>2013</LATESTVERSION>", true, 0, {}, {}},
      {"an update", "<VERSION>b</VERSION><LATESTVERSION>2013</LATESTVERSION>", true, core::IDYES, {update}, "UPDATES"},
      {"an update and a new year", "<VERSION> 2 </VERSION><LATESTVERSION>2014</LATESTVERSION>", false, core::IDNO,
       {both}, {}},
      {"a new year only", "<VERSION></VERSION><LATESTVERSION>2014</LATESTVERSION>", false, core::IDYES, {newer}, "HOME"},
      {"a new year only, at start-up", "<VERSION></VERSION><LATESTVERSION>2014</LATESTVERSION>", true, 0, {}, {}},
      {"no close tag", "<VERSION>1<LATESTVERSION>2013</LATESTVERSION>", false, 0,
       {"Unable to retrieve product information."}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // A new recorder for each pass keeps the count of opened links to the current case.
    testsupport::DesktopRecorder desktop;
    peer_.PutSiteFile(QStringLiteral("/download/version2013pro.dat"), c.file);
    if (c.answer) answerer().ExpectQuestion(c.answer);
    online::CheckForUpdates(c.quiet);
    EXPECT_EQ(Prompts(), c.shown);
    // A queued answer that was not used would mean the expected question never came.
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
    ASSERT_EQ(desktop.Opened.size(), c.opened.isEmpty() ? 0 : 1);
    if (!c.opened.isEmpty()) { EXPECT_EQ(desktop.Opened[0], QUrl(core::SiteLinkAddress(c.opened))); }
    // The pointer has to be back to normal on every path, including the one that ends in the error
    // message.
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
  ASSERT_FALSE(peer_.Requests().empty());
  EXPECT_EQ(peer_.Requests().back().Verb, QStringLiteral("GET"));
}

TEST_F(DownloadsTest, ANewerTemplateFileIsOfferedAndInstalledWithABackup) {
  const QString same = QStringLiteral("You are using the latest version of the template configuration file.");
  const QString needsUpdate = QStringLiteral(
      "There is an updated template configuration file available for your version of Brackora Pro 2013 but it "
      "requires that you update your software to use it.\n\nWould you like to check for the product update now?");
  const QString install = QStringLiteral(
      "There is an updated template configuration file available for your version of Brackora Pro 2013.\n\nWould you "
      "like to install it now?");
  const QString program = QStringLiteral(
      "Your program version (2013) does not match the version of the template file (2014) that was just downloaded.");
  const QString loaded = QStringLiteral(
      "Your program template version (2013) does not match the version of the template file (2014) that was just "
      "downloaded.");
  const QString corrupt = QStringLiteral("The version information in the template file is corrupt.");
  // The template reader refuses another year's file, which would leave every pool custom.
  const QString refusedYear = QStringLiteral(
      "The template configuration file that was just downloaded could not be read, so it was not installed and your "
      "template file is unchanged.\n\nError: 13/Line 1: the file is for 2014, not 2013");
  struct Case {
    const char* name;
    const char* version;
    bool quiet;
    int answer;
    QStringList shown;  // the boxes up to the question's answer
    bool installed;
  } const kCases[] = {
      {"same, asked", "2013.05.12", false, 0, {same}, false},
      {"same, at start-up", "2013.05.12", true, 0, {}, false},
      {"higher major", "2013.06.01", true, core::IDNO, {needsUpdate}, false},
      {"lower minor", "2013.05.11", false, 0, {}, false},
      {"lower major, lower minor", "2013.04.01", false, 0, {}, false},
      {"lower major, higher minor", "2013.04.13", false, core::IDNO, {install}, false},
      {"higher minor, No", "2013.05.13", false, core::IDNO, {install}, false},
      {"another year", "2014.05.13", false, 0, {program, loaded, refusedYear}, false},
      {"corrupt year", "20x3.05.13", false, 0, {corrupt}, false},
      {"corrupt revision", "2013.0a.13", false, 0, {corrupt}, false},
      {"no point", "2013", false, 0, {corrupt}, false},
  };
  // Read once before the loop, because no case may change the installed file: each one is answered
  // No, refused, or gets no question. The loaded revision has to stay 5.12 as well, or the later
  // cases would be compared with other numbers.
  const QByteArray old = testsupport::ReadBytes(Templates());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    peer_.PutSiteFile(kTemplatePath, TemplateFile(c.version));
    if (c.answer) answerer().ExpectQuestion(c.answer);
    EXPECT_EQ(online::CheckTemplateConfig(c.quiet), c.installed);
    EXPECT_EQ(Prompts(), c.shown);
    EXPECT_EQ(testsupport::ReadBytes(Templates()), old);
  }
  // A backup is named after the revision it replaces, with the numbers written without leading
  // zeros: 05.12 gives the suffix 5.12. As nothing was installed, none may exist.
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("5.12")));
}

TEST_F(DownloadsTest, AnInstalledTemplateFileReplacesTheOldOneWholeOrNotAtAll) {
  const QByteArray old = testsupport::ReadBytes(Templates());
  // The added line makes this file 3,004 bytes longer than the old one: an apostrophe, 3,000
  // spaces and three high bytes. The length lets the size limit below stop it, and the high bytes
  // would show any text conversion on the way to template.dat.
  const QByteArray fresh = TemplateFile("2013.05.13") + "'" + QByteArray(3000, ' ') + "\x81\x9d\xff";
  peer_.PutSiteFile(kTemplatePath, fresh);
  const QString backup = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("5.12");
  EXPECT_TRUE(backup.endsWith(QLatin1String("/template.dat_backup.5.12")));

  // The new file cannot be written whole: the old one stays as it was.
  QStringList prompts;
  {
    // Old size plus 100 leaves room for the backup, a copy of the old file, but not for the new
    // file, which is 3,004 bytes longer. The failure therefore falls on the replacement and not on
    // the backup.
    LimitAfterYes limited(old.size() + 100);
    core::InstallFeedbackUi(&limited);
    EXPECT_FALSE(online::CheckTemplateConfig(false));
    // The feedback hook points at a local object, so the usual answerer must be put back before
    // the block ends. The prompts are copied out for the same reason.
    core::InstallFeedbackUi(&answerer());
    prompts = limited.Prompts();
  }
  EXPECT_EQ(testsupport::ReadBytes(Templates()), old);
  // The backup is complete even though the installation failed, because it is made before the new
  // file is written. The second attempt below therefore meets a backup of the same name.
  EXPECT_EQ(testsupport::ReadBytes(backup), old);
  // The first box is the offer and the second the error. The size is asserted because the next
  // check reads the second entry.
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_TRUE(prompts[1].startsWith(
      QStringLiteral("An error occurred trying to install the template configuration file.\n\nError: 61/")));
  // The loaded revision may rise only with the file. Had it become 13 here, the second check would
  // find nothing newer to offer.
  EXPECT_EQ(setup::templateRecord().FileRevision, 12);

  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_TRUE(online::CheckTemplateConfig(false));
  EXPECT_EQ(testsupport::ReadBytes(Templates()), fresh);
  EXPECT_EQ(testsupport::ReadBytes(backup), old);
  EXPECT_EQ(setup::templateRecord().FileRevision, 13);
  EXPECT_EQ(setup::templateRecord().TemplateName, QStringLiteral("Meridian Cup"));
  EXPECT_EQ(pool::state().Setup.Int(u"TemplateType"), 1);
}

// A newer revision is installed only when the template reader reads the whole download:
// anything else is refused with the reader's words, before any question, and template.dat
// stays as it was.
TEST_F(DownloadsTest, ADownloadThatDoesNotReadWholeIsRefusedAndTheInstalledFileStays) {
  const QString refused = QStringLiteral(
      "The template configuration file that was just downloaded could not be read, so it was not installed and your "
      "template file is unchanged.\n\n");
  QByteArray shortLine = TemplateLine();
  // Removes the last field but keeps the end mark. The line then passes the check of its ending
  // and fails on the count, with 114 fields instead of 115.
  shortLine.replace(";0;<EOL>;", ";<EOL>;");
  struct Case {
    const char* name;
    QByteArray file;
    QString error;
  } const kCases[] = {
      {"a maintenance page", "2013.05.13\r\nThe template service is down for maintenance.\r\n",
       "Error: 13/Line 2: the template id \"The template service is down for maintenance.\" is not a number"},
      {"a line cut short", "2013.05.13\r\n" + TemplateLine() + "\r\n" + TemplateLine().left(100) + "\r\n",
       "Error: 5/Line 3: the line does not end with \"<EOL>;\""},
      {"a field too few", "2013.05.13\r\n" + shortLine + "\r\n",
       "Error: 5/Line 2: 114 fields stand before \"<EOL>\" instead of 115"},
      {"the version line alone", "2013.05.13\r\n", "Error: 62/the file holds no template"},
      {"another year", TemplateFile("2014.05.13"), "Error: 13/Line 1: the file is for 2014, not 2013"},
  };
  const QByteArray old = testsupport::ReadBytes(Templates());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    peer_.PutSiteFile(kTemplatePath, c.file);
    EXPECT_FALSE(online::CheckTemplateConfig(false));
    // Guards the call to back() below, which needs at least one prompt.
    ASSERT_FALSE(Prompts().isEmpty());
    // Just the last box is compared, because a file for another year first brings up the two boxes
    // about the versions that do not match.
    EXPECT_EQ(Prompts().back(), refused + c.error);
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
    EXPECT_EQ(testsupport::ReadBytes(Templates()), old);
    // The revision in memory must stay 12 after a refusal, so that the next case's 13 still counts
    // as newer.
    EXPECT_EQ(setup::templateRecord().FileRevision, 12);
  }
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("5.12")));

  // An installed file that does not read either: the copy an earlier update kept is named.
  testsupport::WriteBytes(Templates(), "2013.05.12\r\nDown for maintenance.\r\n");
  // The suffix 5.11 makes this the copy kept when 5.11 was replaced. The installed file has just
  // been spoiled on disk, but the loaded record still says 5.12, so the served 5.13 is still taken
  // as newer and reaches the reader.
  const QString kept = core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("5.11");
  testsupport::WriteBytes(kept, TemplateFile("2013.05.11"));
  answerer().Clear();
  peer_.PutSiteFile(kTemplatePath, kCases[0].file);
  // Even the quiet check must show this box: a template file that does not read is reported at
  // start-up too.
  EXPECT_FALSE(online::CheckTemplateConfig(true));
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_EQ(Prompts()[0], refused + kCases[0].error +
                              "\n\nYour template file (template.dat) does not read either.  The file as it was before "
                              "an update replaced it is kept in:\n\n" +
                              kept + "\n\nCopy it over template.dat to use it again.");
}

TEST_F(DownloadsTest, AnnouncementsAndRepliesThatAreNoFile) {
  const QString none = QStringLiteral("There are no announcements at this time.");
  const QString advice = QStringLiteral(
      "An error has occurred trying to download the [announcements] file.  Make sure your computer is connected to "
      "the internet and try again.");
  // The first line decides. "NO" in any of the tested spellings, with or without spaces, means no
  // announcement, and the quiet check then shows nothing. An empty first line is still an
  // announcement and gives an empty box, whereas a reply of zero bytes is a failed download. A web
  // page brings no box but is opened from a copy ending in .html.
  struct Case {
    const char* name;
    QByteArray file;
    bool quiet;
    QStringList shown;
    bool failed;
    bool page;
  } const kCases[] = {
      {"an announcement", "Pools close Thursday.\r\nsecond line", true, {"Pools close Thursday."}, false, false},
      {"NO", "NO", false, {none}, false, false},
      {" no ", " no \r\n", false, {none}, false, false},
      {"no, at start-up", "No", true, {}, false, false},
      {"a blank first line", "\r\nlater", true, {""}, false, false},
      {"zero bytes", "", true, {advice}, true, false},
      {"a web page <!", "<!DOCTYPE html><p>gone</p>", false, {}, true, true},
      {"a web page <HTML>", "<HTML><BODY>gone</BODY></HTML>", false, {}, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    testsupport::DesktopRecorder desktop;
    // A page left by an earlier case would make the existence check below pass or fail for the
    // wrong reason.
    QFile::remove(Temp() + QStringLiteral(".html"));
    peer_.PutSiteFile(QStringLiteral("/download/bk2013/announcement.dat"), c.file);
    online::CheckAnnouncements(c.quiet);
    EXPECT_EQ(Prompts(), c.shown);
    EXPECT_EQ(online::state().DownloadFailed, c.failed);
    // The temporary file holds the reply exactly as it came, also when the reply is then judged to
    // be no file.
    EXPECT_EQ(testsupport::ReadBytes(Temp()), c.file);
    EXPECT_EQ(QFile::exists(Temp() + QStringLiteral(".html")), c.page);
    EXPECT_EQ(desktop.Opened.size(), c.page ? 1 : 0);
  }
  // A path the service does not have: its own page is shown.
  answerer().Clear();
  testsupport::DesktopRecorder desktop;
  EXPECT_FALSE(online::DownloadFromSite(QStringLiteral("UPDATE")));
  EXPECT_TRUE(online::state().DownloadFailed);
  EXPECT_EQ(desktop.Opened.size(), 1u);
}

TEST_F(DownloadsTest, APriorYearTemplateArrivesByteForByteUnderItsName) {
  QByteArray pool;
  // 31 is odd, so each run of 256 bytes holds every byte value once, and i / 256 shifts each run
  // by one: byte 0 is 0 and byte 256 is 1. No two full runs in the 40,000 bytes are alike, so a
  // lost, repeated or swapped block shows up as well as a changed byte.
  for (int i = 0; i < 40000; ++i) pool += char(i * 31 + i / 256);
  setup::templateRecord().DownloadFileBase = QStringLiteral("meridian");
  // The name is the base, then "h" if the template has the variant and the pool puts home teams on
  // the bottom ("B"), then the year: meridianh_2012.bkb. Without either condition the "h" is left
  // out. For 2006 both hold, but the plain name is used and a notice says why.
  struct Case {
    const char* name;
    const char* variant;
    const char* homeAway;
    const char* year;
    QString path;
    QStringList shown;
  } const kCases[] = {
      {"home teams on the bottom", "Y", "B", "2012", "/download/bk2013/meridianh_2012.bkb", {}},
      {"template without the variant", "N", "B", "2012", "/download/bk2013/meridian_2012.bkb", {}},
      {"pool shows home on top", "Y", "H", "2012", "/download/bk2013/meridian_2012.bkb", {}},
      {"an early year", "Y", "B", "2006", "/download/bk2013/meridian_2006.bkb",
       {"This prior year template did not support home teams on the bottom."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    setup::templateRecord().HomeOnBottomVariant = QString::fromLatin1(c.variant);
    pool::state().Setup.SetText(u"UseHomeAway", QString::fromLatin1(c.homeAway));
    pool::state().Setup.SetText(u"Year_Of_Tourney", QString::fromLatin1(c.year));
    EXPECT_EQ(online::DownloadPath(QStringLiteral("TEMPLATE")), c.path);
    peer_.PutSiteFile(c.path, pool);
    EXPECT_TRUE(online::DownloadFromSite(QStringLiteral("TEMPLATE")));
    EXPECT_EQ(testsupport::ReadBytes(Temp()), pool);
    // DownloadPath and DownloadFromSite have both run by now, yet the early year expects a single
    // notice, so only one of the two may show it.
    EXPECT_EQ(Prompts(), c.shown);
  }
  // A download name that would reach another folder is not asked for.
  setup::templateRecord().DownloadFileBase = QStringLiteral("../secret");
  // An empty path is the refusal. DownloadFromSite then returns false after a question, which is
  // answered No here.
  EXPECT_EQ(online::DownloadPath(QStringLiteral("TEMPLATE")), QString());
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_FALSE(online::DownloadFromSite(QStringLiteral("TEMPLATE")));
}

}  // namespace
}  // namespace online_test
