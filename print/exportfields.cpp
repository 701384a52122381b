/*
 * Builds the ordered field names and the object name for exporting a report, chosen by a
 * two-letter report code and, for standings, a kind. ExportFieldsOf takes the facts it needs from
 * the pool once, then lets the helpers append to one shared list, so the order of the calls is the
 * order of the fields. Much of the wording comes from the pool's setup, and the bracket size
 * decides which rounds and games get a field.
 */
#include "print/exportfields.h"

#include <utility>

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/numbers.h"
#include "core/text.h"
#include "reports/run/scenariogate.h"
#include "scoring/baseline.h"

namespace print {
namespace {

// Holds references to the pool and its setup, so it must not outlive the pool it was made from.
// The flags and the size are read once, when it is built.
struct PoolFacts {
  const pool::State& Pool;
  const pool::SetupRecord& Setup;
  bool Bracket;
  bool Confidence;
  int Size;

  explicit PoolFacts(const pool::State& pool)
      : Pool(pool),
        Setup(pool.Setup),
        Bracket(pool.Setup.BracketOrHeadToHead() == QLatin1String("B")),
        Confidence(pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y")),
        Size(pool.Setup.NumberOfTeams()) {}

  // Trims both ends, while Name below trims only the right, so leading blanks in a setup text
  // survive in fields built with Name.
  QString Label(const QString& member) const { return Setup.Text(member).trimmed(); }
  QString Name(const QString& member) const { return core::TrimRight(Setup.Text(member)); }
  QString Round(int round) const { return Name(QStringLiteral("Round%1_Name").arg(round)); }
};

// Shared by the standings and the tournament scenarios. Kind "S", the season, gets no possible
// points, tie breaker or pick fields, since those are added only when season is false.
void AddStandingsFields(const PoolFacts& f, const QString& kind, QStringList& out) {
  const bool season = kind == QLatin1String("S");
  out << QStringLiteral("Place");
  if (scoring::IsMoverLoserOn(f.Pool, kind, false)) out << QStringLiteral("Mover/Loser");
  out << f.Label(QStringLiteral("PlayerIDLAB")) << QStringLiteral("Total Points");
  if (!season) {
    out << QStringLiteral("Possible Points");
    if (f.Bracket) out << QStringLiteral("Predicted ") + f.Name(QStringLiteral("Champion_Name"));
  }
  out << QStringLiteral("Pick Percentage");
  if (!f.Bracket) out << QStringLiteral("Win-Loss");
  if (!season) {
    out << QStringLiteral("Tie Breaker");
    if (f.Bracket) {
      // A round gets a field only if a bracket of this size plays it: 16 teams give rounds 3, 4
      // and 5, and two teams give none, only the picked champion below.
      if (f.Size == 64) out << f.Round(1) + QStringLiteral(" Picks");
      if (f.Size >= 32) out << f.Round(2) + QStringLiteral(" Picks");
      if (f.Size > 15) out << f.Round(3) + QStringLiteral(" Picks");
      if (f.Size > 7) out << f.Round(4) + QStringLiteral(" Picks");
      if (f.Size > 3) out << f.Round(5) + QStringLiteral(" Picks");
      out << QStringLiteral("Picked ") + f.Name(QStringLiteral("Champion_Name"));
    }
  }
  out << QStringLiteral("Standard Points") << QStringLiteral("Seed Points") << QStringLiteral("Underdog Points");
  if (f.Confidence) out << QStringLiteral("Confidence Points");
  if (!season) {
    out << QStringLiteral("Possible Standard Points") << QStringLiteral("Possible Seed Points")
        << QStringLiteral("Possible Underdog Points");
    if (f.Confidence) out << QStringLiteral("Possible Confidence Points");
  }
  // All five labels are added even when blank, so the number of fields does not depend on which
  // labels are filled in.
  for (int info = 1; info <= 5; ++info) out << f.Label(QStringLiteral("PlayerInfo%1LAB").arg(info));
}

void AddFinishFields(const PoolFacts& f, const QString& kind, QStringList& out) {
  // Turns the kind into the report number that ReportNeedsScenarios takes. The season and unknown
  // kinds become 0 and add nothing.
  const int report = kind == QLatin1String("C") ? 2 : kind == QLatin1String("P") ? 3 : kind == QLatin1String("A") ? 4 : 0;
  if (report == 0 || !reports::ReportNeedsScenarios(f.Pool, report)) return;
  out << QStringLiteral("Best Finish Place") << QStringLiteral("Best Finish Points") << QStringLiteral("Worst Finish Place")
      << QStringLiteral("Worst Finish Points") << QStringLiteral("Root For");
}

void AddFinalTeamsFields(const PoolFacts& f, QStringList& out) {
  if (!f.Bracket) return;
  // Names the teams of a round only when the bracket starts before it: 8 teams get both fields, 4
  // get round 6 alone and 2 get neither.
  if (f.Size > 4) out << f.Label(QStringLiteral("Round5_Name")) + QStringLiteral(" Teams");
  if (f.Size > 2) out << f.Label(QStringLiteral("Round6_Name")) + QStringLiteral(" Teams");
}

// The two slots whose teams name first-round game k of a bracket of the size (for 4 and 2
// teams as the pick sheet names them).
std::pair<int, int> FirstRoundSlots(int size, int k) {
  using bracket::SlotOf;
  switch (size) {
    case 32: {
      // Four games to a region, with offsets two apart since each pair of slots stands for one
      // round 1 game. Game 6 gives region 2 and j 2, hence offsets 4 and 6.
      const int region = (k - 1) / 4 + 1;
      const int j = (k - 1) % 4 + 1;
      return {SlotOf(region, 4 * j - 4), SlotOf(region, 4 * j - 2)};
    }
    case 16: {
      // Two games to a region: game 4 is the second of region 2, with offsets 8 and 12.
      const int region = (k - 1) / 2 + 1;
      const int half = (k - 1) % 2;
      return {SlotOf(region, 8 * half), SlotOf(region, 8 * half + 4)};
    }
    case 8: return {SlotOf(k, 0), SlotOf(k, 8)};
    case 4: return k == 1 ? std::pair{SlotOf(1, 0), SlotOf(2, 0)} : std::pair{SlotOf(3, 0), SlotOf(4, 0)};
    case 2: return {SlotOf(1, 0), SlotOf(3, 0)};
    // A 64-team bracket, like any size not listed, pairs the slots in order: game 3 takes slots 5
    // and 6.
    default: return {2 * k - 1, 2 * k};
  }
}

// The stage ResultCaption names a game of the 64-team layout by: its region for rounds 2
// to 4, 5 and 6 the semifinals, 7 the final.
int Stage(int game) { return game <= 60 ? bracket::GameRegion(game) : game - 56; }

// The number is what the caption shows, while game is the position in the 64-team layout; the two
// differ for smaller brackets. The teams are the winners of the two games that feed this one.
QString LaterGameCaption(const PoolFacts& f, int number, int game) {
  const auto [a, b] = bracket::FeedingGames(game);
  return bracket::ResultCaption(number, Stage(game), f.Pool.Pairings.Winner(a), f.Pool.Pairings.Winner(b), f.Pool);
}

void AddGameFields(const PoolFacts& f, const QString& code, QStringList& out) {
  const bool pickSheet = code == QLatin1String("PS");
  // Without a bracket the count comes from the teams playing, and an odd number is halved to the
  // even neighbour: 5 teams give 2 games, 7 give 4.
  const int games = f.Bracket ? f.Size / 2
                              : static_cast<int>(core::RoundHalfEven(f.Setup.NumberOfTeamsPlaying() / 2.0));
  for (int k = 1; k <= games; ++k) {
    // The pick sheet is excepted: at these sizes it still names its games by teams from the slots,
    // through FirstRoundSlots.
    if (!pickSheet && f.Bracket && (f.Size == 4 || f.Size == 2)) {
      // The first played round of these brackets is the semifinals or the final.
      const int game = 64 - f.Size + k;  // 61, 62 or 63
      out << LaterGameCaption(f, k, game);
      continue;
    }
    const auto [upper, lower] = FirstRoundSlots(f.Size, k);
    const QString a = f.Pool.Pairings.SlotName(upper);
    const QString b = f.Pool.Pairings.SlotName(lower);
    out << (pickSheet ? bracket::GameVsCaption(k, a, b) : bracket::GameSlashCaption(k, a, b));
  }
  // The pick sheet lists first-round games only. Pools without a bracket have no later rounds, and
  // the layout's numbering below works for true bracket sizes alone.
  if (pickSheet || !f.Bracket || !bracket::IsBracketSize(f.Size)) return;
  const int first = bracket::FirstGameOfSize(f.Size);
  // Goes on after the first round up to the final, game 63. If first is 49 with 16 teams, games 57
  // to 63 are captioned as numbers 9 to 15.
  for (int game = first + f.Size / 2; game <= 63; ++game) out << LaterGameCaption(f, game - first + 1, game);
}

void AddSummaryRounds(const PoolFacts& f, QStringList& out) {
  if (f.Bracket) {
    // Here each round played gets a field, so 16 teams give rounds 3 to 6. Round 6 needs no test,
    // as even two teams play it.
    if (f.Size > 32) out << f.Round(1);
    if (f.Size > 16) out << f.Round(2);
    if (f.Size > 8) out << f.Round(3);
    if (f.Size > 4) out << f.Round(4);
    if (f.Size > 2) out << f.Round(5);
    out << f.Round(6);
    return;
  }
  // Without a bracket there is a single round, named after the one a bracket of that size would
  // start with: 16 teams use round 3. Other sizes add no field.
  const int round = f.Size == 64 ? 1 : f.Size == 32 ? 2 : f.Size == 16 ? 3 : f.Size == 8 ? 4 : f.Size == 4 ? 5 : f.Size == 2 ? 6 : 0;
  if (round > 0) out << f.Round(round);
}

void AddInfoFields(const PoolFacts& f, QStringList& out) {
  for (int info = 1; info <= 5; ++info) {
    // The numbered prefix keeps the five fields distinct even when labels are blank or alike; the
    // standings use the bare labels instead.
    out << QStringLiteral("Info%1: ").arg(info) + f.Label(QStringLiteral("PlayerInfo%1LAB").arg(info));
  }
}

}  // namespace

// Only the codes "ST" and "F4" look at kind; for the others it has no effect. An unknown code
// falls through to the end and returns the list as it was created, with no fields.
ExportFieldList ExportFieldsOf(const pool::State& pool, const QString& code, const QString& kind) {
  const PoolFacts f(pool);
  ExportFieldList list;
  QStringList& out = list.Fields;
  const auto is = [&code](const char* c) { return code == QLatin1String(c); };
  if (is("ST")) {
    static const char* const kObjects[][2] = {{"C", "Current Standings Report"},
                                               {"P", "Projected Standings Report"},
                                               {"A", "Configurable Standings Report"},
                                               {"S", "Season Standings Report"}};
    for (const auto& [k, object] : kObjects) {
      if (kind == QLatin1String(k)) list.ObjectName = QString::fromLatin1(object);
    }
    // Still the starting name means that no kind in the table matched. This test depends on
    // ExportFieldList beginning with exactly this text, so the two must change together. The
    // caller gets InvalidKind and no fields.
    if (list.ObjectName == QLatin1String("Export Object")) {
      list.InvalidKind = true;
      return list;
    }
    AddStandingsFields(f, kind, out);
    // The season standings stop at the common fields; the other kinds add finishes, if scenarios
    // are needed, and the final teams.
    if (kind != QLatin1String("S")) {
      AddFinishFields(f, kind, out);
      AddFinalTeamsFields(f, out);
    }
  } else if (is("PS")) {
    list.ObjectName = QStringLiteral("Tournament Pick Sheet Report");
    AddGameFields(f, code, out);
  } else if (is("PP")) {
    list.ObjectName = QStringLiteral("Player Picks Report");
    out << f.Label(QStringLiteral("PlayerIDLAB"));
    AddGameFields(f, code, out);
    out << QStringLiteral("Tie Breaker");
    if (f.Confidence) out << QStringLiteral("Confidence Points");
  } else if (is("TR")) {
    list.ObjectName = QStringLiteral("Tournament Results Report");
    AddGameFields(f, code, out);
    out << QStringLiteral("Points in ") + f.Name(QStringLiteral("TieBreakerLabel"));
  } else if (is("PX")) {
    list.ObjectName = QStringLiteral("Player Summary");
    out << f.Label(QStringLiteral("PlayerIDLAB"));
    if (pool::IsSurvivorPool(pool)) {
      const QString period = f.Name(QStringLiteral("SeasonLabel"));
      // A survivor pool has a field for each period rather than each game: a label "Week" with 3
      // periods gives "Week 1" to "Week 3". A count of 0 gives none.
      for (int n = 1; n <= f.Setup.Int(u"SeasonTimes"); ++n) out << period + QLatin1Char(' ') + QString::number(n);
    } else {
      AddGameFields(f, code, out);
    }
    // This applies to survivor pools and others alike, and depends only on the BreakTies setting
    // being 0.
    if (f.Setup.Int(u"BreakTies") == 0) out << QStringLiteral("Tie Breaker");
  } else if (is("BF")) {
    list.ObjectName = QStringLiteral("Player Scenarios Report");
    out << f.Label(QStringLiteral("PlayerIDLAB")) << QStringLiteral("Best Finish Place")
        << QStringLiteral("Best Finish Points") << QStringLiteral("Worst Finish Place")
        << QStringLiteral("Worst Finish Points") << QStringLiteral("Current Place") << QStringLiteral("Current Points")
        << QStringLiteral("Root For");
    AddInfoFields(f, out);
  } else if (is("PL")) {
    list.ObjectName = QStringLiteral("Player Listing Report");
    out << f.Label(QStringLiteral("PlayerIDLAB"));
    AddInfoFields(f, out);
    out << QStringLiteral("Route Mail?");
  } else if (is("SU")) {
    list.ObjectName = QStringLiteral("Champions Summary Report");
    out << QStringLiteral("Team Name") << QStringLiteral("# Times Picked");
  } else if (is("F4")) {
    list.ObjectName = QStringLiteral("Tournament Scenarios Report");
    out << QStringLiteral("Scenario");
    // The kind is not checked here as it is for "ST": whatever is not "S" gets the full set of
    // fields, after the leading scenario field.
    AddStandingsFields(f, kind, out);
    AddFinalTeamsFields(f, out);
  } else if (is("TH")) {
    list.ObjectName = QStringLiteral("Tournament History Report");
    out << QStringLiteral("Year") << QStringLiteral("Champion") << QStringLiteral("Coach") << QStringLiteral("Score")
        << QStringLiteral("RunnerUp") << QStringLiteral("MOP, Team");
  } else if (is("TS")) {
    list.ObjectName = QStringLiteral("Tournament Summary");
    out << QStringLiteral("Team Name");
    // One field per round after the team's name, so the width of this report follows the bracket
    // size.
    AddSummaryRounds(f, out);
  } else if (is("RU")) {
    list.ObjectName = QStringLiteral("Tournament Rules Report");
    out << QStringLiteral("Rules");
  } else if (is("PZ")) {
    list.ObjectName = QStringLiteral("Tournament Prizes Report");
    out << QStringLiteral("Prizes");
  } else if (is("NW")) {
    list.ObjectName = QStringLiteral("Tournament News Report");
    out << QStringLiteral("News");
  }
  return list;
}

}  // namespace print
