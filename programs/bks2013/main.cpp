// bks2013: the scheduler tray program.
#include <QApplication>

#include "core/forms/qtfeedback.h"
#include "core/startup.h"
#include "programs/bks2013/wiring.h"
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
  bks2013::InstallSchedulerServices();

  scheduler::ReadSchedulerCommandLine(core::CommandLineFromArguments(app.arguments().mid(1)));
  if (!scheduler::ClaimInstance()) return scheduler::state().RunningCheckFailed ? 1 : 0;

  scheduler_forms::frmScheduleTray monitor;
  QObject::connect(&monitor, &scheduler_forms::frmScheduleTray::Unloaded, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  monitor.Form_Load();
  return app.exec();
}
