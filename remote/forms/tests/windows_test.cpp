// The players' program's windows, driven by their controls' names: the main window with
// and without a pool, its tiles and menus, the information and message windows, About.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "core/forms/About.h"
#include "core/services.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/forms/BKNET.h"
#include "remote/forms/INFO.h"
#include "remote/forms/Message.h"
#include "remote/state.h"
#include "tests/support/remotepools.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Control;
using testsupport::ControlAs;

// A left click on a label or frame, as on a tile.
void ClickOn(QWidget* root, const QString& name) {
  QWidget* target = Control(root, name);
  if (!target) return;
  // No press comes first: the tiles are expected to act on the release alone. The event can live
  // on the stack because sendEvent delivers it before returning and does not take ownership, as
  // postEvent would.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Menu items are QActions, which are not widgets, so they need their own lookup by object name.
// The failure is recorded with ADD_FAILURE because gtest's fatal assertions cannot be used in a
// function that returns a value.
QAction* Item(QWidget* root, const QString& name) {
  auto* action = root->findChild<QAction*>(name);
  if (!action) ADD_FAILURE() << "no such menu item: " << name.toStdString();
  return action;
}

class Windows : public testsupport::RemoteFixture {};

TEST_F(Windows, TheMainWindowWithoutAPool) {
  remote_forms::BKNET window;
  ASSERT_TRUE(window.Form_Load({}));
  // A child's isVisible() is true only while its window is shown too, so show() has to come before
  // the visibility checks. Without it the two EXPECT_FALSE lines below would pass whatever
  // Form_Load did.
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Brackora Remote"));
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_PoolTitle"))->text(), QStringLiteral("NO POOL LOADED"));
  EXPECT_FALSE(Control(&window, QStringLiteral("BUT_Admin"))->isVisible());
  EXPECT_FALSE(Control(&window, QStringLiteral("GoPic(10)"))->isVisible());
  EXPECT_EQ(Item(&window, QStringLiteral("MNU_About"))->text(), QStringLiteral("About Brackora Remote..."));
  EXPECT_TRUE(answerer().Boxes().empty());
  testsupport::Screenshot(&window, QStringLiteral("BKNET_no_pool"));

  ClickOn(&window, QStringLiteral("GoName(4)"));
  ClickOn(&window, QStringLiteral("GoPic(0)"));
  ClickOn(&window, QStringLiteral("GoFrame(7)"));
  Item(&window, QStringLiteral("MNU_Tools(1)"))->trigger();
  EXPECT_EQ(answerer().Prompts(), QStringList(4, QStringLiteral("No pool is currently loaded.")));
  // GoPic(10) is hidden without a pool, yet sendEvent reaches hidden widgets too, so the click
  // itself must do nothing. The boxes are cleared first, or the four prompts above would still be
  // counted.
  for (const QString& box : {QStringLiteral("GoName(10)"), QStringLiteral("GoPic(10)")}) {
    answerer().Clear();
    if (window.findChild<QWidget*>(box)) ClickOn(&window, box);
    EXPECT_TRUE(answerer().Boxes().empty());
  }

  // Open Pool File from the menu, then Exit.
  const QString chosen = MakePool(Temp(QStringLiteral("Friends.bkr")), {QStringLiteral("--name"), QStringLiteral("Friends")});
  // The dialog is replaced by a function that answers at once with the new pool's path. It holds
  // chosen by reference, so it must not be called after this test returns.
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) -> std::optional<QString> { return chosen; };
  Item(&window, QStringLiteral("MNU_Tools(9)"))->trigger();
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_PoolTitle"))->text(), QStringLiteral("Friends"));
  // Exit goes through this hook, so the test has to supply the closing itself.
  remote::remoteHooks().CloseMainWindow = [&] { window.close(); };
  Item(&window, QStringLiteral("MNU_Tools(11)"))->trigger();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Windows, TheMainWindowWithANetworkPool) {
  // The copy must lie in the program's folder under its network name before Form_Load runs, for
  // the window picks it up there without a file dialog.
  const QString path = MakePool(ProgramFile(QStringLiteral("network.dat")),
                                {QStringLiteral("--template"), QStringLiteral("401"), QStringLiteral("--name"),
                                 QStringLiteral("Gridiron Office Pool")});
  remote_forms::BKNET window;
  ASSERT_TRUE(window.Form_Load({}));
  window.show();
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("LAB_PoolTitle"))->text(), QStringLiteral("Gridiron Office Pool"));
  EXPECT_TRUE(Control(&window, QStringLiteral("BUT_Admin"))->isVisible());
  EXPECT_TRUE(Control(&window, QStringLiteral("GoPic(10)"))->isVisible());
  EXPECT_EQ(ControlAs<QLabel>(&window, QStringLiteral("GoName(7)"))->text(), QStringLiteral("Season Standings"));
  // The ampersand is Qt's mnemonic marker, and text() returns it as part of the string.
  EXPECT_EQ(Item(&window, QStringLiteral("MNU_Tools(7)"))->text(), QStringLiteral("Player Sce&narios"));
  testsupport::Screenshot(&window, QStringLiteral("BKNET_network_pool"));

  // The tournament information, through the tile.
  bool shown = false;
  // The information window lives just as long as this hook runs, so its checks are made in here.
  // If the tile did not call the hook they would be skipped unnoticed; shown catches that.
  remote::remoteHooks().ShowTournamentInfo = [&] {
    remote_forms::INFO info(&window);
    info.show();
    shown = true;
    EXPECT_EQ(ControlAs<QLabel>(&info, QStringLiteral("LAB_TournamentName"))->text(),
              QStringLiteral("Gridiron Office Pool"));
    EXPECT_FALSE(ControlAs<QLabel>(&info, QStringLiteral("LAB_Scoring1"))->text().isEmpty());
    EXPECT_FALSE(ControlAs<QLabel>(&info, QStringLiteral("LAB_Tie1"))->text().isEmpty());
    testsupport::Screenshot(&info, QStringLiteral("INFO"));
    testsupport::Click(&info, QStringLiteral("BUT_Close"));
    EXPECT_FALSE(info.isVisible());
  };
  ClickOn(&window, QStringLiteral("GoName(0)"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();

  // The administrator's message, through its button.
  ASSERT_TRUE(QFile(ProgramFile(QStringLiteral("NETWORK.MSG"))).open(QIODevice::WriteOnly));
  // The file just created is empty, so its trimmed text is empty, AdminMessagePresent becomes "N"
  // and the button gives the box instead of the message window.
  testsupport::Click(&window, QStringLiteral("BUT_Admin"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("There are no messages from the administrator.")});
  (void)path;
}

TEST_F(Windows, TheMessageAndAboutWindows) {
  remote_forms::Message message(QStringLiteral("  Picks are due Thursday at noon.\nGood luck to all!  "));
  message.show();
  auto* text = ControlAs<QPlainTextEdit>(&message, QStringLiteral("MsgText"));
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Picks are due Thursday at noon.\nGood luck to all!"));
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(message.windowTitle(), QStringLiteral("From the Administrator..."));
  testsupport::Screenshot(&message, QStringLiteral("RemoteMessage"));
  testsupport::Click(&message, QStringLiteral("BUT_Close"));
  EXPECT_FALSE(message.isVisible());

  remote_forms::BKNET window;
  ASSERT_TRUE(window.Form_Load({}));
  window.show();
  bool seen = false;
  // About runs modally, so trigger() below does not return until it closes. The timer is set
  // beforehand and fires in the dialog's own event loop, where the checks run and BUT_Ok ends it.
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<core_forms::About*>(QApplication::activeModalWidget());
    // A failed ASSERT_NE leaves just the lambda, not the test; seen then stays false and the last
    // check fails as well.
    ASSERT_NE(about, nullptr);
    seen = true;
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Brackora Remote"));
    EXPECT_EQ(ControlAs<QLabel>(about, QStringLiteral("Version"))->text(), QStringLiteral("Version  2013"));
    testsupport::Screenshot(about, QStringLiteral("RemoteAbout"));
    testsupport::Click(about, QStringLiteral("BUT_Ok"));
  });
  window.findChild<QAction*>(QStringLiteral("MNU_About"))->trigger();
  EXPECT_TRUE(seen);
}

}  // namespace
