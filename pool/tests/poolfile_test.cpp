// A whole pool file through the records and back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "pool/bounds.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

// Pattern bytes with team counts a pool can have: a 16-team bracket with 14 playing, and
// the pool file's kind mark, without which no reader takes a file.
QByteArray PatternBytes(qint64 size, quint32 seed) {
  QByteArray bytes = testsupport::PatternBytes(size, seed);
  // Positions here count from 1, so the two bytes of the mark are bytes 72 and 73, and a file
  // needs at least 73 bytes to hold it.
  if (size >= 73) testsupport::PutInt16At(bytes, 72, 17174);
  // The setup record takes the first 20000 bytes. A shorter file is refused before its team counts
  // matter, so it keeps the plain pattern.
  if (size >= 20000) {
    testsupport::PutInt16At(bytes, 79, 16);    // NumberOfTeams
    testsupport::PutInt16At(bytes, 2477, 14);  // NumberOfTeamsPlaying
    testsupport::PutBytesAt(bytes, 6806, "B");  // BracketOrHeadToHead
  }
  return bytes;
}

// Uses EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
// After a failed write the caller therefore still gets the bytes written so far.
QByteArray WriteBack(pool::PoolImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  const core::Status s = pool::WritePoolImage(buffer, image);
  EXPECT_TRUE(s.ok()) << s.Text.toStdString();
  return buffer.data();
}

core::Status Read(const QByteArray& file, pool::PoolImage& image) {
  QBuffer buffer;
  buffer.setData(file);
  buffer.open(QIODevice::ReadOnly);
  return pool::ReadPoolImage(buffer, image);
}

TEST(PoolFile, EveryByteSurvivesAReadAndAWrite) {
  const QByteArray original = PatternBytes(51000, 2013);
  pool::PoolImage image;
  ASSERT_TRUE(Read(original, image).ok());
  ASSERT_EQ(image.Players.size(), 2);
  EXPECT_EQ(image.Players[1].Image(), original.mid(48000, 3000));  // player 2 at byte 48,001

  // The mark is stored low byte first: 17174 is 4316 in hexadecimal, so 16 comes before 43.
  QByteArray expected = original;
  expected[71] = '\x16';  // the writer marks the setup record: 17174
  expected[72] = '\x43';
  const QByteArray written = WriteBack(image);
  EXPECT_EQ(written.size(), 51000);
  // The lambda runs only when the comparison fails. It gives the first differing byte counted from
  // 1, or -1 when one text is merely longer than the other.
  EXPECT_TRUE(written == expected) << "first difference at byte " << [&] {
    for (int i = 0; i < qMin(written.size(), expected.size()); ++i)
      if (written[i] != expected[i]) return i + 1;
    return -1;
  }();
}

// The count is the whole number of 3000-byte records after byte 45000, and a partial record at the
// end is dropped without an error: 50999 leaves 5999 bytes, which is one player.
TEST(PoolFile, PlayersAreTheCompleteRecordsAfterByte45000) {
  const struct {
    qint64 size;
    int players;
  } kCases[] = {{45000, 0}, {45001, 0}, {47999, 0}, {48000, 1}, {50999, 1}, {51000, 2}, {75000, 10}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(pool::PlayersInFileSize(c.size), c.players);
    pool::PoolImage image;
    ASSERT_TRUE(Read(PatternBytes(c.size, 7), image).ok());
    EXPECT_EQ(image.Players.size(), c.players);
  }
  // PlayerPosition is an offset from 0: player 10 starts at 45000 + 9 * 3000 = 72000, which is
  // byte 72001 when counted from 1.
  EXPECT_EQ(pool::PlayerPosition(10) + 1, 72001);
  EXPECT_EQ(pool::PlayerPosition(2) + 1, 48001);
}

TEST(PoolFile, AFileShorterThanTheThreeRecordsIsRefused) {
  for (const qint64 size : {0, 71, 20000, 29999, 44999}) {
    SCOPED_TRACE(size);
    pool::PoolImage image;
    const core::Status s = Read(PatternBytes(size, 3), image);
    EXPECT_FALSE(s.ok());
    // Too short for the kind mark is no pool file at all; past it, the records are cut.
    EXPECT_EQ(s.Number, size < 73 ? pool::kErrInvalidFileFormat : 62);
  }
}

// The bracket size must be a power of two from 2 to 64, and the teams playing may not exceed it.
// Three playing is refused even in a bracket of 4, and head-to-head needs an even number. The
// bracket size is checked in head-to-head pools as well.
TEST(PoolFile, TeamCountsAreThoseAPoolCanHave) {
  const struct Case {
    const char* name;
    int bracketSize;
    int teamsPlaying;
    const char* format;
    bool ok;
  } kCases[] = {
      {"full bracket", 64, 64, "B", true},
      {"byes", 64, 33, "B", true},
      {"smallest bracket", 2, 2, "B", true},
      {"blank format counts as a bracket", 8, 5, "", true},
      {"head-to-head season", 32, 32, "H", true},
      {"smallest head-to-head", 2, 2, "H", true},
      {"no bracket", 0, 0, "B", false},
      {"bracket of 3", 3, 3, "B", false},
      {"bracket of 48", 48, 40, "B", false},
      {"bracket past 64", 128, 100, "B", false},
      {"16-bit damage", 32767, 32767, "B", false},
      {"negative", -64, -64, "B", false},
      {"more playing than slots", 16, 17, "B", false},
      {"nobody playing", 16, 0, "B", false},
      {"one playing", 2, 1, "B", false},
      {"three playing", 4, 3, "B", false},
      {"head-to-head odd", 16, 15, "H", false},
      {"damaged playing count", 64, 32767, "H", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const core::Status s = pool::CheckTeamCounts(c.bracketSize, c.teamsPlaying, QString::fromLatin1(c.format));
    EXPECT_EQ(s.ok(), c.ok) << s.Text.toStdString();
    EXPECT_EQ(s.Number, c.ok ? 0 : pool::kErrInvalidFileFormat);
  }
}

TEST(PoolFile, AFileWithTeamCountsNoPoolCanHaveIsRefused) {
  pool::PoolImage image;
  QByteArray file = PatternBytes(48000, 9);
  // The kind mark and the length stay valid, so the team count is the only reason to refuse, and
  // the message must name the count found.
  testsupport::PutInt16At(file, 79, 32767);
  const core::Status s = Read(file, image);
  EXPECT_EQ(core::ErrorTail(s),
            "Error: 321/Invalid file format: a bracket of 32767 teams (it must be 2, 4, 8, 16, 32 or 64)");
}

// A file whose length claims millions of players (sparse: it takes no room) is refused
// from its length, before a row is made for any of them.
TEST(PoolFile, AFileOfMorePlayersThanAPoolCanHoldIsRefusedFromItsLength) {
  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("huge.bk"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The file starts with a valid mark and valid team counts, so only its length can decide the
  // outcome.
  ASSERT_EQ(file.write(PatternBytes(48000, 4)), 48000);
  // The position after the last allowed player is 45000 + 9999 * 3000 = 30,042,000 bytes. Another
  // 2999 bytes are still an incomplete record and pass; the 3000th would complete player 10,000,
  // so the file is refused.
  const struct {
    qint64 size;
    bool ok;
  } kCases[] = {{pool::PlayerPosition(pool::PlayerLimit + 1), true},
                {pool::PlayerPosition(pool::PlayerLimit + 1) + 2999, true},
                {pool::PlayerPosition(pool::PlayerLimit + 2), false},
                {Q_INT64_C(30000000000), false},
                {Q_INT64_C(9000000000000), false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    // Only the last size may fail to be set; a failure at a smaller one is an error of the test.
    if (!file.resize(c.size)) {
      // A file system whose files cannot be that long cannot hold the damage either.
      EXPECT_GT(c.size, Q_INT64_C(1000000000000));
      continue;
    }
    pool::PoolImage image;
    const core::Status s = pool::ReadPoolImage(file, image);
    EXPECT_EQ(s.ok(), c.ok) << s.Text.toStdString();
    // After a refusal the image must hold no players, which shows that no rows were made before
    // the length was checked.
    EXPECT_EQ(image.Players.size(), c.ok ? pool::PlayerLimit : 0);
    if (!c.ok) {
      EXPECT_EQ(s.Number, pool::kErrInvalidFileFormat);
      EXPECT_TRUE(s.Text.contains(QStringLiteral("more than the 9,999 a pool can hold"))) << s.Text.toStdString();
    }
  }
}

TEST(PoolFile, AFileWithoutThePoolFilesKindMarkIsRefusedFirst) {
  // The second mark is off by one, and the third file ends after the first of the two mark bytes.
  // All three must give the same message and number, before any complaint about length or team
  // counts.
  const struct {
    const char* name;
    QByteArray file;
  } kCases[] = {
      {"no mark", [] { QByteArray b = PatternBytes(48000, 5); testsupport::PutInt16At(b, 72, 0); return b; }()},
      {"another mark", [] { QByteArray b = PatternBytes(48000, 5); testsupport::PutInt16At(b, 72, 17175); return b; }()},
      {"cut inside the mark", PatternBytes(72, 5)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::PoolImage image;
    const core::Status s = Read(c.file, image);
    EXPECT_EQ(s.Number, pool::kErrInvalidFileFormat);
    EXPECT_EQ(s.Text, QStringLiteral("Data file is not in Brackora Pro format."));
    EXPECT_EQ(s.Text, pool::NotPoolFileMessage(QStringLiteral("Brackora Pro")));
  }
}

// Each reader goes to its own position, bytes 72 and 73 for the mark and three bytes from 76 for
// the version, and needs no other record. The version keeps its trailing blank.
TEST(PoolFile, KindAndVersionAreReadOnTheirOwn) {
  QByteArray file(45000, ' ');
  testsupport::PutInt16At(file, 72, 17174);
  testsupport::PutBytesAt(file, 76, "18 ");
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  int stamp = 0;
  QString version;
  ASSERT_TRUE(pool::ReadIntegrityStamp(buffer, stamp).ok());
  ASSERT_TRUE(pool::ReadVersionNumber(buffer, version).ok());
  EXPECT_EQ(stamp, pool::kIntegrityStamp);
  EXPECT_EQ(version, QStringLiteral("18 "));

  // 73 bytes just reach the end of the mark but not the version. The zero mark is still read
  // without an error, because this reader only reports the value and leaves judging it to the
  // caller.
  QByteArray tiny(73, '\0');
  QBuffer shortFile(&tiny);
  shortFile.open(QIODevice::ReadOnly);
  EXPECT_TRUE(pool::ReadIntegrityStamp(shortFile, stamp).ok());
  EXPECT_FALSE(pool::ReadVersionNumber(shortFile, version).ok());
}

TEST(PoolFile, AFailedWriteIsReportedWherePartOfTheFileIsLost) {
  pool::PoolImage image;
  ASSERT_TRUE(Read(PatternBytes(51000, 11), image).ok());
  // Steps of 997 bytes put the failure at many different offsets inside the records and not just
  // at their borders.
  for (qint64 limit = 0; limit < 51000; limit += 997) {
    SCOPED_TRACE(limit);
    testsupport::FailDevice device(limit);
    const core::Status s = pool::WritePoolImage(device, image);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.Number, 0);
    EXPECT_EQ(device.written(), limit);
  }
  // Room for exactly 51000 bytes is enough, so the writer must not try to write anything after the
  // last player.
  testsupport::FailDevice exact(51000);
  EXPECT_TRUE(pool::WritePoolImage(exact, image).ok());
}

// A pick file holds the same 3000-byte player record behind 200 bytes of its own, so WriteRecordAt
// takes an offset from 0 and must not change the record.
TEST(PoolFile, APlayerRecordIsTheSameBytesInAPickFile) {
  // This local does not hide the namespace: a name in front of :: is looked up among namespaces
  // and types only.
  const QByteArray pool = PatternBytes(48000, 5);
  pool::PoolImage image;
  ASSERT_TRUE(Read(pool, image).ok());
  QByteArray pickFile(3200, '\0');
  QBuffer buffer(&pickFile);
  buffer.open(QIODevice::ReadWrite);
  ASSERT_TRUE(pool::WriteRecordAt(buffer, 200, image.Players[0]).ok());
  EXPECT_EQ(pickFile.mid(200), pool.mid(45000, 3000));
}

}  // namespace
