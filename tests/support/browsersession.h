#pragma once
// A page in a headless Chromium, driven as a player would: open a page, click, type,
// choose, read the document or evaluate an expression, catch a form's POST by request
// interception, take a screenshot. The tab is opened with the first call, in the browser
// that chromium_relay lends to the whole ctest run (brackora_test's CHROMIUM) or else in one
// of the program's own (tests/support/devtoolstab.h); it ends with Stop() or the program.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace testsupport {

// A request a page sent that the session caught.
struct CaughtRequest {
  QString Url;
  QString Method;
  QString Body;  // the form's URL-encoded body
};

class BrowserSession {
 public:
  // The program's session; started on first use.
  static BrowserSession& Shared();
  ~BrowserSession();

  // "" when the session runs; otherwise one line saying why not (Chromium missing or not
  // starting), for GTEST_SKIP.
  QString Unavailable();

  // Each call is false (with LastError()) when the page or the browser failed.
  bool Open(const QString& fileOrUrl);
  bool Click(const QString& selector);
  bool Fill(const QString& selector, const QString& text);
  // Types key by key, so that the page's key handlers run for each character.
  bool Type(const QString& selector, const QString& text);
  bool SelectValue(const QString& selector, const QString& value);
  bool SelectIndex(const QString& selector, int index);
  // The value of a JavaScript expression (a function body's result as JSON).
  QJsonValue Eval(const QString& expression);
  QString EvalText(const QString& expression) { return Eval(expression).toVariant().toString(); }
  QString Dom();
  // The texts of the alert, confirm and prompt boxes since the last call (or page).
  QStringList Dialogs();
  // The answer to the page's next prompt box.
  bool AnswerPrompt(const QString& text);
  // Requests to addresses matching the glob are caught and answered with a small page.
  bool Catch(const QString& pattern);
  std::vector<CaughtRequest> Caught();
  // Waits for the page loaded after a navigation; its address.
  QString WaitLoad();
  // Screenshot of the whole page at the width into <build>/screenshots/<name>.png; the path.
  QString Screenshot(const QString& name, int width, int height);
  QString LastError() const { return error_; }
  // Ends the browser (the program's end does it too); a later call starts a new one.
  void Stop();

 private:
  struct Page;
  BrowserSession();
  bool Start();
  // Each false with LastError() set; an action's element waited for as a player would.
  bool Ok(const QString& problem);
  bool Act(const QString& selector, const QString& action, QJsonValue* result = nullptr);
  bool ClickAt(const QString& selector);
  bool Settle();

  std::unique_ptr<Page> page_;
  QString unavailable_;
  QString error_;
  bool started_ = false;
};

}  // namespace testsupport
