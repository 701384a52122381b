#pragma once
// The entry sources of the Load Web/Text Picks window that come over the network: the
// hosted service ("X") and the entry file on the manager's own FTP server ("A"). Each is
// fetched into a local entry file before the analysis and marked after a confirmed import;
// the database source ("D") is handed on to the pick collection's own.
#include <QString>

namespace collect {
class WebInSession;
}

namespace online {

// "X": the entries waiting at the service, up to the last "<BKRC=0>", in "tempentries.bkw".
void FetchHostedEntries(collect::WebInSession& session);
// "A": the server's entry file copied to the user data folder (an older copy moved aside).
void FetchFtpEntries(collect::WebInSession& session);
// The local copy of the FTP entry file: the file-name part of WebDataFile, made safe.
QString FtpEntryCopyPath();

// By PickSourceMode: "X", "A" or "D"; the control panel's download is finished as "X" is.
void FetchEntries(collect::WebInSession& session);
void FinishEntrySource(collect::WebInSession& session);

// Fills the Load Web/Text Picks window's slots for the fetched sources.
void InstallEntrySources();

}  // namespace online
