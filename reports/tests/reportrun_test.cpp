// A report run: the output chosen by the selection dialog or the report default, title and
// orientation, paper, the per-player mailing, the passes and the delivery.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QRegularExpression>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/reportrun.h"
#include "tests/support/reportfixture.h"
#include "tests/support/desktop.h"
#include "tests/support/poolhash.h"
#include "tests/support/reportfakes.h"

namespace {

using testsupport::answerer;

// Runs reports::RunReport against recorded dialogs, paper, mail and desktop, so a test sets the
// settings, calls Run and then compares the run state with three records: written for the writer,
// fakes.Calls and fakes.Paper for the hooks and the paper, and desktop.Opened for what was
// launched. The records grow across runs, so a test with several runs clears those it compares
// again.
class RunReportTest : public reporttest::ReportTest {
 protected:
  // With the selection dialog switched off, the report default decides the output unless a test
  // turns the dialog on. The writers are registered anew for every test because the lambda
  // captures this fixture, which lives no longer than its own test.
  void SetUp() override {
    ReportTest::SetUp();
    Setting("Display Report Selection", "N");
    for (const reports::CatalogueEntry& e : reports::ReportCatalogue()) {
      reports::RegisterReportWriter(e.code(), [this] { WritePage(); });
    }
  }

  static void Setting(const char* name, const char* value) {
    core::AppSettings().SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
  }

  // What a writer does: its page (or nothing on paper) and a record of the run.
  void WritePage() {
    reports::State& r = run();
    // The record is taken before anything can stop the writer, so an entry proves that the writer
    // was reached, not that a page was made. An export of PL is noted as "PL mode 2 paper".
    written << r.ReportCode + QStringLiteral(" mode %1 %2").arg(r.ReportOutputMode).arg(r.PaperMode ? "paper" : "page");
    if (r.PaperMode) return;
    // A code and kind without a catalogue entry give null, and the page then falls back to the
    // base name "page".
    const reports::CatalogueEntry* e = reports::FindReport(r.ReportCode, r.StandingsKind());
    const QString base = e ? reports::PageBaseName(pool(), *e) : QStringLiteral("page");
    reports::PrepareReportFolder(reports::ReportFileName(base), false);
    // Preparing the folder can end the run, so the abort flag is read again before a page is
    // opened in it.
    if (core::state().AbortRequested == QLatin1String("Y")) return;
    if (reports::OpenReportFile(reports::PageFileName(base, reports::kSinglePage), false)) {
      reports::pageFile().WriteLine(QStringLiteral("<html></html>"));
    }
  }

  // An XML export into path goes ahead; its file is opened by the start of the export, and
  // then the step is done. Returns the start it replaced, for the test to put back.
  std::function<void(const QString&)> ExportTo(const QString& path, const std::function<void()>& step) {
    // Default 1 selects the export and type X the XML format; ChosenFilePath stands in for the
    // answer of a file dialog.
    Setting("Report Default", "1");
    Setting("Export Type", "X");
    run().ChosenFilePath = path;
    fakes.ExportGoesAhead = true;
    reports::RunHooks& h = reports::runHooks();
    auto start = h.StartExportFile;
    // The previous start is copied into the lambda, so it still runs first although its hook has
    // been replaced. The file is opened after it and step comes last, because step may write to
    // the open file or disturb its folder.
    h.StartExportFile = [start, step](const QString& code) {
      start(code);
      reports::OpenExportFile(true);
      step();
    };
    // Nothing here undoes the replacement: the new hook keeps its copies of start and step until
    // the test assigns the returned function back.
    return start;
  }

  // An empty kind leaves StandingsKind untouched, so a kind set by an earlier Run in the same test
  // is still there for the next one.
  void Run(const char* code, const char* kind = "") {
    run().ReportCode = QString::fromLatin1(code);
    if (*kind) run().StandingsKind() = QString::fromLatin1(kind);
    reports::RunReport();
  }

  testsupport::ReportRunFakes fakes;
  testsupport::DesktopRecorder desktop;
  // One entry for each time the writer was called, in order; the mailing tests read the number of
  // passes from its size.
  QStringList written;
};

// The web rows start from mode 6, the preview, so a run that failed to choose a mode would be
// noticed. The last row starts from 6 as well and expects the preview, since default 9 matches no
// choice and must leave the mode alone; paper still follows from the mode that was kept. Mail is
// the one choice where the attachment type decides between page and paper.
TEST_F(RunReportTest, TheReportDefaultChoosesModeAndPaper) {
  struct Case {
    const char* name;
    const char* reportDefault;
    const char* webDisplay;
    const char* attachType;
    int before;
    int mode;
    bool paper;
  } const kCases[] = {
      {"web, browser", "0", "0", "0", 6, reports::OUTPUT_BROWSER, false},
      {"web, explorer", "0", "1", "0", 6, reports::OUTPUT_EXPLORER, false},
      {"export", "1", "0", "0", 1, reports::OUTPUT_EXPORT, true},
      {"mail as pages", "2", "0", "0", 1, reports::OUTPUT_MAIL, false},
      {"mail as a PDF", "2", "0", "1", 1, reports::OUTPUT_MAIL, true},
      {"print", "3", "0", "0", 1, reports::OUTPUT_PRINT, true},
      {"preview", "4", "0", "0", 1, reports::OUTPUT_PREVIEW, true},
      {"pdf", "5", "0", "0", 1, reports::OUTPUT_PDF, true},
      {"an unknown default keeps the mode", "9", "0", "0", 6, reports::OUTPUT_PREVIEW, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Setting("Report Default", c.reportDefault);
    Setting("Web Display", c.webDisplay);
    Setting("Attach Type", c.attachType);
    run().ReportOutputMode = c.before;
    // The title is emptied so that PLAYER LISTING has to come from this run and not from the row
    // before.
    run().ReportTitle.clear();
    answerer().Clear();
    // The PDF and export rows need a file name; with both supplied, no row may raise a prompt.
    fakes.Paper.PdfChoice = Dir() + "/out.pdf";
    run().ChosenFilePath = Dir() + "/export.txt";
    testsupport::WriteBytes(run().ChosenFilePath, "x");
    Run("PL");
    EXPECT_EQ(run().ReportOutputMode, c.mode);
    EXPECT_EQ(run().PaperMode, c.paper);
    EXPECT_EQ(run().ReportTitle, QStringLiteral("PLAYER LISTING"));
    EXPECT_EQ(run().ReportOrientation, QStringLiteral("L"));
    EXPECT_EQ(answerer().Prompts(), QStringList());
  }
}

// For standings the kind picks the member number: C reads Report2, P Report3, S Report17 and X
// Report4. The pick sheet has a fixed title and takes its orientation from the bracket style of
// its medium: on paper the style is S, so the single-sided P applies, and on a page it is D, so
// the dual-sided L applies.
TEST_F(RunReportTest, TitlesAndOrientationsComeFromTheReportsMembers) {
  pool::ReportRecord& r = pool().Report;
  for (int n : {2, 3, 4, 17}) {
    r.SetText(QStringLiteral("Report%1Title").arg(n), QStringLiteral("TITLE %1").arg(n));
  }
  r.SetText(u"Report2Orientation", QStringLiteral("P"));
  r.SetText(u"Report3Orientation", QStringLiteral("L"));
  r.SetText(u"Report4Orientation", QStringLiteral("P"));
  r.SetText(u"Report17Orientation", QStringLiteral("L"));
  r.SetText(u"SingleSidedBracketsOrientation", QStringLiteral("P"));
  r.SetText(u"DualSidedBracketsOrientation", QStringLiteral("L"));
  r.SetText(u"PaperBracketStyle", QStringLiteral("S"));
  r.SetText(u"WebBracketStyle", QStringLiteral("D"));
  struct Case {
    const char* code;
    const char* kind;
    const char* reportDefault;
    const char* title;
    const char* orientation;
  } const kCases[] = {
      {"ST", "C", "0", "TITLE 2", "P"},
      {"ST", "P", "0", "TITLE 3", "L"},
      {"ST", "S", "0", "TITLE 17", "L"},
      {"ST", "X", "0", "TITLE 4", "P"},
      {"PS", "", "3", "TOURNAMENT PICK SHEET", "P"},  // paper: the single-sided bracket
      {"PS", "", "0", "TOURNAMENT PICK SHEET", "L"},  // page: the dual-sided bracket
      {"TE", "", "0", "KEPT", "K"},
      {"ZZ", "", "0", "KEPT", "K"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + c.kind + " " + c.reportDefault);
    Setting("Report Default", c.reportDefault);
    // The markers show which codes leave both values alone: TE and ZZ must still hold KEPT and K
    // after the run.
    run().ReportTitle = QStringLiteral("KEPT");
    run().ReportOrientation = QStringLiteral("K");
    Run(c.code, c.kind);
    EXPECT_EQ(run().ReportTitle, QString::fromLatin1(c.title));
    EXPECT_EQ(run().ReportOrientation, QString::fromLatin1(c.orientation));
  }
}

// With the export as report default the package is sent to the browser after one message, and the
// paper flag must follow the changed mode. The same export chosen in the dialog is accepted
// without a message.
TEST_F(RunReportTest, ThePackageIsNeverExportedByDefault) {
  Setting("Report Default", "1");
  run().ChosenFilePath = Dir() + "/package.txt";
  testsupport::WriteBytes(run().ChosenFilePath, "x");
  Run("RP");
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The report default of EXPORT is not allowed for the Report Package.\n\nThe "
                                       "report will be sent to HTML instead.")});
  EXPECT_EQ(run().ReportOutputMode, reports::OUTPUT_BROWSER);
  EXPECT_FALSE(run().PaperMode);

  // The selection dialog's choice is its own.
  answerer().Clear();
  Setting("Display Report Selection", "Y");
  fakes.SelectionMode = reports::OUTPUT_EXPORT;
  Run("RP");
  EXPECT_EQ(answerer().Prompts(), QStringList());
  EXPECT_EQ(run().ReportOutputMode, reports::OUTPUT_EXPORT);
  EXPECT_EQ(run().ReportTitle, QStringLiteral("CHOSEN TITLE"));
}

TEST_F(RunReportTest, ACancelledSelectionEndsSilently) {
  Setting("Display Report Selection", "Y");
  // An empty SelectionMode is how the fake dialog reports a cancel.
  fakes.SelectionMode.reset();
  Run("PL");
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(answerer().Prompts(), QStringList());
  EXPECT_EQ(written, QStringList());
  // The list is compared whole: after the dialog only a repaint may follow, so neither an upload
  // offer nor a window refresh slips through. The pointer must also be back to its default,
  // although the run ended early.
  EXPECT_EQ(fakes.Calls, (QStringList{"ShowReportSelection", "RepaintMainWindow"}));
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

// The launch setting is on in every row, yet the web address is opened only where the upload
// completes; otherwise the local page is opened, or its folder in explorer mode. The related
// address is stored with blanks around it and without a closing slash, and the expected result has
// the blanks removed and the page name joined on. For a PDF the file is chosen before the paper
// report starts.
TEST_F(RunReportTest, WrittenRunsAreDeliveredByMode) {
  const QString page = QDir(ReportDir()).filePath("playerlisting.html");
  struct Case {
    const char* name;
    const char* reportDefault;
    const char* webDisplay;
    bool upload;
    QStringList calls;
    QStringList opened;
  } const kCases[] = {
      {"browser", "0", "0", false, {"OfferFtpUpload 0"}, {QUrl::fromLocalFile(page).toString()}},
      {"uploaded and launched", "0", "0", true, {"OfferFtpUpload 0"}, {"http://pool.example/a/playerlisting.html"}},
      {"explorer", "0", "1", false, {"OfferFtpUpload 0"}, {QUrl::fromLocalFile(ReportDir()).toString()}},
      {"print", "3", "0", false, {"StartPaperReport", "PaperDocument CLOSE", "PrintPaperReport"}, {}},
      {"preview", "4", "0", false, {"StartPaperReport", "PaperDocument CLOSE", "EnterPreviewMode"}, {}},
      {"pdf", "5", "0", false,
       {"ChoosePdfFile", "StartPaperReport", "PaperDocument CLOSE", "SaveReportPdf \"" + Dir() + "/r.pdf\" yes"}, {}},
  };
  pool().Setup.SetText(u"FTPLaunchIt", QStringLiteral("Y"));
  pool().Setup.SetText(u"FTPRelatedURL", QStringLiteral(" http://pool.example/a "));
  fakes.Paper.PdfChoice = Dir() + "/r.pdf";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Setting("Report Default", c.reportDefault);
    Setting("Web Display", c.webDisplay);
    fakes.UploadCompletes = c.upload;
    fakes.Calls.clear();
    fakes.Paper.Clear();
    desktop.Opened.clear();
    Run("PL");
    // A run that was written and delivered leaves W here, as opposed to the Y of a cancelled or
    // failed one.
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("W"));
    // The negative lookahead keeps the entries that do not begin with the given name, which takes
    // the window refreshes and repaints out of the comparison.
    QStringList calls = fakes.Calls.filter(QRegularExpression("^(?!RefreshReportWindows)"));
    calls = calls.filter(QRegularExpression("^(?!RepaintMainWindow)"));
    // Paper calls are kept in a record of their own and appended here, so the order between the
    // two records is not tested.
    calls << fakes.Paper.Calls();
    EXPECT_EQ(calls, c.calls);
    QStringList opened;
    for (const QUrl& url : desktop.Opened) opened << url.toString();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(answerer().Prompts(), QStringList());
  }
}

TEST_F(RunReportTest, ACancelledPdfChoiceEndsBeforeTheReport) {
  Setting("Report Default", "5");
  // An empty choice is a cancelled dialog. The run must stop there, before the paper report is
  // started or the writer is called.
  fakes.Paper.PdfChoice.clear();
  Run("PL");
  EXPECT_EQ(fakes.Paper.Calls(), QStringList{"ChoosePdfFile"});
  EXPECT_EQ(written, QStringList());
  EXPECT_EQ(answerer().Prompts(), QStringList());

  // A scheduled run was given its file.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  // With the path already given, the expected calls start at StartPaperReport: no dialog may open
  // in a silent run.
  run().ChosenFilePath = Dir() + "/scheduled.pdf";
  fakes.Paper.Clear();
  Run("PL");
  EXPECT_EQ(fakes.Paper.Calls(),
            (QStringList{"StartPaperReport", "PaperDocument CLOSE", "SaveReportPdf \"" + Dir() + "/scheduled.pdf\" yes"}));
}

TEST_F(RunReportTest, AnExportRunClosesItsFileAlsoWhenCancelled) {
  // The step writes just the declaration and the opening tag. The closing tag in the expected
  // bytes has to come from the run when it closes the file.
  const auto start = ExportTo(Dir() + "/export.xml", [] {
    reports::exportFile().WriteLine(QStringLiteral("<?xml version=\"1.0\"?>"));
    reports::exportFile().WriteLine(QStringLiteral("<PLAYER_LISTING_REPORT>"));
  });
  Run("PL");
  EXPECT_EQ(written, QStringList{"PL mode 2 paper"});
  EXPECT_EQ(testsupport::ReadBytes(Dir() + "/export.xml"),
            QByteArray("<?xml version=\"1.0\"?>\r\n<PLAYER_LISTING_REPORT>\r\n</PLAYER_LISTING_REPORT>\r\n"));
  EXPECT_FALSE(reports::exportFile().IsOpen());

  written.clear();
  fakes.ExportGoesAhead = false;
  // The plain start is put back first; the replaced one would open the export file even though
  // this export is cancelled.
  reports::runHooks().StartExportFile = start;
  Run("PL");
  EXPECT_EQ(written, QStringList());
  EXPECT_FALSE(reports::exportFile().IsOpen());
  EXPECT_EQ(answerer().Prompts(), QStringList());
}

// A failure on closing must count as a failed run: the abort flag and FileDialogFailed both become
// Y, the message names the path, and the file does not stay open. Only the beginning of the first
// prompt is compared.
TEST_F(RunReportTest, AnExportWhoseFileCannotBeClosedIsNotDelivered) {
  const QString folder = Dir() + "/gone";
  ASSERT_TRUE(QDir().mkpath(folder));
  // The folder goes while the file is written: the new file cannot take its place.
  const auto start = ExportTo(folder + "/export.xml", [folder] { QDir(folder).removeRecursively(); });
  Run("PL");
  // The hook is restored before any check, because the ASSERT below leaves the test at once when
  // it fails.
  reports::runHooks().StartExportFile = start;
  fakes.ExportGoesAhead = false;
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(run().FileDialogFailed, QStringLiteral("Y"));
  ASSERT_FALSE(answerer().Prompts().isEmpty());
  EXPECT_TRUE(answerer().Prompts().first().startsWith("Error trying to close " + folder + "/export.xml."));
  EXPECT_FALSE(reports::exportFile().IsOpen());
}

// SetUp registers writers for catalogue codes, so ZZ has none. Unlike a cancelled selection this
// ends with a message, and nothing is opened afterwards.
TEST_F(RunReportTest, AReportWithoutAWriterIsNotPrinted) {
  Setting("Report Default", "0");
  Run("ZZ");
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The report was not printed.")});
  EXPECT_TRUE(desktop.Opened.isEmpty());
}

// Adds four mailable players, of whom rows 1, 3 and 4 are selected. The gap at row 2 makes a
// mix-up between a player's row and his place in the selection visible. The tests compare the
// selection seen at each send with the one left after the run.
class MailingTest : public RunReportTest {
 protected:
  void SetUp() override {
    RunReportTest::SetUp();
    Setting("Report Default", "2");
    // Type 3 is one of those that can send player by player, as are 2 and 4; types 0 and 1 cannot.
    Setting("Mail Type", "3");
    for (const char* name : {"Ann", "Bob", "Cy", "Dee"}) AddPlayer(QString::fromLatin1(name));
    // Each player can be mailed: marked for mail, with an address in PlayerInfo3, picks or not.
    pool().Setup.SetInt(u"RouteUsing", 3);
    pool().Setup.SetText(u"MailPicksOnlyWhenPicksExist", QStringLiteral("N"));
    for (int row = 1; row <= pool().PlayerCount; ++row) {
      pool().Players.PlayersRoute.Set(row, QStringLiteral("Y"));
      pool().Players.PlayersInfo3.Set(row, pool().Players.PlayersID[row].trimmed().toLower() + QStringLiteral("@pool.example"));
    }
    Select({1, 3, 4});
    pool().Setup.SetText(u"MailPicks", QStringLiteral("A"));
  }
  // Clears every row before marking the given ones and sets SelectedPlayerCount along with them,
  // so flags and count agree. Rows start at 1 and must not exceed PlayerCount.
  void Select(const std::vector<int>& rows) {
    for (int row = 1; row <= pool().PlayerCount; ++row) pool().Players.PlayerSelected[row] = 0;
    for (int row : rows) pool().Players.PlayerSelected[row] = 1;
    pool().SelectedPlayerCount = static_cast<int>(rows.size());
  }
  // Reads the flags and not the count, in ascending row order; a test that cares about
  // SelectedPlayerCount has to check it separately.
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int row = 1; row <= pool::state().PlayerCount; ++row) {
      if (pool::state().Players.PlayerSelected[row]) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(MailingTest, EachPlayerOnlyHisPicksMakesOnePassAPlayer) {
  // The hash covers the pool before the run, so a temporary change that is not taken back shows up
  // at the end.
  const QByteArray before = testsupport::PoolHash(pool());
  Run("PP");
  // During each send exactly one player is selected, and the writer runs once per pass. Afterwards
  // the flags and the count are back to all three players.
  EXPECT_EQ(fakes.SelectedAtSend, (std::vector<std::vector<int>>{{1}, {3}, {4}}));
  EXPECT_EQ(written.size(), 3);
  EXPECT_EQ(run().MailMessageText, QStringLiteral("Good luck"));
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(pool().SelectedPlayerCount, 3);
  EXPECT_EQ(fakes.Calls.filter("SendPlayerMail"), QStringList(3, "SendPlayerMail REPORT MailPicks S"));
  EXPECT_FALSE(run().MailEachPlayer);
  // Only the dialog's own choice is kept in the pool.
  pool().Setup.SetText(u"MailPicks", QStringLiteral("A"));
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
}

// The stored choice S cannot be honoured with these types, so the send sees A with all three
// players in a single pass. S must be back in the pool afterwards, and no other recorded call
// containing "Mail" may appear.
TEST_F(MailingTest, MailTypesThatCannotSendOneByOneMailAllPicksOnce) {
  for (const char* type : {"0", "1"}) {
    SCOPED_TRACE(type);
    Setting("Mail Type", type);
    pool().Setup.SetText(u"MailPicks", QStringLiteral("S"));
    fakes.SelectedAtSend.clear();
    fakes.Calls.clear();
    Run("PP");
    EXPECT_EQ(fakes.SelectedAtSend, (std::vector<std::vector<int>>{{1, 3, 4}}));
    EXPECT_EQ(fakes.Calls.filter("Mail"), QStringList{"SendPlayerMail REPORT MailPicks A"});
    EXPECT_EQ(pool().Setup.Text(u"MailPicks"), QStringLiteral("S"));
  }
}

TEST_F(MailingTest, AFailedSendStopsAfterThatPlayer) {
  for (const char* type : {"2", "3", "4"}) {
    SCOPED_TRACE(type);
    Setting("Mail Type", type);
    // The first send fails, which is the one for row 1. Rows 3 and 4 are then not tried, but the
    // full selection still has to be restored.
    fakes.FailingSend = 1;
    fakes.SelectedAtSend.clear();
    Run("PP");
    EXPECT_EQ(fakes.SelectedAtSend, (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
  }
}

TEST_F(MailingTest, CancelledMailingDialogsKeepTheSelection) {
  // The first cancel is at the choice of picks and the second, with an empty MessageText, at the
  // message. Both come before any send and must leave the flags as they were.
  fakes.MailPicksCancelled = true;
  Run("PP");
  EXPECT_TRUE(fakes.SelectedAtSend.empty());
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));

  fakes.MailPicksCancelled = false;
  fakes.MessageText.reset();
  Run("PP");
  EXPECT_TRUE(fakes.SelectedAtSend.empty());
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(pool().SelectedPlayerCount, 3);
  EXPECT_EQ(answerer().Prompts(), QStringList());

  // One selected player, or all picks to all players: one pass, no dialogs.
  fakes.Calls.clear();
  Select({2});
  Run("PP");
  EXPECT_EQ(fakes.SelectedAtSend, (std::vector<std::vector<int>>{{2}}));
  // No recorded call may contain "Show", which rules out the dialogs whose names carry that word.
  EXPECT_EQ(fakes.Calls.filter("Show"), QStringList());
}

}  // namespace
