// The players' entries on the hosting service (the stand-in's entry store on loopback):
// status, download into the chosen entry file byte for byte, mail and delete with their
// results for the panel's opener; and the entry file on the manager's own FTP server.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "core/paths.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/settings.h"
#include "online/entries.h"
#include "online/replies.h"
#include "online/ftp.h"
#include "online/state.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace {

using testsupport::answerer;

// Entry texts with every byte the codec must keep, one holding a return tag of its own.
const QByteArray kFirst = "PlayerID=Pat\r\nPick1=3\r\nNote=caf\xe9 \x81\x8d\x9d\r\n";
const QByteArray kSecond = "PlayerID=Lee\r\nNote=<BKRC=17> is not the end\r\n";
const QByteArray kOld = "PlayerID=Kim\r\n";

// The service keeps pending entries in two lists, one entry in each here, so the pending total is
// 1 + 1 = 2 beside one retrieved entry. fromLatin1 turns each byte into the character of the same
// number, which carries bytes such as 0x81 through JSON unchanged.
QJsonObject Store() {
  return {{"pending", QJsonArray{QString::fromLatin1(kFirst)}},
          {"pending2", QJsonArray{QString::fromLatin1(kSecond)}},
          {"retrieved", QJsonArray{QString::fromLatin1(kOld)}},
          {"last_date", "3/14/2013 9:15:00 PM"},
          {"customer", 777}};
}

// Runs the entry calls against a local service, with the save dialog replaced by a hook. The tests
// steer the dialog through chosen_ and read what was asked of it from requests_.
class EntriesTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(peer_.Started());
    // The spaces around the address and the password are deliberate: the request bodies checked
    // below show which of them are dropped before sending.
    Set("Account EMail", QStringLiteral("pat@pool.example "));
    Set("Account Password", QStringLiteral(" pw "));
    SetPool(u"TemplateType", QStringLiteral("3"));
    SetPool(u"WebPoolID", QStringLiteral("42"));
    // Each dialog request is recorded before it is answered. An empty chosen_ stands for a
    // cancelled dialog.
    core::services().RunFileDialog = [this](const core::FileDialogRequest& r) -> std::optional<QString> {
      requests_.push_back(r);
      if (chosen_.isEmpty()) return std::nullopt;
      return chosen_;
    };
  }
  // The hook captured this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { core::services().RunFileDialog = nullptr; }
  // Needs at least one request to have been sent, because it reads the last one.
  QString LastBody() const { return peer_.Requests().back().Body; }

  testsupport::HostedPeer peer_{false};
  QString chosen_;
  std::vector<core::FileDialogRequest> requests_;
};

TEST_F(EntriesTest, StatusCountsPendingAndRetrievedEntriesOrOffersTheSite) {
  peer_.PutEntries(Store());
  online::EntriesStatus s = online::CheckEntriesStatus();
  EXPECT_EQ(s.Code, 0);
  EXPECT_EQ(s.Pending(), 2);
  EXPECT_EQ(s.Retrieved, 1);
  EXPECT_EQ(s.LastEntryDate, QStringLiteral("3/14/2013 9:15:00 PM"));
  EXPECT_EQ(online::state().HostedCustomerID, 777);
  // The address is sent without its trailing space. The password keeps its leading space as %20
  // and loses the trailing one, unlike in the download request, which sends plain "pw".
  EXPECT_EQ(LastBody(), QStringLiteral("Valid=TRUE&Version=2013&Action=GetEntriesStatus&Email=pat@pool.example"
                                       "&TemplateID=3&PoolID=42&Password=%20pw&VersionLetter="));
  EXPECT_TRUE(answerer().Boxes().empty());

  // No store: a reply without a record counts nothing.
  QFile::remove(peer_.Folder() + QStringLiteral("/entries.json"));
  s = online::CheckEntriesStatus();
  EXPECT_EQ(s.Pending(), 0);
  EXPECT_EQ(s.Retrieved, 0);
  EXPECT_TRUE(answerer().Boxes().empty());

  // A record that is no count, and a service that cannot be reached.
  peer_.Script(QJsonArray{QJsonObject{{"kind", "raw"}, {"text", "<BKRC=0>^^^^x^{^{1^{^{^^^^"}},
                          QJsonObject{{"kind", "notag"}, {"text", "down"}}});
  // The two scripted replies are used up in order. This call gets the record whose first count is
  // "x", which is refused with a message. The next call gets the text without a return tag, which
  // ends in RC_NO_TAG and the offer to open the web site.
  s = online::CheckEntriesStatus();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("An invalid response was returned from the server.  Please be sure you do not "
                                       "have a cookie disabling program activated.")});
  answerer().Clear();
  testsupport::DesktopRecorder desktop;
  answerer().ExpectQuestion(core::IDYES);
  s = online::CheckEntriesStatus();
  EXPECT_EQ(s.Code, online::RC_NO_TAG);
  // Guards back() below. The offer is read as the last box, since a message about the failure may
  // come before it.
  ASSERT_FALSE(answerer().Boxes().empty());
  EXPECT_EQ(answerer().Boxes().back().prompt, QStringLiteral("Would you like to visit the Netvora to check your pool status?"));
  EXPECT_EQ(answerer().Boxes().back().title, QStringLiteral("Check Status"));
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_EQ(desktop.Opened[0], QUrl(core::SiteLinkAddress(QStringLiteral("POOLS"))));
}

// Counts no service can send are no status: the record is refused as an invalid reply
// before any sum is taken, and the last sound record (or none) stands.
TEST_F(EntriesTest, ImpossibleCountsAreAnInvalidReply) {
  const QString invalid = QStringLiteral(
      "An invalid response was returned from the server.  Please be sure you do not have a cookie disabling program "
      "activated.");
  // Fields are pending, second pending, retrieved, date and customer number. Some values would
  // look right after a careless conversion: 4294967297 cut to 32 bits is 1, and 4294967301 is 5.
  // -1 and 2 add up to a believable 1, so each count has to be checked before the sum is taken.
  struct Case {
    const char* name;
    const char* record;
  } const kCases[] = {
      {"pending counts past 32 bits together", "2147483647^{^{1^{^{0^{^{d^{^{5"},
      {"a pending count past 32 bits", "4294967297^{^{0^{^{0^{^{d^{^{5"},
      {"a count past 64 bits", "9223372036854775807^{^{9223372036854775807^{^{0^{^{d^{^{5"},
      {"a negative pending count", "-1^{^{2^{^{0^{^{d^{^{5"},
      {"a negative retrieved count", "1^{^{0^{^{-3^{^{d^{^{5"},
      {"a customer number past 32 bits", "1^{^{0^{^{0^{^{d^{^{4294967301"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // A value found in neither record: ending with 8 shows that the sound record was taken, where
    // 9 would mean that none was.
    online::state().HostedCustomerID = 9;
    // One reply carries two records separated by "^^^^". The sound one gives 2 + 1 = 3 pending, 4
    // retrieved and customer 8; the bad one follows it and must not replace any of these values.
    peer_.Script(QJsonArray{QJsonObject{
        {"kind", "raw"},
        {"text", QStringLiteral("<BKRC=0>^^^^2^{^{1^{^{4^{^{3/1/2013^{^{8^{^{^^^^") + c.record + "^{^{^^^^"}}});
    const online::EntriesStatus s = online::CheckEntriesStatus();
    EXPECT_EQ(answerer().Prompts(), QStringList{invalid});
    EXPECT_EQ(s.Pending(), 3);
    EXPECT_EQ(s.Retrieved, 4);
    EXPECT_EQ(online::state().HostedCustomerID, 8);
  }
}

TEST_F(EntriesTest, ADownloadWritesTheChosenFileByteForByteAndTellsTheOpenerWhatToLoad) {
  peer_.PutEntries(Store());
  chosen_ = File(QStringLiteral("in/my entries.bkw"));
  // The file exists beforehand, so the byte comparison also proves that older content is replaced
  // and not added to.
  testsupport::WriteBytes(chosen_, "an older file");
  // The action tells the opener what to load: "P" for the pending entries, "L" for all of them,
  // and blank if the user keeps the file for later. The whole file is the two pending lists
  // followed by the retrieved one.
  struct Case {
    const char* name;
    bool pendingOnly;
    int answer;
    QByteArray file;
    QString action;
  } const kCases[] = {
      {"pending, load", true, core::IDYES, kFirst + kSecond, "P"},
      {"all, load", false, core::IDYES, kFirst + kSecond + kOld, "L"},
      {"all, keep for later", false, core::IDNO, kFirst + kSecond + kOld, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // A mark that no outcome uses. In the last case the result must be blank, which shows that the
    // download writes the field even when the answer is No.
    online::state().HostedPanelAction = QStringLiteral("?");
    answerer().ExpectQuestion(c.answer);
    EXPECT_EQ(online::DownloadEntries(c.pendingOnly), online::EntriesOutcome::Done);
    // The second entry contains a return tag in its own text. The file matches only if the reply
    // is not cut at that tag.
    EXPECT_EQ(testsupport::ReadBytes(chosen_), c.file);
    EXPECT_EQ(online::state().EntryFilePath, chosen_);
    EXPECT_EQ(online::state().HostedPanelAction, c.action);
    EXPECT_EQ(answerer().Prompts(),
              QStringList{QStringLiteral("Your entries have been downloaded.  Would you like to load them now?")});
    // This test makes no status check first, so the customer number sent is 0.
    EXPECT_TRUE(LastBody().contains(QStringLiteral("&PendingOnly=") + (c.pendingOnly ? "1" : "0") +
                                    QStringLiteral("&Password=pw&VersionLetter=&CustomerID=0")));
  }
  const core::FileDialogRequest& r = requests_.back();
  EXPECT_EQ(r.Title, QStringLiteral("Save Entries As"));
  EXPECT_EQ(r.Filter, QStringLiteral("Entry Files (*.bkw)|*.bkw|All Files (*.*)|*.*"));
  EXPECT_EQ(r.FileName, QStringLiteral("entries.bkw"));
  EXPECT_EQ(r.Action, 2);
  // The folder of the chosen file is remembered as the default entry folder.
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Default Entry File Folder")), File(QStringLiteral("in")));
}

TEST_F(EntriesTest, ADownloadThatIsNoEntryFileLoadsNothing) {
  chosen_ = File(QStringLiteral("entries.bkw"));
  testsupport::WriteBytes(chosen_, "kept");
  // Return code 0 alone does not make an entry file: the web page and the empty reply both end in
  // <BKRC=0> and are still turned down. In the last case the tag at the end counts, giving 12, and
  // not the 0 inside the text.
  struct Case {
    const char* name;
    QJsonObject reply;
    QStringList shown;
    bool page;
  } const kCases[] = {
      {"a web page", {{"kind", "raw"}, {"text", "<html><body>Sign in</body></html><BKRC=0>"}}, {}, true},
      {"empty", {{"kind", "raw"}, {"text", "<BKRC=0>"}},
       {"An error has occurred trying to download the entry file.  Make sure your computer is connected to the "
        "internet and try again."},
       false},
      {"a refusal", {{"kind", "error"}, {"code", 31}, {"text", "Pool not found."}},
       {"Error Code:  31\n\nPool not found."}, false},
      {"a tag in the text is not the code", {{"kind", "raw"}, {"text", "Note=<BKRC=0> x<BKRC=12>"}},
       {"Error Code:  12\n\n"}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    testsupport::DesktopRecorder desktop;
    online::state().HostedPanelAction.clear();
    peer_.Script(QJsonArray{c.reply});
    EXPECT_EQ(online::DownloadEntries(true), online::EntriesOutcome::NotDone);
    EXPECT_EQ(answerer().Prompts(), c.shown);
    // The old content must survive each bad reply, so the chosen file may not be opened for
    // writing until the reply has been accepted.
    EXPECT_EQ(testsupport::ReadBytes(chosen_), QByteArray("kept"));
    EXPECT_EQ(desktop.Opened.size(), c.page ? 1 : 0);
    EXPECT_TRUE(online::state().HostedPanelAction.isEmpty());
  }
  // Cancelling the file dialog sends nothing.
  const size_t sent = peer_.Requests().size();
  // With chosen_ empty the dialog hook returns no name. The request count stays the same because
  // the name is asked for before anything is sent.
  chosen_.clear();
  EXPECT_EQ(online::DownloadEntries(true), online::EntriesOutcome::NotDone);
  EXPECT_EQ(peer_.Requests().size(), sent);
}

TEST_F(EntriesTest, MailAndDeleteLeaveTheirResultForTheOpener) {
  peer_.PutEntries(Store());
  EXPECT_EQ(online::MailEntries(true), online::EntriesOutcome::Done);
  EXPECT_EQ(online::state().HostedPanelAction, QStringLiteral("M"));
  // The pending entries of both lists are mailed, one from each.
  EXPECT_EQ(peer_.Entries().value(QStringLiteral("mailed")).toInt(), 2);

  // No to the first question sends nothing.
  const online::EntriesStatus last = online::CheckEntriesStatus();
  // Taken after the status check, so that the comparison below covers the delete call alone.
  const size_t sent = peer_.Requests().size();
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(online::DeleteEntries(true, last), online::EntriesOutcome::NotDone);
  EXPECT_EQ(peer_.Requests().size(), sent);
  // MB_DEFBUTTON2 makes No the default, so pressing Enter by habit does not delete the entries.
  EXPECT_EQ(answerer().Boxes().back().buttons, core::MB_YESNO + core::MB_ICONQUESTION + core::MB_DEFBUTTON2);

  // The number left is that of the retrieved list: deleting the pending entries leaves its one
  // entry, and deleting everything leaves 0. Both question texts use the counts in last. The
  // second case therefore still says 3 entries, 2 of them pending, although the first case has
  // already deleted those two.
  struct Case {
    const char* name;
    bool pendingOnly;
    int copy;
    QString action;
    int left;
    QString takes;
  } const kCases[] = {{"pending, with a copy", true, core::IDYES, "R", 1, "the 2 pending entries, not yet loaded"},
                      {"all, no copy", false, core::IDNO, "D", 0, "all 3 entries, 2 of them pending, not yet loaded"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);
    // Two questions come in turn: the first confirms the delete and the second asks about a copy.
    // The answers must be queued in that order.
    answerer().ExpectQuestion(c.copy);
    EXPECT_EQ(online::DeleteEntries(c.pendingOnly, last), online::EntriesOutcome::Done);
    EXPECT_EQ(online::state().HostedPanelAction, c.action);
    EXPECT_EQ(peer_.Entries().value(QStringLiteral("retrieved")).toArray().size(), c.left);
    EXPECT_EQ(peer_.Entries().value(QStringLiteral("deleted_copy")).toString(), c.copy == core::IDYES ? "1" : "0");
    EXPECT_EQ(answerer().Prompts()[0],
              QStringLiteral("Are you sure you want to delete these entries from Netvora?\n\nThis deletes ") + c.takes +
                  QStringLiteral(".\n\nNOTE: If the entries are deleted, they can no longer be retrieved from Netvora.\n"));
  }

  // A service that cannot be reached: the web site can do it.
  answerer().Clear();
  // Cleared because the delete cases left an action behind. After the failed mail it has to be
  // blank still, so the opener does not act on something that did not happen.
  online::state().HostedPanelAction.clear();
  peer_.Script(QJsonArray{QJsonObject{{"kind", "notag"}, {"text", "down"}}});
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(online::MailEntries(false), online::EntriesOutcome::NotDone);
  EXPECT_EQ(answerer().Boxes().back().prompt,
            QStringLiteral("Would you like to visit the Netvora to have your entries mailed to you?"));
  EXPECT_TRUE(online::state().HostedPanelAction.isEmpty());
}

class WebPickFileTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(ftp_.Started());
    // The list must be on disk before LoadFtpTransferTypes reads it. It names just .gif, so .bkw
    // is not among the listed types.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), ".gif\r\n");
    online::LoadFtpTransferTypes();
    UseServer(QStringLiteral("N"));
  }
  // Fills in the FTP settings and the account settings together, whichever server is used, so that
  // a test can blank one value and know that it alone is missing. The spaces around the host
  // address must be dropped for the connection to work.
  void UseServer(const QString& hosted) {
    SetPool(u"FTPBKHoster", hosted);
    SetPool(u"FTPHostName", QStringLiteral(" 127.0.0.1 "));
    SetPool(u"FTPUserName", QStringLiteral("poolftp"));
    SetPool(u"FTPPassword", QStringLiteral("ftp-Secret1"));
    SetPool(u"FTPUploadType", QStringLiteral("A"));
    // The setting is a signed 16-bit number and ports go up to 65535. Going through quint16 keeps
    // the same 16 bits: port 50000 is stored as -15536.
    pool::state().Setup.SetInt(u"FTPPort", qint16(quint16(ftp_.Port())));
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("pw"));
  }
  testsupport::FtpPeer ftp_{QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1")};
};

TEST_F(WebPickFileTest, TheEntryFileIsFetchedAndDeletedOnTheManagersServer) {
  // An entry file is text: it travels in ASCII mode, its lines in the local form.
  const QByteArray entries = QByteArray("PlayerID=Pat\nPick1=3\n") + QByteArray(5000, '\x9d');
  testsupport::WriteBytes(ftp_.Root() + QStringLiteral("/data/picks.bkw"), entries);
  const QString local = File(QStringLiteral("picks.bkw"));
  // The folder is given with spaces around it and must still reach /data. Apart from the last part
  // of the local path, the call is given no name for the remote file.
  EXPECT_TRUE(online::FetchWebPickFile(local, QStringLiteral("Downloading Pick File"), QStringLiteral(" data ")));
  EXPECT_EQ(testsupport::ReadBytes(local), entries);
  // Unlike the fetch, the delete takes the bare file name, with the folder as its own argument.
  EXPECT_TRUE(online::DeleteWebPickFile(QStringLiteral("picks.bkw"), QStringLiteral("Deleting Entries"),
                                        QStringLiteral("data")));
  EXPECT_FALSE(QFile::exists(ftp_.Root() + QStringLiteral("/data/picks.bkw")));
  EXPECT_EQ(answerer().Prompts(), QStringList());
}

TEST_F(WebPickFileTest, MissingSettingsAreNamedAndNothingConnects) {
  const QString ftp = QStringLiteral("\n\nPlease go to the FTP Manager and enter your FTP connection information.");
  const QString account =
      QStringLiteral("\n\nPlease go to the Netvora (under the Web menu) and enter your account information.");
  // Each case blanks one value: either member names a pool setting or setting names an application
  // setting, and the other is null. The second case shows that the FTP host is needed even when
  // the hosting service is used.
  struct Case {
    const char* name;
    const char* hosted;
    const char16_t* member;
    const char* setting;
    QString message;
  } const kCases[] = {
      {"host", "N", u"FTPHostName", nullptr, "FTP Host Name has not been configured." + ftp},
      {"host, hosted too", "Y", u"FTPHostName", nullptr, "FTP Host Name has not been configured." + ftp},
      {"user", "N", u"FTPUserName", nullptr, "FTP User Name has not been configured." + ftp},
      {"password", "N", u"FTPPassword", nullptr, "FTP Password has not been configured." + ftp},
      {"account e-mail", "Y", nullptr, "Account EMail", "Your Netvora Email address has not been configured." + account},
      {"account password", "Y", nullptr, "Account Password", "Your Netvora password has not been configured." + account},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Restores every value first, so the one blanked in the previous case does not count as
    // missing again.
    UseServer(QString::fromLatin1(c.hosted));
    // Two spaces are used and not an empty text, because a setting of nothing but spaces must
    // count as missing too.
    if (c.member) SetPool(c.member, QStringLiteral("  "));
    if (c.setting) Set(c.setting, QString());
    EXPECT_FALSE(online::FetchWebPickFile(File(QStringLiteral("x.bkw")), QStringLiteral("Downloading Pick File"),
                                          QStringLiteral("data")));
    EXPECT_FALSE(online::DeleteWebPickFile(QStringLiteral("x.bkw"), QStringLiteral("Deleting Entries"),
                                           QStringLiteral("data")));
    // The message appears twice because the fetch and the delete each check the settings for
    // themselves.
    EXPECT_EQ(answerer().Prompts(), (QStringList{c.message, c.message}));
  }
  // No command reached the server in any case, so the settings are checked before a connection is
  // used.
  EXPECT_TRUE(ftp_.Commands().isEmpty());
}

}  // namespace
}  // namespace online_test
