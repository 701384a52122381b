#pragma once
// A fresh pool with the new-pool defaults, the settings at theirs, no report running, and
// the paper page engine installed over an empty control.
#include <gtest/gtest.h>

#include <optional>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/paperpage.h"
#include "print/state.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/state.h"
#include "tests/support/support.h"

namespace printtest {

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::state().AbortRequested = QStringLiteral("N");
    reports::state() = reports::State{};
    scoring::state() = scoring::State{};
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    reports::InstallReportServices();
    print::state() = print::State{};
    print::paperHooks() = {};
    platform::printSupport() = {};
    vp().KillDoc();
    vp().SetOrientation(platform::PRINT_PORTRAIT);
    vp().SetPenWidth(1);
    vp().SetTextAlign(0);
    print::InstallPaperPage();
  }
  void TearDown() override {
    vp().SetMetrics(nullptr);
    platform::printSupport() = {};
  }

  pool::State& pool() { return pool::state(); }
  reports::State& run() { return reports::state(); }
  platform::PrintControl& vp() { return print::control(); }
  print::PaperPage& engine() { return print::paperPage(); }

  void Setup(const char16_t* member, const char* value) {
    ASSERT_TRUE(pool().Setup.SetValue(member, QString::fromLatin1(value)));
  }
  void Report(const char16_t* member, const char* value, std::optional<int> index = {}) {
    ASSERT_TRUE(pool().Report.SetValue(member, QString::fromLatin1(value), index));
  }
  // The items of one kind on the document's last page, in drawing order.
  QVector<platform::PageItem> ItemsOf(platform::PageItemKind kind) {
    QVector<platform::PageItem> found;
    for (const platform::PageItem& item : vp().Document()->Pages.last().Items) {
      if (item.Kind == kind) found << item;
    }
    return found;
  }
  // The filled boxes on the last page, in drawing order.
  QVector<platform::PageItem> Fills() {
    QVector<platform::PageItem> found;
    for (const platform::PageItem& item : ItemsOf(platform::PageItemKind::Rectangle)) {
      if (item.Filled) found << item;
    }
    return found;
  }
};

}  // namespace printtest
