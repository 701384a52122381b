// The pairings loader over sources written by the pool writer: the bytes it reads, the
// region map for pairings and results, the checks before a load, the team comparison and
// the all-or-nothing copy.
#include <gtest/gtest.h>

#include <QFile>

#include "bracket/geometry.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/pairingsload.h"
#include "poolops/pairingsources.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "tests/support/bytes.h"
#include "tests/support/pairingssource.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;
using testsupport::answerer;


// Runs StartPairingsLoad against a small pool and a source bracket, then looks at the pool's
// records, the recorded message boxes and the loader's state. A test changes the source or pool
// records, calls Read to write the source to a file and read it back, builds a request with
// Pairings or Results, and compares the outcome. The pool, source state, step hooks and template
// record are globals, so SetUp resets them before each test, and table-driven tests call it again
// for each case. The answerer is not reset there, so loops clear it themselves before they count
// prompts.
class PairingsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p = pool::State{};
    pairingsSources() = PairingsSourceState{};
    pairingsSourceSteps() = PairingsSourceSteps{};
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().TemplateID = 2;
    setup::templateRecord().HasPlayInGame = QStringLiteral("Y");
    testsupport::ShapeSourceBracket(source.Setup, source.Pairings);
    // The pool has the source's teams and regions, every load choice ticked.
    testsupport::ShapeSourceBracket(p.Setup, p.Pairings);
    // The refusal of long names once results exist is tested with this template type. The play-in
    // case sets type 1 instead.
    p.Setup.SetInt(u"TemplateType", 2);
    for (const char16_t* choice : {u"LoadSeeds", u"LoadTeamsLong", u"LoadTeamsShort", u"LoadRecords", u"LoadLocsDates",
                                   u"LoadMatchups", u"Load6465Info"}) {
      p.Setup.SetInt(choice, 1);
    }
    // Starts from the straight map, region r from source region r, so a test can tell whether a
    // load wrote its own map back here.
    for (int r = 1; r <= 4; ++r) p.Setup.SetInt(QStringLiteral("LoadRegion%1").arg(r), r);
  }
  // The pool is a process-wide object, so teams and results left in it would reach whatever test
  // runs next.
  void TearDown() override { p = pool::State{}; }

  // The source as the loader reads it from the file the pool writer made.
  PairingsSourceRecords Read() {
    // Each call writes the file afresh from the current source records, so changes to the source
    // must come before Read. The checks here use EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const QString path = dir.file(QStringLiteral("source.bkb"));
    EXPECT_TRUE(testsupport::WriteSourceFile(path, source.Setup, source.Pairings));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ReadPairingsSourceRecords(file);
  }
  // Map is indexed by pool region less one and holds the source region to take from: {4, 3, 1, 2}
  // fills pool region 1 from source region 4 and pool region 4 from source region 2. Every piece
  // is ticked, so a test wanting fewer pieces clears them afterwards.
  static PairingsLoadRequest Pairings(std::array<int, 4> map) {
    PairingsLoadRequest request;
    request.Pieces.fill(true);
    request.Map = map;
    return request;
  }
  // Sets the Results flag and the map and leaves Pieces at its default, since the pieces belong to
  // a pairings load. The map reads the same way as in Pairings.
  static PairingsLoadRequest Results(std::array<int, 4> map) {
    PairingsLoadRequest request;
    request.Results = true;
    request.Map = map;
    return request;
  }
  // The pool's records and players' picks, to show that nothing changed.
  QByteArray Snapshot() const {
    // Joins both record images with the picks of players 1 to PlayerCount, so with no players it
    // covers the records alone. PoolChanged and the loader's done flag are outside it and need
    // checks of their own.
    QByteArray bytes = p.Setup.Image() + p.Pairings.Image();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      for (int game = 1; game <= 63; ++game) bytes += QByteArray::number(p.Players.PlayersPicks(row, game));
    }
    return bytes;
  }
  // Trims the blanks around a stored text, so expected values can be written without padding.
  QString Text(const pool::Record& r, const QString& member) const { return r.Text(member).trimmed(); }

  testsupport::TempDir dir;
  // A reference to the global pool, so assigning a new State to p replaces the contents that
  // StartPairingsLoad works on, though no pool is passed to it.
  pool::State& p = pool::state();
  struct {
    pool::SetupRecord Setup;
    pool::PairingsRecord Pairings;
  } source;
};

// Pins member positions in the source file as fixed numbers, so a change to a field table that
// would move what the loader reads shows up here. Positions count from 1.
TEST_F(PairingsLoadTest, TheBytesTheLoaderReadsAreThoseOfTheFieldTables) {
  const auto setupByte = [](const char* name, int element = 0) {
    return testsupport::MemberByte(pool::SetupLayout(), name, 1, element);
  };
  // The pairings record begins at byte 20001 of the file, and its members are placed from there.
  // Element counts from 0, so short name 16 is the first team of region 2.
  const auto pairingsByte = [](const char* name, int element = 0) {
    return testsupport::MemberByte(pool::PairingsLayout(), name, 20001, element);
  };
  // The added terms are strides. Slot names take 20 bytes, so region 3 starts 32 * 20 = 640
  // further on; short names take 3, giving 16 * 3 = 48; seeds take 2, giving 48 * 2 = 96. Results
  // take 2 bytes per game, so game 9, the first of region 2, is at 21281 + 16. Locations do not
  // follow region order: 81, 106, 131 and 156 belong to regions 1, 3, 4 and 2, so they cannot be
  // worked out from the region number.
  const struct {
    const char* name;
    qint64 byte;
    qint64 expected;
  } kCases[] = {
      {"region name 1", setupByte("Region1"), 307},
      {"region name 4", setupByte("Region4"), 307 + 45},
      {"slot names of region 3", pairingsByte("Region3_Round1_Game1_Team1"), 20001 + 640},
      {"short names of region 2", pairingsByte("PairingsShortName", 16), 21665 + 48},
      {"seeds of region 4", pairingsByte("TeamSeed", 48), 22291 + 96},
      {"wins of region 2", pairingsByte("Region2_Round1_Game1_Team1_Wins"), 21409 + 32},
      {"losses of region 1", pairingsByte("Region1_Round1_Game1_Team1_Losses"), 21537},
      {"ties of region 3", pairingsByte("Region3_Round1_Game1_Team1_Ties"), 22419 + 64},
      {"location 1", setupByte("Region1_Location"), 81},
      {"location 2", setupByte("Region2_Location"), 156},
      {"location 3", setupByte("Region3_Location"), 106},
      {"location 4", setupByte("Region4_Location"), 131},
      {"date 3", setupByte("Region3_Date"), 206 + 40},
      {"final four location", setupByte("F4_Location"), 181},
      {"final four date", setupByte("F4_Date"), 286},
      {"team records switch", setupByte("Use_Team_Records"), 306},
      {"play-in region", setupByte("Use65Teams"), 2456},
      {"teams playing", setupByte("NumberOfTeamsPlaying"), 2477},
      {"first regional result", pairingsByte("Region1_Round1_Game1_Winner"), 21281},
      {"round 1 of region 2", pairingsByte("Region2_Round1_Game1_Winner"), 21281 + 16},
      {"round 2 of region 1", pairingsByte("Region1_Round2_Game1_Winner"), 21281 + 64},
      {"last regional result", pairingsByte("Region4_Round4_Game1_Winner"), 21399},
      {"first semifinal", pairingsByte("Final4_Game1_Winner"), 21401},
      {"second semifinal", pairingsByte("Final4_Game2_Winner"), 21403},
      {"final", pairingsByte("Championship_Winner"), 21405},
      {"championship points", pairingsByte("Championship_Points"), 21407},
      {"upper scores", pairingsByte("GameScoreTeam1"), 21857},
      {"lower scores", pairingsByte("GameScoreTeam2"), 22046},
      {"update date", setupByte("ResultsLastUpdateDate"), 7835},
      {"games played", setupByte("ResultsLastGamesPlayed"), 7865},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.byte, c.expected);
  }
}

TEST_F(PairingsLoadTest, APairingsLoadTakesEveryPieceOfARegionFromItsMappedRegion) {
  // Each of these values has to be moved or kept by its own rule. Slots 49 and 50 open source
  // region 4, which the map sends to pool region 1, so the seed of 7 should arrive at slot 1 and
  // the bye at slot 2.
  source.Setup.SetText(u"Use65Teams", QStringLiteral("3"));
  source.Setup.SetInt(u"NumberOfTeamsPlaying", 63);
  source.Pairings.SetSlotName(50, QStringLiteral("BYE"));
  source.Pairings.SetTeamSeed(49, 7);
  source.Pairings.SetText(u"Team64", QStringLiteral("Early Birds"));
  source.Pairings.SetInt(u"Team6465Winner", 65);
  int copies = 0;
  // Counts the calls to this hook. A successful load is expected to make exactly one.
  pairingsSourceSteps().PicksCopyUnavailable = [&] { ++copies; };
  p.Setup.SetText(u"PairingsFromTemplate", QStringLiteral("N"));
  answerer().ExpectQuestion(core::IDYES);  // the pool's team names are replaced

  ASSERT_TRUE(StartPairingsLoad(Pairings({4, 3, 1, 2}), Read(), {}));

  const pool::PairingsRecord& q = p.Pairings;
  // The source's names carry their own region and position, which makes the move visible. Pool
  // slot 17 opens region 2 and so shows R3 Team 01, while slot 64 closes region 4 and shows R2
  // Team 16.
  EXPECT_EQ(Text(q, QStringLiteral("Region1_Round1_Game1_Team1")), QStringLiteral("R4 Team 01"));
  EXPECT_EQ(q.SlotName(2).trimmed(), QStringLiteral("BYE"));
  EXPECT_EQ(q.SlotName(17).trimmed(), QStringLiteral("R3 Team 01"));
  EXPECT_EQ(q.SlotName(64).trimmed(), QStringLiteral("R2 Team 16"));
  EXPECT_EQ(q.ShortName(16).trimmed(), QStringLiteral("416"));
  EXPECT_EQ(q.TeamSeed(1), 7);
  EXPECT_EQ(q.Int(u"Region1_Round1_Game1_Team1_Wins"), 4);
  EXPECT_EQ(q.Int(u"Region1_Round1_Game8_Team2_Losses"), 16);
  EXPECT_EQ(Text(p.Setup, QStringLiteral("Region1_Location")), QStringLiteral("Site 4"));
  EXPECT_EQ(Text(p.Setup, QStringLiteral("Region2_Date")), QStringLiteral("March 3"));
  // The final four belongs to no region, so its location comes across without the map.
  EXPECT_EQ(Text(p.Setup, QStringLiteral("F4_Location")), QStringLiteral("Final City"));
  EXPECT_EQ(Text(p.Setup, QStringLiteral("Region1")), QStringLiteral("West"));
  EXPECT_EQ(Text(p.Setup, QStringLiteral("Region4")), QStringLiteral("South"));
  EXPECT_EQ(p.Setup.Use65Teams(), QStringLiteral("2")) << "source play-in region 3 lies in pool region 2";
  EXPECT_EQ(q.Team64().trimmed(), QStringLiteral("Early Birds"));
  EXPECT_EQ(q.Team6465Winner(), 65);
  EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 63);
  // Game 1 is between slots 1 and 2. With the bye in slot 2 the upper team wins, which is code 0,
  // while game 2 has no bye and stays unplayed.
  EXPECT_EQ(q.Winner(1), 0) << "the team facing the bye moves on";
  EXPECT_EQ(q.Winner(2), bracket::GAME_NOT_PLAYED);

  EXPECT_EQ(p.Setup.Text(u"PairingsFromTemplate"), QStringLiteral("Y"));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  EXPECT_TRUE(pairingsSources().PairingsLoadDone);
  EXPECT_EQ(pairingsSources().PairingsLoadChoice, QStringLiteral("P"));
  EXPECT_EQ(copies, 1);
  // The map used is saved in the pool's own LoadRegion settings, replacing the straight map from
  // SetUp.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(p.Setup.Int(QStringLiteral("LoadRegion%1").arg(r)), (std::array{4, 3, 1, 2})[r - 1]);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Load Pairings"));
}

// A semifinal result says which side won, 0 for upper and 1 for lower, so it must flip when the
// two regions feeding it change places. The final flips when the two semifinals change places.
// Codes 2 and 3, for not played and a tie, name no side and stay as they are.
TEST_F(PairingsLoadTest, AResultsLoadTurnsTheFinalFourAsTheMapAsks) {
  const struct {
    const char* name;
    std::array<int, 4> map;
    int semi1, semi2, final;  // the source's
    int poolSemi1, poolSemi2, poolFinal;
    bool semi1Swapped, finalSwapped;
  } kCases[] = {
      {"as they stand", {1, 2, 3, 4}, 0, 1, 1, 0, 1, 1, false, false},
      {"regions 1 and 2 exchanged", {2, 1, 3, 4}, 0, 1, 1, 1, 1, 1, true, false},
      {"exchanged, semifinal not played", {2, 1, 3, 4}, 2, 1, 2, 2, 1, 2, true, false},
      {"the halves exchanged", {3, 4, 1, 2}, 0, 1, 1, 1, 0, 0, false, true},
      {"the halves exchanged, a tie", {3, 4, 1, 2}, 0, 1, 3, 1, 0, 3, false, true},
      {"everything turned", {4, 3, 2, 1}, 0, 1, 0, 0, 1, 1, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Names the pool's regions and teams after the source regions they will be filled from.
    // Otherwise the region question or the team comparison would step in before the copy.
    for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QLatin1String(testsupport::kSourceRegions[c.map[r - 1] - 1]));
    for (int slot = 1; slot <= 64; ++slot) {
      // SlotRegion counts from 1 and SlotPosition from 0. Under {2, 1, 3, 4}, slot 17 is region 2
      // at position 0, its source region is 1, and 16 * 0 + 0 + 1 gives source slot 1.
      const int from = 16 * (c.map[bracket::SlotRegion(slot) - 1] - 1) + bracket::SlotPosition(slot) + 1;
      p.Pairings.SetSlotName(slot, source.Pairings.SlotName(from));
    }
    for (int m = 1; m <= 4; ++m) {
      // A first game won by its upper team by a score of the region's own, and a regional
      // final of the region's own (its winner through the games before it).
      testsupport::WinRegion(source.Pairings, m, 2 * m);
      // Comes after WinRegion so that this result stands whatever that call put in the game.
      source.Pairings.SetWinner(bracket::GameNumber(1, m, 1), 0);
      source.Pairings.SetGameScores(bracket::GameNumber(1, m, 1), QString::number(60 + m), QStringLiteral("50"));
    }
    source.Pairings.SetWinner(61, c.semi1);
    source.Pairings.SetWinner(62, c.semi2);
    source.Pairings.SetWinner(63, c.final);
    source.Pairings.SetGameScores(61, QStringLiteral("81"), QStringLiteral("72"));
    source.Pairings.SetGameScores(62, QStringLiteral("66"), QStringLiteral("64"));
    source.Pairings.SetGameScores(63, QStringLiteral("90"), QStringLiteral("88"));
    source.Pairings.SetInt(u"Championship_Points", 151);
    source.Setup.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/18/2013"));
    source.Setup.SetInt(u"ResultsLastGamesPlayed", 36);
    // A leftover value that no side of the game has, so the later check passes only if the load
    // works the spread result out again.
    p.Pairings.SetWinnerSpread(1, 9);

    ASSERT_TRUE(StartPairingsLoad(Results(c.map), Read(), {}));
    const pool::PairingsRecord& q = p.Pairings;
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(q.GameScoreTeam1(bracket::GameNumber(1, r, 1)).trimmed(), QString::number(60 + c.map[r - 1]));
      // A regional result names a position inside its region, so it moves with the region
      // unchanged. Under {2, 1, 3, 4}, pool game 57 takes the 4 of source region 2.
      EXPECT_EQ(q.Winner(56 + r), 2 * c.map[r - 1]);
    }
    EXPECT_EQ(q.Winner(61), c.poolSemi1);
    EXPECT_EQ(q.Winner(62), c.poolSemi2);
    EXPECT_EQ(q.Winner(63), c.poolFinal);
    // Source regions 1 and 2 meet in game 61 and regions 3 and 4 in game 62. The first mapped
    // region therefore tells which source semifinal supplies the pool's first one.
    const bool semi1FromFirst = c.map[0] <= 2;
    const QString semi1Upper = semi1FromFirst ? QStringLiteral("81") : QStringLiteral("66");
    const QString semi1Lower = semi1FromFirst ? QStringLiteral("72") : QStringLiteral("64");
    // Scores must turn together with the result, or the winner would be shown with the loser's
    // score. With {4, 3, 2, 1} the source's 66 to 64 becomes 64 to 66.
    EXPECT_EQ(q.GameScoreTeam1(61).trimmed(), c.semi1Swapped ? semi1Lower : semi1Upper);
    EXPECT_EQ(q.GameScoreTeam1(63).trimmed(), c.finalSwapped ? QStringLiteral("88") : QStringLiteral("90"));
    EXPECT_EQ(q.Int(u"Championship_Points"), 151);
    EXPECT_EQ(p.Setup.Text(u"ResultsLastUpdateDate").trimmed(), QStringLiteral("3/18/2013"));
    EXPECT_EQ(p.Setup.Int(u"ResultsLastGamesPlayed"), 36);
    EXPECT_EQ(q.WinnerSpread(1), q.Winner(1)) << "results against the spread follow the scores";
    EXPECT_EQ(pairingsSources().PairingsLoadChoice, QStringLiteral("R"));
  }
}

TEST_F(PairingsLoadTest, ChecksBeforeALoadStopItWithTheirTexts) {
  const QString advice =
      QStringLiteral("If the regions are not correctly matched up you will end up with invalid game results.  Each "
                     "region should be matched with the same region from the bracket file (eg. West <===> West, South "
                     "<===> South, etc.)");
  // Each request is built to break one rule: no piece ticked, or source region 2 used for both
  // pool regions 1 and 2. The second ticks the seeds so that it gets past the first check.
  PairingsLoadRequest nothing = Pairings({1, 2, 3, 4});
  nothing.Pieces.fill(false);
  PairingsLoadRequest byLists = Pairings({2, 2, 3, 4});
  byLists.Pieces.fill(false);
  byLists.Pieces[PIECE_SEEDS] = true;
  const struct {
    const char* name;
    PairingsLoadRequest request;
    QString prompt;
  } kCases[] = {
      {"nothing ticked", nothing, QStringLiteral("You have not selected any information to be loaded.")},
      {"a region taken twice", byLists, QStringLiteral("Regions must be paired up to a unique region from the pairings file.")},
      {"regions that do not meet in the finals", Results({1, 3, 2, 4}),
       QStringLiteral("You have made invalid region assignments because you have mixed regions that do not meet in the "
                      "finals.  You have matched the following regions: ") +
           core::kCrLf + core::kCrLf + QStringLiteral("North <===> North") + core::kCrLf + QStringLiteral("South <===> East") + core::kCrLf +
           QStringLiteral("East <===> South") + core::kCrLf + QStringLiteral("West <===> West") + core::kCrLf + core::kCrLf + advice},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    const QByteArray before = Snapshot();
    EXPECT_FALSE(StartPairingsLoad(c.request, Read(), {}));
    // Comparing the whole list shows that a single message appeared, so the first failed check
    // ends the attempt with no further question.
    EXPECT_EQ(answerer().Prompts(), QStringList{c.prompt});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(pairingsSources().PairingsLoadDone);
  }

  // A list showing "N/A" is left out of the test.
  source.Setup.SetText(u"Region2", QStringLiteral("N/A"));
  answerer().Clear();
  // The request refused above now goes through, because the source region it uses twice is the one
  // named N/A.
  EXPECT_TRUE(StartPairingsLoad(byLists, Read(), {}));

  // Region names that differ ask first; No stops.
  SetUp();
  // The map is straight and valid here, so a difference in name alone raises the question. That
  // makes it a warning the manager can override, unlike the checks above.
  p.Setup.SetText(u"Region2", QStringLiteral("Southwest"));
  answerer().Clear();
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_FALSE(StartPairingsLoad(Results({1, 2, 3, 4}), Read(), {}));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Load Results"));
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("It appears that you have not made the correct region assignments.  You have matched the "
                           "following region: ") +
                core::kCrLf + core::kCrLf + QStringLiteral("North <===> North") + core::kCrLf + QStringLiteral("Southwest <===> South") +
                core::kCrLf + QStringLiteral("East <===> East") + core::kCrLf + QStringLiteral("West <===> West") + core::kCrLf + core::kCrLf +
                advice + core::kCrLf + core::kCrLf + QStringLiteral("Are you sure you want proceed to anyway?"));
}

TEST_F(PairingsLoadTest, LongNamesAreRefusedOnceResultsExistExceptForThePlayInTemplate) {
  const QString replace =
      QStringLiteral("Team names have been found in your pool's pairings information.  If you load the pairings file "
                     "these team names will be replaced with the team names in the pairings file.");
  // One recorded result is enough to block new team names, even with code 0, which means the upper
  // team won.
  p.Pairings.SetWinner(1, 0);
  PairingsLoadRequest seedsOnly = Pairings({1, 2, 3, 4});
  seedsOnly.Pieces.fill(false);
  seedsOnly.Pieces[PIECE_SEEDS] = true;
  source.Pairings.SetTeamSeed(1, 12);

  EXPECT_FALSE(StartPairingsLoad(Pairings({1, 2, 3, 4}), Read(), {}));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral(
                                      "You have already recorded game results and/or player/default picks into the "
                                      "pool so you cannot load new pairings information.")});
  answerer().Clear();
  // The block is on the long names and not on pairings loads as such. Seeds alone go in with the
  // result still there, and without a question because no name is replaced.
  EXPECT_TRUE(StartPairingsLoad(seedsOnly, Read(), {}));
  EXPECT_EQ(p.Pairings.TeamSeed(1), 12);
  EXPECT_TRUE(answerer().Boxes().empty());

  // The play-in template asks, naming the play-in games, and leaves the results alone.
  SetUp();
  p.Setup.SetInt(u"TemplateType", 1);
  // The lower team is recorded as winner while the source puts a bye in slot 2. Moving the upper
  // team on would overwrite this 1 with 0, so its survival shows that step was left out.
  p.Pairings.SetWinner(1, 1);
  source.Pairings.SetSlotName(2, QStringLiteral("BYE"));
  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_TRUE(StartPairingsLoad(Pairings({1, 2, 3, 4}), Read(), {}));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Load Pairings"));
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            replace +
                QStringLiteral("  This should only be done if you are just updating the pairings to reflect the "
                               "winners of the play-in games.") +
                core::kCrLf + core::kCrLf + QStringLiteral("Continue anyway?"));
  EXPECT_EQ(p.Pairings.Winner(1), 1) << "no bye advance";
  EXPECT_EQ(p.Pairings.SlotName(2).trimmed(), QStringLiteral("BYE"));
}

TEST_F(PairingsLoadTest, TheTeamComparisonListsOnlyRealMismatches) {
  const std::array<int, 4> same{1, 2, 3, 4};
  // Each side takes 25 characters, a five-character seed part and a name padded or cut to 20, with
  // a five-character arrow between them, 55 in all. A seed of 0 leaves its part blank.
  EXPECT_EQ(MatchupLine(12, QStringLiteral("Local Heroes"), 0, QStringLiteral("A Name Much Longer Than Twenty")),
            QStringLiteral("(12) Local Heroes        <--->     A Name Much Longer T"));
  EXPECT_EQ(MatchupLine(1, QStringLiteral("X"), 16, QStringLiteral("Y")).size(), 55);
  const QString dashes(20, QLatin1Char('-'));
  // Both heading rows are 55 wide like the team lines, and the file column starts after 30
  // characters in each: 11 + 19 in the first row, 20 + 10 in the second.
  EXPECT_EQ(MatchupHeading(), (QStringList{QStringLiteral("Your Pool: ") + QString(19, QLatin1Char(' ')) +
                                               QStringLiteral("Load File: ") + QString(14, QLatin1Char(' ')),
                                           dashes + QString(10, QLatin1Char(' ')) + dashes + QString(5, QLatin1Char(' '))}));

  const QString first = QStringLiteral("R1 Team 01");
  // A slash on either side, or the file naming the pool's Team65, excuses a different name, since
  // the slot may stand for a play-in game. A different seed counts even when the names agree, and
  // a different name counts even when the seeds agree or the pool has none.
  const struct {
    const char* name;
    QString poolName;
    QString fileName;
    int poolSeed;
    bool mismatch;
  } kCases[] = {
      {"letter case and blanks", QStringLiteral("  r1 TEAM 01 "), first, 1, false},
      {"a slash on the pool side", QStringLiteral("ABC/XYZ"), first, 1, false},
      {"a slash on the file side", first, QStringLiteral("ABC/XYZ"), 1, false},
      {"the file names the play-in team", QStringLiteral("Somebody"), QStringLiteral("Play In Winner"), 1, false},
      {"another seed", first, first, 5, true},
      {"another name, no seed", QStringLiteral("Somebody"), first, 0, true},
      {"another name, same seed", QStringLiteral("Somebody"), first, 1, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    p.Pairings.SetText(u"Team65", QStringLiteral("Play In Winner"));
    p.Pairings.SetSlotName(1, c.poolName);
    p.Pairings.SetTeamSeed(1, c.poolSeed);
    source.Pairings.SetSlotName(1, c.fileName);
    const QStringList lines = CompareSourceTeams(p, Read(), same, setup::templateRecord());
    // The heading appears only along with at least one mismatch. Teams that agree give an empty
    // list, not a bare heading.
    EXPECT_EQ(lines, c.mismatch ? MatchupHeading() << MatchupLine(c.poolSeed, p.Pairings.SlotName(1), 1,
                                                                  source.Pairings.SlotName(1))
                                : QStringList{});
  }
}

TEST_F(PairingsLoadTest, MismatchesGoToVerifyMatchupsOrStopAScheduledRun) {
  // One wrong name makes one mismatch. The differing results for game 1, 16 in the pool and 0 in
  // the source, then tell whether the copy took place.
  p.Pairings.SetSlotName(5, QStringLiteral("Impostors"));
  p.Pairings.SetWinner(1, 16);
  source.Pairings.SetWinner(1, 0);
  QStringList shown;
  PairingsLoadViews views;
  bool answer = false;
  // Captures answer by reference, so the same view can refuse the first load and accept the
  // second.
  views.VerifyMatchups = [&](const QStringList& lines) {
    shown = lines;
    return answer;
  };
  EXPECT_FALSE(StartPairingsLoad(Results({1, 2, 3, 4}), Read(), views));
  // Two heading rows and one line for slot 5.
  EXPECT_EQ(shown.size(), 3);
  EXPECT_EQ(p.Pairings.Winner(1), 16);
  answer = true;
  EXPECT_TRUE(StartPairingsLoad(Results({1, 2, 3, 4}), Read(), views));
  EXPECT_EQ(p.Pairings.Winner(1), 0);

  for (const int mode : {core::RUN_SCHEDULE_SILENT, core::RUN_SCHEDULE_WATCH, core::RUN_SCHEDULE_TEST}) {
    SCOPED_TRACE(mode);
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // Starts each mode with no log, so that the count of one below covers this run alone.
    QFile::remove(core::ScheduleLogPath());
    // The accepted load above left 0 here and set the done flag. Both are put back so that a load
    // in this mode would show.
    p.Pairings.SetWinner(1, 16);
    pairingsSources().PairingsLoadDone = false;
    core::state().RunMode = mode;
    shown.clear();
    // The view would still answer yes at this point, so the refusal comes from the run mode and
    // not from the answer.
    EXPECT_FALSE(StartPairingsLoad(Results({1, 2, 3, 4}), Read(), views));
    EXPECT_TRUE(shown.isEmpty()) << "Verify Matchups only asks a manager who is there";
    EXPECT_EQ(p.Pairings.Winner(1), 16);
    EXPECT_FALSE(pairingsSources().PairingsLoadDone);
    const QString log = QString::fromLatin1(testsupport::ReadBytes(core::ScheduleLogPath()));
    EXPECT_EQ(log.count(QStringLiteral("Teams do not appear to match up between your file and the template file you "
                                       "are trying to load.")),
              1);
  }
}

TEST_F(PairingsLoadTest, AFailingStepLeavesThePoolAsItWas) {
  p.PlayerCount = 1;
  p.Players.PlayersPicks.Reset(2);
  // Gives the player a full row of unmade picks, using each game's own not-played code, so the
  // snapshot has picks to compare.
  for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(1, game) = static_cast<qint16>(bracket::NotPlayedCode(game));
  const QByteArray before = Snapshot();

  // A step that fails after three others passed.
  std::vector<PairingsCopyStep> steps = StandardCopySteps();
  // The steps are indexed by piece, so this replaces the records step and leaves the others as
  // they are.
  steps[PIECE_RECORDS].Run = [](const PairingsSourceRecords&, const std::array<int, 4>&, pool::State&) {
    return core::Status::Error(57, QStringLiteral("Device I/O error"));
  };
  // Source region 1 goes to pool region 3, so this bye would land in slot 34 and decide game 17.
  // The snapshot would show it if a bye were settled before the steps had all passed.
  source.Pairings.SetSlotName(2, QStringLiteral("BYE"));
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_FALSE(StartPairingsLoad(Pairings({4, 3, 1, 2}), Read(), {}, steps));
  // The first prompt is the question about team names, so the error is the last one. It joins the
  // step's own text with the status number and message.
  EXPECT_EQ(answerer().Prompts().last(),
            QStringLiteral("An error has occurred trying to load the records.\n\nError: 57/Device I/O error"));
  // The steps that passed had new names and other pieces to copy, yet none of it is in the pool.
  // Their work must reach the pool only once the last step has succeeded.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(pairingsSources().PairingsLoadDone);
  EXPECT_EQ(pairingsSources().PairingsLoadChoice, QString());
  EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
}

// Each case puts one bad value in the source and expects the message of the step that handles it.
// Limits lie close by: a final result of 3 is a tie and loads, while 4 fails; a play-in winner of
// 65 loads, while 63 fails.
TEST_F(PairingsLoadTest, ValuesOutOfRangeFailTheirStep) {
  const struct {
    const char* name;
    // Plain function pointers are enough because the lambdas capture nothing. Each receives both
    // source records and changes the one it needs.
    void (*spoil)(pool::SetupRecord&, pool::PairingsRecord&);
    bool results;
    const char* message;
  } kCases[] = {
      {"200 teams playing", [](pool::SetupRecord& s, pool::PairingsRecord&) { s.SetInt(u"NumberOfTeamsPlaying", 200); },
       false, "An error has occurred trying to load the pairings."},
      {"one team playing", [](pool::SetupRecord& s, pool::PairingsRecord&) { s.SetInt(u"NumberOfTeamsPlaying", 1); },
       false, "An error has occurred trying to load the pairings."},
      {"play-in region 7", [](pool::SetupRecord& s, pool::PairingsRecord&) { s.SetText(u"Use65Teams", QStringLiteral("7")); },
       false, "An error has occurred trying to load the Seed #64/#65 information."},
      {"play-in winner 63", [](pool::SetupRecord&, pool::PairingsRecord& q) { q.SetInt(u"Team6465Winner", 63); }, false,
       "An error has occurred trying to load the Seed #64/#65 information."},
      {"seed 120", [](pool::SetupRecord&, pool::PairingsRecord& q) { q.SetTeamSeed(40, 120); }, false,
       "An error has occurred trying to load the pairings seeds."},
      {"regional result 18", [](pool::SetupRecord&, pool::PairingsRecord& q) { q.SetWinner(12, 18); }, true,
       "An error has occurred trying to load the results."},
      {"final result 4", [](pool::SetupRecord&, pool::PairingsRecord& q) { q.SetWinner(63, 4); }, true,
       "An error has occurred trying to load the results."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Also reshapes the source, on which the loop depends: a bad value left from an earlier case
    // could fail first and give the wrong message.
    SetUp();
    c.spoil(source.Setup, source.Pairings);
    const QByteArray before = Snapshot();
    answerer().Clear();
    // A pairings load asks about replacing the team names before any step runs, so it needs a Yes
    // to get as far as the bad value. A results load asks nothing here.
    if (!c.results) answerer().ExpectQuestion(core::IDYES);
    EXPECT_FALSE(StartPairingsLoad(c.results ? Results({1, 2, 3, 4}) : Pairings({1, 2, 3, 4}), Read(), {}));
    ASSERT_FALSE(answerer().Boxes().empty());
    EXPECT_TRUE(answerer().Prompts().last().startsWith(QLatin1String(c.message) + QStringLiteral("\n\nError: 380/")))
        << answerer().Prompts().last().toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(pairingsSources().PairingsLoadDone);
  }

  // A source too short for its records fails the first step it reaches.
  SetUp();
  const QString path = dir.file(QStringLiteral("short.bkb"));
  ASSERT_TRUE(testsupport::WriteSourceFile(path, source.Setup, source.Pairings));
  // The cut falls inside the pairings record, which starts at byte 20001, and leaves the setup
  // record whole. Read cannot be used because the file must be shortened between writing and
  // reading.
  QFile::resize(path, 25000);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const PairingsSourceRecords cut = ReadPairingsSourceRecords(file);
  EXPECT_TRUE(cut.SetupRead);
  answerer().Clear();
  PairingsLoadRequest seeds = Pairings({1, 2, 3, 4});
  seeds.Pieces.fill(false);
  seeds.Pieces[PIECE_SEEDS] = true;
  // The seeds take bytes 22291 to 22418, ahead of the cut, and still the step fails. A pairings
  // record that is not complete is refused as a whole, with error 62 in place of the 380 given for
  // bad values.
  EXPECT_FALSE(StartPairingsLoad(seeds, cut, {}));
  EXPECT_TRUE(answerer().Prompts().last().startsWith(
      QStringLiteral("An error has occurred trying to load the pairings seeds.\n\nError: 62/")));
}

TEST_F(PairingsLoadTest, TheOfferFollowsTheStarterTheTemplateAndTheSource) {
  setup::TemplateRecord t;
  // The two download settings differ so that their effect can be told apart. Kinds P and R follow
  // them, while L offers pairings in spite of the N.
  t.PairingsDownload = QStringLiteral("N");
  t.ResultsDownload = QStringLiteral("Y");
  // Overrides the pool's own ticked LoadRecords: a source without team records makes that piece
  // unavailable and unticked.
  source.Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
  p.Setup.SetInt(u"LoadRegion1", 3);
  p.Setup.SetInt(u"LoadRegion3", 9);  // not a region: its own place
  const struct {
    const char* kind;
    bool pairings, results, resultsChosen;
  } kCases[] = {{"L", true, true, false}, {"P", false, true, false}, {"R", false, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    const PairingsLoadOffer offer = OfferPairingsLoad(p, source.Setup, QLatin1String(c.kind), t);
    EXPECT_EQ(offer.PairingsEnabled, c.pairings);
    EXPECT_EQ(offer.ResultsEnabled, c.results);
    EXPECT_EQ(offer.Request.Results, c.resultsChosen);
    EXPECT_FALSE(offer.RecordsAvailable);
    EXPECT_FALSE(offer.Request.Pieces[PIECE_RECORDS]);
    EXPECT_FALSE(offer.Request.Pieces[PIECE_PLAY_IN]) << "no play-in game in this template";
    EXPECT_TRUE(offer.Request.Pieces[PIECE_SEEDS]);
    // The saved 3 is kept for region 1 and the 9 gives way to region 3's own number, so source
    // region 3 appears twice. The offer lets that stand, because uniqueness is checked when a load
    // starts.
    EXPECT_EQ(offer.Request.Map, (std::array<int, 4>{3, 2, 3, 4}));
    // The source's region names are listed in the source's own order, whatever the map says, so
    // index 3 is region 4.
    EXPECT_EQ(offer.SourceRegions[3].trimmed(), QStringLiteral("West"));
  }
}

}  // namespace
