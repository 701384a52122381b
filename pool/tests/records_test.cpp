// Members written through the records land on the file bytes the layout gives them.
#include <gtest/gtest.h>

#include <QBuffer>

#include "pool/poolfile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using testsupport::BytesAt;
using testsupport::DoubleAt;
using testsupport::Int16At;
using testsupport::Int32At;

// Tests set members on image and compare them with the bytes File() returns. googletest builds a
// new fixture for each test, so nothing written in one test is seen by the next.
class RecordsTest : public ::testing::Test {
 protected:
  // The pool file the image writes.
  QByteArray File() {
    // The image is written anew on each call, so a call made after a setter sees the new value.
    // The bytes are returned by value and outlive the local buffer.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const core::Status s = pool::WritePoolImage(buffer, image);
    // ASSERT_TRUE can't stand here, because it returns without a value and so works only in void
    // functions. After a failed write the test goes on with whatever bytes were written.
    EXPECT_TRUE(s.ok()) << s.Text.toStdString();
    return buffer.data();
  }
  pool::PoolImage image;
};

TEST_F(RecordsTest, TextsAreCutOrBlankFilled) {
  // The member is 30 bytes wide. The first title has 34 characters and loses "Ever", which leaves
  // the blank after "Title" as byte 30. In the last case é becomes E9, € becomes 80, and ✓, which
  // Windows-1252 lacks, becomes a question mark.
  const struct {
    const char* name;
    QString value;
    QByteArray stored;
  } kCases[] = {
      {"longer than the width", QStringLiteral("The Longest Office Pool Title Ever"),
       "The Longest Office Pool Title "},
      {"shorter", QStringLiteral("Pool"), "Pool                          "},
      {"empty", QString(), QByteArray(30, ' ')},
      {"Windows-1252", QString::fromUtf8("Café € ✓"), QByteArray("Caf\xE9 \x80 ?") + QByteArray(22, ' ')},
  };
  // The cases share one image and run in order, so "Pool" also shows that blanks replace the rest
  // of the longer title before it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(image.Setup.SetText(u"Tourney_Name", c.value));
    EXPECT_EQ(BytesAt(File(), 368, 30), c.stored);
    EXPECT_EQ(BytesAt(File(), 398, 1), QByteArray(" "));  // the next member is untouched
  }
  // This reads what the last case left. The text comes back at its full width of 30, and the
  // character lost on storing stays a question mark.
  EXPECT_EQ(image.Setup.Text(u"Tourney_Name"), QString::fromUtf8("Café € ?") + QString(22, QLatin1Char(' ')));
}

TEST_F(RecordsTest, NumbersArePackedLittleEndianAtOddOffsets) {
  image.Setup.SetNumberOfTeams(32);
  ASSERT_TRUE(image.Setup.SetInt(u"FTPChunkSize", 2048));
  ASSERT_TRUE(image.Setup.SetInt(u"MarginLeft", 1440));
  ASSERT_TRUE(image.Pairings.SetInt(u"Region1_Round1_Game1_Team1_Wins", -1));
  ASSERT_TRUE(image.Pairings.SetInt(u"Region4_Round1_Game8_Team2_Ties", -2));
  image.Pairings.SetSpread(1, -3.5);
  image.Pairings.SetSpread(64, 7.25);
  ASSERT_TRUE(image.Report.SetInt(u"MaxScenarios", 128));

  const QByteArray file = File();
  // 32 is hex 20, so the low byte comes first as 20 00; 2048 is hex 800 and gives 00 08 00 00. The
  // lengths are passed explicitly because a QByteArray made from a bare literal ends at the first
  // zero byte.
  EXPECT_EQ(BytesAt(file, 79, 2), QByteArray("\x20\x00", 2));
  EXPECT_EQ(BytesAt(file, 2796, 4), QByteArray("\x00\x08\x00\x00", 4));
  EXPECT_EQ(Int32At(file, 7867), 1440);
  EXPECT_EQ(BytesAt(file, 21409, 2), QByteArray("\xFF\xFF", 2));
  EXPECT_EQ(Int16At(file, 22545), -2);
  EXPECT_EQ(DoubleAt(file, 22551), -3.5);
  // Spreads are 8-byte doubles with no gap, so slot 64 is 63 elements after slot 1, at 22551 + 504
  // = 23055.
  EXPECT_EQ(DoubleAt(file, 22551 + 63 * 8), 7.25);
  EXPECT_EQ(Int32At(file, 37510), 128);
  EXPECT_EQ(image.Pairings.Int(u"Region1_Round1_Game1_Team1_Wins"), -1);
}

TEST_F(RecordsTest, ArraysCountFromTheirBase) {
  // The setters by slot or game count from 1, so number n lands on element n - 1 of its array.
  image.Pairings.SetShortName(1, QStringLiteral("DUK"));
  image.Pairings.SetShortName(64, QStringLiteral("UCLA"));
  image.Pairings.SetTeamSeed(1, 1);
  image.Pairings.SetTeamSeed(64, 16);
  image.Pairings.SetGameScores(63, QStringLiteral("77"), QStringLiteral("102"));
  ASSERT_TRUE(image.Setup.SetInt(u"SeedFactor", 5, 99));
  ASSERT_TRUE(image.Setup.SetText(u"CustomMenuLabel", QStringLiteral("Rules"), 1));

  const QByteArray file = File();
  EXPECT_EQ(BytesAt(file, 21665, 3), QByteArray("DUK"));
  // Names take 3 bytes each, so "UCLA" is cut to "UCL". The 64 names fill 192 bytes and end at
  // 21857, where the first score array begins; its 63 scores of 3 bytes end at 22046, where the
  // second begins.
  EXPECT_EQ(BytesAt(file, 21665 + 63 * 3, 3), QByteArray("UCL"));
  EXPECT_EQ(Int16At(file, 22291), 1);
  EXPECT_EQ(Int16At(file, 22291 + 63 * 2), 16);
  EXPECT_EQ(BytesAt(file, 21857 + 62 * 3, 3), QByteArray("77 "));
  EXPECT_EQ(BytesAt(file, 22046 + 62 * 3, 3), QByteArray("102"));
  EXPECT_EQ(Int16At(file, 6929 + 98 * 2), 5);
  EXPECT_EQ(BytesAt(file, 12887, 5), QByteArray("Rules"));

  // Access by name uses the member's own base: the short names start at 0, the seeds at 1. Slot 1
  // is therefore element 0 here, while slot 64 is element 64 on the next line.
  EXPECT_EQ(image.Pairings.Text(u"PairingsShortName", 0), QStringLiteral("DUK"));
  EXPECT_EQ(image.Pairings.Int(u"TeamSeed", 64), 16);
}

TEST_F(RecordsTest, RegionLocationsAreStoredInRegionOrderOneThreeFourTwo) {
  for (int r = 1; r <= 4; ++r) {
    ASSERT_TRUE(image.Setup.SetText(QStringLiteral("Region%1_Location").arg(r), QStringLiteral("Site %1").arg(r)));
  }
  const QByteArray file = File();
  // Each location takes 25 bytes. Code that computes the offset from the region number would swap
  // regions, since region 2 lies last at 156.
  EXPECT_EQ(BytesAt(file, 81, 6), QByteArray("Site 1"));
  EXPECT_EQ(BytesAt(file, 106, 6), QByteArray("Site 3"));
  EXPECT_EQ(BytesAt(file, 131, 6), QByteArray("Site 4"));
  EXPECT_EQ(BytesAt(file, 156, 6), QByteArray("Site 2"));
}

TEST_F(RecordsTest, RefusesWhatDoesNotFit) {
  const struct {
    const char* name;
    // Each row holds one call that must return false. 40000 is refused because the member is a
    // 16-bit integer, whose largest value is 32767.
    std::function<bool(pool::Record&)> set;
  } kCases[] = {
      {"Integer overflow", [](pool::Record& r) { return r.SetInt(u"NumberOfTeams", 40000); }},
      {"unknown member", [](pool::Record& r) { return r.SetInt(u"NumberOfTeamz", 64); }},
      {"index below the base", [](pool::Record& r) { return r.SetInt(u"SeedFactor", 1, 0); }},
      {"index past the end", [](pool::Record& r) { return r.SetText(u"MailFilter", QStringLiteral("x"), 11); }},
      {"text into a number", [](pool::Record& r) { return r.SetValue(u"NumberOfTeams", QStringLiteral("sixty")); }},
      {"number as text member", [](pool::Record& r) { return r.SetText(u"NumberOfTeams", QStringLiteral("64")); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The bytes are kept from before the call, so a setter that returns false after a partial
    // write fails the test too.
    const QByteArray before = image.Setup.Image();
    EXPECT_FALSE(c.set(image.Setup));
    EXPECT_EQ(image.Setup.Image(), before);
  }
  EXPECT_FALSE(image.Setup.SetImage(QByteArray(19999, 'x')).ok());
}

TEST_F(RecordsTest, MembersReadAndWriteByNameAsText) {
  // Blanks around a number are accepted when text is parsed. The -70000 below needs more than 16
  // bits, so it also shows that this member is a wider integer.
  ASSERT_TRUE(image.Setup.SetValue(u"NumberOfTeams", QStringLiteral(" 16 ")));
  ASSERT_TRUE(image.Setup.SetValue(u"TopPlayerCount", QStringLiteral("-70000")));
  ASSERT_TRUE(image.Pairings.SetValue(u"Spreads", QStringLiteral("2.5"), 3));
  EXPECT_EQ(image.Setup.NumberOfTeams(), 16);
  EXPECT_EQ(image.Setup.Value(u"TopPlayerCount"), QStringLiteral("-70000"));
  EXPECT_EQ(image.Pairings.Value(u"Spreads", 3), QStringLiteral("2.5"));
  EXPECT_EQ(image.Pairings.Spread(3), 2.5);
  // Text never set reads as blanks of the member's width, not as an empty string.
  EXPECT_EQ(image.Setup.Value(u"Version_Number"), QStringLiteral("   "));
}

TEST_F(RecordsTest, AFreshRecordHoldsBlanksAndZeros) {
  const pool::PlayerRecord player;
  EXPECT_EQ(player.PlayerID(), QString(50, QLatin1Char(' ')));
  EXPECT_EQ(player.Pick(63), 0);
  // These offsets count from the start of the player's own record, not from the start of a pool
  // file.
  EXPECT_EQ(BytesAt(player.Image(), 2785, 216), QByteArray(216, ' '));
  EXPECT_EQ(BytesAt(player.Image(), 871, 396), QByteArray(396, '\0'));
}

TEST_F(RecordsTest, PicksDecodeAllAtOnceAsOneByOne) {
  pool::PlayerRecord player;
  std::array<qint16, pool::kGames> picks{};
  // The first 60 picks run through 0 to 17, and the last three are 1, 2 and 3. Neighbouring games
  // thus differ, and a decode shifted by one element would show.
  for (int m = 1; m <= 63; ++m) picks[m - 1] = static_cast<qint16>(m <= 60 ? m % 18 : m % 4);
  player.SetPicks(picks);
  for (int m = 1; m <= 63; ++m) EXPECT_EQ(player.Pick(m), picks[m - 1]) << m;
  // Game 61 held 1 until now, so the change to 2 is visible. It must appear the same in all the
  // views: element 60 of the array, the bytes at 151 + 120 = 271, and the named member.
  player.SetPick(61, 2);
  EXPECT_EQ(player.Picks()[60], 2);
  EXPECT_EQ(Int16At(player.Image(), 151 + 60 * 2), 2);
  EXPECT_EQ(player.Int(u"Final4_Game1_Pick"), 2);
}

}  // namespace
