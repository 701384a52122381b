// The scenarios of the games left: the bracket stages' enumeration order, decided games
// and duplicates, the head-to-head columns, and the availability of scenarios.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "scoring/scenarios.h"
#include "scoring/tests/scenariotest.h"
#include "tests/support/support.h"

namespace {

using scenariotest::DecideUpper;
using scenariotest::ScenarioText;
using scoringtest::PoolBuilder;

QStringList Entries(const scoring::State& s) {
  QStringList list;
  for (qint32 n = 1; n <= s.ScenarioCount; ++n) list << s.ScenarioList[static_cast<size_t>(n)];
  return list;
}

TEST(BracketScenarios, FinalAloneGivesSideZeroThenSideOne) {
  PoolBuilder b;
  DecideUpper(b, 1, 62);
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R6"), 2, b.pool(), s);
  EXPECT_EQ(Entries(s), QStringList({QStringLiteral("0").leftJustified(30), QStringLiteral("1").leftJustified(30)}));
}

TEST(BracketScenarios, SemifinalsAndFinalInChoiceOrderWithDecidedGamesFolded) {
  const struct {
    const char* name;
    int game61;
    int game62;
    QStringList expected;
  } kCases[] = {
      {"both open", 2, 2,
       {ScenarioText({0, 0, 0}), ScenarioText({0, 0, 1}), ScenarioText({0, 1, 0}), ScenarioText({0, 1, 1}),
        ScenarioText({1, 0, 0}), ScenarioText({1, 0, 1}), ScenarioText({1, 1, 0}), ScenarioText({1, 1, 1})}},
      {"semifinal 1 won by side 1", 1, 2,
       {ScenarioText({1, 0, 0}), ScenarioText({1, 0, 1}), ScenarioText({1, 1, 0}), ScenarioText({1, 1, 1})}},
      {"semifinal 2 a tie", 2, 3,
       {ScenarioText({0, 3, 0}), ScenarioText({0, 3, 1}), ScenarioText({1, 3, 0}), ScenarioText({1, 3, 1})}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    DecideUpper(b, 1, 60);
    b.Result(61, c.game61);
    b.Result(62, c.game62);
    scoring::State s;
    scoring::CalculateScenarios(QStringLiteral("R5"), 8, b.pool(), s);
    EXPECT_EQ(Entries(s), c.expected);
  }
}

TEST(BracketScenarios, RegionalFinalsTakeTheStoredRoundThreeWinners) {
  PoolBuilder b;
  DecideUpper(b, 1, 56);
  // Round 3 of region 2 won by the lower halves: positions 4 and 12.
  b.Result(51, 4);
  b.Result(52, 12);
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R4"), 128, b.pool(), s);
  ASSERT_EQ(s.ScenarioCount, 128);
  // Regional finals 57..60 by game 1 of their round 3; semifinals and final side 0.
  EXPECT_EQ(s.ScenarioList[1], ScenarioText({0, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.ScenarioList[2], ScenarioText({0, 4, 0, 0, 0, 0, 1}));
  // Pass 2 of the regional finals changes only region 4's, to its round-3 game 2.
  EXPECT_EQ(s.ScenarioList[9], ScenarioText({0, 4, 0, 8, 0, 0, 0}));
  // Pass 9 changes region 1's first.
  EXPECT_EQ(s.ScenarioList[65], ScenarioText({8, 4, 0, 0, 0, 0, 0}));
}

TEST(BracketScenarios, DecidedRegionalFinalsLeaveFewerDistinctScenarios) {
  PoolBuilder b;
  DecideUpper(b, 1, 56);
  b.Result(57, 8);
  b.Result(60, 0);
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R4"), 128, b.pool(), s);
  ASSERT_EQ(s.ScenarioCount, 32);
  EXPECT_EQ(s.ScenarioList[1], ScenarioText({8, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.ScenarioList[9], ScenarioText({8, 0, 8, 0, 0, 0, 0}));
  EXPECT_TRUE(s.ScenarioList[33].isEmpty());
}

TEST(BracketScenarios, RoundThreeFromTheSweetSixteen) {
  PoolBuilder b;
  DecideUpper(b, 1, 48);
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R3"), 32768, b.pool(), s);
  ASSERT_EQ(s.ScenarioCount, 32768);
  // Round-3 games by their upper feeders, regional finals by round-3 game 1.
  EXPECT_EQ(s.ScenarioList[1], ScenarioText({0, 8, 0, 8, 0, 8, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
  // The last round-3 game is the fastest of its block: pass 2 of the block starts at 129.
  EXPECT_EQ(s.ScenarioList[129], ScenarioText({0, 8, 0, 8, 0, 8, 0, 12, 0, 0, 0, 0, 0, 0, 0}));
  // Region 1's regional final to round-3 game 2 first after the eight other passes.
  EXPECT_EQ(s.ScenarioList[65], ScenarioText({0, 8, 0, 8, 0, 8, 0, 8, 8, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.ScenarioList[32768], ScenarioText({4, 12, 4, 12, 4, 12, 4, 12, 12, 12, 12, 12, 1, 1, 1}));
}

// Round 3's list is made without duplicates: whatever the results, it equals the plain
// enumeration with its duplicates removed, and its current text is the enumeration's last.
// The availability check finds the same count, whether or not the limit lets it build the list.
TEST(BracketScenarios, RoundThreeListsEqualTheEnumerationWithoutDuplicates) {
  const struct Case {
    const char* name;
    std::vector<std::pair<int, int>> results;  // game, code over the upper-wins round 2
    qint32 count;
    bool roundThree = true;  // false: a result leaves round 2 unfinished for the availability check
  } kCases[] = {
      {"every round-3 game open", {}, 32768},
      {"a round-3 game decided", {{52, 8}}, 16384},
      {"feeders of one game with the same winner", {{34, 0}}, 16384},
      {"feeders of a regional final's two games meeting", {{35, 0}}, 28672},
      {"a code past two digits reads as its first two", {{33, 100}, {34, 10}}, 16384, false},
      {"every round-3 game's feeders with the same winner",
       {{33, 0}, {34, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0},
        {41, 0}, {42, 0}, {43, 0}, {44, 0}, {45, 0}, {46, 0}, {47, 0}, {48, 0}},
       8},
      {"regions of 4, 7, 3 and 4 choices", {{34, 0}, {39, 0}, {41, 8}, {42, 8}, {55, 0}}, 8 * 4 * 7 * 3 * 4},
      {"a decided round-3 game reading as its neighbour's choice", {{49, 8}}, 8 * 3 * 8 * 8 * 8},
      {"both round-3 games of a region decided alike", {{49, 0}, {50, 0}}, 8 * 1 * 8 * 8 * 8},
      {"negative codes meeting in a region", {{33, -1}, {34, -1}, {35, -12}, {36, -1}}, 8 * 1 * 8 * 8 * 8, false},
      {"three-digit codes meeting across a region", {{37, 100}, {38, 10}, {39, 105}, {40, 10}}, 8 * 8 * 1 * 8 * 8, false},
      {"every region narrowed its own way",
       {{33, 0}, {34, 0}, {39, 4}, {40, 4}, {41, 8}, {43, 8}, {44, 8}, {54, 12}, {47, 0}, {48, 0}},
       8 * 4 * 3 * 4 * 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    DecideUpper(b, 1, 48);
    for (const auto& [game, code] : c.results) b.Result(game, code);
    scoring::State s;
    scoring::CalculateScenarios(QStringLiteral("R3"), 32768, b.pool(), s);

    scoring::State plain;
    plain.ScenarioList.assign(32769, QString());
    scoring::EnumerateScenariosFromRound3(b.pool(), plain);
    const qint32 removed = scoring::RemoveDuplicateScenarios(plain.ScenarioList);
    EXPECT_EQ(s.ScenarioCount, c.count);
    EXPECT_EQ(s.ScenarioCount, 32768 - removed);
    EXPECT_TRUE(s.ScenarioList == plain.ScenarioList);
    EXPECT_EQ(s.CurrentScenario, plain.CurrentScenario);

    if (!c.roundThree) continue;
    for (const qint32 max : {c.count - 1, c.count}) {
      SCOPED_TRACE(max);
      scoring::State prepared;
      const bool above = max < c.count;
      EXPECT_EQ(scoring::PrepareScenarios(b.pool(), prepared, max),
                above ? scoring::ScenarioAvailability::AboveMaxScenarios : scoring::ScenarioAvailability::Available);
      EXPECT_EQ(prepared.ScenarioCount, c.count);
      if (!above) {
        EXPECT_TRUE(prepared.ScenarioList == plain.ScenarioList);
      }
    }
  }
}

TEST(BracketScenarios, SevenDecidedRoundThreeGamesLeave256) {
  PoolBuilder b;
  DecideUpper(b, 1, 55);
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R3"), 32768, b.pool(), s);
  EXPECT_EQ(s.ScenarioCount, 256);
  EXPECT_EQ(s.ScenarioList[2].left(18), ScenarioText({0, 8, 0, 8, 0, 8, 0, 8, 0}).left(18));
}

TEST(BracketScenarios, AnAbortStopsAfterTheEntryJustAdded) {
  PoolBuilder b;
  DecideUpper(b, 1, 60);
  core::state().AbortRequested = QStringLiteral("Y");
  scoring::State s;
  scoring::CalculateScenarios(QStringLiteral("R5"), 8, b.pool(), s);
  EXPECT_EQ(s.ScenarioCount, 1);
}

TEST(ScenarioText, ItemsReadAsTwoCharacterNumbers) {
  const struct {
    const char* text;
    int count;
    std::vector<int> items;
    bool ok;
  } kCases[] = {
      {"0015 7 8 ", 4, {0, 15, 7, 8}, true},
      {" 1 0", 2, {1, 0}, true},
      {"1 2 ", 2, {1, 2}, true},
      {"-1+2", 2, {-1, 2}, true},
      {"12  ", 2, {12, 0}, false},
      {"1x", 1, {0}, false},
      {"121", 2, {12, 1}, true},
      {"12", 2, {12, 0}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    bool ok = !c.ok;
    EXPECT_EQ(scoring::ScenarioItems(QString::fromUtf8(c.text), c.count, &ok), c.items);
    EXPECT_EQ(ok, c.ok);
  }
}

TEST(DuplicateScenarios, TrimmedCaseBlindFirstKeptGapsClosed) {
  scoring::ScenarioTexts list({QString(), QStringLiteral("1 0 "), QStringLiteral("ab"), QStringLiteral("1 0"),
                                QStringLiteral(" AB "), QStringLiteral("2")});
  EXPECT_EQ(scoring::RemoveDuplicateScenarios(list), 2);
  EXPECT_EQ(list.ToVector(), (std::vector<QString>{QString(), QStringLiteral("1 0 "), QStringLiteral("ab"), QStringLiteral("2"),
                                        QString(), QString()}));
}

// Lists of codes only are told apart without a string set; the result is the same as for
// any text: trimmed, first kept, gaps closed, blank entries past the filled ones counted.
TEST(DuplicateScenarios, CodeListsKeepTheFirstOfEachTrimmedText) {
  const struct {
    const char* name;
    std::vector<const char*> list;
    qint32 removed;
    std::vector<const char*> kept;
  } kCases[] = {
      {"distinct", {"", "1 0 ", "1 0", "10", "-1", "0 1"}, 1, {"", "1 0 ", "10", "-1", "0 1", ""}},
      {"unfilled tail", {"", "12", "", "", "12 "}, 2, {"", "12", "", "", ""}},
      {"thirty characters", {"", "123456789012345678901234567890", "123456789012345678901234567891",
                             " 123456789012345678901234567890 "}, 1,
       {"", "123456789012345678901234567890", "123456789012345678901234567891", ""}},
      {"a letter among codes", {"", "1 ", "Ab", "1", "aB"}, 2, {"", "1 ", "Ab", "", ""}},
      {"longer than a scenario", {"", "1234567890123456789012345678901", "1234567890123456789012345678901"}, 1,
       {"", "1234567890123456789012345678901", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<QString> texts;
    for (const char* text : c.list) texts.push_back(QString::fromLatin1(text));
    std::vector<QString> kept;
    for (const char* text : c.kept) kept.push_back(QString::fromLatin1(text));
    scoring::ScenarioTexts list(texts);
    EXPECT_EQ(scoring::RemoveDuplicateScenarios(list), c.removed);
    EXPECT_EQ(list.ToVector(), kept);
  }
}

// The enumerated round-3 list with a decided game holds every scenario twice.
TEST(DuplicateScenarios, DecidedGameHalvesTheEnumeratedList) {
  std::vector<QString> texts(1);
  for (int s = 0; s < 4096; ++s) {
    QString text = QStringLiteral("%1 ").arg(s % 2048, 4, 10, QLatin1Char('0'));
    texts.push_back(text.leftJustified(scoring::kScenarioTextLength));
  }
  scoring::ScenarioTexts list(texts);
  EXPECT_EQ(scoring::RemoveDuplicateScenarios(list), 2048);
  for (int s = 0; s < 2048; ++s) ASSERT_EQ(list[static_cast<size_t>(s) + 1].left(4).toInt(), s);
  for (size_t i = 2049; i < list.size(); ++i) ASSERT_TRUE(list[i].isEmpty());
}

// The list reads back what was put in: scenario texts kept as bytes, any other text as it
// is, an emptied entry as a null text; the same texts compare equal however they were
// written, and an entry moved or overwritten leaves nothing of its old text behind.
TEST(ScenarioTexts, ReadBackWhatWasPutIn) {
  const QString scenario = ScenarioText({0, 8, 1});
  const std::vector<QString> texts = {QString(), scenario, QStringLiteral("1 0"), QString(30, QChar(0x20AC)),
                                      QString(30, QChar(0xE9)), QStringLiteral("")};
  scoring::ScenarioTexts list(texts);
  ASSERT_EQ(list.size(), texts.size());
  EXPECT_EQ(list.ToVector(), texts);
  const bool bytes[] = {false, true, false, false, true, false};
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(list.Latin1(i) != nullptr, bytes[i]) << i;

  scoring::ScenarioTexts written = list;
  const QByteArray latin1 = scenario.toLatin1();
  written.Set(1, QString());
  EXPECT_FALSE(written == list);
  std::copy(latin1.begin(), latin1.end(), written.WriteLatin1(1));
  EXPECT_TRUE(written == list);

  written.Move(3, 5);  // another text
  written.Move(1, 0);  // a scenario text
  EXPECT_EQ(written.ToVector(),
            (std::vector<QString>{scenario, QString(), QStringLiteral("1 0"), QString(), texts[4], texts[3]}));
  std::copy(latin1.begin(), latin1.end(), written.WriteLatin1(5));
  written.Set(2, scenario);
  written.Set(4, QStringLiteral("2"));
  EXPECT_EQ(written.ToVector(),
            (std::vector<QString>{scenario, QString(), scenario, QString(), QStringLiteral("2"), scenario}));
}

// A head-to-head pool of 64 teams in round 1 with games 2, 5 and 9 open.
class HeadToHeadRound : public ::testing::Test {
 protected:
  HeadToHeadRound() : b(64, "H") {
    for (int game = 1; game <= 32; ++game) {
      if (game != 2 && game != 5 && game != 9) b.Result(game, bracket::PositionsCovered(game).second);
    }
    pool::SaveResultsSnapshot(b.pool());
  }
  PoolBuilder b;
  scoring::State s;
};

TEST_F(HeadToHeadRound, OpenGamesChangeFirstSlowestFromTheFirstTeams) {
  ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
  EXPECT_EQ(s.GamesLeftInRound, 3);
  EXPECT_EQ(s.ScenarioCount, 8);
  s.ScenarioList.assign(9, QString());
  ASSERT_TRUE(scoring::CalculateHeadToHeadScenarios(1, b.pool(), s));
  // Game 2 covers positions 2 and 3, game 5 region 1's 8 and 9, game 9 region 2's 0 and 1.
  EXPECT_EQ(s.ScenarioList[1], ScenarioText({2, 8, 0}));
  EXPECT_EQ(s.ScenarioList[2], ScenarioText({2, 8, 1}));
  EXPECT_EQ(s.ScenarioList[4], ScenarioText({2, 9, 1}));
  EXPECT_EQ(s.ScenarioList[5], ScenarioText({3, 8, 0}));
  EXPECT_EQ(s.ScenarioList[8], ScenarioText({3, 9, 1}));
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(HeadToHeadRound, OpenGamesThatDoNotMatchTheGamesLeftAreReportedOnce) {
  ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
  b.Result(9, 0);  // a game decided after the games left were counted
  pool::SaveResultsSnapshot(b.pool());
  s.ScenarioList.assign(9, QString());
  EXPECT_FALSE(scoring::CalculateHeadToHeadScenarios(1, b.pool(), s));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral(
      "Something has gone wrong with the scenario calculations.  The games left do not match the games in the scenario.")));
}

// Only a count that does not halve evenly over the open games can repeat a scenario: 12
// over three games gives blocks of 6, 3 and 2, and entries 1 and 2 read the same. The list
// itself keeps every entry.
TEST_F(HeadToHeadRound, DuplicatesAreReportedWhereTheCountDoesNotHalveEvenly) {
  for (const qint32 count : {8, 12}) {
    SCOPED_TRACE(count);
    testsupport::answerer().Clear();
    ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
    s.ScenarioCount = count;
    s.ScenarioList.assign(static_cast<size_t>(count) + 1, QString());
    ASSERT_TRUE(scoring::CalculateHeadToHeadScenarios(1, b.pool(), s));
    const bool duplicates = count == 12;
    EXPECT_EQ(s.ScenarioList[1] == s.ScenarioList[2], duplicates);
    EXPECT_EQ(s.ScenarioList[static_cast<size_t>(count)], ScenarioText({3, 9, 1}));
    EXPECT_EQ(testsupport::answerer().Showed(QStringLiteral(
                  "Something has gone wrong with the scenario calculations.  There were duplicate scenarios found.")),
              duplicates);
  }
}

TEST(HeadToHeadScenarios, SemifinalRoundWithGame61DecidedHasOneColumn) {
  PoolBuilder b(4, "H");
  DecideUpper(b, 1, 60);
  b.Result(61, 1);
  pool::SaveResultsSnapshot(b.pool());
  scoring::State s;
  ASSERT_EQ(scoring::PrepareScenarios(b.pool(), s, 128), scoring::ScenarioAvailability::Available);
  ASSERT_EQ(s.ScenarioCount, 2);
  s.ScenarioList.assign(3, QString());
  ASSERT_TRUE(scoring::CalculateHeadToHeadScenarios(5, b.pool(), s));
  EXPECT_EQ(s.ScenarioList[1], ScenarioText({0}));
  EXPECT_EQ(s.ScenarioList[2], ScenarioText({1}));
}

TEST(ScenarioAvailability, ByStageAndLimit) {
  const struct {
    const char* name;
    int decidedThrough;
    qint32 max;
    scoring::ScenarioAvailability expected;
    qint32 count;
  } kCases[] = {
      {"round 2 in progress", 40, 32768, scoring::ScenarioAvailability::NotYetRound3, 0},
      {"sweet sixteen", 48, 32768, scoring::ScenarioAvailability::Available, 32768},
      {"sweet sixteen above the default limit", 48, 128, scoring::ScenarioAvailability::AboveMaxScenarios, 32768},
      {"elite eight", 56, 128, scoring::ScenarioAvailability::Available, 128},
      {"final four", 60, 128, scoring::ScenarioAvailability::Available, 8},
      {"final", 62, 128, scoring::ScenarioAvailability::Available, 2},
      {"champion", 63, 128, scoring::ScenarioAvailability::ChampionDecided, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PoolBuilder b;
    DecideUpper(b, 1, c.decidedThrough);
    scoring::State s;
    EXPECT_EQ(scoring::PrepareScenarios(b.pool(), s, c.max), c.expected);
    EXPECT_EQ(s.ScenarioCount, c.count);
    EXPECT_EQ(s.ScenariosUnavailable, c.expected != scoring::ScenarioAvailability::Available);
  }
}

TEST(ScenarioAvailability, HeadToHeadRoundOfMoreThanFifteenGamesLeft) {
  PoolBuilder b(64, "H");
  DecideUpper(b, 1, 16);
  scoring::State s;
  EXPECT_EQ(scoring::PrepareScenarios(b.pool(), s, 32768), scoring::ScenarioAvailability::TooManyGamesLeft);
  EXPECT_EQ(s.GamesLeftInRound, 16);
  DecideUpper(b, 17, 17);
  EXPECT_EQ(scoring::PrepareScenarios(b.pool(), s, 32768), scoring::ScenarioAvailability::Available);
  EXPECT_EQ(s.ScenarioCount, 32768);
}

}  // namespace
