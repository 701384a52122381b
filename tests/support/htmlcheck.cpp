#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

QString TagBalanceProblem(const QString& html) {
  static const QRegularExpression tag(
      QStringLiteral(R"(<!--.*?-->|<script\b.*?</script\s*>|<(/?)(table|tr|td|th|form)\b[^>]*>)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QStringList open;
  auto it = tag.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(2).toLower();
    if (name.isEmpty()) continue;  // a comment or a script
    const qsizetype line = html.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
    if (m.captured(1).isEmpty()) {
      open << name;
    } else if (open.isEmpty() || open.last() != name) {
      return QStringLiteral("line %1: </%2> closes %3").arg(line).arg(name, open.isEmpty() ? QStringLiteral("nothing") : QLatin1Char('<') + open.last() + QLatin1Char('>'));
    } else {
      open.removeLast();
    }
  }
  if (!open.isEmpty()) return QStringLiteral("left open: <") + open.join(QStringLiteral("> <")) + QLatin1Char('>');
  return {};
}

QString ChromiumPath() {
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

namespace {

// Runs headless Chromium on the page with the extra arguments; its standard output.
bool RunChromium(const QString& htmlPath, const QStringList& extra, QByteArray* out) {
  const QString chromium = ChromiumPath();
  if (chromium.isEmpty()) return false;
  QTemporaryDir profile;
  QStringList args = {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                      QStringLiteral("--hide-scrollbars"), QStringLiteral("--user-data-dir=") + profile.path()};
  args << extra << QUrl::fromLocalFile(QFileInfo(htmlPath).absoluteFilePath()).toString();
  QProcess process;
  process.start(chromium, args);
  if (!process.waitForFinished(90000) || process.exitCode() != 0) return false;
  if (out) *out = process.readAllStandardOutput();
  return true;
}

}  // namespace

QString ChromiumScreenshot(const QString& htmlPath, const QString& name, int width, int height) {
  const QString folder = testsupport::BuildDir() + "/screenshots";
  QDir().mkpath(folder);
  const QString png = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  QFile::remove(png);
  const bool ran = RunChromium(
      htmlPath, {QStringLiteral("--screenshot=") + png, QStringLiteral("--window-size=%1,%2").arg(width).arg(height)},
      nullptr);
  return ran && QFileInfo::exists(png) ? png : QString();
}

QString ChromiumDom(const QString& htmlPath, const QStringList& extra) {
  QByteArray out;
  if (!RunChromium(htmlPath, QStringList{QStringLiteral("--dump-dom")} + extra, &out)) return {};
  return QString::fromUtf8(out);
}

}  // namespace testsupport
