// The PDF of a page document, written by the program itself: a long report is mostly text,
// and a general painting engine writes every glyph as its own positioned text object and
// compresses each page thoroughly, which made the PDF cost several times the report. Here each line of text is one string of glyphs in its font, pages are compressed
// quickly, and the pages go out one by one; only the fonts wait for the end, when the glyphs
// drawn are known.
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <zlib.h>

#include "platform/pagedoc.h"
#include "platform/pagemetrics.h"
#include "platform/truetype.h"

namespace platform {
namespace {

// Objects with fixed numbers; the others are numbered as they are written.
constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;
constexpr int kInfoObject = 3;
constexpr int kResourcesObject = 4;
constexpr int kFirstFreeObject = 5;

// Glyph widths are given for a font 1,000 units high, the PDF's own glyph space.
constexpr int kGlyphSpace = 1000;

// The decimal digits of n at `at`, two at a time; returns the end. A page has thousands of
// numbers, and this is most of what writing one costs.
template <class Unsigned>
char* PutDigits(char* at, Unsigned n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Most are below 100,000 (twips across a page).
  int length = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5;
  for (Unsigned m = n / 100000; m > 0; m /= 10) ++length;
  char* p = at + length;
  while (n >= 100) {
    const unsigned pair = unsigned(n % 100);
    n /= 100;
    p -= 2;
    p[0] = kPairs[2 * pair];
    p[1] = kPairs[2 * pair + 1];
  }
  if (n >= 10) {
    p -= 2;
    p[0] = kPairs[2 * n];
    p[1] = kPairs[2 * n + 1];
  } else {
    *--p = char('0' + n);
  }
  return at + length;
}

// In 32 bits where it fits (nearly every number on a page): the divisions cost less.
char* PutWhole(char* at, unsigned long long n) {
  return n <= 0xFFFFFFFFu ? PutDigits(at, static_cast<quint32>(n)) : PutDigits(at, n);
}

// A number to a thousandth (a twip's thousandth is far below what any device shows), put at
// `at`; returns its length (at most 18).
int PutPdfNumber(char* at, double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e12) v = 0;
  // Rounded half away from zero, as llround does: below 2^53 the truncation and the
  // fraction left are exact.
  const double scaled = v * 1000;
  long long thousandths = static_cast<long long>(scaled);
  const double fraction = scaled - static_cast<double>(thousandths);
  if (fraction >= 0.5) {
    ++thousandths;
  } else if (fraction <= -0.5) {
    --thousandths;
  }
  char* const start = at;
  if (thousandths < 0) {
    *at++ = '-';
    thousandths = -thousandths;
  }
  const unsigned long long all = static_cast<unsigned long long>(thousandths);
  at = PutWhole(at, all / 1000);
  // The thousandths without their trailing zeros.
  const unsigned thousandth = unsigned(all % 1000);
  if (thousandth != 0) {
    at[0] = '.';
    at[1] = char('0' + thousandth / 100);
    at[2] = char('0' + thousandth / 10 % 10);
    at[3] = char('0' + thousandth % 10);
    at += thousandth % 10 != 0 ? 4 : thousandth % 100 != 0 ? 3 : 2;
  }
  return int(at - start);
}

template <class Out>
void PdfNumber(Out& out, double v) {
  char buffer[24];
  out.append(buffer, PutPdfNumber(buffer, v));
}

// Numbers and their operator on one line, appended at once.
template <class Out>
void PdfOps(Out& out, std::initializer_list<double> values, const char* op) {
  char buffer[256];
  char* at = buffer;
  for (double v : values) {
    if (at - buffer > qsizetype(sizeof buffer) - 24) {
      out.append(buffer, at - buffer);
      at = buffer;
    }
    at += PutPdfNumber(at, v);
    *at++ = ' ';
  }
  out.append(buffer, at - buffer);
  out.append(op);
  out.append('\n');
}

void PdfHex4(QByteArray& out, quint32 v) {
  static const char kDigits[] = "0123456789ABCDEF";
  const char c[4] = {kDigits[(v >> 12) & 15], kDigits[(v >> 8) & 15], kDigits[(v >> 4) & 15], kDigits[v & 15]};
  out.append(c, 4);
}

// The zlib stream a PDF filter reads, as qCompress makes it at level 1 (less the length it
// puts in front): one stream kept for the thread and reset for each use, for setting one up
// costs about what compressing a page does.
QByteArray PdfCompressed(const char* data, qsizetype size) {
  if (size <= 0) return QByteArray();
  struct Deflater {
    z_stream Stream{};
    bool Ready = false;
    Deflater() { Ready = deflateInit(&Stream, 1) == Z_OK; }
    ~Deflater() {
      if (Ready) deflateEnd(&Stream);
    }
  };
  thread_local Deflater deflater;
  if (!deflater.Ready || size > qsizetype(std::numeric_limits<uInt>::max() / 2) || deflateReset(&deflater.Stream) != Z_OK) {
    return qCompress(reinterpret_cast<const uchar*>(data), size, 1).mid(4);
  }
  z_stream& z = deflater.Stream;
  QByteArray out(qsizetype(deflateBound(&z, uLong(size))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = uInt(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return qCompress(reinterpret_cast<const uchar*>(data), size, 1).mid(4);
  out.truncate(qsizetype(z.total_out));
  return out;
}

QByteArray PdfCompressed(const QByteArray& data) { return PdfCompressed(data.constData(), data.size()); }

// A text string of the file's dictionaries: UTF-16 with its byte-order mark, in hex.
QByteArray PdfTextString(const QString& text) {
  QByteArray out("<FEFF");
  for (QChar c : text) PdfHex4(out, c.unicode());
  out.append('>');
  return out;
}

// A font's map from its codes to their text (ToUnicode): each entry "<code> <text>\n", in
// blocks of at most 100, the most a reader takes in one.
QByteArray PdfTextMap(const char* codes, const std::vector<QByteArray>& entries) {
  QByteArray cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
  cmap.append(codes);
  cmap.append("\nendcodespacerange\n");
  for (size_t first = 0; first < entries.size(); first += 100) {
    const size_t last = std::min(entries.size(), first + 100);
    cmap.append(QByteArray::number(qulonglong(last - first)) + " beginbfchar\n");
    for (size_t i = first; i < last; ++i) cmap.append(entries[i]);
    cmap.append("endbfchar\n");
  }
  cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
  return cmap;
}

// One entry of a text map: a code (hex digits) and the text it stands for.
QByteArray PdfTextMapEntry(const QByteArray& code, const QString& text) {
  QByteArray entry = '<' + code + "> <";
  for (QChar c : text) PdfHex4(entry, c.unicode());
  entry.append(">\n");
  return entry;
}

// The text a glyph stands for, as a reader copies it: the character of the text the face
// draws with it, else a ligature's own character.
QString TextOfGlyph(const QRawFont& raw, quint32 glyph, const QString& text) {
  std::vector<quint32> ids(text.size());
  int count = int(text.size());
  raw.glyphIndexesForChars(text.constData(), int(text.size()), ids.data(), &count);
  // One glyph a character: a character past the first 65,536 takes two of the text's units.
  qsizetype at = 0;
  for (int i = 0; i < count && at < text.size(); ++i) {
    const qsizetype units = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    if (ids[i] == glyph) return text.mid(at, units);
    at += units;
  }
  for (char16_t c = 0xFB00; c <= 0xFB06; ++c) {
    const QChar ligature(c);
    quint32 id = 0;
    int one = 1;
    raw.glyphIndexesForChars(&ligature, 1, &id, &one);
    if (id == glyph) return QString(ligature);
  }
  return QString();
}

}  // namespace

namespace pdffile {

// The bytes of a page's contents, put together in pieces of a few bytes: a plain string
// appends them for a fraction of what a QByteArray's append costs.
class PdfBytes {
 public:
  // Room for `size` more bytes at the end, to be written in place; Used then counts those
  // written.
  char* Room(qsizetype size) {
    if (size_ + size > capacity_) {
      // Grown without clearing the new room: it is written before it is read.
      const qsizetype capacity = std::max({2 * capacity_, size_ + size, qsizetype(16 * 1024)});
      std::unique_ptr<char[]> bytes(new char[size_t(capacity)]);
      if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_t(size_));
      bytes_ = std::move(bytes);
      capacity_ = capacity;
    }
    return bytes_.get() + size_;
  }
  void Used(qsizetype size) { size_ += size; }
  void append(char c) {
    *Room(1) = c;
    ++size_;
  }
  void append(const char* data, qsizetype size) {
    std::memcpy(Room(size), data, size_t(size));
    size_ += size;
  }
  void append(const char* text) { append(text, qsizetype(std::strlen(text))); }
  void append(const QByteArray& data) { append(data.constData(), data.size()); }
  void append(const std::string& data) { append(data.data(), qsizetype(data.size())); }
  void clear() { size_ = 0; }
  const char* data() const { return bytes_.get(); }
  qsizetype size() const { return size_; }

 private:
  std::unique_ptr<char[]> bytes_;  // its first size_ are the contents
  qsizetype size_ = 0;
  qsizetype capacity_ = 0;
};

struct Glyph {
  int Font = -1;
  quint16 Id = 0;
  double Advance = 0;  // glyph space
  double X = 0;        // twips from the text's start, where the layout put it
};

// What a process learns of a font program once, whichever file draws with it: opening a
// face at the glyph space, reading its tables and subsetting them cost more than a short
// document's own pages.
struct SharedFont {
  QRawFont Raw;  // at kGlyphSpace pixels: its advances are the glyph widths
  // TrueType outlines go in the file as they are; the outlines of other faces become the
  // glyphs of small fonts of the file's own (255 glyphs each), so their text still reads.
  bool Embedded = false;
  QHash<QByteArray, QByteArray> Tables;  // read as asked for
  // The last subsets, by the glyphs drawn and the texts they stand for: the files of one
  // run mostly draw the same glyphs.
  struct Subset {
    std::vector<std::pair<quint16, QString>> Drawn;
    qsizetype Size = 0;     // of the font program before compression
    QByteArray Compressed;  // the font program
    QByteArray Widths;      // the /W array
    QByteArray TextMap;     // the ToUnicode stream, compressed
  };
  std::vector<Subset> Subsets;
  // Each glyph's advance, asked of the font engine once (NaN until then): the engine loads
  // the glyph at the glyph space to answer.
  std::vector<double> Advances;
  // What every file's descriptor of the font says the same: the name (less its subset
  // tag) and, from /FontBBox on, the measures.
  QByteArray DescriptorName;
  QByteArray DescriptorMeasures;

  const QByteArray& Table(const char* tag) {
    const QByteArray key(tag, 4);
    auto known = Tables.constFind(key);
    if (known == Tables.constEnd()) known = Tables.insert(key, Raw.fontTable(tag));
    return *known;
  }

  double Advance(quint32 glyph) {
    if (glyph >= Advances.size()) Advances.resize(size_t(glyph) + 1, std::numeric_limits<double>::quiet_NaN());
    double& advance = Advances[glyph];
    if (std::isnan(advance)) {
      QPointF measured;
      Raw.advancesForGlyphIndexes(&glyph, &measured, 1);
      advance = measured.x();
    }
    return advance;
  }
};

// A text as one face shapes it: its glyphs (Font numbers a SharedFont) and the fonts of its
// runs in the order the layout gave them.
struct ShapedText {
  std::vector<Glyph> Glyphs;
  std::vector<int> Fonts;
  quint64 File = 0;  // the last file that took in its fonts and glyphs
  // The text each glyph stands for, found when a file first needs it (Known says which).
  std::vector<QString> GlyphTexts;
  std::vector<bool> Known;
  // When every glyph is of an embedded face, the runs of one font as every file draws
  // them: their codes do not depend on the file.
  struct Run {
    int Font = -1;
    double X = 0;      // twips from the text's start
    double Width = 0;  // glyph space
    std::string Codes;  // the string's bytes, escaped
  };
  bool Embedded = false;
  std::vector<Run> Runs;
};

// A page face as files draw it.
struct PdfFace {
  QFont Font;
  double Size = 0;  // twips high (the face is one pixel a twip)
  double Ascent = 0;
  double StrikeOut = 0;
  double LineWidth = 0;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
  QHash<QString, ShapedText> Texts;  // each text's glyphs, shaped once
  qsizetype SweepAt = 1024;          // the size at which texts no recent file drew are let go
};

struct PageFontKey {
  size_t operator()(const PageFont& f) const noexcept { return qHashMulti(0, f.Family, f.Size, f.Bold, f.Italic, f.Strike); }
};

// The faces and fonts of the thread's files while its application lives (its font engines
// go with it).
struct Shared {
  std::vector<std::unique_ptr<SharedFont>> Fonts;
  QHash<QString, int> FontOfFace;
  QHash<QRawFont, int> FontOfRaw;  // the same, without naming the face each time
  std::unordered_map<PageFont, PdfFace, PageFontKey> Faces;
};

thread_local Shared* tShared = nullptr;
std::atomic<quint64> gFiles{0};

void DropShared() {
  delete tShared;
  tShared = nullptr;
}

Shared& SharedState() {
  if (!tShared) {
    tShared = new Shared;
    // Another thread lets its own go when it ends (ReleasePdfWriterFaces).
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() == QThread::currentThread()) qAddPostRoutine(DropShared);
  }
  return *tShared;
}

// One font program of the file.
struct PdfFont {
  SharedFont* Program = nullptr;
  QByteArray Resource;               // "F1"
  // Each glyph used, and the text it stands for: in the order drawn, then by glyph when the
  // file ends (a list, for a map's nodes cost more than the rest of a glyph's handling).
  std::vector<std::pair<quint16, QString>> Drawn;
  std::vector<bool> InDrawn = std::vector<bool>(65536, false);  // the glyphs of Drawn, found at once
  QHash<quint16, int> Codes;         // outlined faces: each glyph's place in Outlined
  std::vector<quint16> Outlined;
};

}  // namespace pdffile

namespace {

// PdfOps written in place in a page's contents.
void PdfOps(pdffile::PdfBytes& out, std::initializer_list<double> values, const char* op) {
  const size_t opLength = std::strlen(op);
  char* const start = out.Room(qsizetype(values.size() * 19 + opLength + 1));
  char* at = start;
  for (double v : values) {
    at += PutPdfNumber(at, v);
    *at++ = ' ';
  }
  std::memcpy(at, op, opLength);
  at += opLength;
  *at++ = '\n';
  out.Used(at - start);
}

}  // namespace

using pdffile::Glyph;
using pdffile::PdfBytes;
using pdffile::PdfFace;
using pdffile::PdfFont;
using pdffile::ShapedText;
using pdffile::SharedFont;

struct PdfPageWriter::File {
  QIODevice* Out;       // none: the whole file stays in Pending
  QString Title;
  QDateTime Created;
  QByteArray Pending;   // written to Out after each page
  qint64 Written = 0;   // bytes already on Out
  std::vector<qint64> Offsets = std::vector<qint64>(kFirstFreeObject, 0);  // each object's position; [0] unused
  std::vector<int> PageObjects;
  std::vector<PdfFont> Fonts;
  std::vector<int> FontOfShared;  // each shared font's place in Fonts, -1 until drawn
  PdfFace* LastFace = nullptr;
  PageFont LastFont;
  QHash<qint64, std::pair<int, QByteArray>> Images;  // a picture's object and resource name
  PdfBytes Content;     // the page being drawn, kept for the next page's
  bool Failed = false;

  // What the page's graphics state holds, so that a repeated setting is left out.
  qint32 Fill = -1, Stroke = -1;
  double Width = -1;
  QByteArray TextFont;
  double TextSize = -1;
  bool Clipping = false;
  double Clip[4] = {0, 0, 0, 0};

  const quint64 Serial = ++pdffile::gFiles;

  File(QIODevice* out, const QString& title, const QDateTime& created) : Out(out), Title(title), Created(created) {}

  int NewObject() {
    Offsets.push_back(0);
    return static_cast<int>(Offsets.size()) - 1;
  }
  void BeginObject(int object) {
    Offsets[object] = Written + Pending.size();
    AppendNumber(object);
    Pending.append(" 0 obj\n");
  }
  void AppendNumber(qint64 n) {
    char digits[24];
    Pending.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  }
  // Texts, bytes and whole numbers appended as they come, with no text put together first.
  void Put(const char* text) { Pending.append(text); }
  void Put(const QByteArray& bytes) { Pending.append(bytes); }
  template <class Number>
    requires std::integral<Number>
  void Put(Number n) {
    AppendNumber(qint64(n));
  }
  template <class... Pieces>
  void ObjectOf(int object, const Pieces&... pieces) {
    BeginObject(object);
    (Put(pieces), ...);
    Pending.append("\nendobj\n");
  }
  void Object(int object, const QByteArray& body) {
    BeginObject(object);
    Pending.append(body);
    Pending.append("\nendobj\n");
  }
  void Stream(int object, const QByteArray& dictionary, const QByteArray& data) {
    BeginObject(object);
    Pending.append("<< ");
    Pending.append(dictionary);
    Pending.append(" /Length ");
    AppendNumber(data.size());
    Pending.append(" >>\nstream\n");
    Pending.append(data);
    Pending.append("\nendstream\nendobj\n");
  }
  bool Flush(QString* error) {
    if (!Out) return true;
    if (Out->write(Pending) != Pending.size()) {
      Failed = true;
      if (error) *error = QStringLiteral("The PDF could not be written: ") + Out->errorString();
      return false;
    }
    Written += Pending.size();
    Pending.resize(0);  // its room is kept for the next page and the end
    return true;
  }

  static int SharedFontOf(const QRawFont& raw);
  int FontOf(int shared) {
    const int index = size_t(shared) < FontOfShared.size() ? FontOfShared[size_t(shared)] : -1;
    return index >= 0 ? index : AddFont(shared);
  }
  int AddFont(int shared);
  PdfFace& FaceOf(const PageFont& font);
  ShapedText& Shaped(PdfFace& face, const QString& text);
  void ResetState() {
    Fill = Stroke = -1;
    Width = -1;
    TextFont.clear();
    TextSize = -1;
  }
  void Color(qint32 value, bool stroke);
  void LineWidth(double width);
  void ClipTo(const PageItem& item);
  void Text(const PageItem& item);
  void WriteOutlinedFont(PdfFont& font, int block, int object);
  void Picture(const PageDocument& document, const PageItem& item);
  void Draw(const PageDocument& document, const Page& page);
  void WriteFont(PdfFont& font, int object);
  void WriteEnd();
};

int PdfPageWriter::File::SharedFontOf(const QRawFont& raw) {
  pdffile::Shared& shared = pdffile::SharedState();
  const auto engine = shared.FontOfRaw.constFind(raw);
  if (engine != shared.FontOfRaw.constEnd()) return *engine;
  const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                      QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
  const auto known = shared.FontOfFace.constFind(key);
  if (known != shared.FontOfFace.constEnd()) {
    shared.FontOfRaw.insert(raw, *known);
    return *known;
  }
  auto font = std::make_unique<SharedFont>();
  font->Raw = raw;
  font->Raw.setPixelSize(kGlyphSpace);
  font->Embedded = !raw.fontTable("glyf").isEmpty() && !raw.fontTable("loca").isEmpty();
  shared.Fonts.push_back(std::move(font));
  const int index = static_cast<int>(shared.Fonts.size()) - 1;
  shared.FontOfFace.insert(key, index);
  shared.FontOfRaw.insert(raw, index);
  return index;
}

int PdfPageWriter::File::AddFont(int shared) {
  if (size_t(shared) >= FontOfShared.size()) FontOfShared.resize(size_t(shared) + 1, -1);
  int& index = FontOfShared[size_t(shared)];
  if (index >= 0) return index;
  PdfFont font;
  font.Program = pdffile::SharedState().Fonts[size_t(shared)].get();
  font.Resource = "F" + QByteArray::number(Fonts.size() + 1);
  Fonts.push_back(std::move(font));
  index = static_cast<int>(Fonts.size()) - 1;
  return index;
}

PdfFace& PdfPageWriter::File::FaceOf(const PageFont& font) {
  if (LastFace && LastFont == font) return *LastFace;
  auto& faces = pdffile::SharedState().Faces;
  auto found = faces.find(font);
  if (found == faces.end()) {
    PdfFace face;
    face.Font = TwipsFont(font);
    const QFontMetricsF metrics(face.Font);
    face.Size = face.Font.pixelSize();
    face.Ascent = metrics.ascent();  // as the page measures put it, without their cache of one thread
    face.StrikeOut = metrics.strikeOutPos();
    face.LineWidth = metrics.lineWidth();
    const QRawFont raw = QRawFont::fromFont(face.Font);
    face.SyntheticBold = font.Bold && raw.weight() < QFont::DemiBold;
    face.SyntheticItalic = font.Italic && raw.style() == QFont::StyleNormal;
    found = faces.emplace(font, std::move(face)).first;
  }
  LastFace = &found->second;
  LastFont = font;
  return found->second;
}

namespace {

// The glyph's codes as bytes of a PDF string, as they stand: only the string's own marks are
// escaped.
template <class Out>
void PutStringByte(Out& out, char b) {
  if (b == '(' || b == ')' || b == '\\' || b == '\r') {
    out.append('\\');
    out.append(b == '\r' ? 'r' : b);
  } else {
    out.append(b);
  }
}

// Glyphs of one font with embedded outlines: each is its two-byte id.
std::string EmbeddedCodes(const std::vector<Glyph>& glyphs, size_t start, size_t end) {
  std::string codes;
  struct Sink {
    std::string& S;
    void append(char c) { S.push_back(c); }
  } sink{codes};
  for (size_t i = start; i < end; ++i) {
    PutStringByte(sink, char(glyphs[i].Id >> 8));
    PutStringByte(sink, char(glyphs[i].Id & 0xff));
  }
  return codes;
}

}  // namespace

ShapedText& PdfPageWriter::File::Shaped(PdfFace& face, const QString& text) {
  const auto known = face.Texts.find(text);
  if (known != face.Texts.end()) return *known;
  // Bounded: a run of unique texts (every player's name) does not grow it without end. The
  // texts the last two files drew stay (a run's files mostly draw the same ones), so that the
  // table stays small enough to be found in quickly; a file that alone draws more than the
  // bound starts it again.
  constexpr qsizetype kMostTexts = 4096;
  constexpr qsizetype kFirstSweep = 1024;
  if (face.Texts.size() >= face.SweepAt) {
    face.Texts.removeIf([this](QHash<QString, ShapedText>::iterator t) { return t.value().File + 1 < Serial; });
    if (face.Texts.size() >= kMostTexts) face.Texts.clear();
    face.SweepAt = std::max(kFirstSweep, 2 * face.Texts.size());
  }
  // Shaped as the screen shapes it: the same glyphs (ligatures included), each from the
  // face the desktop draws its character with.
  QTextLayout layout(text, face.Font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const int f = SharedFontOf(run.rawFont());
    shaped.Fonts.push_back(f);
    SharedFont& font = *pdffile::SharedState().Fonts[size_t(f)];
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < ids.size(); ++i) {
      shaped.Glyphs.push_back({f, static_cast<quint16>(ids[i]), font.Advance(ids[i]), positions.value(i).x()});
    }
  }
  // The runs of other faces come after the face's own: in the order they are seen.
  std::stable_sort(shaped.Glyphs.begin(), shaped.Glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.X < b.X; });
  const std::vector<Glyph>& glyphs = shaped.Glyphs;
  shaped.GlyphTexts.resize(glyphs.size());
  shaped.Known.resize(glyphs.size(), false);
  shaped.Embedded = std::all_of(glyphs.begin(), glyphs.end(),
                                [](const Glyph& g) { return pdffile::SharedState().Fonts[size_t(g.Font)]->Embedded; });
  for (size_t start = 0; shaped.Embedded && start < glyphs.size();) {
    size_t end = start + 1;
    while (end < glyphs.size() && glyphs[end].Font == glyphs[start].Font) ++end;
    ShapedText::Run run;
    run.Font = glyphs[start].Font;
    run.X = glyphs[start].X;
    for (size_t i = start; i < end; ++i) run.Width += glyphs[i].Advance;
    run.Codes = EmbeddedCodes(glyphs, start, end);
    shaped.Runs.push_back(std::move(run));
    start = end;
  }
  return *face.Texts.insert(text, std::move(shaped));
}

void PdfPageWriter::File::Color(qint32 value, bool stroke) {
  qint32& current = stroke ? Stroke : Fill;
  const qint32 rgb = value & 0xffffff;
  if (current == rgb) return;
  current = rgb;
  const QColor c = ColorOfValue(rgb);
  PdfOps(Content, {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0}, stroke ? "RG" : "rg");
}

void PdfPageWriter::File::LineWidth(double width) {
  if (Width == width) return;
  Width = width;
  PdfOps(Content, {width}, "w");
}

void PdfPageWriter::File::ClipTo(const PageItem& item) {
  const bool clipped = item.Kind == PageItemKind::Text && item.Clipped;
  const double box[4] = {std::min(item.ClipX, item.ClipX2), std::min(item.ClipY, item.ClipY2),
                         std::fabs(item.ClipX2 - item.ClipX), std::fabs(item.ClipY2 - item.ClipY)};
  // The lines of one text box share their clip.
  if (Clipping && clipped && std::equal(box, box + 4, Clip)) return;
  if (Clipping) {
    Content.append("Q\n");
    Clipping = false;
    ResetState();
  }
  if (!clipped) return;
  Content.append("q ");
  PdfOps(Content, {box[0], box[1], box[2], box[3]}, "re W n");
  std::copy(box, box + 4, Clip);
  Clipping = true;
}

void PdfPageWriter::File::Text(const PageItem& item) {
  PdfFace& face = FaceOf(item.Font);
  ShapedText& shaped = Shaped(face, item.Text);
  const std::vector<Glyph>& glyphs = shaped.Glyphs;
  // The file numbers its fonts, and learns the text of each glyph, as its texts first draw them.
  if (shaped.File != Serial) {
    shaped.File = Serial;
    for (const int f : shaped.Fonts) FontOf(f);
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const Glyph& g = glyphs[i];
      PdfFont& font = Fonts[size_t(FontOf(g.Font))];
      if (font.InDrawn[g.Id]) continue;
      if (!shaped.Known[i]) {
        shaped.GlyphTexts[i] = TextOfGlyph(font.Program->Raw, g.Id, item.Text);
        shaped.Known[i] = true;
      }
      font.Drawn.emplace_back(g.Id, shaped.GlyphTexts[i]);
      font.InDrawn[g.Id] = true;
    }
  }
  Color(item.Color, false);
  if (face.SyntheticBold) {
    // A bold the face lacks: its outlines are stroked as well as filled.
    Color(item.Color, true);
    LineWidth(face.Size / 30);
  }
  const double baseline = item.Y + face.Ascent;
  const double scale = face.Size / kGlyphSpace;
  double right = item.X;
  bool inText = false;
  // One run: its font (the resource named), where it starts, and its codes.
  const auto run = [&](const QByteArray& resource, double x, double width, const auto& putCodes) {
    if (!inText) Content.append(face.SyntheticBold ? "BT 2 Tr\n" : "BT\n");
    inText = true;
    if (TextFont != resource || TextSize != face.Size) {
      Content.append('/');
      Content.append(resource);
      Content.append(' ');
      PdfOps(Content, {face.Size}, "Tf");
      TextFont = resource;
      TextSize = face.Size;
    }
    // The face's y axis points up; the page's down. A slanted face the desktop lacks leans.
    Content.append(face.SyntheticItalic ? "1 0 0.2 -1 " : "1 0 0 -1 ");
    PdfOps(Content, {x, baseline}, "Tm");
    Content.append('(');
    putCodes();
    Content.append(") Tj\n");
    right = std::max(right, x + width * scale);
  };
  if (shaped.Embedded) {
    for (const ShapedText::Run& r : shaped.Runs) {
      run(Fonts[size_t(FontOf(r.Font))].Resource, item.X + r.X, r.Width, [&] { Content.append(r.Codes); });
    }
  } else {
    const auto code = [](PdfFont& font, quint16 id) {
      const auto known = font.Codes.constFind(id);
      if (known != font.Codes.constEnd()) return *known;
      font.Outlined.push_back(id);
      return *font.Codes.insert(id, static_cast<int>(font.Outlined.size()) - 1);
    };
    for (size_t start = 0; start < glyphs.size();) {
      const int f = glyphs[start].Font;
      PdfFont& font = Fonts[size_t(FontOf(f))];
      const int block = font.Program->Embedded ? 0 : code(font, glyphs[start].Id) / 255;
      size_t end = start + 1;
      while (end < glyphs.size() && glyphs[end].Font == f &&
             (font.Program->Embedded || code(font, glyphs[end].Id) / 255 == block)) {
        ++end;
      }
      double runWidth = 0;
      for (size_t i = start; i < end; ++i) runWidth += glyphs[i].Advance;
      const QByteArray resource = font.Program->Embedded ? font.Resource : font.Resource + '_' + QByteArray::number(block);
      run(resource, item.X + glyphs[start].X, runWidth, [&] {
        for (size_t i = start; i < end; ++i) {
          if (font.Program->Embedded) {
            PutStringByte(Content, char(glyphs[i].Id >> 8));
            PutStringByte(Content, char(glyphs[i].Id & 0xff));
          } else {
            PutStringByte(Content, char(code(font, glyphs[i].Id) % 255 + 1));
          }
        }
      });
      start = end;
    }
  }
  if (inText) Content.append(face.SyntheticBold ? "0 Tr ET\n" : "ET\n");
  if (item.Font.Strike && right > item.X) {
    PdfOps(Content, {item.X, baseline - face.StrikeOut - face.LineWidth / 2, right - item.X, face.LineWidth}, "re f");
  }
}

void PdfPageWriter::File::Picture(const PageDocument& document, const PageItem& item) {
  if (item.Picture < 0 || item.Picture >= document.Pictures.size()) return;
  const QImage& image = document.Pictures[item.Picture];
  if (image.isNull()) return;
  auto known = Images.find(image.cacheKey());
  if (known == Images.end()) {
    // Each picture is stored once, however many pages show it.
    const bool alpha = image.hasAlphaChannel();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    const QByteArray size = " /Width " + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height()) +
                            " /BitsPerComponent 8 /Filter /FlateDecode";
    QByteArray mask;
    if (alpha) {
      const QImage a = image.convertToFormat(QImage::Format_Alpha8);
      QByteArray alphas;
      for (int y = 0; y < a.height(); ++y) alphas.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
      const int maskObject = NewObject();
      Stream(maskObject, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, PdfCompressed(alphas));
      mask = " /SMask " + QByteArray::number(maskObject) + " 0 R";
    }
    const int object = NewObject();
    Stream(object, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /Interpolate true" + size + mask,
           PdfCompressed(pixels));
    known = Images.insert(image.cacheKey(), {object, "Im" + QByteArray::number(Images.size() + 1)});
  }
  const double x = std::min(item.X, item.X2), y2 = std::max(item.Y, item.Y2);
  Content.append("q ");
  PdfOps(Content, {std::fabs(item.X2 - item.X), 0, 0, -std::fabs(item.Y2 - item.Y), x, y2}, "cm");
  Content.append('/' + known->second + " Do Q\n");
}

void PdfPageWriter::File::Draw(const PageDocument& document, const Page& page) {
  Content.clear();
  ResetState();
  Clipping = false;
  // Twips from the paper's top-left corner, as the page's items are placed.
  PdfOps(Content, {1.0 / kTwipsPerPoint, 0, 0, -1.0 / kTwipsPerPoint, 0, page.Height / kTwipsPerPoint}, "cm");
  Content.append("2 J 0 j\n");
  for (const PageItem& item : page.Items) {
    ClipTo(item);
    switch (item.Kind) {
      case PageItemKind::Text:
        if (!item.Text.isEmpty()) Text(item);
        break;
      case PageItemKind::Rectangle: {
        const double x = std::min(item.X, item.X2), y = std::min(item.Y, item.Y2);
        const double w = std::fabs(item.X2 - item.X), h = std::fabs(item.Y2 - item.Y);
        if (item.Filled) {
          Color(item.FillColor, false);
          PdfOps(Content, {x, y, w, h}, "re f");
        }
        if (item.PenWidth > 0) {
          Color(item.Color, true);
          LineWidth(item.PenWidth);
          PdfOps(Content, {x, y, w, h}, "re S");
        }
        break;
      }
      case PageItemKind::Line:
        if (item.PenWidth <= 0) break;
        Color(item.Color, true);
        LineWidth(item.PenWidth);
        PdfOps(Content, {item.X, item.Y}, "m");
        PdfOps(Content, {item.X2, item.Y2}, "l S");
        break;
      case PageItemKind::Picture: Picture(document, item); break;
    }
  }
  if (Clipping) Content.append("Q\n");

  const int contents = NewObject();
  Stream(contents, "/Filter /FlateDecode", PdfCompressed(Content.data(), Content.size()));
  const int object = NewObject();
  QByteArray dictionary = "<< /Type /Page /Parent " + QByteArray::number(kPagesObject) + " 0 R /MediaBox [0 0 ";
  PdfNumber(dictionary, page.Width / kTwipsPerPoint);
  dictionary.append(' ');
  PdfNumber(dictionary, page.Height / kTwipsPerPoint);
  dictionary.append("] /Resources " + QByteArray::number(kResourcesObject) + " 0 R /Contents " +
                    QByteArray::number(contents) + " 0 R >>");
  Object(object, dictionary);
  PageObjects.push_back(object);
}

void PdfPageWriter::File::WriteFont(PdfFont& font, int object) {
  SharedFont& program = *font.Program;
  if (program.DescriptorName.isEmpty()) {
    QByteArray name = (program.Raw.familyName() + program.Raw.styleName()).toLatin1();
    name.removeIf([](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    program.DescriptorName = '+' + name;
    const QByteArray post = program.Table("post");
    const double italicAngle = post.size() >= 8 ? qFromBigEndian<qint32>(post.constData() + 4) / 65536.0 : 0;
    const QByteArray& head = program.Table("head");
    const double unit = kGlyphSpace / std::max(1.0, double(program.Raw.unitsPerEm()));
    QByteArray measures = " /Flags 4 /FontBBox [";
    for (int i = 0; i < 4; ++i) {
      PdfNumber(measures, head.size() >= 44 ? qFromBigEndian<qint16>(head.constData() + 36 + 2 * i) * unit : 0);
      measures.append(i < 3 ? " " : "]");
    }
    measures.append(" /Ascent ");
    PdfNumber(measures, program.Raw.ascent());
    measures.append(" /Descent ");
    PdfNumber(measures, -program.Raw.descent());
    measures.append(" /CapHeight ");
    PdfNumber(measures, program.Raw.capHeight());
    measures.append(" /ItalicAngle ");
    PdfNumber(measures, italicAngle);
    measures.append(" /StemV 80");
    program.DescriptorMeasures = measures;
  }
  // A subset's name starts with six capitals of its own.
  QByteArray name = "BKAAAA";
  for (int n = object, i = 5; n > 0 && i >= 0; n /= 26, --i) name[i] = char('A' + n % 26);
  name.append(program.DescriptorName);

  const int cidFont = NewObject(), descriptor = NewObject(), unicode = NewObject();
  // The font program, its widths and its text map follow from the glyphs drawn and their texts.
  auto subset = std::find_if(program.Subsets.begin(), program.Subsets.end(),
                             [&font](const SharedFont::Subset& s) { return s.Drawn == font.Drawn; });
  if (subset == program.Subsets.end()) {
    // A few are kept: each holds a compressed font program.
    constexpr size_t kMostSubsets = 8;
    if (program.Subsets.size() >= kMostSubsets) program.Subsets.erase(program.Subsets.begin());
    SharedFont::Subset made;
    made.Drawn = font.Drawn;
    std::vector<quint16> glyphs;
    for (const auto& [id, text] : font.Drawn) glyphs.push_back(id);
    made.Widths = "[";
    for (size_t i = 0; i < glyphs.size();) {
      made.Widths.append(QByteArray::number(glyphs[i]) + " [");
      size_t j = i;
      do {
        PdfNumber(made.Widths, program.Advance(glyphs[j]));
        made.Widths.append(' ');
        ++j;
      } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
      made.Widths.append("] ");
      i = j;
    }
    made.Widths.append(']');

    std::vector<QByteArray> mapped;
    for (const auto& [id, text] : font.Drawn) {
      if (text.isEmpty()) continue;
      QByteArray code;
      PdfHex4(code, id);
      mapped.push_back(PdfTextMapEntry(code, text));
    }
    made.TextMap = PdfCompressed(PdfTextMap("<0000> <FFFF>", mapped));

    const QByteArray bytes = TrueTypeSubset([&program](const char* tag) { return program.Table(tag); }, glyphs);
    made.Size = bytes.size();
    if (!bytes.isEmpty()) made.Compressed = PdfCompressed(bytes);
    program.Subsets.push_back(std::move(made));
    subset = program.Subsets.end() - 1;
  }
  int file = 0;
  if (subset->Size > 0) {
    file = NewObject();
    BeginObject(file);
    Put("<< /Filter /FlateDecode /Length1 ");
    Put(subset->Size);
    Put(" /Length ");
    Put(subset->Compressed.size());
    Put(" >>\nstream\n");
    Put(subset->Compressed);
    Put("\nendstream\nendobj\n");
  }

  ObjectOf(object, "<< /Type /Font /Subtype /Type0 /BaseFont /", name, " /Encoding /Identity-H /DescendantFonts [",
           cidFont, " 0 R] /ToUnicode ", unicode, " 0 R >>");
  ObjectOf(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /", name,
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ", descriptor,
           " 0 R /DW 0 /W ", subset->Widths, " /CIDToGIDMap /Identity >>");
  if (file > 0) {
    ObjectOf(descriptor, "<< /Type /FontDescriptor /FontName /", name, program.DescriptorMeasures, " /FontFile2 ", file,
             " 0 R >>");
  } else {
    ObjectOf(descriptor, "<< /Type /FontDescriptor /FontName /", name, program.DescriptorMeasures, " >>");
  }
  Stream(unicode, "/Filter /FlateDecode", subset->TextMap);
}

void PdfPageWriter::File::WriteOutlinedFont(PdfFont& font, int block, int object) {
  const size_t first = size_t(block) * 255;
  const size_t count = std::min<size_t>(255, font.Outlined.size() - first);
  QByteArray procs, names, widths;
  std::vector<QByteArray> mapped;
  QRectF bounds(0, -font.Program->Raw.ascent(), 1, font.Program->Raw.ascent() + font.Program->Raw.descent());
  for (size_t k = 0; k < count; ++k) {
    quint32 id = font.Outlined[first + k];
    QPointF advance;
    font.Program->Raw.advancesForGlyphIndexes(&id, &advance, 1);
    // The glyph's outline in the face's units, its y axis up.
    QByteArray glyph;
    PdfOps(glyph, {advance.x(), 0}, "d0");
    const QPainterPath path = font.Program->Raw.pathForGlyph(id);
    bounds |= path.boundingRect();
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isMoveTo()) {
        PdfOps(glyph, {e.x, -e.y}, "m");
      } else if (e.isLineTo()) {
        PdfOps(glyph, {e.x, -e.y}, "l");
      } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
        const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
        PdfOps(glyph, {e.x, -e.y, c2.x, -c2.y, end.x, -end.y}, "c");
        i += 2;
      }
    }
    if (path.elementCount() > 0) glyph.append("f\n");
    const int proc = NewObject();
    Stream(proc, "/Filter /FlateDecode", PdfCompressed(glyph));
    const QByteArray name = "/g" + QByteArray::number(qulonglong(k + 1));
    procs.append(' ' + name + ' ' + QByteArray::number(proc) + " 0 R");
    names.append(' ' + name);
    PdfNumber(widths, advance.x());
    widths.append(' ');
    const auto text = std::lower_bound(font.Drawn.begin(), font.Drawn.end(), quint16(id),
                                       [](const auto& drawn, quint16 glyph) { return drawn.first < glyph; });
    if (text == font.Drawn.end() || text->first != id || text->second.isEmpty()) continue;
    const QByteArray code = QByteArray::number(qulonglong(k + 1), 16).toUpper().rightJustified(2, '0');
    mapped.push_back(PdfTextMapEntry(code, text->second));
  }
  const int unicode = NewObject();
  Stream(unicode, "/Filter /FlateDecode", PdfCompressed(PdfTextMap("<00> <FF>", mapped)));
  // The glyphs' box, the face's height at the least, so that readers set its lines apart.
  QByteArray box = "[";
  for (const double v : {bounds.left(), -bounds.bottom(), bounds.right(), -bounds.top()}) {
    PdfNumber(box, v);
    box.append(' ');
  }
  box.append(']');
  Object(object, "<< /Type /Font /Subtype /Type3 /FontBBox " + box + " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<" +
                     procs + " >> /Encoding << /Type /Encoding /Differences [1" + names + "] >> /FirstChar 1 /LastChar " +
                     QByteArray::number(qulonglong(count)) + " /Widths [" + widths + "] /ToUnicode " +
                     QByteArray::number(unicode) + " 0 R /Resources << >> >>");
}

void PdfPageWriter::File::WriteEnd() {
  QByteArray fonts;
  for (PdfFont& font : Fonts) {
    std::sort(font.Drawn.begin(), font.Drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (font.Program->Embedded) {
      const int object = NewObject();
      WriteFont(font, object);
      fonts.append(" /");
      fonts.append(font.Resource);
      fonts.append(' ');
      fonts.append(QByteArray::number(object));
      fonts.append(" 0 R");
      continue;
    }
    for (int block = 0; size_t(block) * 255 < font.Outlined.size(); ++block) {
      const int object = NewObject();
      WriteOutlinedFont(font, block, object);
      fonts.append(" /" + font.Resource + '_' + QByteArray::number(block) + ' ' + QByteArray::number(object) + " 0 R");
    }
  }
  QByteArray images;
  for (auto i = Images.cbegin(); i != Images.cend(); ++i) {
    images.append(" /" + i->second + ' ' + QByteArray::number(i->first) + " 0 R");
  }
  ObjectOf(kResourcesObject, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<", fonts, " >> /XObject <<", images,
           " >> >>");
  BeginObject(kPagesObject);
  Put("<< /Type /Pages /Kids [");
  for (int page : PageObjects) {
    Put(page);
    Put(" 0 R ");
  }
  Put("] /Count ");
  Put(PageObjects.size());
  Put(" >>\nendobj\n");
  ObjectOf(kCatalogObject, "<< /Type /Catalog /Pages ", kPagesObject, " 0 R >>");
  const QByteArray maker = "(Brackora Pro 2013)";
  Object(kInfoObject, "<< /Title " + PdfTextString(Title) + " /Creator " + maker + " /Producer " + maker +
                          " /CreationDate (D:" +
                          (Created.isValid() ? Created : QDateTime::currentDateTime())
                              .toUTC()
                              .toString(QStringLiteral("yyyyMMddHHmmss"))
                              .toLatin1() +
                          "Z) >>");
  const qint64 xref = Written + Pending.size();
  Pending.append("xref\n0 " + QByteArray::number(qulonglong(Offsets.size())) + "\n0000000000 65535 f \n");
  for (size_t i = 1; i < Offsets.size(); ++i) {
    char digits[24];
    const qsizetype length = std::to_chars(digits, digits + sizeof digits, Offsets[i]).ptr - digits;
    if (length < 10) Pending.append("0000000000", 10 - length);
    Pending.append(digits, length);
    Pending.append(" 00000 n \n");
  }
  Pending.append("trailer\n<< /Size " + QByteArray::number(qulonglong(Offsets.size())) + " /Root " +
                 QByteArray::number(kCatalogObject) + " 0 R /Info " + QByteArray::number(kInfoObject) +
                 " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

PdfPageWriter::PdfPageWriter(QIODevice& out, const QString& title, const QDateTime& created)
    : PdfPageWriter(&out, title, created) {}

PdfPageWriter::PdfPageWriter(const QString& title, const QDateTime& created) : PdfPageWriter(nullptr, title, created) {}

PdfPageWriter::PdfPageWriter(QIODevice* out, const QString& title, const QDateTime& created)
    : file_(std::make_unique<File>(out, title, created)) {
  // A printed sheet's page and its fonts fit: the buffer does not grow a step at a time.
  file_->Pending.reserve(64 * 1024);
  file_->Pending.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfPageWriter::~PdfPageWriter() = default;

bool PdfPageWriter::Add(const PageDocument& document, int page, QString* error) {
  if (file_->Failed) return false;
  if (page < 0 || page >= document.Pages.size()) {
    if (error) *error = QStringLiteral("The PDF writer could not add a page.");
    return false;
  }
  file_->Draw(document, document.Pages[page]);
  return file_->Flush(error);
}

bool PdfPageWriter::Finish(QString* error) {
  if (file_->Failed) return false;
  if (file_->PageObjects.empty()) {
    file_->Failed = true;
    if (error) *error = QStringLiteral("The document has no pages.");
    return false;
  }
  file_->WriteEnd();
  const bool written = file_->Flush(error);
  file_->Failed = true;  // finished: nothing more is added
  return written;
}

void ReleasePdfWriterFaces() { pdffile::DropShared(); }

QByteArray PdfPageWriter::TakeBytes() {
  if (file_->Out) return QByteArray();
  return std::exchange(file_->Pending, QByteArray());
}

namespace {

bool WriteAllPages(const PageDocument& document, PdfPageWriter& writer, QString* error) {
  if (document.Pages.isEmpty()) {
    if (error) *error = QStringLiteral("The document has no pages.");
    return false;
  }
  for (int i = 0; i < document.Pages.size(); ++i) {
    if (!writer.Add(document, i, error)) return false;
  }
  return writer.Finish(error);
}

}  // namespace

bool WritePdf(const PageDocument& document, QIODevice& out, QString* error) {
  PdfPageWriter writer(out, document.Name, document.Created);
  return WriteAllPages(document, writer, error);
}

bool WritePdf(const PageDocument& document, QByteArray& bytes, QString* error) {
  PdfPageWriter writer(document.Name, document.Created);
  if (!WriteAllPages(document, writer, error)) return false;
  bytes = writer.TakeBytes();
  return true;
}

}  // namespace platform
