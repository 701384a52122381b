// pooltool report --mode mail against a real SMTP server on loopback: the run starts from the
// organiser's settings in the key store, as the program does at start-up, and a mailing that
// failed, stopped short or sent nothing ends the run with a non-zero exit.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/settings.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

class MailToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("mail tool"),
                                          {{QStringLiteral("new"), QStringLiteral("pool.bk")},
                                           {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("2")}},
                                          {QStringLiteral("pool.bk")}, dir_.path()));
  }

  // The organiser's settings as the Preferences dialog leaves them in the key store.
  static void StoreSettings(const QStringList& settings) {
    core::Settings& s = core::AppSettings();
    s.SetDefaults();
    for (const QString& setting : settings) s.SetValue(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    core::WriteSettings();
  }

  // The report mailed to the two players, each routed by the address in PlayerInfo3; the
  // extra arguments follow.
  ToolRun Mail(const QString& code, const QStringList& extra) {
    QStringList args = {QStringLiteral("report"), dir_.file(QStringLiteral("pool.bk")), code, QStringLiteral("-o"),
                        dir_.file(QStringLiteral("out")), QStringLiteral("--mode"), QStringLiteral("mail"),
                        QStringLiteral("--set"), QStringLiteral("Contact_EMail=boss@pool.example"),
                        QStringLiteral("--set"), QStringLiteral("RouteUsing=3")};
    for (const char* player : {"1", "2"}) {
      args << QStringLiteral("--set-player") << QString::fromLatin1(player)
           << QStringLiteral("Route=Y");
      args << QStringLiteral("--set-player") << QString::fromLatin1(player)
           << QStringLiteral("PlayerInfo3=player%1@pool.example").arg(QLatin1String(player));
    }
    return Pooltool(args + extra);
  }

  testsupport::TempDir dir_;
};

TEST_F(MailToolTest, TheOrganisersSettingsSendTheMailAndAMailingThatFailedExitsNonZero) {
  testsupport::SmtpPeer::Options freezing;
  freezing.FreezeAfter = 2;  // the first run's message and the per-player mailing's first
  testsupport::SmtpPeer peer(freezing);
  ASSERT_TRUE(peer.Started());
  testsupport::SmtpPeer refusing;
  ASSERT_TRUE(refusing.Started());
  const QString refused = QString::number(refusing.Port());
  refusing.Stop();
  const QStringList smtp = {QStringLiteral("Mail Type=3"), QStringLiteral("SMTP Server=127.0.0.1"),
                            QStringLiteral("SMTP Port=") + QString::number(peer.Port()),
                            QStringLiteral("SMTP Connect Retries=1"), QStringLiteral("SMTP Connect Timeout=1")};
  const struct {
    const char* name;
    QStringList settings;  // in the key store
    const char* code;
    QStringList extra;
    int mails;  // the messages the server took
    int exit;
    const char* said;  // in the run's output or error output
  } kCases[] = {
      {"the stored SMTP settings", smtp, "PL", {}, 1, 0, "mail sent to 2 players"},
      {"no mail type stored", {}, "PL", {}, 0, 1, "You have not assigned a Mail Type"},
      {"nobody to mail", smtp, "PL", {QStringLiteral("--set"), QStringLiteral("RouteUsing=4")}, 0, 1,
       "The mail has no recipient"},
      {"a refused port", smtp, "PL", {QStringLiteral("--setting"), QStringLiteral("SMTP Port=") + refused}, 0, 1,
       "Your attempt to send mail failed"},
      // Each player his own picks: the server froze after the first message.
      {"a per-player mailing stopped short", smtp, "PP",
       {QStringLiteral("--select"), QStringLiteral("all"), QStringLiteral("--set"), QStringLiteral("MailPicks=S")}, 1, 1,
       "did not answer"},
  };
  size_t before = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StoreSettings(c.settings);
    const ToolRun run = Mail(QString::fromLatin1(c.code), c.extra);
    const std::vector<testsupport::SmtpPeer::Mail> mails = peer.Mails();
    EXPECT_EQ(run.exitCode, c.exit) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(QString::fromLatin1(c.said))) << run.out.toStdString() << run.err.toStdString();
    ASSERT_EQ(mails.size() - before, static_cast<size_t>(c.mails));
    if (c.mails > 0 && c.exit == 0) {
      EXPECT_EQ(mails.back().To, (QStringList{QStringLiteral("player1@pool.example"), QStringLiteral("player2@pool.example")}));
    }
    before = mails.size();
  }
}

}  // namespace
