#pragma once
// The template batch: a folder's tournament templates of one year carried into the next,
// each with a message file telling that the new year's template is not out yet.
#include <QString>
#include <optional>

#include "core/status.h"
#include "upgrade/state.h"

namespace upgrade {

// The fields of "TEMPLATES;folder;old year;new year" (more are ignored). The years name the
// files the batch deletes and writes, so each must be a number, and the folder not blank;
// nothing, with the error, when a field is missing (9) or is none of these (5).
struct TemplateRequest {
  QString Folder;
  QString OldYear;
  QString NewYear;
};
std::optional<TemplateRequest> ReadTemplateRequest(const QString& request, core::Status* error);

// Runs the request "TEMPLATES;folder;old year;new year" and shows the count converted, with
// the names of the templates whose conversion failed. An error of the batch itself stops it,
// shows its message and sets ConversionFailed; TemplatesTried counts the templates tried and
// TemplatesFailed names those that failed.
void ConvertTemplates(const QString& request, State& s);

// "<MESSAGE>The <year> template is not yet available.  Please try again later.<END>" CR LF.
QByteArray TemplateMessageLine(const QString& newYear);

}  // namespace upgrade
