/*
 * Builds the splash, the browser warning, the message boxes and the folder list as real Qt widgets
 * and checks their texts, states and results. The windows take their input from shared places,
 * core::state(), core::services() and core::AppSettings(), so a test fills these in before it
 * constructs the window. Child controls are then looked up by object name and read or clicked
 * through testsupport. The values stay in those shared places after a test ends, so each test has
 * to set what its own window depends on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/feedback.h"
#include "core/forms/Splash.h"
#include "core/forms/Warning.h"
#include "core/forms/frmAppFolders.h"
#include "core/forms/qtfeedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/fixedwindow.h"
#include "tests/support/support.h"

using testsupport::Control;
using testsupport::ControlAs;

// The mode label is hidden in a normal run and names the mode in the watch and test runs. The text
// is compared only where the label is shown, so the empty text of the normal case is never
// checked.
TEST(SplashWindow, ShowsVersionAndScheduleMode) {
  const struct {
    const char* name;
    int mode;
    bool shown;
    const char* text;
  } kCases[] = {
      {"normal", core::RUN_NORMAL, false, ""},
      {"watch", core::RUN_SCHEDULE_WATCH, true, "Schedule Mode-Watch"},
      {"test", core::RUN_SCHEDULE_TEST, true, "Schedule Mode-Test"},
  };
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::state().RunMode = c.mode;
    core_forms::Splash splash;
    // The window has to be shown before isVisible() is asked: a child of a hidden window always
    // reports false, which would fail the two schedule cases.
    splash.show();
    EXPECT_EQ(ControlAs<QLabel>(&splash, "LAB_Year")->text(), QStringLiteral("Version 2013"));
    auto* mode = ControlAs<QLabel>(&splash, "LAB_SilentMode");
    EXPECT_EQ(mode->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(mode->text(), QString::fromLatin1(c.text));
    }
    // Without the marker file used in the next test, the splash stays for 4000 milliseconds. The
    // timer is already running here, with no further call needed to start it.
    EXPECT_EQ(splash.StartTimer()->interval(), 4000);
    EXPECT_TRUE(splash.StartTimer()->isActive());
    testsupport::Screenshot(&splash, QStringLiteral("splash-") + c.name);
  }
}

// An empty marker file is enough to cut the pause from 4000 milliseconds to 1. The splash is never
// shown here, so the timer must run from construction on.
TEST(SplashWindow, MarkerFileShortensThePauseAndTheTimerContinuesStartup) {
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  QDir().mkpath(core::state().UserDataFolder);
  testsupport::WriteBytes(core::AppFilePath(core::FILE_FAST_SPLASH), "");
  bool loaded = false;
  // Stands in for loading the main window. It refers to a local variable, so it may only be called
  // while this test runs.
  core::services().LoadMainWindow = [&] { loaded = true; };
  core_forms::Splash splash;
  EXPECT_EQ(splash.StartTimer()->interval(), 1);
  // The timer fires only while events are processed, so the test waits for the flag, for up to
  // 2000 milliseconds, rather than reading it at once.
  EXPECT_TRUE(testsupport::WaitFor([&] { return loaded; }, 2000));
  // The splash is still the active one after the main window's loader has been called; continuing
  // startup does not clear it.
  EXPECT_EQ(core_forms::ActiveSplash(), &splash);
}

// Starts with the setting at Y so that the box must come up ticked, then clears it and checks that
// OK stores N. The stored value is what decides the tick, so it is written before the window is
// built.
TEST(WarningWindow, NoBrowserWarningAndItsSetting) {
  core::AppSettings().SetValue(QStringLiteral("No Browser Warning"), QStringLiteral("Y"));
  // The key is padded with blanks to 20 characters: the 9 of NOBROWSER and 11 blanks. The window
  // has to recognise it in that padded form.
  core::state().WarningKey = QStringLiteral("NOBROWSER").leftJustified(20);
  core_forms::Warning window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Brackora Pro Warning"));
  EXPECT_TRUE(ControlAs<QLabel>(&window, "LAB_Message")->text().startsWith(
      QStringLiteral("You have not assigned a browser for the report to be displayed in.\n\n")));
  auto* always = ControlAs<QCheckBox>(&window, "C_AlwaysDisplay");
  EXPECT_TRUE(always->isChecked());
  EXPECT_EQ(always->text(), QStringLiteral("Always display this message"));
  testsupport::Screenshot(&window, QStringLiteral("warning-nobrowser"));
  always->setChecked(false);
  testsupport::Click(&window, "But_Ok");
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("No Browser Warning")), QStringLiteral("N"));
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

// One number carries the button set, the icon and the default button, joined with a bitwise or.
// Without MB_DEFBUTTON2 the first button of the set is the default, such as Yes for MB_YESNO; with
// it the second is, so the Yes, No, Cancel box defaults to No.
TEST(MessageBoxes, ButtonSetsIconsAndAnswers) {
  const struct {
    int buttons;
    QMessageBox::StandardButtons set;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
  } kCases[] = {
      {core::MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
      {core::MB_YESNO | core::MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes},
      {core::MB_YESNOCANCEL | core::MB_ICONEXCLAMATION | core::MB_DEFBUTTON2,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::No},
      {core::MB_OKCANCEL | core::MB_ICONCRITICAL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical, QMessageBox::Ok},
      {core::MB_RETRYCANCEL | core::MB_ICONINFORMATION, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Information,
       QMessageBox::Retry},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.buttons);
    // The builder returns a plain pointer to a box that has not been run; the caller owns it, and
    // the unique_ptr deletes it at the end of each case.
    std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(QStringLiteral("Text"), c.buttons, QStringLiteral("Title")));
    EXPECT_EQ(box->standardButtons(), c.set);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Title"));
  }
  EXPECT_EQ(core_forms::MessageResultOf(QMessageBox::Yes), core::IDYES);
  EXPECT_EQ(core_forms::MessageResultOf(QMessageBox::No), core::IDNO);
  EXPECT_EQ(core_forms::MessageResultOf(QMessageBox::Ignore), core::IDIGNORE);
}

// The first two cases have titles longer than their prompts, so the title must set the width; in
// the third the prompt is the longer one.
TEST(MessageBoxes, AreFixedAndAtLeastAsWideAsTheirTitles) {
  const struct {
    const char* title;
    const char* prompt;
  } kCases[] = {
      {"Brackora Pro 2013 File Upgrade Wizard", "Done."},
      {"Brackora Pro Message", "OK"},
      {"T", "A prompt of a few words that makes the box wider than its short title."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(QString::fromLatin1(c.prompt), core::MB_OK,
                                                                 QString::fromLatin1(c.title)));
    box->show();
    // Lets the pending show and layout events run, so that the width measured below is the one the
    // box settles on.
    QApplication::processEvents();
    EXPECT_GE(box->width(), platform_forms::TitleBarWidth(box.get(), box->windowTitle()));
    // The helper returns a description of what is wrong, so an empty string means the box passed.
    EXPECT_EQ(testsupport::FixedWindowFault(box.get()), QString());
    if (c.title[0] == 'B') testsupport::Screenshot(box.get(), QStringLiteral("messagebox-long-title"));
  }
}

TEST(AppFoldersWindow, ShowsTheSevenFolders) {
  testsupport::TempDir dir;
  testsupport::UseProgramFolder(dir.file("bin"));
  core_forms::frmAppFolders window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Application Folders"));
  const core::State& s = core::state();
  // The position in this array is the index in the control names: AppFolder(0) shows the program
  // folder and AppFolder(6) the system folder. A change of order in the window needs the same
  // change here.
  const QString expected[] = {s.ProgramFolder,  s.MyDocumentsFolder, s.MyPicturesFolder, s.UserDataFolder,
                              s.SharedDataFolder, s.WindowsFolder,   s.SystemFolder};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ControlAs<QLineEdit>(&window, QStringLiteral("AppFolder(%1)").arg(i))->text(), expected[i]);
    EXPECT_NE(Control(&window, QStringLiteral("AppGo(%1)").arg(i)), nullptr);
  }
  EXPECT_EQ(ControlAs<QPushButton>(&window, "BUT_Cancel")->text(), QStringLiteral("&Close"));
  testsupport::Screenshot(&window, QStringLiteral("app-folders"));
}
