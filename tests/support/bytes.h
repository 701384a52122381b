#pragma once
// Byte-level helpers for tests of stored files: a device that fails part-way through a
// write, seeded byte patterns, and reading or patching a file image at the positions the
// field tables give (1-based, as the file layout counts).
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace testsupport {

// A random-access device over a byte buffer that accepts only the first `failAfter` bytes
// written to it; the write that crosses the limit stores what fits and every later write
// fails. Reads are never refused.
class FailDevice : public QIODevice {
 public:
  explicit FailDevice(qint64 failAfter, const QByteArray& initial = {});

  const QByteArray& buffer() const { return buffer_; }
  qint64 written() const { return written_; }

  bool isSequential() const override { return false; }
  qint64 size() const override { return buffer_.size(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  QByteArray buffer_;
  qint64 failAfter_;
  qint64 written_ = 0;
};

// While it lives, the system refuses every write past this many bytes of a file, with the
// error a full disk gives a file that cannot grow ("File too large"), so a test can fail a
// real file write part way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64 bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  qint64 oldLimit_ = -1;
  void (*oldHandler_)(int) = nullptr;
};

// While it lives, the folder takes no new file: its write permission is taken away and, in
// a process run as root (which permissions do not bind), the calling thread gives up its
// power to pass over them, so a save there fails as for any user.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  QString folder_;
  bool dropped_ = false;
};

// For a child process about to do what may read without end: the private memory it may take
// is held to bytes, so that such a read soon fails an allocation instead of taking the
// machine's memory. Nothing under the address sanitizer, whose shadow memory counts against
// the limit. Safe between fork and exec.
void LimitChildMemory(qint64 bytes);

// What may stand under a file's name and is no regular file, each with what lays it there:
// a link to /dev/zero (a read of it never ends), a pipe nobody writes to (an open of it waits
// for a writer) and a folder.
struct NotAFile {
  const char* Name;
  bool (*Lay)(const QString& path);
};
extern const NotAFile kNotFiles[3];

// The same bytes for the same seed and size, every run.
QByteArray PatternBytes(qint64 size, quint32 seed);

// Little-endian values and raw bytes at a 1-based byte of a file image.
qint16 Int16At(const QByteArray& image, qint64 byte);
qint32 Int32At(const QByteArray& image, qint64 byte);
double DoubleAt(const QByteArray& image, qint64 byte);
QByteArray BytesAt(const QByteArray& image, qint64 byte, int count);
void PutInt16At(QByteArray& image, qint64 byte, qint16 value);
void PutInt32At(QByteArray& image, qint64 byte, qint32 value);
void PutDoubleAt(QByteArray& image, qint64 byte, double value);
void PutBytesAt(QByteArray& image, qint64 byte, const QByteArray& bytes);

// The file byte of a member's element (counted from 0) in a record that starts at
// recordByte in the file; a record layout of the field tables gives the member.
template <typename Layout>
qint64 MemberByte(const Layout& layout, const char* name, qint64 recordByte, int element = 0) {
  const auto& field = layout.Get(name);
  return recordByte + (field.Byte - layout.FirstByte()) + static_cast<qint64>(element) * field.Length;
}

}  // namespace testsupport
