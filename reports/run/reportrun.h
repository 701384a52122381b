#pragma once
// A report run: turns one report command into finished output. The caller sets ReportCode
// (and the standings kind for "ST") and calls RunReport, which chooses the output mode,
// title and orientation, runs the standings' scenario pre-check, makes one pass (or one
// per player when Player Picks are mailed to each player alone), has the report generated
// and delivers it: browser, folder, upload offer, mail, export file, printer, preview or
// PDF. The run never changes the pool's records or players.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace reports {

// Runs the report of ReportCode; leaves ReportOutputMode, PaperMode, ReportTitle and
// ReportOrientation set and the pointer back to normal. AbortRequested tells how it went:
// "W" written (and delivered), "Y" stopped.
void RunReport();

// What a report command does before it runs its report ("BF": the scenario gate with the
// scenarios required); false when the report must not run. A code without one runs.
using ReportPreparation = std::function<bool()>;
void RegisterReportPreparation(const QString& code, ReportPreparation preparation);
bool PrepareReport(const QString& code);

// A report command: ReportCode and the standings kind set, the code's preparation, then
// RunReport when it allowed the run. False when the preparation refused.
bool RunReportCommand(const QString& code, const QString& standingsKind = QString());

// Player Picks being mailed one player at a time: the player being mailed (row 0 when
// none), his place among the chosen players the mailing can reach, how many they are and
// how many were mailed before him; he and the players after him are those not yet mailed.
// The chosen players it cannot mail are left out, each named "ID (why)".
struct PerPlayerMailing {
  int Row = 0;
  int Place = 0;
  int Total = 0;
  int Sent = 0;
  std::vector<int> NotYetMailed;
  QStringList LeftOut;
};
PerPlayerMailing CurrentPerPlayerMailing();

// The mail service on each message of the run's Player Picks mailing when it is not one
// player at a time: it is about to go out to the addresses, and then it went to those (none
// when it was not sent). A stopped mailing's record (poolops/mailresume.h) names the one player
// it still waits for whom the message is for while it goes, and takes off the chosen players
// it reached once it went. Outside such a run they do nothing.
void MailMessageGoingOut(const QStringList& addresses);
void MailMessageEnded(const QStringList& sentTo);

// Offers the upload of a written report; true when it completed and the pool opens
// uploaded files, after the file's web address was shown in the browser.
bool UploadedAndLaunched(const QString& path);

// The export file just written (ChosenFilePath) in the manager's text editor, as its one
// argument, or in the desktop's program for it.
void OpenExportedFile();

}  // namespace reports
