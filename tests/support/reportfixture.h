#pragma once
// A fresh pool for the report tests: the new-pool defaults of the pool manager, shaped as
// the standard test pool, its report folders in a temporary folder, the settings at their
// defaults, and the run, scoring and core job state reset.
#include <gtest/gtest.h>

#include "bracket/defaults.h"
#include "bracket/geometry.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/mailresume.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"

namespace reporttest {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::State& c = core::state();
    c.MyDocumentsFolder = dir_.path();
    c.AbortRequested = QStringLiteral("N");
    c.WorkingWindowActive = false;
    c.WorkingCancelled = false;
    c.RunMode = core::RUN_NORMAL;
    reports::state() = reports::State{};
    scoring::state() = scoring::State{};
    pool::state() = pool::State{};
    poolops::stoppedMailing() = {};  // a fresh pool has no stopped mailing
    pool::State& p = pool::state();
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 64, "B");
    pool::DimPlayerTables(p);
    scoring::InstallStandingsSteps();
    reports::InstallReportServices();
  }

  pool::State& pool() { return pool::state(); }
  reports::State& run() { return reports::state(); }
  QString ReportDir() const { return pool::state().Setup.Text(u"ReportDefaultDir").trimmed(); }
  QString Dir() const { return dir_.path(); }

  int AddPlayer(const QString& id) {
    pool::State& p = pool::state();
    pool::AddPlayerRow(p);
    const int row = p.PlayerCount;
    p.Players.PlayersID.Set(row, id);
    for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(row, game) = bracket::NotPlayedCode(game);
    return row;
  }

 private:
  testsupport::TempDir dir_;
};

}  // namespace reporttest
