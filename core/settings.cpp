#include "core/settings.h"

namespace core {

QString Settings::Value(const QString& name) const { return values_.value(name.toLower()); }

void Settings::SetValue(const QString& name, const QString& value) { values_[name.toLower()] = value; }

bool Settings::Contains(const QString& name) const { return values_.contains(name.toLower()); }

void Settings::Clear() { values_.clear(); }

Settings& AppSettings() {
  static Settings settings;
  return settings;
}

}  // namespace core
