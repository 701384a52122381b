#pragma once
// The one conversion between file bytes and text: every file of the system stores one
// byte per character in Windows-1252. A character outside that code page is stored as "?";
// texts that enter a pool pass CodePageText first, so none of their letters comes to that.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* data, qsizetype size);
QByteArray ToAnsi(const QString& text);
// The same after the bytes already in out, for writers that gather lines in one buffer.
void AppendAnsi(QStringView text, QByteArray& out);

// The text as the code page can hold it: every character the code page holds stays as it
// is; any other letter is written in Latin letters (ICU's transliteration: "Νικολάου"
// becomes "Nikoláou", "Смирнова" "Smirnova", kana and kanji a romanised reading); what has
// no Latin form becomes one "?" for each letter a reader sees (an emoji with its modifiers
// is one). The one routine through which a name or text typed, pasted, posted or imported
// enters a pool.
QString CodePageText(const QString& text);
// Whether the code page holds the character as a byte of its own.
bool CodePageHolds(char32_t c);

// What a text typed, pasted, posted or imported is once stored (CodePageText).
QString AsStored(const QString& text);
// The texts (each once) that storing changes, as: "Łukasz" becomes "Lukasz".
QStringList StoredChanges(const QStringList& texts);
// One such change: "text" becomes "stored".
QString StoredChange(const QString& text, const QString& stored);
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
