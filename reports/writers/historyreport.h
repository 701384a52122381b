#pragma once
// The Tournament History report ("TH"): one page listing the past finals of the history
// table (reports/history.h), latest first, on paper, as a page or as export records.
#include <QString>

#include "reports/writers/tablereport.h"

namespace reports {

// The column of the report's layout at a table position with its width and alignment;
// mode "H" gives its heading, "D" the cell of history entry `entry` (1..HistoryCount),
// ready for the run's channel (escaped on a page); any other mode leaves the text empty.
ColumnCell HistoryColumnText(int position, const QString& mode, int entry);

// Writes the report from historyTable(); a failure sets AbortRequested "Y" after its message.
void WriteTournamentHistoryReport();

// Registers the writer and the heading columns of "TH".
void RegisterHistoryReportWriter();

}  // namespace reports
