// The mini-pool rules without a window: when the command refuses, the template ids and
// family captions, the proposed file names, and the records the rules make.
#include <gtest/gtest.h>

#include "pool/state.h"
#include "setup/minipool.h"
#include "tests/support/answerer.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace {

// The first name carries trailing blanks up to 15 characters, yet the messages expect "Round of 64
// is", so the rule has to trim the name it inserts.
const std::array<QString, 5> kRounds = {"Round of 64    ", "Round of 32", "Sweet 16", "Elite 8", "Final 4"};

struct RefusalCase {
  const char* name;
  // A whole number counts completed rounds and a half means the next one is under way. In a
  // bracket 0.5 names the first entry of kRounds and 2.5 the third, "Sweet 16".
  double stage;
  bool headToHead;
  int teams;
  const char* message;  // "" when the wizard opens
};

TEST(MiniPoolRefusal, ByStageFormatAndSize) {
#define IN_PROGRESS_1 \
  "A 2nd Chance Pool is only available after the completion of a full round.\n\nCurrently, Round of 64 is in-progress."
  // A smaller bracket starts later on the same scale of stages. 32 teams is one halving of 64, so
  // stage 1 is merely its starting point and stage 2 is the first that opens the wizard; 8 teams
  // is three halvings, so stage 3 is still refused. Head-to-head pools follow other rules: stage 2
  // opens, 1 and 6 are refused, and 2.5 reports the first round name.
  const RefusalCase kCases[] = {
      {"64 teams after round 1", 1, false, 64, ""},
      {"32 teams after round 1", 1, false, 32, "You can create another 2nd Chance Pool after the completion of the next round."},
      {"32 teams after round 2", 2, false, 32, ""},
      {"8 teams after round 3", 3, false, 8, "You can create another 2nd Chance Pool after the completion of the next round."},
      {"4 teams after round 5", 5, false, 4, ""},
      {"not started", 0, false, 64, IN_PROGRESS_1},
      {"round 1 in progress", 0.5, false, 64, IN_PROGRESS_1},
      {"round 3 in progress", 2.5, false, 64,
       "A 2nd Chance Pool is only available after the completion of a full round.\n\nCurrently, Sweet 16 is in-progress."},
      {"decided final", 6, false, 64, "A 2nd Chance Pool is no longer available because a champion has already been selected."},
      {"head-to-head not started", 0, true, 32,
       "The 2nd Chance Pool is only available after the completion of Week 4.\n\nCurrently, Week 4 is in-progress."},
      {"head-to-head at 1.5", 1.5, true, 32,
       "The 2nd Chance Pool is only available after the completion of Week 4.\n\nCurrently, Week 4 is in-progress."},
      {"head-to-head at 2.5", 2.5, true, 32, IN_PROGRESS_1},
      {"head-to-head after its round", 2, true, 32, ""},
      {"head-to-head too early", 1, true, 32, "You can create the 2nd Chance Pool after the completion of Week 4."},
      {"head-to-head decided", 6, true, 2, "You can create the 2nd Chance Pool after the completion of Week 4."},
      {"other stage", 7, false, 64, ""},
  };
#undef IN_PROGRESS_1
  for (const RefusalCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto refusal = setup::MiniPoolRefusal(c.stage, c.headToHead, c.teams, "2nd Chance", "Week 4", kRounds);
    // No refusal means the wizard may open; value_or turns that into the empty message used in the
    // table.
    EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.message));
  }
}

TEST(MiniPoolTemplateId, ByFamilyAndSize) {
  // An id may stay when it already fits the size, as 260 does at 32 teams, or give way to another,
  // as 260 does at 8 teams with 251. 120, 999 and 1000 end at 1000, but 1200 keeps its own id.
  const struct {
    int type, teams, id;
  } kCases[] = {
      {15, 16, 3},   {1, 32, 2},    {60, 2, 56},    {200, 8, 200},  {260, 32, 260}, {260, 8, 251},
      {310, 4, 305}, {405, 32, 406}, {420, 16, 421}, {510, 16, 510}, {510, 2, 503},  {850, 8, 850},
      {850, 4, 801}, {901, 32, 901}, {120, 16, 1000}, {999, 8, 1000}, {1000, 8, 1000}, {1200, 4, 1200},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.teams);
    EXPECT_EQ(setup::MiniTemplateId(c.type, c.teams), c.id);
  }
}

TEST(MiniPoolTypeCaption, FamiliesAndTheCustomMessage) {
  // Starts as true so that the first check proves the call clears the flag. The flag does not
  // follow the wording of the caption: 1001 also reads "Custom" and leaves it false, while 120
  // sets it.
  bool custom = true;
  EXPECT_EQ(setup::MiniPoolTypeCaption(15, "Week 2", &custom), "Men's College Basketball Championship");
  EXPECT_FALSE(custom);
  EXPECT_EQ(setup::MiniPoolTypeCaption(1000, "Week 2", &custom), "Custom Bracket Tournament");
  EXPECT_EQ(setup::MiniPoolTypeCaption(1001, "Week 2", &custom), "Custom Head-to-Head Tournament");
  EXPECT_FALSE(custom);
  EXPECT_EQ(setup::MiniPoolTypeCaption(120, "Week 2", &custom), "Custom Tournament");
  EXPECT_TRUE(custom);
  EXPECT_TRUE(setup::CustomTournamentMessage("Repick").startsWith("The Repick Pool you are about to create"));
}

TEST(MiniPoolNames, DefaultFileAndLink) {
  // The number in the file name is 64 halved once per round of the offset: offset 1 gives 32, used
  // in both the file and the link.
  const auto n32 = setup::DefaultMiniPoolNames("/p/office.bk", "/docs", "2nd Chance", false, 1, "Week5");
  EXPECT_EQ(n32.File, "/p/office_32.bk");
  EXPECT_EQ(n32.Link, "32 Team Pool");
  // With the flag true, the suffix is the last argument instead of the team count.
  EXPECT_EQ(setup::DefaultMiniPoolNames("/p/office.bk", "/docs", "Week 5", true, 1, "Week5").File, "/p/office_Week5.bk");
  // A pool called Untitled, or a path without the extension, gives no base name to extend. The
  // proposal then goes to the documents folder, as the kind followed directly by "pool.bk".
  EXPECT_EQ(setup::DefaultMiniPoolNames("Untitled.BK", "/docs", "Repick", false, 3, "").File, "/docs/Repickpool.bk");
  EXPECT_EQ(setup::DefaultMiniPoolNames("/p/noext", "/docs", "2nd Chance", false, 5, "").File, "/docs/2nd Chancepool.bk");
}

// Works on a pool of its own, not on the shared pool::state(), because the rules take the pool as
// an argument. The answerer is shared, so SetUp empties it before a test counts boxes.
class MiniPoolRules : public ::testing::Test {
 protected:
  void SetUp() override {
    p = pool::State{};
    // Must come after the reset, which would wipe the shape again. Tests start from a 64-team
    // bracket and may reshape it.
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 64, "B");
    p.Setup.SetInt(u"TemplateType", 1);
    testsupport::answerer().Clear();
  }
  pool::State p;
};

TEST_F(MiniPoolRules, HostedSecondChanceGetsItsOwnSiteFolders) {
  p.Setup.SetText(u"FTPBKHoster", "Y");
  p.Setup.SetText(u"ReportDefaultDir", "/r/pool");
  p.Setup.SetText(u"FTPRemoteDir", "pools/office");
  setup::MiniPoolInputs in;
  // Two rounds are left out, so 64 teams become 64 / 2 / 2 = 16, and template 1 changes to 3, its
  // id for that size.
  in.RoundOffset = 2;
  in.Kind = "2nd Chance";
  in.StartTeams = 64;
  setup::ApplyMiniPoolRules(in, p);
  EXPECT_EQ(p.Setup.Text(u"SecondChance"), "Y");
  EXPECT_EQ(p.Setup.Int(u"WebPoolID"), 2);
  // The pool number is added to both folders as a subfolder, so the new pool does not share a
  // location with the pool it came from. The texts are padded, hence the trimming.
  EXPECT_EQ(p.Setup.Text(u"ReportDefaultDir").trimmed(), "/r/pool/2");
  EXPECT_EQ(p.Setup.Text(u"FTPRemoteDir").trimmed(), "pools/office/2");
  EXPECT_EQ(p.Setup.Int(u"NumberOfTeams"), 16);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 3);
}

TEST_F(MiniPoolRules, RepickAsksAboutTheDatabaseWithNoAsDefault) {
  p.Setup.SetText(u"DatabaseConnector", "Y");
  p.Setup.SetInt(u"DBPoolID", 9);
  setup::MiniPoolInputs in;
  in.RoundOffset = 1;
  in.Repick = true;
  in.Kind = "Repick";
  in.StartTeams = 64;
  in.CompletedGamesCount = 32;
  in.PeriodGamesCount = 32;
  // The answer has to be queued before the rules run, since they ask their question in the middle
  // of the call.
  testsupport::answerer().ExpectQuestion(core::IDYES);
  setup::ApplyMiniPoolRules(in, p);
  // Stops the test here if no box was shown, because the next line takes the first element.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  const testsupport::ShownBox& box = testsupport::answerer().Boxes()[0];
  EXPECT_EQ(box.title, "Database Connector");
  // The second button of a Yes/No box is No, so pressing Enter declines. The queued Yes is what
  // keeps database pool 9 below.
  EXPECT_EQ(box.buttons, core::MB_YESNO | core::MB_DEFBUTTON2);
  EXPECT_EQ(p.Setup.Int(u"DBPoolID"), 9);
  EXPECT_EQ(p.Setup.Int(u"GamesPlayedSoFar"), 32);
  EXPECT_EQ(p.Setup.Int(u"SeasonGamesPlayedSoFar", 1), 32);
}

TEST_F(MiniPoolRules, SeasonWithAnotherSizeMovesItsRoundNames) {
  // Replaces the fixture's bracket with 16 teams head-to-head. 16 is two halvings of 64, so this
  // pool's first round is number 3, which is where the names and values below are put.
  testsupport::ShapeStandardPool(p.Setup, p.Pairings, 16, "H");
  p.Setup.SetInt(u"TemplateType", 405);
  p.Setup.SetText(u"Round3_Name", "Matchups");
  p.Setup.SetText(u"Round4_Name", "Next");
  p.Setup.SetInt(u"Third_Round_Points", 3);
  p.Setup.SetInt(u"Round3_Seedplier", 2);
  setup::MiniPoolInputs in;
  in.RoundOffset = 2;
  in.Repick = true;
  in.Kind = "Week 2";
  in.StartTeams = 16;
  // The new size comes from the next template. Halving 64 by RoundOffset would give 16 again, but
  // 8 is expected.
  in.NextTemplateTeams = 8;
  in.NextTemplateTeamsPlaying = 8;
  setup::ApplyMiniPoolRules(in, p);
  EXPECT_EQ(p.Setup.Int(u"NumberOfTeams"), 8);
  EXPECT_EQ(p.Setup.Int(u"NumberOfTeamsPlaying"), 8);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 406);
  EXPECT_EQ(p.PriorTeamsPlaying, 16);
  // 8 teams start one round later than 16, so the names move up by one: round 3 to 4 and round 4
  // to 5. Round 3 is left blank because it is no longer played.
  EXPECT_EQ(p.Setup.Text(u"Round4_Name").trimmed(), "Matchups");
  EXPECT_EQ(p.Setup.Text(u"Round5_Name").trimmed(), "Next");
  EXPECT_TRUE(p.Setup.Text(u"Round3_Name").trimmed().isEmpty());
  // The points and multiplier of the old first round are spread over the other rounds, so the new
  // first round finds them wherever it starts.
  for (const char16_t* points : {u"First_Round_Points", u"Sixth_Round_Points"}) EXPECT_EQ(p.Setup.Int(points), 3);
  EXPECT_EQ(p.Setup.Int(u"Round6_Seedplier"), 2);
  EXPECT_EQ(p.Setup.Int(u"SeasonCounter"), 1);
}

}  // namespace
