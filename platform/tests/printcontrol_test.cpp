// The print-preview control with fixed metrics: a character 120 twips, a line 240.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <malloc.h>
#include <memory>
#include <thread>

#include "platform/printcontrol.h"
#include "platform/processors.h"
#include "tests/support/support.h"

namespace {

using platform::PageItem;
using platform::PageItemKind;
using platform::PrintControl;

class PrintControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vp.SetMetrics(std::make_unique<platform::FixedPageMetrics>());
    vp.StartDoc();
  }
  QVector<PageItem> ItemsOf(PageItemKind kind) const {
    QVector<PageItem> found;
    for (const PageItem& item : vp.Document()->Pages.last().Items) {
      if (item.Kind == kind) found << item;
    }
    return found;
  }
  QStringList Lines() const {
    QStringList lines;
    for (const PageItem& item : ItemsOf(PageItemKind::Text)) {
      lines << QStringLiteral("%1@%2,%3").arg(item.Text).arg(item.X).arg(item.Y);
    }
    return lines;
  }

  PrintControl vp;
};

TEST_F(PrintControlTest, TextBoxesBreakAlignAndFitTheirLines) {
  struct Case {
    const char* name;
    const char* text;
    double width, height;
    bool wrap;
    int align;
    double indentLeft, indentRight;
    QStringList lines;
    double boxHeight;
  };
  // Every box at x 1000, y 2000.
  const Case kCases[] = {
      {"CR LF and LF break", "ab\r\ncd\nef", 2400, 0, false, 0, 0, 0, {"ab@1000,2000", "cd@1000,2240", "ef@1000,2480"}, 720},
      {"no wrap cuts a long line", "aaa bbb ccc", 840, 0, false, 0, 0, 0, {"aaa bb\u2026@1000,2000"}, 240},
      {"wrap at blanks", "aaa bbb ccc", 840, 0, true, 0, 0, 0, {"aaa bbb@1000,2000", "ccc@1000,2240"}, 480},
      {"wrap within the indents", "aaa bbb ccc", 1080, 0, true, 0, 120, 120, {"aaa bbb@1120,2000", "ccc@1120,2240"}, 480},
      {"a word wider than the box stands alone, cut", "abcdefghij k", 600, 0, true, 0, 0, 0,
       {"abcd\u2026@1000,2000", "k@1000,2240"}, 480},
      {"lines past the height: the last kept one says more followed", "aaa bbb ccc ddd eee", 840, 480, true, 0, 0, 0,
       {"aaa bbb@1000,2000", "ccc dd\u2026@1000,2240"}, 480},
      {"one line taller than its box stays", "ab", 2400, 100, false, 0, 0, 0, {"ab@1000,2000"}, 240},
      {"no room even for the ellipsis", "abc", 100, 0, false, 0, 0, 0, {}, 240},
      {"centred both ways", "ab", 2400, 1000, false, 7, 0, 0, {"ab@2080,2380"}, 240},
      {"bottom right", "ab", 2400, 1000, false, 5, 0, 0, {"ab@3160,2760"}, 240},
      {"right within the right indent", "ab", 2400, 1000, false, 2, 0, 200, {"ab@2960,2000"}, 240},
      {"left indent", "ab", 2400, 0, false, 6, 100, 0, {"ab@1100,2000"}, 240},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vp.StartDoc();
    vp.SetTextAlign(c.align);
    vp.SetIndentLeft(c.indentLeft);
    vp.SetIndentRight(c.indentRight);
    vp.TextBox(QString::fromUtf8(c.text), 1000, 2000, c.width, c.height, c.wrap, false, false);
    EXPECT_EQ(vp.Error(), 0);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(vp.TextBoxHeight(), c.boxHeight);
    EXPECT_EQ(vp.CurrentX(), 1000);
    EXPECT_EQ(vp.CurrentY(), 2000 + (c.height > 0 ? c.height : c.boxHeight));
    for (const PageItem& line : ItemsOf(PageItemKind::Text)) {
      EXPECT_TRUE(line.Clipped);
      EXPECT_EQ(line.ClipX2, 1000 + c.width);
    }
  }
}

// Widths that follow the size: a character 15 twips a point.
class SizedMetrics : public platform::FixedPageMetrics {
 public:
  double Width(const platform::PageFont& font, const QString& text) override { return text.size() * 15 * font.Size; }
};

TEST_F(PrintControlTest, ABoxWithAFittingMinimumSetsTooWideATextSmallerBeforeCuttingIt) {
  struct Case {
    const char* name;
    const char* text;
    double minimum;
    double size;  // the size the text comes out in
    const char* shown;
  };
  // 8 points, a box 840 twips wide: 7 characters at 8 points, 8 at 7, 9 at 6.
  const Case kCases[] = {
      {"fits as it is", "Picked", 6, 8, "Picked"},
      {"smaller until it fits", "Champion", 6, 7, "Champion"},
      {"no smaller than the minimum, then cut", "Championship", 6, 6, "Champion\u2026"},
      {"no minimum: cut at its own size", "Champion", 1000, 8, "Champi\u2026"},
  };
  vp.SetMetrics(std::make_unique<SizedMetrics>());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vp.StartDoc();
    vp.SetFontSize(8);
    vp.SetFitMinimumSize(c.minimum);
    vp.TextBox(QString::fromUtf8(c.text), 1000, 2000, 840, 0, false, false, false);
    const QVector<PageItem> lines = ItemsOf(PageItemKind::Text);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Text, QString::fromUtf8(c.shown));
    EXPECT_EQ(lines[0].Font.Size, c.size);
    EXPECT_LE(lines[0].X2, 1000 + 840);
    EXPECT_EQ(vp.FontSize(), 8);  // the control's own font is left as it was
  }
}

TEST_F(PrintControlTest, FillTextAndBorderComeInThatOrderUnlessThePenIsOff) {
  struct Case {
    const char* name;
    bool fill;
    int penStyle;
    double penWidth;
    QList<PageItemKind> kinds;
  };
  const Case kCases[] = {
      {"fill and border", true, 0, 1, {PageItemKind::Rectangle, PageItemKind::Text, PageItemKind::Rectangle}},
      {"pen style none", true, 5, 1, {PageItemKind::Rectangle, PageItemKind::Text}},
      {"pen width zero", false, 0, 0, {PageItemKind::Text}},
      {"border only", false, 0, 2, {PageItemKind::Text, PageItemKind::Rectangle}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vp.StartDoc();
    vp.SetBrushStyle(platform::PRINT_BRUSH_NONE);  // governs rectangles only
    vp.SetBrushColor(255);
    vp.SetPenStyle(c.penStyle);
    vp.SetPenWidth(c.penWidth);
    vp.TextBox(QStringLiteral("Cell"), 100, 100, 1000, 300, false, false, c.fill);
    QList<PageItemKind> kinds;
    for (const PageItem& item : vp.Document()->Pages[0].Items) kinds << item.Kind;
    EXPECT_EQ(kinds, c.kinds);
    if (c.fill) {
      const PageItem& back = vp.Document()->Pages[0].Items[0];
      EXPECT_TRUE(back.Filled);
      EXPECT_EQ(back.FillColor, 255);
      EXPECT_EQ(back.Y2 - back.Y, 300);
    }
  }
}

TEST_F(PrintControlTest, MeasuringDrawsNothingAndRectanglesFollowTheBrushStyle) {
  vp.TextBox(QStringLiteral("one two three"), 0, 0, 600, 0, true, true, true);
  EXPECT_EQ(vp.TextBoxHeight(), 3 * 240);
  EXPECT_TRUE(vp.Document()->Pages[0].Items.isEmpty());
  EXPECT_EQ(vp.TextHeight(QStringLiteral("X")), 240);
  EXPECT_EQ(vp.TextHeight(QStringLiteral("a\r\nb\nc")), 720);
  EXPECT_EQ(vp.TextWidth(QStringLiteral("abcd")), 480);

  vp.SetPenStyle(platform::PRINT_PEN_NONE);
  vp.SetBrushStyle(platform::PRINT_BRUSH_NONE);
  vp.DrawRectangle(0, 0, 100, 100);  // neither fill nor border: nothing
  vp.SetBrushStyle(platform::PRINT_BRUSH_FILL);
  vp.DrawRectangle(0, 0, 100, 100);
  ASSERT_EQ(ItemsOf(PageItemKind::Rectangle).size(), 1);
  EXPECT_TRUE(ItemsOf(PageItemKind::Rectangle)[0].Filled);

  vp.SetCurrentX(500);
  vp.SetCurrentY(700);
  vp.PrintText(QStringLiteral("abc"));
  EXPECT_EQ(vp.CurrentX(), 860);
  EXPECT_EQ(vp.CurrentY(), 700);
  EXPECT_EQ(Lines().last(), QStringLiteral("abc@500,700"));
}

TEST_F(PrintControlTest, OrientationAppliesToTheNextPageAndSizesFollowTheOpenPage) {
  vp.SetOrientation(platform::PRINT_LANDSCAPE);
  EXPECT_EQ(vp.PageWidth(), 12240);  // the open page is still upright
  vp.NewPage();
  EXPECT_EQ(vp.PageWidth(), 15840);
  EXPECT_EQ(vp.PageHeight(), 12240);
  EXPECT_TRUE(vp.Document()->Pages[1].Landscape);
  vp.EndDoc();
  vp.SetOrientation(platform::PRINT_PORTRAIT);
  EXPECT_EQ(vp.PageWidth(), 12240);  // no open document: the oriented default
  EXPECT_EQ(vp.PrintableRight(), 12240 - 1440);
}

TEST_F(PrintControlTest, OneDocumentIsHeld) {
  vp.TextBox(QStringLiteral("first"), 0, 0, 1000, 0, false, false, false);
  vp.EndDoc();
  EXPECT_TRUE(vp.DocumentFinished());
  ASSERT_NE(vp.Document(), nullptr);  // an ended document stays
  vp.StartDoc();
  EXPECT_TRUE(vp.Document()->Pages[0].Items.isEmpty());  // start replaced it
  vp.KillDoc();
  EXPECT_EQ(vp.Document(), nullptr);
  EXPECT_EQ(vp.PageCount(), 0);
}

TEST_F(PrintControlTest, FailuresSetTheErrorCodeAndSignal) {
  int raised = 0;
  QObject::connect(&vp, &PrintControl::ErrorRaised, [&raised] { ++raised; });
  struct Case {
    const char* name;
    std::function<void(PrintControl&)> act;
    int code;
  };
  // A GIF whose 10 x 10 picture stands on a screen 12,810 pixels high: it reads that high,
  // more than a saved document takes.
  testsupport::TempDir dir;
  const QString tallGif = dir.file(QStringLiteral("tall.gif"));
  testsupport::WriteBytes(tallGif, QByteArray::fromBase64("R0lGODlhCgAKMvAAAJPZkwAAACH5BAAAAAAALAAAAAAKAAoAAAIIhI+py+0PYysAOw=="));
  // 200 pixels at one dot a meter: some 11 million twips wide, more than a saved document takes.
  const QString coarse = dir.file(QStringLiteral("coarse.bmp"));
  QImage coarseImage(200, 1, QImage::Format_RGB32);
  coarseImage.fill(Qt::red);
  coarseImage.setDotsPerMeterX(1);
  coarseImage.setDotsPerMeterY(1);
  ASSERT_TRUE(coarseImage.save(coarse));
  const Case kCases[] = {
      {"print while drawing", [](PrintControl& c) { c.PrintDoc(false); }, platform::PRINT_NO_DOCUMENT},
      {"draw with none held", [](PrintControl& c) { c.KillDoc(); c.DrawLine(0, 0, 1, 1); }, platform::PRINT_NO_DOCUMENT},
      {"pdf with none held", [](PrintControl& c) { c.KillDoc(); c.WritePdf(QStringLiteral("x.pdf")); },
       platform::PRINT_NO_DOCUMENT},
      {"no printer", [](PrintControl& c) { c.EndDoc(); c.PrintDoc(false); }, platform::PRINT_PRINTER},
      {"a NaN position", [](PrintControl& c) { c.TextBox(QStringLiteral("x"), qQNaN(), 0, 10, 0, false, false, false); },
       platform::PRINT_INVALID_VALUE},
      {"font size 0", [](PrintControl& c) { c.SetFontSize(0); }, platform::PRINT_INVALID_VALUE},
      {"zoom past 400", [](PrintControl& c) { c.SetZoom(410); }, platform::PRINT_INVALID_VALUE},
      {"a missing picture", [](PrintControl& c) { c.DrawPicture(QStringLiteral("/nonexistent/p.png"), 0, 0); },
       platform::PRINT_BAD_PICTURE},
      {"a picture taller than its header said", [tallGif](PrintControl& c) { c.DrawPicture(tallGif, 0, 0); },
       platform::PRINT_BAD_PICTURE},
      {"a picture wider than a document", [coarse](PrintControl& c) { c.DrawPicture(coarse, 0, 0); },
       platform::PRINT_BAD_PICTURE},
  };
  int failures = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vp.StartDoc();
    c.act(vp);
    EXPECT_EQ(vp.Error(), c.code);
    EXPECT_FALSE(vp.ErrorDescription().isEmpty());
    if (vp.Document()) { EXPECT_TRUE(vp.Document()->Pictures.isEmpty()); }  // nothing kept that was not drawn
    EXPECT_EQ(raised, ++failures);
    vp.SetZoom(100);
    EXPECT_EQ(vp.Error(), 0);
  }
}

TEST_F(PrintControlTest, PicturesTakeFifteenTwipsAPixelUnlessTheFileSaysOtherwise) {
  testsupport::TempDir dir;
  QImage plain(10, 4, QImage::Format_RGB32);
  plain.fill(Qt::blue);
  const QString plainPath = dir.file(QStringLiteral("plain.bmp"));
  ASSERT_TRUE(plain.save(plainPath));
  QImage fine = plain;
  fine.setDotsPerMeterX(qRound(144 / 0.0254));
  fine.setDotsPerMeterY(qRound(144 / 0.0254));
  ASSERT_TRUE(fine.save(dir.file(QStringLiteral("fine.png"))));
  vp.DrawPicture(plainPath, 100, 200);
  vp.DrawPicture(dir.file(QStringLiteral("fine.png")), 100, 200);
  vp.DrawPicture(plainPath, 300, 200);  // the same file is embedded once
  const QVector<PageItem> pictures = ItemsOf(PageItemKind::Picture);
  ASSERT_EQ(pictures.size(), 3);
  EXPECT_EQ(vp.Document()->Pictures.size(), 2);
  EXPECT_EQ(pictures[0].X2 - pictures[0].X, 150);
  EXPECT_EQ(pictures[0].Y2 - pictures[0].Y, 60);
  EXPECT_NEAR(pictures[1].X2 - pictures[1].X, 100, 0.1);
}

// Three pages, the second turned, each with a line of text and a filled box.
void DrawThreePages(PrintControl& c) {
  c.SetOrientation(platform::PRINT_PORTRAIT);
  c.StartDoc();
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) {
      c.SetOrientation(page == 2 ? platform::PRINT_LANDSCAPE : platform::PRINT_PORTRAIT);
      c.NewPage();
    }
    c.TextBox(QStringLiteral("Page %1 of three").arg(page), 1440, 1440, 6000, 0, false, false, true);
  }
}

// The PDF's bytes but the moment it was made.
QByteArray Timeless(QByteArray pdf) {
  return QString::fromLatin1(pdf).remove(QRegularExpression(QStringLiteral("/CreationDate \\([^)]*\\)"))).toLatin1();
}

TEST_F(PrintControlTest, AStreamedDocumentPaintsEachPageIntoItsPdfAndLetsItGo) {
  testsupport::TempDir dir;
  DrawThreePages(vp);
  vp.EndDoc();
  QBuffer whole;
  whole.open(QIODevice::WriteOnly);
  ASSERT_TRUE(platform::WritePdf(*vp.Document(), whole, nullptr));

  vp.SetStreamedPdf(true);
  DrawThreePages(vp);
  const platform::PageDocument& d = *vp.Document();
  EXPECT_TRUE(d.Pages[0].Items.isEmpty());  // painted when the second page started
  EXPECT_TRUE(d.Pages[1].Items.isEmpty());
  EXPECT_FALSE(d.Pages[2].Items.isEmpty());  // still being drawn
  vp.EndDoc();
  EXPECT_TRUE(vp.Document()->Pages[2].Items.isEmpty());
  ASSERT_EQ(vp.PageCount(), 3);
  EXPECT_GT(vp.Document()->Pages[1].Width, vp.Document()->Pages[1].Height);
  const QString pdf = dir.file(QStringLiteral("streamed.pdf"));
  vp.WritePdf(pdf);
  EXPECT_EQ(vp.Error(), 0) << vp.ErrorDescription().toStdString();
  EXPECT_EQ(Timeless(testsupport::ReadBytes(pdf)), Timeless(whole.data()));

  // Its pages are gone: nothing to save or print; a target that cannot be written says so.
  vp.SaveDoc(dir.file(QStringLiteral("x.bkd")));
  EXPECT_EQ(vp.Error(), platform::PRINT_NO_DOCUMENT);
  EXPECT_EQ(vp.ErrorDescription(), QStringLiteral("The document's pages went into its PDF and are no longer held."));
  vp.PrintDoc(false);
  EXPECT_EQ(vp.Error(), platform::PRINT_NO_DOCUMENT);
  vp.WritePdf(dir.file(QStringLiteral("missing/streamed.pdf")));
  EXPECT_EQ(vp.Error(), platform::PRINT_FILE_ACCESS);

  // Kept pages stay whole beside the same PDF; a killed document leaves no PDF to write.
  vp.SetStreamedPdf(true, true);
  DrawThreePages(vp);
  vp.EndDoc();
  EXPECT_FALSE(vp.Document()->Pages[0].Items.isEmpty());
  vp.SaveDoc(dir.file(QStringLiteral("kept.bkd")));
  EXPECT_EQ(vp.Error(), 0);
  vp.WritePdf(dir.file(QStringLiteral("kept.pdf")));
  EXPECT_EQ(Timeless(testsupport::ReadBytes(dir.file(QStringLiteral("kept.pdf")))), Timeless(whole.data()));
  DrawThreePages(vp);
  vp.KillDoc();
  vp.WritePdf(dir.file(QStringLiteral("killed.pdf")));
  EXPECT_EQ(vp.Error(), platform::PRINT_NO_DOCUMENT);
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("killed.pdf"))));
}

// PDFs made on a thread of their own while the next document is drawn: each file is the one
// WritePdf writes, put in place in the order asked. A file that cannot be written is said by
// the next call, under its own name, and the document after it is not written.
TEST_F(PrintControlTest, PdfsWrittenLaterComeInOrderAndAFailureStopsTheNext) {
  testsupport::TempDir dir;
  QStringList written;
  QString refused;
  vp.SetFileWriter([&](const QString& path, const QByteArray& bytes, QString* error) {
    const QString name = QFileInfo(path).fileName();
    written << name;
    if (name == refused) {
      *error = QStringLiteral("the disk is full");
      return false;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  });
  const auto draw = [this](int n) {
    DrawThreePages(vp);
    vp.TextBox(QStringLiteral("Copy %1").arg(n), 1440, 4000, 6000, 0, false, false, true);
    vp.EndDoc();
  };

  std::vector<QByteArray> expected;
  for (int n = 1; n <= 3; ++n) {
    draw(n);
    QBuffer now;
    now.open(QIODevice::WriteOnly);
    ASSERT_TRUE(platform::WritePdf(*vp.Document(), now, nullptr));
    expected.push_back(now.data());
    vp.WritePdfLater(dir.file(QStringLiteral("copy%1.pdf").arg(n)));
    EXPECT_EQ(vp.Error(), 0);
  }
  vp.FinishPdfWrites();
  EXPECT_EQ(vp.Error(), 0);
  EXPECT_EQ(written, QStringList({"copy1.pdf", "copy2.pdf", "copy3.pdf"}));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(Timeless(testsupport::ReadBytes(dir.file(QStringLiteral("copy%1.pdf").arg(n)))),
              Timeless(expected[static_cast<size_t>(n - 1)]))
        << n;
  }

  written.clear();
  refused = QStringLiteral("bad2.pdf");
  for (int n = 1; n <= 3; ++n) {
    draw(n);
    vp.WritePdfLater(dir.file(QStringLiteral("bad%1.pdf").arg(n)));
    if (n < 3) { EXPECT_EQ(vp.Error(), 0) << n; }
  }
  EXPECT_EQ(vp.Error(), platform::PRINT_FILE_ACCESS);
  EXPECT_TRUE(vp.ErrorDescription().contains(QStringLiteral("bad2.pdf could not be written: the disk is full")))
      << vp.ErrorDescription().toStdString();
  vp.FinishPdfWrites();
  EXPECT_EQ(vp.Error(), 0);
  EXPECT_EQ(written, QStringList({"bad1.pdf", "bad2.pdf"}));
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("bad3.pdf"))));
}

// The files of the test below: written on the caller's thread when `inCaller`.
void WriteLaterFilesInOrder(PrintControl& vp, bool inCaller) {
  struct Log {
    QStringList Lines;
    std::thread::id WriteThread;
  } log;
  struct Recorder : PrintControl::LaterFile {
    Recorder(Log& log, QString name) : log_(log), name_(std::move(name)) {}
    ~Recorder() override { log_.Lines << QStringLiteral("let go ") + name_; }
    bool Write(const QByteArray& bytes, QString* error) override {
      log_.WriteThread = std::this_thread::get_id();
      if (name_ == QLatin1String("bad2.pdf")) {
        *error = QStringLiteral("the disk is full");
        return false;
      }
      size_ = bytes.size();
      return true;
    }
    bool Finish(QString*) override {
      log_.Lines << QStringLiteral("finish ") + name_ + (size_ > 0 ? QString() : QStringLiteral(" empty"));
      return true;
    }
    Log& log_;
    QString name_;
    qsizetype size_ = 0;
  };
  vp.SetFileWriter([&](const QString& path, const QByteArray&, QString*) {
    log.Lines << QStringLiteral("whole ") + QFileInfo(path).fileName();
    return true;
  });
  vp.SetLaterFileStarter([&](const QString& path, std::unique_ptr<PrintControl::LaterFile>* file, QString* error) {
    const QString name = QFileInfo(path).fileName();
    log.Lines << QStringLiteral("start ") + name;
    if (name == QLatin1String("refused.pdf")) {
      *error = QStringLiteral("it may not be replaced");
      return false;
    }
    if (name != QLatin1String("whole.pdf")) *file = std::make_unique<Recorder>(log, name);
    return true;
  });
  const auto draw = [&vp] {
    DrawThreePages(vp);
    vp.EndDoc();
  };

  for (const char* name : {"copy1.pdf", "whole.pdf", "copy3.pdf"}) {
    draw();
    vp.WritePdfLater(QString::fromLatin1(name));
    EXPECT_EQ(vp.Error(), 0) << name;
  }
  vp.FinishPdfWrites();
  EXPECT_EQ(vp.Error(), 0);
  EXPECT_EQ(log.WriteThread == std::this_thread::get_id(), inCaller);
  EXPECT_EQ(log.Lines, QStringList({"start copy1.pdf", "finish copy1.pdf", "let go copy1.pdf", "start whole.pdf",
                                    "whole whole.pdf", "start copy3.pdf", "finish copy3.pdf", "let go copy3.pdf"}));

  log.Lines.clear();
  for (const char* name : {"bad1.pdf", "bad2.pdf", "bad3.pdf"}) {
    draw();
    vp.WritePdfLater(QString::fromLatin1(name));
  }
  EXPECT_EQ(vp.Error(), platform::PRINT_FILE_ACCESS);
  EXPECT_TRUE(vp.ErrorDescription().contains(QStringLiteral("bad2.pdf could not be written: the disk is full")))
      << vp.ErrorDescription().toStdString();
  EXPECT_EQ(log.Lines, QStringList({"start bad1.pdf", "finish bad1.pdf", "let go bad1.pdf", "start bad2.pdf",
                                    "let go bad2.pdf"}))
      << "the file after the failed one is not started";
  vp.FinishPdfWrites();

  log.Lines.clear();
  draw();
  vp.WritePdfLater(QStringLiteral("refused.pdf"));
  EXPECT_EQ(vp.Error(), platform::PRINT_FILE_ACCESS);
  EXPECT_TRUE(vp.ErrorDescription().contains(QStringLiteral("refused.pdf could not be written: it may not be replaced")));
  EXPECT_EQ(log.Lines, QStringList({"start refused.pdf"})) << "no PDF is made for it";
  draw();
  vp.WritePdfLater(QStringLiteral("next.pdf"));
  EXPECT_EQ(vp.Error(), 0);
  vp.FinishPdfWrites();
  EXPECT_EQ(log.Lines, QStringList({"start refused.pdf", "start next.pdf", "finish next.pdf", "let go next.pdf"}));
}

// Files the PDF thread writes itself: each is started before its PDF is made, written on
// that thread and finished on the caller's, in the order asked; a write that fails is said
// under the file's name, its file let go unfinished, and the next not started; a file the
// starter refuses is said at once. A process held to one processor makes each PDF on the
// caller's thread instead, with the same files in the same order.
TEST_F(PrintControlTest, PdfsWrittenByTheirThreadAreFinishedInOrderAndAFailureStopsTheNext) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const cpu_set_t one = platform::FirstProcessorOf(all);
  const std::unique_ptr<cpu_set_t, void (*)(cpu_set_t*)> restore(&all, [](cpu_set_t* set) {
    sched_setaffinity(0, sizeof *set, set);
  });
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "one processor" : "every processor");
    ASSERT_EQ(sched_setaffinity(0, sizeof all, held ? &one : &all), 0);
    WriteLaterFilesInOrder(vp, held || CPU_COUNT(&all) == 1);
  }
}

// Bytes the process holds on its heap now.
size_t HeapInUse() { return mallinfo2().uordblks; }

// A page as busy as a long report's: 60 rows of 8 texts and a rule under each row.
void DrawBusyPage(PrintControl& c, int page) {
  for (int row = 0; row < 60; ++row) {
    for (int cell = 0; cell < 8; ++cell) {
      c.SetCurrentX(720 + cell * 1300);
      c.SetCurrentY(720 + row * 240);
      c.PrintText(QStringLiteral("Page %1 row %2 cell %3").arg(page).arg(row).arg(cell));
    }
    c.DrawLine(720, 950 + row * 240, 11000, 950 + row * 240);
  }
}

// Pages for the printer go to its spool as they are finished; the printer reads them back
// one at a time, in order and whole. The heap the run needs at its busiest does not grow
// with its pages.
TEST_F(PrintControlTest, ALongPrintRunHoldsOnePageAtATime) {
  const platform::PrintSupport saved = platform::printSupport();
  struct Case {
    const char* name;
    int pages;
  };
  const Case kCases[] = {{"10 pages", 10}, {"200 pages", 200}};
  std::vector<size_t> busiest;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    vp.KillDoc();
    vp.SetSpooledPrint(true);
    const size_t before = HeapInUse();
    size_t most = before;
    vp.StartDoc();
    for (int page = 0; page < c.pages; ++page) {
      if (page > 0) vp.NewPage();
      DrawBusyPage(vp, page);
      most = std::max(most, HeapInUse());
    }
    vp.EndDoc();
    EXPECT_TRUE(vp.Document()->Pages.first().Items.isEmpty());
    EXPECT_TRUE(vp.Document()->Pages.last().Items.isEmpty());
    QStringList printed;
    platform::printSupport().Print = [&](platform::PageSource& pages, bool, QString* error) {
      for (int i = 0; i < pages.PageCount(); ++i) {
        const platform::Page* page = pages.PageAt(i, error);
        if (!page) return static_cast<int>(platform::PRINT_PRINTER);
        printed << QStringLiteral("%1 %2").arg(page->Items.size()).arg(page->Items.value(page->Items.size() - 2).Text);
        most = std::max(most, HeapInUse());
      }
      return static_cast<int>(platform::PRINT_OK);
    };
    vp.PrintDoc(false);
    EXPECT_EQ(vp.Error(), 0) << vp.ErrorDescription().toStdString();
    ASSERT_EQ(printed.size(), c.pages);
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(printed[i], QStringLiteral("540 Page %1 row 59 cell 7").arg(i));
    busiest.push_back(most - before);
    // Its pages are no longer held: nothing to save.
    vp.SaveDoc(QStringLiteral("kept.bkd"));
    EXPECT_EQ(vp.Error(), platform::PRINT_NO_DOCUMENT);
  }
  // A page's items take some 100 KB: 190 more pages held would be megabytes more.
  EXPECT_LT(busiest[1], busiest[0] + 512 * 1024) << busiest[0] << " " << busiest[1];

  // The preview's document keeps every page it shows.
  vp.KillDoc();
  vp.SetSpooledPrint(false);
  vp.StartDoc();
  DrawBusyPage(vp, 0);
  vp.NewPage();
  vp.EndDoc();
  EXPECT_EQ(vp.Document()->Pages.first().Items.size(), 540);
  platform::printSupport() = saved;
}

TEST(PageColorTest, WindowsValuesHaveRedInTheLowByte) {
  EXPECT_EQ(platform::ColorOfValue(255), QColor(255, 0, 0));
  EXPECT_EQ(platform::ColorOfValue(0xff0000), QColor(0, 0, 255));
  EXPECT_EQ(platform::ColorOfValue(0x123456), QColor(0x56, 0x34, 0x12));
}

}  // namespace
