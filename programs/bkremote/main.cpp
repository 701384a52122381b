// bkremote: the players' pick-entry program.
#include <QApplication>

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
  // The command line is the pool file, as the shell hands it over: one argument.
  if (!window.Form_Load(app.arguments().mid(1))) return 1;
  window.show();
  return app.exec();
}
