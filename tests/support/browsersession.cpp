#include "tests/support/browsersession.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"

namespace testsupport {

namespace {

// A page action waits at most this long for the browser (the script's own limit is 4 s).
constexpr int kAnswerMs = 15000;
// Starting Chromium on a busy machine.
constexpr int kStartMs = 60000;

QString ScriptFolder() { return QDir(SourceDir()).filePath(QStringLiteral("tests/support/browser")); }

}  // namespace

BrowserSession& BrowserSession::Shared() {
  static BrowserSession session;
  return session;
}

BrowserSession::~BrowserSession() { Stop(); }

void BrowserSession::Stop() {
  if (process_) {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(10000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
    process_.reset();
  }
  started_ = false;
  unavailable_.clear();
  next_ = 1;
}

QString BrowserSession::Unavailable() {
  if (!started_) Start();
  return unavailable_;
}

bool BrowserSession::Start() {
  started_ = true;
  const QString chromium = ChromiumPath();
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  const QString module = QDir(ScriptFolder()).filePath(QStringLiteral("node_modules/playwright-core"));
  if (chromium.isEmpty()) {
    unavailable_ = QStringLiteral("Chromium is not installed: the browser checks are skipped");
  } else if (node.isEmpty()) {
    unavailable_ = QStringLiteral("node is not installed (scripts/deps.sh): the browser checks are skipped");
  } else if (!QFileInfo(module).isDir()) {
    unavailable_ = QStringLiteral("playwright-core is not installed in tests/support/browser (scripts/deps.sh): "
                                  "the browser checks are skipped");
  }
  if (!unavailable_.isEmpty()) return false;
  process_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("BRACKORA_CHROMIUM"), chromium);
  // The page's own requests to loopback servers must not go through a proxy.
  for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    env.remove(QString::fromLatin1(proxy));
  }
  process_->setProcessEnvironment(env);
  process_->setWorkingDirectory(ScriptFolder());
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->start(node, {QStringLiteral("session.js")});
  if (!process_->waitForStarted(kStartMs) || !process_->waitForReadyRead(kStartMs) || !process_->canReadLine()) {
    unavailable_ = QStringLiteral("the browser session did not start: ") + QString::fromUtf8(process_->readAllStandardError());
    process_.reset();
    return false;
  }
  process_->readLine();  // "ready"
  // The browser itself starts with the first page; a failure there is the first call's.
  return true;
}

QJsonValue BrowserSession::Request(const QJsonObject& request, bool* ok) {
  *ok = false;
  if (!started_) Start();
  if (!process_) {
    error_ = unavailable_;
    return {};
  }
  QJsonObject r = request;
  const int id = next_++;
  r.insert(QStringLiteral("id"), id);
  process_->write(QJsonDocument(r).toJson(QJsonDocument::Compact) + '\n');
  process_->waitForBytesWritten(kAnswerMs);
  // The first request also starts Chromium.
  const int limit = id == 1 ? kStartMs : kAnswerMs;
  while (!process_->canReadLine()) {
    if (!process_->waitForReadyRead(limit)) {
      error_ = QStringLiteral("the browser did not answer ") + request.value(QStringLiteral("cmd")).toString() +
               QStringLiteral(": ") + QString::fromUtf8(process_->readAllStandardError());
      return {};
    }
  }
  const QJsonObject answer = QJsonDocument::fromJson(process_->readLine()).object();
  if (!answer.value(QStringLiteral("ok")).toBool()) {
    error_ = request.value(QStringLiteral("cmd")).toString() + QStringLiteral(": ") + answer.value(QStringLiteral("error")).toString();
    return {};
  }
  *ok = true;
  error_.clear();
  return answer.value(QStringLiteral("result"));
}

bool BrowserSession::Command(const QJsonObject& request) {
  bool ok = false;
  Request(request, &ok);
  return ok;
}

bool BrowserSession::Open(const QString& fileOrUrl) {
  const QString url = fileOrUrl.contains(QStringLiteral("://"))
                          ? fileOrUrl
                          : QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath()).toString();
  return Command({{"cmd", "open"}, {"url", url}});
}

bool BrowserSession::Click(const QString& selector) { return Command({{"cmd", "click"}, {"selector", selector}}); }

bool BrowserSession::Fill(const QString& selector, const QString& text) {
  return Command({{"cmd", "fill"}, {"selector", selector}, {"text", text}});
}

bool BrowserSession::Type(const QString& selector, const QString& text) {
  return Command({{"cmd", "type"}, {"selector", selector}, {"text", text}});
}

bool BrowserSession::SelectValue(const QString& selector, const QString& value) {
  return Command({{"cmd", "select"}, {"selector", selector}, {"value", value}});
}

bool BrowserSession::SelectIndex(const QString& selector, int index) {
  return Command({{"cmd", "select"}, {"selector", selector}, {"index", index}});
}

QJsonValue BrowserSession::Eval(const QString& expression) {
  bool ok = false;
  return Request({{"cmd", "eval"}, {"expr", expression}}, &ok);
}

QString BrowserSession::Dom() {
  bool ok = false;
  return Request({{"cmd", "dom"}}, &ok).toString();
}

QStringList BrowserSession::Dialogs() {
  bool ok = false;
  QStringList texts;
  for (const QJsonValue& v : Request({{"cmd", "dialogs"}}, &ok).toArray()) texts << v.toString();
  return texts;
}

bool BrowserSession::AnswerPrompt(const QString& text) { return Command({{"cmd", "answerPrompt"}, {"text", text}}); }

bool BrowserSession::Catch(const QString& pattern) { return Command({{"cmd", "capture"}, {"pattern", pattern}}); }

std::vector<CaughtRequest> BrowserSession::Caught() {
  bool ok = false;
  std::vector<CaughtRequest> caught;
  for (const QJsonValue& v : Request({{"cmd", "posts"}}, &ok).toArray()) {
    const QJsonObject o = v.toObject();
    caught.push_back({o.value(QStringLiteral("url")).toString(), o.value(QStringLiteral("method")).toString(),
                      o.value(QStringLiteral("body")).toString()});
  }
  return caught;
}

QString BrowserSession::WaitLoad() {
  bool ok = false;
  return Request({{"cmd", "waitLoad"}}, &ok).toString();
}

QString BrowserSession::Screenshot(const QString& name, int width, int height) {
  const QString folder = QDir(BuildDir()).filePath(QStringLiteral("screenshots"));
  QDir().mkpath(folder);
  const QString png = QDir(folder).filePath(name + QStringLiteral(".png"));
  QFile::remove(png);
  bool ok = false;
  Request({{"cmd", "screenshot"}, {"path", png}, {"width", width}, {"height", height}}, &ok);
  return ok && QFileInfo::exists(png) ? png : QString();
}

}  // namespace testsupport
