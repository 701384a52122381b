/*
 * Turns a PageDocument into the bytes of a zip and back again. Encoding lists named entries (the
 * signature, the page list as JSON, one PNG per picture) and ZipOf packs them. Decoding hands the
 * bytes to a Reader, which checks the signature, parses the JSON, loads the pictures and then the
 * pages, in that order, because picture items are checked against the number of pictures. Both
 * directions rely on the same entry names and JSON keys, so a change on one side needs its match
 * on the other. A failed step ends the whole read, and the first reason given is the one reported.
 */
#include "platform/pagefile.h"

#include <zip.h>

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <cmath>
#include <memory>

namespace platform {
namespace {

// Reader::Signature compares this name with the entry at index 0, so the signature has to stay the
// first entry written.
const char kSignatureEntry[] = "signature";
const char kDocumentEntry[] = "document.json";
const char kSignature[] = "Brackora report document";
// Every entry carries the same time, so a document always gives the same bytes.
constexpr time_t kEntryTime = 315662400;  // 2 January 1980
// Compared with the entry's declared uncompressed size before a buffer is allocated; 2^30 is
// 1,073,741,824 bytes.
constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

// These strings are part of the format: Reader::Item maps them back, and a kind it does not
// recognise is left out of the page. Renaming one would drop such items from files already saved.
const char* KindName(PageItemKind kind) {
  switch (kind) {
    case PageItemKind::Text: return "text";
    case PageItemKind::Line: return "line";
    case PageItemKind::Rectangle: return "rectangle";
    case PageItemKind::Picture: return "picture";
  }
  return "";
}

QJsonArray Numbers(std::initializer_list<double> values) {
  QJsonArray a;
  for (double v : values) a.append(v);
  return a;
}

// Writes the fields the item's kind uses. The optional ones have no flag of their own: the
// presence of "clip" or "fill" is what makes the reader set Clipped or Filled, so neither may be
// written for an item without it.
QJsonObject ItemJson(const PageItem& item) {
  QJsonObject o;
  o.insert(QStringLiteral("kind"), QLatin1String(KindName(item.Kind)));
  // Position and colour are written for each kind, pictures included, since the reader rejects a
  // known item that lacks either.
  o.insert(QStringLiteral("at"), Numbers({item.X, item.Y, item.X2, item.Y2}));
  o.insert(QStringLiteral("color"), item.Color);
  switch (item.Kind) {
    case PageItemKind::Text: {
      o.insert(QStringLiteral("text"), item.Text);
      QJsonObject f;
      f.insert(QStringLiteral("family"), item.Font.Family);
      f.insert(QStringLiteral("size"), item.Font.Size);
      f.insert(QStringLiteral("bold"), item.Font.Bold);
      f.insert(QStringLiteral("italic"), item.Font.Italic);
      f.insert(QStringLiteral("strike"), item.Font.Strike);
      o.insert(QStringLiteral("font"), f);
      if (item.Clipped) o.insert(QStringLiteral("clip"), Numbers({item.ClipX, item.ClipY, item.ClipX2, item.ClipY2}));
      break;
    }
    case PageItemKind::Rectangle:
      if (item.Filled) o.insert(QStringLiteral("fill"), item.FillColor);
      o.insert(QStringLiteral("pen"), item.PenWidth);
      break;
    case PageItemKind::Line: o.insert(QStringLiteral("pen"), item.PenWidth); break;
    // An index into the document's picture list, so items that show the same picture can share one
    // PNG.
    case PageItemKind::Picture: o.insert(QStringLiteral("picture"), item.Picture); break;
  }
  return o;
}

// Index 0 gives "pictures/0.png". DocumentJson lists these names and EncodePageFile stores the
// PNGs under them; the reader follows the list instead of building the names again.
QString PictureEntry(int index) { return QStringLiteral("pictures/%1.png").arg(index); }

// The totals are written beside the lists so that the reader can compare the two. QJsonObject
// keeps its keys sorted, so the order of the inserts does not affect the bytes.
QByteArray DocumentJson(const PageDocument& document) {
  QJsonObject root;
  root.insert(QStringLiteral("name"), document.Name);
  root.insert(QStringLiteral("guides"), document.Guides);
  root.insert(QStringLiteral("physicalPage"), document.PhysicalPage);
  QJsonArray pictures;
  for (int i = 0; i < document.Pictures.size(); ++i) pictures.append(PictureEntry(i));
  root.insert(QStringLiteral("pictures"), pictures);
  QJsonArray pages;
  // Runs over all pages: one page of 3 items and one of 5 give an itemCount of 8 at the root.
  qint64 items = 0;
  for (const Page& page : document.Pages) {
    QJsonObject p;
    p.insert(QStringLiteral("width"), page.Width);
    p.insert(QStringLiteral("height"), page.Height);
    p.insert(QStringLiteral("landscape"), page.Landscape);
    p.insert(QStringLiteral("margins"),
             Numbers({page.Margins.Left, page.Margins.Top, page.Margins.Right, page.Margins.Bottom}));
    QJsonArray list;
    for (const PageItem& item : page.Items) list.append(ItemJson(item));
    p.insert(QStringLiteral("itemCount"), static_cast<qint64>(page.Items.size()));
    p.insert(QStringLiteral("items"), list);
    items += page.Items.size();
    pages.append(p);
  }
  root.insert(QStringLiteral("pageCount"), static_cast<qint64>(document.Pages.size()));
  root.insert(QStringLiteral("itemCount"), items);
  root.insert(QStringLiteral("pages"), pages);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Lets a unique_ptr own the archive. Discarding closes it without writing anything, which fits an
// archive opened only for reading, and also releases the source the archive took over.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

// The order of the list matters: ZipOf leaves only the first entry uncompressed, and the reader
// expects the signature there. Picture i is stored under the name DocumentJson lists at position
// i.
QByteArray EncodePageFile(const PageDocument& document, QString* error) {
  QList<QPair<QString, QByteArray>> entries;
  entries.append({QLatin1String(kSignatureEntry), PageFileSignature(kPageFileMajor, kPageFileMinor)});
  entries.append({QLatin1String(kDocumentEntry), DocumentJson(document)});
  for (int i = 0; i < document.Pictures.size(); ++i) entries.append({PictureEntry(i), Png(document.Pictures[i])});
  return ZipOf(entries, error);
}

// Major 1 and minor 0 give "version 1.0" as the second line. Reader::Signature skips the 8
// characters of "version " and reads up to the dot, so this layout must not change.
QByteArray PageFileSignature(int major, int minor) {
  return QByteArray(kSignature) + "\nversion " + QByteArray::number(major) + '.' + QByteArray::number(minor) + '\n';
}

// Builds the zip in memory: libzip writes into a growing buffer source, which is opened again
// afterwards and copied out. The entries must stay alive and unchanged until zip_close, because
// their data is referenced, not copied, and is compressed only then.
QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& entries, QString* why) {
  zip_error_t error;
  zip_error_init(&error);
  // The message is copied before zip_error_fini, which may free the text it points to. The cause
  // can be the local error or the archive's own.
  const auto failed = [why, &error](zip_error_t* cause) {
    if (why) *why = QString::fromLocal8Bit(zip_error_strerror(cause));
    zip_error_fini(&error);
    return QByteArray();
  };
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) return failed(&error);
  // ZIP_TRUNCATE starts an empty archive, where the zero bytes of the new source would otherwise
  // be examined as an existing zip.
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    // A failed open leaves the source with the caller; a successful one hands it to the archive.
    zip_source_free(target);
    return failed(&error);
  }
  // Closing or discarding the archive gives up its reference to the source. This second one keeps
  // the written buffer alive for reading back, and is released by the zip_source_free calls below.
  zip_source_keep(target);
  bool ok = true;
  for (int i = 0; i < entries.size() && ok; ++i) {
    const QByteArray& data = entries[i].second;
    // The final 0 tells libzip not to free the data, which still belongs to the entry's
    // QByteArray.
    zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
    const QByteArray name = entries[i].first.toUtf8();
    const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes the source over only when it succeeds, so after a failure it has to be
      // freed here.
      if (source) zip_source_free(source);
      ok = false;
      break;
    }
    // The signature stays readable at the file's start.
    zip_set_file_compression(archive, index, i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, index, kEntryTime, 0);
  }
  // The compression and writing happen in zip_close. When it fails the archive stays open, so its
  // error is read first and the archive discarded after that.
  if (!ok || zip_close(archive) != 0) {
    failed(zip_get_error(archive));
    zip_discard(archive);
    zip_source_free(target);
    return {};
  }
  QByteArray bytes;
  if (zip_source_open(target) == 0) {
    // The end position gives the size; the second seek goes back to the start for the read.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
      bytes.resize(size);
      // A short read clears the result, so the caller gets the whole zip or nothing.
      if (zip_source_read(target, bytes.data(), size) != size) bytes.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  if (bytes.isEmpty() && why) *why = QStringLiteral("The zip could not be read back.");
  return bytes;
}

namespace {

const QString kNotOurs = QStringLiteral("The file is not a report document of this program.");

// Reads one document. Each step returns false or nullopt once it has recorded a reason, and its
// caller simply passes the failure up.
class Reader {
 public:
  explicit Reader(QString* error) : error_(error) {}

  // Keeps the first reason, which is usually the most exact. A font size of 1e8 fails in Number
  // and stays "a number is out of range", though Item then reports the font size too; a size of
  // 3000 passes Number and gets the font message.
  bool Fail(const QString& why) {
    if (error_ && error_->isEmpty()) *error_ = why;
    return false;
  }
  bool Damaged(const QString& what) {
    return Fail(QStringLiteral("The report document is damaged: ") + what + QLatin1Char('.'));
  }

  // Gives an entry's whole contents. The declared size is checked against the limit before it sets
  // the size of the buffer, and the read must then deliver exactly that many bytes.
  std::optional<QByteArray> Entry(zip_t* archive, const QString& name, qint64 most) {
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray n = name.toUtf8();
    if (zip_stat(archive, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      Damaged(name + QStringLiteral(" is missing"));
      return std::nullopt;
    }
    if (st.size > static_cast<zip_uint64_t>(most)) {
      Damaged(name + QStringLiteral(" is too large"));
      return std::nullopt;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive, n.constData(), 0), zip_fclose);
    // Left unfilled to save a pass over the memory; it is returned only after the read has filled
    // all of it.
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    if (!file || zip_fread(file.get(), bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
      Damaged(name + QStringLiteral(" cannot be read"));
      return std::nullopt;
    }
    return bytes;
  }

  // A number within the page limits.
  bool Number(const QJsonValue& v, double* out) {
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || std::fabs(v.toDouble()) > kPageFileMaxTwips) {
      return Damaged(QStringLiteral("a number is out of range"));
    }
    *out = v.toDouble();
    return true;
  }
  // The size is compared before indexing, so each target has its element. Targets before a bad
  // number are already set when this fails, and the caller then gives up the document.
  bool Numbers(const QJsonValue& v, std::initializer_list<double*> out) {
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != static_cast<qsizetype>(out.size())) return Damaged(QStringLiteral("a position is missing"));
    int i = 0;
    for (double* o : out) {
      if (!Number(a[i++], o)) return false;
    }
    return true;
  }
  bool Color(const QJsonValue& v, qint32* out) {
    // Whole numbers from -2147483647 to 2147483647 pass. The check comes before the cast because
    // converting a double outside the range of qint32 is undefined.
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || std::fabs(v.toDouble()) > 2147483647.0) {
      return Damaged(QStringLiteral("a colour is out of range"));
    }
    *out = static_cast<qint32>(v.toDouble());
    return true;
  }

  // One item; false when it is damaged; *known false for a kind of a later minor version.
  bool Item(const QJsonObject& o, int pictures, PageItem* item, bool* known) {
    const QString kind = o.value(QStringLiteral("kind")).toString();
    *known = true;
    if (kind == QLatin1String("text")) {
      item->Kind = PageItemKind::Text;
    } else if (kind == QLatin1String("line")) {
      item->Kind = PageItemKind::Line;
    } else if (kind == QLatin1String("rectangle")) {
      item->Kind = PageItemKind::Rectangle;
    } else if (kind == QLatin1String("picture")) {
      item->Kind = PageItemKind::Picture;
    } else {
      *known = false;
      // Returns true, as an unknown kind is no damage. Pages leaves the item out but still counts
      // it towards the total.
      return true;
    }
    if (!Numbers(o.value(QStringLiteral("at")), {&item->X, &item->Y, &item->X2, &item->Y2})) return false;
    if (!Color(o.value(QStringLiteral("color")), &item->Color)) return false;
    switch (item->Kind) {
      case PageItemKind::Text: {
        item->Text = o.value(QStringLiteral("text")).toString();
        const QJsonObject f = o.value(QStringLiteral("font")).toObject();
        item->Font.Family = f.value(QStringLiteral("family")).toString();
        if (!Number(f.value(QStringLiteral("size")), &item->Font.Size) || item->Font.Size <= 0 ||
            item->Font.Size > 2000) {
          return Damaged(QStringLiteral("a font size is out of range"));
        }
        item->Font.Bold = f.value(QStringLiteral("bold")).toBool();
        item->Font.Italic = f.value(QStringLiteral("italic")).toBool();
        item->Font.Strike = f.value(QStringLiteral("strike")).toBool();
        if (o.contains(QStringLiteral("clip"))) {
          item->Clipped = true;
          return Numbers(o.value(QStringLiteral("clip")), {&item->ClipX, &item->ClipY, &item->ClipX2, &item->ClipY2});
        }
        return true;
      }
      case PageItemKind::Rectangle:
        if (o.contains(QStringLiteral("fill"))) {
          item->Filled = true;
          if (!Color(o.value(QStringLiteral("fill")), &item->FillColor)) return false;
        }
        return Number(o.value(QStringLiteral("pen")), &item->PenWidth);
      case PageItemKind::Line: return Number(o.value(QStringLiteral("pen")), &item->PenWidth);
      case PageItemKind::Picture: {
        const QJsonValue p = o.value(QStringLiteral("picture"));
        // With 3 pictures the indexes 0, 1 and 2 pass, while 3, 1.5 and -1 fail; with none, every
        // picture item fails.
        const double index = p.toDouble(-1);
        if (!p.isDouble() || index != std::floor(index) || index < 0 || index >= pictures) {
          return Damaged(QStringLiteral("a picture is missing"));
        }
        item->Picture = static_cast<int>(index);
        return true;
      }
    }
    return true;
  }

  bool Picture(zip_t* archive, const QJsonValue& name, QImage* out) {
    if (!name.isString()) return Damaged(QStringLiteral("a picture is missing"));
    const std::optional<QByteArray> bytes = Entry(archive, name.toString(), kPageFileMaxPictureBytes);
    if (!bytes) return false;
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The size comes from the PNG's header, so a picture with too long a side is refused before
    // its pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kPageFileMaxPictureSide || size.height() > kPageFileMaxPictureSide) {
      return Damaged(QStringLiteral("a picture is too large or unreadable"));
    }
    *out = reader.read();
    if (out->isNull()) return Damaged(QStringLiteral("a picture cannot be read"));
    return true;
  }

  // Checks the declared counts against the limits, then the lists against the counts. Storage is
  // reserved only after the matching check.
  bool Pages(const QJsonObject& root, int pictures, PageDocument* document) {
    const QJsonValue countValue = root.value(QStringLiteral("pageCount"));
    const QJsonValue totalValue = root.value(QStringLiteral("itemCount"));
    const double count = countValue.toDouble(-1);
    const double total = totalValue.toDouble(-1);
    if (!countValue.isDouble() || count < 0 || count > kPageFileMaxPages) return Damaged(QStringLiteral("too many pages"));
    if (!totalValue.isDouble() || total < 0 || total > kPageFileMaxItems) return Damaged(QStringLiteral("too many items"));
    const QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    if (pages.size() != static_cast<qsizetype>(count)) return Damaged(QStringLiteral("the page count is wrong"));
    qint64 seen = 0;
    document->Pages.reserve(pages.size());
    for (const QJsonValue& pv : pages) {
      const QJsonObject p = pv.toObject();
      Page page;
      if (!Number(p.value(QStringLiteral("width")), &page.Width) ||
          !Number(p.value(QStringLiteral("height")), &page.Height) ||
          !Numbers(p.value(QStringLiteral("margins")),
                   {&page.Margins.Left, &page.Margins.Top, &page.Margins.Right, &page.Margins.Bottom})) {
        return false;
      }
      if (page.Width <= 0 || page.Height <= 0) return Damaged(QStringLiteral("a page has no size"));
      page.Landscape = p.value(QStringLiteral("landscape")).toBool();
      const QJsonArray items = p.value(QStringLiteral("items")).toArray();
      seen += items.size();
      // Tested page by page, ahead of the reserve. With an itemCount of 5 and pages of 3 and 4
      // items, seen goes to 3 and then 7, and the second page fails.
      if (seen > static_cast<qint64>(total)) return Damaged(QStringLiteral("the item count is wrong"));
      page.Items.reserve(items.size());
      for (const QJsonValue& iv : items) {
        PageItem item;
        bool known = true;
        if (!Item(iv.toObject(), pictures, &item, &known)) return false;
        if (known) page.Items.append(item);
      }
      document->Pages.append(std::move(page));
    }
    // The loop catches too many items; this catches too few.
    if (seen != static_cast<qint64>(total)) return Damaged(QStringLiteral("the item count is wrong"));
    return true;
  }

  // Identifies the format before anything else is parsed. Only the major version decides: the
  // minor one is not looked at, so a later minor version still opens and Item skips the kinds it
  // does not know.
  bool Signature(zip_t* archive) {
    const char* first = zip_get_name(archive, 0, 0);
    if (!first || qstrcmp(first, kSignatureEntry) != 0) return Fail(kNotOurs);
    const std::optional<QByteArray> bytes = Entry(archive, QLatin1String(kSignatureEntry), 256);
    if (!bytes) return Fail(kNotOurs);
    const QList<QByteArray> lines = bytes->split('\n');
    if (lines.size() < 2 || lines[0] != kSignature || !lines[1].startsWith("version ")) return Fail(kNotOurs);
    bool ok = false;
    // "version 1.0" leaves "1.0" after the first 8 characters, and the part before the dot gives
    // 1.
    const int major = lines[1].mid(8).split('.').value(0).toInt(&ok);
    if (!ok) return Fail(kNotOurs);
    if (major > kPageFileMajor) {
      return Fail(QStringLiteral("The report document was saved by a newer version of this program."));
    }
    return true;
  }

  std::optional<PageDocument> Read(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The source refers to the caller's bytes without copying them; the archive built on it is
    // gone before this method returns.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    if (!source) {
      // Any bytes make a source: the zip library is missing (or memory is short), whatever the file.
      Fail(QStringLiteral("The report document could not be read: ") + QString::fromLocal8Bit(zip_error_strerror(&error)));
      zip_error_fini(&error);
      return std::nullopt;
    }
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, and an archive that fails them is
    // reported as not ours.
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!opened) {
      zip_source_free(source);
      Fail(kNotOurs);
      return std::nullopt;
    }
    // From here on every return discards the archive, and its source with it.
    const std::unique_ptr<zip_t, ZipCloser> archive(opened);
    if (!Signature(archive.get())) return std::nullopt;
    const std::optional<QByteArray> json = Entry(archive.get(), QLatin1String(kDocumentEntry), kMaxDocumentBytes);
    if (!json) return std::nullopt;
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(*json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
      Damaged(QStringLiteral("its page list cannot be read"));
      return std::nullopt;
    }
    const QJsonObject root = doc.object();
    PageDocument document;
    document.Name = root.value(QStringLiteral("name")).toString();
    document.Guides = root.value(QStringLiteral("guides")).toBool();
    // A missing key counts as true here, whereas a missing "guides" counts as false.
    document.PhysicalPage = root.value(QStringLiteral("physicalPage")).toBool(true);
    const QJsonArray pictures = root.value(QStringLiteral("pictures")).toArray();
    if (pictures.size() > kPageFileMaxItems) {
      Damaged(QStringLiteral("too many pictures"));
      return std::nullopt;
    }
    // Loaded in list order, since the items refer to pictures by their position in it.
    for (const QJsonValue& name : pictures) {
      QImage image;
      if (!Picture(archive.get(), name, &image)) return std::nullopt;
      document.Pictures.append(image);
    }
    if (!Pages(root, static_cast<int>(pictures.size()), &document)) return std::nullopt;
    return document;
  }

 private:
  QString* error_;
};

}  // namespace

std::optional<PageDocument> DecodePageFile(const QByteArray& bytes, QString* error) {
  // A fresh string, because Fail does not replace a text that is already there: whatever the
  // caller's string held before would hide the real reason. The caller's string is set only on
  // failure.
  QString why;
  std::optional<PageDocument> document = Reader(&why).Read(bytes);
  if (!document && error) *error = why.isEmpty() ? kNotOurs : why;
  return document;
}

}  // namespace platform
