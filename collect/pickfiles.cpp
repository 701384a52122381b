// Remote pick files: the header checks of a file chosen by the manager, its player through
// the incoming-player rules, and the processed status written back.
#include "collect/pickfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "bracket/damage.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"

namespace collect {

namespace {

const QString kCannot = QStringLiteral("This file cannot be processed.");

// The file between OpenPickFile and ClosePickFile, read whole: the "C" status goes back as
// a new file put in place of the old one, so a failed write leaves the entry as it was.
struct OpenPick {
  // Stays open from OpenPickFile to ClosePickFile, although the contents are already in bytes.
  QFile file;
  // Serves both for reading the records and as the base of the image that is written back.
  QByteArray bytes;
};
// A single shared instance, so one file at a time: opening another replaces the bytes of the one
// before.
OpenPick& openPick() {
  static OpenPick pick;
  return pick;
}


using core::Inform;

// No is the default button, and closing the question in any way other than Yes counts as No.
bool AskYesNo(const QString& text) {
  return core::AskQuestion(text, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2,
                           QStringLiteral("Process Message"), 0) == core::IDYES;
}

core::Status ReadAt(const QByteArray& bytes, qint64 position, pool::Record& record) {
  // QBuffer wants a pointer to an array it could change, which a const reference cannot give. The
  // copy shares its data with the original, so it costs little, and it outlives the buffer that
  // points to it.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return pool::ReadRecordAt(buffer, position, record);
}

}  // namespace

// An answer without a NUL is one path and is returned as it is. Otherwise the first part is the
// folder and the rest are names: "/picks", "a.bkp", "b.bkp" give "/picks/a.bkp" and
// "/picks/b.bkp".
QStringList SplitDialogAnswer(const QString& answer) {
  if (!answer.contains(QChar(0))) return {answer};
  const QStringList parts = answer.split(QChar(0));
  QStringList paths;
  const QString folder = parts.front().trimmed();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    // An ending NUL leaves an empty last part, which would otherwise turn into the folder's own
    // path.
    if (parts[i].trimmed().isEmpty()) continue;
    paths << QDir(folder).filePath(parts[i].trimmed());
  }
  return paths;
}

// The header starts at byte 0, so its first Size() bytes are enough; InSavedOrder passes no more
// than those.
core::Status ReadPickHeader(const QByteArray& bytes, pool::PickFileHeader& header) { return ReadAt(bytes, 0, header); }

// Reads into the shared pool::state().Player and so overwrites what was there, even if the file is
// refused afterwards. The header must already have been read from the same bytes, because the
// entry's time comes from it.
core::Status ReadPickPlayer(const QByteArray& bytes, const pool::PickFileHeader& header) {
  pool::PlayerRecord& player = pool::state().Player;
  const core::Status read = ReadAt(bytes, pool::kPickRecordPosition, player);
  if (!read.ok()) return read;
  // The player on file then carries the time as well, so that a later entry of his can be
  // told newer or older than it.
  if (const QDateTime saved = PickSavedAt(header); saved.isValid()) {
    player.SetText(u"EntryStamp", core::DateTimeText(saved));
  }
  return read;
}

QDate ReadPickDate(const QString& stored) {
  const QString text = stored.trimmed();
  // The first form that fits wins, and the month comes before the day: "03-04-2024" is March 4.
  // Only the last form starts with the year. Text that fits none gives an invalid date, which
  // callers must test for.
  for (const char* format : {"MM-dd-yyyy", "M-d-yyyy", "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
    const QDate date = QDate::fromString(text, QString::fromLatin1(format));
    if (date.isValid()) return date;
  }
  return {};
}

QTime ReadPickTime(const QString& stored) {
  const QString text = stored.trimmed();
  // These are 24-hour forms, with or without seconds: "9:05" becomes 09:05:00. A time with an am
  // or pm mark fits none of them and comes back invalid.
  for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
    const QTime time = QTime::fromString(text, QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  return {};
}

QDateTime PickSavedAt(const pool::PickFileHeader& header) {
  const QDate date = ReadPickDate(header.Text(u"PickDate"));
  const QTime time = ReadPickTime(header.Text(u"PickTime"));
  // Both halves are needed. A date alone is not taken as midnight, which would make the entry look
  // older than others of that day.
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

bool SavedBefore(const QDateTime& savedA, const QString& tieA, const QDateTime& savedB, const QString& tieB) {
  // An entry without a known time goes before one that has it, so in a load the dated entry is
  // stored later and has the last word.
  if (savedA.isValid() != savedB.isValid()) return !savedA.isValid();
  switch (poolops::CompareEntryTimes(savedA, savedB)) {
    case poolops::EntryAge::Older: return true;
    case poolops::EntryAge::Newer: return false;
    // Reached when the times do not decide, for instance when they are equal; the tie text then
    // gives a definite order, such as "PICK0001.BKP" before "PICK0002.BKP".
    default: return tieA < tieB;
  }
}

QStringList InSavedOrder(const QStringList& paths) {
  struct Chosen {
    QString Path;
    // Only the file name, not the path, breaks ties between equal times.
    QString Name;
    QDateTime Saved;
  };
  std::vector<Chosen> files;
  for (const QString& path : paths) {
    Chosen chosen{path, QFileInfo(path).fileName(), {}};
    // Only the header is read here; a file that cannot be read is refused with its word
    // when its turn comes.
    QFile file(path);
    pool::PickFileHeader header;
    // The stamp must match before the date is used, so that chance bytes of some other file do not
    // place it among the dated ones.
    if (file.open(QIODevice::ReadOnly) && ReadPickHeader(file.read(header.Size()), header).ok() &&
        header.Int(u"Integrity_Stamp") == pool::kIntegrityStamp) {
      chosen.Saved = PickSavedAt(header);
    }
    // Added even when its header could not be read: Saved then stays invalid, the file moves to
    // the front and its error is told when it is opened for loading.
    files.push_back(chosen);
  }
  std::stable_sort(files.begin(), files.end(), [](const Chosen& a, const Chosen& b) {
    return SavedBefore(a.Saved, a.Name, b.Saved, b.Name);
  });
  QStringList ordered;
  for (const Chosen& chosen : files) ordered << chosen.Path;
  return ordered;
}

// Leaves out what happens to the file; callers add kCannot or kSkipped after it.
QString OtherVersionText(const QString& name, const QString& version) {
  return name + QStringLiteral(" was created with a different version of Brackora Pro.") + core::kTwoBreaks +
         QStringLiteral("Data File Version: ") + pool::VersionYear(version) + QStringLiteral("\nProgram Version:  ") +
         core::kVersionYear;
}

QString OtherPoolText(const QString& name, int teams) {
  // The arg call applies to the literal alone, so a "%1" inside a file name is left as it is. The
  // number is the file's own count, not this pool's.
  return name + QStringLiteral(" is intended for a %1 team pool so it cannot be loaded into this pool.").arg(teams);
}

QString DamagedPickPlayerText(const QString& name) {
  // The open would read such values as none: the player is not stored with them.
  const QStringList damaged = bracket::DamagedPlayerValues(pool::state().Player);
  if (damaged.isEmpty()) return QString();
  return name + QStringLiteral(" holds values that no pool can have: ") + damaged.join(QStringLiteral("; ")) +
         QStringLiteral(".") + core::kTwoBreaks + kSkipped;
}

// Used by both the network and the remote load, and works on the player that ReadPickPlayer left
// in pool::state(). Matching comes first and decides between skipping, updating a row and adding
// one; the merge then writes to CurrentPlayer, which must point at the right row by then.
PickStore StorePickPlayer(const QString& source, int* row) {
  pool::State& p = pool::state();
  poolops::Incoming& in = poolops::incoming();
  poolops::MatchIncomingPlayer(source, p, in);
  if (in.IncomingSkip == QLatin1String("Y")) return PickStore::Skipped;
  const bool added = in.IncomingUpdate != QLatin1String("Y");
  if (!added) {
    // An update goes to the row the match found and does not pass the limit test, since the pool
    // does not grow.
    p.CurrentPlayer = in.IncomingRow;
  } else if (pool::CheckPlayerLimit(p) || !pool::AddPlayerRow(p)) {
    // Returned both when the limit is reached and when no row could be added; nothing has been
    // merged at this point.
    return PickStore::Limit;
  }
  // Set only after the skip and limit exits, so a refused entry does not mark the pool as changed.
  p.PoolChanged = QStringLiteral("Y");
  poolops::MergeIncomingPlayer(p, in);
  poolops::NoteIncomingAddress(p, in, p.CurrentPlayer);
  // An updated player already has a node and a place in the sorted list. A new one needs both at
  // once, because the list is rebuilt only at the start of a load and later files of the same run
  // still use it.
  if (added) {
    const QString id = p.Player.PlayerID();
    glue::AddPlayerNode(id, p.CurrentPlayer);
    poolops::AddSortedPlayer(in, id, p.CurrentPlayer);
  }
  // Written only for a stored player; the network load passes no pointer.
  if (row) *row = p.CurrentPlayer;
  return PickStore::Stored;
}

core::Status MarkPickFileComplete(const QString& path, const QByteArray& bytes) {
  pool::PickFileHeader header;
  core::Status read = ReadPickHeader(bytes, header);
  if (!read.ok()) return read;
  header.SetText(u"PickStatus", pool::kPickStatusComplete);
  QByteArray image = bytes;
  // Only the header's bytes are exchanged; the player data behind it goes back exactly as it was
  // read.
  image.replace(0, header.Size(), header.Image());
  // In a load (PickMarkBatch) the files go to the disk together at its end; alone, at once.
  const auto sync = core::InUnsyncedRun() ? core::SafeFile::Sync::Unsynced : core::SafeFile::Sync::Synced;
  core::SafeFile file(path, core::SafeFile::Fallback::None, sync);
  core::Status status = file.Open();
  if (status.ok()) status = core::WriteAll(file.device(), image);
  if (!status.ok()) {
    // The new image is given up before Commit, so the entry under path is not replaced by a partly
    // written one.
    file.Cancel();
    return status;
  }
  return file.Commit();
}

// True only if no unsynced run is active when the batch is made. A batch inside another run
// therefore leaves the syncing to the outer one.
PickMarkBatch::PickMarkBatch() : outermost_(!core::InUnsyncedRun()) {}

core::Status PickMarkBatch::Finish(QString* failedPath) {
  // Inside a report run its own end puts the marked files on the disk with its pages.
  return outermost_ ? core::SyncUnsyncedFiles(failedPath) : core::Status::Ok();
}

void OpenPickFile() {
  OpenPick& pick = openPick();
  const QString path = poolops::incoming().ImportFilePath;
  pick.file.setFileName(path);
  // Emptied before the open, so that a failure does not leave the previous file's contents behind.
  pick.bytes.clear();
  errno = 0;
  // Opened for writing too, though only read here: a file that cannot be written is refused before
  // its player is loaded. ExistingOnly is needed because ReadWrite alone would create a missing
  // file.
  if (!pick.file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
    core::ShowError(QStringLiteral("Error trying to open ") + path + QStringLiteral(".") + core::kTwoBreaks +
                    core::ErrorTail(core::FileErrorStatus(pick.file)));
    core::SetFailed();
    return;
  }
  pick.bytes = pick.file.readAll();
}

void ClosePickFile() {
  OpenPick& pick = openPick();
  // LoadRemotePickFile calls this after a failed open as well, when there is nothing to close.
  if (pick.file.isOpen()) pick.file.close();
  pick.bytes.clear();
}

// Tests go from cheap and certain to those that need the manager: stamp, header, version, team
// counts, administrator, damaged values, already processed. Each exit before the end marks the
// step as failed, which keeps the file out of the count in LoadRemotePickFiles. The pool's rows
// are not touched until StorePickPlayer.
void ProcessRemotePickFile() {
  const QString path = poolops::incoming().ImportFilePath;
  const QString upper = path.toUpper();
  const QByteArray& bytes = openPick().bytes;
  pool::State& p = pool::state();
  const auto error = [&](const core::Status& status) {
    core::ShowError(QStringLiteral("Error trying to process pick data from ") + path + QStringLiteral(".") + core::kTwoBreaks +
                    core::ErrorTail(status));
    core::SetFailed();
  };
  const auto refuse = [&](const QString& text) {
    Inform(text);
    core::SetFailed();
  };

  pool::PickFileHeader header;
  const pool::Field& stamp = header.Layout().Get("Integrity_Stamp");
  // Byte counts from 1 and the array from 0: a field at byte 5 starts at index 4.
  const qsizetype at = stamp.Byte - 1;
  // The stamp takes two bytes, so with index 4 the file needs at least 6. GetInteger gets a bare
  // pointer and no length, so this has to be tested first.
  if (bytes.size() < at + 2) {
    error(core::Status::Error(62, QStringLiteral("Input past end of file")));
    return;
  }
  // Tested on the raw bytes before the full header is read, so a short foreign file is told to be
  // in the wrong format and not reported as a read error.
  if (pool::GetInteger(bytes.constData() + at) != pool::kIntegrityStamp) {
    refuse(path + QStringLiteral(" is not in Brackora Pro format.") + core::kTwoBreaks + kCannot);
    return;
  }
  if (core::Status read = ReadPickHeader(bytes, header); !read.ok()) {
    error(read);
    return;
  }
  const QString version = header.Text(u"Version_Number").trimmed();
  if (version != pool::kDataFileVersion) {
    refuse(OtherVersionText(upper, version) + core::kTwoBreaks + kCannot);
    return;
  }
  if (header.Int(u"NumberOfTeams") != p.Setup.NumberOfTeams()) {
    refuse(OtherPoolText(upper, header.Int(u"NumberOfTeams")) + core::kTwoBreaks + kCannot);
    return;
  }
  if (header.Int(u"NumberOfTeamsPlaying") != p.Setup.NumberOfTeamsPlaying()) {
    refuse(OtherPoolText(upper, header.Int(u"NumberOfTeamsPlaying")) + core::kTwoBreaks + kSkipped);
    return;
  }
  const QString name = header.Text(u"PlayerID").trimmed();
  const QString contact = header.Text(u"Contact_Name").trimmed();
  // Unlike a wrong team count, a different administrator is only a question. Both names are
  // trimmed, so blanks around them do not count as a difference.
  if (contact != p.Setup.Text(u"Contact_Name").trimmed() &&
      !AskYesNo(QStringLiteral("This entry for ") + name +
                QStringLiteral(" was generated using a pool file from a different administrator whose name is ") +
                contact + QStringLiteral(".") + core::kTwoBreaks +
                QStringLiteral("Processing this file may have unexpected results due to differences in the pool "
                               "between your settings and those used by the other administrator.") +
                core::kTwoBreaks + QStringLiteral("Do you want to process it anyway?"))) {
    core::SetFailed();
    return;
  }
  if (core::Status read = ReadPickPlayer(bytes, header); !read.ok()) {
    error(read);
    return;
  }
  if (const QString damaged = DamagedPickPlayerText(upper); !damaged.isEmpty()) {
    refuse(damaged);
    return;
  }
  // Here whatever is not pending counts as processed, while the network load asks only for
  // "Complete" rows. With the setting off, the file is loaded again without a question.
  if (header.Text(u"PickStatus") != pool::kPickStatusPending &&
      core::AppSettings().Value(QStringLiteral("Remote Pick Already Processed Warn")) == QLatin1String("Y") &&
      !AskYesNo(QStringLiteral("This entry for ") + name + QStringLiteral(" has already been processed.") + core::kTwoBreaks +
                QStringLiteral("Do you want to process it again?"))) {
    core::SetFailed();
    return;
  }
  int row = 0;
  // A skipped player and a full pool both count as not loaded, and the file keeps its status.
  if (StorePickPlayer(QStringLiteral("PickLoad"), &row) != PickStore::Stored) {
    core::SetFailed();
    return;
  }
  glue::state().ForceGridRefresh = true;
  glue::SelectPlayerNode(row);
  if (core::Status marked = MarkPickFileComplete(path, bytes); !marked.ok()) {
    // The player is in the pool; only the file keeps its old status.
    error(marked);
    return;
  }
  glue::ShowPlayerCount();
}

void LoadRemotePickFile() {
  // Reset for each file, or one refused file would keep all later ones from being processed.
  core::state().StepFailed = QStringLiteral("N");
  OpenPickFile();
  if (core::state().StepFailed != QLatin1String("Y")) ProcessRemotePickFile();
  // Runs whether or not the file was processed, so the next file starts with nothing open.
  ClosePickFile();
}

int LoadRemotePickFiles(const QStringList& paths) {
  poolops::RebuildSortedPlayerList();
  poolops::incoming().UnmailableAddresses.clear();
  int loaded = 0;
  PickMarkBatch marks;
  // Sorted by time saved, so that of several files from one player the newest is stored last.
  for (const QString& path : InSavedOrder(paths)) {
    // OpenPickFile and ProcessRemotePickFile take no argument and read the path from here.
    poolops::incoming().ImportFilePath = path;
    LoadRemotePickFile();
    // Counts files and not people: two files stored for one player add 2.
    if (core::state().StepFailed != QLatin1String("Y")) ++loaded;
  }
  QString failedPath;
  // A failed sync is reported, but the count stays as it is because the players are already in the
  // pool.
  if (const core::Status synced = marks.Finish(&failedPath); !synced.ok()) {
    core::ShowError(QStringLiteral("Error trying to process pick data from ") + failedPath + QStringLiteral(".") +
                    core::kTwoBreaks + core::ErrorTail(synced));
  }
  Inform(QStringLiteral("The picks for %1 remote players have been successfully loaded.").arg(loaded));
  poolops::WarnIncomingAddresses(poolops::incoming());
  return loaded;
}

// For the raw answer of a file dialog; the count is dropped, since the message has already shown
// it.
void LoadRemotePickFiles(const QString& answer) { LoadRemotePickFiles(SplitDialogAnswer(answer)); }

}  // namespace collect
