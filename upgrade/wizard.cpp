/*
 * Checks what is typed on the upgrade wizard's pages and words the summary of a finished
 * conversion. Each check trims its text, runs its tests in a fixed order and stops with one box at
 * the first problem. ValidateInput and ValidateOutput store the path in the shared State before
 * testing it, so a refused path stays there. The input path must be set before the output is
 * checked, because the two are compared, and ResultsText relies on the counts and flags that the
 * conversion leaves in the State.
 */
#include "upgrade/wizard.h"

#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "upgrade/convertfile.h"
#include "upgrade/messages.h"

namespace upgrade {
namespace {

// Read-only, hidden and system bits, 7 together. The input check masks with 6 instead, so a
// read-only file can still be upgraded.
constexpr qint32 kReadOnlyHiddenSystem = 1 | 2 | 4;
// Counted from 1: the version's three characters lie at offsets 75 to 77.
constexpr int kVersionByte = 76;
constexpr int kNewestVersion = 18;

void ShowCheckError(const QString& check, const core::Status& status) {
  ShowUpgradeError(QStringLiteral("An error occurred in ") + check + QStringLiteral(".\n\n") + core::ErrorTail(status));
}

// Whether the file carries the pool file's kind mark, and its version text; a file too short
// for the version reads zeros there, as reading past the end of a file does.
core::Status ReadKindAndVersion(const QString& path, bool& poolFile, QByteArray& version) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return core::FileErrorStatus(file);
  // The kind test reads from the same open file and may leave the position anywhere, hence the
  // seek back to 0 before the head is read.
  poolFile = pool::HasPoolFileKind(file);
  if (!file.seek(0)) return core::FileErrorStatus(file);
  QByteArray head = file.read(kVersionByte + 2);
  // Tested before the padding below, so that a failed read is reported and not taken for a short
  // file.
  if (file.error() != QFileDevice::NoError) return core::FileErrorStatus(file);
  // Reading asks for 78 bytes. A file of 1 byte gets 77 zeros added, so the three version bytes
  // can be cut out whatever the length.
  head.append(QByteArray(kVersionByte + 2 - head.size(), '\0'));
  version = head.mid(kVersionByte - 1, 3);
  return core::Status::Ok();
}

}  // namespace

bool ValidateInput(const QString& text, State& s) {
  s.InputPath = text.trimmed();
  if (s.InputPath.isEmpty()) {
    ShowUpgradeMessage(QStringLiteral("You must enter the name of the file you want to upgrade."));
    return false;
  }
  const qint32 attributes = core::FileAttributes(s.InputPath);
  // A folder fails isFile(), a negative value means that no attributes could be had, and 6 covers
  // hidden and system. All three cases get the same message.
  if (!QFileInfo(s.InputPath).isFile() || attributes < 0 || (attributes & 6) != 0) {
    ShowUpgradeMessage(QStringLiteral("The input file does not exist."));
    return false;
  }
  bool poolFile = false;
  QByteArray versionText;
  int version = 0;
  core::Status status = ReadKindAndVersion(s.InputPath, poolFile, versionText);
  // The kind is judged before the version is parsed, so a foreign file gets the format message and
  // not a parsing error. A read failure skips both steps and ends in the error box below.
  if (status.ok() && !poolFile) {
    ShowUpgradeMessage(pool::NotPoolFileMessage(kProductName));
    return false;
  }
  if (status.ok()) status = ParseVersion(versionText, version);
  if (!status.ok()) {
    ShowCheckError(QStringLiteral("ValidateInput"), status);
    return false;
  }
  if (version > kNewestVersion) {
    ShowUpgradeMessage(QStringLiteral("The input file version (") + QString::fromLatin1(versionText).trimmed() +
                       QStringLiteral(") is newer than this utility can support."));
    return false;
  }
  return true;
}

bool ValidateTourneyInfo(bool useNew, const QString& name, const QString& year) {
  if (!useNew) return true;
  const QString trimmedYear = year.trimmed();
  QString message;
  bool numeric = false;
  // Only the flag matters here; the number itself is dropped.
  trimmedYear.toInt(&numeric);
  // The tests are chained so that one message at most is shown, the name's before the year's.
  if (name.trimmed().isEmpty()) {
    message = QStringLiteral("You must specify a tournament name.");
  } else if (trimmedYear.isEmpty()) {
    message = QStringLiteral("You must specify a tournament year.");
  } else if (trimmedYear.size() != 4 || !numeric) {
    message = QStringLiteral("You must specify a 4 digit numeric year.");
  }
  if (message.isEmpty()) return true;
  ShowUpgradeMessage(message);
  return false;
}

bool ValidateOutput(const QString& text, State& s) {
  s.OutputPath = text.trimmed();
  if (s.OutputPath.isEmpty()) {
    ShowUpgradeMessage(QStringLiteral("You must specify a file to use as the upgrade file."));
    return false;
  }
  // A dot anywhere counts, even in a folder name: "out" becomes "out.bk", while "a.b/out" stays as
  // it is.
  if (!s.OutputPath.contains(u'.')) s.OutputPath += QStringLiteral(".bk");
  // The same file by identity: another spelling of the input's path, or a link to it.
  if (core::IsSameFile(s.InputPath, s.OutputPath)) {
    ShowUpgradeMessage(kSameFileMessage);
    return false;
  }
  const qint32 attributes = core::FileAttributes(s.OutputPath);
  if (attributes >= 0) {
    if ((attributes & kReadOnlyHiddenSystem) != 0) {
      ShowUpgradeMessage(s.OutputPath + QStringLiteral(" is marked as read-only, hidden, or system and cannot be saved."));
      return false;
    }
    // The file stays as it is: the conversion replaces it only once it has succeeded.
    return core::feedbackUi().MessageBox(s.OutputPath + QStringLiteral(" already exists.  Do you want to replace it?"),
                                         core::MB_YESNO | core::MB_ICONQUESTION, kWizardTitle) != core::IDNO;
  }
  QFile probe(s.OutputPath);
  // Creating the file is the test of whether the path can be written. NewOnly makes the open fail
  // if a file has appeared there since the attributes were read, so nothing existing is emptied.
  // The probe is removed again below.
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    ShowCheckError(QStringLiteral("ValidateOutput"), core::FileErrorStatus(probe));
    return false;
  }
  probe.close();
  probe.remove();
  return true;
}

QString ResultsText(const State& s) {
  // After a failure the counts are not reported. The reason for a cut-short input, if there is
  // one, follows after a blank line.
  if (s.ConversionFailed) {
    const QString failed = QStringLiteral("An error occurred trying to upgrade your file.  Please try again.");
    return s.InputCutShort.isEmpty() ? failed : failed + QStringLiteral("\r\n\r\n") + s.InputCutShort;
  }
  QString players = QStringLiteral("Reset.");
  // Players that were not converted read "Reset."; with 12 converted and picks kept, the text is
  // "12 Players and Picks Converted."
  if (s.ConvertPlayers) {
    players = QString::number(s.PlayersConverted) + (s.ConvertPicks ? QStringLiteral(" Players and Picks Converted.")
                                                                      : QStringLiteral(" Players (No Picks) Converted."));
  }
  const QStringList lines = {
      QStringLiteral("The upgraded file has been built as '") + s.OutputPath + QStringLiteral("'."),
      QString(),
      QStringLiteral("You can now open this file in Brackora using the File Open menu."),
      QString(),
      QStringLiteral("Upgrade Results:  "),
      QString(),
      QStringLiteral("Custom Settings:  Converted."),
      QStringLiteral("Tournament Information:  ") +
          (s.ResetTournament ? QStringLiteral("Reset.") : QStringLiteral("Converted.")),
      QStringLiteral("Player Information:  ") + players,
  };
  QStringList all = lines;
  // The last three lines appear only when they have something to tell, so an ordinary upgrade ends
  // with the player line.
  if (s.ConvertPlayers && s.PlayersLeftOut > 0) {
    all << QStringLiteral("Players Not Converted:  ") + pool::GroupedNumber(s.PlayersLeftOut) +
               QStringLiteral(" (a pool holds at most ") + pool::GroupedNumber(pool::PlayerLimit) +
               QStringLiteral(" players).");
  }
  if (!s.InputCutShort.isEmpty()) all << QStringLiteral("Input File Cut Short:  ") + s.InputCutShort;
  if (!s.ColorsReset.isEmpty()) {
    all << QStringLiteral("Report Colors Reset:  ") + s.ColorsReset.join(QStringLiteral(", ")) + QLatin1Char('.');
  }
  QString text;
  for (const QString& line : all) text += line + QStringLiteral("\r\n");
  return text;
}

}  // namespace upgrade
