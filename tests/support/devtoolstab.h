#pragma once
// One tab of a headless Chromium, driven over the DevTools protocol: in the browser that
// chromium_relay lends to the whole ctest run (its socket in BRACKORA_CHROMIUM_RELAY), or
// else in one of the program's own, started with the first tab. Starting Chromium costs
// seconds, opening a tab a tenth of that.
#include <QJsonObject>
#include <QString>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "tests/support/devtools.h"

namespace testsupport::devtools {

class Tab {
 public:
  ~Tab() { Disconnect(); }

  // Where a tab opens. A page that is driven as a player would (a mouse move above all)
  // needs to be shown: the newest tab of its window, which in a window of its own it stays
  // while other test programs open theirs. A page that is only loaded and read takes less
  // of the browser's time behind the others, where nothing of it is drawn until asked.
  enum class Place { OwnWindow, Background };
  // Opens the tab (the browser first, when there is none yet); "" when it is open.
  QString Open(Place place);
  bool IsOpen() const { return !session_.isEmpty(); }
  // Sends a command (to the tab, or to the browser itself) and waits for its answer; the
  // tab's events that come meanwhile go to OnEvent first and are then kept. "" when it
  // was answered, otherwise what went wrong.
  QString Call(const QString& method, const QJsonObject& params, QJsonObject* result, bool toTab = true);
  // Sends the commands to the tab one after the other, then waits for all their answers:
  // the browser takes them in order, so a run of them costs one round trip, not one each.
  // "" when every one was answered, otherwise the first that went wrong.
  QString CallEach(const std::vector<std::pair<QString, QJsonObject>>& commands);
  // Sends a command to the tab whose answer nobody waits for (an event's answer).
  void Post(const QString& method, const QJsonObject& params);
  // Loads the address in the tab and waits until its document has run its load handlers.
  QString Navigate(const QString& url);
  // The value of the expression (awaited when it is a promise), as JSON.
  QString Evaluate(const QString& expression, QJsonValue* value);
  // Waits for the tab's next event (kept events first) up to the time; "" when one came.
  QString NextEvent(int milliseconds, QJsonObject* event);
  // Closes the tab; the next Open opens another.
  void CloseTab();
  // Closes the tab and lets go of the browser (ending it when it is the program's own).
  void Disconnect();
  // The browser stopped answering: it may be in any state.
  bool Broken() const { return broken_; }
  // "; Chromium's last words: ..." of the program's own browser, or "".
  QString LastWords() const;

  // Called with each event of the tab as it comes, before it is kept: where a page waits
  // for an answer (a dialog, a paused request) it must be answered here.
  std::function<void(const QJsonObject& event)> OnEvent;

 private:
  QString Connect();
  QString Read(const QDeadlineTimer& deadline, QJsonObject* message, bool answerDue);
  void Keep(const QJsonObject& message);
  QString AwaitLoad(const QString& loader);

  Browser own_;  // started when there is no relay
  int fd_ = -1;  // to the browser or the relay
  bool broken_ = false;
  int lastId_ = 0;
  Reader reader_;
  QString target_;
  QString session_;
  std::deque<QJsonObject> events_;
};

}  // namespace testsupport::devtools
