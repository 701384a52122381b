#pragma once
// The generated pick scripts: one Perl 5 CGI script or one Active Server Page per pool,
// which checks a posted pick-entry form, stores the entry in the web entry file or the
// web-deploy tables and answers with the receipt page. Every pool value (labels, names,
// flags, style rules, texts) is written into the script as a constant, the same value the
// generated entry page carries; from a post the scripts take only the player's own fields.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/status.h"

namespace pool {
struct State;
}

namespace webscripts {

// The page's values by field name, in the page's order.
using FieldValues = std::vector<std::pair<QString, QString>>;

struct PickScriptSettings {
  int PoolSize = 64;
  // The pool values the entry page carries in its hidden fields (PageFieldValues).
  FieldValues Constants;
  QString PerlBin = QStringLiteral("#!/usr/bin/perl");  // the interpreter line, as typed
  bool UnixLineEnds = false;                            // "Use Unix File Format"
  std::optional<QDateTime> Deadline;                    // the web entry deadline, server time
  bool Database = false;                                // the web-deploy tables, not a file
  QString DataFile;                                     // trimmed path + trimmed file name
  QString DataSource;                                   // the data source name
  QString DbiDriver = QStringLiteral("ODBC");           // Perl: PerlDbiDriver
  qint32 PoolId = 0;                                    // POOLID of the database rows
  QString SendMailScript;                               // "" no confirmation mail
  QString CustomInclude;                                // the manager's own code, as typed
  QString ImagePath;                                    // before every image and sheet name
  int CssStyle = 1;                                     // 0 none .. 4 custom link
  QString CssFile;
  QString Password;                                     // the pool password; "" none
  // ASP only.
  bool TeamsFromDatabase = false;
  bool ContestServer = false;
  bool HostedVariant = false;
  QString EntryPageName;  // target of the "?post=y" redirects
  QString MetaHtml;       // contest-server page head pieces
  QString HeaderHtml;
};

// The fields a post may set: the player's own values.
bool IsPlayerField(const QString& name);
// The hidden fields of a generated entry page (its lines), values unescaped, without the
// player's own fields.
FieldValues PageFieldValues(const QStringList& pageLines);
// A value of the list; "" when absent.
QString FieldValue(const FieldValues& values, const QString& name);

// The script files, written whole through core::SafeFile with their line ends (Perl: LF
// for UnixLineEnds, else CR LF; ASP: CR LF). A failed write leaves the old file; the Perl
// writer says so itself ("Error trying to create the Perl web script."), the ASP writer's
// caller reports it.
core::Status WritePerlPickScript(const QString& path, const PickScriptSettings& settings);
core::Status WriteAspPickScript(const QString& path, const PickScriptSettings& settings);
// The script texts, lines without line ends.
QStringList PerlPickScriptLines(const PickScriptSettings& settings);
QStringList AspPickScriptLines(const PickScriptSettings& settings);

// A server location: the trimmed path and the trimmed file name with one separator between
// them unless the path already ends in one ("/", or "\\" for a path written with backslashes
// only); a blank path gives the name alone.
QString JoinServerPath(const QString& path, const QString& fileName);

// What keeps the entries file (its name, without a folder) from browsers: the block the Perl
// script puts into the .htaccess file beside a new entries file (Apache, lines ending "\n"),
// and the lines for a lighttpd or an nginx server's settings.
QString ApacheDenyRule(const QString& dataFileName);
QString LighttpdDenyRule(const QString& dataFileName);
QString NginxDenyRule(const QString& dataFileName);
// The file name of a server location: the text after its last "/" or "\\".
QString ServerFileName(const QString& location);
// The first words of the page a player meets when the entries file cannot be had.
inline const QString kEntryNotStored = QStringLiteral(
    "Your entry has NOT been stored.  Please tell your pool manager about this page, and enter your picks again once it "
    "has been fixed.<p>");

// ---- the script includes ----

// The text from the last "." to the end, dot included, of the trimmed name; a name without
// a dot whole. The name is left trimmed.
QString FileExtensionOf(QString& fileName);
// The send-mail script's name (SendMailScriptName of the generation run): the trimmed mail
// file name when not blank, else "bksendmail" + the extension of the pick script's file name.
QString SendMailScriptName(const QString& mailFileName, const QString& scriptFileName);
// The lines a pick script holds where it stores the entry: the one that runs the send-mail
// script (none without one) and the manager's own include (none when blank).
QStringList InsertSendMailInclude(bool asp, const QString& sendMailScript, const QString& customInclude);
// The Perl database driver: the whole content of the shared data folder's
// "scripts/perldbi.txt" when it exists, else "ODBC". A file that cannot be read says so
// through the feedback service and gives "ODBC".
QString PerlDbiDriver();

}  // namespace webscripts

namespace webscripts {

// The Advanced method's pick-script settings from the pool's stored Deploy via Web choices
// and the lines of the entry page generated for them.
PickScriptSettings PickScriptSettingsOf(const pool::State& p, const QStringList& pageLines);

}  // namespace webscripts
