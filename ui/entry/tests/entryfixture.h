#pragma once
// The open pool as the windows that look at it find it: a 64-team look pool in the program's
// pool state, settings at their defaults, folders in a temporary program folder, and the
// states of these windows and of the standings fresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "scoring/state.h"
#include "setup/templates.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"
#include "ui/entry/state.h"

namespace entrytest {

using testsupport::answerer;

class EntryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().UserDataFolder);
    core::AppSettings().SetDefaults();
    testsupport::ShapeLookPool(pool::state());
    scoring::state() = scoring::State{};
    ui_entry::state() = ui_entry::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().ScoreLabel = QStringLiteral("Score");
  }
  void TearDown() override {
    pool::state() = pool::State{};
    scoring::state() = scoring::State{};
    ui_entry::state() = ui_entry::State{};
    setup::templateRecord() = setup::TemplateRecord{};
  }

  static pool::State& P() { return pool::state(); }

  // Runs act on the modal window of type T that the next step opens, then closes it if the
  // act left it open; *seen tells whether such a window opened.
  template <typename T>
  static void OnModal(std::function<void(T*)> act, bool* seen) {
    QTimer::singleShot(0, [act, seen] {
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      *seen = window != nullptr;
      if (!window) return;
      act(window);
      if (window->isVisible()) window->reject();
    });
  }

  testsupport::TempDir dir;
};

}  // namespace entrytest
