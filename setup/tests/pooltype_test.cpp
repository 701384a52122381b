// What follows a change of pool kind: bye slots, report columns and package entries, the
// pool-kind menus, the play-in winner's slot and the tie-breaker codes.
#include <gtest/gtest.h>

#include <QMap>
#include <set>

#include "bracket/geometry.h"
#include "core/services.h"
#include "core/settings.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/pooltype.h"

namespace {

// Slot number of region r, game g, side s.
int S(int r, int g, int s) { return 16 * (r - 1) + 2 * (g - 1) + s; }

// Stands in for the main window and keeps what the rules did to it: visibility and captions by
// control name, other calls as text in the order they came. No window is needed to check the
// result.
class FakeView : public setup::PoolTypeView {
 public:
  // value() does not insert a missing name. That keeps the map limited to controls that were
  // really set, which the menu test relies on.
  bool ControlVisible(const QString& name) const override { return visible.value(name, false); }
  void SetControlVisible(const QString& name, bool shown) override { visible[name] = shown; }
  void SetControlText(const QString& name, const QString& text) override { captions[name] = text; }
  void UpdateHistoryMenus() override { calls << "UpdateHistoryMenus"; }
  void SetupGrid(int teams, const QString& format, int playing) override {
    calls << QStringLiteral("SetupGrid %1 %2 %3").arg(teams).arg(format).arg(playing);
  }
  void ClearPicksView() override { calls << "ClearPicksView"; }
  void ClickTopTreeNode() override { calls << "ClickTopTreeNode"; }

  QMap<QString, bool> visible;
  QMap<QString, QString> captions;
  QStringList calls;
};

// Tests change the shared pool through p and hand it to the rules. The installed view is a member
// of the fixture, so its installation must not outlast the test.
class PoolTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    setup::InstallPoolTypeView(&view);
  }
  void TearDown() override {
    // Has to happen before the fixture is destroyed, or the installed pointer would refer to a
    // view that no longer exists.
    setup::InstallPoolTypeView(nullptr);
    pool::state() = pool::State{};
  }

  void Kind(int teams, int playing, const char* format) {
    p.Setup.SetNumberOfTeams(teams);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
    p.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(format));
  }
  // Scans the 64 slots whatever the pool size, so a bye written outside a small bracket is found
  // too. Names are padded and therefore trimmed.
  std::set<int> ByeSlots() const {
    std::set<int> byes;
    for (int slot = 1; slot <= 64; ++slot) {
      if (p.Pairings.SlotName(slot).trimmed() == "BYE") byes.insert(slot);
    }
    return byes;
  }
  // Report n shows the columns in the order given (positions 1, 2, ...), each 100 wide.
  void Layout(int n, std::initializer_list<int> columns) {
    int position = 0;
    for (int column : columns) {
      // The column is the index and the position is the stored value. Layout(9, {13, 17, 1})
      // stores 3 at index 1, because column 1 is shown third.
      p.Report.SetInt(QStringLiteral("Report%1Fields").arg(n), ++position, column);
      p.Report.SetInt(QStringLiteral("Report%1FieldWidth").arg(n), 100, column);
    }
  }
  // Gives the place at which report n shows the column, with 0 for a column that is not shown.
  int Position(int n, int column) const { return p.Report.Int(QStringLiteral("Report%1Fields").arg(n), column); }

  pool::State& p = pool::state();
  FakeView view;
};

TEST_F(PoolTypeTest, ByeSlotsFollowTheSizeAndFormat) {
  // 64 - 34 = 30 byes, filled from slot 64 down to slot 35.
  std::set<int> slots64Head;
  for (int slot = 64; slot >= 35; --slot) slots64Head.insert(slot);
  // The number of byes is teams minus playing. A bracket spreads them over the regions: 60 of 64
  // gives slots 2, 18, 34 and 50, the second side of game 1 in each region. Head-to-head fills
  // from the end instead: 28 of 32 gives slots 63, 61, 59 and 57. Small pools use widely spaced
  // slots, so 6 of 8 head-to-head gives 57 and 49. A 4-team bracket gets none, even with 3
  // playing.
  const struct {
    const char* name;
    int teams;
    int playing;
    const char* format;
    std::set<int> byes;
  } kCases[] = {
      {"64 bracket, 60 playing", 64, 60, "B", {S(1, 1, 2), S(2, 1, 2), S(3, 1, 2), S(4, 1, 2)}},
      {"64 bracket, full", 64, 64, "B", {}},
      {"64 bracket, 33 playing", 64, 33, "B",
       [] {
         std::set<int> all;
         for (int g = 1; g <= 8; ++g)
           for (int r = 1; r <= 4; ++r) all.insert(S(r, g, 2));
         // 64 - 33 leaves 31 byes for the 32 second sides. Region 4 comes last in each game and
         // game 8 is the last game, so slot 64 is the one that keeps its team.
         all.erase(S(4, 8, 2));
         return all;
       }()},
      {"64 head-to-head, 34 playing", 64, 34, "H", slots64Head},
      {"32 bracket, 17 playing", 32, 17, "B",
       {S(1, 2, 1), S(2, 2, 1), S(3, 2, 1), S(4, 2, 1), S(1, 4, 1), S(2, 4, 1), S(3, 4, 1), S(4, 4, 1), S(1, 6, 1),
        S(2, 6, 1), S(3, 6, 1), S(4, 6, 1), S(1, 8, 1), S(2, 8, 1), S(3, 8, 1)}},
      {"32 head-to-head, 28 playing", 32, 28, "H", {S(4, 8, 1), S(4, 7, 1), S(4, 6, 1), S(4, 5, 1)}},
      {"16 bracket, 10 playing", 16, 10, "B", {S(1, 3, 1), S(2, 3, 1), S(3, 3, 1), S(4, 3, 1), S(1, 7, 1), S(2, 7, 1)}},
      {"16 head-to-head, 12 playing", 16, 12, "H", {S(4, 7, 1), S(4, 5, 1), S(4, 3, 1), S(4, 1, 1)}},
      {"8 bracket, 5 playing", 8, 5, "B", {S(1, 5, 1), S(2, 5, 1), S(3, 5, 1)}},
      {"8 head-to-head, 6 playing", 8, 6, "H", {S(4, 5, 1), S(4, 1, 1)}},
      {"4 bracket, 3 playing", 4, 3, "B", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Assigns through the reference and so clears the shared pool. Byes of the previous case would
    // otherwise still be there for the scan.
    p = pool::State{};
    Kind(c.teams, c.playing, c.format);
    setup::FillByeSlots(p);
    EXPECT_EQ(ByeSlots(), c.byes);
  }
}

TEST_F(PoolTypeTest, ByesTouchOnlyTheSlotNames) {
  // One team short of 64 means a single bye, in slot 2.
  Kind(64, 63, "B");
  p.Pairings.SetShortName(2, "ABC");
  p.Pairings.SetTeamSeed(2, 16);
  p.Pairings.SetSlotName(3, "Kept Team");
  setup::FillByeSlots(p);
  // Compared without trimming, because the name must be stored padded to 20 characters.
  EXPECT_EQ(p.Pairings.SlotName(2), QString("BYE").leftJustified(20));
  EXPECT_EQ(p.Pairings.ShortName(2).trimmed(), "ABC");
  EXPECT_EQ(p.Pairings.TeamSeed(2), 16);
  EXPECT_EQ(p.Pairings.SlotName(3).trimmed(), "Kept Team");
}

TEST_F(PoolTypeTest, ScenarioReportsLeaveThePackageAndTheStandings) {
  // A position in these strings is one report. Positions 8 and 9 leave the package in both formats
  // and 13 only in a bracket. The player list works the other way round, with Y marking the
  // reports concerned: 6 and 7 in both formats, and 10 in a bracket.
  const struct {
    const char* format;
    QString package;
    QString held;
  } kCases[] = {
      {"B", "YYYYYYYNNYYYNYYYY", "NNNNNYYNNYNN"},
      {"H", "YYYYYYYNNYYYYYYYY", "NNNNNYYNNNNN"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    p = pool::State{};
    p.Report.SetText(u"PackageList", "YYYYYYYYYYYYYYYYY");
    p.Report.SetText(u"PlayerPackageList", "NNNNNNNNNNNN");
    // Starts nonzero so that the expected 0 shows a reset.
    p.Setup.SetInt(u"RoundsAtATime", 2);
    // The scenario columns 23 to 27 are mixed with ordinary ones, so removal has to close two
    // gaps: column 3 moves from position 3 to 2 and column 4 from 8 to 3.
    for (int n : {2, 3, 4}) Layout(n, {1, 23, 3, 24, 25, 26, 27, 4});
    setup::RemoveScenarioReports(QString::fromLatin1(c.format), p);
    EXPECT_EQ(p.Report.Text(u"PackageList").trimmed(), c.package);
    EXPECT_EQ(p.Report.Text(u"PlayerPackageList").trimmed(), c.held);
    EXPECT_EQ(p.Setup.RoundsAtATime(), 0);
    for (int n : {2, 3, 4}) {
      SCOPED_TRACE(n);
      for (int column : {23, 24, 25, 26, 27}) EXPECT_EQ(Position(n, column), 0);
      EXPECT_EQ(Position(n, 1), 1);
      EXPECT_EQ(Position(n, 3), 2);
      EXPECT_EQ(Position(n, 4), 3);
    }
  }
}

TEST_F(PoolTypeTest, MoverLoserGoesOnlyWithASeasonOfSeveralPeriods) {
  // Column 30 stands fifth in reports 2 and 4, behind 5, 8 and 9. With one period it stays and
  // moves up to position 2; with 17 periods it is removed as well and reads 0.
  const struct {
    int periods;
    int moverPosition;  // in reports 2 and 4
  } kCases[] = {{17, 0}, {1, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.periods);
    p = pool::State{};
    for (int n : {2, 4}) Layout(n, {1, 5, 8, 9, 30, 13});
    Layout(3, {1, 5, 8, 9, 30});
    // A different order from the other reports, to show that columns are found by number and not
    // by place. Column 2 moves from position 5 to 2.
    Layout(9, {1, 9, 8, 5, 2});
    // Of the sort keys 4, 16 and 12 only 16 survives. It moves into first place and the freed
    // places become 0, so no gap is left before a used key.
    p.Report.SetText(u"ReportSort1Listindex", "4");
    p.Report.SetText(u"ReportSort2Listindex", "16");
    p.Report.SetText(u"ReportSort3Listindex", "12");
    setup::RemoveBracketOnlyColumns(c.periods, p);
    for (int n : {2, 3, 4, 9}) {
      SCOPED_TRACE(n);
      for (int column : {5, 8, 9}) EXPECT_EQ(Position(n, column), 0);
    }
    EXPECT_EQ(Position(2, 30), c.moverPosition);
    EXPECT_EQ(Position(4, 30), c.moverPosition);
    EXPECT_EQ(Position(3, 30), 2) << "the projected standings keep it";
    EXPECT_EQ(Position(9, 2), 2);
    EXPECT_EQ(p.Report.Text(u"ReportSort1Listindex").trimmed(), "16");
    EXPECT_EQ(p.Report.Text(u"ReportSort2Listindex").trimmed(), "0");
    EXPECT_EQ(p.Report.Text(u"ReportSort3Listindex").trimmed(), "0");
  }
}

TEST_F(PoolTypeTest, HeadToHeadColumnsGoWhenABracketReturns) {
  // Columns 31 and 32 change roles between the reports: report 2 loses 32 and keeps 31, while
  // report 3 loses 31 and keeps 32. Their order is swapped in the two layouts so that the kept
  // column comes last here and before the removed one there.
  Layout(2, {1, 13, 17, 32, 31});
  Layout(3, {1, 13, 17, 31, 32});
  Layout(17, {1, 31, 13, 17, 2});
  Layout(9, {13, 17, 1});
  // Keys 20 and 16 are dropped and 3 moves to the front. 16 is the key that stayed when the
  // bracket-only columns were removed, so the two removals work on different sets.
  p.Report.SetText(u"ReportSort1Listindex", "20");
  p.Report.SetText(u"ReportSort2Listindex", "3");
  p.Report.SetText(u"ReportSort3Listindex", "16");
  setup::RemoveHeadToHeadColumns(p);
  EXPECT_EQ(Position(2, 31), 2) << "report 2 keeps the projected standings' Win-Loss column";
  EXPECT_EQ(Position(2, 32), 0);
  EXPECT_EQ(Position(3, 32), 2);
  EXPECT_EQ(Position(3, 31), 0);
  EXPECT_EQ(Position(17, 2), 2);
  EXPECT_EQ(Position(9, 1), 1);
  EXPECT_EQ(p.Report.Text(u"ReportSort1Listindex").trimmed(), "3");
  EXPECT_EQ(p.Report.Text(u"ReportSort2Listindex").trimmed(), "0");
}

TEST_F(PoolTypeTest, MenusFollowTheKindOfPool) {
  const QString secondChance = "MNU_Tools_2nd_Chance_Pool", repick = "MNU_Tools_Repick_Pool",
                dash = "MNU_Tools_Dash1", season = "MNU_Calculate_Season_Standings", prior = "MNU_PriorWeeks",
                played = "mnu_gamesplayed", print = "MNU_Print_Season_Standings", seasonDash = "MNU_SeasonDash";
  // The counter is the number of finished periods, so the current week is counter + 1 and the next
  // pool is counter + 2: 15 gives "Create Week 17 Pool...". At 16 of 17 there is no next week, and
  // the repick item goes together with its dash. The prior-weeks and games-played items need a
  // counter above 0 and are not shown for a survivor pool. A head-to-head pool of one period shows
  // none of the items.
  const struct {
    const char* name;
    const char* format;
    int periods;
    int counter;
    const char* survivor;
    std::set<QString> shown;
    QMap<QString, QString> captions;
  } kCases[] = {
      {"bracket", "B", 0, 0, "N", {secondChance, repick, dash}, {{repick, "Create Repick Pool..."}}},
      {"season, week 16 of 17", "H", 17, 15, "N", {season, print, seasonDash, prior, played, repick, dash},
       {{repick, "Create Week 17 Pool..."}, {prior, "Prior Weeks..."}}},
      {"season, last week", "H", 17, 16, "N", {season, print, seasonDash, prior, played}, {{prior, "Prior Weeks..."}}},
      {"season, first week", "H", 17, 0, "N", {season, print, seasonDash, repick, dash},
       {{repick, "Create Week 2 Pool..."}}},
      {"survivor season", "H", 17, 3, "Y", {season, print, seasonDash, repick, dash},
       {{repick, "Create Week 5 Pool..."}}},
      {"single matchup", "H", 1, 0, "N", {}, {}},
  };
  const std::set<QString> all = {secondChance, repick, dash, season, prior, played, print, seasonDash};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    p.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.format));
    p.Setup.SetInt(u"SeasonTimes", c.periods);
    p.Setup.SetInt(u"SeasonCounter", c.counter);
    // Stored in the plural: the prior-weeks caption uses it as it is, while the repick caption
    // drops the "s".
    p.Setup.SetText(u"SeasonLabel", "Weeks");
    p.Setup.SetText(u"SurvivorPool", QString::fromLatin1(c.survivor));
    // The pool is not reset between cases, but the view is, so an item found below was set by this
    // call.
    view.visible.clear();
    view.captions.clear();
    setup::UpdatePoolTypeMenus(p);
    for (const QString& item : all) {
      SCOPED_TRACE(item.toStdString());
      // Must come before the lookup with [], which would insert a missing item as hidden and so
      // conceal that it was never set.
      ASSERT_TRUE(view.visible.contains(item)) << "every item is set";
      EXPECT_EQ(view.visible[item], c.shown.count(item) == 1);
    }
    // Compares the whole map, so a caption given to a hidden item also fails the test.
    EXPECT_EQ(view.captions, c.captions);
  }
}

TEST_F(PoolTypeTest, TheCoresMenuHookActsOnTheOpenPool) {
  // Connects the core's hook to the pool-type rules. The hook takes no argument and acts on the
  // shared pool, which is the one p refers to.
  setup::InstallPoolTypeServices();
  p.Setup.SetText(u"BracketOrHeadToHead", "B");
  core::services().UpdatePoolTypeMenus();
  EXPECT_TRUE(view.visible.value("MNU_Tools_2nd_Chance_Pool"));
  // The default is the opposite of the expected value, so an item that was never set fails the
  // check. The line above does the same with false.
  EXPECT_FALSE(view.visible.value("MNU_SeasonDash", true));
}

TEST_F(PoolTypeTest, PlayInWinnerMovesIntoItsRegionsSlot) {
  // The two teams differ in each member, so a mix of one team's name and the other's record would
  // be noticed.
  p.Pairings.SetText(u"Team64", "Northfield");
  p.Pairings.SetText(u"Team64ShortName", "NOR");
  p.Pairings.SetInt(u"Team64Wins", 20);
  p.Pairings.SetInt(u"Team64Losses", 11);
  p.Pairings.SetInt(u"Team64Ties", 0);
  p.Pairings.SetText(u"Team65", "Southgate");
  p.Pairings.SetText(u"Team65ShortName", "SOU");
  p.Pairings.SetInt(u"Team65Wins", 18);
  p.Pairings.SetInt(u"Team65Losses", 14);
  p.Pairings.SetInt(u"Team65Ties", 1);
  // The target is the second side of game 1 in the region given, so region 2 means slot 18 and
  // region 4 means slot 50. While the game is undecided the slot shows both short names joined by
  // a slash, "16?" as its short name and -1 for the record. Region "0" turns the play-in off, even
  // with a winner stored.
  const struct {
    const char* name;
    int winner;
    const char* region;
    int slot;  // 0: nothing written
    QString team;
    const char* shortName;
    int wins, losses, ties;
  } kCases[] = {
      {"no play-in region", 65, "0", 0, {}, "", 0, 0, 0},
      {"first team won", 64, "2", S(2, 1, 2), "Northfield", "NOR", 20, 11, 0},
      {"second team won", 65, "4", S(4, 1, 2), "Southgate", "SOU", 18, 14, 1},
      {"undecided", 0, "3", S(3, 1, 2), "NOR/SOU", "16?", -1, -1, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Filled anew for each case, since the case before may have overwritten one of the regions.
    for (int r = 1; r <= 4; ++r) {
      p.Pairings.SetSlotName(S(r, 1, 2), "Old");
      p.Pairings.SetShortName(S(r, 1, 2), "OLD");
      p.Pairings.SetInt(QStringLiteral("Region%1_Round1_Game1_Team2_Wins").arg(r), 5);
    }
    p.Pairings.SetInt(u"Team6465Winner", c.winner);
    p.Setup.SetText(u"Use65Teams", QString::fromLatin1(c.region));
    setup::ApplyPlayInWinner(p);
    for (int r = 1; r <= 4; ++r) {
      SCOPED_TRACE(r);
      const int slot = S(r, 1, 2);
      const QString stem = QStringLiteral("Region%1_Round1_Game1_Team2").arg(r);
      // The other regions must keep their old name and wins, which shows that just one slot was
      // written.
      if (slot != c.slot) {
        EXPECT_EQ(p.Pairings.SlotName(slot).trimmed(), "Old");
        EXPECT_EQ(p.Pairings.Int(stem + "_Wins"), 5);
        continue;
      }
      EXPECT_EQ(p.Pairings.SlotName(slot).trimmed(), c.team);
      EXPECT_EQ(p.Pairings.ShortName(slot).trimmed(), QString::fromLatin1(c.shortName));
      EXPECT_EQ(p.Pairings.Int(stem + "_Wins"), c.wins);
      EXPECT_EQ(p.Pairings.Int(stem + "_Losses"), c.losses);
      EXPECT_EQ(p.Pairings.Int(stem + "_Ties"), c.ties);
    }
  }
}

TEST_F(PoolTypeTest, NotFromTemplateWarningUnlessTurnedOffOrFromATemplate) {
  // Only "N" turns the warning off; an empty setting counts as on. Pairings that come from a
  // template give no warning, whatever the setting.
  const struct {
    const char* setting;
    const char* fromTemplate;
    bool warned;
  } kCases[] = {{"Y", "N", true}, {"", "N", true}, {"N", "N", false}, {"Y", "Y", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.setting) + "/" + c.fromTemplate);
    // Warnings pile up over the cases, so the count below needs an empty list.
    testsupport::answerer().Clear();
    core::AppSettings().SetValue("Pairings Not From Template", QString::fromLatin1(c.setting));
    p.Setup.SetText(u"PairingsFromTemplate", QString::fromLatin1(c.fromTemplate));
    setup::WarnPairingsNotFromTemplate(p);
    EXPECT_EQ(testsupport::answerer().Warnings().size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(testsupport::answerer().Warnings().front().trimmed(), "VERIFYTEMPLATE");
    }
  }
}

TEST_F(PoolTypeTest, TieBreakerCodesAndListPositions) {
  // "O" turns a list position into a stored code and "I" turns a code back. Smaller pools skip
  // codes for rounds they do not play: with offset 2, positions up to 5 stay and position 6
  // becomes 6 + 2 = 8; with offset 5, position 3 becomes 8. A 64-team pool skips nothing, so the
  // direction does not matter, while elsewhere an unknown one gives 0. Head-to-head exchanges 2
  // and 8 and keeps 1.
  const struct {
    const char* name;
    int value;
    const char* direction;
    bool headToHead;
    int offset;
    int expected;
  } kCases[] = {
      {"16 teams: position 6 out", 6, "O", false, 2, 8},
      {"16 teams: code 8 in", 8, "I", false, 2, 6},
      {"16 teams: position 5 out", 5, "O", false, 2, 5},
      {"16 teams: code 6 in", 6, "I", false, 2, 6},
      {"2 teams: position 3 out", 3, "O", false, 5, 8},
      {"2 teams: code 8 in", 8, "I", false, 5, 3},
      {"2 teams: code 1 in", 1, "I", false, 5, 1},
      {"64 teams: any direction", 7, "X", false, 0, 7},
      {"32 teams: unknown direction", 7, "X", false, 1, 0},
      {"head-to-head: champion to percentage", 2, "I", true, 0, 8},
      {"head-to-head: percentage to champion", 8, "O", true, 0, 2},
      {"head-to-head: total points", 1, "O", true, 0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(setup::ConvertTieBreakerCode(c.value, QString::fromLatin1(c.direction), c.headToHead, c.offset),
              c.expected);
  }
  // Holds for the unknown direction too: it returns 0 without telling the user.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(PoolTypeTest, ImpossibleHeadToHeadTieBreakerIsReported) {
  // Code 5 has no place in the head-to-head list. The result is 0 as for an unknown direction, but
  // here a message is shown as well.
  EXPECT_EQ(setup::ConvertTieBreakerCode(5, "I", true, 2), 0);
  // Ends the test if the count is wrong, because the next line reads the first box.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt, "An invalid tie breaker conversion has occurred.");
}

}  // namespace
