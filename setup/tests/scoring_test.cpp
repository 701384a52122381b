// The scoring and tie-breaker rules without a window: breaker lists and codes, the rules
// between the three breakers, the points presets and the working criteria and factors.
#include "setup/scoring.h"

#include <gtest/gtest.h>

#include "pool/records.h"
#include "setup/state.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// The champion and title game names end in blanks, while the expected texts end in "Picked
// Champion" and "Most Teams in Title Game", so the list passes only when the names are trimmed.
// Rounds run from the earliest to the last: index 0 belongs to code 7 and index 4 to code 3.
setup::BreakerNames Names() {
  setup::BreakerNames names;
  names.Champion = QStringLiteral("Champion  ");
  names.Rounds = {QStringLiteral("Round of 32"), QStringLiteral("Sweet 16"), QStringLiteral("Elite 8"),
                  QStringLiteral("Final Four"), QStringLiteral("Title Game   ")};
  return names;
}

QStringList Texts(const std::vector<setup::BreakerEntry>& list) {
  QStringList texts;
  for (const auto& e : list) texts << e.Text;
  return texts;
}

// The offset is the number of rounds a bracket has fewer than one of 64 teams: 0 for 64, 2 for 16,
// 5 for 2. Each step drops the earliest round still listed, so offset 2 removes codes 7 and 6.
// Pick Percentage keeps code 8 but moves up to position 6, which is why a stored code cannot serve
// as a list position.
TEST(BreakerListTest, EntriesFollowFormatAndSize) {
  const struct {
    const char* what;
    bool headToHead;
    int offset;
    QStringList texts;
    std::vector<int> codes;
  } kCases[] = {
      {"64 teams", false, 0,
       {"None", "Total Pts in Tie Breaker Game", "Picked Champion", "Most Teams in Title Game", "Most Teams in Final Four",
        "Most Teams in Elite 8", "Most Teams in Sweet 16", "Most Teams in Round of 32", "Pick Percentage"},
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"16 teams", false, 2,
       {"None", "Total Pts in Tie Breaker Game", "Picked Champion", "Most Teams in Title Game", "Most Teams in Final Four",
        "Most Teams in Elite 8", "Pick Percentage"},
       {0, 1, 2, 3, 4, 5, 8}},
      {"2 teams", false, 5, {"None", "Total Pts in Tie Breaker Game", "Picked Champion", "Pick Percentage"}, {0, 1, 2, 8}},
      {"head to head", true, 0, {"None", "Total Pts in Tie Breaker Game", "Pick Percentage"}, {0, 1, 8}},
  };
  // The recorder is shared between tests, so a prompt left in it would fail the empty check after
  // the loop.
  answerer().Clear();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto list = setup::BreakerList(c.headToHead, c.offset, Names());
    EXPECT_EQ(Texts(list), c.texts);
    // This stops the test on a length mismatch, because the loop indexes the expected codes by the
    // size of the actual list.
    ASSERT_EQ(list.size(), c.codes.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].Code, c.codes[i]) << i;
      // Position and code convert both ways as the list stands.
      EXPECT_EQ(setup::BreakerCode(static_cast<int>(i), c.headToHead, c.offset), c.codes[i]);
      EXPECT_EQ(setup::BreakerPosition(c.codes[i], c.headToHead, c.offset), static_cast<int>(i));
    }
  }
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A code can be real and still be missing from the list at hand. Code 6 exists for 32 teams
// (offset 1) but not for 16 (offset 2), and head-to-head lists hold just 0, 1 and 8. Code 9 is
// past the last one.
TEST(BreakerListTest, ACodeTheListDoesNotOfferShowsNoneWithTheError) {
  const struct {
    const char* what;
    bool headToHead;
    int offset;
    int code;
  } kCases[] = {{"round 3 on 16 teams", false, 2, 6}, {"round 2 on 32 teams", false, 1, 7},
                {"picked champion head to head", true, 0, 2}, {"round 2 head to head", true, 0, 7},
                {"out of range", false, 0, 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    answerer().Clear();
    // Position 0 is "None", so a stored code that no longer fits selects the first entry instead
    // of leaving the list without a choice.
    EXPECT_EQ(setup::BreakerPosition(c.code, c.headToHead, c.offset), 0);
    EXPECT_EQ(answerer().Prompts(), QStringList{"An invalid tie breaker conversion has occurred."});
  }
}

// Each row names the breaker that was just changed and gives the list positions of #1, #2 and #3
// after the change. Position 0 is "None" and is exempt from the sameness rule, so {0, 0, 0} is
// accepted. A clash or a removal that leaves a gap goes back to the last choice, while a breaker
// added before its predecessor is set to none.
TEST(BreakerRulesTest, EveryRuleWithItsMessageAndOutcome) {
  using R = setup::BreakerRuling;
  const struct {
    int breaker;
    std::array<int, 3> positions;
    R::Outcome then;
    const char* message;
  } kCases[] = {
      {1, {2, 2, 0}, R::BackToLast, "Tie Breaker #1 cannot be the same as Tie Breaker #2."},
      {1, {3, 2, 3}, R::BackToLast, "Tie Breaker #1 cannot be the same as Tie Breaker #3."},
      {1, {3, 2, 0}, R::Accept, ""},
      {1, {0, 2, 0}, R::BackToLast, "Tie Breaker #1 cannot be removed because a Tie Breaker #2 is specified."},
      {1, {0, 0, 0}, R::Accept, ""},
      {2, {2, 2, 0}, R::BackToLast, "Tie Breaker #2 cannot be the same as Tie Breaker #1."},
      {2, {1, 3, 3}, R::BackToLast, "Tie Breaker #2 cannot be the same as Tie Breaker #3."},
      {2, {0, 3, 0}, R::SetNone, "You must specify a Tie Breaker #1 before adding a Tie Breaker #2."},
      {2, {1, 3, 0}, R::Accept, ""},
      {2, {1, 0, 3}, R::BackToLast, "Tie Breaker #2 cannot be removed because a Tie Breaker #3 is specified."},
      {2, {1, 0, 0}, R::Accept, ""},
      {3, {4, 1, 4}, R::BackToLast, "Tie Breaker #3 cannot be the same as Tie Breaker #1."},
      {3, {4, 1, 1}, R::BackToLast, "Tie Breaker #3 cannot be the same as Tie Breaker #2."},
      {3, {0, 1, 4}, R::SetNone, "You must specify a Tie Breaker #1 before adding a Tie Breaker #3."},
      {3, {1, 0, 4}, R::SetNone, "You must specify a Tie Breaker #2 before adding a Tie Breaker #3."},
      {3, {1, 2, 4}, R::Accept, ""},
      {3, {0, 0, 0}, R::Accept, ""},
      // Lists without a choice yet count as specified: a stored set is taken third, second, first.
      {3, {-1, -1, 4}, R::Accept, ""},
      {2, {-1, 2, 4}, R::Accept, ""},
      {1, {1, 2, 4}, R::Accept, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.breaker << ": " << c.positions[0] << " " << c.positions[1] << " "
                                    << c.positions[2]);
    const R ruling = setup::RuleOnBreaker(c.breaker, c.positions);
    EXPECT_EQ(ruling.Then, c.then);
    // Accepted rows expect an empty message, so a ruling must not carry a text along with Accept.
    EXPECT_EQ(ruling.Message, QLatin1String(c.message));
  }
}

// Standard, most-games and late-round rows do not shift with the offset, but the other two do.
// Early-round points count down from the number of rounds, 6 - offset: offset 2 starts at 4 and
// gives 4, 3, 2, 1, 0, 0. Most-teams puts its one point at index 4 - offset, so offset 2 marks
// index 2, and offset 5 has no such index and stays at zeros.
TEST(ScoringPresetTest, PresetsByBracketSize) {
  using P = setup::ScoringPreset;
  using Rows = std::array<int, 6>;
  const struct {
    P preset;
    int offset;
    std::optional<Rows> rows;
  } kCases[] = {
      {P::Standard, 0, Rows{1, 2, 4, 8, 16, 32}}, {P::Standard, 5, Rows{1, 2, 4, 8, 16, 32}},
      {P::MostGames, 3, Rows{1, 1, 1, 1, 1, 1}},  {P::LateRound, 1, Rows{1, 2, 3, 4, 5, 6}},
      {P::EarlyRound, 0, Rows{6, 5, 4, 3, 2, 1}}, {P::EarlyRound, 1, Rows{5, 4, 3, 2, 1, 0}},
      {P::EarlyRound, 2, Rows{4, 3, 2, 1, 0, 0}}, {P::EarlyRound, 4, Rows{2, 1, 0, 0, 0, 0}},
      {P::EarlyRound, 5, std::nullopt},           {P::MostTeams, 0, Rows{0, 0, 0, 0, 1, 0}},
      {P::MostTeams, 1, Rows{0, 0, 0, 1, 0, 0}},  {P::MostTeams, 2, Rows{0, 0, 1, 0, 0, 0}},
      {P::MostTeams, 4, Rows{1, 0, 0, 0, 0, 0}},  {P::MostTeams, 5, Rows{0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.preset) << " offset " << c.offset);
    // The comparison is between optionals, so "no rows" and "rows of zeros" are different results.
    // At offset 5 the early-round preset gives the first and the most-teams preset the second.
    EXPECT_EQ(setup::PresetPoints(c.preset, c.offset), c.rows);
  }
  // The argument here is a team count, not an offset. Two teams play a single round, which leaves
  // nothing to weigh between rounds.
  EXPECT_FALSE(setup::OffersRoundPresets(2));
  EXPECT_TRUE(setup::OffersRoundPresets(4));
}

// Blanks around the number are accepted; fractions and values outside -32768 to 32767 are refused
// rather than rounded or wrapped. PointsOrZero turns each refusal into 0, so a caller that must
// tell "0" from "x" needs PointsValue.
TEST(ScoringValuesTest, PointsAreWholeSixteenBitNumbers) {
  const struct {
    const char* text;
    std::optional<qint16> value;
  } kCases[] = {{"7", 7}, {" -3 ", -3}, {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt},
                {"1.5", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(setup::PointsValue(QLatin1String(c.text)), c.value);
    EXPECT_EQ(setup::PointsOrZero(QLatin1String(c.text)), c.value.value_or(0));
  }
}

// The survivor list has no Push, so its positions are one lower: "L" is position 2 in an ordinary
// pool and 1 in a survivor pool. The round trip can therefore change the code. A stored "P" in a
// survivor pool lands on position 0 and is saved as "W", and a blank in an ordinary pool is saved
// as "P".
TEST(ScoringValuesTest, TieGameCodesByPoolKind) {
  const struct {
    bool survivor;
    const char* stored;
    int position;
    const char* saved;
  } kCases[] = {{false, "P", 0, "P"}, {false, "W", 1, "W"}, {false, "L", 2, "L"}, {false, " ", 0, "P"},
                {true, "P", 0, "W"},  {true, "W", 0, "W"},  {true, "L", 1, "L"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.survivor << " " << c.stored);
    const int position = setup::TieGamePosition(QLatin1String(c.stored), c.survivor);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(setup::TieGameCode(position, c.survivor), QLatin1String(c.saved));
  }
  EXPECT_EQ(setup::TieGameEntries(true), (QStringList{"Win", "Loss"}));
  EXPECT_EQ(setup::TieGameEntries(false), (QStringList{"Push", "Win", "Loss"}));
}

// An empty result means the value is accepted. The cases sit on the limits: 99 passes and 100
// fails for the factor, 1 passes and 0 fails for the seed.
TEST(ScoringValuesTest, FactorAndMinimumSeedMessages) {
  EXPECT_EQ(setup::FactorProblem(""), "Factor must be numeric.");
  EXPECT_EQ(setup::FactorProblem("-1"), "Factor cannot be negative.");
  EXPECT_EQ(setup::FactorProblem("100"), "Factor cannot be greater than 99.");
  EXPECT_EQ(setup::FactorProblem("99"), "");
  EXPECT_EQ(setup::MinSeedProblem(""), "Minimum Underdog Seed must be numeric.");
  EXPECT_EQ(setup::MinSeedProblem("0"), "Minimum Underdog Seed must be greater than 0.");
  EXPECT_EQ(setup::MinSeedProblem("-1"), "Minimum Underdog Seed must be greater than 0.");
  EXPECT_EQ(setup::MinSeedProblem("1"), "");
}

// Backup copies the record into the shared working state, edits and defaults touch that state, and
// Commit writes it back and returns whether anything differed.
TEST(WorkingCopiesTest, CommitReportsADifferenceAndWritesTheMembers) {
  pool::SetupRecord record;
  record.SetInt(u"MinSeed", 3);
  record.SetText(u"UnderdogSeedCriteria", "M");
  for (int r = 1; r <= 6; ++r) record.SetText(QStringLiteral("UnderdogR%1").arg(r), "Y");
  // The record counts seed factors from 1 and the working array from 0, so factor 99 shows up at
  // index 98 and the edit at index 0 below comes back as factor 1.
  record.SetInt(u"SeedFactor", 5, 99);
  setup::BackupUnderdogCriteria(record);
  setup::BackupSeedFactors(record);
  EXPECT_EQ(setup::state().WorkMinSeed, 3);
  EXPECT_EQ(setup::state().WorkSeedFactor[98], 5);
  // Nothing was edited since the backup, so both commits must report no difference.
  EXPECT_FALSE(setup::CommitUnderdogCriteria(record));
  EXPECT_FALSE(setup::CommitSeedFactors(record));

  setup::state().WorkMinSeed = 4;
  setup::state().WorkSeedFactor[0] = 7;
  EXPECT_TRUE(setup::CommitUnderdogCriteria(record));
  EXPECT_TRUE(setup::CommitSeedFactors(record));
  EXPECT_EQ(record.Int(u"MinSeed"), 4);
  EXPECT_EQ(record.Int(u"SeedFactor", 1), 7);

  // The defaults replace the working values but not the record, so the commits still find
  // differences: minimum seed 4 becomes 1, criteria "M" becomes "A" and factor 99 goes from 5 to
  // 0.
  setup::DefaultUnderdogCriteria();
  setup::DefaultSeedFactors();
  EXPECT_TRUE(setup::CommitUnderdogCriteria(record));
  EXPECT_TRUE(setup::CommitSeedFactors(record));
  EXPECT_EQ(record.Int(u"MinSeed"), 1);
  EXPECT_EQ(record.Text(u"UnderdogSeedCriteria"), "A");
  EXPECT_EQ(record.Int(u"SeedFactor", 99), 0);
}

// Leading blanks are kept and count towards the limit of 15 characters. The second text has 16
// letters and loses its "P".
TEST(TieBreakerLabelTest, StoredRightTrimmedAndCut) {
  EXPECT_EQ(setup::StoredTieBreakerLabel("  Final Game   "), "  Final Game");
  EXPECT_EQ(setup::StoredTieBreakerLabel("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNO");
}

}  // namespace
