// The web entry file's keys and lines as writers put them out.
#include <gtest/gtest.h>

#include "tests/support/support.h"
#include "web/scripts/entryfile.h"

namespace {

TEST(EntryFileFormat, HeaderBlockIsTwentyEightLinesInOrder) {
  webscripts::EntryHeader h;
  h.PoolSize = QStringLiteral("64");
  h.PoolType = QStringLiteral("1");
  h.TeamSize = QStringLiteral("64");
  h.Quadrant = {QStringLiteral("East"), QStringLiteral("West"), QStringLiteral("South"), QStringLiteral("Midwest")};
  h.IncludeTies = QStringLiteral("Y");
  h.InfoLabel[1] = QStringLiteral("E-Mail");
  const QStringList lines = webscripts::HeaderLines(h);
  ASSERT_EQ(lines.size(), 28);
  EXPECT_EQ(lines.first(), QStringLiteral("SECTION=HEADER"));
  EXPECT_EQ(lines[1], QStringLiteral("TITLE=BRACKORA PRO WEB WIZARD"));
  EXPECT_EQ(lines[2], QStringLiteral("VERSION=2013"));
  EXPECT_EQ(lines[3], QStringLiteral("POOLSIZE=64"));
  EXPECT_EQ(lines[4], QStringLiteral("POOLTYPE=1"));
  EXPECT_EQ(lines[9], QStringLiteral("QUADRANT4=Midwest"));
  EXPECT_EQ(lines[11], QStringLiteral("PLAYERIDLAB="));
  EXPECT_EQ(lines[15], QStringLiteral("PLAYERINFO2LAB=E-Mail"));
  EXPECT_EQ(lines[26], QStringLiteral("PLAYERINFO5REQ="));
  EXPECT_EQ(lines.last(), QStringLiteral("SECTION=DATA"));
}

TEST(EntryFileFormat, EntryKeysFollowThePoolSize) {
  const struct Case {
    int size;
    int firstGame;
  } kCases[] = {{64, 1}, {32, 33}, {16, 49}, {8, 57}, {4, 61}, {2, 63}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    const QStringList keys = webscripts::EntryKeys(c.size, false);
    EXPECT_EQ(keys.size(), 6 + (c.size - 1) + 4);
    EXPECT_EQ(keys[6], QStringLiteral("G1"));
    EXPECT_EQ(keys[6 + c.size - 2], webscripts::GameKey(c.size - 1));
    EXPECT_EQ(webscripts::GameOfKey(1, c.size), c.firstGame);
    EXPECT_EQ(webscripts::GameOfKey(c.size - 1, c.size), 63);
    EXPECT_EQ(webscripts::KeyOfGame(63, c.size), c.size - 1);
  }
  const QStringList withConfidence = webscripts::EntryKeys(2, true);
  EXPECT_EQ(withConfidence.mid(7, 2), QStringList({QStringLiteral("TIEBREAKER"), QStringLiteral("C1")}));
  EXPECT_EQ(withConfidence.mid(withConfidence.size() - 4),
            QStringList({QStringLiteral("C32"), QStringLiteral("PLAYERCOMMENT"), QStringLiteral("SUBMITTED"),
                         QStringLiteral("TIMESTAMP")}));
}

TEST(EntryFileFormat, NumberedKeysAreTheirNameAndNumberAtAnyNumber) {
  // Numbers the fields use and numbers past them, which are made as they are asked for.
  const struct Case {
    QString (*key)(int);
    int n;
    const char* expected;
  } kCases[] = {
      {webscripts::QuadrantKey, 1, "QUADRANT1"},       {webscripts::QuadrantKey, 4, "QUADRANT4"},
      {webscripts::QuadrantKey, 5, "QUADRANT5"},       {webscripts::QuadrantKey, -1, "QUADRANT-1"},
      {webscripts::InfoLabelKey, 5, "PLAYERINFO5LAB"}, {webscripts::InfoLabelKey, 6, "PLAYERINFO6LAB"},
      {webscripts::InfoIncludedKey, 1, "PLAYERINFO1INC"}, {webscripts::InfoRequiredKey, 12, "PLAYERINFO12REQ"},
      {webscripts::InfoKey, 0, "PLAYERINFO0"},         {webscripts::InfoKey, 5, "PLAYERINFO5"},
      {webscripts::GameKey, 63, "G63"},                {webscripts::GameKey, 64, "G64"},
      {webscripts::GameKey, 65, "G65"},                {webscripts::ConfidenceKey, 32, "C32"},
      {webscripts::ConfidenceKey, 33, "C33"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.key(c.n), QLatin1String(c.expected));
    EXPECT_EQ(c.key(c.n), QLatin1String(c.expected)) << "asked again";
  }
}

TEST(EntryFileFormat, EntryLineJoinsKeyedValuesAsPosted) {
  webscripts::Entry e;
  e.PlayerId = QStringLiteral("Smith, Jo");
  e.Info = {QStringLiteral("a=b"), QString(), QString(), QStringLiteral("X"), QStringLiteral("X")};
  e.Games = {QStringLiteral("64")};
  e.TieBreaker = QStringLiteral("140");
  e.Comment = QStringLiteral("Go<br>team");
  e.Submitted = webscripts::SubmittedText(testsupport::At(QStringLiteral("2013-03-07T09:05:07")));
  e.Timestamp = QStringLiteral("3/7/2013 9:05:07 AM");
  EXPECT_EQ(webscripts::EntryLine(e),
            QStringLiteral("PLAYERID=Smith, Jo,PLAYERINFO1=a=b,PLAYERINFO2=,PLAYERINFO3=,PLAYERINFO4=X,PLAYERINFO5=X,"
                           "G1=64,TIEBREAKER=140,PLAYERCOMMENT=Go<br>team,SUBMITTED=3/7/2013 9:05:07,"
                           "TIMESTAMP=3/7/2013 9:05:07 AM"));
  EXPECT_EQ(webscripts::FileBytes({QStringLiteral("caf\u00e9"), QString()}), QByteArray("caf\xe9\r\n\r\n"));
}

}  // namespace
