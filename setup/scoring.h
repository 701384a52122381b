#pragma once
// The rules behind the scoring and tie-breaker options that need no window: the seed
// methods, the tie-game codes, the points presets, the working copies of the underdog
// criteria and seed factors, the breaker lists with their codes and the rules between the
// three breakers. The options dialog and the set-up wizard share them.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pool {
class SetupRecord;
}

namespace setup {

// ---- Scoring ----

// The twelve seed methods; SeedScoringType stores the position.
const QStringList& SeedMethodNames();
// Methods 3, 4, 8 and 9 weigh seeds by the standard points per round.
bool SeedMethodUsesRoundPoints(int method);
// Methods 5 and up use the seed factors.
inline bool SeedMethodUsesFactors(int method) { return method >= 5; }

// Points are stored in 16-bit members: only a whole number that fits passes.
std::optional<qint16> PointsValue(const QString& text);
// The value a points box stands for: its number, 0 when it holds none.
inline int PointsOrZero(const QString& text) { return PointsValue(text).value_or(0); }

// "Score Ties As": "Win", "Loss" in a survivor pool, else "Push", "Win", "Loss".
QStringList TieGameEntries(bool survivor);
int TieGamePosition(const QString& tieGameAction, bool survivor);
QString TieGameCode(int position, bool survivor);

// The round (1..6) that row 1..6 of the per-round boxes stands for; 0 for a row the bracket
// does not use or an offset that is not a whole number 0..5.
int RowRound(int row, int roundOffset);

// The points presets of the Scoring Scenarios window.
enum class ScoringPreset { Standard, MostGames, LateRound, EarlyRound, MostTeams };
// Rows 1..6 of a preset for a bracket that lacks roundOffset rounds; nothing when the preset
// leaves the rows as they are.
std::optional<std::array<int, 6>> PresetPoints(ScoringPreset preset, int roundOffset);
// A 2-team pool offers only Standard, MostGames and Current.
inline bool OffersRoundPresets(int numberOfTeams) { return numberOfTeams != 2; }

// ---- The working underdog criteria and seed factors ----

// Copies the members into the working values (setup::state()).
void BackupUnderdogCriteria(const pool::SetupRecord& setup);
void BackupSeedFactors(const pool::SetupRecord& setup);
// Copies the working values into the members; true when any of them differed.
bool CommitUnderdogCriteria(pool::SetupRecord& setup);
bool CommitSeedFactors(pool::SetupRecord& setup);
// The working values of the Defaults button: all seeds, minimum seed 1, every round, and
// every factor 0.
void DefaultUnderdogCriteria();
void DefaultSeedFactors();

// A factor is a whole number 0..99; the message when the text is none.
QString FactorProblem(const QString& text);
// The minimum underdog seed: a number of at least 1; the message when it is not.
QString MinSeedProblem(const QString& text);

// ---- Tie breakers ----

inline constexpr int kPickPercentageCode = 8;
inline constexpr int kTotalPointsCode = 1;

// The names the breaker entries take: the champion's and rounds 2..6 (at index round - 2).
struct BreakerNames {
  QString Champion;
  std::array<QString, 5> Rounds;
};
BreakerNames PoolBreakerNames(const pool::SetupRecord& setup);

struct BreakerEntry {
  QString Text;
  int Code = 0;
};
// A breaker list in order: "None", "Total Pts in Tie Breaker Game", for a bracket the entries
// its size offers (codes 2 .. 7 - roundOffset), and "Pick Percentage".
std::vector<BreakerEntry> BreakerList(bool headToHead, int roundOffset, const BreakerNames& names);
// True when the pool's list offers the code.
bool BreakerCodeOffered(int code, bool headToHead, int roundOffset);
// The list position of a stored code; a code the list does not offer is reported ("An
// invalid tie breaker conversion has occurred.") and shows as "None".
int BreakerPosition(int code, bool headToHead, int roundOffset);
// The code of a list position.
int BreakerCode(int position, bool headToHead, int roundOffset);

// What the rules between the breakers make of a choice.
struct BreakerRuling {
  enum Outcome { Accept, BackToLast, SetNone } Then = Accept;
  QString Message;
};
// breaker 1..3 was set; positions holds the three lists' positions with the new choice
// (-1 for a list without a choice, which counts as specified; 0 is "None").
BreakerRuling RuleOnBreaker(int breaker, const std::array<int, 3>& positions);

const QStringList& BreakTiesTypeEntries();
const QStringList& IfUnknownEntries();

// The tie-breaker label as stored: right-trimmed and cut to its 15 characters.
inline constexpr int kTieBreakerLabelWidth = 15;
QString StoredTieBreakerLabel(const QString& text);

}  // namespace setup
