#pragma once
// Reading the old settings files: one value of an INI file, looked up the way the Windows
// profile call does it. Names and data are the file's bytes; callers convert texts.
#include <QByteArray>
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

}  // namespace platform
