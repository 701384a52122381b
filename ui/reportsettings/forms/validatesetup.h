#pragma once
// Report Setup's checks on Ok: the layout grids (with the offered position and width
// repairs), the count and page-usage boxes, then the pick colours; the first refusal
// shows its page, its message and its control and sets ReportSetupInvalid "Y".
namespace reportsettings_forms {

class frmReportSetup;

void ValidateReportSetup(frmReportSetup& form);

}  // namespace reportsettings_forms
