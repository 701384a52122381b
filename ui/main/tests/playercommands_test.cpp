// The player commands: New Player with the first-player tip and the automatic save,
// Update, Delete with the keys renumbered, Delete All, Send E-Mail and Print.
#include <QFileInfo>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/playertable.h"
#include "ui/main/tests/playerfixture.h"

namespace {

using testsupport::answerer;
using ui_main::playerCommands;
using ui_main::playerHooks;

// Runs the player commands on a pool in memory and a fake main window, and checks the pool, the
// tree and the messages afterwards. A test picks the current node by key with Select, where P3
// stands for row 3, and then calls the command. Dialogs, mail and reports go through
// playerHooks(), which the tests replace; questions take the answers queued on answerer(). The
// view keeps a journal of clicks and focus changes and a map of enabled items, from which the
// tests read how a command left the window.
const QString kAutosaveTip = QStringLiteral("Before adding your first player you may want to set AUTOSAVE on.");
const QString kAutosaveUntitled = QStringLiteral(
    "Based on your settings, it is now time to AUTOSAVE your pool.  Since you have not saved your file before, you "
    "must now provide a file name where you would like to save your pool.");

// Adds the two steps the tests repeat: adding a player through the real dialog, and switching the
// automatic save on. Saved pools go to dir_, which is new for each test.
class PlayerCommandTest : public playertest::PlayerTest {
 protected:
  // New Player whose dialog adds a player of that ID through OK (or is cancelled for "").
  void NewPlayerNamed(const QString& id) {
    // The hook stays in place after this call, so it keeps its own copy of id. A cancel closes the
    // dialog without a player, but NewPlayer still runs to its end, where the automatic save is
    // checked.
    playerHooks().ShowPlayerDialog = [id] {
      DriveDialog([&](ui_main::PlayerA& dialog) {
        if (id.isEmpty()) {
          testsupport::Click(&dialog, QStringLiteral("BUT_Cancel"));
          return;
        }
        Type(&dialog, "PlayerID", id);
        testsupport::Click(&dialog, QStringLiteral("BUT_Ok"));
      });
    };
    ui_main::NewPlayer();
  }
  // every is the number of additions, as text, that makes a save due: with "2" the second player
  // brings it.
  void Autosave(const char* every) {
    core::AppSettings().SetValue(QStringLiteral("Autosave"), QStringLiteral("Y"));
    core::AppSettings().SetValue(QStringLiteral("Autosave Players"), QString::fromLatin1(every));
  }

  testsupport::TempDir dir_;
};

TEST_F(PlayerCommandTest, FirstPlayerTipOnlyForAnEmptyPoolWithoutAutosave) {
  // The tip needs an empty pool, autosave off and its warning on, all at once. The first row has
  // the three together, and each row after it breaks exactly one.
  const struct {
    const char* name;
    int players;
    const char* autosave;
    const char* warn;
    bool tip;
  } kCases[] = {
      {"empty pool, autosave off, warning on", 0, "N", "Y", true},
      {"a pool with players", 1, "N", "Y", false},
      {"autosave on", 0, "Y", "Y", false},
      {"warning off", 0, "N", "N", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    UsePlayers(c.players ? QStringList{QStringLiteral("Ann")} : QStringList{});
    core::AppSettings().SetValue(QStringLiteral("Autosave"), QString::fromLatin1(c.autosave));
    core::AppSettings().SetValue(QStringLiteral("Autosave Players"), QStringLiteral("10"));
    core::AppSettings().SetValue(QStringLiteral("AutoSave Warn"), QString::fromLatin1(c.warn));
    answerer().Clear();
    int dialogs = 0;
    // The dialog opens once in every row, tip or not, and the mode is already set when it does. No
    // player is added.
    playerHooks().ShowPlayerDialog = [&] {
      ++dialogs;
      EXPECT_EQ(playerCommands().PlayerDialogMode, QStringLiteral("Add"));
    };
    ui_main::NewPlayer();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(answerer().Showed(kAutosaveTip), c.tip);
  }
}

TEST_F(PlayerCommandTest, NewPlayerSavesAfterTheTenthAddition) {
  Autosave("10");
  const QString file = dir_.file(QStringLiteral("office.bk"));
  // The pool starts out as Untitled.bk; with a real path the save needs no file name from the
  // user.
  Pool().PoolFilePath = file;
  for (int i = 1; i <= 9; ++i) NewPlayerNamed(QStringLiteral("Player %1").arg(i));
  EXPECT_EQ(Pool().PlayerCount, 9);
  // Nine is one short of the mark of 10, so there is no file yet and the pool still counts as
  // changed.
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 9);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));

  // 9 + 1 reaches the mark: the file is written, and both the counter and the changed flag go
  // back.
  NewPlayerNamed(QStringLiteral("Player 10"));
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 0);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(), QStringLiteral("Ready"));
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  EXPECT_FALSE(answerer().Showed(kAutosaveUntitled));
}

TEST_F(PlayerCommandTest, UntitledPoolAsksForAFileAndTriesAgainAfterACancel) {
  Autosave("2");
  std::vector<QString> titles;
  std::optional<QString> answer;  // the Save As dialog's choice; nothing is a cancel
  // answer is captured by reference, so giving it a path further down turns the next dialog from a
  // cancel into a choice.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) {
    titles.push_back(request.Title);
    return answer;
  };
  NewPlayerNamed(QStringLiteral("Ann"));
  EXPECT_TRUE(titles.empty());
  NewPlayerNamed(QStringLiteral("Bob"));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], QStringLiteral("Save File As"));
  EXPECT_TRUE(answerer().Showed(kAutosaveUntitled));
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 2);

  // Still at the mark: even a cancelled New Player tries again, and this time it is saved.
  answer = dir_.file(QStringLiteral("named.bk"));
  NewPlayerNamed(QString());
  EXPECT_EQ(titles.size(), 2u);
  EXPECT_EQ(Pool().PlayerCount, 2);
  EXPECT_EQ(Pool().PoolFilePath, *answer);
  EXPECT_TRUE(QFileInfo::exists(*answer));
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 0);

  // Autosave off: no save however many were added.
  core::AppSettings().SetValue(QStringLiteral("Autosave"), QStringLiteral("N"));
  // The counter runs on with the setting off, from 0 back up to 2, the number that opened the
  // dialog before.
  NewPlayerNamed(QStringLiteral("Cy"));
  NewPlayerNamed(QStringLiteral("Di"));
  EXPECT_EQ(titles.size(), 2u);
  EXPECT_EQ(Pool().PlayersAddedSinceSave, 2);
}

TEST_F(PlayerCommandTest, DeleteRenumbersTheLaterKeysAndClearsTheBracket) {
  UsePlayers({QStringLiteral("Ann"), QStringLiteral("bob"), QStringLiteral("Cy"), QStringLiteral("Dee"),
              QStringLiteral("Eve")});
  core::AppSettings().SetValue(QStringLiteral("Delete Player Confirmation"), QStringLiteral("Y"));
  Select(QStringLiteral("P3"));

  answerer().ExpectQuestion(core::IDNO);
  ui_main::DeleteSelectedPlayer();
  EXPECT_EQ(Pool().PlayerCount, 5);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("N"));

  answerer().ExpectQuestion(core::IDYES);
  ui_main::DeleteSelectedPlayer();
  ASSERT_GE(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes().back().prompt, QStringLiteral("Are you sure you want to delete Cy?"));
  EXPECT_EQ(answerer().Boxes().back().title, QStringLiteral("Delete Player"));
  EXPECT_EQ(answerer().Boxes().back().buttons, core::MB_YESNO | core::MB_ICONQUESTION);
  // Keys follow the rows: with Cy gone from row 3, Dee moves from P4 to P3 and Eve from P5 to P4,
  // in the tree as well as in the pool.
  EXPECT_EQ(PlayerNodes(), (QStringList{QStringLiteral("P1|Ann"), QStringLiteral("P2|bob"), QStringLiteral("P3|Dee"),
                                        QStringLiteral("P4|Eve")}));
  EXPECT_EQ(Pool().PlayerCount, 4);
  EXPECT_EQ(Pool().Players.PlayersID[3].trimmed(), QStringLiteral("Dee"));
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(playerCommands().PlayerToEdit, 3);
  // takeLast needs an entry to take, and it reads the journal backwards: the Players root is
  // clicked first, then the tree gets the focus.
  ASSERT_FALSE(view_.journal.isEmpty());
  EXPECT_EQ(view_.journal.takeLast(), QStringLiteral("focus tree"));
  EXPECT_EQ(view_.journal.takeLast(), QStringLiteral("click Players button 0"));
  EXPECT_EQ(answerer().StatusPanel(2).trimmed(), QStringLiteral("Number of Players: 4"));
}

TEST_F(PlayerCommandTest, DeletingTheLastPlayerDisablesThePlayerItems) {
  UsePlayers({QStringLiteral("Ann")});
  Select(QStringLiteral("P1"));
  ui_main::DeleteSelectedPlayer();  // no confirmation setting: no question
  EXPECT_EQ(Pool().PlayerCount, 0);
  EXPECT_TRUE(PlayerNodes().isEmpty());
  for (const char* name : {"MNU_Players_Update", "MNU_Players_Delete", "MNU_Players_EMail", "MNU_Players_Print",
                           "MNU_Players_DeleteAll", "UpdatePlayer", "DeletePlayer", "TreeMenu_Players_DeleteAll"}) {
    // The default of true makes an item the command did not touch count as enabled, so each of
    // these must have been switched off.
    EXPECT_FALSE(view_.enabled.value(QString::fromLatin1(name), true)) << name;
  }
}

TEST_F(PlayerCommandTest, CommandsOnANodeThatIsNoPlayerDoNothing) {
  UsePlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
  int dialogs = 0;
  int mails = 0;
  playerHooks().ShowPlayerDialog = [&] { ++dialogs; };
  playerHooks().SendPlayerMail = [&](const QString&, const QString&) { ++mails; };
  playerHooks().ShowConfidenceWindow = [&] { ++dialogs; };
  // None of these keys gives a player: the fixed nodes, a web link, no selection at all, and P9,
  // which lies beyond the two players in the pool.
  for (const char* key : {"Results", "Default", "W1", "", "P9"}) {
    SCOPED_TRACE(key);
    Select(QString::fromLatin1(key));
    ui_main::UpdatePlayer();
    ui_main::DeleteSelectedPlayer();
    ui_main::EmailSelectedPlayer();
    ui_main::EditConfidencePoints();
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(mails, 0);
  EXPECT_EQ(Pool().PlayerCount, 2);

  // The same hooks do run for a key that names a player.
  Select(QStringLiteral("P2"));
  ui_main::UpdatePlayer();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(playerCommands().PlayerDialogMode, QStringLiteral("Update"));
  EXPECT_EQ(playerCommands().PlayerToEdit, 2);
}

TEST_F(PlayerCommandTest, DeleteAllAsksAlwaysAndEmptiesTheClipboard) {
  UsePlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
  // This setting spares the question when one player is deleted; Delete All asks in spite of it.
  core::AppSettings().SetValue(QStringLiteral("Delete Player Confirmation"), QStringLiteral("N"));
  ui_main::state().ClipboardFull = true;
  answerer().ExpectQuestion(core::IDNO);
  ui_main::DeleteAllPlayers();
  EXPECT_EQ(Pool().PlayerCount, 2);
  EXPECT_TRUE(ui_main::state().ClipboardFull);

  answerer().ExpectQuestion(core::IDYES);
  ui_main::DeleteAllPlayers();
  const testsupport::ShownBox& box = answerer().Boxes().back();
  EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to delete all the players in your pool?\n\nNOTE: This "
                                       "cannot be undone."));
  EXPECT_EQ(box.title, QStringLiteral("Delete All Players"));
  // MB_DEFBUTTON2 makes No the default, so a bare Enter does not delete everything.
  EXPECT_EQ(box.buttons, core::MB_YESNO | core::MB_DEFBUTTON2);
  EXPECT_EQ(Pool().PlayerCount, 0);
  EXPECT_GE(Pool().Players.Rows(), 1001);  // sized for "PlayerMax" players
  EXPECT_FALSE(ui_main::state().ClipboardFull);
  EXPECT_EQ(Pool().PoolChanged, QStringLiteral("Y"));
  EXPECT_TRUE(PlayerNodes().isEmpty());
  EXPECT_FALSE(view_.enabled.value(QStringLiteral("MNU_Players_DeleteAll"), true));
  EXPECT_EQ(view_.journal.takeLast(), QStringLiteral("focus tree"));
  EXPECT_EQ(view_.journal.takeLast(), QStringLiteral("click Players button 0"));
}

TEST_F(PlayerCommandTest, EmailGoesToTheFieldTheRouteNames) {
  UsePlayers({QStringLiteral("ann@example.org"), QStringLiteral("Bob")});
  // The blanks around the address are cut before the mail goes out, as the second of the cases
  // shows.
  Pool().Players.PlayersInfo1.Set(1, QStringLiteral("  ann@work.example  "));
  Pool().Players.PlayersRoute.Set(1, QStringLiteral("N"));  // not consulted
  std::vector<std::pair<QString, QString>> mails;
  playerHooks().SendPlayerMail = [&](const QString& purpose, const QString& address) {
    mails.push_back({purpose, address});
  };
  // Route 0 takes the player's ID, 1 the first info field, and 2 leads to a field that is empty
  // here; 4 counts as no choice. The last row shows the order of the checks: the route is looked
  // at before the node, so even Results gets the message about the options.
  const struct {
    int route;
    const char* key;
    const char* address;  // "" : no mail
    const char* message;
  } kCases[] = {
      {0, "P1", "ann@example.org", ""},
      {1, "P1", "ann@work.example", ""},
      {2, "P1", "", "ann@example.org does not have an E-mail address entered."},
      {4, "P1", "", "You have not selected which player field to use as an E-mail address.\n\nPlease go to the "
                    "Tournament Options and select which player field to use as the E-mail address."},
      {4, "Results", "", "You have not selected which player field to use as an E-mail address.\n\nPlease go to the "
                         "Tournament Options and select which player field to use as the E-mail address."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(QStringLiteral("route %1 on %2").arg(c.route).arg(QString::fromLatin1(c.key)).toStdString());
    Pool().Setup.SetInt(u"RouteUsing", c.route);
    Select(QString::fromLatin1(c.key));
    answerer().Clear();
    mails.clear();
    ui_main::EmailSelectedPlayer();
    if (*c.address) {
      ASSERT_EQ(mails.size(), 1u);
      EXPECT_EQ(mails[0].first, QStringLiteral("PLAYER"));
      EXPECT_EQ(mails[0].second, QString::fromLatin1(c.address));
      EXPECT_TRUE(answerer().Prompts().isEmpty());
    } else {
      EXPECT_TRUE(mails.empty());
      EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.message)});
    }
  }
}

TEST_F(PlayerCommandTest, PrintChoosesTheListingOrOnePlayersPicks) {
  UsePlayers({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
  QStringList reports;
  playerHooks().RunReport = [&](const QString& code) { reports << code; };
  for (const char* key : {"Results", "Default", "W1", ""}) {
    Select(QString::fromLatin1(key));
    ui_main::PrintPlayers();
  }
  // One listing for each of the four keys, none of which names a player.
  EXPECT_EQ(reports, QStringList(4, QStringLiteral("PL")));

  reports.clear();
  Select(QStringLiteral("P2"));
  ui_main::PrintPlayers();
  EXPECT_EQ(reports, QStringList{QStringLiteral("PP")});
  // RunReport gets only a code, so the choice of player travels in the pool's selection flags: Bob
  // alone is marked and the count is 1.
  const pool::State& pool = pool::state();
  EXPECT_EQ(pool.SelectedPlayerCount, 1);
  EXPECT_FALSE(pool.Players.PlayerSelected[1]);
  EXPECT_TRUE(pool.Players.PlayerSelected[2]);
  EXPECT_FALSE(pool.Players.PlayerSelected[3]);
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

}  // namespace
