// bkfileup: the file upgrade wizard.
#include <QApplication>

#include "core/forms/qtfeedback.h"
#include "core/startup.h"
#include "programs/bkfileup/wiring.h"
#include "upgrade/forms/frmWizard.h"
#include "upgrade/messages.h"

namespace {

// The command line with its folder or file made absolute against the caller's folder: the
// template batch's folder is its second ";" field, anything else is the pool file to upgrade.
QString CommandLineFromCaller(const QStringList& arguments) {
  const QString line = core::CommandLineFromArguments(arguments);
  if (!line.contains(QLatin1String("TEMPLATES"))) return core::CommandLineFromCaller(arguments);
  QStringList fields = line.split(QLatin1Char(';'));
  if (fields.size() > 1) fields[1] = core::PathFromCaller(fields[1]);
  return fields.join(QLatin1Char(';'));
}

}  // namespace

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
  wizard.Form_Load(CommandLineFromCaller(app.arguments().mid(1)));
  if (ended) return 0;
  wizard.show();
  return app.exec();
}
