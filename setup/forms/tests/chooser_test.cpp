// The tournament type chooser driven through its controls over the shipped templates.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

#include "core/paths.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/forms/frmSetup.h"
#include "setup/pooltype.h"

using testsupport::Click;
using testsupport::ControlAs;

namespace {

// Takes the place of the main window that setup code reports to. It keeps the last visibility set
// for a control and counts grid rebuilds; the other calls have no effect, and ControlVisible
// answers false whatever was set before.
class NullView : public setup::PoolTypeView {
 public:
  bool ControlVisible(const QString&) const override { return false; }
  void SetControlVisible(const QString& name, bool shown) override { visible[name] = shown; }
  void SetControlText(const QString&, const QString&) override {}
  void UpdateHistoryMenus() override {}
  // The arguments are ignored. The count lets a test prove that applying a type rebuilt the grid
  // exactly once.
  void SetupGrid(int, const QString&, int) override { ++grids; }
  void ClearPicksView() override {}
  void ClickTopTreeNode() override {}
  QMap<QString, bool> visible;
  int grids = 0;
};

// Gives a test a temporary program folder with the shipped templates, a new pool and a recording
// view. A test scripts its answers, calls Open, works the controls and then reads the pool through
// p.
class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    // The folder is read after UseProgramFolder has been given the temporary directory, and
    // AppFilePath is called after it too, so this order has to stay.
    const QString shared = core::state().SharedDataFolder;
    // QFile::copy does not create missing directories, so without this the pictures would silently
    // not be copied and the folder icon check would fail.
    QDir().mkpath(shared + "/images/tree");
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    for (int n = 1; n <= 3; ++n) {
      const QString icon = QStringLiteral("/images/tree/tourney%1.png").arg(n);
      QFile::copy(testsupport::SourceDir() + "/data" + icon, shared + icon);
    }
    // Assigns over the global pool in place, so the reference p held by the fixture stays valid.
    // NewPool then fills the blank state, which is why it comes second.
    pool::state() = pool::State{};
    poolops::NewPool();
    setup::InstallPoolTypeView(&view);
    // Comes last so that no box raised during the preparation is counted by a test.
    testsupport::answerer().Clear();
  }
  // The dialog goes first, while the view is still installed. The view is then uninstalled because
  // it is a member of the fixture and is about to be destroyed.
  void TearDown() override {
    dialog.reset();
    setup::InstallPoolTypeView(nullptr);
    pool::state() = pool::State{};
  }

  // Opens the chooser and lets its after-load check run.
  void Open() {
    // Shown without exec(), so control comes back to the test and it can click the controls
    // itself.
    dialog = std::make_unique<setup_forms::frmSetup>();
    dialog->show();
    // The after-load check ends either by unlocking the set-up or by showing a box that says why
    // it is locked. Comparing with the count taken here keeps an earlier box from ending the wait.
    // After 2000 ms without either, the assertion fails.
    const size_t boxes = testsupport::answerer().Boxes().size();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return dialog->SetupUnlocked() || testsupport::answerer().Boxes().size() > boxes; }, 2000));
  }
  // Clicks the tree node with that text.
  void Pick(const QString& text) {
    auto* tree = ControlAs<QTreeWidget>(dialog.get(), "TourneyTree");
    // The search is recursive because the templates sit below folder nodes. Exactly one match is
    // required, so a text that occurs twice in the tree fails here instead of picking an arbitrary
    // node.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Changing the current item makes the tree emit its selection signal, so no mouse event is
    // needed.
    tree->setCurrentItem(found.first());
  }
  QWidget* W(const char* name) { return testsupport::Control(dialog.get(), name); }
  QLineEdit* Box(const char* name) { return ControlAs<QLineEdit>(dialog.get(), name); }
  // Cast to the common button base, so the same helper reads radio buttons and check boxes.
  bool Checked(const char* name) { return ControlAs<QAbstractButton>(dialog.get(), name)->isChecked(); }
  QString SelectedText() {
    QTreeWidgetItem* item = ControlAs<QTreeWidget>(dialog.get(), "TourneyTree")->currentItem();
    // A tree without a current item gives an empty string instead of a null dereference.
    return item ? item->text(0) : QString();
  }

  // Members are destroyed in reverse order: the dialog goes before the view, and the folder goes
  // last, after everything that may use its files.
  testsupport::TempDir dir;
  pool::State& p = pool::state();
  NullView view;
  std::unique_ptr<setup_forms::frmSetup> dialog;
};

// A new pool opens on template 1 without a box. The template fixes both size and kind, so those
// controls are disabled while OK stays available.
TEST_F(ChooserTest, OpensOnTheShippedTreeWithTheDefaultTemplate) {
  Open();
  EXPECT_TRUE(dialog->SetupUnlocked());
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  EXPECT_EQ(dialog->windowTitle(), "Tournament Setup");
  auto* tree = ControlAs<QTreeWidget>(dialog.get(), "TourneyTree");
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "College Basketball Brackets");
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 6);
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "Pro Gridiron League Season");
  EXPECT_EQ(tree->topLevelItem(1)->childCount(), 17);
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull()) << "folder pictures";
  EXPECT_EQ(SelectedText(), "Meridian Cup - 65 Teams");
  EXPECT_EQ(dialog->SelectedTemplateIndex(), 1);
  // The size box shows 64 although the template's name says 65 teams, so the size must not be
  // derived from the name.
  EXPECT_EQ(Box("TXT_TourneySize")->text(), "64");
  EXPECT_FALSE(W("TXT_TourneySize")->isEnabled()) << "the template fixes the size";
  EXPECT_TRUE(Checked("rbBracket"));
  EXPECT_FALSE(W("rbHeadToHead")->isEnabled());
  EXPECT_FALSE(W("cbSurvivor")->isEnabled());
  EXPECT_FALSE(W("cbPlayoffExtension")->isVisible());
  EXPECT_TRUE(W("BUT_Ok")->isEnabled());
  EXPECT_TRUE(ControlAs<QPlainTextEdit>(dialog.get(), "TXT_Description")->toPlainText().startsWith("The Meridian Cup"));
  testsupport::Screenshot(dialog.get(), "frmSetup");
}

// A folder is not a template: its index is 0, and OK is disabled together with the format
// controls, so a folder cannot be applied to the pool.
TEST_F(ChooserTest, AFolderOnlyDescribesItself) {
  Open();
  Pick("Custom");
  EXPECT_EQ(ControlAs<QPlainTextEdit>(dialog.get(), "TXT_Description")->toPlainText(), "Custom Folder");
  EXPECT_EQ(dialog->SelectedTemplateIndex(), 0);
  for (const char* name : {"BUT_Ok", "TXT_TourneySize", "rbBracket", "rbHeadToHead", "TXTSeasonTimes", "cboSeasonLabel",
                           "btnSurvivor", "cbSurvivor"}) {
    EXPECT_FALSE(W(name)->isEnabled()) << name;
  }
}

// Follows a season template from selection to the stored pool: 32 teams, 17 weeks and a fixed
// head-to-head kind. Survivor settings remain open to the user because the template does not fix
// them.
TEST_F(ChooserTest, FootballWeekOneMakesAHeadToHeadSeason) {
  Open();
  Pick("Pro Gridiron League - Week 1");
  EXPECT_EQ(Box("TXT_TourneySize")->text(), "32");
  EXPECT_FALSE(W("TXT_TourneySize")->isEnabled());
  EXPECT_TRUE(Checked("rbHeadToHead"));
  EXPECT_FALSE(W("rbBracket")->isEnabled());
  EXPECT_EQ(Box("TXTSeasonTimes")->text(), "17");
  EXPECT_FALSE(W("TXTSeasonTimes")->isEnabled());
  EXPECT_EQ(ControlAs<QComboBox>(dialog.get(), "cboSeasonLabel")->currentText(), "Weeks");
  EXPECT_TRUE(W("cbSurvivor")->isEnabled());
  EXPECT_TRUE(W("btnSurvivor")->isEnabled());
  testsupport::Screenshot(dialog.get(), "frmSetup_week1");

  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  testsupport::answerer().ExpectQuestion(core::IDYES);
  Click(dialog.get(), "BUT_Ok");
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Boxes()[0].prompt.startsWith(
      "You have selected to switch your tournament to a Head-to-Head Pool.\r\n\r\n"));
  EXPECT_EQ(testsupport::answerer().Boxes()[0].title, "Entry Settings");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.BracketOrHeadToHead(), "H");
  EXPECT_EQ(p.Setup.NumberOfTeams(), 32);
  EXPECT_EQ(p.Setup.Int(u"SeasonCounter"), 0);
  // The stored type is the template's id, 401, not its position in the tree.
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 401);
  EXPECT_EQ(p.Setup.Int(u"SeasonTimes"), 17);
  EXPECT_EQ(p.PoolChanged, "Y");
  EXPECT_EQ(view.grids, 1);
}

// Declining the switch keeps the chooser open for another choice and must not write a single
// field.
TEST_F(ChooserTest, NoToTheSwitchLeavesThePoolAlone) {
  Open();
  Pick("Pro Gridiron League - Week 3");
  // Comparing the whole record image catches a change in any set-up field, including ones this
  // test does not name.
  const QByteArray before = p.Setup.Image();
  testsupport::answerer().ExpectQuestion(core::IDNO);
  Click(dialog.get(), "BUT_Ok");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(p.Setup.Image(), before);
  EXPECT_EQ(p.PoolChanged, "N");
}

// Three teams would need a bracket of four with one bye, which is refused. Two teams fill their
// bracket exactly and are accepted.
TEST_F(ChooserTest, ABracketOfThreeIsRefused) {
  Open();
  Pick("Custom Tournament");
  EXPECT_TRUE(W("TXT_TourneySize")->isEnabled());
  EXPECT_TRUE(Checked("rbBracket"));
  EXPECT_TRUE(W("rbHeadToHead")->isEnabled());
  Box("TXT_TourneySize")->setText("3");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"The tourney size is invalid.  Byes are not allowed on 4 team tournaments."});
  EXPECT_TRUE(dialog->isVisible());
  // The refused text is left selected, so the user can type straight over it.
  EXPECT_EQ(Box("TXT_TourneySize")->selectedText(), "3");
  // Still the template of the new pool, so the refusal came before anything was applied.
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1);

  Box("TXT_TourneySize")->setText("2");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1000);
  EXPECT_EQ(p.Setup.NumberOfTeams(), 2);
  EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 2);
}

// A custom tournament leaves the kind open. Choosing head-to-head unlocks the season fields with a
// start of 1 week, and going back to a bracket locks them again along with the survivor box.
TEST_F(ChooserTest, CustomHeadToHeadStartsWithOneWeek) {
  Open();
  Pick("Custom Tournament");
  Click(dialog.get(), "rbHeadToHead");
  EXPECT_TRUE(W("TXTSeasonTimes")->isEnabled());
  EXPECT_TRUE(W("udSeasonTimes")->isEnabled());
  EXPECT_EQ(Box("TXTSeasonTimes")->text(), "1");
  EXPECT_EQ(ControlAs<QComboBox>(dialog.get(), "cboSeasonLabel")->currentText(), "Weeks");
  EXPECT_TRUE(W("cbSurvivor")->isEnabled());
  testsupport::Screenshot(dialog.get(), "frmSetup_custom_h2h");
  Click(dialog.get(), "rbBracket");
  EXPECT_FALSE(W("TXTSeasonTimes")->isEnabled());
  EXPECT_FALSE(W("cbSurvivor")->isEnabled());
}

TEST_F(ChooserTest, ANewSizeOfACustomPoolResetsEnteredTeamsOnlyWhenAgreed) {
  setup::TournamentTypeChoice custom;
  custom.Entry.Id = 1000;
  custom.TeamsPlaying = 20;
  custom.ResetNeeded = true;
  // Puts the pool into the custom format directly, before the chooser exists, so that Open finds a
  // 20-team pool to resize.
  setup::ApplyTournamentType(custom, p);
  // An entered team name gives the reset something to lose, and its absence at the end proves that
  // the reset took place.
  p.Pairings.SetSlotName(1, "Alpha");
  p.PoolChanged = "N";
  Open();
  EXPECT_EQ(SelectedText(), "Custom Tournament");
  EXPECT_EQ(Box("TXT_TourneySize")->text(), "20");
  Box("TXT_TourneySize")->setText("24");

  testsupport::answerer().ExpectQuestion(core::IDNO);
  Click(dialog.get(), "BUT_Ok");
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            "You have modified the tournament size so the existing pairings information will be reset to accomodate "
            "the new format.\n\nDo you wish to continue and reset the pairings?");
  EXPECT_EQ(testsupport::answerer().Boxes()[0].title, "Reset Pairings");
  EXPECT_TRUE(dialog->isVisible());
  // After No the pool still has 20 teams, although the box in the dialog already reads 24.
  EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 20);

  testsupport::answerer().ExpectQuestion(core::IDYES);
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 24);
  // 24 teams do not fill a bracket, so the size goes up to the next power of two, 32, which leaves
  // 8 places as byes.
  EXPECT_EQ(p.Setup.NumberOfTeams(), 32);
  EXPECT_EQ(p.Pairings.SlotName(1).trimmed(), "");
}

// Results in the pool lock the tree, the size, the kind and the season fields, yet OK and the
// survivor box keep working, and saving them must leave the results alone.
TEST_F(ChooserTest, RecordedResultsLockTheKindButNotTheSurvivorSettings) {
  setup::TournamentTypeChoice week;
  week.Entry.Id = 401;
  week.Entry.BracketSize = 32;
  week.TeamsPlaying = 32;
  week.HeadToHead = true;
  week.SeasonTimes = 17;
  week.SeasonLabel = "Weeks";
  week.ResetNeeded = true;
  setup::ApplyTournamentType(week, p);
  // A winner of 0 counts as a recorded result. It is written after the type is applied, because
  // applying with ResetNeeded would clear it.
  p.Pairings.SetWinner(33, 0);
  testsupport::answerer().Clear();
  Open();
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"You have already recorded game results and/or have player/default picks into the pool so you "
                        "will not be able to modify the base tournament setup."});
  EXPECT_FALSE(dialog->SetupUnlocked());
  for (const char* name : {"TourneyTree", "TXT_TourneySize", "rbBracket", "rbHeadToHead", "TXTSeasonTimes",
                           "udSeasonTimes", "cboSeasonLabel"}) {
    EXPECT_FALSE(W(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(W("BUT_Ok")->isEnabled());
  EXPECT_TRUE(W("cbSurvivor")->isEnabled());
  testsupport::Screenshot(dialog.get(), "frmSetup_locked");

  // No answer is scripted: a change of the survivor box alone is saved without a question about
  // switching or resetting.
  Click(dialog.get(), "cbSurvivor");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.Text(u"SurvivorPool"), "Y");
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 401);
  EXPECT_EQ(p.Pairings.Winner(33), 0) << "nothing was reset";
  EXPECT_EQ(p.PoolChanged, "Y");
}

// A pool that carries games from earlier weeks is locked as well, but with a message of its own.
// Survivor settings stay open here too.
TEST_F(ChooserTest, ANextWeekPoolKeepsItsFormatAndTemplate) {
  setup::TournamentTypeChoice week;
  week.Entry.Id = 402;
  week.Entry.BracketSize = 32;
  week.TeamsPlaying = 32;
  week.HeadToHead = true;
  week.SeasonTimes = 17;
  week.SeasonLabel = "Weeks";
  week.ResetNeeded = true;
  setup::ApplyTournamentType(week, p);
  // The 16 games stand for the earlier weeks; no winner is set in this pool, so the lock does not
  // come from recorded results.
  p.Setup.SetInt(u"GamesPlayedSoFar", 16);
  testsupport::answerer().Clear();
  Open();
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"This is part of a Head to Head Matchup Pool already in progress so you will not be able to "
                        "modify the tournament type."});
  EXPECT_FALSE(dialog->SetupUnlocked());
  EXPECT_FALSE(W("TourneyTree")->isEnabled());
  EXPECT_FALSE(W("rbBracket")->isEnabled());
  EXPECT_FALSE(W("rbHeadToHead")->isEnabled());
  EXPECT_TRUE(W("cbSurvivor")->isEnabled());
}

// Goes through both ways out of an unfinished template: declining everything leaves the pool
// untouched, and a newer file that has the final schedule lets the same OK go through.
TEST_F(ChooserTest, AnUnfinishedScheduleIsUsedOnlyWhenTheManagerAgrees) {
  // Week 1 with its schedule marked not final (field 106).
  const auto writeWeek1 = [](const QString& finalized) {
    QFile shipped(testsupport::SourceDir() + "/data/template.dat");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& line : shipped.readAll().split('\n')) {
      // The semicolon is part of the match, so "1;" takes template 1 without also taking 1000.
      // Three templates are enough: the default one, Week 1 and the custom one.
      if (line.startsWith("401;") || line.startsWith("1;") || line.startsWith("1000;")) {
        // Splitting at the line feed leaves a carriage return on the line, and trimmed() removes
        // it before the fields are separated.
        QStringList fields = QString::fromLatin1(line).trimmed().split(';');
        // Field 106 counted from one is index 105 here. The other two templates are copied
        // unchanged.
        if (line.startsWith("401;")) fields[105] = finalized;
        lines << fields.join(';');
      }
    }
    const QString path = core::AppFilePath(core::FILE_TEMPLATES);
    QFile::remove(path);
    testsupport::WriteBytes(path, ("2013.00.02\r\n#Templates;1\r\n" + lines.join("\r\n") + "\r\n").toLatin1());
  };
  // Has to be in place before Open, since the chooser reads the template file when it loads.
  writeWeek1("N");
  p.Setup.SetText(u"Year_Of_Tourney", "2013");
  Open();
  Pick("Pro Gridiron League - Week 1");

  testsupport::answerer().ExpectQuestion(core::IDNO);  // look for a newer file
  testsupport::answerer().ExpectQuestion(core::IDNO);  // proceed anyway
  Click(dialog.get(), "BUT_Ok");
  const auto& boxes = testsupport::answerer().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.title, "Template Not Finalized");
    EXPECT_EQ(box.buttons, core::MB_YESNO + core::MB_ICONQUESTION + core::MB_DEFBUTTON2) << "No is the default";
  }
  EXPECT_TRUE(boxes[0].prompt.endsWith("Would you like to see if the template has now been finalized?"));
  EXPECT_TRUE(boxes[1].prompt.endsWith("Proceed anyway?"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1);

  // A newer file with the final schedule is found and installed.
  setup::tournamentTypeServices().CheckTemplateConfig = [&] {
    // Plays the part of the update check: it replaces the file on disk with the final schedule and
    // returns true to report a newer one.
    writeWeek1("Y");
    return true;
  };
  testsupport::answerer().Clear();
  testsupport::answerer().ExpectQuestion(core::IDYES);  // look for a newer file
  testsupport::answerer().ExpectQuestion(core::IDYES);  // switch to head-to-head
  Click(dialog.get(), "BUT_Ok");
  // The service holds a lambda that captures locals of this test by reference, so it must be
  // removed before the test ends.
  setup::tournamentTypeServices() = {};
  // Two questions and one notice. The notice in between needs no scripted answer, so only two were
  // queued.
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 3u);
  EXPECT_EQ(testsupport::answerer().Boxes()[1].prompt, "The new template has been finalized.");
  // The selection is still on the same template after the newer file was taken in, so OK goes on
  // to apply the right one.
  EXPECT_EQ(SelectedText(), "Pro Gridiron League - Week 1");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 401);
}

}  // namespace
