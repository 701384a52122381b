#pragma once
// The fixture of the Remote menu's commands: a standard pool whose pairings are all entered,
// and every modal window the command opens handed once to the test's Answer, which closes it
// (a window Answer leaves open is cancelled).
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "bracket/defaults.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/standardpool.h"

namespace online_test {

class RemoteCommandTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    pool::State& p = pool::state();
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
    testsupport::ShapeStandardPool(p.Setup, p.Pairings, 64, "B");
    p.PoolChanged = QStringLiteral("N");
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }
  virtual void Answer(QDialog* modal) = 0;
  void StopAnswering() { poll_.stop(); }

 private:
  void Poll() {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    Answer(modal);
    if (modal->isVisible()) modal->reject();
  }

  QTimer poll_;
};

}  // namespace online_test
