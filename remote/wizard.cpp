/*
 * Drives a player through the entry pages by changing a view structure and the pool's working
 * player record. Open resets both; after that Next checks the page being left, and ShowWizardPage
 * stores it and loads the following one, while Back stores and steps back without a check. Later
 * rounds take their team labels from the picks already in the record, so a page has to be stored
 * before the next is loaded. The options and confidence points are also kept by game and by slot,
 * so that a page comes back as it was left. Finish leads from the last pick page to the tie
 * breaker or the end page, where the entry is written.
 */
#include "remote/wizard.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "bracket/geometry.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "remote/feedback.h"
#include "remote/pickfile.h"
#include "remote/state.h"
#include "remote/text.h"

namespace remote {
namespace {

// Confidence slots start again at 1 with each round, so a later round's points replace those an
// earlier round left in savedConfidence_. Page 8, for example, shows games 37 to 40 and uses slots
// 5 to 8, which belonged to page 3 in the first round.
constexpr PickPage kPages[] = {
    {3, 1, 8, 1},   {4, 9, 8, 9},   {5, 17, 8, 17}, {6, 25, 8, 25},  {7, 33, 4, 1},  {8, 37, 4, 5},
    {9, 41, 4, 9},  {10, 45, 4, 13}, {11, 49, 8, 1}, {12, 57, 4, 1}, {13, 61, 2, 1}, {14, 63, 1, 0},
};

// The setup marks a player field as unused with exactly this label, compared after trimming.
const QString kNotUsed = QStringLiteral("(Not used)");
const QString kBye = QStringLiteral("BYE");

// Builds a numbered member name for the setup and player records: "PlayerInfo" and 4 give
// "PlayerInfo4".
QString Member(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }

// The distinct-points check of the page being left: its boxes among themselves and, for the
// last page of a round, against the slots of the round's earlier pages (blank boxes and
// slots, 0, are never a duplicate).
struct UniqueRule {
  int Boxes;
  // Counted from slot 1: 24 stands for slots 1 to 24.
  int EarlierSlots;
};

}  // namespace

// A page outside 3 to 14 gets the entry of page 3, so the reference returned is valid for whatever
// number is passed.
const PickPage& PickPageOf(int page) {
  for (const PickPage& p : kPages) {
    if (p.Page == page) return p;
  }
  return kPages[0];
}

PickWizard::PickWizard(pool::State& pool) : pool_(pool) {}

bool PickWizard::Survivor() const { return pool::IsSurvivorPool(pool_); }
bool PickWizard::ConfidencePool() const { return pool_.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y"); }
// Anything but "B" counts as head-to-head here, while HeadToHeadTieBreakerRule asks for exactly
// "H".
bool PickWizard::HeadToHead() const { return pool_.Setup.BracketOrHeadToHead() != QLatin1String("B"); }
int PickWizard::Teams() const { return pool_.Setup.NumberOfTeams(); }
int PickWizard::Playing() const { return pool_.Setup.NumberOfTeamsPlaying(); }

// A guess is wanted when total points stand at any of the three tie-break places and BreakTies is
// 0.
bool PickWizard::TieBreakerRule() const {
  const pool::SetupRecord& s = pool_.Setup;
  const bool totalPoints = s.Int(u"TieBreak1") == 1 || s.Int(u"TieBreak2") == 1 || s.Int(u"TieBreak3") == 1;
  return totalPoints && s.Int(u"BreakTies") == 0;
}

bool PickWizard::HeadToHeadTieBreakerRule() const {
  return pool_.Setup.BracketOrHeadToHead() == QLatin1String("H") && TieBreakerRule();
}

// Frames are numbered from 1 as the window names them, while the array starts at 0. A first
// greater than last changes nothing.
void PickWizard::ShowFrames(int first, int last, bool shown) {
  for (int k = first; k <= last; ++k) view_.Frames[static_cast<size_t>(k - 1)].Visible = shown;
}

// Clear belongs to the pick panel: a survivor pool offers it beside the picks only.
void PickWizard::ShowPickPanel(bool shown) {
  view_.Panel[3] = shown;
  view_.ClearShown = shown && Survivor();
}

void PickWizard::Focus(const char* control) { view_.Focus = QLatin1String(control); }

// ---- opening ----

void PickWizard::Open() {
  const pool::SetupRecord& s = pool_.Setup;
  // A fresh view makes all eight frames visible again and drops what was typed for the previous
  // entry; ShowWizardPage relies on this when it merely hides frames.
  view_ = WizardView{};
  view_.Panel[1] = true;
  if (Survivor()) {
    view_.Instruct = QStringLiteral("Record your pick by selecting ONE TEAM that you predict will win their game:");
    view_.ExitWidth = 750;
    view_.ExitCaption = QStringLiteral("E&xit");
  } else {
    view_.Instruct = QStringLiteral("Record your picks by selecting the team you predict will win the game:");
    view_.ExitWidth = 1215;
    view_.ExitCaption = QStringLiteral("E&xit Wizard");
  }

  view_.ConfidenceLayout = ConfidencePool();
  if (view_.ConfidenceLayout) {
    // One value for each game of the first round: 48 teams playing give the points 1 to 24. The
    // blank entry goes in first, so a list position equals its points and 0 means none chosen.
    const qint64 entries = core::RoundHalfEven(Playing() / 2.0);
    view_.ConfidenceItems << QString();
    for (qint64 n = 1; n <= entries; ++n) view_.ConfidenceItems << QString::number(n);
  }
  for (GameFrameView& frame : view_.Frames) frame.ConfidenceShown = view_.ConfidenceLayout;

  view_.PlayerIDLabel = s.Text(u"PlayerIDLAB").trimmed() + QLatin1Char(':');
  for (int k = 1; k <= 3; ++k) {
    InfoFieldView& info = view_.Info[static_cast<size_t>(k - 1)];
    const QString label = s.Text(Member("PlayerInfo", k) + QStringLiteral("LAB")).trimmed();
    info.Used = label != kNotUsed;
    if (!info.Used) continue;
    info.Label = label + QLatin1Char(':');
    const int type = s.Int(Member("Info", k) + QStringLiteral("Type"));
    info.ListShown = type != 0;
    // A free-text field shows no list, so its list is not read.
    if (!info.ListShown) continue;
    // Type 1 begins with a blank entry, so nothing is chosen until the player does so; other list
    // types start on their first real item.
    if (type == 1) info.Items << QString();
    for (const QString& item : RemoteSplit(pool::PlayerInfoListItems(pool_, k), QStringLiteral("^"))) {
      // RemoteSplit gives one empty piece for an empty list, and this test keeps it from becoming
      // an item.
      if (!item.trimmed().isEmpty()) info.Items << item;
    }
    info.Item = 0;
  }
  for (int k = 4; k <= 5; ++k) {
    CheckFieldView& check = view_.Checks[static_cast<size_t>(k - 4)];
    const QString label = s.Text(Member("PlayerInfo", k) + QStringLiteral("LAB")).trimmed();
    check.Used = label != kNotUsed;
    check.Caption = check.Used ? label : QString();
  }

  const QString tieLabel = core::TrimRight(s.Text(u"TieBreakerLabel"));
  view_.TieBreakHeader = QStringLiteral(
                             "The pool administrator has chosen to break ties based on who can best guess the number "
                             "of total points in the ") +
                         tieLabel;
  view_.TieBreakLabel = QStringLiteral("Total points in ") + tieLabel;

  savedOptions_ = {};
  savedConfidence_ = {};
  sheetPending_ = false;
  // The working record starts empty: nothing of the last player read is carried into the entry.
  pool_.Player.Clear();
  // Every game needs its own not-played code before the decided games are filled in, because the
  // semifinals and the final use a different code from the rest.
  for (int game = 1; game <= 63; ++game) pool_.Player.SetPick(game, bracket::NotPlayedCode(game));
  PrepareSmallBracketPicks();

  if (s.RoundByRound() != QLatin1String("Y")) {
    lastPickRound_ = 6;
  } else {
    // A round-by-round pool stops early. The round reached here decides where ShowWizardPage calls
    // Finish and where Back returns to from the end page.
    const int first = bracket::FirstRoundOfSize(Teams());
    if (HeadToHead()) {
      lastPickRound_ = first;
      // A four-game page leaves its other frames as BYE games, so they stay hidden.
      for (GameFrameView& frame : view_.Frames) {
        for (OptionView& option : frame.Team) option.Caption = kBye;
      }
    } else {
      lastPickRound_ = first + s.RoundsAtATime();
    }
    ClearPicksBeyondLastRound();
  }
  page_ = 1;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Clears all confidence points in the record, then fills in the results that lead to a smaller
// bracket. This must happen before the first pick page is loaded, since OptionLabel finds the
// teams of a later round through the picks of the games feeding it.
void PickWizard::PrepareSmallBracketPicks() {
  for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) pool::SetConfidencePoints(pool_, QStringLiteral("RECORD"), slot, 0, 0);
  const int teams = Teams();
  if (teams >= 64) return;
  // The games outside the smaller bracket are decided: their results lead its teams in. A
  // 2-team pool also takes the semifinals, so that its final is the one pick.
  const int last = teams <= 2 ? 62 : teams <= 4 ? 60 : teams <= 8 ? 56 : teams <= 16 ? 48 : 32;
  // The bound is 64 less the bracket size: 16 teams take games 1 to 48 as decided and start
  // picking at game 49.
  for (int game = 1; game <= last; ++game) pool_.Player.SetPick(game, pool_.Pairings.Winner(game));
}

// Puts the not-played code into every game of the rounds after lastPickRound_. With 2, games 33 to
// 48 stay as they are and games 49 to 63 are cleared.
void PickWizard::ClearPicksBeyondLastRound() {
  pool::PlayerRecord& p = pool_.Player;
  if (lastPickRound_ < 6) p.SetPick(63, bracket::FINAL_FOUR_NOT_PLAYED);
  if (lastPickRound_ < 5) {
    p.SetPick(61, bracket::FINAL_FOUR_NOT_PLAYED);
    p.SetPick(62, bracket::FINAL_FOUR_NOT_PLAYED);
  }
  const struct {
    int Below;
    int First;
    int Last;
  } kRounds[] = {{4, 57, 60}, {3, 49, 56}, {2, 33, 48}};
  // A round is left alone once lastPickRound_ reaches its Below number, so with 3 only the row for
  // games 57 to 60 applies.
  for (const auto& r : kRounds) {
    if (lastPickRound_ >= r.Below) continue;
    for (int game = r.First; game <= r.Last; ++game) p.SetPick(game, bracket::GAME_NOT_PLAYED);
  }
}

// ---- pick pages ----

QString PickWizard::SeedText(int slot) const {
  // A seed of 0 means none and adds no text; seed 5 gives " (5)" with its leading space.
  const int seed = pool_.Pairings.TeamSeed(slot);
  return seed != 0 ? QStringLiteral(" (") + QString::number(seed) + QLatin1Char(')') : QString();
}

namespace {

// Gives an empty text unless the pool uses point spreads; otherwise it starts with a space so that
// it can follow the name and seed directly.
QString SpreadText(const pool::State& pool, int spreadSlot) {
  if (pool.Setup.UsePointSpreads() != QLatin1String("Y")) return {};
  return QLatin1Char(' ') + core::FormatSpreadText(pool.Pairings.Spread(spreadSlot), true,
                                                   pool.Setup.Text(u"UnderdogLabel"), pool.Setup.Text(u"FavoriteLabel"));
}

// Ampersands are escaped because a single one in a caption marks the shortcut key, as in "E&xit".
QString SlotName(const pool::State& pool, int slot) { return core::EscapeAmpersands(pool.Pairings.SlotName(slot).trimmed()); }

// Pages 3 to 6 and 7 to 10 each run through regions 1 to 4, so page 8 is headed by region 2 and
// the second round's name. From page 11 on a page is a whole round: 11 gives round 3 and 14 gives
// round 6.
QString PageTitle(const pool::SetupRecord& s, int page) {
  const auto trimmed = [&](const QString& member) { return s.Text(member).trimmed(); };
  if (page <= 6) return trimmed(Member("Region", page - 2)) + QLatin1Char('/') + trimmed(QStringLiteral("Round1_Name"));
  if (page <= 10) return trimmed(Member("Region", page - 6)) + QLatin1Char('/') + trimmed(QStringLiteral("Round2_Name"));
  return trimmed(QStringLiteral("Round%1_Name").arg(page - 8));
}

}  // namespace

QString PickWizard::TeamLabel(int region, int code, int spreadSlot) const {
  QString label;
  // Codes 0 to 15 are places within a region. Any other code, such as that of a game not picked,
  // leaves the name blank, yet the spread text is still added.
  if (code >= 0 && code <= 15) {
    const int slot = bracket::SlotOf(region, code);
    label = SlotName(pool_, slot) + SeedText(slot);
  }
  return core::TrimRight(label) + SpreadText(pool_, spreadSlot);
}

// Finds the team behind one option. The first round reads it straight from the bracket slots;
// later rounds follow the stored pick of the feeding game, so the label changes when an earlier
// pick does.
QString PickWizard::OptionLabel(int page, int frame, int side) const {
  const pool::PlayerRecord& p = pool_.Player;
  if (page <= 6) {
    // Sixteen slots to a region and two to a game: page 4, frame 2, lower side gives 16 + 4 + 1 +
    // 1 = 22.
    const int slot = 16 * (page - 3) + 2 * frame + side + 1;
    return SlotName(pool_, slot) + SeedText(slot) + SpreadText(pool_, slot);
  }
  if (page == 14) {
    // A semifinal pick holds just a side, 0 or 1, so it is turned back into the regional final
    // that supplied the team. A pick of 1 in game 61 leads to game 58, hence region 2, whose
    // number also serves as the spread slot.
    const int fed = side == 0 ? (p.Pick(61) == 0 ? 57 : 58) : (p.Pick(62) == 0 ? 59 : 60);
    const int region = fed - 56;
    return TeamLabel(region, p.Pick(fed), region);
  }
  const int game = PickPageOf(page).FirstGame + frame;
  const int fed = bracket::FeedingGames(game).first + side;
  // Second-round spreads run on across the four region pages, eight to a page, while pages 11 to
  // 13 each start at 1. Page 8, frame 1, upper side gives 9 + 2 + 0 = 11.
  const int firstSpread = page <= 10 ? 8 * (page - 7) + 1 : 1;
  return TeamLabel(bracket::GameRegion(fed), p.Pick(fed), firstSpread + 2 * frame + side);
}

// Fills the frames from the record and the saved choices, then makes the page current. Frames past
// the page's own games keep their old captions; hiding them is left to ShowFrames or, in a
// head-to-head pool, to AdjustForByes.
void PickWizard::LoadPickPage(int page) {
  const PickPage& p = PickPageOf(page);
  view_.RegionRound = PageTitle(pool_.Setup, page);
  for (int k = 0; k < p.Games; ++k) {
    GameFrameView& frame = view_.Frames[static_cast<size_t>(k)];
    for (int side = 0; side < 2; ++side) {
      OptionView& option = frame.Team[static_cast<size_t>(side)];
      option.Caption = OptionLabel(page, k, side);
      option.Checked = SavedOption(p.FirstGame + k, side);
    }
  }
  // Must follow the loop above: byes are recognised by their captions, and the choices forced for
  // them have to override the saved ones.
  AdjustForByes();
  if (ConfidencePool() && p.FirstConfidenceSlot > 0) {
    for (int k = 0; k < p.Games; ++k) {
      view_.Frames[static_cast<size_t>(k)].Confidence = SavedConfidence(p.FirstConfidenceSlot + k);
    }
  }
  page_ = page;
}

// Settles the games that have no real contest, so that the player need not pick them and CheckPage
// finds a side chosen in each.
void PickWizard::AdjustForByes() {
  for (GameFrameView& frame : view_.Frames) {
    for (OptionView& option : frame.Team) option.Enabled = true;
  }
  // Just the first three characters are compared, because seed and spread text may follow the
  // name.
  const auto isBye = [](const OptionView& option) { return option.Caption.left(3) == kBye; };
  if (HeadToHead()) {
    // An unused game vanishes and carries the upper position as its pick.
    for (GameFrameView& frame : view_.Frames) {
      // The upper option alone decides whether the game is shown.
      frame.Visible = !isBye(frame.Team[0]);
      if (!frame.Visible) {
        frame.Team[0].Checked = true;
        frame.Team[1].Checked = false;
      }
    }
    return;
  }
  for (GameFrameView& frame : view_.Frames) {
    for (size_t side = 0; side < 2; ++side) {
      OptionView& option = frame.Team[side];
      if (!isBye(option)) continue;
      // The bare word replaces any seed and spread text. If both sides are byes, the lower one is
      // handled last and hands the choice back, so the game ends with the upper side checked.
      option.Caption = kBye;
      option.Enabled = false;
      option.Checked = false;
      frame.Team[1 - side].Checked = true;
    }
  }
}

// Saves the boxes as they stand and turns each choice into the code its round uses. It makes no
// check of its own: Back stores half-filled pages through it, and a game without a choice gets its
// not-played code.
void PickWizard::StorePickPage(int page) {
  const PickPage& p = PickPageOf(page);
  pool::PlayerRecord& record = pool_.Player;
  for (int k = 0; k < p.Games; ++k) {
    const GameFrameView& frame = view_.Frames[static_cast<size_t>(k)];
    const int game = p.FirstGame + k;
    const bool upper = frame.Team[0].Checked;
    const bool lower = frame.Team[1].Checked;
    savedOptions_[static_cast<size_t>(game)] = {upper, lower};
    int code = bracket::NotPlayedCode(game);
    // First-round codes are places within the region, and each of these pages begins a region, so
    // the frame number is enough: frame 3 gives 6 for the upper team and 7 for the lower.
    if (game <= 32) {
      if (upper) code = 2 * k;
      if (lower) code = 2 * k + 1;
    } else if (game <= 60) {
      // The winner's code is copied from the feeding game. A changed earlier pick therefore
      // reaches this game when its page is stored again.
      const auto [above, below] = bracket::FeedingGames(game);
      if (upper) code = record.Pick(above);
      if (lower) code = record.Pick(below);
    } else {
      // Teams from different regions meet here, where a place within a region would not tell them
      // apart, so the side itself is stored.
      if (upper) code = 0;
      if (lower) code = 1;
    }
    record.SetPick(game, code);
  }
  if (ConfidencePool() && p.FirstConfidenceSlot > 0) {
    for (int k = 0; k < p.Games; ++k) {
      savedConfidence_[static_cast<size_t>(p.FirstConfidenceSlot + k)] = view_.Frames[static_cast<size_t>(k)].Confidence;
    }
  }
}

void PickWizard::StorePlayerInfo() {
  pool::PlayerRecord& record = pool_.Player;
  // Typed in any script, stored in the letters the pool file holds.
  record.SetText(u"PlayerID", core::AsStored(view_.PlayerID));
  for (int k = 1; k <= 3; ++k) {
    const InfoFieldView& info = view_.Info[static_cast<size_t>(k - 1)];
    // value() gives an empty text when the position lies outside the list, so an empty list stores
    // nothing.
    const QString text = !info.Used ? QString() : info.ListShown ? info.Items.value(info.Item) : info.Text;
    record.SetText(Member("PlayerInfo", k), core::AsStored(text));
  }
  // The route comes from the pool's default; the player is not asked for it.
  record.SetText(u"Route", pool_.Setup.Int(u"RouteEmailDefault") == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
  for (int k = 4; k <= 5; ++k) {
    const CheckFieldView& check = view_.Checks[static_cast<size_t>(k - 4)];
    record.SetText(Member("PlayerInfo", k), check.Used && check.Checked ? QStringLiteral("Y") : QStringLiteral("N"));
  }
}

namespace {

// An optional "-" and digits: the three characters of the box always fit the 16-bit member.
bool IsGuess(const QString& text) {
  static const QRegularExpression guess(QStringLiteral("^-?[0-9]+$"));
  return guess.match(text).hasMatch();
}

}  // namespace

void PickWizard::StoreTieBreaker() {
  const QString text = view_.TotalPoints.trimmed();
  // A text that is not a whole number becomes 0, and so does one too long for 64 bits.
  const qint64 value = IsGuess(text) ? text.toLongLong() : 0;
  // The value is held to the 16-bit range before it is stored: 40000 would become 32767.
  pool_.Player.SetInt(u"Tie_Breaker", std::clamp<qint64>(value, -32768, 32767));
}

// ---- navigation ----

void PickWizard::Finish() {
  // Reached after the last pick page has been stored. It goes to the tie breaker for a
  // head-to-head pool that needs a guess and to the end page otherwise; ShowPreviousPage mirrors
  // this choice from page 16.
  ShowPickPanel(false);
  if (HeadToHeadTieBreakerRule()) {
    view_.Panel[4] = true;
    Focus("TotalPoints");
    page_ = 15;
    return;
  }
  // A bracket pool that stops before the final is not asked for a guess, even when total points
  // break its ties.
  pool_.Player.SetInt(u"Tie_Breaker", 0);
  SetUpEndPage();
  page_ = 16;
  // Only a warning here: the save checks it again.
  if (Survivor()) CheckOneWinner();
}

void PickWizard::SetUpEndPage() {
  if (state().RemotePoolMode != kModeNetwork) {
    view_.Panel[6] = true;
    // The default path is set each time the end page is reached, so a name entered before going
    // back is replaced.
    view_.SaveFile = FolderWithSlash(state().ProgramFolder) + QStringLiteral("mypicks.bkp");
    view_.NextCaption = QStringLiteral("&Save Entry");
    view_.SubmitSaveTitle = QStringLiteral("Save Your Entry!");
  } else {
    view_.Panel[5] = true;
    view_.NextCaption = QStringLiteral("&Submit Entry");
    view_.SubmitSaveTitle = QStringLiteral("Submit Your Entry!");
  }
}

void PickWizard::ShowWizardPage() {
  // Head-to-head games fill the pages in order, so 48 teams make 24 games, which fit on pages 3 to
  // 5 with eight each. In the second round 24 teams make 12 games, which fit on pages 7 to 9 with
  // four each.
  const bool early5 = HeadToHead() && Playing() <= 48;
  const bool early9 = HeadToHead() && Playing() < 25;
  switch (page_) {
    case 1:
      view_.BackEnabled = true;
      view_.Panel[2] = true;
      view_.Panel[1] = false;
      Focus("PlayerID");
      page_ = 2;
      break;
    case 2: {
      ShowPickPanel(true);
      StorePlayerInfo();
      int first = 0;
      // The bracket size picks the first page and the frames it needs: 32 teams start at page 7
      // with four frames, 8 teams at page 12 with four.
      switch (Teams()) {
        case 64: ShowFrames(1, 8, true); first = 3; break;
        case 32: ShowFrames(5, 8, false); first = 7; break;
        case 16: ShowFrames(1, 8, true); first = 11; break;
        case 8: ShowFrames(5, 8, false); first = 12; break;
        case 4: ShowFrames(3, 8, false); first = 13; break;
        case 2: ShowFrames(2, 8, false); first = 14; break;
        default: break;
      }
      // For a size outside the list the pick panel is hidden again and the player page stays
      // current.
      if (first == 0) {
        ShowPickPanel(false);
        break;
      }
      LoadPickPage(first);
      view_.Panel[2] = false;
      break;
    }
    case 3:
    case 4:
    case 7:
    case 8:
      // Storing comes first because the labels of the next page may depend on the picks just made.
      StorePickPage(page_);
      LoadPickPage(page_ + 1);
      break;
    case 5:
      StorePickPage(5);
      early5 ? Finish() : LoadPickPage(6);
      break;
    case 6:
      StorePickPage(6);
      // Second-round pages hold four games. The frames are set before LoadPickPage because a
      // head-to-head pool then works out their visibility anew from the captions.
      ShowFrames(5, 8, false);
      lastPickRound_ < 2 ? Finish() : LoadPickPage(7);
      break;
    case 9:
      StorePickPage(9);
      early9 ? Finish() : LoadPickPage(10);
      break;
    case 10:
      StorePickPage(10);
      // The third round shows eight games on one page, so the lower four frames come back.
      ShowFrames(5, 8, true);
      lastPickRound_ < 3 ? Finish() : LoadPickPage(11);
      break;
    case 11:
      StorePickPage(11);
      ShowFrames(5, 8, false);
      lastPickRound_ < 4 ? Finish() : LoadPickPage(12);
      break;
    case 12:
      StorePickPage(12);
      ShowFrames(3, 4, false);
      lastPickRound_ < 5 ? Finish() : LoadPickPage(13);
      break;
    case 13:
      StorePickPage(13);
      ShowFrames(2, 2, false);
      lastPickRound_ < 6 ? Finish() : LoadPickPage(14);
      break;
    case 14:
      ShowPickPanel(false);
      StorePickPage(14);
      if (TieBreakerRule()) {
        view_.Panel[4] = true;
        Focus("TotalPoints");
        page_ = 15;
      } else {
        Finish();
      }
      break;
    case 15:
      view_.Panel[4] = false;
      StoreTieBreaker();
      SetUpEndPage();
      page_ = 16;
      break;
    // Page 16 has no step of its own: after a save, or a failed one, the page stays and just the
    // pointer is restored.
    default: break;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PickWizard::PlayerPageTarget() {
  view_.Panel[2] = true;
  Focus("PlayerID");
  ShowPickPanel(false);
  page_ = 2;
}

// The last page of a round going back: 1 the last first-round page, 2 the last second-round
// page, 3 the third round, 4 the regional finals, 5 the semifinals, 6 the final. A bracket
// whose first round is later has its player page there.
void PickWizard::Target(int round) {
  // Each row of the table names the bracket size that begins one round later. For 32 teams, going
  // back to round 1 therefore leads to the player page, while 64 teams get page 6 with frames 5 to
  // 8 shown again. The last row's 0 matches no bracket size.
  const int teams = Teams();
  const struct {
    int Teams;        // the size whose pick pages begin after this round
    int FirstFrame;   // frames shown from here to LastFrame (0: none)
    int LastFrame;
    bool Shown;
  } kTargets[] = {{32, 5, 8, true}, {16, 5, 8, false}, {8, 5, 8, true}, {4, 3, 4, true}, {2, 2, 2, true}, {0, 0, 0, true}};
  const auto& t = kTargets[std::clamp(round, 1, 6) - 1];
  if (teams == t.Teams) return PlayerPageTarget();
  ShowPickPanel(true);
  if (t.FirstFrame > 0) ShowFrames(t.FirstFrame, t.LastFrame, t.Shown);
  switch (std::clamp(round, 1, 6)) {
    // These limits must agree with early5 and early9 in ShowWizardPage, or Back would open a page
    // that Next had skipped.
    case 1: LoadPickPage(HeadToHead() && Playing() <= 48 ? 5 : 6); break;
    case 2: LoadPickPage(HeadToHead() && Playing() <= 24 ? 9 : 10); break;
    case 3: LoadPickPage(11); break;
    case 4: LoadPickPage(12); break;
    case 5: LoadPickPage(13); break;
    default: LoadPickPage(14); break;
  }
}

void PickWizard::ShowPreviousPage() {
  switch (page_) {
    case 2:
      StorePlayerInfo();
      view_.BackEnabled = false;
      view_.Panel[1] = true;
      view_.Panel[2] = false;
      page_ = 1;
      break;
    case 3:
      StorePickPage(3);
      PlayerPageTarget();
      break;
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
      StorePickPage(page_);
      LoadPickPage(page_ - 1);
      break;
    case 7:
    case 11:
    case 12:
    case 13:
    case 14: {
      // Page 7 goes back to round 1, and pages 11 to 14 to rounds 2 to 5.
      const int round = page_ == 7 ? 1 : page_ - 9;
      StorePickPage(page_);
      Target(round);
      break;
    }
    case 15:
      view_.Panel[4] = false;
      ShowPickPanel(true);
      // A head-to-head pool came here from its last pick round; any other pool came from the
      // final.
      Target(HeadToHeadTieBreakerRule() ? lastPickRound_ : 6);
      break;
    case 16:
      view_.Panel[5] = false;
      view_.Panel[6] = false;
      view_.NextCaption = QStringLiteral("&Next >>");
      // Retraces Finish: without a head-to-head guess, a pool that ends in rounds 1 to 5 came
      // straight from its picks, so the tie-breaker page is passed over.
      if (!HeadToHeadTieBreakerRule() && lastPickRound_ >= 1 && lastPickRound_ <= 5) {
        Target(lastPickRound_);
      } else if (TieBreakerRule()) {
        view_.Panel[4] = true;
        Focus("TotalPoints");
        page_ = 15;
      } else {
        Target(6);
      }
      break;
    default: break;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// ---- checks ----

bool PickWizard::ConfidenceSlotUsed(int value, int count, int excluded) const {
  for (int slot = 1; slot <= count; ++slot) {
    if (slot != excluded && SavedConfidence(slot) == value) return true;
  }
  return false;
}

namespace {

// Kinds 1-5: leaving page 6, 10, 11, 12, 13; kinds 6 and 7: a head-to-head round that ends
// early, leaving page 5 or 9.
UniqueRule UniqueRuleOf(int kind) {
  switch (kind) {
    // The first number is the page's own games, the second the slots filled by the round's earlier
    // pages: leaving page 6 compares its 8 boxes with the 24 slots of pages 3 to 5.
    case 1: return {8, 24};
    case 2: return {4, 12};
    case 3: return {8, 0};
    case 4: return {4, 0};
    case 5: return {2, 0};
    case 6: return {8, 16};
    case 7: return {4, 8};
    default: return {0, 0};
  }
}

}  // namespace

// Reads the current page from the view, because CheckPage runs before the page is stored, and the
// earlier pages from the saved slots. A box of 12 on page 6 is refused if slot 5 already holds 12.
bool PickWizard::CheckConfidenceUnique(int kind) {
  const UniqueRule rule = UniqueRuleOf(kind);
  const auto box = [this](int k) { return view_.Frames[static_cast<size_t>(k)].Confidence; };
  for (int a = 0; a < rule.Boxes; ++a) {
    if (box(a) == 0) continue;
    for (int b = a + 1; b < rule.Boxes; ++b) {
      if (box(a) == box(b)) return false;
    }
    if (ConfidenceSlotUsed(box(a), rule.EarlierSlots, 0)) return false;
  }
  // The round's earlier pages are compared with each other here, since no such check is made when
  // they are left.
  for (int slot = 1; slot <= rule.EarlierSlots; ++slot) {
    const int value = SavedConfidence(slot);
    if (value != 0 && ConfidenceSlotUsed(value, rule.EarlierSlots, slot)) return false;
  }
  return true;
}

bool PickWizard::CheckOneWinner() {
  const pool::PlayerRecord& p = pool_.Player;
  const int teams = Teams();
  int first = 0, last = -1, none = bracket::GAME_NOT_PLAYED;
  switch (teams) {
    case 64: first = 1; last = 32; break;
    case 32: first = 33; last = 48; break;
    case 16: first = 49; last = 56; break;
    case 8: first = 57; last = 60; break;
    // Semifinal picks use their own not-played code; testing for the other one would miscount
    // games left blank.
    case 4: first = 61; last = 62; none = bracket::FINAL_FOUR_NOT_PLAYED; break;
    default: break;
  }
  int count = 0;
  for (int game = first; game <= last; ++game) {
    if (p.Pick(game) != none) ++count;
  }
  // Games without teams carry a pick made by AdjustForByes, so they are taken off the count: 64
  // places with 48 teams playing leave 8 such games.
  const qint64 unused = teams == Playing() ? 0 : core::RoundHalfEven((teams - Playing()) / 2.0);
  if (count == unused) {
    RemoteShowMessage(QStringLiteral("You have not picked a winner.  Please go back and make a selection."));
    return false;
  }
  if (count - unused < 2) return true;
  RemoteShowMessage(QStringLiteral("You have picked more than 1 winner.  Please go back and make only 1 selection by "
                                   "using the Clear button to erase your picks."));
  return false;
}

// Judges the page as the view shows it, before anything is stored. Returning false keeps the
// wizard on the page.
bool PickWizard::CheckPage() {
  const auto refuse = [](const char* text) {
    RemoteShowMessage(QLatin1String(text));
    return false;
  };
  if (page_ == 2) {
    if (!view_.PlayerID.trimmed().isEmpty()) return true;
    RemoteShowMessage(QStringLiteral("You must enter your ") + pool_.Setup.Text(u"PlayerIDLAB").trimmed() +
                      QLatin1Char('.'));
    Focus("PlayerID");
    return false;
  }
  if (page_ >= 3 && page_ <= 14) {
    // A survivor entry has a single pick, so most of its pages may be left blank; CheckOneWinner
    // counts the picks at the end.
    if (Survivor()) return true;
    const PickPage& p = PickPageOf(page_);
    for (int k = 0; k < p.Games; ++k) {
      const GameFrameView& frame = view_.Frames[static_cast<size_t>(k)];
      // Hidden games are tested too and pass because AdjustForByes has checked their upper side.
      if (!frame.Team[0].Checked && !frame.Team[1].Checked) {
        return refuse(page_ == 14 ? "You must make a selection for this game." : "You must make a selection for every game.");
      }
    }
    if (!ConfidencePool()) return true;
    for (int k = 0; k < p.Games; ++k) {
      const GameFrameView& frame = view_.Frames[static_cast<size_t>(k)];
      if (frame.Visible && frame.Confidence == 0) return refuse("You must enter confidence points for every game.");
    }
    // Stays 0 on a page in the middle of a round, where duplicates are left for the round's last
    // page to find.
    int kind = 0;
    switch (page_) {
      case 5: kind = HeadToHead() && Playing() <= 48 ? 6 : 0; break;
      case 6: kind = 1; break;
      case 9: kind = HeadToHead() && Playing() < 25 ? 7 : 0; break;
      case 10: kind = 2; break;
      case 11: kind = 3; break;
      case 12: kind = 4; break;
      case 13: kind = 5; break;
      default: break;
    }
    if (kind != 0 && !CheckConfidenceUnique(kind)) {
      return refuse("You have assigned the same confidence points to more than 1 game.  Please go back and correct "
                    "your confidence points.");
    }
    return true;
  }
  if (page_ == 15) {
    const QString guess = view_.TotalPoints.trimmed();
    if (guess.isEmpty() || !IsGuess(guess)) {
      RemoteShowMessage(guess.isEmpty() ? QStringLiteral("You must enter a guess.")
                                        : QStringLiteral("Tie breaker points must be numeric."));
      Focus("TotalPoints");
      return false;
    }
    return true;
  }
  if (page_ == 16) {
    if (state().RemotePoolMode != kModeNetwork) {
      const QString file = view_.SaveFile.trimmed();
      if (file.isEmpty()) return refuse("Please enter a file name where you would like to save your picks.");
      if (QFileInfo::exists(file) &&
          core::AskQuestion(QStringLiteral("The file already exists.  Overwrite it?"),
                            core::MB_YESNO | core::MB_ICONEXCLAMATION | core::MB_DEFBUTTON2, QStringLiteral("File Exists"),
                            0) == core::IDNO) {
        return false;
      }
    }
    if (Survivor() && !CheckOneWinner()) return false;
  }
  return true;
}

// ---- buttons ----

void PickWizard::Next() {
  view_.Focus.clear();
  if (!CheckPage()) return;
  if (page_ == 16) {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    // When the save fails, the wizard stays open on page 16 and no pick sheet is scheduled.
    if (SavePickFile(savedConfidence_, view_.SaveFile)) {
      ShowPickFileSaved();
      view_.Closed = true;
      // The sheet is only noted here; ShowPickSheetIfSaved shows it once the window has closed.
      sheetPending_ = true;
    }
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  ShowWizardPage();
}

void PickWizard::Back() {
  view_.Focus.clear();
  ShowPreviousPage();
}

void PickWizard::Exit() { view_.Closed = true; }

void PickWizard::Clear() {
  for (GameFrameView& frame : view_.Frames) {
    // Hidden games keep the upper side that AdjustForByes checked for them.
    if (!frame.Visible) continue;
    for (OptionView& option : frame.Team) option.Checked = false;
  }
}

void PickWizard::BrowseSaveFile() {
  if (!core::services().RunFileDialog) return;
  core::FileDialogRequest request;
  request.Action = 2;
  request.Title = QStringLiteral("Save Picks File");
  request.Filter = QStringLiteral("Remote Pool Files (*.bkp)|*.bkp|All Files (*.*)|*.*");
  request.Folder = state().ProgramFolder;
  // The dialog does not ask about overwriting because CheckPage does so when the entry is saved,
  // which also covers a typed name.
  request.OverwritePrompt = false;
  const std::optional<QString> chosen = core::services().RunFileDialog(request);
  if (!chosen) return;
  QString path = chosen->trimmed();
  if (path.isEmpty()) return;
  // "picks" becomes "picks.bkp", while "PICKS.BKP" stays as it is.
  if (path.right(3).compare(QLatin1String("bkp"), Qt::CaseInsensitive) != 0) path += QStringLiteral(".bkp");
  view_.SaveFile = path;
  Focus("TXT_SaveFile");
}

void PickWizard::ShowPickSheetIfSaved() {
  if (!sheetPending_) return;
  // Cleared before the sheet is shown, so a further call does nothing until another save.
  sheetPending_ = false;
  ShowPickSheet();
}

}  // namespace remote
