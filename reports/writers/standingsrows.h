#pragma once
// One row of a standings report on the run's channel: drawn on paper (measured, then
// drawn cell by cell), or one HTML table row; with the Mover/Loser decoration, the
// points gauge and Final's round sub-cells; and in an export run one export record.
#include <QString>

namespace reports {

// Sets the rows of one standings call up: the places shown by the places filter (break
// kind "P"), the export captions matched once to the chosen fields, the images flags
// cleared.
void PrepareStandingsRows(int placesShown);

// Writes standings row `row` over table positions 1..positions. A failure is reported
// ("An error occurred printing the standings data.") and sets AbortRequested "Y".
void WriteStandingsRow(int row, int positions);

// Whether the last call wrote a Mover/Loser cell or a gauge cell in HTML.
bool MoverImagesUsed();
bool GaugeImagesUsed();

// The earned share of the possible points in whole percent (halves to even); 0 when
// nothing is possible; with remaining, 100 minus that.
int GaugePercent(qint32 earned, qint32 possible, bool remaining);
// The gauge's HTML (a one-row table of the earned and remaining parts); "" on paper.
QString PointsGaugeHtml(qint32 earned, qint32 possible);

// The place number of a place text: the number, or the text without its tie mark.
int PlaceNumber(const QString& placeText);

}  // namespace reports
