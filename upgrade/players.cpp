/*
 * Carries one player record of an older file up to the current layout. ConvertPlayerRecord repairs
 * the stored record where its version needs it, then copies it by member name through each later
 * layout, and StepInto fills in after each copy what that layout added. The finished image lands
 * in the shared state's player record. If picks are not kept, InitPlayerPicks then replaces them.
 * Setup and pairings must be converted beforehand, because their team count and results are read
 * here.
 */
#include "upgrade/players.h"

#include <QByteArray>
#include <array>
#include <vector>

#include "pool/stems.h"
#include "upgrade/carry.h"
#include "upgrade/layouts.h"
#include "upgrade/pairings.h"

namespace upgrade {

namespace {

QString PickName(int game) { return pool::GameStem(game) + QStringLiteral("_Pick"); }

void SetConfidenceToZero(pool::Record& r) {
  // Named once: every player of a file passes here.
  static const std::array<QByteArray, 32> kSlots = [] {
    std::array<QByteArray, 32> names;
    for (int slot = 1; slot <= 32; ++slot) {
      names[static_cast<size_t>(slot - 1)] = "Confidence" + QByteArray::number(slot);
    }
    return names;
  }();
  for (const QByteArray& name : kSlots) SetNumber(r, name.constData(), 0);
  SetMembers(r, {Num("RBRConfidencePointsSoFar", 0), Num("ConfidencePointAdjust", 0)});
}

void ClearSurvivor(pool::Record& r) {
  SetMembers(r, {Num("PriorPlace", 0), Num("PriorPlacePending", 0), Num("SurvivorMisses", 0), Txt("SurvivorPicks", ""),
                 Txt("SurvivorWinLoss", "")});
}

void ClearSeason(pool::Record& r) {
  SetMembers(r, {Num("SeasonStandardPoints", 0), Num("SeasonSeedPoints", 0), Num("SeasonUnderdogPoints", 0),
                 Num("SeasonConfidencePoints", 0), Num("SeasonCorrect", 0), Num("SurvivorOutAt", 100)});
}

// The record of versions 2 to 6 before it is carried on: the fields versions 2 and 3
// lacked, and the old 30-character information 3 moved into the 50-character one.
void PrepareOldest(int version, pool::Record& r) {
  if (version <= 3) SetMembers(r, {Txt("PlayerInfo4", "N"), Txt("PlayerInfo5", "N"), Txt("Route", "Y")});
  if (version <= 4) {
    // Has to happen on the stored layout, before the first carry; the old field is blanked only
    // once its text has been copied.
    CarryMember(r, "FillerOldPlayerInfo3", r, "PlayerInfo3");
    SetBlank(r, "FillerOldPlayerInfo3");
  }
}

// What the step into a layout sets after the carry.
void StepInto(PlayerLayoutKind kind, int version, const State& s, pool::Record& r) {
  switch (kind) {
    case PlayerLayoutKind::V7To8: {
      const int teams = s.Records.Setup.NumberOfTeams();
      if (teams != 64) {
        // Skipped rounds take the results and played regional rounds are aligned; with 16 teams
        // that is games 1 to 48 and 49 to 60, so neither step undoes the other.
        SyncUpPlayerWinners(teams, s.Records.Pairings, r);
        const auto [first, last] = AlignedGames(teams);
        for (int game = first; game <= last; ++game) {
          r.SetInt(PickName(game), AlignPickPosition(r.Int(PickName(game)), teams));
        }
      }
      SetMembers(r, {Num("StandardPointAdjust", 0), Num("SeedPointAdjust", 0), Num("UnderdogPointAdjust", 0),
                     Num("RBRStandardPointsSoFar", 0), Num("RBRSeedPointsSoFar", 0), Num("RBRUnderdogPointsSoFar", 0),
                     Num("RBRRound1Correct", 0), Num("RBRRound2Correct", 0), Num("RBRRound3Correct", 0),
                     Num("RBRRound4Correct", 0), Num("RBRRound5Correct", 0)});
      SetConfidenceToZero(r);
      break;
    }
    case PlayerLayoutKind::V9:
      ClearSurvivor(r);
      break;
    case PlayerLayoutKind::V10To11:
      ClearSeason(r);
      break;
    case PlayerLayoutKind::Current:
      // Records of version 12 and later enter the chain at this layout, and their own comment and
      // stamp must survive.
      if (version <= 11) SetMembers(r, {Txt("PlayerComment", ""), Txt("EntryStamp", "")});
      break;
    case PlayerLayoutKind::V2To6:
      break;
  }
}

}  // namespace

void SyncUpPlayerWinners(int teams, const pool::PairingsRecord& pairings, pool::Record& player) {
  static constexpr struct {
    int AtMost, First, Last;
  } kRounds[] = {{32, 1, 32}, {16, 33, 48}, {8, 49, 56}, {4, 57, 60}};
  for (const auto& round : kRounds) {
    if (teams > round.AtMost) continue;
    // The codes are copied, not worked out, so the results must already be moved to the slots of
    // this bracket size.
    for (int game = round.First; game <= round.Last; ++game) player.SetInt(PickName(game), pairings.Winner(game));
  }
}

void InitPlayerPicks(int teams, const pool::PairingsRecord& pairings, pool::PlayerRecord& player) {
  // Per round: the size below which its games are skipped and so decided, and its open code.
  static constexpr struct {
    int Below, First, Last, Open;
  } kRounds[] = {{64, 1, 32, 16}, {32, 33, 48, 16}, {16, 49, 56, 16}, {8, 57, 60, 16}, {4, 61, 62, 2}};
  for (const auto& round : kRounds) {
    for (int game = round.First; game <= round.Last; ++game) {
      // With 16 teams, 16 is below 64 and 32, so games 1 to 48 take the results; from game 49 on
      // the picks become open, code 16 or, in the semifinals, 2.
      player.SetPick(game, teams < round.Below ? pairings.Winner(game) : round.Open);
    }
  }
  player.SetPick(63, 2);
  SetNumber(player, "Tie_Breaker", 0);
  SetMembers(player, {Num("StandardPointAdjust", 0), Num("SeedPointAdjust", 0), Num("UnderdogPointAdjust", 0),
                      Num("RBRStandardPointsSoFar", 0), Num("RBRSeedPointsSoFar", 0), Num("RBRUnderdogPointsSoFar", 0),
                      Num("RBRRound1Correct", 0), Num("RBRRound2Correct", 0), Num("RBRRound3Correct", 0),
                      Num("RBRRound4Correct", 0), Num("RBRRound5Correct", 0)});
  SetConfidenceToZero(player);
  ClearSurvivor(player);
  ClearSeason(player);
}

void ConvertPlayerRecord(State& s, const pool::Record& stored) {
  const int version = s.InputVersion;
  pool::PlayerRecord& player = s.Records.Player;
  if (version == kCurrentVersion) {
    player.SetImage(stored.Image());
  } else {
    pool::Record record = stored;
    // Layouts are told apart by address, so the stored record must have been built on the very
    // object PlayerLayoutOf returns.
    if (&record.Layout() == &PlayerLayoutOf(PlayerLayoutKind::V2To6)) PrepareOldest(version, record);
    // Confidence values came with version 8; a version 7 record holds none.
    if (version == 7) SetConfidenceToZero(record);
    bool carrying = false;
    // Layouts before the stored one are passed over. A version 8 record starts at V7To8 without a
    // step, then goes through V9, V10To11 and Current; a version 14 record takes only the Current
    // step.
    for (PlayerLayoutKind kind : kPlayerLayoutChain) {
      const pool::RecordLayout& layout = PlayerLayoutOf(kind);
      const bool storedLayout = &layout == &record.Layout();
      if (storedLayout) carrying = true;
      // A record stored in the current layout still passes into a fresh one, which takes
      // everything but the filler.
      if (!carrying || (storedLayout && kind != PlayerLayoutKind::Current)) continue;
      pool::Record next(layout);
      // Members the older record does not have need a defined start; filling after the carry would
      // wipe the carried values.
      ZeroFill(next);
      CarryByName(record, next);
      StepInto(kind, version, s, next);
      record = next;
    }
    player.SetImage(record.Image());
  }
  // Comes last, and for version 18 too, since setting the image above would overwrite the picks.
  if (!s.ConvertPicks) InitPlayerPicks(s.Records.Setup.NumberOfTeams(), s.Records.Pairings, player);
}

}  // namespace upgrade
