// The program's PDF of a page document, read back by the poppler tools: the same text,
// pages and look as the same pages painted by Qt's own PDF engine, pictures and fonts
// stored once, and write failures reported.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

#include "platform/pagedoc.h"
#include "platform/truetype.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using platform::Page;
using platform::PageDocument;
using platform::PageFont;
using platform::PageItem;
using platform::PageItemKind;

PageItem PdfTextItem(double x, double y, const QString& text, const PageFont& font, qint32 color = 0) {
  PageItem item;
  item.Kind = PageItemKind::Text;
  item.X = x;
  item.Y = y;
  item.Text = text;
  item.Font = font;
  item.Color = color;
  return item;
}

PageItem PdfShapeItem(PageItemKind kind, double x, double y, double x2, double y2) {
  PageItem item;
  item.Kind = kind;
  item.X = x;
  item.Y = y;
  item.X2 = x2;
  item.Y2 = y2;
  return item;
}

PageFont PdfTestFace(const QString& family, double size, bool bold = false, bool italic = false, bool strike = false) {
  PageFont f;
  f.Family = platform::ResolvedFamily(family);
  f.Size = size;
  f.Bold = bold;
  f.Italic = italic;
  f.Strike = strike;
  return f;
}

// An installed family of CFF outlines, or "".
QString OutlinedFamily() {
  for (const char* family : {"C059", "Nimbus Roman", "P052", "Nimbus Sans"}) {
    const QRawFont raw = QRawFont::fromFont(QFont(QString::fromLatin1(family)));
    if (raw.familyName() == QLatin1String(family) && raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty()) {
      return raw.familyName();
    }
  }
  return QString();
}

// Three pages with every kind of item: texts in three faces (a ligature, glyphs numbered as
// a string's marks, Windows-1252 signs, a sign the face lacks), a clipped text box, lines, boxes, and one picture on two
// pages; the second page turned.
PageDocument PdfSample() {
  PageDocument d;
  d.Name = QStringLiteral("Sample — Picks");
  QImage logo(24, 12, QImage::Format_ARGB32);
  logo.fill(QColor(0, 160, 0));
  for (int x = 0; x < 12; ++x) logo.setPixelColor(x, 0, QColor(0, 0, 255, 128));
  d.Pictures << logo;
  const PageFont body = PdfTestFace(QStringLiteral("Arial"), 10);
  Page first;
  first.Items << PdfTextItem(1440, 1440, QStringLiteral("Quarterfinals and Semifinals: EFy*"), PdfTestFace(QStringLiteral("DejaVu Sans"), 10))
              << PdfTextItem(1440, 1800, QStringLiteral("Bold heading"), PdfTestFace(QStringLiteral("Arial"), 14, true), 0x0000ff)
              << PdfTextItem(1440, 2300, QStringLiteral("Italic note"), PdfTestFace(QStringLiteral("Verdana"), 9, false, true))
              << PdfTextItem(1440, 2700, QStringLiteral("Struck out"), PdfTestFace(QStringLiteral("Arial"), 10, false, false, true));
  PageItem clipped = PdfTextItem(1440, 3200, QStringLiteral("A text longer than its narrow box"), body);
  clipped.Clipped = true;
  clipped.ClipX = 1440;
  clipped.ClipY = 3200;
  clipped.ClipX2 = 2600;
  clipped.ClipY2 = 3500;
  first.Items << clipped;
  PageItem fill = PdfShapeItem(PageItemKind::Rectangle, 1440, 4000, 4320, 5440);
  fill.Filled = true;
  fill.FillColor = 0x0000ff;  // red
  first.Items << fill;
  PageItem border = PdfShapeItem(PageItemKind::Rectangle, 5000, 4000, 7880, 5440);
  border.PenWidth = 120;
  border.Color = 0xff0000;  // blue
  first.Items << border;
  PageItem line = PdfShapeItem(PageItemKind::Line, 1440, 6000, 10800, 6000);
  line.PenWidth = 15;
  first.Items << line;
  PageItem picture = PdfShapeItem(PageItemKind::Picture, 1440, 7000, 1440 + 24 * 60, 7000 + 12 * 60);
  picture.Picture = 0;
  first.Items << picture;
  d.Pages << first;

  Page turned;
  turned.Width = platform::kLetterHeight;
  turned.Height = platform::kLetterWidth;
  turned.Landscape = true;
  turned.Items << PdfTextItem(1440, 1440, QStringLiteral("Page two: € “quoted” café… ✓"), body) << picture;
  d.Pages << turned;

  Page third;
  third.Items << PdfTextItem(1440, 1440, QStringLiteral("Standings, 1,000 players"), PdfTestFace(QStringLiteral("Tahoma"), 8));
  // A face whose outlines are not TrueType, where the desktop has one.
  const QString outlined = OutlinedFamily();
  if (!outlined.isEmpty()) {
    PageFont face;
    face.Family = outlined;
    face.Size = 30;
    third.Items << PdfTextItem(1440, 3000, QStringLiteral("Outlined (Roman) \\ face"), face, 0x008000);
    // More glyphs than one of the file's own fonts holds (255).
    face.Size = 6;
    for (char16_t first = 0x21; first < 0x17f; first += 60) {
      QString line;
      for (char16_t c = first; c < first + 60 && c < 0x17f; ++c) {
        if (c < 0x7f || c > 0xa0) line += QChar(c);
      }
      third.Items << PdfTextItem(1440, 4000 + (first - 0x21) * 4, line, face);
    }
  }
  d.Pages << third;
  return d;
}

// The same pages through Qt's PDF engine, as they were written before.
QByteArray QtEnginePdf(const PageDocument& d) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  QPdfWriter writer(&out);
  writer.setResolution(static_cast<int>(platform::kTwipsPerInch));
  QPainter painter;
  for (int i = 0; i < d.Pages.size(); ++i) {
    writer.setPageLayout(platform::PageLayoutOf(d.Pages[i]));
    if (i == 0) {
      painter.begin(&writer);
    } else {
      writer.newPage();
    }
    platform::ReplayPage(painter, d, i);
  }
  painter.end();
  return out.data();
}

QByteArray OurPdf(const PageDocument& d) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  QString error;
  EXPECT_TRUE(platform::WritePdf(d, out, &error)) << error.toStdString();
  return out.data();
}

QString RunPoppler(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's size line from pdfinfo.
QStringList PdfPageSizes(const QString& pdf, int pages) {
  QStringList sizes;
  for (const QString& line : RunPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                              QString::number(pages), pdf})
                                 .split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size:"))) sizes << line.simplified();
  }
  return sizes;
}

// Every page rendered at 50 dots to the inch.
QList<QImage> PdfRendered(const QString& pdf, int pages, const QString& stem) {
  RunPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, stem});
  QList<QImage> images;
  for (int page = 1; page <= pages; ++page) {
    images << QImage(stem + QStringLiteral("-%1.png").arg(page)).convertToFormat(QImage::Format_RGB32);
  }
  return images;
}

// Each page's text by pdftotext (which ends every page with a form feed).
QStringList PdfTexts(const QString& pdf, const QStringList& mode = {}) {
  QStringList pages = RunPoppler(QStringLiteral("pdftotext"), mode + QStringList{pdf, QStringLiteral("-")}).split(u'\f');
  pages.removeLast();
  return pages;
}

// Pixels that differ clearly (more than a quarter of the range in a channel).
int PdfPixelsApart(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 || std::abs(qBlue(p) - qBlue(q)) > 64) {
        ++different;
      }
    }
  }
  return different;
}

TEST(PdfWriterTest, ItsPagesReadAndLookAsQtsEnginePaintsThem) {
  testsupport::TempDir dir;
  const PageDocument d = PdfSample();
  const QString ours = dir.file(QStringLiteral("ours.pdf"));
  const QString qts = dir.file(QStringLiteral("qt.pdf"));
  testsupport::WriteBytes(ours, OurPdf(d));
  testsupport::WriteBytes(qts, QtEnginePdf(d));

  EXPECT_EQ(PdfPageSizes(ours, 3), PdfPageSizes(qts, 3));
  EXPECT_TRUE(PdfPageSizes(ours, 3).value(1).contains(QLatin1String("792 x 612"))) << PdfPageSizes(ours, 3).join(u'|').toStdString();
  for (const QStringList& mode : {QStringList{}, QStringList{QStringLiteral("-layout")}}) {
    QStringList texts = PdfTexts(ours, mode);
    QStringList expected = PdfTexts(qts, mode);
    ASSERT_EQ(texts.size(), 3);
    ASSERT_EQ(expected.size(), 3);
    // A reader sets the lines of an outlined face apart by its own guess of their height:
    // the same text, perhaps other blank lines.
    if (!OutlinedFamily().isEmpty()) {
      texts[2] = texts[2].simplified();
      expected[2] = expected[2].simplified();
    }
    EXPECT_EQ(texts, expected);
  }
  const QList<QImage> mine = PdfRendered(ours, 3, dir.file(QStringLiteral("ours")));
  const QList<QImage> theirs = PdfRendered(qts, 3, dir.file(QStringLiteral("qt")));
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    ASSERT_FALSE(mine[page].isNull());
    // The outlined face's glyphs are filled as paths by the reader, not by its font
    // rasterizer: the same shapes, a shade heavier.
    const int share = page == 2 && !OutlinedFamily().isEmpty() ? 100 : 500;
    EXPECT_LT(PdfPixelsApart(mine[page], theirs[page]), mine[page].width() * mine[page].height() / share);
  }
  const QStringList texts = PdfTexts(ours);
  EXPECT_TRUE(texts.value(0).contains(QStringLiteral("Quarterﬁnals and Semiﬁnals: EFy*"))) << texts.value(0).toStdString();
  EXPECT_TRUE(texts.value(1).contains(QStringLiteral("€ “quoted” café… ✓"))) << texts.value(1).toStdString();
  if (OutlinedFamily().isEmpty()) {
    std::printf("No face of CFF outlines is installed: their text is not tried.\n");
  } else {
    EXPECT_TRUE(texts.value(2).contains(QStringLiteral("Outlined (Roman) \\ face"))) << texts.value(2).toStdString();
  }

  // What the items draw is where they were put (50 dots to the inch: a twip is 1/28.8 dot).
  const QImage& page = mine[0];
  const auto near = [&page](int x, int y, QColor expected) {
    const QColor c = page.pixelColor(x, y);
    return std::abs(c.red() - expected.red()) + std::abs(c.green() - expected.green()) +
               std::abs(c.blue() - expected.blue()) < 12;
  };
  EXPECT_TRUE(near(100, 160, QColor(255, 0, 0)));      // inside the filled box
  EXPECT_TRUE(near(220, 160, QColor(255, 255, 255)));  // inside the bordered box
  EXPECT_TRUE(near(174, 160, QColor(0, 0, 255)));      // on its border
  EXPECT_TRUE(near(60, 252, QColor(0, 160, 0)));       // the picture
}

// A character past the first 65,536 is two of a text's units but one glyph: it and the
// letters after it copy out of the PDF as they were written.
TEST(PdfWriterTest, CharactersPastTheFirst65536CopyAsWritten) {
  testsupport::TempDir dir;
  const QString kCases[] = {
      QStringLiteral(u"Winner \U0001F600 takes all"),
      QStringLiteral(u"\U0001F600\U0001F601 Zoë"),
  };
  for (const QString& text : kCases) {
    SCOPED_TRACE(text.toStdString());
    PageDocument d;
    Page page;
    page.Items << PdfTextItem(1440, 1440, text, PdfTestFace(QStringLiteral("DejaVu Sans"), 12));
    d.Pages << page;
    const QString pdf = dir.file(QStringLiteral("wide.pdf"));
    testsupport::WriteBytes(pdf, OurPdf(d));
    EXPECT_EQ(PdfTexts(pdf).value(0).trimmed(), text);
  }
}

// Each code's text in the file's maps (ToUnicode), in their blocks: a block holds at most
// 100 codes, the most a reader takes (Ghostscript drops the codes past about 190).
std::vector<QStringList> PdfTextMapBlocks(const QByteArray& pdf) {
  std::vector<QStringList> blocks;
  static const QRegularExpression stream(QStringLiteral(R"(/Length (\d+) >>\nstream\n)"));
  static const QRegularExpression block(QStringLiteral(R"((\d+) beginbfchar\n((?:<[0-9A-F]+> <[0-9A-F]+>\n)*)endbfchar)"));
  const QString latin = QString::fromLatin1(pdf);
  for (auto it = stream.globalMatch(latin); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QByteArray data = pdf.mid(m.capturedEnd(), m.captured(1).toLongLong());
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(data.size() * 20 + 4096), sized.data());
    const QString text = QString::fromLatin1(qUncompress(sized + data));
    if (!text.contains(QLatin1String("begincmap"))) continue;
    for (auto b = block.globalMatch(text); b.hasNext();) {
      const QRegularExpressionMatch entries = b.next();
      QStringList lines = entries.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      EXPECT_EQ(entries.captured(1).toLongLong(), lines.size()) << "a block's count is not its codes";
      blocks.push_back(lines);
    }
  }
  return blocks;
}

TEST(PdfWriterTest, TheTextMapsOfFacesOfManyGlyphsKeepToBlocksOfAHundred) {
  QString line;
  for (char16_t c = 0x21; c < 0x17f; ++c) {
    if (c < 0x7f || (c > 0xa0 && c != 0xad)) line += QChar(c);  // a soft hyphen draws nothing
  }
  QStringList families = {QStringLiteral("DejaVu Sans")};
  if (!OutlinedFamily().isEmpty()) families << OutlinedFamily();
  for (const QString& family : families) {
    SCOPED_TRACE(family.toStdString());
    PageDocument d;
    Page page;
    PageFont face;
    face.Family = family;
    face.Size = 6;
    page.Items << PdfTextItem(1440, 1440, line, face);
    d.Pages << page;
    const std::vector<QStringList> blocks = PdfTextMapBlocks(OurPdf(d));
    qsizetype codes = 0;
    for (const QStringList& b : blocks) {
      EXPECT_LE(b.size(), 100);
      codes += b.size();
    }
    EXPECT_EQ(codes, line.size());
  }
}

TEST(PdfWriterTest, APictureAndEachFaceAreStoredOnce) {
  testsupport::TempDir dir;
  const QString pdf = dir.file(QStringLiteral("ours.pdf"));
  testsupport::WriteBytes(pdf, OurPdf(PdfSample()));
  // page num type width height color comp bpc enc interp object ...
  QStringList objects;
  for (const QString& line : RunPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'))) {
    const QStringList f = line.simplified().split(QLatin1Char(' '));
    if (f.size() > 10 && f[2] == QLatin1String("image")) objects << f[0] + QLatin1Char(':') + f[10] + QLatin1Char('/') + f[3];
  }
  ASSERT_EQ(objects.size(), 2) << objects.join(u' ').toStdString();
  EXPECT_EQ(objects[0].section(u':', 1), objects[1].section(u':', 1));
  EXPECT_EQ(objects[0].section(u'/', 1), QStringLiteral("24"));

  // Each TrueType face once, embedded as a subset of its glyphs, with its text readable; an
  // outlined face as a font of the file's own, readable too.
  QStringList faces;
  int outlined = 0;
  for (const QString& line : RunPoppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2)) {
    if (line.trimmed().isEmpty()) continue;
    if (line.contains(QRegularExpression(QStringLiteral("Type 3 +Custom +yes +no +yes")))) {
      ++outlined;
      continue;
    }
    faces << line.section(u'+', 1).section(u' ', 0, 0);
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("CID TrueType +Identity-H +yes +yes +yes")))) << line.toStdString();
  }
  EXPECT_EQ(outlined, OutlinedFamily().isEmpty() ? 0 : 2);
  faces.sort();
  EXPECT_EQ(faces.removeDuplicates(), 0) << faces.join(u' ').toStdString();
  EXPECT_GE(faces.size(), 4);
  // Fonts subset: the whole file is far smaller than the faces it draws with (an outlined
  // face adds the outlines of its 300 glyphs).
  EXPECT_LT(testsupport::ReadBytes(pdf).size(), (OutlinedFamily().isEmpty() ? 120 : 256) * 1024);
}

// The files of one process share what they learn of faces and fonts: each file still holds
// the glyphs, widths and texts of its own lines, whatever the files before it drew.
TEST(PdfWriterTest, FilesWrittenOneAfterAnotherEachDrawTheirOwnText) {
  testsupport::TempDir dir;
  const PageFont plain = PdfTestFace(QStringLiteral("Arial"), 12);
  const PageFont bold = PdfTestFace(QStringLiteral("Arial"), 12, true);
  const PageFont other = PdfTestFace(QStringLiteral("DejaVu Sans"), 12);
  const struct {
    QString Text;
    PageFont Font;
  } kFiles[] = {
      {QStringLiteral("Alpha beta"), plain},
      {QStringLiteral("Alpha beta gamma"), plain},  // more glyphs of the same face
      {QStringLiteral("Alpha beta"), bold},         // the same text in another face
      {QStringLiteral("Zebra quiz"), plain},        // other glyphs
      {QStringLiteral("Alpha beta"), other},
      {QStringLiteral("Alpha beta"), plain},        // the first file again
  };
  QImage first;
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    SCOPED_TRACE(i);
    PageDocument d;
    d.Name = QStringLiteral("File");
    Page page;
    page.Items << PdfTextItem(1440, 1440, kFiles[i].Text, kFiles[i].Font)
               << PdfTextItem(1440, 2160, kFiles[i].Text.toUpper() + QStringLiteral(" 1-2"), kFiles[i].Font);
    d.Pages << page;
    const QString ours = dir.file(QStringLiteral("ours%1.pdf").arg(i));
    const QString qts = dir.file(QStringLiteral("qt%1.pdf").arg(i));
    testsupport::WriteBytes(ours, OurPdf(d));
    testsupport::WriteBytes(qts, QtEnginePdf(d));
    EXPECT_EQ(PdfTexts(ours), PdfTexts(qts));
    const QImage mine = PdfRendered(ours, 1, dir.file(QStringLiteral("ours%1").arg(i))).value(0);
    const QImage theirs = PdfRendered(qts, 1, dir.file(QStringLiteral("qt%1").arg(i))).value(0);
    ASSERT_FALSE(mine.isNull());
    EXPECT_LT(PdfPixelsApart(mine, theirs), mine.width() * mine.height() / 2000);
    if (i == 0) first = mine;
    if (i + 1 == std::size(kFiles)) {
      EXPECT_EQ(mine, first);
    }
  }
}

TEST(PdfWriterTest, AWriteThatFailsIsReportedAndEndsTheFile) {
  const PageDocument d = PdfSample();
  const qint64 whole = OurPdf(d).size();
  struct Case {
    const char* name;
    qint64 failAfter;
  };
  const Case kCases[] = {{"the first page", 0}, {"a later page", whole / 3}, {"the fonts at the end", whole - 100}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::FailDevice out(c.failAfter);
    out.open(QIODevice::WriteOnly);
    platform::PdfPageWriter writer(out, d.Name, d.Created);
    QString error;
    bool ok = true;
    for (int i = 0; ok && i < d.Pages.size(); ++i) ok = writer.Add(d, i, &error);
    if (ok) ok = writer.Finish(&error);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith(QStringLiteral("The PDF could not be written"))) << error.toStdString();
    EXPECT_FALSE(writer.Add(d, 0, nullptr));  // a failed file takes nothing more
  }
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  QString error;
  EXPECT_FALSE(platform::WritePdf(PageDocument(), out, &error));
  EXPECT_EQ(error, QStringLiteral("The document has no pages."));
  platform::PdfPageWriter empty(out, QString(), QDateTime());
  EXPECT_FALSE(empty.Finish(&error));
  EXPECT_EQ(error, QStringLiteral("The document has no pages."));
}

// The tables of an installed TrueType face.
QHash<QByteArray, QByteArray> FaceTables(const QString& family) {
  const QRawFont raw = QRawFont::fromFont(QFont(family));
  QHash<QByteArray, QByteArray> tables;
  for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep"}) {
    tables.insert(tag, raw.fontTable(tag));
  }
  return tables;
}

platform::FontTableSource TablesSource(const QHash<QByteArray, QByteArray>& tables) {
  return [&tables](const char* tag) { return tables.value(QByteArray(tag, 4)); };
}

TEST(TrueTypeSubsetTest, KeepsTheGlyphsDrawnAndTheirPartsWithTheirNumbers) {
  const QRawFont original = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
  ASSERT_TRUE(original.isValid());
  const QHash<QByteArray, QByteArray> tables = FaceTables(QStringLiteral("DejaVu Sans"));
  ASSERT_FALSE(tables.value("glyf").isEmpty());
  // "Ä" is made of "A" and a diaeresis in this face; "Q" is left out.
  const QString text = QStringLiteral("Ä b");
  QList<quint32> ids(text.size());
  int count = int(text.size());
  original.glyphIndexesForChars(text.constData(), count, ids.data(), &count);
  const std::vector<quint16> drawn(ids.begin(), ids.end());
  const QByteArray subset = platform::TrueTypeSubset(TablesSource(tables), drawn);
  ASSERT_FALSE(subset.isEmpty());
  EXPECT_LT(subset.size(), tables.value("glyf").size() / 4);

  const QRawFont kept(subset, original.pixelSize());
  ASSERT_TRUE(kept.isValid());
  for (quint32 id : ids) EXPECT_EQ(kept.pathForGlyph(id), original.pathForGlyph(id)) << id;
  const QChar a(u'A'), q(u'Q');
  quint32 aId = 0, qId = 0;
  int one = 1;
  original.glyphIndexesForChars(&a, 1, &aId, &one);
  original.glyphIndexesForChars(&q, 1, &qId, &one);
  EXPECT_EQ(kept.pathForGlyph(aId), original.pathForGlyph(aId));  // a part of "Ä"
  EXPECT_TRUE(kept.pathForGlyph(qId).isEmpty());
  EXPECT_FALSE(original.pathForGlyph(qId).isEmpty());

  // An sfnt file's directory reads back every table.
  const QHash<QByteArray, QByteArray> reread = platform::SfntTables(subset);
  EXPECT_EQ(reread.value("hmtx"), tables.value("hmtx"));
  EXPECT_EQ(reread.value("fpgm"), tables.value("fpgm"));
}

TEST(TrueTypeSubsetTest, MalformedTablesGiveNoProgram) {
  const QHash<QByteArray, QByteArray> sound = FaceTables(QStringLiteral("DejaVu Sans"));
  const QByteArray loca = sound.value("loca");
  struct Case {
    const char* name;
    QByteArray tag;
    QByteArray value;
  };
  // The second glyph starting past glyf's end.
  QByteArray past = loca;
  if (qFromBigEndian<quint16>(sound.value("head").constData() + 50) != 0) {
    qToBigEndian<quint32>(0x7fffffff, past.data() + 4);
  } else {
    qToBigEndian<quint16>(0xffff, past.data() + 2);
    past.truncate(4 * 1024);  // and a glyph count loca cannot hold
  }
  const Case kCases[] = {
      {"no outlines (a CFF face)", "glyf", QByteArray()},
      {"a short head", "head", sound.value("head").left(20)},
      {"loca shorter than the glyph count", "loca", loca.left(loca.size() / 2)},
      {"loca past glyf", "loca", past},
      {"no maxp", "maxp", QByteArray()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QHash<QByteArray, QByteArray> tables = sound;
    tables.insert(c.tag, c.value);
    EXPECT_TRUE(platform::TrueTypeSubset(TablesSource(tables), {1, 2, 3}).isEmpty());
  }
  EXPECT_TRUE(platform::SfntTables(QByteArray("\0\1\0\0\0\x09", 6)).isEmpty());
  QByteArray directory("\0\1\0\0\0\1\0\0\0\0\0\0glyf\0\0\0\0\0\0\0\x1c\0\0\x10\0", 28);  // a table past the end
  EXPECT_TRUE(platform::SfntTables(directory).isEmpty());
}

}  // namespace
