// Seeds, results from scores and against the spread, completed games, sort keys.
#include <gtest/gtest.h>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/seeds.h"
#include "bracket/sortkeys.h"
#include "tests/support/support.h"

namespace {

using namespace bracket;

// Slots 65 and 66 stand for no team and a tie, and give kNoSeed even when text is asked for. A
// real slot without a seed gives an empty text or kNoSeed, depending on asText, and nothing is put
// around it. The trailing blank is added only after parentheses.
TEST(Seeds, SeedLabelInItsForms) {
  pool::PairingsRecord pairings;
  pairings.SetTeamSeed(1, 1);
  pairings.SetTeamSeed(64, 16);
  const struct {
    const char* name;
    int slot;
    bool bracketed, trailingBlank, asText;
    QVariant label;
  } kCases[] = {
      {"plain", 1, false, false, true, QStringLiteral("1")},
      {"in parentheses", 1, true, false, true, QStringLiteral("(1)")},
      {"with a trailing blank", 64, true, true, true, QStringLiteral("(16) ")},
      {"blank only after parentheses", 64, false, true, true, QStringLiteral("16")},
      {"number", 64, false, false, false, 16},
      {"no seed as text", 2, true, true, true, QString()},
      {"no seed as number", 2, false, false, false, kNoSeed},
      {"no team", 65, false, false, true, kNoSeed},
      {"tie", 66, true, true, false, kNoSeed},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SeedLabel(c.slot, c.bracketed, c.trailingBlank, c.asText, pairings), c.label);
  }
  EXPECT_EQ(SeedNumber(1, pairings), 1);
  EXPECT_EQ(SeedNumber(66, pairings), kNoSeed);
}

// Format H lets equal scores stand as a tie, while B reads them as not played.
pool::SetupRecord SetupOfFormat(const char* format) {
  pool::SetupRecord setup;
  setup.SetText(u"BracketOrHeadToHead", QLatin1String(format));
  return setup;
}

TEST(Scores, WinnerFromScores) {
  // The caller passes the codes to return, so positions (not played is 16) and final sides (not
  // played is 2) share one function. A blank score counts as 0, and 0 to 0 is not played even in a
  // head-to-head pool. A tied final gives 17 here, not the side code 3. In the last case the score
  // is read as 10, which beats 9.
  const struct {
    const char* name;
    const char* format;
    int notPlayed, code1, code2;
    const char *score1, *score2;
    int result;
  } kCases[] = {
      {"both blank", "B", 16, 4, 6, "", "", 16},
      {"zero and blank", "B", 16, 4, 6, "0", "   ", 16},
      {"both zero in a head-to-head pool", "H", 16, 4, 6, "0", "0", 16},
      {"upper side higher", "B", 16, 4, 6, "24", "21", 4},
      {"lower side higher", "B", 16, 4, 6, "7", "10", 6},
      {"a blank loses to a score", "B", 16, 4, 6, "", "3", 6},
      {"numbers, not texts, compare", "B", 16, 4, 6, "9", "10", 6},
      {"equal in a bracket pool", "B", 16, 4, 6, "21", "21", 16},
      {"equal in a head-to-head pool", "H", 16, 4, 6, "21", "21", 17},
      {"final sides", "B", 2, 0, 1, "70", "68", 0},
      {"final tie in a head-to-head pool", "H", 2, 0, 1, "70", "70", 17},
      {"blanks inside are ignored", "B", 16, 4, 6, "1 0", "9", 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinnerFromScores(c.notPlayed, c.code1, c.code2, QLatin1String(c.score1), QLatin1String(c.score2),
                               SetupOfFormat(c.format)),
              c.result);
  }
}

TEST(Scores, WinnerAgainstSpread) {
  pool::State pool;
  // The size decides which slots meet in the first round: at 64, slot 5 plays the bye in slot 6.
  pool.Setup.SetNumberOfTeams(64);
  pool.Pairings.SetSlotName(6, QStringLiteral("BYE"));
  // Each side's spread is added to its score and the higher sum wins; equal sums give 17, as when
  // 17 + 3.5 meets 20 + 0.5. A game not played stays so whatever its scores. With byeTest set a
  // bye game keeps its winner; without it the same slot is compared, 10 against 10.5, and code 5
  // wins.
  const struct {
    const char* name;
    int straight, notPlayed, code1, code2;
    const char *score1, *score2;
    double spread1, spread2;
    bool byeTest;
    int slot, result;
  } kCases[] = {
      {"a push on half points", 2, 16, 2, 3, "17", "20", 3.5, 0.5, false, 0, 17},
      {"the underdog covers", 0, 16, 0, 1, "24", "21", -3, 3, false, 0, 1},
      {"covers by half a point", 0, 16, 0, 1, "24", "21", -3.5, 3.5, false, 0, 1},
      {"a push", 0, 16, 0, 1, "24", "18", -3, 3, false, 0, 17},
      {"the favourite covers", 0, 16, 0, 1, "35", "20", -7, 7, false, 0, 0},
      {"not played stays not played", 16, 16, 0, 1, "24", "10", 0, 0, false, 0, 16},
      {"a bye game keeps its winner", 4, 16, 4, 5, "0", "0", 0, 0, true, 5, 4},
      {"without the bye test it is worked out", 4, 16, 4, 5, "10", "10", 0, 0.5, false, 5, 5},
      {"decided without scores: not played", 0, 16, 0, 1, "", "0", -3.5, 0, false, 0, 16},
      {"a game with no bye is worked out", 6, 16, 6, 7, "10", "14", 0, 0, true, 7, 7},
      {"final not played", 2, 2, 0, 1, "80", "70", 0, 0, false, 0, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinnerAgainstSpread(c.straight, c.notPlayed, c.code1, c.code2, QLatin1String(c.score1),
                                  QLatin1String(c.score2), c.spread1, c.spread2, c.byeTest, c.slot, pool),
              c.result);
  }
}

TEST(Scores, IsGameComplete) {
  // A tie leaves the game incomplete only when ties may not count and TieGameAction is P. A final
  // can hold its tie as 3 or, from scores, as 17, and both count alike. The notPlayed code has to
  // fit the round, since 2 is a position in a regional game.
  const struct {
    const char* name;
    int result, notPlayed, tie;
    bool tiesMayNotCount;
    const char* tieGameAction;
    int complete;
  } kCases[] = {
      {"a winner", 5, 16, 17, true, "P", 1},
      {"position 0", 0, 16, 17, true, "P", 1},
      {"not played", 16, 16, 17, true, "P", 0},
      {"a pushed tie when ties may not count", 17, 16, 17, true, "P", 0},
      {"a tie when ties count", 17, 16, 17, false, "P", 1},
      {"a tie scored as a win", 17, 16, 17, true, "W", 1},
      {"final side 1", 1, 2, 3, true, "P", 1},
      {"final not played", 2, 2, 3, false, "P", 0},
      {"final tie pushed", 3, 2, 3, true, "P", 0},
      {"final tie counted", 3, 2, 3, false, "P", 1},
      {"final tie from scores counted", 17, 2, 3, false, "P", 1},
      {"final tie from scores pushed", 17, 2, 3, true, "P", 0},
      {"final tie from scores scored as a loss", 17, 2, 3, true, "L", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::SetupRecord setup;
    setup.SetText(u"TieGameAction", QLatin1String(c.tieGameAction));
    EXPECT_EQ(IsGameComplete(c.result, c.notPlayed, c.tie, c.tiesMayNotCount, setup), c.complete);
  }
}

TEST(SortKeys, RemovingAColumnMovesTheLaterKeysUp) {
  // The keys below a removed one move up and 0, meaning no key, fills the end: 7, 10, 3 becomes
  // 10, 3, 0 and then 3, 0, 0. Columns are not renumbered, so removing column 5 leaves keys 7 and
  // 13 alone.
  const struct {
    const char* name;
    std::vector<const char*> keys;
    std::vector<int> removed;
    std::vector<const char*> after;
  } kCases[] = {
      {"two columns in turn", {"7", "10", "3"}, {7, 10}, {"3", "0", "0"}},
      {"the first key", {"7", "2", "13"}, {7}, {"2", "13", "0"}},
      {"the middle key", {"7", "2", "13"}, {2}, {"7", "13", "0"}},
      {"the last key", {"7", "2", "13"}, {13}, {"7", "2", "0"}},
      {"a column no key uses", {"7", "2", "13"}, {5}, {"7", "2", "13"}},
      {"every key on the column", {"16", "16", "16"}, {16}, {"0", "0", "0"}},
      {"keys stored with a blank", {"7 ", "20", "0 "}, {20}, {"7", "0", "0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::ReportRecord report;
    const char* directions[] = {"Y", "N", "Y"};
    for (int k = 0; k < 3; ++k) {
      report.SetText(QStringLiteral("ReportSort%1Listindex").arg(k + 1), QLatin1String(c.keys[k]));
      report.SetText(QStringLiteral("ReportSort%1Asc").arg(k + 1), QLatin1String(directions[k]));
    }
    for (int column : c.removed) RemoveStandingsSortColumn(column, report);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(report.Text(QStringLiteral("ReportSort%1Listindex").arg(k + 1)).trimmed(), QLatin1String(c.after[k]))
          << "key " << k + 1;
      // The direction belongs to the place and not to the key: once the first key is gone, the one
      // that moves into place 1 is sorted by Y instead of its former N.
      EXPECT_EQ(report.Text(QStringLiteral("ReportSort%1Asc").arg(k + 1)), QLatin1String(directions[k]));
    }
  }
}

}  // namespace
