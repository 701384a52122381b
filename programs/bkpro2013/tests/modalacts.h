#pragma once
// Acts on the modal windows a command of the wired program brings up, from the event loop
// they run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>

#include "tests/support/support.h"

namespace bkpro2013test {

// Acts once on each modal window of the given names as it comes up; other windows (the
// Internet status window) run on their own.
class ModalActs {
 public:
  explicit ModalActs(std::map<QString, std::function<void(QDialog*)>> acts) : acts_(std::move(acts)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!modal || busy_) return;
      const auto act = acts_.find(modal->objectName());
      if (act == acts_.end()) return;
      busy_ = true;
      const auto run = std::move(act->second);
      acts_.erase(act);
      Opened << modal->objectName();
      run(modal);
      busy_ = false;
    });
    timer_.start(10);
  }
  QStringList Opened;

 private:
  std::map<QString, std::function<void(QDialog*)>> acts_;
  QTimer timer_;
  bool busy_ = false;
};

inline void Press(QDialog* dialog, const char* button) {
  auto* b = testsupport::ControlAs<QAbstractButton>(dialog, QString::fromLatin1(button));
  ASSERT_TRUE(b->isEnabled()) << button << " is disabled";
  b->click();
}

// Presses the wizard's Next until it stands on the step; false where a page refuses to go on.
template <typename Wizard>
bool NextUntil(Wizard* wizard, int step) {
  while (wizard->CurrentStep() < step) {
    const int before = wizard->CurrentStep();
    testsupport::Click(wizard, QStringLiteral("BUT_Next"));
    if (wizard->CurrentStep() == before) return false;
  }
  return true;
}

}  // namespace bkpro2013test
