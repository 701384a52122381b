#pragma once
// The one conversion between file bytes and text: every file of the system stores one
// byte per character in Windows-1252. A character outside that code page is stored as "?".
#include <QByteArray>
#include <QString>

namespace core {

QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* data, qsizetype size);
QByteArray ToAnsi(const QString& text);

// A fixed-width text field: cut to width, or blank-padded to it.
QByteArray ToAnsiFixed(const QString& text, int width);
// The same into `width` bytes at `out`, for writers that fill a record in place.
void ToAnsiFixed(const QString& text, int width, char* out);

}  // namespace core
