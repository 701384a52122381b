// Applying a bracket size: preset results, default and players' picks, region names and the
// report settings trimmed to the rounds that exist.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "bracket/bracketsize.h"
#include "bracket/defaults.h"
#include "core/state.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// Rows of the player table count from 1, so the table gets kPlayers + 1 rows and row 0 stays
// unused.
constexpr int kPlayers = 2;

// gtest builds a new fixture for each test, so no test sees another's pool. The cases of a
// table-driven test do share one pool: whatever Kind, Scribble and Lay don't rewrite is carried
// over from the case before.
class ApplyBracketSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the documents folder are pinned before NewPoolDefaults runs, so that defaults
    // drawn from either would be the same on every run and machine.
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-10T09:00:00")));
    core::state().MyDocumentsFolder = QStringLiteral("/home/manager/Documents");
    NewPoolDefaults(QStringLiteral("BK"), *pool);
    pool->Players.Reset(kPlayers + 1);
    pool->PlayerCount = kPlayers;
  }

  // ApplyBracketSize takes no pool kind as an argument, yet "B" and "H" pools are expected to come
  // out differently, so the kind has to be in the setup record before the call.
  void Kind(const char* kind, int size) {
    pool->Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(kind));
    pool->Setup.SetNumberOfTeams(size);
  }
  // Values the step must change or keep, all different from what it would write.
  void Scribble() {
    pool::State& p = *pool;
    for (int game = 1; game <= 63; ++game) {
      // 1 differs from the not-played codes (16 up to game 60, 2 in the semifinals) and from the
      // even presets of skipped rounds. Game 63 is expected to keep this 1, which shows that the
      // step leaves the final alone.
      p.Pairings.SetWinner(game, 1);
      p.Pairings.SetWinnerSpread(game, 1);
      p.Setup.SetDefaultPick(game, 9);
      for (int row = 1; row <= kPlayers; ++row) p.Players.PlayersPicks(row, game) = 7;
    }
    // The step writes 0 or 1 into these flags, so a 9 found afterwards marks a flag it didn't
    // touch. The loop runs past the last game, 63, to catch writes beyond it.
    for (int flag = 1; flag <= 75; ++flag) p.Report.SetInt(u"Report99Columns", 9, flag);
    for (int k = 1; k <= 4; ++k) p.Setup.SetText(QStringLiteral("Region%1").arg(k), QStringLiteral("East"));
    p.Report.SetText(u"ReportSort1Listindex", QStringLiteral("7"));
    p.Report.SetText(u"ReportSort2Listindex", QStringLiteral("10"));
    p.Report.SetText(u"ReportSort3Listindex", QStringLiteral("3"));
    for (int round = 1; round <= 6; ++round) {
      // Each width names its own round, and S and D lie 1000 apart, so a width that lands in
      // another round or crosses from S to D is recognisable: 1501 in round 3 can only have come
      // from round 1.
      p.Report.SetInt(QStringLiteral("Round%1WidthS").arg(round), 1500 + round);
      p.Report.SetInt(QStringLiteral("Round%1WidthD").arg(round), 2500 + round);
    }
    // 5 is the highest value a 64-team bracket pool keeps in these tests, so each smaller bracket
    // has to bring it down.
    p.Setup.SetInt(u"RoundsAtATime", 5);
  }
  int Width(int round, char kind) const {
    return pool->Report.Int(QStringLiteral("Round%1Width%2").arg(round).arg(QLatin1Char(kind)));
  }
  QString SortKeys() const {
    return pool->Report.Text(u"ReportSort1Listindex").trimmed() + QLatin1Char(',') +
           pool->Report.Text(u"ReportSort2Listindex").trimmed() + QLatin1Char(',') +
           pool->Report.Text(u"ReportSort3Listindex").trimmed();
  }

  std::unique_ptr<pool::State> pool = std::make_unique<pool::State>();
};

// The preset of game g (1..8, 1..4, 1..2, 1) of a region in a round the bracket skips.
int Preset(int round, int g) { return (1 << round) * (g - 1); }

// Runs both pool kinds through all six sizes, always shrinking from 64 except for 64 itself, and
// checks every group of settings after each call. The expectations are spelled out per size, so a
// new size needs a full row here.
TEST_F(ApplyBracketSizeTest, SizeMatrix) {
  const struct {
    const char* kind;
    int size;
    int skipped;  // rounds the bracket skips
    const char* region2;
    const char* sortKeys;
    // Position of each summary column, with 0 for a hidden one. Columns 2 to 7 stand for rounds 1
    // to 6; shown columns are numbered without gaps. Scribble doesn't reset them, so a case starts
    // from the layout the previous case left.
    std::array<int, 7> summaryPositions;
    // The widths of a row add up to 100: what hidden round columns give up goes to column 1. For
    // 32 teams that is 40 + 5 * 12, for 16 teams 52 + 4 * 12.
    std::array<int, 7> summaryWidths;
    // Equals 65 - size, the number of the first game in the first played round: 65 - 16 = 49.
    int firstFlag;  // the first game column shown
    int roundsAtATime;
    // Skipped rounds get 0, the first played round takes over round 1's 1501, and later rounds
    // keep their own width. The 64 rows don't shrink, so they show the reset values 1500 and 1000
    // instead.
    std::array<int, 6> widthsS;  // after shrinking from 64
  } kCases[] = {
      {"B", 64, 0, "Region2", "7,10,3", {1, 2, 3, 4, 5, 6, 7}, {28, 12, 12, 12, 12, 12, 12}, 1, 5,
       {1500, 1000, 1000, 1000, 1000, 1000}},
      {"B", 32, 1, "Region2", "10,3,0", {1, 0, 2, 3, 4, 5, 6}, {40, 0, 12, 12, 12, 12, 12}, 33, 4,
       {0, 1501, 1503, 1504, 1505, 1506}},
      {"B", 16, 2, "Region2", "10,3,0", {1, 0, 0, 2, 3, 4, 5}, {52, 0, 0, 12, 12, 12, 12}, 49, 3,
       {0, 0, 1501, 1504, 1505, 1506}},
      {"B", 8, 3, "Region2", "10,3,0", {1, 0, 0, 0, 2, 3, 4}, {64, 0, 0, 0, 12, 12, 12}, 57, 2,
       {0, 0, 0, 1501, 1505, 1506}},
      {"B", 4, 4, "Region2", "3,0,0", {1, 0, 0, 0, 0, 2, 3}, {76, 0, 0, 0, 0, 12, 12}, 61, 1,
       {0, 0, 0, 0, 1501, 1506}},
      {"B", 2, 5, "N/A", "3,0,0", {1, 0, 0, 0, 0, 0, 2}, {88, 0, 0, 0, 0, 0, 12}, 63, 0, {0, 0, 0, 0, 0, 1501}},
      {"H", 64, 0, "Region2", "7,10,3", {1, 2, 0, 0, 0, 0, 0}, {88, 12, 0, 0, 0, 0, 0}, 1, 0,
       {1500, 1000, 1000, 1000, 1000, 1000}},
      {"H", 32, 1, "Region2", "10,3,0", {1, 0, 2, 0, 0, 0, 0}, {88, 0, 12, 0, 0, 0, 0}, 33, 0,
       {0, 1501, 1503, 1504, 1505, 1506}},
      {"H", 16, 2, "Region2", "10,3,0", {1, 0, 0, 2, 0, 0, 0}, {88, 0, 0, 12, 0, 0, 0}, 49, 0,
       {0, 0, 1501, 1504, 1505, 1506}},
      {"H", 8, 3, "Region2", "10,3,0", {1, 0, 0, 0, 2, 0, 0}, {88, 0, 0, 0, 12, 0, 0}, 57, 0,
       {0, 0, 0, 1501, 1505, 1506}},
      {"H", 4, 4, "Region2", "3,0,0", {1, 0, 0, 0, 0, 2, 0}, {88, 0, 0, 0, 0, 12, 0}, 61, 0,
       {0, 0, 0, 0, 1501, 1506}},
      {"H", 2, 5, "N/A", "3,0,0", {1, 0, 0, 0, 0, 0, 2}, {88, 0, 0, 0, 0, 0, 12}, 63, 0, {0, 0, 0, 0, 0, 1501}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.size);
    Kind(c.kind, c.size);
    Scribble();
    // The arguments are the new size, the previous size, 0 for a full call (the wizard tests pass
    // -1), the starting size and the number of teams playing.
    ApplyBracketSize(c.size, 64, 0, c.size, c.size, *pool);
    const pool::State& p = *pool;

    // Results of rounds 1..4 by region, then the semifinals; the final is untouched.
    for (int round = 1; round <= 4; ++round) {
      const int perRegion = 8 >> (round - 1);
      // The number of games in the rounds before this one: 32, then 32 + 16 = 48, then 48 + 8 =
      // 56.
      const int before = round == 1 ? 0 : round == 2 ? 32 : round == 3 ? 48 : 56;
      for (int region = 1; region <= 4; ++region) {
        for (int g = 1; g <= perRegion; ++g) {
          // Games run region by region within a round. Round 2, region 3, first game gives 32 + 4
          // * 2 + 1 = 41.
          const int game = before + perRegion * (region - 1) + g;
          // In a skipped round the first position of each game is preset as its winner, so round 1
          // holds 0, 2, ... 14 and round 2 holds 0, 4, 8, 12. From the first played round on, the
          // result is 16, not played.
          const int expected = round <= c.skipped ? Preset(round, g) : 16;
          EXPECT_EQ(p.Pairings.Winner(game), expected) << game;
          EXPECT_EQ(p.Pairings.WinnerSpread(game), expected) << game;
        }
      }
    }
    for (int game : {61, 62}) {
      // The semifinals use 2 for not played. They are skipped only in a two-team bracket, and
      // there the preset is 0.
      EXPECT_EQ(p.Pairings.Winner(game), c.skipped == 5 ? 0 : 2) << game;
      EXPECT_EQ(p.Pairings.WinnerSpread(game), c.skipped == 5 ? 0 : 2) << game;
    }
    EXPECT_EQ(p.Pairings.Winner(63), 1);
    EXPECT_EQ(p.Pairings.WinnerSpread(63), 1);

    for (int game = 1; game <= 63; ++game) {
      // Defaults follow the results for all games, the final included: its scribbled 9 must become
      // the 1 that stands in the results. The players' final pick is the exception and keeps its
      // 7.
      EXPECT_EQ(p.Setup.DefaultPick(game), p.Pairings.Winner(game)) << game;
      for (int row = 1; row <= kPlayers; ++row) {
        EXPECT_EQ(p.Players.PlayersPicks(row, game), game == 63 ? 7 : p.Pairings.Winner(game)) << game;
      }
    }

    EXPECT_EQ(p.Setup.Text(u"Region1").trimmed(), QStringLiteral("Region1"));
    EXPECT_EQ(p.Setup.Text(u"Region2").trimmed(), QString::fromLatin1(c.region2));
    // With two teams the names move: regions 2 and 4 become "N/A" and region 3 is called
    // "Region2".
    EXPECT_EQ(p.Setup.Text(u"Region3").trimmed(), c.size < 3 ? QStringLiteral("Region2") : QStringLiteral("Region3"));
    EXPECT_EQ(p.Setup.Text(u"Region4").trimmed(), c.size < 3 ? QStringLiteral("N/A") : QStringLiteral("Region4"));

    EXPECT_EQ(SortKeys(), QString::fromLatin1(c.sortKeys));
    for (int column = 1; column <= 7; ++column) {
      EXPECT_EQ(p.Report.Int(u"Report11Fields", column), c.summaryPositions[column - 1]) << column;
      EXPECT_EQ(p.Report.Int(u"Report11FieldWidth", column), c.summaryWidths[column - 1]) << column;
    }

    const bool bracketPool = c.kind[0] == 'B';
    // A bracket pool shows all games from the first played round up to 62, a head-to-head pool
    // just the size / 2 games of its first round. For a bracket pool of 2 the range 63..62 is
    // empty, so flags 1 to 62 are all 0.
    const int lastFlag = bracketPool ? 62 : c.firstFlag + c.size / 2 - 1;
    for (int flag = 1; flag <= 75; ++flag) {
      int expected = flag >= c.firstFlag && flag <= lastFlag ? 1 : 0;
      // Flags above 63 are never written, and in a bracket pool neither is flag 63, so the
      // scribbled 9 must still be there.
      if (flag > 63 || (bracketPool && flag == 63)) expected = 9;
      EXPECT_EQ(p.Report.Int(u"Report99Columns", flag), expected) << flag;
    }

    for (int round = 1; round <= 6; ++round) {
      EXPECT_EQ(Width(round, 'S'), c.widthsS[round - 1]) << round;
      const int d = c.widthsS[round - 1];
      // Only widths carried over from Scribble differ between S and D, by 1000. The written values
      // 0, 1000 and 1500 are the same for both, which is why the comparison is strict: 1500 is a
      // reset value, 1501 a carried one.
      EXPECT_EQ(Width(round, 'D'), d > 1500 ? d + 1000 : d) << round;
    }
    EXPECT_EQ(p.Setup.RoundsAtATime(), c.roundsAtATime);
  }
}

// In the bracket cases the highest sort that falls back to 1 is 2 * skipped rounds + 2: with 16
// teams two rounds are skipped, so 6 becomes 1 while 7 stays. The head-to-head cases keep 0 and 2
// and turn 3, 14 and -1 into 1.
TEST_F(ApplyBracketSizeTest, SummarySortOnASkippedRoundFallsBackToTeamName) {
  const struct {
    const char* kind;
    int size;
    int sort;
    int expected;
  } kCases[] = {
      {"B", 64, 4, 4},  {"B", 32, 4, 1},  {"B", 32, 5, 5},   {"B", 16, 6, 1},  {"B", 16, 7, 7},
      {"B", 8, 8, 1},   {"B", 8, 9, 9},       {"B", 4, 10, 1},   {"B", 4, 11, 11}, {"B", 2, 12, 1},
      {"B", 2, 13, 13}, {"B", 2, 0, 0},       {"B", 2, 2, 2},    {"H", 64, 3, 1},  {"H", 64, 2, 2},
      {"H", 8, 14, 1},  {"H", 8, 0, 0},       {"H", 8, -1, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.size << " sort " << c.sort);
    Kind(c.kind, c.size);
    pool->Report.SetInt(u"SummarySort", c.sort);
    ApplyBracketSize(c.size, c.size, 0, c.size, c.size, *pool);
    EXPECT_EQ(pool->Report.Int(u"SummarySort"), c.expected);
  }
}

// When shrinking, the width moves from the first round of the previous bracket, not from round 1:
// going from 32 to 4, round 2's 1502 ends up in round 5. An unchanged size counts as not
// shrinking, so it resets the widths just as growing does.
TEST_F(ApplyBracketSizeTest, RoundWidthsFollowTheFirstRoundWhenShrinkingAndResetOtherwise) {
  const struct {
    const char* name;
    int previous, size;
    std::array<int, 6> widthsS;
  } kCases[] = {
      {"64 to 16", 64, 16, {0, 0, 1501, 1504, 1505, 1506}},
      {"32 to 4", 32, 4, {0, 0, 0, 0, 1502, 1506}},
      {"16 kept", 16, 16, {0, 0, 1500, 1000, 1000, 1000}},
      {"8 grown to 64", 8, 64, {1500, 1000, 1000, 1000, 1000, 1000}},
      {"2 kept", 2, 2, {0, 0, 0, 0, 0, 1500}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Kind("B", c.size);
    Scribble();
    ApplyBracketSize(c.size, c.previous, 0, c.size, c.size, *pool);
    for (int round = 1; round <= 6; ++round) {
      const int s = c.widthsS[round - 1];
      EXPECT_EQ(Width(round, 'S'), s) << round;
      EXPECT_EQ(Width(round, 'D'), s > 1500 ? s + 1000 : s) << round;
    }
  }
}

// The limit for a bracket pool is 5 minus the skipped rounds, and smaller values stay: with 8
// teams 5 becomes 2, while 1 and 0 are kept. A head-to-head pool always ends at 0 here.
TEST_F(ApplyBracketSizeTest, RoundsAtATimeIsClampedToTheBracket) {
  const struct {
    const char* kind;
    int size, before, after;
  } kCases[] = {
      {"B", 8, 5, 2}, {"B", 8, 1, 1}, {"B", 8, 0, 0}, {"B", 64, 5, 5}, {"B", 2, 1, 0},
      {"B", 32, 4, 4}, {"H", 64, 3, 0}, {"H", 8, 1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.size << " from " << c.before);
    Kind(c.kind, c.size);
    pool->Setup.SetInt(u"RoundsAtATime", c.before);
    ApplyBracketSize(c.size, c.size, 0, c.size, c.size, *pool);
    EXPECT_EQ(pool->Setup.RoundsAtATime(), c.after);
  }
}

// The last flag is first - 1 + playing / 2, with halves rounded to even and 63 as the upper bound.
// Five teams of 8 give 56 + 2.5 = 58.5, so 58; four teams in a bracket of 2 give 62 + 2 = 64, held
// at 63.
TEST_F(ApplyBracketSizeTest, HeadToHeadWeekFlagsWithAnOddNumberOfTeams) {
  const struct {
    int size, playing;
    int first, last;  // flags set to 1
  } kCases[] = {
      {8, 5, 57, 58},   // 58.5 rounds to the even 58
      {8, 7, 57, 60},   // 59.5 rounds to the even 60
      {64, 20, 1, 10},
      {2, 4, 63, 63},   // never past the final's flag
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.size << " with " << c.playing);
    Kind("H", c.size);
    Scribble();
    ApplyBracketSize(c.size, c.size, 0, c.size, c.playing, *pool);
    for (int flag = 1; flag <= 64; ++flag) {
      // Flag 64 lies just past the final and must keep its scribbled 9.
      const int expected = flag == 64 ? 9 : flag >= c.first && flag <= c.last ? 1 : 0;
      EXPECT_EQ(pool->Report.Int(u"Report99Columns", flag), expected) << flag;
    }
  }
}

TEST_F(ApplyBracketSizeTest, WizardCallOnAHeadToHeadPoolTouchesOnlyResultsDefaultsAndFlags) {
  Kind("H", 16);
  Scribble();
  // A full call turns head-to-head sorts such as 3 or 14 into 1, so a surviving 5 shows that the
  // wizard call left the sort alone.
  pool->Report.SetInt(u"SummarySort", 5);
  // A copy by value, taken after all scribbling, since the call changes the pool in place.
  const pool::State before = *pool;
  ApplyBracketSize(16, 64, -1, 64, 16, *pool);
  const pool::State& p = *pool;

  // Game 1 lies in a skipped round and gets its preset; game 49 opens the first played round of 16
  // teams and is set to not played.
  EXPECT_EQ(p.Pairings.Winner(1), 0);
  EXPECT_EQ(p.Pairings.Winner(49), 16);
  for (int game = 1; game <= 63; ++game) EXPECT_EQ(p.Setup.DefaultPick(game), p.Pairings.Winner(game)) << game;
  for (int flag = 1; flag <= 63; ++flag) {
    EXPECT_EQ(p.Report.Int(u"Report99Columns", flag), flag >= 49 && flag <= 56 ? 1 : 0) << flag;
  }

  // Everything else is as it was: put back what the step may write and compare whole images.
  pool::State restored = *pool;
  for (int game = 1; game <= 63; ++game) {
    restored.Pairings.SetWinner(game, before.Pairings.Winner(game));
    restored.Pairings.SetWinnerSpread(game, before.Pairings.WinnerSpread(game));
    restored.Setup.SetDefaultPick(game, before.Setup.DefaultPick(game));
  }
  for (int flag = 1; flag <= 75; ++flag) {
    restored.Report.SetInt(u"Report99Columns", before.Report.Int(u"Report99Columns", flag), flag);
  }
  // Comparing whole record images catches a write to any field of these records, not just to the
  // ones this test knows about. Whatever the wizard call is newly allowed to change must also be
  // put back above.
  EXPECT_EQ(restored.Setup.Image(), before.Setup.Image());
  EXPECT_EQ(restored.Pairings.Image(), before.Pairings.Image());
  EXPECT_EQ(restored.Report.Image(), before.Report.Image());
  for (int game = 1; game <= 63; ++game) EXPECT_EQ(p.Players.PlayersPicks(1, game), 7) << game;
}

// The sort keys lose the 7 and the rest move up, giving 10,3,0. Round 3, the first round of 16
// teams, takes round 1's 1501, and rounds at a time drops to 5 - 2 = 3, all as in a full call.
TEST_F(ApplyBracketSizeTest, WizardCallOnABracketPoolTrimsReportsButKeepsPlayersAndRegions) {
  Kind("B", 16);
  Scribble();
  ApplyBracketSize(16, 64, -1, 64, 16, *pool);
  EXPECT_EQ(pool->Players.PlayersPicks(1, 1), 7);
  EXPECT_EQ(pool->Setup.Text(u"Region2").trimmed(), QStringLiteral("East"));
  EXPECT_EQ(SortKeys(), QStringLiteral("10,3,0"));
  EXPECT_EQ(pool->Report.Int(u"Report11Fields", 2), 0);
  EXPECT_EQ(Width(3, 'S'), 1501);
  EXPECT_EQ(pool->Setup.RoundsAtATime(), 3);
}

// Column tables of report 2 laid out by hand: id -> position / width.
struct Column {
  // Position 0 means the column is hidden; a hidden column can still have a width.
  int id, position, width;
};
// All 40 columns are first hidden with width 5, then the listed ones are laid over that, so
// nothing from an earlier layout remains.
void Lay(pool::ReportRecord& report, int n, const std::vector<Column>& columns) {
  for (int id = 1; id <= 40; ++id) {
    report.SetInt(QStringLiteral("Report%1Fields").arg(n), 0, id);
    report.SetInt(QStringLiteral("Report%1FieldWidth").arg(n), 5, id);  // widths of hidden columns
  }
  for (const Column& c : columns) {
    report.SetInt(QStringLiteral("Report%1Fields").arg(n), c.position, c.id);
    report.SetInt(QStringLiteral("Report%1FieldWidth").arg(n), c.width, c.id);
  }
}
// Checks all 40 columns: one that is not listed must still be hidden at width 5. A removed column
// therefore has to be listed as {id, 0, 0}, because removal also clears its width.
void ExpectLaid(const pool::ReportRecord& report, int n, const std::vector<Column>& columns) {
  std::array<Column, 41> expected{};
  for (int id = 1; id <= 40; ++id) expected[id] = {id, 0, 5};
  for (const Column& c : columns) expected[c.id] = c;
  for (int id = 1; id <= 40; ++id) {
    EXPECT_EQ(report.Int(QStringLiteral("Report%1Fields").arg(n), id), expected[id].position) << "report " << n << " id " << id;
    EXPECT_EQ(report.Int(QStringLiteral("Report%1FieldWidth").arg(n), id), expected[id].width) << "report " << n << " id " << id;
  }
}

// Later columns close the gap. In the first case column 8 leaves position 3, so 5 and 28 move to 3
// and 4, and its 7 goes to column 2: 20 + 7 = 27. "First" goes by column id, and column 1 never
// takes the width, even as the only column left.
TEST(RemoveReportColumn, WidthGoesToColumnTwoOrTheFirstShownColumnAboveIt) {
  const struct {
    const char* name;
    int column;
    std::vector<Column> before;
    std::vector<Column> after;
  } kCases[] = {
      {"column 2 shown takes the width", 8,
       {{2, 1, 20}, {1, 2, 10}, {8, 3, 7}, {5, 4, 9}, {28, 5, 6}},
       {{2, 1, 27}, {1, 2, 10}, {8, 0, 0}, {5, 3, 9}, {28, 4, 6}}},
      {"column 2 hidden: the first shown id above 2", 8,
       {{1, 1, 10}, {8, 2, 7}, {5, 3, 9}},
       {{1, 1, 10}, {8, 0, 0}, {5, 2, 16}}},
      {"the removed column itself does not count", 3,
       {{1, 1, 10}, {3, 2, 4}, {9, 3, 8}},
       {{1, 1, 10}, {3, 0, 0}, {9, 2, 12}}},
      {"no other column above 2: the width is dropped", 28,
       {{1, 1, 10}, {28, 2, 6}},
       {{1, 1, 10}, {28, 0, 0}}},
      {"a hidden column changes nothing", 8,
       {{2, 1, 20}, {8, 0, 7}},
       {{2, 1, 20}, {8, 0, 7}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::ReportRecord report;
    Lay(report, 2, c.before);
    RemoveReportColumn(2, c.column, report);
    ExpectLaid(report, 2, c.after);
  }
}

// A starting size of 2 removes columns 8, 28 and 29, whose widths all go to column 2: 20 + 7 + 6 +
// 4 = 37, and column 30 moves from position 6 to 3. A starting size of 4 removes just column 28,
// giving 20 + 6 = 26.
TEST_F(ApplyBracketSizeTest, VerySmallStartingBracketsLoseTheirStandingsColumns) {
  const std::vector<Column> laid = {{2, 1, 20}, {1, 2, 10}, {8, 3, 7}, {28, 4, 6}, {29, 5, 4}, {30, 6, 3}};
  const struct {
    int initialSize;
    std::vector<Column> after;
  } kCases[] = {
      {2, {{2, 1, 37}, {1, 2, 10}, {8, 0, 0}, {28, 0, 0}, {29, 0, 0}, {30, 3, 3}}},
      {4, {{2, 1, 26}, {1, 2, 10}, {8, 3, 7}, {28, 0, 0}, {29, 4, 4}, {30, 5, 3}}},
      {8, laid},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.initialSize);
    // The four reports are laid out again for each case, because a removal persists in the shared
    // pool.
    for (int n : {2, 3, 4, 9}) Lay(pool->Report, n, laid);
    Kind("B", 2);
    // The current size is 2 in every case and just the starting size varies, so it is the starting
    // size that decides which columns go.
    ApplyBracketSize(2, 2, 0, c.initialSize, 2, *pool);
    for (int n : {2, 3, 4, 9}) ExpectLaid(pool->Report, n, c.after);
  }
}

TEST_F(ApplyBracketSizeTest, LiveCallWorksOnTheOpenPool) {
  // The overload without a pool argument works on the global pool::state(). It is emptied before
  // and after, so that this test neither inherits nor leaves behind an open pool.
  pool::state() = pool::State();
  pool::state().Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  ApplyBracketSize(32, 64, 0, 32, 32);
  // Round 1 is skipped with 32 teams, so game 8 is preset to 2 * (8 - 1) = 14.
  EXPECT_EQ(pool::state().Pairings.Winner(8), 14);
  EXPECT_EQ(pool::state().Setup.DefaultPick(8), 14);
  pool::state() = pool::State();
}

}  // namespace
