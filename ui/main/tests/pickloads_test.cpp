// The File menu's Import Text File and the Remote menu's Load Web Picks From A File: the
// pairings warning, the import dialog and the Load Web/Text Picks window over the main
// window's player tree.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "collect/forms/WebIn.h"
#include "poolops/incoming.h"
#include "tests/support/entryfiles.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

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
  std::optional<QString> chosen;
};

TEST_F(PickLoadsTest, BothCommandsWarnThenAskForTheFile) {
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
  testsupport::WriteEntryLines(
      path, testsupport::EntryFileLines(testsupport::EntryHeaderOf(p),
                                        {webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Zed"))),
                                         webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Amy")))}));
  chosen = path;
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* webIn = qobject_cast<collect_forms::WebIn*>(QApplication::activeModalWidget());
    ASSERT_NE(webIn, nullptr);
    driven = true;
    testsupport::Click(webIn, QStringLiteral("BUT_Analyze"));
    testsupport::Click(webIn, QStringLiteral("BUT_Import"));
    webIn->reject();
  });
  window->Action(QStringLiteral("MNU_Load_Web_File"))->trigger();
  ASSERT_TRUE(driven);
  EXPECT_EQ(p.PlayerCount, 2);
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Amy", "Zed"}));
}

}  // namespace
}  // namespace maintest
