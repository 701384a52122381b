// pooltool picks --sheet: a player's pick sheet after round 1, against a walk of the marks
// worked out here: round-1 picks right or wrong by the result, later picks not played
// unless the picked team already lost on its way there.
#include <gtest/gtest.h>

#include <QFile>
#include <array>

#include "bracket/geometry.h"
#include "core/text.h"
#include "pool/poolfile.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

// Checks the pick sheet that pooltool picks --sheet prints against names and marks worked out
// separately from the tool. SetUp writes a 64-team pool with round-1 results and two players, and
// leaves the results, the slot names and the second player's picks in members. Walk turns these
// into the expected name and class of each game, and the test compares them with the printed rows.
// The same test then looks at the paper, blank and results sheets, at two refusals, and at the
// pool file being unchanged.
constexpr int kChalk[8] = {0, 2, 4, 6, 8, 10, 12, 14};

class PickSheetTool : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::PoolImage image;
    testsupport::ShapeStandardPool(image.Setup, image.Pairings, 64, "B");
    image.Setup.SetText(u"Version_Number", pool::kDataFileVersion);
    image.Setup.SetText(u"Tourney_Name", QStringLiteral("Office pool"));
    image.Pairings.SetSlotName(1, QStringLiteral("A&M <i>"));
    // Four different status colours: green, red, blue, yellow.
    image.Report.SetInt(u"CorrectPickForeColor", 5);
    image.Report.SetInt(u"WrongPickForeColor", 12);
    image.Report.SetInt(u"NotPlayedForeColor", 2);
    image.Report.SetInt(u"TieForeColor", 16);
    // A result is the winner's offset within its region, counted from 0. Games 1 to 8 of a region
    // pair offsets 0/1, 2/3 and so on to 14/15, and kChalk holds the even one: game 3 gives
    // kChalk[2] = 4.
    for (int g = 1; g <= 32; ++g) results[g] = kChalk[(g - 1) % 8];
    results[2] = 3;   // the 15 seed wins
    results[20] = 7;  // region 3's fourth game: the 10 seed wins
    for (int g = 1; g <= 32; ++g) {
      image.Pairings.SetWinner(g, results[g]);
      image.Pairings.SetWinnerSpread(g, results[g]);
    }
    // Pat has to be the last row: picks is refilled for each player, and Walk later reads what the
    // final pass left there.
    for (int row = 1; row <= 2; ++row) {
      pool::PlayerRecord player;
      player.SetText(u"PlayerID", row == 1 ? QStringLiteral("Lee") : QStringLiteral("Pat"));
      for (int g = 1; g <= 63; ++g) {
        // Always the first offset of the part of the region a game covers: games 33 to 36 get 0,
        // 4, 8, 12, games 49 and 50 get 0 and 8, and a region final gets 0. Game 35 gives 4 * (2 %
        // 4) = 8.
        picks[g] = g <= 32 ? kChalk[(g - 1) % 8] : g <= 48 ? 4 * ((g - 33) % 4) : g <= 56 ? 8 * ((g - 49) % 2) : 0;
        player.SetPick(g, picks[g]);
      }
      if (row == 2) {
        // The loser of game 2 carried on to the final, and game 20's loser into game 42.
        for (int g : {33, 49, 57}) picks[g] = 2;
        // In games 61 to 63 a pick is 0 or 1, the first or second feeding game, so these zeros
        // carry the pick of game 57 on through 61 into 63.
        picks[61] = 0;
        picks[63] = 0;
        picks[42] = 6;
        for (int g = 1; g <= 63; ++g) player.SetPick(g, picks[g]);
      }
      image.Players.append(player);
    }
    path = dir.file(QStringLiteral("p.bk"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
    for (int slot = 1; slot <= 64; ++slot) names[slot] = core::TrimRight(image.Pairings.SlotName(slot));
  }

  // The classes and names a player's sheet must show.
  void Walk(std::array<QString, 64>& cls, std::array<QString, 64>& name) const {
    // Runs upwards because later games read the name and class of the earlier games that feed
    // them.
    for (int g = 1; g <= 63; ++g) {
      const int q = picks[g];
      if (g <= 60) {
        const int region = bracket::GameRegion(g);
        // Game 42 with pick 6 lies in region 3: 16 * 2 + 6 + 1 = slot 39.
        name[g] = names[16 * (region - 1) + q + 1];
      } else {
        name[g] = name[2 * (g - 32) - 1 + q];
      }
      if (g <= 32) {
        cls[g] = results[g] == q ? "correctpick" : "wrongpick";
        continue;
      }
      const int first = 2 * (g - 32) - 1;
      const int span = g <= 48 ? 4 : g <= 56 ? 8 : 16;
      // Up to game 60 the half of the span that the pick falls in tells the feeder. Game 42 has
      // first = 19 and span = 4; pick 6 gives 6 % 4 = 2, the upper half, so game 20 feeds it.
      const int feeder = g >= 61 ? first + q : (q % span < span / 2 ? first : first + 1);
      // There are no results after round 1, so a later pick is either already lost or still open,
      // and a loss passes on from game to game.
      cls[g] = cls[feeder] == QLatin1String("wrongpick") ? "wrongpick" : "notplayed";
    }
  }

  testsupport::TempDir dir;
  QString path;
  std::array<int, 64> results{};
  std::array<int, 64> picks{};
  // Indexed by slot from 1 to 64, with entry 0 unused.
  std::array<QString, 65> names;
};

TEST_F(PickSheetTool, PlayerSheetMatchesTheWalk) {
  const QByteArray before = testsupport::ReadBytes(path);
  std::array<QString, 64> cls;
  std::array<QString, 64> name;
  Walk(cls, name);
  const tooltest::ToolRun page =
      Pooltool({"picks", path, "--sheet", "2", "--html", "--setting", "Carry Forward Wrong Picks=Y"});
  ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
  // The first 63 lines are the games in order; the other values, such as the tie breaker text, are
  // looked up by name.
  ASSERT_GE(page.lines.size(), 63);
  int wrongLater = 0;
  for (int g = 1; g <= 63; ++g) {
    SCOPED_TRACE(g);
    const QStringList fields = page.lines[g - 1].split('\t');
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0], QString::number(g));
    EXPECT_EQ(fields[1], core::HtmlEscape(name[g]));
    EXPECT_EQ(fields[3], cls[g]);
    if (g > 32 && cls[g] == QLatin1String("wrongpick")) ++wrongLater;
  }
  // Pat's picks give six of them: games 33, 49, 57, 61, 63 and 42.
  EXPECT_GE(wrongLater, 5) << "the walk must reach carried-forward picks";
  EXPECT_EQ(page.lines[0].section('\t', 1, 1), QStringLiteral("A&amp;M &lt;i&gt;"));
  EXPECT_TRUE(page.lines.contains(QStringLiteral("SheetTieBreakerText\t0")));

  const tooltest::ToolRun paper = Pooltool({"picks", path, "--sheet", "2"});
  ASSERT_EQ(paper.exitCode, 0) << paper.err.toStdString();
  EXPECT_EQ(paper.lines[0].section('\t', 1, 1), QStringLiteral("A&M <i>"));
  EXPECT_EQ(paper.lines[0].section('\t', 3, 3), QString()) << "classes are for pages";

  const tooltest::ToolRun blank = Pooltool({"picks", path, "--sheet", "blank", "--html"});
  ASSERT_EQ(blank.exitCode, 0);
  EXPECT_EQ(blank.lines[0].section('\t', 1, 1), QStringLiteral("&nbsp;"));
  EXPECT_TRUE(blank.lines.contains(QStringLiteral("SheetTieBreakerText\t_____")));
  const tooltest::ToolRun results = Pooltool({"picks", path, "--sheet", "results"});
  ASSERT_EQ(results.exitCode, 0);
  EXPECT_EQ(results.lines[1].section('\t', 1, 1), names[4]);

  // The pool holds two players, so asking for a third ends with 1, while a word that is no kind of
  // sheet is a usage error and ends with 2.
  EXPECT_EQ(Pooltool({"picks", path, "--sheet", "3"}).exitCode, 1);
  EXPECT_EQ(Pooltool({"picks", path, "--sheet", "some"}).exitCode, 2);
  EXPECT_EQ(testsupport::ReadBytes(path), before) << "the pool file is never written";
}

}  // namespace
