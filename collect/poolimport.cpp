// Players of another pool file: the header checks, the pairing checks and each player
// carried into the open pool.
#include "collect/poolimport.h"

#include <QFile>

#include "bracket/damage.h"
#include "bracket/wording.h"
#include "collect/pickfiles.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"
#include "poolops/pairingsload.h"

namespace collect {

namespace {

// Device offsets of the setup record's members read from the other file.
constexpr qint64 kNumberOfTeamsAt = 78;
// These offsets are zero-based, as QIODevice::seek counts. The two team counts are read as
// two-byte integers, the two names as 30 bytes each.
constexpr qint64 kTeamsPlayingAt = 2476;
constexpr qint64 kTourneyNameAt = 367;
constexpr qint64 kContactNameAt = 17;
// One start for each region's name, 15 bytes apart (306 + 15 = 321), which is also the length read
// for each.
constexpr qint64 kRegionAt[4] = {306, 321, 336, 351};

using core::Inform;

// A seek past the end may still succeed on a file, so the length of what came back is checked too.
// A short read is an error, never a partly filled value.
core::Status ReadBytes(QIODevice& file, qint64 at, int length, QByteArray* bytes) {
  if (!file.seek(at)) return core::Status::Error(62, QStringLiteral("Input past end of file"));
  *bytes = file.read(length);
  if (bytes->size() != length) return core::Status::Error(62, QStringLiteral("Input past end of file"));
  return core::Status::Ok();
}

// On an error value is left as it was, so callers must look at the status before using it.
core::Status ReadInteger(QIODevice& file, qint64 at, int* value) {
  QByteArray bytes;
  core::Status s = ReadBytes(file, at, 2, &bytes);
  if (s.ok()) *value = pool::GetInteger(bytes.constData());
  return s;
}

core::Status ReadText(QIODevice& file, qint64 at, int length, QString* text) {
  QByteArray bytes;
  core::Status s = ReadBytes(file, at, length, &bytes);
  if (s.ok()) *text = core::FromAnsi(bytes);
  return s;
}

// The side a region takes in its semifinal: regions 1 and 2 meet in game 61 and regions 3 and 4 in
// game 62, with 1 and 3 on side 0. In game 63, side 0 is the winner of 61 and side 1 the winner of
// 62.
int RegionSide(int region) { return region == 1 || region == 3 ? 0 : 1; }
int SemifinalGame(int region) { return region <= 2 ? 61 : 62; }

// Carries the picks of the file's region k into this pool's region c (games, confidence
// slots, and the final four where the record sent region k on).
void CopyRegionPicks(int c, int k, const pool::PlayerRecord& src, pool::PlayerRecord& out, bool semiSet[2],
                     bool* finalSet) {
  // Each round numbers its games region by region, so a region's block moves by its index. With c
  // = 2 and k = 3, games 17-24 go to 9-16, 41-44 to 37-40, 53-54 to 51-52, and 59 to 58.
  for (int i = 1; i <= 8; ++i) out.SetPick(8 * (c - 1) + i, src.Pick(8 * (k - 1) + i));
  for (int i = 1; i <= 4; ++i) out.SetPick(32 + 4 * (c - 1) + i, src.Pick(32 + 4 * (k - 1) + i));
  for (int i = 1; i <= 2; ++i) out.SetPick(48 + 2 * (c - 1) + i, src.Pick(48 + 2 * (k - 1) + i));
  out.SetPick(56 + c, src.Pick(56 + k));
  for (int i = 1; i <= 8; ++i) {
    // The 32 confidence slots are laid out eight to a region like the first-round games, so they
    // must move with the same offsets.
    const QString to = QStringLiteral("Confidence%1").arg(8 * (c - 1) + i);
    out.SetInt(to, src.Int(QStringLiteral("Confidence%1").arg(8 * (k - 1) + i)));
  }
  // A semifinal pick is a side, not a team, so it can't be copied as it stands. If region 3 won
  // game 62 in the file (side 0) and goes into region 2 here, game 61 gets side 1. If the file
  // also picked side 1 in game 63, that becomes side 0. Where region k did not win its semifinal,
  // nothing is written and the caller's flags stay unset.
  if (src.Pick(SemifinalGame(k)) != RegionSide(k)) return;
  out.SetPick(SemifinalGame(c), RegionSide(c));
  semiSet[c <= 2 ? 0 : 1] = true;
  if (src.Pick(63) == (k <= 2 ? 0 : 1)) {
    out.SetPick(63, c <= 2 ? 0 : 1);
    *finalSet = true;
  }
}

// The pairing is indexed by this pool's region less one and holds the file's region, so k[0] feeds
// region 1.
void CopyRegion1Picks(const std::array<int, 4>& k, const pool::PlayerRecord& s, pool::PlayerRecord& o, bool semi[2],
                      bool* f) {
  CopyRegionPicks(1, k[0], s, o, semi, f);
}
void CopyRegion2Picks(const std::array<int, 4>& k, const pool::PlayerRecord& s, pool::PlayerRecord& o, bool semi[2],
                      bool* f) {
  CopyRegionPicks(2, k[1], s, o, semi, f);
}
void CopyRegion3Picks(const std::array<int, 4>& k, const pool::PlayerRecord& s, pool::PlayerRecord& o, bool semi[2],
                      bool* f) {
  CopyRegionPicks(3, k[2], s, o, semi, f);
}
void CopyRegion4Picks(const std::array<int, 4>& k, const pool::PlayerRecord& s, pool::PlayerRecord& o, bool semi[2],
                      bool* f) {
  CopyRegionPicks(4, k[3], s, o, semi, f);
}

// "Player Info Only": no picks; the rounds a smaller bracket does not play hold its results.
void ResetPicks(const pool::State& p, pool::PlayerRecord& out) {
  // Works on whatever record it is given. For a matched player that is the row's own, so the old
  // picks and scores have to be cleared here one by one, while the ID, route and player
  // information remain.
  const int teams = p.Setup.NumberOfTeams();
  const auto roundBefore = [teams](int game) {
    if (game <= 32) return teams < 64;
    if (game <= 48) return teams < 32;
    if (game <= 56) return teams < 16;
    return teams < 8;
  };
  // In a 16 team pool games 1-48 take the winners held in Pairings, and games 49-60 get 16, the
  // value for no pick. The semifinals and the final use 2 for no pick instead, because 0 and 1 are
  // their sides.
  for (int game = 1; game <= 60; ++game) out.SetPick(game, roundBefore(game) ? p.Pairings.Winner(game) : 16);
  out.SetPick(61, teams < 4 ? 0 : 2);
  out.SetPick(62, teams < 4 ? 0 : 2);
  out.SetPick(63, 2);
  out.SetInt(u"Tie_Breaker", 0);
  out.SetText(u"PlayerComment", QString());
  out.SetText(u"EntryStamp", QString());
  for (const char16_t* name : {u"StandardPointAdjust", u"SeedPointAdjust", u"UnderdogPointAdjust",
                               u"ConfidencePointAdjust", u"RBRStandardPointsSoFar", u"RBRSeedPointsSoFar",
                               u"RBRUnderdogPointsSoFar", u"RBRConfidencePointsSoFar", u"RBRRound1Correct",
                               u"RBRRound2Correct", u"RBRRound3Correct", u"RBRRound4Correct", u"RBRRound5Correct",
                               u"SurvivorMisses", u"PriorPlace", u"PriorPlacePending"}) {
    out.SetInt(name, 0);
  }
  // 100 is one past the last week, 99, that the loop below clears.
  out.SetInt(u"SurvivorOutAt", 100);
  for (int n = 1; n <= 32; ++n) out.SetInt(QStringLiteral("Confidence%1").arg(n), 0);
  for (int week = 1; week <= 99; ++week) {
    out.SetText(u"SurvivorPicks", QString(), week);
    out.SetText(u"SurvivorWinLoss", QString(), week);
    for (const char16_t* name : {u"SeasonStandardPoints", u"SeasonSeedPoints", u"SeasonUnderdogPoints",
                                 u"SeasonConfidencePoints", u"SeasonCorrect"}) {
      out.SetInt(name, 0, week);
    }
  }
}

}  // namespace

// One instance lives for the whole program, so its values outlast an import until the next header
// read replaces them.
PoolImportState& poolImport() {
  static PoolImportState state;
  return state;
}

// Returns nothing: a refusal or read error is shown here and left in StepFailed, which the caller
// must test before going on. The stamp and version are checked first, since the fixed offsets used
// afterwards only fit a file of this format and version.
void ReadImportFileHeader(QIODevice& file) {
  const QString path = poolops::incoming().ImportFilePath;
  const QString upper = path.toUpper();
  const pool::SetupRecord& setup = pool::state().Setup;
  PoolImportState& s = poolImport();
  const auto error = [&](const core::Status& status) {
    core::ShowError(QStringLiteral("Error trying to read option data from ") + path + QStringLiteral(".\n\n") +
                    core::ErrorTail(status));
    core::SetFailed();
  };
  int stamp = 0;
  if (core::Status r = ReadInteger(file, pool::kIntegrityStampPosition, &stamp); !r.ok()) return error(r);
  if (stamp != pool::kIntegrityStamp) {
    Inform(QStringLiteral("Data file is not in Brackora Pro format."));
    return core::SetFailed();
  }
  QString version;
  if (core::Status r = ReadText(file, pool::kVersionNumberPosition, 3, &version); !r.ok()) return error(r);
  version = version.trimmed();
  if (version != pool::kDataFileVersion) {
    const QString lines = QStringLiteral("Import File Version: ") + pool::VersionYear(version) +
                          QStringLiteral("\nProgram Version:  ") + core::kVersionYear + QStringLiteral("\n\n");
    // Compared as numbers only to choose the wording, as either case is refused. Text that is not
    // a number counts as 0.
    if (version.toInt() < pool::kDataFileVersion.toInt()) {
      Inform(upper + QStringLiteral(" was created with an older version of Brackora Pro.\n\n") + lines +
             QStringLiteral("You must first convert this file using the File Upgrade Wizard before you can import it."));
    } else {
      Inform(upper + QStringLiteral(" was created with a newer version of Brackora Pro.\n\n") + lines +
             QStringLiteral("This file cannot be imported.  You must upgrade to the newer version of Brackora Pro to "
                            "use this file."));
    }
    return core::SetFailed();
  }
  // The state is kept between imports, so a flag set by an earlier file must be cleared before the
  // size checks.
  s.ImportPlayerInfoOnly = false;
  int teams = 0;
  int playing = 0;
  if (core::Status r = ReadInteger(file, kNumberOfTeamsAt, &teams); !r.ok()) return error(r);
  // A different size does not refuse the file. It only rules out the picks, and reading continues
  // so that the names below are still filled in.
  if (teams != setup.NumberOfTeams()) {
    Inform(upper + QStringLiteral(" is intended for a %1 team pool so you will only be able to load player "
                                  "information into this pool.")
                       .arg(teams));
    s.ImportPlayerInfoOnly = true;
  }
  if (core::Status r = ReadInteger(file, kTeamsPlayingAt, &playing); !r.ok()) return error(r);
  // Skipped when the team count already differed, so the manager gets one message about size at
  // most.
  if (!s.ImportPlayerInfoOnly && playing != setup.NumberOfTeamsPlaying()) {
    Inform(QStringLiteral("The tournament size in the import file does not match the tournament size of your pool.\n\n"
                          "Import File Pool Size: %1\nYour Pool Size:  %2\n\nYou will only be able to load player "
                          "information.")
               .arg(playing)
               .arg(setup.NumberOfTeamsPlaying()));
    s.ImportPlayerInfoOnly = true;
  }
  if (core::Status r = ReadText(file, kTourneyNameAt, 30, &s.ImportFileTourneyName); !r.ok()) return error(r);
  if (core::Status r = ReadText(file, kContactNameAt, 30, &s.ImportFileContactName); !r.ok()) return error(r);
  for (int i = 0; i < 4; ++i) {
    if (core::Status r = ReadText(file, kRegionAt[i], 15, &s.ImportFileRegions[static_cast<size_t>(i)]); !r.ok()) {
      return error(r);
    }
  }
}

// StepFailed is set to "N" first because the header check reports only through it, and an older
// "Y" would keep the players from being listed.
void StartPoolImport() {
  core::state().StepFailed = QStringLiteral("N");
  poolops::Incoming& in = poolops::incoming();
  QFile file(in.ImportFilePath);
  // Successful calls do not clear errno, so a value left by earlier work is wiped before the open.
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    core::ShowError(QStringLiteral("Error trying to open ") + in.ImportFilePath + QStringLiteral(".\n\n") +
                    core::ErrorTail(core::FileErrorStatus(file)));
    return core::SetFailed();
  }
  ReadImportFileHeader(file);
  if (core::state().StepFailed != QLatin1String("Y")) poolops::ReadImportFilePlayers(file, pool::state(), in);
  file.close();
}

// Duplicates are looked for first, then whether semifinal partners stay together. With {1, 3, 2,
// 4} this pool's regions 1 and 2 would take the file's 1 and 3, which play in different
// semifinals. If both won there, CopyRegionPicks would write game 61 twice, the second pick
// replacing the first, and game 62 could be left without one.
QString PairingRefusal(const std::array<int, 4>& pairing) {
  const QString word = bracket::RegionWord(pool::state().Setup.Int(u"TemplateType"));
  const QString lower = word.toLower();
  for (size_t a = 0; a < 4; ++a) {
    for (size_t b = a + 1; b < 4; ++b) {
      if (pairing[a] == pairing[b]) {
        return word + QStringLiteral("s must be paired up to a unique ") + lower + QStringLiteral(" from the import file.");
      }
    }
  }
  if (poolops::MapKeepsFinalFour(pairing)) return QString();
  return QStringLiteral("You have made invalid %1 assignments because you have mixed %1s that do not meet in the "
                        "finals.\n\nIf the %1s are not correctly matched up you will end up with invalid game results.  "
                        "Each %1 should be matched with the same %1 from the bracket file (eg. West <===> West, South "
                        "<===> South, etc.)")
      .arg(lower);
}

namespace {

// The PlayerRecord as it is to be stored in row CurrentPlayer (read first when matched).
pool::PlayerRecord ImportedRecord(const std::array<int, 4>& pairing, bool infoOnly, bool matched) {
  // On entry p.Player must hold the file's player and, for a match, CurrentPlayer the row to be
  // updated. The result is returned without storing anything.
  pool::State& p = pool::state();
  const pool::PlayerRecord src = p.Player;
  pool::PlayerRecord out = src;
  if (matched) {
    // The row's own values stay unless the carry below replaces them.
    pool::LoadPlayerRecordFromRow(p, QStringLiteral("NORMAL"));
    out = p.Player;
    // Loading the row overwrote the shared PlayerRecord, so the file's player is put back.
    // ImportOnePlayer still takes the name from it when it refuses the player.
    p.Player = src;
  } else {
    // Survivor picks are not carried.
    for (int week = 1; week <= 99; ++week) {
      out.SetText(u"SurvivorPicks", QString(), week);
      out.SetText(u"SurvivorWinLoss", QString(), week);
    }
  }
  out.SetText(u"PlayerID", src.Text(u"PlayerID"));
  out.SetText(u"Route", src.Text(u"Route"));
  for (int n = 1; n <= 5; ++n) {
    const QString field = QStringLiteral("PlayerInfo%1").arg(n);
    // An empty field in the file does not erase what a matched row already holds. For a new player
    // the file's value stands, empty or not.
    if (!matched || !src.Text(field).trimmed().isEmpty()) out.SetText(field, src.Text(field));
  }
  if (infoOnly) {
    ResetPicks(p, out);
  } else {
    // These record which semifinals and whether the final received a pick from one of the four
    // regions. The four calls together fill games 1-60 and the confidence slots.
    bool semiSet[2] = {false, false};
    bool finalSet = false;
    CopyRegion1Picks(pairing, src, out, semiSet, &finalSet);
    CopyRegion2Picks(pairing, src, out, semiSet, &finalSet);
    CopyRegion3Picks(pairing, src, out, semiSet, &finalSet);
    CopyRegion4Picks(pairing, src, out, semiSet, &finalSet);
    out.SetInt(u"Tie_Breaker", src.Tie_Breaker());
    out.SetText(u"PlayerComment", src.Text(u"PlayerComment"));
    out.SetText(u"EntryStamp", src.Text(u"EntryStamp"));
    // Until here an unclaimed game still holds the value out began with: the matched row's old
    // pick, or the file's side in the file's own region order. Neither belongs to the carried
    // picks, so it becomes 2, no pick.
    if (!semiSet[0]) out.SetPick(61, 2);
    if (!semiSet[1]) out.SetPick(62, 2);
    if (!finalSet) out.SetPick(63, 2);
  }
  return out;
}

}  // namespace

// Expects the file's player in p.Player and the target row in CurrentPlayer. It does no matching,
// value check or adding of rows; ImportOnePlayer does those itself.
void ImportPlayer(const std::array<int, 4>& pairing, bool infoOnly, bool matched) {
  pool::State& p = pool::state();
  p.Player = ImportedRecord(pairing, infoOnly, matched);
  pool::StorePlayerRow(p);
}

// The order matters: match, build the record, check its values, and only then add a row. A player
// who is skipped or refused therefore leaves no row behind and PoolChanged untouched.
ImportOutcome ImportOnePlayer(const std::array<int, 4>& pairing, bool infoOnly, QString* refusal) {
  pool::State& p = pool::state();
  poolops::Incoming& in = poolops::incoming();
  poolops::MatchIncomingPlayer(QStringLiteral("Import"), p, in);
  if (in.IncomingSkip == QLatin1String("Y")) return ImportOutcome::Skipped;
  const bool matched = in.IncomingUpdate == QLatin1String("Y");
  const int previous = p.CurrentPlayer;
  // Must come before ImportedRecord, which reads the row to be updated through CurrentPlayer.
  if (matched) p.CurrentPlayer = in.IncomingRow;
  const pool::PlayerRecord out = ImportedRecord(pairing, infoOnly, matched);
  // The open would read such values as none: the player is not stored with them.
  if (const QStringList damaged = bracket::DamagedPlayerValues(out); !damaged.isEmpty()) {
    // Nothing is stored, so the selection goes back to the row that was current before the match.
    p.CurrentPlayer = previous;
    if (refusal) {
      *refusal = core::TrimRight(p.Player.PlayerID()) + QStringLiteral(" held values that no pool can have (") +
                 damaged.join(QStringLiteral("; ")) + QStringLiteral(") and was not imported.");
    }
    return ImportOutcome::Refused;
  }
  // The limit concerns new players only; a matched one already has its row. The limit is tested
  // first, so no row is added once it is reached.
  if (!matched && (pool::CheckPlayerLimit(p) || !pool::AddPlayerRow(p))) return ImportOutcome::Limit;
  p.PoolChanged = QStringLiteral("Y");
  p.Player = out;
  pool::StorePlayerRow(p);
  // A matched player already has a tree node and a sorted entry, and adding them again would list
  // that player twice.
  if (!matched) {
    const QString id = p.Player.PlayerID();
    glue::AddPlayerNode(id, p.CurrentPlayer);
    poolops::AddSortedPlayer(in, id, p.CurrentPlayer);
  }
  return ImportOutcome::Imported;
}

// Players are stored one at a time, so those imported before a read error or the player limit stay
// in the pool.
ImportRun RunPoolImport(const std::vector<qint32>& positions, const std::array<int, 4>& pairing, bool infoOnly,
                        const std::function<void(int)>& progress) {
  ImportRun run;
  run.Selected = static_cast<int>(positions.size());
  const QString path = poolops::incoming().ImportFilePath;
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    core::ShowError(QStringLiteral("Error trying to open ") + path + QStringLiteral(".\n\n") +
                    core::ErrorTail(core::FileErrorStatus(file)));
    run.ReadFailed = true;
    return run;
  }
  // Rebuilt once before the loop; ImportOnePlayer then keeps the list current by adding each new
  // player to it.
  poolops::RebuildSortedPlayerList();
  // Emptied so that the warning at the end names only addresses from this run.
  poolops::incoming().UnmailableAddresses.clear();
  for (size_t i = 0; i < positions.size(); ++i) {
    QByteArray bytes;
    // Positions count from 1 while ReadBytes counts from 0, so position 1 is the file's first
    // byte.
    core::Status read = ReadBytes(file, positions[i] - 1, static_cast<int>(pool::kPlayerRecordSize), &bytes);
    if (read.ok()) read = pool::state().Player.SetImage(bytes);
    if (!read.ok()) {
      core::ShowError(QStringLiteral("Error trying to read player data from ") + path + QStringLiteral(".\n\n") +
                      core::ErrorTail(read));
      run.ReadFailed = true;
      // The addresses noted so far are still reported, since their players have been stored.
      poolops::WarnIncomingAddresses(poolops::incoming());
      return run;
    }
    QString refusal;
    const ImportOutcome outcome = ImportOnePlayer(pairing, infoOnly, &refusal);
    // A skipped player leaves the selection and so is not counted as an error; a refused one stays
    // in it and is.
    if (outcome == ImportOutcome::Skipped) --run.Selected;
    if (outcome == ImportOutcome::Refused) run.Refused << refusal;
    if (outcome == ImportOutcome::Imported) {
      ++run.Imported;
      // CurrentPlayer is still the row ImportOnePlayer has just written, so this has to happen
      // before the next player is read.
      poolops::NoteIncomingAddress(pool::state(), poolops::incoming(), pool::state().CurrentPlayer);
    }
    // Called for every outcome, including the one that ends the loop, with the count of positions
    // handled so far.
    if (progress) progress(static_cast<int>(i) + 1);
    if (outcome == ImportOutcome::Limit) break;
  }
  file.close();
  glue::ShowPlayerCount();
  poolops::WarnIncomingAddresses(poolops::incoming());
  return run;
}

// Errors are whatever was selected but not imported, including players not reached after the
// limit. For a file of 10 with 5 chosen, 1 skipped, 1 refused and 3 imported, Selected is 4,
// giving Imported 3, Skipped 6 and Errors 1. The refusal sentences are added after the arg calls,
// so a percent sign in a player's name is not taken for a placeholder.
QString ImportStatisticsText(int players, const ImportRun& run) {
  return QStringLiteral("Import statistics...\n\nImported:  %1\nSkipped:   %2\nErrors:      %3")
      .arg(run.Imported)
      .arg(players - run.Selected)
      .arg(run.Selected - run.Imported) +
         (run.Refused.isEmpty() ? QString() : QStringLiteral("\n\n") + run.Refused.join(QLatin1Char('\n')));
}

}  // namespace collect
