// bkfileup: the file upgrade wizard.
#include <QApplication>

#include "core/forms/qtfeedback.h"
#include "core/startup.h"
#include "programs/bkfileup/wiring.h"
#include "upgrade/forms/frmWizard.h"
#include "upgrade/messages.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(upgrade::kWizardTitle);
  QApplication::setApplicationVersion(upgrade_forms::kUpgradeVersion);
  // The wizard hides itself before the results window shows; only Unloaded ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  core_forms::InstallQtFeedback();
  bkfileup::InstallUpgradeWizardServices();

  upgrade_forms::frmWizard wizard;
  bool ended = false;
  QObject::connect(&wizard, &upgrade_forms::frmWizard::Unloaded, &app, [&] {
    ended = true;
    QCoreApplication::quit();
  });
  wizard.Form_Load(core::CommandLineFromArguments(app.arguments().mid(1)));
  if (ended) return 0;
  wizard.show();
  return app.exec();
}
