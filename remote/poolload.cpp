#include "remote/poolload.h"

#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "remote/state.h"

namespace remote {
namespace {

constexpr int kErrSubscript = 9;

bool FailLoad(const QString& sentence, const core::Status& status) {
  core::ShowError(sentence + QStringLiteral("\n\n") + core::ErrorTail(status));
  core::state().StepFailed = QStringLiteral("Y");
  return false;
}

// Not an error: an information box, and the load stops.
bool Refuse(const QString& text) {
  core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle);
  core::state().StepFailed = QStringLiteral("Y");
  return false;
}

QString Sentence(const char* operation, const QString& path) {
  return QStringLiteral("Error trying to ") + QLatin1String(operation) + path + QStringLiteral(".");
}

// The kind and version checks, then the setup record.
bool ReadRemoteOptions(QFile& file, pool::State& pool) {
  const QString path = pool.PoolFilePath;
  // A file too short to hold the three records is no pool copy, whatever its mark says.
  if (file.size() < pool::kPlayersPosition || !pool::HasPoolFileKind(file)) {
    return Refuse(pool::NotPoolFileMessage(kRemoteTitle));
  }
  QString version;
  if (core::Status s = pool::ReadVersionNumber(file, version); !s.ok()) {
    return FailLoad(Sentence("read options data from ", path), s);
  }
  if (version.trimmed() != pool::kDataFileVersion) {
    return Refuse(QStringLiteral("The version number of this pool file is different that the version of ") +
                  kRemoteTitle + QStringLiteral(" that you are using and cannot be loaded."));
  }
  if (core::Status s = pool::ReadRecordAt(file, pool::kSetupPosition, pool.Setup); !s.ok()) {
    return FailLoad(Sentence("read options data from ", path), s);
  }
  if (core::Status s = pool::CheckPoolSizes(pool.Setup); !s.ok()) return FailLoad(Sentence("read options data from ", path), s);
  return true;
}

// Every whole player record; a shorter piece at the end is not a player.
bool ReadRemotePlayers(QFile& file, pool::State& pool) {
  if (pool::PlayersInFileSize(file.size()) > kRemotePlayerLimit) {
    return FailLoad(Sentence("read player data from ", pool.PoolFilePath),
                core::Status::Error(kErrSubscript, QStringLiteral("Subscript out of range")));
  }
  pool.SelectedPlayerCount = 0;
  if (core::Status s = pool::ReadPlayersFrom(file, pool); !s.ok()) {
    return FailLoad(Sentence("read player data from ", pool.PoolFilePath), s);
  }
  return true;
}

bool EndsWithName(const QString& path, const QString& name) {
  return path.trimmed().endsWith(name, Qt::CaseInsensitive);
}

// A list file of the copy names a file of the manager's machine: only its name is taken,
// and it is looked for beside the copy.
void PlaceListFiles(pool::State& pool) {
  const QString folder = QFileInfo(pool.PoolFilePath).absolutePath();
  for (const char16_t* member : {u"Info1ListFile", u"Info2ListFile", u"Info3ListFile"}) {
    const QString name = core::SafeFileComponent(core::FileNamePart(pool.Setup.Text(member)));
    pool.Setup.SetText(member, name.isEmpty() ? QString() : core::JoinPath(folder, name));
  }
}

// What the report code reads of the copy, fitted to this machine.
void FitReportSettings(pool::State& pool) {
  const QString folder = RemoteReportFolder();
  for (const char16_t* member : {u"ReportDefaultDir", u"ReportWebDefaultDir", u"ReportPackageDefaultDir", u"WebFolderDir"}) {
    pool.Setup.SetText(member, folder);
  }
  const QString extension = pool.Report.Text(u"HTMLExtension").trimmed().toLower();
  pool.Report.SetText(u"HTMLExtension", extension == QLatin1String(".htm") ? extension : QStringLiteral(".html"));
  // The printer-friendly pages are PDF files, which this program does not write.
  pool.Report.SetText(u"WebPrintable", QStringLiteral("N"));
  PlaceListFiles(pool);
}

}  // namespace

QString PoolModeOf(const QString& path) {
  if (EndsWithName(path, kNetworkPoolName)) return kModeNetwork;
  if (EndsWithName(path, kPickDiskPoolName)) return kModePickDisk;
  return kModeNamed;
}

QString RemoteReportFolder() {
  return core::JoinPath(state().ReportBaseFolder,
                        core::SafeFileComponent(pool::state().Setup.Text(u"Tourney_Name").trimmed()));
}

bool LoadRemotePool() {
  State& rs = state();
  pool::State& pool = pool::state();
  core::state().StepFailed = QStringLiteral("N");
  rs.RemotePoolMode.clear();
  const QString path = pool.PoolFilePath;
  if (!QFileInfo(path).isFile()) {
    if (!EndsWithName(path, kNetworkPoolName)) {
      core::ShowMessage(QStringLiteral("The ") + path + QStringLiteral(" file was not found."), core::MB_ICONINFORMATION,
                        core::kMessageTitle);
    }
    core::state().StepFailed = QStringLiteral("Y");
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return FailLoad(Sentence("open ", path), core::FileErrorStatus(file));
  const auto readRecord = [&](qint64 position, pool::Record& record, const char* operation) {
    const core::Status s = pool::ReadRecordAt(file, position, record);
    return s.ok() || FailLoad(Sentence(operation, path), s);
  };
  // The first failure skips the rest.
  const bool read = ReadRemoteOptions(file, pool) &&
                    readRecord(pool::kPairingsPosition, pool.Pairings, "read pairings data from ") &&
                    readRecord(pool::kReportPosition, pool.Report, "read report data from ") &&
                    ReadRemotePlayers(file, pool);
  file.close();
  if (!read) return false;

  rs.RemotePoolMode = PoolModeOf(path);
  if (rs.RemotePoolMode == kModeNamed) {
    // An installed program's folder is not the player's to write in: Documents stays then.
    const QString folder = FolderWithSlash(rs.ProgramFolder);
    if (QFileInfo(folder).isDir() && QFileInfo(folder).isWritable()) rs.ReportBaseFolder = folder;
  }
  FitReportSettings(pool);
  return true;
}

}  // namespace remote
