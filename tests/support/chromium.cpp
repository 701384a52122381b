// The page tests' browser. Starting Chromium costs seconds, opening a page in a new tab a
// tenth of that, so a test program keeps one browser: the one chromium_relay lends to the
// whole ctest run (its socket in BRACKORA_CHROMIUM_RELAY), or else one of its own, started
// with the first page. The pages are loaded in turn in one tab.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSize>
#include <QUrl>

#include "tests/support/devtoolstab.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"

namespace testsupport {
namespace {

class Chromium {
 public:
  static Chromium& Instance() {
    static Chromium chromium;
    return chromium;
  }

  // Opens the page in a new tab, the viewport that size when one is given; then the
  // document as the browser built it, and the viewport's picture as PNG when png is given.
  // "" when done, otherwise what went wrong.
  QString Load(const QString& htmlPath, const QSize& viewport, QString* dom, QByteArray* png) {
    if (!tab_.OnEvent) tab_.OnEvent = [this](const QJsonObject& event) { DismissDialog(event); };
    QString problem = tab_.Open(devtools::Tab::Place::Background);
    if (problem.isEmpty()) problem = LoadInTab(htmlPath, viewport, dom, png);
    // A browser that stopped answering may be in any state: the next page gets a fresh one.
    if (tab_.Broken()) {
      problem += tab_.LastWords();
      tab_.Disconnect();
    } else if (!problem.isEmpty()) {
      tab_.CloseTab();
    }
    return problem;
  }

 private:
  QString LoadInTab(const QString& htmlPath, const QSize& viewport, QString* dom, QByteArray* png) {
    QJsonObject reply;
    QString problem;
    if (viewport.isValid()) {
      problem = tab_.Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                          {{"width", viewport.width()}, {"height", viewport.height()}, {"deviceScaleFactor", 1}, {"mobile", false}},
                          &reply);
      if (!problem.isEmpty()) return problem;
    }
    problem = tab_.Navigate(QUrl::fromLocalFile(QFileInfo(htmlPath).absoluteFilePath()).toString());
    if (!problem.isEmpty()) return problem;
    QJsonValue value;
    problem = tab_.Evaluate(QStringLiteral("document.documentElement.outerHTML"), &value);
    if (!problem.isEmpty() || !value.isString()) return QStringLiteral("the page has no document");
    if (dom) *dom = value.toString();
    if (png) {
      problem = tab_.Call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, &reply);
      if (!problem.isEmpty()) return problem;
      *png = QByteArray::fromBase64(reply.value(QStringLiteral("data")).toString().toLatin1());
    }
    if (viewport.isValid()) return tab_.Call(QStringLiteral("Emulation.clearDeviceMetricsOverride"), {}, &reply);
    return {};
  }

  // A dialog the page opens (alert, confirm) is dismissed at once, as a browser without a
  // window does: it would stop the page from loading.
  void DismissDialog(const QJsonObject& event) {
    if (event.value(QStringLiteral("method")) == QLatin1String("Page.javascriptDialogOpening")) {
      tab_.Post(QStringLiteral("Page.handleJavaScriptDialog"), {{"accept", false}});
    }
  }

  devtools::Tab tab_;
};

// The page in the shared browser; a failure is the test's, with the page and the reason.
bool LoadPage(const QString& htmlPath, const QSize& viewport, QString* dom, QByteArray* png) {
  if (ChromiumPath().isEmpty()) return false;
  const QString problem = Chromium::Instance().Load(htmlPath, viewport, dom, png);
  if (problem.isEmpty()) return true;
  ADD_FAILURE() << "Chromium on " << qPrintable(htmlPath) << ": " << qPrintable(problem);
  return false;
}

}  // namespace

QString ChromiumScreenshot(const QString& htmlPath, const QString& name, int width, int height) {
  const QString folder = BuildDir() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  QFile::remove(path);
  QByteArray png;
  if (!LoadPage(htmlPath, QSize(width, height), nullptr, &png) || png.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) return {};
  return path;
}

QString ChromiumDom(const QString& htmlPath) {
  QString dom;
  return LoadPage(htmlPath, {}, &dom, nullptr) ? dom : QString();
}

}  // namespace testsupport
