#include "poolops/mailresume.h"

#include <QFile>

#include "core/codec.h"
#include "core/linefile.h"
#include "core/safefile.h"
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
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(kLeftOut)) {
      const QString player = line.mid(kLeftOut.size()).trimmed();
      if (!player.isEmpty() && !mailing.LeftOut.contains(player)) mailing.LeftOut << player;
    } else if (!line.isEmpty() && !mailing.NotYetMailed.contains(line)) {
      mailing.NotYetMailed << line;
    }
  }
  return mailing.Waiting() ? mailing : StoppedMailing{};
}

core::Status KeepStoppedMailing(const StoppedMailing& mailing) {
  stoppedMailing() = mailing.Waiting() ? mailing : StoppedMailing{};
  const QString file = PoolFile();
  if (file.isEmpty() || !mailing.Waiting()) return core::Status::Ok();
  return core::WriteFileSafely(StoppedMailingPath(file),
                               [&mailing](QIODevice& out) { return core::WriteAll(out, StoppedMailingBytes(mailing)); });
}

void ForgetStoppedMailing() {
  stoppedMailing() = {};
  const QString file = PoolFile();
  if (!file.isEmpty()) QFile::remove(StoppedMailingPath(file));
}

void ReadStoppedMailing() {
  stoppedMailing() = {};
  const QString file = PoolFile();
  if (file.isEmpty()) return;
  QFile kept(StoppedMailingPath(file));
  if (!kept.open(QIODevice::ReadOnly) || kept.size() > kLongestFile) return;
  stoppedMailing() = ParseStoppedMailing(kept.readAll());
}

core::Status WriteStoppedMailing() {
  if (!stoppedMailing().Waiting()) return core::Status::Ok();
  return KeepStoppedMailing(StoppedMailing(stoppedMailing()));
}

}  // namespace poolops
