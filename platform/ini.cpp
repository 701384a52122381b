/*
 * Reads an INI file into a list of trimmed lines and answers lookups by scanning that list from
 * the top. Read must come before Value; until it has found and opened a file, Value gives the
 * default. The one-shot function does both steps on a temporary IniFile. Found values and defaults
 * both pass through Fit, so the size limit holds for either.
 */
#include "platform/ini.h"

#include <QFile>
#include <optional>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.mid(start, end - start);
}

// Spaces only: unlike TrimBlanks, this leaves a trailing tab in the default.
QByteArray TrimTrailingBlanks(const QByteArray& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.left(end);
}

bool SameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Size 5 leaves 4 bytes; size 1, zero or less leaves nothing.
QByteArray Fit(const QByteArray& text, int size) { return size <= 0 ? QByteArray() : text.left(size - 1); }

// The file's lines without their line ends and outer blanks, comments and blank lines left out.
QList<QByteArray> MeaningfulLines(const QByteArray& contents) {
  QList<QByteArray> lines;
  for (QByteArray line : contents.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    line = TrimBlanks(line);
    // Tested after trimming, so an indented comment is dropped too.
    if (!line.isEmpty() && !line.startsWith(';')) lines.append(line);
  }
  return lines;
}

std::optional<QByteArray> Lookup(const QList<QByteArray>& lines, const QByteArray& section, const QByteArray& key) {
  bool inSection = false;
  for (const QByteArray& line : lines) {
    if (line.startsWith('[')) {
      const qsizetype close = line.indexOf(']');
      // For "[Main] x" close is 5 and four bytes, "Main", are taken; without a closing bracket the
      // rest of the line is the name.
      const QByteArray name = TrimBlanks(line.mid(1, close < 0 ? -1 : close - 1));
      // The first section of that name is the one read; a later one is not looked at.
      if (inSection) return std::nullopt;
      inSection = SameName(name, TrimBlanks(section));
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    if (!SameName(TrimBlanks(line.left(eq)), TrimBlanks(key))) continue;
    QByteArray value = TrimBlanks(line.mid(eq + 1));
    // The length test keeps a lone quote, which is its own first and last character, from counting
    // as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    return value;
  }
  return std::nullopt;
}

}  // namespace

bool IniFile::Read(const QString& filePath) {
  // Cleared first, so a failed Read leaves no values of an earlier file behind.
  exists_ = false;
  lines_.clear();
  QFile file(filePath);
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) return false;
  exists_ = true;
  lines_ = MeaningfulLines(file.readAll());
  return true;
}

QByteArray IniFile::Value(const QByteArray& section, const QByteArray& key, const QByteArray& defaultText,
                          int size) const {
  const std::optional<QByteArray> value = exists_ ? Lookup(lines_, section, key) : std::nullopt;
  return value ? Fit(*value, size) : Fit(TrimTrailingBlanks(defaultText), size);
}

QByteArray GetPrivateProfileString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultText,
                                   int size, const QString& filePath, bool* ok) {
  IniFile file;
  const bool read = file.Read(filePath);
  if (ok) *ok = read;
  return file.Value(section, key, defaultText, size);
}

}  // namespace platform
