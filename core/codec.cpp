#include "core/codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QMutex>
#include <QStringDecoder>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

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

namespace {

bool HeldByCodePage(char16_t c) { return c == u'?' || ByteOf(c) != '?'; }

// The ICU set of every character the code page does not hold.
QString BeyondCodePageSet() {
  QString set = QStringLiteral("[^\\u0000-\\u007F\\u00A0-\\u00FF");
  for (const char16_t c : kHigh) set += QStringLiteral("\\u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
  return set + QLatin1Char(']');
}

icu::UnicodeString Icu(const QString& text) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Writes the letters beyond the code page in Latin letters, in three steps that each touch
// only characters the code page lacks (its own letters stay as they are): compatibility
// forms become their plain letters (NFKC), every script becomes Latin (ICU's Any-Latin),
// and Latin letters with marks the code page lacks become plain ones (Latin-ASCII). What is
// left beyond the code page is one "?" for each letter a reader sees (a grapheme cluster).
// Made once; ICU's transliterator and break iterator serve one caller at a time.
class CodePageLatinizer {
 public:
  static CodePageLatinizer& Get() {
    static CodePageLatinizer latinizer;
    return latinizer;
  }

  QString Apply(const QString& text) {
    QMutexLocker lock(&mutex_);
    icu::UnicodeString u = Icu(text.normalized(QString::NormalizationForm_C));
    if (transliterator_) transliterator_->transliterate(u);
    return Marks(u);
  }

 private:
  CodePageLatinizer() {
    const QString set = BeyondCodePageSet();
    const QString id = set + QStringLiteral(" Any-NFKC; ") + set + QStringLiteral(" Any-Latin; ") + set +
                       QStringLiteral(" Latin-ASCII");
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    transliterator_.reset(icu::Transliterator::createInstance(Icu(id), UTRANS_FORWARD, parse, status));
    if (U_FAILURE(status)) transliterator_.reset();
    status = U_ZERO_ERROR;
    letters_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) letters_.reset();
  }

  // Each letter beyond the code page as one "?"; a letter whose first character the code
  // page holds keeps the characters it holds (a mark it lacks is dropped).
  QString Marks(const icu::UnicodeString& u) {
    const QString text = FromIcu(u);
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return HeldByCodePage(c.unicode()); })) return text;
    QString out;
    out.reserve(text.size());
    const auto letter = [&](qsizetype from, qsizetype to) {
      if (HeldByCodePage(text[from].unicode())) {
        for (qsizetype i = from; i < to; ++i) {
          if (HeldByCodePage(text[i].unicode())) out += text[i];
        }
      } else {
        out += QLatin1Char('?');
      }
    };
    if (!letters_) {
      // Without the break iterator: each character, a surrogate pair as one.
      for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        letter(i, i + n);
        i += n;
      }
      return out;
    }
    letters_->setText(u);
    for (int32_t from = letters_->first(), to = letters_->next(); to != icu::BreakIterator::DONE;
         from = to, to = letters_->next()) {
      letter(from, to);
    }
    return out;
  }

  QMutex mutex_;
  std::unique_ptr<icu::Transliterator> transliterator_;
  std::unique_ptr<icu::BreakIterator> letters_;
};

}  // namespace

QString CodePageText(const QString& text) {
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return HeldByCodePage(c.unicode()); })) return text;
  return CodePageLatinizer::Get().Apply(text);
}

bool CodePageHolds(char32_t c) { return c <= 0xFFFF && HeldByCodePage(static_cast<char16_t>(c)); }

QString AsStored(const QString& text) { return CodePageText(text); }

QString StoredChange(const QString& text, const QString& stored) {
  return QLatin1Char('"') + text + QStringLiteral("\" becomes \"") + stored + QLatin1Char('"');
}

QStringList StoredChanges(const QStringList& texts) {
  QStringList changes;
  for (const QString& text : texts) {
    const QString stored = AsStored(text);
    if (stored == text) continue;
    const QString change = StoredChange(text, stored);
    if (!changes.contains(change)) changes << change;
  }
  return changes;
}

QString StoredChangesMessage(const QStringList& changes) {
  return QStringLiteral("Pool files store only the letters of the Western European character set; other letters are "
                        "written in Latin letters, and a sign with no Latin form is stored as \"?\".\n\n") +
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
