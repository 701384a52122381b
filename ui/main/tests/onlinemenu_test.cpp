// The online commands of the menus and the tool bar: the FTP Manager, the account and
// contest server dialogs open modally; the three checks of the Help menu always answer.
#include <QAction>

#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Checks that the online commands of the menus and the tool bar are connected: some open a modal
// window, others run a hook. A command is triggered through its action, and the test reads the
// name of the window that opened or the calls the hooks recorded.
class OnlineMenuTest : public MainWindowTest {};

TEST_F(OnlineMenuTest, EachCommandOpensItsWindow) {
  // The contest server item is not offered in a plain pool, so this one sets ContestServer to Y
  // for the last case.
  const QString path = WritePool(QStringLiteral("contest.bk"), QStringLiteral("Contest"), {}, [](pool::State& p) {
    p.Setup.SetText(u"ContestServer", QStringLiteral("Y"));
  });
  ui_main::frmMain& w = Load(path);
  // MNU_Tools_FTP_Manager is the menu item and FTPManager the tool bar button; both have to open
  // frmFTP.
  const struct {
    const char* command;
    const char* caption;
    const char* window;
  } kCases[] = {
      {"MNU_Tools_FTP_Manager", "&FTP Manager...", "frmFTP"},
      {"FTPManager", "FTP Manager", "frmFTP"},
      {"MNU_Web_AccountInfo", "Netvora Account Settings...", "frmAccountSettings"},
      {"MNU_Tournament_ContestServer", "Contest Server...", "frmContestServer"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    QAction* item = w.Action(QString::fromLatin1(c.command));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
    EXPECT_TRUE(w.ControlVisible(QString::fromLatin1(c.command)));
    EXPECT_EQ(testsupport::ModalOpenedBy([item] { item->trigger(); }), QString::fromLatin1(c.window));
  }
}

TEST_F(OnlineMenuTest, ContestServerShowsOnlyInAContestServerPool) {
  ui_main::frmMain& w = Load(WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {}));
  EXPECT_FALSE(w.ControlVisible(QStringLiteral("MNU_Tournament_ContestServer")));
}

TEST_F(OnlineMenuTest, TheHelpChecksAnswerEvenWhenNothingIsNew) {
  QStringList calls;
  ui_main::MainHooks& h = ui_main::mainHooks();
  // Set before Load, so a check made by the start would be listed too, with a 1. Exactly three
  // entries with a 0 mean that only the menu asked.
  h.CheckForUpdates = [&](bool startUp) { calls << QStringLiteral("updates %1").arg(startUp); };
  h.CheckTemplateConfig = [&](bool startUp) { calls << QStringLiteral("templates %1").arg(startUp); };
  h.CheckAnnouncements = [&](bool startUp) { calls << QStringLiteral("announcements %1").arg(startUp); };
  ui_main::frmMain& w = Load();
  for (const char* name : {"MNU_Help_Updates", "MNU_Help_Template", "MNU_Help_Announcements"}) {
    w.Action(QString::fromLatin1(name))->trigger();
  }
  EXPECT_EQ(calls, QStringList({"updates 0", "templates 0", "announcements 0"}));
}

}  // namespace
}  // namespace maintest
