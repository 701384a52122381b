// Printing onto the queues of a real CUPS scheduler the test starts: a job the print system
// does not take is said, the printer window's choices reach the job, and no page is cut.
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "platform/forms/pagepreview.h"
#include "tests/support/pagecheck.h"
#include "tests/support/peers.h"
#include "tests/support/printerwindow.h"
#include "tests/support/support.h"

namespace {

using testsupport::PrintServerPeer;

constexpr double kLetterLongSide = 792;  // points

// One page a given orientation: "Page n" at the top left, "Edge n" ending an inch from the
// right edge and "Foot n" an inch above the bottom right corner, where a page laid on paper
// too narrow or too short is cut.
void DrawPages(platform::PrintControl& vp, const QList<int>& orientations) {
  vp.SetDocName(QStringLiteral("Queue Sample"));
  for (int i = 0; i < orientations.size(); ++i) {
    vp.SetOrientation(orientations[i]);
    i == 0 ? vp.StartDoc() : vp.NewPage();
    vp.SetFontName(QStringLiteral("Arial"));
    vp.SetFontSize(14);
    vp.TextBox(QStringLiteral("Page %1").arg(i + 1), 1440, 1440, 3000, 0, false, false, false);
    vp.SetTextAlign(8);
    vp.TextBox(QStringLiteral("Edge %1").arg(i + 1), vp.PageWidth() - 1440 - 3000, 1440, 3000, 0, false, false, false);
    vp.TextBox(QStringLiteral("Foot %1").arg(i + 1), vp.PageWidth() - 1440 - 3000, vp.PageHeight() - 1440 - 400, 3000, 400,
               false, false, false);
    vp.SetTextAlign(6);
  }
  vp.EndDoc();
}

// A page's words in order, as a turned page may give them in another.
QStringList SortedWords(const QString& text) {
  QStringList words = text.split(QLatin1Char(' '));
  words.sort();
  return words;
}

class PrintQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!peer().Started()) GTEST_SKIP() << "no CUPS scheduler: " << peer().Why().toStdString();
    platform_forms::InstallPrintSupport();
  }
  void TearDown() override { platform::printSupport() = {}; }
  static PrintServerPeer& peer() { return PrintServerPeer::Shared(); }

  // A queue of the Generic PDF driver, the default printer.
  static void DefaultQueue(const QString& name) {
    ASSERT_EQ(peer().AddDefaultQueue(name), QString());
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), name);
  }

  // The queue's one job, printed whole; its attributes.
  static QMap<QString, QString> OnlyJob(const QString& queue) {
    const QMap<QString, QString> job = peer().OnlyJob(queue);
    EXPECT_EQ(job.value(QStringLiteral("job-state")), QStringLiteral("completed")) << peer().Log().right(2000).toStdString();
    return job;
  }
};

TEST_F(PrintQueueTest, AJobThePrintSystemDoesNotTakeIsSaid) {
  struct Case {
    const char* name;
    bool dialog;
    const char* queue;
    QString (PrintServerPeer::*before)(const QString& queue);  // done before Print is pressed
    const char* why;                                   // the print system's own word
  };
  const Case kCases[] = {
      {"a queue that refuses jobs, printed without the window", false, "Refusing",
       &PrintServerPeer::Reject, "is not accepting jobs"},
      {"a queue that refuses jobs, chosen in the window", true, "RefusingToo",
       &PrintServerPeer::Reject, "is not accepting jobs"},
      {"a queue deleted while the window is open", true, "Gone",
       &PrintServerPeer::Delete, "there is no such printer"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString queue = QString::fromLatin1(c.queue);
    DefaultQueue(queue);
    platform::PrintControl vp;
    DrawPages(vp, {platform::PRINT_PORTRAIT});
    if (c.dialog) {
      testsupport::PrinterWindowChoices choices;
      choices.Printer = queue;
      choices.Shot = QStringLiteral("printer_window_") + queue;
      choices.BeforePrint = [&] { EXPECT_EQ((peer().*c.before)(queue), QString()); };
      testsupport::PrinterWindowAnswer answer(choices);
      vp.PrintDoc(true);
      EXPECT_TRUE(answer.Printed()) << answer.Problem().toStdString();
    } else {
      ASSERT_EQ((peer().*c.before)(queue), QString());
      vp.PrintDoc(false);
    }
    EXPECT_EQ(vp.Error(), platform::PRINT_PRINTER) << vp.ErrorDescription().toStdString();
    EXPECT_TRUE(vp.ErrorDescription().startsWith(QStringLiteral("The printer \"%1\" did not take the job: ").arg(queue)))
        << vp.ErrorDescription().toStdString();
    EXPECT_TRUE(vp.ErrorDescription().contains(QLatin1String(c.why))) << vp.ErrorDescription().toStdString();
    EXPECT_TRUE(peer().Jobs(queue).isEmpty());
  }
}

// The window's paper and orientation apply to every page, fitted on it; its copies and its
// page range reach the job: page 1 twice, not the three pages twice. A file printed into from
// the window has the same pages.
TEST_F(PrintQueueTest, TheWindowsCopiesPagesPaperAndOrientationReachTheJob) {
  struct Case {
    const char* name;
    bool intoFile;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    QSizeF size;        // points, each printed page's (before any turn the job asks of it)
    const char* media;  // as the job records it
    const char* orientationRequested;
  };
  const Case kCases[] = {
      {"US Letter landscape", false, QPageSize::Letter, QPageLayout::Landscape, {792, 612}, "Letter", "landscape"},
      {"A4 portrait", false, QPageSize::A4, QPageLayout::Portrait, {595, 842}, "A4", "portrait"},
      {"US Letter landscape into a file", true, QPageSize::Letter, QPageLayout::Landscape, {792, 612}, "", ""},
  };
  testsupport::TempDir dir;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString queue = QStringLiteral("Choices");
    DefaultQueue(queue);
    platform::PrintControl vp;
    DrawPages(vp, {platform::PRINT_PORTRAIT, platform::PRINT_LANDSCAPE, platform::PRINT_PORTRAIT});
    {
      testsupport::PrinterWindowChoices choices;
      choices.Printer = queue;
      if (c.intoFile) choices.File = dir.file(QStringLiteral("choices.pdf"));
      choices.Paper = c.paper;
      choices.Orientation = c.orientation;
      choices.Copies = 2;
      choices.FromPage = 1;
      choices.ToPage = 1;
      choices.Shot = QStringLiteral("printer_window_choices");
      testsupport::PrinterWindowAnswer answer(choices);
      vp.PrintDoc(true);
      ASSERT_TRUE(answer.Printed()) << answer.Problem().toStdString();
    }
    ASSERT_EQ(vp.Error(), 0) << vp.ErrorDescription().toStdString();
    if (!c.intoFile) {
      const QMap<QString, QString> job = OnlyJob(queue);
      EXPECT_EQ(job.value(QStringLiteral("copies")), QStringLiteral("2"));
      EXPECT_EQ(job.value(QStringLiteral("media")), QString::fromLatin1(c.media));
      EXPECT_EQ(job.value(QStringLiteral("orientation-requested")), QString::fromLatin1(c.orientationRequested));
    } else {
      EXPECT_TRUE(peer().Jobs(queue).isEmpty());
    }
    const QVector<testsupport::PdfPage> pages =
        testsupport::PdfPages(c.intoFile ? dir.file(QStringLiteral("choices.pdf")) : peer().OutputFile(queue));
    ASSERT_EQ(pages.size(), 2);
    for (const testsupport::PdfPage& page : pages) {
      EXPECT_NEAR(page.Size.width(), c.size.width(), 1);
      EXPECT_NEAR(page.Size.height(), c.size.height(), 1);
      EXPECT_EQ(SortedWords(testsupport::PageText(page)), SortedWords(QStringLiteral("Page 1 Edge 1 Foot 1")));
    }
  }
}

// Without the window each page keeps the paper and orientation it was drawn on: on a queue
// whose printable area leaves a border, a landscape page is printed whole, its right edge and
// all, and a report of landscape pages asks for landscape.
TEST_F(PrintQueueTest, ALandscapePageIsPrintedWholeOnAQueueWithABorder) {
  struct Case {
    const char* name;
    QList<int> orientations;
    const char* orientationRequested;  // "" none: the print system turns each page to the paper
  };
  const Case kCases[] = {
      {"a landscape report", {platform::PRINT_LANDSCAPE, platform::PRINT_LANDSCAPE}, "landscape"},
      {"portrait and landscape pages", {platform::PRINT_PORTRAIT, platform::PRINT_LANDSCAPE}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString queue = QStringLiteral("Border");
    DefaultQueue(queue);
    platform::PrintControl vp;
    DrawPages(vp, c.orientations);
    vp.PrintDoc(false);
    ASSERT_EQ(vp.Error(), 0) << vp.ErrorDescription().toStdString();
    const QMap<QString, QString> job = OnlyJob(queue);
    EXPECT_EQ(job.value(QStringLiteral("orientation-requested")), QString::fromLatin1(c.orientationRequested));
    const QVector<testsupport::PdfPage> pages = testsupport::PdfPages(peer().OutputFile(queue));
    ASSERT_EQ(pages.size(), c.orientations.size());
    for (int i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_NEAR(std::max(pages[i].Size.width(), pages[i].Size.height()), kLetterLongSide, 1);
      if (*c.orientationRequested) {
        EXPECT_GT(pages[i].Size.width(), pages[i].Size.height());
      }
      EXPECT_EQ(SortedWords(testsupport::PageText(pages[i])), SortedWords(QStringLiteral("Page %1 Edge %1 Foot %1").arg(i + 1)));
    }
  }
}

// A document drawn for paper the printer does not have, printed without the window, is not
// laid on other paper without a word.
TEST_F(PrintQueueTest, APaperThePrinterDoesNotTakeIsSaid) {
  const QString queue = QStringLiteral("NoSquares");
  DefaultQueue(queue);
  platform::printSupport().DefaultPaper = [] { return std::optional<QSizeF>(QSizeF(7200, 7200)); };  // 5 x 5 in
  platform::PrintControl vp;
  DrawPages(vp, {platform::PRINT_PORTRAIT});
  vp.PrintDoc(false);
  EXPECT_EQ(vp.Error(), platform::PRINT_PRINTER);
  EXPECT_EQ(vp.ErrorDescription(), QStringLiteral("The printer \"NoSquares\" cannot take 5 x 5 in paper."));
  EXPECT_TRUE(peer().Jobs(queue).isEmpty());
}

}  // namespace
