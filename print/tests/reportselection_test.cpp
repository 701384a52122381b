// What the Report Selection dialog knows of each report, its captions, and the report
// package command.
#include <gtest/gtest.h>

#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/reportselection.h"
#include "reports/services.h"
#include "reports/state.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

// Works on the shared run, pool and service state. The hooks are cleared before and after each
// test, so no test sees a hook that another one installed.
class ReportSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    reports::state() = reports::State{};
    reports::runHooks() = {};
    testsupport::ShapeLookPool(pool::state());
  }
  void TearDown() override {
    // The package test installs a lambda that refers to its own local variables, so the hook must
    // not outlive the test.
    reports::runHooks() = {};
    core::services().RunReportPackage = nullptr;
  }
};

// A report is found by its code and kind together; ST with an unknown kind finds nothing. The
// setup page is mostly the title number less one, but RP has title 99 and page 17, so the index
// cannot be worked out from the name.
TEST_F(ReportSelectionTest, TitleMembersAndReportSetupPagesByReport) {
  const struct Case {
    const char* code;
    const char* kind;
    const char* member;  // nullptr: outside the table
    int setupIndex;
  } kCases[] = {
      {"PS", "", "Report1Title", 0},   {"ST", "C", "Report2Title", 1}, {"ST", "A", "Report4Title", 3},
      {"ST", "S", "Report17Title", 16}, {"PX", "", "Report12Title", 11}, {"RP", "", "Report99Title", 17},
      {"ST", "X", nullptr, 0},          {"TE", "", nullptr, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + c.kind);
    const print::ReportSelectionEntry* e = print::FindReportSelection(c.code, c.kind);
    ASSERT_EQ(e != nullptr, c.member != nullptr);
    // A null entry was expected for this case, so there is nothing more to compare.
    if (!e) continue;
    EXPECT_EQ(e->TitleMember(), c.member);
    EXPECT_EQ(e->SetupIndex, c.setupIndex);
  }
  EXPECT_TRUE(print::FindReportSelection("ST", "P")->PurposeText().endsWith("possibly get ."));
}

// Type 4 reads only the fourth information setting and type 5 only the fifth. Zero means YES and
// any other value tried, 1 or -1, means NO. The setting that is not used holds a different value,
// so reading the wrong one would change the caption.
TEST_F(ReportSelectionTest, PlayerListingFilterCaptions) {
  pool::State& p = pool::state();
  p.Setup.SetText(u"PlayerInfo4LAB", QStringLiteral("Paid "));
  p.Setup.SetText(u"PlayerInfo5LAB", QStringLiteral("Staff"));
  const struct Case {
    const char* type;
    int info4;
    int info5;
    const char* caption;
  } kCases[] = {
      {"A", 0, 0, "with no filter"},        {"4", 0, 1, "where Paid = YES"}, {"4", 1, 0, "where Paid = NO"},
      {"5", 1, 0, "where Staff = YES"},     {"5", 0, -1, "where Staff = NO"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.caption);
    p.Report.SetText(u"Report5PrintType", QString::fromLatin1(c.type));
    p.Report.SetInt(u"Report5Info4YN", c.info4);
    p.Report.SetInt(u"Report5Info5YN", c.info5);
    EXPECT_EQ(print::PlayerListingFilterCaption(p), c.caption);
  }
  // The flag decides whether the thousands are grouped.
  EXPECT_EQ(print::ScenarioCountCaption(32768, true), "(32,768 scenarios exist)");
  EXPECT_EQ(print::ScenarioCountCaption(32768, false), "(32768 scenarios exist)");
}

TEST_F(ReportSelectionTest, TheReportPackageRunsAsThePackageWithTheScheduledFile) {
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("Y"));
  // Supplies the package service and the export file hook checked below; the test's own selection
  // hook is set after it.
  print::InstallReportChoiceServices();
  QString seenCode;
  QString seenMode;
  QString seenPath;
  // Records the state while the selection is showing, because the package mode is Y only during
  // the run and is N again by the time the service returns.
  reports::runHooks().ShowReportSelection = [&] {
    seenCode = reports::state().ReportCode;
    seenMode = reports::state().ReportPackageMode;
    seenPath = reports::state().ChosenFilePath;
    // Ends the run from inside the selection. The mode must go back to N after an abort too.
    core::state().AbortRequested = QStringLiteral("Y");
  };
  ASSERT_TRUE(core::services().RunReportPackage);
  core::services().RunReportPackage(QStringLiteral("/tmp/package.pdf"));
  EXPECT_EQ(seenCode, "RP");
  EXPECT_EQ(seenMode, "Y");
  EXPECT_EQ(seenPath, "/tmp/package.pdf");
  EXPECT_EQ(reports::state().ReportOutputPath, "/tmp/package.pdf");
  EXPECT_EQ(reports::state().ReportPackageMode, "N");
  ASSERT_TRUE(reports::runHooks().ChooseExportFile);
}

}  // namespace
