// bkremote: the players' pick-entry program.
#include <QApplication>

#include "core/startup.h"
#include "platform/fonts.h"
#include "programs/bkremote/wiring.h"
#include "remote/forms/BKNET.h"
#include "remote/state.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(remote::kRemoteTitle);
  QApplication::setQuitOnLastWindowClosed(true);
  platform::InstallCompatibleFonts();
  bkremote::InstallRemoteProgramServices();

  remote_forms::BKNET window;
  // The command line is the pool file, as the shell hands it over: one argument, relative to
  // the caller's folder (the program changes to its own before it opens the file).
  QStringList arguments = app.arguments().mid(1);
  if (!arguments.isEmpty()) arguments.front() = core::PathFromCaller(arguments.front());
  if (!window.Form_Load(arguments)) return 1;
  window.show();
  return app.exec();
}
