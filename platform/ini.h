#pragma once
// Reading the old settings files: one value of an INI file, looked up the way the Windows
// profile call does it. Names and data are the file's bytes; callers convert texts.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// The value of key in section of the file at filePath, or defaultText (its trailing
// blanks removed) when the file, the section or the key is missing. Section and key
// names match without regard to letter case; blanks around names and values are
// dropped, and one pair of matching quotes around a value is removed. Like a buffer of
// size characters with its terminating NUL, the result holds at most size - 1
// characters. *ok (when given) is false only when the file exists but cannot be read.
QByteArray GetPrivateProfileString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultText,
                                   int size, const QString& filePath, bool* ok = nullptr);

// An INI file read once, for a reader of many values: Value looks up as
// GetPrivateProfileString does, without reading the file again.
class IniFile {
 public:
  // Reads the file; a missing one reads as empty. False only when the file exists but
  // cannot be read.
  bool Read(const QString& filePath);
  QByteArray Value(const QByteArray& section, const QByteArray& key, const QByteArray& defaultText, int size) const;

 private:
  bool exists_ = false;
  QList<QByteArray> lines_;
};

}  // namespace platform
