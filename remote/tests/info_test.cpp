// The tournament information in plain words, and the administrator's message.
#include <gtest/gtest.h>

#include <QDir>

#include "bracket/wording.h"
#include "core/networkmessage.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/info.h"
#include "remote/state.h"
#include "tests/support/remotepools.h"

namespace {

using testsupport::answerer;

// Needs no pool file: both functions read only the pool passed in, so the settings are put
// straight into its setup record. One record serves all cases, so each loop sets every value that
// its cases vary.
TEST(TournamentInformation, ScoringAndTieBreakerLinesFollowThePoolsSettings) {
  pool::State pool;
  pool::SetupRecord& s = pool.Setup;
  s.SetNumberOfTeams(64);
  // The blanks at the end are deliberate: the tie-breaker line is expected as "Picked Champion"
  // without them.
  s.SetText(u"Champion_Name", QStringLiteral("Champion  "));
  s.SetText(u"Round6_Name", QStringLiteral("Final"));
  s.SetText(u"Round2_Name", QStringLiteral("Round of 32"));
  s.SetText(u"TieBreakerLabel", QStringLiteral("Final Game"));
  s.SetText(u"SurvivorName", QStringLiteral("Last One"));
  s.SetInt(u"SurvivorEliminationAfter", 2);
  s.SetText(u"SurvivorWinnerOrLoser", QStringLiteral("W"));
  // The expected round points come from the same wording function the program has, so the cases
  // check which line appears where and not how the points are worded.
  const QString standard = bracket::RoundPointsText(QStringLiteral("S"), s);
  const QString underdog = bracket::RoundPointsText(QStringLiteral("U"), s);

  struct Scoring {
    const char* name;
    const char* flags;  // standard, seed, underdog, confidence, survivor
    int seedType;
    std::array<QString, 4> lines;
  };
  // Lines fill from the top without gaps. Seed type 12 has no text, so its line drops out and
  // "Confidence Points" moves up to second place. A survivor pool shows its own four lines, even
  // with standard and confidence scoring switched on.
  const Scoring kScorings[] = {
      {"standard, seed type 2, confidence", "YYNYN", 2, {standard, "Seed (Seed# + Round#)", "Confidence Points", ""}},
      {"confidence alone", "NNNYN", 0, {"Confidence Points", "", "", ""}},
      {"nothing", "NNNNN", 0, {"No scoring options set", "", "", ""}},
      {"four schemes", "YYYYN", 11, {standard, "Seed (Seed# + Seed Factor)", underdog, "Confidence Points"}},
      {"a seed type past the table", "YYNYN", 12, {standard, "Confidence Points", "", ""}},
      {"survivor with confidence", "YNNYY", 0,
       {"Last One Winner Pool", "You MAY NOT pick the same team more than once", "You are eliminated after 2 misses",
        "Missed entries WILL NOT count a loss"}},
  };
  for (const Scoring& c : kScorings) {
    SCOPED_TRACE(c.name);
    const char16_t* const members[] = {u"StandardScoring", u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring",
                                       u"SurvivorPool"};
    // Letter i of the flags goes to member i: "YYNYN" switches on standard, seed and confidence
    // scoring.
    for (int i = 0; i < 5; ++i) s.SetText(members[i], QString(QLatin1Char(c.flags[i])));
    s.SetInt(u"SeedScoringType", c.seedType);
    s.SetText(u"UnderdogScoringType", QStringLiteral("R"));
    EXPECT_EQ(remote::ScoringRulesLines(pool), c.lines);
  }

  struct Ties {
    const char* name;
    // 1 means that ties are not broken, 0 that they are.
    int breakTies;
    int first, second, third;
    std::array<QString, 3> lines;
  };
  // A zero ends the list: 2, 0, 5 gives only the champion line, and 0, 2, 3 gives none. Code 9 is
  // past the table and leaves its line blank.
  const Ties kTies[] = {
      {"ties not broken", 1, 1, 2, 3, {"None selected.", "", ""}},
      {"no first breaker", 0, 0, 2, 3, {"None selected.", "", ""}},
      {"the champion alone", 0, 2, 0, 5, {"Picked Champion", "", ""}},
      {"three", 0, 1, 7, 8, {"Total pts in Final Game", "Most Teams in Round of 32", "Pick Percentage"}},
      {"a code past the table", 0, 3, 9, 0, {"Most Teams in Final", "", ""}},
  };
  for (const Ties& c : kTies) {
    SCOPED_TRACE(c.name);
    s.SetInt(u"BreakTies", c.breakTies);
    s.SetInt(u"TieBreak1", c.first);
    s.SetInt(u"TieBreak2", c.second);
    s.SetInt(u"TieBreak3", c.third);
    EXPECT_EQ(remote::TieBreakerLines(pool), c.lines);
  }
}

class AdminMessage : public testsupport::RemoteFixture {};

TEST_F(AdminMessage, ShowsTheMessageTrimmedOrSaysThereIsNone) {
  MakePool(ProgramFile(QStringLiteral("network.dat")));
  ASSERT_TRUE(Start());
  QString shown;
  // Copies the text at the moment the window is asked for, so a filled string also shows that the
  // window was opened.
  remote::remoteHooks().ShowAdminMessageWindow = [&] { shown = remote::state().AdminMessage; };
  const QString none = QStringLiteral("There are no messages from the administrator.");
  const QString path = ProgramFile(QStringLiteral("NETWORK.MSG"));

  remote::ShowAdminMessage();
  EXPECT_EQ(answerer().Prompts(), QStringList{none});
  // A message file with an empty text counts as no message, just like no file at all.
  ASSERT_TRUE(core::WriteNetworkMessage(path, QString()).ok());
  answerer().Clear();
  remote::ShowAdminMessage();
  EXPECT_EQ(answerer().Prompts(), QStringList{none});
  EXPECT_TRUE(shown.isEmpty());

  // Only the outer blanks go; the line break inside the message is kept.
  ASSERT_TRUE(core::WriteNetworkMessage(path, QStringLiteral("   Picks are due Thursday.\nGood luck!   ")).ok());
  answerer().Clear();
  remote::ShowAdminMessage();
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(shown, QStringLiteral("Picks are due Thursday.\nGood luck!"));

  // A message that cannot be read is said so, and nothing more is shown.
  ASSERT_TRUE(QFile::remove(path));
  // A folder under the file's name exists but cannot be read as a file, which forces the read
  // error. The real file has to be removed first, or the folder could not be made.
  ASSERT_TRUE(QDir().mkdir(path));
  // Still holds the message shown before; without this the last check could not tell whether the
  // window opened again.
  shown.clear();
  answerer().Clear();
  remote::ShowAdminMessage();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  // Only the start is compared, as the rest is the error's own text.
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QStringLiteral("Error trying to read ") + path +
                                                      QStringLiteral(".\n\nError: ")));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Remote Error"));
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
