#include "reports/run/linefile.h"

#include <QFile>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "reports/state.h"

namespace reports {

LineFile::~LineFile() { Close(); }

core::Status LineFile::Open(const QString& path, Encoding encoding) {
  Close();
  const bool synced = sync_ == core::SafeFile::Sync::Synced;
  auto file = std::make_unique<core::SafeFile>(path, core::SafeFile::Fallback::None, sync_);
  // Unbuffered: a write that fails fails at that line, not at the close. A page's lines go
  // out in blocks instead (a write that fails fails at the line that fills the block).
  if (const core::Status opened = file->Open(synced ? QIODevice::Unbuffered : QIODevice::OpenMode{}); !opened.ok()) {
    return opened;
  }
  file_ = std::move(file);
  path_ = path;
  encoding_ = encoding;
  failed_ = core::Status::Ok();
  return core::Status::Ok();
}

core::Status LineFile::OpenForInput(const QString& path, QStringList* lines) {
  Close();
  path_ = path;
  return core::ReadAnsiLines(path, lines);
}

core::Status LineFile::WriteLine(const QString& line) {
  if (!file_) return core::Status::Error(52, QStringLiteral("Bad file name or number"));
  if (!failed_.ok()) return failed_;
  const QString text = line + QStringLiteral("\r\n");
  const QByteArray bytes = encoding_ == Encoding::Utf8 ? text.toUtf8() : core::ToAnsi(text);
  failed_ = core::WriteAll(file_->device(), bytes);
  return failed_;
}

core::Status LineFile::Close() {
  if (!file_) return core::Status::Ok();
  std::unique_ptr<core::SafeFile> file = std::move(file_);
  if (!failed_.ok()) return failed_;  // the old file stays; the failure was reported at the write
  return file->Commit();
}

void LineFile::Discard() { file_.reset(); }

LineFile& pageFile() {
  static LineFile file(core::SafeFile::Sync::Unsynced);
  return file;
}

LineFile& exportFile() {
  static LineFile file;
  return file;
}

void OpenExportFile(bool xml) {
  State& r = state();
  const core::Status opened =
      exportFile().Open(r.ChosenFilePath, xml ? LineFile::Encoding::Utf8 : LineFile::Encoding::Ansi);
  if (opened.ok()) return;
  core::ShowError(QStringLiteral("Error trying to open ") + r.ChosenFilePath + QStringLiteral(".\n\n") +
                  core::ErrorTail(opened));
  r.FileDialogFailed = QStringLiteral("Y");
}

bool CloseExportFile() {
  State& r = state();
  const QString path = exportFile().Path();
  const core::Status closed = exportFile().Close();
  if (closed.ok()) return true;
  core::ShowError(QStringLiteral("Error trying to close ") + path + QStringLiteral(".\n\n") + core::ErrorTail(closed));
  r.FileDialogFailed = QStringLiteral("Y");
  return false;
}

}  // namespace reports
