/*
 * Fills the shared report tables with one player's picks and judges the picks against the game
 * results. BuildPlayerPickSheet empties the tables, loads the mark colours, then writes the header
 * fields, the team names and last the marks. A mark is kept as a colour text in PickSheetColors,
 * and later games read the colours of the games feeding them. So the colours must be loaded before
 * any marking, and the games marked in ascending order.
 */
#include "pool/poolio.h"
#include "reports/picksheet/playersheet.h"

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/picksheet/teamnames.h"
#include "reports/state.h"
#include "scoring/runcontrol.h"
#include "scoring/standings.h"
#include "scoring/state.h"

namespace reports {

namespace {

constexpr int kGames = 63;

bool Option(int element) { return pool::state().Report.Int(u"Report6Fields", element) != 0; }

bool Strikeout() { return pool::state().Report.Text(u"Strikeout") == QLatin1String("Y"); }

void MarkPick(int result, int pick, int game, bool carry);

bool CarryForward() { return core::AppSettings().Value(QStringLiteral("Carry Forward Wrong Picks")) == QLatin1String("Y"); }

// The wrong colour is set in any case; the strike markup needs both the caller's flag and a
// Strikeout setting of "Y". For games 1..60 the flag is false when the player made no pick, so a
// blank cell is not struck through.
void MarkWrong(int game, bool strike) {
  State& r = state();
  r.PickSheetColors[game] = r.PickColorWrong;
  if (strike && Strikeout()) {
    r.PickSheetCellPrefix[game] = QStringLiteral("<strike>");
    r.PickSheetCellSuffix[game] = QStringLiteral("</strike>");
  }
}

bool MarkedAs(int game, const QString& colour) {
  return QStringView(state().PickSheetColors[game]).trimmed() == QStringView(colour).trimmed();
}

QString MailtoLink(const QString& address, const QString& text) {
  return QStringLiteral("<a href=\"mailto:") + core::HtmlEscape(address) + QStringLiteral("\">") + text +
         QStringLiteral("</a>");
}

// Report6Fields decides what is filled: element 1 the ID, 2..6 the five info fields, 7 the
// instructions, 10 the comments. A field switched off keeps what ClearPickSheetHeader left in it.
// RouteUsing tells which field is the mail address: 0 the ID, 1..3 an info field.
void FillHeader(int player) {
  State& r = state();
  const pool::State& pool = pool::state();
  const bool html = !r.PaperMode;
  const int route = pool.Setup.Int(u"RouteUsing");
  if (Option(1)) {
    const QString id = core::TrimRight(pool.Players.PlayersID[player]);
    r.SheetIdLabel = pool.Setup.Text(u"PlayerIDLAB");
    r.SheetIdValue = SheetName(id);
    if (route == 0 && html) {
      r.SheetIdLinkOpen = QStringLiteral("<a href=\"mailto:") + core::HtmlEscape(id.trimmed()) + QStringLiteral("\">");
      r.SheetIdLinkClose = QStringLiteral("</a>");
    }
  }
  const pool::TextColumn* const infos[] = {nullptr, &pool.Players.PlayersInfo1, &pool.Players.PlayersInfo2,
                                           &pool.Players.PlayersInfo3, &pool.Players.PlayersInfo4,
                                           &pool.Players.PlayersInfo5};
  // The value of the field named here is replaced by a blank, while its label still prints.
  const int password = pool::PasswordInfoField(pool.Setup);
  for (int k = 1; k <= 5; ++k) {
    if (!Option(k + 1)) continue;
    r.SheetInfoLabels[k] = pool.Setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(k));
    const QString value = k == password ? QString() : core::TrimRight((*infos[k])[player]);
    if (value.isEmpty()) {
      r.SheetInfoValues[k] = SheetBlank();
    } else if (k <= 3 && route == k && html && !value.trimmed().isEmpty()) {
      // With RouteUsing 2, info field 2 becomes a mailto link and the others stay plain text; on
      // paper none is linked.
      r.SheetInfoValues[k] = MailtoLink(value.trimmed(), SheetName(value.trimmed()));
    } else {
      r.SheetInfoValues[k] = SheetName(value);
    }
  }
  if (Option(7)) {
    r.SheetInstructions[1] = pool.Report.Text(u"Instructions1");
    r.SheetInstructions[2] = pool.Report.Text(u"Instructions2");
  }
  r.SheetShowComments = Option(10);
}

// The kinds of points the pool scores, read once for a sheet's games.
struct ScoredKinds {
  bool Standard, Seed, Underdog, Confidence;
};
ScoredKinds ScoredKindsOf(const pool::SetupRecord& setup) {
  const auto on = [&](const char16_t* member) { return setup.Text(member) == QLatin1String("Y"); };
  return {on(u"StandardScoring"), on(u"SeedScoring"), on(u"UnderdogScoring"), on(u"ConfidenceScoring")};
}

// The points a correct pick earned, in the order standard, seed, underdog, confidence.
QString GamePointsText(int game, const ScoredKinds& kinds) {
  // Standard and seed scoring with 4 and 3 points give " (4, 3)". The leading blank sets the text
  // off from what stands before it, and survives because trimming is on the right.
  const scoring::State& s = scoring::state();
  QStringList parts;
  if (kinds.Standard) parts << QString::number(s.SummaryStandardPoints[game]);
  if (kinds.Seed) parts << QString::number(s.SummarySeedPoints[game]);
  if (kinds.Underdog) parts << QString::number(s.SummaryUnderdogPoints[game]);
  if (kinds.Confidence) parts << QString::number(s.SummaryConfidencePoints[game]);
  return core::TrimRight(QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// False when the run was stopped while the points were calculated.
bool FillGamePoints(int player) {
  // The scope and player of the calculation are shared state, so they are borrowed for this one
  // player and put back before the stop check. A stopped run thus finds them as they were.
  scoring::State& s = scoring::state();
  const QString scope = s.CalcScope;
  const int calcPlayer = s.CalcPlayer;
  s.CalcScope = QStringLiteral("I");
  s.CalcPlayer = player;
  scoring::CalculateStandings();
  s.CalcScope = scope;
  s.CalcPlayer = calcPlayer;
  if (scoring::RunControl().YieldPoint() || core::state().AbortRequested == QLatin1String("Y")) return false;
  State& r = state();
  const ScoredKinds kinds = ScoredKindsOf(pool::state().Setup);
  for (int g = bracket::FirstGameOfSize(pool::state().Setup.NumberOfTeams()); g <= kGames; ++g) {
    if (g >= 1 && MarkedAs(g, r.PickColorCorrect)) r.PickSheetGamePoints[g] = GamePointsText(g, kinds);
  }
  return true;
}

}  // namespace

void BuildPlayerPickSheet(int row) {
  State& r = state();
  const pool::State& pool = pool::state();
  const int player = row + 1;
  ClearPickSheetHeader();
  // The tables outlive a sheet, and strike markup and points are written for some games only.
  // Without this clearing a game would keep those of the player before.
  for (int g = 0; g <= kGames; ++g) {
    r.PickSheetTeams[g].clear();
    r.PickSheetColors[g].clear();
    r.PickSheetCellPrefix[g].clear();
    r.PickSheetCellSuffix[g].clear();
    r.PickSheetGamePoints[g].clear();
    r.PickSheetConfidence[g].clear();
  }
  // Read afresh for every player: a run may draw some players on paper and others as pages.
  r.PickColorCorrect = SheetColorOf(QStringLiteral("CorrectPickForeColor"));
  r.PickColorWrong = SheetColorOf(QStringLiteral("WrongPickForeColor"));
  r.PickColorNotPlayed = SheetColorOf(QStringLiteral("NotPlayedForeColor"));
  r.PickColorTie = SheetColorOf(QStringLiteral("TieForeColor"));
  FillHeader(player);

  const auto pick = [&](int g) { return static_cast<int>(pool.Players.PlayersPicks(player, g)); };
  for (int g = 1; g <= 60; ++g) r.PickSheetTeams[g] = RegionCodeName(g, pick(g));
  // The last three games store a side code, 0 or 1, instead of a team code, so the name has to be
  // found in another way.
  for (int g = 61; g <= kGames; ++g) r.PickSheetTeams[g] = FinalRoundName(g, pick(g), false);
  r.SheetTieBreakerText =
      UsesTotalPointsTieBreaker() ? QString::number(pool.Players.PlayersTieBreaker[player]) : QStringLiteral("0");
  for (int c = 1; c <= 32; ++c) {
    r.PickSheetConfidence[c] = QString::number(pool::GetConfidencePoints(pool, QStringLiteral("ARRAY"), c, player));
  }
  FillPresetWinnerNames();
  // Runs after the steps that supply names: a cell still empty gets the sheet's blank, and a name
  // already there stays.
  for (int g = 1; g <= kGames; ++g) {
    if (r.PickSheetTeams[g].trimmed().isEmpty()) r.PickSheetTeams[g] = SheetBlank();
  }

  const bool carry = CarryForward();
  for (int g = 1; g <= kGames; ++g) MarkPick(bracket::JudgedResult(g, pool), pick(g), g, carry);
  // Has to follow the marking, as points go to games in the correct colour. The result can be
  // dropped because no step comes after it.
  if (r.ReportCode != QLatin1String("PX") && Option(11)) (void)FillGamePoints(player);
}

// Reads the setting again at every call. The PickColor values must be loaded beforehand, since
// nothing here sets them.
void SetPickMark(int result, int pick, int game) { MarkPick(result, pick, game, CarryForward()); }

namespace {

// SetPickMark with the carry-forward setting read by the caller: a sheet reads it once.
void MarkPick(int result, int pick, int game, bool carry) {
  State& r = state();
  if (game <= 60) {
    // The open colour goes in first, and carry-forward may then replace it with the wrong one.
    // Games 1..32 have no feeding game, so they are left out.
    if (result == bracket::GAME_NOT_PLAYED) {
      r.PickSheetColors[game] = r.PickColorNotPlayed;
      if (carry && game > 32 && pick != bracket::GAME_NOT_PLAYED) CarryForwardWrongPick(game, pick);
      return;
    }
    // "W" shows a tie as correct, "P" in its own colour and "L" as wrong. Another value leaves the
    // colour as it stood, which is empty on a freshly cleared sheet.
    if (result == bracket::GAME_TIE) {
      const QString action = pool::state().Setup.Text(u"TieGameAction");
      if (action == QLatin1String("W")) {
        r.PickSheetColors[game] = r.PickColorCorrect;
      } else if (action == QLatin1String("P")) {
        r.PickSheetColors[game] = r.PickColorTie;
      } else if (action == QLatin1String("L")) {
        MarkWrong(game, pick != bracket::GAME_NOT_PLAYED);
      }
      return;
    }
    if (result == pick) {
      r.PickSheetColors[game] = r.PickColorCorrect;
      return;
    }
    MarkWrong(game, pick != bracket::GAME_NOT_PLAYED);
    return;
  }
  // The final four are marked by the result they are judged on, as the standings count
  // them: a game awaiting its scores is not played yet.
  if (result == bracket::FINAL_FOUR_NOT_PLAYED || bracket::IsTie(game, result)) {
    // Unlike games 1..60, a tie here can also be turned wrong by carry-forward. A pick other than
    // 0 or 1 names no side, so it has no feeding game to look at.
    r.PickSheetColors[game] = result == bracket::FINAL_FOUR_NOT_PLAYED ? r.PickColorNotPlayed : r.PickColorTie;
    if (carry && (pick == 0 || pick == 1)) CarryForwardWrongPick(game, pick);
    return;
  }
  if (result != pick) {
    MarkWrong(game, true);
    return;
  }
  // A side code says only which half won: the pick counts when the player's team reached the
  // game, and stays open while the game that would bring it there is.
  const int feeder = 2 * (game - 32) - 1 + (pick == 1 ? 1 : 0);
  // Game 61 with pick 1 looks at game 2 * 29 - 1 + 1 = 58, and game 63 with pick 0 at game 61. A
  // feeder that is neither correct nor open makes the pick wrong although the side matched.
  if (MarkedAs(feeder, r.PickColorCorrect)) {
    r.PickSheetColors[game] = r.PickColorCorrect;
  } else if (MarkedAs(feeder, r.PickColorNotPlayed)) {
    r.PickSheetColors[game] = r.PickColorNotPlayed;
  } else {
    MarkWrong(game, true);
  }
}

}  // namespace

void CarryForwardWrongPick(int game, int pick) {
  if (game < 33 || game > kGames) return;
  const int first = 2 * (game - 32) - 1;
  bool lower = false;
  // The pick's place within its block of 4, 8 or 16 codes tells which of the two feeding games it
  // came through. Game 50 with pick 13 has first = 35; 13 % 8 = 5 is not below 4, so the feeder is
  // 36.
  if (game <= 48) {
    lower = pick % 4 < 2;
  } else if (game <= 56) {
    lower = pick % 8 < 4;
  } else if (game <= 60) {
    lower = pick % 16 < 8;
  } else {
    lower = pick == 0;
  }
  const int feeder = lower ? first : first + 1;
  // Marking in ascending order lets one wrong pick travel on, for example through games 1, 33, 49,
  // 57, 61 and 63. Any other feeder mark leaves this game's mark alone.
  if (MarkedAs(feeder, state().PickColorWrong)) MarkWrong(game, true);
}

}  // namespace reports
