// The Remote menu's web-pick launchers: what each checks before opening anything, the
// receipt-mode and pairings warnings that let it go on, the import window's source, and
// what follows the hosted entries panel by its result.
#include <gtest/gtest.h>


#include "core/account.h"
#include "online/forms/launchers.h"
#include "online/forms/tests/launchfixture.h"
#include "online/state.h"
#include "poolops/incoming.h"
#include "tests/support/answerer.h"

namespace {

using testsupport::answerer;

// Calls the three web-pick launchers and compares the messages they raise and the modal windows
// they open with the rows of a table. The fixture's Answer override is handed each modal window,
// logs it in opened_ and, for the hosted panel, leaves a result in online::state() that the
// launcher acts on next. Both logs are cleared before each row, because the rows of a test share
// one fixture. The constants here hold the expected message texts.
const QString kAdvancedSite =
    "Your 'Deploy via Web' deployment method is configured for Advanced web deployment.\r\n\r\nThis feature will "
    "only work if you have set your deployment method to Simple or Basic.";
// Differs from the site text only in its last sentence, so the two launchers cannot share one
// constant.
const QString kAdvancedPanel =
    "Your 'Deploy via Web' deployment method is configured for Advanced web deployment.\r\n\r\nThis feature is only "
    "available if you have set your deployment method to Simple or Basic.";
const QString kNotSetUp =
    "It appears you have not yet used the 'Deploy via Web' option to initially setup this feature.\r\n\r\nYou must "
    "go back and setup your web deployment options by selecting the Remote...Deploy via Web menu item.";
const QString kReceipt =
    "Your 'Deploy via Web' receipt mode is configured to individually e-mail each player's picks to you instead of "
    "having all the picks saved in one file.\r\n\r\nThis feature will only work if you have set your receipt mode to "
    "'All Entries In One File'.  It is suggested that you go back to the 'Deploy via Web' settings and change your "
    "receipt mode.";
// Only the opening of the message; the first test cuts a prompt that starts this way down to these
// words before comparing.
const QString kPairingsStart = "Not all of the pairings have been entered yet.";

class LaunchersTest : public online_test::RemoteCommandTest {
 protected:
  void SetUp() override {
    RemoteCommandTest::SetUp();
    // This state is shared by the whole program, so it is reset to keep a file path left by an
    // earlier test out of the log.
    poolops::incoming() = poolops::Incoming{};
    // "S" with "F" and an account is a combination that passes the checks without a message; the
    // table rows change these values one by one.
    SetPool(u"WebDeployType", QStringLiteral("S"));
    SetPool(u"WebReceiptMode", QStringLiteral("F"));
    Set("Account EMail", QStringLiteral("pat@pool.example"));
  }

  // Each modal window the launcher opens: its name and, for the import window, its source
  // and file; the panel closes with panelAction_ as its result.
  void Answer(QDialog* modal) override {
    QString seen = modal->objectName();
    if (seen == QLatin1String("WebIn")) {
      seen += QLatin1Char(' ') + poolops::incoming().PickSourceMode;
      // The path is added only when there is one, which gives "WebIn X" for a site load but "WebIn
      // W /tmp/entries.txt" after the panel.
      if (!poolops::incoming().ImportFilePath.isEmpty()) seen += QLatin1Char(' ') + poolops::incoming().ImportFilePath;
    } else if (seen == QLatin1String("frmMyQuillmark")) {
      online::state().HostedPanelAction = panelAction_;
      online::state().EntryFilePath = QStringLiteral("/tmp/entries.txt");
    }
    opened_ << seen;
  }

  QStringList opened_;
  // Stays empty unless a test sets it, which stands for a panel closed without any choice.
  QString panelAction_;
};

TEST_F(LaunchersTest, TheHostedLaunchersCheckTheDeploymentFirst) {
  const struct Case {
    const char* name;
    // The e-mail launcher looks at neither deployment type, receipt mode nor account: its rows use
    // "A", "E" and "" and still open the import window.
    void (*launch)();
    const char* deployType;
    const char* receipt;
    // A single space counts as no account, just like an empty text.
    const char* account;
    bool pairings;
    QStringList messages;
    QStringList opened;
  } kCases[] = {
      {"site: advanced", &online_forms::ShowLoadWebSite, "A", "F", "pat@pool.example", true, {kAdvancedSite}, {}},
      {"site: no account", &online_forms::ShowLoadWebSite, "B", "F", " ", true, {kNotSetUp}, {}},
      {"site: receipt by mail warns and goes on", &online_forms::ShowLoadWebSite, "S", "E", "pat@pool.example", true,
       {kReceipt}, {"WebIn X"}},
      {"site: pairings missing warns and goes on", &online_forms::ShowLoadWebSite, "B", "F", "pat@pool.example",
       false, {kPairingsStart}, {"WebIn X"}},
      {"panel: advanced", &online_forms::ShowWebSitePanel, "A", "E", "pat@pool.example", true, {kAdvancedPanel}, {}},
      {"panel: no account", &online_forms::ShowWebSitePanel, "S", "F", "", true, {kNotSetUp}, {}},
      {"panel: receipt by mail warns and goes on", &online_forms::ShowWebSitePanel, "S", "E", "pat@pool.example", true,
       {kReceipt}, {"frmMyQuillmark"}},
      {"e-mail: pairings missing warns and goes on", &online_forms::ShowLoadWebEmail, "A", "E", "", false,
       {kPairingsStart}, {"WebIn E"}},
      {"e-mail: nothing to say", &online_forms::ShowLoadWebEmail, "A", "E", "", true, {}, {"WebIn E"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    opened_.clear();
    SetPool(u"WebDeployType", QLatin1String(c.deployType));
    SetPool(u"WebReceiptMode", QLatin1String(c.receipt));
    Set("Account EMail", QLatin1String(c.account));
    // Clearing the name in one slot is enough to make the pairings count as incomplete.
    pool::state().Pairings.SetSlotName(5, c.pairings ? QStringLiteral("Team05") : QString());
    c.launch();
    QStringList shown = answerer().Prompts();
    for (QString& text : shown) {
      if (text.startsWith(kPairingsStart)) text = kPairingsStart;
    }
    // A refusal leaves opened_ empty, while a warning row expects both a message and a window;
    // comparing the two lists tells them apart.
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(opened_, c.opened);
  }
}

TEST_F(LaunchersTest, ThePanelsResultOpensTheImportWindowOrSaysWhatHappened) {
  const QString mailed = "Your entry file has been mailed to you at %1 and should arrive shortly.\r\n\r\nIMPORTANT: "
                         "Make sure you do not have any spam filters on that might prevent the email from reaching you.";
  const QString aol = "\r\n\r\nFor AOL users, make sure you are not blocking email from unknown email address "
                      "otherwise you will not receive this email from us.";
  const struct Case {
    // "L" and "P" open the import window with "W" and "P" as its source, "M", "R" and "D" only
    // give a message, and an empty action does nothing more.
    const char* action;
    const char* account;
    QStringList messages;
    QStringList opened;
  } kCases[] = {
      {"L", "pat@pool.example", {}, {"frmMyQuillmark", "WebIn W /tmp/entries.txt"}},
      {"P", "pat@pool.example", {}, {"frmMyQuillmark", "WebIn P /tmp/entries.txt"}},
      {"M", "pat@pool.example", {mailed.arg("pat@pool.example")}, {"frmMyQuillmark"}},
      {"M", " Pat@Aol.com ", {mailed.arg("Pat@Aol.com") + aol}, {"frmMyQuillmark"}},
      {"R", "pat@pool.example",
       {"Your entries have been deleted and a backup copy has been mailed to you at pat@pool.example."},
       {"frmMyQuillmark"}},
      {"D", "pat@pool.example", {"Your entries have been deleted."}, {"frmMyQuillmark"}},
      {"", "pat@pool.example", {}, {"frmMyQuillmark"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.account);
    answerer().Clear();
    opened_.clear();
    // Without this, the path left by the "L" row would let the "P" row pass even if the launcher
    // had not handed the file on.
    poolops::incoming().ImportFilePath.clear();
    panelAction_ = QLatin1String(c.action);
    Set("Account EMail", QLatin1String(c.account));
    // Answer replaces this while the panel is open, so a launcher that read the action too early
    // would act on "stale" and fail the row.
    online::state().HostedPanelAction = QStringLiteral("stale");
    online_forms::ShowWebSitePanel();
    EXPECT_EQ(answerer().Prompts(), c.messages);
    EXPECT_EQ(opened_, c.opened);
  }
}

}  // namespace
