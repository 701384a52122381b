#include "pool/entrymemory.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

#include "core/codec.h"
#include "core/safefile.h"

namespace pool {

namespace {

constexpr int kDigestBytes = 16;
const QByteArray kFirstLine = "# Web entries processed by the pool beside this file: entry, name, submitted.";
const QString kTimeFormat = QStringLiteral("yyyyMMddHHmmss");

bool IsHexDigest(const QByteArray& text) {
  return text.size() == 2 * kDigestBytes &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

QByteArray EntryMemory::Digest(const QString& text) {
  return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).left(kDigestBytes);
}

bool EntryMemory::Superseded(const QByteArray& name, const QDateTime& submitted) const {
  if (!submitted.isValid()) return false;
  const auto it = latest_.constFind(name);
  return it != latest_.cend() && submitted < *it;
}

void EntryMemory::Remember(const QByteArray& entry, const QByteArray& name, const QDateTime& submitted) {
  entries_.insert(entry, Entry{name, submitted});
  if (!submitted.isValid()) return;
  auto it = latest_.find(name);
  if (it == latest_.end()) {
    latest_.insert(name, submitted);
  } else if (*it < submitted) {
    *it = submitted;
  }
}

void EntryMemory::Clear() {
  entries_.clear();
  latest_.clear();
}

QByteArray EntryMemory::Bytes() const {
  QList<QByteArray> keys = entries_.keys();
  std::sort(keys.begin(), keys.end());
  QByteArray out = kFirstLine + "\r\n";
  for (const QByteArray& key : keys) {
    const Entry& e = entries_[key];
    const QByteArray time = e.Submitted.isValid() ? e.Submitted.toString(kTimeFormat).toLatin1() : QByteArray("-");
    out += key.toHex() + ' ' + e.Name.toHex() + ' ' + time + "\r\n";
  }
  return out;
}

EntryMemory EntryMemory::FromBytes(const QByteArray& bytes) {
  EntryMemory memory;
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != 3 || !IsHexDigest(fields[0]) || !IsHexDigest(fields[1])) continue;
    QDateTime submitted;
    if (fields[2] != "-") {
      submitted = QDateTime::fromString(core::FromAnsi(fields[2]), kTimeFormat);
      if (!submitted.isValid()) continue;
    }
    memory.Remember(QByteArray::fromHex(fields[0]), QByteArray::fromHex(fields[1]), submitted);
  }
  return memory;
}

QString EntryMemoryPath(const QString& poolFile) { return poolFile + QStringLiteral(".entries"); }

EntryMemory ReadEntryMemory(const QString& poolFile) {
  QFile file(EntryMemoryPath(poolFile));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return EntryMemory::FromBytes(file.readAll());
}

core::Status WriteEntryMemory(const QString& poolFile, const EntryMemory& memory) {
  const QString path = EntryMemoryPath(poolFile);
  if (memory.IsEmpty()) {
    if (QFile::exists(path) && !QFile::remove(path)) {
      return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + path);
    }
    return core::Status::Ok();
  }
  const QByteArray bytes = memory.Bytes();
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
}

}  // namespace pool
