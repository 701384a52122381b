#pragma once
// Old pool files for the tests, laid out byte by byte from the published positions and
// offsets of each version: no production table is consulted, so a fixture proves what the
// converter reads. Offsets are counted from 0 within a record, file bytes from 1.
#include <QByteArray>
#include <QString>

namespace fixture {

// Where a version keeps its records: file bytes from 1, and the player stride.
struct Positions {
  int Pairings;
  int Report;
  int FirstPlayer;
  int Stride;
};
Positions PositionsOf(int version);

// "N.0" for versions up to 9, "NN" from 10, as stored at byte 76.
QByteArray VersionText(int version);

class OldFile {
 public:
  // A zero-filled file of the version with its players' records, the mark 17174 at byte
  // 72 and the version text at byte 76.
  OldFile(int version, int players);

  int Version() const { return version_; }
  const QByteArray& Bytes() const { return bytes_; }

  // Members of the setup, pairings and report records and of player 1, 2, ...
  OldFile& SetupText(int offset, int width, const QByteArray& text);
  OldFile& SetupInt(int offset, qint16 value);
  OldFile& SetupLong(int offset, qint32 value);
  OldFile& PairingsText(int offset, int width, const QByteArray& text);
  OldFile& PairingsInt(int offset, qint16 value);
  OldFile& PlayerText(int player, int offset, int width, const QByteArray& text);
  OldFile& PlayerInt(int player, int offset, qint16 value);
  OldFile& PlayerLong(int player, int offset, qint32 value);
  // Raw bytes at a file byte.
  OldFile& Put(int byte, const QByteArray& bytes);
  // Ends the file after `size` bytes.
  OldFile& Truncate(int size);

  // Writes the file; the path's folder must exist.
  void Write(const QString& path) const;

 private:
  OldFile& Text(int byte, int width, const QByteArray& text);
  OldFile& Int(int byte, qint16 value);
  OldFile& Long(int byte, qint32 value);

  int version_;
  QByteArray bytes_;
};

}  // namespace fixture
