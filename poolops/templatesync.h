#pragma once
// The season's bracket template files: Update (this season's template of the pool's
// tournament downloaded and its results loaded) and Post (an open template file stamped,
// saved and uploaded, with its home-on-bottom twin where the season has one).
#include <QString>

namespace poolops {

// What Update and the Pairings window's download say while no download service is built.
inline const QString kNoDownloadYet = QStringLiteral("The bracket template cannot be downloaded yet.");

// A pool year a template download can use: exactly four digits, not before the template's
// first year. Otherwise the message (templates: the words that start its last sentence,
// "Templates" or the template's name + " templates") and false.
bool CheckDownloadYear(const QString& templates);

// The main window's "Update...": true when results were loaded (PairingsLoadDone).
bool UpdateBracket();

// The administrator's FTP login for Post, from "adminftp.txt": five lines, the host, the
// user, the password, the remote folder and the port (1 to 65535). A file that cannot be
// read or holds no such port shows its message and gives false.
struct AdminLogin {
  QString Host;
  QString User;
  QString Password;
  QString RemoteDir;
  int Port = 0;
};
bool ReadAdminLogin(AdminLogin& login);

// The main window's "Post...". The administrator's FTP login ("adminftp.txt") stays in the
// pool only while the upload runs; the uploaded copy carries no secret.
void PostTemplate();

// Installs the core's UpdateBracket hook, which the scheduled run calls.
void InstallTemplateSyncServices();

}  // namespace poolops
