// The pick-entry page's inputs, built before the page is written: the player and info
// cells, one cell per game (a drop-down, a hidden fixed pick or a link the client script
// follows), the slot links, the tie-breaker input and the confidence drop-downs. The page
// frame prints them where the sheet shows players, games and the tie breaker.
#include <algorithm>
#include <vector>

#include "bracket/geometry.h"
#include "core/numbers.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "reports/picksheet/entrychoices.h"
#include "reports/picksheet/teamnames.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/entrypage/pagecommon.h"

namespace entrypage {

namespace {

// Turns the pool's setup and known results into HTML fragments and leaves them in two shared
// records, reports::state() and reports::webEntry(), for the page to be printed from. One
// BodyBuilder run empties the old fragments, then fills the player cells, the game cells in one of
// two styles, and last the tie breaker. In the drop-down style a running counter hands out the tab
// positions, so the order of the steps sets the keyboard order. The option builders and the
// confidence drop-down stand outside the class and return their text. PICK fields that the cells
// do not post are written by the form head.
const QString kNoPickOption = QStringLiteral("<option class=NoPickMade selected>---- No Pick ----");
const QString kEmptyOption = QStringLiteral("<option class=NoPickMade>");
const QString kSpacerFiller = QStringLiteral("<script language=JavaScript>document.write(spacer);</script>");


// The option is left open: HTML lets the next option tag end it, and the function that finishes
// the list adds the closing tag.
QString Option(int team, const QString& escapedName) {
  return QStringLiteral("<option value=\"") + N(team) + QStringLiteral("\">") + escapedName;
}

// The no-pick option comes first and is preselected. It has no value attribute, so a browser posts
// its text if the player leaves it alone.
QString SelectOpen(int game, int tab) {
  return QStringLiteral("<select name=PICK") + N(game) + QStringLiteral(" tabindex=") + N(tab) +
         QStringLiteral(" onchange=PickSelected(") + N(game) + QStringLiteral("); size=1>") + kNoPickOption;
}

// The second argument has two meanings for the client script: for an entrant it is the 1-based
// team slot (team number plus one), for an earlier winner it is the number of the game that was
// won.
QString LinkOpen(int toGame, int from) {
  return QStringLiteral("<a href=\"javascript:PickIt(") + N(toGame) + QLatin1Char(',') + N(from) +
         QStringLiteral(");\" class=\"pick\">");
}

// A winner's name on the pick sheet is what makes a game fixed; a name made of blanks counts as
// none.
bool Fixed(int game) { return !reports::state().PickSheetTeams[game].trimmed().isEmpty(); }

// The team number of the fixed winner of a game of the bracket's first round (order 1..32).
int FixedWinner(int order) {
  // Orders outside 1..32 give kNoPick instead of reading the winners at an index the callers never
  // meant.
  return order >= 1 && order <= 32 ? reports::state().EntryRoundWinners[order] : kNoPick;
}

// Works for one Build() call: size, open round and game ranges are taken from the setup in the
// constructor and not refreshed, while the output goes straight into the shared records.
class BodyBuilder {
 public:
  BodyBuilder() : r_(reports::state()), e_(reports::webEntry()) {
    size_ = Setup().NumberOfTeams();
    round_ = bracket::CurrentEntryRound(Setup());
    // First and last game of each round in the 63-game numbering, indexed by round; row 0 is a
    // filler. The clamp keeps the lookup inside the table, but round_ itself stays unclamped for
    // the later tests against 5 and 6.
    static const int kRange[7][2] = {{0, 0}, {1, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}};
    const int round = std::clamp(round_, 1, 6);
    first_ = kRange[round][0];
    last_ = kRange[round][1];
    bracketFirst_ = BracketFirstGame(size_);
    // With confidence points each game takes two tab positions, the pick and its confidence value.
    // Picks then get 7, 9, 11 and WriteConfidenceSelect() fills 8, 10, 12.
    step_ = ConfidencePoints() ? 2 : 1;
  }

  void Build() {
    // Clearing comes before the test below, so a bare form is left with empty cells rather than
    // those of an earlier page.
    Clear();
    // The bare form of a page that takes no picks yet has no fields at all.
    if (!FullForm()) return;
    reports::BuildWinnerNameList();
    reports::BuildEntryTeamChoices();
    // Must be set before PlayerIdCell(), because the player list reads it to decide whether e-mail
    // addresses are collected at all.
    e_.EntryMailListMode = MailListMode();
    SheetFields();
    PlayerIdCell();
    InfoCells();
    if (DropDownStyle()) {
      DropDownCells();
    } else {
      PointAndClickCells();
    }
    // Has to follow the game cells: its tab position is whatever the counter has reached after the
    // last game.
    TieBreakerCell();
    // Runs last so that it fills just the cells no step has claimed; a non-breaking space keeps
    // such a table cell from being empty.
    for (int g = 1; g <= 63; ++g) {
      if (r_.PickSheetCellPrefix[g].isEmpty()) r_.PickSheetCellPrefix[g] = QStringLiteral("&nbsp;");
    }
  }

 private:
  // Index 0 is cleared too, although games count from 1, so the arrays hold nothing stale.
  // TeamDisplayNames is not touched here, even though the 64-team links are written into it.
  void Clear() {
    for (int g = 0; g <= 63; ++g) {
      r_.PickSheetCellPrefix[g].clear();
      r_.PickSheetCellSuffix[g].clear();
      r_.PickSheetGamePoints[g].clear();
      r_.PickSheetConfidence[g].clear();
      e_.EntryFixedGame[static_cast<size_t>(g)] = false;
    }
    e_.EntryPlayerIdInput.clear();
    e_.EntryRepickList.clear();
    for (QString& cell : e_.EntryPlayerInfoInputs) cell.clear();
    for (QString& label : e_.EntryInfoLabels) label.clear();
    e_.EntryTieBreakerInput.clear();
  }

  // The sheet's header texts the frame prints beside the inputs.
  void SheetFields() {
    const pool::ReportRecord& report = Report();
    r_.SheetIdLabel = Setup().Text(u"PlayerIDLAB");
    r_.SheetIdValue.clear();
    r_.SheetIdLinkOpen.clear();
    r_.SheetIdLinkClose.clear();
    for (int n = 1; n <= 5; ++n) {
      r_.SheetInfoLabels[n] = Setup().Text(QStringLiteral("PlayerInfo%1LAB").arg(n));
      r_.SheetInfoValues[n].clear();
    }
    // With the field switched off both texts become empty. The form head posts these same two
    // strings as INSTRUCTIONS1 and INSTRUCTIONS2, so this step has to run before the head is
    // written.
    const bool instructions = report.Int(u"Report1Fields", 7) != 0;
    r_.SheetInstructions[1] = instructions ? report.Text(u"Instructions1") : QString();
    r_.SheetInstructions[2] = instructions ? report.Text(u"Instructions2") : QString();
    r_.SheetShowComments = report.Int(u"Report1Fields", 10) != 0;
  }

  // ---- players ----

  struct ListedPlayer {
    QString Id;
    QString Mail;
  };

  std::vector<ListedPlayer> ListedPlayers() const {
    const pool::State& pool = pool::state();
    const bool survivor = pool::IsSurvivorPool(pool);
    const int out = Setup().Int(u"SurvivorEliminationAfter");
    // Addresses read from the password field would put every password on the page.
    const int route = Setup().Int(u"RouteUsing") == pool::PasswordInfoField(Setup()) ? 0 : Setup().Int(u"RouteUsing");
    // A route other than 1, 2 or 3, including the 0 set above for the password field, leaves no
    // column, and the players are then listed with empty addresses.
    const pool::TextColumn* mail = route == 1 ? &pool.Players.PlayersInfo1
                                   : route == 2 ? &pool.Players.PlayersInfo2
                                   : route == 3 ? &pool.Players.PlayersInfo3
                                                : nullptr;
    std::vector<ListedPlayer> players;
    // The count is held at zero or more because a negative one would turn into a huge size_t.
    players.reserve(static_cast<size_t>(std::max(pool.PlayerCount, 0)));
    for (int row = 1; row <= pool.PlayerCount; ++row) {
      // In a survivor pool, players who have reached the elimination limit are not offered. With a
      // limit of 2, a player with one miss is listed and one with two misses is not.
      if (survivor && pool.Players.PlayersSurvivorMisses[row] >= out) continue;
      players.push_back({pool.Players.PlayersID[row].trimmed(),
                         e_.EntryMailListMode && mail ? (*mail)[row].trimmed() : QString()});
    }
    // Alphabetical by ID, letter case ignored; each ID keeps its e-mail address.
    std::stable_sort(players.begin(), players.end(), [](const ListedPlayer& a, const ListedPlayer& b) {
      // The sort is stable, so IDs that differ just in letter case keep their order from the
      // player table.
      return QString::compare(a.Id, b.Id, Qt::CaseInsensitive) < 0;
    });
    return players;
  }

  // Builds two drop-downs side by side, the IDs and, in mail mode, an invisible one with the
  // addresses. Both grow in the same loop, so the same option index means the same player in each;
  // adding, skipping or sorting in one alone would break that pairing.
  void PlayerListCell() {
    QString cell;
    QString mails;
    if (!e_.AllowResubmit) {
      // This is the count of the whole player table, which can be larger than the list below when
      // a survivor pool leaves players out.
      cell += QStringLiteral("<input type=hidden name=PLAYERIDCOUNT value=\"") + N(pool::state().PlayerCount) +
              QStringLiteral("\">\r\n<input type=hidden name=USEEXISTING value=\"N\">\r\n");
    }
    cell += QStringLiteral("<select name=PLAYERID class=\"playerdatainput\" tabindex=1");
    if (!e_.AllowResubmit) cell += QStringLiteral(" onchange=\"PlayerIDChange();\"");
    cell += QStringLiteral(">\r\n<option>---- ") + Esc(Setup().Text(u"PlayerIDLAB").trimmed().toUpper()) +
            QStringLiteral(" ---</option>\r\n");
    // The NEWPLAYER entry lines up with the heading option of the ID list, which keeps the two
    // lists at equal length.
    if (e_.EntryMailListMode) mails = QStringLiteral("<select name=REPICKEMAIL class=\"invisible\">\r\n<option>NEWPLAYER</option>\r\n");
    for (const ListedPlayer& p : ListedPlayers()) {
      const QString id = Esc(p.Id);
      cell += QStringLiteral("<option value=\"") + id + QStringLiteral("\">") + id + QStringLiteral("</option>\r\n");
      if (e_.EntryMailListMode) {
        const QString mail = Esc(p.Mail);
        mails += QStringLiteral("<option value=\"") + mail + QStringLiteral("\">") + mail + QStringLiteral("</option>\r\n");
      }
    }
    cell += QStringLiteral("</select>");
    if (e_.EntryMailListMode) mails += QStringLiteral("</select>");
    if (e_.AllowNewPlayers && FullForm()) {
      const QString button = QStringLiteral("<input class=\"btn\" type=button name=btnnewplayer value=\"New\" onclick=\"AddNewPlayer();\">");
      // Without resubmission the button sits in a span with its own id, which gives the client
      // script something to address.
      cell += e_.AllowResubmit ? QStringLiteral("&nbsp;") + button
                               : QStringLiteral("<span id=\"newbut\">&nbsp;") + button + QStringLiteral("</span>");
    }
    e_.EntryPlayerIdInput = cell;
    e_.EntryRepickList = mails;
  }

  // The order of the tests is the precedence: on a contest server the signed-in user is taken even
  // if a player list is set. The ASP expressions are filled in by the web server when the page is
  // requested, not here.
  void PlayerIdCell() {
    if (ContestServer()) {
      e_.EntryPlayerIdInput = QStringLiteral("<input type=hidden name=PLAYERID value=\"<%=SessionUserName%>\"><%=SessionUserName%>");
    } else if (e_.UsePlayerList) {
      PlayerListCell();
    } else if (e_.TeamsFromDatabase) {
      e_.EntryPlayerIdInput = QStringLiteral("<input type=hidden name=PLAYERID value=\"<%=PlayerID%>\"><%=PlayerID%>");
    } else {
      e_.EntryPlayerIdInput = QStringLiteral("<input type=text class=\"playerdatainput\" name=PLAYERID size=30 maxlength=50 tabindex=1>");
    }
  }

  static QString TextInput(const QString& name, int tab) {
    return QStringLiteral("<input type=text class=\"playerdatainput\" name=") + name +
           QStringLiteral(" size=30 maxlength=50 tabindex=") + N(tab) + QLatin1Char('>');
  }
  static QString HiddenInput(const QString& name, const QString& value) {
    return QStringLiteral("<input type=hidden name=") + name + QStringLiteral(" value=\"") + value + QStringLiteral("\">");
  }

  QString InfoCell(int n) const {
    const QString name = QStringLiteral("PLAYERINFO%1").arg(n);
    // The player ID has tab position 1, so the five info cells take 2 to 6. That is why the game
    // cells start from t_ + 6, which is 7 for the first.
    const int tab = n + 1;
    const bool included = e_.IncludePlayerInfo[static_cast<size_t>(n)];
    if (n >= 4) {
      // A left-out cell still posts its field, here with a fixed letter. This differs from an
      // included checkbox, which posts nothing at all when it is not ticked.
      if (!included) return HiddenInput(name, QStringLiteral("D"));
      const bool checked = Setup().Int(QStringLiteral("PlayerInfo%1Default").arg(n)) == 1;
      return QStringLiteral("<input type=checkbox class=\"playerdatainput\" name=") + name +
             QStringLiteral(" value=\"Y\" tabindex=") + N(tab) + (checked ? QStringLiteral(" checked>") : QStringLiteral(">"));
    }
    // For this account the first and third cells trade field names: what is typed in cell 1
    // arrives as PLAYERINFO3, and PLAYERINFO1 is posted empty. Both tests stand before the
    // included test, so the swap holds whatever that setting says.
    if (SpecialAccount() && n == 1) return TextInput(QStringLiteral("PLAYERINFO3"), tab);
    if (SpecialAccount() && n == 3) return HiddenInput(QStringLiteral("PLAYERINFO1"), QString());
    if (!included) return HiddenInput(name, QString());
    // The list opens with an empty option, so a player who chooses nothing posts an empty value
    // and not the first item.
    if (Setup().Int(QStringLiteral("Info%1Type").arg(n)) != 0) {
      return QStringLiteral("<select class=\"playerdatainput\" name=") + name + QStringLiteral(" tabindex=") + N(tab) +
             QStringLiteral("><option value=\"\"></option>\r\n") + InfoListOptions(pool::PlayerInfoListItems(pool::state(), n)) +
             QStringLiteral("</select>");
    }
    return TextInput(name, tab);
  }

  void InfoCells() {
    const int password = Setup().Int(u"PlayerPasswordField");
    const bool hiding = HidingPlayerFields();
    for (int n = 1; n <= 5; ++n) {
      QString cell = InfoCell(n);
      QString label = Esc(Setup().Text(QStringLiteral("PlayerInfo%1LAB").arg(n)).trimmed());
      if (hiding) {
        // The ids pair up by cell number, p1d for the input and p1h for its label, so a script can
        // hide or show either one.
        cell = QStringLiteral("<span id=\"p%1d\">").arg(n) + cell + QStringLiteral("</span>");
        // A password field among the first three keeps its label outside a span, so there is no
        // p-h element for that number.
        if (n >= 4 || n != password) label = QStringLiteral("<span id=\"p%1h\">").arg(n) + label + QStringLiteral("</span>");
      }
      e_.EntryPlayerInfoInputs[static_cast<size_t>(n)] = cell;
      e_.EntryInfoLabels[static_cast<size_t>(n)] = label;
    }
  }

  // ---- games, drop-down style ----

  void SetCell(int game, const QString& prefix, const QString& suffix = QString()) {
    // Both halves are overwritten, so a later call fully replaces an earlier cell.
    // HideUnplayedGames() counts on this, as a leftover suffix would otherwise follow its hidden
    // field.
    r_.PickSheetCellPrefix[game] = prefix;
    r_.PickSheetCellSuffix[game] = suffix;
  }

  void FixedCell(int game) {
    // Turns the game number into its order within this bracket: with bracketFirst_ at 49, game 51
    // is order 3 and takes the third winner.
    SetCell(game, QStringLiteral("<input type=hidden name=PICK") + N(game) + QStringLiteral(" value=") +
                      N(FixedWinner(game - bracketFirst_ + 1)) + QStringLiteral("></input>"));
    e_.EntryFixedGame[static_cast<size_t>(game)] = true;
  }

  // A select between two teams, or the fixed pick; the counter moves either way.
  void TwoTeamGame(int game, int team1, const QString& name1, int team2, const QString& name2) {
    if (Fixed(game)) {
      FixedCell(game);
    } else {
      SetCell(game, SelectOpen(game, t_ + 6) + Option(team1, Esc(name1.trimmed())) + Option(team2, Esc(name2.trimmed())) +
                        QStringLiteral("</option></select>"));
    }
    // Advancing for fixed games too keeps the nth game in step with the nth confidence drop-down.
    // If it stood still, the games after a fixed one would share tab positions with earlier
    // confidence lists.
    t_ += step_;
  }

  // Same pattern as TwoTeamGame(), but the two sides are the winners of the feeding games, looked
  // up from the index in choice.
  void LaterGame(int game, int choice) {
    if (Fixed(game)) {
      FixedCell(game);
    } else {
      SetCell(game, SelectOpen(game, t_ + 6) + LaterGameOptions(game, choice) + QStringLiteral("</option></select>"));
    }
    t_ += step_;
  }

  void DropDownCells() {
    const auto& names = r_.EntryChoiceNames;
    const auto& numbers = r_.EntryChoiceNumbers;
    t_ = 1;
    if (size_ == 64) {
      for (int g = 1; g <= 32; ++g) {
        // Eight games make a region and each game takes two consecutive teams. Game 10 is region 2
        // with i = 1, so it offers teams 18 and 19 under the names at [2][2] and [2][3].
        const int region = (g - 1) / 8 + 1;
        const int i = (g - 1) % 8;
        TwoTeamGame(g, 2 * (g - 1), r_.TeamNameByCode[region][2 * i], 2 * (g - 1) + 1, r_.TeamNameByCode[region][2 * i + 1]);
      }
    } else if (size_ == 32 || size_ == 16 || size_ == 8) {
      const int perRegion = size_ / 8;  // games per region in the first round
      for (int region = 1; region <= 4; ++region) {
        for (int j = 0; j < perRegion; ++j) {
          // Regions follow each other without gaps. With 16 teams there are two games per region,
          // so region 3 with j = 1 is the sixth game, bracketFirst_ + 5.
          const int g = bracketFirst_ + (region - 1) * perRegion + j;
          TwoTeamGame(g, numbers[region][2 * j], names[region][2 * j], numbers[region][2 * j + 1], names[region][2 * j + 1]);
        }
      }
    } else if (size_ == 4) {
      TwoTeamGame(61, numbers[1][0], names[1][0], numbers[2][0], names[2][0]);
      TwoTeamGame(62, numbers[3][0], names[3][0], numbers[4][0], names[4][0]);
      if (round_ >= 6) {
        // Neither finalist is known when four teams start, so the final gets two blank options,
        // one for each side.
        SetCell(63, SelectOpen(63, t_ + 6) + kEmptyOption + kEmptyOption + QStringLiteral("</option></select>"));
        t_ += step_;
      }
    } else if (size_ == 2) {
      // The counter is set by hand here: the single game gets tab position 9 and the tie breaker
      // 10, whether step_ is 1 or 2.
      t_ = 3;
      TwoTeamGame(63, numbers[1][0], names[1][0], numbers[3][0], names[3][0]);
      t_ = 4;
    }
    if (size_ >= 8) {
      int choice = 1;
      // Each later game takes two entries of the winner list, hence the step of 2: the first has
      // choice 1 and uses entries 1 and 2, the next has 3 and uses 3 and 4. If the open round is
      // the bracket's first, the loop does not run.
      for (int g = FirstRoundLastGame(size_) + 1; g <= last_; ++g, choice += 2) LaterGame(g, choice);
    }
    // Stays at the end because it replaces drop-downs already written above.
    HideUnplayedGames();
  }

  // A head-to-head pool with fewer teams than slots leaves the last first-round games
  // unplayed: they post "no pick" and the client check skips them.
  void HideUnplayedGames() {
    const int playing = Setup().NumberOfTeamsPlaying();
    if (!IsHeadToHead() || playing >= size_ || bracketFirst_ == 0) return;
    // Two teams fill one game. With 50 teams in 64 slots and a bracket that starts at game 1,
    // games 1 to 25 are played and 26 to 32 are replaced.
    for (int g = bracketFirst_ + playing / 2; g <= FirstRoundLastGame(size_); ++g) {
      SetCell(g, QStringLiteral("<input type=hidden name=PICK") + N(g) + QStringLiteral(" value=") + N(kNoPick) +
                     QStringLiteral("></input>"));
      e_.EntryFixedGame[static_cast<size_t>(g)] = true;
    }
  }

  // ---- games, point-and-click style ----

  void PointAndClickCells() {
    // Links take no tab position, so the counter stays at 1 in this style and the tie breaker gets
    // position 7.
    t_ = 1;
    const auto& numbers = r_.EntryChoiceNumbers;
    if (size_ == 64) {
      for (int g = 1; g <= 32; ++g) {
        // The entrants of a decided game get no link, so that result cannot be clicked away.
        if (Fixed(g)) continue;
        for (int s = 2 * g - 1; s <= 2 * g; ++s) {
          // The link is wrapped around the team's display name itself, since 64 entrants have no
          // game cell of an earlier round to sit in. The name must arrive without a link.
          r_.TeamDisplayNames[s] = LinkOpen(g, s) + r_.TeamDisplayNames[s].trimmed() + QStringLiteral("</a>");
        }
      }
    } else if (size_ == 32 || size_ == 16 || size_ == 8) {
      const int entrants = size_ / 4;  // per region
      // Smaller brackets show their entrants in the cells of the round that would have fed them:
      // 32 teams in cells 1 to 32, 16 in 33 to 48, 8 in 49 to 56.
      const int cellBase = size_ == 32 ? 1 : size_ == 16 ? 33 : 49;
      for (int region = 1; region <= 4; ++region) {
        for (int i = 0; i < entrants; ++i) {
          // k counts entrants across all regions and each pair shares a game. With 16 teams,
          // region 2 and i = 1 give k = 5, so cell 38 links to the bracket's third game.
          const int k = (region - 1) * entrants + i;
          const int g = bracketFirst_ + k / 2;
          if (Fixed(g)) continue;
          SetCell(cellBase + k, LinkOpen(g, numbers[region][i] + 1), QStringLiteral("</a>"));
        }
      }
    } else if (size_ == 4) {
      for (int region = 1; region <= 4; ++region) {
        SetCell(56 + region, LinkOpen(region <= 2 ? 61 : 62, numbers[region][0] + 1), QStringLiteral("</a>"));
      }
    } else if (size_ == 2) {
      SetCell(61, LinkOpen(63, numbers[1][0] + 1), QStringLiteral("</a>"));
      SetCell(62, LinkOpen(63, numbers[3][0] + 1), QStringLiteral("</a>"));
    }
    WinnerCells();
  }

  // Has an id but no href: the script can write the pick into it, yet clicking it moves nothing
  // on.
  static QString EntrySpan(int game) {
    return QStringLiteral("<a id=entry") + N(game) + QStringLiteral(" class=\"pick\">&nbsp;</a>");
  }
  // The spacer script gives the link some content before a pick is made, and the id lets the
  // client script find it later.
  static QString MovingEntry(int toGame, int game) {
    return QStringLiteral("<a id=entry") + N(game) + QStringLiteral(" href=\"javascript:PickIt(") + N(toGame) +
           QLatin1Char(',') + N(game) + QStringLiteral(");\" class=\"pick\">") + kSpacerFiller + QStringLiteral("</a>");
  }

  // The cells that show each game's winner: a link that moves the winner on for the games
  // before the open round, the pick itself for the games of the open round.
  void WinnerCells() {
    if (size_ == 4) {
      for (int g : {61, 62}) SetCell(g, round_ == 5 ? EntrySpan(g) : MovingEntry(63, g));
    } else if (size_ >= 8) {
      // Stops at 62 because the final has no next game to move a winner to; it gets its own cell
      // below.
      for (int g = bracketFirst_; g <= last_ && g <= 62; ++g) {
        if (g >= first_) {
          SetCell(g, EntrySpan(g));
        } else if (Fixed(g)) {
          // The winner is already known, so the link just opens and closes around the text printed
          // between prefix and suffix, with no filler and no entry id.
          SetCell(g, LinkOpen(NextGame(g), g), QStringLiteral("</a>"));
        } else {
          SetCell(g, MovingEntry(NextGame(g), g));
        }
      }
    }
    if (round_ >= 6) SetCell(63, EntrySpan(63));
  }

  void TieBreakerCell() {
    const QString tab = N(t_ + 6);
    if (IncludeTies(round_)) {
      e_.EntryTieBreakerInput = QStringLiteral("<input type=text class=playerdatainput name=TIEBREAKER size=3 maxlength=3 tabindex=") +
                                tab + (ServerDriven() ? QStringLiteral(" value=\"<%=strTieBreaker%>\">") : QStringLiteral(">"));
    } else {
      // The field is posted in either case; when the open round takes no tie breaker it is hidden
      // and empty.
      e_.EntryTieBreakerInput = QStringLiteral("<input type=hidden name=TIEBREAKER size=3 maxlength=3 tabindex=") + tab +
                                QLatin1Char('>');
    }
  }

  reports::State& r_;
  reports::WebEntryState& e_;
  int size_ = 0;
  int round_ = 6;
  int first_ = 63;
  int last_ = 63;
  // First game of this bracket; 0 means the size has no bracket, which HideUnplayedGames() checks
  // for.
  int bracketFirst_ = 0;
  int step_ = 1;
  // Position of the next game in the tab order, counted from 1; the printed tabindex is this plus
  // 6.
  int t_ = 1;
};

}  // namespace

void WriteEntryFormBody() { BodyBuilder().Build(); }

QString LaterGameOptions(int game, int choiceIndex) {
  const reports::State& r = reports::state();
  const int size = Setup().NumberOfTeams();
  QString options;
  for (int side = 0; side < 2; ++side) {
    // Every game from 33 up is fed by two consecutive games: 33 by 1 and 2, 57 by 49 and 50, 63 by
    // 61 and 62. Brackets below eight teams get feed 0, which fails the test below and leaves both
    // options blank.
    const int feed = size >= 8 ? 2 * game - 65 + side : 0;
    const int entry = choiceIndex + side;
    if (feed >= 1 && feed <= 63 && Fixed(feed) && entry >= 1 && entry <= 32) {
      options += Option(r.EntryRoundWinners[entry], r.PickSheetTeams[feed].trimmed());
    } else {
      // A blank option stands in for an unknown side, so there are two options in any case and
      // their positions keep their meaning.
      options += kEmptyOption;
    }
  }
  return options;
}

QString InfoListOptions(const QString& items) {
  QString options;
  for (const QString& item : items.split(QLatin1Char('^'))) {
    const QString x = Esc(item.trimmed());
    // Doubled or trailing separators leave no blank entries: "A^^ B ^" gives just the options A
    // and B.
    if (x.isEmpty()) continue;
    options += QStringLiteral("<option value=\"") + x + QStringLiteral("\">") + x + QStringLiteral("</option>\r\n");
  }
  return options;
}

QString WriteConfidenceSelect(int n) {
  // In drop-down style the confidence lists take the even positions from 8 on, between the picks
  // that TwoTeamGame() places at 7, 9 and so on. This matches step_ being 2 and must change
  // together with it.
  const int tab = DropDownStyle() ? 2 * n + 6 : n + 6;
  QString select = QStringLiteral("<select name=CONFIDENCE") + N(n) + QStringLiteral(" tabindex=") + N(tab) + QLatin1Char('>');
  // One value per game played. An odd team count rounds half to even: 50 teams give 25 values, 5
  // give 2 and 7 give 4.
  const int values = static_cast<int>(core::RoundHalfEven(Setup().NumberOfTeamsPlaying() / 2.0));
  for (int v = 1; v <= values; ++v) {
    select += QStringLiteral("<option value=") + N(v) + QLatin1Char('>') + N(v) + QStringLiteral("</OPTION>");
  }
  return select + QStringLiteral("</select>");
}

}  // namespace entrypage
