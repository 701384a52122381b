// The tests' check that a pool's stored results agree: each kind of disagreement is named,
// and a pool whose results agree, byes included, passes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/storedresults.h"
#include "tests/support/support.h"

namespace {

TEST(StoredResultsCheck, NamesEachKindOfDisagreement) {
  const struct {
    const char* name;
    std::function<void(pool::PairingsRecord&)> change;
    const char* fault;  // the start of the one line expected; "" for none
  } kCases[] = {
      {"results that agree", [](pool::PairingsRecord&) {}, ""},
      {"a bye game's winner against the spread",
       [](pool::PairingsRecord& p) {
         p.SetSlotName(4, QStringLiteral("BYE"));
         p.SetWinner(2, 2);
         p.SetWinnerSpread(2, 2);
       },
       ""},
      {"a result against the spread without scores", [](pool::PairingsRecord& p) { p.SetWinnerSpread(33, 1); },
       "game 33: result against the spread 1"},
      {"a result against the spread the spreads do not give", [](pool::PairingsRecord& p) { p.SetSpread(1, 10); },
       "game 1: result against the spread 1"},
      {"scores that tell the other team",
       [](pool::PairingsRecord& p) {
         p.SetGameScores(1, QStringLiteral("70"), QStringLiteral("60"));
         p.SetWinnerSpread(1, 0);
       },
       "game 1: scores 70-60 tell 0, the result is 1"},
      {"a winner from outside the game", [](pool::PairingsRecord& p) { p.SetWinner(33, 5); },
       "game 33: result 5 names no team of the game"},
      {"scores before the teams are known", [](pool::PairingsRecord& p) { p.SetGameScores(34, QStringLiteral("10"), QStringLiteral("7")); },
       "game 34: scores 10-7 of a game whose teams are not known"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::SetupRecord setup;
    setup.SetNumberOfTeams(64);
    setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    pool::PairingsRecord p;
    for (int game = 1; game <= 63; ++game) {
      p.SetWinner(game, game >= 61 ? 2 : 16);
      p.SetWinnerSpread(game, game >= 61 ? 2 : 16);
    }
    // Game 1 won 70-60 by its lower team, and by it against the spread; game 33 by the same
    // team without scores.
    p.SetWinner(1, 1);
    p.SetGameScores(1, QStringLiteral("60"), QStringLiteral("70"));
    p.SetWinnerSpread(1, 1);
    p.SetWinner(2, 2);
    p.SetWinner(33, 1);
    c.change(p);
    const QStringList faults = testsupport::CheckStoredResults(setup, p);
    if (QLatin1String(c.fault).isEmpty()) {
      EXPECT_EQ(faults, QStringList());
    } else {
      ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(faults[0].startsWith(QLatin1String(c.fault))) << faults[0].toStdString();
    }
  }
}

}  // namespace
