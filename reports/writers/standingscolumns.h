#pragma once
// The column catalogue of the standings reports (Current, Projected, Configurable and
// Season Standings, Tournament Scenarios): up to 32 numbered columns, each shown at the
// table position the manager chose, with its heading and its cell for one standings row.
// Column 8 (Final) spans one sub-column per bracket round before the final.
#include <QString>

#include "reports/writers/tablereport.h"

namespace reports {

// A standings lookup: the column, its text, alignment and width, and for the page header
// the row-span and column-span attributes and the width of Final's sub-columns.
struct StandingsCell : ColumnCell {
  QString RowSpan;
  QString ColSpan;
  double SubColumnWidth = 0;
};

// The sub-columns of Final by InitialNumberOfTeams: 4 -> 1, 8 -> 2 ... 64 -> 5; 0 for a
// 2-team bracket (and any count that is no bracket size), where Final is not shown.
int FinalColumnSubCount(int teams);

// Sets the running report's columns up: the layout of ReportCode / StandingsKind (read
// once), Final's sub-column count and the heading table ReportHeadings[1..32] with the
// channel's line break. The standings writer calls it at its start.
void PrepareStandingsColumns();
// The number of table positions of the running report: 32, 31 or 24.
int StandingsPositions();

// Mode "H": the heading of the position; any other mode the cell of standings row `row`
// (sub-column subIndex of Final). playerNumberText is the row's player number when above
// 1, else "" (the link to the player's pick page).
StandingsCell StandingsColumnText(int position, const QString& mode, int subIndex, int row,
                                  const QString& playerNumberText);

// Whether the Points Gauge applies to the kind ("P" by report 3's column 30, "C" and "A"
// by report 2's and 4's column 31); with mustBeShown, whether it also has a position.
bool IsPointsGaugeOn(const QString& kind, bool mustBeShown);
// "--" while the scenarios could not be calculated, else the points.
QString FinishPointsText(qint32 points);
// The scenario part of the "Root For" heading (with its leading line break); "" in a
// head-to-head pool.
QString RootForHeadingSuffix();

// Whether a column of the running report is drawn as the Mover/Loser decoration or as
// the points gauge.
bool IsMoverColumn(int column);
bool IsGaugeColumn(int column);

// The points of the gauge of a standings row: earned and possible (kind "P" holds them
// the other way round in the table).
struct GaugePoints {
  qint32 Earned = 0;
  qint32 Possible = 0;
};
GaugePoints GaugePointsOf(int row);
// The prior place the Mover/Loser column compares with: the baseline while no game was
// decided since it was taken, else the pending one.
int PriorPlaceOf(int playerNumber);

}  // namespace reports
