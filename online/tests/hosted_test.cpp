// The hosted service's requests against the stand-in on loopback: bodies byte for byte,
// the verbs, the account requests and what their replies leave, the unzip queue and the
// HTTP file uploads.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include "core/feedback.h"
#include "core/log.h"
#include "online/account.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "tests/support/onlinefixture.h"
#include "online/transport.h"
#include "online/upload.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"

namespace online_test {
namespace {

using testsupport::answerer;

// The at sign in this address travels unescaped in the request bodies below, while the ampersand
// in the password does not.
const QString kEmail = QStringLiteral("pat@pool.example");
const QString kPassword = QStringLiteral("s3cret&Pw");
// The body separates fields with ampersands, so the one inside the password has to arrive as %26;
// left raw, the field would end at "s3cret" and "Pw" would look like a field of its own.
const QString kPasswordSent = QStringLiteral("s3cret%26Pw");
const QString kPrefix = QStringLiteral("Valid=TRUE&Version=2013");
// Bodies are compared as whole strings, so the order of these fields counts as much as their
// values. TemplateID 3 and PoolID 42 match the pool settings written in HostedTest::SetUp.
const QString kAccount = QStringLiteral("&Email=pat@pool.example&TemplateID=3&PoolID=42&Password=s3cret%26Pw");

// Reply records carry no field names. A value is known by its position, so an unused field still
// needs its empty string to keep the later ones in place.
QJsonArray Record(std::initializer_list<QString> fields) {
  QJsonArray a;
  for (const QString& f : fields) a.append(f);
  return a;
}

// Code 0 is the success code in these tests. Without records the array is still present but empty,
// which is how the "no record" cases are built.
QJsonObject Reply(int code, std::initializer_list<QJsonArray> records = {}, const QString& text = QString()) {
  QJsonArray all;
  for (const QJsonArray& r : records) all.append(r);
  return QJsonObject{{"code", code}, {"records", all}, {"text", text}};
}

// A field's value, decoded, from a logged body.
QString FieldValue(const QString& body, const QString& name) {
  // Splitting comes before decoding, so a %26 inside a value cannot cut it in two.
  for (const QString& pair : body.split(QLatin1Char('&'))) {
    // The equals sign is part of the match, so asking for "FileLine" does not pick up
    // "FileLine3=...".
    if (pair.startsWith(name + QLatin1Char('='))) {
      return QUrl::fromPercentEncoding(pair.mid(name.size() + 1).toLatin1());
    }
  }
  // A missing field and an empty one both give a string of size 0. A test that must tell them
  // apart has to look for the field name in the body as well.
  return QString();
}

class HostedTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(peer_.Started());
    Set("Account EMail", kEmail);
    Set("Account Password", kPassword);
    // Zipping is off here, which gives UseZip=N in the expected bodies and keeps HostLogout away
    // from the unzip queue. UnzipTest turns it on again.
    Set("Zip Files", QStringLiteral("N"));
    SetPool(u"TemplateType", QStringLiteral("3"));
    SetPool(u"WebPoolID", QStringLiteral("42"));
    SetPool(u"FTPBKHoster", QStringLiteral("Y"));
  }
  // The service's answers to an AddonLogin (servlet on the stand-in) and a HostLogin.
  QJsonObject Replies(const QJsonObject& extra = {}) {
    QJsonObject replies{
        {"AddonLogin", Reply(0, {Record({"555", "https://pools.example/pat", peer_.HostAndPort(), "77", "",
                                         "mailer", "mailpw", "N", "One at a time", "smtp.example", "2525",
                                         "pools@example"})})},
        {"HostLogin", Reply(0, {Record({"", "ftp.example", "ftpuser", "ftppw", "up1", "65000", ""})})},
    };
    // An entry in extra replaces the whole default reply for that action; records are not merged.
    for (auto it = extra.begin(); it != extra.end(); ++it) replies[it.key()] = it.value();
    return replies;
  }
  // The log is returned by value, so a saved result does not grow. Tests fetch it again after
  // sending more requests.
  std::vector<testsupport::LoggedRequest> Requests() const { return peer_.Requests(); }

  testsupport::HostedPeer peer_;
};

// The calls build on each other: the AddonLogin reply supplies the servlet host and customer id
// 555, and HostLogin supplies the folder "up1" that HostLogout sends back. Changing their order
// would change the bodies.
TEST_F(HostedTest, AccountBodiesArriveByteForByteAndByPostWhenTheyCarryAPassword) {
  peer_.Configure({{"replies", Replies()}});
  // With this setting a request without a password goes out as GET, as the next test shows. The
  // POST verbs checked below therefore come from the password in the body and not from the
  // preference.
  ASSERT_EQ(core::AppSettings().Value(QStringLiteral("Post or Get")), QStringLiteral("3"));
  EXPECT_TRUE(online::VerifyAccount(kEmail, kPassword));
  EXPECT_TRUE(online::AddonLogin(kEmail, kPassword, 3));
  online::HostedUpload upload;
  EXPECT_TRUE(online::HostLogin(kEmail, kPassword, 2, &upload));
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, upload.Folder));
  const auto r = Requests();
  // Four calls make five requests, because HostLogin first sends an AddonLogin of its own with
  // VerifyType=2.
  ASSERT_EQ(r.size(), 5u);
  const QString bodies[] = {
      kPrefix + QStringLiteral("&Action=VerifyAccount") + kAccount + QStringLiteral("&VersionLetter="),
      kPrefix + QStringLiteral("&Action=AddonLogin") + kAccount + QStringLiteral("&VerifyType=3&VersionLetter="),
      kPrefix + QStringLiteral("&Action=AddonLogin") + kAccount + QStringLiteral("&VerifyType=2&VersionLetter="),
      kPrefix + QStringLiteral("&Action=HostLogin") + kAccount +
          QStringLiteral("&VerifyType=2&UseZip=N&VersionLetter=&CustomerID=555&ZipResubmit=N"),
      kPrefix + QStringLiteral("&Action=HostLogout") + kAccount +
          QStringLiteral("&UseZip=N&VersionLetter=&TempFTPZip=myQuillmark.zip&WaitForZip=Y&TempFolderIn=up1&ZipID=0"
                         "&CustomerID=555&ZipResubmit=N"),
  };
  // The account requests go to the service path, while HostLogin and HostLogout go to the servlet
  // path on the host that AddonLogin named.
  const QString paths[] = {online::kServicePath, online::kServicePath, online::kServicePath, online::kFtpServletPath,
                           online::kFtpServletPath};
  for (size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].Verb, QStringLiteral("POST"));
    EXPECT_EQ(r[i].Path, paths[i]);
    // Raw equal to the bare path means there is no query string, so the password is not part of
    // the request line.
    EXPECT_EQ(r[i].Raw, paths[i]);
    EXPECT_EQ(r[i].Body, bodies[i]);
    EXPECT_EQ(r[i].Headers.value(QStringLiteral("Content-Type")).toString(),
              QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(r[i].Headers.value(QStringLiteral("Accept-Language")).toString(), QStringLiteral("en"));
  }
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Both verbs carry the same encoded string: GET appends it to the path after a question mark, POST
// sends it as the body. No account fields are added to a server log request.
TEST_F(HostedTest, RequestsWithoutPasswordFollowPostOrGet) {
  struct Case {
    const char* postOrGet;
    const char* verb;
  } const kCases[] = {{"3", "GET"}, {"1", "POST"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.postOrGet);
    Set("Post or Get", QString::fromLatin1(c.postOrGet));
    EXPECT_TRUE(online::SendServerLog(QStringLiteral("E"), QStringLiteral("a b&c=d"), QStringLiteral("Logging")));
  }
  const auto r = Requests();
  ASSERT_EQ(r.size(), 2u);
  // The log text "a b&c=d" has its space, ampersand and equals sign escaped as %20, %26 and %3D,
  // so it stays one field.
  const QString body = kPrefix + QStringLiteral("&Action=ServerLog&LogType=E&Log=a%20b%26c%3Dd&VersionLetter=");
  EXPECT_EQ(r[0].Verb, QStringLiteral("GET"));
  EXPECT_EQ(r[0].Raw, online::kServicePath + QLatin1Char('?') + body);
  EXPECT_EQ(r[1].Verb, QStringLiteral("POST"));
  EXPECT_EQ(r[1].Body, body);

  // An empty GET asks for the path and "?".
  EXPECT_EQ(online::InternetRequest(online::OP_HTTP_GET, false, QStringLiteral("Download"),
                                    QStringLiteral("/download/none.dat"), QString(), QString(), QString(), QString(), 1,
                                    1, QString(), QString(), QString()),
            QStringLiteral("<html>Not found</html>"));
  EXPECT_EQ(Requests().back().Raw, QStringLiteral("/download/none.dat?"));
}

// Records are applied in order and each overwrites the one before, so of ids 101 and 102 the
// second remains, together with its web address.
TEST_F(HostedTest, ReplyValuesLandAndTheLastRecordWins) {
  peer_.Configure({{"replies", Replies({{"VerifyAccount",
                                         Reply(0, {Record({"101", "x", "https://a.example/1"}),
                                                   Record({"102", "y", "https://a.example/2"})})}})}});
  // This is a reference to the live shared state, so the checks further down see what each later
  // request left there.
  online::State& s = online::state();
  EXPECT_TRUE(online::VerifyAccount(kEmail, kPassword));
  EXPECT_EQ(s.HostedCustomerID, 102);
  EXPECT_EQ(s.PoolWebAddress, QStringLiteral("https://a.example/2"));
  // The web address is also written into the pool's setup record; trimming makes the comparison
  // ignore any padding of that field.
  EXPECT_EQ(pool::state().Setup.Text(u"FTPRelatedURL").trimmed(), QStringLiteral("https://a.example/2"));

  EXPECT_TRUE(online::AddonLogin(kEmail, kPassword, 3));
  // The AddonLogin reply replaces the 102 left by VerifyAccount, so the two requests share one
  // customer id.
  EXPECT_EQ(s.HostedCustomerID, 555);
  EXPECT_EQ(s.FtpServletHost, peer_.HostAndPort());
  EXPECT_EQ(s.QueuedRequestCode, 77);
  EXPECT_EQ(s.HostedMail.User, QStringLiteral("mailer"));
  EXPECT_EQ(s.HostedMail.Password, QStringLiteral("mailpw"));
  // The record's "N" is turned into false here; the text field after it is the message that goes
  // with the refusal.
  EXPECT_FALSE(s.HostedMail.PerRecipientAllowed);
  EXPECT_EQ(s.HostedMail.NotAllowedMessage, QStringLiteral("One at a time"));
  EXPECT_EQ(s.HostedMail.Server, QStringLiteral("smtp.example"));
  EXPECT_EQ(s.HostedMail.Port, QStringLiteral("2525"));
  EXPECT_EQ(s.HostedMail.Sender, QStringLiteral("pools@example"));

  // No record: success, the customer id kept.
  peer_.Configure({{"replies", Replies({{"VerifyAccount", Reply(0)}})}});
  EXPECT_TRUE(online::VerifyAccount(kEmail, kPassword));
  EXPECT_EQ(s.HostedCustomerID, 555);

  // A service error is shown and fails the request.
  peer_.Script({QJsonObject{{"kind", "error"}, {"code", 17}, {"text", "Wrong password"}}});
  EXPECT_FALSE(online::VerifyAccount(kEmail, kPassword));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Error Code:  17\n\nWrong password"));
}

// The port is kept as a signed 16-bit value: 65000 becomes 65000 - 65536 = -536. Code that reads
// FTPPort has to add 65536 to a negative value to get the real port back.
TEST_F(HostedTest, HostLoginGivesTheUploadAndAPortAbove32767IsStoredNegative) {
  peer_.Configure({{"replies", Replies()}});
  online::HostedUpload upload;
  ASSERT_TRUE(online::HostLogin(kEmail, kPassword, 2, &upload));
  EXPECT_EQ(upload.Host, QStringLiteral("ftp.example"));
  EXPECT_EQ(upload.User, QStringLiteral("ftpuser"));
  EXPECT_EQ(upload.Password, QStringLiteral("ftppw"));
  EXPECT_EQ(upload.Folder, QStringLiteral("up1"));
  EXPECT_EQ(pool::state().Setup.Int(u"FTPPort"), 65000 - 65536);
  // HostLogin leaves the zip name in the shared state; the same name appears as TempFTPZip in the
  // HostLogout body of the first test.
  EXPECT_EQ(online::state().HostedZipName, QStringLiteral("myQuillmark.zip"));
}

TEST_F(HostedTest, AQueuedLoginIsSentAgainOnlyWhenTheManagerSaysYes) {
  peer_.Configure({{"replies", Replies()}, {"queued_code", 77}, {"queued_text", "Already queued.  Send again?"}});
  // The answer has to be set up before the call, because the question is asked while HostLogin is
  // still running.
  answerer().ExpectQuestion(core::IDYES);
  // A caller that does not need the upload details may pass null.
  EXPECT_TRUE(online::HostLogin(kEmail, kPassword, 2, nullptr));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Already queued.  Send again?"));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Request Already In Queue"));
  // The second button is the default, so confirming without choosing means No and does not send
  // the request again.
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO + core::MB_ICONQUESTION + core::MB_DEFBUTTON2);
  auto r = Requests();
  // The three are the AddonLogin, the HostLogin with ZipResubmit=N, and the repeat with
  // ZipResubmit=Y. The account check is not repeated.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[1].Body.endsWith(QStringLiteral("&ZipResubmit=N")));
  EXPECT_TRUE(r[2].Body.endsWith(QStringLiteral("&ZipResubmit=Y")));
  EXPECT_EQ(online::state().ZipResubmitFlag, QStringLiteral("Y"));

  answerer().Clear();
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_FALSE(online::HostLogin(kEmail, kPassword, 2, nullptr));
  // Answering No adds just the AddonLogin and one HostLogin to the earlier three, making five.
  EXPECT_EQ(Requests().size(), 5u);
}

// A non-empty first field in the HostLogin record is a page to show the user, and the login fails
// whatever the address is. The https page reaches the browser; the file address must not.
TEST_F(HostedTest, ALoginAnsweredWithAPageOpensOnlyAWebAddressAndFails) {
  const QString opened = File(QStringLiteral("opened.txt"));
  const QString browser = File(QStringLiteral("browser.sh"));
  testsupport::WriteBytes(browser, "#!/bin/sh\necho \"$1\" >> '" + opened.toLocal8Bit() + "'\n");
  // The script has to be executable to be started as the custom browser.
  QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Set("Browser Type", QStringLiteral("C"));
  Set("Custom Browser", browser);
  for (const char* page : {"https://pools.example/renew", "file:///etc/passwd"}) {
    SCOPED_TRACE(page);
    peer_.Configure(
        {{"replies", Replies({{"HostLogin", Reply(0, {Record({QString::fromLatin1(page), "ftp.example"})})}})}});
    EXPECT_FALSE(online::HostLogin(kEmail, kPassword, 2, nullptr));
  }
  // The browser is a separate process that may still be running when HostLogin returns, so its
  // output is waited for, up to 5000 ms.
  ASSERT_TRUE(testsupport::WaitFor([&] { return QFile::exists(opened); }, 5000));
  // Comparing the whole trimmed file, not just searching it, also shows that no second address was
  // written.
  EXPECT_EQ(testsupport::ReadBytes(opened).trimmed(), QByteArray("https://pools.example/renew"));
}

// The four values fail for different reasons: a path after the host, a port that is not a number,
// a user part before the host, and a port above 65535.
TEST_F(HostedTest, AnFtpServletHostThatIsNoHostFailsTheLogin) {
  for (const char* host : {"evil.example/x", "a:b", "user@evil.example", "h.example:99999"}) {
    SCOPED_TRACE(host);
    // Boxes pile up across passes, so they are cleared to let the count of one hold for each host.
    answerer().Clear();
    QJsonObject replies = Replies();
    replies["AddonLogin"] = Reply(0, {Record({"555", "", QString::fromLatin1(host)})});
    peer_.Configure({{"replies", replies}});
    EXPECT_FALSE(online::HostLogin(kEmail, kPassword, 2, nullptr));
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(
        QStringLiteral("An error has occurred trying to verify your Netvora account status.\n\nError: ")));
    // A rejected value must not reach the shared state, because later requests take their servlet
    // host from there.
    EXPECT_NE(online::state().FtpServletHost, QString::fromLatin1(host));
  }
  // The login stops before its second step: the AddonLogin requests are in the log, but nothing
  // was sent to the servlet path.
  for (const auto& r : Requests()) EXPECT_NE(r.Path, online::kFtpServletPath);
}

// The unzip queue, with the wait window replaced by a recorder of what it would show.
class UnzipTest : public HostedTest {
 protected:
  void SetUp() override {
    HostedTest::SetUp();
    Set("Zip Files", QStringLiteral("Y"));
    // These tests call HostLogout without logging in, so the servlet host that AddonLogin would
    // have stored is set by hand.
    online::state().FtpServletHost = peer_.HostAndPort();
    online::Windows w;
    // The recorder returns at once, so the tests do not sit through the poll interval. It captures
    // this fixture's pointer and must not be called after the test has ended.
    w.ShowWaitForZip = [this] {
      const online::State& s = online::state();
      shown_.push_back({s.ZipQueuePosition, s.ZipPreviousPosition, s.ZipPollSeconds});
    };
    online::SetWindows(w);
  }
  struct Shown {
    int current, previous, seconds;
    bool operator==(const Shown& o) const {
      return current == o.current && previous == o.previous && seconds == o.seconds;
    }
  };
  std::vector<Shown> shown_;
};

// The logout reply gives position 5, and the status requests then give 3 and 0. Each position
// above 0 opens the wait window once, and 0 ends the loop, so three requests produce two waits.
// The previous position starts at 0 and then takes the last one shown.
TEST_F(UnzipTest, TheQueueIsPolledUntilItsTurnComes) {
  peer_.Configure({{"zip_queue", QJsonArray{5, 3, 0}}, {"poll_seconds", "2"}});
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
  EXPECT_EQ(shown_, (std::vector<Shown>{{5, 0, 2}, {3, 5, 2}}));
  const auto r = Requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].Body.contains(QStringLiteral("&Action=HostLogout&")));
  EXPECT_TRUE(r[1].Body.contains(QStringLiteral("&Action=ZipStatus&")));
  // Status requests name the queue entry by its id; the logout in the first test, before there is
  // an entry, sends ZipID=0.
  EXPECT_TRUE(r[1].Body.contains(QStringLiteral("&ZipID=41&")));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral(
                "Your request has submitted to our UnZip queue to be processed in the order it was received.")});
}

// The reply gives a position but no poll time, so the wait falls back to 15 seconds. Zip Notify 3
// suppresses the queued message without changing the polling.
TEST_F(UnzipTest, NoPollTimeMeansFifteenSecondsAndNotifyThreeSaysNothing) {
  Set("Zip Notify", QStringLiteral("3"));
  peer_.Configure({{"zip_queue", QJsonArray{4, 0}}});
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
  EXPECT_EQ(shown_, (std::vector<Shown>{{4, 0, 15}}));
  EXPECT_TRUE(answerer().Boxes().empty());

  // No queue entry at all: unzipped at once, the no-wait message only for notify 1 and 2.
  peer_.Configure({});
  for (const char* notify : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(notify);
    answerer().Clear();
    Set("Zip Notify", QString::fromLatin1(notify));
    EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
    // Expected to be silent for "0" and "3", with a message for "1" and "2".
    EXPECT_EQ(answerer().Boxes().empty(), *notify == '0' || *notify == '3');
  }
}

// A stopped wait still counts as a successful logout: the request stays in the queue and the user
// is told so, but no ZipStatus request follows.
TEST_F(UnzipTest, StoppingTheWaitOrNotZippingEndsWithoutPolling) {
  peer_.Configure({{"zip_queue", QJsonArray{5, 3, 0}}, {"poll_seconds", "2"}});
  online::Windows w;
  // This replaces the recorder from SetUp. The flag is set while the window is showing and is
  // looked at after it returns.
  w.ShowWaitForZip = [] { online::state().ZipWaitStopped = true; };
  online::SetWindows(w);
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Your UnZip request will remain in the queue")));

  Set("Zip Files", QStringLiteral("N"));
  answerer().Clear();
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A silent scheduled run has nobody to watch a window, so the queued message goes to the schedule
// log and the call returns after the logout request.
TEST_F(UnzipTest, AScheduledRunLogsTheQueuedMessageAndNeverWaits) {
  peer_.Configure({{"zip_queue", QJsonArray{5, 3, 0}}, {"poll_seconds", "2"}});
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  EXPECT_TRUE(online::HostLogout(kEmail, kPassword, QStringLiteral("up1")));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Requests().size(), 1u);
  const QByteArray log = testsupport::ReadBytes(core::ScheduleLogPath());
  EXPECT_TRUE(log.contains("your UnZip request has been queued for completion."));
  EXPECT_FALSE(log.contains(kPassword.toLatin1()));
}

// 25000 bytes in chunks of 10000 give pieces of 10000, 10000 and 5000, followed by a closing
// request that carries no data. The first piece is marked Start, the later ones In-progress.
TEST_F(HostedTest, ChunkedUploadsGoAsStartInProgressAndDone) {
  QByteArray text;
  for (int i = 0; i < 25000; ++i) text += char('a' + i % 26);
  // Three bytes replace three, so the length stays 25000 while the first chunk gains characters
  // that must be escaped.
  text.replace(10, 3, "& =");
  const QString file = File(QStringLiteral("page.htm"));
  testsupport::WriteBytes(file, text);
  const QString reply = online::httpUploadFileInChunks(file, QStringLiteral("entry.htm"), 10000, 42, kEmail, kPassword);
  EXPECT_EQ(online::ReadReturnCode(reply, false), 0);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 4u);
  const char* phases[] = {"Start", "In-progress", "In-progress", "Done"};
  // The -1 stands for a request with no FileLine field at all, as opposed to an empty one.
  const int lengths[] = {10000, 10000, 5000, -1};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].Verb, QStringLiteral("POST"));
    EXPECT_TRUE(r[i].Body.startsWith(kPrefix + QStringLiteral("&Action=httpUploadFileInChunks") + kAccount +
                                     QStringLiteral("&FileName=entry.htm&UploadPhase=") + QString::fromLatin1(phases[i])));
    // No login has run in this test, so the customer id is still 0.
    EXPECT_TRUE(r[i].Body.endsWith(QStringLiteral("&VersionLetter=&CustomerID=0")));
    // Chunk sizes count file bytes before escaping. The raw first chunk is longer, since "& ="
    // travels as nine characters, so the decoded value is measured.
    EXPECT_EQ(FieldValue(r[i].Body, QStringLiteral("FileLine")).size(), lengths[i] < 0 ? 0 : lengths[i]);
    // FieldValue gives size 0 for both an empty and a missing field, so the presence of the field
    // is checked separately.
    EXPECT_EQ(r[i].Body.contains(QStringLiteral("&FileLine=")), lengths[i] >= 0);
  }
  EXPECT_EQ(peer_.Uploaded(QStringLiteral("entry.htm")), text);
}

TEST_F(HostedTest, AChunkRefusedEndsTheUploadWithoutDone) {
  peer_.Configure({{"fail_chunk", 2}});
  const QString file = File(QStringLiteral("page.htm"));
  testsupport::WriteBytes(file, QByteArray(25000, 'x'));
  const QString reply = online::httpUploadFileInChunks(file, QStringLiteral("entry.htm"), 10000, 42, kEmail, kPassword);
  EXPECT_EQ(online::ReadReturnCode(reply, false), 55);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 2u);
  for (const auto& q : r) EXPECT_FALSE(q.Body.contains(QStringLiteral("UploadPhase=Done")));
}

// With no data the chunk loop has nothing to send, yet Done still goes out, so the chunked form
// makes one request. The all-at-once form sends LineCount=0 and no FileLine fields.
TEST_F(HostedTest, EmptyFilesSendOnlyDoneOrLineCountZero) {
  const QString file = File(QStringLiteral("empty.htm"));
  testsupport::WriteBytes(file, QByteArray());
  EXPECT_EQ(online::ReadReturnCode(
                online::httpUploadFileInChunks(file, QStringLiteral("e.htm"), 10000, 42, kEmail, kPassword), false),
            0);
  // This call takes no account arguments; the account fields expected in its body below match the
  // settings from SetUp.
  EXPECT_EQ(online::ReadReturnCode(online::httpUploadFileAll(file, QStringLiteral("e.htm"), 10000), false), 0);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0].Body.contains(QStringLiteral("&UploadPhase=Done&")));
  EXPECT_EQ(r[1].Body, kPrefix + QStringLiteral("&Action=httpUploadFileAll") + kAccount +
                           QStringLiteral("&FileName=e.htm&VersionLetter=&LineCount=0"));
}

// 2500 bytes at 1000 a line become FileLine1 and FileLine2 with 1000 each and FileLine3 with the
// remaining 500, all inside a single request.
TEST_F(HostedTest, UploadAllSendsNumberedLinesThatAssembleToTheFile) {
  QByteArray text;
  for (int i = 0; i < 2500; ++i) text += char('A' + i % 26);
  const QString file = File(QStringLiteral("all.htm"));
  testsupport::WriteBytes(file, text);
  EXPECT_EQ(online::ReadReturnCode(online::httpUploadFileAll(file, QStringLiteral("all.htm"), 1000), false), 0);
  const auto r = Requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(FieldValue(r[0].Body, QStringLiteral("LineCount")), QStringLiteral("3"));
  EXPECT_EQ(FieldValue(r[0].Body, QStringLiteral("FileLine3")).size(), 500);
  EXPECT_EQ(peer_.Uploaded(QStringLiteral("all.htm")), text);
}

// Posting by id first asks for a file ID and uses it as the remote name. A reply with success code
// 0 but no usable ID is turned into local code 9996, and the post goes no further.
TEST_F(HostedTest, AFileIdReplyWithoutRecordEndsThePost) {
  Set("PostFile Password", QStringLiteral("postpw"));
  peer_.Configure({{"replies", QJsonObject{{"GetFileID", Reply(0)}}}});
  const QString file = File(QStringLiteral("f.txt"));
  testsupport::WriteBytes(file, "data");
  const QString reply = online::InternetRequest(online::OP_POST_FILE_BY_ID, false, QStringLiteral("Posting"), QString(),
                                                QString(), QStringLiteral("C"), file, QStringLiteral("f.txt"), 2048, 42,
                                                kEmail, kPassword, QString());
  EXPECT_EQ(reply, QStringLiteral("<BKRC=9996>Unable to retrieve a file ID.  Please try again later."));
  const auto r = Requests();
  ASSERT_EQ(r.size(), 1u);
  // This request names the login UserName instead of Email and sends no TemplateID, so kAccount
  // cannot be reused for it.
  EXPECT_EQ(r[0].Body, kPrefix + QStringLiteral("&Action=GetFileID&UserName=pat@pool.example&Password=s3cret%26Pw"
                                                "&PoolID=42&VersionLetter="));

  // An ID is the FTP upload's remote name: one that is no plain file name ends the post too.
  for (const char* id : {"../pools/up.txt", "sub/f.txt", "f.txt\r\nDELE pool.bk", "  ", "a\\b"}) {
    SCOPED_TRACE(id);
    peer_.Configure({{"replies", QJsonObject{{"GetFileID", Reply(0, {QJsonArray{id}})}}}});
    EXPECT_EQ(online::PostFileById(QStringLiteral("C"), file, QStringLiteral("f.txt"), 2048, 42, kEmail, kPassword),
              QStringLiteral("<BKRC=9996>Unable to retrieve a file ID.  Please try again later."));
  }
  // One request from the first post and one for each of the five refused IDs.
  EXPECT_EQ(Requests().size(), 6u);

  // Without the posting login's password nothing is sent.
  Set("PostFile Password", QString());
  EXPECT_EQ(online::ReadReturnCode(online::PostFileById(QStringLiteral("C"), file, QStringLiteral("f.txt"), 2048, 42,
                                                        kEmail, kPassword),
                                   false),
            9996);
  EXPECT_EQ(Requests().size(), 6u);
}

TEST_F(HostedTest, TransportFailuresAreReportedOnceAndNeverShowASecret) {
  Set("Timeout", QStringLiteral("1"));
  peer_.Script({QJsonObject{{"kind", "silent"}, {"seconds", 30}}});
  EXPECT_EQ(online::InternetRequest(online::OP_HTTP_POST, false, QStringLiteral("x"), online::kServicePath,
                                    QStringLiteral("&Password=") + kPasswordSent, QString(), QString(), QString(), 1, 1,
                                    QString(), QString(), QString()),
            QStringLiteral("<BKRC=9998>"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QStringLiteral("The server ") + peer_.HostAndPort() +
                                                    QStringLiteral(" did not answer within 1 seconds.")));

  // Nothing listening: the system's "no connection" message, naming the server.
  answerer().Clear();
  qputenv("BRACKORA_TEST_WEB_HOST", "https://127.0.0.1:1");
  EXPECT_EQ(online::InternetRequest(online::OP_HTTP_POST, false, QStringLiteral("x"), online::kServicePath, QString(),
                                    QString(), QString(), QString(), 1, 1, QString(), QString(), QString()),
            QStringLiteral("<BKRC=9998>"));
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(
      QStringLiteral("Error: Unable to connect to the internet.\n\nServer: 127.0.0.1, port 1\n\nCouldn't connect")))
      << answerer().Prompts()[0].toStdString();

  // A silent scheduled run logs instead.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  answerer().Clear();
  EXPECT_EQ(online::InternetRequest(online::OP_HTTP_POST, false, QStringLiteral("x"), online::kServicePath,
                                    QStringLiteral("&Password=") + kPasswordSent, QString(), QString(), QString(), 1, 1,
                                    QString(), QString(), QString()),
            QStringLiteral("<BKRC=9998>"));
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_TRUE(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS))
                  .contains("The following iNet error was encountered during the schedule: "));
  // Both spellings are searched for, because a logged request body would hold the escaped password
  // and a search for the plain one would miss it.
  for (const QString& secret : {kPassword, kPasswordSent}) {
    EXPECT_FALSE(testsupport::AllFileBytes(Dir()).contains(secret.toLatin1()));
    EXPECT_FALSE(testsupport::AllFileBytes(QDir::homePath()).contains(secret.toLatin1()));
    for (const auto& box : answerer().Boxes()) EXPECT_FALSE(box.prompt.contains(secret));
  }
}

// Both redirects point to the same host, port and file, so the scheme is the one thing that
// decides whether they are followed.
TEST_F(HostedTest, AGetFollowsRedirectsOnlyToTheHostsScheme) {
  testsupport::WriteBytes(peer_.Folder() + QStringLiteral("/site/download/v.dat"), "version 2013.1");
  const auto get = [] {
    return online::InternetRequest(online::OP_HTTP_GET, false, QStringLiteral("Download"), QStringLiteral("/old.dat"),
                                   QString(), QString(), QString(), QString(), 1, 1, QString(), QString(), QString());
  };
  // A scripted answer serves one request; the followed request then gets the real file from the
  // site folder.
  peer_.Script({QJsonObject{{"kind", "redirect"}, {"location", peer_.Address() + QStringLiteral("/download/v.dat")}}});
  EXPECT_EQ(get(), QStringLiteral("version 2013.1"));
  EXPECT_TRUE(answerer().Boxes().empty());
  peer_.Script({QJsonObject{{"kind", "redirect"},
                            {"location", QStringLiteral("http://%1/download/v.dat").arg(peer_.HostAndPort())}}});
  EXPECT_EQ(get(), QStringLiteral("<BKRC=9998>"));
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  // The first get makes two requests, the redirect and the file. The second makes one, because the
  // refused target is not contacted.
  EXPECT_EQ(Requests().size(), 3u);
}

// With this setting on, a HEAD request goes out before the real one. If it fails the user is asked
// whether to go on, and answering No returns 9998 without sending the request.
TEST_F(HostedTest, CheckConnectionAsksBeforeGoingOnWhenTheCheckFails) {
  Set("Check Connection", QStringLiteral("Y"));
  EXPECT_EQ(online::ReadReturnCode(online::HttpRequestInline(online::kServicePath, QString(), QStringLiteral("POST")),
                                   false),
            0);
  EXPECT_EQ(Requests().front().Verb, QStringLiteral("HEAD"));
  qputenv("BRACKORA_TEST_CONNECTION_CHECK", "https://127.0.0.1:1/");
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_EQ(online::HttpRequestInline(online::kServicePath, QString(), QStringLiteral("POST")),
            QStringLiteral("<BKRC=9998>"));
  EXPECT_TRUE(answerer().Prompts().front().startsWith(
      QStringLiteral("We failed trying to attempt an internet connection.  Make sure you are connected")));
  // The HEAD and POST of the first call make two; the second call added nothing.
  EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace
}  // namespace online_test
