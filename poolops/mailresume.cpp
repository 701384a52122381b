#include "poolops/mailresume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

#include "core/codec.h"
#include "core/filestamps.h"
#include "core/heldfiles.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/sidefile.h"
#include "pool/poolio.h"
#include "pool/state.h"

namespace poolops {
namespace {

const QString kHeading = QStringLiteral("Player Picks mailing stopped; players mailed: ");
const QString kLeftOut = QStringLiteral("Left out: ");
const QString kSending = QStringLiteral("Sending to: ");
// The marks of a Save As under way (BeginMovingStoppedMailing).
const QString kMovingTo = QStringLiteral("Moving to: ");
const QString kReplaces = QStringLiteral("Replaces: ");
const QString& kNoFile = core::kNoOwnerFile;
// More than a file of the most players can hold: anything longer is not such a file.
constexpr qint64 kLongestFile = 4 * 1024 * 1024;

// The open pool's file, "" while it has none.
QString PoolFile() {
  const QString& path = pool::state().PoolFilePath;
  return path.trimmed().isEmpty() || pool::IsUntitled(path) ? QString() : path;
}

bool IsPoolFile(const QString& path) { return !path.trimmed().isEmpty() && !pool::IsUntitled(path); }

// The file as written: the mailing, and the marks of a Save As under way.
struct Record {
  StoppedMailing Mailing;
  QString MovingTo;  // beside the former name: the new name, from this file's folder
  QString Replaces;  // the digest of what stood under the new name, or kNoFile; "" unmarked
  bool Marked() const { return !Replaces.isEmpty(); }
};

QByteArray RecordBytes(const Record& record) {
  QString marks;
  if (!record.MovingTo.isEmpty()) marks += kMovingTo + record.MovingTo + QStringLiteral("\r\n");
  if (record.Marked()) marks += kReplaces + record.Replaces + QStringLiteral("\r\n");
  return StoppedMailingBytes(record.Mailing) + core::ToAnsi(marks);
}

Record ParseRecord(const QByteArray& bytes) {
  Record record;
  const QStringList lines = core::SplitAnsiLines(bytes);
  if (lines.isEmpty() || !lines[0].startsWith(kHeading)) return record;
  bool ok = false;
  StoppedMailing& mailing = record.Mailing;
  mailing.MailedBefore = lines[0].mid(kHeading.size()).trimmed().toInt(&ok);
  if (!ok || mailing.MailedBefore < 0) return {};
  // Each player once, in the file's order; a set keeps that linear in the lines.
  QSet<QString> seenWaiting;
  QSet<QString> seenLeftOut;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const auto after = [&line](const QString& mark) { return line.mid(mark.size()).trimmed(); };
    if (line.startsWith(kLeftOut)) {
      const QString player = after(kLeftOut);
      if (!player.isEmpty() && !seenLeftOut.contains(player)) {
        seenLeftOut.insert(player);
        mailing.LeftOut << player;
      }
    } else if (line.startsWith(kSending)) {
      mailing.Sending = after(kSending);
    } else if (line.startsWith(kMovingTo)) {
      record.MovingTo = after(kMovingTo);
    } else if (line.startsWith(kReplaces)) {
      record.Replaces = after(kReplaces);
    } else if (!line.isEmpty() && !seenWaiting.contains(line)) {
      seenWaiting.insert(line);
      mailing.NotYetMailed << line;
    }
  }
  if (!mailing.NotYetMailed.contains(mailing.Sending)) mailing.Sending.clear();
  if (!mailing.Waiting()) return {};
  // A name the program could not have written (a control character, a NUL that would cut
  // it short on its way to the system) is no mark: the mailing is this file's own.
  const auto written = [](const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
  };
  if (!written(record.MovingTo) || !written(record.Replaces)) {
    record.MovingTo.clear();
    record.Replaces.clear();
  }
  return record;
}

// The sealed record in the file; nothing when there is none or it fails its check. Only a
// regular file, and no more of it than such a file holds: the name comes from a file.
std::optional<Record> ReadRecord(const QString& path) {
  QByteArray bytes;
  if (core::ReadRegularFile(path, kLongestFile, &bytes) != core::FileFound::Bytes) return std::nullopt;
  const std::optional<QByteArray> body = core::UnsealSideFile(bytes);
  if (!body) return std::nullopt;
  return ParseRecord(*body);
}

core::Status WriteRecord(const QString& path, const Record& record) {
  return core::WriteSideFile(path, RecordBytes(record));
}

QString RecordFolder(const QString& path) { return QFileInfo(path).absolutePath(); }

// The same file under both names: the same name, or one file reached by two (a link to a
// folder on the way, another link to the file).
bool SameFileName(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() || core::IsSameFile(a, b);
}

// The new name a move under way goes to, and the digest it replaces ("" while none is).
struct Move {
  QString Target;
  QString Replaces;
};
Move& moving() {
  static Move move;
  return move;
}

// The mailing as this program last read or wrote it beside the open pool ("" for none), and
// the file as it then stood.
QByteArray& mailingAsKept() {
  static QByteArray bytes;
  return bytes;
}
QByteArray BytesOf(const StoppedMailing& mailing) {
  return mailing.Waiting() ? StoppedMailingBytes(mailing) : QByteArray();
}
void KeptAs(const QString& path, const StoppedMailing& mailing) {
  mailingAsKept() = BytesOf(mailing);
  core::RememberFile(path);
}

// The file beside the former name of a Save As that did not happen is the pool's again.
void Unmark(const QString& former) {
  std::optional<Record> record = ReadRecord(former);
  if (!record || !record->Marked()) return;
  record->MovingTo.clear();
  record->Replaces.clear();
  (void)WriteRecord(former, *record);
}

QString PlayersText(qsizetype count) {
  return count == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(count);
}

// The word for a mailing the program ended in while a message was going out.
QString InDoubtWord(const StoppedMailing& mailing) {
  const QString& who = mailing.Sending;
  const qsizetype others = mailing.NotYetMailed.size() - 1;
  return QStringLiteral("The Player Picks mailing to each player alone ended with the program while the message to ") +
         who + QStringLiteral(" was being sent, so ") + who + QStringLiteral(" may have had it already.  ") + who +
         (others > 0 ? QStringLiteral(" is chosen with the %1 still to be mailed").arg(PlayersText(others))
                     : QStringLiteral(" is chosen")) +
         QStringLiteral(" when the Player Picks list opens next.");
}

// A file marked by a Save As that did not end: whether it holds the pool's mailing beside
// the pool file, by whether the new pool stands under the new name; where that cannot be
// known it counts here, and the word says so. The file a Save As wrote beside a name the pool
// never got to is removed.
bool CountsHere(const Record& record, const QString& path, const QString& poolFile, QStringList* words) {
  if (record.MovingTo.isEmpty()) {
    // Written beside the new name before the pool: this pool's once the file here is no
    // longer the one the save was to replace.
    return core::OwnerDigest(poolFile) != record.Replaces;
  }
  // Beside the former name: the mailing stays here unless the new pool got there.
  const QString target = QDir::cleanPath(QDir(RecordFolder(path)).absoluteFilePath(record.MovingTo));
  const std::optional<QString> there = core::OwnerDigest(target);
  if (there && *there == record.Replaces) {
    const QString pending = StoppedMailingPath(target);
    const std::optional<Record> left = ReadRecord(pending);
    if (left && left->MovingTo.isEmpty() && left->Replaces == record.Replaces) QFile::remove(pending);
    return true;
  }
  if (there && *there != kNoFile) return false;
  *words << path + QStringLiteral(" was left by a Save As of the pool to ") + target +
                QStringLiteral(" that did not end, and that file cannot be read now, so whether the stopped Player "
                               "Picks mailing went with the pool is not known.  Its players still to be mailed are "
                               "chosen here: mail them from one of the two pools only.");
  return true;
}

}  // namespace

StoppedMailing& stoppedMailing() {
  static StoppedMailing mailing;
  return mailing;
}

QString StoppedMailingPath(const QString& poolFile) { return poolFile + QStringLiteral(".mailing"); }

QByteArray StoppedMailingBytes(const StoppedMailing& mailing) {
  QStringList lines{kHeading + QString::number(mailing.MailedBefore)};
  lines << mailing.NotYetMailed;
  for (const QString& player : mailing.LeftOut) lines << kLeftOut + player;
  if (!mailing.Sending.isEmpty()) lines << kSending + mailing.Sending;
  return core::ToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

StoppedMailing ParseStoppedMailing(const QByteArray& bytes) { return ParseRecord(bytes).Mailing; }

core::Status KeepStoppedMailing(const StoppedMailing& mailing) {
  stoppedMailing() = mailing.Waiting() ? mailing : StoppedMailing{};
  const QString file = PoolFile();
  if (file.isEmpty() || !mailing.Waiting()) return core::Status::Ok();
  const core::Status s = core::WriteSideFile(StoppedMailingPath(file), StoppedMailingBytes(mailing));
  if (s.ok()) KeptAs(StoppedMailingPath(file), mailing);
  return s;
}

core::Status ForgetStoppedMailing() {
  stoppedMailing() = {};
  const QString file = PoolFile();
  if (file.isEmpty()) return core::Status::Ok();
  const QString path = StoppedMailingPath(file);
  if (QFile::exists(path) && !QFile::remove(path)) {
    return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + path);
  }
  KeptAs(path, {});
  return core::Status::Ok();
}

bool StoppedMailingChangedHere() { return BytesOf(stoppedMailing()) != mailingAsKept(); }

QString ReadStoppedMailing() {
  stoppedMailing() = {};
  mailingAsKept().clear();
  const QString file = PoolFile();
  if (file.isEmpty()) return {};
  const QString path = StoppedMailingPath(file);
  // Known as it stood before the read: a file changed after the look counts as changed.
  core::RememberFile(path);
  const core::SideFileRead read = core::ReadSideFile(path, kLongestFile);
  if (read.Outcome == core::SideFileRead::Result::SetAside) core::RememberFile(path);
  if (read.Outcome == core::SideFileRead::Result::SetAside) {
    return core::SetAsideNotice(path, read.SetAsidePath, StoppedMailingLostMeaning());
  }
  if (read.Outcome != core::SideFileRead::Result::Read) return {};
  const Record record = ParseRecord(read.Body);
  QStringList words;
  if (record.Marked() && !CountsHere(record, path, file, &words)) {
    QFile::remove(path);
    core::RememberFile(path);
    return {};
  }
  if (!record.Mailing.Waiting()) return {};
  if (record.Marked()) {
    (void)KeepStoppedMailing(record.Mailing);  // no longer marked; a marked file counts the same
  }
  stoppedMailing() = record.Mailing;
  mailingAsKept() = BytesOf(record.Mailing);
  if (!record.Mailing.Sending.isEmpty()) words << InDoubtWord(record.Mailing);
  return words.join(QStringLiteral("\n\n"));
}

QString StoppedMailingLostMeaning() {
  return QStringLiteral(
      "The stopped Player Picks mailing it held cannot be resumed, and which players it had already mailed is not "
      "known.");
}

core::Status WriteStoppedMailing() {
  const QString file = PoolFile();
  if (stoppedMailing().Waiting()) {
    const core::Status kept = KeepStoppedMailing(StoppedMailing(stoppedMailing()));
    // Saved under a new name, the file written there before the pool holds the mailing.
    if (!kept.ok() && !moving().Target.isEmpty() && SameFileName(moving().Target, file)) return core::Status::Ok();
    return kept;
  }
  // A file left beside this name (by another pool once saved here) is not this pool's.
  if (file.isEmpty()) return core::Status::Ok();
  const QString path = StoppedMailingPath(file);
  if (QFile::exists(path) && !QFile::remove(path)) {
    return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + path);
  }
  KeptAs(path, {});
  return core::Status::Ok();
}

void RenamePlayer(pool::State& pool, int row, const QString& id) {
  StoppedMailing& mailing = stoppedMailing();
  pool::PlayerTable& players = pool.Players;
  const QString from = players.PlayersID[row].trimmed();
  const QString to = id.trimmed();
  players.PlayersID.Set(row, id);
  if (from == to || to.isEmpty()) return;
  pool.LoadedEntries.Carry(pool::EntryMemory::PlayerKey(from), pool::EntryMemory::PlayerKey(players.PlayersID[row]));
  for (QString& waiting : mailing.NotYetMailed) {
    if (waiting == from) waiting = to;
  }
  if (mailing.Sending == from) mailing.Sending = to;
}

bool IsSaveAsRecordFor(const QString& path, const QString& poolDigest) {
  const std::optional<Record> record = ReadRecord(path);
  return record && record->Marked() && record->MovingTo.isEmpty() && record->Replaces == poolDigest;
}

core::Status BeginMovingStoppedMailing(const QString& formerPoolFile, const QString& newPoolFile, QString* failedPath) {
  moving() = {};
  if (!stoppedMailing().Waiting() || !IsPoolFile(newPoolFile)) return core::Status::Ok();
  const bool fromFile = IsPoolFile(formerPoolFile);
  if (fromFile && SameFileName(formerPoolFile, newPoolFile)) return core::Status::Ok();
  const QString target = StoppedMailingPath(newPoolFile);
  *failedPath = target;
  const std::optional<QString> replaces = core::OwnerDigest(newPoolFile);
  if (!replaces) {
    return core::Status::Error(core::kErrDeviceIo, newPoolFile + QStringLiteral(" cannot be read"));
  }
  // The former file names the new name before the new file exists: a stop after this leaves
  // the mailing beside the former name until the pool stands under the new one. The former
  // file keeps what it holds: it goes with the pool file saved there. One that cannot be
  // marked stays as it was, and is removed once the pool is saved.
  const QString former = fromFile ? StoppedMailingPath(formerPoolFile) : QString();
  if (fromFile) {
    std::optional<Record> record = ReadRecord(former);
    if (!record || !record->Mailing.Waiting()) record = Record{stoppedMailing(), {}, {}};
    record->MovingTo = QDir(RecordFolder(former)).relativeFilePath(QFileInfo(newPoolFile).absoluteFilePath());
    record->Replaces = *replaces;
    (void)WriteRecord(former, *record);
  }
  const core::Status written = WriteRecord(target, Record{stoppedMailing(), {}, *replaces});
  if (!written.ok()) {
    if (fromFile) Unmark(former);
    return written;
  }
  moving() = {newPoolFile, *replaces};
  return core::Status::Ok();
}

core::Status EndMovingStoppedMailing(const QString& formerPoolFile, const QString& newPoolFile, bool saved) {
  const Move move = moving();
  moving() = {};
  if (!IsPoolFile(formerPoolFile) || !IsPoolFile(newPoolFile) || SameFileName(formerPoolFile, newPoolFile)) {
    return core::Status::Ok();
  }
  const QString former = StoppedMailingPath(formerPoolFile);
  // The file saved keeps its own record, whatever name reaches it.
  if (core::IsSameFile(former, StoppedMailingPath(newPoolFile))) return core::Status::Ok();
  if (saved) {
    // The pool and its mailing are under the new name: a file beside the former one is not
    // the pool's now.
    if (QFile::remove(former) || !QFile::exists(former)) return core::Status::Ok();
    // Marked as gone to the new name, it no longer counts; unmarked, it would.
    const std::optional<Record> left = ReadRecord(former);
    if (left && left->MovingTo.isEmpty()) {
      return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + former);
    }
    return core::Status::Ok();
  }
  // Not saved there: the mailing stays with the former name, unless the pool did get there
  // after all (its marks then tell).
  if (move.Target.isEmpty() || core::OwnerDigest(newPoolFile) != move.Replaces) return core::Status::Ok();
  const QString target = StoppedMailingPath(newPoolFile);
  const std::optional<Record> left = ReadRecord(target);
  if (left && left->MovingTo.isEmpty() && left->Replaces == move.Replaces) QFile::remove(target);
  Unmark(former);
  return core::Status::Ok();
}

core::Status TakeOffStoppedMailing(const QStringList& reached) {
  StoppedMailing mailing = stoppedMailing();
  int taken = 0;
  for (const QString& player : reached) {
    const QString id = player.trimmed();
    if (id.isEmpty()) continue;
    if (mailing.NotYetMailed.removeAll(id) > 0) {
      ++taken;
      if (mailing.Sending == id) mailing.Sending.clear();
      continue;
    }
    const QString leftOut = id + QStringLiteral(" (");
    const auto named = [&leftOut](const QString& entry) { return entry.startsWith(leftOut); };
    taken += static_cast<int>(mailing.LeftOut.removeIf(named));
  }
  if (taken == 0) return core::Status::Ok();
  mailing.MailedBefore += taken;
  return mailing.Waiting() ? KeepStoppedMailing(mailing) : ForgetStoppedMailing();
}

}  // namespace poolops
