#include "tests/support/pagecheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/support.h"

namespace testsupport {

PdfPage FirstPdfPage(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  static const QRegularExpression pageSize(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  PdfPage page;
  const auto size = pageSize.match(out);
  if (size.hasMatch()) page.Size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  for (auto it = word.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    page.Words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return page;
}

QString SavePagePicture(const platform::PageDocument& document, const platform::Page& page, const QString& name) {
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
