// The queued job of the working window, the silent run's direct path, and the progress
// texts and standings bars that long jobs hand to the windows.
#include <gtest/gtest.h>

#include "core/feedback.h"
#include "core/services.h"
#include "core/state.h"
#include "core/working.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

class WorkingJobTest : public ::testing::Test {
 protected:
  // Each service only notes its name in ran, so a test can compare which jobs ran and in what
  // order without doing any real work.
  void SetUp() override {
    core::Services& sv = core::services();
    sv.SavePool = [this](const QString& mode) { ran << "SavePool " + mode; };
    sv.GenerateWebSite = [this] { ran << "GenerateWebSite"; };
    sv.GenerateReports = [this] { ran << "GenerateReports"; };
    sv.BuildPackageReports = [this] { ran << "BuildPackageReports"; };
    // The lambda reads packageMode when it is called, so a test may change the mode after SetUp.
    // Every other pool value comes back empty.
    sv.PoolValue = [this](const QString& name) { return name == "ReportPackageMode" ? packageMode : QString(); };
    sv.ShowWorkingWindow = [this] { ran << "window"; };
  }
  QStringList ran;
  QString packageMode = "N";
};

TEST_F(WorkingJobTest, FirstSelectorThatHoldsChoosesTheJob) {
  const struct {
    const char* name;
    bool database;
    bool webSite;
    const char* packageMode;
    const char* job;
    int pointerAfter;
  } kCases[] = {
      {"database save first", true, true, "Y", "SavePool DB", core::POINTER_DEFAULT},
      {"web site", false, true, "Y", "GenerateWebSite", core::POINTER_HOURGLASS},
      {"one report", false, false, "N", "GenerateReports", core::POINTER_HOURGLASS},
      {"report package", false, false, "Y", "BuildPackageReports", core::POINTER_HOURGLASS},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::state().DatabaseSaveJob = c.database;
    core::state().BuildingWebSite = c.webSite;
    packageMode = QString::fromLatin1(c.packageMode);
    // No job has run yet at -1, so a row whose job was never called cannot pass the pointer check
    // by chance.
    int pointerDuring = -1;
    core::services().GenerateReports = core::services().GenerateWebSite = core::services().BuildPackageReports =
        [&, job = QString::fromLatin1(c.job)] {
          ran << job;
          pointerDuring = answerer().Pointer();
        };
    core::RunQueuedJob();
    EXPECT_EQ(ran, QStringList{c.job});
    if (!c.database) {
      EXPECT_EQ(pointerDuring, core::POINTER_ARROW_HOURGLASS);
    }
    EXPECT_EQ(answerer().Pointer(), c.pointerAfter);
  }
}

TEST_F(WorkingJobTest, SilentRunRunsTheJobWithoutTheWindow) {
  const struct {
    int mode;
    const char* ran;
  } kCases[] = {
      {core::RUN_NORMAL, "window"},
      {core::RUN_SCHEDULE_WATCH, "window"},
      {core::RUN_SCHEDULE_TEST, "window"},
      {core::RUN_SCHEDULE_SILENT, "GenerateReports"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    ran.clear();
    core::state().RunMode = c.mode;
    core::RunWorkingJob();
    EXPECT_EQ(ran, QStringList{c.ran});
  }
}

TEST_F(WorkingJobTest, ProgressTextYieldsOnlyWhenItChanges) {
  core::state().WorkingWindowActive = true;
  core::ShowProgressText("Building page 1");
  core::ShowProgressText("Building page 1");
  EXPECT_EQ(answerer().WorkingLabel(), "Building page 1");
  // The second call brought the same text, so it did not process events again and the count stays
  // at 1.
  EXPECT_EQ(answerer().ProcessedEvents(), 1);
  core::ShowProgressText("Building page 2");
  EXPECT_EQ(answerer().ProcessedEvents(), 2);

  core::state().WorkingCancelled = true;
  // After a cancel even a new text is dropped: the label keeps page 2 and no events are processed.
  core::ShowProgressText("Building page 3");
  EXPECT_EQ(answerer().WorkingLabel(), "Building page 2");
  EXPECT_EQ(answerer().ProcessedEvents(), 2);
}

TEST_F(WorkingJobTest, StandingsBarsMoveOnlyWhileTheProgressWindowIsShown) {
  QStringList moves;
  core::InstallStandingsBars({
      [&](int bar, int minimum, int maximum) { moves << QString("range %1 %2..%3").arg(bar).arg(minimum).arg(maximum); },
      [&](int bar, int value) { moves << QString("value %1 %2").arg(bar).arg(value); },
  });
  core::SetStandingsBarRange(core::BAR_POINTS, 40);
  // The bars are installed but the progress window is not marked as shown, so the range call must
  // not reach them.
  EXPECT_TRUE(moves.isEmpty());
  core::state().StandingsProgressShown = "Y";
  core::SetStandingsBarRange(core::BAR_TIEBREAK_SORT, 40);
  core::SetStandingsBarValue(core::BAR_TIEBREAK_SORT, 7);
  // The caller passes only the maximum, and the bar's range starts at 1.
  EXPECT_EQ(moves, (QStringList{"range 3 1..40", "value 3 7"}));
  // The installed functions hold a reference to the local list moves, so they are removed before
  // it goes out of scope.
  core::InstallStandingsBars({});
}

}  // namespace
