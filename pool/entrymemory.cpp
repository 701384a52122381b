/*
 * Turns the remembered entries into a file body and back, and keeps that body beside the pool
 * file. Callers make keys with Digest and PlayerKey, record loads with Remember, and follow
 * deletions and renames with Release and Carry, which pass over entries already released. Reading
 * takes the whole body or nothing: one bad line leaves the memory empty and has the file set
 * aside. Lines are of one length, so a body is cut up by arithmetic, with no search for line ends.
 */
#include "pool/entrymemory.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

#include "core/sidefile.h"
#include "core/text.h"

namespace pool {

namespace {

constexpr int kDigestBytes = 16;
// FromBytes demands this line byte for byte, so a change to its wording makes the files already
// written unreadable and has them set aside.
const QByteArray kFirstLine = "# Web entries processed by the pool beside this file: entry, player, state.\r\n";
// 32 hexadecimal digits, a blank, 32 digits, a blank, the state letter and CR LF: 32 + 1 + 32 + 1
// + 1 + 2 = 69 bytes.
constexpr qsizetype kLineBytes = 2 * kDigestBytes + 1 + 2 * kDigestBytes + 1 + 1 + 2;

bool IsHexDigest(QByteArrayView text) {
  return text.size() == 2 * kDigestBytes &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

QByteArray EntryMemory::Digest(const QString& text) {
  return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).left(kDigestBytes);
}

QByteArray EntryMemory::PlayerKey(const QString& playerID) { return Digest(core::TrimRight(playerID).toCaseFolded()); }

EntryMemory::Kind EntryMemory::Find(const QByteArray& entry) const {
  const auto it = entries_.constFind(entry);
  if (it == entries_.cend()) return Kind::Unknown;
  return it->Released ? Kind::Released : Kind::Processed;
}

QByteArray EntryMemory::PlayerOf(const QByteArray& entry) const { return entries_.value(entry).Player; }

// Replaces what was held for the entry: a released one counts as processed again, for the player
// given now.
void EntryMemory::Remember(const QByteArray& entry, const QByteArray& player) { entries_.insert(entry, Entry{player, false}); }

template <typename Change>
int EntryMemory::ChangeHeld(const QByteArray& player, Change change) {
  int changed = 0;
  for (Entry& e : entries_) {
    if (e.Player != player || e.Released) continue;
    change(e);
    ++changed;
  }
  return changed;
}

int EntryMemory::Release(const QByteArray& player) {
  return ChangeHeld(player, [](Entry& e) { e.Released = true; });
}

int EntryMemory::Carry(const QByteArray& from, const QByteArray& to) {
  // A new name that differs only in letter case or end blanks has the same key, so nothing is
  // carried and the count is 0.
  if (from == to) return 0;
  return ChangeHeld(from, [&to](Entry& e) { e.Player = to; });
}

void EntryMemory::ReleaseAll() {
  for (Entry& e : entries_) e.Released = true;
}

QByteArray EntryMemory::Bytes() const {
  QList<QByteArray> keys = entries_.keys();
  // The hash has no fixed order; sorted keys make equal memories give equal bytes.
  std::sort(keys.begin(), keys.end());
  QByteArray out;
  out.reserve(kFirstLine.size() + keys.size() * kLineBytes);
  out += kFirstLine;
  for (const QByteArray& key : keys) {
    const Entry& e = entries_[key];
    out += key.toHex() + ' ' + e.Player.toHex() + ' ' + (e.Released ? 'R' : 'P') + "\r\n";
  }
  return out;
}

bool EntryMemory::FromBytes(const QByteArray& body) {
  // Cleared first, so each refusal below leaves an empty memory; entries_ is filled only after the
  // last line has passed.
  Clear();
  if (!body.startsWith(kFirstLine) || (body.size() - kFirstLine.size()) % kLineBytes != 0) return false;
  QHash<QByteArray, Entry> read;
  read.reserve((body.size() - kFirstLine.size()) / kLineBytes);
  for (qsizetype at = kFirstLine.size(); at < body.size(); at += kLineBytes) {
    const QByteArrayView line(body.constData() + at, kLineBytes);
    const QByteArrayView entry = line.first(2 * kDigestBytes);
    const QByteArrayView player = line.sliced(2 * kDigestBytes + 1, 2 * kDigestBytes);
    // The letter stands just before CR LF: byte 69 - 3 = 66 of the line, from 0.
    const char state = line[kLineBytes - 3];
    if (!IsHexDigest(entry) || !IsHexDigest(player) || line[2 * kDigestBytes] != ' ' ||
        line[4 * kDigestBytes + 1] != ' ' || (state != 'P' && state != 'R') || !line.endsWith("\r\n")) {
      return false;
    }
    read.insert(QByteArray::fromHex(entry.toByteArray()), Entry{QByteArray::fromHex(player.toByteArray()), state == 'R'});
  }
  entries_ = std::move(read);
  return true;
}

QString EntryMemoryPath(const QString& poolFile) { return poolFile + QStringLiteral(".entries"); }

EntryMemoryRead ReadEntryMemoryFile(const QString& poolFile) {
  const QString path = EntryMemoryPath(poolFile);
  const core::SideFileRead file = core::ReadSideFile(path, kLongestEntryMemory);
  EntryMemoryRead read;
  if (file.Outcome == core::SideFileRead::Result::Missing) return read;
  if (file.Outcome == core::SideFileRead::Result::Read && read.Memory.FromBytes(file.Body)) return read;
  read.SetAside = true;
  read.SetAsidePath = file.SetAsidePath;
  if (file.Outcome == core::SideFileRead::Result::Read) {
    // Its check held, but it is not a memory this program writes: set aside all the same.
    read.SetAsidePath = core::SetSideFileAside(path);
  }
  return read;
}

EntryMemory ReadEntryMemory(const QString& poolFile) { return ReadEntryMemoryFile(poolFile).Memory; }

core::Status WriteEntryMemory(const QString& poolFile, const EntryMemory& memory) {
  const QString path = EntryMemoryPath(poolFile);
  // An empty memory and a missing file read back alike, so no file is kept for one.
  if (memory.IsEmpty()) {
    if (QFile::exists(path) && !QFile::remove(path)) {
      return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + path);
    }
    return core::Status::Ok();
  }
  return core::WriteSideFile(path, memory.Bytes());
}

}  // namespace pool
