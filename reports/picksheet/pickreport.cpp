/*
 * Produces the pick sheets for four report codes, one sheet per selected player for "PP" and a
 * single sheet for the others. A cycle prepares the player list and folder, then for each page
 * fills the tables, opens the file and writes heading, body and footer. When printable copies are
 * wanted, a second cycle repeats the work on paper and saves every sheet as a PDF. Steps share the
 * report state and signal a stop through AbortRequested, which is polled between them; exceptions
 * are turned into the same flag at the public functions.
 */
#include "reports/picksheet/pickreport.h"

#include <QDir>
#include <exception>
#include <stdexcept>

#include "bracket/survivor.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/banners.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/html/webhooks.h"
#include "reports/paper.h"
#include "reports/picksheet/bracketexport.h"
#include "reports/picksheet/brackettable.h"
#include "reports/picksheet/headtohead.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/picksheet/teamnames.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/rows.h"
#include "reports/state.h"
#include "scoring/playerlist.h"
#include "scoring/state.h"

namespace reports {

namespace {

// Set at the start of Run and left standing afterwards, so PrintablePdfWanted answers for the
// latest run. A rehearsal does not touch it.
bool gPrintablePdfWanted = false;

bool Aborted() { return core::state().AbortRequested == QLatin1String("Y"); }

QString ReportText(const char16_t* member) { return pool::state().Report.Text(member); }

// A code without a catalogue entry throws, which ends the run with the failure message.
QString BaseName(const QString& code) {
  const CatalogueEntry* entry = FindReport(code);
  if (!entry) throw std::runtime_error("no catalogue entry");
  return PageBaseName(pool::state(), *entry);
}

// One run of the builder: the two cycles (pages, then the printable pass) share it.
class PickSheetRun {
 public:
  // The first cycle uses the channel already set in PaperMode. With three selected players and
  // copies wanted, it writes three pages and the second cycle makes three PDFs; printablePass_
  // then ends the loop.
  void Run() {
    State& r = state();
    code_ = r.ReportCode;
    gPrintablePdfWanted = code_ == QLatin1String("PP") && PrintableCopiesWanted();
    r.PaperHeaderChecked = false;
    for (;;) {
      Cycle();
      // The last copy is put in place (or its failure said) before the run goes on, stopped or not.
      if (printablePass_) paper().FinishReportPdfs();
      if (Aborted()) return;
      if (printablePass_) {
        r.PaperMode = false;
        return;
      }
      if (!gPrintablePdfWanted) return;
      StartPrintablePass();
    }
  }

  // The first printable copy up to its page heading, in a document that is then dropped:
  // the heading's fit checks ask now what they would ask while the copies are written.
  // False when the copies cannot be made (said why).
  bool RehearsePrintableHeading() {
    State& r = state();
    code_ = r.ReportCode;
    r.PaperHeaderChecked = false;
    // Must be set before Cycle, which checks it right after the heading and returns before any
    // body is written.
    rehearsal_ = true;
    StartPrintablePass();
    Cycle();
    // The outcome has to be read before the flag is forced to "Y" for the close; afterwards the
    // flag is set back to match it.
    const bool fits = !Aborted();
    core::state().AbortRequested = QStringLiteral("Y");  // the document is dropped, not saved
    paper().PaperDocument(QStringLiteral("CLOSE"));
    core::state().AbortRequested = fits ? QStringLiteral("N") : QStringLiteral("Y");
    r.PaperMode = false;
    return fits;
  }

  // Player Picks on a web page or mailed as pages links a printable copy of every page.
  static bool PrintableCopiesWanted() {
    if (ReportText(u"WebPrintable") != QLatin1String("Y")) return false;
    const int mode = state().ReportOutputMode;
    return mode == OUTPUT_BROWSER || mode == OUTPUT_EXPLORER ||
           (mode == OUTPUT_MAIL && core::AppSettings().Value(QStringLiteral("Attach Type")) == QLatin1String("0"));
  }

  // Tells a full run from a stopped one by the abort flag alone, which covers exceptions too once
  // SayPickSheetFailure has set it.
  bool NormalEnd() const { return !Aborted(); }
  bool PrintablePassStarted() const { return printablePass_; }

 private:
  bool Is(const char* code) const { return code_ == QLatin1String(code); }

  void StartPrintablePass() {
    State& r = state();
    // Orientation and PaperMode are put in place before the paper report is started. The
    // orientation comes from the report member that belongs to the single-sided or dual-sided
    // style.
    r.ReportOrientation = pool::state().Report.Text(ReportText(u"PaperBracketStyle") == QLatin1String("S")
                                                        ? u"SingleSidedBracketsOrientation"
                                                        : u"DualSidedBracketsOrientation");
    r.PaperMode = true;
    paper().StartPaperReport();
    printablePass_ = true;
  }

  // One pass over all sheets in the current channel. Returning early is how it stops; the callers
  // look at the abort flag to learn why.
  void Cycle() {
    State& r = state();
    pool::State& pool = pool::state();
    if (Is("PP")) {
      if (pool::IsSurvivorPool(pool) && !bracket::BuildSurvivorPickTable(false, pool)) {
        core::state().AbortRequested = QStringLiteral("Y");
        return;
      }
      // Every player, whatever the report's own filter: the filter goes in as an argument.
      scoring::BuildPlayerReportList(pool, scoring::state(), false, false, false, code_, QStringLiteral("A"));
      if (Aborted()) return;
      FillNavigation();
    }
    if (Is("PP")) {
      // With no player or one player the page counts as a single page; from two players on, pages
      // are numbered from 1.
      r.ReportPageNumber = r.ReportRowCount < 2 ? kSinglePage : 1;
      // Prepared in the page cycle only: the printable pass saves its PDFs into the folder that
      // already holds the pages.
      if (!r.PaperMode && !printablePass_) PrepareReportFolder(ReportFileName(BaseName(code_)), gPrintablePdfWanted);
    } else if (Is("TR") || Is("PS")) {
      if (!r.PaperMode) PrepareReportFolder(ReportFileName(BaseName(code_)), false);
      r.ReportPageNumber = kSinglePage;
    } else {
      r.ReportPageNumber = kSinglePage;
    }
    if (Aborted()) return;

    bool gameLinks = false;
    if (Is("TR") && !r.PaperMode && ReportText(u"GameSummary") == QLatin1String("Y")) {
      if (webHooks().WriteGameInfoPage) webHooks().WriteGameInfoPage();
      CopyReportImages(false, false, false, true, false, r.ReportFolderPath);
      gameLinks = true;
    }
    if (Aborted()) return;

    // The counterpart call with false is made by the public functions after the run, so it also
    // happens when this cycle returns early or throws.
    if (webEntry().TeamsFromDatabase) SwapTeamPlaceholders(true);
    StartPickSheetRun();
    bracket::PoolRulesText();
    bracket::TieBreakText();
    NextRowClass();
    if (r.PaperMode) paper().SetBracketGeometry();
    if (Aborted()) return;

    r.PassNumber = 1;
    // Runs over players while PassNumber counts sheets; the two drift apart as soon as an
    // unselected player is skipped.
    int playerIndex = 0;
    bool done = false;
    while (!done) {
      if (core::state().WorkingWindowActive) core::feedbackUi().ProcessEvents();
      if (Aborted()) return;
      if (!r.PaperMode) r.ReportPageFile = PageFile();
      // The tables are filled before the file is opened, so a stop while filling opens no file for
      // this page.
      if (!FillTables(gameLinks, playerIndex)) return;
      if (!r.PaperMode && !OpenReportFile(r.ReportPageFile, false)) return;
      SetColumnWidths();
      if (r.PaperMode) {
        PaperHeaderHook(code_);
      } else {
        WritePageHeader(code_, gPrintablePdfWanted ? PrintableLinks(PrintablePdfName(r.ReportPageFile)) : QString(), false);
      }
      // A rehearsal ends here, with the heading laid out and no body or footer.
      if (Aborted() || rehearsal_) return;
      if (!r.PaperMode) SetPickCellClasses();
      // The notice replaces the body, and done ends the loop after this one page however many
      // players are selected.
      if (r.ReportNotReady) {
        (void)WriteNotReadyBlock(1);
        done = true;
        if (r.PaperMode) {
          PaperFooterHook(QString());
        } else {
          WritePageFooter(QStringLiteral("XX"));
        }
        continue;
      }
      if (webHooks().WriteVersusFields) webHooks().WriteVersusFields();
      WriteBody();
      if (Aborted()) return;
      WriteBracketExport();
      if (Aborted()) return;
      if (r.PaperMode) {
        PaperFooterHook(code_);
      } else {
        WritePageFooter(code_);
      }
      if (Aborted()) return;
      // PassNumber reaches ReportRowCount on the last selected player: with three, the sheets are
      // passes 1, 2 and 3 and the third ends the loop.
      if (r.ReportPageNumber == kSinglePage || r.PassNumber == r.ReportRowCount) {
        done = true;
        if (printablePass_) {
          SavePagePdf();
        } else if (!r.PaperMode && gPrintablePdfWanted) {
          // Done once after the last page rather than for each page.
          CopyReportImages(false, false, true, false, false, r.ReportFolderPath);
        }
      } else {
        // Each printable copy is a document of its own, so it is closed and a new one started. A
        // plain paper run stays in one document and just moves to a new page. Saving must come
        // before the counters below move on, because the PDF's name is taken from
        // ReportPageNumber.
        if (printablePass_) {
          SavePagePdf();
          paper().StartPaperReport();
        } else if (r.PaperMode) {
          PaperNewPageHook();
        }
        ++r.PassNumber;
        ++r.ReportPageNumber;
      }
    }
  }

  // The navigation tables of Player Picks: pages in player-number order, ranks in the
  // order of the report's player list.
  void FillNavigation() {
    // Say four players, 2 and 4 selected, listed in the order 4, 1, 2, 3. Player 2 gets page 1 and
    // player 4 page 2; their list positions are 3 and 1. Ranks follow the list, so position 1 has
    // rank 1 and position 3 rank 2, which makes them the first and last selected positions.
    State& r = state();
    const pool::State& pool = pool::state();
    const std::vector<scoring::PlayerReportRow>& list = scoring::state().PlayerReportList;
    const int count = pool.PlayerCount;
    r.ReportRowCount = 0;
    // One element more than there are players, because players, pages and positions count from 1;
    // a 0 means no entry.
    r.PlayerPageNumber.assign(static_cast<size_t>(count + 1), 0);
    r.PagePlayerPosition.assign(static_cast<size_t>(count + 1), 0);
    r.SelectedRankAtPosition.assign(static_cast<size_t>(count + 1), 0);
    r.FirstSelectedPosition = 0;
    r.LastSelectedPosition = 0;
    r.PlayerNavigationCache.reset();
    // The list turned round: from a player number to the position in the list, 0 for a player who
    // is not in it.
    std::vector<int> positionOf(static_cast<size_t>(count + 1), 0);
    for (size_t k = 1; k < list.size(); ++k) {
      const int player = list[k].PlayerNumber;
      if (player >= 1 && player <= count) positionOf[static_cast<size_t>(player)] = static_cast<int>(k);
    }
    // The range test comes first, so a 0 or a stray number is never used as an index into the
    // flags.
    const auto selected = [&](int player) { return player >= 1 && player <= count && pool.Players.PlayerSelected[player] != 0; };
    int rank = 0;
    // One loop fills both orders: k is a player number in the first half and a list position in
    // the second.
    for (int k = 1; k <= count; ++k) {
      if (selected(k)) {
        ++r.ReportRowCount;
        r.PlayerPageNumber[static_cast<size_t>(k)] = r.ReportRowCount;
        r.PagePlayerPosition[static_cast<size_t>(r.ReportRowCount)] = positionOf[static_cast<size_t>(k)];
      }
      const int atPosition = static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)].PlayerNumber : 0;
      if (selected(atPosition)) {
        r.SelectedRankAtPosition[static_cast<size_t>(k)] = ++rank;
        if (rank == 1) r.FirstSelectedPosition = k;
        // Stays 0 if the ranks never reach SelectedPlayerCount, so that count has to agree with
        // the selection flags.
        if (rank == pool.SelectedPlayerCount) r.LastSelectedPosition = k;
      }
    }
  }

  // For the entry form this also stores the name in UploadFileSpec, so the call does more than
  // return a value. Other reports get a name built from the page number.
  QString PageFile() const {
    const State& r = state();
    if (Is("TE")) {
      state().UploadFileSpec = EntryPageFile();
      return EntryPageFile();
    }
    return PageFileName(BaseName(code_), r.ReportPageNumber);
  }

  // The tables of the page; false when the run ends.
  bool FillTables(bool gameLinks, int& playerIndex) {
    State& r = state();
    const pool::State& pool = pool::state();
    if (Is("TR")) {
      BuildResultsPickSheet(gameLinks);
    } else if (Is("PS")) {
      BuildBlankPickSheet();
    } else if (Is("TE")) {
      if (webHooks().WriteEntryFormBody) webHooks().WriteEntryFormBody();
    } else if (r.ReportNotReady) {
      ClearPickSheetHeader();
    } else {
      while (playerIndex < pool.PlayerCount && !pool.Players.PlayerSelected[playerIndex + 1]) ++playerIndex;
      if (playerIndex >= pool.PlayerCount) throw std::runtime_error("no selected player left");
      BuildPlayerPickSheet(playerIndex);
      // Steps past the player just used; the index belongs to Cycle and carries over to the next
      // page.
      ++playerIndex;
      if (Aborted()) return false;
      const QString title = r.ReportTitle.trimmed();
      const QString player = core::TrimRight(r.SheetIdValue);
      const QString working = QStringLiteral(" (Working on %1 of %2)").arg(r.PassNumber).arg(r.ReportRowCount);
      core::ShowProgressText(printablePass_ ? QStringLiteral("Creating printable ") + title + QStringLiteral(" report for ") +
                                                  player + QStringLiteral("\r\n") + working
                                            : QStringLiteral("Creating ") + title + QStringLiteral(" report for ") + player +
                                                  QStringLiteral("\r\n\r\n") + working);
    }
    return !Aborted();
  }

  // The percentages fill the body exactly: 30 + 30 + 25 + 15 with confidence, 33 + 33 + 34
  // without. The results sheet has no confidence column even in a confidence pool.
  void SetColumnWidths() const {
    State& r = state();
    const bool confidence = pool::state().Setup.Text(u"ConfidenceScoring") == QLatin1String("Y") && !Is("TR");
    r.TeamColumnWidth = confidence ? 30 : 33;
    r.PickColumnWidth = confidence ? 25 : 34;
    r.ConfidenceColumnWidth = confidence ? 15 : 0;
  }

  void WriteBody() const {
    const State& r = state();
    // Any value other than "B" is treated as head-to-head.
    const bool headToHead = pool::state().Setup.Text(u"BracketOrHeadToHead") != QLatin1String("B");
    if (r.PaperMode) {
      if (headToHead) {
        WriteHeadToHeadPickSheet();
      } else {
        paper().PrintBracket();
      }
      return;
    }
    // With incomplete pairings the entry form gets no games at all, and the notice row is left out
    // on a pre-registration page.
    if (Is("TE") && webEntry().PairingsIncomplete) {
      if (!webEntry().PreRegistrationPage && webHooks().WriteEntryNotReadyRow) webHooks().WriteEntryNotReadyRow();
      return;
    }
    if (headToHead) {
      WriteHeadToHeadPickSheet();
      return;
    }
    WriteHtmlBracketRegion1Rows();
    if (Aborted()) return;
    WriteHtmlBracketRegion2Rows();
    if (Aborted()) return;
    // In the dual-sided layout the two calls above have already written regions 3 and 4.
    if (WebBracketIsSingleSided()) WriteHtmlBracketRegion34Rows();
  }

  // The PDF is named after the web page with the same page number, which is what makes that page's
  // link find it. Saving is only queued here; Run calls FinishReportPdfs at the end of the pass.
  void SavePagePdf() const {
    const State& r = state();
    paper().PaperDocument(QStringLiteral("CLOSE"));
    const QString page = PageFileName(BaseName(code_), r.ReportPageNumber);
    paper().SaveReportPdfLater(QDir(r.ReportFolderPath).filePath(PrintablePdfName(page)));
  }

  QString code_;
  // Never cleared once set, so an object serves a single run or rehearsal.
  bool printablePass_ = false;
  bool rehearsal_ = false;
};

}  // namespace

bool PrintablePdfWanted() { return gPrintablePdfWanted; }

QString EntryPageFile() {
  const pool::State& pool = pool::state();
  // A name from the pool file is made one safe component: it never leaves the folder.
  return core::SafeFileComponent(core::TrimRight(pool.Setup.Text(u"TourneyEntryFile")) + HtmlExtension(pool));
}

// Swaps the extension: with ".html", "picks2.html" becomes "picks2.pdf". A name that does not end
// in the extension keeps its full text and gets ".pdf" added.
QString PrintablePdfName(const QString& pageFile) {
  const QString extension = HtmlExtension(pool::state());
  if (!extension.isEmpty() && pageFile.endsWith(extension)) return pageFile.left(pageFile.size() - extension.size()) + QStringLiteral(".pdf");
  return pageFile + QStringLiteral(".pdf");
}

QString PrintableLinks(const QString& pdfName) {
  // The link is a bare file name, so the PDF has to lie in the same folder as the page. It is
  // escaped once here for both anchors.
  const QString href = core::HtmlEscape(pdfName);
  return QStringLiteral("&nbsp;&nbsp;<a target=\"_blank\" href=\"") + href +
         QStringLiteral("\"><img border=\"0\" src=\"printer.gif\" alt=\"Printer-Friendly Version\"></a>&nbsp;"
                        "<a class=\"title\" target=\"_blank\" href=\"") +
         href + QStringLiteral("\">(Print Picks)</a>");
}

namespace {

void SayPickSheetFailure(const std::exception& e) {
  core::ShowMessage(QStringLiteral("An error occurred trying to print the pick sheet.\n\n") +
                        core::ErrorTail(core::Status::Error(-1, QString::fromLocal8Bit(e.what()))),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace

// The one writer behind all four codes; Run tells them apart by ReportCode.
void WritePickSheetReport() {
  PickSheetRun run;
  try {
    run.Run();
  } catch (const std::exception& e) {
    SayPickSheetFailure(e);
  }
  // The follow-up hooks run only after a normal end, while the placeholder swap below is undone
  // whatever the outcome.
  if (webEntry().TeamsFromDatabase && run.NormalEnd() && webHooks().WriteBracketTeamRef) webHooks().WriteBracketTeamRef();
  if (state().ReportCode == QLatin1String("TE") && !state().PaperMode && run.NormalEnd() && webHooks().WriteEntryPageAscii) {
    webHooks().WriteEntryPageAscii();
  }
  SwapTeamPlaceholders(false);
  // A printable pass that stopped halfway leaves the run's own channel, a web page.
  if (run.PrintablePassStarted()) state().PaperMode = false;
}

bool AskPrintableQuestionsAhead() {
  // Nothing to ask when no copies are wanted, so the caller hears that it can go on.
  if (!PickSheetRun::PrintableCopiesWanted()) return true;
  PickSheetRun run;
  bool fits = false;
  try {
    fits = run.RehearsePrintableHeading();
  } catch (const std::exception& e) {
    SayPickSheetFailure(e);
  }
  SwapTeamPlaceholders(false);
  // An exception skips the reset inside the rehearsal, so the web channel is restored here as
  // well.
  state().PaperMode = false;
  return fits;
}

void RegisterPickSheetReportWriters() {
  for (const char* code : {"PS", "PP", "TR", "TE"}) RegisterReportWriter(QString::fromLatin1(code), &WritePickSheetReport);
}

}  // namespace reports
