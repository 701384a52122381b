#include "poolops/incoming.h"

#include <QDateTime>
#include <algorithm>

#include "bracket/clearing.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"

namespace poolops {

namespace {

constexpr int kPlayerRecordSize = 3000;
constexpr qint64 kFirstPlayerByte = 45001;  // counted from 1

DuplicateDialogFn& DuplicateDialog() {
  static DuplicateDialogFn dialog;
  return dialog;
}

int CompareIds(const QString& a, const QString& b) {
  return QString::compare(core::TrimRight(a), core::TrimRight(b), Qt::CaseInsensitive);
}

// (lo + hi) / 2 rounded to the nearest integer, a half going to the even neighbour.
int Probe(int lo, int hi) {
  const int sum = lo + hi;
  const int half = sum / 2;
  if (sum % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

// The index in SortedPlayers of the incoming ID, or -1. Searches the way the list has
// always been searched, so the same list answers the same way; the order and the match
// both ignore letter case and trailing blanks.
int FindSorted(const Incoming& in, const QString& id, int count) {
  const int items = static_cast<int>(in.SortedPlayers.size());
  int lo = 0;
  int hi = count;
  while (lo != hi) {
    const int probe = Probe(lo, hi);
    bool after = true;  // a probe past the last item sorts before the incoming ID
    if (probe < items) {
      const int c = CompareIds(id, in.SortedPlayers[static_cast<size_t>(probe)].PlayerID);
      if (c == 0) return probe;
      after = c > 0;
    }
    if (after) {
      lo = lo == probe ? hi : probe;
    } else {
      hi = hi == probe ? lo : probe;
    }
  }
  return -1;
}

void Pointer(int pointer) { core::SetMousePointer(pointer); }

QString InfoField(int n) { return QStringLiteral("PlayerInfo%1").arg(n); }

const pool::TextColumn& InfoColumn(const pool::PlayerTable& t, int n) {
  switch (n) {
    case 1: return t.PlayersInfo1;
    case 2: return t.PlayersInfo2;
    case 3: return t.PlayersInfo3;
    case 4: return t.PlayersInfo4;
    default: return t.PlayersInfo5;
  }
}
pool::TextColumn& InfoColumn(pool::PlayerTable& t, int n) {
  return const_cast<pool::TextColumn&>(InfoColumn(static_cast<const pool::PlayerTable&>(t), n));
}

// "Are you sure you want to skip ...?": anything but No skips.
bool ConfirmSkip(const pool::State& pool) {
  const int answer = core::AskQuestion(QStringLiteral("Are you sure you want to skip ") +
                                           core::TrimRight(pool.Player.PlayerID()) + QStringLiteral("?"),
                                       core::MB_YESNO | core::MB_ICONQUESTION, core::kMessageTitle, core::IDYES);
  return answer != core::IDNO;
}

enum class DialogOutcome { AddOrUpdate, Skip, TryAgain };

// Shows the duplicate dialog until the manager settles: add or update, a confirmed skip,
// or a new name (already put into the PlayerRecord) to match again. Where nobody can choose
// in the dialog (none is installed, or the run is unattended) the entry is skipped: an entry
// older than the player on file is said to be so; any other is asked about with the skip
// question, the entry's one question, whatever its answer: a No could only lead back to the
// same question, again and again.
DialogOutcome RunDuplicateDialog(pool::State& pool, Incoming& in, int matchedRow, bool older = false) {
  core::feedbackUi().Beep();
  Pointer(core::POINTER_DEFAULT);
  in.DuplicateRow = matchedRow;
  if (!DuplicateDialog() || core::IsUnattended()) {
    in.NewPlayerID.clear();
    if (older) {
      core::Inform(QStringLiteral("This entry for ") + core::TrimRight(pool.Player.PlayerID()) +
                   QStringLiteral(" is older than the player on file.") + core::kTwoBreaks +
                   QStringLiteral("This entry will be skipped."));
    } else {
      ConfirmSkip(pool);
    }
    return DialogOutcome::Skip;
  }
  for (;;) {
    in.NewPlayerID = matchedRow ? core::TrimRight(pool.Player.PlayerID()) : QString();
    in.DuplicateRow = matchedRow;
    DuplicateDialog()(in);
    if (in.NewPlayerID == kAddOrUpdate) return DialogOutcome::AddOrUpdate;
    if (in.NewPlayerID.isEmpty()) {
      if (ConfirmSkip(pool)) return DialogOutcome::Skip;
      continue;
    }
    Pointer(core::POINTER_HOURGLASS);
    // A name typed here is stored as every typed name is.
    pool.Player.SetText(u"PlayerID", core::AsStored(core::TrimRight(in.NewPlayerID)).left(50));
    return DialogOutcome::TryAgain;
  }
}

// The password check of a matched player; false when the entry is to be skipped. The
// stored password is never shown: the question says only that the two differ.
bool PasswordAccepted(pool::State& pool, int row) {
  const int field = pool.Setup.Int(u"PlayerPasswordField");
  if (field < 1 || field > 3) return true;
  const QString stored = InfoColumn(pool.Players, field)[row];
  QString onFile = core::TrimRight(stored);
  if (onFile.isEmpty()) onFile = kNoPasswordExists;
  QString entered = core::TrimRight(pool.Player.Text(InfoField(field)));
  if (entered.isEmpty()) entered = kNoPasswordEntered;
  if (onFile.compare(entered, Qt::CaseInsensitive) == 0) return true;

  QString prompt = QStringLiteral("The password for ") + core::TrimRight(pool.Player.PlayerID()) +
                   QStringLiteral(" does not match the password on file.");
  // Only the missing sides are named; a real password stays out of the box and the log.
  if (onFile == kNoPasswordExists || entered == kNoPasswordEntered) prompt += QStringLiteral("\n");
  if (onFile == kNoPasswordExists) prompt += QStringLiteral("\nPassword On File: ") + onFile;
  if (entered == kNoPasswordEntered) prompt += QStringLiteral("\nEntry Password: ") + entered;
  prompt += QStringLiteral("\n\nWould you like to process this entry anyway?");

  Pointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(prompt, core::MB_YESNO | core::MB_ICONQUESTION,
                                       QStringLiteral("Password Error"), core::IDNO);
  Pointer(core::POINTER_HOURGLASS);
  if (answer != core::IDYES) return false;
  if (entered != kNoPasswordEntered) {
    Pointer(core::POINTER_DEFAULT);
    const int reset = core::AskQuestion(QStringLiteral("Should the password on file be reset to the one being loaded?"),
                                        core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Password Reset"),
                                        core::IDNO);
    if (reset != core::IDYES) pool.Player.SetText(InfoField(field), stored);
    Pointer(core::POINTER_HOURGLASS);
  }
  return true;
}

template <typename Column>
void MoveUp(Column& c, int from, int to) {
  for (int r = from; r < to; ++r) c[r] = c[r + 1];
}
void MoveUp(pool::TextColumn& c, int from, int to) {
  for (int r = from; r < to; ++r) c.Set(r, c[r + 1]);
}
template <typename T, int W>
void MoveUp(pool::Grid<T, W>& g, int from, int to) {
  for (int r = from; r < to; ++r) std::copy(g.Row(r + 1), g.Row(r + 1) + W, g.Row(r));
}
template <int W>
void MoveUp(pool::PeriodTextGrid<W>& g, int from, int to) {
  for (int r = from; r < to; ++r) {
    for (int p = 1; p <= pool::kPeriods; ++p) g.Set(r, p, g.Get(r + 1, p));
  }
}

}  // namespace

Incoming& incoming() {
  static Incoming in;
  return in;
}

void SetDuplicateDialog(DuplicateDialogFn dialog) { DuplicateDialog() = std::move(dialog); }

void MatchIncomingPlayer(const QString& source, pool::State& pool, Incoming& in) {
  Q_UNUSED(source);
  for (;;) {
    in.IncomingSkip = QStringLiteral("N");
    in.IncomingUpdate = QStringLiteral("N");
    in.IncomingRow = 0;
    const int found = FindSorted(in, pool.Player.PlayerID(), pool.PlayerCount);

    if (found < 0) {
      const int action = pool.Setup.Int(u"NoDuplicateAction");
      if (action == 1) {
        in.IncomingSkip = QStringLiteral("Y");
        return;
      }
      if (action == 2) return;
      switch (RunDuplicateDialog(pool, in, 0)) {
        case DialogOutcome::AddOrUpdate: return;
        case DialogOutcome::Skip: in.IncomingSkip = QStringLiteral("Y"); return;
        case DialogOutcome::TryAgain: continue;
      }
    }

    const int row = in.SortedPlayers[static_cast<size_t>(found)].Row;
    if (!PasswordAccepted(pool, row)) {
      in.IncomingSkip = QStringLiteral("Y");
      return;
    }
    int action = pool.Setup.Int(u"DuplicateAction");
    if ((action == 0 || action == 1) && bracket::PlayerHasAnyPick(row, pool)) action = 2;
    // An entry older than the player on file never replaces him unasked, whatever the
    // setting that would update him: the question says it is older. A skip still skips.
    const bool older = IncomingEntryAge(pool, row) == EntryAge::Older;
    if (older && (action == 0 || action == 4)) action = 2;
    switch (action) {
      case 0:
      case 4:
        in.IncomingUpdate = QStringLiteral("Y");
        in.IncomingRow = row;
        return;
      case 1:
      case 3:
        in.IncomingSkip = QStringLiteral("Y");
        return;
      default:
        break;
    }
    switch (RunDuplicateDialog(pool, in, row, older)) {
      case DialogOutcome::AddOrUpdate:
        in.IncomingUpdate = QStringLiteral("Y");
        in.IncomingRow = row;
        return;
      case DialogOutcome::Skip: in.IncomingSkip = QStringLiteral("Y"); return;
      case DialogOutcome::TryAgain: continue;
    }
  }
}

void MatchIncomingPlayer(const QString& source) { MatchIncomingPlayer(source, pool::state(), incoming()); }

EntryAge CompareEntryStamps(const QString& incoming, const QString& onFile) {
  return CompareEntryTimes(core::ReadDateTimeText(incoming), core::ReadDateTimeText(onFile));
}

EntryAge CompareEntryTimes(const QDateTime& entry, const QDateTime& held) {
  if (!entry.isValid() || !held.isValid()) return EntryAge::Unknown;
  if (entry < held) return EntryAge::Older;
  return entry == held ? EntryAge::Same : EntryAge::Newer;
}

EntryAge IncomingEntryAge(const pool::State& pool, int row) {
  if (row < 1 || row > pool.PlayerCount) return EntryAge::Unknown;
  return CompareEntryStamps(pool.Player.Text(u"EntryStamp"), pool.Players.PlayersEntryStamp[row]);
}

int FindIncomingRow(const Incoming& in, const QString& playerID, int playerCount) {
  const int found = FindSorted(in, playerID, playerCount);
  return found < 0 ? 0 : in.SortedPlayers[static_cast<size_t>(found)].Row;
}

void MergeIncomingPlayer(pool::State& pool, const Incoming& in) {
  pool::PlayerTable& t = pool.Players;
  const pool::PlayerRecord& rec = pool.Player;
  const int row = pool.CurrentPlayer;
  if (row < 1 || row >= t.Rows()) return;
  const bool update = in.IncomingUpdate == QLatin1String("Y");

  t.PlayersID.Set(row, rec.Text(u"PlayerID"));
  t.PlayersRoute.Set(row, rec.Text(u"Route"));
  for (int n = 1; n <= 5; ++n) {
    const QString value = rec.Text(InfoField(n));
    const QString trimmed = value.trimmed();
    // An update keeps what the entry leaves blank ("X" in the one-letter fields).
    const bool keep = update && (trimmed.isEmpty() || (n >= 4 && trimmed == QLatin1String("X")));
    if (!keep) InfoColumn(t, n).Set(row, value);
  }
  for (int game = 1; game <= pool::kGames; ++game) t.PlayersPicks(row, game) = static_cast<qint16>(rec.Pick(game));
  t.PlayersTieBreaker[row] = static_cast<qint16>(rec.Tie_Breaker());
  t.PlayersComment.Set(row, rec.Text(u"PlayerComment"));
  t.PlayersEntryStamp.Set(row, rec.Text(u"EntryStamp"));
  for (int n = 1; n <= pool::kConfidenceSlots; ++n) {
    t.PlayersConfidence(row, n) = static_cast<qint16>(rec.Int(QStringLiteral("Confidence%1").arg(n)));
  }
  if (update) return;

  for (int k = 0; k < 4; ++k) {
    t.PlayersPointAdjust(row, k) = 0;
    t.PlayersRBRPoints(row, k) = 0;
  }
  for (int r = 1; r <= 5; ++r) t.PlayersRBRCorrect(row, r) = 0;
  t.PlayersPriorPlace[row] = 0;
  t.PlayersPriorPlacePending[row] = 0;
  t.PlayersSurvivorOutAt[row] = 100;  // not eliminated
  for (int p = 1; p <= pool::kPeriods; ++p) {
    for (auto& season : t.PlayersSeasonPoints) season(row, p) = 0;
    t.PlayersSeasonCorrect(row, p) = 0;
  }
}

void MergeIncomingPlayer() { MergeIncomingPlayer(pool::state(), incoming()); }

void DeletePlayer(int row, pool::State& pool) {
  if (row < 1 || row > pool.PlayerCount) return;
  const int last = pool.PlayerCount;
  pool::PlayerTable& t = pool.Players;
  pool.LoadedEntries.Release(pool::EntryMemory::PlayerKey(t.PlayersID[row]));
  if (t.PlayerSelected[row] && pool.SelectedPlayerCount > 0) --pool.SelectedPlayerCount;
  MoveUp(t.PlayerSelected, row, last);
  MoveUp(t.PlayersID, row, last), MoveUp(t.PlayersRoute, row, last);
  MoveUp(t.PlayersInfo1, row, last), MoveUp(t.PlayersInfo2, row, last), MoveUp(t.PlayersInfo3, row, last);
  MoveUp(t.PlayersInfo4, row, last), MoveUp(t.PlayersInfo5, row, last);
  MoveUp(t.PlayersPicks, row, last), MoveUp(t.PlayersTieBreaker, row, last);
  MoveUp(t.PlayersComment, row, last), MoveUp(t.PlayersEntryStamp, row, last);
  MoveUp(t.PlayersPointAdjust, row, last), MoveUp(t.PlayersRBRPoints, row, last);
  MoveUp(t.PlayersRBRCorrect, row, last), MoveUp(t.PlayersSurvivorMisses, row, last);
  MoveUp(t.PlayersSurvivorOutAt, row, last), MoveUp(t.PlayersSurvivorPicks, row, last);
  MoveUp(t.PlayersSurvivorWinLoss, row, last), MoveUp(t.PlayersConfidence, row, last);
  MoveUp(t.PlayersPriorPlace, row, last), MoveUp(t.PlayersPriorPlacePending, row, last);
  for (auto& season : t.PlayersSeasonPoints) MoveUp(season, row, last);
  MoveUp(t.PlayersSeasonCorrect, row, last);
  // The scores move with their players, so standings never pair a player with another's
  // scores before the next calculation refills them.
  pool::PlayerScoreTable& s = pool.PlayerScores;
  MoveUp(s.SeedPoints, row, last), MoveUp(s.UnderdogPoints, row, last), MoveUp(s.StandardPoints, row, last);
  MoveUp(s.ConfidencePoints, row, last), MoveUp(s.TotalPoints, row, last), MoveUp(s.PossiblePoints, row, last);
  MoveUp(s.CorrectPicks, row, last), MoveUp(s.EarnedPoints, row, last), MoveUp(s.PickPercentage, row, last);
  MoveUp(s.WonLost, row, last);
  --pool.PlayerCount;
  pool::ResizePlayerTables(pool);
}

void DeletePlayer(int row) { DeletePlayer(row, pool::state()); }

void AddSortedPlayer(Incoming& in, const QString& playerID, int row) {
  auto& list = in.SortedPlayers;
  const auto at = std::upper_bound(list.begin(), list.end(), playerID, [](const QString& id, const SortedPlayer& item) {
    return CompareIds(id, item.PlayerID) < 0;
  });
  list.insert(at, SortedPlayer{playerID, row});
}

void RebuildSortedPlayerList(const pool::State& pool, Incoming& in) {
  in.SortedPlayers.clear();
  in.SortedPlayers.reserve(static_cast<size_t>(std::max(pool.PlayerCount, 0)));
  for (int row = 1; row <= pool.PlayerCount && row < pool.Players.Rows(); ++row) {
    in.SortedPlayers.push_back({pool.Players.PlayersID[row], row});
  }
  std::stable_sort(in.SortedPlayers.begin(), in.SortedPlayers.end(),
                   [](const SortedPlayer& a, const SortedPlayer& b) { return CompareIds(a.PlayerID, b.PlayerID) < 0; });
}

void RebuildSortedPlayerList() { RebuildSortedPlayerList(pool::state(), incoming()); }

void ImportTablesResize(Incoming& in) {
  const size_t rows = static_cast<size_t>(std::max(in.ImportCount, 0)) + 1;
  in.ImportPlayerNames.resize(rows);
  in.ImportPlayerPositions.resize(rows);
  in.ImportSelectedPositions.resize(rows);
}

void StoreImportPlayer(const pool::State& pool, Incoming& in, int i, qint32 position) {
  if (i < 0 || static_cast<size_t>(i) >= in.ImportPlayerNames.size()) return;
  in.ImportPlayerNames[static_cast<size_t>(i)] = pool.Player.PlayerID();
  in.ImportPlayerPositions[static_cast<size_t>(i)] = position;
}

void ReadImportFilePlayers(QIODevice& file, pool::State& pool, Incoming& in) {
  const auto fail = [&in](const QString& why) {
    core::ShowError(QStringLiteral("Error trying to read player data from ") + in.ImportFilePath +
                    QStringLiteral(".\n\n") + core::ErrorTail(core::Status::Error(core::kErrDeviceIo, why)));
    core::state().StepFailed = QStringLiteral("Y");
  };
  // One record at a 1-based byte; false past the end of the file (a partial record too).
  const auto read = [&](qint64 byte, bool* pastEnd) {
    *pastEnd = byte - 1 + kPlayerRecordSize > file.size();
    if (*pastEnd) return true;
    if (!file.seek(byte - 1)) return false;
    const QByteArray bytes = file.read(kPlayerRecordSize);
    if (bytes.size() != kPlayerRecordSize) return false;
    return pool.Player.SetImage(bytes).ok();
  };

  for (;;) {
    const int capacity = pool::PlayerCapacity();
    in.ImportCount = capacity;
    ImportTablesResize(in);
    in.ImportCount = 0;
    int i = 1;
    qint64 byte = kFirstPlayerByte;
    bool pastEnd = false;
    if (!read(byte, &pastEnd)) return fail(file.errorString());
    bool restart = false;
    while (!pastEnd) {
      if (i > capacity) {
        if (capacity >= pool::PlayerLimit) {
          // The capacity cannot grow past the limit: the listing ends here.
          core::ShowMessage(QStringLiteral("Sorry, ") + pool::GroupedNumber(pool::PlayerLimit) +
                                QStringLiteral(" players is the maximum that can be added.  Only the first ") +
                                pool::GroupedNumber(pool::PlayerLimit) + QStringLiteral(" players of ") +
                                in.ImportFilePath + QStringLiteral(" are listed."),
                            core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
          break;
        }
        pool::GrowPlayerTables(pool);
        restart = true;
        break;
      }
      StoreImportPlayer(pool, in, i, static_cast<qint32>(byte));
      ++i;
      ++in.ImportCount;
      byte += kPlayerRecordSize;
      if (!read(byte, &pastEnd)) return fail(file.errorString());
    }
    if (restart) continue;
    ImportTablesResize(in);
    return;
  }
}

}  // namespace poolops
