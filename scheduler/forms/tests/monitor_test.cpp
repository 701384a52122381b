// The Monitor window and its tray component, driven offscreen (where the desktop has no
// notification area) by their controls and events.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "core/feedback.h"
#include "scheduler/forms/frmSchedulerAbout.h"
#include "scheduler/forms/frmScheduleTray.h"
#include "scheduler/forms/frmSysTray.h"
#include "tests/support/schedulerfixture.h"
#include "scheduler/traylog.h"

using scheduler_forms::frmScheduleTray;
using scheduler_forms::frmSysTray;
using testsupport::answerer;

namespace {

// The menu without "-V"; the visible start puts Restore and a separator in front of it.
const QStringList kMenu = {"&View Log...", "-", "&About...", "&Exit"};
const QStringList kMenuKeys = {"log", "", "about", "exit"};

// Counts Unloaded signals in unloaded, so a test can tell a real end of the program from a window
// that was merely hidden.
class MonitorTest : public schedulertest::SchedulerTest {
 protected:
  // The Monitor window after its start-up with the switches given.
  std::unique_ptr<frmScheduleTray> Load(const QString& switches) {
    // The switches must be read before Form_Load, which asks for "-V" and "-T".
    scheduler::ReadSchedulerCommandLine(switches);
    auto window = std::make_unique<frmScheduleTray>();
    // Connected before Form_Load, so that an unload during the start-up would be counted too.
    QObject::connect(window.get(), &frmScheduleTray::Unloaded, [this] { ++unloaded; });
    window->Form_Load();
    return window;
  }
  static QStringList Captions(const frmSysTray* tray) {
    QStringList captions;
    for (int i = 0; i < tray->MenuItemCount(); ++i) captions << tray->MenuCaption(i);
    return captions;
  }
  // Has one key for each item, separators included, so a position in this list is also the menu
  // index that Choose needs.
  static QStringList Keys(const frmSysTray* tray) {
    QStringList keys;
    for (int i = 0; i < tray->MenuItemCount(); ++i) keys << tray->MenuKey(i);
    return keys;
  }
  // Chooses the menu item with that key, as a click in the pop-up does.
  static void Choose(frmScheduleTray* window, const QString& key) {
    frmSysTray* tray = window->SysTray();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(tray, nullptr);
    const int index = static_cast<int>(Keys(tray).indexOf(key));
    ASSERT_GE(index, 0) << key.toStdString();
    // trigger runs the whole path from the action through MenuClick to the window's handler before
    // it returns, so tests can check the outcome on the next line.
    tray->MenuItem(index)->trigger();
  }
  // Sets the flag straight in the shared state, so the Exit question can be tested without a
  // schedule file.
  void ActiveSchedule(bool enabled) { scheduler::state().ScheduleSettings.Enabled = enabled; }
  int unloaded = 0;
};

TEST_F(MonitorTest, HiddenStartBuildsTheTrayMenuAndWaits) {
  auto window = Load(QString());
  EXPECT_FALSE(window->isVisible());
  ASSERT_TRUE(window->TrayIconLoaded());
  const frmSysTray* tray = window->SysTray();
  EXPECT_EQ(Captions(tray), kMenu);
  EXPECT_EQ(Keys(tray), kMenuKeys);
  // View Log is the default entry and comes first when Restore is absent.
  EXPECT_EQ(tray->DefaultMenuIndex(), 0);
  EXPECT_EQ(tray->CurrentToolTip(), QStringLiteral("Brackora Scheduler"));
  EXPECT_TRUE(tray->MenuItem(1)->isSeparator());
  // Offscreen there is no notification area: one line says so and the watch goes on.
  EXPECT_FALSE(tray->IconShown());
  EXPECT_EQ(ScheduleLog(), (QStringList{"Starting Up", "Adding Icon To System Tray",
                                        "No system tray is available, so the scheduler is running without its icon.",
                                        "Waiting For Scheduled Tasks"}));
  // The timer is armed but no event loop has run yet, so no tick has happened and the clock still
  // shows its initial text.
  EXPECT_TRUE(window->tmrClock()->isActive());
  EXPECT_EQ(window->tmrClock()->interval(), 1);
  EXPECT_EQ(testsupport::ControlAs<QLabel>(window.get(), "lblClock")->text(), QStringLiteral("00:00 am"));
  EXPECT_TRUE(testsupport::ControlAs<QCheckBox>(window.get(), "chkSysTray")->isChecked());
  EXPECT_EQ(unloaded, 0);
}

TEST_F(MonitorTest, VisibleStartWithDebugLogging) {
  auto window = Load(QStringLiteral("-V -D"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Monitor"));
  const frmSysTray* tray = window->SysTray();
  EXPECT_EQ(Captions(tray), (QStringList{"&Restore", "-"} + kMenu));
  EXPECT_EQ(Keys(tray), (QStringList{"restore", ""} + kMenuKeys));
  // Restore and its separator take 0 and 1, which moves View Log, the default, to 2.
  EXPECT_EQ(tray->DefaultMenuIndex(), 2);
  // "-D" adds the switch lines and the "Timer processing is complete." line, which comes from the
  // Processing(false) call just before the waiting line.
  EXPECT_EQ(ScheduleLog(), (QStringList{"Starting Up", "Debugging is ON", "Visible switch is ON",
                                        "Task Visible switch is OFF", "Single daily logging switch is OFF",
                                        "Adding Icon To System Tray",
                                        "No system tray is available, so the scheduler is running without its icon.",
                                        "Timer processing is complete.", "Waiting For Scheduled Tasks"}));
  testsupport::Screenshot(window.get(), QStringLiteral("frmScheduleTray"));
  // An empty string means that no fault was found.
  EXPECT_EQ(testsupport::FixedWindowFault(window.get()), QString());
}

// "-T" replaces only the window type bits, so the flags that fix the window's size must survive
// the change.
TEST_F(MonitorTest, TheMonitorListedAmongTheTasksIsStillFixed) {
  auto window = Load(QStringLiteral("-V -T"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(testsupport::FixedWindowFault(window.get()), QString());
}

TEST_F(MonitorTest, TimerTicksOnTheClockAndKeepsWatching) {
  // The tick needs a schedule to watch; without one it closes the scheduler, as the next test
  // shows.
  WriteSchedule(schedulertest::Header().Line());
  // Set before loading, because the first tick reads this clock.
  testsupport::SetNow(QDateTime(QDate(2013, 3, 15), QTime(10, 15, 42)));
  auto window = Load(QString());
  QLabel* clock = testsupport::ControlAs<QLabel>(window.get(), "lblClock");
  ASSERT_TRUE(testsupport::WaitFor([&] { return clock->text() == QLatin1String("10:15 AM"); }, 5000));
  EXPECT_TRUE(window->tmrClock()->isActive());
  // From 10:15:42 to 10:16:00 is 18 seconds, so the next tick is due on the full minute.
  EXPECT_EQ(window->tmrClock()->interval(), 18000);
  EXPECT_EQ(window->tmrClock()->timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(ScheduleLog().contains("Next scheduled trigger will occur at 2:30 PM."));
  EXPECT_EQ(testsupport::ControlAs<QLabel>(window.get(), "lblProcessing")->text(), QString());
  EXPECT_EQ(unloaded, 0);
}

// The first tick finds no schedule and the scheduler shuts itself down. ClosingFlag is already set
// when the window is asked to close, so the icon goes but the window logs no "Shutting Down".
TEST_F(MonitorTest, TickWithoutAScheduleEndsTheProgram) {
  auto window = Load(QString());
  ASSERT_TRUE(testsupport::WaitFor([&] { return unloaded == 1; }, 5000));
  EXPECT_TRUE(scheduler::state().ClosingFlag);
  EXPECT_FALSE(window->TrayIconLoaded());
  EXPECT_FALSE(ScheduleLog().contains("Shutting Down"));
}

TEST_F(MonitorTest, ExitAsksOnlyWhileTheScheduleIsActive) {
  auto window = Load(QString());
  ActiveSchedule(true);
  // The answer has to be queued first, since the question is asked while the menu click is still
  // running.
  answerer().ExpectQuestion(core::IDNO);
  Choose(window.get(), QStringLiteral("exit"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("You're schedule is currently active.  The scheduler must be running for your scheduled "
                           "pools to be triggered.\r\n\r\nClose the scheduler anyway?"));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Scheduler"));
  EXPECT_EQ(unloaded, 0);
  EXPECT_TRUE(window->TrayIconLoaded());

  ActiveSchedule(false);
  Choose(window.get(), QStringLiteral("exit"));
  // Still the one box from the first attempt: with the schedule inactive, Exit closes without
  // asking.
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(unloaded, 1);
  EXPECT_FALSE(window->TrayIconLoaded());
  EXPECT_EQ(ScheduleLog().last(), QStringLiteral("Shutting Down"));
  // Form_Unload stops the timer, so no further tick can start the watch again.
  EXPECT_FALSE(window->tmrClock()->isActive());
}

TEST_F(MonitorTest, CloseBoxHidesTheWindowAndACloseWhileProcessingIsRefused) {
  auto window = Load(QStringLiteral("-V"));
  ASSERT_TRUE(window->isVisible());
  // A plain close() does not set the program's mark, so it counts as the close box and only hides
  // the window.
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(unloaded, 0);
  EXPECT_TRUE(window->TrayIconLoaded());

  // Restore and a double-click on the icon bring it back.
  Choose(window.get(), QStringLiteral("restore"));
  EXPECT_TRUE(window->isVisible());
  window->close();
  window->SysTray()->TrayCallback(515);
  EXPECT_TRUE(window->isVisible());

  // Set by hand to imitate a run in progress. The schedule itself is not active, so the refusal is
  // the one message expected.
  scheduler::state().ProcessingFlag = true;
  Choose(window.get(), QStringLiteral("exit"));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"The application is currently working on the schedule so it cannot be closed right now."});
  EXPECT_EQ(unloaded, 0);
  // The scheduler's own shut-down is never refused.
  scheduler::CloseScheduler();
  // ProcessingFlag is still set here; the window closes because ClosingFlag is tested before it.
  EXPECT_EQ(unloaded, 1);
}

TEST_F(MonitorTest, MouseOnTheIcon) {
  auto window = Load(QString());
  frmSysTray* tray = window->SysTray();
  tray->TrayCallback(515);  // double-click without "-V"
  EXPECT_FALSE(window->isVisible());
  // The left press raises nothing, and its release arrives as button 1, which the window ignores;
  // the menu needs the right button.
  tray->TrayCallback(513);
  tray->TrayCallback(514);  // left click
  EXPECT_FALSE(tray->mnuPopup()->isVisible());
  tray->TrayCallback(516);  // right button
  ASSERT_TRUE(tray->mnuPopup()->isVisible());
  EXPECT_EQ(tray->mnuPopup()->defaultAction(), tray->MenuItem(0));
  testsupport::Screenshot(tray->mnuPopup(), QStringLiteral("mnuPopup"));
  // The pop-up was opened without blocking, so the test has to close it itself.
  tray->mnuPopup()->hide();
}

TEST_F(MonitorTest, LogAndUnknownMenuKeys) {
  auto window = Load(QString());
  // The start-up lines have already created the log, so it is removed to reach the "No log file
  // exists." branch.
  QFile::remove(DataFile(QStringLiteral("schedulelog.txt")));
  Choose(window.get(), QStringLiteral("log"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("No log file exists."));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Scheduler Message"));

  // Nothing on the offscreen desktop opens a text file: the failure is logged and said.
  const QString log = DataFile(QStringLiteral("schedulelog.txt"));
  // An empty file is enough, because the handler checks only that the log exists before trying to
  // open it.
  testsupport::WriteBytes(log, "");
  Choose(window.get(), QStringLiteral("log"));
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[1].prompt, "No application association was found for this file:\n\n" + log);
  EXPECT_EQ(answerer().Boxes()[1].title, QStringLiteral("Brackora Scheduler Message"));

  // Called directly because no menu entry has this key. The index 9 plays no part, as the handler
  // looks at the key alone.
  window->m_frmSysTray_MenuClick(9, QStringLiteral("zzz"));
  // The error log holds the same text as the message box, with each of its two line breaks turned
  // into a space.
  EXPECT_EQ(ErrorLog(), (QStringList{"No application association was found for this file:  " + log,
                                     "An invalid menu key of 'zzz' was encountered."}));
  EXPECT_EQ(unloaded, 0);
}

TEST_F(MonitorTest, UncheckingShowInSystemTrayRemovesTheIcon) {
  auto window = Load(QString());
  auto* box = testsupport::ControlAs<QCheckBox>(window.get(), "chkSysTray");
  // click() emits clicked as a user's click does; setChecked would change the box without running
  // the handler.
  box->click();
  EXPECT_FALSE(window->TrayIconLoaded());
  EXPECT_EQ(ScheduleLog().last(), QStringLiteral("Removing Icon From System Tray"));
  box->click();
  ASSERT_TRUE(window->TrayIconLoaded());
  EXPECT_EQ(Captions(window->SysTray()), kMenu);
  // Once at the start-up and once for the second click, which built a new component with the full
  // menu.
  EXPECT_EQ(ScheduleLog().count("Adding Icon To System Tray"), 2);
}

TEST_F(MonitorTest, AboutShowsTitleAndVersion) {
  auto window = Load(QString());
  window->tmrClock()->stop();  // no schedule: its first tick would end the program
  QString caption;
  QString title;
  QString version;
  // Queued before the menu choice because exec blocks inside it: the lambda runs in the dialog's
  // own event loop. The texts are copied out, as the dialog is gone once the choice returns.
  QTimer::singleShot(0, [&] {
    QWidget* about = QApplication::activeModalWidget();
    ASSERT_NE(about, nullptr);
    caption = about->windowTitle();
    title = testsupport::ControlAs<QLabel>(about, "AboutTitle")->text();
    version = testsupport::ControlAs<QLabel>(about, "Version")->text();
    EXPECT_FALSE(testsupport::ControlAs<QLabel>(about, "Picture1")->pixmap().isNull());
    testsupport::Screenshot(about, QStringLiteral("frmSchedulerAbout"));
    EXPECT_EQ(testsupport::FixedWindowFault(about), QString());
    // Ends exec; without this click Choose would not return.
    testsupport::Click(about, QStringLiteral("BUT_Ok"));
  });
  Choose(window.get(), QStringLiteral("about"));
  EXPECT_EQ(caption, QStringLiteral("About Brackora Scheduler"));
  EXPECT_EQ(title, QStringLiteral("Brackora Scheduler"));
  EXPECT_EQ(version, QStringLiteral("Version 2013 (1.0.0)"));
}

TEST(SysTrayMenu, ItemArrayRules) {
  frmSysTray tray;
  // The one item is the hidden item 0 made by the constructor; the first add below takes it over,
  // so the count stays at one.
  EXPECT_EQ(tray.MenuItemCount(), 1);
  EXPECT_EQ(tray.AddMenuItem("&Restore", false, "restore", false), 0);
  // The first add cleared the initial default of 0 and did not ask to be the default itself.
  EXPECT_EQ(tray.DefaultMenuIndex(), -1);
  tray.AddMenuItem("-", false, "", false);
  EXPECT_EQ(tray.AddMenuItem("&View Log...", false, "log", true), 2);
  tray.AddMenuItem("-", false, "", false);
  tray.AddMenuItem("&About...", false, "about", false);
  // Exit becomes item 5, the one checked and, after the next line, the one disabled.
  tray.AddMenuItem("&Exit", true, "exit", false);
  tray.EnableMenuItem(5, false);

  // Items 2 to 5 hand their captions and keys down to 1 to 4, and action 5 is deleted together
  // with its check mark and disabled state.
  tray.RemoveMenuItem(1);
  QStringList captions;
  QStringList keys;
  for (int i = 0; i < tray.MenuItemCount(); ++i) {
    captions << tray.MenuCaption(i);
    keys << tray.MenuKey(i);
  }
  EXPECT_EQ(captions, (QStringList{"&Restore", "&View Log...", "-", "&About...", "&Exit"}));
  EXPECT_EQ(keys, (QStringList{"restore", "log", "", "about", "exit"}));
  // Action 1 was the separator; receiving the View Log caption made it an ordinary entry.
  EXPECT_FALSE(tray.MenuItem(1)->isSeparator());
  EXPECT_TRUE(tray.MenuItem(2)->isSeparator());
  // Check marks, enabled states and the default stay where they were.
  EXPECT_EQ(tray.DefaultMenuIndex(), 2);
  // Exit now sits on action 4, which was added without a check mark.
  EXPECT_FALSE(tray.MenuItem(4)->isChecked());
  // Five items leave 0 to 4 as valid indexes, so both calls are ignored.
  tray.RemoveMenuItem(9);
  tray.RemoveMenuItem(-1);
  EXPECT_EQ(tray.MenuItemCount(), 5);
  tray.RemoveMenuItem(0);
  // Item 0 stays in the array with an empty caption.
  EXPECT_EQ(tray.MenuItemCount(), 5);
  EXPECT_EQ(tray.MenuCaption(0), QString());

  tray.SetDefaultMenuIndex(4);
  EXPECT_EQ(tray.DefaultMenuIndex(), 4);
  // 7 is out of range for five items, so the default falls back to 0.
  tray.SetDefaultMenuIndex(7);
  EXPECT_EQ(tray.DefaultMenuIndex(), 0);
  int clicked = -1;
  QString clickedKey;
  QObject::connect(&tray, &frmSysTray::MenuClick, [&](int index, const QString& key) {
    clicked = index;
    clickedKey = key;
  });
  // About was added as item 4 and moved to 3 by the removal; the signal must carry the present
  // index and key.
  tray.MenuItem(3)->trigger();
  EXPECT_EQ(clicked, 3);
  EXPECT_EQ(clickedKey, QStringLiteral("about"));
}

}  // namespace
