/*
 * Checks that core code can read and store members of the open pool by name, and that the colour
 * tables get their values. InstallPoolServices connects the core to the pool and has to run before
 * the core calls are used. The values live in one shared pool state, which the fixture replaces
 * around each test.
 */
#include <gtest/gtest.h>

#include "core/services.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "tests/support/support.h"

namespace {

class PoolStateTest : public ::testing::Test {
 protected:
  // The state outlives a test, so it is reset before as well as after. A test then neither
  // inherits values nor leaves them to other tests in the same program.
  void SetUp() override { pool::state() = pool::State{}; }
  void TearDown() override { pool::state() = pool::State{}; }
};

TEST_F(PoolStateTest, TheCoreReadsPoolMembersByName) {
  pool::InstallPoolServices();
  pool::state().Setup.SetText(u"CurrentStandingsFile", QStringLiteral("currentstandings"));
  pool::state().Report.SetText(u"HTMLExtension", QStringLiteral(".html"));
  pool::state().Pairings.SetWinner(63, 1);
  // Fixed-width text comes back with its trailing blanks, hence the trim. The extension below is
  // compared untrimmed because ".html" fills its member.
  EXPECT_EQ(core::PoolValue(QStringLiteral("CurrentStandingsFile")).trimmed(), QStringLiteral("currentstandings"));
  EXPECT_EQ(core::PoolValue(QStringLiteral("HTMLExtension")), QStringLiteral(".html"));
  // A numeric member is returned as text, and the winner of game 63 is found under the
  // championship's name.
  EXPECT_EQ(core::PoolValue(QStringLiteral("Championship_Winner")), QStringLiteral("1"));
  EXPECT_EQ(core::PoolValue(QStringLiteral("ReportCode")), QString());
}

// The custom menus and the preferences store into the open pool by these names.
TEST_F(PoolStateTest, TheCoreStoresPoolMembersByName) {
  pool::InstallPoolServices();
  pool::State& p = pool::state();
  // An array element is named by its index in parentheses. The same call reaches record members
  // and, with PoolChanged, a plain field of the state.
  core::SetPoolValue(QStringLiteral("CustomMenuLabel(2)"), QStringLiteral("Office"));
  core::SetPoolValue(QStringLiteral("ScheduleMail"), QStringLiteral("N"));
  core::SetPoolValue(QStringLiteral("PoolChanged"), QStringLiteral("Y"));
  EXPECT_EQ(p.Setup.Text(u"CustomMenuLabel", 2).trimmed(), QStringLiteral("Office"));
  EXPECT_EQ(p.Setup.Text(u"CustomMenuLabel", 1).trimmed(), QString());
  EXPECT_EQ(core::PoolValue(QStringLiteral("CustomMenuLabel(2)")).trimmed(), QStringLiteral("Office"));
  EXPECT_EQ(p.Setup.Text(u"ScheduleMail"), QStringLiteral("N"));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  // An unknown member or an element past the array stores nothing.
  EXPECT_FALSE(pool::SetMemberValue(p, QStringLiteral("NoSuchMember"), QStringLiteral("1")));
  EXPECT_FALSE(pool::SetMemberValue(p, QStringLiteral("CustomMenuLabel(9)"), QStringLiteral("x")));
  EXPECT_EQ(core::PoolValue(QStringLiteral("CustomMenuLabel(9)")), QString());
}

TEST_F(PoolStateTest, ColourTablesHoldTheHtmlAndPaperValues) {
  // The colour tables are separate from the pool state, so the fixture's reset doesn't clear them.
  pool::colorTables() = pool::ColorTables{};
  pool::InstallPoolServices();
  core::services().InitColorTables();
  // The paper value holds red in its lowest byte, the reverse of the HTML order: Aqua is 16776960,
  // hex FFFF00, and Red is 255. It can't always be computed from the HTML colour: Burgundy's
  // 4210816 is hex 404080, which is red 80, green 40, blue 40.
  const struct {
    int choice;
    const char* name;
    const char* html;
    qint32 paper;
  } kCases[] = {
      {0, "Aqua", "#00FFFF", 16776960}, {1, "Black", "#000000", 0},     {3, "Burgundy", "#660033", 4210816},
      {8, "Maroon", "#800000", 64},     {12, "Red", "#FF0000", 255},    {15, "White", "#FFFFFF", 16777215},
      {18, "Light Tan", "#F2F2DB", 12640511}, {19, "Default", "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.choice);
    EXPECT_EQ(pool::ColorChoiceNames()[c.choice], QLatin1String(c.name));
    EXPECT_EQ(pool::colorTables().HtmlColorTable[c.choice], QLatin1String(c.html));
    EXPECT_EQ(pool::PaperColorOfIndex(c.choice), c.paper);
  }
  EXPECT_EQ(pool::colorTables().PaperColorTable[19], QStringLiteral("0"));
  EXPECT_EQ(pool::ColorChoiceNames()[20], QStringLiteral("Custom"));
  // "Custom" follows the last fixed colour and has no paper colour of its own, so it gives 0.
  EXPECT_EQ(pool::PaperColorOfIndex(20), 0);
}

}  // namespace
