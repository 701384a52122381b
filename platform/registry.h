#pragma once
// The key store that stands in for the registry: keys named by backslash paths, each
// holding named values, under two roots kept in two readable text files. Key paths and
// value names match without regard to letter case while the stored spelling is kept.
// Names and data are the bytes the program's code page gives them; the callers above
// convert texts. Every operation returns a plain result and shows nothing.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// The two roots: the current user's settings and the machine-wide marks of old
// installations (read-only: nothing here writes it).
enum RegistryRoot : int { HKEY_CURRENT_USER = 1, HKEY_LOCAL_MACHINE = 2 };

// Value types. Only text values carry the program's settings; the others exist so that a
// value of another type can be recognised and refused.
enum RegistryType : int { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

struct RegistryValue {
  int Type = REG_SZ;
  QByteArray Data;  // REG_DWORD: four bytes, little-endian
};

// The file behind a root: the current user's under the XDG config home, the machine's
// in the first system config folder that holds one. SetKeyStoreFile overrides a root's
// file (tests, portable set-ups); an empty path restores the default.
QString KeyStoreFile(int root);
void SetKeyStoreFile(int root, const QString& path);

// A root's file that is there and readable but holds no store (emptied or cut short by a
// write that failed, or no store file at all) fails every operation of the root. This moves
// it aside to a free name beside it (".damaged", ".damaged.2", ...; an earlier one is never
// replaced), so that the root starts anew as without a file. Not Damaged when the file is
// sound, missing or cannot be read (a file that cannot be read stays where it is).
struct DamagedKeyStore {
  bool Damaged = false;
  QString SetAsidePath;  // where it now stands; "" when it could not be moved
  int Error = 0;         // the system error when it could not be moved
};
DamagedKeyStore SetAsideDamagedKeyStore(int root);

// One parsed store file. Keys keep their order and spelling; parents are real keys.
class KeyStore {
 public:
  // False when the text is not a store file (nothing is kept then).
  bool Parse(const QByteArray& text);
  QByteArray Serialize() const;

  bool HasKey(const QByteArray& key) const;
  const RegistryValue* Value(const QByteArray& key, const QByteArray& name) const;
  // Creates the key and its parents when missing.
  void CreateKey(const QByteArray& key);
  void SetValue(const QByteArray& key, const QByteArray& name, const RegistryValue& value);
  bool DeleteValue(const QByteArray& key, const QByteArray& name);
  // Refuses a key that still has subkeys, as the registry does.
  bool DeleteKey(const QByteArray& key);
  // The stored spellings of a key's value names.
  QList<QByteArray> ValueNames(const QByteArray& key) const;

 private:
  struct Entry {
    QByteArray Name;
    RegistryValue Value;
  };
  struct Key {
    QByteArray Path;
    QList<Entry> Values;
  };
  Key* FindKey(const QByteArray& key);
  const Key* FindKey(const QByteArray& key) const;
  QList<Key> keys_;
  // A parsed file may name a key without its parents; the next value set into such a
  // key makes them, as CreateKey does.
  bool parentsMissing_ = false;
  // The key whose parents SetValue last made sure of: values set into it one after another
  // walk its path once.
  QByteArray parentsMade_;
};

// Operations on a root's file. A missing file is an empty store; a file that cannot be
// read or understood fails every operation, so a write never replaces what it could not
// read. A write replaces the file whole (ReplaceFileWhole, mode 0600): a write or sync that
// fails leaves the old file as it was, and the operation fails.
std::optional<RegistryValue> QueryValue(int root, const QByteArray& key, const QByteArray& name);
bool SetValue(int root, const QByteArray& key, const QByteArray& name, const RegistryValue& value);
bool CreateKey(int root, const QByteArray& key);
bool DeleteValue(int root, const QByteArray& key, const QByteArray& name);
bool DeleteKey(int root, const QByteArray& key);
bool KeyExists(int root, const QByteArray& key);

// Collects the writes to one root in memory and stores them with one file write when it
// ends, so a long series of values is written whole or not at all. Reads inside the batch
// see its writes. Commit reports whether the file was written; the destructor commits
// when Commit was not called. A batch begun inside another batch or a snapshot of the
// same root joins it: its writes go where the outer one sends them.
class KeyStoreBatch {
 public:
  explicit KeyStoreBatch(int root);
  ~KeyStoreBatch();
  KeyStoreBatch(const KeyStoreBatch&) = delete;
  KeyStoreBatch& operator=(const KeyStoreBatch&) = delete;
  bool Commit();

 private:
  int root_;
  bool done_ = false;
  bool joined_ = false;
};

// Reads a root's file once and answers every read from that copy while it lives, so a long
// series of reads sees one consistent store. Writes still go to the file (and the copy).
class KeyStoreSnapshot {
 public:
  explicit KeyStoreSnapshot(int root);
  ~KeyStoreSnapshot();
  KeyStoreSnapshot(const KeyStoreSnapshot&) = delete;
  KeyStoreSnapshot& operator=(const KeyStoreSnapshot&) = delete;

 private:
  int root_;
};

}  // namespace platform
