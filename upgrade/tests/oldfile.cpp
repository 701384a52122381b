/*
 * Builds pool files of old versions in memory for the converter's tests. The constructor sizes a
 * zero-filled buffer from PositionsOf, the setters write members over it and return the object so
 * that calls chain, and Write puts the buffer on disk. Setters turn a record offset into a file
 * byte counted from 1, and Put turns that into a buffer index. Truncate belongs after the setters,
 * since Put expects its bytes to fit the present size.
 */
#include "upgrade/tests/oldfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

namespace fixture {

Positions PositionsOf(int version) {
  if (version <= 3) return {1001, 3000, 3501, 500};
  if (version == 4) return {2001, 5001, 6001, 500};
  if (version == 5) return {5001, 8001, 9001, 500};
  if (version <= 8) return {10001, 20001, 35001, 500};
  if (version == 9) return {10001, 20001, 35001, 1000};
  return {20001, 30001, 45001, 3000};
}

QByteArray VersionText(int version) {
  return version < 10 ? QByteArray::number(version) + ".0" : QByteArray::number(version) + " ";
}

OldFile::OldFile(int version, int players) : version_(version) {
  const Positions p = PositionsOf(version);
  // FirstPlayer counts from 1, so FirstPlayer - 1 bytes precede the players: version 9 with 3
  // players takes 35000 + 3 * 1000 = 38000 bytes.
  bytes_ = QByteArray(p.FirstPlayer - 1 + players * p.Stride, '\0');
  Int(72, 17174);
  Put(76, VersionText(version).left(3));
}

OldFile& OldFile::Put(int byte, const QByteArray& bytes) {
  // EXPECT_LE records the failure but lets the test run on.
  EXPECT_LE(byte - 1 + bytes.size(), bytes_.size()) << "a fixture writes beyond its file";
  bytes_.replace(byte - 1, bytes.size(), bytes);
  return *this;
}

OldFile& OldFile::Text(int byte, int width, const QByteArray& text) {
  QByteArray padded = text.left(width);
  // Blanks fill the member to its full width, so nothing of an earlier, longer value remains.
  padded.append(QByteArray(width - padded.size(), ' '));
  return Put(byte, padded);
}

OldFile& OldFile::Int(int byte, qint16 value) {
  char b[2];
  qToLittleEndian(value, b);
  return Put(byte, QByteArray(b, 2));
}

OldFile& OldFile::Long(int byte, qint32 value) {
  char b[4];
  qToLittleEndian(value, b);
  return Put(byte, QByteArray(b, 4));
}

OldFile& OldFile::SetupLong(int offset, qint32 value) { return Long(1 + offset, value); }
OldFile& OldFile::SetupText(int offset, int width, const QByteArray& text) { return Text(1 + offset, width, text); }
OldFile& OldFile::SetupInt(int offset, qint16 value) { return Int(1 + offset, value); }
OldFile& OldFile::PairingsText(int offset, int width, const QByteArray& text) {
  return Text(PositionsOf(version_).Pairings + offset, width, text);
}
OldFile& OldFile::PairingsInt(int offset, qint16 value) { return Int(PositionsOf(version_).Pairings + offset, value); }

OldFile& OldFile::PlayerText(int player, int offset, int width, const QByteArray& text) {
  const Positions p = PositionsOf(version_);
  // Players count from 1, offsets from 0: offset 10 of player 2 in version 9 is byte 35001 + 1000
  // + 10 = 36011.
  return Text(p.FirstPlayer + (player - 1) * p.Stride + offset, width, text);
}

OldFile& OldFile::PlayerInt(int player, int offset, qint16 value) {
  const Positions p = PositionsOf(version_);
  return Int(p.FirstPlayer + (player - 1) * p.Stride + offset, value);
}

OldFile& OldFile::PlayerLong(int player, int offset, qint32 value) {
  const Positions p = PositionsOf(version_);
  return Long(p.FirstPlayer + (player - 1) * p.Stride + offset, value);
}

OldFile& OldFile::Truncate(int size) {
  bytes_.truncate(size);
  return *this;
}

void OldFile::Write(const QString& path) const {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes_), bytes_.size());
}

}  // namespace fixture
