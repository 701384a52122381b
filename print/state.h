#pragma once
// The paper page state shared by the page engine, the page headings and the printed
// bracket for the running report. Long values are whole twips, rounded half to even at
// each assignment; the Double values stay fractional.
#include <QString>
#include <QtGlobal>
#include <array>

namespace print {

struct State {
  qint64 PaperHeadingTop = 0;    // Y where the page heading starts
  qint64 PaperHeadingLeft = 0;   // X of heading texts, footer lines and rules
  qint64 PaperLineY = 0;         // top of the line being written
  qint64 PaperLineBottom = 0;    // how far the next line reaches; the footer starts there at a break
  qint64 PaperBodyLeft = 0;      // left margin + BodyLeft
  double PaperBodyStartX = 0;    // X of the first report column
  double PaperBodyWidth = 0;     // width of the column area
  double PaperLastLineHeight = 0;
  double PaperRowHeight = 0;     // height of the data row being written
  double FooterReserve = 0;      // kept free for the footer at the foot of every page
  bool TitleFitChecked = false;
  bool PickSheetFitChecked = false;  // the bracket's data-font check ran in this document
  bool ReportCannotFit = false;      // a fit check found the report cannot fit; cleared by every heading

  // The bracket's working measures: automatic ones are set by every bracket heading, custom
  // ones copied once per run.
  std::array<qint64, 7> BracketRoundWidth{};  // rounds 1..6
  qint64 BracketChampionWidth = 0;
  qint64 BracketGameHeight = 0;
  qint64 BracketGameSpacing = 0;
  qint64 BracketRegionSpacing = 0;
  double BracketRegionPitch = 0;
  double BracketRegionHeight = 0;
  double BracketRegionLabelWidth = 0;
  double BracketDataLineHeight = 0;
  QString SavedOrientation = QStringLiteral("P");  // the control's orientation before the run
};

State& state();

}  // namespace print
