/*
 * Adapts a pool to its format and size: byes, report columns, menus, the play-in slot and
 * tie-breaker codes. Most of it reads or writes the records of the pool passed in, and the shared
 * state held here is the one view pointer, through which UpdatePoolTypeMenus applies what
 * PoolTypeMenuStates has worked out. Byes follow the same split, with ByeSlotOrder choosing the
 * places and FillByeSlots writing them. The format is tested against "B", and any other text
 * counts as head-to-head.
 */
#include "setup/pooltype.h"

#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "bracket/sortkeys.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/settings.h"
#include "pool/state.h"
#include "setup/flags.h"

namespace setup {
namespace {

// The function-local static exists from the first call on, whatever the start-up order. It is
// returned as a reference to the pointer so that InstallPoolTypeView can assign through it.
PoolTypeView*& View() {
  static PoolTypeView* view = nullptr;
  return view;
}

// Numbers the 64 places from 1: 16 to a region, two to a game. Region 4, game 7, side 1 is 48 + 12
// + 1 = 61. The arguments are not checked, so region must be 1..4, game 1..8 and side 1..2.
int Slot(int region, int game, int side) { return 16 * (region - 1) + 2 * (game - 1) + side; }

// Character n (from 1) of a flag string member, padded with blanks when the text is shorter.
void RemoveColumns(pool::ReportRecord& report, int n, std::initializer_list<int> columns) {
  // Here n is the report number. The column numbers are passed on as listed, without adjusting for
  // columns removed earlier in the loop.
  for (int column : columns) bracket::RemoveReportColumn(n, column, report);
}

void RemoveSortPositions(pool::ReportRecord& report, std::initializer_list<int> positions) {
  for (int position : positions) bracket::RemoveStandingsSortColumn(position, report);
}

const QString kBye = QStringLiteral("BYE");

}  // namespace

// The pointer is only borrowed, so a view must be uninstalled with nullptr before it is destroyed,
// or the next menu update would call into a dead object.
void InstallPoolTypeView(PoolTypeView* view) { View() = view; }
PoolTypeView* poolTypeView() { return View(); }

// Sizes below 64 still use the 64-place numbering and occupy only some of its slots, which is why
// their orders step over places. Head-to-head orders run backwards through regions 4 and 3, while
// bracket orders spread the byes across the regions.
std::vector<int> ByeSlotOrder(int bracketSize, bool headToHead) {
  std::vector<int> order;
  switch (bracketSize) {
    case 64:
      if (headToHead) {
        // Covers the upper half of the numbering, regions 4 and 3, for 32 byes at most.
        for (int slot = 64; slot >= 33; --slot) order.push_back(slot);
      } else {
        // The second side of every game, region by region: 31 at most, since a field of
        // 32 or fewer plays in a smaller bracket.
        for (int game = 1; game <= 8; ++game) {
          for (int region = 1; region <= 4; ++region) order.push_back(Slot(region, game, 2));
        }
        // The loops produce 32 slots and the last, region 4 game 8 side 2 (slot 64), is dropped to
        // leave 31.
        order.pop_back();
      }
      break;
    case 32:
      if (headToHead) {
        for (int region = 4; region >= 3; --region) {
          for (int game = 8; game >= 1; --game) order.push_back(Slot(region, game, 1));
        }
      } else {
        // Only even games receive byes, giving 16 slots that start 3, 19, 35, 51. Dropping the
        // last one, slot 63, leaves 15, because 16 teams would fill the next smaller bracket.
        for (int game = 2; game <= 8; game += 2) {
          for (int region = 1; region <= 4; ++region) order.push_back(Slot(region, game, 1));
        }
        order.pop_back();
      }
      break;
    case 16:
      if (headToHead) {
        for (int region = 4; region >= 3; --region) {
          for (int game = 7; game >= 1; game -= 2) order.push_back(Slot(region, game, 1));
        }
      } else {
        // The order is 5, 21, 37, 53 and then 13, 29, 45. Seven byes suffice, since eight teams
        // would fit a bracket of 8.
        for (int region = 1; region <= 4; ++region) order.push_back(Slot(region, 3, 1));
        for (int region = 1; region <= 3; ++region) order.push_back(Slot(region, 7, 1));
      }
      break;
    case 8:
      if (headToHead) {
        order = {Slot(4, 5, 1), Slot(4, 1, 1), Slot(3, 5, 1), Slot(3, 1, 1)};
      } else {
        order = {Slot(1, 5, 1), Slot(2, 5, 1), Slot(3, 5, 1)};
      }
      break;
    default:
      break;
  }
  return order;
}

// Only adds byes: a slot already marked "BYE" is not cleared here when more teams play.
void FillByeSlots(pool::State& pool) {
  const int size = pool.Setup.NumberOfTeams();
  const int playing = pool.Setup.NumberOfTeamsPlaying();
  if (size == playing) return;
  const bool headToHead = pool.Setup.BracketOrHeadToHead() != QLatin1String("B");
  const std::vector<int> order = ByeSlotOrder(size, headToHead);
  for (size_t k = 1; k <= order.size(); ++k) {
    // Place k becomes a bye when at least k teams are lacking. With size 64 and 60 playing, k =
    // 1..4 pass, so a bracket gets byes in slots 2, 18, 34 and 50. If more teams are lacking than
    // the order has entries, only the listed slots are filled.
    if (playing <= size - static_cast<int>(k)) pool.Pairings.SetSlotName(order[k - 1], kBye);
  }
}

void RemoveScenarioReports(const QString& poolFormat, pool::State& pool) {
  pool::ReportRecord& report = pool.Report;
  const QString package = QStringLiteral("PackageList");
  const QString held = QStringLiteral("PlayerPackageList");
  // Each report takes a pair of writes, 'N' in PackageList and 'Y' in PlayerPackageList. The two
  // lists number the same report differently (8 and 6, 9 and 7, 13 and 10), so a pair has to be
  // changed together.
  SetFlag(report, package, 8, u'N');
  SetFlag(report, held, 6, u'Y');
  SetFlag(report, package, 9, u'N');
  SetFlag(report, held, 7, u'Y');
  if (poolFormat == QLatin1String("B")) {
    SetFlag(report, package, 13, u'N');
    SetFlag(report, held, 10, u'Y');
  }
  for (int n : {2, 3, 4}) RemoveColumns(report, n, {23, 24, 25, 26, 27});
  pool.Setup.SetInt(u"RoundsAtATime", 0);
}

void RemoveBracketOnlyColumns(int periods, pool::State& pool) {
  pool::ReportRecord& report = pool.Report;
  RemoveColumns(report, 2, {5, 8, 9});
  if (periods > 1) RemoveColumns(report, 2, {30});
  RemoveColumns(report, 3, {5, 8, 9});
  RemoveColumns(report, 4, {5, 8, 9});
  if (periods > 1) RemoveColumns(report, 4, {30});
  RemoveColumns(report, 9, {5, 8, 9});
  RemoveSortPositions(report, {4, 7, 8, 9, 10, 11, 12});
}

// The last column removed has number 32 in reports 2 and 4 but 31 in reports 3 and 17, so the
// lists cannot be merged into one loop.
void RemoveHeadToHeadColumns(pool::State& pool) {
  pool::ReportRecord& report = pool.Report;
  RemoveColumns(report, 2, {13, 17, 32});
  RemoveColumns(report, 3, {13, 17, 31});
  RemoveColumns(report, 4, {13, 17, 32});
  RemoveColumns(report, 9, {13, 17});
  RemoveColumns(report, 17, {13, 17, 31});
  RemoveSortPositions(report, {16, 20});
}

// Builds the states without touching the window. Each of the three outcomes (bracket, head-to-head
// season, single head-to-head) names the same eight items, so switching kinds leaves no item in
// its former state.
std::vector<MenuItemState> PoolTypeMenuStates(const pool::SetupRecord& setup) {
  const QString secondChance = QStringLiteral("MNU_Tools_2nd_Chance_Pool");
  const QString repick = QStringLiteral("MNU_Tools_Repick_Pool");
  const QString dash = QStringLiteral("MNU_Tools_Dash1");
  const QString seasonStandings = QStringLiteral("MNU_Calculate_Season_Standings");
  const QString priorWeeks = QStringLiteral("MNU_PriorWeeks");
  const QString gamesPlayed = QStringLiteral("mnu_gamesplayed");
  const QString printSeason = QStringLiteral("MNU_Print_Season_Standings");
  const QString seasonDash = QStringLiteral("MNU_SeasonDash");
  const auto seasonHidden = [&] {
    return std::vector<MenuItemState>{{seasonStandings, false, {}}, {priorWeeks, false, {}},
                                      {gamesPlayed, false, {}},     {printSeason, false, {}},
                                      {seasonDash, false, {}}};
  };

  std::vector<MenuItemState> items;
  if (setup.BracketOrHeadToHead() == QLatin1String("B")) {
    // The repick item is shared with the season menus, which give it a "Create ... Pool..."
    // caption for the next period. The bracket caption must therefore be set again here, because
    // an empty one would leave the season text standing.
    items = {{secondChance, true, {}}, {repick, true, QStringLiteral("Create Repick Pool...")}, {dash, true, {}}};
  } else {
    items = {{secondChance, false, {}}};
    const int periods = setup.Int(u"SeasonTimes");
    const int counter = setup.Int(u"SeasonCounter");
    if (periods > 1) {
      const bool prior = counter > 0 && setup.Text(u"SurvivorPool") != QLatin1String("Y");
      // SeasonCounter counts periods from 0. With three periods, counters 0 and 1 offer a next
      // pool and counter 2 does not, while a prior one needs a counter above 0.
      const bool next = counter + 1 < periods;
      const QString priorCaption =
          prior ? QStringLiteral("Prior ") + setup.Text(u"SeasonLabel").trimmed() + QStringLiteral("...") : QString();
      const QString nextCaption =
          next ? QStringLiteral("Create ") + bracket::NextPeriodLabel(setup) + QStringLiteral(" Pool...") : QString();
      items.insert(items.end(), {{seasonStandings, true, {}},
                                 {printSeason, true, {}},
                                 {seasonDash, true, {}},
                                 {priorWeeks, prior, priorCaption},
                                 {gamesPlayed, prior, {}},
                                 {repick, next, nextCaption},
                                 {dash, next, {}}});
      // Returns before the shared tail below, which would hide the season items just shown.
      return items;
    }
    items.insert(items.end(), {{repick, false, {}}, {dash, false, {}}});
  }
  const std::vector<MenuItemState> hidden = seasonHidden();
  items.insert(items.end(), hidden.begin(), hidden.end());
  return items;
}

void UpdatePoolTypeMenus(const pool::State& pool) {
  PoolTypeView* view = poolTypeView();
  if (!view) return;
  for (const MenuItemState& item : PoolTypeMenuStates(pool.Setup)) {
    view->SetControlVisible(item.Name, item.Visible);
    if (!item.Caption.isEmpty()) view->SetControlText(item.Name, item.Caption);
  }
  view->UpdateBracketButtons();
}

void InstallPoolTypeServices() {
  // The pool is looked up when the hook runs, not when it is installed, so the menus follow
  // whichever pool is current.
  core::services().UpdatePoolTypeMenus = [] { UpdatePoolTypeMenus(pool::state()); };
}

// Gathers the name and records first, then writes them all to side 2 of game 1 in the chosen
// region. Calling it again after the game is decided replaces the placeholder label with the real
// team.
void ApplyPlayInWinner(pool::State& pool) {
  pool::PairingsRecord& pairings = pool.Pairings;
  QString name, shortName, wins, losses, ties;
  const int winner = pairings.Team6465Winner();
  if (winner == 64 || winner == 65) {
    const QString team = QStringLiteral("Team%1").arg(winner);
    name = pairings.Text(team);
    shortName = pairings.Text(team + QStringLiteral("ShortName"));
    wins = QString::number(pairings.Int(team + QStringLiteral("Wins")));
    losses = QString::number(pairings.Int(team + QStringLiteral("Losses")));
    ties = QString::number(pairings.Int(team + QStringLiteral("Ties")));
  } else {
    name = bracket::PlayInWinnerLabel(pairings);
    shortName = QStringLiteral("16?");
    // Records travel as text so that real numbers and these unknown marks go through the same
    // ParseIntOrMinusOne conversion below.
    wins = losses = ties = QStringLiteral("???");
  }

  const QString region = pool.Setup.Use65Teams();
  // Exactly one character from '1' to '4' passes, so an empty text or "0" leaves the pairings
  // untouched and Slot gets a valid region. Region 3 leads to slot 34.
  if (region.size() != 1 || region[0] < u'1' || region[0] > u'4') return;
  const int r = region.toInt();
  const int slot = Slot(r, 1, 2);
  const QString stem = QStringLiteral("Region%1_Round1_Game1_Team2").arg(r);
  pairings.SetSlotName(slot, name);
  pairings.SetInt(stem + QStringLiteral("_Wins"), core::ParseIntOrMinusOne(wins));
  pairings.SetInt(stem + QStringLiteral("_Losses"), core::ParseIntOrMinusOne(losses));
  pairings.SetInt(stem + QStringLiteral("_Ties"), core::ParseIntOrMinusOne(ties));
  pairings.SetShortName(slot, shortName);
}

void WarnPairingsNotFromTemplate(const pool::State& pool) {
  if (core::AppSettings().Value(QStringLiteral("Pairings Not From Template")) == QLatin1String("N")) return;
  if (pool.Setup.Text(u"PairingsFromTemplate") == QLatin1String("Y")) return;
  core::ShowWarning(QStringLiteral("VERIFYTEMPLATE"));
}

QString PoolKindName(const pool::SetupRecord& setup) {
  if (setup.BracketOrHeadToHead() != QLatin1String("B")) return QStringLiteral("Head to Head Matchup Pool");
  return setup.RoundByRound() == QLatin1String("Y") ? QStringLiteral("Round By Round RePick Pool")
                                                    : QStringLiteral("Fill Out Entire Bracket");
}

// Halves the size from 64 until it matches, so 16 teams give 2. A number that is none of the six
// sizes also gives 0, which callers cannot tell from a full 64-team bracket.
int BracketRoundOffset(int numberOfTeams) {
  for (int offset = 0, size = 64; offset <= 5; ++offset, size /= 2) {
    if (numberOfTeams == size) return offset;
  }
  return 0;
}

// The head-to-head mapping is its own inverse, so direction matters only for a bracket with
// missing rounds. Codes must be ones the list offers: with roundOffset 2, code 6 would come back
// as position 6, which belongs to pick percentage.
int ConvertTieBreakerCode(int value, const QString& direction, bool headToHead, int roundOffset) {
  if (headToHead) {
    switch (value) {
      case 0:
      case 1: return value;
      case 2: return 8;
      case 8: return 2;
      default:
        core::ShowError(QStringLiteral("An invalid tie breaker conversion has occurred."));
        return 0;
    }
  }
  const int s = roundOffset;
  if (s == 0) return value;
  // With roundOffset 2 the list holds codes 0..5 and then 8, so code 8 becomes position 6. The
  // next line reverses this, as position 6 reaches 8 - 2 and becomes 8 again.
  if (direction == QLatin1String("I")) return value > 8 - s ? value - s : value;
  if (direction == QLatin1String("O")) return value >= 8 - s ? value + s : value;
  return 0;
}

}  // namespace setup
