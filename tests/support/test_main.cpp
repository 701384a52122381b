// The main of every test program: windows offscreen, and for every test a private HOME
// (also the working folder) and a fresh program state, answerer and clock. ctest runs a
// suite's cases in one process, so nothing one case leaves behind reaches the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/websites.h"
#include "platform/fonts.h"
#include "tests/support/answerer.h"
#include "tests/support/savedpools.h"

namespace testsupport {
namespace {

std::unique_ptr<QTemporaryDir>& Home() {
  static std::unique_ptr<QTemporaryDir> home;
  return home;
}

// Points HOME, the XDG folders and the working folder at a new empty folder; the one before
// is removed.
void UseFreshHome() {
  auto next = std::make_unique<QTemporaryDir>();
  const QByteArray h = next->path().toLocal8Bit();
  setenv("HOME", h.constData(), 1);
  setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
  setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
  setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
  setenv("XDG_RUNTIME_DIR", h.constData(), 1);
  // A log or file written before a test has set its folders lands here, not in the tree.
  if (chdir(h.constData()) != 0) {
    std::perror("chdir to the test's home");
    std::exit(1);
  }
  Home() = std::move(next);
}

ScriptedAnswerer*& Current() {
  static ScriptedAnswerer* current = nullptr;
  return current;
}

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // The first case keeps the folder the program started in.
    if (started_) UseFreshHome();
    started_ = true;
    core::state() = core::State{};
    core::schedule() = core::ScheduleState{};
    core::customWebSites() = core::CustomWebSitesRecord{};
    core::AppSettings().Clear();
    core::services() = core::Services{};
    core::SetClock({});
    delete Current();
    Current() = new ScriptedAnswerer;
    core::InstallFeedbackUi(Current());
    StartTestSaves();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (Current() && Current()->PendingAnswers() > 0) {
      ADD_FAILURE() << Current()->PendingAnswers() << " expected question(s) never asked";
    }
    const QStringList faults = EndTestSaves(QString::fromUtf8(info.test_suite_name()), QString::fromUtf8(info.name()));
    if (!faults.isEmpty()) {
      constexpr qsizetype kShown = 30;
      QStringList shown = faults.mid(0, kShown);
      if (faults.size() > kShown) shown << QStringLiteral("... and %1 more").arg(faults.size() - kShown);
      ADD_FAILURE() << "A saved pool's results disagree:\n" << shown.join(QLatin1Char('\n')).toStdString();
    }
  }
  bool started_ = false;
};

}  // namespace

ScriptedAnswerer& answerer() { return *Current(); }

}  // namespace testsupport

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testsupport::UseFreshHome();
  // Before anything is written, so that every save of this process and of the programs it
  // starts is kept for the check at each test's end.
  testsupport::StartKeepingSavedFiles(QString::fromLocal8Bit(argv[0]));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Texts are measured in the faces the programs draw them with.
  platform::InstallCompatibleFonts();
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshState);
  const int status = RUN_ALL_TESTS();
  testsupport::Home().reset();
  // ctest runs a suite as one test: it counts as skipped only when every case was (its
  // SKIP_REGULAR_EXPRESSION, cmake/suites.cmake), never when one case skipped beside others.
  const auto* unit = ::testing::UnitTest::GetInstance();
  if (status == 0 && unit->test_to_run_count() > 0 && unit->skipped_test_count() == unit->test_to_run_count()) {
    std::printf("[ ALL SKIPPED ] %d test(s)\n", unit->skipped_test_count());
  }
  return status;
}
