/*
 * Builds, for each layout, two name indexes over a field table and the two images a record can
 * start from. Lookups go from a name to a table row and hand out pointers into the table itself,
 * which is not copied, so the table must outlive the layout.
 */
#include "pool/fieldtable.h"

#include <QtGlobal>
#include <cstring>

namespace pool {

RecordLayout::RecordLayout(const char* name, int firstByte, int size, std::span<const Field> fields)
    : name_(name), firstByte_(firstByte), size_(size), fields_(fields) {
  index_.reserve(fields.size());
  latin1Index_.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    // The key is a view of the table's own name string, so those characters must stay in place
    // too.
    latin1Index_.emplace(fields[i].Name, static_cast<int>(i));
    std::u16string key;
    for (const char* c = fields[i].Name; *c; ++c) key += static_cast<char16_t>(static_cast<unsigned char>(*c));
    // A name stands for one member: lookups and the upgrade's carries rely on it.
    if (!index_.insert_or_assign(std::move(key), static_cast<int>(i)).second) {
      qFatal("%s has two members %s", name, fields[i].Name);
    }
  }
  zero_ = QByteArray(size, '\0');
  // Only text fields get blanks; numbers and bytes that no field covers stay zero.
  blank_ = zero_;
  for (const Field& f : fields) {
    if (f.Kind == FieldKind::Text) std::memset(blank_.data() + OffsetOf(f), ' ', static_cast<size_t>(f.Size()));
  }
}

const Field* RecordLayout::Find(QStringView name) const {
  const auto it = index_.find(std::u16string_view(name.utf16(), static_cast<size_t>(name.size())));
  return it == index_.end() ? nullptr : &fields_[static_cast<size_t>(it->second)];
}

const Field* RecordLayout::FindLatin1(const char* name) const {
  const auto it = latin1Index_.find(std::string_view(name));
  return it == latin1Index_.end() ? nullptr : &fields_[static_cast<size_t>(it->second)];
}

const Field& RecordLayout::Get(const char* name) const {
  const Field* field = FindLatin1(name);
  // qFatal ends the program, so the line below never meets a null pointer.
  if (!field) qFatal("%s has no member %s", name_, name);
  return *field;
}

}  // namespace pool
