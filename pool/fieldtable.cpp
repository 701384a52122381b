#include "pool/fieldtable.h"

#include <QtGlobal>

namespace pool {

RecordLayout::RecordLayout(const char* name, int firstByte, int size, std::span<const Field> fields)
    : name_(name), firstByte_(firstByte), size_(size), fields_(fields) {
  index_.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    std::u16string key;
    for (const char* c = fields[i].Name; *c; ++c) key += static_cast<char16_t>(static_cast<unsigned char>(*c));
    index_.insert_or_assign(std::move(key), static_cast<int>(i));
  }
}

const Field* RecordLayout::Find(QStringView name) const {
  const auto it = index_.find(std::u16string_view(name.utf16(), static_cast<size_t>(name.size())));
  return it == index_.end() ? nullptr : &fields_[static_cast<size_t>(it->second)];
}

const Field& RecordLayout::Get(const char* name) const {
  const Field* field = Find(QString::fromLatin1(name));
  if (!field) qFatal("%s has no member %s", name_, name);
  return *field;
}

}  // namespace pool
