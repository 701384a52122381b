// bks2013: the scheduler tray program.
#include <QApplication>
#include <QDateTime>

#include "core/clock.h"
#include "core/forms/qtfeedback.h"
#include "core/startup.h"
#include "scheduler/forms/frmScheduleTray.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(scheduler::kSchedulerTitle);
  QApplication::setApplicationVersion(scheduler::kSchedulerVersion);
  // The program lives in the notification area: hiding or closing a window never ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  core_forms::InstallQtFeedback();

  // Process tests set the clock to just before a scheduled minute.
  const QDateTime testNow = QDateTime::fromString(qEnvironmentVariable("BRACKORA_TEST_NOW"), Qt::ISODate);
  if (testNow.isValid()) core::StartClockAt(testNow);

  scheduler::ReadSchedulerCommandLine(core::CommandLineFromArguments(app.arguments().mid(1)));
  if (!scheduler::ClaimInstance()) return scheduler::state().RunningCheckFailed ? 1 : 0;

  scheduler_forms::frmScheduleTray monitor;
  QObject::connect(&monitor, &scheduler_forms::frmScheduleTray::Unloaded, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  monitor.Form_Load();
  return app.exec();
}
