// The main window's pairings commands: the Pairings window and the Load Pairings/Results
// window open from the menus and the tool bar; what they change leaves nothing to paste,
// and pairings edits not yet saved make New ask first.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "core/services.h"
#include "poolops/pairingsources.h"
#include "tests/support/pairingssource.h"
#include "ui/entry/LoadPair.h"
#include "ui/entry/Pairings.h"
#include "ui/entry/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Loads a pool into a real main window, triggers its pairings actions by name and checks what they
// leave in the shared pool, clipboard and pairings source state. A command holds trigger() until
// its window is closed, so WhenShown queues the handling of that window first and the checks
// follow the trigger. Questions work the same way: the answer is queued with answerer() before the
// step that asks. SetUp starts each test with fresh entry and source state, since both outlive a
// test.
class PairingsCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ui_entry::state() = ui_entry::State{};
    poolops::pairingsSources() = poolops::PairingsSourceState{};
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    poolops::pairingsSourceSteps() = poolops::PairingsSourceSteps{};
  }

  // Acts on the first visible window of that type once it is up.
  template <typename Window>
  void WhenShown(std::function<void(Window&)> act) {
    // The zero timer fires only once an event loop runs, which happens inside the command's
    // trigger(), so this has to be called before it. The lambda keeps its own copy of act, because
    // WhenShown has returned by then. act must also close the window, or trigger() would not
    // return.
    QTimer::singleShot(0, [act] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<Window*>(top); w && w->isVisible()) return act(*w);
      }
      ADD_FAILURE() << "the window did not open";
    });
  }
};

TEST_F(PairingsCommandsTest, PairingsFromTheMenuAndTheToolBar) {
  ui_main::frmMain& w = Load(WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {}));
  for (const char* name : {"MNU_Enter_Pairings", "Pairings"}) {
    SCOPED_TRACE(name);
    QAction* command = w.Action(QLatin1String(name));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    // Set before each trigger, so that false afterwards shows this command emptied the clipboard.
    ui_main::state().ClipboardFull = true;
    const QString renamed = QStringLiteral("Renamed ") + QLatin1String(name);
    WhenShown<ui_entry::Pairings>([renamed](ui_entry::Pairings& pairings) {
      testsupport::ControlAs<QLineEdit>(&pairings, "Round1_Team(0)")->setText(renamed);
      pairings.BUT_Ok_Click();
    });
    command->trigger();
    // Box index 0 is slot 1, and a slot keeps 19 characters: "Renamed MNU_Enter_Pairings" is
    // stored as "Renamed MNU_Enter_P", while the 16 characters of "Renamed Pairings" fit.
    EXPECT_EQ(pool::state().Pairings.SlotName(1).trimmed(), renamed.left(19));
    EXPECT_FALSE(ui_main::state().ClipboardFull) << "nothing left to paste";
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
    // Without this the tool bar's pass would find the Y left by the menu's pass.
    pool::state().PoolChanged = QStringLiteral("N");
  }
}

TEST_F(PairingsCommandsTest, EditsKeptByACancellingByeCheckMakeNewAskToSave) {
  ui_main::frmMain& w = Load(WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {}, [](pool::State& p) {
    p.Setup.SetInt(u"TemplateType", 1000);
    p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    p.Setup.SetNumberOfTeams(64);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", 64);
  }));
  answerer().ExpectQuestion(core::IDCANCEL);  // the bye check: leave without saving
  WhenShown<ui_entry::Pairings>([](ui_entry::Pairings& pairings) {
    testsupport::ControlAs<QLineEdit>(&pairings, "Round1_Team(0)")->setText(QStringLiteral("BYE"));
    pairings.BUT_Ok_Click();
  });
  w.Action(QStringLiteral("MNU_Enter_Pairings"))->trigger();
  // The cancelled check leaves the edit flagged but the pool itself unchanged, so the question New
  // asks below comes from the flag alone.
  EXPECT_EQ(ui_entry::state().PairingsEdited, QStringLiteral("True"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));

  // Drops the bye check's question, so that the list of prompts compared below holds New's
  // question alone.
  answerer().Clear();
  answerer().ExpectQuestion(core::IDCANCEL);
  w.Action(QStringLiteral("MNU_Game_New"))->trigger();
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("Save changes to Office?")});
  EXPECT_FALSE(pool::IsUntitled(pool::state().PoolFilePath)) << "Cancel keeps the pool";
}

TEST_F(PairingsCommandsTest, LoadPairingsResultsAsksForTheFileAndLoadsIt) {
  pool::SetupRecord s;
  pool::PairingsRecord q;
  testsupport::ShapeSourceBracket(s, q);
  const QString source = dir.file(QStringLiteral("season.bkb"));
  ASSERT_TRUE(testsupport::WriteSourceFile(source, s, q));
  ui_main::frmMain& w = Load(WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {}, [](pool::State& p) {
    p.Setup.SetNumberOfTeams(64);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", 64);
    // Every slot has a name beforehand, which gives the load something to ask about and makes the
    // new name in slot 1 recognizable.
    for (int slot = 1; slot <= 64; ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Old %1").arg(slot));
  }));
  QString title;
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) -> std::optional<QString> {
    title = request.Title;
    return source;
  };
  for (const char* name : {"MNU_Tools_Pairings_Results", "LoadPairingsResults"}) {
    SCOPED_TRACE(name);
    QAction* command = w.Action(QLatin1String(name));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    ui_main::state().ClipboardFull = true;
    poolops::pairingsSources().PairingsSourceKind = QStringLiteral("R");
    answerer().ExpectQuestion(core::IDYES);  // the team names of the pool are replaced
    WhenShown<ui_entry::LoadPair>([](ui_entry::LoadPair& load) { load.BUT_Ok_Click(); });
    command->trigger();
    EXPECT_EQ(title, QStringLiteral("Load Pairings/Results"));
    EXPECT_EQ(pool::state().Pairings.SlotName(1).trimmed(), QStringLiteral("R1 Team 01"));
    EXPECT_EQ(poolops::pairingsSources().PairingsLoadChoice, QStringLiteral("P"));
    EXPECT_FALSE(ui_main::state().ClipboardFull);
  }
}

TEST_F(PairingsCommandsTest, UpdateAndPostButtonsRunTheirCommands) {
  ui_main::frmMain& w = Load(WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {}, [](pool::State& p) {
    p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  }));
  QStringList downloads;
  // Records the kind asked for and returns false without contacting a site.
  core::services().DownloadFromSite = [&](const QString& kind) {
    downloads << kind;
    return false;
  };
  const auto button = [&w](const char* name) {
    auto* b = w.Bracket()->findChild<QAbstractButton*>(QLatin1String(name));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // lambda that returns a pointer.
    EXPECT_NE(b, nullptr) << name;
    return b;
  };
  ClickRoot(glue::state().ResultsNode);  // the buttons stand on the results
  button("BUT_UpdateBracket")->click();
  EXPECT_EQ(downloads, QStringList{QStringLiteral("TEMPLATE")});
  answerer().Clear();
  button("BUT_Post")->click();
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("This is not a template file.")});
  // The lambda refers to the local downloads list, so it must not outlive this test.
  core::services().DownloadFromSite = nullptr;
}

}  // namespace
}  // namespace maintest
