/*
 * Opens and vets two kinds of pool-layout file, each through its own single file handle, and runs
 * the load command on top of them. Paths and choices travel through the shared record from
 * pairingsSources(), and failures travel through the core failure flag, which each stage tests
 * before the next one starts. A load picks a path, opens and checks the source, hands control to
 * the window slot, shows a round notice if results came in, then closes the source. The file must
 * therefore stay open from the check until the window slot returns.
 */
#include "poolops/pairingsources.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "bracket/geometry.h"
#include "bracket/scores.h"
#include "bracket/wording.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/status.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"

namespace poolops {
namespace {

constexpr int kErrFileNotFound = 53;
constexpr int kErrInvalidCall = 5;
const QString kMessageMark = QStringLiteral("<MESSAGE>");
const QString kEndMark = QStringLiteral("<END>");
// Counts the bytes after the nine-character message mark. ReadHead and PairingsMessageText both
// rely on it, and both use a literal 9 that has to match the length of kMessageMark.
constexpr int kMessageLength = 1000;


// Handles 21 (the other pool file) and 13 (the pairings source).
std::unique_ptr<QFile>& otherPool() {
  // Null means nothing is open. OpenForReading stores a file here only once it is open, so a
  // non-null handle can be read without a further test.
  static std::unique_ptr<QFile> file;
  return file;
}
std::unique_ptr<QFile>& pairingsSource() {
  static std::unique_ptr<QFile> file;
  return file;
}

QString FileLine(const char* action, const QString& path) {
  return QStringLiteral("Error trying to ") + QLatin1String(action) + QLatin1Char(' ') + path + QLatin1Char('.');
}
QString WithTail(const QString& firstLine, const core::Status& status) {
  return firstLine + core::kLf + core::kLf + core::ErrorTail(status);
}

// The old file is dropped before the new path is tested, so after a failure the handle is empty
// and does not still point at the previous file.
core::Status OpenForReading(std::unique_ptr<QFile>& handle, const QString& path) {
  // A handle still open from an earlier step is let go first: only one file per handle.
  handle.reset();
  auto file = std::make_unique<QFile>(path);
  // isFile is false for a folder as well as for a missing path, so both report "File not found".
  if (!QFileInfo(path).isFile()) return core::Status::Error(kErrFileNotFound, QStringLiteral("File not found"));
  if (!file->open(QIODevice::ReadOnly)) return core::Status::Error(core::kErrDeviceIo, file->errorString());
  handle = std::move(file);
  return core::Status::Ok();
}

// An empty handle counts as closed, so closing twice is harmless. The handle is emptied even when
// closing reports an error, so a failed close cannot be retried.
core::Status Close(std::unique_ptr<QFile>& handle) {
  if (!handle) return core::Status::Ok();
  handle->close();
  // The error state and its text belong to the QFile, so both are copied out before reset destroys
  // it.
  const bool failed = handle->error() != QFileDevice::NoError;
  const QString error = handle->errorString();
  handle.reset();
  return failed ? core::Status::Error(core::kErrDeviceIo, error) : core::Status::Ok();
}

// The start of a file: as much of the first bytes as it has. A file too short to hold the
// kind mark reads as a mark of 0, so it is "not in format" rather than unreadable.
core::Status ReadHead(QIODevice& device, QByteArray& head, int& stamp) {
  // Starts from the beginning whatever was read before, so the check does not depend on the
  // device's current position.
  if (!device.seek(0)) return core::Status::Error(core::kErrDeviceIo, device.errorString());
  head = device.read(9 + kMessageLength);
  // Nothing read from a file that has bytes is a device error. A truly empty file passes and ends
  // with a mark of 0.
  if (device.size() > 0 && head.isEmpty()) return core::Status::Error(core::kErrDeviceIo, device.errorString());
  // The mark takes two bytes, so the head must reach two past its position; without this test a
  // short file would be read beyond the end of the array.
  stamp = head.size() >= pool::kIntegrityStampPosition + 2
              ? pool::GetInteger(head.constData() + pool::kIntegrityStampPosition)
              : 0;
  return core::Status::Ok();
}

}  // namespace

PairingsSourceState& pairingsSources() {
  static PairingsSourceState live;
  return live;
}

// The slots start empty, which is why LoadPairingsResults tests each one before calling it.
PairingsSourceSteps& pairingsSourceSteps() {
  static PairingsSourceSteps steps;
  return steps;
}

// The handle keeps ownership: the pointer dangles once the file is closed or another one is opened
// in its place.
QIODevice* OtherPoolFile() { return otherPool().get(); }
QIODevice* PairingsSourceFile() { return pairingsSource().get(); }

// Clears the failure flag first, since a failure left by an earlier command would otherwise look
// like one of this check. The open and kind steps do not clear it themselves, so anyone calling
// them directly has to.
void CheckPoolFileFormat() {
  core::state().StepFailed = QStringLiteral("N");
  const QString& path = pairingsSources().OtherPoolPath;
  if (!QFileInfo(path).isFile()) {
    core::ShowMessage(QStringLiteral("File ") + path + QStringLiteral(" was not found."), core::kInfo, core::kMessageTitle);
    core::SetFailed();
    return;
  }
  OpenOtherPoolFile();
  if (core::Failed()) return;
  CheckOtherPoolFileKind();
  // Only a file that fails the kind test is closed here; a failed open has already left the handle
  // empty.
  if (core::Failed()) CloseOtherPoolFile();
}

void OpenOtherPoolFile() {
  const QString& path = pairingsSources().OtherPoolPath;
  const core::Status s = OpenForReading(otherPool(), path);
  if (s.ok()) return;
  core::ShowMessage(WithTail(FileLine("open", path), s), core::kInfo, core::kMessageTitle);
  core::SetFailed();
}

// Reports and sets the flag but leaves the file open, so closing after a failure is the caller's
// job.
void CheckOtherPoolFileKind() {
  const QString& path = pairingsSources().OtherPoolPath;
  QByteArray head;
  int stamp = 0;
  // With no file open the check reports a read error instead of dereferencing a null handle.
  const core::Status s = otherPool() ? ReadHead(*otherPool(), head, stamp)
                                     : core::Status::Error(core::kErrDeviceIo, QStringLiteral("Bad file name or number"));
  if (!s.ok()) {
    core::ShowError(WithTail(FileLine("read", path), s));
    core::SetFailed();
    return;
  }
  if (stamp == pool::kIntegrityStamp) return;
  core::ShowMessage(QStringLiteral("File ") + path + QStringLiteral(" is not in ") + core::kProgramTitle +
                        QStringLiteral(" format."),
                    core::kInfo, core::kMessageTitle);
  core::SetFailed();
}

void CloseOtherPoolFile() {
  const core::Status s = Close(otherPool());
  if (s.ok()) return;
  core::ShowError(WithTail(FileLine("close", pairingsSources().OtherPoolPath), s));
  core::SetFailed();
}

void OpenPairingsSource() {
  core::state().StepFailed = QStringLiteral("N");
  OpenPairingsSourceFile();
  if (core::Failed()) return;
  CheckPairingsFile();
  if (core::Failed()) ClosePairingsSourceFile();
}

void OpenPairingsSourceFile() {
  const QString& path = pairingsSources().PairingsSourcePath;
  const core::Status s = OpenForReading(pairingsSource(), path);
  if (s.ok()) return;
  core::ShowError(WithTail(FileLine("open", path), s));
  core::SetFailed();
}

void ClosePairingsSourceFile() {
  const core::Status s = Close(pairingsSource());
  if (s.ok()) return;
  core::ShowError(WithTail(FileLine("close", pairingsSources().PairingsSourcePath), s));
  core::SetFailed();
}

// Cuts at the first end mark. If the 1,000 bytes hold " Hello ", the mark and more text, trimming
// puts the mark at index 6, the left part is "Hello " and the result is "Hello". A mark that comes
// first gives an empty text and still succeeds.
core::Status PairingsMessageText(const QByteArray& head, QString& text) {
  const QString message = core::FromAnsi(head.mid(9, kMessageLength)).trimmed();
  const qsizetype end = message.indexOf(kEndMark);
  if (end < 0) return core::Status::Error(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"));
  text = message.left(end).trimmed();
  return core::Status::Ok();
}

// The tests run in a fixed order: the setup record is read only once the mark fits, and its counts
// are used only once the version and sizes pass. The first failure ends the check. The source
// stays open either way; OpenPairingsSource closes it on failure.
void CheckPairingsFile(const pool::State& pool) {
  const QString& path = pairingsSources().PairingsSourcePath;
  const QString upperPath = path.toUpper();
  // For a file that was readable but does not suit: a plain message without the error tail. Read
  // problems go through readFailed instead.
  const auto refuse = [](const QString& text) {
    core::ShowMessage(text, core::kInfo, core::kMessageTitle);
    core::SetFailed();
  };
  const auto readFailed = [&path](const core::Status& s) {
    core::ShowError(WithTail(QStringLiteral("Error trying to read pairings data from ") + path + QLatin1Char('.'), s));
    core::SetFailed();
  };
  QIODevice* device = pairingsSource().get();
  if (!device) return readFailed(core::Status::Error(core::kErrDeviceIo, QStringLiteral("Bad file name or number")));

  QByteArray head;
  int stamp = 0;
  if (core::Status s = ReadHead(*device, head, stamp); !s.ok()) return readFailed(s);
  // A message file also ends in failure: its text is shown in place of the format message and
  // nothing is loaded from it.
  if (stamp != pool::kIntegrityStamp) {
    if (core::FromAnsi(head.left(9)) != kMessageMark) {
      return refuse(QStringLiteral("Pairings file is not in ") + core::kProgramTitle + QStringLiteral(" format."));
    }
    QString text;
    if (core::Status s = PairingsMessageText(head, text); !s.ok()) return readFailed(s);
    return refuse(text);
  }

  pool::SetupRecord source;
  if (core::Status s = pool::ReadRecordAt(*device, pool::kSetupPosition, source); !s.ok()) return readFailed(s);
  const QString version = source.Version_Number().trimmed();
  if (version != pool::kDataFileVersion) {
    // Chooses the wording only; the file is refused either way. A leading number of 17 says
    // "older", while 18 or above says "newer".
    const QString word = bracket::LeadingNumber(version) < 18 ? QStringLiteral("older") : QStringLiteral("newer");
    return refuse(upperPath + QStringLiteral(" was created with a ") + word + QStringLiteral(" version of ") +
                  core::kProgramTitle + QLatin1Char('.') + core::kLf + core::kLf + QStringLiteral("Pairings File Version: ") +
                  pool::VersionYear(version) + core::kLf + QStringLiteral("Program Version:  ") + core::kVersionYear +
                  core::kLf + core::kLf + QStringLiteral("This file cannot be loaded."));
  }
  // Comes before the comparisons, so counts that CheckPoolSizes rejects are reported as a read
  // error and never reach the size messages.
  if (core::Status s = pool::CheckPoolSizes(source); !s.ok()) return readFailed(s);
  const int size = source.NumberOfTeams();
  // A different bracket size is final, with no question. A different number of teams playing, say
  // 60 against 64 in brackets of equal size, can still be accepted below.
  if (size != pool.Setup.NumberOfTeams()) {
    return refuse(upperPath + QStringLiteral(" is intended for a ") + QString::number(size) +
                  QStringLiteral(" team pool so it cannot be used for this pool."));
  }
  const int playing = source.NumberOfTeamsPlaying();
  const int poolPlaying = pool.Setup.NumberOfTeamsPlaying();
  if (playing == poolPlaying) return;

  core::SetMousePointer(core::POINTER_DEFAULT);
  const int answer = core::AskQuestion(
      QStringLiteral("The tournament size in the pairings file does not match the tournament size of your pool.") +
          core::kLf + core::kLf + QStringLiteral("Pairings File Pool Size: ") + QString::number(playing) + core::kLf +
          QStringLiteral("Your Pool Size:  ") + QString::number(poolPlaying) + core::kLf + core::kLf +
          QStringLiteral("If you continue, your pool size will be changed to reflect the size of pairings file.") +
          core::kLf + core::kLf + QStringLiteral("Continue anyway?"),
      core::MB_YESNO | core::MB_ICONEXCLAMATION, QStringLiteral("Load Pairings"), core::IDNO);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Anything but Yes counts as a refusal. Yes changes nothing here, as the pool is only read; it
  // merely lets the load go on.
  if (answer != core::IDYES) core::SetFailed();
}

void CheckPairingsFile() { CheckPairingsFile(pool::state()); }

void LoadPairingsResults() {
  PairingsSourceState& sources = pairingsSources();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (sources.PairingsSourceKind != QLatin1String("L")) {
    sources.PairingsSourcePath = core::AppFilePath(core::FILE_TEMP_FTP);
  } else {
    core::FileDialogRequest request;
    request.Title = QStringLiteral("Load Pairings/Results");
    request.Filter = QStringLiteral("Tourney Brackets (*.bkb)|*.bkb|Pool Files (*.") + pool::kPoolExtension +
                     QStringLiteral(")|*.") + pool::kPoolExtension + QStringLiteral("|All Files (*.*)|*.*");
    request.FilterIndex = 1;
    request.FileName = QStringLiteral("*.bkb");
    core::SetMousePointer(core::POINTER_DEFAULT);
    const std::optional<QString> chosen = ShowFileDialog(request, 2, 1);
    core::SetMousePointer(core::POINTER_HOURGLASS);
    // Cancelling leaves the previous source path in place and opens nothing.
    if (!chosen) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
    sources.PairingsSourcePath = *chosen;
  }

  OpenPairingsSource();
  if (core::Failed()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  const PairingsSourceSteps& steps = pairingsSourceSteps();
  // Cleared so that an "R" from an earlier load cannot bring up the round notice when this window
  // ends without loading.
  sources.PairingsLoadChoice.clear();
  if (steps.RunLoadPairings) steps.RunLoadPairings(core::state().RunMode != core::RUN_SCHEDULE_SILENT);
  if (sources.PairingsLoadChoice == QLatin1String("R") &&
      pool::state().Setup.RoundByRound() == QLatin1String("Y")) {
    RoundAdvanceNotice();
  }
  // Waits until the window slot has returned, because that slot works on the open source. The
  // redraw after it runs whether or not anything was loaded.
  ClosePairingsSourceFile();
  if (steps.MovePairingsToScreen) steps.MovePairingsToScreen();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void RoundAdvanceNotice(const pool::State& pool, double roundsCompleted) {
  const pool::SetupRecord& setup = pool.Setup;
  const int size = setup.NumberOfTeams();
  // Rounds are numbered from the first round of the bracket size, so the limits below are offsets
  // from this value; an unknown size counts from 0.
  const int first = bracket::IsBracketSize(size) ? bracket::FirstRoundOfSize(size) : 0;
  const auto notice = [](const QString& text) { core::ShowMessage(text, core::kInfo, core::kMessageTitle); };

  if (setup.BracketOrHeadToHead() != QLatin1String("B")) {
    const int periods = setup.Int(u"SeasonTimes");
    // Head-to-head pools play a single round per period: below first the period is still running,
    // and above it the results do not belong to this kind of pool.
    if (periods < 2 || roundsCompleted < first) return;
    if (roundsCompleted > first) {
      core::ShowError(QStringLiteral("An error has occurred that involves loading games beyond the head-to-head "
                                     "matchup games.  Probably due to loading a pairings/results file that does "
                                     "not match your type of tournament."));
      return;
    }
    // The counter starts at zero: with 4 periods, a counter of 3 marks the last one, while 1 leads
    // to the notice about the next period.
    if (setup.Int(u"SeasonCounter") + 1 == periods) {
      notice(QStringLiteral("You have just completed the final ") + bracket::PeriodWord(setup) +
             QStringLiteral(" of the tournament.  Congratulations!"));
      return;
    }
    const QString next = bracket::NextPeriodLabel(setup);
    notice(QStringLiteral("You have selected Head-to-Head Matchups that involve ") + bracket::PeriodCountLabel(setup) +
           QLatin1Char('.') + core::kCrLf + core::kCrLf + bracket::CurrentPeriodLabel(setup) +
           QStringLiteral(" is over so it is now time to move on to ") + next + QLatin1Char('.') + core::kCrLf + core::kCrLf +
           QStringLiteral("This option (Create ") + next + QStringLiteral(" Pool) can be found under the Tools menu."));
    return;
  }

  const int atATime = setup.RoundsAtATime();
  // The stored setting is one less than the rounds entered together. With first 3 and a setting of
  // 1, last is 4: rounds 3 and 4 are entered and the text says 2 rounds at a time.
  const double last = first + atATime;
  const QString entry = QStringLiteral("You have selected Round-By-Round entry (") + QString::number(atATime + 1) +
                        QStringLiteral(" rounds at a time)");
  // With last at 4, exactly 4 completed rounds suggest the repick pool, more than 4 bring the
  // warning below, and fewer show nothing. A two-team pool has no next round, so reaching last
  // stays silent.
  if (roundsCompleted == last && size != 2) {
    notice(entry + QStringLiteral(" so it is now time to create the Repick Pool to move on to the next round.") +
           core::kCrLf + core::kCrLf + QStringLiteral("This option (Create RePick Pool) can be found under the Tools menu."));
  } else if (roundsCompleted > last) {
    notice(entry + QStringLiteral(" but you have made a selection beyond this number of rounds.") + core::kCrLf + core::kCrLf +
           QStringLiteral("You should either remove this selection or change your entry settings to accomodate "
                          "entering more than the number of rounds you currently have defined.") +
           core::kCrLf + core::kCrLf +
           QStringLiteral("If you are trying to move on the next round, you should do so using the Repick Pool "
                          "option found under the Tools menu."));
  }
}

void RoundAdvanceNotice() {
  // The results were just loaded: the progress is read afresh rather than as the status
  // text last left it, so the notice judges the pool as it now stands.
  bracket::TournamentStatusText();
  // The count comes from what the status text call has just stored in wording(), so that call has
  // to stay ahead of this one.
  RoundAdvanceNotice(pool::state(), bracket::wording().RoundsCompleted);
}

// A blank name starts the wizard without arguments. It is not waited for, so returning says
// nothing about whether the upgrade finished.
void StartUpgradeWizard(const QString& file) {
  const QString program = core::JoinPath(core::state().ProgramFolder, QStringLiteral("bkfileup"));
  QStringList arguments;
  if (!file.trimmed().isEmpty()) arguments << file.trimmed();
  // The file is one argument whatever it holds: no command interpreter sees it.
  if (QFileInfo(program).isFile() && core::RunProgram(program, arguments, false, 1).ok()) return;
  core::ShowError(QStringLiteral("The File Upgrade Wizard is not installed.") + core::kCrLf + core::kCrLf +
                  QStringLiteral("Please re-install ") + core::kProgramTitle + QLatin1Char('.'));
}

}  // namespace poolops
