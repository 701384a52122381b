#pragma once
// Report Setup's checks on Ok: the layout grids (with the offered position and width
// repairs), the count and page-usage boxes, then the pick colours; the first refusal
// shows its page, its message and its control and sets ReportSetupInvalid "Y".
namespace reportsettings_forms {

class frmReportSetup;

void ValidateReportSetup(frmReportSetup& form);

// The package check list's refusal of a report the pool cannot produce: its message, and
// the item unchecked again. item: the list row (0 = report 1).
void RefuseUnavailablePackageItem(frmReportSetup& form, int item);
// The notice for list item 1..18 when it is selected.
void ShowAvailabilityNotice(frmReportSetup& form, int item);

}  // namespace reportsettings_forms
