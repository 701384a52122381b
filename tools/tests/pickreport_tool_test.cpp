// pooltool report PP with a selection: one page per chosen player in player-number order,
// ranked among the chosen players by name in the page-number row, each with the PDF copy it
// links; the pool file unchanged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/codec.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

TEST(PickReportTool, PlayerPicksOfThreeChosenPlayers) {
  testsupport::TempDir dir;
  const QString pool = dir.file("p.bk");
  ASSERT_TRUE(tooltest::SharedPoolsFrom(
      "pick report", {{"new", "p.bk", "--template", "1000", "--teams", "16"}, {"add-players", "p.bk", "9", "--seed", "2"}},
      {"p.bk"}, dir.path()));
  const QByteArray before = testsupport::ReadBytes(pool);
  const QString out = dir.file("out");
  // By name Amy (5), Kim (9), Zed (2); pages by number 2, 5, 9.
  const tooltest::ToolRun run = Pooltool({"report", pool, "PP", "--select", "2,5,9", "-o", out, "--set-player", "2",
                                          "PlayerID=Zed", "--set-player", "5", "PlayerID=Amy", "--set-player", "9",
                                          "PlayerID=Kim"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const char* pages[] = {"playerpicks.html", "playerpicks2.html", "playerpicks3.html"};
  const char* ids[] = {"Zed", "Amy", "Kim"};
  const int ranks[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pages[i]);
    const QString page = core::FromAnsi(testsupport::ReadBytes(QDir(out).filePath(pages[i])));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(QString::fromLatin1(ids[i])));
    EXPECT_TRUE(page.contains(QStringLiteral("Page:&nbsp;%1&nbsp;of&nbsp;3:&nbsp;&nbsp;&nbsp;").arg(ranks[i])));
    const QString pdf = QString(pages[i]).replace(".html", ".pdf");
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"%1\"").arg(pdf)));
    // The printer-friendly copy the page links is there, as the program writes it.
    EXPECT_TRUE(testsupport::ReadBytes(QDir(out).filePath(pdf)).startsWith("%PDF"));
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("playerpicks4.html")));
  EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath("printer.gif")));
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
}

}  // namespace
