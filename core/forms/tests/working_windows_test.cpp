// The working window and the progress window, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/feedback.h"
#include "core/forms/PBcolor.h"
#include "core/forms/Progress.h"
#include "core/forms/frmWorking.h"
#include "core/forms/qtfeedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/working.h"
#include "tests/support/support.h"

using testsupport::ControlAs;

namespace {

// Gives each test a temporary program folder, a known caption and a pool that answers every name
// with an empty string. The tests install the job as a service and then run the window with
// exec(), whose event loop lets the window's timer start the job.
class WorkingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir.path());
    core::state().StatusWindowCaption = "Generating Reports";
    core::services().PoolValue = [](const QString&) { return QString(); };
  }
  testsupport::TempDir dir;
};

// Checks the window in three stages: after construction, from inside the job, and after exec() has
// returned. The job only records most of what it sees, and the values are compared at the end.
TEST_F(WorkingWindowTest, LoadShowsCaptionAndStatusThenRunsTheJobOnce) {
  int runs = 0;
  bool activeDuringJob = false;
  bool animating = false;
  core_forms::frmWorking* window = nullptr;
  core::services().GenerateReports = [&] {
    ++runs;
    activeDuringJob = core::state().WorkingWindowActive;
    animating = ControlAs<core_forms::AnimationControl>(window, "Anim")->IsPlaying();
    EXPECT_TRUE(window->isVisible()) << "the window is on the screen before the job starts";
  };
  core_forms::frmWorking w;
  // The job reads this pointer, so it must be set before exec(). The timer is already active, but
  // it cannot fire until events are processed.
  window = &w;
  EXPECT_EQ(w.windowTitle(), "Generating Reports");
  EXPECT_EQ(ControlAs<QLabel>(&w, "WorkingStatus")->text(), "Initializing...");
  EXPECT_TRUE(core::state().WorkingWindowActive);
  EXPECT_TRUE(ControlAs<QPushButton>(&w, "butCancel")->isEnabled());
  EXPECT_TRUE(w.TimerGo()->isActive());
  EXPECT_EQ(w.TimerGo()->interval(), 1);
  EXPECT_EQ(w.exec(), QDialog::Accepted);
  // The job runs inside the event loop of exec(), so a timer left repeating could start it again;
  // the count shows that it does not.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(activeDuringJob);
  EXPECT_TRUE(animating);
  EXPECT_FALSE(core::state().WorkingWindowActive);
  EXPECT_FALSE(ControlAs<core_forms::AnimationControl>(&w, "Anim")->IsPlaying());
}

// Follows a cancel through the job. Pages 1 to 3 show their texts, and the click is queued during
// page 3. It is handled while the text of page 4 is being shown, so that label already reads as
// cancelling. Page 4 still counts as a step, and the loop test then stops page 5, which gives 4
// steps.
TEST_F(WorkingWindowTest, CancelStopsTheJobAtItsNextTest) {
  // Real boxes are not needed: the job only shows progress texts.
  core_forms::InstallQtFeedback();
  core_forms::frmWorking w;
  QStringList labels;
  int steps = 0;
  core::services().GenerateReports = [&] {
    for (int i = 1; i <= 200 && core::state().AbortRequested != "Y"; ++i) {
      core::ShowProgressText(QString("Writing page %1").arg(i));
      labels << ControlAs<QLabel>(&w, "WorkingStatus")->text();
      if (i == 3) {
        testsupport::Screenshot(&w, "frmWorking");
        // The manager presses Cancel; the click is handled at the next yield.
        QTimer::singleShot(0, &w, [&] { testsupport::Click(&w, "butCancel"); });
      }
      ++steps;
    }
    // A job may still report progress after the cancel. The text must not replace the cancelling
    // message, which is why that message appears twice in the expected labels.
    core::ShowProgressText("Writing a late page");
    labels << ControlAs<QLabel>(&w, "WorkingStatus")->text();
  };
  // The loop reads this flag before its first page, so a Y left from an earlier run would end the
  // job with no steps.
  core::state().AbortRequested = "N";
  w.exec();
  // The feedback interface is shared by the whole program, so the tests' own one is put back
  // before the checks.
  core::InstallFeedbackUi(&testsupport::answerer());

  EXPECT_EQ(steps, 4);
  EXPECT_EQ(labels, (QStringList{"Writing page 1", "Writing page 2", "Writing page 3", "Cancelling...please wait.",
                                 "Cancelling...please wait."}));
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_TRUE(core::state().WorkingCancelled);
  EXPECT_TRUE(core::state().DatabaseCancelled);
  EXPECT_FALSE(ControlAs<QPushButton>(&w, "butCancel")->isEnabled()) << "Cancel cannot be pressed twice";
  EXPECT_FALSE(core::state().WorkingWindowActive);
}

// Escape is the keyboard's Cancel: it stops the job as the button does, and the window stays
// until the job has ended; in a scheduled run, where the button is off, it does nothing.
TEST_F(WorkingWindowTest, EscapeCancelsLikeTheButtonWhileTheButtonCanBePressed) {
  // Escape is pressed at the start of step 2, after the loop test has passed, so that step is
  // still completed and a cancelled run counts 2. Where Escape has no effect, all 20 steps run.
  const struct {
    const char* name;
    int mode;
    bool cancels;
  } kCases[] = {
      {"a manager's run", core::RUN_NORMAL, true},
      {"a scheduled test run", core::RUN_SCHEDULE_TEST, false},
  };
  core_forms::InstallQtFeedback();  // the label shows the job's texts
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // All three values outlive a case: the first one leaves the abort flag at Y and the cancelled
    // flag set, which would spoil the second.
    core::state().RunMode = c.mode;
    core::state().AbortRequested = "N";
    core::state().WorkingCancelled = false;
    core_forms::frmWorking w;
    int steps = 0;
    bool shownAfterEscape = false;
    core::services().GenerateReports = [&] {
      for (int i = 1; i <= 20 && core::state().AbortRequested != "Y"; ++i) {
        if (i == 2) {
          QTest::keyClick(&w, Qt::Key_Escape);
          // QDialog by default rejects and hides itself on Escape, so visibility is read straight
          // after the key, while the job is still running.
          shownAfterEscape = w.isVisible();
        }
        core::ShowProgressText(QString("Writing page %1").arg(i));
        ++steps;
      }
    };
    EXPECT_EQ(w.exec(), QDialog::Accepted) << "only the job's end closes the window";
    EXPECT_TRUE(shownAfterEscape);
    EXPECT_EQ(steps, c.cancels ? 2 : 20);
    EXPECT_EQ(core::state().AbortRequested, c.cancels ? "Y" : "N");
    EXPECT_EQ(core::state().WorkingCancelled, c.cancels);
    EXPECT_EQ(ControlAs<QLabel>(&w, "WorkingStatus")->text(),
              c.cancels ? "Cancelling...please wait." : "Writing page 20");
  }
  // The last case leaves a scheduled mode behind, in which the Cancel button of a later window
  // would be disabled.
  core::state().RunMode = core::RUN_NORMAL;
  core::InstallFeedbackUi(&testsupport::answerer());
}

// The mode is set before the window is built, because the button's state is fixed by then. exec()
// is not called, so no job runs.
TEST_F(WorkingWindowTest, ScheduledRunsCannotCancel) {
  const struct {
    int mode;
    bool enabled;
  } kCases[] = {
      {core::RUN_NORMAL, true},
      {core::RUN_SCHEDULE_SILENT, false},
      {core::RUN_SCHEDULE_WATCH, false},
      {core::RUN_SCHEDULE_TEST, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    core::state().RunMode = c.mode;
    core_forms::frmWorking w;
    EXPECT_EQ(ControlAs<QPushButton>(&w, "butCancel")->isEnabled(), c.enabled);
  }
}

// With DatabaseSaveJob set, the window's job is SavePool with the mode DB, not the reports. The
// core opens the window through the ShowWorkingWindow service, so this test goes through
// RunWorkingJob rather than building the window itself.
TEST_F(WorkingWindowTest, DatabaseSaveRunsInTheWindowAndTheWindowCloses) {
  QStringList ran;
  core::state().DatabaseSaveJob = true;
  core::services().SavePool = [&](const QString& mode) { ran << mode; };
  core::services().ShowWorkingWindow = &core_forms::ShowWorkingWindow;
  core::RunWorkingJob();
  EXPECT_EQ(ran, QStringList{"DB"});
  EXPECT_FALSE(core::state().WorkingWindowActive);
}

TEST_F(WorkingWindowTest, ClosingKeysDoNotEndTheJob) {
  core_forms::frmWorking w;
  bool ran = false;
  core::services().GenerateReports = [&] { ran = true; };
  // DriveModal rejects the window after its action; only the job's end may close it.
  testsupport::DriveModal(&w, [&] {});
  // The rejection must neither close the window before its job nor keep the job from running.
  EXPECT_TRUE(ran);
}

// Supplies what the progress window reads: the standings kind from the pool and the bar's look
// from the settings. A test changes the kind member before it constructs a window. The pool
// function holds a pointer to the fixture, so it is valid only during the test.
class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::services().PoolValue = [this](const QString& name) { return name == "StandingsKind" ? kind : QString(); };
    // Only the first pair is spelt out; the others take their type from it.
    for (const auto& [name, value] : {std::pair{"PB 3D", "Y"}, {"PB Border", "Y"}, {"PB Scrolling", "0"},
                                      {"PB ForeColor", "11753728"}, {"PB BackColor", "14215660"}}) {
      core::AppSettings().SetValue(name, value);
    }
  }
  QString kind = "C";
};

// Kind C gives the calculating texts, while P and A share the projecting ones. The labels are
// already set by construction, so exec() is not needed.
TEST_F(ProgressWindowTest, StageTextsFollowTheStandingsKind) {
  const struct {
    const char* kind;
    const char* points;
    const char* sort;
  } kCases[] = {
      {"C", "Calculating Player Points...", "Sorting by Total Points..."},
      {"P", "Projecting Player Points...", "Sorting by Projected Points..."},
      {"A", "Projecting Player Points...", "Sorting by Projected Points..."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    kind = QString::fromLatin1(c.kind);
    core_forms::Progress p;
    EXPECT_EQ(p.windowTitle(), "Please wait...");
    EXPECT_EQ(ControlAs<QLabel>(&p, "Process")->text(), c.points);
    EXPECT_EQ(ControlAs<QLabel>(&p, "Process_Sort")->text(), c.sort);
    EXPECT_EQ(ControlAs<QLabel>(&p, "Label2")->text(), "Calculating Tie Breakers...");
    EXPECT_EQ(ControlAs<QLabel>(&p, "Label1")->text(), "Sorting by Tie Breakers...");
    EXPECT_EQ(core::state().StandingsProgressShown, "Y");
  }
  // Each window was destroyed at the end of its loop pass, and that alone has to reset the flag,
  // since none of them was run.
  EXPECT_EQ(core::state().StandingsProgressShown, "N");
}

// The standings run from the window's timer inside exec() and reach the bars only through the core
// functions. The bar is read while the calculation is still going on, as the window is unloaded
// afterwards.
TEST_F(ProgressWindowTest, TimerRunsTheStandingsAndTheBarsFollowThem) {
  struct Seen {
    QString shown;
    int minimum = 0, maximum = 0, value = 0;
  } seen;
  core_forms::Progress* window = nullptr;
  core::services().CalculateStandings = [&] {
    seen.shown = core::state().StandingsProgressShown;
    // The range given as 12 becomes 1 to 12. The values stop at 9, so a bar that merely jumped to
    // its end would be noticed.
    core::SetStandingsBarRange(core::BAR_SORT, 12);
    for (int i = 1; i <= 9; ++i) core::SetStandingsBarValue(core::BAR_SORT, i);
    auto* bar = ControlAs<QProgressBar>(window, "Progress_Sort");
    seen = {seen.shown, bar->minimum(), bar->maximum(), bar->value()};
    testsupport::Screenshot(window, "Progress");
  };
  core_forms::Progress p;
  window = &p;
  const QRect screen = QApplication::primaryScreen()->geometry();
  // The window is centred on the whole screen, not on the area left free by panels, and is already
  // in place before it is shown.
  EXPECT_EQ(p.pos(), QPoint((screen.width() - p.width()) / 2, (screen.height() - p.height()) / 2));
  EXPECT_EQ(p.exec(), QDialog::Accepted);
  EXPECT_EQ(seen.shown, "Y");
  EXPECT_EQ(seen.minimum, 1);
  EXPECT_EQ(seen.maximum, 12);
  EXPECT_EQ(seen.value, 9);
  EXPECT_EQ(core::state().StandingsProgressShown, "N");
  // exec() has returned but the object still exists, so the bar can be read: the 11 must not reach
  // it, and it keeps the 9 from the job.
  core::SetStandingsBarValue(core::BAR_SORT, 11);
  EXPECT_EQ(ControlAs<QProgressBar>(&p, "Progress_Sort")->value(), 9) << "an unloaded window's bars stay still";
}

// The colour drawn at a point of the bar, half full.
QColor PixelAt(QProgressBar* bar, QPoint point) {
  // With half of a 200 pixel bar filled, the fill ends near x = 100. A point at x = 40 therefore
  // shows the fill and one at x = 160 the background.
  bar->setRange(0, 100);
  bar->setValue(50);
  bar->resize(200, 20);
  // Grabbing renders the widget into an image, so the bar need not be shown on a screen.
  return bar->grab().toImage().pixelColor(point);
}

// The settings are written before the colours are applied, as that call reads them. Point 199, 0
// is the last pixel of the top row, where a border covers the background: black with one, blue
// without.
TEST_F(ProgressWindowTest, BarsTakeThePreferredLookAndColours) {
  const struct {
    const char* name;
    const char* threeD;
    const char* border;
    QColor corner;  // the top right pixel: the border's colour, or the background
  } kCases[] = {
      {"flat, borderless", "N", "N", QColor(0, 0, 255)},
      {"flat, border", "N", "Y", QColor(0, 0, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::AppSettings().SetValue("PB 3D", c.threeD);
    core::AppSettings().SetValue("PB Border", c.border);
    core::AppSettings().SetValue("PB Scrolling", "1");
    core::AppSettings().SetValue("PB ForeColor", "255");        // red, in the low byte
    core::AppSettings().SetValue("PB BackColor", "16711680");   // blue
    QProgressBar bar;
    core_forms::ApplyProgressBarColours(&bar);
    EXPECT_EQ(PixelAt(&bar, {40, 10}), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(&bar, {160, 10}), QColor(0, 0, 255));
    EXPECT_EQ(PixelAt(&bar, {199, 0}), c.corner);
  }
  // The value is 0xB35900 with red in the lowest byte, so it is read from the right: red 0x00,
  // green 0x59, blue 0xB3. Reading it in the usual RGB order would swap red and blue.
  EXPECT_EQ(core_forms::ColourOfValue("11753728"), QColor(0x00, 0x59, 0xB3));
}

}  // namespace
