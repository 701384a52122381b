#pragma once
// One game of the bracket as the game summary window and the web site's game pages show it:
// round, region, the two teams with their seeds, the winner, the players who picked each
// team and the stored scores; and the store of edited scores into the game's results.
#include <QString>
#include <QStringList>

#include "core/status.h"
#include "pool/state.h"

namespace poolops {

struct GameSummaryTexts {
  int Game = 0;         // 1..63
  int Round = 0;        // 1..6
  int GameIndex = 0;    // within the round, from 0 (0 for the final)
  int ScoreIndex = 0;   // element of the score arrays: the game's number - 1
  QString Caption;      // team 1 + " vs. " + team 2
  QString RoundName;
  QString RegionLabel;  // "Region:" or "Quadrant:"
  QString RegionText;
  QString Team1Name;    // as stored, right-trimmed; "Tie" for a tie, "" when not known
  QString Team2Name;
  QString Team1Seed;    // "#" + seed + " seed"; "# seed" without one
  QString Team2Seed;
  QString Winner;       // "Not yet played" while the game has no result
  QString Team1Picked;  // "Picked by " + the count with its sign blank
  QString Team2Picked;
  QStringList Team1List;  // sorted without regard to case; "None" when nobody
  QStringList Team2List;
  QString Frame1Caption;  // "Players who picked " + team name
  QString Frame2Caption;
  QString ScoreLabel;     // the template's score word + ":"
  QString Team1Score;     // trimmed
  QString Team2Score;
  bool ScoresEditable = true;  // false while the results grid is shown locked
};

// The summary of game 1..63 of the pool; gridMode is what the bracket shows ("Results", ...).
GameSummaryTexts GameSummary(int game, const pool::State& pool, const QString& gridMode = QString());
GameSummaryTexts GameSummary(int game);

// The check of one score box: blank, or a whole number 0..999.
bool ScoreTextValid(const QString& text);

// Stores the two score texts (trimmed) of the game, derives its result and its result
// against the spread from them and marks the pool changed; a team that no longer wins the
// game leaves the later games it had won, as on the bracket. Refuses, with the number 1 or 2
// of the first failing box, a score that is not blank or a whole number 0..999; nothing is
// stored then.
struct ScoreStore {
  int FailedBox = 0;  // 0 stored, 1 or 2 the first box that failed
};
ScoreStore StoreGameScores(int game, const QString& score1, const QString& score2, pool::State& pool);

inline const QString kScoreNotNumeric = QStringLiteral("Team score must be numeric.");

}  // namespace poolops
