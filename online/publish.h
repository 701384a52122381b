#pragma once
// Publishing what the program wrote: the upload offer after a report, PDF, export, web site,
// entry page or script was written (its context is in reports::state()), the upload of a
// file list to the manager's own FTP server or, zipped, to the hosting service with its
// login, logout and server-side unzip, and the reports the manager keeps out of uploads.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace pool {
struct State;
}

namespace online {

// What the report run's upload context (reports::state()) names: ReportOutputMode,
// ReportTitle, UploadFileSpec (the first file or pattern), WebSiteBuild, FtpFilesOnly,
// UploadLeftOut (sent as the bypassed reports are: not at all).
// Decides by the pool's FTP settings, the run mode and the manager's answer, builds the
// list (style sheets, printable copies, images), leaves out the bypassed reports and
// uploads. True when the files went up, and when the manager cancelled the zipping.
// force: an output mode without an "applies to" setting goes on.
bool OfferFtpUpload(bool force);

// The report run's offer (kind 0): an export or PDF file goes up as itself (the chosen
// file), a page with the pattern of its pages.
bool OfferReportUpload(int kind);
// The offer of one file with its title (the template "Post..."): the file alone, whatever
// output the last report run chose; always: no "applies to" setting is needed. The report
// run's upload context is left as it was.
bool OfferFileUpload(const QString& title, const QString& path, bool always);

// Installs the upload offers, the downloads and the template check as the services the
// report run, the core and the tournament type chooser call.
void InstallPublishingServices();

// Uploads the "|"-separated list to the pool's own server or the hosting service; true
// when every file went up (hosted: and the logout succeeded). The list is given back
// unchanged. quietWhenMissing: a first mask that matches nothing is no failure.
bool UploadWebFiles(QString& files, const QString& statusTitle, const QString& remoteFolder, bool quietWhenMissing,
                    const QStringList& excluded = {});

// The base names of the reports whose FTPBypass position is "Y", lower-cased, each a
// name a file's name may contain.
QStringList FtpBypassNames(const pool::State& pool);
// The files of the folder that the bypass leaves out (full paths): every file whose
// trimmed, lower-cased name contains one of the names.
QStringList FtpBypassedFiles(const QString& folder, const pool::State& pool);

// The report bypass dialog's list: the trimmed titles of reports 1..17 and their marks.
std::array<QString, 17> FtpBypassTitles(const pool::State& pool);
std::array<bool, 17> FtpBypassMarks(const pool::State& pool);
// Stores the marks: 17 "Y" / "N", blank-padded to 20; the pool is marked as changed.
void StoreFtpBypass(const std::array<bool, 17>& marks, pool::State& pool);

// What the status bar and the zip window say while the files are zipped.
inline const QString kZipStatusText = QStringLiteral("Zipping files to be uploaded, Please wait...");

// The zip step: zips ZipFileList (less the excluded and left-out files) into
// FILE_HOSTED_ZIP; ZipSucceeded and ZipFileList (the package) on success, ZipCancelled
// when the zip window's Cancel (ZipCancelRequested) stopped it; a failure is shown with the
// writer's errors. processEvents runs between the pieces (default: DoEvents).
void ZipUploadFiles(const std::function<void()>& processEvents = {});

}  // namespace online
