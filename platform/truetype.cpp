/*
 * Reads sfnt font data and builds a smaller TrueType file from it. The subset starts from the
 * wanted glyphs, follows composite glyphs to their parts, then copies the kept outlines into a new
 * glyf table with a matching loca. Glyph numbers stay as they were, so hhea, hmtx and maxp can be
 * copied unchanged. The directory is written before the data, so offsets are computed ahead and
 * both passes must use the same order and padding. Malformed input that the checks catch gives an
 * empty result.
 */
#include "platform/truetype.h"

#include <QtEndian>
#include <algorithm>

namespace platform {
namespace {

// The read is unchecked: callers must first make sure that the bytes from this position lie inside
// the array.
quint16 SfntU16(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }
quint32 SfntU32(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }

void SfntPut16(QByteArray& b, quint16 v) {
  char c[2];
  qToBigEndian(v, c);
  b.append(c, 2);
}

void SfntPut32(QByteArray& b, quint32 v) {
  char c[4];
  qToBigEndian(v, c);
  b.append(c, 4);
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. A last partial word is
// filled with zeros on the right: the five bytes 00 00 00 01 80 give 1 + 0x80000000 = 0x80000001.
quint32 SfntChecksum(const QByteArray& table) {
  quint32 sum = 0;
  const qsizetype whole = table.size() / 4 * 4;
  for (qsizetype i = 0; i < whole; i += 4) sum += SfntU32(table, i);
  if (whole < table.size()) {
    char tail[4] = {0, 0, 0, 0};
    std::copy(table.constData() + whole, table.constData() + table.size(), tail);
    sum += qFromBigEndian<quint32>(tail);
  }
  return sum;
}

// Where each glyph's outline starts in glyf (numGlyphs + 1 offsets); empty when loca
// does not fit glyf.
std::vector<quint32> SfntGlyphOffsets(const QByteArray& loca, bool longOffsets, int glyphCount, qsizetype glyfSize) {
  const qsizetype entry = longOffsets ? 4 : 2;
  if (loca.size() < (glyphCount + 1) * entry) return {};
  std::vector<quint32> offsets(glyphCount + 1);
  for (int i = 0; i <= glyphCount; ++i) {
    // Short entries hold half the offset, so a stored 50 means byte 100.
    offsets[i] = longOffsets ? SfntU32(loca, i * 4) : quint32(SfntU16(loca, i * 2)) * 2;
    // Offsets may repeat, which marks an empty glyph, but must not fall. This keeps every later
    // end-minus-start from wrapping.
    if (offsets[i] > glyfSize || (i > 0 && offsets[i] < offsets[i - 1])) return {};
  }
  return offsets;
}

// The glyphs a composite glyph is made of.
void SfntComponentsOf(const QByteArray& glyph, std::vector<quint16>& out) {
  // A glyph header takes 10 bytes, and a negative contour count marks a composite. Simple and
  // empty glyphs add nothing.
  if (glyph.size() < 10 || qint16(SfntU16(glyph, 0)) >= 0) return;
  constexpr quint16 kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080;
  qsizetype at = 10;
  for (;;) {
    if (at + 4 > glyph.size()) return;
    const quint16 flags = SfntU16(glyph, at);
    out.push_back(SfntU16(glyph, at + 2));
    // Four bytes of flags and glyph number, then two arguments of two bytes or one byte each. With
    // words and a single scale, the record is 4 + 4 + 2 = 10 bytes long.
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale) at += 2;
    else if (flags & kXYScale) at += 4;
    else if (flags & kTwoByTwo) at += 8;
    if (!(flags & kMore)) return;
  }
}

}  // namespace

QHash<QByteArray, QByteArray> SfntTables(const QByteArray& file) {
  QHash<QByteArray, QByteArray> tables;
  if (file.size() < 12) return tables;
  const int count = SfntU16(file, 4);
  if (file.size() < 12 + qsizetype(count) * 16) return tables;
  for (int i = 0; i < count; ++i) {
    const qsizetype record = 12 + qsizetype(i) * 16;
    const quint32 offset = SfntU32(file, record + 8);
    const quint32 length = SfntU32(file, record + 12);
    // Subtracting from the file size, after the offset is known to fit, avoids a sum that could
    // overflow. One bad record rejects the whole directory.
    if (offset > quint64(file.size()) || length > quint64(file.size()) - offset) return {};
    tables.insert(file.mid(record, 4), file.mid(offset, length));
  }
  return tables;
}

QByteArray TrueTypeSubset(const FontTableSource& table, const std::vector<quint16>& glyphs) {
  QByteArray head = table("head");
  const QByteArray maxp = table("maxp");
  const QByteArray hhea = table("hhea");
  const QByteArray hmtx = table("hmtx");
  const QByteArray loca = table("loca");
  const QByteArray glyf = table("glyf");
  if (head.size() < 54 || maxp.size() < 6 || hhea.size() < 36 || glyf.isEmpty()) return {};
  const int glyphCount = SfntU16(maxp, 4);
  const std::vector<quint32> offsets = SfntGlyphOffsets(loca, SfntU16(head, 50) != 0, glyphCount, glyf.size());
  if (offsets.empty()) return {};

  // The glyphs drawn, the missing glyph and every part they are made of.
  std::vector<bool> kept(glyphCount, false);
  std::vector<quint16> pending(glyphs);
  pending.push_back(0);
  while (!pending.empty()) {
    const quint16 g = pending.back();
    pending.pop_back();
    // Skipping kept glyphs also ends the loop when composites refer to each other in a circle.
    if (g >= glyphCount || kept[g]) continue;
    kept[g] = true;
    SfntComponentsOf(glyf.mid(offsets[g], offsets[g + 1] - offsets[g]), pending);
  }

  QByteArray newGlyf;
  QByteArray newLoca;
  for (int g = 0; g < glyphCount; ++g) {
    // Written for dropped glyphs too: their start equals the next start, so they read as empty
    // while all numbers hold.
    SfntPut32(newLoca, quint32(newGlyf.size()));
    if (!kept[g]) continue;
    newGlyf.append(glyf.constData() + offsets[g], offsets[g + 1] - offsets[g]);
    while (newGlyf.size() % 4) newGlyf.append('\0');
  }
  SfntPut32(newLoca, quint32(newGlyf.size()));
  // Long offsets; the whole-file checksum is not needed by a PDF reader.
  head[50] = 0;
  head[51] = 1;
  for (int i = 8; i < 12; ++i) head[i] = 0;

  struct Table {
    const char* Tag;
    QByteArray Data;
  };
  std::vector<Table> out = {{"glyf", newGlyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx},
                            {"loca", newLoca}, {"maxp", maxp}};
  // The hinting programs the outlines may call.
  for (const char* tag : {"cvt ", "fpgm", "prep"}) {
    QByteArray data = table(tag);
    if (!data.isEmpty()) out.push_back({tag, std::move(data)});
  }
  std::sort(out.begin(), out.end(), [](const Table& a, const Table& b) { return qstrncmp(a.Tag, b.Tag, 4) < 0; });

  const quint16 count = quint16(out.size());
  // The directory header wants the largest power of two within the count. Nine tables give power 8
  // and log 3, so the fields are 128, 3 and 144 - 128 = 16.
  quint16 power = 1, log = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log;
  }
  QByteArray file;
  SfntPut32(file, 0x00010000);
  SfntPut16(file, count);
  SfntPut16(file, quint16(power * 16));
  SfntPut16(file, log);
  SfntPut16(file, quint16(count * 16 - power * 16));
  quint32 offset = 12 + count * 16;
  for (const Table& t : out) {
    file.append(t.Tag, 4);
    SfntPut32(file, SfntChecksum(t.Data));
    SfntPut32(file, offset);
    SfntPut32(file, quint32(t.Data.size()));
    // The directory stores the true length, but the next table starts at a multiple of 4: a length
    // of 10 moves the offset by 12.
    offset += (quint32(t.Data.size()) + 3) & ~3u;
  }
  for (const Table& t : out) {
    file.append(t.Data);
    while (file.size() % 4) file.append('\0');
  }
  return file;
}

}  // namespace platform
