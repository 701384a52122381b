#pragma once
// The hosted service's account requests: checking an account, the hosting login that
// names the FTP-servlet host and the hosted mail settings, the login and logout around a
// hosted site upload with its server-side unzip queue, and a log message to the server.
// What the replies give is kept in online::state() for the rest of the run.
#include <QString>

namespace online {

bool VerifyAccount(const QString& email, const QString& password);
bool VerifyStoredAccount();
// True when a hosted login exists or can be made, after the account dialog once.
bool RequireAccount();
// verifyType 2 hosted web-site upload, 3 hosted mail.
bool AddonLogin(const QString& email, const QString& password, int verifyType);

// The FTP data of a hosted upload.
struct HostedUpload {
  QString Host;
  QString User;
  QString Password;
  QString Folder;
};
bool HostLogin(const QString& email, const QString& password, int verifyType, HostedUpload* upload);
bool HostLogout(const QString& email, const QString& password, const QString& uploadFolder);
bool SendServerLog(const QString& logType, const QString& logText, const QString& caption);

}  // namespace online
