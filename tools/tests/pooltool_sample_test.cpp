// pooltool's pools of another tournament: a template and size chosen, the pool and its
// teams named, and players whose picks keep the results a smaller bracket presets.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::ReadPoolFile;

// Makes pools of several templates and sizes with pooltool new and checks what is stored in them.
// SamplePooltool starts the tool, waits for it and gives its exit code, and its error text when
// asked; List supplies a file of team names. The tests then read the pool back and check its size,
// names and byes, the picks of added players, a head-to-head template and the refused command
// lines.
int SamplePooltool(const QStringList& args, QString* err = nullptr) {
  QProcess process;
  process.start(testsupport::PoolToolPath(), args);
  // The exit code and the error output are complete only once the process has ended, hence the
  // wait, limited to 30 seconds.
  EXPECT_TRUE(process.waitForFinished(30000));
  if (err) *err = QString::fromUtf8(process.readAllStandardError());
  return process.exitCode();
}

class PooltoolSampleTest : public ::testing::Test {
 protected:
  // Each call writes the same teams.txt again, so a returned path stands for the latest count and
  // lists of two lengths cannot be in use together.
  QString List(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i) text += "Team " + QByteArray::number(i) + "\r\n";
    const QString path = dir.file(QStringLiteral("teams.txt"));
    testsupport::WriteBytes(path, text);
    return path;
  }
  testsupport::TempDir dir;
};

TEST_F(PooltoolSampleTest, ATemplatesBracketTakesItsSizeNameContactAndTeams) {
  const struct {
    const char* name;
    QStringList options;
    // The slots of the bracket, which may be more than the teams: twelve teams take a bracket of
    // 16 and leave 16 - 12 = 4 byes.
    int size;
    int teams;  // named slots other than byes
    int byes;
  } kCases[] = {
      {"the default tournament", {}, 64, 64, 0},
      {"round of sixteen", {QStringLiteral("--template"), QStringLiteral("3")}, 16, 16, 0},
      {"a custom tournament of twelve",
       {QStringLiteral("--template"), QStringLiteral("1000"), QStringLiteral("--teams"), QStringLiteral("12")}, 16, 12, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so the second and third also show that new writes over a pool that
    // is there.
    const QString path = dir.file(QStringLiteral("pool.bk"));
    QString err;
    ASSERT_EQ(SamplePooltool(QStringList{QStringLiteral("new"), path} + c.options +
                           QStringList{QStringLiteral("--name"), QStringLiteral("Lakeshore Pool"),
                                       QStringLiteral("--contact"), QStringLiteral("Ray Okafor"),
                                       QStringLiteral("--team-names"), List(64)},
                       &err),
              0)
        << err.toStdString();
    const pool::PoolImage image = ReadPoolFile(path);
    EXPECT_EQ(image.Setup.NumberOfTeams(), c.size);
    EXPECT_EQ(image.Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Lakeshore Pool"));
    EXPECT_EQ(image.Setup.Text(u"Contact_Name").trimmed(), QStringLiteral("Ray Okafor"));
    // Counts are kept while walking the slots, and each is compared with the case at the end.
    int named = 0, byes = 0;
    for (int slot = 1; slot <= 64; ++slot) {
      const QString team = image.Pairings.SlotName(slot).trimmed();
      // Slots outside a smaller bracket must be blank; a leftover name there would belong to no
      // game.
      if (!bracket::SlotInBracket(slot, c.size)) {
        EXPECT_TRUE(team.isEmpty()) << slot;
      } else if (bracket::IsByeName(team)) {
        ++byes;
      } else {
        // The counter moves on only at a named slot, so the list must be used in order and byes
        // must not use up a name. Of the 64 names given, a bracket of twelve takes "Team 1" to
        // "Team 12" and ignores the rest.
        EXPECT_EQ(team, QStringLiteral("Team %1").arg(++named)) << slot;
      }
    }
    EXPECT_EQ(named, c.teams);
    EXPECT_EQ(byes, c.byes);
  }
}

TEST_F(PooltoolSampleTest, PlayersOfASmallerBracketPickThePresetResults) {
  const QString path = dir.file(QStringLiteral("twelve.bk"));
  ASSERT_EQ(SamplePooltool({QStringLiteral("new"), path, QStringLiteral("--template"), QStringLiteral("1000"),
                      QStringLiteral("--teams"), QStringLiteral("12"), QStringLiteral("--team-names"), List(12)}),
            0);
  // No seed is given, so the checks below have to hold for whatever picks are drawn.
  ASSERT_EQ(SamplePooltool({QStringLiteral("add-players"), path, QStringLiteral("6")}), 0);
  const pool::PoolImage image = ReadPoolFile(path);
  ASSERT_EQ(image.Players.size(), 6);
  for (const pool::PlayerRecord& player : image.Players) {
    // Games 1-48 are not played in a 16-team bracket, and games 49, 51, 53, 55 are byes.
    for (int game : {1, 20, 33, 48, 49, 51, 53, 55}) EXPECT_EQ(player.Pick(game), image.Pairings.Winner(game)) << game;
    // Game 49 is fed by games 33 and 34, which nobody plays here; their preset winners stand in as
    // picks, so the same rule holds from the first round played.
    for (int game = 49; game <= 60; ++game) {
      const int pick = player.Pick(game);
      EXPECT_TRUE(pick == player.Pick(2 * (game - 32) - 1) || pick == player.Pick(2 * (game - 32))) << game;
    }
  }
}

// A head-to-head template makes the pool the Tournament Setup window's OK makes of it: its
// own format, size and season; the name stays the new pool's, as the window leaves it.
TEST_F(PooltoolSampleTest, AHeadToHeadTemplateGivesAHeadToHeadPool) {
  const QString path = dir.file(QStringLiteral("week1.bk"));
  QString err;
  ASSERT_EQ(SamplePooltool({QStringLiteral("new"), path, QStringLiteral("--template"), QStringLiteral("401")}, &err), 0)
      << err.toStdString();
  const pool::PoolImage image = ReadPoolFile(path);
  EXPECT_EQ(image.Setup.BracketOrHeadToHead(), QStringLiteral("H"));
  // The template number itself is stored as the type, next to the format, size and season it
  // brings.
  EXPECT_EQ(image.Setup.Int(u"TemplateType"), 401);
  EXPECT_EQ(image.Setup.NumberOfTeams(), 32);
  EXPECT_EQ(image.Setup.Int(u"SeasonTimes"), 17);
  EXPECT_EQ(image.Setup.Text(u"SeasonLabel").trimmed(), QStringLiteral("Weeks"));
  EXPECT_TRUE(image.Setup.Text(u"Tourney_Name").trimmed().endsWith(QStringLiteral(" Tournament")));
}

TEST_F(PooltoolSampleTest, AnUnknownTemplateOrTooFewNamesFail) {
  const QString path = dir.file(QStringLiteral("bad.bk"));
  // Three separate reasons: a template number that does not exist, 10 names for 64 slots, and a
  // team count given with the default template. They share one path, so the check at the end
  // covers all three.
  EXPECT_NE(SamplePooltool({QStringLiteral("new"), path, QStringLiteral("--template"), QStringLiteral("77")}), 0);
  EXPECT_NE(SamplePooltool({QStringLiteral("new"), path, QStringLiteral("--team-names"), List(10)}), 0);
  EXPECT_NE(SamplePooltool({QStringLiteral("new"), path, QStringLiteral("--teams"), QStringLiteral("12")}), 0);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
