#include "scoring/rules.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/seedtables.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace scoring {
namespace {

QChar Flag(const pool::Record& record, const char16_t* name) {
  const QString text = record.Text(name).trimmed();
  return text.isEmpty() ? QLatin1Char(' ') : text.at(0).toUpper();
}

bool Yes(const pool::Record& record, const char16_t* name) { return Flag(record, name) == QLatin1Char('Y'); }

// Elements 1..99 of an array member as Int(name, index) reads them, the member found once.
void ReadElements(const pool::Record& record, const char16_t* name, std::array<int, 100>& into) {
  const pool::Field* field = record.Find(name);
  for (int index = 1; index <= 99; ++index) {
    const int element = field && field->IsArray() ? index - field->ArrayBase : 0;
    const bool inside = field && element >= 0 && element < field->Count;
    into[static_cast<size_t>(index)] = inside ? record.IntOf(*field, element) : 0;
  }
}

int TieCodeIn(int game, int code) {
  return game >= 61 && code == bracket::GAME_TIE ? bracket::FINAL_FOUR_TIE : code;
}

void ReadResult(PoolRules& r, const pool::PairingsRecord& p, int game) {
  const int judged = bracket::JudgedResult(p.Winner(game), p.WinnerSpread(game), r.UsePointSpreads);
  r.Results[game] = static_cast<qint16>(TieCodeIn(game, judged));
}

}  // namespace

int PoolRules::FirstColumn() const { return bracket::FirstRoundOfSize(NumberOfTeams); }

namespace {

// `names`: rules decoded from the same pairings record, whose team names are taken as they
// are (a scenario run's working copy differs from its pool in the setup alone).
PoolRules DecodeRecords(const pool::State& pool, const PoolRules* names) {
  const pool::SetupRecord& s = pool.Setup;
  const pool::PairingsRecord& p = pool.Pairings;
  PoolRules r;
  r.BracketPool = Flag(s, u"BracketOrHeadToHead") == QLatin1Char('B');
  r.NumberOfTeams = s.NumberOfTeams();
  r.NumberOfTeamsPlaying = s.NumberOfTeamsPlaying();
  r.UsePointSpreads = bracket::JudgedAgainstSpread(s);
  r.TieGameAction = Flag(s, u"TieGameAction");

  static const char16_t* const kRoundPoints[] = {u"First_Round_Points", u"Second_Round_Points",
                                                 u"Third_Round_Points", u"Fourth_Round_Points",
                                                 u"Fifth_Round_Points", u"Sixth_Round_Points"};
  static const char16_t* const kUnderdogPoints[] = {
      u"Underdog_First_Round_Points", u"Underdog_Second_Round_Points", u"Underdog_Third_Round_Points",
      u"Underdog_Fourth_Round_Points", u"Underdog_Fifth_Round_Points", u"Underdog_Sixth_Round_Points"};
  static const char16_t* const kSeedpliers[] = {u"Round1_Seedplier", u"Round2_Seedplier", u"Round3_Seedplier",
                                                u"Round4_Seedplier", u"Round5_Seedplier", u"Round6_Seedplier"};
  static const char16_t* const kUnderdogSwitches[] = {u"UnderdogR1", u"UnderdogR2", u"UnderdogR3",
                                                      u"UnderdogR4", u"UnderdogR5", u"UnderdogR6"};
  for (int k = 1; k <= 6; ++k) {
    r.RoundPoints[k] = s.Int(kRoundPoints[k - 1]);
    r.UnderdogRoundPoints[k] = s.Int(kUnderdogPoints[k - 1]);
    r.Seedplier[k] = s.Int(kSeedpliers[k - 1]);
    r.UnderdogRoundOff[k] = Flag(s, kUnderdogSwitches[k - 1]) == QLatin1Char('N');
  }
  r.StandardScoring = Yes(s, u"StandardScoring");
  r.SeedScoring = Yes(s, u"SeedScoring");
  r.SeedScoringType = s.Int(u"SeedScoringType");
  ReadElements(s, u"SeedFactor", r.SeedFactor);
  r.UnderdogScoring = Yes(s, u"UnderdogScoring");
  r.UnderdogScoringType = Flag(s, u"UnderdogScoringType");
  r.UnderdogSeedScoringType = Flag(s, u"UnderdogSeedScoringType");
  r.UnderdogSeedCriteria = Flag(s, u"UnderdogSeedCriteria");
  r.MinSeed = s.Int(u"MinSeed");
  r.ConfidenceScoring = Yes(s, u"ConfidenceScoring");

  r.UseTopPicks = s.Text(u"UseTopPicks").trimmed();
  r.UseTopPicksCount = s.Int(u"UseTopPicksCount");
  r.SeasonCounter = std::clamp(s.Int(u"SeasonCounter"), 0, pool::kPeriods);
  ReadElements(s, u"SeasonGamesPlayedSoFar", r.SeasonGamesPlayedSoFar);
  r.GamesPlayedSoFar = s.Int(u"GamesPlayedSoFar");

  r.BreakTies = s.Int(u"BreakTies");
  r.BreakTiesType = s.Int(u"BreakTiesType");
  r.BreakTiesIfBreakerUnknown = s.Int(u"BreakTiesIfBreakerUnknown");
  r.TieBreak = {0, s.Int(u"TieBreak1"), s.Int(u"TieBreak2"), s.Int(u"TieBreak3")};
  r.OverIsOut = Yes(s, u"OverIsOut");
  r.ChampionshipPoints = p.Int(u"Championship_Points");

  r.SurvivorPool = Yes(s, u"SurvivorPool");
  r.Survivor = bracket::SurvivorRules::Of(s);

  r.ContestID = s.Int(u"ContestID");
  r.TopPlayerCount = s.Int(u"TopPlayerCount");
  r.TopPlayerField = s.Int(u"TopPlayerField");
  r.ContestServerMode = Yes(s, u"ContestServer");

  for (int game = 1; game <= 63; ++game) ReadResult(r, p, game);
  r.SlotSeeds = bracket::SlotSeeds(p);
  if (names) {
    r.SlotNames = names->SlotNames;
    r.ShortNames = names->ShortNames;
  } else {
    for (int slot = 1; slot <= 64; ++slot) {
      r.SlotNames[slot] = core::TrimRight(p.SlotName(slot));
      r.ShortNames[slot - 1] = p.ShortName(slot).trimmed();
    }
  }
  // From the names just read: a bye name reads the same with its trailing blanks removed.
  r.ByeSlot = bracket::ByeSlots(r.NumberOfTeams, r.SlotNames);
  return r;
}

}  // namespace

namespace {

// The rules of the last two pools decoded, the latest first, by their records' bytes.
struct Decoded {
  QByteArray Setup, Pairings;
  std::optional<PoolRules> Rules;
};
std::array<Decoded, 2>& Recent() {
  thread_local std::array<Decoded, 2> recent;
  return recent;
}

}  // namespace

PoolRules DecodeRules(const pool::State& pool) {
  // The rules are made from the setup and pairings records alone, some 300 members read by
  // name: a report that scores one player a page decodes the same records again and again.
  // Two are kept: a scenario run decodes its working copy between two runs of the pool's
  // own standings.
  std::array<Decoded, 2>& recent = Recent();
  for (Decoded& d : recent) {
    if (d.Rules && d.Setup == pool.Setup.Image() && d.Pairings == pool.Pairings.Image()) {
      if (&d != &recent[0]) std::swap(d, recent[0]);
      return *recent[0].Rules;
    }
  }
  std::swap(recent[0], recent[1]);
  Decoded& latest = recent[0];
  const Decoded& other = recent[1];
  const bool samePairings = other.Rules && other.Pairings == pool.Pairings.Image();
  latest.Rules = DecodeRecords(pool, samePairings ? &*other.Rules : nullptr);
  latest.Setup = pool.Setup.Image();
  latest.Pairings = pool.Pairings.Image();
  return *latest.Rules;
}

void ForgetDecodedRules() { Recent() = {}; }

void RereadResults(PoolRules& rules, const pool::PairingsRecord& pairings, std::span<const int> games) {
  for (const int game : games) {
    if (game >= 1 && game <= 63) ReadResult(rules, pairings, game);
  }
}

}  // namespace scoring
