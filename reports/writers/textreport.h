#pragma once
// The Rules, Prizes and News reports ("RU", "PZ", "NW"): each one of the manager's free
// texts as a one-page report, on paper, as a page or as a one-record export.
#include <QString>

namespace reports {

// The text of ReportCode's report: the pool's stored text, its linked file, or for a
// contest server the server expression. "" when it has none or the file cannot be read
// (after a message).
QString TournamentTextContent();

// Writes the report of ReportCode; a failure sets AbortRequested "Y" after its message.
void WriteTextReport();

// Registers WriteTextReport for "RU", "PZ" and "NW".
void RegisterTextReportWriters();

}  // namespace reports
