#pragma once
// Two commands of the main window that do more than open a window: Build Web Site asks the
// Build Web Site dialog what to do (a silent scheduled run builds without asking), builds
// the site or uploads the one already built, and shows the result; Export E-Mail ID's
// writes the players' e-mail addresses as one line, ready for a mail program's address
// field, and opens the file.
#include <QString>

#include "pool/state.h"

namespace ui_main {

void BuildWebSite();

// The addresses of the players that take part in mailings (Route "Y"), from the field
// RouteUsing names, joined by the separator and one blank; "" when there is none.
QString EmailAddressLine(const pool::State& pool, const QString& separator);
void ExportEmailAddresses();

}  // namespace ui_main
