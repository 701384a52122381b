#pragma once
// AppSettings: the program's settings record, one text per registry value, known by the
// value's name. Names match without regard to letter case, as registry value names do.
#include <QMap>
#include <QString>

namespace core {

class Settings {
 public:
  QString Value(const QString& name) const;
  void SetValue(const QString& name, const QString& value);
  bool Contains(const QString& name) const;
  void Clear();

 private:
  QMap<QString, QString> values_;  // key: lower-case name
};

Settings& AppSettings();

}  // namespace core
