#pragma once
// Where report pages go and what they are called. Every page lives in one of three
// folders (single reports, the Report Package, the web site; the pick-entry page in the
// Deploy via Web folder) under a name made of the pool's prefix, the report's page base
// name and the pool's postfix. Before a report is written its folder is made and the
// pages an earlier run left behind are deleted, so fewer pages leave no stale ones.
// Names from the pool are made safe components: no name climbs out of its folder.
#include <QString>

#include "pool/state.h"

namespace reports {

// Trimmed FilePrefix + trimmed base + trimmed FilePostfix, made one safe file name.
QString ReportFileName(const pool::State& pool, const QString& base);
QString ReportFileName(const QString& base);
// The trimmed HTMLExtension, made safe.
QString HtmlExtension(const pool::State& pool);
// The file name of page n of a report: ReportFileName(base), the page number when n is
// neither 1 nor kSinglePage, and the extension (playerlisting2.html).
QString PageFileName(const pool::State& pool, const QString& base, int page);
QString PageFileName(const QString& base, int page);

// The page file names of one report, its name and extension worked out once: a page that
// lists many pages names each without looking the pool's members up again.
class PageFileNamer {
 public:
  PageFileNamer(const pool::State& pool, const QString& base);
  QString operator()(int page) const;

 private:
  QString name_;
  QString extension_;
};

// The folder of the page being written: the web-site or package folder in a package run,
// the Deploy via Web folder for "TE", else ReportDefaultDir.
QString ReportFolder();
// Opens the folder's file as the page file, for reading (its lines into *lines) or for
// writing (a new, empty file). A failure shows "An error occurred opening the HTML file
// at ..." and sets AbortRequested "Y"; false then.
bool OpenReportFile(const QString& fileName, bool forInput, QStringList* lines = nullptr, QString* text = nullptr);
// Makes the report's folder ready: PagePath, UploadFileSpec, the folder made, the pages of
// an earlier run deleted (baseName: ReportFileName of the page member; "" at the start of
// a package or web-site build), ReportFolderPath. A failure shows "An error occurred
// initializing the directory at ..." and sets AbortRequested "Y".
void PrepareReportFolder(const QString& baseName, bool withPdf);
// Opens the report folder in the desktop's file manager (not in a scheduled run).
void ExploreReportFolder();

}  // namespace reports
