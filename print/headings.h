#pragma once
// The page heading and footer of every paper report, the column-heading row of each
// report code, the pick sheets' heading rows with the bracket's automatic measures, and
// the fit checks that may lower the title or data font. They draw on the print control
// through the page engine and keep their measures in print::state().
#include <QString>

namespace print {

// The gap a pick sheet's title keeps from the player box.
inline constexpr double kTitleGap = 100;

// X at which the trimmed text, in the current font, is centred between leftX and rightX
// (the printable area's right edge when rightX is negative).
double CenteredTextX(const QString& text, double leftX, double rightX = -1);
// May lower SubTitleFontSize until the name, centred between the heading's left and
// centreRight, ends kTitleGap twips before limit.
void CheckTitleFits(double limit, const QString& name, double centreRight = -1);

void WritePaperHeader(const QString& reportCode);
// An empty code is a not-ready placeholder: no footnotes.
void WritePaperFooter(const QString& reportCode);

// Places the table of a report (PaperBodyWidth, PaperBodyStartX), warns when a pick sheet
// needs more than the page holds, and selects the heading fill, colours, font and
// alignment. Its failures go to the caller.
void BeginColumnHeadings(int usage, bool checkFit, double required);

void WriteStandingsHeadings();
void WritePlayerListingHeadings();
void WriteChampionsSummaryHeadings();
void WriteHistoryHeadings();
void WriteTournamentSummaryHeadings();
void WritePlayerScenariosHeadings();
void WriteTournamentTextHeading();
void WritePackageHeading();
// Also leaves the Player Summary's layout (reports::state()) for its rows.
void WritePlayerSummaryHeadings();

void WriteBracketPickSheetHeadings();
void WritePickListHeadings();
void FitBracketDataFont();
// "W" the round widths, anything else the spacings and game height.
void SetStandardBracketGeometry(const QString& what);
void SetStandardRoundWidths();
void SetStandardGameHeight();

// The element's font of the report settings ("Title", "Data", ...), with its colour
// member when one is named; whiteOverride asks the title's white test.
void SelectReportFont(const QString& element);
void SelectReportFontAndColor(const QString& element, const QString& colorMember, bool whiteOverride = false);

}  // namespace print
