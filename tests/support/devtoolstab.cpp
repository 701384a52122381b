/*
 * Drives one browser tab over a single stream on which command answers and events arrive mixed.
 * Each command carries a fresh id; the waiting methods read until their ids come back and hand
 * whatever else arrives to Keep, which queues the tab's events for NextEvent and, through it,
 * AwaitLoad. Failures travel as text, with "" for success. Once the stream itself fails, broken_
 * is set, and closing then sends no more commands.
 */
#include "tests/support/devtoolstab.h"

#include <unistd.h>

#include <QJsonDocument>
#include <cstdlib>
#include <map>

namespace testsupport::devtools {

namespace {

// A step (start, command, load) that takes longer than this has hung.
constexpr int kStepMilliseconds = 60000;

}  // namespace

// A relay that is named but does not listen is no error: the program starts its own browser
// instead. With the relay own_ is never started, and its Pid is what Disconnect later goes by.
QString Tab::Connect() {
  const char* relay = std::getenv("BRACKORA_CHROMIUM_RELAY");
  fd_ = relay && *relay ? ConnectTo(relay) : -1;
  if (fd_ >= 0) return {};
  const QString problem = Start(&own_);
  if (!problem.isEmpty()) return problem;
  fd_ = own_.Fd;
  return {};
}

QString Tab::Open(Place place) {
  if (IsOpen()) return {};
  if (fd_ < 0) {
    const QString problem = Connect();
    if (!problem.isEmpty()) return problem;
  }
  // The tabs of a window but the newest are in the background, where the browser holds a
  // mouse move up to 5 s and throttles the page's timers; the test programs that share the
  // relay's browser open tabs at the same time.
  QJsonObject reply;
  const QJsonObject where = place == Place::OwnWindow ? QJsonObject{{"url", "about:blank"}, {"newWindow", true}}
                                                      : QJsonObject{{"url", "about:blank"}, {"background", true}};
  // This and the attach go to the browser itself, since there is no session to address until the
  // attach has answered.
  QString problem = Call(QStringLiteral("Target.createTarget"), where, &reply, false);
  if (!problem.isEmpty()) return problem;
  target_ = reply.value(QStringLiteral("targetId")).toString();
  // With "flatten" the tab's messages share this connection and carry its sessionId, which is what
  // Keep sorts them by.
  problem = Call(QStringLiteral("Target.attachToTarget"), {{"targetId", target_}, {"flatten", true}}, &reply, false);
  if (!problem.isEmpty()) return problem;
  session_ = reply.value(QStringLiteral("sessionId")).toString();
  problem = Call(QStringLiteral("Page.enable"), {}, &reply);
  // Without lifecycle events AwaitLoad would never see the "load" it waits for.
  if (problem.isEmpty()) problem = Call(QStringLiteral("Page.setLifecycleEventsEnabled"), {{"enabled", true}}, &reply);
  // An empty session_ makes IsOpen false, so a later Open tries again rather than taking a
  // half-prepared tab for an open one.
  if (!problem.isEmpty()) session_.clear();
  return problem;
}

// The connection stays up, so the next Open needs only a new tab. The answer's outcome is ignored,
// as the tab is forgotten either way.
void Tab::CloseTab() {
  QJsonObject reply;
  if (!target_.isEmpty() && !broken_) Call(QStringLiteral("Target.closeTarget"), {{"targetId", target_}}, &reply, false);
  target_.clear();
  session_.clear();
  events_.clear();
}

void Tab::Disconnect() {
  if (own_.Pid > 0) {
    QJsonObject reply;
    if (!broken_) Call(QStringLiteral("Browser.close"), {}, &reply, false);
    Stop(&own_, 5000);
  } else if (fd_ >= 0) {
    close(fd_);  // the relay closes the program's tabs
  }
  fd_ = -1;
  broken_ = false;
  // Half a message left from the old connection would otherwise be joined to the first one of the
  // next.
  reader_ = {};
  target_.clear();
  session_.clear();
  events_.clear();
}

QString Tab::LastWords() const {
  const QString words = devtools::LastWords(own_);
  return words.isEmpty() ? QString() : QStringLiteral("; Chromium's last words:") + words;
}

// Writes the result only on success. An error the browser reports for the command leaves broken_
// unset, because the connection still works; a failed send or a missing answer sets it.
QString Tab::Call(const QString& method, const QJsonObject& params, QJsonObject* result, bool toTab) {
  if (fd_ < 0) return QStringLiteral("Chromium is not running");
  const int id = ++lastId_;
  QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  if (toTab) message.insert(QStringLiteral("sessionId"), session_);
  if (!Send(fd_, QJsonDocument(message).toJson(QJsonDocument::Compact))) {
    broken_ = true;
    return QStringLiteral("Chromium stopped listening (") + method + QLatin1Char(')');
  }
  // One deadline for the whole wait: a steady flow of events does not extend it.
  const QDeadlineTimer deadline(kStepMilliseconds);
  for (;;) {
    QJsonObject answer;
    const QString problem = Read(deadline, &answer, true);
    if (!problem.isEmpty()) return problem + QStringLiteral(" (") + method + QLatin1Char(')');
    // Ids start at 1 and an event has none, which reads as 0, so an event never matches. If Post
    // sent 7 and this call is 8, the answer to 7 goes to Keep and is dropped there.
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

QString Tab::CallEach(const std::vector<std::pair<QString, QJsonObject>>& commands) {
  if (fd_ < 0) return QStringLiteral("Chromium is not running");
  // Ordered by id, so on a timeout begin() names the oldest command still unanswered.
  std::map<int, QString> due;  // id, method
  for (const auto& [method, params] : commands) {
    const int id = ++lastId_;
    const QJsonObject message{{"id", id}, {"method", method}, {"params", params}, {"sessionId", session_}};
    if (!Send(fd_, QJsonDocument(message).toJson(QJsonDocument::Compact))) {
      broken_ = true;
      return QStringLiteral("Chromium stopped listening (") + method + QLatin1Char(')');
    }
    due[id] = method;
  }
  QString problem;
  const QDeadlineTimer deadline(kStepMilliseconds);
  while (!due.empty()) {
    QJsonObject answer;
    const QString read = Read(deadline, &answer, true);
    if (!read.isEmpty()) return read + QStringLiteral(" (") + due.begin()->second + QLatin1Char(')');
    const auto it = due.find(answer.value(QStringLiteral("id")).toInt());
    if (it == due.end()) {
      Keep(answer);
      continue;
    }
    // Keeps the first error but goes on reading: if 5, 6 and 7 were sent and 6 fails, the answer
    // to 7 is still collected.
    if (problem.isEmpty() && answer.contains(QStringLiteral("error"))) {
      problem = it->second + QStringLiteral(" failed: ") +
                answer.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
    }
    due.erase(it);
  }
  return problem;
}

// Only writes and never reads, so OnEvent can use it while Call is waiting without taking that
// call's answer. A failed send shows only in broken_.
void Tab::Post(const QString& method, const QJsonObject& params) {
  const QJsonObject message{{"id", ++lastId_}, {"method", method}, {"params", params}, {"sessionId", session_}};
  if (!Send(fd_, QJsonDocument(message).toJson(QJsonDocument::Compact))) broken_ = true;
}

QString Tab::Navigate(const QString& url) {
  events_.clear();  // the last page's
  QJsonObject reply;
  QString problem = Call(QStringLiteral("Page.navigate"), {{"url", url}}, &reply);
  if (!problem.isEmpty()) return problem;
  // A page that cannot be reached still counts as an answered command; the reason is inside the
  // result.
  if (reply.contains(QStringLiteral("errorText"))) {
    return QStringLiteral("Chromium could not open the page: ") + reply.value(QStringLiteral("errorText")).toString();
  }
  // Loaded when this navigation's document has run its load handlers.
  const QString loader = reply.value(QStringLiteral("loaderId")).toString();
  // A move within the same document, such as to a fragment, has no loader and fires no load, so
  // waiting would run to the timeout.
  if (loader.isEmpty()) return QStringLiteral("Chromium made no new document of the page");
  return AwaitLoad(loader);
}

QString Tab::Evaluate(const QString& expression, QJsonValue* value) {
  QJsonObject reply;
  const QString problem = Call(QStringLiteral("Runtime.evaluate"),
                               {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}, &reply);
  if (!problem.isEmpty()) return problem;
  // A script that throws is also a successful answer to the protocol. A thrown string has no
  // description, hence the fallback to the general text.
  if (reply.contains(QStringLiteral("exceptionDetails"))) {
    const QJsonObject details = reply.value(QStringLiteral("exceptionDetails")).toObject();
    const QString text = details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")).toString();
    return text.isEmpty() ? details.value(QStringLiteral("text")).toString() : text;
  }
  *value = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
  return {};
}

// Takes events off the queue up to the matching load; the earlier ones are discarded, though
// OnEvent has seen them. Comparing the loader keeps a frame's load, or a late one of the previous
// page, from counting.
QString Tab::AwaitLoad(const QString& loader) {
  const QDeadlineTimer deadline(kStepMilliseconds);
  for (;;) {
    QJsonObject event;
    const QString problem = NextEvent(static_cast<int>(deadline.remainingTime()), &event);
    if (!problem.isEmpty()) return problem + QStringLiteral(" (waiting for the page to load)");
    const QJsonObject params = event.value(QStringLiteral("params")).toObject();
    if (event.value(QStringLiteral("method")) == QStringLiteral("Page.lifecycleEvent") &&
        params.value(QStringLiteral("name")) == QStringLiteral("load") &&
        params.value(QStringLiteral("loaderId")) == loader) {
      return {};
    }
  }
}

QString Tab::NextEvent(int milliseconds, QJsonObject* event) {
  // A deadline of -1 would never expire, so negative times become 0.
  const QDeadlineTimer deadline(std::max(0, milliseconds));
  // Loops because Keep may drop what was read, leaving the queue still empty.
  while (events_.empty()) {
    QJsonObject message;
    const QString problem = Read(deadline, &message, false);
    if (!problem.isEmpty()) return problem;
    Keep(message);
  }
  *event = events_.front();
  events_.pop_front();
  return {};
}

// Keeps an event of the tab, once its handler has seen it.
void Tab::Keep(const QJsonObject& message) {
  // Drops messages of other sessions and those that arrive before the tab is attached.
  if (session_.isEmpty() || message.value(QStringLiteral("sessionId")).toString() != session_) return;
  if (message.value(QStringLiteral("method")).toString().isEmpty()) return;  // an answer nobody waits for
  if (OnEvent) OnEvent(message);
  events_.push_back(message);
}

// The next message from the browser. A browser that sends no JSON, or (when an answer is
// due) nothing in time, is broken.
QString Tab::Read(const QDeadlineTimer& deadline, QJsonObject* message, bool answerDue) {
  QByteArray bytes;
  QString problem = reader_.Next(fd_, deadline, &bytes);
  // Running out of time while merely waiting for an event is normal, so the tab stays usable.
  if (!problem.isEmpty() && !answerDue && deadline.hasExpired()) return problem;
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

}  // namespace testsupport::devtools
