// 250 pages of 40 rows of 8 cells drawn through the paper page engine as the writers draw
// them (each cell measured, then drawn at the row's height), then written as a PDF.
// Prints the seconds of each step, for each run and the fastest.
//
//   paper_bench [RUNS]      (default 3 runs)
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>

#include "bracket/defaults.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/paperpage.h"
#include "reports/state.h"

namespace {

// main compares the finished document's page count with this number and ends with an error on a
// difference, so a time is printed only for the intended amount of work.
constexpr int kPages = 250;
constexpr int kRows = 40;
constexpr int kCells = 8;

QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

// Draws one whole report into the shared engine, from StartPaperReport to the CLOSE call, so main
// can time it as one step and then take the document from print::control().
void Build() {
  print::PaperPage& engine = print::paperPage();
  reports::State& r = reports::state();
  // The run before left this flag at W, so it goes back to N before a new report starts.
  core::state().AbortRequested = QStringLiteral("N");
  engine.StartPaperReport();
  for (int page = 0; page < kPages; ++page) {
    // Page 0 follows StartPaperReport directly, so 250 pages take 249 calls here.
    if (page > 0) engine.NewPaperPage();
    engine.WritePaperHeader(r.ReportCode);
    for (int row = 0; row < kRows; ++row) {
      engine.SetDataRowColors();
      const double width = engine.PaperBodyWidth() / kCells;
      double height = 1.5 * engine.TextHeight(QStringLiteral("X"));
      QString texts[kCells];
      for (int c = 0; c < kCells; ++c) {
        // Row 3 of page 2 reads "Player 84" (2 * 40 + 3 + 1), and its cell 2 holds 4 * 5 = 20.
        texts[c] = c == 0 ? QStringLiteral("Player %1").arg(page * kRows + row + 1) : QString::number((row + 1) * (c + 3));
        engine.PrintTextCell(texts[c], engine.PaperBodyStartX() + c * width, engine.PaperLineY(), width, 0, true, true,
                             false, QString());
        // The row is as tall as its tallest cell, which is known only once the last cell is
        // measured. That is why drawing needs a second loop over the kept texts.
        height = std::max(height, engine.TextBoxHeight());
      }
      engine.SetPaperRowHeight(height);
      for (int c = 0; c < kCells; ++c) {
        engine.SetPaperTextAlign(c == 0 ? QStringLiteral("Left") : QStringLiteral("Right"));
        engine.PrintTextCell(texts[c], engine.PaperBodyStartX() + c * width, engine.PaperLineY(), width, height, true,
                             false, true, QString());
      }
      engine.SetPaperLineY(engine.PaperLineY() + height);
      r.OddRow = !r.OddRow;
    }
    engine.WritePaperFooter(r.ReportCode);
  }
  core::state().AbortRequested = QStringLiteral("W");
  engine.PaperDocument(QStringLiteral("CLOSE"));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first. No
  // display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // An argument that is not a number converts to 0 and is raised to one run.
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
  pool::State& p = pool::state();
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
  reports::state().ReportCode = QStringLiteral("PL");
  reports::state().ReportTitle = QStringLiteral("Player Listing");
  print::InstallPaperPage();
  double bestBuild = 1e9;
  double bestPdf = 1e9;
  for (int run = 1; run <= runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    Build();
    const double built = timer.nsecsElapsed() / 1e9;
    if (print::control().PageCount() != kPages) {
      Out() << "the document has " << print::control().PageCount() << " pages, not " << kPages << "\n";
      return 1;
    }
    // The PDF goes to memory, which keeps the disk's speed out of its time.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString error;
    timer.restart();
    if (!platform::WritePdf(*print::control().Document(), pdf, &error)) {
      Out() << "the PDF failed: " << error << "\n";
      return 1;
    }
    const double written = timer.nsecsElapsed() / 1e9;
    Out() << "run " << run << ": built " << kPages << " pages of " << kRows << " rows x " << kCells << " cells in "
          << built << " s, PDF of " << pdf.size() / 1024 << " KiB in " << written << " s\n";
    Out().flush();
    // The two minima are kept apart, so they may come from different runs.
    bestBuild = std::min(bestBuild, built);
    bestPdf = std::min(bestPdf, written);
  }
  Out() << "fastest: built in " << bestBuild << " s, PDF in " << bestPdf << " s\n";
  return 0;
}
