/*
 * Makes file operations fail on demand, and reads or patches binary images in memory. The size
 * limit and the read-only folder change system state in their constructors and put it back in
 * their destructors, so the operation meant to fail must run while the object lives. The size
 * limit and its signal handling cover the whole process, the dropped capability only one thread.
 * The failing device counts bytes itself and touches nothing outside its buffer.
 */
#include "tests/support/bytes.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <random>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

FileSizeLimit::FileSizeLimit(qint64 bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  oldLimit_ = static_cast<qint64>(limit.rlim_cur);
  // The write past the limit then fails with EFBIG instead of ending the process.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered; the hard one stays as read, so the destructor can raise the
  // soft limit again without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
  // The limit goes back before the handler, so SIGXFSZ stays ignored for as long as the small
  // limit holds.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace

void LimitChildMemory(qint64 bytes) {
  if (kAddressSanitizer) return;
  // Soft and hard limit are set together, so an unprivileged child cannot raise its limit again.
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_DATA, &limit);
}

const NotAFile kNotFiles[3] = {
    {"a link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    {"a pipe nobody writes to", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
};

namespace {

// Sets or clears CAP_DAC_OVERRIDE in the calling thread's effective set; it stays permitted,
// so it can be taken back. False when the thread cannot change it.
bool SetOverridePermissions(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  // Reading the sets first keeps the other capabilities as they are. Version 3 uses two 32-bit
  // words; CAP_DAC_OVERRIDE is capability 1, so its bit is 2 in the first word.
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const quint32 bit = 1u << CAP_DAC_OVERRIDE;
  if (on) {
    data[0].effective |= bit;
  } else {
    data[0].effective &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder) {
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::ExeOther);
  if (::geteuid() == 0) dropped_ = SetOverridePermissions(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // Must run on the thread that built the object, as capabilities belong to a thread. The folder
  // ends at mode 0755, whatever it had before.
  if (dropped_) SetOverridePermissions(true);
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

FailDevice::FailDevice(qint64 failAfter, const QByteArray& initial) : buffer_(initial), failAfter_(failAfter) {
  open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 FailDevice::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 n = qMax<qint64>(0, qMin(maxSize, buffer_.size() - at));
  if (n > 0) std::memcpy(data, buffer_.constData() + at, static_cast<size_t>(n));
  return n;
}

qint64 FailDevice::writeData(const char* data, qint64 maxSize) {
  // The budget counts bytes written, not the position, so overwriting uses it up too. With
  // failAfter 10, three writes of 6 return 6, 4 and -1.
  const qint64 room = failAfter_ - written_;
  if (room <= 0) {
    setErrorString(QStringLiteral("No space left on device"));
    return -1;
  }
  const qint64 n = qMin(maxSize, room);
  const qint64 at = pos();
  // A write after a seek past the end fills the gap with zeros.
  if (buffer_.size() < at + n) buffer_.resize(at + n, '\0');
  std::memcpy(buffer_.data() + at, data, static_cast<size_t>(n));
  written_ += n;
  return n;
}

QByteArray PatternBytes(qint64 size, quint32 seed) {
  std::mt19937 generator(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Byte 1 is offset 0, hence the - 1 here and below. The caller must make sure the whole value lies
// inside the image.
qint16 Int16At(const QByteArray& image, qint64 byte) { return qFromLittleEndian<qint16>(image.constData() + byte - 1); }
qint32 Int32At(const QByteArray& image, qint64 byte) { return qFromLittleEndian<qint32>(image.constData() + byte - 1); }
double DoubleAt(const QByteArray& image, qint64 byte) {
  const quint64 bits = qFromLittleEndian<quint64>(image.constData() + byte - 1);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
QByteArray BytesAt(const QByteArray& image, qint64 byte, int count) { return image.mid(byte - 1, count); }

void PutInt16At(QByteArray& image, qint64 byte, qint16 value) { qToLittleEndian<qint16>(value, image.data() + byte - 1); }
void PutInt32At(QByteArray& image, qint64 byte, qint32 value) { qToLittleEndian<qint32>(value, image.data() + byte - 1); }
void PutDoubleAt(QByteArray& image, qint64 byte, double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  qToLittleEndian<quint64>(bits, image.data() + byte - 1);
}
// Overwrites in place and never grows the image, so byte - 1 plus the length of bytes must not
// exceed its size.
void PutBytesAt(QByteArray& image, qint64 byte, const QByteArray& bytes) {
  std::memcpy(image.data() + byte - 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace testsupport
