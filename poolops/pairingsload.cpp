/*
 * Loads chosen parts of a source file's pairings, or its game results, into the live pool.
 * StartPairingsLoad checks the request, asking the user where needed, then runs the copy steps on
 * a copy of the pool and replaces the live pool only when each wanted step has succeeded. The copy
 * steps fill region r of the pool from source region map[r - 1]. OfferPairingsLoad builds the
 * initial request from the choices that RememberChoices stored, and LoadPairingsWithoutWindow runs
 * that request unaltered.
 */
#include "poolops/pairingsload.h"

#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/geometry.h"
#include "bracket/results.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/pairingsources.h"
#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "setup/pooltype.h"
#include "setup/templates.h"

namespace poolops {
namespace {

constexpr int kInvalidValue = 380;
const QString kMismatchLog =
    QStringLiteral("Teams do not appear to match up between your file and the template file you are trying to load.");

// Slot k (1..16) of region r (1..4).
int SlotOf(int region, int k) { return 16 * (region - 1) + k; }

// The 15 games of a region, in the order of its result block: round 1 games 1..8, round 2
// games 1..4, round 3 games 1..2, the regional final.
std::array<int, 15> RegionGames(int region) {
  // Indexes 0..7 hold round 1, 8..11 round 2, 12..13 round 3 and 14 the final, so the same index
  // in two regions names the corresponding game. CopyResults relies on this.
  std::array<int, 15> games{};
  int j = 0;
  for (int round = 1, count = 8; round <= 4; ++round, count /= 2) {
    for (int g = 1; g <= count; ++g) games[j++] = bracket::GameNumber(round, region, g);
  }
  return games;
}

core::Status Invalid(const QString& what) {
  return core::Status::Error(kInvalidValue, QStringLiteral("Invalid property value (") + what + QLatin1Char(')'));
}

// Side 0 and side 1 exchanged; not played and a tie stay.
int SwapSides(int code) { return code == 0 ? 1 : code == 1 ? 0 : code; }

// Regional games and the last three games accept different codes: CopyResults applies this test to
// the region blocks, CopySemifinal the next one to games 61 to 63.
bool ValidRegionalResult(int code) { return code >= 0 && code <= 17; }
bool ValidFinalResult(int code) { return (code >= 0 && code <= 3) || code == bracket::GAME_TIE; }

// ---- the copy steps ----------------------------------------------------------------------

core::Status CopySeeds(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  // A source that was not read completely passes its own status on, so nothing is copied from
  // partial records. Each copy step starts this way.
  if (!src.Read.ok()) return src.Read;
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 16; ++k) {
      // With map {2, 1, 3, 4}, slot 1 of the pool takes its seed from slot 17 of the source.
      const int seed = src.Pairings.TeamSeed(SlotOf(map[r - 1], k));
      // A bad seed ends the step with earlier slots already written; those changes vanish with
      // work, which StartPairingsLoad drops on failure.
      if (seed < 0 || seed > 99) return Invalid(QStringLiteral("seed %1").arg(seed));
      work.Pairings.SetTeamSeed(SlotOf(r, k), seed);
    }
  }
  return core::Status::Ok();
}

core::Status CopyTeams(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  const int playing = src.Setup.NumberOfTeamsPlaying();
  // The source's team count is about to become this pool's, so it is tested against the pool's own
  // size and type before any name is written.
  if (!pool::CheckTeamCounts(work.Setup.NumberOfTeams(), playing, work.Setup.BracketOrHeadToHead()).ok()) {
    return Invalid(QStringLiteral("%1 teams playing").arg(playing));
  }
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 16; ++k) {
      work.Pairings.SetSlotName(SlotOf(r, k), src.Pairings.SlotName(SlotOf(map[r - 1], k)));
    }
  }
  // AdvanceByeTeams below is given the whole pool, so the new names and the count are in place
  // before it runs.
  work.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
  // The play-in template only swaps in the play-in winners: results stand as they are.
  if (work.Setup.Int(u"TemplateType") != 1) bracket::AdvanceByeTeams(bracket::STORE_ALL, 0, work);
  return core::Status::Ok();
}

core::Status CopyShortNames(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 16; ++k) work.Pairings.SetShortName(SlotOf(r, k), src.Pairings.ShortName(SlotOf(map[r - 1], k)));
  }
  return core::Status::Ok();
}

core::Status CopyRecords(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  for (int r = 1; r <= 4; ++r) {
    for (int k = 1; k <= 16; ++k) {
      const QString from = pool::SlotStem(SlotOf(map[r - 1], k));
      const QString to = pool::SlotStem(SlotOf(r, k));
      for (const char* tail : {"_Wins", "_Losses", "_Ties"}) {
        // Copied as stored, so the -1 of a blank record passes over unchanged.
        work.Pairings.SetInt(to + QLatin1String(tail), src.Pairings.Int(from + QLatin1String(tail)));
      }
    }
  }
  return core::Status::Ok();
}

core::Status CopyLocations(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  for (int r = 1; r <= 4; ++r) {
    for (const char* tail : {"_Location", "_Date"}) {
      const QString from = QStringLiteral("Region%1").arg(map[r - 1]) + QLatin1String(tail);
      work.Setup.SetText(QStringLiteral("Region%1").arg(r) + QLatin1String(tail), src.Setup.Text(from));
    }
  }
  // The F4 texts belong to no region and are copied without the map.
  work.Setup.SetText(u"F4_Location", src.Setup.Text(u"F4_Location"));
  work.Setup.SetText(u"F4_Date", src.Setup.Text(u"F4_Date"));
  return core::Status::Ok();
}

core::Status CopyPlayIn(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  const QString region = src.Setup.Use65Teams();
  if (region.size() != 1 || region[0] < u'0' || region[0] > u'4') {
    return Invalid(QStringLiteral("Use65Teams \"%1\"").arg(region));
  }
  const int winner = src.Pairings.Team6465Winner();
  if (winner != 0 && winner != 64 && winner != 65) return Invalid(QStringLiteral("Team6465Winner %1").arg(winner));
  // The source's region number is translated into the pool's numbering: with map {3, 4, 1, 2} a
  // source value of "3" becomes "1". A source value of "0", or a region the map leaves out, finds
  // no entry below, and the "0" set here remains.
  work.Setup.SetText(u"Use65Teams", QStringLiteral("0"));
  for (int r = 1; r <= 4; ++r) {
    if (QString::number(map[r - 1]) == region) work.Setup.SetText(u"Use65Teams", QString::number(r));
  }
  for (const char* team : {"Team64", "Team65"}) {
    const QString stem = QLatin1String(team);
    work.Pairings.SetText(stem, src.Pairings.Text(stem));
    work.Pairings.SetText(stem + QStringLiteral("ShortName"), src.Pairings.Text(stem + QStringLiteral("ShortName")));
    for (const char* tail : {"Losses", "Wins", "Ties"}) {
      work.Pairings.SetInt(stem + QLatin1String(tail), src.Pairings.Int(stem + QLatin1String(tail)));
    }
  }
  work.Pairings.SetInt(u"Team6465Winner", winner);
  return core::Status::Ok();
}

core::Status CopyRegionNames(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  for (int r = 1; r <= 4; ++r) {
    work.Setup.SetText(QStringLiteral("Region%1").arg(r), src.Setup.Text(QStringLiteral("Region%1").arg(map[r - 1])));
  }
  return core::Status::Ok();
}

// A semifinal of the pool from a semifinal of the source, its sides swapped when the map
// puts the source's lower region on top.
core::Status CopySemifinal(const pool::PairingsRecord& from, int fromGame, bool swap, int toGame,
                           pool::PairingsRecord& to) {
  const int code = from.Winner(fromGame);
  if (!ValidFinalResult(code)) return Invalid(QStringLiteral("result %1 of game %2").arg(code).arg(fromGame));
  // The result and the scores must turn together; swapping only one would credit the win to the
  // side that holds the other team's score.
  to.SetWinner(toGame, swap ? SwapSides(code) : code);
  const QString s1 = from.GameScoreTeam1(fromGame);
  const QString s2 = from.GameScoreTeam2(fromGame);
  if (swap) {
    to.SetGameScores(toGame, s2, s1);
  } else {
    to.SetGameScores(toGame, s1, s2);
  }
  return core::Status::Ok();
}

core::Status CopyResults(const PairingsSourceRecords& src, const std::array<int, 4>& map, pool::State& work) {
  if (!src.Read.ok()) return src.Read;
  // StartPairingsLoad has this tested earlier through CheckResultsMap. The semifinal logic below
  // depends on it, since it presumes that source regions 1 and 2 stay paired, as do 3 and 4.
  if (!MapKeepsFinalFour(map)) return Invalid(QStringLiteral("region map"));
  const pool::PairingsRecord& from = src.Pairings;
  pool::PairingsRecord& to = work.Pairings;
  for (int r = 1; r <= 4; ++r) {
    const std::array<int, 15> mine = RegionGames(r);
    const std::array<int, 15> theirs = RegionGames(map[r - 1]);
    for (int j = 0; j < 15; ++j) {
      // A region moves as a whole and each slot keeps its place in it, so regional codes and the
      // order of the scores need no turning.
      const int code = from.Winner(theirs[j]);
      if (!ValidRegionalResult(code)) return Invalid(QStringLiteral("result %1 of game %2").arg(code).arg(theirs[j]));
      to.SetWinner(mine[j], code);
      to.SetGameScores(mine[j], from.GameScoreTeam1(theirs[j]), from.GameScoreTeam2(theirs[j]));
    }
  }
  // Which source semifinal feeds each pool semifinal, and whether its sides turn.
  const bool topFromTop = map[0] <= 2;
  // Take map {4, 3, 1, 2}: topFromTop is false and swapTop true, so game 61 comes from source game
  // 62 with its sides exchanged. map[2] is 1, so game 62 comes from source game 61 as it is. The
  // final, game 63, is exchanged because the two halves have changed places.
  const bool swapTop = map[0] == 2 || map[0] == 4;
  const bool swapBottom = map[2] == 4 || map[2] == 2;
  if (core::Status s = CopySemifinal(from, topFromTop ? 61 : 62, swapTop, 61, to); !s.ok()) return s;
  if (core::Status s = CopySemifinal(from, topFromTop ? 62 : 61, swapBottom, 62, to); !s.ok()) return s;
  if (core::Status s = CopySemifinal(from, 63, !topFromTop, 63, to); !s.ok()) return s;
  to.SetInt(u"Championship_Points", from.Int(u"Championship_Points"));
  work.Setup.SetText(u"ResultsLastUpdateDate", src.Setup.Text(u"ResultsLastUpdateDate"));
  work.Setup.SetInt(u"ResultsLastGamesPlayed", src.Setup.Int(u"ResultsLastGamesPlayed"));
  // A later game won by a team that plays no part in it (a semifinal decided while the
  // regional finals feeding it are not): the source's results do not hold together, and
  // the pool would score a game its players could not have picked.
  const int size = work.Setup.NumberOfTeams();
  // This has to wait until all results are copied, because the teams of a later game follow from
  // earlier ones. Games before the first of this bracket size are not tested; when the size is no
  // bracket size, testing starts at game 1.
  for (int game = bracket::IsBracketSize(size) ? bracket::FirstGameOfSize(size) : 1; game <= pool::kGames; ++game) {
    const int code = to.Winner(game);
    if (!bracket::ResultFitsGame(game, code, to)) {
      return Invalid(QStringLiteral("result %1 of game %2, which its teams do not play").arg(code).arg(game));
    }
  }
  // The results against the spread follow the copied scores: none without them.
  for (int game = 1; game <= pool::kGames; ++game) bracket::WinnersAgainstSpread(game, work);
  return core::Status::Ok();
}

// ---- the checks before a load ------------------------------------------------------------

QString RegionWordCapital() { return bracket::RegionWord(setup::templateRecord().TemplateID); }

// "Pool region <===> source region", one line per pool region.
QString AssignmentLines(const pool::SetupRecord& setup, const PairingsSourceRecords& source,
                        const std::array<int, 4>& map) {
  QStringList lines;
  for (int r = 1; r <= 4; ++r) {
    lines << setup.Text(QStringLiteral("Region%1").arg(r)).trimmed() + QStringLiteral(" <===> ") +
                 source.Setup.Text(QStringLiteral("Region%1").arg(map[r - 1])).trimmed();
  }
  return lines.join(core::kCrLf);
}

QString MatchingAdvice(const QString& rw) {
  return QStringLiteral("If the ") + rw + QStringLiteral("s are not correctly matched up you will end up with invalid "
                                                         "game results.  Each ") +
         rw + QStringLiteral(" should be matched with the same ") + rw +
         QStringLiteral(" from the bracket file (eg. West <===> West, South <===> South, etc.)");
}

// The four list entries differ pairwise; a list that shows "N/A" is left out of its pairs.
bool ListsAreUnique(const PairingsSourceRecords& source, const std::array<int, 4>& map) {
  const auto shown = [&](int r) { return source.Setup.Text(QStringLiteral("Region%1").arg(map[r - 1])).trimmed(); };
  for (int a = 1; a <= 3; ++a) {
    // Only a is tested for "N/A": entries with equal map numbers show the same name, so b needs no
    // test of its own. {1, 1, 3, 4} therefore fails unless source region 1 shows "N/A".
    if (shown(a) == QLatin1String("N/A")) continue;
    for (int b = a + 1; b <= 4; ++b) {
      if (map[a - 1] == map[b - 1]) return false;
    }
  }
  return true;
}

bool CheckPairingsChoice(const PairingsLoadRequest& request, const pool::State& pool) {
  bool any = false;
  for (bool ticked : request.Pieces) any = any || ticked;
  if (!any) {
    core::ShowMessage(QStringLiteral("You have not selected any information to be loaded."), core::kInfo, core::kMessageTitle);
    return false;
  }
  // The checks below concern the replacement of team names, so a load without the teams piece
  // skips them.
  if (!request.Pieces[PIECE_TEAMS]) return true;
  const bool playInTemplate = pool.Setup.Int(u"TemplateType") == 1;
  // With TemplateType 1, entered results and picks do not block the load; CopyTeams in turn leaves
  // the results alone for that type.
  if (bracket::AnyResultsOrPicksEntered(pool) && !playInTemplate) {
    core::ShowMessage(QStringLiteral("You have already recorded game results and/or player/default picks into the pool "
                                     "so you cannot load new pairings information."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  const QString entered = bracket::TeamEntryStatus(pool);
  if (entered != QLatin1String("SOME") && entered != QLatin1String("ALL")) return true;
  QString text = QStringLiteral("Team names have been found in your pool's pairings information.  If you load the "
                                "pairings file these team names will be replaced with the team names in the pairings "
                                "file.");
  if (playInTemplate) {
    text += QStringLiteral("  This should only be done if you are just updating the pairings to reflect the winners "
                           "of the play-in games.");
  }
  const int answer = core::AskQuestion(text + core::kCrLf + core::kCrLf + QStringLiteral("Continue anyway?"),
                                       core::MB_YESNO | core::MB_ICONEXCLAMATION, QStringLiteral("Load Pairings"),
                                       core::IDYES);
  return answer == core::IDYES;
}

bool CheckResultsMap(const PairingsLoadRequest& request, const PairingsSourceRecords& source, const pool::State& pool) {
  const QString rw = RegionWordLower();
  const QString lines = AssignmentLines(pool.Setup, source, request.Map);
  // A map that breaks up the semifinal pairs is refused outright. Differing names further down
  // only bring a question, since two files can name the same region differently.
  if (!MapKeepsFinalFour(request.Map)) {
    core::ShowMessage(QStringLiteral("You have made invalid ") + rw +
                          QStringLiteral(" assignments because you have mixed ") + rw +
                          QStringLiteral("s that do not meet in the finals.  You have matched the following ") + rw +
                          QStringLiteral("s: ") + core::kCrLf + core::kCrLf + lines + core::kCrLf + core::kCrLf + MatchingAdvice(rw),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  bool differ = false;
  for (int r = 1; r <= 4; ++r) {
    const QString mine = pool.Setup.Text(QStringLiteral("Region%1").arg(r)).trimmed();
    const QString theirs = source.Setup.Text(QStringLiteral("Region%1").arg(request.Map[r - 1])).trimmed();
    // Names are compared trimmed and without regard to case, so "West " and "west" agree. One
    // differing region is enough to ask.
    differ = differ || mine.compare(theirs, Qt::CaseInsensitive) != 0;
  }
  if (!differ) return true;
  const int answer = core::AskQuestion(
      QStringLiteral("It appears that you have not made the correct ") + rw +
          QStringLiteral(" assignments.  You have matched the following ") + rw + QStringLiteral(": ") + core::kCrLf + core::kCrLf +
          lines + core::kCrLf + core::kCrLf + MatchingAdvice(rw) + core::kCrLf + core::kCrLf +
          QStringLiteral("Are you sure you want proceed to anyway?"),
      core::MB_YESNO | core::MB_ICONEXCLAMATION, QStringLiteral("Load Results"), core::IDYES);
  return answer == core::IDYES;
}

// The mismatch answer: in any scheduled run a mismatch stops the load with one log line,
// since loading results over other teams corrupts the pool and nobody is there to judge.
bool MatchupsAllowLoad(const QStringList& lines, const PairingsLoadViews& views) {
  if (lines.isEmpty()) return true;
  if (core::state().RunMode != core::RUN_NORMAL) {
    core::WriteLog(core::LOG_SCHEDULE, kMismatchLog);
    return false;
  }
  // Without a VerifyMatchups callback a mismatch refuses the load in a normal run too.
  return views.VerifyMatchups && views.VerifyMatchups(lines);
}

// Writes the same fields that OfferPairingsLoad reads, so the next offer starts from these
// choices. It is given the working copy's setup, so a failed load leaves the earlier choices in
// place.
void RememberChoices(const PairingsLoadRequest& request, pool::SetupRecord& setup) {
  const struct {
    const char16_t* member;
    PairingsPiece piece;
  } kRemembered[] = {
      {u"LoadSeeds", PIECE_SEEDS},        {u"LoadTeamsLong", PIECE_TEAMS},       {u"LoadTeamsShort", PIECE_SHORT_NAMES},
      {u"LoadRecords", PIECE_RECORDS},    {u"LoadLocsDates", PIECE_LOCATIONS},   {u"LoadMatchups", PIECE_REGIONS},
      {u"Load6465Info", PIECE_PLAY_IN},
  };
  for (const auto& m : kRemembered) setup.SetInt(m.member, request.Pieces[m.piece] ? 1 : 0);
  for (int r = 1; r <= 4; ++r) setup.SetInt(QStringLiteral("LoadRegion%1").arg(r), request.Map[r - 1]);
}

bool RunCopySteps(const PairingsLoadRequest& request, const PairingsSourceRecords& source,
                  const std::vector<PairingsCopyStep>& steps, pool::State& work) {
  for (size_t i = 0; i < steps.size(); ++i) {
    // Position decides: entry i of steps belongs to request.Pieces[i], and the entry at
    // kPairingsPieces is the results step. A results load runs that entry alone and ignores the
    // ticks; a pairings load stops short of it.
    const bool wanted = request.Results ? i == kPairingsPieces : i < kPairingsPieces && request.Pieces[i];
    if (!wanted) continue;
    const core::Status s = steps[i].Run(source, request.Map, work);
    if (!s.ok()) {
      // The first failing step ends the run. work then holds a partial load, which the caller must
      // not put in place of the live pool.
      core::ShowError(steps[i].Message + QStringLiteral("\n\n") + core::ErrorTail(s));
      return false;
    }
  }
  return true;
}

}  // namespace

PairingsSourceRecords ReadPairingsSourceRecords(QIODevice& device) {
  PairingsSourceRecords source;
  source.Read = pool::ReadRecordAt(device, pool::kSetupPosition, source.Setup);
  // Kept apart from Read: when the setup loads but the pairings do not, SetupRead stays true while
  // Read carries the failure, and the copy steps refuse to run on it.
  source.SetupRead = source.Read.ok();
  if (source.SetupRead) source.Read = pool::ReadRecordAt(device, pool::kPairingsPosition, source.Pairings);
  return source;
}

PairingsLoadOffer OfferPairingsLoad(const pool::State& pool, const pool::SetupRecord& source, const QString& kind,
                                    const setup::TemplateRecord& tournament) {
  PairingsLoadOffer offer;
  for (int m = 1; m <= 4; ++m) offer.SourceRegions[m - 1] = source.Text(QStringLiteral("Region%1").arg(m));
  const pool::SetupRecord& s = pool.Setup;
  offer.PlayInOffered = tournament.HasPlayInGame == QLatin1String("Y");
  // Any text but "N", a blank one included, counts as having records. With "N" the stored
  // LoadRecords choice is overridden below, just as Load6465Info is when the tournament has no
  // play-in game.
  offer.RecordsAvailable = source.Text(u"Use_Team_Records") != QLatin1String("N");
  PairingsLoadRequest& request = offer.Request;
  request.Pieces[PIECE_SEEDS] = s.Int(u"LoadSeeds") != 0;
  request.Pieces[PIECE_TEAMS] = s.Int(u"LoadTeamsLong") != 0;
  request.Pieces[PIECE_SHORT_NAMES] = s.Int(u"LoadTeamsShort") != 0;
  request.Pieces[PIECE_RECORDS] = offer.RecordsAvailable && s.Int(u"LoadRecords") != 0;
  request.Pieces[PIECE_LOCATIONS] = s.Int(u"LoadLocsDates") != 0;
  request.Pieces[PIECE_REGIONS] = s.Int(u"LoadMatchups") != 0;
  request.Pieces[PIECE_PLAY_IN] = offer.PlayInOffered && s.Int(u"Load6465Info") != 0;
  for (int r = 1; r <= 4; ++r) {
    const int m = s.Int(QStringLiteral("LoadRegion%1").arg(r));
    // A stored region outside 1..4, such as 0, falls back to the pool region's own number; other
    // values would lead the copy steps to slots outside 1..64.
    request.Map[r - 1] = m >= 1 && m <= 4 ? m : r;
  }
  // For kind "L" the tournament's download switches are not consulted and both flags keep their
  // initial values.
  if (kind != QLatin1String("L")) {
    offer.PairingsEnabled = tournament.PairingsDownload == QLatin1String("Y");
    offer.ResultsEnabled = tournament.ResultsDownload == QLatin1String("Y");
  }
  request.Results = kind == QLatin1String("R");
  return offer;
}

QString RegionWordLower() { return RegionWordCapital().toLower(); }

bool MapKeepsFinalFour(const std::array<int, 4>& map) {
  // These are the maps that keep source regions 1 and 2 together and 3 and 4 together: two orders
  // of the halves, times two within each half, make 8. {1, 3, 2, 4} fails because it parts 1 from
  // 2, and a map that repeats a region fails as well.
  static constexpr std::array<std::array<int, 4>, 8> kAllowed = {{{1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3}, {2, 1, 4, 3},
                                                                  {3, 4, 1, 2}, {4, 3, 1, 2}, {3, 4, 2, 1}, {4, 3, 2, 1}}};
  for (const auto& allowed : kAllowed) {
    if (allowed == map) return true;
  }
  return false;
}

QString MatchupLine(int localSeed, const QString& localTeam, int fileSeed, const QString& fileTeam) {
  // Pads or cuts to exactly 5 characters, so names start in the same column: seed 7 gets two
  // trailing blanks, seed 16 gets one, and seed 0 leaves the whole field blank.
  const auto seedField = [](int seed) {
    return seed == 0 ? QString(5, QLatin1Char(' '))
                     : (QStringLiteral("(") + QString::number(seed) + QStringLiteral(") ")).leftJustified(5, QLatin1Char(' '), true);
  };
  const auto nameField = [](const QString& name) { return name.leftJustified(20, QLatin1Char(' '), true); };
  return seedField(localSeed) + nameField(localTeam) + QStringLiteral("<--->") + seedField(fileSeed) + nameField(fileTeam);
}

QStringList MatchupHeading() {
  // The gap is as wide as "<--->", and 25 is the seed field of 5 plus the name field of 20. The
  // widths here and in MatchupLine must change together, or the heading no longer stands over its
  // columns.
  const QString gap(5, QLatin1Char(' '));
  const QString rule = QStringLiteral("--------------------").leftJustified(25);
  return {QStringLiteral("Your Pool: ").leftJustified(25) + gap + QStringLiteral("Load File: ").leftJustified(25),
          rule + gap + rule};
}

QStringList CompareSourceTeams(const pool::State& pool, const PairingsSourceRecords& source,
                               const std::array<int, 4>& map, const setup::TemplateRecord& tournament) {
  const bool playIn = tournament.HasPlayInGame == QLatin1String("Y");
  const QString team64 = pool.Pairings.Team64().trimmed().toUpper();
  const QString team65 = pool.Pairings.Team65().trimmed().toUpper();
  QStringList lines;
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    // SlotOf expects positions 1..16, hence the + 1. With map[0] = 2, pool slot 1 is compared with
    // source slot 17.
    const int from = SlotOf(map[bracket::SlotRegion(slot) - 1], bracket::SlotPosition(slot) + 1);
    const int fileSeed = source.Pairings.TeamSeed(from);
    const QString fileTeam = source.Pairings.SlotName(from);
    const int localSeed = pool.Pairings.TeamSeed(slot);
    const QString localTeam = pool.Pairings.SlotName(slot);
    bool match = false;
    // Different seeds are a mismatch whatever the names. With equal seeds, names match when they
    // are equal apart from case and outer blanks, when either contains a slash, or, in a
    // tournament with a play-in game, when the file's team is one of the pool's two play-in teams.
    if (fileSeed == localSeed) {
      const QString a = fileTeam.trimmed().toUpper();
      const QString b = localTeam.trimmed().toUpper();
      match = a == b || (playIn && (a == team64 || a == team65)) || a.contains(QLatin1Char('/')) ||
              b.contains(QLatin1Char('/'));
    }
    if (match) continue;
    // The heading is added only with the first mismatch, so an empty list means that every slot
    // agrees; MatchupsAllowLoad depends on that.
    if (lines.isEmpty()) lines = MatchupHeading();
    lines << MatchupLine(localSeed, localTeam, fileSeed, fileTeam);
  }
  return lines;
}

std::vector<PairingsCopyStep> StandardCopySteps() {
  const QString failed = QStringLiteral("An error has occurred trying to load the ");
  // RunCopySteps finds a step by its index, so this order has to agree with the PairingsPiece
  // values, with the results step after them. A step moved elsewhere would run under another
  // piece's tick.
  return {
      {failed + QStringLiteral("pairings seeds."), &CopySeeds},
      {failed + QStringLiteral("pairings."), &CopyTeams},
      {failed + QStringLiteral("pairings short team names."), &CopyShortNames},
      {failed + QStringLiteral("records."), &CopyRecords},
      {failed + QStringLiteral("locations."), &CopyLocations},
      {failed + QStringLiteral("Seed #64/#65 information."), &CopyPlayIn},
      {failed + RegionWordLower() + QStringLiteral("s."), &CopyRegionNames},
      {failed + QStringLiteral("results."), &CopyResults},
  };
}

bool StartPairingsLoad(const PairingsLoadRequest& request, const PairingsSourceRecords& source,
                       const PairingsLoadViews& views, const std::vector<PairingsCopyStep>& steps) {
  pool::State& live = pool::state();
  PairingsSourceState& sources = pairingsSources();
  if (request.Results && sources.PairingsSourceKind == QLatin1String("L")) setup::WarnPairingsNotFromTemplate(live);
  if (!request.Results && !CheckPairingsChoice(request, live)) return false;
  // A pairings load that also takes over the region names skips this test; a results load is
  // tested whatever its ticks say.
  if ((request.Results || !request.Pieces[PIECE_REGIONS]) && !ListsAreUnique(source, request.Map)) {
    core::ShowMessage(RegionWordCapital() + QStringLiteral("s must be paired up to a unique ") + RegionWordLower() +
                          QStringLiteral(" from the pairings file."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  if (request.Results && !CheckResultsMap(request, source, live)) return false;

  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Teams are compared only for a results load: results are tied to slots, so with other teams in
  // those slots they would count for the wrong ones.
  if (request.Results &&
      !MatchupsAllowLoad(CompareSourceTeams(live, source, request.Map, setup::templateRecord()), views)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  // The steps write to a full copy because one can fail halfway through its slots. The live pool
  // is replaced in a single move, after the choices and the changed mark have been set on the
  // copy.
  pool::State work = live;
  if (!RunCopySteps(request, source, steps, work)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  RememberChoices(request, work.Setup);
  if (!request.Results) work.Setup.SetText(u"PairingsFromTemplate", QStringLiteral("Y"));
  work.PoolChanged = QStringLiteral("Y");
  live = std::move(work);
  // Reached only after the live pool has been replaced, so refusals and failed steps leave both
  // fields as they were.
  sources.PairingsLoadDone = true;
  sources.PairingsLoadChoice = request.Results ? QStringLiteral("R") : QStringLiteral("P");
  if (pairingsSourceSteps().PicksCopyUnavailable) pairingsSourceSteps().PicksCopyUnavailable();
  return true;
}

bool LoadPairingsWithoutWindow() {
  QIODevice* device = PairingsSourceFile();
  if (!device) return false;
  const PairingsSourceRecords source = ReadPairingsSourceRecords(*device);
  // Kind "R" makes this a results load, any other kind a pairings load with the remembered pieces.
  // A read failure is not tested here; a copy step that runs reports it.
  const PairingsLoadOffer offer =
      OfferPairingsLoad(pool::state(), source.Setup, pairingsSources().PairingsSourceKind, setup::templateRecord());
  // Cleared first, so that the "P" or "R" of an earlier load does not remain when this one is
  // refused.
  pairingsSources().PairingsLoadChoice.clear();
  // The empty views hold no VerifyMatchups callback, so nobody is asked about differing teams and
  // a results load with a mismatch is refused.
  return StartPairingsLoad(offer.Request, source, {});
}

}  // namespace poolops
