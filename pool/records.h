#pragma once
// The four records of a pool file, each a byte image over its field table, with named
// accessors for the members the engine reads most. Texts come back as stored (blank
// padding included); readers trim where they use them.
#include <array>

#include "pool/record.h"
#include "pool/stems.h"

namespace pool {

class SetupRecord : public Record {
 public:
  SetupRecord() : Record(SetupLayout()) {}

  int Integrity_Stamp() const;
  void SetIntegrity_Stamp(int value);
  QString Version_Number() const;
  int NumberOfTeams() const;
  void SetNumberOfTeams(int value);
  int NumberOfTeamsPlaying() const;
  QString BracketOrHeadToHead() const;
  QString RoundByRound() const;
  int RoundsAtATime() const;
  QString Use65Teams() const;
  QString UsePointSpreads() const;
  QString TieGameAction() const;
  // The default pick of game 1..63 (`<game stem>_Default`).
  int DefaultPick(int game) const;
  void SetDefaultPick(int game, int code);
};

class PairingsRecord : public Record {
 public:
  PairingsRecord() : Record(PairingsLayout()) {}

  // Team name of slot 1..64 (`<slot stem>`), 20 characters as stored.
  QString SlotName(int slot) const;
  void SetSlotName(int slot, const QString& name);
  // Short name of slot 1..64: element slot - 1 of `PairingsShortName`.
  QString ShortName(int slot) const;
  void SetShortName(int slot, const QString& name);
  // Seed of slot 1..64: element slot of `TeamSeed`.
  int TeamSeed(int slot) const;
  void SetTeamSeed(int slot, int seed);
  // Result code of game 1..63 (`<game stem>_Winner`) and against the spread (`_WinnerSpread`).
  int Winner(int game) const;
  void SetWinner(int game, int code);
  int WinnerSpread(int game) const;
  void SetWinnerSpread(int game, int code);
  // Score texts of the upper and lower side of game 1..63: element game - 1.
  QString GameScoreTeam1(int game) const;
  QString GameScoreTeam2(int game) const;
  void SetGameScores(int game, const QString& score1, const QString& score2);
  // Point spread 1..64 (element of `Spreads`).
  double Spread(int index) const;
  void SetSpread(int index, double spread);

  QString Team64() const;
  QString Team65() const;
  QString Team64ShortName() const;
  QString Team65ShortName() const;
  int Team6465Winner() const;
};

class ReportRecord : public Record {
 public:
  ReportRecord() : Record(ReportLayout()) {}
};

class PlayerRecord : public Record {
 public:
  PlayerRecord() : Record(PlayerLayout()) {}

  QString PlayerID() const;
  // The pick of game 1..63 (`<game stem>_Pick`).
  int Pick(int game) const;
  void SetPick(int game, int code);
  // All 63 picks at once, game m at [m - 1]: the scoring engine's hot path.
  std::array<qint16, kGames> Picks() const;
  void SetPicks(const std::array<qint16, kGames>& picks);
  int Tie_Breaker() const;
};

}  // namespace pool
