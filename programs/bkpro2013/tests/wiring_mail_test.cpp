// SMTP mail through the pool manager's own wiring: the sending window installed there sends to
// a real SMTP server, shown in a normal run and unseen in a silent one.
#include <gtest/gtest.h>

#include <QDir>

#include "core/settings.h"
#include "core/state.h"
#include "online/mail.h"
#include "programs/bkpro2013/wiring.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

TEST(WiringMail, SmtpMailGoesThroughTheInstalledSendingWindow) {
  testsupport::TempDir dir;
  testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
  QDir().mkpath(core::state().UserDataFolder);
  QDir().mkpath(core::state().ScheduleDataFolder);
  core::AppSettings().SetDefaults();
  bkpro2013::InstallPoolManagerServices();
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(peer.Port()));
  testsupport::answerer().Clear();
  for (const int mode : {core::RUN_NORMAL, core::RUN_SCHEDULE_SILENT}) {
    SCOPED_TRACE(mode);
    core::state().RunMode = mode;
    const QString to = QStringLiteral("run%1@example.com").arg(mode);
    EXPECT_TRUE(online::SendSmtpMail(to, QStringLiteral("boss@pool.example"), QString(), QStringLiteral("Pool"),
                                     QStringLiteral("Hi"), QString(), QString(), QString()));
    ASSERT_FALSE(peer.Mails().empty());
    EXPECT_EQ(peer.Mails().back().To, QStringList{to});
  }
  EXPECT_EQ(peer.Mails().size(), 2u);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty()) << qPrintable(testsupport::answerer().Prompts().join('\n'));
}

}  // namespace
