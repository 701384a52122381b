#pragma once
// The converter's boxes, titled with the wizard's name. They pass through the feedback
// service, so the wizard shows them, a test records them and a command-line tool prints them.
#include <QString>

#include "core/status.h"

namespace upgrade {

inline const QString kWizardTitle = QStringLiteral("Brackora File Upgrade Wizard");
// The name the wizard's refusals give the files it takes.
inline const QString kProductName = QStringLiteral("Brackora");

// An information box; an hourglass pointer is the default pointer while it shows.
void ShowUpgradeMessage(const QString& text);
// The same with the error icon and the title followed by " Error".
void ShowUpgradeError(const QString& text);
// "An error occurred in <procedure> trying to convert the file.", two line feeds and the
// error's number and text, as an error box; a detail, when given, follows after two more.
void ShowConversionError(const QString& procedure, const core::Status& status, const QString& detail = {});

}  // namespace upgrade
