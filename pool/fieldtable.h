#pragma once
// The field tables: one row per member of a stored record, in file order. Each table is
// the single source of truth for its record's packed layout, its members by name (the
// database columns and the upgrade wizard's old layouts read the same kind of table)
// and the values a new pool starts with.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pool {

enum class FieldKind : std::uint8_t {
  Text,     // fixed text, one Windows-1252 byte per character, blank-padded
  Integer,  // 2 bytes, signed, little-endian
  Long,     // 4 bytes, signed, little-endian
  Double,   // 8 bytes, IEEE 754, little-endian
};

// What the new-pool step stores in a member. Kept as data; the step itself reads it.
enum class DefaultKind : std::uint8_t {
  None,             // not set: keeps what the template or the previous pool left
  Value,            // Text, in every element (numbers in decimal)
  CurrentYear,      // the current year in four digits, followed by Text
  Setting,          // the setting named Text; trimmed when Trimmed; cut to Number characters when Number > 0
  PaperColour,      // the paper colour table's value of entry Number
  DocumentsFolder,  // the documents folder; with a member name in Text, joined with that member trimmed
  SubfolderOf,      // member Text, trimmed, joined with the folder name Extra
  MemberValue,      // the value of member Text
  FontIfInstalled,  // Text when that font is installed, else blank
  ColumnLayout,     // the report column layouts of the new-pool step
};

struct NewPoolDefault {
  DefaultKind Kind = DefaultKind::None;
  const char* Text = "";
  const char* Extra = "";
  int Number = 0;
  bool Trimmed = false;
  bool EveryCaller = false;  // set by every caller of the step, not only the pool manager's
};

struct Field {
  const char* Name;  // the member name exactly as stored records and database columns spell it
  int Byte;          // first byte, counted from 1 the way the layout counts (RecordLayout::FirstByte)
  FieldKind Kind;
  int Length;     // bytes of one element: the text width, or 2, 4, 8
  int Count;      // elements; 1 for a plain member
  int ArrayBase;  // index of the first element of an array (0 or 1)
  NewPoolDefault Default;

  int Size() const { return Length * Count; }
  bool IsArray() const { return Count > 1; }
};

// One record's table. Bytes count from 1 as the pool file does for the three fixed
// records (the setup record's first member is byte 1, the pairings record's 20,001, the
// report record's 30,001); the player record, whose place depends on the player, counts
// from 1 within the record.
class RecordLayout {
 public:
  RecordLayout(const char* name, int firstByte, int size, std::span<const Field> fields);

  const char* Name() const { return name_; }
  int FirstByte() const { return firstByte_; }
  int Size() const { return size_; }
  std::span<const Field> Fields() const { return fields_; }

  // The member of that exact name, or nullptr.
  const Field* Find(QStringView name) const;
  const Field* FindLatin1(const char* name) const;
  // The member of that name; a name missing from the table is a programming error.
  const Field& Get(const char* name) const;
  // Position of a member's first byte within the record image, from 0.
  int OffsetOf(const Field& field) const { return field.Byte - firstByte_; }
  // The image of a cleared record (blank texts, zero numbers) and one of zero bytes, made
  // once: a record starts sharing one and copies it only when it is first written.
  const QByteArray& BlankImage() const { return blank_; }
  const QByteArray& ZeroImage() const { return zero_; }

 private:
  const char* name_;
  int firstByte_;
  int size_;
  std::span<const Field> fields_;
  // Looked up by the caller's own characters: a lookup makes no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
  };
  // Compared by Qt's string comparison, which compares many characters at a time.
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
      return QStringView(a.data(), static_cast<qsizetype>(a.size())) ==
             QStringView(b.data(), static_cast<qsizetype>(b.size()));
    }
  };
  std::unordered_map<std::u16string, int, NameHash, NameEqual> index_;
  // The same by the tables' own Latin-1 names, for callers that name members that way.
  std::unordered_map<std::string_view, int> latin1Index_;
  QByteArray blank_;
  QByteArray zero_;
};

const RecordLayout& SetupLayout();
const RecordLayout& PairingsLayout();
const RecordLayout& ReportLayout();
const RecordLayout& PlayerLayout();

// Building blocks of the tables.
namespace fields {

constexpr NewPoolDefault Val(const char* text) { return {DefaultKind::Value, text}; }
constexpr NewPoolDefault Blank() { return {DefaultKind::Value, ""}; }
constexpr NewPoolDefault CurrentYear(const char* suffix) { return {DefaultKind::CurrentYear, suffix}; }
constexpr NewPoolDefault Setting(const char* name, int cut = 0, bool trimmed = false) {
  return {DefaultKind::Setting, name, "", cut, trimmed};
}
constexpr NewPoolDefault PaperColour(int index) { return {DefaultKind::PaperColour, "", "", index}; }
constexpr NewPoolDefault DocumentsFolder(const char* member = "") { return {DefaultKind::DocumentsFolder, member}; }
constexpr NewPoolDefault SubfolderOf(const char* member, const char* folder) {
  return {DefaultKind::SubfolderOf, member, folder};
}
constexpr NewPoolDefault MemberValue(const char* member) { return {DefaultKind::MemberValue, member}; }
constexpr NewPoolDefault FontIfInstalled(const char* font) { return {DefaultKind::FontIfInstalled, font}; }
constexpr NewPoolDefault ColumnLayout() { return {DefaultKind::ColumnLayout}; }
constexpr NewPoolDefault Every(NewPoolDefault d) {
  d.EveryCaller = true;
  return d;
}

constexpr Field Txt(const char* name, int byte, int width, NewPoolDefault d = {}) {
  return {name, byte, FieldKind::Text, width, 1, 0, d};
}
constexpr Field Int(const char* name, int byte, NewPoolDefault d = {}) {
  return {name, byte, FieldKind::Integer, 2, 1, 0, d};
}
constexpr Field Lng(const char* name, int byte, NewPoolDefault d = {}) {
  return {name, byte, FieldKind::Long, 4, 1, 0, d};
}
constexpr Field Dbl(const char* name, int byte, NewPoolDefault d = {}) {
  return {name, byte, FieldKind::Double, 8, 1, 0, d};
}
constexpr Field Arr(const char* name, int byte, FieldKind kind, int length, int count, int base,
                    NewPoolDefault d = {}) {
  return {name, byte, kind, length, count, base, d};
}
inline constexpr FieldKind kText = FieldKind::Text;
inline constexpr FieldKind kInteger = FieldKind::Integer;
inline constexpr FieldKind kLong = FieldKind::Long;
inline constexpr FieldKind kDouble = FieldKind::Double;

}  // namespace fields
}  // namespace pool
