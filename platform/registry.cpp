/*
 * Reads and writes registry-style keys and values in one plain text file per root, so lookups work
 * on a KeyStore parsed from that file and changes are written back by replacing it whole. The root
 * operations go through Load or Modify, which pick between the file and a store held in memory by
 * a running batch or snapshot. A batch gathers writes and saves them at Commit, while a snapshot
 * serves reads from memory and lets each write reach the file at once. Key and value names are
 * matched without regard to letter case but keep their stored spelling. A store that cannot be
 * read or parsed refuses the operation, so a damaged file is not overwritten by a later change.
 */
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <utility>

#include "platform/ownfiles.h"

namespace platform {
namespace {

// The file's first line; a store file is plain text, one key header or value per line:
//   [Software\Maker\Product]          key path; bytes outside printable ASCII as %HH
//   "Name"="text"                     REG_SZ; \\ \" and \xHH escapes
//   "Name"=dword:0000002a             REG_DWORD
//   "Name"=hex(3):01,ff               any other type, data as hex bytes
// "@" stands for the unnamed value.
constexpr char kHeader[] = "; Quillmark key store";

// Any root other than HKEY_LOCAL_MACHINE gets the slot of HKEY_CURRENT_USER. An empty entry means
// that no other path was set.
QString& Override(int root) {
  static std::array<QString, 3> paths;
  return paths[root == HKEY_LOCAL_MACHINE ? 2 : 1];
}

// The segments of a key path: separators at either end and doubled ones are ignored.
QList<QByteArray> Segments(const QByteArray& key) {
  QList<QByteArray> parts;
  for (const QByteArray& part : key.split('\\')) {
    if (!part.isEmpty()) parts.append(part);
  }
  return parts;
}

QByteArray NormalKey(const QByteArray& key) {
  // Nearly every key is already normal (no separator at either end or twice in a row): it
  // is its own normal form, without being split and joined again for every look-up.
  if (!key.startsWith('\\') && !key.endsWith('\\') && !key.contains("\\\\")) return key;
  // Dropping the empty segments turns "\A\\B\" into "A\B".
  return Segments(key).join('\\');
}

// Names of other lengths are told apart without comparing their letters.
bool SameName(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The mask keeps the low four bits, so a caller can pass a whole byte for its second digit.
char HexDigit(int v) { return "0123456789abcdef"[v & 15]; }

// Takes either letter case and answers -1 for anything else, which the parsers use as their test
// for a bad digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Control bytes, line breaks among them, come out as escapes, so a value cannot break the
// one-line-per-value form that Parse depends on. A line feed becomes \x0a.
void AppendQuoted(QByteArray& out, const QByteArray& bytes) {
  out += '"';
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '"') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || b > 0x7E) {
      out += "\\x";
      out += HexDigit(b >> 4);
      out += HexDigit(b);
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Reads a quoted text at pos (at its opening quote); pos ends after the closing quote.
std::optional<QByteArray> UnquoteText(QByteArrayView line, qsizetype& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  QByteArray out;
  out.reserve(line.size() - pos);  // never longer than what is left of the line
  for (++pos; pos < line.size(); ++pos) {
    const char ch = line[pos];
    if (ch == '"') {
      ++pos;
      return out;
    }
    if (ch != '\\') {
      out += ch;
      continue;
    }
    // A backslash that ends the line has nothing to escape, so the text is malformed.
    if (++pos >= line.size()) return std::nullopt;
    const char next = line[pos];
    if (next == '\\' || next == '"') {
      out += next;
    } else if (next == 'x' && pos + 2 < line.size() && HexValue(line[pos + 1]) >= 0 && HexValue(line[pos + 2]) >= 0) {
      out += static_cast<char>(HexValue(line[pos + 1]) * 16 + HexValue(line[pos + 2]));
      pos += 2;
    } else {
      return std::nullopt;
    }
  }
  // The line ran out before a closing quote.
  return std::nullopt;
}

// Besides the bytes outside printable ASCII, "%" is escaped because it starts an escape, and "]"
// because it closes the header: "A%B]" becomes "A%25B%5d". Backslashes stay as they are, as the
// separators of the path.
QByteArray EncodeKey(const QByteArray& key) {
  QByteArray out;
  for (char ch : key) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b > 0x7E || ch == '%' || ch == ']') {
      out += '%';
      out += HexDigit(b >> 4);
      out += HexDigit(b);
    } else {
      out += ch;
    }
  }
  return out;
}

// Undoes EncodeKey. A "%" without two hex digits after it fails the whole key, so "%5" is refused
// while "%5d" gives "]".
std::optional<QByteArray> DecodeKey(QByteArrayView text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
    i += 2;
  }
  return out;
}

QByteArray HexBytes(const QByteArray& data) {
  QByteArray out;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (i > 0) out += ',';
    const auto b = static_cast<unsigned char>(data[i]);
    out += HexDigit(b >> 4);
    out += HexDigit(b);
  }
  return out;
}

// Blank text is a value with no data, which is what HexBytes writes for one. An empty part between
// commas, as in "01,,ff", is an error.
std::optional<QByteArray> ParseHexBytes(const QByteArray& text) {
  QByteArray out;
  if (text.trimmed().isEmpty()) return out;
  for (const QByteArray& part : text.split(',')) {
    const QByteArray p = part.trimmed();
    if (p.size() != 2 || HexValue(p[0]) < 0 || HexValue(p[1]) < 0) return std::nullopt;
    out += static_cast<char>(HexValue(p[0]) * 16 + HexValue(p[1]));
  }
  return out;
}

// The type decides the form, and ParseValue reads each of the three back. A REG_DWORD whose data
// is not four bytes long is written as hex bytes instead, so its data survives unchanged.
void AppendValue(QByteArray& out, const RegistryValue& value) {
  if (value.Type == REG_SZ) return AppendQuoted(out, value.Data);
  if (value.Type == REG_DWORD && value.Data.size() == 4) {
    quint32 n = 0;
    // The data is little-endian, so the loop starts at the highest byte: 2a 00 00 00 gives 0x2a,
    // written as "0000002a".
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(value.Data[i]);
    out += "dword:" + QByteArray::number(n, 16).rightJustified(8, '0');
    return;
  }
  out += "hex(" + QByteArray::number(value.Type) + "):" + HexBytes(value.Data);
}

std::optional<RegistryValue> ParseValue(QByteArrayView view) {
  RegistryValue value;
  if (view.startsWith('"')) {
    qsizetype pos = 0;
    auto data = UnquoteText(view, pos);
    // Anything after the closing quote makes the value invalid.
    if (!data || pos != view.size()) return std::nullopt;
    value.Type = REG_SZ;
    value.Data = *data;
    return value;
  }
  const QByteArray text = view.toByteArray();
  if (text.startsWith("dword:")) {
    bool ok = false;
    const quint32 n = text.mid(6).toUInt(&ok, 16);
    // The length must be 14, six characters for "dword:" and eight digits, so the short form
    // "dword:2a" is refused.
    if (!ok || text.size() != 14) return std::nullopt;
    value.Type = REG_DWORD;
    for (int i = 0; i < 4; ++i) value.Data += static_cast<char>((n >> (8 * i)) & 0xFF);
    return value;
  }
  if (text.startsWith("hex(")) {
    const qsizetype close = text.indexOf("):");
    bool ok = false;
    // The type is a decimal number starting at index 4. With "hex():" the bracket closes at 4, and
    // with no "):" the index is -1; both leave ok false and the value is refused.
    const int type = close > 4 ? text.mid(4, close - 4).toInt(&ok) : 0;
    if (!ok) return std::nullopt;
    auto data = ParseHexBytes(text.mid(close + 2));
    if (!data) return std::nullopt;
    value.Type = type;
    value.Data = *data;
    return value;
  }
  return std::nullopt;
}

// The store of a root: read from its file, or held by a running batch.
struct Batch {
  bool active = false;
  bool snapshot = false;  // reads only: writes go to the file too
  // False when the file could not be read or parsed. Reads then find nothing, and a batch refuses
  // writes.
  bool usable = false;
  KeyStore store;
};

// One slot per root for the whole process, which is how a batch affects calls that know nothing of
// it. Callers check the root first, because an unknown one would land in the slot of
// HKEY_CURRENT_USER.
Batch& BatchOf(int root) {
  static std::array<Batch, 3> batches;
  return batches[root == HKEY_LOCAL_MACHINE ? 2 : 1];
}

bool ValidRoot(int root) { return root == HKEY_CURRENT_USER || root == HKEY_LOCAL_MACHINE; }

// A missing file is an empty store, so the first write can create it. A file that cannot be opened
// or parsed gives nothing, which stops Modify before it saves over it.
std::optional<KeyStore> LoadFile(const QString& path) {
  KeyStore store;
  QFile file(path);
  if (!file.exists()) return store;
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (!store.Parse(file.readAll())) return std::nullopt;
  return store;
}

bool SaveFile(const QString& path, const KeyStore& store) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  // Passwords live here, enciphered but not protected: only the owner may read.
  return ReplaceFileWhole(path, store.Serialize(), 0600) == 0;
}

// An unusable batch answers with nothing rather than trying the file again, so reads stay
// consistent until the batch ends.
std::optional<KeyStore> Load(int root) {
  if (!ValidRoot(root)) return std::nullopt;
  const Batch& batch = BatchOf(root);
  if (batch.active) return batch.usable ? std::optional<KeyStore>(batch.store) : std::nullopt;
  return LoadFile(KeyStoreFile(root));
}

// Applies a change to a root's store and keeps it: in the batch, or in the file.
template <typename Change>
bool Modify(int root, Change change) {
  // The machine's store is read-only here.
  if (root != HKEY_CURRENT_USER) return false;
  Batch& batch = BatchOf(root);
  // In a batch the change stays in memory until Commit. A snapshot goes on to the file instead.
  if (batch.active && !batch.snapshot) {
    if (!batch.usable) return false;
    return change(batch.store);
  }
  std::optional<KeyStore> store = LoadFile(KeyStoreFile(root));
  if (!store) return false;
  // A change that reports false, such as deleting a value that is not there, leaves the file
  // untouched.
  if (!change(*store)) return false;
  if (!SaveFile(KeyStoreFile(root), *store)) return false;
  // Keeps a running snapshot in step with the file, so later reads see this write and whatever
  // else the fresh load brought in.
  if (batch.active) batch.store = *store;
  return true;
}

}  // namespace

QString KeyStoreFile(int root) {
  const QString& over = Override(root);
  if (!over.isEmpty()) return over;
  if (root == HKEY_LOCAL_MACHINE) {
    const QString name = QStringLiteral("Quillmark/machine-registry.txt");
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
      // The user's own directory is among the standard locations; it is skipped so that a file
      // there does not stand in for the machine's.
      if (dir == home) continue;
      const QString path = QDir(dir).filePath(name);
      if (QFileInfo::exists(path)) return path;
    }
    return QStringLiteral("/etc/xdg/") + name;
  }
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("Quillmark/user-registry.txt"));
}

// An empty path brings back the default place. Commit asks for the path again, so changing it
// during a batch sends that batch's changes to the new file.
void SetKeyStoreFile(int root, const QString& path) { Override(root) = path; }

// Does nothing while a batch or snapshot holds the root. A file that is missing, cannot be opened
// or fails while being read is not reported as damaged, since its content was not judged.
DamagedKeyStore SetAsideDamagedKeyStore(int root) {
  DamagedKeyStore damaged;
  if (!ValidRoot(root) || BatchOf(root).active) return damaged;
  const QString path = KeyStoreFile(root);
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return damaged;
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) return damaged;
  file.close();
  // Every store file begins with its header line: an empty one was emptied, not written.
  if (!text.isEmpty() && KeyStore().Parse(text)) return damaged;
  damaged.Damaged = true;
  damaged.SetAsidePath = SetAsideUnderFreeName(path, path, QStringLiteral(".damaged"), &damaged.Error);
  return damaged;
}

// ---- KeyStore ----

const KeyStore::Key* KeyStore::FindKey(const QByteArray& key) const {
  // A linear search, where the first match wins.
  const QByteArray path = NormalKey(key);
  for (const Key& k : keys_) {
    if (SameName(k.Path, path)) return &k;
  }
  return nullptr;
}

// The result holds until a key is added or removed, which is why SetValue looks the key up again
// after CreateKey.
KeyStore::Key* KeyStore::FindKey(const QByteArray& key) {
  const Key* found = std::as_const(*this).FindKey(key);
  if (!found) return nullptr;
  // Index first: the list may still share its data with a copy until it is detached.
  const qsizetype index = found - keys_.constData();
  return &keys_[index];
}

bool KeyStore::HasKey(const QByteArray& key) const { return !NormalKey(key).isEmpty() && FindKey(key) != nullptr; }

// The pointer leads into this store and is good only while the store lives unchanged.
const RegistryValue* KeyStore::Value(const QByteArray& key, const QByteArray& name) const {
  const Key* k = FindKey(key);
  if (!k) return nullptr;
  for (const Entry& e : k->Values) {
    if (SameName(e.Name, name)) return &e.Value;
  }
  return nullptr;
}

// Adds each missing level from the top down, so a new key has all its parents. With "Software" and
// "Software\Maker" stored, creating "software\maker\New" adds just "Software\Maker\New".
void KeyStore::CreateKey(const QByteArray& key) {
  const QList<QByteArray> parts = Segments(key);
  QByteArray path;
  for (const QByteArray& part : parts) {
    if (!path.isEmpty()) path += '\\';
    // A parent that exists lends its stored spelling to the path.
    const Key* existing = FindKey(path + part);
    path = existing ? existing->Path : path + part;
    if (!existing) keys_.append(Key{path, {}});
  }
}

void KeyStore::SetValue(const QByteArray& key, const QByteArray& name, const RegistryValue& value) {
  // A whole record is written into one key: it is made once, not walked for every value.
  Key* k = FindKey(key);
  // A key that exists normally needs no walk. When the loaded file had keys without their parents,
  // the walk is made even for an existing key, to fill those in, and parentsMade_ spares it for
  // further values of the same key.
  if (!k || (parentsMissing_ && !SameName(k->Path, parentsMade_))) {
    CreateKey(key);
    k = FindKey(key);
    if (k && parentsMissing_) parentsMade_ = k->Path;
  }
  if (!k) return;  // an empty path names no key
  for (Entry& e : k->Values) {
    if (SameName(e.Name, name)) {
      e.Value = value;
      return;
    }
  }
  k->Values.append(Entry{name, value});
}

bool KeyStore::DeleteValue(const QByteArray& key, const QByteArray& name) {
  Key* k = FindKey(key);
  if (!k) return false;
  for (qsizetype i = 0; i < k->Values.size(); ++i) {
    if (SameName(k->Values[i].Name, name)) {
      k->Values.removeAt(i);
      return true;
    }
  }
  return false;
}

// A key with subkeys is not deleted. The separator at the end of the prefix keeps "A\BC" from
// counting as a subkey of "A\B".
bool KeyStore::DeleteKey(const QByteArray& key) {
  const Key* k = FindKey(key);
  if (!k) return false;
  const QByteArray prefix = k->Path.toLower() + '\\';
  for (const Key& other : keys_) {
    if (other.Path.toLower().startsWith(prefix)) return false;
  }
  // The non-const FindKey has already detached the list, so the offset from constData is the key's
  // index.
  keys_.removeAt(k - keys_.constData());
  parentsMade_.clear();
  return true;
}

// A missing key and a key without values both give an empty list; the unnamed value appears as an
// empty name.
QList<QByteArray> KeyStore::ValueNames(const QByteArray& key) const {
  QList<QByteArray> names;
  if (const Key* k = FindKey(key)) {
    for (const Entry& e : k->Values) names.append(e.Name);
  }
  return names;
}

QByteArray KeyStore::Serialize() const {
  // Each line is put together in place: a store holds a few hundred values.
  QByteArray out = QByteArray(kHeader) + '\n';
  for (const Key& k : keys_) {
    out += "\n[" + EncodeKey(k.Path) + "]\n";
    for (const Entry& e : k.Values) {
      // A value whose name really is "@" is written in quotes, so the two stay distinct.
      if (e.Name.isEmpty()) {
        out += '@';
      } else {
        AppendQuoted(out, e.Name);
      }
      out += '=';
      AppendValue(out, e.Value);
      out += '\n';
    }
  }
  return out;
}

// Builds a separate list and takes it over only after the last line, so a failure leaves the store
// as it was. Empty text parses as an empty store, which is why SetAsideDamagedKeyStore tests for
// it separately.
bool KeyStore::Parse(const QByteArray& text) {
  QList<Key> keys;
  Key* current = nullptr;
  // The lines are read in place, each where it stands in the text.
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArrayView line(text.constData() + start, end - start);
    start = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      if (!line.endsWith(']')) return false;
      auto path = DecodeKey(line.sliced(1, line.size() - 2));
      if (!path || NormalKey(*path).isEmpty()) return false;
      keys.append(Key{NormalKey(*path), {}});
      // Set again after each append, because growing the list can move its keys.
      current = &keys.last();
      continue;
    }
    if (!current) return false;
    QByteArray name;
    qsizetype pos = 0;
    if (line.startsWith('@')) {
      pos = 1;
    } else {
      auto quoted = UnquoteText(line, pos);
      if (!quoted) return false;
      name = *quoted;
    }
    if (pos >= line.size() || line[pos] != '=') return false;
    auto value = ParseValue(line.sliced(pos + 1));
    if (!value) return false;
    current->Values.append(Entry{name, *value});
  }
  keys_ = keys;
  parentsMissing_ = false;
  parentsMade_.clear();
  for (const Key& k : keys_) {
    const qsizetype cut = k.Path.lastIndexOf('\\');
    // Checking the direct parent of each key is enough: if none is missing, no higher level is
    // either. A file holding just "Software\Maker" has its cut at 8, finds no "Software" and sets
    // the flag.
    if (cut > 0 && !std::as_const(*this).FindKey(k.Path.left(cut))) parentsMissing_ = true;
  }
  return true;
}

// ---- root operations ----

std::optional<RegistryValue> QueryValue(int root, const QByteArray& key, const QByteArray& name) {
  std::optional<KeyStore> store = Load(root);
  if (!store) return std::nullopt;
  const RegistryValue* value = store->Value(key, name);
  if (!value) return std::nullopt;
  // Copied out, because the store ends with this call.
  return *value;
}

bool SetValue(int root, const QByteArray& key, const QByteArray& name, const RegistryValue& value) {
  // KeyStore::SetValue ignores an empty path without saying so; without this test the call would
  // save the file and report success.
  if (NormalKey(key).isEmpty()) return false;
  return Modify(root, [&](KeyStore& store) {
    store.SetValue(key, name, value);
    return true;
  });
}

bool CreateKey(int root, const QByteArray& key) {
  if (NormalKey(key).isEmpty()) return false;
  return Modify(root, [&](KeyStore& store) {
    store.CreateKey(key);
    return true;
  });
}

bool DeleteValue(int root, const QByteArray& key, const QByteArray& name) {
  return Modify(root, [&](KeyStore& store) { return store.DeleteValue(key, name); });
}

bool DeleteKey(int root, const QByteArray& key) {
  return Modify(root, [&](KeyStore& store) { return store.DeleteKey(key); });
}

// An unreadable store also answers false.
bool KeyExists(int root, const QByteArray& key) {
  std::optional<KeyStore> store = Load(root);
  return store && store->HasKey(key);
}

// ---- batch ----

KeyStoreSnapshot::KeyStoreSnapshot(int root) : root_(root) {
  if (!ValidRoot(root) || BatchOf(root).active) {
    // Root 0 marks a snapshot that holds nothing, so its destructor leaves the running batch
    // alone.
    root_ = 0;
    return;
  }
  Batch& batch = BatchOf(root);
  std::optional<KeyStore> store = LoadFile(KeyStoreFile(root));
  batch.active = true;
  batch.snapshot = true;
  batch.usable = store.has_value();
  batch.store = store.value_or(KeyStore{});
}

KeyStoreSnapshot::~KeyStoreSnapshot() {
  if (root_ != 0) BatchOf(root_) = Batch{};
}

KeyStoreBatch::KeyStoreBatch(int root) : root_(root) {
  if (!ValidRoot(root) || BatchOf(root).active) {
    // Inside a running batch or snapshot this one joins in: its writes go wherever the outer one
    // sends them, and its Commit just reports true. With an invalid root it is done but not
    // joined, so Commit reports false.
    joined_ = ValidRoot(root);
    done_ = true;
    return;
  }
  Batch& batch = BatchOf(root);
  std::optional<KeyStore> store = LoadFile(KeyStoreFile(root));
  batch.active = true;
  batch.usable = store.has_value();
  batch.store = store.value_or(KeyStore{});
}

KeyStoreBatch::~KeyStoreBatch() {
  // A batch left without Commit is still saved, but the outcome is lost; call Commit to learn of a
  // failure.
  if (!done_) Commit();
}

bool KeyStoreBatch::Commit() {
  // Tested before done_, which is also set on a joined batch.
  if (joined_) return true;
  if (done_) return false;
  done_ = true;
  Batch& batch = BatchOf(root_);
  const bool ok = batch.usable && root_ == HKEY_CURRENT_USER && SaveFile(KeyStoreFile(root_), batch.store);
  // The slot is cleared even when saving failed, so the changes are dropped and later calls read
  // the file again.
  batch = Batch{};
  return ok;
}

}  // namespace platform
