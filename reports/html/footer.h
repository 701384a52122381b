#pragma once
// The end of every HTML page: the closings of what the header opened, the report's legend
// lines, the rule line, the pick-entry form's controls, the credit line, the bottom
// navigation, the time stamp of a web site, the manager's custom footer, and the page
// file closed.
#include <QString>

namespace reports {

// Writes the footer of a page of the code ("XX" a page without bottom navigation, "WS" a
// web-site page) and closes the page file. A failure shows "An error occurred writing the
// HTML file footer." and sets AbortRequested "Y".
void WritePageFooter(const QString& code);

// The credit line of the run's output: on a page with its links, on paper plain text.
QString FooterCreditText();

// The manager's custom "header", "footer", "meta" or "genericentry" HTML file: its text
// (asText) or its lines written into the page ("" then). A missing file is reported and
// left out.
QString IncludeCustomHtml(const QString& kind, bool asText);

}  // namespace reports
