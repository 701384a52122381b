#include "core/codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows
// does, so every byte value survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Whether any of the 8 bytes of w is one of 0x80..0x9F (its top three bits 100): the
// bytes so marked are made zero and looked for as zero bytes are.
bool HasHighByte(quint64 w) {
  const quint64 x = (w & 0xE0E0E0E0E0E0E0E0ULL) ^ 0x8080808080808080ULL;
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

}  // namespace

QString FromAnsi(const char* data, qsizetype size) {
  if (size <= 0) return QString(size, Qt::Uninitialized);
  // Every byte but 0x80..0x9F is the Latin-1 character of its value: the text is converted
  // whole, then only those bytes are looked up (a text is mostly blank padding).
  QString text = QString::fromLatin1(data, size);
  if (QtPrivate::isAscii(QLatin1StringView(data, size))) return text;
  QChar* out = text.data();
  for (qsizetype at = 0; at < size; at += 8) {
    const qsizetype n = std::min<qsizetype>(8, size - at);
    if (n == 8) {
      quint64 w;
      std::memcpy(&w, data + at, sizeof w);
      if (!HasHighByte(w)) continue;
    }
    for (qsizetype i = at; i < at + n; ++i) {
      const auto b = static_cast<unsigned char>(data[i]);
      if (b >= 0x80 && b < 0xA0) out[i] = QChar(kHigh[b - 0x80]);
    }
  }
  return text;
}

QString FromAnsi(const QByteArray& bytes) { return FromAnsi(bytes.constData(), bytes.size()); }

QByteArray ToAnsi(const QString& text) {
  QByteArray bytes;
  AppendAnsi(text, bytes);
  return bytes;
}

namespace {

// The bytes of text at to (text.size() of them).
// Copies the ASCII characters at the start of from (n of them) to to, eight at a time
// where it can; returns how many. Page texts are short (a few dozen characters, a
// million of them to a large run): a call costs little more than the copy.
qsizetype PutAsciiStart(const char16_t* from, qsizetype n, char* to) {
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; i + 8 <= n; i += 8) {
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, high), _mm_setzero_si128())) != 0xFFFF) break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(eight, eight));
  }
#endif
  for (; i < n && from[i] < 0x80; ++i) to[i] = static_cast<char>(from[i]);
  return i;
}

void PutAnsi(QStringView text, char* to) {
  const char16_t* from = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = PutAsciiStart(from, n, to); i < n; ++i) to[i] = ByteOf(from[i]);
}

}  // namespace

void AppendAnsi(QStringView text, QByteArray& out) {
  const qsizetype at = out.size();
  out.resize(at + text.size());
  PutAnsi(text, out.data() + at);
}

QByteArray ToAnsiFixed(const QString& text, int width) {
  if (width < 0) return ToAnsi(text);
  QByteArray bytes(width, Qt::Uninitialized);
  ToAnsiFixed(text, width, bytes.data());
  return bytes;
}

void ToAnsiFixed(const QString& text, int width, char* out) {
  if (width <= 0) return;
  const qsizetype n = std::min<qsizetype>(text.size(), width);
  PutAnsi(QStringView(text).left(n), out);
  std::fill(out + n, out + width, ' ');
}

QString AsStored(const QString& text) { return FromAnsi(ToAnsi(text)); }

QStringList StoredChanges(const QStringList& texts) {
  QStringList changes;
  for (const QString& text : texts) {
    const QString stored = AsStored(text);
    if (stored == text) continue;
    const QString change = QLatin1Char('"') + text + QStringLiteral("\" becomes \"") + stored + QLatin1Char('"');
    if (!changes.contains(change)) changes << change;
  }
  return changes;
}

QString StoredChangesMessage(const QStringList& changes) {
  return QStringLiteral("Pool files store only the letters of the Western European character set; any other letter "
                        "is stored as \"?\".\n\n") +
         changes.join(QLatin1Char('\n'));
}

bool IsUtf8BeyondAscii(const QByteArray& bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return false;
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);  // decoding sets the error flag
  return !decoder.hasError() && !text.isNull();
}

QString FromAnsiOrUtf8(const QByteArray& bytes, bool* utf8) {
  *utf8 = IsUtf8BeyondAscii(bytes);
  return *utf8 ? QString::fromUtf8(bytes) : FromAnsi(bytes);
}

}  // namespace core
