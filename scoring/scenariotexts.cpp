/*
 * Keeps each entry as a kind plus either a fixed 30-byte slot or a string in a side hash. The kind
 * decides which is read, so every writer sets it and drops a hash string it replaces. Entry 2, for
 * example, owns bytes 60 to 89.
 */
#include "scoring/scenariotexts.h"

#include <algorithm>
#include <cstring>

namespace scoring {

ScenarioTexts::ScenarioTexts(const std::vector<QString>& list) {
  assign(list.size(), QString());
  for (size_t i = 0; i < list.size(); ++i) Set(i, list[i]);
}

void ScenarioTexts::assign(size_t n, const QString& text) {
  clear();
  kind_.assign(n, kEmpty);
  bytes_.assign(n * kWidth, ' ');
  if (text.isEmpty()) return;
  for (size_t i = 0; i < n; ++i) Set(i, text);
}

// Shrinking asks for the memory back, which clearing a vector alone keeps.
void ScenarioTexts::clear() {
  kind_.clear();
  kind_.shrink_to_fit();
  bytes_.clear();
  bytes_.shrink_to_fit();
  other_.clear();
}

QString ScenarioTexts::operator[](size_t i) const {
  switch (kind_[i]) {
    case kLatin1:
      return QString::fromLatin1(bytes_.data() + i * kWidth, kWidth);
    case kOther:
      return other_.value(i);
    default:
      return QString();
  }
}

void ScenarioTexts::Set(size_t i, const QString& text) {
  if (kind_[i] == kOther) other_.remove(i);
  kind_[i] = kEmpty;
  if (text.isEmpty()) return;
  // A 29-character text, or one with a character above 0xff, goes to the hash unchanged.
  const bool latin1 = text.size() == kWidth &&
                      std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
  if (!latin1) {
    other_.insert(i, text);
    kind_[i] = kOther;
    return;
  }
  char* at = bytes_.data() + i * kWidth;
  for (qsizetype k = 0; k < kWidth; ++k) at[k] = static_cast<char>(text[k].unicode());
  kind_[i] = kLatin1;
}

const char* ScenarioTexts::Latin1(size_t i) const {
  return kind_[i] == kLatin1 ? bytes_.data() + i * kWidth : nullptr;
}

// The kind changes before the caller writes, so until then the entry reads as the slot's old
// bytes.
char* ScenarioTexts::WriteLatin1(size_t i) {
  if (kind_[i] == kOther) other_.remove(i);
  kind_[i] = kLatin1;
  return bytes_.data() + i * kWidth;
}

void ScenarioTexts::Move(size_t from, size_t to) {
  // Without this, a move onto itself would end by emptying the entry.
  if (from == to) return;
  if (kind_[to] == kOther) other_.remove(to);
  kind_[to] = kind_[from];
  if (kind_[from] == kLatin1) std::memcpy(bytes_.data() + to * kWidth, bytes_.data() + from * kWidth, kWidth);
  if (kind_[from] == kOther) other_.insert(to, other_.take(from));
  kind_[from] = kEmpty;
}

std::vector<QString> ScenarioTexts::ToVector() const {
  std::vector<QString> list(size());
  for (size_t i = 0; i < size(); ++i) list[i] = (*this)[i];
  return list;
}

bool ScenarioTexts::operator==(const ScenarioTexts& other) const {
  if (size() != other.size()) return false;
  for (size_t i = 0; i < size(); ++i) {
    // Kind follows from the text alone, so different kinds mean different texts; slot bytes left
    // under other kinds are not compared.
    if (kind_[i] != other.kind_[i]) return false;
    if (kind_[i] == kLatin1 && std::memcmp(Latin1(i), other.Latin1(i), kWidth) != 0) return false;
    if (kind_[i] == kOther && other_.value(i) != other.other_.value(i)) return false;
  }
  return true;
}

}  // namespace scoring
