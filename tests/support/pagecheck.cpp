/*
 * Gets what a printed page shows out of external PDF tools and the page engine, as data or as
 * pictures. Both PDF readers go through one helper, which runs pdftotext and parses its markup
 * into page sizes and word boxes. The two picture functions write a PNG into the build's
 * screenshots folder, made on demand, and return its path. A tool that doesn't finish in 30
 * seconds is recorded as a test failure, and the call still returns.
 */
#include "tests/support/pagecheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/support.h"

namespace testsupport {

namespace {

// The range options go before the file name, and the closing "-" sends the markup to standard
// output. An empty range reads the whole document.
QVector<PdfPage> PdfPagesOf(const QString& pdf, const QStringList& range) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-bbox")} << range << pdf << QStringLiteral("-"));
  EXPECT_TRUE(text.waitForFinished(30000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  static const QRegularExpression pageSize(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  QVector<PdfPage> pages;
  for (const QString& part : out.split(QStringLiteral("</page>"))) {
    const auto size = pageSize.match(part);
    // Splitting at the closing tag leaves a last part with no page in it, which is skipped here.
    if (!size.hasMatch()) continue;
    PdfPage page;
    page.Size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    for (auto it = word.globalMatch(part); it.hasNext();) {
      const auto m = it.next();
      page.Words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    pages.push_back(page);
  }
  return pages;
}

}  // namespace

QVector<PdfPage> PdfPages(const QString& pdf) { return PdfPagesOf(pdf, {}); }

PdfPage FirstPdfPage(const QString& pdf) {
  const QVector<PdfPage> pages = PdfPagesOf(pdf, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1")});
  // With no page found the caller gets an invalid size and no words.
  return pages.isEmpty() ? PdfPage{} : pages.front();
}

QString PageText(const PdfPage& page) {
  QStringList words;
  for (const PdfWord& w : page.Words) words << w.Text;
  return words.join(QLatin1Char(' '));
}

QString SavePdfPagePicture(const QString& pdf, int page, const QString& name) {
  const QString folder = BuildDir() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString base = folder + QLatin1Char('/') + name;
  QProcess draw;
  const QString number = QString::number(page);
  // With -singlefile pdftoppm adds just ".png" to the base name, without a page number, so the
  // returned path can be built from the name.
  draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), QStringLiteral("-f"), number,
                                           QStringLiteral("-l"), number, pdf, base});
  EXPECT_TRUE(draw.waitForFinished(30000));
  return base + QStringLiteral(".png");
}

QString SavePagePicture(const platform::PageDocument& document, const platform::Page& page, const QString& name) {
  // Pages are measured in twips, 1440 to the inch: a width of 12240 becomes 12240 * 96 / 1440 =
  // 816 pixels.
  const double scale = 96.0 / platform::kTwipsPerInch;
  QImage image(qRound(page.Width * scale), qRound(page.Height * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  platform::ReplayPage(painter, document, page);
  painter.end();
  const QString folder = BuildDir() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  image.save(path);
  return path;
}

}  // namespace testsupport
