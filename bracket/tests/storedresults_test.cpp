// The tests' check that a pool's stored results agree: each kind of disagreement is named,
// and a pool whose results agree, byes included, passes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/safefile.h"
#include "pool/poolfile.h"
#include "tests/support/savedpools.h"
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

// The net under every test: a pool saved through the writers' save policy is read after its
// folder is gone, each of its saves that disagrees is named with its path, and a file that is
// not a pool of this layout is passed over.
TEST(SavedPoolsCheck, NamesEachSaveOfAPoolWhoseResultsDisagree) {
  const auto save = [](const QString& path, int winnerOf33, const QString& version) {
    auto image = std::make_unique<pool::PoolImage>();
    image->Setup.SetNumberOfTeams(64);
    image->Setup.SetInt(u"NumberOfTeamsPlaying", 64);
    image->Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    image->Setup.SetText(u"Version_Number", version);
    for (int game = 1; game <= 63; ++game) {
      image->Pairings.SetWinner(game, game >= 61 ? 2 : 16);
      image->Pairings.SetWinnerSpread(game, game >= 61 ? 2 : 16);
    }
    image->Pairings.SetWinner(1, 1);
    image->Pairings.SetWinner(33, winnerOf33);
    return core::WriteFileSafely(path, [&](QIODevice& d) { return pool::WritePoolImage(d, *image); });
  };
  testsupport::CheckOwnSaves(true);
  QString path;
  QString oldPath;
  {
    testsupport::TempDir dir;
    path = dir.file(QStringLiteral("net.bk"));
    oldPath = dir.file(QStringLiteral("old.bk"));
    ASSERT_TRUE(save(path, 1, QStringLiteral("18")).ok());  // game 33 won by game 1's winner
    ASSERT_TRUE(save(path, 5, QStringLiteral("18")).ok());  // by a team from outside it
    ASSERT_TRUE(save(path, 5, QStringLiteral("18")).ok());  // the same again: told once
    ASSERT_TRUE(save(oldPath, 5, QStringLiteral("8")).ok());
    ASSERT_TRUE(core::WriteFileSafely(dir.file(QStringLiteral("notes.txt")), [](QIODevice& d) {
                  return core::WriteAll(d, QByteArray(40000, 'x'));
                }).ok());
  }
  EXPECT_EQ(testsupport::EndTestSaves(QStringLiteral("SavedPoolsCheck"), QStringLiteral("Any")),
            QStringList{path + QStringLiteral(", save 2 of 3: game 33: result 5 names no team of the game")});

  // A test on the list of those that write broken pools on purpose is not checked.
  {
    testsupport::TempDir dir;
    ASSERT_TRUE(save(dir.file(QStringLiteral("net.bk")), 5, QStringLiteral("18")).ok());
  }
  EXPECT_EQ(testsupport::EndTestSaves(QStringLiteral("PooltoolUpgrade"), QStringLiteral("Any")), QStringList());

  // Nor are a logic folder's own saves: their fixtures set records by hand.
  testsupport::CheckOwnSaves(false);
  {
    testsupport::TempDir dir;
    ASSERT_TRUE(save(dir.file(QStringLiteral("net.bk")), 5, QStringLiteral("18")).ok());
  }
  EXPECT_EQ(testsupport::EndTestSaves(QStringLiteral("SavedPoolsCheck"), QStringLiteral("Any")), QStringList());
}

}  // namespace
