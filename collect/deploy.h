#pragma once
// Deployment copies: what the Install window copies for the network folder ("N"), the pick
// disk ("P") and the backup ("B"), one file at a time with its questions, and the check that
// the remote tools are installed. The pool copy players receive ("network.dat", "tourney.dat") is
// written with the manager's secrets blanked, never copied byte for byte.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/status.h"

namespace collect {

struct DeployState {
  QString InstallMode;                          // "N" network folder, "P" pick disk, "B" backup
  QString InstallFailed = QStringLiteral("N");  // "Y": stopped by the manager or an error
  QString PickDiskFolder;                       // ends with a separator
  QString BackupFolder;                         // ends with a separator
  // The files the last backup did not copy: the pool's name, or the names of the files kept
  // beside it that failed or were left when the backup stopped.
  QStringList NotBackedUp;
};
DeployState& deploy();

// What the Install window shows and does while it copies.
class InstallView {
 public:
  virtual ~InstallView() = default;
  virtual void SetFileName(const QString& text) = 0;
  virtual void SetToName(const QString& text) = 0;
  // Hidden while a question shows, shown again when the copying goes on.
  virtual void SetShown(bool shown) = 0;
};

enum class InstallCopy { File, PoolCopy, Images, Nothing };
struct InstallRow {
  QString Label;
  QString Source;
  QString Target;
  InstallCopy Kind = InstallCopy::File;
};
// The rows of a mode for a destination folder, in copying order.
std::vector<InstallRow> InstallRows(const QString& mode, const QString& destination);

// The destination as ToName shows it: trimmed, without its trailing separator unless root.
QString InstallToName(const QString& destination);

// Copies the rows of InstallMode into its destination; InstallFailed "Y" when stopped.
void InstallRemoteFiles(InstallView* view);
// Copies the pool file into BackupFolder, with the files kept beside it (the memory of
// loaded web entries, a stopped mailing), and says which. The copy and its files take the
// earlier backup's place as one set: a backup failed or stopped at any step leaves the earlier
// copy with its own files or the new copy with its own (a kill's are put in place by the next
// settling), never a mix. A set that failed says the file was not backed up, why (naming the
// file kept beside it that failed), and the date of an older copy the folder holds; a folder
// where the copy would be the pool file itself (its own folder) says so, and nothing is
// copied. InstallFailed "Y" when stopped or refused; NotBackedUp names whatever was not
// copied: every file of the set unless the set is in place.
void BackupPoolFile(InstallView* view);
// One row's copy with its questions; InstallFailed "Y" when the manager says No. False when
// the file was not copied, with why in *failure. copy, when given, makes the copy in place of
// the row's own.
bool CopyInstallFile(const InstallRow& row, InstallView* view, core::Status* failure = nullptr,
                     const std::function<core::Status()>& copy = {});

// "Y" when the remote tools folder is there; else tells the manager and returns "N".
QString CheckRemoteTools();

}  // namespace collect
