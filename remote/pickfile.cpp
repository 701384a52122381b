/*
 * Completes the player's working record, builds the pick file's bytes from it and writes them to
 * disk, then announces the result and runs the entry's report. SavePickFile is the way in: it
 * clears the failure flag, finishes the record and branches on RemotePoolMode, which loading the
 * pool must have set. Both branches share PickSaveState, whose path names the file in error
 * messages and in the saved message. The network branch looks for a free number first, but that
 * search reserves nothing; the later placement without replacing decides who gets a name.
 */
#include "remote/pickfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/state.h"
#include "pool/pickfile.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "remote/feedback.h"
#include "remote/state.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"

namespace remote {
namespace {

// PickFilePath must be set before this is called, for the sentence is built from it. The operation
// brings its own closing space: "open " gives "Error trying to open " and then the path. The fixed
// false lets a caller end with return Fail(...).
bool Fail(const char* operation, const core::Status& status) {
  PickSaveState& s = pickSave();
  core::ShowError(QStringLiteral("Error trying to ") + QLatin1String(operation) + s.PickFilePath + QStringLiteral(".\n\n") +
                  core::ErrorTail(status));
  s.PickSaveFailed = QStringLiteral("Y");
  return false;
}

bool Failed() { return pickSave().PickSaveFailed == QLatin1String("Y"); }

// The members the wizard does not fill start from nothing; SurvivorOutAt 100 is "not out".
void FinishWorkingRecord(pool::State& pool, const std::array<int, 33>& savedConfidence) {
  pool::PlayerRecord& p = pool.Player;
  if (pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y")) {
    // Slots count from 1, so element 0 of savedConfidence is unused and its 33 elements can serve
    // slots 1 to 32.
    for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) {
      pool::SetConfidencePoints(pool, QStringLiteral("RECORD"), slot, savedConfidence[static_cast<size_t>(slot)], 0);
    }
  }
  for (const char16_t* member : {u"RBRConfidencePointsSoFar", u"ConfidencePointAdjust", u"PriorPlace",
                                 u"PriorPlacePending", u"SurvivorMisses"}) {
    p.SetInt(member, 0);
  }
  for (const char* name : {"SurvivorPicks", "SurvivorWinLoss", "SeasonStandardPoints", "SeasonSeedPoints",
                           "SeasonUnderdogPoints", "SeasonConfidencePoints", "SeasonCorrect"}) {
    const pool::Field& field = pool::PlayerLayout().Get(name);
    for (int element = 0; element < field.Count; ++element) {
      if (field.Kind == pool::FieldKind::Text) {
        p.SetTextOf(field, QString(), element);
      } else {
        p.SetIntOf(field, 0, element);
      }
    }
  }
  p.SetInt(u"SurvivorOutAt", 100);
}

QByteArray PickImage(const pool::State& pool) {
  pool::PickFileHeader header;
  header.Clear();
  header.SetText(u"PlayerID", pool.Player.Text(u"PlayerID"));
  header.SetInt(u"Integrity_Stamp", pool::kIntegrityStamp);
  header.SetText(u"Version_Number", pool::kDataFileVersion);
  header.SetText(u"PickStatus", pool::kPickStatusPending);
  // One reading of the clock serves both fields; two readings across midnight could pair the old
  // date with the new time.
  const QDateTime now = core::Now();
  header.SetText(u"PickDate", QLocale::c().toString(now, QStringLiteral("MM-dd-yyyy")));
  header.SetText(u"PickTime", QLocale::c().toString(now, QStringLiteral("HH:mm:ss")));
  header.SetText(u"Contact_Name", pool.Setup.Text(u"Contact_Name"));
  header.SetInt(u"NumberOfTeams", pool.Setup.NumberOfTeams());
  header.SetInt(u"NumberOfTeamsPlaying", pool.Setup.NumberOfTeamsPlaying());
  return pool::PickFileImage(header, pool.Player);
}

// Copies the file into a new file of the target name, made only while the name is free.
int CopyExclusive(const QByteArray& from, const QByteArray& to) {
  QFile source(QFile::decodeName(from));
  if (!source.open(QIODevice::ReadOnly)) return EIO;
  const QByteArray bytes = source.readAll();
  // The source is dropped after the new file is written; on an error it stays, and the caller's
  // QTemporaryFile removes it.
  if (const int error = core::WriteNewFile(to, bytes); error != 0) return error;
  ::unlink(from.constData());
  return 0;
}

// Gives the file the target name unless a file has it: 0, EEXIST, or the error.
int PlaceWithoutReplacing(const QString& fromPath, const QString& toPath) {
  const QByteArray from = QFile::encodeName(fromPath);
  const QByteArray to = QFile::encodeName(toPath);
  // The kernel checks for the target and renames in one step, so two players saving at once cannot
  // both get the same name. A separate existence test would leave a gap between the two.
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // A file system that cannot rename without replacing: a second name, the first dropped.
  if (::link(from.constData(), to.constData()) == 0) {
    ::unlink(from.constData());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // Nor hard links (a shared folder of another system): a copy made only under a free name.
  return CopyExclusive(from, to);
}

// The mode a new file of the player's gets: readable and writable as the umask allows, for
// the pool manager writes the status back into it.
void AllowManagerWrite(QTemporaryFile& file) {
  // The umask can be read only by setting it, so it is set to 0 and put back at once.
  // QTemporaryFile creates its file for the owner alone; with a mask of 022 the mode becomes 0666
  // & ~022, which is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  (void)::fchmod(file.handle(), 0666 & ~mask);
}

bool WriteChosenPickFile(const QByteArray& image) {
  core::SafeFile file(pickSave().PickFilePath);
  if (core::Status s = file.Open(); !s.ok()) return Fail("open ", s);
  if (core::Status s = core::WriteAll(file.device(), image); !s.ok()) return Fail("write data to ", s);
  if (core::Status s = file.Commit(); !s.ok()) return Fail("close ", s);
  return true;
}

void SayLimit() {
  RemoteShowMessage(QStringLiteral("Then number of pick sheets on the network has exceed the 10,000 limit.  Please "
                                   "contact your pool administrator."));
  pickSave().PickSaveFailed = QStringLiteral("Y");
}

}  // namespace

PickSaveState& pickSave() {
  static PickSaveState s;
  return s;
}

QString PickFileName(int number) {
  return QStringLiteral("PICK") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + QStringLiteral(".BKP");
}

int NextPickFileName() {
  const QString folder = FolderWithSlash(state().ProgramFolder);
  for (int n = 1; n <= kPickFileLimit; ++n) {
    const QString candidate = folder + PickFileName(n);
    if (!QFileInfo::exists(candidate)) {
      // Set already now, so that a failure while writing the temporary file has a name to show.
      pickSave().PickFilePath = candidate;
      return n;
    }
  }
  SayLimit();
  return 0;
}

bool WriteNetworkPickFile(int from) {
  PickSaveState& s = pickSave();
  const QString folder = FolderWithSlash(state().ProgramFolder);
  // Never a name the pool manager's network list would take for an entry.
  QTemporaryFile temp(folder + QStringLiteral("bkrpick-XXXXXX.tmp"));
  errno = 0;
  if (!temp.open()) return Fail("open ", core::FileErrorStatus(temp));
  AllowManagerWrite(temp);
  if (core::Status w = core::WriteAll(temp, PickImage(pool::state())); !w.ok()) return Fail("write data to ", w);
  // Cleared because flush can fail without setting errno, and an older error would then be
  // reported.
  errno = 0;
  // flush hands Qt's buffer to the system and fsync has it put on the disk. Both come before the
  // file gets its final name, so that the name does not appear on a half-written entry.
  if (!temp.flush() || ::fsync(temp.handle()) != 0) return Fail("close ", core::SystemErrorStatus(errno, s.PickFilePath));
  temp.close();
  for (int n = std::max(from, 1); n <= kPickFileLimit; ++n) {
    const QString target = folder + PickFileName(n);
    const int placed = PlaceWithoutReplacing(temp.fileName(), target);
    // A name taken since the search moves the entry on: from 3, with PICK0003.BKP now present, it
    // tries PICK0004.BKP. Another error ends the loop below.
    if (placed == EEXIST) continue;
    s.PickFilePath = target;
    if (placed != 0) return Fail("close ", core::SystemErrorStatus(placed, target));
    temp.setAutoRemove(false);
    return true;
  }
  SayLimit();
  return false;
}

bool SavePickFile(const std::array<int, 33>& savedConfidence, const QString& saveFileText) {
  PickSaveState& s = pickSave();
  pool::State& pool = pool::state();
  s.PickSaveFailed = QStringLiteral("N");
  FinishWorkingRecord(pool, savedConfidence);
  if (state().RemotePoolMode == kModeNetwork) {
    const int number = NextPickFileName();
    // At the limit number is 0, which WriteNetworkPickFile would raise to 1 and search the whole
    // range again.
    if (Failed()) return false;
    return WriteNetworkPickFile(number);
  }
  s.PickFilePath = saveFileText.trimmed();
  return WriteChosenPickFile(PickImage(pool));
}

void ShowPickFileSaved() {
  const QString lf2 = QStringLiteral("\n\n");
  if (state().RemotePoolMode != kModeNetwork) {
    RemoteShowMessage(QStringLiteral("Your pick sheet has been saved as: ") + lf2 + pickSave().PickFilePath + lf2 +
                      QStringLiteral("DON'T FORGET TO SEND THIS FILE TO YOUR POOL ADMINISTRATOR!") + lf2 +
                      QStringLiteral("Your pick sheet will now be displayed.  Your pick sheet is a visual copy of your "
                                     "picks that you can view."));
  } else {
    RemoteShowMessage(QStringLiteral("Your entry has been submitted.") + lf2 +
                      QStringLiteral("Your pick sheet will now be displayed."));
  }
}

void ShowPickSheet() {
  pool::State& pool = pool::state();
  // The count is set before the tables are resized, and CurrentPlayer before the row is stored, so
  // the working record lands in row 1. The players loaded earlier are no longer there afterwards;
  // the pool must be loaded again to have them back.
  pool.PlayerCount = 1;
  pool::ResizePlayerTables(pool);
  pool.CurrentPlayer = 1;
  pool::StorePlayerRow(pool);
  pool.Players.PlayerSelected[1] = 1;
  pool.SelectedPlayerCount = 1;
  reports::state().ReportCode = QStringLiteral("PP");
  reports::RunReport();
}

}  // namespace remote
