#pragma once
// Report Setup's Defaults: every per-report control back to its default for the open
// pool's kind and size, in a fixed order, asking nothing. Only the controls change (Ok
// stores them, Cancel drops them); a failure stops where it happened and is reported.
#include <QString>

#include "core/status.h"

namespace reportsettings_forms {

class frmReportSetup;

void ReportSetupDefaults(frmReportSetup& form);

// The message a failure of the defaults shows.
QString DefaultsFailureMessage(const core::Status& status);

}  // namespace reportsettings_forms
