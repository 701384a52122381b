// The wizard window driven by its controls: the seven pages, Back and Next, Cancel, the
// template question, and Finish with the results window.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "core/feedback.h"
#include "core/services.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "upgrade/forms/frmResults.h"
#include "upgrade/forms/frmWizard.h"
#include "upgrade/reportrecord.h"
#include "upgrade/state.h"

namespace {

using testsupport::Click;
using testsupport::ControlAs;
using upgrade_forms::frmWizard;

// Counts the times the wizard said the run is over.
struct EndCount {
  // The lambda holds a pointer to this counter and the connection names no receiver object, so it
  // lasts as long as the wizard does. The counter must therefore stay in place, neither copied nor
  // moved, for as long as the wizard can still emit Unloaded.
  explicit EndCount(frmWizard* wizard) { QObject::connect(wizard, &frmWizard::Unloaded, [this] { ++n; }); }
  int count() const { return n; }
  int n = 0;
};

// A version-9 pool file laid out from its published positions (setup from byte 1, players
// of 1,000 bytes from byte 35,001), or a file whose version text says another version.
QByteArray OldPool(const QByteArray& versionText, int players) {
  // The size covers everything before the players plus 1,000 bytes for each of them: three players
  // give 38,000 bytes, none gives 35,000. Whatever is not written below stays zero.
  QByteArray file(35000 + 1000 * players, '\0');
  testsupport::PutInt16At(file, 72, 17174);
  // Three characters such as "9.0" fill bytes 76 to 78 and end right before the team count at 79;
  // a longer text would be partly overwritten by it.
  testsupport::PutBytesAt(file, 76, versionText);
  testsupport::PutInt16At(file, 79, 64);    // NumberOfTeams
  testsupport::PutInt16At(file, 2477, 64);  // NumberOfTeamsPlaying
  testsupport::PutBytesAt(file, 6806, "B");  // BracketOrHeadToHead
  testsupport::PutBytesAt(file, 6842, "P");  // TieGameAction
  for (int player = 1; player <= players; ++player) {
    // Player 1 starts at byte 35,001 and player 2 at 36,001, the position that the cut-short test
    // expects to see named in the results.
    testsupport::PutBytesAt(file, 35001 + 1000 * (player - 1), "Player " + QByteArray::number(player));
  }
  return file;
}

class WizardTest : public ::testing::Test {
 protected:
  // Runs before each test body, and so before any Form_Load. The upgrade state is shared by the
  // whole process, so a fresh State keeps the choices of one test from reaching the next. The
  // fixture's wizard is already constructed by then, because members are built before SetUp is
  // called.
  void SetUp() override {
    core::services().ThemeColorValue = &reports::ThemeColorValue;
    upgrade::InstallReportConversion();
    upgrade::state() = upgrade::State();
  }

  // A version-9 pool of three players with a 64-team bracket and its pool format.
  QString Fixture() {
    const QString path = dir.file(QStringLiteral("in9.bk"));
    testsupport::WriteBytes(path, OldPool("9.0", 3));
    return path;
  }

  QString Title() const { return wizard.windowTitle(); }
  QLineEdit* Box(const char* name) { return ControlAs<QLineEdit>(&wizard, name); }
  void Next() { Click(&wizard, "cmdNext"); }
  // From page 0 to page 6 with the input, the kind and the output.
  void RunTo6(const QString& input, int kind, const QString& output) { RunTo6(wizard, input, kind, output); }
  // Expects a wizard that is on page 0. The first two clicks lead to page 2 and pass the check of
  // the input file on page 1; the three in the loop lead from the kind to page 5 and leave the
  // tournament and contact pages as loaded; the last one accepts the output file.
  static void RunTo6(frmWizard& w, const QString& input, int kind, const QString& output) {
    ControlAs<QLineEdit>(&w, "txtInput")->setText(input);
    Click(&w, "cmdNext");
    Click(&w, "cmdNext");
    ControlAs<QListWidget>(&w, "lstTypes")->setCurrentRow(kind);
    for (int i = 0; i < 3; ++i) Click(&w, "cmdNext");
    ControlAs<QLineEdit>(&w, "txtOutput")->setText(output);
    Click(&w, "cmdNext");
    // A failed assertion leaves this helper only, and the calling test goes on. The prompts are
    // printed because a page that refuses Next says why in a message box.
    ASSERT_EQ(w.CurrentStep(), 6) << testsupport::answerer().Prompts().join('|').toStdString();
  }
  // ASSERT macros need a function that returns nothing, so a missing results window is recorded
  // with EXPECT and the null pointer is guarded separately.
  QString Finish() {
    Click(&wizard, "cmdFinish");
    EXPECT_NE(wizard.Results(), nullptr);
    return wizard.Results() ? wizard.Results()->Results() : QString();
  }

  // Declared before the wizard so that it is destroyed after it: the directory is still there
  // while the window goes down.
  testsupport::TempDir dir;
  frmWizard wizard;
};

// Walks forward through all pages, making entries on pages 3, 4 and 5, then goes back to page 0
// and looks for the same entries. The type list is left untouched on the way.
TEST_F(WizardTest, SevenPagesWithTheirTitlesAndPromptsKeepEveryEntryGoingBack) {
  const QString input = Fixture();
  wizard.Form_Load(input);
  wizard.show();
  EXPECT_EQ(Box("txtInput")->text(), input);
  EXPECT_EQ(ControlAs<QLabel>(&wizard, "LABVersion")->text(), "Version " + upgrade_forms::kUpgradeVersion);
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_EQ(Box("txtTourneyName")->text(), year + " Tournament");
  EXPECT_EQ(Box("txtTourneyYear")->text(), year);
  // The name box is filled in but locked until the choice for new tournament information is
  // clicked; the end of this test finds it enabled.
  EXPECT_FALSE(Box("txtTourneyName")->isEnabled());
  // Only the first 37 characters are compared, the length of the expected sentence with its
  // trailing space. No row has been selected, so this is the description shown for an untouched
  // list.
  EXPECT_EQ(ControlAs<QPlainTextEdit>(&wizard, "txtDescription")->toPlainText().left(37),
            "Use to create a new tournament file. ");

  const struct {
    const char* Suffix;
    const char* Prompt;
  } kPages[] = {
      {" - Welcome", "Welcome to the Brackora File Upgrade Wizard!\n\nUse this wizard to upgrade your existing pool "
                     "files for use with the 2013 version."},
      {" - Input File", "Please select the file that you would like to upgrade."},
      {" - Upgrade Options", "Choose the type of upgrade file you want to create."},
      {" - Tournament Information", "Enter the tournament information for the upgrade file."},
      {" - Contact Information", "Enter the contact information for the upgrade file."},
      {" - Output File", "Please specify an output file where you want the upgraded file saved to."},
      {" - Ready For Upgrade", "Ready to upgrade your file.\n\nSelect Finish below to complete the upgrade process."},
  };
  for (int step = 0; step <= 6; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(wizard.CurrentStep(), step);
    EXPECT_EQ(Title(), QStringLiteral("Brackora File Upgrade Wizard") + kPages[step].Suffix);
    EXPECT_EQ(ControlAs<QLabel>(&wizard, QStringLiteral("lblPrompt%1").arg(step))->text(), kPages[step].Prompt);
    // A child widget counts as visible only when its window is shown, which is why show() is
    // called before the loop.
    EXPECT_TRUE(ControlAs<QWidget>(&wizard, QStringLiteral("Step%1").arg(step))->isVisible());
    EXPECT_EQ(ControlAs<QPushButton>(&wizard, "cmdBack")->isEnabled(), step != 0);
    EXPECT_EQ(ControlAs<QPushButton>(&wizard, "cmdNext")->isEnabled(), step != 6);
    EXPECT_EQ(ControlAs<QPushButton>(&wizard, "cmdFinish")->isEnabled(), step == 6);
    if (step == 3) {
      Click(&wizard, "rbTourneyInfoNew");
      Box("txtTourneyName")->setText("Office Pool");
    }
    if (step == 4) {
      Click(&wizard, "rbContactInfoNew");
      Box("txtContactName")->setText("Pat");
    }
    if (step == 5) Box("txtOutput")->setText(dir.file("out.bk"));
    testsupport::Screenshot(&wizard, QStringLiteral("upgrade_wizard_step%1").arg(step));
    if (step < 6) Next();
  }
  // None of the six Next clicks may have raised a message box, so the default entries of the pages
  // pass their checks as well.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty()) << testsupport::answerer().Prompts().join('|').toStdString();
  for (int step = 6; step > 0; --step) Click(&wizard, "cmdBack");
  EXPECT_EQ(wizard.CurrentStep(), 0);
  EXPECT_EQ(Box("txtInput")->text(), input);
  EXPECT_EQ(Box("txtTourneyName")->text(), "Office Pool");
  EXPECT_EQ(Box("txtContactName")->text(), "Pat");
  EXPECT_EQ(Box("txtOutput")->text(), dir.file("out.bk"));
  // Three clicks lead from page 0 to page 3 again and repeat the checks on the way, now with the
  // entries kept from the first pass. The radio button and the enabled box must have survived
  // together.
  for (int step = 0; step < 3; ++step) Next();
  EXPECT_TRUE(ControlAs<QRadioButton>(&wizard, "rbTourneyInfoNew")->isChecked());
  EXPECT_TRUE(Box("txtTourneyName")->isEnabled());
}

// Page 0 lets the missing file through and page 1 refuses it. The exact list of one prompt shows
// that the first click raised nothing and the second exactly one message.
TEST_F(WizardTest, NextStaysOnAPageWhoseCheckFailsAndAnUntouchedListGivesANewTournament) {
  wizard.Form_Load(dir.file("missing.bk"));
  Next();
  Next();
  EXPECT_EQ(wizard.CurrentStep(), 1);
  EXPECT_EQ(testsupport::answerer().Prompts(), QStringList({"The input file does not exist."}));
  Box("txtInput")->setText(Fixture());
  // Set to the opposite of what is expected, so that the check below can only pass if leaving the
  // type page with no row selected really writes the choice.
  upgrade::state().ResetTournament = false;
  Next();
  Next();
  EXPECT_EQ(wizard.CurrentStep(), 3);
  EXPECT_TRUE(upgrade::state().ResetTournament);
  EXPECT_FALSE(upgrade::state().ConvertPlayers);
  Click(&wizard, "rbTourneyInfoNew");
  // Two digits are too few for the year check, so Next has to stay on page 3.
  Box("txtTourneyYear")->setText("13");
  Next();
  EXPECT_EQ(wizard.CurrentStep(), 3);
  EXPECT_EQ(testsupport::answerer().Prompts().last(), "You must specify a 4 digit numeric year.");
}

// Takes three kinds through the whole run: 4 keeps tournament and players, 0 resets both, 1 resets
// the tournament and keeps the players without their picks. Each round has its own wizard, but
// SetUp runs just once for the test, so the rounds share one upgrade state; starting with 4 means
// that the resets follow a run that kept everything.
TEST_F(WizardTest, FinishConvertsAndTheResultsSayWhatWasKept) {
  const struct {
    int Kind;
    const char* Tournament;
    const char* Players;
  } kCases[] = {
      {4, "Converted.", "3 Players and Picks Converted."},
      {0, "Reset.", "Reset."},
      {1, "Reset.", "3 Players (No Picks) Converted."},
  };
  const QString input = Fixture();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Kind);
    frmWizard run;
    run.Form_Load(input);
    const QString output = dir.file(QStringLiteral("out%1.bk").arg(c.Kind));
    RunTo6(run, input, c.Kind, output);
    EndCount ended(&run);
    Click(&run, "cmdFinish");
    ASSERT_NE(run.Results(), nullptr);
    // Finish swaps the windows: the wizard is hidden but must stay alive, because the results are
    // reached through it and it still has to report the end of the run.
    EXPECT_FALSE(run.isVisible());
    EXPECT_TRUE(run.Results()->isVisible());
    EXPECT_EQ(run.Results()->Results(),
              "The upgraded file has been built as '" + output + "'.\r\n\r\n"
              "You can now open this file in Brackora using the File Open menu.\r\n\r\n"
              "Upgrade Results:  \r\n\r\n"
              "Custom Settings:  Converted.\r\n"
              "Tournament Information:  " + QString(c.Tournament) + "\r\n"
              "Player Information:  " + QString(c.Players) + "\r\n");
    if (c.Kind == 4) testsupport::Screenshot(run.Results(), "upgrade_results_success");
    // Reads the output back with the pool's own reader rather than relying on the results text.
    // The calls are chained so that the setup record is read only from an opened file, and the
    // report record only after the setup.
    pool::State p;
    p.PoolFilePath = output;
    EXPECT_TRUE(pool::OpenPoolFile(p, pool::PoolFileAccess::Read) && pool::ReadSetupRecord(p) &&
                pool::ReadReportRecord(p));
    pool::ClosePoolFile(p);
    EXPECT_EQ(p.Report.Int(u"WebThemeNamingStyle"), 4);  // the report record was converted
    // Closing the results is what ends a finished run, and it must be announced once, not once for
    // each window.
    Click(run.Results(), "cmdClose");
    EXPECT_EQ(ended.count(), 1);
  }
}

// Version 1.0 lies below the oldest row of the layout table, which starts at 2, so the conversion
// has to fail. The wizard itself still accepts the file, since it exists, and no output file may
// be left behind.
TEST_F(WizardTest, AFailedConversionSaysSoInTheResults) {
  const QString input = dir.file("old.bk");
  testsupport::WriteBytes(input, OldPool("1.0", 0));
  wizard.Form_Load(input);
  RunTo6(input, 2, dir.file("out.bk"));
  EXPECT_EQ(Finish(), "An error occurred trying to upgrade your file.  Please try again.");
  EXPECT_FALSE(QFileInfo::exists(dir.file("out.bk")));
  testsupport::Screenshot(wizard.Results(), "upgrade_results_failure");
}

// A pool cut short says where it ends: cut inside a player, the results count the players
// before the cut and name it; cut inside the pairings record, nothing is converted.
TEST_F(WizardTest, AnInputCutShortIsSaidInTheResults) {
  const QString cut = QStringLiteral("The input file ends at byte ");
  // The first size keeps player 1 whole (35,001 to 36,000) and 400 bytes of player 2, so one
  // player is counted and the file ends at byte 36,400. The second ends at 15,000, halfway through
  // the pairings, before any player.
  const struct {
    const char* name;
    int size;
    QString results;
    const char* shot;
  } kCases[] = {
      {"inside player 2", 35000 + 1000 + 400,
       "Player Information:  1 Players and Picks Converted.\r\n"
       "Input File Cut Short:  " + cut + "36,400, inside the record of player 2 (bytes 36,001 to 37,000), so that "
       "player and any player after it could not be read.\r\n",
       "upgrade_results_cut_player"},
      {"inside the pairings", 15000,
       "An error occurred trying to upgrade your file.  Please try again.\r\n\r\n" + cut +
           "15,000, inside its pairings record (bytes 10,001 to 20,000), so that record and every record after it, "
           "the players among them, could not be read.",
       "upgrade_results_cut_pairings"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString input = dir.file(QStringLiteral("cut.bk"));
    testsupport::WriteBytes(input, OldPool("9.0", 3).left(c.size));
    frmWizard run;
    run.Form_Load(input);
    RunTo6(run, input, 4, dir.file(QString::fromLatin1(c.shot) + ".bk"));
    Click(&run, "cmdFinish");
    ASSERT_NE(run.Results(), nullptr);
    const QString shown = run.Results()->Results();
    // Only the end of the text is compared, as the part before it names the output path, which
    // differs from case to case.
    EXPECT_TRUE(shown.endsWith(c.results)) << shown.toStdString();
    // The results text uses CR LF, while a plain text box gives its lines back with LF alone, so
    // the expected text is changed to match.
    EXPECT_EQ(ControlAs<QPlainTextEdit>(run.Results(), "txtResults")->toPlainText(),
              QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    testsupport::Screenshot(run.Results(), QString::fromLatin1(c.shot));
    // The input must come through the run byte for byte as it was, even when the conversion stops
    // early.
    EXPECT_EQ(testsupport::ReadBytes(input), OldPool("9.0", 3).left(c.size));
    Click(run.Results(), "cmdClose");
  }
}

TEST_F(WizardTest, TheWizardAndItsResultsAreFixedWindows) {
  frmWizard wizard;
  wizard.show();
  // The wizard ends through its own buttons: no box at all in its title bar.
  const Qt::WindowFlags flags = wizard.windowFlags();
  // With the customize hint set, Qt adds no title bar buttons by itself, so the absence of the
  // three button flags below really means no buttons. Equal minimum and maximum sizes keep the
  // window from being resized.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
  EXPECT_EQ(wizard.minimumSize(), wizard.maximumSize());
  upgrade_forms::frmResults results(&wizard);
  results.show();
  EXPECT_EQ(testsupport::FixedWindowFault(&results), QString());
}

TEST_F(WizardTest, CancelAsksAndNoStays) {
  wizard.Form_Load(QString());
  wizard.show();
  EndCount ended(&wizard);
  // The answer has to be queued before the click, because the question is asked and answered
  // inside it.
  testsupport::answerer().ExpectQuestion(core::IDNO);
  Click(&wizard, "cmdCancel");
  EXPECT_EQ(ended.count(), 0);
  EXPECT_TRUE(wizard.isVisible());
  const auto& box = testsupport::answerer().Boxes().back();
  EXPECT_EQ(box.prompt, "Are you sure you want to exit?");
  EXPECT_EQ(box.title, "Brackora File Upgrade Wizard");
  // The second button is the default, so pressing Enter on the question means No and stays in the
  // wizard.
  EXPECT_EQ(box.buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);
  // A close from outside asks the same.
  testsupport::answerer().ExpectQuestion(core::IDNO);
  // Goes through closeEvent, which has to refuse the close after a No; otherwise the window would
  // vanish without the run being reported as over.
  wizard.close();
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(ended.count(), 0);
  testsupport::answerer().ExpectQuestion(core::IDYES);
  Click(&wizard, "cmdCancel");
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(wizard.isVisible());
}

// The same request is answered both ways. No puts the whole request into the input box and shows
// page 0; Yes runs the batch on a directory without templates, which converts 0 files and ends the
// run.
TEST_F(WizardTest, ATemplateRequestAnsweredNoOpensTheWizardWithTheRequest) {
  const QString request = "TEMPLATES;" + dir.path() + ";2012;2013";
  testsupport::answerer().ExpectQuestion(core::IDNO);
  EndCount ended(&wizard);
  wizard.Form_Load(request);
  EXPECT_EQ(testsupport::answerer().Boxes().back().title, "Convert Templates");
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(wizard.CurrentStep(), 0);
  EXPECT_EQ(Box("txtInput")->text(), request);

  frmWizard batch;
  // Connected before Form_Load, since a batch answered with Yes is over by the time that call
  // returns.
  EndCount batchEnded(&batch);
  testsupport::answerer().ExpectQuestion(core::IDYES);
  batch.Form_Load(request);
  EXPECT_EQ(testsupport::answerer().Prompts().last(), "Converted 0 template files.");
  EXPECT_EQ(batchEnded.count(), 1);
}

// Starts the built program as a process of its own, so it needs none of the fixture's setup. The
// input named on the command line is not created; the wizard must open all the same.
TEST(UpgradeProgram, StandsBesideThePoolManagerAndStarts) {
  const QString program = testsupport::BinDir() + "/bkfileup";
  ASSERT_TRUE(QFileInfo(program).isExecutable());
  ASSERT_TRUE(QFileInfo(testsupport::BinDir() + "/bkpro2013").exists());
  testsupport::TempDir dir;
  QProcess process;
  // HOME points to the temporary directory to keep the program away from the user's own settings,
  // and the offscreen platform lets it open its window without a display.
  process.setProcessEnvironment([&] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }());
  process.start(program, {dir.file("in.bk")});
  ASSERT_TRUE(process.waitForStarted());
  // The wizard waits on its first page until it is answered.
  EXPECT_FALSE(process.waitForFinished(1500));
  // Nobody answers the wizard, so it has to be killed. Waiting afterwards lets the process be gone
  // before its object and the directory are destroyed.
  process.kill();
  process.waitForFinished();
}

}  // namespace
