// The pool manager's main window as it starts with a pool on the command line, drawn to a
// picture with its status bar filled as the program's feedback fills it.
#include <QImage>
#include <QStatusBar>

#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// The scripted answers, with the status bar texts also put where the program puts them.
class StatusToWindow : public testsupport::ScriptedAnswerer {
 public:
  void SetStatusPanel(int panel, const QString& text) override {
    ScriptedAnswerer::SetStatusPanel(panel, text);
    if (ui_main::frmMain* window = ui_main::MainWindow()) window->SetStatusPanelText(panel, text);
  }
};

TEST_F(MainWindowTest, ScreenshotOfThePoolOnTheCommandLine) {
  StatusToWindow feedback;
  core::InstallFeedbackUi(&feedback);
  Set("MDI Width", "12000");
  Set("MDI Height", "8700");
  Set("MDI Left", "0");
  Set("MDI Top", "0");
  const QString path = WritePool(QStringLiteral("office.bk"), QStringLiteral("Office Hoops 2013"),
                                 {QStringLiteral("Zoe Zimmer"), QStringLiteral("al Adams"), QStringLiteral("Mia Moss"),
                                  QStringLiteral("ben Brook")});
  ui_main::frmMain& w = Load(path);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Brackora Pro - Office Hoops 2013"));
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"al Adams", "ben Brook", "Mia Moss", "Zoe Zimmer"}));
  EXPECT_EQ(w.StatusPanelText(1), QStringLiteral("Ready "));
  EXPECT_EQ(w.StatusPanelText(2), QStringLiteral("Number of Players: 4 "));
  EXPECT_TRUE(w.StatusBar()->isVisible());
  const QString shot = testsupport::Screenshot(&w, QStringLiteral("main_window"));
  EXPECT_EQ(QImage(shot).size(), w.size());
  w.close();
  core::InstallFeedbackUi(&answerer());
}

}  // namespace
}  // namespace maintest
