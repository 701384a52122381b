#pragma once
// A stored record held as its packed byte image. Every member is decoded from and
// encoded into the image through the record's field table, so reserved members, fill
// texts and any byte no member claims survive a read and a write untouched.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <charconv>
#include <optional>

#include "core/status.h"
#include "pool/fieldtable.h"

namespace pool {

class Record {
 public:
  explicit Record(const RecordLayout& layout);

  const RecordLayout& Layout() const { return *layout_; }
  int Size() const { return layout_->Size(); }
  const QByteArray& Image() const { return image_; }
  // Takes the bytes of a stored record; refuses an image of any other size.
  core::Status SetImage(const QByteArray& bytes);
  // Blank texts and zero numbers in every member.
  void Clear();

  const Field* Find(QStringView name) const { return layout_->Find(name); }

  // Members by name; an array element by its index counted from the array's base (a plain
  // member ignores the index). An unknown name or index reads as empty / 0 and is not written.
  // Texts come back as stored, blank padding included.
  QString Text(QStringView name, std::optional<int> index = {}) const;
  bool SetText(QStringView name, const QString& value, std::optional<int> index = {});
  int Int(QStringView name, std::optional<int> index = {}) const;  // Integer or Long
  bool SetInt(QStringView name, qint64 value, std::optional<int> index = {});
  double Double(QStringView name, std::optional<int> index = {}) const;
  bool SetDouble(QStringView name, double value, std::optional<int> index = {});
  // Any member as text (numbers in decimal), and back; a number that does not parse or
  // does not fit its member is refused.
  QString Value(QStringView name, std::optional<int> index = {}) const;
  bool SetValue(QStringView name, const QString& value, std::optional<int> index = {});
  // The element of a member an index reads, counted from 0: a plain member's only value
  // whatever the index, -1 outside an array.
  static int ElementOf(const Field& field, std::optional<int> index);

  // SetInt / SetText of one value at each index first..last, the member found once; false
  // when any of them was not written.
  bool SetInts(QStringView name, qint64 value, int first, int last);
  bool SetTexts(QStringView name, const QString& value, int first, int last);

  // The same by field, with the element counted from 0 past the field's first byte. A run
  // of equal members (a per-game or per-slot family) is read this way from its first member.
  QString TextOf(const Field& field, int element = 0) const;
  void SetTextOf(const Field& field, const QString& value, int element = 0);
  int IntOf(const Field& field, int element = 0) const;
  bool SetIntOf(const Field& field, qint64 value, int element = 0);
  double DoubleOf(const Field& field, int element = 0) const;
  void SetDoubleOf(const Field& field, double value, int element = 0);
  QString ValueOf(const Field& field, int element = 0) const;
  bool SetValueOf(const Field& field, const QString& value, int element = 0);
  // The stored bytes of one element, as they are (a text blank-padded, in Windows-1252).
  QByteArrayView StoredOf(const Field& field, int element = 0) const {
    return QByteArrayView(At(field, element), field.Length);
  }
  // The stored bytes of `elements` elements from the field's element 0, copied as they are.
  void SetStoredOf(const Field& field, const char* bytes, int elements);
  // Elements from..from+elements-1 of an array copied as stored onto the ones from `to` on
  // (the two runs may overlap).
  void MoveStoredOf(const Field& field, int from, int to, int elements);

 protected:
  const char* At(const Field& field, int element) const;
  char* MutableAt(const Field& field, int element);

 private:
  const Field* Element(QStringView name, std::optional<int> index, int* element) const;

  const RecordLayout* layout_;
  QByteArray image_;
};

// A member name put together from parts on the stack, for a look-up: readers that make a
// few hundred names a run do not make a text of each.
class MemberName {
 public:
  template <typename... Parts>
  explicit MemberName(const Parts&... parts) {
    (Append(parts), ...);
  }
  operator QStringView() const { return QStringView(chars_.constData(), chars_.size()); }

 private:
  void Append(QStringView part) { chars_.append(part.utf16(), part.size()); }
  void Append(QLatin1StringView part) {
    for (const char c : part) chars_.append(static_cast<char16_t>(static_cast<uchar>(c)));
  }
  void Append(const char* part) { Append(QLatin1StringView(part)); }
  void Append(int number) {
    char digits[12];
    Append(QLatin1StringView(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
  }
  QVarLengthArray<char16_t, 64> chars_;
};

// Little-endian packing of the numeric kinds, shared by every reader of stored images.
qint16 GetInteger(const char* p);
qint32 GetLong(const char* p);
double GetDouble(const char* p);
void PutInteger(char* p, qint16 value);
void PutLong(char* p, qint32 value);
void PutDouble(char* p, double value);
// An Integer or Long member's value at its stored bytes; 0 for other kinds.
int IntAt(const Field& field, const char* p);

}  // namespace pool
