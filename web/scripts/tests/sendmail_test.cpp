// The shipped Perl send-mail template, filled in as the wizard fills it, required by a
// generated pick script: msmtp as the sendmail program hands the confirmation to a real
// SMTP server on loopback.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/peers.h"
#include "tests/support/pickscripts.h"

namespace {

using scripttest::CgiReply;
using scripttest::EntryPost;
using scripttest::RunCgi;

// Runs a generated pick script as a CGI program and checks what a live SMTP peer receives from it.
// SetUp builds the chain first: an msmtp configuration pointing at the peer's port, the pick
// script with the mail script named in its settings, and the filled template stored in cgi-bin.
// Each test then posts entries and compares the reply, the data file and the collected mails.
// Where msmtp or the SMTP server is missing, the tests skip instead of failing.
class SendMailTest : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists("/usr/bin/msmtp")) GTEST_SKIP() << "msmtp is not installed (scripts/deps.sh installs it)";
    if (!smtp.Started()) GTEST_SKIP() << "the SMTP server (python3-aiosmtpd) could not start";
    const QString rc = dir.file("msmtprc");
    testsupport::WriteBytes(rc, QString("account default\nhost 127.0.0.1\nport %1\nfrom webmaster@example.com\nauth off\n"
                                        "tls off\n")
                                    .arg(smtp.Port())
                                    .toLatin1());
    // Owner-only access, since msmtp can reject a user configuration file that others may read.
    QFile::setPermissions(rc, QFile::ReadOwner | QFile::WriteOwner);
    webscripts::PickScriptSettings s = Settings(4);
    s.SendMailScript = "bksendmail.pl";
    Write(s);
    // The placeholders filled as the wizard fills them: each value in single quotes.
    QString mail = QString::fromLatin1(testsupport::ReadBytes(testsupport::SourceDir() + "/data/scripts/bksendmail.pl"));
    ASSERT_FALSE(mail.isEmpty());
    for (const auto& [name, value] : std::vector<std::pair<QString, QString>>{{"$mailprog", "/usr/bin/msmtp"},
                                                                              {"$mailopts", "-C " + rc + " -t"},
                                                                              {"$bkCc", "cc@example.com"},
                                                                              {"$bkBcc", "bcc@example.com"}}) {
      // replace() changes nothing and says nothing when its text is absent, so a renamed
      // placeholder has to fail here, by name, and not later as a missing mail.
      ASSERT_TRUE(mail.contains(name + " = <VALUE>")) << qPrintable(name);
      mail.replace(name + " = <VALUE>", name + " = '" + value + "'");
    }
    testsupport::WriteBytes(dir.file("cgi-bin/bksendmail.pl"), mail.toLatin1() + "\n");
  }
  testsupport::SmtpPeer smtp;
};

TEST_F(SendMailTest, ThePlayerGetsHisConfirmationAndTheCopiesGoWhereTheManagerSaid) {
  // The posted MANAGEREMAIL tries to override the manager's address; the checks below expect no
  // trace of it in the mail.
  const CgiReply reply =
      RunCgi(Script(), EntryPost(4, "Al &#936;&#965;").Add("MANAGEREMAIL", "evil@example.com").Body());
  ASSERT_EQ(reply.Exit, 0) << reply.Err.constData();
  EXPECT_TRUE(reply.Out.startsWith("Content-type: text/html; charset=windows-1252\n\n<HTML>\r\n")) << "nothing of the mail program in the page";
  const auto mails = smtp.Mails();
  ASSERT_EQ(mails.size(), 1u);
  // These are the envelope recipients: the blind copy appears here although the message data must
  // carry no Bcc line.
  EXPECT_EQ(mails[0].To, QStringList({"al@example.com", "cc@example.com", "bcc@example.com"}));
  EXPECT_TRUE(mails[0].Data.contains("To: al@example.com"));
  EXPECT_TRUE(mails[0].Data.contains("From: boss@example.com")) << "the page's manager address";
  EXPECT_FALSE(mails[0].Data.contains("Bcc:")) << "the blind copy stays blind";
  EXPECT_FALSE(mails[0].Data.contains("evil"));
  EXPECT_TRUE(mails[0].Data.contains("Subject: Your entry for Spring & Fall <Cup>"));
  EXPECT_TRUE(mails[0].Data.contains("Game 63: Team 1"));
  // The two character references, &#936; and &#965;, each arrive as one question mark.
  EXPECT_TRUE(mails[0].Data.contains("Name: Al ??")) << mails[0].Data.toStdString();
}

TEST_F(SendMailTest, AnUnusableAddressSendsNothingAndTheEntryStands) {
  struct Case {
    const char* name;
    QString address;
    bool stored;
  };
  // The first three addresses only suppress the mail, and the entry is still stored. The line
  // break in the last one rejects the whole entry: exit code 1 and no data file.
  const Case kCases[] = {
      {"two addresses", "al@example.com, eve@example.com", true},
      {"a name and an address", "Al <al@example.com>", true},
      {"no address", "", true},
      {"a header in the address", "al@example.com\r\nBcc: eve@example.com", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this, the file stored by an earlier case would satisfy or break the existence check
    // of the next one.
    QFile::remove(DataFile());
    const CgiReply reply = RunCgi(Script(), EntryPost(4, "Al").Set("PLAYERINFO1", c.address).Body());
    EXPECT_EQ(reply.Exit, c.stored ? 0 : 1) << reply.Err.constData();
    EXPECT_EQ(QFile::exists(DataFile()), c.stored);
  }
  // One check after the loop covers all four cases, because the same peer serves them all.
  EXPECT_TRUE(smtp.Mails().empty());
}

}  // namespace
