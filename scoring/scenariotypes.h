#pragma once
// The rows of the tables that the scenario engine, the tournament scenarios and the
// player report list leave for the reports (held in scoring::State).
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <iterator>

namespace scoring {

inline const QString kPlayedBefore = QStringLiteral("X-PLAYED-X");

// N texts, read as an array of N, that hold only those up to the last one written: a
// best-finish row has forty of them and most stay empty, which at 9,999 rows took 10 MB.
// A text not held reads empty; copies share the held ones until one of them writes.
template <size_t N>
class RootForTexts {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = const QString*;
    using reference = const QString&;
    const_iterator() = default;
    const_iterator(const RootForTexts* texts, size_t k) : texts_(texts), k_(k) {}
    const QString& operator*() const { return (*texts_)[k_]; }
    const QString* operator->() const { return &(*texts_)[k_]; }
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++k_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return k_ == other.k_; }

   private:
    const RootForTexts* texts_ = nullptr;
    size_t k_ = 0;
  };

  static constexpr size_t size() { return N; }
  const QString& operator[](size_t k) const {
    return k < static_cast<size_t>(held_.size()) ? held_[static_cast<qsizetype>(k)] : Empty();
  }
  QString& operator[](size_t k) {
    if (static_cast<size_t>(held_.size()) <= k) {
      held_.reserve(static_cast<qsizetype>(k) + 1);  // no spare room, as thousands of rows hold some
      held_.resize(static_cast<qsizetype>(k) + 1);
    }
    return held_[static_cast<qsizetype>(k)];
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, N}; }
  // Every text emptied.
  void clear() { held_.clear(); }

 private:
  static const QString& Empty() {
    static const QString empty;
    return empty;
  }
  QList<QString> held_;
};

// One player's best and worst finish over the scenarios still possible, and the teams to
// root for. Place texts are those of the standings (" 3t   ").
struct BestFinishRow {
  QString BestPlace;
  QString WorstPlace;
  int BestPlaceNumber = 0;   // 0 until a scenario was seen
  int WorstPlaceNumber = 0;  // place number plus the tie spread
  bool BestPlaceTied = false;
  bool WorstPlaceTied = false;
  qint32 BestPoints = 0;
  qint32 WorstPoints = 0;
  QString CurrentPlace;
  qint32 CurrentPoints = 0;
  // Further scenarios with the best place (same number and tie state) since it last improved.
  qint32 BestScenarioExtra = 0;
  // Bracket pools: champion and runner-up of the recorded best scenarios 0..7, the losers
  // of the semifinals [1..2] and of the regional finals [1..4].
  RootForTexts<8> RootForChampion;
  RootForTexts<8> RootForRunnerUp;
  RootForTexts<3> RootForSemifinalLoser;
  RootForTexts<5> RootForRegionLoser;
  // Head-to-head pools: the winners of the round's open games in recorded scenario k.
  RootForTexts<8> RootForGames;
  // The tie-breaker total a recorded scenario needs ("120", "120-135", "141-+").
  RootForTexts<8> RootForTieBreak;
};

// One row of a player-based report's list.
struct PlayerReportRow {
  QString Name;
  std::array<QString, 6> Info;  // [1..5]
  QString Route;
  int SurvivorOutPeriod = 0;
  int SurvivorMisses = 0;
  int PlayerNumber = 0;
};

}  // namespace scoring
