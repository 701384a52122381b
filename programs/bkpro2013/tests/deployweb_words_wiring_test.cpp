// Deploy via Web from the menu, where the FTP Manager uploads the entry page and the pick
// script into different folders: the Web Script page already says the script's web path is
// needed, and Path Locations still will not go on without it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "pool/state.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "web/forms/Web.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

// The wizard is modal, so a timer callback walks it while the menu call is still running; the
// callback only collects what it sees, and the expectations run once the wizard has closed.
TEST_F(Wiring, TheWebScriptPageSaysTheScriptPathIsNeededWhereTheFtpFoldersDiffer) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::SetupRecord& s = pool::state().Setup;
  // The first element spells out std::pair so that the braced ones after it take its type. The two
  // remote folders differ and the stored script path is empty, which is the case under test.
  for (const auto& [member, value] : {std::pair{u"FTPBKHoster", QStringLiteral("N")},
                                      {u"FTPHostName", QStringLiteral("ftp.pool.example")},
                                      {u"FTPWebDeploy", QStringLiteral("Y")},
                                      {u"FTPRemoteDir", QStringLiteral("/site")},
                                      {u"FTPRemoteScriptDir", QStringLiteral("/cgi")},
                                      {u"WebScriptPath", QString()}}) {
    ASSERT_TRUE(s.SetText(member, value));
  }
  QString heading;
  QString words;
  QStringList refused;
  // No step is -1, so a callback that gives up early cannot pass the check for step 7.
  int stayedOn = -1;
  // Queued before the menu is triggered, because the trigger does not return until the wizard
  // closes. The locals captured by reference are therefore still alive when the callback runs.
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<web_forms::Web*>(QApplication::activeModalWidget());
    // A failed assertion in here leaves only the callback; the test body still goes on to its
    // expectations.
    ASSERT_NE(wizard, nullptr);
    const auto type = [wizard](const char* box, const QString& text) {
      testsupport::ControlAs<QLineEdit>(wizard, QString::fromLatin1(box))->setText(text);
    };
    testsupport::ControlAs<QRadioButton>(wizard, QStringLiteral("RB_WebAdvanced"))->setChecked(true);
    testsupport::ControlAs<QRadioButton>(wizard, QStringLiteral("RB_ScriptPerl"))->setChecked(true);
    testsupport::ControlAs<QRadioButton>(wizard, QStringLiteral("rbFile"))->setChecked(true);
    type("TXT_EntryTitle", QStringLiteral("PICKS"));
    type("TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
    type("TXT_ScriptFile", QStringLiteral("pickentry.pl"));
    type("TXT_DataFile", QStringLiteral("playerpicks.bkw"));
    type("TXT_ScriptPath", QString());
    if (!bkpro2013test::NextUntil(wizard, 5)) {
      // The wizard has to be closed before giving up, or the menu call would keep waiting on it
      // and the test would hang.
      wizard->reject();
      FAIL() << "stayed on step " << wizard->CurrentStep() << ": " << qPrintable(answerer().Prompts().join(" | "));
    }
    heading = wizard->findChild<QLabel*>(QStringLiteral("Heading"))->text();
    const auto* label = testsupport::ControlAs<QLabel>(wizard, QStringLiteral("LAB_WebImagePath"));
    // A missing label gives an empty text, which fails the comparison at the end instead of
    // crashing here.
    words = label ? label->text() : QString();
    testsupport::Screenshot(wizard, QStringLiteral("deployweb-webscript-folders-apart"));
    if (!bkpro2013test::NextUntil(wizard, 7)) {
      wizard->reject();
      FAIL() << "stayed on step " << wizard->CurrentStep() << ": " << qPrintable(answerer().Prompts().join(" | "));
    }
    // Prompts from the earlier steps are dropped, so the list read after the click holds only what
    // this one Next brought up.
    answerer().Clear();
    testsupport::Click(wizard, QStringLiteral("BUT_Next"));
    stayedOn = wizard->CurrentStep();
    refused = answerer().Prompts();
    // Closing the wizard lets the menu call return to the test body.
    wizard->reject();
  });
  answerer().Clear();
  Trigger("MNU_DeployWeb");

  EXPECT_EQ(heading, QStringLiteral("Web Script"));
  EXPECT_EQ(words, QStringLiteral("What is the path to where the entry page will be located?  (The FTP Manager uploads "
                                  "the entry page to /site and the script to /cgi: the script needs this path, and the "
                                  "entry page needs the script's web path on the Path Locations page)"));
  // Step 7 is where the walk had arrived before the last click, so the same number afterwards
  // means that Next was refused.
  EXPECT_EQ(stayedOn, 7);
  EXPECT_EQ(refused, QStringList{"The script path is required.  The FTP Manager uploads the entry page to /site and the "
                                 "script to /cgi, so the page can only reach the script by its web path (eg. /cgi-bin)."});
}

}  // namespace
