/*
 * Records which teams and tie-breaker totals give a player the best finish, and later words that
 * record for a report. SaveRootFor handles one scenario, at the index in BestScenarioExtra:
 * head-to-head rounds collect a list of winners, bracket stages a champion, a runner-up and the
 * losers on the way. Bracket callers can also take the parts separately, with RootForPair choosing
 * where the teams go. RootForText only reads the finished row, and picks its wording by the number
 * of scenarios.
 */
#include "scoring/rootfor.h"

#include "bracket/geometry.h"
#include "core/text.h"
#include "scoring/scenarios.h"

namespace scoring {
namespace {

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

QString Name(int region, int code, const RootForScenario& sc) {
  // The lookup needs both Names and Tally set, as it reads the one and counts in the other.
  return PickedTeamName(region, code, *sc.Names, *sc.Tally);
}

// The played-before mark when the game had a result before the scenarios.
QString UnlessPlayed(const QString& name, int game, const RootForScenario& sc) {
  return sc.Snapshot[game] != bracket::GAME_NOT_PLAYED ? kPlayedBefore : name;
}

void SaveHeadToHead(BestFinishRow& row, const RootForScenario& sc) {
  const int k = row.BestScenarioExtra;
  bool first = true;
  for (const HeadToHeadGame& g : HeadToHeadRoundGames(sc.Stage)) {
    int region = bracket::GameRegion(g.Game);
    int result = sc.Results[g.Game];
    if (sc.Stage == 5) {
      // A semifinal's winner is named from the regional final of its side.
      const bool lower = sc.Results[g.Game] == 1;
      // A semifinal result is a side and not a team code. For game 62 with result 1 the region is
      // 4, and the code comes from game 60.
      region = (g.Game == 61 ? 1 : 3) + (lower ? 1 : 0);
      result = sc.Results[56 + region];
    }
    // NotPlayed is taken from the game's entry because semifinals use another not-played code than
    // the earlier games.
    first = AddRootForTeam(row, k, result, g.NotPlayed, sc.Snapshot[g.Game], region, first, sc);
  }
}

void SaveBracket(BestFinishRow& row, const RootForScenario& sc, int pair) {
  const qint16* r = sc.Results;
  std::array<QString, 5> champion;
  if (sc.Stage == 3) {
    for (int region = 1; region <= 4; ++region) {
      // Region 1 has games 49 and 50, region 4 games 55 and 56; their winners meet in game 56 +
      // region.
      const int game1 = 48 + 2 * (region - 1) + 1;
      const int game2 = game1 + 1;
      const QString winner1 = Name(region, r[game1], sc);
      const QString winner2 = Name(region, r[game2], sc);
      // The codes are compared, not the names. The beaten team is named only if the game that
      // brought it to the regional final was still open.
      if (r[56 + region] == r[game1]) {
        champion[static_cast<size_t>(region)] = winner1;
        row.RootForRegionLoser[static_cast<size_t>(region)] = UnlessPlayed(winner2, game2, sc);
      } else {
        champion[static_cast<size_t>(region)] = winner2;
        row.RootForRegionLoser[static_cast<size_t>(region)] = UnlessPlayed(winner1, game1, sc);
      }
    }
  } else if (sc.Stage == 4) {
    for (int region = 1; region <= 4; ++region) champion[static_cast<size_t>(region)] = Name(region, r[56 + region], sc);
  }

  QString finalist1;
  QString finalist2;
  if (sc.Stage == 3 || sc.Stage == 4) {
    // The semifinal's loser is named unless its regional final was played before.
    const bool lower1 = r[61] == 1;
    row.RootForSemifinalLoser[1] = UnlessPlayed(champion[lower1 ? 1 : 2], lower1 ? 57 : 58, sc);
    finalist1 = champion[lower1 ? 2 : 1];
    const bool lower2 = r[62] == 1;
    row.RootForSemifinalLoser[2] = UnlessPlayed(champion[lower2 ? 3 : 4], lower2 ? 59 : 60, sc);
    finalist2 = champion[lower2 ? 4 : 3];
  } else {
    // From stage 5 on no losers are recorded, so the finalists are read directly from the regional
    // finals' results.
    finalist1 = r[61] == 1 ? Name(2, r[58], sc) : Name(1, r[57], sc);
    finalist2 = r[62] == 1 ? Name(4, r[60], sc) : Name(3, r[59], sc);
  }
  const bool lowerWins = r[63] == 1;
  const QString& winner = lowerWins ? finalist2 : finalist1;
  const QString& loser = lowerWins ? finalist1 : finalist2;
  // The champion and runner-up have a place per pair, while the loser fields above have one set
  // per row, which suffices because stages 3 and 4 use pair 0 alone.
  row.RootForChampion[static_cast<size_t>(pair)] = winner;
  row.RootForRunnerUp[static_cast<size_t>(pair)] = loser;
}

}  // namespace

bool AddRootForTeam(BestFinishRow& row, int k, int scenarioResult, int notPlayed, int snapshotResult, int region,
                    bool first, const RootForScenario& scenario) {
  // A game already decided gives no name and hands `first` back unchanged, so the next open game
  // still starts without a comma.
  if (snapshotResult != notPlayed) return first;
  // Added to in place: every scenario that improves a place names its games again.
  QString& games = row.RootForGames[static_cast<size_t>(k)];
  core::ChopTrailingBlanks(games);
  if (!first) games += QLatin1String(", ");
  games += Name(region, scenarioResult, scenario);
  return false;
}

int RootForPair(int stage, int extra) {
  // Two semifinals and the final have 2 x 2 x 2 = 8 outcomes, hence pairs 0 to 7.
  if (stage == 5) return extra < 8 ? extra : -1;
  if (stage == 6) return extra != 0 ? 1 : 0;
  return 0;
}

void SaveBracketRootFor(BestFinishRow& row, const RootForScenario& scenario, int pair) {
  if (pair < 0 || scenario.Stage < 3 || scenario.Stage > 6) return;
  // The tally starts again at zero, so it covers the lookups of this record only.
  scenario.Tally->TeamPickTally.assign(65, 0);
  SaveBracket(row, scenario, pair);
}

void SaveRootFor(BestFinishRow& row, const RootForScenario& scenario, const QString& tieLow, const QString& tieRange) {
  // The row keeps eight game lists, 0 to 7; a later record is dropped here together with its
  // tie-breaker total.
  if (scenario.HeadToHead && row.BestScenarioExtra > 7) return;
  if (scenario.HeadToHead) {
    scenario.Tally->TeamPickTally.assign(65, 0);
    SaveHeadToHead(row, scenario);
  } else {
    SaveBracketRootFor(row, scenario, RootForPair(scenario.Stage, row.BestScenarioExtra));
  }
  SaveRootForTieBreak(row, row.BestScenarioExtra, scenario.PendingTieTotal, tieLow, tieRange);
}

void SaveRootForTieBreak(BestFinishRow& row, int k, bool pendingTieTotal, const QString& tieLow,
                         const QString& tieRange) {
  if (k >= 8) return;
  const QString text = RootForTieBreakText(pendingTieTotal, tieLow, tieRange);
  // A null text leaves the entry as it was, so an earlier total at k is not cleared.
  if (!text.isNull()) row.RootForTieBreak[static_cast<size_t>(k)] = text;
}

QString RootForTieBreakText(bool pendingTieTotal, const QString& tieLow, const QString& tieRange) {
  if (!pendingTieTotal) return {};
  const QString low = core::TrimRight(tieLow);
  const QString range = core::TrimRight(tieRange);
  // A range of "-+" from "0" sets no limit on the total, so there is nothing to root for.
  if (IsBlank(low) || (range == QLatin1String("-+") && low == QLatin1String("0"))) return {};
  // A range whose ends agree is shown as one number: "120" with "-120" gives "120", while "120"
  // with "-135" gives "120-135".
  return range == QLatin1Char('-') + low ? low : low + range;
}

QString TieBreakerScoreText(const BestFinishRow& row, int k, const QString& tieBreakerLabel) {
  const QString& total = row.RootForTieBreak[static_cast<size_t>(k)];
  if (IsBlank(total)) return QString();
  return QStringLiteral(" & ") + core::TrimRight(tieBreakerLabel) + QStringLiteral(" Score: ") + core::TrimRight(total);
}

QString RootForText(const BestFinishRow& row, bool headToHead, qint32 scenarioCount, bool paperMode,
                    const QString& tieBreakerLabel) {
  const QString lineBreak = paperMode ? QStringLiteral("\n") : QStringLiteral("<br>");
  const qint32 extra = row.BestScenarioExtra;
  // The page form joins its lines with markup, so the names in it are escaped.
  const auto page = [paperMode](const QString& text) { return paperMode ? text : core::HtmlEscape(text); };
  const QString label = page(tieBreakerLabel);
  const auto score = [&](int k) { return TieBreakerScoreText(row, k, label); };
  const auto trimmed = [&page](const QString& name) { return page(name.trimmed()); };

  // Blank totals are passed over; `differ` is set when two recorded ones are not the same. It
  // decides at the end whether the outcome really does not matter.
  bool differ = false;
  QString seen;
  for (const QString& total : row.RootForTieBreak) {
    if (IsBlank(total)) continue;
    if (seen.isNull()) {
      seen = total;
    } else if (total != seen) {
      differ = true;
    }
  }

  // Each step appends to the text without its trailing blanks.
  QString text;
  const auto add = [&text](const QString& piece) {
    core::ChopTrailingBlanks(text);
    text += piece;
  };
  if (headToHead) {
    for (int k = 0; k < 8; ++k) {
      const QString& games = row.RootForGames[static_cast<size_t>(k)];
      add((k > 0 && !IsBlank(games) ? lineBreak : QString()) + page(core::TrimRight(games)) + score(k));
    }
  } else {
    text = trimmed(row.RootForChampion[0]);
    // One open game has 2 outcomes, three have 8 and seven have 128. So under 3 the champion alone
    // says enough, up to 8 each pair gets its own line, above 8 one recorded scenario is listed,
    // and above 128 the regional finals' losers join it.
    if (scenarioCount < 3) {
      add(score(0));
      if (extra > 0) add(lineBreak + trimmed(row.RootForChampion[1]) + score(1));
    } else if (scenarioCount > 8) {
      add(QStringLiteral(", ") + trimmed(row.RootForRunnerUp[0]));
      for (int m = 1; m <= 2; ++m) {
        const QString& loser = row.RootForSemifinalLoser[static_cast<size_t>(m)];
        // Teams whose mark says the game was played before are left out, as their result is no
        // longer open.
        if (loser != kPlayedBefore) add(QStringLiteral(", ") + trimmed(loser));
      }
      if (scenarioCount > 128) {
        for (int region = 1; region <= 4; ++region) {
          const QString& loser = row.RootForRegionLoser[static_cast<size_t>(region)];
          if (loser != kPlayedBefore) add(QStringLiteral(", ") + trimmed(loser));
        }
      }
      add(score(0));
    } else {
      add(QStringLiteral(" over ") + trimmed(row.RootForRunnerUp[0]) + score(0));
      for (int k = 1; k <= 7 && k <= extra; ++k) {
        add(lineBreak + trimmed(row.RootForChampion[static_cast<size_t>(k)]) + QStringLiteral(" over ") +
            trimmed(row.RootForRunnerUp[static_cast<size_t>(k)]) + score(k));
      }
    }
  }

  if (extra + 1 != scenarioCount && extra > 0) {
    // Here the text shows one scenario of extra + 1, so with extra = 5 there are 5 others to
    // mention.
    if (!headToHead && scenarioCount > 8) {
      add(lineBreak + QStringLiteral(" (+%1 other combinations)").arg(extra));
    } else if (headToHead && extra > 8) {
      add(lineBreak + QStringLiteral(" (+%1 other combinations)").arg(extra - 8));
    }
  }
  // The records run from 0 to extra, so this holds when every scenario gave the best finish, such
  // as extra = 1 of 2. Differing totals keep the detailed text, because then the tie-breaker still
  // matters.
  if (extra + 1 == scenarioCount && !differ) text = QStringLiteral("Doesn't matter") + score(0);
  return text;
}

}  // namespace scoring
