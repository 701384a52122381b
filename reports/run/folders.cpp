#include "reports/run/folders.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "reports/html/webhooks.h"
#include "reports/run/linefile.h"
#include "reports/state.h"

namespace reports {
namespace {

QString Trimmed(const pool::State& pool, const char16_t* member) { return pool.Setup.Text(member).trimmed(); }

// The folder a package run writes to.
QString PackageFolder(const pool::State& pool) {
  return core::state().BuildingWebSite ? Trimmed(pool, u"ReportWebDefaultDir") : Trimmed(pool, u"ReportPackageDefaultDir");
}

// The page file members a package build clears, in the order they are cleared.
constexpr const char16_t* kPackagePages[] = {
    u"PlayerListFile",        u"PlayerSummaryFile",       u"PlayerScenariosFile",       u"CurrentStandingsFile",
    u"ProjectedStandingsFile", u"ConfigurableStandingsFile", u"TournamentSummaryFile",    u"ReportPackageFile",
    u"ChampionsSummaryFile",  u"ScenariosFile",           u"TourneyPickSheetFile",      u"TourneyResultsFile",
    u"PlayerPickSheetFile",   u"TournamentHistoryFile",   u"TournamentRulesFile",       u"TournamentPrizesFile",
    u"TournamentNewsFile",    u"SeasonStandingsFile",
};

class FolderError {
 public:
  explicit FolderError(QString folder) : folder_(std::move(folder)) {}
  void Report(const core::Status& status) const {
    core::ShowMessage(QStringLiteral("An error occurred initializing the directory at ") + folder_ +
                          QStringLiteral(".\n\n") + core::ErrorTail(status) +
                          QStringLiteral("\n\nCheck the location specified in the Web Folders section of the Report "
                                         "Options."),
                      core::MB_ICONINFORMATION);
    core::state().AbortRequested = QStringLiteral("Y");
  }

 private:
  QString folder_;
};

// Stored folders are the manager's: one that is not a full path here would land wherever
// the program happens to run.
core::Status MakeFolder(const QString& folder) {
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
    return core::Status::Error(76, QStringLiteral("Path not found"));
  }
  if (QFileInfo(folder).isDir()) return core::Status::Ok();
  if (!QDir().mkpath(folder)) return core::Status::Error(75, QStringLiteral("Path/File access error"));
  return core::Status::Ok();
}

// Deletes every page a run of this base could have written: the base, an optional page
// number and the extension (letter case ignored, as the pool's pages were always matched).
// Nothing in the names is read as a wildcard, and other files that merely begin with the base
// ("currentstandings-notes.doc") stay.
core::Status DeleteMatching(const QString& folder, const QString& base, const QString& extension) {
  const QDir dir(folder);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name.size() < base.size() + extension.size()) continue;
    if (!name.startsWith(base, Qt::CaseInsensitive) || !name.endsWith(extension, Qt::CaseInsensitive)) continue;
    const QStringView page = QStringView(name).mid(base.size(), name.size() - base.size() - extension.size());
    if (!std::all_of(page.begin(), page.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) continue;
    const QString path = dir.filePath(name);
    // The run's record of files in place may name it.
    State::RunFiles& run = state().FilesInPlace;
    run.Images.remove(path);
    run.Sheets.remove(path);
    // In a package or site build the page goes when the build's new pages take their place.
    if (const core::Status removed = core::RemoveFile(path); !removed.ok()) return removed;
  }
  return core::Status::Ok();
}

}  // namespace

QString ReportFileName(const pool::State& pool, const QString& base) {
  return core::SafeFileComponent(Trimmed(pool, u"FilePrefix") + base.trimmed() + Trimmed(pool, u"FilePostfix"));
}

QString ReportFileName(const QString& base) { return ReportFileName(pool::state(), base); }

QString HtmlExtension(const pool::State& pool) {
  return core::SafeFileComponent(pool.Report.Text(u"HTMLExtension").trimmed());
}

PageFileNamer::PageFileNamer(const pool::State& pool, const QString& base)
    : name_(ReportFileName(pool, base)), extension_(HtmlExtension(pool)) {}

QString PageFileNamer::operator()(int page) const {
  const QString number = page == 1 || page == kSinglePage ? QString() : QString::number(page);
  return name_ + number + extension_;
}

QString PageFileName(const pool::State& pool, const QString& base, int page) { return PageFileNamer(pool, base)(page); }

QString PageFileName(const QString& base, int page) { return PageFileName(pool::state(), base, page); }

QString ReportFolder() {
  const pool::State& pool = pool::state();
  if (state().PackageMode()) return PackageFolder(pool);
  if (state().ReportCode == QLatin1String("TE")) {
    const QString chosen = webEntry().OutputFolder.trimmed();
    return chosen.isEmpty() ? Trimmed(pool, u"WebFolderDir") : chosen;
  }
  return Trimmed(pool, u"ReportDefaultDir");
}

bool OpenReportFile(const QString& fileName, bool forInput, QStringList* lines, QString* text) {
  const QString path = core::JoinPath(ReportFolder(), fileName.trimmed());
  QStringList ignored;
  const core::Status opened = !forInput ? pageFile().Open(path)
                              : text    ? pageFile().OpenForInput(path, text)
                                        : pageFile().OpenForInput(path, lines ? lines : &ignored);
  if (opened.ok()) return true;
  core::ShowMessage(QStringLiteral("An error occurred opening the HTML file at ") + path + QStringLiteral(".\n\n") +
                        core::ErrorTail(opened),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
  return false;
}

void PrepareReportFolder(const QString& baseName, bool withPdf) {
  const pool::State& pool = pool::state();
  State& r = state();
  const bool package = r.PackageMode();
  const QString extension = HtmlExtension(pool);
  QString folder = Trimmed(pool, u"ReportDefaultDir");
  if (package) {
    if (const core::Status made = MakeFolder(folder); !made.ok()) return FolderError(folder).Report(made);
    folder = PackageFolder(pool);
  }
  r.PagePath = core::JoinPath(folder, baseName + extension);
  r.UploadFileSpec = core::JoinPath(folder, (package ? QString() : baseName) + QStringLiteral("*") + extension);
  const FolderError error(folder);
  // Without an extension every file named like a page would be taken for one.
  if (extension.isEmpty()) return error.Report(core::Status::Error(52, QStringLiteral("Bad file name or number")));
  if (const core::Status made = MakeFolder(folder); !made.ok()) return error.Report(made);

  core::Status deleted;
  if (!package) {
    // An empty name would match every page of the folder.
    if (baseName.isEmpty()) return error.Report(core::Status::Error(52, QStringLiteral("Bad file name or number")));
    deleted = DeleteMatching(folder, baseName, extension);
    if (deleted.ok() && withPdf) deleted = DeleteMatching(folder, baseName, QStringLiteral(".pdf"));
  } else if (baseName.isEmpty()) {
    for (const char16_t* member : kPackagePages) {
      const QString page = pool.Setup.Text(member).trimmed();
      if (page.isEmpty()) continue;  // a blank member would match every page
      const QString base = ReportFileName(pool, page);
      deleted = DeleteMatching(folder, base, extension);
      if (deleted.ok() && withPdf && QStringView(member) == u"PlayerPickSheetFile") {
        deleted = DeleteMatching(folder, base, QStringLiteral(".pdf"));
      }
      if (!deleted.ok()) break;
    }
  }
  if (!deleted.ok()) return error.Report(deleted);
  r.ReportFolderPath = folder;
}

void ExploreReportFolder() {
  if (core::state().RunMode != core::RUN_NORMAL) return;
  const pool::State& pool = pool::state();
  const QString folder = state().PackageMode() ? PackageFolder(pool) : Trimmed(pool, u"ReportDefaultDir");
  core::OpenWithAssociatedProgram(folder, 1, core::kKindExplore);
}

}  // namespace reports
