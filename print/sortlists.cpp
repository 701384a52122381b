/*
 * Builds the sort lists a pool offers and converts between the stored index of a choice and its
 * position in such a list. Stored indexes are fixed, while a list leaves out unplayed rounds,
 * bracket fields or confidence points that do not apply. The conversions do not search the list
 * but repeat its gaps as arithmetic, so a change to the entries offered has to be matched there.
 */
#include "print/sortlists.h"

#include "core/feedback.h"
#include "core/text.h"
#include "scoring/baseline.h"

namespace print {
namespace {

bool IsBracketPool(const pool::State& pool) { return pool.Setup.BracketOrHeadToHead() == QLatin1String("B"); }
bool Confidence(const pool::State& pool) { return pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y"); }

// The round entries a bracket's sort list lacks: one per round it does not play. A size
// that is none of the six has no round entries at all, so it lacks all six (counting it
// as a full bracket would store a round's index for the entries that follow).
int MissingRoundEntries(int size) {
  switch (size) {
    case 64: return 0;
    case 32: return 1;
    case 16: return 2;
    case 8: return 3;
    case 4: return 4;
    case 2: return 5;
    default: return 6;
  }
}

// Twice the rounds a bracket lacks in the summary sort list; 0 for a size that is none of the six.
int MissingSummaryEntries(int size) {
  switch (size) {
    case 32: return 2;
    case 16: return 4;
    case 8: return 6;
    case 4: return 8;
    case 2: return 10;
    default: return 0;
  }
}

QString RoundName(const pool::State& pool, int round) {
  return core::TrimRight(pool.Setup.Text(QStringLiteral("Round%1_Name").arg(round)));
}

// Returns 0, the "None" entry, so that the conversions can return its result directly.
int InvalidConversion() {
  core::ShowError(QStringLiteral("An invalid sort list conversion has occurred."));
  return 0;
}

// A head-to-head list lacks entries 4 and 7 to 12, so 13 moves up to position 6. Without
// confidence scoring 16 and 20 are missing too: 17 becomes 9 and 21 becomes 12.
int HeadToHeadIn(int index, bool confidence) {
  if (index >= 0 && index <= 3) return index;
  // Bracket-only choices have no place in this list and become "None" without a message.
  if (index == 4 || (index >= 7 && index <= 12)) return 0;
  if (index == 5 || index == 6) return index - 1;
  if (index >= 13 && index <= 26) {
    if (confidence) return index - 7;
    if (index >= 17 && index <= 19) return index - 8;
    if (index <= 16 || index == 20) return index - 7;
    return index - 9;
  }
  return InvalidConversion();
}

// Reverses HeadToHeadIn for the entries offered: position 6 gives 13 and, without confidence
// scoring, 9 gives 17 and 12 gives 21.
int HeadToHeadOut(int position, bool confidence) {
  if (position >= 0 && position <= 3) return position;
  if (position == 4 || position == 5) return position + 1;
  if (confidence) return position >= 6 && position <= 19 ? position + 7 : InvalidConversion();
  if (position >= 6 && position <= 8) return position + 7;
  if (position >= 9 && position <= 11) return position + 8;
  if (position >= 12) return position + 9;
  return InvalidConversion();
}

}  // namespace

// Entries must be added in ascending index order, because the conversions take an entry's place in
// this vector as its position.
std::vector<SortEntry> OfferedSortEntries(const pool::State& pool) {
  const pool::SetupRecord& s = pool.Setup;
  const bool bracket = IsBracketPool(pool);
  const bool confidence = Confidence(pool);
  const int size = s.NumberOfTeams();
  const QString champion = core::TrimRight(s.Text(u"Champion_Name"));
  std::vector<SortEntry> list;
  const auto add = [&list](int index, const QString& text) { list.push_back({index, text}); };
  add(0, QStringLiteral("None"));
  add(1, s.Text(u"PlayerIDLAB").trimmed());
  add(2, QStringLiteral("Total Points"));
  add(3, QStringLiteral("Possible Points"));
  if (bracket) add(4, QStringLiteral("Predicted ") + champion);
  add(5, QStringLiteral("Pick Percentage"));
  add(6, QStringLiteral("Tie Breaker Points"));
  if (bracket && MissingRoundEntries(size) < 6) {
    // Round k's entry is offered while the bracket plays round k.
    for (int round = 1 + MissingRoundEntries(size); round <= 5; ++round) {
      add(6 + round, RoundName(pool, round) + QStringLiteral(" picks"));
    }
    add(12, QStringLiteral("Picked ") + champion + QLatin1Char('?'));
  }
  add(13, QStringLiteral("Standard Points"));
  add(14, QStringLiteral("Seed Points"));
  add(15, QStringLiteral("Underdog Points"));
  if (confidence) add(16, QStringLiteral("Confidence Points"));
  add(17, QStringLiteral("Possible Standard"));
  add(18, QStringLiteral("Possible Seed"));
  add(19, QStringLiteral("Possible Underdog"));
  if (confidence) add(20, QStringLiteral("Possible Confidence Points"));
  for (int info = 1; info <= 5; ++info) add(20 + info, s.Text(QStringLiteral("PlayerInfo%1LAB").arg(info)).trimmed());
  // The highest index comes last, so leaving it out shifts no other entry.
  if (scoring::IsMoverLoserOn(pool, QStringLiteral("C"), false)) add(26, QStringLiteral("Mover/Loser"));
  return list;
}

bool SortEntryOffered(const pool::State& pool, int index) {
  for (const SortEntry& e : OfferedSortEntries(pool)) {
    if (e.Index == index) return true;
  }
  return false;
}

// For a bracket the gaps are taken out in two steps, rounds first and then the two confidence
// entries. With 16 teams and no confidence scoring, stored 17 becomes 15 and then 14; back,
// position 14 becomes 16 and then 17.
int ConvertSortListIndex(const pool::State& pool, int index, const QString& direction) {
  const bool in = direction == QLatin1String("I");
  if (!in && direction != QLatin1String("O")) return 0;
  const bool confidence = pool.Setup.Text(u"ConfidenceScoring") != QLatin1String("N");
  if (!IsBracketPool(pool)) return in ? HeadToHeadIn(index, confidence) : HeadToHeadOut(index, confidence);
  const int m = MissingRoundEntries(pool.Setup.NumberOfTeams());
  if (in) {
    int position = m > 0 && index >= 7 + m ? index - m : index;
    if (!confidence) {
      // Tests the stored index, not the position already reduced: 17 to 19 lie behind one missing
      // confidence entry, those above 20 behind two.
      if (index >= 17 && index <= 19) position -= 1;
      else if (index > 20) position -= 2;
    }
    return position;
  }
  int stored = m > 0 && index >= 7 ? index + m : index;
  if (!confidence) {
    // Here the rounds are already added back but the confidence gaps are not, so the limits are
    // lower: 16 to 18 stand for 17 to 19, and 19 for 21.
    if (stored >= 16 && stored <= 18) stored += 1;
    else if (stored >= 19) stored += 2;
  }
  return stored;
}

int ConvertSortListIndex(int index, const QString& direction) {
  return ConvertSortListIndex(pool::state(), index, direction);
}

QStringList SummarySortEntries(const pool::State& pool) {
  QStringList list = {QStringLiteral("None"), QStringLiteral("Team Name (Ascending)"),
                      QStringLiteral("Team Name (Descending)")};
  if (!IsBracketPool(pool)) return list;
  // Each round has two entries, hence the half. With 16 teams, 4 / 2 + 1 starts at round 3; an
  // unknown size starts at round 1 and lists all six.
  const int first = 1 + MissingSummaryEntries(pool.Setup.NumberOfTeams()) / 2;
  for (int round = first; round <= 6; ++round) {
    list << RoundName(pool, round) + QStringLiteral(" (Ascending)") << RoundName(pool, round) + QStringLiteral(" (Descending)");
  }
  return list;
}

// The first three entries are the same in all pools, so only later ones shift. With 16 teams
// stored 7, round 3 ascending, is position 3, and "O" turns 3 back into 7. A head-to-head index
// passes unchanged in any direction.
int MapSortFieldIndex(const pool::State& pool, int index, const QString& direction) {
  if (!IsBracketPool(pool)) return index;
  const int d = MissingSummaryEntries(pool.Setup.NumberOfTeams());
  if (direction == QLatin1String("I")) return d > 0 && index >= 3 + d ? index - d : index;
  if (direction == QLatin1String("O")) return d > 0 && index >= 3 ? index + d : index;
  return 0;
}

int MapSortFieldIndex(int index, const QString& direction) { return MapSortFieldIndex(pool::state(), index, direction); }

// Expects the stored value, not a list position. From 3 on, odd values are ascending and even ones
// descending: 7 is round 3 ascending and 14 is round 6 descending.
QString SummarySortCaption(const pool::State& pool, int sort, const QString& current) {
  if (sort == 0) return QStringLiteral("Unsorted");
  if (sort == 1) return QStringLiteral("Sorted by Team Name (Ascending)");
  if (sort == 2) return QStringLiteral("Sorted by Team Name (Descending)");
  if (sort < 3 || sort > 14) return current;
  const int round = (sort - 3) / 2 + 1;
  const bool ascending = (sort - 3) % 2 == 0;
  return QStringLiteral("Sorted by ") + RoundName(pool, round) +
         (ascending ? QStringLiteral(" (Ascending)") : QStringLiteral(" (Descending)"));
}

}  // namespace print
