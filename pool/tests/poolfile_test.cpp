// A whole pool file through the records and back.
#include <gtest/gtest.h>

#include <QBuffer>

#include "pool/poolfile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using testsupport::PatternBytes;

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

  QByteArray expected = original;
  expected[71] = '\x16';  // the writer marks the setup record: 17174
  expected[72] = '\x43';
  const QByteArray written = WriteBack(image);
  EXPECT_EQ(written.size(), 51000);
  EXPECT_TRUE(written == expected) << "first difference at byte " << [&] {
    for (int i = 0; i < qMin(written.size(), expected.size()); ++i)
      if (written[i] != expected[i]) return i + 1;
    return -1;
  }();
}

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
  EXPECT_EQ(pool::PlayerPosition(10) + 1, 72001);
  EXPECT_EQ(pool::PlayerPosition(2) + 1, 48001);
}

TEST(PoolFile, AFileShorterThanTheThreeRecordsIsRefused) {
  for (const qint64 size : {0, 71, 20000, 29999, 44999}) {
    SCOPED_TRACE(size);
    pool::PoolImage image;
    const core::Status s = Read(PatternBytes(size, 3), image);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.Number, 62);
  }
}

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

  QByteArray tiny(73, '\0');
  QBuffer shortFile(&tiny);
  shortFile.open(QIODevice::ReadOnly);
  EXPECT_TRUE(pool::ReadIntegrityStamp(shortFile, stamp).ok());
  EXPECT_FALSE(pool::ReadVersionNumber(shortFile, version).ok());
}

TEST(PoolFile, AFailedWriteIsReportedWherePartOfTheFileIsLost) {
  pool::PoolImage image;
  ASSERT_TRUE(Read(PatternBytes(51000, 11), image).ok());
  for (qint64 limit = 0; limit < 51000; limit += 997) {
    SCOPED_TRACE(limit);
    testsupport::FailDevice device(limit);
    const core::Status s = pool::WritePoolImage(device, image);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.Number, 0);
    EXPECT_EQ(device.written(), limit);
  }
  testsupport::FailDevice exact(51000);
  EXPECT_TRUE(pool::WritePoolImage(exact, image).ok());
}

TEST(PoolFile, APlayerRecordIsTheSameBytesInAPickFile) {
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
