#pragma once
// The one conversion between file bytes and text: every file of the system stores one
// byte per character in Windows-1252. A character outside that code page is stored as "?".
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* data, qsizetype size);
QByteArray ToAnsi(const QString& text);
// The same after the bytes already in out, for writers that gather lines in one buffer.
void AppendAnsi(QStringView text, QByteArray& out);

// What a text is once stored and read back: letters outside the code page become "?".
QString AsStored(const QString& text);
// The texts (each once) that storing changes, as: "Łukasz" becomes "?ukasz".
QStringList StoredChanges(const QStringList& texts);
// The warning of the places where texts are typed, pasted or imported: the changes listed.
QString StoredChangesMessage(const QStringList& changes);

// The bytes of a file from outside (an entry or text pick file): valid UTF-8 that holds a
// byte of 0x80 or more is read as UTF-8 (*utf8 true); anything else as Windows-1252.
bool IsUtf8BeyondAscii(const QByteArray& bytes);
QString FromAnsiOrUtf8(const QByteArray& bytes, bool* utf8);

// A fixed-width text field: cut to width, or blank-padded to it.
QByteArray ToAnsiFixed(const QString& text, int width);
// The same into `width` bytes at `out`, for writers that fill a record in place.
void ToAnsiFixed(const QString& text, int width, char* out);

}  // namespace core
