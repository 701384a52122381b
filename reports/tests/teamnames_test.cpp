// The bracket names the pick sheets print from, per bracket size: region lists, display
// names, the winners known from the pairings, the row spans and the database placeholders.
#include <gtest/gtest.h>

#include "bracket/bracketsize.h"
#include "core/text.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/teamnames.h"
#include "tests/support/reportfixture.h"
#include "tests/support/standardpool.h"

namespace {

using reporttest::ReportTest;

// Builds the team names for brackets of different sizes and checks the lists that the pick sheet
// and results sheet read from run(). Shape resets the pool to a bracket size, a test then changes
// names, scores or settings, and Build runs the three builders in order. A smaller bracket keeps
// the 64 slot numbers and uses only every (64 / size)th slot, so the expected slots and games are
// worked out from that step. Since Shape also resets the report code and the record setting,
// changes to them have to come after it.
constexpr int kTeamSizes[] = {64, 32, 16, 8, 4, 2};

class TeamNamesTest : public ReportTest {
 protected:
  // Leaves the pool with records off and the code PS, so a name is only its seed and team unless
  // the test asks for more.
  void Shape(int size) {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, "B");
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    run().ReportCode = QStringLiteral("PS");
  }
  // The winner list comes last: the tests compare its entries with the names that the first two
  // builders leave in run().
  void Build() {
    reports::BuildRegionTeamLists();
    reports::BuildTeamDisplayNames();
    reports::BuildWinnerNameList();
  }
  // Seeds repeat in each region of 16 slots and the team number has two digits: slot 2 gives "(16)
  // Team02" and slot 18 gives "(16) Team18".
  static QString Seeded(int slot) {
    return QStringLiteral("(%1) Team%2").arg(testsupport::kRegionSeeds[(slot - 1) % 16]).arg(slot, 2, 10, QLatin1Char('0'));
  }
  // Passing -1 for all three stands for a team without a record, which then prints no brackets at
  // all.
  void SetRecord(int slot, int wins, int losses, int ties) {
    const QString stem = pool::SlotStem(slot);
    pool().Pairings.SetInt(QString(stem + QStringLiteral("_Wins")), wins);
    pool().Pairings.SetInt(QString(stem + QStringLiteral("_Losses")), losses);
    pool().Pairings.SetInt(QString(stem + QStringLiteral("_Ties")), ties);
  }
};

TEST_F(TeamNamesTest, RegionListsReadResultCodesAsNames) {
  Shape(64);
  Build();
  for (int region = 1; region <= 4; ++region) {
    SCOPED_TRACE(region);
    // Indexes 0 to 15 are the region's teams, so region 3 starts at Team33. Index 16 is empty and
    // 17 reads "Tie"; the teams are compared trimmed because an entry may carry padding.
    const auto& list = run().TeamNameByCode[region];
    for (int p = 0; p < 16; ++p) EXPECT_EQ(list[p].trimmed(), QStringLiteral("Team%1").arg(16 * (region - 1) + p + 1, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(list[16], QString());
    EXPECT_EQ(list[17], QStringLiteral("Tie"));
  }
}

TEST_F(TeamNamesTest, DisplayNamesCarrySeedRecordAndSpreadEveryStepSlot) {
  for (int size : kTeamSizes) {
    SCOPED_TRACE(size);
    Shape(size);
    pool().Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
    pool().Report.SetInt(u"Report1Fields", 1, 11);
    // Size 16 gives a step of 4, so the bracket uses slots 1, 5, 9 and so on.
    const int step = 64 / size;
    // Spreads are numbered by used slot and not by slot number: at size 16, slot 5 takes spread 2,
    // which is zero, and slot 9 takes spread 3, which is 3.5.
    for (int j = 1; j <= 64; ++j) pool().Pairings.SetSpread(j, j == 2 ? 0.0 : j + 0.5);
    // A seed of 0 means no seed, so slot 2 shows its bare name and not "(0)".
    pool().Pairings.SetTeamSeed(2, 0);
    Build();
    const auto& full = run().TeamFullNames;
    EXPECT_EQ(full[1], Seeded(1) + QLatin1Char(' ') + core::FormatSpreadText(1.5, true));
    if (step > 1) {
      EXPECT_EQ(full[2], QStringLiteral("Team02")) << "no spread between the step slots, no seed";
    }
    // The second slot the bracket uses reads the second spread, which is zero.
    EXPECT_EQ(full[1 + step], (step == 1 ? QStringLiteral("Team02") : Seeded(1 + step)) + QLatin1Char(' '));
    // At size 2 the step is 32 and 1 + 2 * 32 would be slot 65, past the last one.
    if (size >= 4) {
      EXPECT_EQ(full[1 + 2 * step], Seeded(1 + 2 * step) + QLatin1Char(' ') + core::FormatSpreadText(3.5, true));
    }
  }
}

TEST_F(TeamNamesTest, RecordsFollowTheSettingAndTheReport) {
  // A record needs Use_Team_Records "Y" and a report that shows it: PS and PP do, TR does not. The
  // third number appears only with Use_Ties "Y".
  struct Case {
    const char* records;
    const char* report;
    const char* ties;
    int wins, losses, draws;
    const char* expected;
  } const kCases[] = {
      {"Y", "PS", "N", 20, 5, 0, "(1) Team01 (20-5)"}, {"Y", "PP", "Y", 20, 5, 2, "(1) Team01 (20-5-2)"},
      {"N", "PS", "N", 20, 5, 0, "(1) Team01"},        {"Y", "TR", "N", 20, 5, 0, "(1) Team01"},
      {"Y", "PS", "N", -1, -1, -1, "(1) Team01"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    // Has to run before the settings below, because it puts Use_Team_Records back to "N" and the
    // report code back to PS.
    Shape(64);
    pool().Setup.SetText(u"Use_Team_Records", QLatin1String(c.records));
    pool().Setup.SetText(u"Use_Ties", QLatin1String(c.ties));
    run().ReportCode = QLatin1String(c.report);
    SetRecord(1, c.wins, c.losses, c.draws);
    Build();
    EXPECT_EQ(run().TeamFullNames[1], QLatin1String(c.expected));
  }
}

TEST_F(TeamNamesTest, TheResultsSheetPutsFirstRoundScoresBesideTheTeams) {
  Shape(64);
  run().ReportCode = QStringLiteral("TR");
  pool().Report.SetInt(u"Report7Fields", 1, 5);
  // Game 1 holds the scores of slots 1 and 2, game 2 those of slots 3 and 4. Scores are trimmed,
  // and a blank one adds no brackets, so Team03 stays bare beside Team04's 80.
  pool().Pairings.SetGameScores(1, QStringLiteral("71 "), QStringLiteral("64 "));
  pool().Pairings.SetGameScores(2, QStringLiteral("   "), QStringLiteral("80"));
  Build();
  EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("(1) Team01 (71)"));
  EXPECT_EQ(run().TeamFullNames[2], QStringLiteral("(16) Team02 (64)"));
  EXPECT_EQ(run().TeamFullNames[3], QStringLiteral("(8) Team03"));
  EXPECT_EQ(run().TeamFullNames[4], QStringLiteral("(9) Team04 (80)"));
  // With the column at 0 the stored scores stay in the pairings but no longer reach the names.
  pool().Report.SetInt(u"Report7Fields", 0, 5);
  Build();
  EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("(1) Team01"));
}

TEST_F(TeamNamesTest, WinnerListHoldsByeWinnersAndThePresetRounds) {
  for (int size : kTeamSizes) {
    SCOPED_TRACE(size);
    Shape(size);
    const int d = 64 / size;
    // Games are numbered through all rounds of 64 teams, 32 + 16 + 8 + 4 + 2 + 1. A smaller
    // bracket starts where its round would: 16 teams begin after 48 games, at 49.
    const int firstGame = size == 64 ? 1 : size == 32 ? 33 : size == 16 ? 49 : size == 8 ? 57 : size == 4 ? 61 : 63;
    // The byes sit in the upper slot for regions 1 and 4 and in the lower one for region 2, and
    // are spelled in different cases, one with a leading blank. Each must be recognised for the
    // opponent to go through.
    if (size >= 8) {  // the first pair of regions 1, 2 and 4 has a bye; region 3's has two teams
      pool().Pairings.SetSlotName(1, QStringLiteral("bye"));
      pool().Pairings.SetSlotName(17 + d, QStringLiteral("Bye"));
      pool().Pairings.SetSlotName(49, QStringLiteral(" BYE"));
    }
    Build();
    const auto& teams = run().PickSheetTeams;
    const auto& full = run().TeamFullNames;
    // Games before the first played round name the upper team of their group.
    for (int game = 1; game < std::min(firstGame, 61); ++game) {
      const int round = game <= 32 ? 1 : game <= 48 ? 2 : game <= 56 ? 3 : 4;
      const int perRegion = 8 >> (round - 1);
      const int roundFirst = round == 1 ? 1 : round == 2 ? 33 : round == 3 ? 49 : 57;
      const int region = (game - roundFirst) / perRegion + 1;
      const int group = (game - roundFirst) % perRegion;
      SCOPED_TRACE(game);
      // Each group covers 2 to the power of the round slots. Game 34 is round 2, region 1, group
      // 1, which gives slot 1 * 4 + 1 = 5.
      EXPECT_EQ(teams[game], full[16 * (region - 1) + group * (1 << round) + 1]);
    }
    if (size >= 8) {
      // Games per region in the first played round: at size 16 the step is 4, so 2, and the
      // regions start at games 49, 51, 53 and 55.
      const int perRegion = 8 / d;
      const auto& lists = run().TeamNameByCode;
      EXPECT_EQ(teams[firstGame], lists[1][d].trimmed());
      EXPECT_EQ(teams[firstGame + perRegion], lists[2][0].trimmed());
      EXPECT_EQ(teams[firstGame + 2 * perRegion], QString()) << "two real teams give no winner";
      EXPECT_EQ(teams[firstGame + 3 * perRegion], lists[4][d].trimmed());
    }
    // With two teams the entries for games 61 and 62 are the finalists, from slots 1 and 33; the
    // loop above stops before 61 for that reason.
    if (size == 2) {
      EXPECT_EQ(teams[61], full[1]);
      EXPECT_EQ(teams[62], full[33]);
    }
    // In a full bracket, byes settle only first-round games, so the later rounds stay empty.
    if (size == 64) {
      for (int game = 33; game <= 63; ++game) EXPECT_EQ(teams[game], QString());
    }
  }
}

TEST_F(TeamNamesTest, TheResultsSheetPutsEntryScoresBesideThePresetTeams) {
  // The two teams of a game stand under the two games that feed it, 2 * (game - 33) + 1 and the
  // next: game 56 takes 47 and 48, game 62 takes 59 and 60.
  struct Case {
    int size, game, upper;
  } const kCases[] = {{32, 33, 1}, {16, 56, 47}, {8, 57, 49}, {4, 62, 59}, {2, 63, 61}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    Shape(c.size);
    run().ReportCode = QStringLiteral("TR");
    pool().Report.SetInt(u"Report7Fields", 1, 5);
    pool().Pairings.SetGameScores(c.game, QStringLiteral("60"), QStringLiteral("58 "));
    Build();
    EXPECT_TRUE(run().PickSheetTeams[c.upper].endsWith(QStringLiteral(" (60)"))) << run().PickSheetTeams[c.upper].toStdString();
    EXPECT_TRUE(run().PickSheetTeams[c.upper + 1].endsWith(QStringLiteral(" (58)")));
    // The score suffix " (60)" is five characters long, so a longer text proves that a name stands
    // before it.
    EXPECT_GT(run().PickSheetTeams[c.upper].size(), 5);
  }
}

TEST_F(TeamNamesTest, RowSpansAndSeparatorFollowTheSizeAndLayout) {
  struct Case {
    int size;
    // Entry k is compared with BracketRowSpans[k + 1]. Sizes 64 and 32 share their spans, and a
    // round that the smaller bracket does not play has an empty text.
    const char* spans[6];
  } const kCases[] = {
      {64, {"8", "2", "4", "8", "16", "32"}}, {32, {"8", "2", "4", "8", "16", "32"}},
      {16, {"4", "1", "2", "4", "8", "16"}},  {8, {"2", "", "1", "2", "4", "8"}},
      {4, {"1", "", "", "1", "2", "4"}},      {2, {"1", "", "", "", "1", "2"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    Shape(c.size);
    reports::SetBracketRowSpans();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(run().BracketRowSpans[k + 1], QLatin1String(c.spans[k]));
  }
  // 12 is not a bracket size with its own spans. The last case above was size 2, so its "2" must
  // still be there; another case at the end of the table would change this expectation.
  pool().Setup.SetNumberOfTeams(12);
  reports::SetBracketRowSpans();
  EXPECT_EQ(run().BracketRowSpans[6], QStringLiteral("2")) << "another size leaves the spans";

  // The separator is set by BuildTeamDisplayNames, so a changed layout setting takes effect only
  // after the names are built again.
  pool().Report.SetText(u"PickSheet1Row", QStringLiteral("Y"));
  reports::BuildTeamDisplayNames();
  EXPECT_EQ(run().TeamPairSeparator, QStringLiteral(" vs. "));
  pool().Report.SetText(u"PickSheet1Row", QStringLiteral("N"));
  reports::BuildTeamDisplayNames();
  EXPECT_EQ(run().TeamPairSeparator, QStringLiteral("<br> "));
}

TEST_F(TeamNamesTest, DisplayNamesAreEscapedTheFullNamesStayPlain) {
  // At size 16 game 1 lies before the first played round, so PickSheetTeams[1] is filled with the
  // team of slot 1. In a full bracket only a bye would fill it.
  Shape(16);
  pool().Pairings.SetSlotName(1, QStringLiteral("A&M <i>"));
  pool().Pairings.SetTeamSeed(1, 0);
  run().ReportOutputMode = reports::OUTPUT_BROWSER;
  Build();
  EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("A&M <i>"));
  EXPECT_EQ(run().TeamNameByCode[1][0].trimmed(), QStringLiteral("A&M <i>"));
  EXPECT_EQ(run().TeamDisplayNames[1], QStringLiteral("A&amp;M &lt;i&gt;"));
  EXPECT_EQ(run().PickSheetTeams[1], QStringLiteral("A&amp;M &lt;i&gt;")) << "an HTML run escapes the sheet's names";
  // Paper prints the text as it is, so escaping there would show "&amp;" to the reader.
  run().PaperMode = true;
  Build();
  EXPECT_EQ(run().PickSheetTeams[1], QStringLiteral("A&M <i>"));
  pool().Pairings.SetSlotName(1, QStringLiteral("Rice"));
  Build();
  EXPECT_EQ(run().PickSheetTeams[1], QStringLiteral("Rice")) << "a renamed team shows its new name";
}

TEST_F(TeamNamesTest, DatabaseNamesAreFramedAndThePairingsStayUntouched) {
  Shape(64);
  pool().Pairings.SetSlotName(5, QStringLiteral("BYE"));
  // A byte copy of the whole pairings record, taken after the bye is set, so that a change to any
  // member shows.
  const QByteArray before = pool().Pairings.Image();
  reports::webEntry().TeamsFromDatabase = true;
  run().ReportCode = QStringLiteral("TE");
  // The database flag and the report code are set before the swap, and the swap before Build,
  // since Build is what puts the placeholders into the lists.
  reports::SwapTeamPlaceholders(true);
  Build();
  EXPECT_EQ(run().TeamNameByCode[1][0], QStringLiteral("|Team#1|"));
  EXPECT_EQ(run().TeamNameByCode[4][15], QStringLiteral("|Team#64|"));
  EXPECT_EQ(run().TeamNameByCode[1][16], QString());
  // The bars go around the finished name, seed included, and not just around the placeholder.
  EXPECT_EQ(run().TeamFullNames[64], QStringLiteral("|(15) Team#64|"));
  EXPECT_EQ(run().TeamDisplayNames[1], QStringLiteral("|(1) Team#1|"));
  // A blank name gets no frame and comes back with its blanks.
  EXPECT_EQ(reports::MarkTeamForDatabase(QStringLiteral("  ")), QStringLiteral("  "));
  EXPECT_EQ(pool().Pairings.Image(), before) << "placeholders never reach the record";
  // A run stopped half-way leaves the record as it was too.
  core::state().AbortRequested = QStringLiteral("Y");
  reports::SwapTeamPlaceholders(false);
  reports::webEntry().TeamsFromDatabase = false;
  EXPECT_EQ(pool().Pairings.Image(), before);
  // The swap back does not count as a rebuild here: the lists are built again before the real
  // names are expected.
  Build();
  EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("(1) Team01"));
  EXPECT_EQ(run().PickSheetTeams[3], QStringLiteral("Team06")) << "the real bye is back";
}

}  // namespace
