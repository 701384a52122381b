#include "poolops/mailresume.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/codec.h"
#include "core/linefile.h"
#include "core/sidefile.h"
#include "pool/poolio.h"
#include "pool/state.h"

namespace poolops {
namespace {

const QString kHeading = QStringLiteral("Player Picks mailing stopped; players mailed: ");
const QString kLeftOut = QStringLiteral("Left out: ");
// More than a file of the most players can hold: anything longer is not such a file.
constexpr qint64 kLongestFile = 4 * 1024 * 1024;

// The open pool's file, "" while it has none.
QString PoolFile() {
  const QString& path = pool::state().PoolFilePath;
  return path.trimmed().isEmpty() || pool::IsUntitled(path) ? QString() : path;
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
  return core::ToAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

StoppedMailing ParseStoppedMailing(const QByteArray& bytes) {
  const QStringList lines = core::SplitAnsiLines(bytes);
  if (lines.isEmpty() || !lines[0].startsWith(kHeading)) return {};
  bool ok = false;
  StoppedMailing mailing;
  mailing.MailedBefore = lines[0].mid(kHeading.size()).trimmed().toInt(&ok);
  if (!ok || mailing.MailedBefore < 0) return {};
  // Each player once, in the file's order; a set keeps that linear in the lines.
  QSet<QString> seenWaiting;
  QSet<QString> seenLeftOut;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(kLeftOut)) {
      const QString player = line.mid(kLeftOut.size()).trimmed();
      if (!player.isEmpty() && !seenLeftOut.contains(player)) {
        seenLeftOut.insert(player);
        mailing.LeftOut << player;
      }
    } else if (!line.isEmpty() && !seenWaiting.contains(line)) {
      seenWaiting.insert(line);
      mailing.NotYetMailed << line;
    }
  }
  return mailing.Waiting() ? mailing : StoppedMailing{};
}

core::Status KeepStoppedMailing(const StoppedMailing& mailing) {
  stoppedMailing() = mailing.Waiting() ? mailing : StoppedMailing{};
  const QString file = PoolFile();
  if (file.isEmpty() || !mailing.Waiting()) return core::Status::Ok();
  return core::WriteSideFile(StoppedMailingPath(file), StoppedMailingBytes(mailing));
}

void ForgetStoppedMailing() {
  stoppedMailing() = {};
  const QString file = PoolFile();
  if (!file.isEmpty()) QFile::remove(StoppedMailingPath(file));
}

core::Status ReadStoppedMailing() {
  stoppedMailing() = {};
  const QString file = PoolFile();
  if (file.isEmpty()) return core::Status::Ok();
  const QString path = StoppedMailingPath(file);
  const core::SideFileRead read = core::ReadSideFile(path, kLongestFile);
  if (read.Outcome == core::SideFileRead::Result::Read) stoppedMailing() = ParseStoppedMailing(read.Body);
  if (read.Outcome != core::SideFileRead::Result::SetAside) return core::Status::Ok();
  return core::Status::Error(
      core::kErrDeviceIo,
      core::SetAsideNotice(path, read.SetAsidePath,
                           QStringLiteral("The stopped Player Picks mailing it held cannot be resumed, and which players "
                                          "it had already mailed is not known.")));
}

core::Status WriteStoppedMailing() {
  if (stoppedMailing().Waiting()) return KeepStoppedMailing(StoppedMailing(stoppedMailing()));
  // A file left beside this name (by another pool once saved here) is not this pool's.
  const QString file = PoolFile();
  if (file.isEmpty()) return core::Status::Ok();
  const QString path = StoppedMailingPath(file);
  if (QFile::exists(path) && !QFile::remove(path)) {
    return core::Status::Error(core::kErrDeviceIo, QStringLiteral("Could not remove ") + path);
  }
  return core::Status::Ok();
}

void LeaveFormerStoppedMailing(const QString& formerPoolFile) {
  const QString file = PoolFile();
  if (file.isEmpty() || formerPoolFile.trimmed().isEmpty() || pool::IsUntitled(formerPoolFile)) return;
  const QString former = StoppedMailingPath(formerPoolFile);
  const QString current = StoppedMailingPath(file);
  if (QFileInfo(former) == QFileInfo(current)) return;
  if (stoppedMailing().Waiting() && !QFile::exists(current)) return;
  QFile::remove(former);
}

}  // namespace poolops
