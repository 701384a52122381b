#include "pool/poolio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "core/feedback.h"
#include "core/filestamps.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "core/threads.h"
#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "pool/state.h"

namespace pool {
namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrTypeMismatch = 13;

// Handle 11: the file being read, or the new file being written.
struct OpenFile {
  std::unique_ptr<QFile> reading;
  std::unique_ptr<core::SafeFile> writing;

  QIODevice* device() {
    if (reading) return reading.get();
    if (writing) return &writing->device();
    return nullptr;
  }
};

OpenFile& openFile() {
  static OpenFile f;
  return f;
}

bool Fail(const QString& firstLine, const core::Status& status) {
  core::ShowError(firstLine + QStringLiteral("\n\n") + core::ErrorTail(status));
  core::state().StepFailed = QStringLiteral("Y");
  return false;
}

QString Path(const State& pool) { return pool.PoolFilePath; }

// The first line of a failed save: the file and the folder it was to be written in, since a
// folder that takes no new file is the usual cause.
QString SaveFailureLine(const QString& path) {
  const QFileInfo file(path);
  return QStringLiteral("Error trying to save ") + file.fileName() + QStringLiteral(" to the folder ") +
         QDir::toNativeSeparators(file.absolutePath()) + QStringLiteral(".");
}

core::Status NotOpen() { return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Bad file name or number")); }

// Runs a device step and turns its failure into the step's message.
template <typename Step>
bool Run(const QString& firstLine, Step&& step) {
  QIODevice* device = openFile().device();
  const core::Status s = device ? step(*device) : NotOpen();
  return s.ok() || Fail(firstLine, s);
}

void ShowVersionRefusal(const State& pool, double v, const QString& version) {
  const QString path = Path(pool).toUpper();
  const QString year = VersionYear(version);
  QString text;
  if (v < 18) {
    text = path + QStringLiteral(" was created with an older version of ") + core::kProgramTitle +
           QStringLiteral(".\n\nData File Version: ") + year + QStringLiteral("\nProgram Version:  ") +
           core::kVersionYear +
           QStringLiteral("\n\nYou must first convert this file using the File Upgrade Wizard before you can load it.");
  } else {
    text = path + QStringLiteral(" was created with a newer version of ") + core::kProgramTitle +
           QStringLiteral(".\n\nData File Version: ") + year + QStringLiteral("\nProgram Version:  ") +
           core::kVersionYear +
           QStringLiteral("\n\nThis file cannot be loaded.  You must upgrade to the newer version of ") +
           core::kProgramTitle + QStringLiteral(" to use this file.");
  }
  core::ShowMessage(text, core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
}

void UpdatePostButton(State& pool) {
  pool.PostButtonShown = QFile::exists(core::AppFilePath(core::FILE_ADMIN_FTP)) &&
                         core::TrimRight(pool.PoolFilePath).toLower().contains(QLatin1String(".bkb"));
  if (core::services().ShowPostButton) core::services().ShowPostButton(pool.PostButtonShown);
}

// A file that ends inside a player record lost the rest of that player: the whole players
// before it are kept, and the file is not saved over unless the manager agrees.
void ReportCutPlayer(const State& pool, qint64 size) {
  const qint64 piece = size > kPlayersPosition ? (size - kPlayersPosition) % kPlayerRecordSize : 0;
  if (piece == 0 || pool.PlayerLimitReached) {
    core::MarkFileRead(Path(pool));
    return;
  }
  const QString player = GroupedNumber(PlayersInFileSize(size) + 1);
  const QString damage = Path(pool) + QStringLiteral(" is damaged: player ") + player + QStringLiteral(" is cut short (") +
                         GroupedNumber(piece) + QStringLiteral(" of ") + GroupedNumber(kPlayerRecordSize) +
                         QStringLiteral(" bytes).");
  // An unattended run logs this and fails its job, so the file stays as it is.
  core::ShowError(damage + QStringLiteral("  The ") + GroupedNumber(pool.PlayerCount) +
                  QStringLiteral(" players before it were loaded."));
  core::MarkUnreadFile(Path(pool), QString(),
                       damage + QStringLiteral("  Saving over it will remove what is left of player ") + player +
                           QStringLiteral(" from the file.\n\nDo you want to save it anyway?"),
                       QStringLiteral("Save Pool"));
}

}  // namespace

bool OpenPoolFile(State& pool, PoolFileAccess access) {
  OpenFile& f = openFile();
  AbandonPoolFile();
  const QString path = Path(pool);
  const QString firstLine = QStringLiteral("Error trying to open ") + path + QStringLiteral(".");
  if (access == PoolFileAccess::Read) {
    if (!QFileInfo(path).isFile()) {
      return Fail(firstLine, core::Status::Error(kErrFileNotFound, QStringLiteral("File not found")));
    }
    f.reading = std::make_unique<QFile>(path);
    errno = 0;
    // Unbuffered: each read takes a whole record (or block of players) at its own place,
    // where a buffer would be filled ahead and dropped at the next seek.
    if (!f.reading->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      const core::Status s = core::FileErrorStatus(*f.reading);
      f.reading.reset();
      return Fail(firstLine, s);
    }
    // Known as read from this descriptor: a file renamed over the name since is another.
    core::RememberFile(path, f.reading->handle());
  } else {
    std::unique_ptr<QFile> in;
    if (access == PoolFileAccess::Rewrite) {
      in = std::make_unique<QFile>(path);
      errno = 0;
      if (!in->open(QIODevice::ReadOnly)) return Fail(firstLine, core::FileErrorStatus(*in));
    }
    f.writing = std::make_unique<core::SafeFile>(path);
    // Unbuffered: a record that cannot be written fails its own step.
    core::Status s = f.writing->Open(QIODevice::Unbuffered);
    // The old bytes are copied a block at a time: a pool of many players is never held whole.
    while (s.ok() && in) {
      const QByteArray block = in->read(1 << 20);
      if (block.isEmpty()) {
        if (in->error() != QFileDevice::NoError) s = core::FileErrorStatus(*in);
        break;
      }
      s = core::WriteAll(f.writing->device(), block);
    }
    if (!s.ok()) {
      f.writing.reset();
      return Fail(SaveFailureLine(path), s);
    }
  }
  UpdatePostButton(pool);
  return true;
}

bool ClosePoolFile(State& pool) {
  OpenFile& f = openFile();
  f.reading.reset();
  if (!f.writing) return true;
  const QString path = Path(pool);
  // The last look before the new file takes the old one's place: one another program saved
  // while this one was writing stays.
  const core::Status s = f.writing->Commit([&path]() {
    return core::ChangedSinceRead(path) ? SavedElsewhereStatus(path) : core::Status::Ok();
  });
  f.writing.reset();
  if (!s.ok()) return Fail(SaveFailureLine(path), s);
  if (core::IsRemembered(path)) core::RememberFile(path);
  // What saves of the pool, or writes of the files kept beside it, left when their process
  // was ended in the middle.
  core::RemoveLeftTemporaryFiles(Path(pool), core::LeftFiles::OfThePathAndFilesBesideIt);
  return true;
}

core::Status SavedElsewhereStatus(const QString& path) {
  return core::Status::Error(kErrSavedElsewhere, path + QStringLiteral(" was saved by another program since it was read"));
}

void AbandonPoolFile() {
  OpenFile& f = openFile();
  f.reading.reset();
  f.writing.reset();  // an uncommitted new file is removed; the old file stays
}

bool PoolFileIsOpen() { return openFile().device() != nullptr; }

bool ReadSetupRecord(State& pool) {
  const QString firstLine = QStringLiteral("Error trying to read options data from ") + Path(pool) + QStringLiteral(".");
  QIODevice* device = openFile().device();
  if (!device) return Fail(firstLine, NotOpen());
  if (!HasPoolFileKind(*device)) {
    core::ShowMessage(NotPoolFileMessage(core::kProgramTitle), core::MB_OK | core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    core::state().StepFailed = QStringLiteral("Y");
    return false;
  }
  if (core::Status s = ReadRecordAt(*device, kSetupPosition, pool.Setup); !s.ok()) return Fail(firstLine, s);
  const QString version = pool.Setup.Version_Number().trimmed();
  if (version == kDataFileVersion) {
    if (core::Status s = CheckPoolSizes(pool.Setup); !s.ok()) return Fail(firstLine, s);
    static const Field& first = SetupLayout().Get("First_Round_Points");
    for (int r = 0; r < 6; ++r) pool.RoundPoints[static_cast<size_t>(r)] = pool.Setup.IntOf(first, r);
    return true;
  }
  bool number = false;
  const double v = version.toDouble(&number);
  if (!number) return Fail(firstLine, core::Status::Error(kErrTypeMismatch, QStringLiteral("Type mismatch")));
  ShowVersionRefusal(pool, v, version);
  core::state().StepFailed = QStringLiteral("Y");
  return false;
}

bool WriteSetupRecord(State& pool) {
  pool.Setup.SetIntegrity_Stamp(kIntegrityStamp);
  pool.Setup.SetText(u"Version_Type", QStringLiteral("F"));
  return Run(QStringLiteral("Error trying to save options to ") + Path(pool) + QStringLiteral("."),
             [&](QIODevice& d) { return WriteRecordAt(d, kSetupPosition, pool.Setup); });
}

bool ReadPairingsRecord(State& pool) {
  return Run(QStringLiteral("Error trying to read pairings data from ") + Path(pool) + QStringLiteral("."),
             [&](QIODevice& d) { return ReadRecordAt(d, kPairingsPosition, pool.Pairings); });
}

bool WritePairingsRecord(State& pool) {
  return Run(QStringLiteral("Error trying to save pairings to ") + Path(pool) + QStringLiteral("."),
             [&](QIODevice& d) { return WriteRecordAt(d, kPairingsPosition, pool.Pairings); });
}

bool ReadReportRecord(State& pool) {
  const bool ok = Run(QStringLiteral("Error trying to read report data from ") + Path(pool) + QStringLiteral("."),
                      [&](QIODevice& d) { return ReadRecordAt(d, kReportPosition, pool.Report); });
  if (ok && core::services().ValidateReportFonts) core::services().ValidateReportFonts();
  return ok;
}

bool WriteReportRecord(State& pool) {
  return Run(QStringLiteral("Error trying to save report data to ") + Path(pool) + QStringLiteral("."),
             [&](QIODevice& d) { return WriteRecordAt(d, kReportPosition, pool.Report); });
}

bool ReadPlayers(State& pool) {
  qint64 size = 0;
  const bool ok = Run(QStringLiteral("Error trying to read player data from ") + Path(pool) + QStringLiteral("."),
                      [&](QIODevice& d) {
                        size = d.size();
                        return ReadPlayersFrom(d, pool);
                      });
  pool.PlayersCutAtLimitPath = ok && pool.PlayerLimitReached ? pool.PoolFilePath : QString();
  if (ok) ReportCutPlayer(pool, size);
  return ok;
}

bool WritePlayers(State& pool, const QString& mode) {
  if (mode.compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0) return true;  // the database side writes them
  return Run(QStringLiteral("Error trying to save players to ") + Path(pool) + QStringLiteral("."),
             [&](QIODevice& d) { return WritePlayersTo(d, pool, mode); });
}

PlayerRuns PlayerReadSharing::RunsFor(int count) const {
  const int rows = std::max(RowsPerThread, 1);
  return PlayerRuns(count, count >= 2 * rows ? std::min(count / rows, Threads) : 1);
}

core::Status ReadPlayersFrom(QIODevice& device, State& pool) {
  // A thread's start and its first touches of memory cost more than storing a few hundred
  // players: a pool of 1,000 opened a third slower on 7 threads than on one.
  return ReadPlayersFrom(device, pool, PlayerReadSharing{core::StepThreads(), 512, 128});
}

core::Status ReadPlayersFrom(QIODevice& device, State& pool, const PlayerReadSharing& sharing) {
  pool.PlayerLimitReached = false;
  const qint64 inFile = PlayersInFileSize(device.size());
  const int count = static_cast<int>(std::min<qint64>(inFile, PlayerLimit));
  // The capacity steps as a read player by player steps it, but the table is sized once.
  RaisePlayerCapacity(count);
  pool.PlayerCount = count;
  ResizePlayerTables(pool);
  pool.Players.ResetPeriodColumns(count + 1);
  pool.PlayerCount = 0;
  pool.CurrentPlayer = 1;
  // Each thread reads and stores a run of players: the file is read once, by the threads
  // that store it, and they are started once for the whole table.
  const PlayerRuns runs = sharing.RunsFor(count);
  PlayerImageStore store(pool.Players, runs);
  core::Status s = ReadPlayerRuns(device, runs, std::max(sharing.RowsPerRead, 1), [&](int run, int first, int n, const char* images) {
    store.Store(run, first, n, images);
  });
  pool.PlayerCount = store.Finish();
  pool.CurrentPlayer = pool.PlayerCount + 1;
  // The exchange record holds the last player read, as a record-by-record read leaves it.
  if (s.ok() && count > 0) s = ReadRecordAt(device, PlayerPosition(count), pool.Player);
  if (!s.ok()) return s;
  if (inFile > count) CheckPlayerLimit(pool);
  return core::Status::Ok();
}

core::Status WritePlayersTo(QIODevice& device, State& pool, const QString& mode) {
  const bool normal = mode.compare(QLatin1String("NORMAL"), Qt::CaseInsensitive) == 0;
  const bool counting = core::AppSettings().Value(QStringLiteral("Save Message")) == QLatin1String("Y");
  int counter = 1;
  return WritePlayerRecords(device, pool.PlayerCount, [&](int row) -> const Record& {
    pool.CurrentPlayer = row;
    LoadPlayerRecordFromRow(pool, mode);
    if (normal) {
      if (!counting) {
        core::SetStatusPanel(1, QStringLiteral("Saving player information, Please wait..."));
      } else if (counter == 10) {
        core::SetStatusPanel(1, QStringLiteral("Saving player ") + GroupedNumber(row) + QStringLiteral(" of ") +
                                    GroupedNumber(pool.PlayerCount) + QStringLiteral(". Please wait..."));
        counter = 1;
      }
      ++counter;  // after a shown text too: the 10th player, then every 9th (19th, 28th ...)
    }
    return pool.Player;
  });
}

int PasswordInfoField(const SetupRecord& setup) {
  const int field = setup.Int(u"PlayerPasswordField");
  return field >= 1 && field <= 3 ? field : 0;
}

void BlankSecretsForPlayers(QByteArray& poolFile) {
  if (poolFile.size() < kPlayersPosition) return;
  SetupRecord setup;
  if (!setup.SetImage(poolFile.left(static_cast<qsizetype>(setup.Size()))).ok()) return;
  for (const char* name : kManagerSecrets) {
    setup.SetTextOf(SetupLayout().Get(name), QString());
  }
  const int passwordField = PasswordInfoField(setup);
  poolFile.replace(kSetupPosition, setup.Size(), setup.Image());
  if (passwordField == 0) return;
  const Field& info = PlayerLayout().Get(passwordField == 1 ? "PlayerInfo1" : passwordField == 2 ? "PlayerInfo2" : "PlayerInfo3");
  const QByteArray blanks(info.Length, ' ');
  const qint64 players = PlayersInFileSize(poolFile.size());
  for (qint64 i = 1; i <= players; ++i) {
    poolFile.replace(PlayerPosition(i) + PlayerLayout().OffsetOf(info), info.Length, blanks);
  }
}

QString VersionYear(const QString& version) {
  QString text = version;
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  for (int v = 7; v <= 18; ++v) {
    const QString year = QString::number(1995 + v);
    if (text == QString::number(v) + QStringLiteral(".0") || text == year + QStringLiteral(".0")) return year;
  }
  return text;
}

bool IsUntitled(const QString& path) { return path.compare(kUntitledName, Qt::CaseInsensitive) == 0; }

QString PoolFileTitle(const QString& path) {
  if (IsUntitled(path)) return path;
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1).toUpper();
}

QString GroupedNumber(qint64 n) {
  QString digits = QString::number(n < 0 ? -n : n);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return n < 0 ? QStringLiteral("-") + digits : digits;
}

}  // namespace pool
