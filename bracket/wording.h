#pragma once
// The words a pool uses to describe itself: game labels and captions, the status after a
// report title, the period words of season pools, a team's record, the tie-break line and
// the scoring lines of the standings reports. All are built from the pool's records.
#include <QString>
#include <array>

#include "pool/state.h"

namespace bracket {

// The results the wording leaves for the grids, the reports and the scenario check.
struct Wording {
  // Indexed 1..64: the label of game 1..63 ("" for a game the pool does not play) and
  // "Tie" at 64.
  std::array<QString, 65> GameLabels;
  // 0 not started, k when round k (of the 64-team layout) is complete, k - 0.5 while round
  // k is in progress, 6 when every game is decided.
  double RoundsCompleted = 0;
  // The decided games of the round in progress (a head-to-head pool: the pool's games).
  int GamesDecidedCount = 0;
  QString TieBreakCaption1;
  QString TieBreakCaption2;
  QString TieBreakCaption3;
  QString RulesLine1;
  QString RulesLine2;
  QString RulesLine3;
  QString RulesLine4;
};

// The open pool's wording.
Wording& wording();

// "Quadrant" for a template id of 100 or more, else "Region".
QString RegionWord(int templateId);

// Period words of a season pool, from `SeasonLabel`, `SeasonCounter` and `SeasonTimes`.
QString PeriodsWord(const pool::SetupRecord& setup);       // "Weeks"
QString PeriodWord(const pool::SetupRecord& setup);        // "Week"
QString CurrentPeriodLabel(const pool::SetupRecord& setup);  // "Week 4" for counter 3
QString NextPeriodLabel(const pool::SetupRecord& setup);   // "Week 5"
QString NextPeriodTag(const pool::SetupRecord& setup);     // "Week5"
QString PeriodCountLabel(const pool::SetupRecord& setup);  // "17 Weeks"

// "A vs B" / "A/B"; "Game9" / "Result9" when either name is blank.
QString GameVsCaption(int game, const QString& team1, const QString& team2);
QString GameSlashCaption(int game, const QString& team1, const QString& team2);

// The two teams that meet in a later-round game, from the results a and b of the games
// that feed it; block 1..4 is a game inside that region, 5 and 6 the semifinals, 7 the
// final. "Result" + game while either side is undecided.
QString ResultCaption(int game, int block, int a, int b, const pool::State& pool);

// " (w-l)" or, with `Use_Ties` "Y", " (w-l-t)"; a negative number (not entered) is blank,
// and the text is empty when every number in it is blank.
QString WinLossTieText(int wins, int losses, int ties, const pool::SetupRecord& setup);

// "Standard (2pts/game)"; kind "S" standard, anything else underdog.
QString StandardPointsText(const QString& kind, int points);
// The per-round points of standard ("S") or underdog scoring over the pool's rounds.
QString RoundPointsText(const QString& kind, const pool::SetupRecord& setup);
// " (" + prefix + decided + " of " + total + " Games Complete)", total being half the
// teams playing.
QString GamesCompleteText(int decided, const QString& prefix, const pool::SetupRecord& setup);

// The word that games decided without their scores await them ("12 games await their
// scores ..."); empty when none does.
QString AwaitingScoresText(const pool::State& pool);

// The status suffix of report titles (always beginning with a blank); also sets
// RoundsCompleted and GamesDecidedCount.
QString TournamentStatusText(const pool::State& pool, Wording& out);
QString TournamentStatusText();

// The three tie-break captions for the report being produced (its two-letter code); empty
// when the report does not show tie breaks.
void TieBreakText(const QString& reportCode, const pool::State& pool, Wording& out);
// The four scoring lines for the report being produced; empty when it does not show them.
void PoolRulesText(const QString& reportCode, const pool::State& pool, Wording& out);
// The same for the open pool and the report being produced.
void TieBreakText();
void PoolRulesText();

void SetGameLabels(const pool::State& pool, Wording& out);
void SetGameLabels();

}  // namespace bracket
