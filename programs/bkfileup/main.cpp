// bkfileup: the file upgrade wizard.
#include <QApplication>

#include "core/forms/qtfeedback.h"
#include "core/services.h"
#include "core/startup.h"
#include "reports/html/colors.h"
#include "upgrade/forms/frmWizard.h"
#include "upgrade/messages.h"
#include "upgrade/reportrecord.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(upgrade::kWizardTitle);
  QApplication::setApplicationVersion(upgrade_forms::kUpgradeVersion);
  // The wizard hides itself before the results window shows; only Unloaded ends the run.
  QApplication::setQuitOnLastWindowClosed(false);
  core_forms::InstallQtFeedback();
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  upgrade::InstallReportConversion();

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
