// The main window's start-up, layout, splitter, bars and close.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QScreen>
#include <QTreeWidget>

#include "core/websites.h"
#include "platform/registry.h"
#include "ui/main/bracketpane.h"
#include "platform/fonts.h"
#include "ui/main/menus.h"
#include "ui/main/tests/mainfixture.h"
#include "setup/pooltype.h"

namespace maintest {
namespace {

// Drives a frmMain through its start, layout, splitter drag and close, and checks what these leave
// in the window, the settings and the global states. A setting that the start reads is set before
// Load(), and Get() reads back what was stored. Tests that load several times drop the old window
// before the next Load(). Message boxes are recorded by answerer(), whereas modal dialogs hold
// Load() up until a timer queued beforehand closes them. Layout is measured in twips, 15 to the
// pixel.
TEST_F(MainWindowTest, StartsWithTheCommandLinePoolShownInCaptionTreeAndStatusBar) {
  const QString path = WritePool(QStringLiteral("office.bk"), QStringLiteral("Office Madness"),
                                 {QStringLiteral("carl"), QStringLiteral("Alice"), QStringLiteral("bob")});
  ui_main::frmMain& w = Load(path);

  EXPECT_EQ(w.windowTitle(), QStringLiteral("Brackora Pro - Office Madness"));
  EXPECT_EQ(pool::state().PoolFilePath, path);
  EXPECT_EQ(Children(0), (QStringList{"Tournament", "Players"}));
  EXPECT_EQ(Children(glue::state().TournamentNode), (QStringList{"Results", "Default Picks", "Brackora Pro"}));
  EXPECT_EQ(Children(glue::state().PlayersNode), (QStringList{"Alice", "bob", "carl"}));
  // Keys follow the rows of the file, whatever the order shown.
  EXPECT_EQ(w.Tree()->Item(w.FindTreeNode(QStringLiteral("P1")))->text(0), QStringLiteral("carl"));
  EXPECT_EQ(answerer().StatusPanel(1), QStringLiteral("Ready "));
  EXPECT_EQ(answerer().StatusPanel(2), QStringLiteral("Number of Players: 3 "));
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Clear"));
  EXPECT_EQ(pool::state().StartupPhase, QStringLiteral("A"));
  // The pool opened at start-up is not a recent file.
  EXPECT_EQ(Get("Recent File1"), QString());
}

TEST_F(MainWindowTest, AMissingOrInvalidStartupFileGivesANewPoolThenItsMessage) {
  const struct {
    const char* name;
    QString commandLine;
    QString message;
  } kCases[] = {
      {"missing", dir.file(QStringLiteral("gone.bk")), dir.file(QStringLiteral("gone.bk")) + " was not found."},
      {"invalid", QStringLiteral("pool*?.bk"), QStringLiteral("pool*?.bk is not valid.")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The boxes of the previous case have to go, or first() below would return that case's
    // message.
    ForgetBoxes();
    window.reset();
    Load(c.commandLine);
    EXPECT_TRUE(pool::IsUntitled(pool::state().PoolFilePath));
    ASSERT_FALSE(answerer().Boxes().empty());
    EXPECT_EQ(answerer().Prompts().first(), c.message);
    // The message comes once the new pool is on show.
    EXPECT_EQ(Children(0), (QStringList{"Tournament", "Players"}));
  }
}

TEST_F(MainWindowTest, TheSplitterKeepsTheTreeBetweenItsLimits) {
  ui_main::frmMain& w = Load();
  // Window widths in whole pixels: 214 px is 3210 twips.
  const struct {
    const char* name;
    int widthPx;
    double asked;
    int used;
  } kCases[] = {
      {"below the minimum", 600, 100, 1750},
      {"inside", 600, 4000, 4000},
      {"beyond the right limit", 600, 8000, 9000 - 1750},
      {"a narrow window: right limit first", 214, 100, 3210 - 1750},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    w.resize(c.widthPx, 450);
    // SizeControls takes the position by reference and writes the limited value back, so the
    // caller learns where the splitter really stands.
    double position = c.asked;
    w.SizeControls(position);
    EXPECT_EQ(position, c.used);
    EXPECT_EQ(w.TreeTwips().width(), c.used);
    EXPECT_EQ(w.SplitterTwips().left(), c.used);
    // With the splitter at 4000 in a 9000 twip window the pane starts at 4040 and is 4860 wide, so
    // it ends at 8900, 100 twips short of the right edge.
    EXPECT_EQ(w.PaneTwips().left(), c.used + 40);
    EXPECT_EQ(w.PaneTwips().width(), w.WidthTwips() - (c.used + 140));
  }
}

TEST_F(MainWindowTest, TreeAndPaneStandBelowTheToolBarAndAboveTheStatusBar) {
  // Tops and gaps are in twips: a shown tool bar takes 360 and a shown status bar 300, and a
  // hidden bar gives its room back. The pane starts 10 twips below the tree but has the same
  // height, so its bottom is 10 lower too.
  const struct {
    const char* toolBar;
    const char* statusBar;
    int treeTop;
    int paneTop;
    int bottomGap;
  } kCases[] = {
      {"Y", "Y", 360, 370, 300},
      {"N", "Y", 0, 10, 300},
      {"Y", "N", 360, 370, 0},
      {"N", "N", 0, 10, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.toolBar) + c.statusBar);
    window.reset();
    Set("Tool Bar", QString::fromLatin1(c.toolBar));
    Set("Status Bar", QString::fromLatin1(c.statusBar));
    ui_main::frmMain& w = Load();
    EXPECT_EQ(w.TreeTwips().top(), c.treeTop);
    EXPECT_EQ(w.PaneTwips().top(), c.paneTop);
    EXPECT_EQ(w.TreeTwips().height(), w.ScaleHeightTwips() - c.treeTop - c.bottomGap);
    EXPECT_EQ(w.PaneTwips().height(), w.TreeTwips().height());
    EXPECT_EQ(w.SplitterTwips().top(), c.treeTop);
    EXPECT_EQ(w.SplitterTwips().height(), w.TreeTwips().height());
    EXPECT_EQ(w.ToolBar()->isVisibleTo(&w), QLatin1String(c.toolBar) == QLatin1String("Y"));
    EXPECT_EQ(w.StatusBar()->isVisibleTo(&w), QLatin1String(c.statusBar) == QLatin1String("Y"));
  }
}

TEST_F(MainWindowTest, TheViewMenuTogglesTheBarsStoresTheSettingAndLaysOutAgain) {
  ui_main::frmMain& w = Load();
  w.Action(QStringLiteral("MNU_View_Toolbar"))->trigger();
  EXPECT_FALSE(w.Action(QStringLiteral("MNU_View_Toolbar"))->isChecked());
  EXPECT_EQ(Get("Tool Bar"), QStringLiteral("N"));
  EXPECT_EQ(w.TreeTwips().top(), 0);
  w.Action(QStringLiteral("MNU_View_StatusBar"))->trigger();
  EXPECT_EQ(Get("Status Bar"), QStringLiteral("N"));
  // With both bars gone the tree starts at 0 and has no gap below it, so it fills the whole scale
  // height.
  EXPECT_EQ(w.TreeTwips().height(), w.ScaleHeightTwips());
  w.Action(QStringLiteral("MNU_View_Toolbar"))->trigger();
  EXPECT_EQ(Get("Tool Bar"), QStringLiteral("Y"));
  EXPECT_EQ(w.PaneTwips().top(), 370);
}

TEST_F(MainWindowTest, DraggingTheSplitterStopsTheBarAt500AndTheReleaseLaysOutAt1750) {
  ui_main::frmMain& w = Load();
  w.resize(600, 450);  // 9000 twips
  w.SizeControls(3000.0);
  w.imgSplitter_MouseDown();
  ASSERT_TRUE(w.DragBarShown());
  EXPECT_EQ(w.DragBarTwips().left(), 3000);
  EXPECT_EQ(w.DragBarTwips().width(), w.SplitterTwips().width() / 2);
  EXPECT_EQ(w.DragBarTwips().height(), w.SplitterTwips().height() - 20);

  // Moves are measured from the splitter, which stays at 3000 during the drag, and not from the
  // bar's last place: 3000 - 2900 = 100 is held at 500, and 3000 + 9000 = 12000 at 8500. The last
  // move gives 0, so the bar is at 500, and the release then applies the stricter limit of 1750.
  w.imgSplitter_MouseMove(-2900);
  EXPECT_EQ(w.DragBarTwips().left(), 500);
  w.imgSplitter_MouseMove(9000);
  EXPECT_EQ(w.DragBarTwips().left(), 9000 - 500);
  w.imgSplitter_MouseMove(-3000);
  w.imgSplitter_MouseUp();
  EXPECT_FALSE(w.DragBarShown());
  EXPECT_EQ(w.TreeTwips().width(), 1750);
  // A move after the release drags nothing.
  w.imgSplitter_MouseMove(2000);
  EXPECT_EQ(w.TreeTwips().width(), 1750);
}

TEST_F(MainWindowTest, TheSplitterHandleTakesTheMouse) {
  ui_main::frmMain& w = Load();
  w.resize(600, 450);
  w.SizeControls(3000.0);
  QWidget* handle = testsupport::Control(&w, QStringLiteral("imgSplitter"));
  // The handle gets pixels and the layout twips. The release at x = 100 adds 100 * 15 = 1500 to
  // the 3000 where the splitter stood; the press at x = 1 is not subtracted, which would have
  // given 4485.
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 10));
  QTest::mouseMove(handle, QPoint(100, 10));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_EQ(w.TreeTwips().width(), 3000 + 100 * 15);
}

TEST_F(MainWindowTest, TheWindowIsNeverNarrowerThan3000Twips) {
  ui_main::frmMain& w = Load();
  w.resize(100, 400);
  QApplication::processEvents();
  EXPECT_EQ(w.WidthTwips(), 3000);
}

TEST_F(MainWindowTest, GeometryComesFromTheSettingsInTwips) {
  // All five are twips: 300 / 15 = 20 and 450 / 15 = 30 give the position in pixels, 8100 / 15 =
  // 540 and 6000 / 15 = 400 the size. The splitter's 2400 lies between 1750 and 8100 - 1750 =
  // 6350, so it is used unchanged.
  Set("MDI Left", "300");
  Set("MDI Top", "450");
  Set("MDI Width", "8100");
  Set("MDI Height", "6000");
  Set("Splitter Left", "2400");
  ui_main::frmMain& w = Load();
  EXPECT_EQ(w.size(), QSize(540, 400));
  EXPECT_EQ(w.pos(), QPoint(20, 30));
  EXPECT_EQ(w.TreeTwips().width(), 2400);
}

TEST_F(MainWindowTest, ATreeNeverPlacedOpensWideEnoughForItsNodesUpToAThirdOfTheWindow) {
  const struct {
    const char* name;
    QString player;
    bool third;
  } kCases[] = {
      {"short names", QStringLiteral("Pat"), false},
      {"a name longer than a third", QStringLiteral("A player whose name runs on and on and on past the third"), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // No limited layout yields 500: even the narrowest window, 3000 twips, leaves the tree 3000 -
    // 1750 = 1250. The value can therefore mark a splitter that was never placed.
    Set("Splitter Left", "500");  // the default: the user never placed it
    window.reset();
    ui_main::frmMain& w = Load(WritePool(QStringLiteral("tree.bk"), QStringLiteral("Tree Pool"), {c.player}));
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("tvPlayerView"));
    ASSERT_NE(tree, nullptr);
    if (c.third) {
      EXPECT_EQ(w.TreeTwips().width(), w.WidthTwips() / 3);
    } else {
      EXPECT_GE(w.TreeTwips().width(), 1750);
      // QTreeView makes sizeHintForColumn protected while its base class keeps it public, hence
      // the cast. A hint no wider than the viewport means that the node texts fit.
      EXPECT_LE(static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(0), tree->viewport()->width());
    }
  }
}

TEST_F(MainWindowTest, UnmaximisingGivesAWindowThatShowsTheWholeBracketWithinTheScreen) {
  Set("MDI State", "2");
  Set("MDI Width", "9780");  // the defaults: 652 x 470
  Set("MDI Height", "7050");
  Set("Splitter Left", "500");
  ui_main::frmMain& w = Load();
  w.setWindowState(Qt::WindowNoState);
  QWidget* pane = w.findChild<QWidget*>(QStringLiteral("frmMainPicBottom"));
  ASSERT_NE(pane, nullptr);
  const QSize screen = w.screen()->availableGeometry().size();
  // The bracket beside the tree as it stands, unless the screen is narrower than that.
  const int wanted = std::min(671 + pane->x() + 9, screen.width());
  // The window may grow only while events run, so the test waits up to a second. The result of the
  // wait is not used: the checks below report the size reached.
  testsupport::WaitFor([&] { return w.width() >= wanted; }, 1000);
  EXPECT_GE(w.width(), wanted);
  EXPECT_GE(pane->height(), 447);
  EXPECT_LE(w.width(), screen.width());
  EXPECT_LE(w.height(), screen.height());
}

TEST_F(MainWindowTest, TheCloseKeepsStateGeometryAndSplitterAsTheWindowStood) {
  // 20 px is 300 twips and 540 px is 8100. -1024 px is -15360 twips, six characters where the
  // setting holds five, so -9999 is stored. A minimized or maximized window keeps the older left
  // and width, and only maximized is stored as a state of its own, 2.
  const struct {
    const char* name;
    Qt::WindowState state;
    QPoint at;
    const char* storedState;
    const char* left;
    const char* width;
  } kCases[] = {
      {"normal", Qt::WindowNoState, {20, 30}, "0", "300", "8100"},
      {"far left: the nearest five characters", Qt::WindowNoState, {-1024, 30}, "0", "-9999", "8100"},
      {"minimized: normal next time, older geometry", Qt::WindowMinimized, {20, 30}, "0", "111", "7777"},
      {"maximized: older geometry", Qt::WindowMaximized, {20, 30}, "2", "111", "7777"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Neither 111 nor 7777 is a multiple of 15, so no window placed in whole pixels could have
    // written them: finding them after the close proves that the geometry was left alone.
    Set("MDI Left", "111");
    Set("MDI Width", "7777");
    Set("MDI State", "0");
    window.reset();
    ui_main::frmMain& w = Load();
    // Normal first, so that size, place and splitter are the same in all cases; the state under
    // test comes last, just before the close.
    w.setWindowState(Qt::WindowNoState);
    w.resize(540, 400);
    w.move(c.at);
    w.SizeControls(2700.0);
    w.setWindowState(c.state);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(Get("MDI State"), QString::fromLatin1(c.storedState));
    EXPECT_EQ(Get("MDI Left"), QString::fromLatin1(c.left));
    EXPECT_EQ(Get("MDI Width"), QString::fromLatin1(c.width));
    EXPECT_EQ(Get("Splitter Left"), QStringLiteral("2700"));
  }
}

TEST_F(MainWindowTest, TheCloseWritesTheSettingsAndTheCustomWebSites) {
  ui_main::frmMain& w = Load();
  core::SetCustomWebSite(1, QStringLiteral("League"), QStringLiteral("https://league.example"));
  core::customWebSites().CustomWebSiteCount = 1;
  Set("Favorite Team", "Ravens");
  ASSERT_TRUE(w.close());
  // Emptying the settings before reading them again makes the team name come from what the close
  // stored, not from the Set above.
  core::AppSettings().Clear();
  core::ReadSettings(true);
  EXPECT_EQ(Get("Favorite Team"), QStringLiteral("Ravens"));
  EXPECT_TRUE(QFileInfo(core::AppFilePath(core::FILE_CUSTOM_WEB_SITES)).isFile())
      << core::AppFilePath(core::FILE_CUSTOM_WEB_SITES).toStdString() << answerer().Prompts().join("|").toStdString();
  EXPECT_EQ(endedProcess, 0);
}

TEST_F(MainWindowTest, ShutdownOneEndsTheProcessAfterTheSettingsAreWritten) {
  ui_main::frmMain& w = Load();
  // Set after Load, so it is the close that reads it. The fixture records the end of the process
  // in endedProcess instead of letting it happen, or the checks below could not run.
  Set("Shutdown", "1");
  w.close();
  EXPECT_EQ(endedProcess, 1);
  EXPECT_TRUE(QFileInfo(platform::KeyStoreFile(platform::HKEY_CURRENT_USER)).isFile());
}

TEST_F(MainWindowTest, ACancelledCloseLeavesEverythingAndForgetsThePendingInstaller) {
  ui_main::frmMain& w = Load();
  // A changed pool makes the close ask before it goes on, and the Cancel has to be queued before
  // close() because the question is answered inside that call.
  pool::state().PoolChanged = QStringLiteral("Y");
  ui_main::mainState().PendingInstaller = QStringLiteral("  /tmp/setup-new  ");
  Set("MDI Left", "111");
  answerer().ExpectQuestion(core::IDCANCEL);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Get("MDI Left"), QStringLiteral("111"));
  EXPECT_EQ(ui_main::mainState().PendingInstaller, QString());
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(MainWindowTest, ACloseDuringThePreviewOnlyLeavesThePreview) {
  ui_main::frmMain& w = Load();
  bool preview = true;
  int leftPreview = 0;
  ui_main::mainHooks().PreviewShown = [&] { return preview; };
  ui_main::mainHooks().SetPreviewMode = [&](bool on) {
    preview = on;
    ++leftPreview;
  };
  // The first close turns the preview off through the hook and is refused; the second finds
  // PreviewShown false and goes through without calling the hook again, so the count stays at 1.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(leftPreview, 1);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(leftPreview, 1);
}

// The notice of failed scheduled runs comes up at every normal start while its log exists.
TEST_F(MainWindowTest, ANormalStartShowsTheScheduleErrorNoticeWhileTheErrorLogExists) {
  for (const bool logged : {true, false}) {
    SCOPED_TRACE(logged);
    const QString log = core::AppFilePath(core::FILE_SCHEDULE_ERRORS);
    QDir().mkpath(QFileInfo(log).path());
    QFile::remove(log);
    if (logged) testsupport::WriteBytes(log, "03/22/2013 06:45:00 AM - Pool file not found\r\n");
    QString shown;
    // Queued before Load because the notice is modal: Load does not return until it is closed, and
    // the timer fires in the notice's own event loop. Closing it there lets the start go on.
    QTimer::singleShot(0, [&] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = modal->objectName();
        modal->close();
      }
    });
    Load();
    // Without a notice the timer may still be waiting; it has to fire now, while shown, which it
    // holds by reference, is alive.
    QApplication::processEvents();
    EXPECT_EQ(shown, logged ? QStringLiteral("frmScheduleError") : QString());
    window.reset();
  }
}

TEST_F(MainWindowTest, OnlyANormalRunHasTheWelcomeChecksAndScheduleCheck) {
  const struct {
    const char* name;
    int runMode;
    int checks;
    int scheduledRuns;
  } kCases[] = {
      {"normal", core::RUN_NORMAL, 3, 0},
      {"watched", core::RUN_SCHEDULE_WATCH, 0, 1},
      {"test", core::RUN_SCHEDULE_TEST, 0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    window.reset();
    ForgetBoxes();
    // The run mode has to stand before Load, which chooses by it. The three start-up settings are
    // on in every case, so only the mode can hold the checks back.
    core::state().RunMode = c.runMode;
    for (const char* name : {"Startup Update", "Startup Template", "Startup Announcements"}) Set(name, "Y");
    QStringList calls;
    auto& h = ui_main::mainHooks();
    // These hooks outlive a pass but refer to its locals, so each pass assigns them again before
    // it loads. The flag is written as 1 when the start itself makes the check.
    h.CheckForUpdates = [&](bool startUp) { calls << QStringLiteral("updates %1").arg(startUp); };
    h.CheckTemplateConfig = [&](bool startUp) { calls << QStringLiteral("templates %1").arg(startUp); };
    h.CheckAnnouncements = [&](bool startUp) { calls << QStringLiteral("announcements %1").arg(startUp); };
    int scheduled = 0;
    core::services().RunScheduledJobs = [&] { ++scheduled; };
    Load();
    EXPECT_EQ(calls.size(), c.checks);
    if (c.checks == 3) {
      EXPECT_EQ(calls, (QStringList{"updates 1", "templates 1", "announcements 1"}));
    }
    EXPECT_EQ(scheduled, c.scheduledRuns);
    // No schedule is in use, so not even a normal start asks after the scheduler.
    EXPECT_FALSE(answerer().Showed(QStringLiteral("the scheduler")));
  }
}

// The scheduler check of a normal start (which says here that this installation has no
// scheduler program) is made only while a schedule is in use.
TEST_F(MainWindowTest, ANormalStartChecksTheSchedulerOnlyForAScheduleInUse) {
  const QString pool = WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {});
  // Begins at the comma, so that a case can put True or False in front as the first field. A pool
  // path on the line after it counts as a schedule in use even when that field is False.
  const QString header = QStringLiteral(",3:00 AM,True,D,2,12:00 AM,12:00 PM,False,YYYYYYY,x\r\n");
  const struct {
    const char* name;
    QString file;  // "" no schedule file
    bool checked;
  } kCases[] = {
      {"no schedule yet", QString(), false},
      {"a schedule turned off", "False" + header, false},
      {"a schedule turned on", "True" + header, true},
      {"a pool scheduled", "False" + header + pool + "\r\n", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    window.reset();
    ForgetBoxes();
    QFile::remove(core::AppFilePath(core::FILE_SCHEDULE));
    if (!c.file.isEmpty()) testsupport::WriteBytes(core::AppFilePath(core::FILE_SCHEDULE), c.file.toLatin1());
    Load();
    EXPECT_EQ(answerer().Showed(QStringLiteral("the scheduler could not be found")), c.checked);
  }
}

// An unattended run saves a pool only where its job decided to (after a job that did not
// fail); the close that ends the run never does, whatever the standings step changed.
TEST_F(MainWindowTest, TheCloseOfAnUnattendedRunNeverSavesThePool) {
  const QString path = WritePool(QStringLiteral("office.bk"), QStringLiteral("Office"), {QStringLiteral("Ann")});
  const QByteArray before = testsupport::ReadBytes(path);
  for (const int mode : {core::RUN_SCHEDULE_SILENT, core::RUN_SCHEDULE_WATCH}) {
    SCOPED_TRACE(mode);
    window.reset();
    ForgetBoxes();
    core::state().RunMode = mode;
    // The job does nothing, so nothing decides to save. The name is then changed and the pool
    // flagged, which in a normal run makes the close ask; here it must neither ask nor write.
    core::services().RunScheduledJobs = [] {};
    ui_main::frmMain& w = Load(path);
    pool::state().Players.PlayersID.Set(1, QStringLiteral("Changed"));
    pool::state().PoolChanged = QStringLiteral("Y");
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(testsupport::ReadBytes(path) == before);
    EXPECT_TRUE(answerer().Boxes().empty());
  }
}

TEST_F(MainWindowTest, ASilentRunNeverShowsTheWindow) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().RunScheduledJobs = [] {};
  ui_main::frmMain& w = Load();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, TheWelcomeWindowShowsOnFirstUseAndItsWizardButtonStartsTheTimer) {
  Set("First Time", "Y");
  int wizards = 0;
  ui_main::mainHooks().LaunchPoolWizard = [&] { ++wizards; };
  bool welcomed = false;
  // Runs inside the modal loop of the welcome window, as Load waits for it. The ASSERT leaves only
  // this lambda, so the test itself checks welcomed afterwards; the click ends the window and lets
  // Load return.
  QTimer::singleShot(0, [&] {
    QWidget* welcome = QApplication::activeModalWidget();
    ASSERT_NE(welcome, nullptr);
    welcomed = welcome->objectName() == QLatin1String("Welcome");
    testsupport::Click(welcome, QStringLiteral("BUT_SetupWizard"));
  });
  ui_main::frmMain& w = Load();
  EXPECT_TRUE(welcomed);
  // The button only starts a timer, so events have to run before the wizard comes. The timer must
  // have stopped by then, so that one click gives one wizard.
  ASSERT_TRUE(testsupport::WaitFor([&] { return wizards == 1; }, 2000));
  EXPECT_EQ(ui_main::mainState().WizardMode, QStringLiteral("S"));
  EXPECT_FALSE(w.NewUserTimer()->isActive());
}

TEST_F(MainWindowTest, WithoutVerdanaArialBecomesTheDefaultAndStandsInForVerdana) {
  Set("Report Font Name", "");
  Load();
  // Holds where Arial and Times New Roman can be drawn but Verdana and Impact cannot: the first
  // two keep their names, the others fall back to Arial, which is also stored as the report font.
  const platform::FontNames& m = platform::fontNames();
  EXPECT_EQ(m.DefaultFontName, QStringLiteral("Arial"));
  EXPECT_EQ(m.FontVerdana, QStringLiteral("Arial"));
  EXPECT_EQ(m.FontArial, QStringLiteral("Arial"));
  EXPECT_EQ(m.FontTimesNewRoman, QStringLiteral("Times New Roman"));
  EXPECT_EQ(m.FontImpact, QStringLiteral("Arial"));
  EXPECT_EQ(Get("Report Font Name"), QStringLiteral("Arial"));
  // The preferred fonts are looked for quietly.
  EXPECT_FALSE(answerer().Showed(QStringLiteral("was not found on your computer")));
}

TEST_F(MainWindowTest, TheDefaultFontsNeedNoWordAtStart) {
  Load();  // "Tahoma" for the windows, "Arial" for the bracket: both have faces of their metrics
  EXPECT_FALSE(answerer().Showed(QStringLiteral("was not found on your computer")));
}

TEST_F(MainWindowTest, AFamilyWithoutAFaceIsAnnouncedOnceNamingTheDrawnOne) {
  Set("App Font Name", "Verdana");
  ui_main::frmMain& w = Load();
  const QString standIn = platform::DrawnFamily(QString());
  EXPECT_NE(standIn, QStringLiteral("Sans Serif"));  // a generic name, not a family the user has
  const QString text = QStringLiteral("A font used by the program [Verdana] was not found on your computer.  ") +
                       standIn + QStringLiteral(" will be used instead.");
  EXPECT_TRUE(answerer().Showed(text));
  // The substitute replaces the missing name in the settings. Asking for Verdana again still says
  // no, but adds no second box.
  EXPECT_EQ(Get("App Font Name"), standIn);
  QString again = QStringLiteral("Verdana");
  EXPECT_FALSE(w.IsValidFont(again));
  EXPECT_EQ(answerer().Prompts().count(text), 1);
}

TEST_F(MainWindowTest, StartupCaptionsNameTheProgramAndTheHostedSite) {
  ui_main::frmMain& w = Load();
  EXPECT_EQ(w.Action(QStringLiteral("MNU_Product_Info"))->text(), QStringLiteral("&About Brackora Pro..."));
  EXPECT_EQ(w.Action(QStringLiteral("MNU_Help_Web"))->text(), QStringLiteral("Brackora Pro on the &Web"));
  EXPECT_EQ(w.Action(QStringLiteral("MNU_Web_Site_Panel"))->text(), core::kHostedSiteName + " Control Panel...");
}

// The pool-kind menus follow the pool the window opens: a head-to-head season has no 2nd
// chance pool but its season items and the next period's pool.
TEST_F(MainWindowTest, PoolKindMenusFollowTheOpenedPool) {
  setup::InstallPoolTypeServices();
  const QString path = WritePool(QStringLiteral("season.bk"), QStringLiteral("Pro Season"), {}, [](pool::State& p) {
    p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
    // A season of 17 periods standing at 0 has a next period to create a pool for and no earlier
    // weeks to list.
    p.Setup.SetInt(u"SeasonTimes", 17);
    p.Setup.SetInt(u"SeasonCounter", 0);
  });
  ui_main::frmMain& w = Load(path);
  EXPECT_EQ(setup::poolTypeView(), &w);
  EXPECT_FALSE(w.ControlVisible(QStringLiteral("MNU_Tools_2nd_Chance_Pool")));
  EXPECT_TRUE(w.ControlVisible(QStringLiteral("MNU_Calculate_Season_Standings")));
  EXPECT_TRUE(w.ControlVisible(QStringLiteral("MNU_Tools_Repick_Pool")));
  EXPECT_TRUE(w.Action(QStringLiteral("MNU_Tools_Repick_Pool"))->text().startsWith(QStringLiteral("Create ")));
  EXPECT_FALSE(w.ControlVisible(QStringLiteral("MNU_PriorWeeks")));
}

TEST_F(MainWindowTest, ExitKeepsItsShortcutOutsideTextBoxesOnly) {
  ui_main::frmMain& w = Load();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QLineEdit* box = w.Bracket()->TieBreaker();
  box->show();
  box->setFocus();
  box->setText(QStringLiteral("140"));
  box->selectAll();
  // Ctrl+X is Cut in a line edit and Exit elsewhere. The box has the focus and claims the key
  // first, so the window stays; from the tree the same key closes it.
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(w.isVisible());
  w.Tree()->setFocus();
  QTest::keyClick(w.Tree(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace maintest
