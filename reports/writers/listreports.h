#pragma once
// The table reports' writers: the standings (Current, Projected, Configurable, Season
// Standings, and one Tournament Scenarios page per call), Player Scenarios, Champions
// Summary, Player Listing and Tournament Summary. Each writes the report of ReportCode on
// the run's channel and sets AbortRequested "Y" (after its message) when it fails.
#include <QString>

#include "reports/writers/tablereport.h"

namespace reports {

// The column of a list report at a table position with its width, alignment and, for mode
// "H", its heading, else the cell of list entry k (Player Listing: the player list;
// Tournament Summary: TeamPickCounts; Champions Summary: ChampionPickList, from 0).
ColumnCell PlayerListingColumnText(int position, const QString& mode, int k);
ColumnCell TournamentSummaryColumnText(int position, const QString& mode, int k);
ColumnCell ChampionsSummaryColumnText(int position, const QString& mode, int k);

void WriteStandingsReport();
void WritePlayerScenariosReport();
void WriteChampionsSummaryReport();
void WritePlayerListingReport();
void WriteTournamentSummaryReport();

// Registers the writers for "ST", "F4", "BF", "SU", "PL" and "TS", and the preparation
// of "SU" (the champion picks counted before the run).
void RegisterListReportWriters();

}  // namespace reports
