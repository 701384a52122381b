// Deploy via E-mail: the pairings question, the method dialog storing its choice, the checks
// each method makes before the "WIZARD" mailing (remote tools for "A" only, a set-up web
// deployment for "W" with Simple or Basic), and a stop left by another job cleared first.
#include <gtest/gtest.h>

#include <QDir>
#include <QRadioButton>
#include <QTest>

#include "core/help.h"
#include "core/paths.h"
#include "core/state.h"
#include "online/forms/frmDeployEmail.h"
#include "online/forms/launchers.h"
#include "online/forms/tests/launchfixture.h"
#include "reports/services.h"
#include "tests/support/answerer.h"

namespace {

using testsupport::answerer;

const QString kNoTools =
    "It appears that you have installed the minimum version of Brackora Pro because the Brackora Pro Remote tools "
    "were not found.  The remote functionality requires the full installation of Brackora Pro.";
const QString kPairings =
    "Not all of the pairings have been entered yet.  You should go back and enter these first so your players can "
    "enter their picks.\n\nContinue anyway?";

// Runs the real command with its two outer ends replaced: the mailing is recorded by a hook, and
// the modal dialog is answered by Answer() with the option and button the test has chosen.
class DeployEmailTest : public online_test::RemoteCommandTest {
 protected:
  void SetUp() override {
    RemoteCommandTest::SetUp();
    // Each entry reads kind|address|stop flag, taken at the moment of mailing. "WIZARD||N" is thus
    // a WIZARD mailing with an empty address and no stop pending.
    reports::runHooks().SendPlayerMail = [this](const QString& kind, const QString& address) {
      mailed_ << kind + QLatin1Char('|') + address + QLatin1Char('|') + core::state().AbortRequested;
    };
  }
  // The hook holds a pointer to this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { reports::runHooks().SendPlayerMail = nullptr; }

  // The method dialog: notes the method it opened with, chooses `option_`, presses `button_`.
  void Answer(QDialog* modal) override {
    opened_ << modal->objectName();
    // Read before the option is changed, so shownWith_ holds the method the dialog itself
    // selected.
    for (const char* name : {"RB_AttachRemote", "RB_AttachLink", "RB_UseWebDeploy"}) {
      if (testsupport::ControlAs<QRadioButton>(modal, QString::fromLatin1(name))->isChecked()) shownWith_ = name;
    }
    // An empty option_ leaves the selection as the dialog made it.
    if (!option_.isEmpty()) testsupport::ControlAs<QRadioButton>(modal, option_)->setChecked(true);
    testsupport::Click(modal, button_);
  }

  QStringList mailed_;
  QStringList opened_;
  QString shownWith_;
  QString option_;
  QString button_ = QStringLiteral("BUT_Ok");
};

// Each row sets the method, the web deployment type, the account and the presence of the remote
// tools, then states the messages, the mailing and the stored letter expected. The link row passes
// with neither tools nor account, and the Advanced row passes without an account.
TEST_F(DeployEmailTest, EachMethodMakesItsOwnChecksBeforeTheMailing) {
  const struct Case {
    const char* name;
    const char* option;
    const char* webType;
    const char* account;
    bool tools;
    QStringList messages;
    bool mailed;
    const char* stored;
  } kCases[] = {
      {"attach without the remote tools", "RB_AttachRemote", "S", "pat@pool.example", false, {kNoTools}, false, "A"},
      {"attach with the remote tools", "RB_AttachRemote", "S", "", true, {}, true, "A"},
      {"link tests no remote tools", "RB_AttachLink", "S", "", false, {}, true, "L"},
      {"web, Simple, no account", "RB_UseWebDeploy", "S", " ", true, {online_forms::WebDeployNotSetUpText()}, false, "W"},
      {"web, Basic, no account", "RB_UseWebDeploy", "B", "", true, {online_forms::WebDeployNotSetUpText()}, false, "W"},
      {"web, Advanced, no account", "RB_UseWebDeploy", "A", "", true, {}, true, "W"},
      {"web, Simple, an account", "RB_UseWebDeploy", "S", "pat@pool.example", false, {}, true, "W"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    mailed_.clear();
    option_ = QLatin1String(c.option);
    // Set back to "A" for each row, so an "L" or "W" found afterwards was stored by this row's OK.
    SetPool(u"DeployEmailType", QStringLiteral("A"));
    SetPool(u"WebDeployType", QLatin1String(c.webType));
    Set("Account EMail", QLatin1String(c.account));
    const QString tools = core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM);
    // The folder alone stands for the installed tools: it is created empty or removed, and no
    // program file is put in it.
    c.tools ? QDir().mkpath(tools) : QDir(tools).removeRecursively();
    core::state().AbortRequested = QStringLiteral("Y");  // left by another job
    pool::state().PoolChanged = QStringLiteral("N");
    online_forms::DeployViaEmail();
    EXPECT_EQ(answerer().Prompts(), c.messages);
    // The flag was set to "Y" above, so the "N" at the end shows that it was cleared before the
    // mailing and not after it.
    EXPECT_EQ(mailed_, c.mailed ? QStringList{"WIZARD||N"} : QStringList());
    // Holds for the refused rows too: the choice is stored when the dialog closes, and the checks
    // of the method come afterwards.
    EXPECT_EQ(pool::state().Setup.Text(u"DeployEmailType"), QLatin1String(c.stored)) << "OK stores the choice";
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  }
}

// Runs the command twice with a pairing missing, answering No and then Yes, to show how far each
// answer lets it go.
TEST_F(DeployEmailTest, ThePairingsQuestionAndCancelEndTheCommand) {
  SetPool(u"DeployEmailType", QStringLiteral("L"));
  // One blank slot name is enough to make the pairings incomplete and bring up the question.
  pool::state().Pairings.SetSlotName(9, QString());
  answerer().ExpectQuestion(core::IDNO);
  online_forms::DeployViaEmail();
  // An ASSERT, because the lines below index the first box and must not run if there is none.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, kPairings);
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(mailed_.isEmpty());

  // Yes goes on to the dialog, which opens on the pool's method; Cancel stores nothing.
  answerer().ExpectQuestion(core::IDYES);
  // A different method is selected before Cancel, so the "L" still stored at the end shows that
  // the selection was discarded.
  option_ = QStringLiteral("RB_UseWebDeploy");
  button_ = QStringLiteral("BUT_Cancel");
  online_forms::DeployViaEmail();
  EXPECT_EQ(opened_, QStringList{"frmDeployEmail"});
  EXPECT_EQ(shownWith_, QStringLiteral("RB_AttachLink"));
  EXPECT_TRUE(mailed_.isEmpty());
  EXPECT_EQ(pool::state().Setup.Text(u"DeployEmailType"), QStringLiteral("L"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

TEST_F(DeployEmailTest, TheDialogOpensOnThePoolsMethodAndEscapeOpensItsDetails) {
  // The dialogs here are created and driven directly, so the fixture's automatic answers are
  // switched off first.
  StopAnswering();
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {{"W", "RB_UseWebDeploy"}, {"L", "RB_AttachLink"}, {"A", "RB_AttachRemote"}, {" ", "RB_AttachRemote"}};
  // The last row stores a blank, which opens on the same method as "A".
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    SetPool(u"DeployEmailType", QLatin1String(c.stored));
    online_forms::frmDeployEmail dialog;
    EXPECT_TRUE(testsupport::ControlAs<QRadioButton>(&dialog, QString::fromLatin1(c.shown))->isChecked());
  }
  online_forms::frmDeployEmail dialog;
  dialog.show();
  EXPECT_EQ(testsupport::FixedWindowFault(&dialog), QString());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Deploy via Email"));
  testsupport::Screenshot(&dialog, QStringLiteral("frmDeployEmail"));
  // Zeroed first, so that the 186 below can come from nothing but the Escape key.
  core::HelpContextId() = 0;
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(core::HelpContextId(), 186);
  EXPECT_TRUE(dialog.isVisible()) << "Esc is Details..., not Cancel";
  EXPECT_FALSE(dialog.DeployEmailConfirmed());
}

}  // namespace
