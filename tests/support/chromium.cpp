// The page tests' browser. Starting Chromium costs seconds, opening a page in a new tab a
// tenth of that, so a test program keeps one browser: the one chromium_relay lends to the
// whole ctest run (its socket in BRACKORA_CHROMIUM_RELAY), or else one of its own, started
// with the first page. The pages are loaded in turn in one tab.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QUrl>
#include <cstdlib>
#include <deque>

#include "tests/support/devtools.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"

namespace testsupport {
namespace {

// A step (start, load, screenshot) that takes longer than this has hung.
constexpr int kStepMilliseconds = 60000;

class Chromium {
 public:
  static Chromium& Instance() {
    static Chromium chromium;
    return chromium;
  }
  ~Chromium() { Disconnect(); }

  // Opens the page in a new tab, the viewport that size when one is given; then the
  // document as the browser built it, and the viewport's picture as PNG when png is given.
  // "" when done, otherwise what went wrong.
  QString Load(const QString& htmlPath, const QSize& viewport, QString* dom, QByteArray* png) {
    if (fd_ < 0) {
      const QString problem = Connect();
      if (!problem.isEmpty()) return problem;
    }
    QString problem = session_.isEmpty() ? OpenTab() : QString();
    if (problem.isEmpty()) problem = LoadInTab(htmlPath, viewport, dom, png);
    events_.clear();
    // A browser that stopped answering may be in any state: the next page gets a fresh one.
    if (broken_) {
      problem += LastWords();
      Disconnect();
    } else if (!problem.isEmpty()) {
      CloseTab();
    }
    return problem;
  }

 private:
  QString Connect() {
    const char* relay = std::getenv("BRACKORA_CHROMIUM_RELAY");
    fd_ = relay && *relay ? devtools::ConnectTo(relay) : -1;
    if (fd_ >= 0) return {};
    const QString problem = devtools::Start(&own_);
    if (!problem.isEmpty()) return problem;
    fd_ = own_.Fd;
    return {};
  }

  // A tab that failed a page goes; the next page opens another.
  void CloseTab() {
    QJsonObject reply;
    if (!target_.isEmpty()) Call(QStringLiteral("Target.closeTarget"), {{"targetId", target_}}, &reply, false);
    target_.clear();
    session_.clear();
  }

  void Disconnect() {
    if (own_.Pid > 0) {
      QJsonObject reply;
      if (!broken_) Call(QStringLiteral("Browser.close"), {}, &reply, false);
      devtools::Stop(&own_, 5000);
    } else if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = -1;
    broken_ = false;
    reader_ = {};
    target_.clear();
    session_.clear();
  }

  QString LastWords() {
    const QString words = devtools::LastWords(own_);
    return words.isEmpty() ? QString() : QStringLiteral("; Chromium's last words:") + words;
  }

  QString OpenTab() {
    QJsonObject reply;
    QString problem = Call(QStringLiteral("Target.createTarget"), {{"url", "about:blank"}}, &reply, false);
    if (!problem.isEmpty()) return problem;
    target_ = reply.value(QStringLiteral("targetId")).toString();
    problem = Call(QStringLiteral("Target.attachToTarget"), {{"targetId", target_}, {"flatten", true}}, &reply, false);
    if (!problem.isEmpty()) return problem;
    session_ = reply.value(QStringLiteral("sessionId")).toString();
    problem = Call(QStringLiteral("Page.enable"), {}, &reply);
    if (problem.isEmpty()) problem = Call(QStringLiteral("Page.setLifecycleEventsEnabled"), {{"enabled", true}}, &reply);
    return problem;
  }

  QString LoadInTab(const QString& htmlPath, const QSize& viewport, QString* dom, QByteArray* png) {
    QJsonObject reply;
    QString problem;
    if (viewport.isValid()) {
      problem = Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                     {{"width", viewport.width()}, {"height", viewport.height()}, {"deviceScaleFactor", 1}, {"mobile", false}},
                     &reply);
      if (!problem.isEmpty()) return problem;
    }
    const QString url = QUrl::fromLocalFile(QFileInfo(htmlPath).absoluteFilePath()).toString();
    problem = Call(QStringLiteral("Page.navigate"), {{"url", url}}, &reply);
    if (!problem.isEmpty()) return problem;
    if (reply.contains(QStringLiteral("errorText"))) {
      return QStringLiteral("Chromium could not open the page: ") + reply.value(QStringLiteral("errorText")).toString();
    }
    // Loaded when this navigation's document has run its load handlers.
    const QString loader = reply.value(QStringLiteral("loaderId")).toString();
    if (loader.isEmpty()) return QStringLiteral("Chromium made no new document of the page");
    problem = AwaitLoad(loader);
    if (!problem.isEmpty()) return problem;
    problem = Call(QStringLiteral("Runtime.evaluate"),
                   {{"expression", "document.documentElement.outerHTML"}, {"returnByValue", true}}, &reply);
    if (!problem.isEmpty()) return problem;
    const QJsonObject value = reply.value(QStringLiteral("result")).toObject();
    if (reply.contains(QStringLiteral("exceptionDetails")) || value.value(QStringLiteral("type")) != QStringLiteral("string")) {
      return QStringLiteral("the page has no document");
    }
    if (dom) *dom = value.value(QStringLiteral("value")).toString();
    if (png) {
      problem = Call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, &reply);
      if (!problem.isEmpty()) return problem;
      *png = QByteArray::fromBase64(reply.value(QStringLiteral("data")).toString().toLatin1());
    }
    if (viewport.isValid()) return Call(QStringLiteral("Emulation.clearDeviceMetricsOverride"), {}, &reply);
    return {};
  }

  // Sends a command (to the tab, or to the browser itself) and waits for its answer; the
  // tab's events that come meanwhile are kept.
  QString Call(const QString& method, const QJsonObject& params, QJsonObject* result, bool toTab = true) {
    if (fd_ < 0) return QStringLiteral("Chromium is not running");
    const int id = ++lastId_;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (toTab) message.insert(QStringLiteral("sessionId"), session_);
    if (!devtools::Send(fd_, QJsonDocument(message).toJson(QJsonDocument::Compact))) {
      broken_ = true;
      return QStringLiteral("Chromium stopped listening (") + method + QLatin1Char(')');
    }
    const QDeadlineTimer deadline(kStepMilliseconds);
    for (;;) {
      QJsonObject answer;
      const QString problem = Read(deadline, &answer);
      if (!problem.isEmpty()) return problem + QStringLiteral(" (") + method + QLatin1Char(')');
      if (answer.value(QStringLiteral("id")).toInt() != id) {
        Keep(answer);
        continue;
      }
      if (answer.contains(QStringLiteral("error"))) {
        return method + QStringLiteral(" failed: ") +
               answer.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
      }
      *result = answer.value(QStringLiteral("result")).toObject();
      return {};
    }
  }

  // Waits for the load event of the document the loader makes.
  QString AwaitLoad(const QString& loader) {
    const QDeadlineTimer deadline(kStepMilliseconds);
    for (;;) {
      while (!events_.empty()) {
        const QJsonObject event = events_.front();
        events_.pop_front();
        const QJsonObject params = event.value(QStringLiteral("params")).toObject();
        if (event.value(QStringLiteral("method")) == QStringLiteral("Page.lifecycleEvent") &&
            params.value(QStringLiteral("name")) == QStringLiteral("load") &&
            params.value(QStringLiteral("loaderId")) == loader) {
          return {};
        }
      }
      QJsonObject message;
      const QString problem = Read(deadline, &message);
      if (!problem.isEmpty()) return problem + QStringLiteral(" (waiting for the page to load)");
      Keep(message);
    }
  }

  // Keeps an event of the tab. A dialog the page opens (alert, confirm) is dismissed at
  // once, as a browser without a window does: it would stop the page from loading.
  void Keep(const QJsonObject& message) {
    if (session_.isEmpty() || message.value(QStringLiteral("sessionId")).toString() != session_) return;
    const QString method = message.value(QStringLiteral("method")).toString();
    if (method.isEmpty()) return;
    if (method == QLatin1String("Page.javascriptDialogOpening")) {
      const QJsonObject dismiss{{"id", ++lastId_}, {"method", "Page.handleJavaScriptDialog"},
                                {"params", QJsonObject{{"accept", false}}}, {"sessionId", session_}};
      devtools::Send(fd_, QJsonDocument(dismiss).toJson(QJsonDocument::Compact));
    }
    events_.push_back(message);
  }

  // The next message from the browser. A browser that sends none in time, or no JSON, is
  // broken.
  QString Read(const QDeadlineTimer& deadline, QJsonObject* message) {
    QByteArray bytes;
    QString problem = reader_.Next(fd_, deadline, &bytes);
    if (problem.isEmpty()) {
      QJsonParseError error;
      const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
      if (document.isObject()) {
        *message = document.object();
        return {};
      }
      problem = QStringLiteral("Chromium sent no JSON object: ") + error.errorString();
    } else {
      problem = QStringLiteral("Chromium: ") + problem;
    }
    broken_ = true;
    return problem;
  }

  devtools::Browser own_;  // started when there is no relay
  int fd_ = -1;            // to the browser or the relay
  bool broken_ = false;
  int lastId_ = 0;
  devtools::Reader reader_;
  QString target_;   // the tab's
  QString session_;  // the tab's
  std::deque<QJsonObject> events_;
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
