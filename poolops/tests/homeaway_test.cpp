// The home-on-bottom copy of a season bracket template.
#include <gtest/gtest.h>

#include <QDir>

#include "core/paths.h"
#include "core/state.h"
#include "poolops/homeaway.h"
#include "poolops/lifecycle.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;

// Indexed by the kind argument of Count and SetCount: 0 wins, 1 losses, 2 ties.
const char* const kCounts[] = {"_Wins", "_Losses", "_Ties"};

int Count(const pool::PairingsRecord& p, int slot, int kind) {
  return p.Int(pool::SlotStem(slot) + QLatin1String(kCounts[kind]));
}
void SetCount(pool::PairingsRecord& p, int slot, int kind, int value) {
  p.SetInt(pool::SlotStem(slot) + QLatin1String(kCounts[kind]), value);
}

// A season template of the 32-team layout with every exchanged member distinct.
pool::State Template() {
  pool::State pool;
  pool.Setup.SetNumberOfTeams(32);
  pool.Setup.SetInt(u"TemplateType", 405);
  pool.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  pool.Setup.SetText(u"UseHomeAway", QStringLiteral("T"));
  pool::PairingsRecord& p = pool.Pairings;
  for (int slot = 1; slot <= 64; ++slot) {
    p.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
    p.SetShortName(slot, QStringLiteral("S%1").arg(slot));
    p.SetTeamSeed(slot, slot);
    p.SetSpread(slot, slot / 2.0);
    // Every fifth slot gets -1, the "not entered" count; the others get 3 * slot + kind, so slot 7
    // has 21, 22 and 23, and no two of these values are equal.
    for (int kind = 0; kind < 3; ++kind) SetCount(p, slot, kind, slot % 5 == 0 ? -1 : 3 * slot + kind);
  }
  for (int game = 1; game <= 63; ++game) {
    p.SetGameScores(game, QString::number(game + 10), QString::number(game + 3));
    p.SetWinner(game, game <= 60 ? 16 : 2);
    p.SetWinnerSpread(game, 17);
  }
  // Games 33..48: upper win, lower win, tie, not played, in turn.
  for (int game = 33; game <= 48; ++game) {
    // A region has four of these games, each with its own group of four positions: game 34 has top
    // 4, so its sides are 4 and 6 and code 6 is a lower win. The same remainder picks the outcome,
    // so group 1 has upper wins, group 2 lower wins, group 3 ties and group 4 open games.
    const int top = 4 * ((game - 33) % 4);
    const int codes[] = {top, top + 2, 17, 16};
    p.SetWinner(game, codes[(game - 33) % 4]);
  }
  return pool;
}

TEST(HomeAway, SwapResultSide) {
  // Group g has the sides 4 * (g - 1) and two above it, which change places; other codes stay.
  // Group 5 would start at 16, the not-played code, so accepting it would turn 16 into 18.
  const struct {
    const char* name;
    int code, group, swapped;
  } kCases[] = {
      {"group 1 upper", 0, 1, 2},   {"group 1 lower", 2, 1, 0},     {"group 3 upper", 8, 3, 10},
      {"group 3 lower", 10, 3, 8},  {"group 4 lower", 14, 4, 12},   {"not played", 16, 3, 16},
      {"tie", 17, 3, 17},           {"not a side of the game", 9, 3, 9}, {"another group's side", 0, 2, 0},
      {"group 0", 0, 0, 0},         {"group 5", 16, 5, 16},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    int code = c.code;
    SwapResultSide(code, c.group);
    EXPECT_EQ(code, c.swapped);
  }
}

TEST(HomeAway, ExchangesTheSidesOfEveryFirstRoundGame) {
  const pool::State before = Template();
  pool::State pool = before;
  BuildHomeAwayVariant(pool);
  const pool::PairingsRecord& was = before.Pairings;
  const pool::PairingsRecord& now = pool.Pairings;
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    // The 16 pairs are the two sides of games 33 to 48: pair k belongs to game 33 + k. For k = 7
    // that is game 40 with slots 29 and 31.
    const int home = 4 * k + 1, away = 4 * k + 3;
    EXPECT_EQ(now.SlotName(home), was.SlotName(away));
    EXPECT_EQ(now.SlotName(away), was.SlotName(home));
    EXPECT_EQ(now.ShortName(home), was.ShortName(away));
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(Count(now, home, kind), Count(was, away, kind));
    // Even slots, seeds and spreads stay where they were.
    EXPECT_EQ(now.SlotName(4 * k + 2), was.SlotName(4 * k + 2));
    // Template made each seed equal to its slot and each spread half of it, so comparing with the
    // slot number shows that they did not move.
    EXPECT_EQ(now.TeamSeed(home), home);
    EXPECT_EQ(now.Spread(away), away / 2.0);
  }
  // Game 40 (scores 50 and 43) becomes 43 on top and 50 below; game 35 (group 3) won by
  // position 8 -> 10; ties and open games stay.
  EXPECT_EQ(now.GameScoreTeam1(40).trimmed(), QStringLiteral("43"));
  EXPECT_EQ(now.GameScoreTeam2(40).trimmed(), QStringLiteral("50"));
  EXPECT_EQ(was.Winner(41), 0);
  EXPECT_EQ(now.Winner(41), 2);
  // Game 34 is in group 2 with sides 4 and 6: the lower win at 6 becomes an upper win at 4,
  // because the winning team has moved up.
  EXPECT_EQ(was.Winner(34), 6);
  EXPECT_EQ(now.Winner(34), 4);
  EXPECT_EQ(now.Winner(35), 17);
  EXPECT_EQ(now.Winner(48), 16);
  // First-round games 1..32, later rounds and the results against the spread are untouched.
  for (int game : {1, 32, 49, 63}) {
    EXPECT_EQ(now.GameScoreTeam1(game), was.GameScoreTeam1(game)) << game;
    EXPECT_EQ(now.Winner(game), was.Winner(game)) << game;
  }
  for (int game = 1; game <= 63; ++game) EXPECT_EQ(now.WinnerSpread(game), 17) << game;
}

TEST(HomeAway, TwiceGivesThePairingsBack) {
  pool::State pool = Template();
  SetCount(pool.Pairings, 7, 0, -4);   // another negative count: comes back as "not entered"
  SetCount(pool.Pairings, 11, 2, 1200);  // more than three digits
  const QByteArray before = pool.Pairings.Image();
  BuildHomeAwayVariant(pool);
  // Without this check a BuildHomeAwayVariant that did nothing could pass for one that undoes
  // itself.
  EXPECT_NE(pool.Pairings.Image(), before);
  BuildHomeAwayVariant(pool);
  // The reference is the first image with the one expected difference, -1 for the -4 of slot 7, so
  // whole records can be compared.
  pool::PairingsRecord ref;
  ASSERT_TRUE(ref.SetImage(before).ok());
  SetCount(ref, 7, 0, -1);
  EXPECT_EQ(pool.Pairings.Image(), ref.Image());
  EXPECT_EQ(Count(pool.Pairings, 11, 2), 1200);
  EXPECT_EQ(Count(pool.Pairings, 5, 1), -1);
}

// Runs SavePool with the home-on-bottom step installed, on the process-wide pool state and in a
// temporary folder. TearDown resets both the installed steps and the pool, or later tests would
// save with them.
class HomeAwaySave : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // The template command "Post..." is there for a manager with the posting set-up.
    testsupport::WriteBytes(core::AppFilePath(core::FILE_ADMIN_FTP), "ftp");
    InstallHomeAwayStep();
    pool::state() = Template();
    pool::state().PostButtonShown = true;
  }
  void TearDown() override {
    lifecycleSteps() = LifecycleSteps{};
    pool::state() = pool::State{};
  }
  static pool::PairingsRecord PairingsIn(const QString& path) {
    pool::PairingsRecord p;
    // The pairings record is the 10000 bytes from offset 20000 of a pool file; reading it from
    // disk checks what was written, not what is in memory.
    EXPECT_TRUE(p.SetImage(testsupport::ReadBytes(path).mid(20000, 10000)).ok()) << path.toStdString();
    return p;
  }
  testsupport::TempDir dir;
};

TEST_F(HomeAwaySave, APostedTemplateIsAlsoWrittenHomeOnBottom) {
  const QString path = dir.file(QStringLiteral("X_2013.bkb"));
  pool::state().PoolFilePath = path;
  // Kept for two checks: the first file must hold the pairings unswapped, and memory must hold
  // them again after the save.
  const QByteArray memory = pool::state().Pairings.Image();
  SavePool(QStringLiteral("TEMP"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const pool::PairingsRecord top = PairingsIn(path);
  const pool::PairingsRecord bottom = PairingsIn(dir.file(QStringLiteral("Xh_2013.bkb")));
  EXPECT_EQ(top.Image(), memory);
  EXPECT_EQ(bottom.SlotName(1), top.SlotName(3));
  EXPECT_EQ(bottom.SlotName(3), top.SlotName(1));
  EXPECT_EQ(bottom.GameScoreTeam1(33), top.GameScoreTeam2(33));
  EXPECT_EQ(bottom.Winner(33), 2);
  EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("Xh_2013.bkb"))).mid(6806, 1), QByteArray("B"));
  // Memory, the mark and the path come back.
  EXPECT_EQ(pool::state().Pairings.Image(), memory);
  EXPECT_EQ(pool::state().Setup.Text(u"UseHomeAway"), QStringLiteral("T"));
  EXPECT_EQ(pool::state().PoolFilePath, path);
}

TEST_F(HomeAwaySave, ANameWithoutTheYearNeverOverwritesTheTemplate) {
  // Without "_2013.bkb" at the end there is no tail to put the "h" before, so only the template
  // itself may be written, and a message tells the user.
  const QString path = dir.file(QStringLiteral("X2013.bkb"));
  pool::state().PoolFilePath = path;
  const QByteArray memory = pool::state().Pairings.Image();
  SavePool(QStringLiteral("TEMP"));
  EXPECT_EQ(PairingsIn(path).Image(), memory);
  // Listing hidden files too shows that no second file was left behind under another name.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("X2013.bkb")});
  EXPECT_EQ(pool::state().Pairings.Image(), memory);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("was not saved because its name does not end with _2013.bkb")));
}

}  // namespace
