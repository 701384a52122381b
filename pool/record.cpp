/*
 * Decodes and encodes the members of a packed record image at the byte offsets its field table
 * gives. A call by name goes through Element, which turns the name and index into a field and an
 * element counted from 0, then to the matching method by field, which reaches the bytes through At
 * or MutableAt. The methods by field check no element range, so their direct callers must pass one
 * that lies inside the image. The offsets hold only for an image of the layout's size, which is
 * why SetImage refuses any other.
 */
#include "pool/record.h"

#include <QLocale>
#include <QtEndian>
#include <cstring>
#include <limits>

#include "core/codec.h"

namespace pool {

qint16 GetInteger(const char* p) { return qFromLittleEndian<qint16>(p); }
qint32 GetLong(const char* p) { return qFromLittleEndian<qint32>(p); }
// The bits are put in order as an integer and then copied into the double, so the result is the
// same on any host byte order and p needs no alignment.
double GetDouble(const char* p) {
  const quint64 bits = qFromLittleEndian<quint64>(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
void PutInteger(char* p, qint16 value) { qToLittleEndian<qint16>(value, p); }
void PutLong(char* p, qint32 value) { qToLittleEndian<qint32>(value, p); }
void PutDouble(char* p, double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  qToLittleEndian<quint64>(bits, p);
}

int IntAt(const Field& field, const char* p) {
  switch (field.Kind) {
    case FieldKind::Integer: return GetInteger(p);
    case FieldKind::Long: return GetLong(p);
    case FieldKind::Double:  // read through DoubleOf
    case FieldKind::Text: return 0;
  }
  return 0;
}

// The layout is kept by pointer and must outlive the record.
Record::Record(const RecordLayout& layout) : layout_(&layout), image_(layout.BlankImage()) {}

// On a refusal the previous image stays as it was.
core::Status Record::SetImage(const QByteArray& bytes) {
  if (bytes.size() != Size()) {
    return core::Status::Error(62, QStringLiteral("A %1 needs %2 bytes; %3 were read")
                                       .arg(QString::fromLatin1(layout_->Name()))
                                       .arg(Size())
                                       .arg(bytes.size()));
  }
  image_ = bytes;
  return core::Status::Ok();
}

void Record::Clear() { image_ = layout_->BlankImage(); }

// For a field of length 2, element 3 lies 6 bytes past the field's offset.
const char* Record::At(const Field& field, int element) const {
  return image_.constData() + layout_->OffsetOf(field) + element * field.Length;
}

// data() detaches an image shared with another QByteArray, so copies taken from Image() keep their
// bytes, while a pointer got earlier from At may no longer point into this record.
char* Record::MutableAt(const Field& field, int element) {
  return image_.data() + layout_->OffsetOf(field) + element * field.Length;
}

// With base 1 and 64 elements, index 1 gives 0, 64 gives 63, and 0 or 65 gives -1. An array asked
// for without an index gives its first element.
int Record::ElementOf(const Field& field, std::optional<int> index) {
  if (!field.IsArray() || !index) return 0;
  const int element = *index - field.ArrayBase;
  return element >= 0 && element < field.Count ? element : -1;
}

const Field* Record::Element(QStringView name, std::optional<int> index, int* element) const {
  const Field* field = layout_->Find(name);
  if (!field) return nullptr;
  *element = ElementOf(*field, index);
  return *element < 0 ? nullptr : field;
}

QString Record::TextOf(const Field& field, int element) const {
  return core::FromAnsi(At(field, element), field.Length);
}

void Record::SetTextOf(const Field& field, const QString& value, int element) {
  core::ToAnsiFixed(value, field.Length, MutableAt(field, element));
}

// The source must hold Length * elements bytes and must not overlap this image, as memcpy does not
// allow it.
void Record::SetStoredOf(const Field& field, const char* bytes, int elements) {
  std::memcpy(MutableAt(field, 0), bytes, static_cast<size_t>(field.Length) * static_cast<size_t>(elements));
}

// With length 20, from 1, to 0 and 3 elements, bytes 20..79 land on 0..59; element 3 keeps its old
// bytes as well.
void Record::MoveStoredOf(const Field& field, int from, int to, int elements) {
  char* base = MutableAt(field, 0);
  std::memmove(base + static_cast<qsizetype>(to) * field.Length, base + static_cast<qsizetype>(from) * field.Length,
               static_cast<size_t>(field.Length) * static_cast<size_t>(elements));
}

int Record::IntOf(const Field& field, int element) const { return IntAt(field, At(field, element)); }

// The value comes in as 64 bits so that it can be checked before narrowing: 40000 is refused for
// an Integer member, and the stored number stays.
bool Record::SetIntOf(const Field& field, qint64 value, int element) {
  switch (field.Kind) {
    case FieldKind::Integer:
      if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) return false;
      PutInteger(MutableAt(field, element), static_cast<qint16>(value));
      return true;
    case FieldKind::Long:
      if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return false;
      PutLong(MutableAt(field, element), static_cast<qint32>(value));
      return true;
    case FieldKind::Double:
      PutDouble(MutableAt(field, element), static_cast<double>(value));
      return true;
    case FieldKind::Text:
      return false;
  }
  return false;
}

double Record::DoubleOf(const Field& field, int element) const {
  return field.Kind == FieldKind::Double ? GetDouble(At(field, element)) : IntOf(field, element);
}

void Record::SetDoubleOf(const Field& field, double value, int element) {
  if (field.Kind == FieldKind::Double) PutDouble(MutableAt(field, element), value);
}

QString Record::ValueOf(const Field& field, int element) const {
  switch (field.Kind) {
    case FieldKind::Text: return TextOf(field, element);
    case FieldKind::Double:
      // The shortest digits that still read back as the same double, so ValueOf and SetValueOf
      // round-trip.
      return QString::number(DoubleOf(field, element), 'g', QLocale::FloatingPointShortest);
    default: return QString::number(IntOf(field, element));
  }
}

bool Record::SetValueOf(const Field& field, const QString& value, int element) {
  if (field.Kind == FieldKind::Text) {
    SetTextOf(field, value, element);
    return true;
  }
  bool ok = false;
  if (field.Kind == FieldKind::Double) {
    // The C locale keeps the decimal point a period whatever the user's settings are.
    const double d = QLocale::c().toDouble(value.trimmed(), &ok);
    if (ok) SetDoubleOf(field, d, element);
    return ok;
  }
  // Whole numbers only: "12" is taken, while "12.0" and an empty text fail and leave the member
  // unchanged.
  const qint64 n = value.trimmed().toLongLong(&ok);
  return ok && SetIntOf(field, n, element);
}

QString Record::Text(QStringView name, std::optional<int> index) const {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f && f->Kind == FieldKind::Text ? TextOf(*f, element) : QString();
}

bool Record::SetText(QStringView name, const QString& value, std::optional<int> index) {
  int element = 0;
  const Field* f = Element(name, index, &element);
  if (!f || f->Kind != FieldKind::Text) return false;
  SetTextOf(*f, value, element);
  return true;
}

int Record::Int(QStringView name, std::optional<int> index) const {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f ? IntOf(*f, element) : 0;
}

bool Record::SetInt(QStringView name, qint64 value, std::optional<int> index) {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f && SetIntOf(*f, value, element);
}

bool Record::SetInts(QStringView name, qint64 value, int first, int last) {
  const Field* f = layout_->Find(name);
  bool all = true;
  for (int index = first; index <= last; ++index) {
    const int element = f ? ElementOf(*f, index) : -1;
    // The write stands before `all` in the chain, so one refused index does not keep the later
    // ones from being written.
    all = element >= 0 && SetIntOf(*f, value, element) && all;
  }
  return all;
}

bool Record::SetTexts(QStringView name, const QString& value, int first, int last) {
  const Field* f = layout_->Find(name);
  // Nothing can be written here, so the answer is true only for an empty range, which has no index
  // to fail.
  if (!f || f->Kind != FieldKind::Text) return first > last;
  // The value is encoded once; every other element takes a copy of its bytes.
  const char* encoded = nullptr;
  bool all = true;
  for (int index = first; index <= last; ++index) {
    const int element = ElementOf(*f, index);
    if (element < 0) {
      all = false;
      continue;
    }
    char* at = MutableAt(*f, element);
    if (encoded) {
      // A plain member maps every index to element 0, so source and target can be the same bytes;
      // memmove allows that where memcpy would not.
      std::memmove(at, encoded, static_cast<size_t>(f->Length));
    } else {
      SetTextOf(*f, value, element);
    }
    encoded = at;
  }
  return all;
}

double Record::Double(QStringView name, std::optional<int> index) const {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f ? DoubleOf(*f, element) : 0.0;
}

bool Record::SetDouble(QStringView name, double value, std::optional<int> index) {
  int element = 0;
  const Field* f = Element(name, index, &element);
  if (!f || f->Kind != FieldKind::Double) return false;
  SetDoubleOf(*f, value, element);
  return true;
}

QString Record::Value(QStringView name, std::optional<int> index) const {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f ? ValueOf(*f, element) : QString();
}

bool Record::SetValue(QStringView name, const QString& value, std::optional<int> index) {
  int element = 0;
  const Field* f = Element(name, index, &element);
  return f && SetValueOf(*f, value, element);
}

}  // namespace pool
