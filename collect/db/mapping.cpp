/*
 * Turns the open pool's records and the scored standings into column values keyed by name, then
 * hands them to the database actions. SavePoolToDatabase gathers the setup, pairings and report
 * records in one collection and runs UPDATEMAIN; SavePlayersToDatabase does the same for the
 * current player and runs UPDATEPLAYER. Both reach the record mappings through MapRecordColumns,
 * and values enter the collection through ExchangeColumnItem. The index of standings rows, the
 * season copy and the layout passed from player to player live in the one DatabaseSaveState. The
 * index must be rebuilt whenever the standings table changes and before a player is mapped, and
 * season columns stay blank until CaptureSeasonStandings has run.
 */
#include "collect/db/mapping.h"

#include <QRegularExpression>
#include <QSet>
#include <map>
#include <unordered_map>

#include "core/cipher.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "pool/fieldtable.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "reports/picksheet/teamnames.h"
#include "reports/run/scenariogate.h"
#include "reports/state.h"
#include "scoring/baseline.h"
#include "scoring/bestfinish.h"
#include "scoring/places.h"
#include "scoring/rootfor.h"
#include "scoring/standings.h"
#include "scoring/state.h"

namespace collect {
namespace {


// Only shows the message: DatabaseError is left as it was, so a caller that must stop the save
// sets it itself.
void Tell(const QString& text, const QString& detail) {
  core::ShowMessage(text + QStringLiteral("\n\nError: ") + detail, core::kInfo, core::kMessageTitle);
}

// Pads with blanks on the left and never cuts: 42 becomes four blanks and "42", while 1234567
// keeps its seven digits. The columns filled through it therefore carry text, not a number.
QString RightAligned(qint64 value, int width = 6) { return QString::number(value).rightJustified(width); }

// A member's name and the column keys of its elements.
struct MemberKey {
  QString Name;
  // One key for each element, counted from 1 for arrays ("Name-1", "Name-2"); a member that is no
  // array has the bare name as its single key.
  std::vector<QString> Elements;
};

// The keys of a record's members in layout order, made once per layout: a save maps
// thousands of players under the same keys.
const std::vector<MemberKey>& MemberKeys(const pool::RecordLayout& layout) {
  // The cache is keyed by the layout's address, so a layout must stay in place for as long as the
  // program maps records.
  static std::unordered_map<const pool::RecordLayout*, std::vector<MemberKey>> cache;
  auto found = cache.find(&layout);
  if (found != cache.end()) return found->second;
  std::vector<MemberKey> keys;
  for (const pool::Field& field : layout.Fields()) {
    MemberKey& key = keys.emplace_back();
    key.Name = QString::fromLatin1(field.Name);
    for (int e = 0; e < field.Count; ++e) {
      key.Elements.push_back(field.IsArray() ? key.Name + QLatin1Char('-') + QString::number(e + 1) : key.Name);
    }
  }
  // Elements of an unordered_map do not move when others are added, so the reference returned here
  // stays good after later layouts are cached.
  return cache.emplace(&layout, std::move(keys)).first->second;
}

// Every member of a record under its name, element by element for arrays, except the
// members left out and those the caller adds itself.
void AddMembers(const pool::Record& record, const QSet<QString>& skipped, ColumnItems& items,
                const std::function<QVariant(const pool::Field&, int)>& special = {}) {
  const std::vector<MemberKey>& keys = MemberKeys(record.Layout());
  size_t f = 0;
  for (const pool::Field& field : record.Layout().Fields()) {
    // The keys run in step with the layout's fields, so the position advances before the skip
    // test; advancing after it would shift every name that follows a skipped member.
    const MemberKey& key = keys[f++];
    if (skipped.contains(key.Name)) continue;
    for (int e = 0; e < field.Count; ++e) {
      // Asked before the value is made, because reading and converting the member is the cost
      // being saved. The key still takes its place, which keeps later keys at the positions of the
      // shared layout.
      if (items.SkipUnbound(key.Elements[static_cast<size_t>(e)])) continue;
      QVariant value;
      if (special) value = special(field, e);
      // An invalid variant from the special function means "no value of its own", and the record
      // is read. A variant holding an empty string is valid, so it is kept and the record's text
      // is not used.
      if (!value.isValid()) {
        switch (field.Kind) {
          case pool::FieldKind::Text: value = record.TextOf(field, e); break;
          case pool::FieldKind::Integer:
          case pool::FieldKind::Long: value = record.IntOf(field, e); break;
          case pool::FieldKind::Double: value = record.DoubleOf(field, e); break;
        }
      }
      ExchangeColumnItem(items, value, key.Elements[static_cast<size_t>(e)]);
    }
  }
}

// "Region1_Round2_Game3_Winner" -> game 35; 0 for any other name.
int GameOfMember(const QString& name, const QString& suffix) {
  static const QRegularExpression pattern(QStringLiteral("^Region([1-4])_Round([1-4])_Game([1-8])_(\\w+)$"));
  const QRegularExpressionMatch m = pattern.match(name);
  if (!m.hasMatch() || m.captured(4) != suffix) return 0;
  const int region = m.captured(1).toInt();
  const int round = m.captured(2).toInt();
  const int game = m.captured(3).toInt();
  // The first table holds the games played before each round, the second the games of a round in
  // one region; entry 0 is unused as rounds count from 1. Region 2, round 1, game 3 gives 0 + 8 *
  // 1 + 3 = 11, and region 4, round 4, game 1 gives 56 + 1 * 3 + 1 = 60.
  static constexpr int kFirst[] = {0, 0, 32, 48, 56};
  static constexpr int kPerRegion[] = {0, 8, 4, 2, 1};
  return kFirst[round] + kPerRegion[round] * (region - 1) + game;
}

// A member that holds a game's code, with the key of the game's team name column.
struct GameMember {
  // Points into the layout's own field list, so it is usable only while that layout lives.
  const pool::Field* Field;
  int Game;
  QString TeamKey;  // the member's name + "Team"
};

// The game members of a layout in layout order, found once per layout and suffix.
const std::vector<GameMember>& GameMembers(const pool::RecordLayout& layout, const QString& suffix) {
  // The suffix is part of the key because one layout can be searched for different endings, each
  // with its own list. Map nodes stay where they are, so the returned reference outlives later
  // additions.
  static std::map<std::pair<const pool::RecordLayout*, QString>, std::vector<GameMember>> cache;
  auto found = cache.find({&layout, suffix});
  if (found != cache.end()) return found->second;
  std::vector<GameMember> members;
  for (const pool::Field& field : layout.Fields()) {
    const QString name = QString::fromLatin1(field.Name);
    const int game = GameOfMember(name, suffix);
    if (game > 0) members.push_back({&field, game, name + QStringLiteral("Team")});
  }
  return cache.emplace(std::make_pair(&layout, suffix), std::move(members)).first->second;
}

// The inverse of the numbering in GameOfMember, for games 1 to 60: game 35 gives (35 - 33) / 4 + 1
// = 1 and game 55 gives (55 - 49) / 2 + 1 = 4. From 61 on the result passes 4, for which
// NameOfCode returns an empty name.
int RegionOfGame(int game) {
  if (game <= 32) return (game - 1) / 8 + 1;
  if (game <= 48) return (game - 33) / 4 + 1;
  if (game <= 56) return (game - 49) / 2 + 1;
  return game - 56;
}

// The region's team name for a result or pick code: the name for 0..15, "" for 16, "Tie" for 17.
QString NameOfCode(int region, int code) {
  // Any region or code outside the table gives an empty name instead of an index past its end. The
  // table belongs to the report state and must already match the pool's pairings.
  if (region < 1 || region > 4 || code < 0 || code > 17) return {};
  return reports::state().TeamNameByCode[static_cast<size_t>(region)][static_cast<size_t>(code)];
}

// The team names of a bracket's 63 games by a record's codes (results or picks):
// [1..63], [0] unused.
std::array<QString, 64> GameNames(const pool::Record& record, const QString& suffix, const char* semi1,
                                  const char* semi2, const char* final) {
  std::array<QString, 64> names;
  for (const GameMember& m : GameMembers(record.Layout(), suffix)) {
    names[static_cast<size_t>(m.Game)] = NameOfCode(RegionOfGame(m.Game), record.IntOf(*m.Field));
  }
  // In the last three games the code does not name a team but says which of the two feeding games
  // supplies it: 0 the first, 1 the second, anything else leaves the name empty.
  const auto pick = [&](const char* member, int game0, int game1) {
    const int code = record.Int(QString::fromLatin1(member));
    return code == 0 ? names[static_cast<size_t>(game0)] : code == 1 ? names[static_cast<size_t>(game1)] : QString();
  };
  // The order matters, as each line reads names set before it. With a final code of 1 and a second
  // semifinal code of 0, game 63 takes the name of game 62, which took that of game 59, the region
  // 3 winner.
  names[61] = pick(semi1, 57, 58);
  names[62] = pick(semi2, 59, 60);
  names[63] = pick(final, 61, 62);
  return names;
}

bool HeadToHead(const pool::State& pool) { return pool.Setup.Text(u"BracketOrHeadToHead") == QLatin1String("H"); }

bool SeasonPool(const pool::State& pool) { return HeadToHead(pool) && pool.Setup.Int(u"SeasonTimes") > 1; }

// Gives 0 for a player outside the stored places. If the last baseline was taken at the present
// number of completed games, say 32 and 32, the settled prior place is used; with 33 completed it
// is the pending one. The range is tested on PlayersPriorPlace alone, so both arrays need the same
// number of rows.
int PriorPlaceOf(const pool::State& pool, int player) {
  if (player < 1 || player >= pool.Players.PlayersPriorPlace.Rows()) return 0;
  const bool atBaseline = pool.Setup.Int(u"GamesPlayedAtLastBaseline") == scoring::state().CompletedGames;
  return atBaseline ? pool.Players.PlayersPriorPlace[player] : pool.Players.PlayersPriorPlacePending[player];
}

// Looks the player up through the index, where 0 stands for "not in the standings", and returns
// null for that or for any number out of range. The pointer goes into StandingsTable and must not
// be kept across a rebuild. A stale index would yield another player's row, since the row's player
// number is not compared here.
const scoring::StandingsRow* RowOfPlayer(int player) {
  const std::vector<int>& index = databaseSaveState().StandingsRowOfPlayer;
  if (player < 1 || static_cast<size_t>(player) >= index.size()) return nullptr;
  const int row = index[static_cast<size_t>(player)];
  const std::vector<scoring::StandingsRow>& table = scoring::state().StandingsTable;
  if (row < 1 || static_cast<size_t>(row) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(row)];
}

// Adds the same keys in the same order whatever the pool's options and whether or not the player
// has a row; only the values turn to empty or 0. The layout shared between players depends on
// this, so a new column must be added unconditionally.
void AddStandingsLine(const pool::State& pool, int player, ColumnItems& items) {
  const scoring::State& s = scoring::state();
  // Any setting but "Y" leaves the row null, which blanks the season and scenario columns as well.
  const bool on = pool.Setup.Text(u"DBStandings") == QLatin1String("Y");
  const scoring::StandingsRow* row = on ? RowOfPlayer(player) : nullptr;
  const bool h2h = HeadToHead(pool);
  const int teams = pool.Setup.NumberOfTeams();
  const bool confidence = pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y");
  const auto text = [&](const char* key, const QString& value) {
    ExchangeColumnItem(items, row ? value : QString(), QLatin1String(key));
  };
  const auto number = [&](const char* key, const QVariant& value) {
    ExchangeColumnItem(items, row ? value : QVariant(0), QLatin1String(key));
  };
  // The arguments of the two helpers are worked out even without a row, so a blank one stands in
  // for it; the helpers then write empty or 0 in place of what it yields.
  const scoring::StandingsRow blank;
  const scoring::StandingsRow& r = row ? *row : blank;
  const QString place = r.StandingsPlace;
  text("Place", place);
  number("PlaceNumber", row ? scoring::PlaceValue(place) : 0);
  // A tie is read from the place text itself: a "t" in either case, as in "3t", gives "Y".
  text("Tie", place.trimmed().contains(QLatin1Char('t'), Qt::CaseInsensitive) ? QStringLiteral("Y") : QStringLiteral("N"));
  text("MoverLoser", row && scoring::IsMoverLoserOn(pool, s.StandingsKind, false)
                         ? scoring::PlaceChangeText(PriorPlaceOf(pool, player), place, true)
                         : QString());
  number("TotalPoints", RightAligned(r.StandingsTotalPoints));
  number("PossiblePoints", RightAligned(r.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL]));
  // Padded and also cut to exactly 20 characters, as the last argument of leftJustified asks for
  // truncation; the other fixed-width texts work alike.
  text("Champion", h2h ? QString() : r.StandingsChampion.leftJustified(20, QLatin1Char(' '), true));
  // The row holds a fraction: 0.625 is written as 62.5, with at most seven significant digits.
  number("PickPercentage", QString::number(static_cast<double>(r.StandingsPickPercentage * 100.0f), 'g', 7));
  text("WinLoss", r.StandingsWinLoss.leftJustified(10, QLatin1Char(' '), true));
  // The fewest teams with which each round 1 to 5 is played. In a 16-team pool 16 is below 64 and
  // 32, so rounds 1 and 2 are written as 0 and rounds 3 to 5 carry their picks.
  static constexpr int kSmallestBracket[] = {0, 64, 32, 16, 8, 4};
  for (int k = 1; k <= 5; ++k) {
    const QString key = QStringLiteral("Round%1Picks").arg(k);
    const bool played = !h2h && teams >= kSmallestBracket[k];
    ExchangeColumnItem(items, row && played ? QVariant(RightAligned(r.StandingsRoundPicks[static_cast<size_t>(k)], 2)) : QVariant(0),
                       key);
  }
  const int status = r.StandingsChampionStatus;
  text("PickedChampion", h2h ? QString()
                             : status == 1 ? QStringLiteral("YES!")
                             : status == 2 ? QStringLiteral("??")
                                           : QStringLiteral("NO"));
  number("StandardPoints", RightAligned(r.StandingsPointsByKind[scoring::BY_STANDARD]));
  number("SeedPoints", RightAligned(r.StandingsPointsByKind[scoring::BY_SEED]));
  number("UnderdogPoints", RightAligned(r.StandingsPointsByKind[scoring::BY_UNDERDOG]));
  number("ConfidencePoints", confidence ? QVariant(RightAligned(r.StandingsPointsByKind[scoring::BY_CONFIDENCE])) : QVariant(0));
  number("PossibleConfidencePoints",
         confidence ? QVariant(RightAligned(r.StandingsPossiblePoints[scoring::POSSIBLE_CONFIDENCE])) : QVariant(0));
  number("PossibleStandardPoints", RightAligned(r.StandingsPossiblePoints[scoring::POSSIBLE_STANDARD]));
  number("PossibleSeedPoints", RightAligned(r.StandingsPossiblePoints[scoring::POSSIBLE_SEED]));
  number("PossibleUnderdogPoints", RightAligned(r.StandingsPossiblePoints[scoring::POSSIBLE_UNDERDOG]));

  // Three outcomes follow. Without a need for scenarios the places are empty and the points 0;
  // when needed but not available the places are six blanks and the points a padded 0; otherwise
  // the player's own row is used. RootFor has text only in the last case.
  const bool scenarios = row && reports::ReportNeedsScenarios(pool, 2);
  // BestFinishTable is indexed by player number, not by standings row, and its size is tested
  // because it may not reach this player.
  const bool ran = scenarios && !s.ScenariosUnavailable && static_cast<size_t>(player) < s.BestFinishTable.size();
  const scoring::BestFinishRow best = ran ? s.BestFinishTable[static_cast<size_t>(player)] : scoring::BestFinishRow();
  ExchangeColumnItem(items, scenarios ? best.BestPlace.leftJustified(6, QLatin1Char(' '), true) : QString(),
                     QStringLiteral("BestFinishPlace"));
  ExchangeColumnItem(items, scenarios ? QVariant(RightAligned(ran ? best.BestPoints : 0)) : QVariant(0),
                     QStringLiteral("BestFinishPoints"));
  ExchangeColumnItem(items, scenarios ? best.WorstPlace.leftJustified(6, QLatin1Char(' '), true) : QString(),
                     QStringLiteral("WorstFinishPlace"));
  ExchangeColumnItem(items, scenarios ? QVariant(RightAligned(ran ? best.WorstPoints : 0)) : QVariant(0),
                     QStringLiteral("WorstFinishPoints"));
  ExchangeColumnItem(items,
                     ran ? scoring::RootForText(best, h2h, s.ScenarioCount, true, pool.Setup.Text(u"TieBreakerLabel").trimmed())
                         : QString(),
                     QStringLiteral("RootFor"));
  text("FinalsTeams", teams >= 5 ? r.StandingsFinalsTeams.leftJustified(83, QLatin1Char(' '), true) : QString());
  text("ChampionshipTeams", teams >= 3 ? r.StandingsChampionshipTeams.leftJustified(41, QLatin1Char(' '), true) : QString());

  const DatabaseSaveState& save = databaseSaveState();
  // Season figures need a current standings row, a head-to-head pool with SeasonTimes above 1, a
  // finished capture and a place for this player in it. If one is lacking, the columns are still
  // added, with empty or 0.
  const bool season = row && SeasonPool(pool) && save.SeasonCaptured && static_cast<size_t>(player) < save.SeasonCapture.size();
  const SeasonCaptureRow c = season ? save.SeasonCapture[static_cast<size_t>(player)] : SeasonCaptureRow();
  const auto seasonText = [&](const char* key, const QString& value) {
    ExchangeColumnItem(items, season ? value : QString(), QLatin1String(key));
  };
  const auto seasonNumber = [&](const char* key, const QVariant& value) {
    ExchangeColumnItem(items, season ? value : QVariant(0), QLatin1String(key));
  };
  // Texts and the percentage were given their final form when captured; only the points are padded
  // here.
  seasonText("SeasonPlace", c.Place);
  seasonNumber("SeasonPlaceNumber", c.PlaceNumber);
  seasonText("SeasonTie", c.Tie);
  seasonText("SeasonMoverLoser", c.MoverLoser);
  seasonNumber("SeasonTotalPoints", RightAligned(c.TotalPoints));
  seasonNumber("SeasonPickPercentage", c.PickPercentage);
  seasonText("SeasonWinLoss", c.WinLoss);
  seasonNumber("SeasonStandardPoints", RightAligned(c.StandardPoints));
  seasonNumber("SeasonSeedPoints", RightAligned(c.SeedPoints));
  seasonNumber("SeasonUnderdogPoints", RightAligned(c.UnderdogPoints));
  seasonNumber("SeasonConfidencePoints", RightAligned(c.ConfidencePoints));
}

// Runs a mapping step with the Part's message for a failure inside it.
template <typename Step>
void Guarded(const QString& message, Step&& step) {
  // A standard exception ends this step alone. Columns added before it stay in the collection, and
  // DatabaseError is not set.
  try {
    step();
  } catch (const std::exception& e) {
    Tell(message, QStringLiteral("-1/") + QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace

DatabaseSaveState& databaseSaveState() {
  static DatabaseSaveState state;
  return state;
}

void ExchangeColumnItem(ColumnItems& items, const QVariant& value, const QString& key) {
  // The first value under a key wins: a second one is reported and dropped, and the mapping goes
  // on. Since keys ignore case, two names that differ only in case collide too.
  if (!items.Add(key, value)) {
    Tell(QStringLiteral("An error has occurred trying to collect the database item."),
         QStringLiteral("457/This key is already associated with an element of this collection [") + key +
             QStringLiteral("]"));
  }
}

void MapSetupRecordColumns(const pool::State& pool, ColumnItems& items) {
  static const QSet<QString> kSkipped = {
      QStringLiteral("FutureUse7"),        QStringLiteral("FutureUse8"),
      QStringLiteral("DBUpdateFailed"),    QStringLiteral("MassPlayerWidth"),
      QStringLiteral("MassPlayerHeight"),  QStringLiteral("MassPlayerWindowState"),
      QStringLiteral("WebIncludeResetButton"), QStringLiteral("WebIncludePrintButton"),
      QStringLiteral("WebUseMissingPicks"), QStringLiteral("WebMissingPicksColor"),
      QStringLiteral("WebMissingPicksColorCustom"), QStringLiteral("MassPlayerMissingEmails"),
      QStringLiteral("SetupFiller")};
  // Only an exact "N" turns this off; an empty setting counts as on.
  const bool encrypt = pool.Setup.Text(u"DBEncrypt") != QLatin1String("N");
  AddMembers(pool.Setup, kSkipped, items, [&](const pool::Field& field, int) -> QVariant {
    // The manager's secrets are written empty: a database that web pages read is a copy
    // the players may see.
    for (const char* secret : pool::kManagerSecrets) {
      // The empty string is a valid variant, so AddMembers writes it and does not fall back to the
      // text in the record. An invalid variant here would let the secret through.
      if (qstrcmp(field.Name, secret) == 0) return QString();
    }
    if (qstrcmp(field.Name, "EntryPassword") == 0) {
      const QString held = pool.Setup.TextOf(field);
      return encrypt ? core::CipherText(held, core::CIPHER_KEY_DATABASE) : held;
    }
    // Every other member takes its value from the record.
    return {};
  });
}

void MapPairingsRecordColumns(const pool::State& pool, ColumnItems& items) {
  AddMembers(pool.Pairings, {QStringLiteral("PairingsFiller")}, items);
  reports::State& r = reports::state();
  const QString code = r.ReportCode;
  // The builders take no arguments, so the report code is switched to "TE" for their run and then
  // put back, leaving the report state's code as it was. They must run before the team names are
  // read below.
  r.ReportCode = QStringLiteral("TE");
  reports::BuildRegionTeamLists();
  reports::BuildTeamDisplayNames();
  reports::BuildWinnerNameList();
  r.ReportCode = code;
  for (int region = 1; region <= 4; ++region) {
    for (int game = 1; game <= 8; ++game) {
      for (int side = 1; side <= 2; ++side) {
        // Numbers the 64 first-round places through the regions: region 2, game 3, side 1 gives 16
        // + 4 + 1 = 21, and region 4, game 8, side 2 gives 48 + 14 + 2 = 64.
        const int n = 16 * (region - 1) + 2 * (game - 1) + side;
        ExchangeColumnItem(items, pool.Pairings.Text(QStringLiteral("Region%1_Round1_Game%2_Team%3").arg(region).arg(game).arg(side)),
                           QStringLiteral("Team-") + QString::number(n));
      }
    }
  }
  for (int n = 1; n <= 64; ++n) {
    ExchangeColumnItem(items, r.TeamFullNames[static_cast<size_t>(n)].leftJustified(100, QLatin1Char(' '), true),
                       QStringLiteral("TeamFull-") + QString::number(n));
  }
  const std::array<QString, 64> winners =
      GameNames(pool.Pairings, QStringLiteral("Winner"), "Final4_Game1_Winner", "Final4_Game2_Winner", "Championship_Winner");
  for (int n = 1; n <= 63; ++n) ExchangeColumnItem(items, winners[static_cast<size_t>(n)], QStringLiteral("TeamPicked-") + QString::number(n));
  // A bracket has 63 games, so the 64th key has no winner; it is added empty to complete the run
  // of 64.
  ExchangeColumnItem(items, QString(), QStringLiteral("TeamPicked-64"));
  for (const GameMember& m : GameMembers(pool.Pairings.Layout(), QStringLiteral("Winner"))) {
    ExchangeColumnItem(items, winners[static_cast<size_t>(m.Game)], m.TeamKey);
  }
  // The last three games do not fit the region pattern of GameOfMember, so GameMembers does not
  // list them and their team columns are added by name.
  ExchangeColumnItem(items, winners[61], QStringLiteral("Final4_Game1_WinnerTeam"));
  ExchangeColumnItem(items, winners[62], QStringLiteral("Final4_Game2_WinnerTeam"));
  ExchangeColumnItem(items, winners[63], QStringLiteral("Championship_WinnerTeam"));
}

void MapReportRecordColumns(const pool::State& pool, ColumnItems& items) {
  // These reports have three column arrays each, those in the next list only "Fields". A report
  // added to either list is both skipped in the plain mapping and written by add75.
  static const int kFullReports[] = {2, 3, 4, 5, 8, 9, 10, 11, 13, 17};
  static const int kFieldsOnly[] = {1, 6, 7};
  QSet<QString> skipped = {QStringLiteral("FutureUse9"),         QStringLiteral("FutureUse10"),
                           QStringLiteral("WebThemeStyleImage"), QStringLiteral("WebThemeImageWidth"),
                           QStringLiteral("WebThemeMainImage"),  QStringLiteral("ReportFiller"),
                           QStringLiteral("Report99Columns")};
  for (int n : kFullReports) {
    // Left out of AddMembers because add75 writes the same keys below; otherwise each element
    // would be reported as a duplicate.
    for (const char* part : {"Fields", "FieldWidth", "Align"}) skipped << QStringLiteral("Report%1%2").arg(n).arg(QLatin1String(part));
  }
  for (int n : kFieldsOnly) skipped << QStringLiteral("Report%1Fields").arg(n);
  AddMembers(pool.Report, skipped, items);
  // The column arrays are written with 75 entries: past the record's 40, "0" or empty.
  const auto add75 = [&](const QString& member, const QString& key, const QString& beyond) {
    const pool::Field* field = pool.Report.Find(member);
    for (int i = 1; i <= 75; ++i) {
      QVariant value = beyond;
      // The key counts from 1 and the record's elements from 0, so with 40 elements key 40 reads
      // element 39 and key 41 takes the filler. A member the record does not have gets the filler
      // in all 75 places.
      if (field && i <= field->Count) {
        value = field->Kind == pool::FieldKind::Text ? QVariant(pool.Report.TextOf(*field, i - 1))
                                                     : QVariant(pool.Report.IntOf(*field, i - 1));
      }
      ExchangeColumnItem(items, value, key + QLatin1Char('-') + QString::number(i));
    }
  };
  for (int n : kFullReports) {
    for (const char* part : {"Fields", "FieldWidth", "Align"}) {
      const QString name = QStringLiteral("Report%1%2").arg(n).arg(QLatin1String(part));
      add75(name, name, qstrcmp(part, "Align") == 0 ? QString() : QStringLiteral("0"));
    }
  }
  for (int n : kFieldsOnly) {
    const QString name = QStringLiteral("Report%1Fields").arg(n);
    add75(name, name, QStringLiteral("0"));
  }
  // This member is stored under another name, Report12Fields. It cannot clash with the loops
  // above, as 12 is in neither list.
  add75(QStringLiteral("Report99Columns"), QStringLiteral("Report12Fields"), QStringLiteral("0"));
}

// Expects pool.Player to hold the record of pool.CurrentPlayer: the picks come from the first, the
// standings and sequence number from the second.
void MapPlayerRecordColumns(const pool::State& pool, ColumnItems& items) {
  AddMembers(pool.Player, {QStringLiteral("PlayerFiller")}, items);
  const std::array<QString, 64> picks =
      GameNames(pool.Player, QStringLiteral("Pick"), "Final4_Game1_Pick", "Final4_Game2_Pick", "Championship_Pick");
  for (const GameMember& m : GameMembers(pool.Player.Layout(), QStringLiteral("Pick"))) {
    ExchangeColumnItem(items, picks[static_cast<size_t>(m.Game)], m.TeamKey);
  }
  ExchangeColumnItem(items, picks[61], QStringLiteral("Final4_Game1_PickTeam"));
  ExchangeColumnItem(items, picks[62], QStringLiteral("Final4_Game2_PickTeam"));
  ExchangeColumnItem(items, picks[63], QStringLiteral("Championship_PickTeam"));
  // The key is left out altogether in this mode, not written empty, so the mode must stay the same
  // for all players that share a layout.
  if (!pool.ContestServerMode) ExchangeColumnItem(items, pool.CurrentPlayer, QStringLiteral("SequenceNo"));
  AddStandingsLine(pool, pool.CurrentPlayer, items);
}

void MapRecordColumns(int record, ColumnItems& items) {
  const pool::State& pool = pool::state();
  // Indexed directly by record number, hence the unused entry 0.
  static const char* const kMessages[] = {
      "", "An error has occurred trying to collect the setup record database data.",
      "An error has occurred trying to collect the pairings record database data.",
      "An error has occurred trying to collect the report record database data.",
      "An error has occurred trying to collect the player record database data."};
  if (record < 1 || record > 4) {
    Tell(QStringLiteral("An error has occurred trying to transform the database data."),
         QStringLiteral("5/Invalid procedure call or argument"));
    // Set here because Tell does not do it; the callers test it after mapping and then run no
    // statement.
    SetDatabaseError();
    return;
  }
  Guarded(QString::fromLatin1(kMessages[record]), [&] {
    switch (record) {
      case 1: MapSetupRecordColumns(pool, items); break;
      case 2: MapPairingsRecordColumns(pool, items); break;
      case 3: MapReportRecordColumns(pool, items); break;
      default: MapPlayerRecordColumns(pool, items); break;
    }
  });
}

// Runs the real mappings over the open pool and keeps only the keys, so the lists follow the
// mapping code without a second table to maintain. The mappings are called directly, outside
// Guarded, so an exception reaches the caller.
std::vector<RecordKeys> PoolRecordKeys() {
  const pool::State& pool = pool::state();
  // The reserved members hold nothing any reader takes: a definition may leave them out.
  static const QRegularExpression reserved(QStringLiteral(
      "^(AVAILABLE[1-9]|AVAIALABLE4|Future_Use[1-3]|FutureUse([4-9]|10)|FillerOldPaidYet|FillerOldPlayerInfo3|"
      "Bracket_StyleOLD|PackageListOLD|AccountFlagReserved)(-[0-9]+)?$"));
  const auto keys = [](const auto& map) {
    ColumnItems items;
    map(items);
    QStringList kept;
    // The optional number at the end of the pattern drops the elements of a reserved array along
    // with single members, "FutureUse4-2" as well as "FutureUse4".
    for (const QString& key : items.Layout()->Keys) {
      if (!reserved.match(key).hasMatch()) kept << key;
    }
    return kept;
  };
  return {
      {QStringLiteral("the setup record"), false, keys([&](ColumnItems& i) { MapSetupRecordColumns(pool, i); })},
      {QStringLiteral("the pairings record"), false, keys([&](ColumnItems& i) { MapPairingsRecordColumns(pool, i); })},
      {QStringLiteral("the report record"), false, keys([&](ColumnItems& i) { MapReportRecordColumns(pool, i); })},
      {QStringLiteral("the player record"), true, keys([&](ColumnItems& i) { MapPlayerRecordColumns(pool, i); })},
  };
}

void BuildStandingsPositionIndex() {
  const pool::State& pool = pool::state();
  const std::vector<scoring::StandingsRow>& table = scoring::state().StandingsTable;
  std::vector<int>& index = databaseSaveState().StandingsRowOfPlayer;
  // Sized for player numbers from 1, with 0 for players the table does not list, which RowOfPlayer
  // turns into null. Reassigning it whole clears entries from an earlier table.
  index.assign(static_cast<size_t>(pool.PlayerCount) + 1, 0);
  for (int i = 1; i <= pool.PlayerCount && static_cast<size_t>(i) < table.size(); ++i) {
    const int player = table[static_cast<size_t>(i)].StandingsPlayerNumber;
    // Turns the table around: if row 3 belongs to player 7, entry 7 becomes 3. Numbers outside the
    // pool are ignored, and if a player appeared twice the later row would stand.
    if (player >= 1 && player <= pool.PlayerCount) index[static_cast<size_t>(player)] = i;
  }
}

// Must be called while StandingsTable holds the season's standings, as it copies whatever is
// there. It also points the index at that table, so BuildStandingsPositionIndex has to run again
// once the table is filled anew.
void CaptureSeasonStandings() {
  const pool::State& pool = pool::state();
  const scoring::State& s = scoring::state();
  DatabaseSaveState& save = databaseSaveState();
  BuildStandingsPositionIndex();
  // Entry 0 is unused, and a player without a row keeps a blank one.
  save.SeasonCapture.assign(static_cast<size_t>(pool.PlayerCount) + 1, SeasonCaptureRow());
  const bool mover = scoring::IsMoverLoserOn(pool, s.StandingsKind, false);
  const bool confidence = pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y");
  for (int player = 1; player <= pool.PlayerCount; ++player) {
    const scoring::StandingsRow* row = RowOfPlayer(player);
    if (!row) continue;
    SeasonCaptureRow& c = save.SeasonCapture[static_cast<size_t>(player)];
    c.Place = row->StandingsPlace.leftJustified(10, QLatin1Char(' '), true);
    c.PlaceNumber = scoring::PlaceValue(row->StandingsPlace);
    c.Tie = row->StandingsPlace.trimmed().contains(QLatin1Char('t'), Qt::CaseInsensitive) ? QStringLiteral("Y") : QStringLiteral("N");
    // The player's own prior place: the capture follows the player, not the row.
    c.MoverLoser = (mover ? scoring::PlaceChangeText(PriorPlaceOf(pool, player), row->StandingsPlace, true) : QString())
                       .leftJustified(10, QLatin1Char(' '), true);
    c.TotalPoints = row->StandingsTotalPoints;
    // Rounded to a whole percentage, so 0.634 becomes 63, unlike the PickPercentage column, which
    // keeps its decimals.
    c.PickPercentage = static_cast<int>(core::RoundHalfEven(static_cast<double>(row->StandingsPickPercentage) * 100.0));
    c.WinLoss = row->StandingsWinLoss.leftJustified(10, QLatin1Char(' '), true);
    c.StandardPoints = row->StandingsPointsByKind[scoring::BY_STANDARD];
    c.SeedPoints = row->StandingsPointsByKind[scoring::BY_SEED];
    c.UnderdogPoints = row->StandingsPointsByKind[scoring::BY_UNDERDOG];
    c.ConfidencePoints = confidence ? row->StandingsPointsByKind[scoring::BY_CONFIDENCE] : 0;
  }
  // Set last, once all rows are filled, because AddStandingsLine takes it as leave to read the
  // capture.
  save.SeasonCaptured = true;
}

void SavePoolToDatabase() {
  if (DatabaseError()) return;
  core::ShowProgressText(QStringLiteral("Transforming pool data to SQL..."));
  ColumnItems items;
  // Room made in advance to avoid regrowing while values are added; it is not a limit.
  items.Reserve(4000);
  // The three records share one collection, so their keys must differ from one record to the next
  // as well; a repeated key would lose the later record's value.
  for (int record = 1; record <= 3 && !DatabaseError(); ++record) MapRecordColumns(record, items);
  if (DatabaseError()) return;
  core::ShowProgressText(QStringLiteral("Updating pool data to database..."));
  core::feedbackUi().ProcessEvents();
  RunDatabaseAction(QStringLiteral("UPDATEMAIN"), items);
}

// Writes one player, the pool's current one, so the caller loads each player in turn and calls
// this for each.
void SavePlayersToDatabase() {
  if (DatabaseError()) return;
  DatabaseSaveState& save = databaseSaveState();
  // Starts from the layout the previous player left, so keys that arrive in the same order are
  // placed without hashing. With none stored, the mapping builds its own.
  ColumnItems items(save.PlayerLayout);
  items.Reserve(1024);
  MapRecordColumns(4, items);
  // Taken only after the mapping is complete, since Layout describes exactly the keys added so
  // far, and kept for the next player.
  save.PlayerLayout = items.Layout();
  // Tested between mapping and writing, so a Cancel or failure by then leaves this player's
  // statements unrun.
  if (DatabaseError() || DatabaseCancelled()) return;
  const pool::State& pool = pool::state();
  core::ShowProgressText(QStringLiteral("Updating Players to database (") + QString::number(pool.CurrentPlayer) +
                         QStringLiteral(" of ") + QString::number(pool.PlayerCount) + QStringLiteral(")..."));
  core::feedbackUi().ProcessEvents();
  RunDatabaseAction(QStringLiteral("UPDATEPLAYER"), items);
}

}  // namespace collect
