#pragma once
// The save policy of every file the program writes whole: the new content goes to a
// temporary file in the same folder and is renamed over the old file on Commit, so a
// failure at any point leaves the old file as it was and no temporary file behind.
#include <QSaveFile>
#include <QString>

#include "core/status.h"

namespace core {

class SafeFile {
 public:
  // DirectWrite: where the folder does not allow a temporary file beside the target
  // (a writable file in a folder we may not create files in), write the file in place.
  enum class Fallback { None, DirectWrite };

  explicit SafeFile(const QString& path, Fallback fallback = Fallback::None);
  ~SafeFile();  // an uncommitted file is cancelled
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // extra: QIODevice::Unbuffered makes a failed write fail at that write, not at Commit.
  Status Open(QIODevice::OpenMode extra = {});
  QIODevice& device() { return file_; }
  // Renames the new content over the target; the device is closed either way.
  Status Commit();
  // Drops the new content: the target stays as it was.
  void Cancel();
  bool isOpen() const { return file_.isOpen(); }

 private:
  QSaveFile file_;
};

// Copies a file whole to a target through a SafeFile.
Status SafeCopy(const QString& source, const QString& target);

}  // namespace core
