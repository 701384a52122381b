#pragma once
// The template batch: a folder's tournament templates of one year carried into the next,
// each with a message file telling that the new year's template is not out yet.
#include <QString>

#include "upgrade/state.h"

namespace upgrade {

// Runs the request "TEMPLATES;folder;old year;new year" and shows the count converted. An
// error of the batch itself stops it, shows its message and sets ConversionFailed.
void ConvertTemplates(const QString& request, State& s);

// "<MESSAGE>The <year> template is not yet available.  Please try again later.<END>" CR LF.
QByteArray TemplateMessageLine(const QString& newYear);

}  // namespace upgrade
