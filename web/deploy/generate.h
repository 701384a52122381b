#pragma once
// The Deploy via Web components: the pick-entry page generated from the wizard's choices
// (report "TE"), and for the Advanced method the pick script and the send-mail script
// beside it; for the Simple method the page's images pointed at the hosted server. Also
// the texts of the wizard's last page: the reminders and what "Copy URL" puts on the
// clipboard.
//
// The wizard's choices for one generation live in reports::webEntry(): before it calls
// GenerateWebComponents the wizard fills every field of it from its controls (the entry
// page settings), except those the generation sets from the run below (OutputFolder,
// SimplePage, Advanced, ScriptPath, ScriptFile, UseDatabase, PagePoolID, DeadlineUsed,
// HostedCustomerID, TeamsFromDatabase, SendMailScriptName) and PairingsIncomplete, which
// the command that opens the wizard sets.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/status.h"

namespace webdeploy {

// The run's inputs that the entry page settings do not hold, as the wizard's controls show
// them (texts as typed; the generation trims where the components need it).
struct DeployRun {
  QString Method = QStringLiteral("B");  // "S" Simple, "B" Basic, "A" Advanced
  QString DestinationFolder;             // TXT_WebFolderDir (Basic, Advanced)
  QString PageTitle;                     // TXT_EntryTitle
  QString PoolIdText;                    // TXT_PoolID ("" posts 0)
  bool ReceiptByMail = false;            // "Each Entry By E-Mail" (Simple, Basic)
  bool DeadlineUsed = false;             // RBDeadline
  bool TeamsFromDatabase = false;        // "Load Pairings Dynamically From Database"
  // Advanced only.
  bool AspScript = false;                // RB_ScriptASP, else Perl 5
  QString PerlBin;                       // TXT_PerlBase
  bool UnixFormat = false;               // cbUnix
  QString ScriptPath;                    // TXT_ScriptPath
  QString ScriptFile;                    // TXT_ScriptFile
  bool DataInDatabase = false;           // rbDB, else rbFile
  QString DataPath;                      // TXT_DataPath
  QString DataFile;                      // TXT_DataFile
  QString CustomInclude;                 // txtCustomInclude
  bool SendMail = false;                 // cbSendMail
  // The hosted service's customer number (online's HostedCustomerID), which the page carries.
  qint32 HostedCustomerID = 0;

  bool Simple() const { return Method == QLatin1String("S"); }
  bool Advanced() const { return Method == QLatin1String("A"); }
};

// A refusal of the wizard's checks: its message and the control that then takes the focus.
struct Refusal {
  QString Message;
  QString Control;
};
// The wizard's checks of the choices the components are written from, each as the page that
// makes it: the page title, the entry password, the script, the data output, the script path.
std::optional<Refusal> EntryStyleRefusal(const QString& pageTitle);
std::optional<Refusal> EntryPasswordRefusal(const QString& password);
std::optional<Refusal> WebComponentsRefusal(bool perl, const QString& perlBin, const QString& scriptFile);
std::optional<Refusal> DataOutputRefusal(bool database, const QString& dataFile, const QString& connection);
// The path page's: where the open pool's FTP settings upload the page and the script into two
// different folders, a blank script path would have the page post where no script is.
std::optional<Refusal> ScriptPathRefusal(const QString& scriptPath);

// The private folder of Simple pages: the "temp" folder of the user's data folder.
QString SimpleDir();
// The generated page's path in a folder: trimmed TourneyEntryFile + trimmed HTMLExtension.
QString EntryPagePath(const QString& folder);

// Writes the components of the run (entry page; Advanced: pick script and, when wanted, the
// send-mail script; Simple: server images), offers the uploads (Basic, Advanced) and opens
// the uploaded page or the destination folder. Reports its own failure ("An error occurred
// trying to generate the web components." and the error), keeping what was written; false
// then. It never refuses the wizard's step: for Simple the post runs either way.
bool GenerateWebComponents(const DeployRun& run);

// The send-mail script of the Advanced method: the template "bksendmail.asp" or
// "bksendmail.pl" of the scripts folder with its value lines filled from the pool's mail
// settings, written once as folder/scriptName. A failure writes nothing (an older script of
// that name stays whole).
core::Status BuildSendMail(const QString& folder, const QString& scriptName, bool asp);

// Replaces every "name = <VALUE>" (case-sensitive) of the script by "name = " and the
// right-trimmed value as a literal of the script's language: quoted, VBScript (asp) in
// double quotes with " doubled, Perl in single quotes with \ and ' escaped; unquoted, a
// whole number without the blanks around it (or VBScript's True / False). A value holding a
// line break (or, in VBScript, "%>"), or an unquoted value that is none of these, leaves
// the script as it was and fails naming the field.
core::Status ScriptReplace(QString& script, const QString& name, const QString& value, bool asp, bool quoted);

// The images of a web style that the hosted server keeps in its "/v2013/" folder: the
// header set (style 1) or the theme set (any other style), in replacing order.
QStringList ServerImageNames();
// Points every image of the Simple page at the hosted server ("/v2013/" + name), rewriting
// the page once. Nothing for web style 0.
core::Status InjectServerImages(const QString& pageFile);

// Whether the data path (relative to the script's folder, or absolute) puts the entries file
// where browsers can fetch it: inside the entry page's folder (pagePath: where the page is
// from the script, "" beside it), or in a folder named as web roots usually are.
bool DataPathIsPublic(const QString& pagePath, const QString& dataPath);
// The Path Locations page's warning of such a data path.
QString PublicDataPathWarning();

// The last page's reminder text (LAB_Reminder) for the run.
QString ReminderText(const DeployRun& run);
// What "Copy URL" puts on the clipboard for the page's address, and what it then says.
QString CopyUrlText(const QString& address);
QString CopyUrlMessage();

}  // namespace webdeploy
