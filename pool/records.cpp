/*
 * Gives the members read most often a typed accessor over the generic record image. Each accessor
 * finds its field by name on its first call and keeps the reference in a static, so later calls
 * skip the look-up; the field tables must therefore live as long as the program. Games and slots
 * are numbered from 1 and turned into elements counted from 0, and a number out of range reads as
 * 0 or an empty text and writes nothing.
 */
#include "pool/records.h"

namespace pool {
namespace {

const Field& S(const char* name) { return SetupLayout().Get(name); }
const Field& P(const char* name) { return PairingsLayout().Get(name); }
const Field& PlayerMember(const char* name) { return PlayerLayout().Get(name); }

// These guards are needed because the methods by field check no range: game 0 would become element
// -1 and reach the bytes before the first member.
bool IsGame(int game) { return game >= 1 && game <= kGames; }
bool IsSlot(int slot) { return slot >= 1 && slot <= kSlots; }

}  // namespace

// SetupRecord

int SetupRecord::Integrity_Stamp() const {
  // The static is shared by every SetupRecord, which works because they all use the same layout;
  // C++ makes its first initialization thread-safe.
  static const Field& f = S("Integrity_Stamp");
  return IntOf(f);
}
// A value the member cannot hold is refused by SetIntOf, and the old one stays without any report
// to the caller.
void SetupRecord::SetIntegrity_Stamp(int value) {
  static const Field& f = S("Integrity_Stamp");
  SetIntOf(f, value);
}
QString SetupRecord::Version_Number() const {
  static const Field& f = S("Version_Number");
  return TextOf(f);
}
int SetupRecord::NumberOfTeams() const {
  static const Field& f = S("NumberOfTeams");
  return IntOf(f);
}
void SetupRecord::SetNumberOfTeams(int value) {
  static const Field& f = S("NumberOfTeams");
  SetIntOf(f, value);
}
int SetupRecord::NumberOfTeamsPlaying() const {
  static const Field& f = S("NumberOfTeamsPlaying");
  return IntOf(f);
}
QString SetupRecord::BracketOrHeadToHead() const {
  static const Field& f = S("BracketOrHeadToHead");
  return TextOf(f);
}
QString SetupRecord::RoundByRound() const {
  static const Field& f = S("RoundByRound");
  return TextOf(f);
}
int SetupRecord::RoundsAtATime() const {
  static const Field& f = S("RoundsAtATime");
  return IntOf(f);
}
QString SetupRecord::Use65Teams() const {
  static const Field& f = S("Use65Teams");
  return TextOf(f);
}
QString SetupRecord::UsePointSpreads() const {
  static const Field& f = S("UsePointSpreads");
  return TextOf(f);
}
QString SetupRecord::TieGameAction() const {
  static const Field& f = S("TieGameAction");
  return TextOf(f);
}
// The defaults are separate members, not one array, but they are read as a run from the first:
// game 5 is element 4, four field lengths past game 1. This needs all 63 to be stored one after
// another in game order, with the same kind and length, so a change to the table must keep them
// so.
int SetupRecord::DefaultPick(int game) const {
  static const Field& first = S("Region1_Round1_Game1_Default");
  return IsGame(game) ? IntOf(first, game - 1) : 0;
}
void SetupRecord::SetDefaultPick(int game, int code) {
  static const Field& first = S("Region1_Round1_Game1_Default");
  if (IsGame(game)) SetIntOf(first, code, game - 1);
}

// PairingsRecord

QString PairingsRecord::SlotName(int slot) const {
  // The slot names form a run like the default picks, counted from the name of slot 1.
  static const Field& first = P("Region1_Round1_Game1_Team1");
  return IsSlot(slot) ? TextOf(first, slot - 1) : QString();
}
void PairingsRecord::SetSlotName(int slot, const QString& name) {
  static const Field& first = P("Region1_Round1_Game1_Team1");
  if (IsSlot(slot)) SetTextOf(first, name, slot - 1);
}
QString PairingsRecord::ShortName(int slot) const {
  static const Field& f = P("PairingsShortName");
  return IsSlot(slot) ? TextOf(f, slot - 1) : QString();
}
void PairingsRecord::SetShortName(int slot, const QString& name) {
  static const Field& f = P("PairingsShortName");
  if (IsSlot(slot)) SetTextOf(f, name, slot - 1);
}
// The element passed is already counted from 0, so the array's own base plays no part: slot 1 is
// the first stored seed and slot 64 the 64th.
int PairingsRecord::TeamSeed(int slot) const {
  static const Field& f = P("TeamSeed");
  return IsSlot(slot) ? IntOf(f, slot - 1) : 0;
}
void PairingsRecord::SetTeamSeed(int slot, int seed) {
  static const Field& f = P("TeamSeed");
  if (IsSlot(slot)) SetIntOf(f, seed, slot - 1);
}
// A 0 can be the stored code or the answer for a game outside 1..63; callers that must tell them
// apart check the number first.
int PairingsRecord::Winner(int game) const {
  static const Field& first = P("Region1_Round1_Game1_Winner");
  return IsGame(game) ? IntOf(first, game - 1) : 0;
}
void PairingsRecord::SetWinner(int game, int code) {
  static const Field& first = P("Region1_Round1_Game1_Winner");
  if (IsGame(game)) SetIntOf(first, code, game - 1);
}
int PairingsRecord::WinnerSpread(int game) const {
  static const Field& first = P("Region1_Round1_Game1_WinnerSpread");
  return IsGame(game) ? IntOf(first, game - 1) : 0;
}
void PairingsRecord::SetWinnerSpread(int game, int code) {
  static const Field& first = P("Region1_Round1_Game1_WinnerSpread");
  if (IsGame(game)) SetIntOf(first, code, game - 1);
}
QString PairingsRecord::GameScoreTeam1(int game) const {
  static const Field& f = P("GameScoreTeam1");
  return IsGame(game) ? TextOf(f, game - 1) : QString();
}
QString PairingsRecord::GameScoreTeam2(int game) const {
  static const Field& f = P("GameScoreTeam2");
  return IsGame(game) ? TextOf(f, game - 1) : QString();
}
// One check covers both texts, so a game gets both scores or neither.
void PairingsRecord::SetGameScores(int game, const QString& score1, const QString& score2) {
  static const Field& f1 = P("GameScoreTeam1");
  static const Field& f2 = P("GameScoreTeam2");
  if (!IsGame(game)) return;
  SetTextOf(f1, score1, game - 1);
  SetTextOf(f2, score2, game - 1);
}
// The limit is the array's own count in the field table, not the number of games.
double PairingsRecord::Spread(int index) const {
  static const Field& f = P("Spreads");
  return index >= 1 && index <= f.Count ? DoubleOf(f, index - 1) : 0.0;
}
void PairingsRecord::SetSpread(int index, double spread) {
  static const Field& f = P("Spreads");
  if (index >= 1 && index <= f.Count) SetDoubleOf(f, spread, index - 1);
}
QString PairingsRecord::Team64() const {
  static const Field& f = P("Team64");
  return TextOf(f);
}
QString PairingsRecord::Team65() const {
  static const Field& f = P("Team65");
  return TextOf(f);
}
QString PairingsRecord::Team64ShortName() const {
  static const Field& f = P("Team64ShortName");
  return TextOf(f);
}
QString PairingsRecord::Team65ShortName() const {
  static const Field& f = P("Team65ShortName");
  return TextOf(f);
}
int PairingsRecord::Team6465Winner() const {
  static const Field& f = P("Team6465Winner");
  return IntOf(f);
}

// PlayerRecord

QString PlayerRecord::PlayerID() const {
  static const Field& f = PlayerMember("PlayerID");
  return TextOf(f);
}
int PlayerRecord::Pick(int game) const {
  static const Field& first = PlayerMember("Region1_Round1_Game1_Pick");
  return IsGame(game) ? IntOf(first, game - 1) : 0;
}
void PlayerRecord::SetPick(int game, int code) {
  static const Field& first = PlayerMember("Region1_Round1_Game1_Pick");
  if (IsGame(game)) SetIntOf(first, code, game - 1);
}
// Finds the run's first byte once and steps 2 bytes a game, skipping the check of kind that Pick
// makes on each call. Game 1 is read from bytes 0 and 1 of the run, game 63 from bytes 124 and
// 125. The picks must stay Integer members without gaps for this to hold.
std::array<qint16, kGames> PlayerRecord::Picks() const {
  static const Field& first = PlayerMember("Region1_Round1_Game1_Pick");
  std::array<qint16, kGames> picks;
  const char* p = At(first, 0);
  for (int m = 0; m < kGames; ++m) picks[m] = GetInteger(p + 2 * m);
  return picks;
}
// Overwrites all 126 bytes of the run, so a caller changing a few picks starts from Picks(). The
// values are already 16 bits wide and need no range check.
void PlayerRecord::SetPicks(const std::array<qint16, kGames>& picks) {
  static const Field& first = PlayerMember("Region1_Round1_Game1_Pick");
  char* p = MutableAt(first, 0);
  for (int m = 0; m < kGames; ++m) PutInteger(p + 2 * m, picks[m]);
}
int PlayerRecord::Tie_Breaker() const {
  static const Field& f = PlayerMember("Tie_Breaker");
  return IntOf(f);
}

}  // namespace pool
