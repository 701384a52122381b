#pragma once
// A fresh program for the online tests: folders of its own, default settings, an empty
// pool, no windows (the request runs without its status window).
#include <gtest/gtest.h>

#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/request.h"
#include "online/state.h"
#include "pool/state.h"
#include "tests/support/support.h"

namespace online_test {

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseProgramFolder(dir_.file(QStringLiteral("program")));
    core::AppSettings().SetDefaults();
    pool::state() = pool::State{};
    pool::InstallPoolServices();
    online::state() = online::State{};
    online::SetWindows({});
    online::SetStatusView(nullptr);
  }
  void Set(const char* name, const QString& value) { core::AppSettings().SetValue(QString::fromLatin1(name), value); }
  void SetPool(const char16_t* member, const QString& value) { pool::state().Setup.SetValue(member, value); }
  QString Dir() const { return dir_.path(); }
  QString File(const QString& name) const { return dir_.file(name); }

  testsupport::TempDir dir_;
};

}  // namespace online_test
