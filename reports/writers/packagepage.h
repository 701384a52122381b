#pragma once
// The Report Package page ("RP"): the table of contents of the published reports, one
// link per report in the package list, optionally after a link to the pick-entry page;
// on paper the same list as section headings.
namespace reports {

// Writes the page; a failure sets AbortRequested "Y" (after its message, or after the
// hosted-service account check said why).
void WriteReportPackagePage();

// Registers the writer of "RP".
void RegisterPackagePageWriter();

}  // namespace reports
