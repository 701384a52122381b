#include "reports/run/linefile.h"

#include <QFile>
#include <cerrno>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "reports/state.h"

namespace reports {

LineFile::~LineFile() { Close(); }

namespace {
// A page's lines go to the file in blocks of about this size.
constexpr qsizetype kPageBlock = 64 * 1024;
}  // namespace

core::Status LineFile::Open(const QString& path, Encoding encoding) {
  Close();
  auto file = std::make_unique<core::SafeFile>(path, core::SafeFile::Fallback::None, sync_);
  // Unbuffered: the lines go out as this file sends them, and a write that fails fails
  // there, not at the close.
  if (const core::Status opened = file->Open(QIODevice::Unbuffered); !opened.ok()) return opened;
  file_ = std::move(file);
  path_ = path;
  encoding_ = encoding;
  failed_ = core::Status::Ok();
  pending_.truncate(0);  // the block of the file before is used again
  if (sync_ == core::SafeFile::Sync::Unsynced) pending_.reserve(kPageBlock + 4096);
  return core::Status::Ok();
}

core::Status LineFile::OpenForInput(const QString& path, QStringList* lines) {
  Close();
  path_ = path;
  // A page this run wrote may still wait for the run's end under another name.
  if (const core::Status settled = core::SettleUnsyncedFile(path); !settled.ok()) return settled;
  return core::ReadAnsiLines(core::ContentPath(path), lines);
}

core::Status LineFile::OpenForInput(const QString& path, QString* text) {
  Close();
  path_ = path;
  if (const core::Status settled = core::SettleUnsyncedFile(path); !settled.ok()) return settled;
  QFile file(core::ContentPath(path));
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) return core::FileErrorStatus(file);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return core::FileErrorStatus(file);
  *text = core::FromAnsi(bytes);
  return core::Status::Ok();
}

void LineFile::AppendEncoded(QStringView text, QByteArray& out) const {
  if (encoding_ == Encoding::Utf8) {
    out += text.toUtf8();
  } else {
    core::AppendAnsi(text, out);
  }
  out += "\r\n";
}

QByteArray LineFile::Encode(const QString& line) const {
  QByteArray bytes;
  AppendEncoded(line, bytes);
  return bytes;
}

core::Status LineFile::Send(bool always) {
  // A synced file sends each line as it is written: its failure belongs to that line.
  const bool blockFull = sync_ == core::SafeFile::Sync::Synced || pending_.size() >= kPageBlock;
  if (pending_.isEmpty() || !(always || blockFull)) return failed_;
  failed_ = core::WriteAll(file_->device(), pending_);
  pending_.truncate(0);
  return failed_;
}

core::Status LineFile::WriteLine(const QString& line) {
  if (!file_) return core::Status::Error(52, QStringLiteral("Bad file name or number"));
  if (!failed_.ok()) return failed_;
  AppendEncoded(line, pending_);
  return Send(false);
}

core::Status LineFile::WriteLineParts(std::initializer_list<QStringView> parts) {
  if (!file_) return core::Status::Error(52, QStringLiteral("Bad file name or number"));
  if (!failed_.ok()) return failed_;
  if (encoding_ == Encoding::Utf8) {
    // UTF-8 encodes a surrogate pair whole: the parts are joined first.
    QString line;
    for (const QStringView part : parts) line += part;
    AppendEncoded(line, pending_);
  } else {
    for (const QStringView part : parts) core::AppendAnsi(part, pending_);
    pending_ += "\r\n";
  }
  return Send(false);
}

core::Status LineFile::WriteEncoded(const QByteArray& lines) {
  if (!file_) return core::Status::Error(52, QStringLiteral("Bad file name or number"));
  if (!failed_.ok()) return failed_;
  pending_ += lines;
  return Send(false);
}

core::Status LineFile::Close() {
  if (!file_) return core::Status::Ok();
  if (failed_.ok()) Send(true);
  pending_.truncate(0);
  std::unique_ptr<core::SafeFile> file = std::move(file_);
  if (!failed_.ok()) return failed_;  // the old file stays
  return file->Commit();
}

void LineFile::Discard() {
  pending_.truncate(0);
  file_.reset();
}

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
