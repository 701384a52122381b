/*
 * Builds the text of a web entry file and turns letters into numeric character references and
 * back. Keys and values are made as two separate lists in the same order and paired by index, so
 * the key functions and the line functions must change together. The finished lines become stored
 * bytes in a separate step. On the way in, posted references are read back as letters; on the way
 * out, letters the code page lacks become references again, under the same test of which letters
 * qualify.
 */
#include "web/scripts/entryfile.h"

#include <QLocale>

#include "core/codec.h"
#include "web/scripts/pagetext.h"

namespace webscripts {

namespace {

// A numbered key: prefix, number, suffix. Every line of an entry file is held against the
// header's keys, so the keys of the fields a file can hold (0 to last) are made once.
class NumberedKeys {
 public:
  NumberedKeys(QLatin1StringView prefix, QLatin1StringView suffix, int last) : prefix_(prefix), suffix_(suffix) {
    for (int n = 0; n <= last; ++n) made_ << Make(n);
  }
  // A number outside the prepared range is not an error: its key is made on the spot, so the range
  // affects only speed.
  QString operator()(int n) const { return n >= 0 && n < made_.size() ? made_.at(n) : Make(n); }

 private:
  QString Make(int n) const { return prefix_ + QString::number(n) + suffix_; }
  QLatin1StringView prefix_;
  QLatin1StringView suffix_;
  QStringList made_;
};

}  // namespace

// The key table is a local static, built at the first call and only read afterwards; the key
// functions below work the same way.
QString QuadrantKey(int region) {
  static const NumberedKeys keys(QLatin1StringView("QUADRANT"), {}, 4);
  return keys(region);
}
QString InfoLabelKey(int n) {
  static const NumberedKeys keys(QLatin1StringView("PLAYERINFO"), QLatin1StringView("LAB"), 5);
  return keys(n);
}
QString InfoIncludedKey(int n) {
  static const NumberedKeys keys(QLatin1StringView("PLAYERINFO"), QLatin1StringView("INC"), 5);
  return keys(n);
}
QString InfoRequiredKey(int n) {
  static const NumberedKeys keys(QLatin1StringView("PLAYERINFO"), QLatin1StringView("REQ"), 5);
  return keys(n);
}
QString InfoKey(int n) {
  static const NumberedKeys keys(QLatin1StringView("PLAYERINFO"), {}, 5);
  return keys(n);
}
QString GameKey(int m) {
  static const NumberedKeys keys(QLatin1StringView("G"), {}, 64);
  return keys(m);
}
QString ConfidenceKey(int n) {
  static const NumberedKeys keys(QLatin1StringView("C"), {}, kConfidenceFields);
  return keys(n);
}

// The pool's last key falls on game 63 whatever its size: for 16 teams, G1 is 64 - 16 + 1 = game
// 49 and G15 is game 63.
int GameOfKey(int m, int poolSize) { return 64 - poolSize + m; }
// The inverse of GameOfKey. A game before the pool's first gives zero or less: with 16 teams, game
// 48 gives 0.
int KeyOfGame(int game, int poolSize) { return game - (64 - poolSize); }

// Gives 5 + 4 + 2 + 15 = 26 keys, the three keys of one info field standing together.
QStringList HeaderKeys() {
  QStringList keys = {kTitle, kVersion, kPoolSize, kPoolType, kTeamSize};
  for (int r = 1; r <= 4; ++r) keys << QuadrantKey(r);
  keys << kIncludeTies << kPlayerIdLabel;
  for (int n = 1; n <= 5; ++n) keys << InfoLabelKey(n) << InfoIncludedKey(n) << InfoRequiredKey(n);
  return keys;
}

QStringList HeaderLines(const EntryHeader& h) {
  // The values must follow the order of HeaderKeys exactly, since the loop below pairs the two
  // lists by index alone; one left out would put later values under the wrong keys.
  QStringList values = {h.Title, h.Version, h.PoolSize, h.PoolType, h.TeamSize};
  for (const QString& q : h.Quadrant) values << q;
  values << h.IncludeTies << h.PlayerIdLabel;
  for (int n = 0; n < 5; ++n) values << h.InfoLabel[n] << h.InfoIncluded[n] << h.InfoRequired[n];
  const QStringList keys = HeaderKeys();
  QStringList lines = {kSectionHeader};
  for (qsizetype i = 0; i < keys.size(); ++i) lines << keys[i] + QLatin1Char('=') + values[i];
  lines << kSectionData;
  return lines;
}

QStringList EntryKeys(int poolSize, bool confidence) {
  QStringList keys = {kPlayerId};
  for (int n = 1; n <= 5; ++n) keys << InfoKey(n);
  // A pool plays one game fewer than it has teams, so 64 teams give G1 to G63.
  for (int m = 1; m < poolSize; ++m) keys << GameKey(m);
  keys << kTieBreaker;
  if (confidence) {
    for (int n = 1; n <= kConfidenceFields; ++n) keys << ConfidenceKey(n);
  }
  keys << kPlayerComment << kSubmitted << kTimestamp;
  return keys;
}

QString EntryLine(const Entry& e) {
  QStringList values = {e.PlayerId};
  for (const QString& info : e.Info) values << info;
  for (const QString& g : e.Games) values << g;
  values << e.TieBreaker;
  if (e.Confidence) {
    for (const QString& c : *e.Confidence) values << c;
  }
  values << e.Comment << e.Submitted << e.Timestamp;
  // The pool size is worked back from the number of picks, so that the keys match the values in
  // number: 15 picks give a pool of 16 and keys G1 to G15. The confidence keys likewise depend on
  // whether the entry holds those values.
  const QStringList keys = EntryKeys(static_cast<int>(e.Games.size()) + 1, e.Confidence.has_value());
  QStringList fields;
  for (qsizetype i = 0; i < keys.size(); ++i) fields << keys[i] + QLatin1Char('=') + values[i];
  return fields.join(QLatin1Char(','));
}

QString SubmittedText(const QDateTime& when) {
  // The C locale keeps the text independent of the server's regional settings. Month, day and hour
  // get no leading zero, minutes and seconds do: 9:07:05.
  return QLocale::c().toString(when, QStringLiteral("M/d/yyyy H:mm:ss"));
}

QByteArray FileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += core::ToAnsi(line) + "\r\n";
  return bytes;
}

namespace {

// The letter a reference may stand for: no control character, surrogate or number beyond
// the last character, so that a reference never adds a line break or an unpaired half.
bool IsReferencedLetter(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

// The reference at `at` to a letter a browser posts so: its letter and length, or 0 when
// none stands there.
qsizetype ReferenceAt(const QString& text, qsizetype at, char32_t* letter) {
  char32_t value = 0;
  const qsizetype length = NumericReferenceAt(text, at, &value);
  // A well-formed reference can still be refused: "&#10;" has a length, but 10 lies below 0x20, so
  // 0 is returned and the letter stays unset.
  if (length == 0 || !IsReferencedLetter(value)) return 0;
  *letter = value;
  return length;
}

}  // namespace

QString ReadLetterReferences(const QString& value) {
  if (!value.contains(QLatin1String("&#"))) return value;
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size();) {
    char32_t letter = 0;
    // At "&#936;" the length is 6 and one letter replaces all six characters. The output is never
    // read again, so "&#38;#936;" becomes the text "&#936;" and not the letter.
    if (const qsizetype length = ReferenceAt(value, i, &letter)) {
      out += QString::fromUcs4(&letter, 1);
      i += length;
    } else {
      out += value[i++];
    }
  }
  return out;
}

QString EntryValueLeft(const QString& value, int width) {
  if (value.size() <= width) return value;
  // The width counts UTF-16 units. With width 5 and a high surrogate at index 4 the cut falls at
  // 4; the test for a positive width keeps index -1 from being read.
  const qsizetype cut = width > 0 && value[width - 1].isHighSurrogate() ? width - 1 : width;
  return value.left(cut);
}

QByteArray EntryTextBytes(const QString& text) {
  QByteArray bytes;
  // Working on whole code points joins surrogate pairs, so a letter beyond the first plane gives
  // one reference and not two halves.
  const QList<uint> letters = text.toUcs4();
  for (const uint c : letters) {
    const QString letter = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    // Only a letter that ReadLetterReferences would accept is written as a reference; anything
    // else is left to the code page conversion.
    if (!core::CodePageHolds(c) && IsReferencedLetter(c)) {
      bytes += "&#" + QByteArray::number(c) + ';';
    } else {
      core::AppendAnsi(letter, bytes);
    }
  }
  return bytes;
}

}  // namespace webscripts
