// The Preferences dialog driven by its controls, with the scripted answerer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <memory>

#include "core/bracketlook.h"
#include "core/codec.h"
#include "core/forms/Prefs.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/colors.h"
#include "platform/registry.h"
#include "tests/support/support.h"

using core_forms::Prefs;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the documents folder into the temporary folder, so the tests work with a folder of
    // their own.
    core::state().MyDocumentsFolder = dir.file("Documents");
    // Many checks compare with these defaults, such as a Timeout of 60 or the favorite team "My
    // Team".
    core::AppSettings().SetDefaults();
  }

  std::unique_ptr<Prefs> Open() {
    auto dialog = std::make_unique<Prefs>(nullptr, pickers);
    dialog->show();
    return dialog;
  }
  // Goes through the tab strip as a user would, so the check of the page being left runs and may
  // refuse the move. Where that matters, tests confirm the page with ShownPage().
  void GoTo(Prefs& dialog, int page) { ControlAs<QTabBar>(&dialog, "PrefStrip")->setCurrentIndex(page); }
  QLineEdit* Box(Prefs& dialog, const char* name) { return ControlAs<QLineEdit>(&dialog, name); }
  QCheckBox* Check(Prefs& dialog, const char* name) { return ControlAs<QCheckBox>(&dialog, name); }
  QComboBox* List(Prefs& dialog, const char* name) { return ControlAs<QComboBox>(&dialog, name); }
  // Reads the settings in memory, not the store they are written to.
  QString Value(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
  void Set(const char* name, const QString& value) { core::AppSettings().SetValue(QString::fromLatin1(name), value); }
  QStringList Prompts() { return answerer().Prompts(); }
  // Makes a file of a single byte. It exists, which is enough for the checks that look for a file,
  // but it is neither a picture nor a cursor.
  QString File(const char* name) {
    const QString path = dir.file(name);
    testsupport::WriteBytes(path, "x");
    return path;
  }

  testsupport::TempDir dir;
  // The colour and font choices of the dialog go through these functions, so a test can answer at
  // once without a real picker window.
  Prefs::Pickers pickers;
};

// ---- opening and pages ----

TEST_F(PrefsTest, OpensOnTheDisplayPageOrOnTheMailPageWhenTheMailSettingsAreAsked) {
  const struct {
    const char* name;
    bool mailRequested;
    int page;
    const char* code;
    int topic;
  } kCases[] = {
      {"from the View menu", false, Prefs::PAGE_DISPLAY, "D", 131},
      {"from the mail compose window", true, Prefs::PAGE_MAIL, "M", 331},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The flag decides the opening page, so it has to be set before Open.
    core::state().MailSettingsRequested = c.mailRequested;
    // Cleared so that the topic read below can only come from this opening of the dialog.
    core::HelpContextId() = 0;
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Preferences");
    EXPECT_EQ(ControlAs<QTabBar>(dialog.get(), "PrefStrip")->currentIndex(), c.page);
    EXPECT_EQ(ControlAs<QStackedWidget>(dialog.get(), "PrefFrames")->currentWidget()->objectName(),
              QString("PrefFrame(%1)").arg(c.page));
    EXPECT_EQ(dialog->PageCode(), c.code);
    EXPECT_EQ(core::HelpContextId(), c.topic);
  }
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(PrefsTest, EveryPageLooksRight) {
  // The Mail page is checked when the loop moves on from it to Controls. Type 3 is SMTP, which
  // needs a server, and 65535 is the highest port accepted, so the page can be left.
  Set("Mail Type", "3");
  Set("SMTP Server", "mail.example");
  Set("SMTP Port", "65535");
  auto dialog = Open();
  const char* names[] = {"Prefs_Display", "Prefs_Confirmation", "Prefs_Tools",
                         "Prefs_Connection", "Prefs_Mail", "Prefs_Controls"};
  for (int page = 0; page < 6; ++page) {
    GoTo(*dialog, page);
    // A refused page change would otherwise save the picture of one page under the name of
    // another.
    ASSERT_EQ(dialog->ShownPage(), page);
    testsupport::Screenshot(dialog.get(), names[page]);
  }
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(PrefsTest, ChangingPageSetsTheCodeAndHelpTopicOfTheNewPage) {
  auto dialog = Open();
  // The last row goes back to page 0, where the dialog opened, so that this page too is reached by
  // a change. Pages 1 and 5 share the code "C", and only the help topic tells them apart.
  const struct {
    int page;
    const char* code;
    int topic;
  } kCases[] = {{1, "C", 135}, {2, "T", 138}, {3, "X", 267}, {4, "M", 331}, {5, "C", 329}, {0, "D", 131}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.page);
    GoTo(*dialog, c.page);
    EXPECT_EQ(dialog->PageCode(), c.code);
    EXPECT_EQ(core::HelpContextId(), c.topic);
    // The topic is kept in two places, the global help context and the window itself, and both
    // have to follow the page.
    EXPECT_EQ(core_forms::WindowHelpTopic(dialog.get()), c.topic);
  }
}

TEST_F(PrefsTest, APageThatFailsItsCheckCannotBeLeftAndClickingItsOwnTabDoesNothing) {
  auto dialog = Open();
  GoTo(*dialog, Prefs::PAGE_CONNECTION);
  Box(*dialog, "TXT_Timeout")->setText("0");
  auto* strip = ControlAs<QTabBar>(dialog.get(), "PrefStrip");
  strip->setCurrentIndex(Prefs::PAGE_MAIL);
  EXPECT_EQ(Prompts(), QStringList{"Timeout property must be greater than 1."});
  // The strip has already moved when the check fails, so it must be set back; otherwise the tab
  // and the page on show would disagree.
  EXPECT_EQ(strip->currentIndex(), Prefs::PAGE_CONNECTION);
  EXPECT_EQ(dialog->ShownPage(), Prefs::PAGE_CONNECTION);
  EXPECT_EQ(dialog->PageCode(), "X");
  EXPECT_EQ(Box(*dialog, "TXT_Timeout")->selectedText(), "0") << "the faulty field is selected";

  answerer().Clear();
  // The box still holds "0", so a check run now would bring the message back.
  strip->setCurrentIndex(Prefs::PAGE_CONNECTION);
  EXPECT_TRUE(Prompts().isEmpty()) << "no check for the page on show";
  EXPECT_EQ(dialog->ShownPage(), Prefs::PAGE_CONNECTION);

  Box(*dialog, "TXT_Timeout")->setText("30");
  strip->setCurrentIndex(Prefs::PAGE_MAIL);
  EXPECT_EQ(dialog->ShownPage(), Prefs::PAGE_MAIL);
  EXPECT_TRUE(Prompts().isEmpty());
}

// ---- the page checks ----

TEST_F(PrefsTest, TimeOutMustBeAWholeNumberOfSecondsFromOneTo999) {
  // The limits are 1 and 999, both accepted. The text is read as a number before it is compared,
  // so "1e3" counts as 1000 and is too large, not unreadable. An empty box is reported as not
  // numeric.
  const struct {
    const char* timeout;
    const char* message;  // "" passes
  } kCases[] = {
      {"0", "Timeout property must be greater than 1."},
      {"1", ""},
      {"999", ""},
      {"1e3", "Timeout property must be less than 1000."},
      {"-5", "Timeout property must be greater than 1."},
      {"ab", "Timeout property must be numeric."},
      {"", "Timeout property must be numeric."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.timeout);
    answerer().Clear();
    // A passing case stores its own value, so the defaults are put back for the failing cases to
    // find "60" untouched.
    core::AppSettings().SetDefaults();
    auto dialog = Open();
    // OK checks the page on show, so the Connection page has to be in front for the time-out to be
    // looked at.
    GoTo(*dialog, Prefs::PAGE_CONNECTION);
    Box(*dialog, "TXT_Timeout")->setText(c.timeout);
    Click(dialog.get(), "BUT_Ok");
    if (*c.message) {
      EXPECT_EQ(Prompts(), QStringList{c.message});
      EXPECT_EQ(answerer().Boxes()[0].buttons, 64);
      EXPECT_EQ(answerer().Boxes()[0].title, "Brackora Pro Message");
      EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
      EXPECT_EQ(Value("Timeout"), "60") << "nothing stored";
    } else {
      EXPECT_TRUE(Prompts().isEmpty());
      EXPECT_FALSE(dialog->isVisible());
      EXPECT_EQ(dialog->result(), QDialog::Accepted);
      EXPECT_EQ(Value("Timeout"), c.timeout);
    }
  }
}

TEST_F(PrefsTest, NamedProxyWithoutAProxyGivesOnlyTheProxyMessage) {
  auto dialog = Open();
  GoTo(*dialog, Prefs::PAGE_CONNECTION);
  // The third access type is the named proxy, stored as "2", and the only one in this test that
  // asks for a proxy name.
  List(*dialog, "CB_AccessType")->setCurrentIndex(2);
  Box(*dialog, "TXT_Proxy")->setText("   ");
  // Both fields are at fault, yet one message is expected: the proxy check comes first and ends
  // the page's checks, unlike on the Mail page, which reports several faults in one go.
  Box(*dialog, "TXT_Timeout")->setText("0");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(Prompts(), QStringList{"A proxy must be entered if the Access Type selected is Proxy."});
  EXPECT_TRUE(dialog->isVisible());

  answerer().Clear();
  Box(*dialog, "TXT_Proxy")->setText("proxy.example:8080");
  Box(*dialog, "TXT_Timeout")->setText("45");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_TRUE(Prompts().isEmpty());
  EXPECT_EQ(Value("Access Type"), "2");
  EXPECT_EQ(Value("Proxy"), "proxy.example:8080");
}

TEST_F(PrefsTest, BackgroundImageIsCheckedWhateverTheStyle) {
  const QString picture = File("court.png");
  // A file name that is filled in must exist whichever grid style is chosen, while an empty name
  // is a fault just for the custom image. Blanks alone count as empty. The file that passes holds
  // one byte, so it is the existence that is checked and not the picture.
  const struct {
    const char* name;
    const char* option;
    QString image;
    const char* message;
  } kCases[] = {
      {"custom image needs a file", "RB_GridImage", "  ", "Background image file must be entered."},
      {"a missing file stops even the default grid", "RB_GridDefault", dir.file("gone.png"),
       "Background image file not found."},
      {"a missing file stops a custom grid", "RB_GridColor", dir.file("gone.png"), "Background image file not found."},
      {"an empty box passes without a custom image", "RB_GridColor", "", ""},
      {"an existing file passes", "RB_GridImage", picture, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    auto dialog = Open();
    ControlAs<QRadioButton>(dialog.get(), c.option)->setChecked(true);
    Box(*dialog, "TXT_BackgroundImage")->setText(c.image);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(Prompts(), *c.message ? QStringList{c.message} : QStringList{});
    // The dialog must stay open exactly when a message was given.
    EXPECT_EQ(dialog->isVisible(), *c.message != 0);
  }
}

TEST_F(PrefsTest, ClearingAutosaveWithAPlayerCountThatIsNoNumberPutsZeroThatTheCheckRefuses) {
  Set("Autosave", "Y");
  auto dialog = Open();
  GoTo(*dialog, Prefs::PAGE_TOOLS);
  QLineEdit* players = Box(*dialog, "AutoSavePlayers");
  EXPECT_TRUE(players->isEnabled());
  players->setText("x");
  // Switching Autosave off repairs an unreadable player count to "0" and disables the box.
  Check(*dialog, "Autosave")->click();
  EXPECT_EQ(players->text(), "0");
  EXPECT_FALSE(players->isEnabled());
  // The count is checked although Autosave is off and its box is disabled, so the repaired "0"
  // keeps the user on the Tools page.
  GoTo(*dialog, Prefs::PAGE_DISPLAY);
  EXPECT_EQ(Prompts(), QStringList{"Number of players must be greater than 0."});
  EXPECT_EQ(dialog->ShownPage(), Prefs::PAGE_TOOLS);

  answerer().Clear();
  Check(*dialog, "Autosave")->click();
  EXPECT_TRUE(players->isEnabled());
  // With Autosave on again the text stays as typed, so this time the check meets a letter and
  // gives the other message.
  players->setText("a");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(Prompts(), QStringList{"Number of players must be numeric."});
}

TEST_F(PrefsTest, ConfirmationAndControlsPagesAreNotChecked) {
  for (int page : {Prefs::PAGE_CONFIRMATION, Prefs::PAGE_CONTROLS}) {
    SCOPED_TRACE(page);
    // The first pass ends by storing a Timeout of "0". Without the defaults the second pass would
    // open with that value and could not leave the Connection page.
    core::AppSettings().SetDefaults();
    auto dialog = Open();
    // The Connection page is visited while its values are still good; the fault is typed in after
    // it has been left.
    GoTo(*dialog, Prefs::PAGE_CONNECTION);
    GoTo(*dialog, page);
    // Faults on pages that are not on show do not stop OK.
    Box(*dialog, "TXT_Timeout")->setText("0");
    Box(*dialog, "txtMailChar")->setText("");
    Click(dialog.get(), "BUT_Ok");
    EXPECT_TRUE(Prompts().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The unchecked value is stored as it stands.
    EXPECT_EQ(Value("Timeout"), "0");
  }
}

// ---- the Mail page ----

TEST_F(PrefsTest, MailPageGivesEachFaultInTurnAndEndsOnTheSmtpField) {
  // Makes the dialog open on the Mail page, which is then the page that OK checks.
  core::state().MailSettingsRequested = true;
  auto dialog = Open();
  dialog->activateWindow();
  List(*dialog, "MailType")->setCurrentIndex(2);
  // A blank does not count as a character, so this field is at fault as well as the server.
  Box(*dialog, "txtMailChar")->setText(" ");
  Box(*dialog, "txtServer")->setText("");
  Click(dialog.get(), "BUT_Ok");
  // Both messages come from one click on OK: the checks of this page go on after the first fault.
  EXPECT_EQ(Prompts(), (QStringList{"A character is required.", "SMTP server is required."}));
  EXPECT_TRUE(dialog->isVisible());
  // focusWidget() names the child that last received focus within the dialog, so it shows which
  // faulty field was dealt with last.
  EXPECT_EQ(dialog->focusWidget(), Box(*dialog, "txtServer"));
}

TEST_F(PrefsTest, SmtpChecksInTheirOrder) {
  // Each case spoils one field and leaves the rest good. The port is checked even with no mail
  // type, when its box is off, whereas the POP server, user name and password matter only when a
  // login that uses them is on. MAPI does not look at the user name at all, and the hosted mail
  // has its message time-outs checked.
  const struct {
    const char* name;
    // The position in the list, not the stored code.
    int type;
    bool login, popLogin;
    const char* field;
    const char* text;
    const char* message;
  } kCases[] = {
      {"POP login needs a POP server", 2, false, true, "txtPopServer", "", "POP server is required when using POP Login."},
      {"a blank POP server passes without POP login", 2, false, false, "txtPopServer", "", ""},
      {"SMTP needs a port", 2, false, false, "txtPort", " ", "SMTP Port is required."},
      {"the port must be a number", 2, false, false, "txtPort", "2x", "SMTP Port must be numeric."},
      {"even when the boxes are off", 0, false, false, "txtPort", "2x", "SMTP Port must be numeric."},
      {"the highest port", 2, false, false, "txtPort", "65535", ""},
      {"no port above it", 2, false, false, "txtPort", "65536", "SMTP Port must be 65535 or less."},
      {"retries blank", 2, false, false, "txtConnectRetries", "", "Connection retries is required."},
      {"a blank time-out is no number for the hosted mail", 3, false, false, "txtMsgTimeoutNoAttachments", "",
       "Message timeout without attachments must be numeric."},
      {"time-out not a number", 3, false, false, "txtMsgTimeoutWithAttachments", "1m",
       "Message timeout with attachments must be numeric."},
      {"login needs a user name", 2, true, false, "txtUserName", " ", "Username is required when using login."},
      {"login needs a password", 2, false, true, "txtPassword", "", "Password is required when using login."},
      {"no login, no user name", 2, false, false, "txtUserName", "", ""},
      {"MAPI ignores a blank user name", 1, true, false, "txtUserName", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Written again for every case, because a case that passes stores what was in the boxes, such
    // as the blank user name.
    Set("SMTP Server", "mail.example");
    Set("SMTP POP Server", "pop.example");
    Set("SMTP Username", "manager");
    Set("SMTP Password", "secret");
    Set("SMTP Login", c.login ? "Y" : "N");
    Set("SMTP POP Login", c.popLogin ? "Y" : "N");
    // The stored code is one above the position, except that 0 stays 0: position 2, SMTP, is
    // stored as "3".
    Set("Mail Type", QString::number(c.type == 0 ? 0 : c.type + 1));
    core::state().MailSettingsRequested = true;
    auto dialog = Open();
    // Stops the test if the type did not load as meant, since the messages below depend on it.
    ASSERT_EQ(List(*dialog, "MailType")->currentIndex(), c.type);
    // setText works on a disabled box too, which the cases with switched-off fields rely on.
    Box(*dialog, c.field)->setText(c.text);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(Prompts(), *c.message ? QStringList{c.message} : QStringList{});
  }
}

TEST_F(PrefsTest, MailTypeAndLoginBoxesDecideWhatIsEnabled) {
  // Expected: server, POP server, user name, password, login boxes, port, time-outs, options.
  const struct {
    const char* name;
    const char* mailType;
    const char* login;
    const char* popLogin;
    // One flag for each group of controls, in the order given above and the same order as the
    // array built from the dialog.
    bool expected[8];
  } kCases[] = {
      {"none", "0", "Y", "Y", {false, false, false, false, false, false, false, false}},
      {"MAPI", "2", "Y", "N", {false, false, false, false, false, false, false, false}},
      {"SMTP without login", "3", "N", "N", {true, false, false, false, true, true, true, true}},
      {"SMTP with login", "3", "Y", "N", {true, false, true, true, true, true, true, true}},
      {"SMTP with POP login", "3", "N", "Y", {true, true, true, true, true, true, true, true}},
      {"hosted mail", "4", "Y", "Y", {false, false, false, false, false, false, true, true}},
  };
  const QColor grey = platform_forms::SystemColor(platform_forms::COLOR_INACTIVEBORDER);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Set("Mail Type", c.mailType);
    Set("SMTP Login", c.login);
    Set("SMTP POP Login", c.popLogin);
    auto dialog = Open();
    // A group made of several controls counts as enabled only if all of them are. For a type that
    // expects false this shows that at least one is off; the user name entry also includes the
    // password box, which has an entry of its own next to it.
    const bool actual[8] = {
        Box(*dialog, "txtServer")->isEnabled(),
        Box(*dialog, "txtPopServer")->isEnabled(),
        Box(*dialog, "txtUserName")->isEnabled() && Box(*dialog, "txtPassword")->isEnabled(),
        Box(*dialog, "txtPassword")->isEnabled(),
        Check(*dialog, "ckLogin")->isEnabled() && Check(*dialog, "ckPopLogin")->isEnabled(),
        Box(*dialog, "txtPort")->isEnabled(),
        Box(*dialog, "txtConnectTimeout")->isEnabled() && Box(*dialog, "txtConnectRetries")->isEnabled() &&
            Box(*dialog, "txtMsgTimeoutNoAttachments")->isEnabled() &&
            Box(*dialog, "txtMsgTimeoutWithAttachments")->isEnabled(),
        ControlAs<QRadioButton>(dialog.get(), "optMime")->isEnabled() &&
            ControlAs<QRadioButton>(dialog.get(), "optUUEncode")->isEnabled() &&
            Check(*dialog, "cbEmailValidation")->isEnabled() && List(*dialog, "cb_HostValidation")->isEnabled() &&
            Check(*dialog, "cbSplitSend")->isEnabled(),
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(actual[i], c.expected[i]) << "control group " << i;
    const bool serverOn = c.expected[0];
    // Compares two conditions: the box has the grey base colour exactly when it is expected to be
    // off, so a grey box that is enabled fails as well.
    EXPECT_EQ(Box(*dialog, "txtServer")->palette().color(QPalette::Base) == grey, !serverOn)
        << "a box that is off is grey";
    // These controls do not depend on the mail type and stay on even with no mail type chosen.
    for (const char* always : {"MailType", "cbTO", "CB_AttachType"}) EXPECT_TRUE(List(*dialog, always)->isEnabled());
    EXPECT_TRUE(Box(*dialog, "txtMailChar")->isEnabled());
    EXPECT_TRUE(Check(*dialog, "cb_SMTPLog")->isEnabled());
  }
}

TEST_F(PrefsTest, LoginBoxClicksTurnTheirBoxesOnAndOff) {
  Set("Mail Type", "3");
  auto dialog = Open();
  QLineEdit* pop = Box(*dialog, "txtPopServer");
  QLineEdit* user = Box(*dialog, "txtUserName");
  ASSERT_FALSE(user->isEnabled());
  // The user name is needed by either login and the POP server by the POP login alone. The clicks
  // go through all four combinations: login, both, POP login only, none.
  Check(*dialog, "ckLogin")->click();
  EXPECT_TRUE(user->isEnabled());
  EXPECT_FALSE(pop->isEnabled());
  Check(*dialog, "ckPopLogin")->click();
  EXPECT_TRUE(pop->isEnabled());
  Check(*dialog, "ckLogin")->click();
  EXPECT_TRUE(user->isEnabled()) << "POP login still needs the user name";
  Check(*dialog, "ckPopLogin")->click();
  EXPECT_FALSE(pop->isEnabled());
  EXPECT_FALSE(user->isEnabled());
  EXPECT_FALSE(Box(*dialog, "txtPassword")->isEnabled());
}

TEST_F(PrefsTest, MailTypeIsStoredOneAboveItsPositionExceptNone) {
  // A stored "1" has no entry of its own and is shown as the first one, none; saving that writes
  // "0". In the other rows the code is the position plus one, so choosing position 1 gives "2" and
  // position 2 gives "3".
  const struct {
    const char* stored;
    int shown;
    int chosen;
    const char* after;
  } kCases[] = {{"0", 0, 1, "2"}, {"1", 0, 0, "0"}, {"2", 1, 2, "3"}, {"3", 2, 0, "0"}, {"4", 3, 3, "4"}};
  // With an account filled in, choosing the hosted mail in the last row raises no reminder.
  Set("Account EMail", "manager@example.org");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    Set("Mail Type", c.stored);
    Set("SMTP Server", "mail.example");
    auto dialog = Open();
    EXPECT_EQ(List(*dialog, "MailType")->currentIndex(), c.shown);
    List(*dialog, "MailType")->setCurrentIndex(c.chosen);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(Value("Mail Type"), c.after);
  }
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(PrefsTest, HostedMailWithoutAnAccountIsStoredWithAReminder) {
  Set("Account EMail", "");
  auto dialog = Open();
  List(*dialog, "MailType")->setCurrentIndex(3);
  Click(dialog.get(), "BUT_Ok");
  // The reminder does not hold anything back: the new type is stored all the same.
  EXPECT_EQ(Value("Mail Type"), "4");
  // Checked first because the lines below index into the list.
  ASSERT_EQ(Prompts().size(), 1);
  // Just the beginning and the end are compared; the words in between are left open.
  EXPECT_TRUE(Prompts()[0].startsWith("Before you can use the "));
  EXPECT_TRUE(Prompts()[0].endsWith(
      " integrated mail feature you must first enter your account information for the Netvora.  You can do this by "
      "selecting Netvora from the Web menu and entering your account information."));
}

TEST_F(PrefsTest, NoMailTypeTurnsTheOpenPoolsScheduledMailingOff) {
  // A small map plays the open pool. The two hooks read and write it, so the test sees exactly
  // which values the dialog changes.
  QMap<QString, QString> pool{{"ScheduleMail", "Y"}, {"PoolChanged", "N"}};
  core::services().PoolValue = [&pool](const QString& name) { return pool.value(name); };
  core::services().SetPoolValue = [&pool](const QString& name, const QString& value) { pool[name] = value; };
  Set("Mail Type", "3");
  Set("SMTP Server", "mail.example");
  {
    auto dialog = Open();
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(pool["ScheduleMail"], "Y") << "SMTP keeps it";
  }
  auto dialog = Open();
  // Position 0 is none, which leaves nothing to send the scheduled mail with.
  List(*dialog, "MailType")->setCurrentIndex(0);
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(pool["ScheduleMail"], "N");
  EXPECT_EQ(pool["PoolChanged"], "N") << "the pool is not marked as changed";
}

TEST_F(PrefsTest, SmtpNumbersAreStoredAsWholeNumbers) {
  Set("Mail Type", "3");
  Set("SMTP Server", "mail.example");
  auto dialog = Open();
  EXPECT_EQ(Box(*dialog, "txtPort")->text(), "25");
  EXPECT_EQ(Box(*dialog, "txtMsgTimeoutWithAttachments")->text(), "600");
  // Outer blanks are dropped when the number is read.
  Box(*dialog, "txtPort")->setText(" 587 ");
  // 2.5 and 3.5 are used together because they tell the rounding rule: halves to the even
  // neighbour give 2 and 4, while always rounding up would give 3 and 4.
  Box(*dialog, "txtConnectTimeout")->setText("2.5");
  Box(*dialog, "txtConnectRetries")->setText("3.5");
  // The comma is taken as a thousands separator, not as the end of the number.
  Box(*dialog, "txtMsgTimeoutNoAttachments")->setText("1,200");
  // Far beyond a 32-bit value, so it is stored as the largest one, 2147483647, instead of
  // overflowing.
  Box(*dialog, "txtMsgTimeoutWithAttachments")->setText("9e99");
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Prompts().isEmpty());
  EXPECT_EQ(Value("SMTP Port"), "587");
  EXPECT_EQ(Value("SMTP Connect Timeout"), "2") << "halves go to the even neighbour";
  EXPECT_EQ(Value("SMTP Connect Retries"), "4");
  EXPECT_EQ(Value("SMTP Message Timeout No Attachments"), "1200");
  EXPECT_EQ(Value("SMTP Message Timeout With Attachments"), "2147483647") << "held within a long";
}

// ---- what OK stores and what it changes ----

struct FlagCase {
  // The object name by which the check box is found in the dialog.
  const char* control;
  // The name under which the flag is kept in the settings.
  const char* setting;
  bool onlyY;  // checked only for "Y"; otherwise checked for anything but "N"
};

// Runs every flag through load and save in one dialog. All settings start as "X", each box is then
// set to the opposite of what it shows, and after OK each setting must hold the letter for its new
// state.
TEST_F(PrefsTest, EveryCheckBoxShowsAndStoresItsFlag) {
  const FlagCase kCases[] = {
      {"c_Sizer", "Sizer", false},
      {"C_OpenLastFile", "Open Last File", false},
      {"C_CarryForwardWrong", "Carry Forward Wrong Picks", false},
      {"Display_Favorite", "Favorite Team Messages", false},
      {"Status_Bar", "Status Bar", false},
      {"Tool_Bar", "Tool Bar", false},
      {"C_StandingsStatus", "Standings Calculation Status", false},
      {"CB_Warn_PlayerScenarios", "Player Scenario Warning", true},
      {"CB_Warn_DeadlineMet", "Deadline Met", true},
      {"C_WarnBracketFit", "Bracket Does Not Fit", true},
      {"C_WarnNotFromPairingsTemplate", "Pairings Not From Template", true},
      {"C_ImportStatsWarning", "Import Stats Warning", true},
      {"C_WarnWebProcessTwice", "Web Pick Already Processed Warn", true},
      {"C_WarnRemoteProcessTwice", "Remote Pick Already Processed Warn", true},
      {"C_WarnTurnOnAutosave", "AutoSave Warn", true},
      {"C_WarnNetworkerProcessTwice", "Networker Pick Already Processed Warn", true},
      {"C_NoBrowser", "No Browser Warning", true},
      {"C_NoTextEditor", "No Text Editor Warning", true},
      {"C_MailWarning", "Mail Warning", true},
      {"C_WarnAttach", "Attach Warning", true},
      {"C_DeleteSiteConfirmation", "Delete Site Confirmation", false},
      {"C_NetworkEntry", "Delete Network Entry Confirmation", false},
      {"C_DeletePlayerConfirmation", "Delete Player Confirmation", false},
      {"C_OrgFolder", "Delete Organizer Folder Confirmation", false},
      {"C_OrgEntry", "Delete Organizer Entry Confirmation", false},
      {"Autosave", "Autosave", false},
      {"C_DisplayPrintit", "Display Report Selection", true},
      {"C_DisplayPrinter", "Display Printer Setup", true},
      {"c_Startup_Update", "Startup Update", false},
      {"c_Startup_Template", "Startup Template", false},
      {"c_Startup_Announcements", "Startup Announcements", false},
      {"c_CheckConnection", "Check Connection", false},
      {"c_AutoHangup", "Auto Hangup", false},
      {"cb_SMTPLog", "Mail Log", true},
      {"cbSplitSend", "Split SMTP", true},
      {"cbEmailValidation", "SMTP Email Validation", true},
      {"ckLogin", "SMTP Login", true},
      {"ckPopLogin", "SMTP POP Login", true},
      {"rbPB3D", "PB 3D", true},
      {"rbPBBorder", "PB Border", true},
  };
  // A value that is neither "Y" nor "N" tells the two rules apart.
  for (const FlagCase& c : kCases) core::AppSettings().SetValue(c.setting, "X");
  {
    auto dialog = Open();
    for (const FlagCase& c : kCases) {
      SCOPED_TRACE(c.control);
      // "X" is not "Y", so a box of the strict kind starts unchecked; it is not "N" either, so a
      // box of the other kind starts checked.
      EXPECT_EQ(Check(*dialog, c.control)->isChecked(), !c.onlyY);
      // The opposite of the state just confirmed: strict boxes are ticked and end as "Y", the
      // others are cleared and end as "N". A box that was not saved would still read "X".
      Check(*dialog, c.control)->setChecked(c.onlyY);
    }
    Click(dialog.get(), "BUT_Ok");
  }
  for (const FlagCase& c : kCases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(core::AppSettings().Value(c.setting), c.onlyY ? "Y" : "N");
  }
}

// Some lists store a code of their own and some just their position, so both kinds are covered
// here. The first half checks how stored codes are shown, and the second half changes most of the
// controls and checks what OK writes.
TEST_F(PrefsTest, ListsAndOptionsStoreTheirCodes) {
  Set("Post or Get", "1");
  Set("FTP Session", "A");
  Set("Text Editor Type", "C");
  // Neither of the known letters, to see how an unknown browser type is treated.
  Set("Browser Type", "X");
  Set("Background Style", "C");
  Set("SMTP Encode Type", "1");
  Set("Web Display", "1");
  Set("Report Default", "5");
  auto dialog = Open();
  EXPECT_EQ(List(*dialog, "CB_PostOrGet")->currentText(), "POST");
  EXPECT_EQ(List(*dialog, "cbFTPSession")->currentText(), "Active");
  EXPECT_TRUE(ControlAs<QRadioButton>(dialog.get(), "RB_CustomTextEditor")->isChecked());
  EXPECT_TRUE(ControlAs<QRadioButton>(dialog.get(), "RB_CustomBrowser")->isChecked()) << "anything but D is custom";
  EXPECT_TRUE(ControlAs<QRadioButton>(dialog.get(), "RB_GridColor")->isChecked());
  EXPECT_TRUE(ControlAs<QRadioButton>(dialog.get(), "optUUEncode")->isChecked());
  EXPECT_EQ(List(*dialog, "CB_WebDisplay")->currentIndex(), 1);
  EXPECT_EQ(List(*dialog, "CB_ReportDefault")->currentText(), "PDF");

  // Here code and position differ: the first entry is stored as "3", while "1" was shown as POST.
  List(*dialog, "CB_PostOrGet")->setCurrentIndex(0);
  List(*dialog, "cbFTPSession")->setCurrentIndex(1);
  ControlAs<QRadioButton>(dialog.get(), "RB_DefaultTextEditor")->setChecked(true);
  ControlAs<QRadioButton>(dialog.get(), "RB_GridImage")->setChecked(true);
  // The custom image style needs an existing file, or OK would be refused on the Display page.
  Box(*dialog, "TXT_BackgroundImage")->setText(File("court.png"));
  ControlAs<QRadioButton>(dialog.get(), "optMime")->setChecked(true);
  List(*dialog, "CB_Pick_Style")->setCurrentIndex(1);
  List(*dialog, "ToolBar_Style")->setCurrentIndex(0);
  List(*dialog, "cbShutdown")->setCurrentIndex(1);
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Prompts().isEmpty());
  EXPECT_EQ(Value("Post or Get"), "3");
  EXPECT_EQ(Value("FTP Session"), "P");
  EXPECT_EQ(Value("Text Editor Type"), "D");
  // The browser options were not touched, but OK writes the code of the option on show, so the
  // unknown "X" becomes "C".
  EXPECT_EQ(Value("Browser Type"), "C");
  EXPECT_EQ(Value("Background Style"), "I");
  EXPECT_EQ(Value("SMTP Encode Type"), "0");
  EXPECT_EQ(Value("Pick Style"), "1");
  EXPECT_EQ(Value("Tool Bar Style"), "0");
  EXPECT_EQ(Value("Shutdown"), "1");
  // Not changed in the dialog, so the value from the start comes back.
  EXPECT_EQ(Value("Web Display"), "1");
}

TEST_F(PrefsTest, OkChangesTheSettingsInMemoryAndTheStoreOnlyWhenTheMainWindowCloses) {
  // The key paths have to be set before the first write, which creates the store that the test
  // compares with.
  core::SetSettingsKeyPaths();
  core::WriteSettings();
  const QString store = platform::KeyStoreFile(platform::HKEY_CURRENT_USER);
  const QByteArray before = testsupport::ReadBytes(store);
  // An empty read before and after would compare equal and prove nothing, so the test stops here
  // if the store has no content.
  ASSERT_FALSE(before.isEmpty());
  {
    auto dialog = Open();
    Check(*dialog, "Tool_Bar")->setChecked(false);
    Box(*dialog, "Favorite_Team")->setText("Ravens");
    Click(dialog.get(), "BUT_Ok");
  }
  EXPECT_EQ(Value("Tool Bar"), "N");
  EXPECT_EQ(Value("Favorite Team"), "Ravens");
  EXPECT_EQ(testsupport::ReadBytes(store), before);

  // What the main window's close does (its own tests show the close doing it).
  core::WriteSettings();
  // Reads the stored value through the registry layer and not through AppSettings, which would
  // only show the copy in memory.
  const auto stored = platform::QueryValue(platform::HKEY_CURRENT_USER, core::ToAnsi(core::state().SettingsKey),
                                           QByteArray("Favorite Team"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Data, "Ravens");
}

TEST_F(PrefsTest, CancelAndTheCloseBoxStoreNothing) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    int toolBarCalls = 0;
    // Counts calls to the main window, so that a change passed on without being stored would be
    // noticed too.
    core::services().ShowToolBar = [&toolBarCalls](bool) { ++toolBarCalls; };
    auto dialog = Open();
    Check(*dialog, "Status_Bar")->setChecked(false);
    Box(*dialog, "Favorite_Team")->setText("Ravens");
    if (closeBox) {
      // Closing a dialog by its window close goes through reject, hence the same result as for the
      // button.
      dialog->close();
    } else {
      Click(dialog.get(), "BUT_Cancel");
    }
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Value("Status Bar"), "Y");
    // The default value. As nothing was stored, the second pass starts from the same settings as
    // the first.
    EXPECT_EQ(Value("Favorite Team"), "My Team");
    EXPECT_EQ(toolBarCalls, 0);
  }
}

TEST_F(PrefsTest, OkActsOnTheMainWindowAtOnce) {
  // Every hook appends to one list, so the comparison at the end covers the arguments and also the
  // order of the calls.
  QStringList calls;
  core::services().ShowToolBar = [&calls](bool shown) { calls << QString("toolbar %1").arg(shown); };
  core::services().SetToolBarStyle = [&calls](int style) { calls << QString("style %1").arg(style); };
  core::services().ShowStatusBar = [&calls](bool shown) { calls << QString("statusbar %1").arg(shown); };
  core::services().RefontMainWindow = [&calls] { calls << "refont"; };
  auto dialog = Open();
  Check(*dialog, "Tool_Bar")->setChecked(false);
  List(*dialog, "ToolBar_Style")->setCurrentIndex(0);
  Click(dialog.get(), "BUT_Ok");
  // A flag is written as 0 or 1. The status bar was not changed in the dialog, yet it is passed on
  // as well, with its default of shown.
  EXPECT_EQ(calls, (QStringList{"toolbar 0", "style 0", "statusbar 1", "refont"}));
}

// A bracket display that only counts what reaches it.
class CountingBracket : public core::BracketLookTarget {
 public:
  // Round 7 has one team label and no seed label; any other round has two of each.
  int TeamLabelCount(int round) const override { return round == 7 ? 1 : 2; }
  int SeedLabelCount(int round) const override { return round == 7 ? 0 : 2; }
  core::Status SetTeamLabelFont(int, int, const core::LabelFont& font) override {
    // Each call overwrites the last, so the font of the final label is what remains.
    LastFont = font;
    return {};
  }
  core::Status SetSeedLabelFont(int, int, const core::LabelFont&) override { return {}; }
  core::Status SetQuartersTransparent(bool) override { return {}; }
  // Keeps the last colour for each quarter, so a test can look up one of them by its number.
  core::Status SetQuarterColor(int quarter, qint32 color) override {
    Colors[quarter] = color;
    return {};
  }
  core::Status RemoveBackgroundPicture() override { return {}; }
  core::Status LoadBackgroundPicture(const QString&) override { return {}; }
  core::Status LoadCustomPointer(const QString&) override {
    // Counts the loads instead of keeping the path, because the question is whether a load happens
    // at all.
    ++PointerLoads;
    return {};
  }
  core::Status SetTeamLabelPointer(int, int) override { return {}; }
  int PointerLoads = 0;
  QMap<int, qint32> Colors;
  core::LabelFont LastFont;
};

TEST_F(PrefsTest, OkAppliesTheBracketLookAndThePointerOnlyWhenItsFileChanged) {
  CountingBracket bracket;
  core::services().BracketDisplay = [&bracket] { return &bracket; };
  const QByteArray bytes = testsupport::ReadBytes(testsupport::SourceDir() + "/data/cursors/target.cur");
  const QString cursor = dir.file("hand.cur");
  // All three files hold the same bytes, so a difference in how they are treated can only come
  // from their names.
  testsupport::WriteBytes(cursor, bytes);
  testsupport::WriteBytes(dir.file("HAND.cur"), bytes);
  testsupport::WriteBytes(dir.file("pencil.cur"), bytes);
  Set("Mouse Icon", cursor);
  Set("Background Style", "C");
  // Writes the answer through the pointer and returns true, which stands for a choice that was
  // confirmed.
  pickers.ChooseColor = [](QWidget*, qint64* color) {
    *color = 255;
    return true;
  };
  pickers.ChooseFont = [](QWidget*, QFont* font) {
    font->setFamily("DejaVu Serif");
    // Not a whole number on purpose: the bracket font takes whole points, and 11.5 must arrive as
    // 12.
    font->setPointSizeF(11.5);
    font->setBold(true);
    return true;
  };
  // The chosen path is compared with the stored one after its outer blanks are removed, so the
  // first case loads nothing. The other two name different files and load once each.
  const struct {
    const char* name;
    QString chosen;
    int loads;
  } kCases[] = {
      {"the same file again", "  " + cursor + " ", 0},
      {"another file", dir.file("pencil.cur"), 1},
      // File names differ by their capitals here, so this is another file.
      {"the first name in other capitals", dir.file("HAND.cur"), 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Puts the first file back, so that every case compares its choice with the same stored path.
    Set("Mouse Icon", cursor);
    bracket.PointerLoads = 0;
    core::services().RunFileDialog = [&c](const core::FileDialogRequest&) { return std::optional<QString>(c.chosen); };
    auto dialog = Open();
    // The custom entry has to be chosen first, because the browse button is enabled for that entry
    // alone.
    List(*dialog, "CB_Pointer")->setCurrentIndex(5);
    Click(dialog.get(), "BUT_IconBrowse");
    Click(dialog.get(), "BUT_GridTRColor");
    Click(dialog.get(), "BUT_Font");
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(bracket.PointerLoads, c.loads);
    EXPECT_EQ(bracket.Colors[core::GRID_TR], 255);
    EXPECT_EQ(bracket.LastFont.Name, "DejaVu Serif");
    EXPECT_EQ(bracket.LastFont.Size, 12) << "a whole number of points";
    EXPECT_TRUE(bracket.LastFont.Bold);
    EXPECT_EQ(Value("Pointer"), "99");
  }
}

TEST_F(PrefsTest, PointerListChoosesTheCodeAndOnlyCustomMayBrowse) {
  // Code and position are not the same: "10" stands at 4 and "99", the custom pointer, at 5. "4"
  // is not in the list, so nothing is selected, and OK leaves the stored code as it was.
  const struct {
    const char* stored;
    int item;
    bool browse;
  } kCases[] = {{"1", 0, false}, {"3", 2, false}, {"10", 4, false}, {"99", 5, true}, {"4", -1, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    Set("Pointer", c.stored);
    auto dialog = Open();
    EXPECT_EQ(List(*dialog, "CB_Pointer")->currentIndex(), c.item);
    EXPECT_EQ(ControlAs<QPushButton>(dialog.get(), "BUT_IconBrowse")->isEnabled(), c.browse);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(Value("Pointer"), c.stored) << "a code outside the list is kept";
  }
  // Opens with the "4" of the last case still stored, so no entry is selected until the test picks
  // one.
  auto dialog = Open();
  List(*dialog, "CB_Pointer")->setCurrentIndex(1);
  // The test label takes the chosen pointer when the mouse moves over it.
  QWidget* test = ControlAs<QLabel>(dialog.get(), "MouseTest");
  // The event is built by hand, so the real mouse need not be over the label. It is sent twice,
  // since the label picks up a new choice on the next move.
  QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), test->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(test, &move);
  EXPECT_EQ(test->cursor().shape(), Qt::CrossCursor);
  List(*dialog, "CB_Pointer")->setCurrentIndex(3);
  QCoreApplication::sendEvent(test, &move);
  EXPECT_EQ(test->cursor().shape(), Qt::SizeAllCursor);
  Click(dialog.get(), "BUT_Ok");
  // Position 3 is stored as the code "5", completing the list above.
  EXPECT_EQ(Value("Pointer"), "5");
}

TEST_F(PrefsTest, ReportFontIsShownInItselfAndStoredByName) {
  pickers.ChooseFont = [](QWidget*, QFont* font) {
    *font = QFont("Liberation Serif", 14);
    return true;
  };
  // The blanks at the end must not reach the label.
  Set("Report Font Name", "DejaVu Sans   ");
  auto dialog = Open();
  GoTo(*dialog, Prefs::PAGE_TOOLS);
  auto* sample = ControlAs<QLabel>(dialog.get(), "labReportFont");
  EXPECT_EQ(sample->text(), "DejaVu Sans");
  Click(dialog.get(), "cmdReportFont");
  // The label changes as soon as the picker returns, before anything is stored.
  EXPECT_EQ(sample->text(), "Liberation Serif");
  EXPECT_EQ(sample->font().family(), "Liberation Serif");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(Value("Report Font Name"), "Liberation Serif");
}

TEST_F(PrefsTest, IconBrowseStartsInTheCursorsFolderAndShowsThePointer) {
  core::FileDialogRequest asked;
  const QString cursor = testsupport::SourceDir() + "/data/cursors/basketball.cur";
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) {
    // Keeps a copy of the request, so that its title, filter and folder can be checked after the
    // click.
    asked = request;
    return std::optional<QString>(cursor);
  };
  // The custom pointer must be stored before the dialog opens, or the browse button would be
  // disabled.
  Set("Pointer", "99");
  auto dialog = Open();
  Click(dialog.get(), "BUT_IconBrowse");
  EXPECT_EQ(asked.Title, "Browse for Cursors...");
  EXPECT_EQ(asked.Filter, "Cursor Files (*.ICO;*.CUR)|*.ICO;*.CUR|All Files (*.*)|*.*");
  EXPECT_EQ(asked.Folder, core::AppFolderPath(core::FOLDER_CURSORS));
  // A picture on this label shows that the chosen file was read and not merely named.
  EXPECT_FALSE(ControlAs<QLabel>(dialog.get(), "MouseIconPix")->pixmap().isNull());
  testsupport::Screenshot(dialog.get(), "Prefs_Display_CustomPointer");

  // A file that is not a cursor is reported as the picker's failure.
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) { return std::optional<QString>(File("a.cur")); };
  Click(dialog.get(), "BUT_IconBrowse");
  EXPECT_EQ(Prompts(), QStringList{"An error has been encountered with the browse dialog.\n\nError: 481/Invalid picture"});
}

TEST_F(PrefsTest, BaseFontIsPreviewedOnTheDialogAndStoredOnOk) {
  pickers.ChooseFont = [](QWidget*, QFont* font) {
    *font = QFont("DejaVu Serif", 10);
    font->setItalic(true);
    return true;
  };
  auto dialog = Open();
  GoTo(*dialog, Prefs::PAGE_CONTROLS);
  Click(dialog.get(), "cmdBaseFont");
  // The OK button lies outside the Controls page, so its new font shows that the preview covers
  // the whole dialog.
  EXPECT_EQ(ControlAs<QPushButton>(dialog.get(), "BUT_Ok")->font().family(), "DejaVu Serif");
  EXPECT_EQ(Value("App Font Name"), "Tahoma") << "nothing stored before OK";
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(Value("App Font Name"), "DejaVu Serif");
  EXPECT_EQ(Value("App Font Size"), "10");
  // One font is stored as four separate settings, with the flags as the words True and False.
  EXPECT_EQ(Value("App Font Bold"), "False");
  EXPECT_EQ(Value("App Font Italic"), "True");
}

TEST_F(PrefsTest, BaseFontButtonIsHiddenWhenTheFontIsNotActive) {
  Set("App Font Active", "False");
  auto dialog = Open();
  // isVisible() is false for anything on a page that is not on show, so the Controls page must be
  // in front for the check below to say something about the button.
  GoTo(*dialog, Prefs::PAGE_CONTROLS);
  EXPECT_FALSE(ControlAs<QPushButton>(dialog.get(), "cmdBaseFont")->isVisible());
}

TEST_F(PrefsTest, CancelledPickersChangeNothing) {
  // Returning false means that the user cancelled; for the file dialog an empty optional means the
  // same.
  pickers.ChooseColor = [](QWidget*, qint64*) { return false; };
  pickers.ChooseFont = [](QWidget*, QFont*) { return false; };
  core::services().RunFileDialog = [](const core::FileDialogRequest&) { return std::optional<QString>(); };
  // A value other than the default, so that a cancelled browse that emptied the box would be seen.
  Set("Custom Text Editor", "/usr/bin/editor");
  auto dialog = Open();
  Click(dialog.get(), "BUT_GridTLColor");
  Click(dialog.get(), "BUT_Font");
  GoTo(*dialog, Prefs::PAGE_TOOLS);
  Click(dialog.get(), "BUT_TextEditorBrowse");
  Click(dialog.get(), "cmdReportFont");
  Click(dialog.get(), "BUT_Ok");
  // The default colour, font and empty report font are still there, although OK was clicked and
  // everything was written again.
  EXPECT_EQ(Value("Grid TL Color"), "6930940");
  EXPECT_EQ(Value("Bracket Font Name"), "Arial");
  EXPECT_EQ(Value("Custom Text Editor"), "/usr/bin/editor");
  EXPECT_EQ(Value("Report Font Name"), "");
}

// ---- ShowPreferences ----

// Runs act on the Preferences dialog once ShowPreferences has opened it.
void WhenOpen(const std::function<void(QWidget*)>& act) {
  // Call this before ShowPreferences, which returns only when its dialog is closed; the timer then
  // fires inside the dialog's event loop. The function is copied into the timer, because the
  // caller's temporary is gone by the time it runs.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    // A failed assertion leaves just this lambda; the test itself goes on.
    ASSERT_NE(dialog, nullptr);
    act(dialog);
    // If the action left the dialog open, for instance because a check refused OK, it is closed
    // here. Otherwise the modal loop would not end and the test would hang.
    if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
  });
}

TEST_F(PrefsTest, AChangedAutoSizeIsAnnouncedForTheNextStartOnceAndCancelAnnouncesNothing) {
  const QString announcement = "The Auto Size Bracket change will take effect the next time you start Brackora Pro";
  WhenOpen([](QWidget* dialog) {
    // The default is "N", so this ticks the box. Cancel then has to drop the change and stay
    // silent.
    ControlAs<QCheckBox>(dialog, "c_Sizer")->toggle();
    Click(dialog, "BUT_Cancel");
  });
  core_forms::ShowPreferences();
  EXPECT_TRUE(Prompts().isEmpty());
  EXPECT_EQ(Value("Sizer"), "N");

  // The same change again, this time confirmed: "N" becomes "Y" and a single announcement follows.
  WhenOpen([](QWidget* dialog) {
    ControlAs<QCheckBox>(dialog, "c_Sizer")->toggle();
    Click(dialog, "BUT_Ok");
  });
  core_forms::ShowPreferences();
  EXPECT_EQ(Prompts(), QStringList{announcement});
  EXPECT_EQ(Value("Sizer"), "Y");
  // The value from the start of the program is kept apart from the setting, and OK must change
  // only the setting.
  EXPECT_EQ(core::AppSettings().SizerAtStart, "N") << "this run keeps its bracket sizing";
}

TEST_F(PrefsTest, ChangedCarryForwardRedrawsThePicksOnlyInPicksMode) {
  for (const char* mode : {"Picks", "Results"}) {
    SCOPED_TRACE(mode);
    int redraws = 0;
    core::services().GridMode = [mode] { return QString(mode); };
    core::services().RedrawCurrentPlayerPicks = [&redraws] { ++redraws; };
    // The first run confirms the dialog without a change, so a redraw that came with every OK
    // would be caught.
    WhenOpen([](QWidget* dialog) { Click(dialog, "BUT_Ok"); });
    core_forms::ShowPreferences();
    EXPECT_EQ(redraws, 0) << "unchanged";
    WhenOpen([](QWidget* dialog) {
      // toggle() makes this a real change in both passes, even though the first pass leaves the
      // flag stored the other way round for the second.
      ControlAs<QCheckBox>(dialog, "C_CarryForwardWrong")->toggle();
      Click(dialog, "BUT_Ok");
    });
    core_forms::ShowPreferences();
    // Both modes store the same change; only the mode decides whether the picks are drawn again.
    EXPECT_EQ(redraws, QString(mode) == "Picks" ? 1 : 0);
  }
}

}  // namespace
