// A player's pick sheet: the header from the player's record, the picked names, the marks
// of decided games (colour and strike markup), confidence and game points.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "pool/playertable.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "tests/support/poolshapes.h"
#include "tests/support/reportfixture.h"
#include "scoring/state.h"

namespace {

using reporttest::ReportTest;

const QString kStrike = QStringLiteral("<strike>");

// A test fills the pool, calls Prepare and then builds one player's sheet. The results are read
// from the shared run state, so a second build replaces the first and a reference taken earlier
// shows the new sheet.
class PlayerSheetTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // All the header options start switched off; a test turns on the elements it needs.
    for (int element = 1; element <= 40; ++element) pool().Report.SetInt(u"Report6Fields", 0, element);
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
  }
  // The report code, medium and output mode are set before the run is started, because the start
  // works from them. Any change of medium therefore needs another Prepare before the next sheet is
  // built.
  void Prepare(bool paper = false, const char* code = "PP") {
    run().ReportCode = QString::fromLatin1(code);
    run().PaperMode = paper;
    run().ReportOutputMode = paper ? reports::OUTPUT_PRINT : reports::OUTPUT_BROWSER;
    reports::StartPickSheetRun();
  }
  // Every pick the upper team of its game, as the results of poolshapes.h.
  int AddUpperPicker(const QString& id) {
    const int row = AddPlayer(id);
    for (int g = 1; g <= 63; ++g) pool().Players.PlayersPicks(row, g) = static_cast<qint16>(reporttest::UpperWinner(g));
    return row;
  }
  // Replaces the configured colours by single letters the table below can name. Call it after
  // Prepare, so that the start of the run does not overwrite them.
  void StatusColours() {
    reports::State& r = run();
    r.PickColorCorrect = QStringLiteral("C");
    r.PickColorWrong = QStringLiteral("W");
    r.PickColorNotPlayed = QStringLiteral("N");
    r.PickColorTie = QStringLiteral("T");
  }
};

TEST_F(PlayerSheetTest, MarksTable) {
  // Feeding games' marks the later games read: game 1 wrong, 2 correct; 33 wrong, 34
  // correct; 49 wrong, 50 correct; 57 wrong, 58 correct; 59 not played (its scores
  // awaited), 60 correct.
  const struct Feed {
    // A later game takes its mark partly from the colour of the game its pick came through, so
    // these colours are planted instead of being computed.
    int game;
    const char* colour;
  } kFeeds[] = {{1, "W"}, {2, "C"}, {33, "W"}, {34, "C"}, {49, "W"}, {50, "C"},
                {57, "W"}, {58, "C"}, {59, "N"}, {60, "C"}, {61, "W"}, {62, "C"}};
  const struct Case {
    const char* name;
    // Up to game 60 result 16 means not played, 17 a tie, and pick 16 no pick. In games 61 to 63 a
    // result or pick of 0 or 1 is a side, result 2 is not played and 3 a tie, with 17 read as a
    // tie as well.
    int game, result, pick;
    const char* action;  // TieGameAction
    // With carry on, a pick in an open game is wrong at once if the game it came through is marked
    // wrong. The position tells which game that is: in game 33 positions 0 and 1 come from game 1
    // and position 2 from game 2; in game 49 position 3 comes from 33 and 4 from 34; in game 57
    // position 7 comes from 49 and 8 from 50.
    bool carry, strike;
    int straight;  // games 61..63: the recorded straight result, which the marks do not read
    const char* colour;
    // A strike needs a wrong mark and the strikeout option. Up to game 60 a missing pick is marked
    // wrong but not struck, as there is no name to strike; in the semifinal case with no pick the
    // strike is still written.
    bool struck;
  } kCases[] = {
      {"correct", 5, 3, 3, "P", true, true, 0, "C", false},
      {"wrong, struck", 5, 3, 4, "P", true, true, 0, "W", true},
      {"wrong, no strikeout", 5, 3, 4, "P", true, false, 0, "W", false},
      {"missing pick in a decided game", 5, 3, 16, "P", true, true, 0, "W", false},
      {"not played", 5, 16, 3, "P", true, true, 0, "N", false},
      {"tie, W", 5, 17, 3, "W", true, true, 0, "C", false},
      {"tie, P", 5, 17, 3, "P", true, true, 0, "T", false},
      {"tie, L", 5, 17, 3, "L", true, true, 0, "W", true},
      {"tie, L without a pick", 5, 17, 16, "L", true, true, 0, "W", false},
      {"tie, unknown action", 5, 17, 3, "X", true, true, 0, "", false},
      {"game 33 position 1 from game 1", 33, 16, 1, "P", true, true, 0, "W", true},
      {"game 33 position 0, no strikeout", 33, 16, 0, "P", true, false, 0, "W", false},
      {"game 33 position 2 from game 2", 33, 16, 2, "P", true, true, 0, "N", false},
      {"game 33 without carry-forward", 33, 16, 1, "P", false, true, 0, "N", false},
      {"game 33 no pick", 33, 16, 16, "P", true, true, 0, "N", false},
      {"game 49 position 3 from game 33", 49, 16, 3, "P", true, true, 0, "W", true},
      {"game 49 position 4 from game 34", 49, 16, 4, "P", true, true, 0, "N", false},
      {"game 57 position 7 from game 49", 57, 16, 7, "P", true, true, 0, "W", true},
      {"game 57 position 8 from game 50", 57, 16, 8, "P", true, true, 0, "N", false},
      {"semifinal not played, side 0 from 57", 61, 2, 0, "P", true, true, 2, "W", true},
      {"semifinal not played, side 1 from 58", 61, 2, 1, "P", true, true, 2, "N", false},
      {"semifinal not played, carry off", 61, 2, 0, "P", false, true, 2, "N", false},
      {"semifinal tie", 61, 3, 0, "W", true, true, 3, "W", true},
      {"semifinal tie, side 1", 61, 3, 1, "W", false, true, 3, "T", false},
      {"semifinal stored 17 reads as a tie", 61, 17, 1, "W", false, true, 17, "T", false},
      {"semifinal correct side, feeder right", 61, 1, 1, "P", true, true, 1, "C", false},
      {"semifinal correct side, feeder wrong", 61, 0, 0, "P", true, true, 0, "W", true},
      {"semifinal wrong side", 61, 1, 0, "P", true, true, 1, "W", true},
      {"semifinal wrong side, no pick, struck", 61, 1, 16, "P", true, true, 1, "W", true},
      // Marked by the result they are judged on, as the standings count them.
      {"semifinal pushed against the spread", 62, 17, 0, "P", true, true, 0, "T", false},
      {"semifinal awaiting its scores", 61, 2, 1, "P", true, true, 1, "N", false},
      {"final awaiting its scores", 63, 2, 0, "P", false, true, 0, "N", false},
      {"semifinal won, its regional final awaiting scores", 62, 0, 0, "P", true, true, 0, "N", false},
      {"semifinal lost, its regional final awaiting scores", 62, 1, 0, "P", true, true, 1, "W", true},
      {"final, side 1 from a correct 62", 63, 1, 1, "P", true, true, 1, "C", false},
      {"final, side 0 from a wrong 61", 63, 0, 0, "P", true, false, 0, "W", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Prepare();
    StatusColours();
    reports::State& r = run();
    // The colours live in the shared run state, so those of the previous case are wiped before the
    // feeding games are set.
    for (QString& colour : r.PickSheetColors) colour.clear();
    for (const Feed& f : kFeeds) r.PickSheetColors[f.game] = QString::fromLatin1(f.colour);
    // Games 33, 49, 57, 61 and 62 are both feeders and tested games. Without this the planted
    // colour could pass for the result, above all in a case that expects no colour.
    r.PickSheetColors[c.game].clear();
    r.PickSheetCellPrefix[c.game].clear();
    r.PickSheetCellSuffix[c.game].clear();
    pool().Setup.SetText(u"TieGameAction", QString::fromLatin1(c.action));
    pool().Report.SetText(u"Strikeout", c.strike ? QStringLiteral("Y") : QStringLiteral("N"));
    // Carry-forward is an application setting, while the tie action and the strikeout belong to
    // the pool, so it is stored in another place than its neighbours.
    core::AppSettings().SetValue(QStringLiteral("Carry Forward Wrong Picks"), c.carry ? QStringLiteral("Y") : QStringLiteral("N"));
    // The stored winner differs from the passed result in some cases, such as game 62 with result
    // 17 and stored 0. The expected tie colour shows that the mark follows the argument.
    if (c.game >= 61) pool().Pairings.SetWinner(c.game, c.straight);
    reports::SetPickMark(c.result, c.pick, c.game);
    EXPECT_EQ(r.PickSheetColors[c.game], QString::fromLatin1(c.colour));
    EXPECT_EQ(r.PickSheetCellPrefix[c.game], c.struck ? kStrike : QString());
    EXPECT_EQ(r.PickSheetCellSuffix[c.game], c.struck ? QStringLiteral("</strike>") : QString());
  }
}

TEST_F(PlayerSheetTest, SheetOfAPlayerAfterRoundOne) {
  reporttest::DecideThrough(pool(), 32);
  const int row = AddUpperPicker(QStringLiteral("Pat"));
  // Picks count from 0 and team names from 1, so pick 3 is Team04, the lower team of game 2. The
  // results favour the upper team, which makes it a loser.
  pool().Players.PlayersPicks(row, 2) = 3;   // a loser of round 1, picked again in game 33
  pool().Players.PlayersPicks(row, 33) = 3;
  pool().Players.PlayersPicks(row, 4) = 16;  // no pick
  core::AppSettings().SetValue(QStringLiteral("Carry Forward Wrong Picks"), QStringLiteral("Y"));
  pool().Report.SetText(u"Strikeout", QStringLiteral("Y"));
  Prepare();
  reports::BuildPlayerPickSheet(row - 1);
  const reports::State& r = run();
  EXPECT_EQ(r.PickSheetTeams[1], QStringLiteral("Team01"));
  EXPECT_EQ(r.PickSheetTeams[2], QStringLiteral("Team04"));
  // A missing pick becomes a non-breaking space on a page, so that the cell is not empty; the
  // paper sheet further down gets an empty string.
  EXPECT_EQ(r.PickSheetTeams[4], QStringLiteral("&nbsp;"));
  EXPECT_EQ(r.PickSheetTeams[61], QStringLiteral("Team01"));
  EXPECT_EQ(r.PickSheetColors[1], r.PickColorCorrect);
  EXPECT_EQ(r.PickSheetColors[2], r.PickColorWrong);
  EXPECT_EQ(r.PickSheetCellPrefix[2], kStrike);
  // The game is decided, so no pick counts as wrong, but the prefix below stays empty since there
  // is nothing to strike.
  EXPECT_EQ(r.PickSheetColors[4], r.PickColorWrong);
  EXPECT_EQ(r.PickSheetCellPrefix[4], QString());
  EXPECT_EQ(r.PickSheetColors[33], r.PickColorWrong) << "its team already lost game 2";
  EXPECT_EQ(r.PickSheetCellPrefix[33], kStrike);
  // Game 34 is open and its pick comes from games that were picked correctly, so nothing wrong is
  // carried into it.
  EXPECT_EQ(r.PickSheetColors[34], r.PickColorNotPlayed);
  // Game 49's pick comes through game 33, now marked wrong, and so on to the final.
  EXPECT_EQ(r.PickSheetColors[49], r.PickColorWrong);
  EXPECT_EQ(r.PickSheetColors[63], r.PickColorWrong);
  // The wrong mark runs down one line of games, 2, 33, 49 and on to 63. Game 62 is on the other
  // side of the final and must stay untouched.
  EXPECT_EQ(r.PickSheetColors[62], r.PickColorNotPlayed);
  // The checks above compare with colour variables, and would prove nothing if the two colours
  // were the same.
  EXPECT_NE(r.PickColorCorrect, r.PickColorWrong);
  EXPECT_EQ(r.SheetTieBreakerText, QStringLiteral("0"));
  EXPECT_EQ(r.SheetIdLabel, QString());

  // On paper the colours are numbers and the same picks are marked alike.
  Prepare(true);
  reports::BuildPlayerPickSheet(row - 1);
  // toInt reports through this flag whether the whole text is a number, which is what the paper
  // colours must be.
  bool number = false;
  r.PickColorWrong.toInt(&number);
  EXPECT_TRUE(number) << r.PickColorWrong.toStdString();
  EXPECT_EQ(r.PickSheetColors[33], r.PickColorWrong);
  EXPECT_EQ(r.PickSheetTeams[4], QString());
}

TEST_F(PlayerSheetTest, HeaderFieldsAndMailLinks) {
  // The ID holds a quote and a closing bracket, which would end the link attribute early if it
  // were written as it is.
  const int row = AddPlayer(QStringLiteral("x\"><script>"));
  pool().Players.PlayersInfo2.Set(row, QStringLiteral("pat@example.com"));
  pool().Players.PlayersInfo4.Set(row, QStringLiteral("Y"));
  // Element 4 is left out on purpose. Info n is switched by element n + 1, so info 3 is the field
  // that must come out with neither label nor value.
  for (int element : {1, 2, 3, 5, 6, 7, 10}) pool().Report.SetInt(u"Report6Fields", 1, element);
  const struct Case {
    const char* name;
    // Route 0 puts the mail link on the ID and route 2 on the second info field. On paper neither
    // becomes a link.
    int route;
    bool paper;
    QString idOpen, info2;
  } kCases[] = {
      {"ID route on a page", 0, false, "<a href=\"mailto:x&quot;&gt;&lt;script&gt;\">", "pat@example.com"},
      {"info 2 route on a page", 2, false, "", "<a href=\"mailto:pat@example.com\">pat@example.com</a>"},
      {"info 2 route on paper", 2, true, "", "pat@example.com"},
      {"ID route on paper", 0, true, "", "pat@example.com"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Setup.SetInt(u"RouteUsing", c.route);
    Prepare(c.paper);
    reports::BuildPlayerPickSheet(row - 1);
    const reports::State& r = run();
    EXPECT_EQ(r.SheetIdLabel.trimmed(), QStringLiteral("Name Last,First"));
    // The ID is escaped in its visible text as well as in the address; paper takes it unchanged.
    EXPECT_EQ(r.SheetIdValue, c.paper ? QStringLiteral("x\"><script>") : QStringLiteral("x&quot;&gt;&lt;script&gt;"));
    EXPECT_EQ(r.SheetIdLinkOpen, c.idOpen);
    EXPECT_EQ(r.SheetIdLinkClose, c.idOpen.isEmpty() ? QString() : QStringLiteral("</a>"));
    // Info 1 is switched on but has no value, so a page gets a non-breaking space and paper an
    // empty string. A field that is switched off, such as info 3, is empty on both.
    EXPECT_EQ(r.SheetInfoValues[1], c.paper ? QString() : QStringLiteral("&nbsp;"));
    EXPECT_EQ(r.SheetInfoValues[2], c.info2);
    EXPECT_EQ(r.SheetInfoLabels[3], QString());
    EXPECT_EQ(r.SheetInfoValues[3], QString());
    EXPECT_EQ(r.SheetInfoValues[4], QStringLiteral("Y"));
    EXPECT_EQ(r.SheetInfoLabels[5].trimmed(), QStringLiteral("(Not used)"));
    EXPECT_EQ(r.SheetInstructions[1].trimmed(), QStringLiteral("Return to me when done"));
    EXPECT_TRUE(r.SheetShowComments);
  }
}

TEST_F(PlayerSheetTest, EscapedNamesOnAPagePlainOnPaper) {
  pool().Pairings.SetSlotName(1, QStringLiteral("A&M <i>"));
  reporttest::DecideThrough(pool(), 1);
  const int row = AddUpperPicker(QStringLiteral("Pat"));
  Prepare();
  reports::BuildPlayerPickSheet(row - 1);
  EXPECT_EQ(run().PickSheetTeams[1], QStringLiteral("A&amp;M &lt;i&gt;"));
  // Every pick is the upper team, so the same name runs through to the final and must be escaped
  // once there too, not a second time on the way.
  EXPECT_EQ(run().PickSheetTeams[63], QStringLiteral("A&amp;M &lt;i&gt;"));
  // The full name, with its seed in front, stays unescaped even in a page run; only the sheet's
  // own texts are escaped, so code that writes a full name to a page has to do that itself.
  EXPECT_EQ(run().TeamFullNames[1], QStringLiteral("(1) A&M <i>"));
  Prepare(true);
  reports::BuildPlayerPickSheet(row - 1);
  EXPECT_EQ(run().PickSheetTeams[1], QStringLiteral("A&M <i>"));
}

TEST_F(PlayerSheetTest, ConfidenceTieBreakerAndGamePoints) {
  reporttest::DecideThrough(pool(), 32);
  pool().Setup.SetInt(u"First_Round_Points", 2);
  pool().Setup.SetText(u"SeedScoring", QStringLiteral("Y"));
  pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  // This player takes the first row, so Pat is on row 2 and a sheet built from the wrong row would
  // show.
  const int other = AddUpperPicker(QStringLiteral("Lee"));
  const int row = AddUpperPicker(QStringLiteral("Pat"));
  pool().Players.PlayersPicks(row, 2) = 3;
  // Gives each first-round game its own value: game 1 gets 32, game 2 gets 31 and game 32 gets 1.
  // A shifted index therefore fails on every game.
  for (int c = 1; c <= 32; ++c) pool::SetConfidencePoints(pool(), QStringLiteral("ARRAY"), c, 33 - c, row);
  pool().Players.PlayersTieBreaker[row] = 150;
  // Element 11 switches on the points printed beside each game; the last part of the test turns it
  // off again.
  pool().Report.SetInt(u"Report6Fields", 1, 11);
  scoring::state().StandingsTable.resize(3);
  // A marker value: scoring a single player for his sheet uses the shared scoring state, and the
  // standings already there must come through unchanged.
  scoring::state().StandingsTable[1].StandingsTotalPoints = 77;
  const auto before = scoring::state().StandingsTable;
  (void)other;

  Prepare();
  reports::BuildPlayerPickSheet(row - 1);
  const reports::State& r = run();
  const scoring::State& s = scoring::state();
  for (int c = 1; c <= 32; ++c) EXPECT_EQ(r.PickSheetConfidence[c], QString::number(33 - c)) << c;
  // Confidence was given for games 1 to 32 only, so game 33 has no text.
  EXPECT_EQ(r.PickSheetConfidence[33], QString());
  EXPECT_EQ(r.SheetTieBreakerText, QStringLiteral("0")) << "no total-points tie breaker";
  EXPECT_EQ(s.SummaryStandardPoints[1], 2);
  // The text lists the standard, seed and confidence points in that order, starting here with the
  // 2 set for the first round. A wrong or open game gets no text, not a row of zeros.
  EXPECT_EQ(r.PickSheetGamePoints[1], QStringLiteral(" (2, %1, %2)").arg(s.SummarySeedPoints[1]).arg(s.SummaryConfidencePoints[1]));
  EXPECT_EQ(r.PickSheetGamePoints[2], QString()) << "wrong pick";
  EXPECT_EQ(r.PickSheetGamePoints[33], QString()) << "not played";
  ASSERT_EQ(s.StandingsTable.size(), before.size());
  EXPECT_EQ(s.StandingsTable[1].StandingsTotalPoints, 77) << "a one-player run leaves the standings";

  // With confidence scoring off the third number is dropped instead of being shown as 0. The sheet
  // is rebuilt without a new Prepare, so these pool settings have to be read when the sheet is
  // built.
  pool().Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
  pool().Setup.SetInt(u"TieBreak3", 1);
  reports::BuildPlayerPickSheet(row - 1);
  EXPECT_EQ(r.PickSheetGamePoints[1], QStringLiteral(" (2, %1)").arg(s.SummarySeedPoints[1]));
  // The stored 150 appears once the tie breaker is set; before that the same player's sheet showed
  // 0.
  EXPECT_EQ(r.SheetTieBreakerText, QStringLiteral("150"));

  // The option is still on here, so it is the report code alone that suppresses the points in all
  // 63 games.
  Prepare(false, "PX");
  reports::BuildPlayerPickSheet(row - 1);
  for (int g = 1; g <= 63; ++g) EXPECT_EQ(r.PickSheetGamePoints[g], QString()) << g;
  pool().Report.SetInt(u"Report6Fields", 0, 11);
  Prepare();
  reports::BuildPlayerPickSheet(row - 1);
  EXPECT_EQ(r.PickSheetGamePoints[1], QString()) << "option off";
}

}  // namespace
