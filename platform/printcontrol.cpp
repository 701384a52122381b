#include "platform/printcontrol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ownfiles.h"
#include "platform/pagefile.h"
#include "platform/processors.h"

namespace platform {
namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

const QString kInvalidValue = QStringLiteral("Invalid property value.");
const QString kNoDocument = QStringLiteral("There is no document.");
const QString kNoOpenDocument = QStringLiteral("There is no open document to draw on.");
const QString kNotFinished = QStringLiteral("The document is still being drawn.");

// A file written whole with no safe save installed: every write and the sync checked, the old
// file kept until the new one is on the disk (QSaveFile would not say a failed sync). A
// replaced file keeps its permission bits; a new one has a new file's.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
  const int failed = ReplaceFileWhole(path, bytes);
  if (failed == 0) return true;
  if (error) *error = QString::fromLocal8Bit(std::strerror(failed));
  return false;
}

bool CopyWhole(const QString& source, const QString& target, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error) *error = in.errorString();
    return false;
  }
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    if (error) *error = in.errorString();
    return false;
  }
  return WriteWhole(target, bytes, error);
}

// Twips a pixel of a picture: its own resolution when the file gives one, else 96 to the
// inch. A file without one reads with the resolution every new image gets.
double TwipsPerPixel(int dotsPerMeter, int unset) {
  return dotsPerMeter > 0 && dotsPerMeter != unset ? kTwipsPerInch / (dotsPerMeter * 0.0254) : 15;
}

}  // namespace

PrintSupport& printSupport() {
  static PrintSupport support;
  return support;
}

QString FileNotWrittenText(const QString& path, const QString& why) {
  return QStringLiteral("The file ") + path + QStringLiteral(" could not be written: ") + why;
}

// The PDF of a streamed document, painted into a temporary file as its pages are finished.
struct PrintControl::Spool {
  QTemporaryFile File;
  std::unique_ptr<PdfPageWriter> Writer;
  QString Failure;  // why the PDF could not be made, once it failed
};

PrintControl::PrintControl()
    : metrics_(std::make_unique<FacePageMetrics>()), writer_(WriteWhole), copier_(CopyWhole) {
  font_.Family = QStringLiteral("Arial");
}

// Makes one PDF at a time on a thread of its own, while the caller lays out the next. The
// thread keeps the writer's faces and font programs from one document to the next, and ends
// (with them) before the application. With one processor to run on there is nothing to
// overlap: each PDF is made at once on the caller's thread, with the faces that thread keeps
// for the PDFs it writes itself, and no hand-over costs two thread switches a file.
class PrintControl::PdfMaker {
 public:
  explicit PdfMaker(bool overlap) {
    if (overlap) thread_ = std::thread([this] { Run(); });
  }
  ~PdfMaker() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void Start(PageDocument document, const QString& path, std::unique_ptr<LaterFile> file) {
    if (!thread_.joinable()) {
      result_ = Make(std::move(document), path, std::move(file));
      made_ = true;
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      document_ = std::move(document);
      path_ = path;
      file_ = std::move(file);
      asked_ = true;
      made_ = false;
    }
    changed_.notify_all();
  }
  bool Pending() const { return pending_; }
  // The file last started, once made: its path, bytes, or why it could not be made; with
  // a file of its own, whether that was written (the bytes then let go).
  struct Made {
    QString Path;
    QByteArray Bytes;
    bool Ok = false;
    QString Why;
    PageDocument Document;  // let go by the caller's thread, which made its pages
    std::unique_ptr<LaterFile> File;
    bool Written = false;
    QString WriteWhy;
  };
  Made Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return made_; });
    made_ = false;
    return std::move(result_);
  }
  void MarkStarted(bool on) { pending_ = on; }

 private:
  static Made Make(PageDocument document, const QString& path, std::unique_ptr<LaterFile> file) {
    Made made;
    made.Document = std::move(document);
    made.Path = path;
    made.File = std::move(file);
    made.Ok = platform::WritePdf(made.Document, made.Bytes, &made.Why);
    if (made.Ok && made.File) {
      made.Written = made.File->Write(made.Bytes, &made.WriteWhy);
      made.Bytes = QByteArray();
    }
    return made;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return quit_ || asked_; });
      if (quit_) break;
      asked_ = false;
      PageDocument document = std::move(document_);
      document_ = PageDocument();
      const QString path = path_;
      std::unique_ptr<LaterFile> file = std::move(file_);
      lock.unlock();
      Made made = Make(std::move(document), path, std::move(file));
      lock.lock();
      result_ = std::move(made);
      made_ = true;
      changed_.notify_all();
    }
    lock.unlock();
    ReleasePdfWriterFaces();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool quit_ = false;
  bool asked_ = false;
  bool made_ = false;
  bool pending_ = false;  // started and not yet taken; the caller's thread alone
  PageDocument document_;
  QString path_;
  std::unique_ptr<LaterFile> file_;
  Made result_;
  std::thread thread_;
};

PrintControl::~PrintControl() = default;

void PrintControl::SetMetrics(std::unique_ptr<PageMetrics> metrics) {
  metrics_ = metrics ? std::move(metrics) : std::make_unique<FacePageMetrics>();
}

void PrintControl::Fail(int code, const QString& description) {
  error_ = code;
  errorText_ = description;
  ++errorCount_;
  lastFailure_ = code;
  lastFailureText_ = description;
  emit ErrorRaised(code, description);
}

bool PrintControl::NeedOpen() {
  if (state_ == DocState::Open) return true;
  Fail(PRINT_NO_DOCUMENT, state_ == DocState::None ? kNoDocument : kNoOpenDocument);
  return false;
}

bool PrintControl::NeedFinished() {
  if (state_ == DocState::Finished) return true;
  Fail(PRINT_NO_DOCUMENT, state_ == DocState::None ? kNoDocument : kNotFinished);
  return false;
}

void PrintControl::SetMargin(double& member, double twips) {
  if (!Finite({twips}) || twips < 0 || twips > kPageFileMaxTwips) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  member = twips;
  Ok();
}

void PrintControl::SetFontName(const QString& name) {
  const QString family = name.trimmed();
  if (family != font_.Family) drawnFamily_.reset();
  font_.Family = family;
  Ok();
}

void PrintControl::SetFontSize(double points) {
  if (!Finite({points}) || points <= 0 || points > 2000) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  font_.Size = points;
  Ok();
}

const PageFont& PrintControl::DrawnFont() const {
  // A name resolves to the same face for the life of the process: looked up once a name.
  if (!drawnFamily_) {
    drawnFamily_ = ResolvedFamily(font_.Family);
    drawn_.Family = *drawnFamily_;
  }
  // The rest as it stands; the family is not copied (a text is measured thousands of times a page).
  drawn_.Size = font_.Size;
  drawn_.Bold = font_.Bold;
  drawn_.Italic = font_.Italic;
  drawn_.Strike = font_.Strike;
  return drawn_;
}

void PrintControl::SetPenWidth(double twips) {
  if (!Finite({twips}) || twips < 0 || twips > 14400) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  penWidth_ = twips;
  Ok();
}

void PrintControl::SetPenStyle(int style) {
  if (style < 0 || style > 6) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  penStyle_ = style;
  Ok();
}

void PrintControl::SetBrushStyle(int style) {
  if (style < 0 || style > 7) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  brushStyle_ = style;
  Ok();
}

void PrintControl::SetOrientation(int orientation) {
  if (orientation != PRINT_PORTRAIT && orientation != PRINT_LANDSCAPE) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  orientation_ = orientation;
  Ok();
}

QSizeF PrintControl::DefaultPage() const {
  QSizeF paper(kLetterWidth, kLetterHeight);
  if (printSupport().DefaultPaper) {
    if (const std::optional<QSizeF> p = printSupport().DefaultPaper(); p && p->width() > 0 && p->height() > 0) {
      paper = *p;
    }
  }
  const double shorter = std::min(paper.width(), paper.height());
  const double longer = std::max(paper.width(), paper.height());
  return orientation_ == PRINT_LANDSCAPE ? QSizeF(longer, shorter) : QSizeF(shorter, longer);
}

double PrintControl::PageWidth() const {
  return state_ == DocState::Open ? doc_.Pages.last().Width : DefaultPage().width();
}

double PrintControl::PageHeight() const {
  return state_ == DocState::Open ? doc_.Pages.last().Height : DefaultPage().height();
}

void PrintControl::SetGuides(bool on) {
  guides_ = on;
  if (state_ != DocState::None) {
    doc_.Guides = on;
    emit DocumentChanged();
  }
  Ok();
}

void PrintControl::SetStreamedPdf(bool on, bool keepPages) {
  streamed_ = on;
  keepStreamedPages_ = keepPages;
  Ok();
}

void PrintControl::SetSpooledPrint(bool on) {
  spooledPrint_ = on;
  Ok();
}

void PrintControl::OpenSpool() {
  spool_ = std::make_unique<Spool>();
  spool_->File.setFileTemplate(QDir::temp().filePath(QStringLiteral("report-XXXXXX.pdf")));
  if (!spool_->File.open()) {
    spool_->Failure = QStringLiteral("The PDF could not be started: ") + spool_->File.errorString();
    return;
  }
  spool_->Writer = std::make_unique<PdfPageWriter>(spool_->File, doc_.Name, doc_.Created);
}

void PrintControl::SpoolFinishedPage() {
  if ((!spool_ && !printSpool_) || doc_.Pages.isEmpty()) return;
  const int page = static_cast<int>(doc_.Pages.size()) - 1;
  if (spool_ && spool_->Failure.isEmpty() && !spool_->Writer->Add(doc_, page, &spool_->Failure) &&
      spool_->Failure.isEmpty()) {
    spool_->Failure = QStringLiteral("The PDF writer could not add a page.");
  }
  if (keepStreamedPages_) return;
  // A page the spool cannot take stays held, and so do the pages after it: the printer
  // reads the spool's pages, then the held ones.
  if (printSpool_ && (!printSpoolFailure_.isEmpty() || !printSpool_->Append(doc_.Pages[page], &printSpoolFailure_))) {
    return;
  }
  doc_.Pages[page].Items = QVector<PageItem>();
  pagesReleased_ = true;
}

void PrintControl::CloseSpool() {
  if (!spool_) return;
  SpoolFinishedPage();
  if (!spool_->Failure.isEmpty()) return;
  if (!spool_->Writer->Finish(&spool_->Failure) && spool_->Failure.isEmpty()) {
    spool_->Failure = QStringLiteral("The PDF writer could not finish the file.");
  } else if (!spool_->File.flush()) {
    spool_->Failure = spool_->File.errorString();
  }
}

void PrintControl::DropTemporaryFiles() { DropSpool(); }

void PrintControl::DropSpool() {
  spool_.reset();
  printSpool_.reset();
  printSpoolFailure_.clear();
  pagesReleased_ = false;
}

bool PrintControl::NeedPages() {
  if (!NeedFinished()) return false;
  if (!pagesReleased_) return true;
  Fail(PRINT_NO_DOCUMENT, QStringLiteral("The document's pages went into its PDF and are no longer held."));
  return false;
}

void PrintControl::AddPage() {
  if (!doc_.Pages.isEmpty()) itemsOfLastPage_ = doc_.Pages.last().Items.size();
  SpoolFinishedPage();
  Page page;
  // Room for as many items as the last page drew: a report's pages are alike, and its list
  // is not moved again and again as it grows.
  page.Items.reserve(itemsOfLastPage_);
  const QSizeF size = DefaultPage();
  page.Width = size.width();
  page.Height = size.height();
  page.Landscape = orientation_ == PRINT_LANDSCAPE;
  page.Margins = margins_;
  doc_.Pages.append(page);
  currentX_ = margins_.Left;
  currentY_ = margins_.Top;
}

void PrintControl::StartDoc() {
  if (!doc_.Pages.isEmpty()) itemsOfLastPage_ = doc_.Pages.last().Items.size();
  DropSpool();
  doc_ = PageDocument();
  ++documentSerial_;
  pictureIndex_.clear();
  doc_.Name = docName_;
  doc_.Created = docTime_;
  doc_.Guides = guides_;
  doc_.PhysicalPage = physicalPage_;
  state_ = DocState::Open;
  if (streamed_) OpenSpool();
  if (spooledPrint_ && !keepStreamedPages_) printSpool_ = std::make_unique<PageSpool>();
  AddPage();
  Ok();
  emit DocumentChanged();
}

void PrintControl::NewPage() {
  if (!NeedOpen()) return;
  AddPage();
  Ok();
}

void PrintControl::EndDoc() {
  if (!NeedOpen()) return;
  CloseSpool();
  if (!spool_) SpoolFinishedPage();
  state_ = DocState::Finished;
  Ok();
  emit DocumentChanged();
}

void PrintControl::KillDoc() {
  DropSpool();
  doc_ = PageDocument();
  pictureIndex_.clear();
  state_ = DocState::None;
  Ok();
  emit DocumentChanged();
}

bool PrintControl::WriteBytes(const QString& path, const QByteArray& bytes) {
  QString why;
  return Written(path, writer_(path, bytes, &why), why);
}

bool PrintControl::Written(const QString& path, bool ok, const QString& why) {
  if (!ok) Fail(PRINT_FILE_ACCESS, FileNotWrittenText(path, why));
  return ok;
}

void PrintControl::PrintDoc(bool showDialog) {
  // A document drawn for the printer has its pages in its spool.
  if (printSpool_ ? !NeedFinished() : !NeedPages()) return;
  if (!printSupport().Print) return Fail(PRINT_PRINTER, QStringLiteral("No printer is available."));
  QString why;
  PageSource pages(doc_, printSpool_.get());
  const int code = printSupport().Print(pages, showDialog, &why);
  if (code == PRINT_OK) return Ok();
  Fail(code, code == PRINT_CANCELLED ? QStringLiteral("The printing was cancelled.") : why);
}

void PrintControl::WritePdf(const QString& path) {
  if (!NeedFinished()) return;
  if (spool_) {
    if (!spool_->Failure.isEmpty()) return Fail(PRINT_FILE_ACCESS, spool_->Failure);
    QString why;
    if (Written(path, copier_(spool_->File.fileName(), path, &why), why)) Ok();
    return;
  }
  QByteArray bytes;
  QString why;
  if (!platform::WritePdf(doc_, bytes, &why)) return Fail(PRINT_FILE_ACCESS, why);
  if (WriteBytes(path, bytes)) Ok();
}

void PrintControl::WritePdfLater(const QString& path) {
  if (!NeedFinished()) return;
  if (spool_) return WritePdf(path);
  if (!PutMadePdf()) return;
  std::unique_ptr<LaterFile> file;
  if (QString why; laterStarter_ && !laterStarter_(path, &file, &why)) return void(Written(path, false, why));
  if (!pdfMaker_) pdfMaker_ = std::make_unique<PdfMaker>(UsableProcessors() > 1);
  pdfMaker_->Start(doc_, path, std::move(file));  // the pages are shared until this control draws on them
  pdfMaker_->MarkStarted(true);
  Ok();
}

void PrintControl::FinishPdfWrites() {
  const bool put = PutMadePdf();
  pdfMaker_.reset();
  if (put) Ok();
}

// The file asked for last, put in place once made; false (failed) when it could not be.
bool PrintControl::PutMadePdf() {
  if (!pdfMaker_ || !pdfMaker_->Pending()) return true;
  pdfMaker_->MarkStarted(false);
  PdfMaker::Made made = pdfMaker_->Take();
  if (!made.Ok) {
    Fail(PRINT_FILE_ACCESS, made.Why);
    return false;
  }
  if (!made.File) return WriteBytes(made.Path, made.Bytes);
  QString why = made.WriteWhy;
  return Written(made.Path, made.Written && made.File->Finish(&why), why);
}

void PrintControl::SaveDoc(const QString& path) {
  if (!NeedPages()) return;
  // A document that could not be made is not written: an empty file would replace the old one.
  QString why;
  const QByteArray bytes = EncodePageFile(doc_, &why);
  if (bytes.isEmpty()) {
    Written(path, false, why);
    return;
  }
  if (WriteBytes(path, bytes)) Ok();
}

void PrintControl::LoadDoc(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Fail(PRINT_FILE_ACCESS, QStringLiteral("The file ") + path + QStringLiteral(" could not be read: ") +
                                       file.errorString());
  }
  // Bigger than every limit together: not a document of ours.
  constexpr qint64 kMostBytes = qint64(1) << 31;
  if (file.size() > kMostBytes) return Fail(PRINT_BAD_FILE, QStringLiteral("The file is too large."));
  QString why;
  std::optional<PageDocument> read = DecodePageFile(file.readAll(), &why);
  if (!read) return Fail(PRINT_BAD_FILE, why);
  DropSpool();
  doc_ = std::move(*read);
  ++documentSerial_;
  pictureIndex_.clear();
  state_ = DocState::Finished;
  guides_ = doc_.Guides;
  docName_ = doc_.Name;
  Ok();
  emit DocumentChanged();
}

void PrintControl::SetCurrentX(double x) {
  if (!Finite({x})) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  currentX_ = x;
  Ok();
}

void PrintControl::SetCurrentY(double y) {
  if (!Finite({y})) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  currentY_ = y;
  Ok();
}

void PrintControl::SetTextAlign(int code) {
  if (code < 0 || code > 8) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  align_ = code;
  Ok();
}

void PrintControl::PrintText(const QString& text) {
  if (!NeedOpen()) return;
  const PageFont& font = DrawnFont();
  PageItem item;
  item.Kind = PageItemKind::Text;
  item.X = currentX_;
  item.Y = currentY_;
  item.Text = text;
  item.Font = font;
  item.Color = textColor_;
  const double width = metrics_->Width(font, text);
  item.X2 = item.X + width;
  item.Y2 = item.Y + metrics_->LineHeight(font);
  CurrentPage().Items.append(std::move(item));
  currentX_ += width;
  Ok();
}

QStringList PrintControl::BoxLines(const QString& text, bool wordWrap, double width, const PageFont& font) {
  // One line that fits (most cells hold one) is itself.
  if (!text.contains(QLatin1Char('\n')) && (!wordWrap || metrics_->Width(font, text) <= width)) return {text};
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines;
  for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
    if (!wordWrap || metrics_->Width(font, paragraph) <= width) {
      lines << paragraph;
      continue;
    }
    // Greedy: as many words as fit; a word wider than the box stands alone (and is clipped).
    QString line;
    qsizetype start = 0;
    while (start <= paragraph.size()) {
      qsizetype blank = paragraph.indexOf(QLatin1Char(' '), start);
      if (blank < 0) blank = paragraph.size();
      const QString word = paragraph.mid(start, blank - start);
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && metrics_->Width(font, candidate) > width) {
        lines << line;
        line = word;
      } else {
        line = candidate;
      }
      start = blank + 1;
    }
    lines << line;
  }
  return lines;
}

bool PrintControl::Fits(const QStringList& lines, double width, double height, const PageFont& font) {
  if (height > 0 && lines.size() > 1 && lines.size() * metrics_->LineHeight(font) > height + 0.5) return false;
  for (const QString& l : lines) {
    if (metrics_->Width(font, l) > width + 0.5) return false;
  }
  return true;
}

QStringList PrintControl::ElidedLines(QStringList lines, double width, double height, const PageFont& font) {
  static const QString kEllipsis(QChar(0x2026));
  // The lines the box has room for (always the first); the last one kept says more followed.
  const double line = metrics_->LineHeight(font);
  const qsizetype room = height > 0 ? std::max<qsizetype>(1, static_cast<qsizetype>((height + 0.5) / line)) : lines.size();
  if (lines.size() > room) {
    QString last = lines[room - 1];
    for (qsizetype i = room; i < lines.size(); ++i) last += QLatin1Char(' ') + lines[i];
    lines.resize(room);
    lines.last() = last;
  }
  for (QString& l : lines) {
    if (metrics_->Width(font, l) <= width + 0.5) continue;
    // The longest beginning that fits with the ellipsis; none at all when not even that does.
    qsizetype lo = 0, hi = l.size();
    while (lo < hi) {
      const qsizetype mid = (lo + hi + 1) / 2;
      if (metrics_->Width(font, l.left(mid).trimmed() + kEllipsis) <= width + 0.5) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    const QString kept = l.left(lo).trimmed();
    l = kept.isEmpty() && metrics_->Width(font, kEllipsis) > width + 0.5 ? QString() : kept + kEllipsis;
  }
  return lines;
}

void PrintControl::TextBox(const QString& text, double x, double y, double width, double height, bool wordWrap,
                           bool measureOnly, bool fill) {
  if (!Finite({x, y, width, height}) || width < 0 || height < 0) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  if (!measureOnly && !NeedOpen()) return;
  PageFont font = DrawnFont();
  const double areaX = x + indentLeft_;
  const double areaWidth = std::max(0.0, width - indentLeft_ - indentRight_);
  QStringList lines = BoxLines(text, wordWrap, areaWidth, font);
  boxHeight_ = lines.size() * metrics_->LineHeight(font);
  if (measureOnly) return Ok();

  // A drawn box holds its text: smaller down to the fitting minimum, then cut with "…".
  if (!Fits(lines, areaWidth, height, font)) {
    for (PageFont smaller = font; smaller.Size - 0.5 >= fitMinimumSize_ - 1e-9;) {
      smaller.Size -= 0.5;
      const QStringList relaid = BoxLines(text, wordWrap, areaWidth, smaller);
      font = smaller;
      lines = relaid;
      if (Fits(lines, areaWidth, height, font)) break;
    }
    lines = ElidedLines(lines, areaWidth, height, font);
  }
  const double ascent = metrics_->Ascent(font);
  const double line = ascent + metrics_->Descent(font);
  const double textHeight = lines.size() * line;
  boxHeight_ = textHeight;
  const double boxHeight = height > 0 ? height : textHeight;
  Page& page = CurrentPage();
  PageItem box;
  box.Kind = PageItemKind::Rectangle;
  box.X = x;
  box.Y = y;
  box.X2 = x + width;
  box.Y2 = y + boxHeight;
  if (fill) {
    PageItem back = box;
    back.Filled = true;
    back.FillColor = brushColor_;
    page.Items.append(std::move(back));
  }
  const int vertical = align_ / 3;  // 0 top, 1 bottom, 2 centred
  double top = y;
  if (vertical == 1) top = y + boxHeight - textHeight;
  if (vertical == 2) top = y + (boxHeight - textHeight) / 2;
  const int horizontal = align_ % 3;  // 0 left, 1 centre, 2 right
  for (const QString& l : lines) {
    if (!l.isEmpty()) {
      PageItem item;
      item.Kind = PageItemKind::Text;
      const double w = metrics_->Width(font, l);
      item.X = horizontal == 0 ? areaX : horizontal == 1 ? areaX + (areaWidth - w) / 2 : areaX + areaWidth - w;
      item.Y = top;
      item.X2 = item.X + w;
      item.Y2 = top + line;
      item.Text = l;
      item.Font = font;
      item.Color = textColor_;
      item.Clipped = true;
      item.ClipX = x;
      item.ClipY = y;
      item.ClipX2 = x + width;
      item.ClipY2 = y + boxHeight;
      page.Items.append(std::move(item));
    }
    top += line;
  }
  if (penStyle_ != PRINT_PEN_NONE && penWidth_ > 0) {
    box.Color = penColor_;
    box.PenWidth = penWidth_;
    page.Items.append(std::move(box));
  }
  currentX_ = x;
  currentY_ = y + boxHeight;
  Ok();
}

double PrintControl::TextWidth(const QString& text) {
  const PageFont& font = DrawnFont();
  double widest = 0;
  if (!text.contains(QLatin1Char('\n'))) {
    // One line, measured as it stands (most texts measured are).
    widest = std::max(widest, metrics_->Width(font, text));
  } else {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& l : plain.split(QLatin1Char('\n'))) widest = std::max(widest, metrics_->Width(font, l));
  }
  Ok();
  return widest;
}

double PrintControl::TextHeight(const QString& text) {
  // A CR LF ends a line as a lone LF does: the line feeds count the lines.
  const PageFont& font = DrawnFont();
  Ok();
  return (text.count(QLatin1Char('\n')) + 1) * metrics_->LineHeight(font);
}

void PrintControl::DrawLine(double x1, double y1, double x2, double y2) {
  if (!Finite({x1, y1, x2, y2})) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  if (!NeedOpen()) return;
  if (penStyle_ != PRINT_PEN_NONE && penWidth_ > 0) {
    PageItem item;
    item.Kind = PageItemKind::Line;
    item.X = x1;
    item.Y = y1;
    item.X2 = x2;
    item.Y2 = y2;
    item.Color = penColor_;
    item.PenWidth = penWidth_;
    CurrentPage().Items.append(std::move(item));
  }
  Ok();
}

void PrintControl::DrawRectangle(double x1, double y1, double x2, double y2) {
  if (!Finite({x1, y1, x2, y2})) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  if (!NeedOpen()) return;
  PageItem item;
  item.Kind = PageItemKind::Rectangle;
  item.X = x1;
  item.Y = y1;
  item.X2 = x2;
  item.Y2 = y2;
  item.Filled = brushStyle_ != PRINT_BRUSH_NONE;
  item.FillColor = brushColor_;
  if (penStyle_ != PRINT_PEN_NONE && penWidth_ > 0) {
    item.Color = penColor_;
    item.PenWidth = penWidth_;
  }
  if (item.Filled || item.PenWidth > 0) CurrentPage().Items.append(std::move(item));
  Ok();
}

void PrintControl::DrawPicture(const QString& path, double x, double y) {
  if (!Finite({x, y})) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  if (!NeedOpen()) return;
  const QString key = QFileInfo(path).absoluteFilePath();
  const auto tooLarge = [this, &path] {
    Fail(PRINT_BAD_PICTURE, QStringLiteral("The picture ") + path + QStringLiteral(" is too large."));
  };
  int index = pictureIndex_.value(key, -1);
  QImage read;
  if (index < 0) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kPageFileMaxPictureSide || size.height() > kPageFileMaxPictureSide)) {
      return tooLarge();
    }
    read = reader.read();
    if (read.isNull()) {
      return Fail(PRINT_BAD_PICTURE, QStringLiteral("The picture ") + path +
                                         QStringLiteral(" could not be read: ") + reader.errorString());
    }
    // A picture can read larger than its header said (a GIF's screen): the saved document
    // must still open.
    if (read.width() > kPageFileMaxPictureSide || read.height() > kPageFileMaxPictureSide) return tooLarge();
  }
  const QImage& image = index < 0 ? read : doc_.Pictures[index];
  PageItem item;
  item.Kind = PageItemKind::Picture;
  item.X = x;
  item.Y = y;
  const QImage fresh(1, 1, QImage::Format_RGB32);
  item.X2 = x + image.width() * TwipsPerPixel(image.dotsPerMeterX(), fresh.dotsPerMeterX());
  item.Y2 = y + image.height() * TwipsPerPixel(image.dotsPerMeterY(), fresh.dotsPerMeterY());
  // A file can claim so few dots to the inch that its picture spans more than a saved
  // document takes, and that document would not open again.
  if (std::fabs(item.X2) > kPageFileMaxTwips || std::fabs(item.Y2) > kPageFileMaxTwips) return tooLarge();
  if (index < 0) {
    index = static_cast<int>(doc_.Pictures.size());
    doc_.Pictures.append(read);
    pictureIndex_.insert(key, index);
  }
  item.Picture = index;
  CurrentPage().Items.append(std::move(item));
  Ok();
}

void PrintControl::SetZoom(int percent) {
  if (percent < 10 || percent > 400) return Fail(PRINT_INVALID_VALUE, kInvalidValue);
  zoom_ = percent;
  Ok();
  emit DocumentChanged();
}

}  // namespace platform
