// Escape in the report's progress window, through the program's own wiring: the report run
// stops as its Cancel button stops it, and nothing is delivered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "ui/main/previewmode.h"

namespace {

using bkpro2013test::Wiring;

// The answerer, giving the interface its turn whenever a job yields, as the program's own
// feedback does: keys pressed in the progress window are handled while the job runs.
class YieldingAnswerer : public testsupport::ScriptedAnswerer {
 public:
  void ProcessEvents() override { QApplication::processEvents(); }
};

TEST_F(Wiring, EscapeInTheReportProgressWindowCancelsTheRun) {
  OpenNewPool(QStringLiteral("office.bk"));
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("4"));  // preview
  YieldingAnswerer ui;
  core::InstallFeedbackUi(&ui);
  // Once the job has shown its first progress text, the manager presses Escape.
  QString window;
  QString status;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String("frmWorking") || ui.WorkingLabel().isEmpty()) return;
    poll.stop();
    window = modal->objectName();
    status = ui.WorkingLabel();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &escape);
  });
  poll.start();
  Trigger("MNU_Tourney_Pick_Sheet");
  poll.stop();
  core::InstallFeedbackUi(&testsupport::answerer());

  EXPECT_EQ(window, QStringLiteral("frmWorking"));
  EXPECT_FALSE(status.isEmpty());
  EXPECT_TRUE(core::state().WorkingCancelled);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_FALSE(ui_main::PreviewShown()) << "a cancelled run delivers nothing";
  EXPECT_TRUE(ui.Boxes().empty()) << ui.Prompts().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
