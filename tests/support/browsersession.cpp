#include "tests/support/browsersession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <string_view>

#include "tests/support/devtoolstab.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/support.h"

namespace testsupport {

namespace {

// An action waits this long for its element to be there, shown, enabled and not covered.
constexpr int kSessionActionMs = 4000;
// The page's own navigation after an action.
constexpr int kSessionLoadMs = 15000;
constexpr int kSessionWidth = 1280;
constexpr int kSessionHeight = 900;
const char* const kSessionIconPattern = "*/favicon.ico";

// The text as a JavaScript string literal.
QString ScriptLiteral(const QString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A playwright-style glob ("**" any characters) as an interception pattern ("*").
QString InterceptionPattern(QString glob) {
  while (glob.contains(QLatin1String("**"))) glob.replace(QLatin1String("**"), QLatin1String("*"));
  return glob;
}

// The body of a request the page sent.
QString CaughtBody(const QJsonObject& request) {
  if (request.contains(QStringLiteral("postData"))) return request.value(QStringLiteral("postData")).toString();
  QByteArray body;
  for (const QJsonValue& entry : request.value(QStringLiteral("postDataEntries")).toArray()) {
    body += QByteArray::fromBase64(entry.toObject().value(QStringLiteral("bytes")).toString().toLatin1());
  }
  return QString::fromUtf8(body);
}

// The key events of a character typed on a US keyboard; false for one that has no key.
bool TypedKey(QChar c, QJsonObject* key) {
  const ushort u = c.unicode();
  QString code;
  int virtualKey = 0;
  if (c.isLetter() && u < 128) {
    code = QStringLiteral("Key") + c.toUpper();
    virtualKey = c.toUpper().unicode();
  } else if (c.isDigit() && u < 128) {
    code = QStringLiteral("Digit") + c;
    virtualKey = u;
  } else if (c == QLatin1Char(' ')) {
    code = QStringLiteral("Space");
    virtualKey = 32;
  } else {
    return false;
  }
  *key = {{"key", QString(c)}, {"code", code}, {"windowsVirtualKeyCode", virtualKey}};
  return true;
}

// As a player chooses: the option selected, then the list's input and change events.
QString SessionChooseScript(const QString& find) {
  return QStringLiteral("if (!(e instanceof HTMLSelectElement)) return 'error: not a list';"
                        " if (e.disabled) return 'wait: disabled';"
                        " const options = Array.from(e.options); const o = %1;"
                        " if (!o) return 'wait: no such option';"
                        " o.selected = true;"
                        " e.dispatchEvent(new Event('input', {bubbles: true}));"
                        " e.dispatchEvent(new Event('change', {bubbles: true})); return 'ok';")
      .arg(find);
}

}  // namespace

// The tab and what its page did: the boxes it showed, the requests it sent that were caught.
struct BrowserSession::Page {
  devtools::Tab Tab;
  QString MainFrame;
  QStringList Dialogs;
  QStringList PromptAnswers;
  QStringList Patterns;
  std::vector<CaughtRequest> Caught;
  bool Navigating = false;

  // A page waits for its box to be answered and for its caught request to be fulfilled.
  void OnEvent(const QJsonObject& event) {
    const QString method = event.value(QStringLiteral("method")).toString();
    const QJsonObject params = event.value(QStringLiteral("params")).toObject();
    if (method == QLatin1String("Page.javascriptDialogOpening")) {
      Dialogs << params.value(QStringLiteral("message")).toString();
      QJsonObject answer{{"accept", true}};
      if (params.value(QStringLiteral("type")) == QStringLiteral("prompt")) {
        if (PromptAnswers.isEmpty()) {
          answer = {{"accept", false}};
        } else {
          answer.insert(QStringLiteral("promptText"), PromptAnswers.takeFirst());
        }
      }
      Tab.Post(QStringLiteral("Page.handleJavaScriptDialog"), answer);
    } else if (method == QLatin1String("Fetch.requestPaused")) {
      const QJsonObject request = params.value(QStringLiteral("request")).toObject();
      if (QUrl(request.value(QStringLiteral("url")).toString()).path() == QLatin1String("/favicon.ico")) {
        Tab.Post(QStringLiteral("Fetch.fulfillRequest"), {{"requestId", params.value(QStringLiteral("requestId"))}, {"responseCode", 404}});
        return;
      }
      Caught.push_back({request.value(QStringLiteral("url")).toString(), request.value(QStringLiteral("method")).toString(),
                        CaughtBody(request)});
      Tab.Post(QStringLiteral("Fetch.fulfillRequest"),
               {{"requestId", params.value(QStringLiteral("requestId"))},
                {"responseCode", 200},
                {"responseHeaders", QJsonArray{QJsonObject{{"name", "Content-Type"}, {"value", "text/html"}}}},
                {"body", QString::fromLatin1(QByteArray("<html><body>captured</body></html>").toBase64())}});
    } else if (params.value(QStringLiteral("frameId")).toString() == MainFrame) {
      if (method == QLatin1String("Page.frameStartedLoading") ||
          (method == QLatin1String("Page.frameRequestedNavigation") &&
           !params.value(QStringLiteral("url")).toString().startsWith(QLatin1String("javascript:")))) {
        Navigating = true;
      } else if (method == QLatin1String("Page.frameStoppedLoading")) {
        Navigating = false;
      }
    }
  }
};

BrowserSession::BrowserSession() : page_(std::make_unique<Page>()) {}

BrowserSession& BrowserSession::Shared() {
  static BrowserSession session;
  return session;
}

BrowserSession::~BrowserSession() { Stop(); }

void BrowserSession::Stop() {
  page_->Tab.Disconnect();
  page_ = std::make_unique<Page>();
  started_ = false;
  unavailable_.clear();
}

QString BrowserSession::Unavailable() {
  if (!started_) Start();
  return unavailable_;
}

bool BrowserSession::Start() {
  started_ = true;
  if (ChromiumPath().isEmpty()) {
    unavailable_ = QStringLiteral("Chromium is not installed: the browser checks are skipped");
    return false;
  }
  Page& page = *page_;
  page.Tab.OnEvent = [&page](const QJsonObject& event) { page.OnEvent(event); };
  QString problem = page.Tab.Open(devtools::Tab::Place::OwnWindow);
  QJsonObject reply;
  if (problem.isEmpty()) problem = page.Tab.Call(QStringLiteral("Page.getFrameTree"), {}, &reply);
  page.MainFrame = reply.value(QStringLiteral("frameTree")).toObject().value(QStringLiteral("frame")).toObject()
                       .value(QStringLiteral("id")).toString();
  if (problem.isEmpty()) {
    problem = page.Tab.Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                            {{"width", kSessionWidth}, {"height", kSessionHeight}, {"deviceScaleFactor", 1}, {"mobile", false}}, &reply);
  }
  // The browser asks a site for its icon after a page has loaded: no request of the page,
  // it is answered here and never reaches a peer or the caught requests.
  page.Patterns = QStringList{kSessionIconPattern};
  if (problem.isEmpty()) {
    problem = page.Tab.Call(QStringLiteral("Fetch.enable"), {{"patterns", QJsonArray{QJsonObject{{"urlPattern", kSessionIconPattern}}}}}, &reply);
  }
  if (!problem.isEmpty()) {
    unavailable_ = QStringLiteral("the browser session did not start: ") + problem + page.Tab.LastWords();
    page.Tab.Disconnect();
    return false;
  }
  return true;
}

bool BrowserSession::Ok(const QString& problem) {
  error_ = problem;
  if (!problem.isEmpty() && page_->Tab.Broken()) error_ += page_->Tab.LastWords();
  return problem.isEmpty();
}

// Runs the action's script, which gives "wait: why" while the element is not ready for it
// (it is then tried again until kSessionActionMs have passed), "error: why", or its result.
bool BrowserSession::Act(const QString& selector, const QString& action, QJsonValue* result) {
  if (!started_) Start();
  if (!unavailable_.isEmpty()) return Ok(unavailable_);
  const QString script = QStringLiteral(
                             "(() => { const e = document.querySelector(%1); if (!e) return 'wait: no element matches';"
                             " %2 })()")
                             .arg(ScriptLiteral(selector), action);
  const QDeadlineTimer deadline(kSessionActionMs);
  for (;;) {
    QJsonValue value;
    const QString problem = page_->Tab.Evaluate(script, &value);
    if (!problem.isEmpty()) return Ok(selector + QStringLiteral(": ") + problem);
    const QString said = value.isString() ? value.toString() : QString();
    if (said.startsWith(QLatin1String("error: ")) || (said.startsWith(QLatin1String("wait: ")) && deadline.hasExpired())) {
      return Ok(selector + QStringLiteral(": ") + said.mid(said.indexOf(QLatin1Char(' ')) + 1));
    }
    if (!said.startsWith(QLatin1String("wait: "))) {
      if (result) *result = value;
      return Ok({});
    }
    QThread::msleep(20);
  }
}

// Whatever the last action set going in the page has happened and reached the session: a
// click on a "javascript:" link or a form's submit runs as a task of its own, after the
// click; the page's next tasks have run once this answers.
bool BrowserSession::Settle() {
  QJsonValue value;
  const QString problem =
      page_->Tab.Evaluate(QStringLiteral("new Promise(r => setTimeout(() => setTimeout(() => r(0), 0), 0))"), &value);
  // A document that went meanwhile has answered too: the navigation is under way.
  return Ok(page_->Tab.Broken() ? problem : QString());
}

bool BrowserSession::Open(const QString& fileOrUrl) {
  if (!started_) Start();
  if (!unavailable_.isEmpty()) return Ok(unavailable_);
  const QString url = fileOrUrl.contains(QStringLiteral("://"))
                          ? fileOrUrl
                          : QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath()).toString();
  page_->Dialogs.clear();
  page_->Caught.clear();
  return Ok(page_->Tab.Navigate(url));
}

// A click as a mouse makes it: the element scrolled into view, pressed and released at its
// middle, where nothing covers it.
bool BrowserSession::ClickAt(const QString& selector) {
  QJsonValue point;
  if (!Act(selector,
           QStringLiteral("e.scrollIntoViewIfNeeded(true);"
                          " const r = Array.from(e.getClientRects()).find(r => r.width > 0 && r.height > 0);"
                          " if (!r || getComputedStyle(e).visibility === 'hidden') return 'wait: not shown';"
                          " if (e.disabled) return 'wait: disabled';"
                          " const x = r.left + r.width / 2, y = r.top + r.height / 2;"
                          " const hit = document.elementFromPoint(x, y);"
                          " if (!hit || (hit !== e && !e.contains(hit))) return 'wait: covered';"
                          " return [x, y];"),
           &point)) {
    return false;
  }
  const double x = point.toArray().at(0).toDouble(), y = point.toArray().at(1).toDouble();
  QJsonObject reply;
  for (const char* type : {"mouseMoved", "mousePressed", "mouseReleased"}) {
    QJsonObject event{{"type", type}, {"x", x}, {"y", y}};
    if (type != std::string_view("mouseMoved")) {
      event.insert(QStringLiteral("button"), QStringLiteral("left"));
      event.insert(QStringLiteral("buttons"), type == std::string_view("mousePressed") ? 1 : 0);
      event.insert(QStringLiteral("clickCount"), 1);
    }
    if (!Ok(page_->Tab.Call(QStringLiteral("Input.dispatchMouseEvent"), event, &reply))) return false;
  }
  return Settle();
}

bool BrowserSession::Click(const QString& selector) { return ClickAt(selector); }

// As a player fills a field: focused, its text chosen, the new text put in its place.
bool BrowserSession::Fill(const QString& selector, const QString& text) {
  if (!Act(selector, QStringLiteral("if (!('value' in e) || e instanceof HTMLSelectElement) return 'error: not a text field';"
                                    " if (e.disabled || e.readOnly) return 'wait: not editable';"
                                    " e.focus(); e.select(); return 'ok';"))) {
    return false;
  }
  QJsonObject reply;
  if (text.isEmpty()) {
    for (const char* type : {"keyDown", "keyUp"}) {
      if (!Ok(page_->Tab.Call(QStringLiteral("Input.dispatchKeyEvent"),
                              {{"type", type}, {"key", "Delete"}, {"code", "Delete"}, {"windowsVirtualKeyCode", 46}},
                              &reply))) {
        return false;
      }
    }
    return Settle();
  }
  return Ok(page_->Tab.Call(QStringLiteral("Input.insertText"), {{"text", text}}, &reply)) && Settle();
}

// The keys go to the browser in one run: it handles each in turn, the page's handlers
// included, as it would a player's typing.
bool BrowserSession::Type(const QString& selector, const QString& text) {
  if (!Act(selector, QStringLiteral("if (e.disabled) return 'wait: disabled'; e.focus(); return 'ok';"))) return false;
  std::vector<std::pair<QString, QJsonObject>> keys;
  for (const QChar c : text) {
    QJsonObject key;
    if (!TypedKey(c, &key)) {
      keys.emplace_back(QStringLiteral("Input.insertText"), QJsonObject{{"text", QString(c)}});
      continue;
    }
    QJsonObject down = key;
    down.insert(QStringLiteral("type"), QStringLiteral("keyDown"));
    down.insert(QStringLiteral("text"), QString(c));
    down.insert(QStringLiteral("unmodifiedText"), QString(c));
    QJsonObject up = key;
    up.insert(QStringLiteral("type"), QStringLiteral("keyUp"));
    keys.emplace_back(QStringLiteral("Input.dispatchKeyEvent"), down);
    keys.emplace_back(QStringLiteral("Input.dispatchKeyEvent"), up);
  }
  return Ok(page_->Tab.CallEach(keys)) && Settle();
}

bool BrowserSession::SelectValue(const QString& selector, const QString& value) {
  return Act(selector, SessionChooseScript(QStringLiteral("options.find(o => o.value === %1) || options.find(o => o.label === %1)")
                                        .arg(ScriptLiteral(value)))) &&
         Settle();
}

bool BrowserSession::SelectIndex(const QString& selector, int index) {
  return Act(selector, SessionChooseScript(QStringLiteral("options[%1]").arg(index))) && Settle();
}

QJsonValue BrowserSession::Eval(const QString& expression) {
  if (!started_) Start();
  if (!unavailable_.isEmpty()) {
    Ok(unavailable_);
    return {};
  }
  QJsonValue value;
  if (!Ok(page_->Tab.Evaluate(expression, &value))) return {};
  return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

QString BrowserSession::Dom() {
  return Eval(QStringLiteral("(document.doctype ? new XMLSerializer().serializeToString(document.doctype) : '') +"
                             " document.documentElement.outerHTML"))
      .toString();
}

QStringList BrowserSession::Dialogs() {
  Settle();
  QStringList shown;
  shown.swap(page_->Dialogs);
  return shown;
}

bool BrowserSession::AnswerPrompt(const QString& text) {
  page_->PromptAnswers << text;
  return true;
}

bool BrowserSession::Catch(const QString& pattern) {
  if (!started_) Start();
  if (!unavailable_.isEmpty()) return Ok(unavailable_);
  const QString intercepted = InterceptionPattern(pattern);
  if (page_->Patterns.contains(intercepted)) return Ok({});
  page_->Patterns << intercepted;
  QJsonArray patterns;
  for (const QString& p : page_->Patterns) patterns.append(QJsonObject{{"urlPattern", p}});
  QJsonObject reply;
  return Ok(page_->Tab.Call(QStringLiteral("Fetch.enable"), {{"patterns", patterns}}, &reply));
}

std::vector<CaughtRequest> BrowserSession::Caught() {
  Settle();
  return page_->Caught;
}

// The page a navigation of the last action started has loaded; its address.
QString BrowserSession::WaitLoad() {
  if (!Settle()) return {};
  const QDeadlineTimer deadline(kSessionLoadMs);
  while (page_->Navigating) {
    QJsonObject event;
    if (!Ok(page_->Tab.NextEvent(static_cast<int>(deadline.remainingTime()), &event))) return {};
  }
  return Eval(QStringLiteral("location.href")).toString();
}

QString BrowserSession::Screenshot(const QString& name, int width, int height) {
  const QString folder = QDir(BuildDir()).filePath(QStringLiteral("screenshots"));
  QDir().mkpath(folder);
  const QString png = QDir(folder).filePath(name + QStringLiteral(".png"));
  QFile::remove(png);
  if (!started_) Start();
  if (!unavailable_.isEmpty()) {
    Ok(unavailable_);
    return {};
  }
  devtools::Tab& tab = page_->Tab;
  const auto viewport = [&](int w, int h) {
    QJsonObject reply;
    return tab.Call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                    {{"width", w}, {"height", h}, {"deviceScaleFactor", 1}, {"mobile", false}}, &reply);
  };
  // The whole page: as wide as asked, as long as its content.
  QJsonObject reply;
  QString problem = viewport(width, height);
  if (problem.isEmpty()) problem = tab.Call(QStringLiteral("Page.getLayoutMetrics"), {}, &reply);
  const double content = reply.value(QStringLiteral("cssContentSize")).toObject().value(QStringLiteral("height")).toDouble();
  const int full = std::max(height, static_cast<int>(std::ceil(content)));
  if (problem.isEmpty()) {
    problem = tab.Call(QStringLiteral("Page.captureScreenshot"),
                       {{"format", "png"},
                        {"captureBeyondViewport", true},
                        {"clip", QJsonObject{{"x", 0}, {"y", 0}, {"width", width}, {"height", full}, {"scale", 1}}}},
                       &reply);
  }
  if (problem.isEmpty()) {
    QFile file(png);
    const QByteArray bytes = QByteArray::fromBase64(reply.value(QStringLiteral("data")).toString().toLatin1());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) problem = QStringLiteral("cannot write ") + png;
  }
  const QString restored = viewport(kSessionWidth, kSessionHeight);
  if (!Ok(problem.isEmpty() ? restored : problem)) return {};
  return png;
}

}  // namespace testsupport
