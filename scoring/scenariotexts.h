#pragma once
// The scenario list's texts. A round-3 list holds 32,768 texts of 30 characters for as long
// as the pool is open: kept as Latin-1 bytes, 30 to an entry, they take a third of the memory
// of as many strings and are written without an allocation each (on this kind of list most
// of the time of making it went to first touches of that memory). An entry given any other
// text keeps it as it is, so the list reads back exactly what was put in.
#include <QHash>
#include <QString>
#include <cstddef>
#include <vector>

namespace scoring {

class ScenarioTexts {
 public:
  static constexpr qsizetype kWidth = 30;

  ScenarioTexts() = default;
  // The texts of `list`, entry for entry.
  explicit ScenarioTexts(const std::vector<QString>& list);

  size_t size() const { return kind_.size(); }
  // n entries, each `text`.
  void assign(size_t n, const QString& text);
  void clear();

  // Entry i (0 <= i < size()); an empty entry reads as a null text.
  QString operator[](size_t i) const;
  void Set(size_t i, const QString& text);
  // Entry i's 30 Latin-1 bytes when it holds a 30-character Latin-1 text, else null.
  const char* Latin1(size_t i) const;
  // Entry i made to hold the 30 bytes written to the returned place before it is read.
  char* WriteLatin1(size_t i);
  // Entry `to` takes the text of entry `from`, which becomes empty.
  void Move(size_t from, size_t to);

  std::vector<QString> ToVector() const;

  bool operator==(const ScenarioTexts& other) const;

 private:
  enum : char { kEmpty, kLatin1, kOther };

  std::vector<char> kind_;
  std::vector<char> bytes_;      // kWidth per entry, read where kind_ says kLatin1
  QHash<size_t, QString> other_;  // the entries that say kOther
};

}  // namespace scoring
