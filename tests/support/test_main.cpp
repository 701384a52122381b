// The main of every test program: windows offscreen, a private HOME per process, and a
// fresh program state, answerer and clock for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <unistd.h>

#include <cstdlib>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/websites.h"
#include "platform/fonts.h"
#include "tests/support/answerer.h"

namespace testsupport {
namespace {

ScriptedAnswerer*& Current() {
  static ScriptedAnswerer* current = nullptr;
  return current;
}

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    core::state() = core::State{};
    core::schedule() = core::ScheduleState{};
    core::customWebSites() = core::CustomWebSitesRecord{};
    core::AppSettings().Clear();
    core::services() = core::Services{};
    core::SetClock({});
    delete Current();
    Current() = new ScriptedAnswerer;
    core::InstallFeedbackUi(Current());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (Current() && Current()->PendingAnswers() > 0) {
      ADD_FAILURE() << Current()->PendingAnswers() << " expected question(s) never asked";
    }
  }
};

}  // namespace

ScriptedAnswerer& answerer() { return *Current(); }

}  // namespace testsupport

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  const QByteArray h = home.path().toLocal8Bit();
  setenv("HOME", h.constData(), 1);
  setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
  setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
  setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
  setenv("XDG_RUNTIME_DIR", h.constData(), 1);
  // A log or file written before a test has set its folders lands here, not in the tree.
  if (chdir(h.constData()) != 0) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Texts are measured in the faces the programs draw them with.
  platform::InstallCompatibleFonts();
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshState);
  return RUN_ALL_TESTS();
}
