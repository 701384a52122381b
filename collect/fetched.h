#pragma once
// Entry sources fetched into a local entry file before the analysis: what every fetched
// source shares (writing the text, judging the download) and the database source ("D"),
// whose rows the pool's pick scripts or the contest server stored.
#include <QByteArray>
#include <QString>

#include "core/status.h"

namespace collect {

class WebInSession;

// "tempentries.bkw", replaced whole by the bytes; ImportFilePath points at it.
core::Status WriteFetchedEntries(const QByteArray& bytes);
// An empty download or a server's error page (beginning "<HTML>", "<html>" or "<!") is not
// entries: the manager is told (the page copied to ImportFilePath + ".html" and opened) and
// FetchFailed is set. True when the file may be analysed.
bool CheckFetchedEntries(WebInSession& session);
// "An error has occurred trying to download the entry file." with the error; FetchFailed.
void FetchError(WebInSession& session, const core::Status& status);

// Mode "D": the rows "N" marked "P" and fetched, header first, in EntryDate order.
void FetchDatabaseEntries(WebInSession& session);
// After a confirmed import, once the pool is saved with its entries: the "P" rows whose
// entries the pool holds marked "Y" (a row in error stays "P" and comes again with the next
// load), and the pool's header rows deleted unless a row waits.
void FinishDatabaseEntries(WebInSession& session);

}  // namespace collect
