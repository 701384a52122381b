#include "pool/fieldtable.h"

#include <QtGlobal>

namespace pool {

RecordLayout::RecordLayout(const char* name, int firstByte, int size, std::span<const Field> fields)
    : name_(name), firstByte_(firstByte), size_(size), fields_(fields) {
  index_.reserve(static_cast<qsizetype>(fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) {
    index_.insert(QString::fromLatin1(fields[i].Name), static_cast<int>(i));
  }
}

const Field* RecordLayout::Find(QStringView name) const {
  const auto it = index_.constFind(name.toString());
  return it == index_.cend() ? nullptr : &fields_[static_cast<size_t>(*it)];
}

const Field& RecordLayout::Get(const char* name) const {
  const Field* field = Find(QString::fromLatin1(name));
  if (!field) qFatal("%s has no member %s", name_, name);
  return *field;
}

}  // namespace pool
