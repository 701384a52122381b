/*
 * Turns the pool's setup, results and report flags into the short texts printed around reports:
 * period labels, game captions, the tournament status, the tie break and rules lines and the game
 * labels. The smaller functions return a string built from their arguments. The larger ones fill
 * fields of a Wording that the caller passes in, and their overloads without a pool run on
 * pool::state() and the one object behind wording(). That object keeps its texts from call to
 * call, so fields that no longer apply have to be cleared explicitly. The status text also stores
 * the progress numbers it was built from.
 */
#include "bracket/wording.h"

#include <cmath>

#include "bracket/geometry.h"
#include "bracket/results.h"
#include "bracket/scores.h"
#include "bracket/tournamentstage.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/text.h"
#include "pool/playertable.h"

namespace bracket {

namespace {

QString Num(qint64 n) { return QString::number(n); }

QString Trimmed(const pool::Record& record, const char* member) {
  return core::TrimRight(record.Text(QString::fromLatin1(member)));
}

// Any value other than exactly "B" is handled as a head-to-head pool throughout this code.
bool IsBracketPool(const pool::SetupRecord& setup) { return setup.BracketOrHeadToHead() == QLatin1String("B"); }

// Half the teams playing, a half going to the even neighbour: the games of a week.
int HalfOfTeamsPlaying(const pool::SetupRecord& setup) {
  // Dividing by 2.0 keeps the half for the rounding: 13 teams give 6.5 and so 6 games, 15 give 7.5
  // and so 8.
  return static_cast<int>(core::RoundHalfEven(setup.NumberOfTeamsPlaying() / 2.0));
}

// The round is counted on the 64-team layout, whatever the pool's size, so round 3 reads
// Round3_Name even where it is the first round played.
QString RoundName(const pool::SetupRecord& setup, int round) {
  return core::TrimRight(setup.Text(QStringLiteral("Round%1_Name").arg(round)));
}

// The bracket size whose first round is round k of the 64-team layout.
int SizeStartingAtRound(int round) { return 128 >> round; }

// Whether the report being produced shows a part of the page header: PS/TE, PP and TR
// carry a column flag for it in their first field table; every other report always does.
bool ReportShows(const QString& reportCode, const pool::ReportRecord& report, int standingsFlag, int trFlag) {
  // The same flag index serves PS, TE and PP, though PP keeps its flags in another field; TR has
  // its own index, hence the two parameters.
  const QString code = reportCode.trimmed();
  if (code == QLatin1String("PS") || code == QLatin1String("TE")) {
    return report.Int(u"Report1Fields", standingsFlag) != 0;
  }
  if (code == QLatin1String("PP")) return report.Int(u"Report6Fields", standingsFlag) != 0;
  if (code == QLatin1String("TR")) return report.Int(u"Report7Fields", trFlag) != 0;
  return true;
}

}  // namespace

// The object is created on the first call and the same one is returned from then on, so what one
// caller writes through the reference is seen by the next.
Wording& wording() {
  static Wording live;
  return live;
}

QString RegionWord(int templateId) {
  return templateId >= 100 ? QStringLiteral("Quadrant") : QStringLiteral("Region");
}

QString PeriodsWord(const pool::SetupRecord& setup) { return setup.Text(u"SeasonLabel").trimmed(); }

// Makes the singular by cutting one final s of either case: "Weeks" becomes "Week", and a word
// without that ending stays as it is.
QString PeriodWord(const pool::SetupRecord& setup) {
  QString word = PeriodsWord(setup);
  if (word.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) word.chop(1);
  return word;
}

// SeasonCounter is zero-based for display: a counter of 0 gives "Week 1" when the label is
// "Weeks". The next period is therefore the counter plus 2.
QString CurrentPeriodLabel(const pool::SetupRecord& setup) {
  return PeriodWord(setup) + QLatin1Char(' ') + Num(setup.Int(u"SeasonCounter") + 1);
}

QString NextPeriodLabel(const pool::SetupRecord& setup) {
  return PeriodWord(setup) + QLatin1Char(' ') + Num(setup.Int(u"SeasonCounter") + 2);
}

// Differs from NextPeriodLabel only in having no blank before the number, as in "Week2".
QString NextPeriodTag(const pool::SetupRecord& setup) {
  return PeriodWord(setup) + Num(setup.Int(u"SeasonCounter") + 2);
}

QString PeriodCountLabel(const pool::SetupRecord& setup) {
  return Num(setup.Int(u"SeasonTimes")) + QLatin1Char(' ') + PeriodsWord(setup);
}

// One missing name is enough to fall back to the number, as in "Game5", so a caption never shows
// half a pairing.
QString GameVsCaption(int game, const QString& team1, const QString& team2) {
  const QString a = team1.trimmed();
  const QString b = team2.trimmed();
  if (a.isEmpty() || b.isEmpty()) return QStringLiteral("Game") + Num(game);
  return a + QStringLiteral(" vs ") + b;
}

QString GameSlashCaption(int game, const QString& team1, const QString& team2) {
  const QString a = team1.trimmed();
  const QString b = team2.trimmed();
  if (a.isEmpty() || b.isEmpty()) return QStringLiteral("Result") + Num(game);
  return a + QLatin1Char('/') + b;
}

// Translates the two results into teams and joins their names. Each result is read in a context:
// for blocks 5, 6 and 7 the two sides come from different contexts, otherwise both use the block
// itself. The pairs are written out because they follow no single formula: 1 and 2, 3 and 4, then
// 8 and 9.
QString ResultCaption(int game, int block, int a, int b, const pool::State& pool) {
  int contextA = block;
  int contextB = block;
  if (block == 5) {
    contextA = 1;
    contextB = 2;
  } else if (block == 6) {
    contextA = 3;
    contextB = 4;
  } else if (block == 7) {
    contextA = 8;
    contextB = 9;
  }
  const int teamA = TeamFromResult(a, contextA, pool);
  const int teamB = TeamFromResult(b, contextB, pool);
  // Must come before the name lookups, which would otherwise be asked for TEAM_NONE.
  if (teamA == TEAM_NONE || teamB == TEAM_NONE) return QStringLiteral("Result") + Num(game);
  return TeamNameBySlot(teamA, pool.Pairings).trimmed() + QLatin1Char('/') +
         TeamNameBySlot(teamB, pool.Pairings).trimmed();
}

// Returns the record with a leading blank, ready to append to a name. A count whose text is blank
// keeps its place between the dashes, so three wins and a blank loss text give " (3-)". Only when
// all the shown counts are blank is the whole text dropped. Ties are ignored unless Use_Ties is
// "Y".
QString WinLossTieText(int wins, int losses, int ties, const pool::SetupRecord& setup) {
  const QString w = core::IntToTextOrBlank(wins);
  const QString l = core::IntToTextOrBlank(losses);
  if (setup.Text(u"Use_Ties") != QLatin1String("Y")) {
    if (w.isEmpty() && l.isEmpty()) return {};
    return QStringLiteral(" (") + w + QLatin1Char('-') + l + QLatin1Char(')');
  }
  const QString t = core::IntToTextOrBlank(ties);
  if (w.isEmpty() && l.isEmpty() && t.isEmpty()) return {};
  return QStringLiteral(" (") + w + QLatin1Char('-') + l + QLatin1Char('-') + t + QLatin1Char(')');
}

// Any kind other than "S" reads as underdog. One point gives "(1pt/game)", two give "(2pts/game)".
QString StandardPointsText(const QString& kind, int points) {
  return (kind == QLatin1String("S") ? QStringLiteral("Standard") : QStringLiteral("Underdog")) +
         QStringLiteral(" (") + Num(points) + QStringLiteral("pt") + (points > 1 ? QStringLiteral("s") : QString()) +
         QStringLiteral("/game)");
}

QString RoundPointsText(const QString& kind, const pool::SetupRecord& setup) {
  // Both tables are indexed by layout round minus 1, so their order must follow the rounds.
  static const char* const kStandard[] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                                          "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
  static const char* const kUnderdog[] = {"Underdog_First_Round_Points",  "Underdog_Second_Round_Points",
                                          "Underdog_Third_Round_Points",  "Underdog_Fourth_Round_Points",
                                          "Underdog_Fifth_Round_Points",  "Underdog_Sixth_Round_Points"};
  const bool standard = kind == QLatin1String("S");
  const auto points = [&](int round) {
    return setup.Int(QString::fromLatin1(standard ? kStandard[round - 1] : kUnderdog[round - 1]));
  };
  const int size = setup.NumberOfTeams();
  // Sizes that are no bracket size end here with an empty text, before a first round is looked up
  // for them.
  if (!IsBracketSize(size)) return {};
  const int first = FirstRoundOfSize(size);
  // A head-to-head pool plays just the games of its first round, so one value describes its
  // scoring.
  if (!IsBracketPool(setup)) return StandardPointsText(kind, points(first));

  QString text = standard ? QStringLiteral("Standard by Round (") : QStringLiteral("Underdog by Round (");
  // Fields are read by layout round but numbered from the pool's own first round: when first is 3,
  // Third_Round_Points is shown as R1 and Sixth_Round_Points as R4.
  for (int round = first; round <= 6; ++round) {
    if (round > first) text += QStringLiteral(", ");
    text += QStringLiteral("R%1=").arg(round - first + 1) + Num(points(round));
  }
  return text + QLatin1Char(')');
}

// The plural follows the total, not the decided games: 1 of 8 reads "1 of 8 Games Complete". A
// prefix has to bring its own separator.
QString GamesCompleteText(int decided, const QString& prefix, const pool::SetupRecord& setup) {
  const int total = HalfOfTeamsPlaying(setup);
  return QStringLiteral(" (") + prefix + Num(decided) + QStringLiteral(" of ") + Num(total) + QStringLiteral(" Game") +
         core::PluralS(total) + QStringLiteral(" Complete)");
}

QString AwaitingScoresText(const pool::State& pool) {
  const int count = GamesAwaitingScores(pool);
  if (count == 0) return QString();
  if (count == 1) return QStringLiteral("1 game awaits its scores: it counts for nobody until they are entered.");
  return Num(count) + QStringLiteral(" games await their scores: they count for nobody until they are entered.");
}

// Returns a suffix with a leading blank for a report title. The progress is copied to the Wording
// before any of the returns, so its numbers always match the text.
QString TournamentStatusText(const pool::State& pool, Wording& out) {
  const pool::SetupRecord& setup = pool.Setup;
  const TournamentProgress progress = TournamentStage(pool);
  out.RoundsCompleted = progress.RoundsCompleted;
  out.GamesDecidedCount = progress.GamesDecidedCount;

  const bool bracketPool = IsBracketPool(setup);
  // The period is named only when the pool runs over at least two of them.
  const QString prefix =
      setup.Int(u"SeasonTimes") < 2 ? QString() : CurrentPeriodLabel(setup) + QStringLiteral(" - ");
  const auto headToHead = [&](const char* words) { return QStringLiteral(" (") + prefix + QLatin1String(words) + QLatin1Char(')'); };

  const double rounds = progress.RoundsCompleted;
  // These two exits leave only values between 0 and 6 for the code below, so complete + 1 is
  // always a round from 1 to 6.
  if (rounds >= 6) return bracketPool ? QStringLiteral(" (Final Results)") : headToHead("All Games Complete");
  if (rounds <= 0) return bracketPool ? QStringLiteral(" (Tournament Not Started)") : headToHead("No Games Played");

  // A half marks a round under way: 2.5 gives complete = 2 with round 3 in progress, while 2 gives
  // complete = 2 with nothing in progress. Halves are exact in a double, so the comparison below
  // is reliable.
  const int complete = static_cast<int>(std::floor(rounds));  // rounds 1..complete are over
  if (rounds > complete) {
    // Round complete + 1 is in progress.
    if (!bracketPool) return GamesCompleteText(progress.GamesDecidedCount, prefix, setup);
    // Holds the closing parenthesis but not the opening one, which both returns supply. With no
    // round complete there is no earlier name to put in front.
    const QString inProgress = RoundName(setup, complete + 1) + QStringLiteral(" In-Progress)");
    if (complete == 0) return QStringLiteral(" (") + inProgress;
    return QStringLiteral(" (") + RoundName(setup, complete) + QStringLiteral(" Complete/") + inProgress;
  }
  // The round after the complete ones has not started; for a head-to-head pool that means
  // its own games are all decided when its bracket starts at the completed round.
  if (bracketPool) return QStringLiteral(" (") + RoundName(setup, complete) + QStringLiteral(" Complete)");
  // A 16-team pool starts at round 3, as 128 >> 3 is 16. So complete = 3 means its games are over,
  // while complete = 2 gives 32 and means they have not begun.
  return setup.NumberOfTeams() == SizeStartingAtRound(complete) ? headToHead("All Games Complete")
                                                                 : headToHead("No Games Played");
}

QString TournamentStatusText() { return TournamentStatusText(pool::state(), wording()); }

// Fills the three captions in order of the rules. The first rule set to 0 ends the list: later
// captions are cleared even if their rules are set.
void TieBreakText(const QString& reportCode, const pool::State& pool, Wording& out) {
  const pool::SetupRecord& setup = pool.Setup;
  const int rule1 = setup.Int(u"TieBreak1");
  if (rule1 == 0 || !ReportShows(reportCode, pool.Report, 8, 2)) {
    out.TieBreakCaption1.clear();
    out.TieBreakCaption2.clear();
    out.TieBreakCaption3.clear();
    return;
  }
  // A rule outside 1..8 leaves its caption as it was.
  const auto caption = [&](int rule, QString& text) {
    switch (rule) {
      case 1: text = QStringLiteral("Total pts in ") + Trimmed(setup, "TieBreakerLabel"); break;
      case 2: text = QStringLiteral("Picked ") + Trimmed(setup, "Champion_Name"); break;
      // Rules 3 to 7 count down the rounds: 9 - rule makes rule 3 round 6 and rule 7 round 2.
      case 3: case 4: case 5: case 6: case 7:
        text = QStringLiteral("Most Teams in ") + RoundName(setup, 9 - rule);
        break;
      case 8: text = QStringLiteral("Pick Percentage"); break;
      default: break;
    }
  };
  caption(rule1, out.TieBreakCaption1);
  const int rule2 = setup.Int(u"TieBreak2");
  if (rule2 == 0) {
    out.TieBreakCaption2.clear();
    out.TieBreakCaption3.clear();
    return;
  }
  caption(rule2, out.TieBreakCaption2);
  const int rule3 = setup.Int(u"TieBreak3");
  if (rule3 == 0) {
    out.TieBreakCaption3.clear();
  } else {
    caption(rule3, out.TieBreakCaption3);
  }
}

void PoolRulesText(const QString& reportCode, const pool::State& pool, Wording& out) {
  // Pointers to the four lines let the code below address them by number and fill them from the
  // top without gaps between scoring kinds.
  QString* lines[] = {&out.RulesLine1, &out.RulesLine2, &out.RulesLine3, &out.RulesLine4};
  if (!ReportShows(reportCode, pool.Report, 9, 3)) {
    for (QString* line : lines) line->clear();
    return;
  }
  const pool::SetupRecord& setup = pool.Setup;
  const auto on = [&](const char* flag) { return setup.Text(QString::fromLatin1(flag)) == QLatin1String("Y"); };

  // A survivor pool uses all four lines for its own rules and returns before any scoring option is
  // read.
  if (pool::IsSurvivorPool(pool)) {
    out.RulesLine1 = Trimmed(setup, "SurvivorName") + (setup.Text(u"SurvivorWinnerOrLoser") == QLatin1String("W")
                                                           ? QStringLiteral(" Winner Pool")
                                                           : QStringLiteral(" Loser Pool"));
    out.RulesLine2 = on("SurvivorDuplicatesAllowed") ? QStringLiteral("You MAY pick the same team more than once")
                                                     : QStringLiteral("You MAY NOT pick the same team more than once");
    out.RulesLine3 = QStringLiteral("You are eliminated after ") + Num(setup.Int(u"SurvivorEliminationAfter")) +
                     QStringLiteral(" misses");
    out.RulesLine4 = on("SurvivorMissedCountAsLoss") ? QStringLiteral("Missed entries WILL count a miss")
                                                     : QStringLiteral("Missed entries WILL NOT count a miss");
    return;
  }

  static const char* const kSeedTexts[] = {
      "Seed (Seed#)",           "Seed (Seed# x Round#)",         "Seed (Seed# + Round#)",
      "Seed (Seed# x Pts/Round)", "Seed (Seed# + Pts/Round)",    "Seed (Seed Factor)",
      "Seed (Seed Factor x Round#)", "Seed (Seed Factor + Round#)", "Seed (Seed Factor x Pts/Round)",
      "Seed (Seed Factor + Pts/Round)", "Seed (Seed# x Seed Factor)", "Seed (Seed# + Seed Factor)",
  };
  int next = 0;  // the line the next kind switched on goes to
  if (on("StandardScoring")) *lines[next++] = RoundPointsText(QStringLiteral("S"), setup);
  if (on("SeedScoring")) {
    // A type outside the table leaves its line as it was.
    const int type = setup.Int(u"SeedScoringType");
    if (type >= 0 && type <= 11) *lines[next] = QLatin1String(kSeedTexts[type]);
    // The line counts as used even when the type is outside the table, so underdog scoring goes
    // below it.
    ++next;
  }
  if (on("UnderdogScoring")) {
    *lines[next++] = setup.Text(u"UnderdogScoringType") == QLatin1String("S")
                         ? QStringLiteral("Underdog using Seed Difference")
                         : RoundPointsText(QStringLiteral("U"), setup);
  }
  // Removes what an earlier call left in the unused lines. At most three kinds are counted, so the
  // fourth line is always emptied here, and the search for a free line below depends on that.
  for (int k = next; k < 4; ++k) lines[k]->clear();
  const QString none = QStringLiteral("No scoring options set");
  // This text also serves as a marker: confidence scoring replaces it when it is the only option
  // switched on.
  if (next == 0) out.RulesLine1 = none;

  if (on("ConfidenceScoring")) {
    const QString confidence = QStringLiteral("Confidence Points");
    if (out.RulesLine1 == none) {
      out.RulesLine1 = confidence;
    } else if (out.RulesLine2.isEmpty()) {
      out.RulesLine2 = confidence;
    } else if (out.RulesLine3.isEmpty()) {
      out.RulesLine3 = confidence;
    } else {
      out.RulesLine4 = confidence;
    }
  }
}

void TieBreakText() { TieBreakText(core::PoolValue(QStringLiteral("ReportCode")), pool::state(), wording()); }
void PoolRulesText() { PoolRulesText(core::PoolValue(QStringLiteral("ReportCode")), pool::state(), wording()); }

// Labels are indexed by game number on the 64-team layout, with index 64 kept for the tie entry.
// All games are cleared first, so those before a smaller bracket's first game, or all of them for
// an unknown size, stay blank.
void SetGameLabels(const pool::State& pool, Wording& out) {
  const pool::SetupRecord& setup = pool.Setup;
  const int size = setup.NumberOfTeams();
  for (int game = 1; game <= 63; ++game) out.GameLabels[game].clear();
  out.GameLabels[64] = QStringLiteral("Tie");
  if (!IsBracketSize(size)) return;

  const int first = FirstGameOfSize(size);
  if (!IsBracketPool(setup)) {
    const int games = HalfOfTeamsPlaying(setup);
    // Only the games really played get a label: 12 teams playing make Game1 to Game6. The bound of
    // 63 keeps a large count from overwriting the tie label.
    for (int k = 1; k <= games && first + k - 1 <= 63; ++k) out.GameLabels[first + k - 1] = QStringLiteral("Game") + Num(k);
    return;
  }
  const int firstRound = FirstRoundOfSize(size);
  for (int game = first; game <= 63; ++game) {
    // Rounds are renumbered from the pool's first: in a 16-team pool game 57 lies in layout round
    // 4, so its label starts with R2.
    out.GameLabels[game] = QStringLiteral("R%1G%2").arg(GameRound(game) - firstRound + 1).arg(GameIndexInRound(game));
  }
}

void SetGameLabels() { SetGameLabels(pool::state(), wording()); }

}  // namespace bracket
