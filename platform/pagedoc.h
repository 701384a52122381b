#pragma once
// A recorded page document: what the print-preview control builds while a report is drawn,
// kept as pages of fully resolved items (text lines already laid out in a face, rectangles,
// lines, pictures) in twips, so that the preview, the printer and the PDF replay the same
// page without any drawing state. Colours are Windows colour values (red in the low byte).
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QPainter;
class QPageLayout;
class QIODevice;

namespace platform {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPoint = 20;
// Letter, the paper when no printer says otherwise.
inline constexpr double kLetterWidth = 12240;
inline constexpr double kLetterHeight = 15840;

// A face as it is drawn: the family really used (never a name the desktop lacks), its size
// in points and its style.
struct PageFont {
  QString Family;
  double Size = 10;
  bool Bold = false;
  bool Italic = false;
  bool Strike = false;

  bool operator==(const PageFont&) const = default;
};

enum class PageItemKind { Text, Line, Rectangle, Picture };

struct PageItem {
  PageItemKind Kind = PageItemKind::Text;
  // Text: the top-left corner of the line. Line: from (X, Y) to (X2, Y2). Rectangle and
  // picture: the corners (X, Y) and (X2, Y2).
  double X = 0, Y = 0, X2 = 0, Y2 = 0;
  QString Text;
  PageFont Font;
  qint32 Color = 0;  // text colour, or the pen colour of a line or a border
  // Rectangle: filled with FillColor when Filled; a border in Color when PenWidth > 0.
  bool Filled = false;
  qint32 FillColor = 0;
  double PenWidth = 0;  // twips; 0 = no line
  // Text: drawn inside this box only (the text box it belongs to), when Clipped.
  bool Clipped = false;
  double ClipX = 0, ClipY = 0, ClipX2 = 0, ClipY2 = 0;
  int Picture = -1;  // index into PageDocument::Pictures

  bool operator==(const PageItem&) const = default;
};

struct PageMargins {
  double Left = 1440, Top = 1440, Right = 1440, Bottom = 1440;
  bool operator==(const PageMargins&) const = default;
};

struct Page {
  double Width = kLetterWidth;  // the oriented page
  double Height = kLetterHeight;
  bool Landscape = false;
  PageMargins Margins;
  QVector<PageItem> Items;

  bool operator==(const Page&) const = default;
};

struct PageDocument {
  QString Name;
  QDateTime Created;          // when the document was made; the wall clock when not set
  bool Guides = false;        // dotted margin guides in the preview
  bool PhysicalPage = true;   // printer positions count from the paper's edge
  QVector<Page> Pages;
  QVector<QImage> Pictures;   // embedded, so the document needs none of its files
};

// A Windows colour value as a Qt colour (only the low 24 bits count).
QColor ColorOfValue(qint32 value);

// The face a family name is drawn with: the family itself when installed, a face of the
// same metrics when one stands in for it, else the platform's family; silently.
QString ResolvedFamily(const QString& name);

// The Qt font of a page face in the twips space (one pixel per twip, hinting off).
QFont TwipsFont(const PageFont& font);

// The page's layout for a paged device: the paper upright, turned when the page is wider
// than high, no margins, so that positions count from the paper's edge.
QPageLayout PageLayoutOf(const Page& page);

// Paints one page on a painter whose transform maps twips to its device (origin at the
// paper's edge); the caller sets the transform and any clip of its own.
void ReplayPage(QPainter& painter, const PageDocument& document, int page);
// The same for a page held elsewhere (read back from a spool), with the document's pictures;
// grey draws every colour and picture in greyscale.
void ReplayPage(QPainter& painter, const PageDocument& document, const Page& page, bool grey = false);

// Writes the document as a PDF 1.4: each page its own size, the name as title, text as text
// in its fonts (the glyphs used embedded), each picture stored once. False with the reason
// when the writer failed.
bool WritePdf(const PageDocument& document, QIODevice& out, QString* error);
// The same into bytes in memory, with no device between (a file written whole at once).
bool WritePdf(const PageDocument& document, QByteArray& bytes, QString* error);
// The writer keeps each thread's faces and font programs for the thread's next file; a
// thread that ends before the application lets its own go with this.
void ReleasePdfWriterFaces();

// The same PDF written a page at a time, as each page of a document is finished: each page
// goes out whole when it is added, and only the fonts wait for Finish.
class PdfPageWriter {
 public:
  // created: the PDF's creation time; the wall clock when not valid.
  PdfPageWriter(QIODevice& out, const QString& title, const QDateTime& created);
  // Keeps the whole file in memory, for TakeBytes after Finish.
  PdfPageWriter(const QString& title, const QDateTime& created);
  ~PdfPageWriter();
  PdfPageWriter(const PdfPageWriter&) = delete;
  PdfPageWriter& operator=(const PdfPageWriter&) = delete;
  // Writes the document's page as the PDF's next page.
  bool Add(const PageDocument& document, int page, QString* error);
  // Ends the PDF; a PDF without pages is refused.
  bool Finish(QString* error);
  // The file of a writer that keeps it in memory (empty for one writing to a device).
  QByteArray TakeBytes();

 private:
  PdfPageWriter(QIODevice* out, const QString& title, const QDateTime& created);
  struct File;
  std::unique_ptr<File> file_;
};

}  // namespace platform

// Items and pages move as plain bytes when their lists grow (their strings are shared).
Q_DECLARE_TYPEINFO(platform::PageFont, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(platform::PageItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(platform::Page, Q_RELOCATABLE_TYPE);
