// The pool set-up commands as the main window offers them: the Tournament menu's items and
// tool-bar buttons open their windows, and the player window's Options opens the pool
// options on the Players tab.
#include <QApplication>
#include <QTimer>

#include "setup/forms/Setup.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

class SetupCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Load();
    ForgetBoxes();
  }
  // The object name and caption of the modal window the trigger opens (closed again).
  std::pair<QString, QString> Opened(const std::function<void()>& trigger) {
    std::pair<QString, QString> seen;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      seen = {modal->objectName(), modal->windowTitle()};
      if (auto* options = qobject_cast<setup_forms::Setup*>(modal)) seen.first += ":" + options->CurrentTabLetter();
      static_cast<QDialog*>(modal)->reject();
    });
    trigger();
    return seen;
  }
};

TEST_F(SetupCommandsTest, TheTournamentMenuAndToolBarOpenTheSetUpWindows) {
  const struct {
    const char* item;
    const char* caption;
    const char* button;  // "" none
    const char* window;
    const char* title;
  } kCases[] = {
      {"MNU_Tournament_Options", "&Options...", "Options", "Setup:G", "Options"},
      {"MNU_Tournament_Setup", "&Setup...", "Setup", "frmSetup", "Tournament Setup"},
      {"MNU_Tournament_Entry", "&Entry Settings...", "EntryStyle", "frmEntry", "Entry Style"},
      {"MNU_Tournament_Rules", "Rules...", "", "frmText", "Tournament Rules"},
      {"MNU_Tournament_Prizes", "Prizes...", "", "frmText", "Tournament Prizes"},
      {"MNU_Tournament_News", "News...", "", "frmText", "Tournament News"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    QAction* item = window->Action(QLatin1String(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), QLatin1String(c.caption));
    const auto seen = Opened([item] { item->trigger(); });
    EXPECT_EQ(seen.first, QLatin1String(c.window));
    EXPECT_EQ(seen.second, QLatin1String(c.title));
    if (*c.button == '\0') continue;
    QAction* button = window->Action(QLatin1String(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(Opened([button] { button->trigger(); }).first, QLatin1String(c.window));
  }
  EXPECT_EQ(window->Action("MNU_Tournament_Options")->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST_F(SetupCommandsTest, ThePlayerWindowsOptionsOpenThePlayersTab) {
  ASSERT_TRUE(ui_main::playerHooks().ShowPoolOptions);
  EXPECT_EQ(Opened([] { ui_main::playerHooks().ShowPoolOptions(QStringLiteral("P")); }).first, "Setup:P");
}

}  // namespace
}  // namespace maintest
