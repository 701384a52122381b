#pragma once
// Spell checking over hunspell: a main dictionary (an ".aff"/".dic" pair), the words of
// the user's own dictionary file, and the words added during a session. The mail and
// pool-text editors check words and whole texts through it and offer its suggestions.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

namespace platform {

// Where the system's dictionary of a language lives: the ".aff" path and the ".dic" path
// of the first hunspell folder that has both; empty texts when none has.
struct DictionaryFiles {
  QString Affixes;
  QString Words;
  bool found() const { return !Affixes.isEmpty() && !Words.isEmpty(); }
};
DictionaryFiles SystemDictionary(const QString& language = QStringLiteral("en_US"));

// A word of a text that the dictionary does not know, and where it stands.
struct Misspelling {
  qsizetype Start = 0;
  qsizetype Length = 0;
  QString Word;
};

class SpellChecker {
 public:
  SpellChecker();
  ~SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;

  // Opens the dictionary pair, replacing any open one (and the words added to it). False,
  // with the reason in error, when a file is missing or cannot be read.
  bool Open(const DictionaryFiles& files, QString* error = nullptr);
  bool IsOpen() const;

  // Known until the next Open: the words of the user's own dictionary, or one the user
  // chose to add. Blank entries are skipped.
  void AddWord(const QString& word);
  void AddWords(const QStringList& words);

  // True for a word the dictionary knows, and for anything that is not a word (empty,
  // digits only). Without an open dictionary every word passes.
  bool Check(const QString& word) const;
  // The dictionary's suggestions, best first.
  QStringList Suggest(const QString& word) const;
  // Every misspelt word of the text, in order.
  QList<Misspelling> CheckText(const QString& text) const;

 private:
  std::string Encode(const QString& word) const;
  QString Decode(const std::string& bytes) const;

  std::unique_ptr<Hunspell> hunspell_;
  bool utf8_ = true;
  // Added words that hunspell still refuses after adding them: it keeps a hidden
  // capitalised form of a mixed-case word ("Cra" for "CrA") that only capitals may match,
  // and takes a later "Cra" as already there, so the user's own word stays unknown.
  QSet<QString> addedButRefused_;
};

}  // namespace platform
