// pooltool options: the pool options dialog driven offscreen over a pool file, its messages
// printed, an accepted OK saved and anything else leaving the file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "pool/poolfile.h"
#include "pool/record.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// Drives the pool options dialog through pooltool options and checks the pool file it leaves
// behind. SetUp provides a new pool and keeps its bytes; Options passes a list of steps, which the
// tool is given in that order, and Bytes and Image then read the file as raw positions or as
// records. The derived fixture does the same for a 16-team pool and adds Store, which prepares
// stored values before the dialog opens. A test therefore stores first, runs the steps next and
// reads last.
class PooltoolOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tooltest::SharedPoolsFrom(QStringLiteral("options tool"), {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                          {QStringLiteral("pool.bk")}, dir.path()));
    before = testsupport::ReadBytes(path);
  }
  ToolRun Options(const QStringList& steps) { return Pooltool(QStringList{QStringLiteral("options"), path} + steps); }
  // Bytes first..last of the file, counted from 1.
  QByteArray Bytes(int first, int last) const { return testsupport::ReadBytes(path).mid(first - 1, last - first + 1); }
  // Uses EXPECT because the fatal ASSERT macros only work in functions that return void.
  pool::PoolImage Image() const {
    pool::PoolImage image;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pool::ReadPoolImage(file, image).ok());
    return image;
  }

  testsupport::TempDir dir;
  // Depends on dir, which must stay declared before it.
  const QString path = dir.file(QStringLiteral("pool.bk"));
  QByteArray before;
};

TEST_F(PooltoolOptionsTest, AnAcceptedOkStoresWhatWasTypedOnEachTab) {
  const ToolRun run = Options({"--tab", "M", "--set", "TXT_Region2=Harbor", "--tab", "L", "--set",
                           "Region2_Location=Lakeside Arena", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  // Read as raw bytes so that the place and the space padding are checked too: bytes 322 to 336
  // are 15 characters, "Harbor" and nine spaces.
  EXPECT_EQ(Bytes(322, 336), QByteArray("Harbor").leftJustified(15, ' '));
  EXPECT_EQ(Bytes(156, 180), QByteArray("Lakeside Arena").leftJustified(25, ' '));
}

// A cancel is a normal end with exit code 0 even after edits, while a refused OK and a control
// that is not on the current tab end with 1. In each case the file must match byte for byte.
TEST_F(PooltoolOptionsTest, ARefusedOkOrACancelLeavesTheFileAsItWas) {
  const struct {
    const char* name;
    QStringList steps;
    int exitCode;
    const char* printed;
  } kCases[] = {
      {"a year with a letter", {"--set", "Game_Year=20l3", "--ok"}, 1, "The current year is invalid."},
      {"a cancel after edits", {"--set", "TourneyName=Elsewhere", "--tab", "P", "--defaults", "--cancel"}, 0, ""},
      {"a control of another tab", {"--set", "TXT_Region1=North", "--ok"}, 1, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Options(c.steps);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String(c.printed))) << run.out.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(path), before);
  }
}

TEST_F(PooltoolOptionsTest, ClearingAPlayerFieldTakesItOutOfTheReports) {
  const ToolRun run = Options({"--tab", "P", "--set", "TXT_PlayerInfo2=", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("You have removed Fax Number from the player information.")))
      << run.out.toStdString();
  const pool::PoolImage image = Image();
  EXPECT_EQ(image.Setup.Text(u"PlayerInfo2LAB").trimmed(), QStringLiteral("(Not used)"));
  // Clearing the second player field must also set entry 3 of each of these report layouts to 0,
  // not just change the label.
  for (const char* layout : {"Report1Fields", "Report6Fields", "Report5Fields"}) {
    EXPECT_EQ(image.Report.Int(QString::fromLatin1(layout), 3), 0) << layout;
  }
}

// A 16-team pool of template 3: breaker codes 0..5 and 8, rounds 3..6 in the point rows.
class PooltoolScoringOptionsTest : public PooltoolOptionsTest {
 protected:
  // Replaces the base SetUp without calling it, so before stays empty in this fixture and cannot
  // serve for comparing the file.
  void SetUp() override {
    ASSERT_TRUE(tooltest::SharedPoolsFrom(
        QStringLiteral("options tool"),
        {{QStringLiteral("new"), QStringLiteral("pool.bk"), QStringLiteral("--template"), QStringLiteral("3")}},
        {QStringLiteral("pool.bk")}, dir.path()));
    ASSERT_EQ(Image().Setup.NumberOfTeams(), 16);
  }
  void Store(const std::function<void(pool::SetupRecord&)>& change) {
    // The image has to be read before the file is opened below, because Truncate empties it.
    pool::PoolImage image = Image();
    change(image.Setup);
    // Closed when Store returns, so the tool run that follows sees the complete file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  }
};

TEST_F(PooltoolScoringOptionsTest, TheTieBreakerTabStoresCodesNotPositions) {
  const ToolRun run = Options({"--tab", "T", "--set", "TieBreak2=Pick Percentage", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  // The codes go from 5 straight to 8, so the seventh choice would be position 6 if places were
  // stored.
  EXPECT_EQ(Image().Setup.Int(u"TieBreak2"), 8);
  EXPECT_EQ(pool::GetInteger(Bytes(470, 471).constData()), 8);
}

TEST_F(PooltoolScoringOptionsTest, TurningTieBreakersOffClearsAllThreeWithoutARuleMessage) {
  // Starts from two breakers in use, so that the zeros checked at the end come from the dialog and
  // not from a new pool.
  Store([](pool::SetupRecord& s) {
    s.SetInt(u"TieBreak2", 8);
    s.SetInt(u"TieBreak3", 5);
  });
  const ToolRun run = Options({"--tab", "T", "--set", "BreakTies=0", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(QLatin1String("Tie Breaker #"))) << run.out.toStdString();
  const pool::PoolImage image = Image();
  // The value set on the control is not the one stored: 0 on the tab is expected as 1 in the file.
  EXPECT_EQ(image.Setup.Int(u"BreakTies"), 1);
  for (const char16_t* member : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) EXPECT_EQ(image.Setup.Int(member), 0);
}

TEST_F(PooltoolScoringOptionsTest, AStoredCodeTheListLacksIsReportedAndSavedAsNone) {
  // Code 6 falls in the gap between 5 and 8. The steps only open the tab and press OK, so the
  // change to 0 comes from the conversion alone.
  Store([](pool::SetupRecord& s) { s.SetInt(u"TieBreak2", 6); });
  const ToolRun run = Options({"--tab", "T", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QLatin1String("An invalid tie breaker conversion has occurred."))) << run.out.toStdString();
  EXPECT_EQ(Image().Setup.Int(u"TieBreak2"), 0);
}

TEST_F(PooltoolScoringOptionsTest, TheFirstPointsRowOfSixteenTeamsIsRoundThree) {
  const ToolRun run = Options({"--tab", "S", "--set", "First_Round_Points=7", "--ok"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const pool::PoolImage image = Image();
  // A bracket of 16 begins where one of 64 has its third round (64, 32, 16), so the first row
  // belongs to round 3, and the two rounds before it keep 0 points.
  EXPECT_EQ(image.Setup.Int(u"Third_Round_Points"), 7);
  EXPECT_EQ(image.Setup.Int(u"First_Round_Points"), 0);
  EXPECT_EQ(image.Setup.Int(u"Second_Round_Points"), 0);
}

}  // namespace
