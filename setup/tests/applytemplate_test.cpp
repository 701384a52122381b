// Copying the loaded template into a pool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/state.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/applytemplate.h"

namespace {

using setup::templateRecord;

// The pool and the template record are shared by the whole process, so SetUp puts a fresh value
// into both before a test writes to them. A test that relied on values left by an earlier one
// would depend on the run order.
class ApplyTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    templateRecord() = setup::TemplateRecord{};
  }
  void TearDown() override { pool::state() = pool::State{}; }

  // Reads six setup members in the order of the names, so a row of the case table compares as one
  // vector. The parameter is a reference to an array of exactly six, so a name list of another
  // length does not compile.
  std::vector<int> Row(const char* const (&names)[6]) const {
    std::vector<int> values;
    for (const char* n : names) values.push_back(p.Setup.Int(QString::fromLatin1(n)));
    return values;
  }

  // Bound once to the shared pool. SetUp assigns into that object instead of replacing it, so the
  // reference stays good.
  pool::State& p = pool::state();
};

TEST_F(ApplyTemplateTest, ScoringDefaultsFollowTheBracketSize) {
  static const char* const kPoints[] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                                        "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
  static const char* const kUnderdog[] = {"Underdog_First_Round_Points",  "Underdog_Second_Round_Points",
                                          "Underdog_Third_Round_Points",  "Underdog_Fourth_Round_Points",
                                          "Underdog_Fifth_Round_Points",  "Underdog_Sixth_Round_Points"};
  static const char* const kSeed[] = {"Round1_Seedplier", "Round2_Seedplier", "Round3_Seedplier",
                                      "Round4_Seedplier", "Round5_Seedplier", "Round6_Seedplier"};
  // The first round played is worth 1 point and later ones double, while underdog points and seed
  // multipliers count up by one. With 16 teams rounds 1 and 2 are not played, which gives 0, 0, 1,
  // 2, 4, 8 and 0, 0, 1, 2, 3, 4. A size of 12 matches no bracket, so the 9s stored beforehand
  // must survive.
  const struct {
    int teams;
    std::vector<int> points;
    std::vector<int> counted;  // underdog points and seed multipliers
  } kCases[] = {
      {64, {1, 2, 4, 8, 16, 32}, {1, 2, 3, 4, 5, 6}}, {32, {0, 1, 2, 4, 8, 16}, {0, 1, 2, 3, 4, 5}},
      {16, {0, 0, 1, 2, 4, 8}, {0, 0, 1, 2, 3, 4}},   {4, {0, 0, 0, 0, 1, 2}, {0, 0, 0, 0, 1, 2}},
      {2, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}},    {12, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}},
  };
  templateRecord().DefaultBreakTiesType = 3;
  templateRecord().DefaultTieBreak1 = 2;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    // 9 appears in no expected row of a real bracket size, so a round that was skipped differs
    // from one that was set to 0.
    for (int k = 0; k < 6; ++k) {
      p.Setup.SetInt(QString::fromLatin1(kPoints[k]), 9);
      p.Setup.SetInt(QString::fromLatin1(kUnderdog[k]), 9);
      p.Setup.SetInt(QString::fromLatin1(kSeed[k]), 9);
    }
    // Starts nonzero so that the 0 expected below has to be written by the call.
    p.Setup.SetInt(u"TieBreak2", 5);
    p.Setup.SetNumberOfTeams(c.teams);
    setup::ApplyTemplateScoringDefaults(p);
    EXPECT_EQ(Row(kPoints), c.points);
    EXPECT_EQ(Row(kUnderdog), c.counted);
    EXPECT_EQ(Row(kSeed), c.counted);
    // The tie-break settings do not depend on the size: they are expected for 12 teams too, where
    // the points stay as they were.
    EXPECT_EQ(p.Setup.Int(u"BreakTiesType"), 3);
    EXPECT_EQ(p.Setup.Int(u"TieBreak1"), 2);
    EXPECT_EQ(p.Setup.Int(u"TieBreak2"), 0);
    EXPECT_EQ(p.Setup.Text(u"UnderdogR6"), QStringLiteral("Y"));
  }
}

TEST_F(ApplyTemplateTest, SettingsAreCutToTheirMembers) {
  auto& t = templateRecord();
  // SlotSeeds counts from 0 and the pairings count from 1, so entries 0 and 63 land in slots 1 and
  // 64.
  t.SlotSeeds[0] = 1;
  t.SlotSeeds[63] = 15;
  t.RoundNames[0] = QStringLiteral("The Round of Sixty-Four Teams");
  t.RoundNames[6] = QStringLiteral("Champion");
  t.SeasonTimes = 17;
  t.PrintRegions = QStringLiteral("Y");
  t.ThemeColor = 4;
  t.UseHomeAway = QStringLiteral("T");
  setup::ApplyTemplateSettings(p);
  EXPECT_EQ(p.Pairings.TeamSeed(1), 1);
  EXPECT_EQ(p.Pairings.TeamSeed(64), 15);
  // A round name holds 15 characters. The 30 letters given are cut after "Si", and "Champion" is
  // filled up with seven blanks, which is why neither text is trimmed here.
  EXPECT_EQ(p.Setup.Text(u"Round1_Name"), QStringLiteral("The Round of Si"));
  EXPECT_EQ(p.Setup.Text(u"Champion_Name"), QStringLiteral("Champion       "));
  EXPECT_EQ(p.Setup.Int(u"SeasonTimes"), 17);
  EXPECT_EQ(p.Report.Text(u"PrintRegions"), QStringLiteral("Y"));
  EXPECT_EQ(p.Report.Int(u"ThemeColor"), 4);
  EXPECT_EQ(p.Setup.Text(u"UseHomeAway"), QStringLiteral("T"));
}

TEST_F(ApplyTemplateTest, ANewPoolTakesTemplateOneOrBecomesCustom) {
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  // QFile::copy does not create missing folders, so the data folder is made before the template
  // file is copied.
  QDir().mkpath(core::state().SharedDataFolder);
  // Without the definitions file the pool is a custom pool of the default size.
  setup::ApplyDefaultTemplate(p);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1000);
  EXPECT_FALSE(testsupport::answerer().Boxes().empty());

  // Drops the boxes of the first call, so the empty list expected at the end speaks for the second
  // call alone.
  testsupport::answerer().Clear();
  ASSERT_TRUE(QFile::copy(testsupport::SourceDir() + "/data/template.dat",
                          core::AppFilePath(core::FILE_TEMPLATES)));
  setup::ApplyDefaultTemplate(p);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1);
  EXPECT_EQ(p.Setup.NumberOfTeams(), 64);
  EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 64);
  EXPECT_EQ(p.Setup.BracketOrHeadToHead(), QStringLiteral("B"));
  EXPECT_EQ(p.Setup.Text(u"Round1_Name").trimmed(), QStringLiteral("Round of 64"));
  EXPECT_EQ(p.Pairings.TeamSeed(2), 16);
  // The same sixth-round value as in the 64-team row of the scoring test.
  EXPECT_EQ(p.Setup.Int(u"Sixth_Round_Points"), 32);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

}  // namespace
