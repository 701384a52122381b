// Deployment copies: the rows of the network folder and the pick disk, each copied with the
// Install window's questions, and the remote tools check.
#include "collect/deploy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/feedback.h"
#include "core/heldfiles.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/sidefile.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "reports/html/banners.h"

namespace collect {

namespace {


bool IsRootPath(const QString& path) { return path == QLatin1String("/") || path.size() <= 1; }

// Asks whether to go on after a failed row; No stops the run.
void AskToContinue(const QString& text, InstallView* view) {
  if (view) view->SetShown(false);
  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(text + core::kTwoBreaks + QStringLiteral("Continue installation anyway?"),
                                       core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2,
                                       QStringLiteral("File Copy Error"), 0);
  if (answer != core::IDYES) {
    deploy().InstallFailed = QStringLiteral("Y");
    return;
  }
  if (view) view->SetShown(true);
  core::SetMousePointer(core::POINTER_HOURGLASS);
}

core::Status CopyRow(const InstallRow& row) {
  switch (row.Kind) {
    case InstallCopy::PoolCopy: return poolops::WritePlayersPoolCopy(row.Source, row.Target);
    case InstallCopy::File: return core::SafeCopy(row.Source, row.Target, core::CopyPermissions::FromSource);
    default: return core::Status::Ok();
  }
}

}  // namespace

DeployState& deploy() {
  static DeployState state;
  return state;
}

std::vector<InstallRow> InstallRows(const QString& mode, const QString& destination) {
  const QString folder = destination.trimmed();
  const QString poolFile = pool::state().PoolFilePath;
  if (mode == QLatin1String("B")) {
    const QString name = core::FileNameOf(poolFile.trimmed());
    return {{name, poolFile, core::JoinPath(folder, name), InstallCopy::File}};
  }
  if (mode == QLatin1String("P")) {
    const QString setup = core::AppFilePath(core::FILE_REMOTE_SETUP);
    const QString setupName = QFileInfo(setup).fileName();
    return {{QStringLiteral("tourney.dat"), poolFile, core::JoinPath(folder, QStringLiteral("tourney.dat")),
             InstallCopy::PoolCopy},
            {setupName, setup, core::JoinPath(folder, setupName), InstallCopy::File}};
  }
  const QString program = core::AppFilePath(core::FILE_REMOTE_PROGRAM);
  const QString programName = QFileInfo(program).fileName();
  // The remote program runs on the system's Qt libraries: the two run-time library rows of
  // the Windows build have nothing to copy here.
  return {{QStringLiteral("network.dat"), poolFile, core::JoinPath(folder, QStringLiteral("network.dat")),
           InstallCopy::PoolCopy},
          {programName, program, core::JoinPath(folder, programName), InstallCopy::File},
          {QStringLiteral("Supporting Images"), QString(), core::JoinPath(folder, QStringLiteral("images")),
           InstallCopy::Images}};
}

QString InstallToName(const QString& destination) {
  QString to = destination.trimmed();
  if (!IsRootPath(to) && (to.endsWith(QLatin1Char('/')) || to.endsWith(QLatin1Char('\\')))) to.chop(1);
  return to;
}

bool CopyInstallFile(const InstallRow& row, InstallView* view, core::Status* failure,
                     const std::function<core::Status()>& copy) {
  const auto failed = [failure](const core::Status& why) {
    if (failure) *failure = why;
    return false;
  };
  if (row.Kind == InstallCopy::Images) {
    if (!QDir().mkpath(row.Target)) {
      AskToContinue(QStringLiteral("An error has been encountered trying to copy") + core::kTwoBreaks + row.Label +
                        QStringLiteral(" to ") + row.Target + QStringLiteral(".") + core::kTwoBreaks +
                        QStringLiteral("Error number: 75 - Path/File access error"),
                    view);
      return failed(core::Status::Error(75, QStringLiteral("Path/File access error")));
    }
    reports::CopyReportImages(true, true, true, true, true, row.Target);
    return true;
  }
  const QString source = row.Source.trimmed();
  if (!QFileInfo(source).isFile()) {
    AskToContinue(QStringLiteral("The following file was not found: ") + core::kTwoBreaks + source, view);
    return failed(core::Status::Error(53, QStringLiteral("File not found")));
  }
  const core::Status copied = copy ? copy() : CopyRow(row);
  if (!copied.ok()) {
    AskToContinue(QStringLiteral("An error has been encountered trying to copy") + core::kTwoBreaks + source +
                      QStringLiteral(" to ") + row.Target.trimmed() + QStringLiteral(".") + core::kTwoBreaks +
                      QStringLiteral("Error number: %1 - ").arg(copied.Number) + copied.Text,
                  view);
    return failed(copied);
  }
  return true;
}

void InstallRemoteFiles(InstallView* view) {
  DeployState& d = deploy();
  const bool disk = d.InstallMode == QLatin1String("P");
  const QString destination = disk ? d.PickDiskFolder : pool::state().Setup.Text(u"NetworkerPath");
  if (view) view->SetToName(InstallToName(destination));
  for (const InstallRow& row : InstallRows(d.InstallMode, destination)) {
    if (view) view->SetFileName(row.Label);
    core::feedbackUi().ProcessEvents();
    CopyInstallFile(row, view);
    if (d.InstallFailed == QLatin1String("Y")) return;
  }
}

namespace {

// The status with the file kept beside the pool that it came from named: the copy the Install
// window asks about is the pool's.
core::Status BesideFileFailed(const core::Status& why, const QString& side) {
  return core::Status::Error(why.Number, why.Text + QStringLiteral("; the ") + core::FileNameOf(side) +
                                             QStringLiteral(" kept beside it could not be copied"));
}

// The bytes of a file kept beside a pool, nothing when it is no such file or cannot be read.
std::optional<QByteArray> BytesOf(const QString& path) {
  QByteArray bytes;
  if (core::ReadRegularFile(path, core::kLongestHeldSide, &bytes) != core::FileFound::Bytes) return std::nullopt;
  return bytes;
}

// The pool copy and the files kept beside the pool, put in the backup folder as one set: each
// is written whole beside its name first (core::FolderRun), the earlier backup's files kept
// beside its copy are held (core::HeldSideFiles), and the new set takes the folder's names
// together; where any file of it fails, the folder keeps the earlier copy with its own files.
// The new copy's files are held for it meanwhile (core::ComingSideFiles), so that a process
// ended after the copy took its place leaves them for the next settling.
core::Status CopyBackupSet(const InstallRow& pool, const std::vector<InstallRow>& sides, const QStringList& earlierSides) {
  core::HeldSideFiles earlier(pool.Target, earlierSides, &poolops::IsSaveAsRecordFor);
  std::optional<core::ComingSideFiles> coming;
  const core::Status placed = [&]() -> core::Status {
    core::FolderRun run(QFileInfo(pool.Target).absolutePath());
    core::Status copied = core::SafeCopy(pool.Source.trimmed(), pool.Target, core::CopyPermissions::FromSource);
    if (!copied.ok()) return copied;
    for (const InstallRow& side : sides) {
      copied = core::SafeCopy(side.Source, side.Target, core::CopyPermissions::FromSource);
      if (!copied.ok()) return BesideFileFailed(copied, side.Target);
    }
    // What the set is once in place, read back from where it waits.
    const std::optional<QString> digest = core::OwnerDigest(core::ContentPath(pool.Target));
    if (!digest) return core::Status::Error(core::kErrDeviceIo, pool.Target + QStringLiteral(" cannot be read"));
    std::vector<std::pair<QString, QByteArray>> sideBytes;
    for (const InstallRow& side : sides) {
      const std::optional<QByteArray> bytes = BytesOf(core::ContentPath(side.Target));
      if (!bytes) return BesideFileFailed(core::Status::Error(core::kErrDeviceIo, QStringLiteral("Device I/O error")), side.Target);
      sideBytes.emplace_back(side.Target, *bytes);
    }
    coming.emplace(pool.Target, *digest);
    QString failedPath;
    if (const core::Status kept = coming->Keep(sideBytes, &failedPath); !kept.ok()) return BesideFileFailed(kept, failedPath);
    if (const core::Status held = earlier.Hold(&failedPath); !held.ok()) {
      return core::Status::Error(held.Number, held.Text + QStringLiteral("; the ") + core::FileNameOf(failedPath) +
                                                  QStringLiteral(" of the earlier backup could not be moved"));
    }
    const core::Status committed = run.Commit(&failedPath);
    if (committed.ok()) return committed;
    // The set goes in place whole or not at all; a failure after (the folder's sync) leaves it.
    const bool stands = core::OwnerDigest(pool.Target) == digest &&
                        std::all_of(sideBytes.cbegin(), sideBytes.cend(),
                                    [](const auto& side) { return BytesOf(side.first) == side.second; });
    if (stands) return core::Status::Ok();
    const auto side = std::find_if(sides.cbegin(), sides.cend(),
                                   [&failedPath](const InstallRow& row) { return row.Target == failedPath; });
    return side == sides.cend() ? committed : BesideFileFailed(committed, side->Target);
  }();
  // The folder run has ended: what the held files write back goes straight in place.
  if (placed.ok()) {
    earlier.Drop();
  } else {
    earlier.PutBack();
  }
  return placed;
}

}  // namespace

void BackupPoolFile(InstallView* view) {
  DeployState& d = deploy();
  const InstallRow row = InstallRows(QStringLiteral("B"), d.BackupFolder).front();
  if (view) {
    view->SetToName(InstallToName(d.BackupFolder));
    view->SetFileName(row.Label);
  }
  core::feedbackUi().ProcessEvents();
  // The files kept beside the pool go with it, so that a pool opened from the backup keeps
  // its memory of loaded entries and its stopped mailing.
  const QString poolFile = pool::state().PoolFilePath.trimmed();
  std::vector<InstallRow> sideRows;
  QStringList earlierSides;
  for (const QString& side : poolops::SideFilesOf(poolFile)) {
    const InstallRow sideRow{core::FileNameOf(side), side, core::JoinPath(d.BackupFolder.trimmed(), core::FileNameOf(side)),
                             InstallCopy::File};
    // A file in the backup folder that is the pool's own is no earlier backup's.
    if (!core::IsSameFile(side, sideRow.Target)) earlierSides << sideRow.Target;
    if (QFileInfo(side).isFile()) sideRows.push_back(sideRow);
  }
  // Until the set is in place, none of it counts as backed up.
  d.NotBackedUp = QStringList{row.Label};
  for (const InstallRow& sideRow : sideRows) d.NotBackedUp << sideRow.Label;
  // Into the pool's own folder (or a link to it) the copy would be the pool itself: no second
  // copy, and the files beside the pool would count as an earlier backup's.
  if (core::IsSameFile(poolFile, row.Target)) {
    const QString folder = InstallToName(d.BackupFolder);
    const bool ownFolder = core::IsSameFile(QFileInfo(poolFile).path(), folder);
    d.InstallFailed = QStringLiteral("Y");
    if (view) view->SetShown(false);
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(row.Label + QStringLiteral(" was not backed up.") + core::kCrLf + core::kCrLf +
                          (ownFolder ? folder + QStringLiteral(" is the pool's own folder")
                                     : QStringLiteral("The ") + row.Label + QStringLiteral(" in ") + folder +
                                           QStringLiteral(" is the pool file itself")) +
                          QStringLiteral(", so nothing was copied.  Choose another folder for the backup."),
                      core::MB_ICONEXCLAMATION, QStringLiteral("Backup Tourney File"));
    return;
  }
  // Whatever the answer to the copy's question, nothing was backed up, and a copy of that
  // name already in the folder is not this one.
  core::Status why;
  if (!CopyInstallFile(row, view, &why, [&] { return CopyBackupSet(row, sideRows, earlierSides); })) {
    if (view) view->SetShown(false);
    core::SetMousePointer(core::POINTER_DEFAULT);
    QString text = row.Label + QStringLiteral(" was not backed up.") + core::kCrLf + core::kCrLf +
                   QStringLiteral("Error number: %1 - ").arg(why.Number) + why.Text;
    if (const QFileInfo older(row.Target); older.isFile()) {
      text += core::kCrLf + core::kCrLf + QStringLiteral("The ") + row.Label + QStringLiteral(" in ") +
              InstallToName(d.BackupFolder) + QStringLiteral(" is an older copy, from ") +
              core::DateTimeText(older.lastModified()) + QLatin1Char('.');
    }
    core::ShowMessage(text, core::MB_ICONEXCLAMATION, QStringLiteral("Backup Tourney File"));
    return;
  }
  d.NotBackedUp.clear();
  // What earlier backups stopped in the middle left there: the files they held of the copy
  // now replaced, and what they left under temporary names. Settled once the pool's own files
  // stand beside the new copy: a damaged held file of one of them is then told as an earlier
  // copy of a file that stands, not as a loss.
  poolops::SettleHeldSideFiles(row.Target);
  core::RemoveLeftTemporaryFiles(row.Target, core::LeftFiles::OfThePathAndFilesBesideIt);
  if (view) view->SetShown(false);
  QString text = QStringLiteral("The following file was backed up:") + core::kCrLf + core::kCrLf + row.Label;
  if (!sideRows.empty()) {
    QStringList sideFiles;
    for (const InstallRow& sideRow : sideRows) sideFiles << sideRow.Label;
    text += core::kCrLf + core::kCrLf + QStringLiteral("With the files kept beside it:") + core::kCrLf + core::kCrLf +
            sideFiles.join(core::kCrLf);
  }
  core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle);
}

QString CheckRemoteTools() {
  QString folder = core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM);
  if (QFileInfo(folder).isDir()) return QStringLiteral("Y");
  core::ShowMessage(QStringLiteral("It appears that you have installed the minimum version of Brackora Pro because "
                                   "the Brackora Pro Remote tools were not found.  The remote functionality requires "
                                   "the full installation of Brackora Pro."),
                    core::MB_ICONINFORMATION);
  return QStringLiteral("N");
}

}  // namespace collect
