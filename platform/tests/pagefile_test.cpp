// Report documents (".bkd"): written the same every time, read back whole, and refused
// whole when anything in them is out of bounds.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include "platform/pagefile.h"
#include "platform/printcontrol.h"
#include "tests/support/support.h"

namespace {

using platform::PageDocument;
using platform::PageItem;
using platform::PageItemKind;

// Builds the document the round-trip, truncation and bit-flip tests start from. Its two pages
// differ in text and in size, and each holds a box, a text, a line and a picture, in that order,
// so a reader that lost or reordered items would not give back equal pages.
PageDocument Sample() {
  PageDocument d;
  d.Name = QStringLiteral("Player Listing");
  d.Guides = true;
  QImage picture(20, 10, QImage::Format_ARGB32);
  picture.fill(QColor(10, 200, 30));
  d.Pictures << picture;
  for (int p = 0; p < 2; ++p) {
    platform::Page page;
    if (p == 1) {
      // Twips, 1440 to the inch: 15840 by 12240 is a letter sheet turned to 11 by 8.5 inches. The
      // first page keeps the default size.
      page.Width = 15840;
      page.Height = 12240;
      page.Landscape = true;
    }
    // The half twip here, like the quarter in the text's X and the 10.5 point font, would expose a
    // format that rounds to whole numbers.
    page.Margins = {720, 1440.5, 720, 1440};
    PageItem text;
    text.Kind = PageItemKind::Text;
    text.X = 1440.25;
    text.Y = 2000;
    text.X2 = 3000;
    text.Y2 = 2240;
    text.Text = QStringLiteral("Row %1 \u00e9").arg(p);
    text.Font = {QStringLiteral("Liberation Sans"), 10.5, true, false, true};
    // Red sits in the low byte of these colours, so 255 is red and the box's 0xff0000 below is
    // blue. Swapping the channels would change both.
    text.Color = 255;
    text.Clipped = true;
    text.ClipX2 = 5000;
    text.ClipY2 = 3000;
    PageItem box;
    box.Kind = PageItemKind::Rectangle;
    box.X2 = 100;
    box.Y2 = 100;
    box.Filled = true;
    box.FillColor = 0xff0000;
    box.PenWidth = 1;
    // Copying the box gives the line the same end point and pen width; the fill is then taken off
    // again.
    PageItem line = box;
    line.Kind = PageItemKind::Line;
    line.Filled = false;
    line.FillColor = 0;
    PageItem image;
    image.Kind = PageItemKind::Picture;
    image.X = 10;
    image.Y = 20;
    image.X2 = 310;
    image.Y2 = 170;
    // An index into the document's picture list. Both pages name picture 0, so one stored image
    // serves two items.
    image.Picture = 0;
    page.Items << box << text << line << image;
    d.Pages << page;
  }
  return d;
}

QByteArray Json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A file of the sample's pieces with its page list changed.
QByteArray WithJson(const std::function<void(QJsonObject&)>& change, int major = platform::kPageFileMajor,
                    bool withPicture = true) {
  const PageDocument d = Sample();
  // One page of a rectangle and the picture, in the writer's form.
  QJsonObject root;
  root.insert(QStringLiteral("name"), d.Name);
  root.insert(QStringLiteral("guides"), true);
  root.insert(QStringLiteral("physicalPage"), true);
  // This name must match the archive entry appended below. With withPicture false the name stays
  // and the entry does not, which is how the missing picture case is made.
  root.insert(QStringLiteral("pictures"), QJsonArray{QStringLiteral("pictures/0.png")});
  QJsonObject item{{QStringLiteral("kind"), QStringLiteral("rectangle")},
                   {QStringLiteral("at"), QJsonArray{0, 0, 100, 100}},
                   {QStringLiteral("color"), 0},
                   {QStringLiteral("pen"), 1}};
  QJsonObject picture{{QStringLiteral("kind"), QStringLiteral("picture")},
                      {QStringLiteral("at"), QJsonArray{0, 0, 100, 100}},
                      {QStringLiteral("color"), 0},
                      {QStringLiteral("picture"), 0}};
  QJsonObject page{{QStringLiteral("width"), 12240},
                   {QStringLiteral("height"), 15840},
                   {QStringLiteral("landscape"), false},
                   {QStringLiteral("margins"), QJsonArray{1440, 1440, 1440, 1440}},
                   {QStringLiteral("itemCount"), 2},
                   {QStringLiteral("items"), QJsonArray{item, picture}}};
  root.insert(QStringLiteral("pages"), QJsonArray{page});
  // The counts repeat what the arrays already say: one page, two items. They agree here, so a case
  // can break the agreement by changing one side alone.
  root.insert(QStringLiteral("pageCount"), 1);
  root.insert(QStringLiteral("itemCount"), 2);
  // Runs once the page list is complete and consistent, and before it is turned into bytes, so a
  // refusal can be traced to the one thing the caller changed.
  change(root);
  QList<QPair<QString, QByteArray>> entries{{QStringLiteral("signature"), platform::PageFileSignature(major, 0)},
                                            {QStringLiteral("document.json"), Json(root)}};
  if (withPicture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    d.Pictures[0].save(&buffer, "PNG");
    entries.append({QStringLiteral("pictures/0.png"), png});
  }
  return platform::ZipOf(entries);
}

// The CRC-32 that PNG chunks carry, worked bit by bit: start from all ones, shift right with the
// reflected polynomial, and invert at the end.
quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xffffffffu;
  for (char ch : bytes) {
    // Where char is signed, a byte of 0x80 or more would extend to ones in the upper 24 bits and
    // spoil the sum without this cast.
    crc ^= static_cast<quint8>(ch);
    // Subtracting the low bit from zero gives all ones when it is set and zero when it is not, so
    // the polynomial is applied only for a set bit.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A small PNG whose header claims another size.
QByteArray PngClaiming(quint32 width, quint32 height) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The pixels are really 4 by 4, so the file stays small whatever size its header goes on to
  // claim.
  QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
  // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
  const auto put = [&png](int at, quint32 v) {
    // PNG numbers are stored high byte first: 100000 is 0x000186a0 and goes in as 00 01 86 a0.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  put(16, width);
  put(20, height);
  // The sum covers the chunk's type and its 13 data bytes, 17 from offset 12, so it has to follow
  // both size changes. A stale sum would make the header damaged rather than merely huge.
  put(29, Crc32(png.mid(12, 17)));
  return png;
}

TEST(PageFileTest, ADocumentReadsBackWholeAndWritesTheSameBytes) {
  const PageDocument d = Sample();
  const QByteArray first = platform::EncodePageFile(d);
  // Checked first, because two failed encodings would both be empty and pass the comparison below.
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(platform::EncodePageFile(d), first);
  QString error;
  const std::optional<PageDocument> read = platform::DecodePageFile(first, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->Name, d.Name);
  EXPECT_EQ(read->Guides, d.Guides);
  EXPECT_EQ(read->Pages, d.Pages);
  ASSERT_EQ(read->Pictures.size(), 1);
  // PNG decoding may choose another pixel format, and QImage's comparison takes the format into
  // account, so both sides are brought to the sample's.
  EXPECT_EQ(read->Pictures[0].convertToFormat(QImage::Format_ARGB32), d.Pictures[0]);
  EXPECT_EQ(platform::EncodePageFile(*read), first);
}

TEST(PageFileTest, FilesOutOfBoundsAreRefusedWhole) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  const QByteArray good = platform::EncodePageFile(Sample());
  // Each case pairs its bytes with a piece of the expected message, so a file refused for the
  // wrong reason fails too.
  const Case kCases[] = {
      {"truncated", good.left(good.size() / 2), "not a report document"},
      {"a text file", QByteArray("Rules of the pool\r\nNo late entries.\r\n"), "not a report document"},
      {"a zip of other content", platform::ZipOf({{QStringLiteral("readme.txt"), QByteArray("hello")}}),
       "not a report document"},
      {"a newer major version", WithJson([](QJsonObject&) {}, platform::kPageFileMajor + 1), "newer version"},
      {"10^9 pages", WithJson([](QJsonObject& r) { r.insert(QStringLiteral("pageCount"), 1e9); }), "too many pages"},
      {"more items than allowed", WithJson([](QJsonObject& r) { r.insert(QStringLiteral("itemCount"), 2000001); }),
       "too many items"},
      {"counts that disagree", WithJson([](QJsonObject& r) { r.insert(QStringLiteral("pageCount"), 2); }),
       "page count"},
      {"a position past 10^7 twips",
       WithJson([](QJsonObject& r) {
         // Qt's JSON values are copies: the changed page has to be put back into the array, and
         // the array into the root, or the change is lost. The new width of 1e8 is ten times the
         // limit.
         QJsonArray pages = r.value(QStringLiteral("pages")).toArray();
         QJsonObject page = pages[0].toObject();
         page.insert(QStringLiteral("width"), 1e8);
         pages[0] = page;
         r.insert(QStringLiteral("pages"), pages);
       }),
       "out of range"},
      {"a missing picture", WithJson([](QJsonObject&) {}, platform::kPageFileMajor, false), "missing"},
      {"an item naming a picture that is not there",
       WithJson([](QJsonObject& r) { r.insert(QStringLiteral("pictures"), QJsonArray()); }), "picture is missing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_FALSE(platform::DecodePageFile(c.bytes, &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
  }
}

TEST(PageFileTest, NonFiniteNumbersAndHugePicturesAreRefused) {
  // JSON has no NaN: a writer that put one there wrote an overflowing number.
  QByteArray nan = QByteArray(R"({"name":"x","pictures":[],"pageCount":1,"itemCount":1,"pages":[{"width":12240,)"
                              R"("height":15840,"margins":[0,0,0,0],"items":[{"kind":"line","at":[1e999,0,1,1],)"
                              R"("color":0,"pen":1}]}]})");
  QString error;
  EXPECT_FALSE(platform::DecodePageFile(
      platform::ZipOf({{QStringLiteral("signature"), platform::PageFileSignature(1, 0)},
                       {QStringLiteral("document.json"), nan}}),
      &error));
  // Any message will do here: 1e999 is beyond the largest double, about 1.8e308, and the test
  // leaves open which check stops it.
  EXPECT_FALSE(error.isEmpty());

  // The claimed size is 10^10 pixels, some 40 GB at four bytes each, from a tiny file. Both counts
  // are zero and match the empty page list, leaving the picture as the reason to refuse.
  const QByteArray huge = platform::ZipOf(
      {{QStringLiteral("signature"), platform::PageFileSignature(1, 0)},
       {QStringLiteral("document.json"),
        QByteArray(R"({"pictures":["pictures/0.png"],"pageCount":0,"itemCount":0,"pages":[]})")},
       {QStringLiteral("pictures/0.png"), PngClaiming(100000, 100000)}});
  // Emptied so that the message from the first file cannot satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(platform::DecodePageFile(huge, &error));
  EXPECT_TRUE(error.contains(QLatin1String("too large"))) << error.toStdString();
}

TEST(PageFileTest, UnknownItemsOfTheSameMajorVersionAreSkipped) {
  const QByteArray bytes = WithJson([](QJsonObject& r) {
    QJsonArray pages = r.value(QStringLiteral("pages")).toArray();
    QJsonObject page = pages[0].toObject();
    QJsonArray items = page.value(QStringLiteral("items")).toArray();
    items.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("hologram")}});
    page.insert(QStringLiteral("items"), items);
    pages[0] = page;
    r.insert(QStringLiteral("pages"), pages);
    // The document's count takes in the unknown item, three in all, though only the two known ones
    // are expected back.
    r.insert(QStringLiteral("itemCount"), 3);
  });
  QString error;
  const std::optional<PageDocument> read = platform::DecodePageFile(bytes, &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->Pages[0].Items.size(), 2);
}

TEST(PageFileTest, TruncationsAndFlippedBytesNeverCrashTheReader) {
  const QByteArray good = platform::EncodePageFile(Sample());
  // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  QRandomGenerator random(7);
  for (int i = 0; i < 300; ++i) {
    QByteArray bytes = good;
    // Odd rounds cut the file to between 0 and size - 1 bytes; even rounds flip one bit at each of
    // three random places.
    if (i % 2) {
      bytes.truncate(random.bounded(static_cast<int>(good.size())));
    } else {
      for (int flips = 0; flips < 3; ++flips) bytes[random.bounded(static_cast<int>(bytes.size()))] ^= char(1 << random.bounded(8));
    }
    QString error;
    const std::optional<PageDocument> read = platform::DecodePageFile(bytes, &error);
    // Damage may still leave a readable file, so either outcome passes, but a refusal without a
    // message does not.
    EXPECT_TRUE(read || !error.isEmpty());
  }
}

TEST(PageFileTest, TheControlKeepsItsDocumentWhenALoadFails) {
  testsupport::TempDir dir;
  platform::PrintControl vp;
  vp.SetMetrics(std::make_unique<platform::FixedPageMetrics>());
  vp.StartDoc();
  vp.TextBox(QStringLiteral("kept"), 0, 0, 1000, 0, false, false, false);
  vp.EndDoc();
  const QString bad = dir.file(QStringLiteral("x.bkd"));
  testsupport::WriteBytes(bad, "not a document\n");
  vp.LoadDoc(bad);
  EXPECT_EQ(vp.Error(), platform::PRINT_BAD_FILE);
  EXPECT_EQ(vp.ErrorDescription(), QStringLiteral("The file is not a report document of this program."));
  // Asserted, not just expected, because the next line dereferences it.
  ASSERT_NE(vp.Document(), nullptr);
  EXPECT_EQ(vp.Document()->Pages[0].Items[0].Text, QStringLiteral("kept"));

  const QString good = dir.file(QStringLiteral("good.bkd"));
  vp.SaveDoc(good);
  ASSERT_EQ(vp.Error(), 0);
  const QByteArray saved = testsupport::ReadBytes(good);
  // Drops the document in memory, so that what is saved again below can only have come from the
  // file.
  vp.KillDoc();
  vp.LoadDoc(good);
  ASSERT_EQ(vp.Error(), 0);
  // A loaded document counts as finished with no EndDoc call of its own.
  EXPECT_TRUE(vp.DocumentFinished());
  vp.SaveDoc(dir.file(QStringLiteral("again.bkd")));
  EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("again.bkd"))), saved);
}

}  // namespace
