/*
 * Brings the pairings record of an older pool file up to the current form, in steps chosen by the
 * input version. ConvertPairingsRecord works on the records in the shared state: counts first,
 * then added members and seeds, then the move of a smaller bracket, and last the spreads. The
 * bracket helpers change results and default picks together. The setup record must already be
 * converted, since its team count is read here.
 */
#include "upgrade/pairings.h"

#include <utility>
#include <vector>

#include "bracket/collapse.h"
#include "bracket/geometry.h"
#include "core/numbers.h"
#include "upgrade/layouts.h"

namespace upgrade {

namespace {

constexpr int kStandardSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

// Each 2-character count of the old layout into the number of the same name.
void ConvertCounts(const QByteArray& stored, pool::PairingsRecord& pairings) {
  // The pairs of members, found once: the two layouts never change.
  static const std::vector<std::pair<const pool::Field*, const pool::Field*>> kCounts = [] {
    std::vector<std::pair<const pool::Field*, const pool::Field*>> counts;
    for (const pool::Field& f : OldPairingsLayout().Fields()) {
      if (f.Kind != pool::FieldKind::Text || f.Length != 2) continue;
      const pool::Field* current = pool::PairingsLayout().FindLatin1(f.Name);
      if (current && current->Kind == pool::FieldKind::Integer) counts.emplace_back(&f, current);
    }
    return counts;
  }();
  pool::Record old(OldPairingsLayout());
  old.SetImage(stored);
  // The record came in through the current layout, so these members hold text bytes read as
  // numbers until this overwrites them from the old view of the same bytes.
  for (const auto& [f, current] : kCounts) pairings.SetIntOf(*current, FormatWLTToInt(old.TextOf(*f)));
}

void SetResultAndDefault(int game, int code, pool::State& records) {
  records.Pairings.SetWinner(game, code);
  records.Setup.SetDefaultPick(game, code);
}

}  // namespace

int FormatWLTToInt(const QString& text) { return core::ParseIntOrMinusOne(text); }

QString FormatWLTToStr(int count) { return count < 0 ? QString() : QString::number(count); }

int AlignPickPosition(int code, int teams) { return bracket::TopPositionForBracketSize(code, teams); }

std::pair<int, int> AlignedGames(int teams) {
  switch (teams) {
    case 32:
      return {33, 60};
    case 16:
      return {49, 60};
    case 8:
      return {57, 60};
    default:
      return {0, -1};
  }
}

void SyncUpWinners(int teams, pool::State& records) {
  // Per round skipped: its games, and the step between the positions its winners hold.
  static constexpr struct {
    int AtMost, First, Last, PerRegion, Step;
  } kRounds[] = {{32, 1, 32, 8, 2}, {16, 33, 48, 4, 4}, {8, 49, 56, 2, 8}, {4, 57, 60, 1, 0}};
  for (const auto& round : kRounds) {
    if (teams > round.AtMost) continue;
    for (int game = round.First; game <= round.Last; ++game) {
      // Gives the top slot of each group: in games 1 to 32 the codes run 0, 2, 4 up to 14 and
      // start again at game 9; in games 49 to 56 they alternate between 0 and 8.
      SetResultAndDefault(game, round.Step * ((game - round.First) % round.PerRegion), records);
    }
  }
  if (teams <= 2) {
    SetResultAndDefault(61, 0, records);
    SetResultAndDefault(62, 0, records);
  }
  records.Setup.SetDefaultPick(63, records.Pairings.Winner(63));
}

void SyncUpPicks(int teams, pool::State& records) {
  const auto [first, last] = AlignedGames(teams);
  // For 4 or 2 teams the range is empty, 0 to -1, because SyncUpWinners decides all the regional
  // games of those sizes.
  for (int game = first; game <= last; ++game) {
    records.Pairings.SetWinner(game, AlignPickPosition(records.Pairings.Winner(game), teams));
    records.Setup.SetDefaultPick(game, AlignPickPosition(records.Setup.DefaultPick(game), teams));
  }
}

void ConvertPairingsRecord(State& s, const QByteArray& stored) {
  const int version = s.InputVersion;
  pool::PairingsRecord& pairings = s.Records.Pairings;
  if (version <= 7) ConvertCounts(stored, pairings);
  if (version <= 4) {
    for (int game = 1; game <= pool::kGames; ++game) pairings.SetGameScores(game, QString(), QString());
  }
  if (version <= 5) {
    for (const char* name : {"Team64", "Team64ShortName", "Team65", "Team65ShortName"}) {
      pairings.SetText(QString::fromLatin1(name), QString());
    }
    pairings.SetInt(u"Team6465Winner", 0);
  }
  if (version <= 6) {
    // The sixteen seeds repeat for each region: slot 2 gets 16, slot 17 gets 1 again.
    for (int slot = 1; slot <= pool::kSlots; ++slot) pairings.SetTeamSeed(slot, kStandardSeeds[(slot - 1) % 16]);
    const int teams = s.Records.Setup.NumberOfTeams();
    if (teams != 64) {
      bracket::CollapseBracket(teams, pairings);
      // The two helpers touch separate games: with 16 teams the first sets games 1 to 48 and the
      // second aligns games 49 to 60.
      SyncUpWinners(teams, s.Records);
      SyncUpPicks(teams, s.Records);
    }
  }
  if (version <= 8) {
    for (int i = 1; i <= 64; ++i) pairings.SetSpread(i, 0.0);
    // Copies the results, so it has to follow the bracket move above; earlier it would keep the
    // old position codes.
    for (int game = 1; game <= pool::kGames; ++game) pairings.SetWinnerSpread(game, pairings.Winner(game));
  }
}

}  // namespace upgrade
