// The File menu's Import Text File and the Remote menu's Load Web Picks From A File: the
// pairings warning, the import dialog and the Load Web/Text Picks window over the main
// window's player tree.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "collect/forms/Network.h"
#include "collect/forms/WebIn.h"
#include "poolops/incoming.h"
#include "tests/support/entryfiles.h"
#include "tests/support/pickfiles.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Triggers the commands that read picks and players from files, with the file dialog replaced by a
// function that notes the title and returns chosen. SetUp loads a pool first; a test then prepares
// the pairings and the file, triggers the action and compares titles, message boxes and the player
// tree. Windows opened by a command hold trigger() until they close, so their handling is queued
// on a zero timer beforehand.
class PickLoadsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Load();
    core::services().RunFileDialog = [this](const core::FileDialogRequest& r) {
      titles << r.Title;
      return chosen;
    };
  }
  QStringList titles;
  // Read when the dialog is asked for, so a test sets it after SetUp. Left empty it is a cancel,
  // and the command goes no further than the dialog.
  std::optional<QString> chosen;
};

TEST_F(PickLoadsTest, BothCommandsWarnThenAskForTheFile) {
  // One blank slot is enough to bring the warning.
  pool::state().Pairings.SetSlotName(5, QString());
  const struct Case {
    const char* item;
    const char* mode;
    const char* title;
  } kCases[] = {{"MNU_Load_Web_File", "W", "Load Web Picks"}, {"MNU_Game_ImportText", "T", "Import Text File"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    ForgetBoxes();
    titles.clear();
    QAction* item = window->Action(QString::fromLatin1(c.item));
    ASSERT_TRUE(item->isVisible());
    item->trigger();
    // The mode is set even though the dialog is cancelled here.
    EXPECT_EQ(poolops::incoming().PickSourceMode, QString::fromLatin1(c.mode));
    EXPECT_EQ(titles, QStringList{QString::fromLatin1(c.title)});
    // Not every pairing is entered: said first, and the command goes on.
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QStringLiteral("Not all of the pairings have been entered yet.")));
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
}

TEST_F(PickLoadsTest, AWebEntryFileLoadsIntoThePlayerTree) {
  const QString path = dir.file(QStringLiteral("entries.bkw"));
  pool::State& p = pool::state();
  // Zed is written first and Amy second, so the order Amy, Zed in the tree below comes from
  // sorting by name. The header is made from the loaded pool, so that the file belongs to it.
  testsupport::WriteEntryLines(
      path, testsupport::EntryFileLines(testsupport::EntryHeaderOf(p),
                                        {webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Zed"))),
                                         webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Amy")))}));
  chosen = path;
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  // With every slot named the pairings warning has no cause, and the first modal window is the one
  // the timer looks for.
  for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* webIn = qobject_cast<collect_forms::WebIn*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves just this lambda, not the test, which is why driven is checked after
    // the trigger.
    ASSERT_NE(webIn, nullptr);
    driven = true;
    // Analyze comes before Import, and reject() closes the window so that trigger() can return.
    testsupport::Click(webIn, QStringLiteral("BUT_Analyze"));
    testsupport::Click(webIn, QStringLiteral("BUT_Import"));
    webIn->reject();
  });
  window->Action(QStringLiteral("MNU_Load_Web_File"))->trigger();
  ASSERT_TRUE(driven);
  EXPECT_EQ(p.PlayerCount, 2);
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Amy", "Zed"}));
}

TEST_F(PickLoadsTest, RemotePickFilesLoadIntoThePlayerTree) {
  pool::State& p = pool::state();
  p.Setup.SetInt(u"DuplicateAction", 4);
  for (const char* name : {"Zed", "Amy"}) {
    testsupport::WritePickFile(dir.file(QString::fromLatin1(name) + ".bkp"),
                               testsupport::PickFileBytes(p, testsupport::PickFileRecipe().Id(QString::fromLatin1(name))));
  }
  // Several files come back as one string, the folder first and then the names, divided by null
  // characters: folder, Zed.bkp, Amy.bkp gives two files to load.
  chosen = dir.path() + QChar(0) + "Zed.bkp" + QChar(0) + "Amy.bkp";
  ForgetBoxes();
  window->Action(QStringLiteral("Deploy_Load_Picks"))->trigger();
  EXPECT_EQ(titles, QStringList{"Load Remote Picks"});
  EXPECT_EQ(answerer().Prompts().back(), "The picks for 2 remote players have been successfully loaded.");
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Amy", "Zed"}));
}

TEST_F(PickLoadsTest, ImportAndDeployViaDiskCheckFirst) {
  pool::state().Pairings.SetSlotName(5, QString());
  const struct Case {
    const char* item;
    const char* message;
    const char* dialog;  // the file dialog that follows, if any
  } kCases[] = {
      {"MNU_Tools_Import",
       "Not all of the pairings have been entered yet.  You should go back and enter these first before importing any "
       "players.\r\n\r\nIf you load players that have picks associated with them you will get unexpected results.",
       "Import File"},
      {"Import", "Not all of the pairings have been entered yet.  You should go back", "Import File"},
      {"MNU_DeployPickDisk", "Not all of the pairings have been entered yet.\n\nYou must have the pairings entered "
                             "before you can deploy Brackora Pro Remote.", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    ForgetBoxes();
    titles.clear();
    QAction* item = window->Action(QString::fromLatin1(c.item));
    ASSERT_TRUE(item->isVisible());
    item->trigger();
    ASSERT_FALSE(answerer().Boxes().empty());
    // Only the start is compared: the tool bar's Import case gives just the opening words of the
    // menu's message.
    EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QString::fromLatin1(c.message))) << answerer().Boxes()[0].prompt.toStdString();
    // Import goes on to its file dialog after the message; deploying to disk stops there, so no
    // title is noted.
    EXPECT_EQ(titles, c.dialog ? QStringList{c.dialog} : QStringList());
  }
}

TEST_F(PickLoadsTest, DeployViaNetworkOpensItsWindow) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* network = qobject_cast<collect_forms::Network*>(QApplication::activeModalWidget());
    ASSERT_NE(network, nullptr);
    shown = true;
    EXPECT_EQ(network->windowTitle(), "Deploy via Network");
    network->reject();
  });
  window->Action(QStringLiteral("MNU_DeployNetworker"))->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace maintest
