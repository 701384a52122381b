#pragma once
// The records of the plain pool the standings tests score: a bracket or head-to-head pool of
// a size, every region seeded 1-16, 8-9, 5-12, 4-13, 6-11, 3-14, 7-10, 2-15, slot s named
// "Team<ss>" with the short name "T<ss>", nothing played (straight or against the spread),
// standard points 1, 2, 4, 8, 16, 32 and every other scheme off.
#include <QString>

#include "bracket/geometry.h"
#include "pool/records.h"

namespace testsupport {

inline constexpr int kRegionSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

inline void ShapeStandardPool(pool::SetupRecord& s, pool::PairingsRecord& p, int size, const char* format) {
  s.SetNumberOfTeams(size);
  s.SetInt(u"NumberOfTeamsPlaying", size);
  s.SetText(u"BracketOrHeadToHead", QLatin1String(format));
  s.SetText(u"TieGameAction", QStringLiteral("P"));
  s.SetText(u"StandardScoring", QStringLiteral("Y"));
  for (const char16_t* off : {u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring", u"UsePointSpreads",
                              u"UseTopPicks", u"SurvivorPool"}) {
    s.SetText(off, QStringLiteral("N"));
  }
  s.SetInt(u"BreakTies", 1);
  const char16_t* const rounds[] = {u"First_Round_Points", u"Second_Round_Points", u"Third_Round_Points",
                                    u"Fourth_Round_Points", u"Fifth_Round_Points", u"Sixth_Round_Points"};
  for (int k = 0; k < 6; ++k) s.SetInt(rounds[k], 1 << k);
  for (int slot = 1; slot <= 64; ++slot) {
    p.SetTeamSeed(slot, kRegionSeeds[(slot - 1) % 16]);
    p.SetSlotName(slot, QStringLiteral("Team%1").arg(slot, 2, 10, QLatin1Char('0')));
    p.SetShortName(slot, QStringLiteral("T%1").arg(slot, 2, 10, QLatin1Char('0')));
  }
  for (int game = 1; game <= 63; ++game) {
    p.SetWinner(game, bracket::NotPlayedCode(game));
    p.SetWinnerSpread(game, bracket::NotPlayedCode(game));
  }
}

}  // namespace testsupport
