#pragma once
// The web entries a pool has processed, so that every later load passes over them: a digest
// of each processed entry line, with the player's name as posted and the entry's submission
// time. It lives in a small file of its own beside the pool file (the pool file's layout
// stays); a pool without that file remembers nothing, and its loads fall back on holding
// each entry against the stored player.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "core/status.h"

namespace pool {

class EntryMemory {
 public:
  // The digest an entry line or a name is remembered by.
  static QByteArray Digest(const QString& text);

  bool IsEmpty() const { return entries_.isEmpty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  // Whether the entry (a line's digest) was processed.
  bool Has(const QByteArray& entry) const { return entries_.contains(entry); }
  // Whether a submission is older than one processed for the same name (a name's digest):
  // a later entry of that player superseded it.
  bool Superseded(const QByteArray& name, const QDateTime& submitted) const;
  // Remembers a processed entry; an invalid time takes part in no supersession.
  void Remember(const QByteArray& entry, const QByteArray& name, const QDateTime& submitted);
  void Clear();

  // The file's text: one line an entry (digests in hexadecimal, the time as yyyyMMddHHmmss
  // or "-"), in the order of the digests.
  QByteArray Bytes() const;
  // Reads that text; a line that is not one of its entries is passed over.
  static EntryMemory FromBytes(const QByteArray& bytes);

 private:
  struct Entry {
    QByteArray Name;
    QDateTime Submitted;
  };
  QHash<QByteArray, Entry> entries_;
  QHash<QByteArray, QDateTime> latest_;  // by name: the latest submission processed
};

// The memory's file beside a pool file: the pool file's path with ".entries" added.
QString EntryMemoryPath(const QString& poolFile);
// The memory of a pool file; empty when it has no file beside it or the file cannot be read.
EntryMemory ReadEntryMemory(const QString& poolFile);
// Writes the memory beside the pool file, safely; an empty memory removes a file left there.
core::Status WriteEntryMemory(const QString& poolFile, const EntryMemory& memory);

}  // namespace pool
