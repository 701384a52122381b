// The import pass: each entry line taken apart key by key into the PlayerRecord, its picks
// accepted only as one consistent bracket, its tie breaker, confidence points, comment and
// submission time checked, and the player stored through the incoming-player rules; every
// other line and every rejected entry goes to the error file.
#include <algorithm>
#include <cmath>

#include "bracket/geometry.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/entrymemory.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"
#include "web/scripts/entryfile.h"

namespace collect {

namespace {

namespace ws = webscripts;

enum class Number { Ok, NotNumber, OutOfRange };

// A value as a 16-bit number: digits with an optional sign, point and exponent, "," and
// blanks ignored, a fraction rounded half to even.
Number EntryNumber(const QString& text, int* value) {
  if (!core::IsNumberText(text)) return Number::NotNumber;
  QString digits = text.trimmed();
  digits.remove(QLatin1Char(','));
  digits.remove(QLatin1Char(' '));
  const double d = digits.toDouble();
  if (!std::isfinite(d) || d < -32768.5 || d > 32767.5) return Number::OutOfRange;
  const qint64 rounded = core::RoundHalfEven(d);
  if (rounded < -32768 || rounded > 32767) return Number::OutOfRange;
  *value = static_cast<int>(rounded);
  return Number::Ok;
}

// The games of each round reader: round 1..5, and 6 the final.
struct RoundGames {
  int first, last;
};
constexpr RoundGames kRounds[7] = {{0, 0}, {1, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}};

// An entry line's submission time as written: the value of its last SUBMITTED key (a comment
// before it may hold that text), up to the separator before TIMESTAMP; "" when it has none.
QString SubmittedText(const QString& line) {
  const QString key = ws::kSubmitted + QLatin1Char('=');
  const qsizetype at = line.lastIndexOf(key);
  if (at < 0) return {};
  const qsizetype start = at + key.size();
  const qsizetype end = line.indexOf(ws::kTimestamp + QLatin1Char('='), start);
  return end > start ? line.mid(start, end - 1 - start) : QString();
}

}  // namespace

QString WebInSession::TrimmedId() const { return pool_.Player.PlayerID().trimmed(); }

// Lines end as the file's do: a line split at LF may hold a CR, which would split it again
// in a file of CR LF lines.
// A write that fails is seen when the file is committed.
void WebInSession::WriteErrorLine(const QString& line) {
  if (!errorFile_ || !errorFile_->isOpen()) return;
  const QByteArray bytes = ReadAsUtf8 ? line.toUtf8() : core::ToAnsi(line);
  errorFile_->device().write(bytes + (LineSplitMode == QLatin1String("Y") ? "\n" : "\r\n"));
}

void WebInSession::NoteStored(const QString& posted, const QString& stored) {
  const QString change = core::StoredChange(posted, stored);
  if (!entryChanges_.contains(change)) entryChanges_ << change;
}

// A posted text as the pool holds it: the letters the browser sent as references read back,
// those the code page lacks written in Latin letters (core::CodePageText), then cut to the
// field's width. A text that only the cut changes is not named.
QString WebInSession::StoredValue(const QString& value, int width) {
  const QString posted = ws::ReadLetterReferences(value);
  const QString stored = ws::EntryValueLeft(core::AsStored(posted), width);
  if (stored != ws::EntryValueLeft(posted, width)) NoteStored(posted, stored);
  return stored;
}

// The import pass's handler of one line.
void WebInSession::ReadEntrySection() {
  ++LineCount;
  if (IsMarker(LineText)) return;
  if (!LineText.startsWith(ws::kPlayerId + QLatin1Char('='))) {
    WriteErrorLine(LineText);
    return;
  }
  ++entryIndex_;
  ReadEntryRecord();
  if (entryStatus_ == QLatin1String("L")) {
    ++AlreadyLoadedCount;
    ShowCounts();
    return;
  }
  if (entryStatus_ != QLatin1String("N") && view_) view_->AddListItem(entryMessage_);
  if (entryStatus_ == QLatin1String("Y") || entryStatus_ == QLatin1String("S")) {
    ++(entryStatus_ == QLatin1String("S") ? SkippedCount : BadEntryCount);
    ShowCounts();
    WriteErrorLine(LineText);
    return;
  }
  StoreEntry();
}

void WebInSession::StoreEntry() {
  pool_.PoolChanged = QStringLiteral("Y");
  const bool added = in_.IncomingUpdate != QLatin1String("Y");
  if (!added) {
    pool_.CurrentPlayer = in_.IncomingRow;
  } else if (pool::CheckPlayerLimit(pool_) || !pool::AddPlayerRow(pool_)) {
    // The rest of the file, this entry first, stays in the error file for another pool.
    StoppedAtLimit = true;
    SetStepFailed();
    WriteErrorLine(LineText);
    return;
  }
  poolops::MergeIncomingPlayer(pool_, in_);
  const QByteArray player = pool::EntryMemory::PlayerKey(pool_.Players.PlayersID[pool_.CurrentPlayer]);
  RememberEntry(player);
  rowsByKey_.insert(player, pool_.CurrentPlayer);
  heldBy_[pool_.CurrentPlayer] = static_cast<int>(entryIndex_);
  poolops::NoteIncomingAddress(pool_, in_, pool_.CurrentPlayer);
  // The cut is said with the name it left, unless the manager gave the player another name.
  if (!shortenedName_.isEmpty() && core::TrimRight(pool_.Player.PlayerID()) == shortenedName_ && view_) {
    view_->AddListItem(QStringLiteral("WARNING - NAME SHORTENED TO 50 CHARACTERS - STORED AS \"") + shortenedName_ +
                       QLatin1Char('"'));
  }
  if (added) {
    const QString id = pool_.Player.PlayerID();
    glue::AddPlayerNode(id, pool_.CurrentPlayer);
    poolops::AddSortedPlayer(in_, id, pool_.CurrentPlayer);
    AddedList += id.trimmed() + QStringLiteral("\r\n");
  }
  for (const QString& change : entryChanges_) {
    if (!StoredChanges.contains(change)) StoredChanges << change;
  }
  ++GoodEntryCount;
  ShowCounts();
}

void WebInSession::Reject(const QString& message) {
  entryMessage_ = message;
  entryStatus_ = QStringLiteral("Y");
}

void WebInSession::Warn(const QString& message) {
  entryMessage_ = message;
  entryStatus_ = QStringLiteral("W");
}

bool WebInSession::FindNextEntryKey(const QString& key) {
  keyPos_ = static_cast<int>(LineText.indexOf(key, valueStart_ - 1)) + 1;
  if (keyPos_ > 0) return true;
  Reject(QStringLiteral("Invalid data found at Line# %1 - ").arg(LineCount) + key + QStringLiteral(" not found."));
  return false;
}

// The value of key: from after the key and its "=" to the character before nextKey, which
// is the separator. false (the entry rejected) when nextKey is missing or follows the "="
// with no separator; value is then null for a key followed directly by the next one.
bool WebInSession::ReadValue(const QString& key, const QString& nextKey, QString* value) {
  *value = QString();
  if (!FindNextEntryKey(nextKey)) return false;
  const int start = valueStart_ + static_cast<int>(key.size()) + 1;
  const int length = keyPos_ - 1 - start;
  valueStart_ = keyPos_;
  if (length < 0) {
    Reject(QStringLiteral("Invalid data found at Line# %1 - ").arg(LineCount) + nextKey + QStringLiteral(" not found."));
    return false;
  }
  *value = LineText.mid(start - 1, length);
  return true;
}

QString WebInSession::InfoFlag(const QString& value, const char16_t* defaultMember) const {
  const QString first = value.left(1);
  if (first == QLatin1String("Y") || first == QLatin1String("N") || first == QLatin1String("X")) return first;
  if (first == QLatin1String("D")) return pool_.Setup.Int(defaultMember) == 1 ? QStringLiteral("Y") : QStringLiteral("N");
  return QStringLiteral("N");
}

// The player's fields of the entry in LineText: the name and information as stored, the name
// as posted. False when the entry was rejected.
bool WebInSession::ReadEntryPlayer() {
  pool::PlayerRecord& rec = pool_.Player;
  rec.Clear();
  valueStart_ = 1;
  entryStatus_ = QStringLiteral("N");
  entryMessage_.clear();
  hasConfidence_ = LineText.contains(QLatin1String("C1=")) && LineText.contains(QLatin1String("C32="));
  semifinal1Team_ = -1;
  semifinal2Team_ = -1;
  entryChanges_.clear();
  postedName_.clear();
  shortenedName_.clear();

  const QString keys[] = {ws::kPlayerId, ws::InfoKey(1), ws::InfoKey(2), ws::InfoKey(3), ws::InfoKey(4),
                          ws::InfoKey(5), ws::GameKey(1)};
  const char16_t* const members[] = {u"PlayerID", u"PlayerInfo1", u"PlayerInfo2", u"PlayerInfo3", u"PlayerInfo4",
                                     u"PlayerInfo5"};
  for (int i = 0; i < 6; ++i) {
    QString value;
    if (!ReadValue(keys[i], keys[i + 1], &value)) return false;
    if (i == 0) postedName_ = core::TrimRight(ws::ReadLetterReferences(value));
    if (i < 4) {
      rec.SetText(members[i], StoredValue(value, 50));
    } else {
      rec.SetText(members[i], InfoFlag(value, i == 4 ? u"PlayerInfo4Default" : u"PlayerInfo5Default"));
    }
  }
  rec.SetText(u"Route", QStringLiteral("Y"));
  const QString stored = core::TrimRight(rec.PlayerID());
  if (stored != core::TrimRight(core::AsStored(postedName_))) shortenedName_ = stored;
  return true;
}

void WebInSession::ReadEntryRecord() {
  if (!ReadEntryPlayer()) return;
  pool::PlayerRecord& rec = pool_.Player;
  entryDigest_ = pool::EntryMemory::Digest(LineText);
  if (PassedOver()) {
    entryStatus_ = QStringLiteral("L");
    return;
  }

  // A name storing wrote otherwise is shown to the manager as it came, should it meet a
  // player it may not be.
  const bool renamed = core::TrimRight(rec.PlayerID()) != core::TrimRight(ws::EntryValueLeft(postedName_, 50));
  in_.PostedPlayerID = renamed ? postedName_ : QString();
  if (Scanned()) {
    in_.EntryPlace = static_cast<int>(entryIndex_);
    in_.PlaceOnFile = [this](int row) { return EntryHeldBy(row); };
  }
  poolops::MatchIncomingPlayer(QStringLiteral("WebLoad"), pool_, in_);
  in_.PostedPlayerID.clear();
  in_.EntryPlace = 0;
  in_.PlaceOnFile = nullptr;
  if (in_.IncomingSkip == QLatin1String("Y")) {
    // Skipped by the pool's rules, the manager's answer or a run nobody could answer: the
    // pool does not hold it, so it is not remembered and a later load offers it again.
    entryMessage_ = QStringLiteral("ERROR - ENTRY FOR ") + TrimmedId() + QStringLiteral(" - SKIPPED");
    entryStatus_ = QStringLiteral("S");
    return;
  }
  ReadEntryRest();
}

// Whether the entry line met by the import pass is the one its look over the file judged.
bool WebInSession::Scanned() const {
  return entryIndex_ >= 1 && entryIndex_ <= scanned_.size() && scanned_[entryIndex_ - 1].Digest == entryDigest_;
}

// Whether the entry is passed over before any duplicate rule can ask about it: superseded by
// a newer entry of her player that the pool holds or once held, or held by the pool as it is
// now, after the lines before it. The rest of the entry is read quietly on the way, so its
// submission time is in the record for a duplicate question (also one met after Try Again).
bool WebInSession::PassedOver() {
  if (Scanned() && scanned_[entryIndex_ - 1].Superseded) return true;
  Rest rest = Rest::Unread;
  const QString submitted = SubmittedText(LineText);
  const int row = HoldingRow(entryDigest_, submitted, rest);
  if (row == 0) {
    if (rest == Rest::Unread) ReadRestQuietly();
    return false;
  }
  RememberEntry(pool::EntryMemory::PlayerKey(pool_.Players.PlayersID[row]));
  // The player came from this line where she holds this very entry, not a newer one.
  if (poolops::CompareEntryStamps(submitted, pool_.Players.PlayersEntryStamp[row]) == poolops::EntryAge::Same ||
      (rest == Rest::Read && SameAsStored(row))) {
    heldBy_[row] = static_cast<int>(entryIndex_);
  }
  return true;
}

// The row of the player on file who holds the entry in LineText (its player read into the
// record), 0 for none: the player it was loaded for, whose entry on file is not older than
// it, or a player (that one, or the one of its name) holding its picks and fields as they
// are. The memory alone never holds an entry: a pool restored from an older copy, or saved
// without the players another program loaded, does not hold what it remembers. The rest of
// the entry is read quietly where it is needed and not read yet (rest says so after).
int WebInSession::HoldingRow(const QByteArray& digest, const QString& submitted, Rest& rest) {
  const QByteArray player = pool_.LoadedEntries.PlayerOf(digest);
  const int loadedFor = player.isEmpty() ? 0 : rowsByKey_.value(player);
  if (loadedFor > 0) {
    const poolops::EntryAge age = poolops::CompareEntryStamps(submitted, pool_.Players.PlayersEntryStamp[loadedFor]);
    if (age == poolops::EntryAge::Older || age == poolops::EntryAge::Same) return loadedFor;
  }
  const int named = poolops::FindIncomingRow(in_, pool_.Player.PlayerID(), pool_.PlayerCount);
  if (named == 0 && loadedFor == 0) return 0;
  if (rest == Rest::Unread) rest = ReadRestQuietly() ? Rest::Read : Rest::Unreadable;
  if (rest != Rest::Read) return 0;
  for (const int row : {named, loadedFor}) {
    if (row > 0 && SameAsStored(row)) return row;
  }
  return 0;
}

// Whether line a of the file comes before line b among a player's entries: the older by
// submission time (poolops::CompareEntryStamps), the earlier in the file where the times are
// the same. A line whose time does not read is older than any whose time does.
bool WebInSession::OlderLine(size_t a, size_t b) const {
  const QString& first = scanned_[a].Submitted;
  const QString& second = scanned_[b].Submitted;
  switch (poolops::CompareEntryStamps(first, second)) {
    case poolops::EntryAge::Older: return true;
    case poolops::EntryAge::Newer: return false;
    case poolops::EntryAge::Same: return a < b;
    case poolops::EntryAge::Unknown: break;
  }
  const bool firstTimed = core::ReadDateTimeText(first).isValid();
  const bool secondTimed = core::ReadDateTimeText(second).isValid();
  if (firstTimed != secondTimed) return secondTimed;
  return a < b;
}

// The look over the file's entry lines: each player's lines judged together (JudgePlayer).
void WebInSession::JudgeEntries(const std::vector<QByteArrayView>& lines) {
  rowsByKey_.clear();
  for (int row = 1; row <= pool_.PlayerCount && row < pool_.Players.Rows(); ++row) {
    rowsByKey_.insert(pool::EntryMemory::PlayerKey(pool_.Players.PlayersID[row]), row);
  }
  scanned_.assign(lines.size(), ScannedEntry{});
  QHash<QByteArray, std::vector<size_t>> byPlayer;
  for (size_t i = 0; i < lines.size(); ++i) {
    LineText = Decode(lines[i]);
    ScannedEntry& e = scanned_[i];
    e.Digest = pool::EntryMemory::Digest(LineText);
    e.Raw = lines[i];
    if (!ReadEntryPlayer()) continue;
    e.Key = pool::EntryMemory::PlayerKey(pool_.Player.PlayerID());
    e.Submitted = SubmittedText(LineText);
    byPlayer[e.Key].push_back(i);
  }
  for (auto it = byPlayer.begin(); it != byPlayer.end(); ++it) JudgePlayer(std::move(it.value()));
  LineText.clear();
}

// One player's lines, oldest first: her newest line the pool holds anchors them, else her
// newest line it once held (she was loaded and is no longer on file: she comes back with her
// latest). The lines older than the anchor are superseded, and so is a line once held that a
// newer one follows. A player neither on file nor ever loaded has nothing to pass over.
void WebInSession::JudgePlayer(std::vector<size_t> hers) {
  const pool::EntryMemory& memory = pool_.LoadedEntries;
  const auto once = [&](size_t i) { return memory.Find(scanned_[i].Digest) != pool::EntryMemory::Kind::Unknown; };
  if (!rowsByKey_.contains(scanned_[hers.front()].Key) && std::none_of(hers.begin(), hers.end(), once)) return;
  std::sort(hers.begin(), hers.end(), [this](size_t a, size_t b) { return OlderLine(a, b); });
  size_t anchor = hers.size();
  bool held = false;
  for (size_t k = hers.size(); k-- > 0 && !held;) {
    const ScannedEntry& e = scanned_[hers[k]];
    LineText = Decode(e.Raw);
    Rest rest = Rest::Unread;
    held = ReadEntryPlayer() && HoldingRow(e.Digest, e.Submitted, rest) > 0;
    if (held) anchor = k;
  }
  for (size_t k = hers.size(); k-- > 0 && anchor == hers.size();) {
    if (once(hers[k])) anchor = k;
  }
  if (anchor == hers.size()) return;
  const size_t superseded = held || anchor + 1 == hers.size() ? anchor : anchor + 1;
  for (size_t k = 0; k < superseded; ++k) scanned_[hers[k]].Superseded = true;
}

// The place (from 1) of the entry line of this file that the player of a row holds as she is
// now: the line stored or passed over as hers in this pass, else the last other line of hers
// whose picks and fields are hers; 0 when she holds none. Asked while an entry is being
// matched, so that entry's reading is kept and put back.
int WebInSession::EntryHeldBy(int row) {
  if (row < 1 || row > pool_.PlayerCount) return 0;
  if (const auto known = heldBy_.constFind(row); known != heldBy_.cend()) return known.value();
  const pool::PlayerRecord record = pool_.Player;
  const QString line = LineText, status = entryStatus_, message = entryMessage_;
  const QString posted = postedName_, shortened = shortenedName_;
  const QStringList changes = entryChanges_;
  const int valueStart = valueStart_, keyPos = keyPos_, semifinal1 = semifinal1Team_, semifinal2 = semifinal2Team_;
  const bool confidence = hasConfidence_;

  const QByteArray key = pool::EntryMemory::PlayerKey(pool_.Players.PlayersID[row]);
  int held = 0;
  for (size_t i = scanned_.size(); i-- > 0 && held == 0;) {
    const ScannedEntry& e = scanned_[i];
    if (i + 1 == entryIndex_ || e.Key != key) continue;
    LineText = Decode(e.Raw);
    if (ReadEntryPlayer() && ReadRestQuietly() && SameAsStored(row)) held = static_cast<int>(i) + 1;
  }

  pool_.Player = record;
  LineText = line, entryStatus_ = status, entryMessage_ = message;
  postedName_ = posted, shortenedName_ = shortened, entryChanges_ = changes;
  valueStart_ = valueStart, keyPos_ = keyPos, semifinal1Team_ = semifinal1, semifinal2Team_ = semifinal2;
  hasConfidence_ = confidence;
  heldBy_.insert(row, held);
  return held;
}

// The entry as processed, for a player: passed over on every later load.
void WebInSession::RememberEntry(const QByteArray& player) { pool_.LoadedEntries.Remember(entryDigest_, player); }

// The fields after the player's: picks, tie breaker, confidence, comment and submission.
void WebInSession::ReadEntryRest() {
  for (int round = 1; round <= 6 && entryStatus_ != QLatin1String("Y"); ++round) ReadRound(round);
  if (entryStatus_ != QLatin1String("Y")) ReadEntryTieBreaker();
  if (entryStatus_ != QLatin1String("Y")) ReadEntryConfidence();
  if (entryStatus_ != QLatin1String("Y")) ShowEntryComment();
  if (entryStatus_ != QLatin1String("Y")) CheckEntryDeadline();
}

// Reads the rest of the entry without a word (its submission time into the record), for the
// checks that pass over an entry loaded before; the entry is read again from its picks
// afterwards. False when it does not read.
bool WebInSession::ReadRestQuietly() {
  const int start = valueStart_;
  quiet_ = true;
  ReadEntryRest();
  quiet_ = false;
  const bool read = entryStatus_ != QLatin1String("Y");
  valueStart_ = start;
  entryStatus_ = QStringLiteral("N");
  entryMessage_.clear();
  semifinal1Team_ = -1;
  semifinal2Team_ = -1;
  return read;
}

// The same picks, tie breaker, confidence points, information and comment as stored (a
// blank field or an "X" flag keeps what is stored, as an update does), whenever it was sent.
bool WebInSession::SameAsStored(int row) const {
  const pool::PlayerRecord& rec = pool_.Player;
  const pool::PlayerTable& t = pool_.Players;
  for (int game = bracket::FirstGameOfSize(pool_.Setup.NumberOfTeams()); game <= 63; ++game) {
    if (rec.Pick(game) != t.PlayersPicks(row, game)) return false;
  }
  if (rec.Tie_Breaker() != t.PlayersTieBreaker[row]) return false;
  for (int n = 1; n <= ws::kConfidenceFields; ++n) {
    if (rec.Int(QStringLiteral("Confidence%1").arg(n)) != t.PlayersConfidence(row, n)) return false;
  }
  const pool::TextColumn* info[] = {&t.PlayersInfo1, &t.PlayersInfo2, &t.PlayersInfo3, &t.PlayersInfo4, &t.PlayersInfo5};
  for (int n = 1; n <= 5; ++n) {
    const QString incoming = core::TrimRight(rec.Text(QStringLiteral("PlayerInfo%1").arg(n)));
    const bool keeps = incoming.isEmpty() || (n >= 4 && incoming == QLatin1String("X"));
    if (!keeps && incoming != core::TrimRight((*info[n - 1])[row])) return false;
  }
  return core::TrimRight(rec.Text(u"PlayerComment")) == core::TrimRight(t.PlayersComment[row]);
}

// A round the pool plays is read game by game from no picks; a round of a smaller
// bracket's byes takes the pool's results.
void WebInSession::ReadRound(int round) {
  pool::PlayerRecord& rec = pool_.Player;
  const RoundGames games = kRounds[round];
  const int poolSize = pool_.Setup.NumberOfTeams();
  if (games.first < bracket::FirstGameOfSize(poolSize)) {
    for (int game = games.first; game <= games.last; ++game) rec.SetPick(game, pool_.Pairings.Winner(game));
    if (round == 5) {
      semifinal1Team_ = 0;
      semifinal2Team_ = 32;
    }
    return;
  }
  for (int game = games.first; game <= games.last; ++game) rec.SetPick(game, bracket::NotPlayedCode(game));
  for (int game = games.first; game <= games.last && entryStatus_ != QLatin1String("Y"); ++game) ReadGame(game);
}

void WebInSession::ReadGame(int game) {
  const int m = ws::KeyOfGame(game, pool_.Setup.NumberOfTeams());
  const QString next = game == 63 ? ws::kTieBreaker + QLatin1Char('=') : ws::GameKey(m + 1) + QLatin1Char('=');
  const QString invalid = QStringLiteral("Invalid Game %1 pick found.").arg(m);
  QString value;
  if (!ReadValue(ws::GameKey(m), next, &value)) {
    if (value.isNull() && keyPos_ > 0) Reject(invalid);  // the next key right after the "="
    return;
  }
  int team = 0;
  if (EntryNumber(value, &team) != Number::Ok) {
    Reject(invalid);
    return;
  }
  if (team == ws::kNoPickTeam) return;
  int code = 0;
  if (!AcceptTeam(game, team, &code)) {
    Reject(invalid);
    return;
  }
  pool_.Player.SetPick(game, code);
}

// The team number this entry has winning a game of rounds 1-4; -1 for no pick or a tie.
int WebInSession::PickedTeam(int game) const {
  const int code = pool_.Player.Pick(game);
  if (code < 0 || code > 15) return -1;
  return ws::TeamNumber(bracket::GameRegion(game), code);
}

// A team may win a game only when it played there: one of the two teams of a first-round
// game, or a team this entry moved on from one of the two feeding games.
bool WebInSession::AcceptTeam(int game, int team, int* code) {
  if (team < 0 || team > 63) return false;
  if (game <= 32) {
    if (team != 2 * game - 2 && team != 2 * game - 1) return false;
    *code = ws::TeamPosition(team);
    return true;
  }
  const auto [upper, lower] = bracket::FeedingGames(game);
  if (game <= 60) {
    if (team != PickedTeam(upper) && team != PickedTeam(lower)) return false;
    *code = ws::TeamPosition(team);
    return true;
  }
  if (game <= 62) {
    int side = -1;
    if (team == PickedTeam(upper)) side = 0;
    else if (team == PickedTeam(lower)) side = 1;
    if (side < 0) return false;
    (game == 61 ? semifinal1Team_ : semifinal2Team_) = team;
    *code = side;
    return true;
  }
  if (team == semifinal1Team_) {
    *code = 0;
  } else if (team == semifinal2Team_) {
    *code = 1;
  } else {
    return false;
  }
  return true;
}

void WebInSession::ReadEntryTieBreaker() {
  const QString next = hasConfidence_ ? ws::ConfidenceKey(1) + QLatin1Char('=') : ws::kPlayerComment + QLatin1Char('=');
  QString value;
  if (!ReadValue(ws::kTieBreaker, next, &value)) return;
  int number = 0;
  const Number kind = EntryNumber(value, &number);
  if (kind == Number::OutOfRange) {
    Reject(QStringLiteral("Invalid data found at Line# %1 - TIEBREAKER= out of range.").arg(LineCount));
    return;
  }
  if (kind == Number::Ok && value.trimmed() != QLatin1String("000") && number <= 999) {
    pool_.Player.SetInt(u"Tie_Breaker", number);
    return;
  }
  pool_.Player.SetInt(u"Tie_Breaker", 0);
  if (TiesIncluded == QLatin1String("Y")) {
    Warn(QStringLiteral("WARNING - INVALID TIE BREAKER FOR ") + TrimmedId() + QStringLiteral(" - TIE BREAKER SET TO ZERO"));
  }
}

void WebInSession::ReadEntryConfidence() {
  const QString warning =
      QStringLiteral("WARNING - INVALID CONFIDENCE FOR ") + TrimmedId() + QStringLiteral(" - CONFIDENCE SET TO ZERO");
  if (!hasConfidence_) {
    for (int n = 1; n <= ws::kConfidenceFields; ++n) pool::SetConfidencePoints(pool_, QStringLiteral("RECORD"), n, 0, 0);
    if (pool_.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y")) {
      Warn(QStringLiteral("WARNING - NO CONFIDENCE FOR ") + TrimmedId() + QStringLiteral(" - CONFIDENCE SET TO ZERO"));
    }
    return;
  }
  // Points run from 0 to half the teams playing; anything else would give arbitrary points.
  const int teams = pool_.Setup.NumberOfTeamsPlaying();
  for (int n = 1; n <= ws::kConfidenceFields; ++n) {
    const QString key = ws::ConfidenceKey(n);
    const QString next = n < ws::kConfidenceFields ? ws::ConfidenceKey(n + 1) + QLatin1Char('=')
                                                   : ws::kPlayerComment + QLatin1Char('=');
    QString value;
    if (!ReadValue(key, next, &value)) return;
    int points = 0;
    const Number kind = EntryNumber(value, &points);
    if (kind == Number::OutOfRange) {
      Reject(QStringLiteral("Invalid data found at Line# %1 - ").arg(LineCount) + key + QStringLiteral("= out of range."));
      return;
    }
    const bool valid = kind == Number::Ok && points >= 0 && 2 * points <= teams;
    pool::SetConfidencePoints(pool_, QStringLiteral("RECORD"), n, valid ? points : 0, 0);
    if (!valid && 2 * n <= teams) Warn(warning);
  }
}

void WebInSession::ShowEntryComment() {
  QString value;
  if (!ReadValue(ws::kPlayerComment, ws::kSubmitted + QLatin1Char('='), &value)) return;
  value.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
  const QString comment = StoredValue(value.trimmed(), 100);
  pool_.Player.SetText(u"PlayerComment", comment);
  if (!quiet_ && pool_.Setup.Text(u"WebInComments") == QLatin1String("Y") && !comment.isEmpty()) {
    const int pointer = core::state().MousePointer;
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(core::TrimRight(pool_.Player.PlayerID()) + QStringLiteral(" had the following comment:\r\n\r\n") +
                          comment,
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    core::SetMousePointer(pointer);
  }
}

void WebInSession::CheckEntryDeadline() {
  QString value;
  if (!ReadValue(ws::kSubmitted, ws::kTimestamp + QLatin1Char('='), &value)) return;
  const QDateTime submitted = core::ReadDateTimeText(value);
  if (submitted.isValid()) pool_.Player.SetText(u"EntryStamp", core::DateTimeText(submitted));
  if (quiet_ || pool_.Setup.Text(u"WebDeployDeadlineOnImport") != QLatin1String("Y")) return;
  if (!submitted.isValid()) {
    Reject(QStringLiteral("INVALID DATE SUBMITTED FOR - ") + TrimmedId() + QStringLiteral(" - PLAYER SKIPPED"));
    return;
  }
  const QDateTime deadline = core::ReadDateTimeText(core::TrimRight(pool_.Setup.Text(u"WebDeployDeadlineDate")) +
                                                    QLatin1Char(' ') +
                                                    core::TrimRight(pool_.Setup.Text(u"WebDeployDeadlineTime")));
  if (deadline.isValid() && submitted > deadline) {
    Reject(QStringLiteral("DEADLINE MISSED FOR - ") + TrimmedId() + QStringLiteral(" - PLAYER SKIPPED"));
  }
}

}  // namespace collect
