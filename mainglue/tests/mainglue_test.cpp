// The main window's glue against a fake main window: the tree of tournament nodes and
// players, the commands enabled by the pool, captions, the lock, history and web-picks
// menus, the bracket labels, the standings command and the game summary.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bracket/wording.h"
#include "mainglue/mainglue.h"
#include "tests/support/fakemainwindow.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/websites.h"
#include "poolops/lifecycle.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/templates.h"

namespace {

using testsupport::answerer;

// Commands that act on the selected player. They follow the mode alone: DISABLE turns them off
// even when the pool has players, as the first row of the mode table below shows.
const QStringList kPlayerOnlyItems = {"MNU_Players_Delete",      "MNU_Players_Update",      "MNU_Players_EMail",
                                      "TreeMenu_Players_Delete", "TreeMenu_Players_Update", "TreeMenu_Players_EMail",
                                      "DeletePlayer",            "UpdatePlayer"};
// Commands that act on the player list as a whole. DISABLE leaves them on while the pool holds a
// player; they go off when the mode is DISABLE and the list is empty.
const QStringList kPlayerListItems = {"MNU_Players_Print",         "TreeMenu_Players_Print", "MNU_Player_Maintenance",
                                      "MNU_Player_ValidateEmails", "MNU_Players_DeleteAll",  "TreeMenu_Players_DeleteAll"};

// Gives a test default pool, glue and template records, a temporary program folder with the
// template file in it, a new pool and a fake main window that records what the glue asks of it.
// Tests then change the pool, call a glue procedure and compare the fake's journal and maps.
class MainGlueTest : public ::testing::Test {
 protected:
  // A new pool's records, before the view is installed.
  void SetUp() override {
    // These records are program-wide and outlive a test, so they are put back to their defaults
    // here; otherwise the players or tree nodes of one test would show up in the next.
    pool::state() = pool::State{};
    glue::state() = glue::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // QFile::copy does not create folders and reports failure only through its result, so the
    // shared data folder has to exist before the template file is copied into it.
    QDir().mkpath(core::state().SharedDataFolder);
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    poolops::NewPool();
    glue::InstallMainWindowView(&view);
  }
  void TearDown() override {
    // The glue does not own the view, and the fake is a member destroyed after TearDown. Removing
    // it here keeps the glue from holding a pointer to a dead object between tests.
    glue::InstallMainWindowView(nullptr);
    pool::AbandonPoolFile();
    pool::state() = pool::State{};
  }
  // Appends one pool row per name. The name goes to row PlayerCount after the row is added, so
  // rows count from 1: Zed, amy, Bob become rows 1, 2 and 3. A failed assertion leaves this helper
  // but not the calling test.
  void AddPlayers(const QStringList& names) {
    pool::State& p = pool::state();
    for (const QString& name : names) {
      ASSERT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(p.PlayerCount, name);
    }
  }
  pool::SetupRecord& Pool() { return pool::state().Setup; }

  testsupport::TempDir dir;
  testsupport::FakeMainWindow view;
};

// Children are compared as key|text|picture strings. The players are added as Zed, amy and Bob,
// whose rows give the keys P1, P2 and P3, while the expected order is amy, Bob, Zed: sorting moves
// the nodes but leaves the keys tied to the rows. The blanks around Bob are gone from the node
// text.
TEST_F(MainGlueTest, TheTreeHoldsTheTournamentNodesThenThePlayersSortedWithoutRegardToCase) {
  core::SetCustomWebSite(1, QStringLiteral("Scores"), QStringLiteral("http://scores.example"));
  core::SetCustomWebSite(2, QStringLiteral("News"), QStringLiteral("http://news.example"));
  // The two slots are filled one by one and the count is set to match them, which gives the W1 and
  // W2 nodes expected under the tournament.
  core::customWebSites().CustomWebSiteCount = 2;
  AddPlayers({QStringLiteral("Zed"), QStringLiteral("amy"), QStringLiteral("  Bob  ")});
  // Both fields start away from their defaults of 0 and false. The checks below can then tell that
  // loading the tree clears the refresh flag and clicks with button 0, which keeps the pop-up menu
  // closed.
  glue::state().TreeMouseButton = 2;
  glue::state().ForceGridRefresh = true;

  glue::LoadPlayerTree();

  const glue::State& g = glue::state();
  ASSERT_EQ(view.Children(0), (QStringList{"|Tournament|1", "|Players|4"}));
  EXPECT_EQ(view.Children(g.TournamentNode),
            (QStringList{"Results|Results|6", "Default|Default Picks|7", core::kProductWebSite + "|Brackora Pro|8",
                         "W1|Scores|8", "W2|News|8"}));
  // The key keeps the row; the text order is the players' names.
  EXPECT_EQ(view.Children(g.PlayersNode), (QStringList{"P2|amy|5", "P3|Bob|5", "P1|Zed|5"}));
  EXPECT_TRUE(view.Find(g.TournamentNode)->expanded);
  EXPECT_TRUE(view.Find(g.PlayersNode)->expanded);
  EXPECT_FALSE(g.ForceGridRefresh);
  // Only the end of the journal is compared, because building the nodes may record entries before
  // it. Loading has to finish with the click on the tournament node and then the focus, in that
  // order.
  EXPECT_EQ(view.journal.mid(view.journal.size() - 2), (QStringList{"click Tournament button 0", "focus tree"}));
  EXPECT_EQ(answerer().StatusPanel(1), QStringLiteral("Ready "));
  EXPECT_TRUE(view.enabled.value("MNU_Web_Site_Update"));
  for (const QString& item : kPlayerOnlyItems + kPlayerListItems) EXPECT_TRUE(view.enabled.value(item)) << item.toStdString();
}

// The argument is a pool row, not a place in the sorted tree. Row 2 is Amy, who sorts ahead of
// Zed, so a selection by position would click P1 instead of P2.
TEST_F(MainGlueTest, SelectingAPlayerClicksItsNodeByRow) {
  AddPlayers({QStringLiteral("Zed"), QStringLiteral("Amy")});
  glue::LoadPlayerTree();
  // A button value of 2 left from an earlier right click would open the pop-up menu. The expected
  // "button 0" shows that the selection resets it before clicking the node.
  glue::state().TreeMouseButton = 2;
  view.journal.clear();
  glue::SelectPlayerNode(2);
  EXPECT_EQ(view.journal, QStringList{"click P2 button 0"});
  EXPECT_EQ(view.Find(glue::state().CurrentPlayerNode)->text, QStringLiteral("Amy"));
}

// With no players, loading the tree has to switch off both groups of player commands as well as
// the web-site commands, and a tree that is not visible must not be given the focus.
TEST_F(MainGlueTest, APoolWithoutPlayersHasNoPlayerNodesAndNoPlayerCommands) {
  view.treeVisible = false;
  glue::LoadPlayerTree();
  EXPECT_TRUE(view.Children(glue::state().PlayersNode).isEmpty());
  for (const QString& item : kPlayerOnlyItems + kPlayerListItems) {
    // A missing key reads as false from value(), so the item has to be present first. Without
    // this, a command the glue had not touched would pass as disabled.
    ASSERT_TRUE(view.enabled.contains(item)) << item.toStdString();
    EXPECT_FALSE(view.enabled.value(item)) << item.toStdString();
  }
  EXPECT_FALSE(view.enabled.value("MNU_Web_Site_Update"));
  EXPECT_FALSE(view.enabled.value("MNU_Web_Site_GoTo"));
  EXPECT_FALSE(view.journal.contains("focus tree")) << "a hidden tree does not take the focus";
}

// Runs both menu procedures through a table. DISABLE with two players gives player-only off and
// list on; ENABLE or YES with none gives both on, since DISABLE is the special word. For web
// sites, a go-to value of -1 keeps the go-to command on while update and delete go off.
TEST_F(MainGlueTest, PlayerAndWebSiteCommandsFollowTheModeAndThePlayers) {
  const struct {
    const char* name;
    int players;
    bool player;  // the web-site cases leave the player items alone
    const char* mode;
    int goTo;
    bool playerOnly;
    bool playerList;
    bool site;
    bool siteGoTo;
  } kCases[] = {
      {"disabled with players keeps the list commands", 2, true, "DISABLE", 0, false, true, false, false},
      {"enabled without players", 0, true, "ENABLE", 0, true, true, false, false},
      {"any other word enables", 0, true, "YES", 0, true, true, false, false},
      {"web sites disabled", 0, false, "DISABLE", 0, false, false, false, false},
      {"web sites disabled, go-to allowed", 0, false, "DISABLE", -1, false, false, false, true},
      {"web sites enabled", 0, false, "ENABLE", 0, false, false, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a command switched on by the previous row cannot satisfy this one.
    // The pool is replaced for the same reason: players would otherwise add up from row to row.
    view.enabled.clear();
    pool::state() = pool::State{};
    AddPlayers(QStringList(c.players, QStringLiteral("Player")));
    if (c.player) {
      glue::EnablePlayerMenus(QString::fromLatin1(c.mode));
      for (const QString& item : kPlayerOnlyItems) EXPECT_EQ(view.enabled.value(item), c.playerOnly) << item.toStdString();
      for (const QString& item : kPlayerListItems) EXPECT_EQ(view.enabled.value(item), c.playerList) << item.toStdString();
    } else {
      glue::EnableWebSiteMenus(QString::fromLatin1(c.mode), c.goTo);
      EXPECT_EQ(view.enabled.value("MNU_Web_Site_Update"), c.site);
      EXPECT_EQ(view.enabled.value("MNU_Web_Site_Delete"), c.site);
      EXPECT_EQ(view.enabled.value("MNU_Web_Site_GoTo"), c.siteGoTo);
    }
  }
}

// The fake refuses the key P2, the second of three players. P1 stays, and P3 is absent although
// its own key would have been accepted, so loading stops at the first error instead of skipping
// it. One message box reports it.
TEST_F(MainGlueTest, ATreeErrorIsReportedAndTheTreeStaysAsFarAsItWasBuilt) {
  AddPlayers({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
  view.failOnKey = QStringLiteral("P2");
  glue::LoadPlayerTree();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("An error has occured loading the player tree view.\n\nError: 35602/Key is not unique in collection"));
  EXPECT_EQ(answerer().Boxes()[0].buttons, 64);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  EXPECT_EQ(view.Children(glue::state().PlayersNode), QStringList{"P1|One|5"});
}

// The window caption joins the program title and the tournament name with " - ". The count goes to
// status panel 2, and its trailing blank is part of the expected text.
TEST_F(MainGlueTest, CaptionsAndThePlayerCountComeFromThePool) {
  Pool().SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
  Pool().SetText(u"Champion_Name", QStringLiteral("Wildcats"));
  AddPlayers({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  glue::SetMainCaption();
  glue::SetChampionCaption();
  glue::ShowPlayerCount();
  EXPECT_EQ(view.caption, QStringLiteral("Brackora Pro - Office Pool"));
  EXPECT_EQ(view.text.value("LAB_Tourney_Champ"), QStringLiteral("Wildcats"));
  EXPECT_EQ(answerer().StatusPanel(2), QStringLiteral("Number of Players: 3 "));
}

TEST_F(MainGlueTest, LockMenusAreCheckedByTheirFlags) {
  // The players' flag differs from the two around it, so an item that reads a neighbouring flag
  // fails the test.
  Pool().SetText(u"LockDefaultPicks", QStringLiteral("Y"));
  Pool().SetText(u"LockPlayers", QStringLiteral("N"));
  Pool().SetText(u"LockResults", QStringLiteral("Y"));
  glue::UpdateLockMenus();
  EXPECT_TRUE(view.checked.value("MNU_Tournament_Lock_Default_Picks"));
  EXPECT_FALSE(view.checked.value("MNU_Tournament_Lock_Players"));
  EXPECT_TRUE(view.checked.value("MNU_Tournament_Lock_Results"));
}

// The package list holds one letter per report. Without a history file, the tenth letter (index 9)
// turns from Y to N and the other sixteen stay as they were, while the three history menu items
// are hidden.
TEST_F(MainGlueTest, WithoutAHistoryFileTheHistoryCommandsGoAndThePackageDropsTheReport) {
  const QString list = QStringLiteral("YYYYYYYYYYYYYYYYN");
  const struct {
    const char* history;
    bool shown;
    const char* packageList;
  } kCases[] = {
      {"meridian.his", true, "YYYYYYYYYYYYYYYYN"},
      {"", false, "YYYYYYYYYNYYYYYYN"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.history);
    setup::templateRecord().HistoryFile = QString::fromLatin1(c.history);
    // Written again for each case, because the glue changes the list in the pool's report record
    // and a case must not start from the result of another.
    pool::state().Report.SetText(u"PackageList", list);
    glue::UpdateHistoryMenus();
    for (const char* item : {"MNU_Print_Tournament_History", "MNU_Tools_Dash2", "MNU_Tools_History"}) {
      // The default is the opposite of what is expected, so an item whose visibility was not set
      // fails instead of passing by chance.
      EXPECT_EQ(view.visible.value(item, !c.shown), c.shown) << item;
    }
    EXPECT_EQ(pool::state().Report.Text(u"PackageList").trimmed(), QString::fromLatin1(c.packageList));
  }
}

// The item needs both a host and deploy type A. A host of three blanks counts as none, so the last
// row is hidden in spite of its A.
TEST_F(MainGlueTest, TheWebPicksItemShowsOnlyForAnAccountDeployWithAHost) {
  const struct {
    const char* host;
    const char* deploy;
    bool shown;
  } kCases[] = {
      {"ftp.example.com", "A", true},
      {"ftp.example.com", "B", false},
      {"   ", "A", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.host) + "/" + c.deploy);
    view.visible.clear();
    Pool().SetText(u"FTPHostName", QString::fromLatin1(c.host));
    Pool().SetText(u"WebDeployType", QString::fromLatin1(c.deploy));
    glue::UpdateLoadWebPicksMenu();
    // With the map cleared, a default of true makes the two hidden cases fail unless the glue
    // really hid the item. The shown case is backed by the caption check below, which also proves
    // that the host name is put into the text.
    EXPECT_EQ(view.visible.value("MNU_Load_Your_Web_Site", true), c.shown);
    if (c.shown) {
      EXPECT_EQ(view.text.value("MNU_Load_Your_Web_Site"), QStringLiteral("Load Web Picks From ftp.example.com..."));
    }
  }
}

TEST_F(MainGlueTest, ClearingThePicksViewRedrawsTheBracketThenLabelsTheGames) {
  // Emptied first, so that a label found for the final afterwards can only have been written by
  // ClearPicksView.
  bracket::wording().GameLabels = {};
  view.gridMode = QStringLiteral("Picks");
  view.verifyFixMode = QStringLiteral("VP");
  glue::ClearPicksView();
  // The grid mode has to be Clear before the pairings are moved; the order of the two entries pins
  // this down.
  EXPECT_EQ(view.journal, (QStringList{"grid mode Clear", "move pairings Clear"}));
  EXPECT_EQ(view.verifyFixMode, QStringLiteral("NV"));
  EXPECT_FALSE(bracket::wording().GameLabels[63].trimmed().isEmpty()) << "the final has a label";
}

// The service hooks write into the same journal as the fake window, so one list shows the order of
// view calls and service calls together. Moving a step in RefreshMainWindow breaks the comparison
// even when the final window looks the same.
TEST_F(MainGlueTest, RefreshingRunsItsStepsInOrder) {
  QStringList& journal = view.journal;
  core::Services& sv = core::services();
  sv.UpdatePoolTypeMenus = [&] { journal << "pool type menus"; };
  sv.FillMailFilterMenu = [&] { journal << "mail filter menu"; };
  sv.SetPrinterOptions = [&] { journal << "printer options"; };
  glue::InstallMainGlueServices();
  Pool().SetText(u"ContestServer", QStringLiteral("Y"));
  Pool().SetText(u"FTPHostName", QStringLiteral("host"));
  Pool().SetText(u"WebDeployType", QStringLiteral("A"));
  Pool().SetNumberOfTeams(16);
  // Not zero, so the test can see the refresh set it back to 0.
  pool::state().PlayersAddedSinceSave = 4;

  glue::RefreshMainWindow();

  EXPECT_EQ(journal, (QStringList{"caption", "text LAB_Tourney_Champ", "pool type menus", "text MNU_Load_Your_Web_Site",
                                  "mail filter menu", "setup grid 16 B " + QString::number(Pool().NumberOfTeamsPlaying()),
                                  "printer options"}));
  EXPECT_EQ(pool::state().PlayersAddedSinceSave, 0);
  // The expected journal has no entries for check marks or visibility. The lock and Contest Server
  // steps are therefore tested through the maps, and their place in the order is left open.
  EXPECT_TRUE(view.checked.contains("MNU_Tournament_Lock_Results"));
  EXPECT_TRUE(view.visible.value("MNU_Tournament_ContestServer"));
}

// The progress window is used when there is more than one player and the setting is Y. One player
// with Y is therefore calculated directly, and three players with N likewise. With no players a
// message appears and no step runs.
TEST_F(MainGlueTest, TheStandingsCommandCalculatesThenShowsTheStandings) {
  const struct {
    const char* name;
    int players;
    const char* setting;
    bool aborts;
    const char* expected;  // the steps run, in order
  } kCases[] = {
      {"no players", 0, "Y", false, ""},
      {"one player never needs the progress window", 1, "Y", false, "calculate,standings"},
      {"several players with the progress window", 3, "Y", false, "progress,standings"},
      {"several players without it", 3, "N", false, "calculate,standings"},
      {"an aborted calculation shows nothing", 3, "Y", true, "progress"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pool::state() = pool::State{};
    AddPlayers(QStringList(c.players, QStringLiteral("Player")));
    core::AppSettings().SetValue(QStringLiteral("Standings Calculation Status"), QString::fromLatin1(c.setting));
    // Left at Y on purpose, like the trace of an earlier aborted run. The progress hook checks
    // that the command has set it to N before the window opens, and in the direct cases the
    // standings must still follow.
    core::state().AbortRequested = QStringLiteral("Y");
    QStringList steps;
    core::Services& sv = core::services();
    sv.CalculateStandings = [&] { steps << "calculate"; };
    sv.ShowProgressWindow = [&] {
      steps << "progress";
      EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
      // Plays the user stopping the calculation from inside the progress window. The command has
      // to look at the flag after the hook returns and leave the standings closed.
      if (c.aborts) core::state().AbortRequested = QStringLiteral("Y");
    };
    sv.ShowStandingsWindow = [&] { steps << "standings"; };

    glue::CalculateStandingsCommand();

    EXPECT_EQ(steps.join(','), QString::fromLatin1(c.expected));
    if (c.players == 0) {
      EXPECT_EQ(answerer().Prompts(), QStringList{"There are no players."});
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
      // An aborted run puts the pointer back to 0. After a finished one it is still 11 when the
      // command returns, since the hook used here for the standings window does not change it.
      EXPECT_EQ(answerer().Pointer(), c.aborts ? 0 : 11);
    }
  }
}

// Three calls show the rule: force -1 loads the summary from any grid mode without making it
// modal, force 0 outside the results gives a message, and force 0 in the results opens it modally.
TEST_F(MainGlueTest, TheGameSummaryOpensOnlyFromTheResultsUnlessForced) {
  QStringList shown;
  core::services().ShowGameInfo = [&](int game, bool modal) {
    // The third value is GameInfoGame as seen inside the hook. It proves that the game number is
    // stored before the window is asked to show itself, as in "12 loaded 12".
    shown << QStringLiteral("%1 %2 %3").arg(game).arg(modal ? "modal" : "loaded").arg(glue::state().GameInfoGame);
  };
  // Builds the tree so that a results node exists for the click expected in the last part.
  glue::LoadPlayerTree();

  view.gridMode = QStringLiteral("Picks");
  view.journal.clear();
  glue::OpenGameInfo(12, -1);
  EXPECT_EQ(shown, QStringList{"12 loaded 12"});
  EXPECT_TRUE(view.journal.isEmpty()) << "a forced load changes nothing else";

  glue::OpenGameInfo(13, 0);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(answerer().Prompts(), QStringList{"You must be in the results screen for this option"});

  view.gridMode = QStringLiteral("Results");
  glue::OpenGameInfo(40, 0);
  EXPECT_EQ(shown.last(), QStringLiteral("40 modal 40"));
  // The mode change makes the node click fill the grid with the results again.
  EXPECT_EQ(view.journal, (QStringList{"grid mode Clear", "click Results button 0"}));
  EXPECT_EQ(answerer().Pointer(), 0);
}

// Adds the glue's refresh hook to the base fixture. These tests call the pool operations
// themselves, and the window is brought up to date through core::services().RefreshMainWindow
// rather than by direct glue calls.
class MainGlueFileTest : public MainGlueTest {
 protected:
  void SetUp() override {
    MainGlueTest::SetUp();
    glue::InstallMainGlueServices();
  }
};

TEST_F(MainGlueFileTest, OpeningAPoolBringsTheWholeWindowUpToDate) {
  poolops::NewPool();
  pool::State& p = pool::state();
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
  AddPlayers({QStringLiteral("Zed"), QStringLiteral("Amy")});
  p.PoolFilePath = dir.file(QStringLiteral("office.bk"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  // The pool in memory is wiped after saving, so the names, caption and count checked below must
  // come from the file. The grid mode is set to Picks so that Clear can be traced to the opening.
  pool::state() = pool::State{};
  view.gridMode = QStringLiteral("Picks");

  poolops::OpenPool(dir.file(QStringLiteral("office.bk")));

  EXPECT_EQ(view.caption, QStringLiteral("Brackora Pro - Office Pool"));
  EXPECT_EQ(view.Children(glue::state().PlayersNode), (QStringList{"P2|Amy|5", "P1|Zed|5"}));
  EXPECT_EQ(view.gridMode, QStringLiteral("Clear"));
  EXPECT_EQ(answerer().StatusPanel(2), QStringLiteral("Number of Players: 2 "));
}

TEST_F(MainGlueFileTest, ANewPoolHasEveryBracketLabelCleared) {
  // Drops the entries recorded so far, so the "clear labels ALL" found below belongs to this
  // NewPool call. That entry is what sets a new pool apart from an opened one.
  view.journal.clear();
  poolops::NewPool();
  EXPECT_TRUE(view.journal.contains(QStringLiteral("clear labels ALL")));
  EXPECT_EQ(view.Children(0), (QStringList{"|Tournament|1", "|Players|4"}));
}

TEST_F(MainGlueFileTest, WithoutAMainWindowOnlyThePoolIsBroughtUpToDate) {
  glue::InstallMainWindowView(nullptr);
  setup::templateRecord().HistoryFile.clear();
  QString recent;
  core::services().RefreshMainWindow("RECENT");  // not the glue's: nothing before it, nothing happens
  // Replaces the installed hook with a recorder, then installs the glue again on top. The glue
  // keeps the recorder as the earlier hook, and the unknown word RECENT is passed through to it.
  core::services().RefreshMainWindow = [&](const QString& what) { recent = what; };
  glue::InstallMainGlueServices();
  core::services().RefreshMainWindow("RECENT");
  EXPECT_EQ(recent, QStringLiteral("RECENT")) << "a refresh the glue does not know goes to the hook before it";

  // In a silent run a message goes to the schedule log instead of a box. The log's folder is
  // created first so that the log can be read back at the end.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  QDir().mkpath(core::state().ScheduleDataFolder);
  pool::state().Setup.SetText(u"ContestServer", QStringLiteral("Y"));
  pool::state().PlayersAddedSinceSave = 3;
  core::services().RefreshMainWindow("OPEN");
  EXPECT_EQ(pool::state().PlayersAddedSinceSave, 0);
  // Index 9 is the tenth letter, the one dropped when there is no history file. It changes here
  // with no view installed, because the report record belongs to the pool and not to the window.
  EXPECT_EQ(pool::state().Report.Text(u"PackageList").mid(9, 1), QStringLiteral("N"));
  // Still the earlier word: OPEN was handled by the glue and not handed on to the recorder as
  // well.
  EXPECT_EQ(recent, QStringLiteral("RECENT"));
  const QString log = QString::fromLatin1(testsupport::ReadBytes(core::ScheduleLogPath()));
  EXPECT_TRUE(log.contains("The following message was displayed: This is a Contest Server file.")) << log.toStdString();
}

}  // namespace
