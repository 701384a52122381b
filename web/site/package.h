#pragma once
// The report package run: every report the manager put in the package, produced in one
// row into the package folder, the web site's folder or one paper document. Before it
// writes, it decides report by report whether the report can be produced now: reports
// about players wait for the entry deadline, need players, and each report's own
// prerequisites hold; the manager is told (as NotReady asks) why a report is left out or
// replaced by a not-ready page. During the run PackageList holds the working marks ("Y"
// produce, "N" leave out, "*" not-ready page); the stored list is put back on every way
// out.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/status.h"
#include "pool/records.h"

namespace website {

// Whether the pool's entry deadline holds the player reports back at `now`: only while
// EntryDeadline is "Y" and now is earlier than EntryDeadlineDate + " " +
// EntryDeadlineTime, read in the fixed forms ("M/D/YYYY", "h:mm:ss AM" or "h:mm AM").
// A deadline that cannot be read is an error.
core::Status DeadlineHoldsBack(const pool::SetupRecord& setup, const QDateTime& now, bool* holdsBack);

// The run. Callers set ReportPackageMode "Y", PaperMode and the output mode first; a site
// build has BuildingWebSite set and the menu built. AbortRequested is "W" after the last
// page was written, "Y" when the run was cancelled, failed or produced nothing. A report
// that could not be written stops the run, which then says which report it was.
void BuildPackageReports();

// The files of the site folder that the site's upload leaves out because a site build does
// not put them in place: the entry page wherever the site does not carry it (not included,
// left out with its reason, not made by the Basic or Advanced method or not there, a
// contest-server site), be it an earlier build's copy or the wizard's own page of a site
// built in the Deploy via Web folder.
QStringList SiteUploadLeftOut();

}  // namespace website
