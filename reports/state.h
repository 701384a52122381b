#pragma once
// Program-wide state of the report being produced: what its caller sets (ReportCode, the
// package flag), what RunReport chooses for the run (output mode, paper, title,
// orientation), the output files, the export choices and what the writers share while
// they write pages and rows. Values that other floors keep stay there and are reached
// from here: the run state is core::state().AbortRequested ("N" running, "W" written,
// "Y" stopped), the Cancel flag WorkingCancelled, the working window's caption
// StatusWindowCaption, the web-site build BuildingWebSite; the standings kind, the
// best-finish and tournament-scenario values are scoring::state()'s; the finals layout
// pool::state().FinalsScenarioCount.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace reports {

struct PlayerNavigation;

// ReportOutputMode.
enum OutputMode : int {
  OUTPUT_BROWSER = 1,   // web page shown in the browser
  OUTPUT_EXPORT = 2,    // export file
  OUTPUT_MAIL = 3,      // mail
  OUTPUT_EXPLORER = 4,  // web page, its folder shown
  OUTPUT_PRINT = 5,
  OUTPUT_PREVIEW = 6,
  OUTPUT_PDF = 7,
};

// ReportPageNumber of a report that is one page in one file.
inline constexpr int kSinglePage = 10000;
inline constexpr int kExportFieldCount = 100;
inline constexpr int kReportHeadingCount = 64;

struct State {
  // Set by the caller of RunReport (a command, a window, the package builder).
  QString ReportCode;
  QString ReportPackageMode = QStringLiteral("N");  // "Y" while the Report Package or the web site is built
  bool ReportNotReady = false;                       // the package prints this report's not-ready text

  // Chosen by RunReport for the run.
  int ReportOutputMode = OUTPUT_BROWSER;
  bool PaperMode = false;
  QString ReportTitle;        // 30 characters
  QString ReportOrientation;  // "L" or "P"
  // The mailing's choice of picks for a mailed Player Picks run: "A" all picks to all
  // players, "S" each player only his own. Taken from the pool's MailPicks, or "A" when the
  // mail type cannot send one player at a time; the pool's member is not changed.
  QString MailPicks = QStringLiteral("A");
  bool MailEachPlayer = false;
  QString MailMessageText;
  // The player selection kept while Player Picks are mailed one player at a time, by row.
  std::vector<bool> MailSelectionCopy;
  // The players that mailing has reached so far. A mailing that takes up one that stopped
  // (poolops/mailresume.h) carries the players that one mailed and left out ("ID (why)").
  int MailSentCount = 0;
  int MailMailedBefore = 0;
  QStringList MailLeftOutBefore;
  // Set by the mail service when a send failed ("Y"): MAPI, and SMTP or the hosted service.
  QString MailMapiFailed = QStringLiteral("N");
  QString MailSmtpFailed = QStringLiteral("N");

  // Output folders and files.
  // Where the page images are copied from: "" the shared images folder; the players'
  // program takes its own images folder.
  QString ImagesSource;
  QString PagePath;          // the report's first page
  QString UploadFileSpec;    // what an upload of the report sends
  QString ReportFolderPath;  // the folder prepared last
  QString ChosenFilePath;    // the path chosen in the last export, PDF or report-document file dialog
  QString ReportOutputPath;  // the file the run writes, for the upload offer
  // The rest of the upload offer's context, set by the writer before it offers the upload:
  // the output is the whole web site; "FTP Files Only..." (the site's files go up unasked);
  // the supporting images went up in this run, and the remote folder they went to.
  bool WebSiteBuild = false;
  bool FtpFilesOnly = false;
  // Files the upload's patterns name that it must not send: what the site build did not put
  // in place.
  QStringList UploadLeftOut;
  // A site build leaves the pick-entry page and every link to it out: its copy could post
  // to no pick script from where the site is published.
  bool EntryPageLeftOut = false;
  bool ImagesUploadedThisRun = false;
  QString ImagesUploadFolder;
  QString FileDialogFailed = QStringLiteral("N");

  // The export of the run.
  QString ExportReportCode;
  QString ExportAborted = QStringLiteral("N");
  // The chosen fields in order from [1] ([0] unused), blank entries skipped. The dialog keeps
  // every field it was given, even past kExportFieldCount.
  std::vector<QString> ExportFields = std::vector<QString>(kExportFieldCount + 1);
  QString ExportObjectName;

  // The Report Setup dialog's caller ("A" the main window for all reports, "R" the Report
  // Selection dialog for one) and its report's list position (99 after a close without OK).
  QString ReportSetupCaller = QStringLiteral("A");
  int ReportSetupIndex = 0;

  // The pages a writer writes.
  int ReportPageNumber = kSinglePage;
  QString ReportPageFile;
  int ReportRowCount = 0;
  QString ReportPageBreak = QStringLiteral("N");
  int ReportRowsPerPage = 0;
  QString ReportBreakKind = QStringLiteral("C");          // "C" by a count of rows, "P" by place
  std::array<QString, kReportHeadingCount + 1> ReportHeadings;  // [1..64] by column number
  int HeadingColumnCount = 0;

  // The Player Summary's columns on the page being written (players, or survivor periods).
  int SummaryFirstColumn = 1;
  int SummaryLastColumn = 0;
  // Their paper layout, left by the heading row for the rows: the label column's X and
  // width, and each player (period) column's width.
  double PlayerSummaryLeftX = 0;
  double PlayerSummaryLabelWidth = 0;
  double PlayerSummaryColumnWidth = 0;

  // The Player Picks pages, one per selected player, filled by the pick-sheet writer: the
  // page being written, each player's page by player number, the list position of each
  // page's player by page, the rank among the selected players by list position, and the
  // first and last selected list positions.
  int PassNumber = 0;
  std::vector<int> PlayerPageNumber;
  std::vector<int> PagePlayerPosition;
  std::vector<int> SelectedRankAtPosition;
  int FirstSelectedPosition = 0;
  int LastSelectedPosition = 0;
  // What every page's navigation says of the selected players, worked out from the
  // tables above by the first page that needs it (reports/html/navigation.cpp).
  std::shared_ptr<PlayerNavigation> PlayerNavigationCache;

  // What the report run (GenerateReports) has found or put in its folders: images, and
  // style sheets with the bytes they hold. Its pages then do not look at the disk again
  // for each page. Open and filled only while a run lives.
  struct RunFiles {
    bool Open = false;
    QSet<QString> Images;
    QHash<QString, QByteArray> Sheets;
  };
  RunFiles FilesInPlace;

  // Table rows.
  int RowCount = 0;       // rows written since the last page header
  bool OddRow = true;     // the next data row is odd; writers flip it, the page engine reads it
  QString RowClass;       // "oddrow" / "evenrow"
  QString CellClass;      // "odd" / "even"
  QString CellText;

  // Paper.
  bool PaperHeaderChecked = false;

  // The bracket names of the pick-sheet runs (reports/picksheet/teamnames.h): region lists
  // [region 1..4][code 0..17], slots 1..64, games 1..63; index 0 unused.
  std::array<std::array<QString, 18>, 5> TeamNameByCode;
  std::array<QString, 65> TeamFullNames;
  std::array<QString, 65> TeamDisplayNames;
  std::array<QString, 64> PickSheetTeams;
  QString TeamPairSeparator;
  std::array<QString, 7> BracketRowSpans;
  // While non-empty, the slot names the name builders read ("Team#" placeholders).
  std::vector<QString> PlaceholderSlotNames;
  // The pick-entry page's opening teams per region [1..4][0..16] (an empty name ends a
  // list), their team numbers 0..63, and the winners' numbers of the first played round
  // [1..32] (64: no winner yet).
  std::array<std::array<QString, 17>, 5> EntryChoiceNames;
  std::array<std::array<int, 17>, 5> EntryChoiceNumbers{};
  std::array<int, 33> EntryRoundWinners{};

  // The pick sheet being written (reports/picksheet/sheetrows.h), by game 1..63: the colour
  // of the cell text (an HTML colour, on paper the colour number as text), the class word,
  // the markup around the name, the points text after a correct pick; the confidence points
  // by row 1..32.
  std::array<QString, 64> PickSheetColors;
  std::array<QString, 64> PickSheetCellClass;
  std::array<QString, 64> PickSheetCellPrefix;
  std::array<QString, 64> PickSheetCellSuffix;
  std::array<QString, 64> PickSheetGamePoints;
  std::array<QString, 64> PickSheetConfidence;
  // The sheet's header fields; labels and values 1..5, instructions 1..2.
  QString SheetIdLabel;
  QString SheetIdValue;
  QString SheetIdLinkOpen;
  QString SheetIdLinkClose;
  std::array<QString, 6> SheetInfoLabels;
  std::array<QString, 6> SheetInfoValues;
  std::array<QString, 3> SheetInstructions;
  bool SheetShowComments = false;
  QString SheetTieBreakerText;
  // Column widths in percent of the head-to-head pick sheet.
  int TeamColumnWidth = 33;
  int PickColumnWidth = 34;
  int ConfidenceColumnWidth = 0;
  // The status colours of a player's sheet, as PickSheetColors holds them.
  QString PickColorCorrect;
  QString PickColorWrong;
  QString PickColorNotPlayed;
  QString PickColorTie;

  // The standings kind of the run ("C", "P", "A", "S"): scoring::state().StandingsKind.
  QString& StandingsKind() const;
  // The outcomes of the remaining games: scoring::state().ScenarioCount.
  qint32& RemainingScenarioCount() const;
  // "Y" while the package is built.
  bool PackageMode() const { return ReportPackageMode == QLatin1String("Y"); }
};

State& state();

}  // namespace reports
