// The player table: sizing, the two copies and the accessors.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "tests/support/support.h"

namespace {

using pool::State;

// The tests share the process-wide pool::state(), so it is replaced by a fresh State before and
// after each test and no rows, counters or records pass from one to the next. The player capacity
// lives in the application settings instead, so this reset does not reach it, and a test that
// depends on a capacity sets it first.
class PlayerTableTest : public ::testing::Test {
 protected:
  void SetUp() override { pool::state() = State{}; }
  void TearDown() override { pool::state() = State{}; }

  // A reference, not a copy: the assignments in SetUp and TearDown replace the contents of the
  // same object, so p stays valid throughout.
  State& p = pool::state();

  // The capacity is kept as text under PlayerMax, the same setting GrowPlayerTables updates.
  static void SetCapacity(int n) { core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QString::number(n)); }

  // Every member of the record set to a value of its own; fillers blank.
  static void FillRecord(pool::PlayerRecord& rec) {
    // The loop skips text fillers, so the record has to be cleared first for them to be blank.
    rec.Clear();
    // The counter advances per element, not per field, so the elements of one array differ too and
    // a shifted or swapped index shows up in a comparison.
    int i = 1;
    for (const pool::Field& f : rec.Layout().Fields()) {
      const QString name = QString::fromLatin1(f.Name);
      const bool filler = name.contains(QLatin1String("Filler"));
      for (int e = 0; e < f.Count; ++e, ++i) {
        if (f.Kind == pool::FieldKind::Text) {
          // The text is cut to the width of the field: element 12 gives "X12" in a wide field but
          // only "X" in a field of one character, so very short texts can repeat.
          if (!filler) rec.SetTextOf(f, QStringLiteral("X%1").arg(i).left(f.Length), e);
        } else {
          // Long members get values above 100000, which a 16-bit copy would damage. The others
          // stay between 1000 and 30999, below the 16-bit limit of 32767.
          rec.SetIntOf(f, f.Kind == pool::FieldKind::Long ? 100000 + i : 1000 + i % 30000, e);
        }
      }
    }
  }
};

// One step adds 1000 and stops at 9999: 8000 becomes 9000, but 8999 and 9000 both become 9999, and
// 9999 stays. The new capacity must also reach the settings.
TEST_F(PlayerTableTest, CapacityGrowsInStepsOfAThousandUpToTheLimit) {
  const struct {
    int from;
    int to;
  } kCases[] = {{1000, 2000}, {8000, 9000}, {8999, 9999}, {9000, 9999}, {9999, 9999}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.from);
    SetCapacity(c.from);
    // A count unrelated to the capacity shows that growing changes the room for players, not their
    // number.
    p.PlayerCount = 7;
    pool::GrowPlayerTables(p);
    EXPECT_EQ(pool::PlayerCapacity(), c.to);
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("PlayerMax")), QString::number(c.to));
    // The tables have one row more than the capacity because players are numbered from 1 and row 0
    // is extra.
    EXPECT_EQ(p.Players.Rows(), c.to + 1);
    EXPECT_EQ(p.PlayerScores.Rows(), c.to + 1);
    EXPECT_EQ(p.PlayerCount, 7);
  }
}

TEST_F(PlayerTableTest, GrowingKeepsTheRowsAlreadyStored) {
  SetCapacity(1000);
  pool::EmptyPlayerTables(p);
  ASSERT_TRUE(pool::AddPlayerRow(p));
  p.Players.PlayersID.Set(1, QStringLiteral("Ann"));
  // Game 63 and period 99 are the last indices of their columns, where a copy that mixes up rows
  // and elements would go wrong first.
  p.Players.PlayersPicks(1, 63) = 5;
  pool::SetSurvivorPick(p, QStringLiteral("ARRAY"), 99, QStringLiteral("DUK"), 1);
  pool::GrowPlayerTables(p);
  // The column pads texts to its width, so the name is trimmed before it is compared.
  EXPECT_EQ(p.Players.PlayersID[1].trimmed(), QStringLiteral("Ann"));
  EXPECT_EQ(p.Players.PlayersPicks(1, 63), 5);
  EXPECT_EQ(pool::GetSurvivorPick(p, QStringLiteral("ARRAY"), 99, 1), QStringLiteral("DUK"));
  // Row 2000 is the last one added by the step from 1000 to 2000, and it must read as zero.
  EXPECT_EQ(p.Players.PlayersPicks(2000, 63), 0);
}

// Emptying sets the count to 0 but keeps capacity + 1 rows, here 3001. The first AddPlayerRow then
// sizes the tables by the count, leaving row 0 and row 1.
TEST_F(PlayerTableTest, AnEmptiedTableKeepsItsCapacityAndTheFirstPlayerGoesToRow1) {
  SetCapacity(3000);
  p.PlayerCount = 12;
  pool::DimPlayerTables(p);
  pool::EmptyPlayerTables(p);
  EXPECT_EQ(p.PlayerCount, 0);
  EXPECT_EQ(p.Players.Rows(), 3001);
  ASSERT_TRUE(pool::AddPlayerRow(p));
  EXPECT_EQ(p.PlayerCount, 1);
  EXPECT_EQ(p.CurrentPlayer, 1);
  EXPECT_EQ(p.Players.Rows(), 2);
  EXPECT_EQ(p.PlayerScores.Rows(), 2);
}

// The capacity grows as soon as the count reaches it, not when it is exceeded: the 1000th player
// at capacity 1000 already raises it to 2000. The tables themselves follow the count, so they have
// 1001 rows and not 2001.
TEST_F(PlayerTableTest, AddingAtTheCapacityGrowsAndTheLimitRefusesMore) {
  SetCapacity(1000);
  p.PlayerCount = 999;
  pool::ResizePlayerTables(p);
  ASSERT_TRUE(pool::AddPlayerRow(p));
  EXPECT_EQ(p.PlayerCount, 1000);
  EXPECT_EQ(pool::PlayerCapacity(), 2000);
  EXPECT_EQ(p.Players.Rows(), 1001);

  // At 9999 there is no further step to take, so the add returns false and must leave the count as
  // it was.
  SetCapacity(9999);
  p.PlayerCount = 9999;
  EXPECT_FALSE(pool::AddPlayerRow(p));
  EXPECT_EQ(p.PlayerCount, 9999);
}

// The exchange record p.Player goes into the row of CurrentPlayer and back. Comparing the whole
// image covers each member at once, including those with no accessor of their own.
TEST_F(PlayerTableTest, ARecordStoredInARowComesBackWhole) {
  FillRecord(p.Player);
  const QByteArray original = p.Player.Image();
  // Storing in the middle one of three rows lets row 1 show that nothing spilled into a neighbour.
  p.PlayerCount = 3;
  pool::DimPlayerTables(p);
  p.CurrentPlayer = 2;
  pool::StorePlayerRow(p);
  // Without this the record would still hold the original, and a load that did nothing would pass.
  p.Player.Clear();
  pool::LoadPlayerRecordFromRow(p, QStringLiteral("NORMAL"));
  EXPECT_TRUE(p.Player.Image() == original);
  // PlayerID gets the counter value 1 from FillRecord, hence "X1", padded to the 50 characters of
  // the column.
  EXPECT_EQ(p.Players.PlayersID[2], QStringLiteral("X1").leftJustified(50));
  // A row that was never stored reads as an empty text, not as 50 blanks.
  EXPECT_EQ(p.Players.PlayersID[1], QString());
}


// Columns grow without writing their new rows, so a row that was given up (a deleted last
// player, a smaller pool) or a table emptied must come back as empty as a new one.
TEST_F(PlayerTableTest, RowsGivenUpAndTakenAgainComeBackEmpty) {
  FillRecord(p.Player);
  p.PlayerCount = 3;
  pool::DimPlayerTables(p);
  for (int row = 1; row <= 3; ++row) {
    p.CurrentPlayer = row;
    pool::StorePlayerRow(p);
    // The selection mark and the scores are set straight in the tables, next to what
    // StorePlayerRow takes from the record.
    p.Players.PlayerSelected[row] = 1;
    p.PlayerScores.TotalPoints[row] = 40 + row;
    p.PlayerScores.PickPercentage[row] = 0.5f;
    p.PlayerScores.PossiblePoints(row, 4) = 90;
  }
  const QByteArray stored = p.Player.Image();
  // Samples one cell from each of ten columns, mostly at the highest index, as doubles so that
  // differing types fit into one vector comparison.
  const auto cells = [this](int row) {
    const pool::PlayerTable& t = p.Players;
    const pool::PlayerScoreTable& s = p.PlayerScores;
    return std::vector<double>{static_cast<double>(t.PlayersPicks(row, 63)), static_cast<double>(t.PlayersTieBreaker[row]),
                               static_cast<double>(t.PlayersPointAdjust(row, 3)), static_cast<double>(t.PlayersConfidence(row, 32)),
                               static_cast<double>(t.PlayersSeasonPoints[3](row, 99)), static_cast<double>(t.PlayersSeasonCorrect(row, 99)),
                               static_cast<double>(t.PlayerSelected[row]), static_cast<double>(s.TotalPoints[row]),
                               static_cast<double>(s.PickPercentage[row]), static_cast<double>(s.PossiblePoints(row, 4))};
  };
  // Row 0 only supplies the number of samples; the expected values are all zero.
  const std::vector<double> empty(cells(0).size(), 0.0);
  // Guards the checks below: had row 3 been zero from the start, finding it zero later would prove
  // nothing.
  ASSERT_NE(cells(3), empty);

  // firstKept tells whether row 1 must survive: cutting rows off with ResizePlayerTables keeps it,
  // while DimPlayerTables and a copied fresh table do not.
  const struct {
    const char* name;
    void (*giveUp)(State&);
    bool firstKept;
  } kCases[] = {
      {"the last rows cut off", [](State& s) { s.PlayerCount = 1; pool::ResizePlayerTables(s); }, true},
      {"the table emptied", [](State& s) { s.PlayerCount = 1; pool::DimPlayerTables(s); }, false},
      {"a smaller table copied over it",
       [](State& s) {
         // The tables are assigned without their State, so the player count has to be set
         // separately to match them.
         State smaller;
         smaller.PlayerCount = 1;
         pool::DimPlayerTables(smaller);
         s.Players = smaller.Players;
         s.PlayerScores = smaller.PlayerScores;
         s.PlayerCount = 1;
       },
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    p.PlayerCount = 3;
    pool::ResizePlayerTables(p);
    // The previous case ended by clearing the record, so the stored image is put back before the
    // three rows are filled again.
    ASSERT_TRUE(p.Player.SetImage(stored).ok());
    for (int row = 1; row <= 3; ++row) {
      p.CurrentPlayer = row;
      pool::StorePlayerRow(p);
    }
    c.giveUp(p);
    // Taking rows 2 and 3 again is the step under test: old values still lying in the storage
    // would reappear here.
    p.PlayerCount = 3;
    pool::ResizePlayerTables(p);
    EXPECT_EQ(cells(2), empty);
    EXPECT_EQ(cells(3), empty);
    EXPECT_EQ(p.Players.PlayersID[3], QString());
    // Growing far past the old storage keeps what stayed.
    p.PlayerCount = 5000;
    pool::ResizePlayerTables(p);
    EXPECT_EQ(cells(4999), empty);
    EXPECT_EQ(cells(3), empty);
    p.Player.Clear();
    p.CurrentPlayer = 1;
    pool::LoadPlayerRecordFromRow(p, QStringLiteral("NORMAL"));
    // After the load, the record equals the stored image only where row 1 was kept; in the other
    // cases equality would mean that old data came back.
    EXPECT_EQ(p.Player.Image() == stored, c.firstKept);
  }
}
// Blank and repeated texts are shared between rows; each row still reads and changes alone.
TEST(TextColumnTest, StoredTextsReadBackPerRowAndAChangeStaysInItsRow) {
  // bytes is what is stored, one byte per character, and reads is what must come back: byte E9
  // reads as an accented e. The repeated entries are there to make rows share a text.
  struct Case {
    const char* bytes;
    const char* reads;
  };
  const Case kCases[] = {
      {"    ", "    "}, {"ab  ", "ab  "}, {"ab  ", "ab  "}, {"    ", "    "},
      {"ab  ", "ab  "}, {"abc ", "abc "}, {"\xe9   ", "\u00e9   "}, {"    ", "    "},
  };
  pool::TextColumn column(4);
  const int rows = static_cast<int>(std::size(kCases));
  // Rows count from 1, so the eight cases need nine rows.
  column.Resize(rows + 1);
  for (int row = 1; row <= rows; ++row) column.SetStored(row, kCases[row - 1].bytes, 4);
  column.SetStored(rows, "xy", 2);  // a shorter stored text is padded
  // Row 2 holds the same text as rows 3 and 5, and row 1 the same blanks as row 4. Changing rows 2
  // and 1 must leave those others alone.
  column.Set(2, QStringLiteral("zz"));
  column.Set(1, QStringLiteral("q"));
  for (int row = 1; row <= rows; ++row) {
    SCOPED_TRACE(row);
    const QString expected = row == 1 ? QStringLiteral("q   ")
                             : row == 2 ? QStringLiteral("zz  ")
                             : row == rows ? QStringLiteral("xy  ")
                                           : QString::fromUtf8(kCases[row - 1].reads);
    EXPECT_EQ(column[row], expected);
  }
}

// 32767 is the largest 16-bit signed value and 99 the last period, so a narrower column or a short
// array would lose it on the way to the row or back.
TEST_F(PlayerTableTest, SeasonCorrectCountsUpTo32767SurviveTheRow) {
  p.PlayerCount = 1;
  pool::DimPlayerTables(p);
  p.CurrentPlayer = 1;
  p.Player.SetInt(u"SeasonCorrect", 32767, 99);
  pool::StorePlayerRow(p);
  EXPECT_EQ(p.Players.PlayersSeasonCorrect(1, 99), 32767);
  p.Player.Clear();
  pool::LoadPlayerRecordFromRow(p, QStringLiteral("TEMP"));
  EXPECT_EQ(p.Player.Int(u"SeasonCorrect", 99), 32767);
}

// RECORD reads the exchange record and ARRAY a table row, in upper or lower case; any other mode
// reads nothing. Slots run from 1 to 32, and the row number does not matter for RECORD, which is
// why those cases pass 0.
TEST_F(PlayerTableTest, AccessorsChooseTheSideByModeAndIgnoreOutOfRangeNumbers) {
  p.PlayerCount = 2;
  pool::DimPlayerTables(p);
  p.Player.SetInt(u"Confidence32", 9);
  // The two sides hold different values in different slots, 9 in the record and 4 in row 2, so
  // reading the wrong side cannot pass.
  p.Players.PlayersConfidence(2, 1) = 4;
  const struct {
    const char* name;
    const char* mode;
    int n;
    int row;
    int expected;
  } kCases[] = {
      {"record, lower case", "record", 32, 0, 9},     {"record slot 33", "record", 33, 0, 0},
      {"record slot 0", "RECORD", 0, 0, 0},           {"array", "Array", 1, 2, 4},
      {"array, row outside", "ARRAY", 1, 3, 0},       {"other mode", "ROW", 32, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pool::GetConfidencePoints(p, QString::fromLatin1(c.mode), c.n, c.row), c.expected);
  }
  // Comparing the whole image also catches a write to slot 33 that lands in the member behind the
  // confidence points.
  const QByteArray before = p.Player.Image();
  pool::SetConfidencePoints(p, QStringLiteral("RECORD"), 33, 5, 0);
  pool::SetConfidencePoints(p, QStringLiteral("PLAYER"), 1, 5, 0);
  EXPECT_TRUE(p.Player.Image() == before);
  EXPECT_EQ(pool::GetSurvivorPick(p, QStringLiteral("ROW"), 1, 1), QString());
}

// Team codes are three characters wide: "KU" becomes "KU " and "UCLA" becomes "UCL". The result
// letter keeps one character, so "Won" becomes "W".
TEST_F(PlayerTableTest, SurvivorPicksArePaddedToThreeAndLettersCutToOne) {
  p.PlayerCount = 1;
  pool::DimPlayerTables(p);
  for (const char* mode : {"RECORD", "ARRAY"}) {
    SCOPED_TRACE(mode);
    const QString m = QString::fromLatin1(mode);
    pool::SetSurvivorPick(p, m, 7, QStringLiteral("KU"), 1);
    EXPECT_EQ(pool::GetSurvivorPick(p, m, 7, 1), QStringLiteral("KU "));
    pool::SetSurvivorPick(p, m, 8, QStringLiteral("UCLA"), 1);
    EXPECT_EQ(pool::GetSurvivorPick(p, m, 8, 1), QStringLiteral("UCL"));
    pool::SetSurvivorWinLoss(p, m, 99, QStringLiteral("Won"), 1);
    EXPECT_EQ(pool::GetSurvivorWinLoss(p, m, 99, 1), QStringLiteral("W"));
    // Period 100 lies past the last one, so the write is ignored and the read gives an empty text
    // rather than three blanks.
    pool::SetSurvivorPick(p, m, 100, QStringLiteral("KU"), 1);
    EXPECT_EQ(pool::GetSurvivorPick(p, m, 100, 1), QString());
  }
}

// Sets up one player in row 1 with picks, earlier points and the scores of the last standings.
// Each test then chooses the repick mode and the format, calls Write, and compares the exchange
// record and the row with these starting values.
class MiniPoolTest : public PlayerTableTest {
 protected:
  void SetUp() override {
    PlayerTableTest::SetUp();
    p.PlayerCount = 1;
    pool::DimPlayerTables(p);
    p.CurrentPlayer = 1;
    auto& t = p.Players;
    t.PlayersID.Set(1, QStringLiteral("Ann"));
    for (int m = 1; m <= 63; ++m) t.PlayersPicks(1, m) = static_cast<qint16>(m % 2);
    t.PlayersTieBreaker[1] = 141;
    t.PlayersComment.Set(1, QStringLiteral("late"));
    t.PlayersConfidence(1, 3) = 12;
    // Points carried from before, by kind. They differ from the earned points, so a test can tell
    // whether a value was kept, replaced or added to.
    for (int k = 0; k < 4; ++k) t.PlayersRBRPoints(1, k) = 10 * (k + 1);  // 10 20 30 40
    for (int r = 1; r <= 5; ++r) t.PlayersRBRCorrect(1, r) = static_cast<qint16>(r);
    t.PlayersPriorPlace[1] = 3;
    t.PlayersPriorPlacePending[1] = 4;
    t.PlayersSeasonPoints[0](1, 2) = 77;
    t.PlayersSeasonCorrect(1, 1) = 5;
    t.PlayersSurvivorPicks.Set(1, 1, QStringLiteral("DUK"));
    // The scores of the last standings hold the adjustments; what he earned does not.
    auto& s = p.PlayerScores;
    // Each score is the earned points plus the adjustment: 90 + 10, 195 + 5, 303 - 3 and 380 + 20.
    // The negative adjustment tells a signed sum from one that ignores the sign.
    s.StandardPoints[1] = 100;
    s.SeedPoints[1] = 200;
    s.UnderdogPoints[1] = 300;
    s.ConfidencePoints[1] = 400;
    for (int k = 0; k < 4; ++k) {
      t.PlayersPointAdjust(1, k) = kAdjust[k];
      s.EarnedPoints(1, k) = kEarned[k];
    }
    for (int r = 1; r <= 6; ++r) s.CorrectPicks(1, r) = static_cast<qint16>(10 * r);  // 10 .. 60
    // Results of the round just played go to period 2; period 1 holds older entries that must
    // stay.
    p.Setup.SetInt(u"SeasonCounter", 2);
  }
  // The load in this mode does more than copy: it builds the new pool's record from the row and
  // the results, and writes the carried points back to the row.
  void Write() { pool::LoadPlayerRecordFromRow(p, QStringLiteral("MINIWITHPLAYERS")); }
  int Record(const char* member, int index = 1) { return p.Player.Int(QString::fromLatin1(member), index); }

  // By kind: standard, seed, underdog, confidence; earned + adjustment = the score above.
  static constexpr int kEarned[4] = {90, 195, 303, 380};
  static constexpr int kAdjust[4] = {10, 5, -3, 20};
  // The name lists below are in the same order of kinds as kEarned and kAdjust, so one index k
  // serves all of them.
  static constexpr const char* kSoFar[4] = {"RBRStandardPointsSoFar", "RBRSeedPointsSoFar", "RBRUnderdogPointsSoFar",
                                            "RBRConfidencePointsSoFar"};
  static constexpr const char* kSeason[4] = {"SeasonStandardPoints", "SeasonSeedPoints", "SeasonUnderdogPoints",
                                             "SeasonConfidencePoints"};
  static constexpr const char* kAdjustMember[4] = {"StandardPointAdjust", "SeedPointAdjust", "UnderdogPointAdjust",
                                                   "ConfidencePointAdjust"};
};

TEST_F(MiniPoolTest, ThePlayerStartsFromTheResultsAndKeepsThemAsTheyWere) {
  // The mini pool as the wizard set it up: rounds 1 and 2 decided, the rest not played.
  for (int m = 1; m <= 63; ++m) p.Pairings.SetWinner(m, m <= 48 ? m % 16 : m <= 60 ? 16 : 2);
  p.Pairings.SetInt(u"Championship_Points", 0);
  // The exchange record still holds the last player read.
  for (int m = 1; m <= 63; ++m) p.Player.SetPick(m, 7);
  p.Player.SetInt(u"Tie_Breaker", 199);
  const QByteArray results = p.Pairings.Image();
  Write();
  for (int m = 1; m <= 63; ++m) EXPECT_EQ(p.Player.Pick(m), p.Pairings.Winner(m)) << m;
  // The tie breaker comes from the championship points, 0, and is neither the leftover 199 nor the
  // 141 in the row, which keeps its own value.
  EXPECT_EQ(p.Player.Tie_Breaker(), 0);
  EXPECT_EQ(p.Pairings.Image(), results);
  EXPECT_EQ(p.Players.PlayersPicks(1, 1), 1);
  EXPECT_EQ(p.Players.PlayersTieBreaker[1], 141);
  // Confidence 12 and the comment stay behind in the row; only the name goes along into the
  // record.
  EXPECT_EQ(Record("Confidence3"), 0);
  EXPECT_EQ(p.Player.PlayerID().trimmed(), QStringLiteral("Ann"));
  EXPECT_EQ(p.Player.Text(u"PlayerComment").trimmed(), QString());
}

// Outside repick mode the round-by-round points, correct counts and prior places start at zero in
// the row as well as in the record. Season points and survivor picks are kept.
TEST_F(MiniPoolTest, ASecondChancePoolStartsFromZeroInTheRecordAndTheRow) {
  p.RepickMode = false;
  Write();
  for (const char* m : {"RBRStandardPointsSoFar", "RBRConfidencePointsSoFar", "RBRRound1Correct", "RBRRound5Correct",
                        "PriorPlace", "PriorPlacePending"}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Record(m), 0);
  }
  EXPECT_EQ(p.Players.PlayersRBRPoints(1, pool::kSeedPoints), 0);
  EXPECT_EQ(p.Players.PlayersPriorPlace[1], 0);
  EXPECT_EQ(Record("SeasonStandardPoints", 2), 77);
  EXPECT_EQ(p.Player.Text(u"SurvivorPicks", 1), QStringLiteral("DUK"));
}

// Here the carried points are replaced, not added to: standard becomes 90, neither the old 10 nor
// the score of 100 that includes the adjustment. The correct picks per round come from the last
// standings, 10 in round 1 and 50 in round 5.
TEST_F(MiniPoolTest, ABracketRepickTakesThePointsEarnedAndKeepsTheAdjustmentApart) {
  p.RepickMode = true;
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  Write();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kSoFar[k]);
    EXPECT_EQ(Record(kSoFar[k]), kEarned[k]);
    EXPECT_EQ(p.Players.PlayersRBRPoints(1, k), kEarned[k]);
    EXPECT_EQ(Record(kAdjustMember[k]), kAdjust[k]);
  }
  EXPECT_EQ(Record("RBRRound1Correct"), 10);
  EXPECT_EQ(Record("RBRRound5Correct"), 50);
  EXPECT_EQ(Record("PriorPlace"), 3);
}

// The number of teams before the round tells which round was played: 64 and 33 mean round 1, 16
// round 3, 5 round 4 and 3 round 5. That round's correct picks are added to the stored 1, so 16
// teams give 1 + 30. With 2 teams both counts are 0, and with 1 team the stored 1 stays.
TEST_F(MiniPoolTest, AHeadToHeadRepickAddsThePointsEarnedInTheRoundJustPlayed) {
  p.RepickMode = true;
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
  const struct {
    int teams;
    int round1;        // RBRRound1Correct written
    int seasonCorrect;  // season correct count of period 2
  } kCases[] = {
      {64, 1 + 10, 10}, {33, 1 + 10, 10}, {16, 1 + 30, 30}, {5, 1 + 40, 40}, {3, 1 + 50, 50}, {2, 0, 0}, {1, 1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    // Write changes the row it reads, so each case starts from fresh data; otherwise the points
    // would add up from case to case. The reset also clears the mode and the format, which are set
    // again.
    SetUp();
    p.RepickMode = true;
    p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
    p.PriorTeamsPlaying = c.teams;
    Write();
    EXPECT_EQ(Record("RBRRound1Correct"), c.round1);
    // The row held 2 for round 2. In this format the running total sits in round 1 and round 2 is
    // zero.
    EXPECT_EQ(Record("RBRRound2Correct"), 0);
    EXPECT_EQ(Record("SeasonCorrect", 2), c.seasonCorrect);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(kSoFar[k]);
      // The running points add up, for example underdog 30 + 303 = 333, while the season entry of
      // period 2 takes only the 303 earned now.
      EXPECT_EQ(Record(kSoFar[k]), 10 * (k + 1) + kEarned[k]);
      EXPECT_EQ(Record(kSeason[k], 2), kEarned[k]);
      EXPECT_EQ(Record(kAdjustMember[k]), kAdjust[k]);
    }
  }
}

// A missing pick, blank or empty, is written as "--" with W or L, depending on whether misses
// count as losses. An L adds one miss, and the player is out at the current period once the misses
// reach the limit: 1 + 1 with a limit of 2 gives out at 2, while 0 + 1 gives 0, still in.
TEST_F(MiniPoolTest, AHeadToHeadSurvivorRepickWritesThePeriodResult) {
  const struct {
    const char* name;
    const char* pick;
    const char* status;
    const char* missedAsLoss;
    int misses;  // stored before this period
    int eliminationAfter;
    const char* expectPick;
    const char* expectLetter;
    int expectMisses;
    int expectOutAt;
  } kCases[] = {
      {"no pick, misses do not count", "", "", "N", 0, 1, "--", "W", 0, 0},
      {"no pick counts as loss, out", "  ", "", "Y", 0, 1, "--", "L", 1, 2},
      {"no pick counts as loss, still in", "", "", "Y", 0, 2, "--", "L", 1, 0},
      {"winning pick", "BEL", "W", "Y", 1, 2, "BEL", "W", 1, 0},
      {"losing pick, out", "DW", "L", "Y", 1, 2, "DW", "L", 2, 2},
      {"undecided pick", "CSK", "?", "Y", 0, 1, "CSK", "?", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    p.RepickMode = true;
    p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
    p.Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
    p.Setup.SetText(u"SurvivorMissedCountAsLoss", QString::fromLatin1(c.missedAsLoss));
    p.Setup.SetInt(u"SurvivorEliminationAfter", c.eliminationAfter);
    p.Players.PlayersSurvivorMisses[1] = static_cast<qint16>(c.misses);
    // The lists are indexed by player row, so element 0 is an unused place and element 1 belongs
    // to the only player.
    p.SurvivorTable.SurvivorCurrentPick = {QString(), QString::fromLatin1(c.pick)};
    p.SurvivorTable.SurvivorCurrentStatus = {QString(), QString::fromLatin1(c.status)};
    Write();
    EXPECT_EQ(p.Player.Text(u"SurvivorPicks", 2).trimmed(), QString::fromLatin1(c.expectPick));
    EXPECT_EQ(p.Player.Text(u"SurvivorWinLoss", 2).trimmed(), QString::fromLatin1(c.expectLetter));
    EXPECT_EQ(Record("SurvivorMisses"), c.expectMisses);
    EXPECT_EQ(Record("SurvivorOutAt"), c.expectOutAt);
    EXPECT_EQ(p.Player.Text(u"SurvivorPicks", 1), QStringLiteral("DUK"));
  }
}

// The value 2 in game 61 or 62 means undecided. The final gives two scenarios and each open
// semifinal doubles them: 2, 4 or 8. DecidedSemifinal is set only when exactly one is decided, to
// 12 for game 61 and 34 for game 62; 17 counts as decided.
TEST_F(PlayerTableTest, FinalRoundsLayoutFollowsTheSemifinals) {
  const struct {
    int game61;
    int game62;
    int count;
    int decided;
  } kCases[] = {{0, 1, 2, 99}, {2, 0, 4, 34}, {0, 2, 4, 12}, {2, 2, 8, 99}, {17, 2, 4, 12}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.game61 << "/" << c.game62);
    // 99 is a value the function does not produce here, so finding it afterwards shows that the
    // member was left alone.
    p.DecidedSemifinal = 99;
    p.Pairings.SetWinner(61, c.game61);
    p.Pairings.SetWinner(62, c.game62);
    pool::SetFinalRoundsLayout(p);
    EXPECT_EQ(p.FinalsScenarioCount, c.count);
    EXPECT_EQ(p.DecidedSemifinal, c.decided);
  }
}

TEST_F(PlayerTableTest, TheResultSnapshotBringsBackEveryResult) {
  p.Pairings.SetWinner(1, 1);
  p.Pairings.SetWinner(63, 0);
  p.Pairings.SetWinnerSpread(63, 17);
  p.Pairings.SetInt(u"Championship_Points", 151);
  pool::SaveResultsSnapshot(p);
  // Element 63 holds the championship points, and the spread of game 63 is at 63 + 63 = 126.
  EXPECT_EQ(p.SavedResults[63], 151);
  EXPECT_EQ(p.SavedResults[126], 17);
  // Each result is overwritten, so a game the restore skipped would still read 2. Game 2 was never
  // set before the snapshot and must return to 0.
  for (int m = 1; m <= 63; ++m) {
    p.Pairings.SetWinner(m, 2);
    p.Pairings.SetWinnerSpread(m, 2);
  }
  p.Pairings.SetInt(u"Championship_Points", 0);
  pool::RestoreResultsSnapshot(p);
  EXPECT_EQ(p.Pairings.Winner(1), 1);
  EXPECT_EQ(p.Pairings.Winner(2), 0);
  EXPECT_EQ(p.Pairings.Winner(63), 0);
  EXPECT_EQ(p.Pairings.WinnerSpread(63), 17);
  EXPECT_EQ(p.Pairings.Int(u"Championship_Points"), 151);
}

// Type T takes the list from the setup text and type F from a file. Either way the lines are
// joined with "^", a last line without a line end counts, and byte E9 in the file reads as an
// accented e.
TEST_F(PlayerTableTest, InfoListItemsComeFromTheListTextOrItsFile) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file(QStringLiteral("teams.txt")), QByteArray("East\r\nWest\r\nCaf\xe9"));
  p.Setup.SetText(u"Info1ListType", QStringLiteral("T"));
  p.Setup.SetText(u"Info1List", QStringLiteral("A\r\nB"));
  EXPECT_EQ(pool::PlayerInfoListItems(p, 1).trimmed(), QStringLiteral("A^B"));

  p.Setup.SetText(u"Info3ListType", QStringLiteral("F"));
  p.Setup.SetText(u"Info3ListFile", dir.file(QStringLiteral("teams.txt")));
  EXPECT_EQ(pool::PlayerInfoListItems(p, 3), QStringLiteral("East^West^Caf\u00e9"));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(PlayerTableTest, AMissingInfoListFileSaysWhichAndLeavesTheListEmpty) {
  const QString missing = QStringLiteral("/nonexistent/info2.txt");
  p.Setup.SetText(u"Info2ListType", QStringLiteral("F"));
  p.Setup.SetText(u"Info2ListFile", missing);
  // The missing file is reported in one message that names the list number and the path, and the
  // result is an empty text.
  EXPECT_EQ(pool::PlayerInfoListItems(p, 2), QString());
  const auto& boxes = testsupport::answerer().Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt, QStringLiteral("Your Info2 list file could not be found.\n\n") + missing +
                                 QStringLiteral("\n\nThe list will not be populated."));
  EXPECT_EQ(boxes[0].buttons, core::MB_OK | core::MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Brackora Pro Message"));
}

}  // namespace
