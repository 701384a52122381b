/*
 * Checks words and whole texts against a hunspell dictionary. Open loads a dictionary pair and
 * notes its encoding, which each later exchange of words with hunspell depends on. CheckText cuts
 * a text into words and passes them to Check, which asks hunspell first and then the set of added
 * words that hunspell would not accept.
 */
#include "platform/spell.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// Hunspell opens missing files without complaint, so readability is checked first.
bool Readable(const QString& path, QString* error) {
  const QFileInfo info(path);
  if (info.isFile() && info.isReadable()) return true;
  if (error) *error = info.exists() ? QStringLiteral("Cannot read ") + path : QStringLiteral("File not found: ") + path;
  return false;
}

// Digits count, so "2nd" stays one piece that CheckText can skip whole. A hyphen does not:
// "well-known" is checked as two words.
bool IsWordCharacter(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool IsApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

}  // namespace

DictionaryFiles SystemDictionary(const QString& language) {
  QStringList folders;
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    folders << QDir(data).filePath(QStringLiteral("hunspell"));
  }
  folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts");
  // The first folder holding both files wins, so an affix file is never paired with a word list
  // from another folder.
  for (const QString& folder : folders) {
    const QString base = QDir(folder).filePath(language);
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile()) return {aff, dic};
  }
  return {};
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::Open(const DictionaryFiles& files, QString* error) {
  // The old dictionary goes before the new files are checked, so after a failed Open the checker
  // is closed and Check passes every word.
  hunspell_.reset();
  addedButRefused_.clear();
  if (!Readable(files.Affixes, error) || !Readable(files.Words, error)) return false;
  hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(files.Affixes).constData(),
                                         QFile::encodeName(files.Words).constData());
  // Encode and Decode follow this flag, so it must be set before a word is added or checked.
  utf8_ = QString::fromStdString(hunspell_->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
  return true;
}

bool SpellChecker::IsOpen() const { return hunspell_ != nullptr; }

std::string SpellChecker::Encode(const QString& word) const {
  return utf8_ ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::Decode(const std::string& bytes) const {
  return utf8_ ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

void SpellChecker::AddWord(const QString& word) {
  const QString w = word.trimmed();
  if (!hunspell_ || w.isEmpty()) return;
  const std::string encoded = Encode(w);
  hunspell_->add(encoded);
  // Asked only after the add, so the set holds just the words hunspell still refuses. They are
  // kept trimmed and matched by exact case, as Check looks them up.
  if (!hunspell_->spell(encoded)) addedButRefused_.insert(w);
}

void SpellChecker::AddWords(const QStringList& words) {
  for (const QString& word : words) AddWord(word);
}

bool SpellChecker::Check(const QString& word) const {
  if (!hunspell_) return true;
  const QString w = word.trimmed();
  bool hasLetter = false;
  for (QChar c : w) hasLetter = hasLetter || c.isLetter();
  if (!hasLetter) return true;
  return hunspell_->spell(Encode(w)) || addedButRefused_.contains(w);
}

QStringList SpellChecker::Suggest(const QString& word) const {
  QStringList out;
  if (!hunspell_) return out;
  for (const std::string& s : hunspell_->suggest(Encode(word.trimmed()))) out << Decode(s);
  return out;
}

// Positions count QChars of the original text. In "Say 'helo' 2nd" the run at 4 to 10 loses its
// quotes and is reported with Start 5 and Length 4, while "2nd" is skipped.
QList<Misspelling> SpellChecker::CheckText(const QString& text) const {
  QList<Misspelling> out;
  qsizetype i = 0;
  while (i < text.size()) {
    if (!IsWordCharacter(text[i])) {
      ++i;
      continue;
    }
    qsizetype start = i;
    while (i < text.size() && IsWordCharacter(text[i])) ++i;
    // The scan position already stands past the whole run, so trimming the quotes or skipping the
    // word below cannot stall the loop.
    qsizetype end = i;
    // Quotes around a word are not part of it.
    while (start < end && IsApostrophe(text[start])) ++start;
    while (end > start && IsApostrophe(text[end - 1])) --end;
    const QString word = text.mid(start, end - start);
    bool digit = false;
    for (QChar c : word) digit = digit || c.isDigit();
    // A run of nothing but apostrophes trims to empty. Words with a digit are dropped here because
    // Check would still look up one that has letters too.
    if (word.isEmpty() || digit) continue;
    if (!Check(word)) out.append({start, end - start, word});
  }
  return out;
}

}  // namespace platform
