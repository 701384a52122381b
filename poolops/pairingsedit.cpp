/*
 * Moves the 64 team slots between the pool's pairings record and an editable text copy, and
 * decides whether an edited copy may be stored. FillWorkingCopy makes the copy, the bye checks
 * judge it against the pool, and SavePairings writes it back. The checks must run before
 * SavePairings, because they find changed byes by comparing the copy with the names still in the
 * record. BracketGames supplies the first-round slot pairs on which the bye checks and the region
 * rows rest.
 */
#include "poolops/pairingsedit.h"

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/results.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace poolops {
namespace {


const char* const kRecordTails[] = {"_Wins", "_Losses", "_Ties"};

// The slots of an N-team bracket pair s with s + b (b = 64 / N) from s = 1 in steps of 2b.
std::vector<std::pair<int, int>> BracketGames(int size) {
  // For 16 teams b is 4, which gives (1,5), (9,13) and so on up to (57,61), eight games.
  std::vector<std::pair<int, int>> games;
  // Sizes that do not divide 64 yield an empty list; testing size < 2 first also keeps zero out of
  // the modulo and the division below.
  if (size < 2 || size > 64 || 64 % size != 0) return games;
  const int b = 64 / size;
  for (int s = 1; s + b <= 64; s += 2 * b) games.emplace_back(s, s + b);
  return games;
}

void Notice(const QString& text) { core::ShowMessage(text, core::kInfo, core::kMessageTitle); }

QString SetupLine(const QString& start, const pool::State& pool, int expected, int found) {
  return start + QString::number(pool.Setup.NumberOfTeamsPlaying()) +
         QStringLiteral(" teams, you need to specify exactly ") + QString::number(expected) +
         QStringLiteral(" 'BYE' games. Instead, ") + QString::number(found) + QStringLiteral(" 'BYE' games were found");
}

void ByesChangedNotice(int changed) {
  Notice(QStringLiteral("You have modified the settings of ") + QString::number(changed) +
         QStringLiteral(" BYE games which is not allowed at this point in the tournament.") + core::kCrLf + core::kCrLf +
         QStringLiteral("Please go back and correct these games or cancel out of the Pairings window without "
                        "saving your changes."));
}

// A result of any kind stands for the game: a winner, a tie, entered scores, a result against
// the spread.
bool HoldsResult(int game, const pool::PairingsRecord& pairings) {
  // The code of an unplayed game is looked up by game number, so a result cannot be recognised by
  // comparing with one constant.
  const int notPlayed = bracket::NotPlayedCode(game);
  return pairings.Winner(game) != notPlayed || pairings.WinnerSpread(game) != notPlayed ||
         !pairings.GameScoreTeam1(game).trimmed().isEmpty() || !pairings.GameScoreTeam2(game).trimmed().isEmpty();
}

}  // namespace

WorkingCopy FillWorkingCopy(const pool::PairingsRecord& pairings) {
  WorkingCopy copy;
  for (int slot = 1; slot <= 64; ++slot) {
    WorkingSlot& w = copy[slot - 1];
    const QString stem = pool::SlotStem(slot);
    w.Name = core::TrimRight(pairings.SlotName(slot));
    w.ShortName = core::TrimRight(pairings.ShortName(slot));
    w.Wins = core::IntToTextOrBlank(pairings.Int(stem + QLatin1String(kRecordTails[0])));
    w.Losses = core::IntToTextOrBlank(pairings.Int(stem + QLatin1String(kRecordTails[1])));
    w.Ties = core::IntToTextOrBlank(pairings.Int(stem + QLatin1String(kRecordTails[2])));
    // Seed 0 stands for no seed and becomes blank text, which SavePairings turns back into 0.
    const int seed = pairings.TeamSeed(slot);
    w.Seed = seed == 0 ? QString() : QString::number(seed);
  }
  return copy;
}

void SavePairings(const WorkingCopy& copy, bool advanceByes, pool::State& pool) {
  pool::PairingsRecord& pairings = pool.Pairings;
  for (int slot = 1; slot <= 64; ++slot) {
    const WorkingSlot& w = copy[slot - 1];
    const QString name = core::TrimRight(w.Name);
    pairings.SetSlotName(slot, bracket::IsByeName(name) ? QStringLiteral("BYE") : name);
    pairings.SetShortName(slot, w.ShortName);
    const QString stem = pool::SlotStem(slot);
    const QString* record[] = {&w.Wins, &w.Losses, &w.Ties};
    for (int i = 0; i < 3; ++i) {
      pairings.SetInt(stem + QLatin1String(kRecordTails[i]), core::ParseIntOrMinusOne(*record[i]));
    }
    const QString seed = w.Seed.trimmed();
    // toInt yields 0 for text that is not a number, so such a seed is stored like a blank one.
    pairings.SetTeamSeed(slot, seed.isEmpty() ? 0 : seed.toInt());
  }
  // Runs after the loop because it works on the pool, which must already hold the new names.
  if (advanceByes) bracket::AdvanceByeTeams(bracket::STORE_ALL, 0, pool);
}

std::vector<std::pair<int, int>> RegionGameRows(int bracketSize) {
  std::vector<std::pair<int, int>> rows;
  // Below 8 teams a game's second slot lies outside the region: with 4 teams the first pair is
  // (1,17), and its row 16 does not exist.
  if (bracketSize < 8) return rows;
  for (const auto& [upper, lower] : BracketGames(bracketSize)) {
    // Pairs come in ascending order, so the first upper slot beyond 16 ends the region. For 16
    // teams the rows are (0,4) and (8,12).
    if (upper > 16) break;
    rows.emplace_back(upper - 1, lower - 1);
  }
  return rows;
}

// Only informs and returns nothing; it is CheckByeRules that refuses such a game.
void CheckRegionByes(const std::array<QString, 16>& rowNames, int bracketSize) {
  for (const auto& [upper, lower] : RegionGameRows(bracketSize)) {
    if (rowNames[upper].trimmed().toUpper() != QLatin1String("BYE") ||
        rowNames[lower].trimmed().toUpper() != QLatin1String("BYE")) {
      continue;
    }
    Notice(QStringLiteral("A game with both teams labeled as a bye was found but only one bye per game is allowed.") +
           core::kLf + core::kLf + QStringLiteral("Please go back and correct this game accordingly."));
  }
}

ByeCheck CheckByeRules(const WorkingCopy& copy, int expectedByes, bool freeEdit, pool::State& pool) {
  const int size = pool.Setup.NumberOfTeams();
  const auto bye = [&](int slot) { return bracket::IsByeName(copy[slot - 1].Name); };

  int found = 0;
  for (const auto& [upper, lower] : BracketGames(size)) {
    if (bye(upper) && bye(lower)) {
      Notice(QStringLiteral("A game with both teams labeled as a bye was found but only bye one per game is allowed.") +
             core::kLf + core::kLf + QStringLiteral("Please go back and correct this game accordingly."));
      return ByeCheck::Stay;
    }
    found += (bye(upper) ? 1 : 0) + (bye(lower) ? 1 : 0);
  }
  // Games of two byes have already been refused, so each game adds at most one, and size / 2 byes
  // means one in every game, for example 8 among 16 teams.
  if (found == size / 2) {
    Notice(SetupLine(QStringLiteral("Based on your current pool setup of "), pool, expectedByes, found) +
           QStringLiteral(" resulting in an invalid bracket.") + core::kCrLf + core::kCrLf +
           QStringLiteral("Please go back and correct the pairings information."));
    return ByeCheck::Stay;
  }
  if (!freeEdit) {
    int changed = 0;
    for (int slot = 1; slot <= 64; ++slot) {
      if (bracket::IsByeName(pool.Pairings.SlotName(slot)) != bye(slot)) ++changed;
    }
    if (changed > 0) {
      ByesChangedNotice(changed);
      return ByeCheck::Stay;
    }
  }
  if (found == expectedByes) return ByeCheck::GoOn;
  if (pool.Setup.Int(u"TemplateType") == setup::CUSTOM_TEMPLATE_TYPE) {
    const int answer = core::AskQuestion(
        SetupLine(QStringLiteral("Based on your current pool setup of "), pool, expectedByes, found) +
            QStringLiteral(".") + core::kCrLf + core::kCrLf + QStringLiteral("Select YES to automatically adjust your pool size to ") +
            QString::number(size - found) + QStringLiteral(" teams.") + core::kCrLf +
            QStringLiteral("Select NO to continue modifying your Pairings information.") + core::kCrLf +
            QStringLiteral("Select CANCEL to exit the Pairings window without making any changes."),
        core::MB_YESNOCANCEL | core::MB_ICONINFORMATION | core::MB_DEFBUTTON2, QStringLiteral("Pairings Error"), 0);
    if (answer == core::IDYES) {
      // With 64 slots and 5 byes this stores 59 teams. It goes into the pool at once, before
      // SavePairings runs.
      pool.Setup.SetInt(u"NumberOfTeamsPlaying", size - found);
      return ByeCheck::GoOn;
    }
    return answer == core::IDCANCEL ? ByeCheck::Cancel : ByeCheck::Stay;
  }
  Notice(SetupLine(QStringLiteral("Based on your pool setup of "), pool, expectedByes, found) + QStringLiteral(".") +
         core::kCrLf + core::kCrLf + QStringLiteral("Please go back and correct your settings."));
  return ByeCheck::Stay;
}

ByeCheck CheckHeadToHeadByes(const WorkingCopy& copy, const pool::State& pool) {
  const int size = pool.Setup.NumberOfTeams();
  if (!bracket::IsBracketSize(size)) return ByeCheck::GoOn;
  int changed = 0;
  int game = bracket::FirstGameOfSize(size);
  for (const auto& [upper, lower] : BracketGames(size)) {
    // The game number advances for every pair, with or without a result; otherwise the later pairs
    // would be tested against the wrong games.
    if (HoldsResult(game++, pool.Pairings)) {
      for (const int slot : {upper, lower}) {
        // A bye moved from one side of a game to the other changes both slots and counts as 2.
        if (bracket::IsByeName(pool.Pairings.SlotName(slot)) != bracket::IsByeName(copy[slot - 1].Name)) ++changed;
      }
    }
  }
  if (changed == 0) return ByeCheck::GoOn;
  ByesChangedNotice(changed);
  return ByeCheck::Stay;
}

}  // namespace poolops
