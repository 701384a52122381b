// pooltool internet: a request as the program runs it, against the test peers.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QProcessEnvironment>

#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

// Runs the tool twice against one peer, first for a request that succeeds, then for one the peer
// is scripted to reject.
TEST(PooltoolInternet, APasswordFieldGoesByPostWhateverTheSettingSays) {
  testsupport::HostedPeer peer;
  ASSERT_TRUE(peer.Started());
  const tooltest::ToolRun run = tooltest::Pooltool(
      {"internet", "3", "--path", "/v2013/servlet2013.asp", "--field", "Action=VerifyAccount", "--field",
       "Password=tool pw"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.lines.value(0), QStringLiteral("0"));
  EXPECT_EQ(run.lines.value(1), QStringLiteral("<BKRC=0>"));
  const auto r = peer.Requests();
  // Stops here unless exactly one request arrived, since r[0] is read next.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Verb, QStringLiteral("POST"));
  // The fields follow the fixed Valid and Version pairs in command-line order, and the space in
  // "tool pw" is sent as %20, not as a plus sign.
  EXPECT_EQ(r[0].Body, QStringLiteral("Valid=TRUE&Version=2013&Action=VerifyAccount&Password=tool%20pw"));

  // The peer's error code is printed as the first output line, 17 here, while the exit code is
  // just 1.
  peer.Script({QJsonObject{{"kind", "error"}, {"code", 17}, {"text", "Wrong password"}}});
  const tooltest::ToolRun refused = tooltest::Pooltool(
      {"internet", "1", "--path", "/v2013/servlet2013.asp", "--field", "Action=VerifyAccount"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.lines.value(0), QStringLiteral("17"));
}

TEST(PooltoolInternet, Op5UploadsTheFilesToTheFtpServer) {
  testsupport::FtpPeer ftp(QStringLiteral("tooluser"), QStringLiteral("tool-Pw5"));
  ASSERT_TRUE(ftp.Started());
  testsupport::TempDir dir;
  const QString pool = dir.file(QStringLiteral("net.bk"));
  ASSERT_TRUE(tooltest::SharedPoolsFrom("internet tool", {{"new", "net.bk"}}, {"net.bk"}, dir.path()));
  testsupport::WriteBytes(dir.file(QStringLiteral("site/index.htm")), "<html>index</html>");
  // 4000 is no multiple of the 1024 chunk: three full chunks make 3072, leaving a short last one
  // of 928.
  testsupport::WriteBytes(dir.file(QStringLiteral("site/logo.gif")), QByteArray(4000, 'L'));
  // The login goes through the environment, so the argument list below holds no password.
  qputenv("POOLTOOL_USER", "tooluser");
  qputenv("POOLTOOL_PASSWORD", "tool-Pw5");
  const tooltest::ToolRun run = tooltest::Pooltool(
      {"internet", "5", "--pool", pool, "--local", dir.file(QStringLiteral("site/*")), "--folder", "www", "--mode",
       "C", "--chunk", "1024", "--host", QStringLiteral("127.0.0.1:%1").arg(ftp.Port())});
  // Cleared once the run is over, so later tests in this process don't inherit the password.
  qunsetenv("POOLTOOL_PASSWORD");
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.lines.value(0), QStringLiteral("0"));
  EXPECT_EQ(testsupport::ReadBytes(ftp.Root() + QStringLiteral("/www/logo.gif")), QByteArray(4000, 'L'));
  EXPECT_EQ(testsupport::ReadBytes(ftp.Root() + QStringLiteral("/www/index.htm")), QByteArray("<html>index</html>"));
  // Exactly one USER command means both files went up under a single login.
  EXPECT_EQ(ftp.Commands().count(QStringLiteral("USER tooluser")), 1);
  EXPECT_FALSE(run.out.contains(QStringLiteral("tool-Pw5")));
  EXPECT_FALSE(run.err.contains(QStringLiteral("tool-Pw5")));
}

}  // namespace
