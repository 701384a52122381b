#pragma once
// The files a report run writes line by line: the page being written (the page file) and
// the export file. Every write is one whole line ending in CR LF; the text goes through
// the Windows-1252 codec (or, for a file opened so, UTF-8). The new file is written beside
// the old one and takes its place when it is closed, so a file that could not be written
// whole leaves the old one as it was; closing commits what was written.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <memory>

#include "core/safefile.h"
#include "core/status.h"

namespace reports {

class LineFile {
 public:
  enum class Encoding { Ansi, Utf8 };

  // A page file (Unsynced) is gathered in blocks and put on the disk and in place with the
  // run's other pages at its end (core::SyncUnsyncedFiles): a run writes thousands of
  // them. A failed block write fails the line that filled the block, or the close. Other
  // files are written line by line and synced when closed.
  explicit LineFile(core::SafeFile::Sync sync = core::SafeFile::Sync::Synced) : sync_(sync) {}
  ~LineFile();  // an open file is committed
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // A new, empty file at the path (an open one is closed first).
  core::Status Open(const QString& path, Encoding encoding = Encoding::Ansi);
  // The whole file as lines, for a writer that reads back the page it wrote.
  core::Status OpenForInput(const QString& path, QStringList* lines);
  // The whole file as its text, every byte kept (a lone CR stays one), for a writer that
  // rewrites the page it wrote.
  core::Status OpenForInput(const QString& path, QString* text);
  // Writes the text and CR LF. After a failed write every later write fails at once.
  core::Status WriteLine(const QString& line);
  // Writes the parts, joined, and CR LF: the same bytes as WriteLine of the joined text,
  // each part encoded straight into the file's buffer (for the lines a page writes by the
  // dozen, where making each line's text first would cost more than writing it).
  core::Status WriteLineParts(std::initializer_list<QStringView> parts);
  // Writes lines already encoded as the file writes them (Encode), for a block of lines
  // that a writer repeats on many pages.
  core::Status WriteEncoded(const QByteArray& lines);
  // The line and CR LF in the bytes of the open file's encoding.
  QByteArray Encode(const QString& line) const;
  // Commits what was written; closing a file that is not open is no error.
  core::Status Close();
  // Drops what was written: the old file stays.
  void Discard();

  bool IsOpen() const { return file_ != nullptr; }
  Encoding encoding() const { return encoding_; }
  // The first failed write since the file was opened; ok while every write went through.
  const core::Status& WriteStatus() const { return failed_; }
  QString Path() const { return path_; }

 private:
  // Sends the gathered bytes when they fill a block, or when told to.
  core::Status Send(bool always);
  void AppendEncoded(QStringView text, QByteArray& out) const;

  std::unique_ptr<core::SafeFile> file_;
  QByteArray pending_;  // written lines not yet sent to the file
  QString path_;
  Encoding encoding_ = Encoding::Ansi;
  core::Status failed_;
  core::SafeFile::Sync sync_;
};

// The HTML page being written (file 30 of the run).
LineFile& pageFile();
// The export file (file 23 of the run).
LineFile& exportFile();

// Opens ChosenFilePath as the export file; a failure shows "Error trying to open <path>."
// with the error and sets FileDialogFailed "Y". XML files are written in UTF-8.
void OpenExportFile(bool xml);
// Closes the export file; a failure shows "Error trying to close <path>." with the error,
// sets FileDialogFailed "Y" and returns false. Closing a file that is not open is no error.
bool CloseExportFile();

}  // namespace reports
