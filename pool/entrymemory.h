#pragma once
// The web entries a pool has loaded: a digest of each entry line stored (or found held) with
// the player it was loaded for (a digest of the player's name as stored). It is a record, not
// the truth: the pool is. A load counts an entry as already loaded only where the pool holds
// that player with it or something newer (collect/webin.h); which entry is newer is never
// judged here.
//
// The memory lives in a small file of its own beside the pool file (the pool file's layout
// stays), checked by a digest of its content (core/sidefile.h); a pool without that file, or
// with one that fails its check, remembers nothing, and its loads hold each entry against the
// stored players.
#include <QByteArray>
#include <QHash>
#include <QString>

#include "core/status.h"

namespace pool {

class EntryMemory {
 public:
  // The digest an entry line is remembered by.
  static QByteArray Digest(const QString& text);
  // The digest of a player's name as stored, blanks at its end and letter case aside, as
  // the pool matches names.
  static QByteArray PlayerKey(const QString& playerID);

  enum class Kind {
    Unknown,    // never loaded
    Processed,  // loaded for a player
    Released,   // loaded for a player since deleted
  };

  bool IsEmpty() const { return entries_.isEmpty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  Kind Find(const QByteArray& entry) const;
  bool Has(const QByteArray& entry) const { return Find(entry) == Kind::Processed; }
  // The player an entry is held for; empty when the entry is not remembered.
  QByteArray PlayerOf(const QByteArray& entry) const;
  // Remembers an entry as loaded for the player (a PlayerKey).
  void Remember(const QByteArray& entry, const QByteArray& player);
  // A player deleted from the pool: her entries are marked released, as the pool no longer
  // holds them (the mark keeps the file telling the truth to every program that reads it).
  // The number of entries released.
  int Release(const QByteArray& player);
  // A player renamed: the entries held for her are held for her new name. The number carried.
  int Carry(const QByteArray& from, const QByteArray& to);
  // Every player deleted.
  void ReleaseAll();
  void Clear() { entries_.clear(); }

  // The file's body: a first line naming it, then one line an entry (the entry's and the
  // player's digests in lower-case hexadecimal, "P" processed or "R" released), in the
  // order of the entries' digests.
  QByteArray Bytes() const;
  // Reads such a body; false (the memory left empty) when any line is not one of its lines.
  bool FromBytes(const QByteArray& body);

 private:
  struct Entry {
    QByteArray Player;
    bool Released = false;
  };
  // Each entry held for the player and not released, changed; the number changed.
  template <typename Change>
  int ChangeHeld(const QByteArray& player, Change change);

  QHash<QByteArray, Entry> entries_;
};

// The longest memory file read: 16 MiB, about 243,000 entries of 69 bytes. The largest pool
// holds 9,999 players; that is 24 entries for each of them, more than a season of
// resubmissions, skipped and renamed entries brings. A longer file was not written by the
// program and is set aside as a damaged one.
inline constexpr qint64 kLongestEntryMemory = 16 * 1024 * 1024;

// The memory's file beside a pool file: the pool file's path with ".entries" added.
QString EntryMemoryPath(const QString& poolFile);

struct EntryMemoryRead {
  EntryMemory Memory;
  // The file failed its check, was too long or held a line that is not the memory's: it was
  // set aside and nothing is remembered.
  bool SetAside = false;
  QString SetAsidePath;  // where it now stands; "" when it could not be moved
};
// The memory of a pool file, with what became of its file.
EntryMemoryRead ReadEntryMemoryFile(const QString& poolFile);
// The memory alone; empty without a file beside the pool or with one that was set aside.
EntryMemory ReadEntryMemory(const QString& poolFile);
// Writes the memory beside the pool file with its check, safely; an empty memory removes a
// file left there.
core::Status WriteEntryMemory(const QString& poolFile, const EntryMemory& memory);

}  // namespace pool
