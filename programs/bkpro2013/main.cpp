// bkpro2013: the pool manager.
#include <QApplication>

#include "core/forms/Splash.h"
#include "core/forms/qtfeedback.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/fonts.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/wiring.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(core::kProgramTitle);
  QApplication::setQuitOnLastWindowClosed(true);
  platform::InstallCompatibleFonts();
  // The message boxes: the one piece of the wiring that tests replace with their answerer.
  core_forms::InstallQtFeedback();
  bkpro2013::InstallPoolManagerServices();
  // A window's pool is marked open for a second window to see; in-process tests of the
  // wiring leave it unmarked for the programs they start.
  poolops::MarkOpenPools(true);

  // Read before the start-up changes to the program's folder: a relative pool path is the caller's.
  core::ReadCommandLine(core::CommandLineFromCaller(app.arguments().mid(1)));
  if (!core::CheckTemplateFile()) return 1;

  auto* splash = new core_forms::Splash;
  if (core::state().RunMode != core::RUN_SCHEDULE_SILENT) splash->show();
  const int status = app.exec();
  return status != 0 ? status : core::ProgramExitStatus();
}
