/*
 * Supplies the lists, checks and conversions behind the scoring and tie-breaker options. Underdog
 * criteria and seed factors are edited as working copies in the shared setup state: a backup call
 * loads them from the pool record, the defaults change only the copies, and a commit call writes
 * them back and reports whether anything differed. Tie-breaker choices move between stored codes
 * and list positions through ConvertTieBreakerCode, so BreakerList, BreakerCodeOffered and that
 * conversion must agree on which entries a pool has.
 */
#include "setup/scoring.h"

#include <limits>

#include "core/feedback.h"
#include "core/text.h"
#include "pool/records.h"
#include "setup/pooltype.h"
#include "setup/state.h"

namespace setup {

// ---- Scoring ----

const QStringList& SeedMethodNames() {
  // The order is part of the stored data, and SeedMethodUsesRoundPoints and SeedMethodUsesFactors
  // test these positions by number. Inserting or moving an entry changes the meaning of saved
  // pools and breaks both tests.
  static const QStringList kNames = {
      QStringLiteral("Seed#"),
      QStringLiteral("Seed# x Round#"),
      QStringLiteral("Seed# + Round#"),
      QStringLiteral("Seed# x Pts/Round"),
      QStringLiteral("Seed# + Pts/Round"),
      QStringLiteral("Seed Factor"),
      QStringLiteral("Seed Factor x Round#"),
      QStringLiteral("Seed Factor + Round#"),
      QStringLiteral("Seed Factor x Pts/Round"),
      QStringLiteral("Seed Factor + Pts/Round"),
      QStringLiteral("Seed# x Seed Factor"),
      QStringLiteral("Seed# + Seed Factor"),
  };
  return kNames;
}

bool SeedMethodUsesRoundPoints(int method) { return method == 3 || method == 4 || method == 8 || method == 9; }

// Surrounding blanks are ignored, while empty text and fractions such as "1.5" give nothing.
// Negative numbers pass.
std::optional<qint16> PointsValue(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  // The range test must come before the cast: 40000 parses as an int but would turn into -25536 in
  // 16 bits.
  if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) return {};
  return static_cast<qint16>(value);
}

QStringList TieGameEntries(bool survivor) {
  if (survivor) return {QStringLiteral("Win"), QStringLiteral("Loss")};
  return {QStringLiteral("Push"), QStringLiteral("Win"), QStringLiteral("Loss")};
}

// Positions must match the order of TieGameEntries. An unrecognized action falls to position 0, so
// a "P" kept from another pool kind shows as "Win" in a survivor pool.
int TieGamePosition(const QString& tieGameAction, bool survivor) {
  if (survivor) return tieGameAction == QLatin1String("L") ? 1 : 0;
  if (tieGameAction == QLatin1String("L")) return 2;
  return tieGameAction == QLatin1String("W") ? 1 : 0;
}

// The inverse of TieGamePosition for the listed codes. A position outside the list, such as -1 for
// no selection, gives an empty string instead of reading past the array.
QString TieGameCode(int position, bool survivor) {
  static const char* const kSurvivor[] = {"W", "L"};
  static const char* const kOther[] = {"P", "W", "L"};
  if (survivor) return position >= 0 && position < 2 ? QLatin1String(kSurvivor[position]) : QString();
  return position >= 0 && position < 3 ? QLatin1String(kOther[position]) : QString();
}

// A 16-team bracket has roundOffset 2, so row 1 is round 3, row 4 is round 6, and rows 5 and 6
// give 0.
int RowRound(int row, int roundOffset) {
  if (roundOffset < 0 || roundOffset > 5 || row < 1 || row > 6 - roundOffset) return 0;
  return row + roundOffset;
}

// Values are placed by row, not by round, so a smaller bracket also starts with the first value in
// its first row. Standard, MostGames and LateRound fill all six rows whatever the offset,
// including rows the bracket does not use.
std::optional<std::array<int, 6>> PresetPoints(ScoringPreset preset, int roundOffset) {
  switch (preset) {
    case ScoringPreset::Standard: return std::array<int, 6>{1, 2, 4, 8, 16, 32};
    case ScoringPreset::MostGames: return std::array<int, 6>{1, 1, 1, 1, 1, 1};
    case ScoringPreset::LateRound: return std::array<int, 6>{1, 2, 3, 4, 5, 6};
    case ScoringPreset::EarlyRound: {
      if (roundOffset < 0 || roundOffset > 4) return {};
      std::array<int, 6> rows{};
      // Counts down to 1 in the row of the final: offset 0 gives 6, 5, 4, 3, 2, 1 and offset 2
      // gives 4, 3, 2, 1, 0, 0.
      for (int n = 0; n < 6 - roundOffset; ++n) rows[n] = 6 - roundOffset - n;
      return rows;
    }
    case ScoringPreset::MostTeams: {
      // One point for picking the teams that reach the final: the row of round 5.
      std::array<int, 6> rows{};
      // With offset 2, index 2 is row 3, which stands for round 5. A 2-team bracket has no round 5
      // and gets six zeros, unlike EarlyRound, which returns nothing for it.
      if (roundOffset >= 0 && roundOffset <= 4) rows[4 - roundOffset] = 1;
      return rows;
    }
  }
  return {};
}

// ---- The working underdog criteria and seed factors ----

namespace {

QString RoundFlagMember(int round) { return QStringLiteral("UnderdogR%1").arg(round); }

}  // namespace

// Must run before the working values are edited or committed, since a commit writes whatever the
// shared state holds at that moment.
void BackupUnderdogCriteria(const pool::SetupRecord& setup) {
  State& w = state();
  w.WorkMinSeed = setup.Int(u"MinSeed");
  w.WorkUnderdogSeedCriteria = setup.Text(u"UnderdogSeedCriteria");
  for (int r = 1; r <= 6; ++r) w.WorkUnderdogR[static_cast<size_t>(r - 1)] = setup.Text(RoundFlagMember(r));
}

bool CommitUnderdogCriteria(pool::SetupRecord& setup) {
  const State& w = state();
  bool changed = false;
  const auto commitText = [&](const QString& member, const QString& value) {
    // The comparison has to come before the write, or no difference would ever be found. The flag
    // is only set, never reset, so one changed member is enough.
    if (setup.Text(member) != value) changed = true;
    setup.SetText(member, value);
  };
  commitText(QStringLiteral("UnderdogSeedCriteria"), w.WorkUnderdogSeedCriteria);
  if (setup.Int(u"MinSeed") != w.WorkMinSeed) changed = true;
  setup.SetInt(u"MinSeed", w.WorkMinSeed);
  for (int r = 1; r <= 6; ++r) commitText(RoundFlagMember(r), w.WorkUnderdogR[static_cast<size_t>(r - 1)]);
  return changed;
}

void BackupSeedFactors(const pool::SetupRecord& setup) {
  // Seeds count from 1 in the record and from 0 in the working array, so seed 99 sits at index 98.
  // CommitSeedFactors uses the same shift.
  for (int seed = 1; seed <= 99; ++seed) state().WorkSeedFactor[static_cast<size_t>(seed - 1)] = setup.Int(u"SeedFactor", seed);
}

bool CommitSeedFactors(pool::SetupRecord& setup) {
  bool changed = false;
  for (int seed = 1; seed <= 99; ++seed) {
    const int value = state().WorkSeedFactor[static_cast<size_t>(seed - 1)];
    if (setup.Int(u"SeedFactor", seed) != value) changed = true;
    setup.SetInt(u"SeedFactor", value, seed);
  }
  return changed;
}

// Touches only the working copy, so the pool keeps its criteria until CommitUnderdogCriteria runs.
void DefaultUnderdogCriteria() {
  State& w = state();
  w.WorkMinSeed = 1;
  w.WorkUnderdogSeedCriteria = QStringLiteral("A");
  w.WorkUnderdogR.fill(QStringLiteral("Y"));
}

void DefaultSeedFactors() { state().WorkSeedFactor.fill(0); }

// An empty result means the text is accepted. The limits themselves, 0 and 99, pass, and blank
// text is reported as not numeric.
QString FactorProblem(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return QStringLiteral("Factor must be numeric.");
  if (value < 0) return QStringLiteral("Factor cannot be negative.");
  if (value > 99) return QStringLiteral("Factor cannot be greater than 99.");
  return {};
}

QString MinSeedProblem(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return QStringLiteral("Minimum Underdog Seed must be numeric.");
  if (value < 1) return QStringLiteral("Minimum Underdog Seed must be greater than 0.");
  return {};
}

// ---- Tie breakers ----

BreakerNames PoolBreakerNames(const pool::SetupRecord& setup) {
  BreakerNames names;
  names.Champion = setup.Text(u"Champion_Name");
  // Round 1 is left out because no breaker entry uses it. Round r goes to index r - 2, which
  // BreakerList relies on.
  for (int r = 2; r <= 6; ++r) names.Rounds[static_cast<size_t>(r - 2)] = setup.Text(QStringLiteral("Round%1_Name").arg(r));
  return names;
}

// The order of the entries defines the positions that ConvertTieBreakerCode computes, so an entry
// added here needs a matching change there and in BreakerCodeOffered.
std::vector<BreakerEntry> BreakerList(bool headToHead, int roundOffset, const BreakerNames& names) {
  std::vector<BreakerEntry> list = {{QStringLiteral("None"), 0},
                                    {QStringLiteral("Total Pts in Tie Breaker Game"), kTotalPointsCode}};
  if (!headToHead) {
    list.push_back({QStringLiteral("Picked ") + core::TrimRight(names.Champion), 2});
    // Code 3 names the final, code 7 round 2: every round after the bracket's first.
    for (int code = 3; code <= 7 - roundOffset; ++code) {
      // Code and round add up to 9, so code 5 reads index 2, which is round 4. A 16-team bracket
      // stops there, as its first round is round 3, and a 2-team bracket skips the loop entirely.
      const QString& round = names.Rounds[static_cast<size_t>(7 - code)];
      list.push_back({QStringLiteral("Most Teams in ") + (code == 3 ? core::TrimRight(round) : round), code});
    }
  }
  list.push_back({QStringLiteral("Pick Percentage"), kPickPercentageCode});
  return list;
}

bool BreakerCodeOffered(int code, bool headToHead, int roundOffset) {
  if (code == 0 || code == kTotalPointsCode || code == kPickPercentageCode) return true;
  // With roundOffset 2 the upper limit is 5, so codes 6 and 7 are refused although a 64-team
  // bracket accepts them.
  return !headToHead && code >= 2 && code <= 7 - roundOffset;
}

int BreakerPosition(int code, bool headToHead, int roundOffset) {
  // Checked before converting because the conversion does not catch every stale code. A
  // head-to-head pool holding code 2 would get position 8, although its list has only positions 0
  // to 2.
  if (!BreakerCodeOffered(code, headToHead, roundOffset)) {
    core::ShowError(QStringLiteral("An invalid tie breaker conversion has occurred."));
    return 0;
  }
  return ConvertTieBreakerCode(code, QStringLiteral("I"), headToHead, roundOffset);
}

int BreakerCode(int position, bool headToHead, int roundOffset) {
  // A list without a selection gives code 0, the same as "None". Without this test a head-to-head
  // pool would report -1 as an invalid conversion.
  if (position < 0) return 0;
  return ConvertTieBreakerCode(position, QStringLiteral("O"), headToHead, roundOffset);
}

// Checks run in a fixed order: removal, then duplicates, then gaps. With positions {3, 0, 3} and
// breaker 3, the duplicate is reported and the choice goes back to its last value, although
// breaker 2 is missing too.
BreakerRuling RuleOnBreaker(int breaker, const std::array<int, 3>& positions) {
  const auto message = [](int a, int b, const char* what) {
    return QStringLiteral("Tie Breaker #%1 ").arg(a) + QLatin1String(what) + QStringLiteral("%1.").arg(b);
  };
  const auto must = [](int a, int b) {
    return QStringLiteral("You must specify a Tie Breaker #%1 before adding a Tie Breaker #%2.").arg(a).arg(b);
  };
  const int self = positions[static_cast<size_t>(breaker - 1)];
  if (self == 0) {
    // Since breaker counts from 1, index breaker is the following breaker. Testing for 3 first
    // keeps that index inside the array.
    if (breaker == 3 || positions[static_cast<size_t>(breaker)] == 0) return {};
    return {BreakerRuling::BackToLast,
            QStringLiteral("Tie Breaker #%1 cannot be removed because a Tie Breaker #%2 is specified.")
                .arg(breaker)
                .arg(breaker + 1)};
  }
  for (int other = 1; other <= 3; ++other) {
    if (other != breaker && positions[static_cast<size_t>(other - 1)] == self) {
      return {BreakerRuling::BackToLast, message(breaker, other, "cannot be the same as Tie Breaker #")};
    }
  }
  // Names the lowest missing breaker: for positions {0, 0, 4} and breaker 3 the message asks for
  // #1. Breaker 1 has none before it and is accepted.
  for (int before = 1; before < breaker; ++before) {
    if (positions[static_cast<size_t>(before - 1)] == 0) return {BreakerRuling::SetNone, must(before, breaker)};
  }
  return {};
}

const QStringList& BreakTiesTypeEntries() {
  static const QStringList kEntries = {QStringLiteral("At End Of Tournament Only"),
                                       QStringLiteral("During Tournament")};
  return kEntries;
}

const QStringList& IfUnknownEntries() {
  static const QStringList kEntries = {QStringLiteral("Stop At First Unknown"), QStringLiteral("Don't Break Anything"),
                                       QStringLiteral("Break Whatever Possible")};
  return kEntries;
}

// Trailing blanks go before the cut, so a blank that happens to be the 15th character of a longer
// label stays in the result.
QString StoredTieBreakerLabel(const QString& text) { return core::TrimRight(text).left(kTieBreakerLabelWidth); }

}  // namespace setup
