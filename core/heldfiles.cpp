#include "core/heldfiles.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/safefile.h"
#include "core/sidefile.h"
#include "platform/ownfiles.h"

namespace core {
namespace {

const QByteArray kHeldHeading = "Held side file\r\n";
const QByteArray kHeldOwner = "Owner: ";
const QByteArray kHeldOwnerDigest = "Owner digest: ";
const QByteArray kHeldName = "Name: ";
const QByteArray kHeldEnd = "\r\n";
// The lines before the bytes: three names of a folder entry each, percent-encoded, at most.
constexpr qint64 kLongestHeldFile = kLongestHeldSide + 8 * 1024;

QByteArray HeldPathBytes(const QString& path) { return QFile::encodeName(path); }

// A file name as a held file names it: one that stands in a folder, no folder of its own.
bool IsHeldEntryName(const QByteArray& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

bool IsHeldDigest(QByteArrayView digest) {
  if (digest == kNoOwnerFile.toLatin1()) return true;
  if (digest.size() != 64) return false;
  for (const char c : digest) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The file's bytes, nothing when it is no regular file, is longer than longest or cannot be
// read.
std::optional<QByteArray> ReadHeldBytes(const QString& path, qint64 longest) {
  QByteArray bytes;
  if (ReadRegularFile(path, longest, &bytes) != FileFound::Bytes) return std::nullopt;
  return bytes;
}

// Writes the bytes to a new file at path and puts them on the disk.
Status WriteHeldBytes(const QString& path, const QByteArray& bytes) {
  const int error = WriteNewFile(HeldPathBytes(path), bytes);
  return error == 0 ? Status::Ok() : SystemErrorStatus(error, path);
}

// Writes the held form of the side file under its held name (OwnPathFor(side, ".held")), by way
// of the side file's temporary naming: what a process ended in the middle left is removed with
// what its other writes left. Not yet on the disk by name: the folder is synced after.
Status WriteHeldFile(const QString& side, const HeldFile& held, QString* heldPath) {
  const QString temporary = TemporaryPathFor(side);
  Status kept = WriteHeldBytes(temporary, HeldFileBytes(held));
  *heldPath = OwnPathFor(side, u".held");
  if (kept.ok() && std::rename(HeldPathBytes(temporary).constData(), HeldPathBytes(*heldPath).constData()) != 0) {
    kept = SystemErrorStatus(errno, *heldPath);
    ::unlink(HeldPathBytes(temporary).constData());
  }
  return kept;
}

// The held file goes back under the side file's name, where nothing stands or what stands
// gives way, while its owner is the file held for; then it goes. One that could not be put
// back stays for a later settling.
void SettleHeldFile(const QString& heldPath, const HeldFile& held, const QString& side, bool ownerUnchanged,
                    const GivesWayToHeld& givesWay) {
  if (ownerUnchanged) {
    struct stat standing {};
    const bool stands = ::lstat(HeldPathBytes(side).constData(), &standing) == 0;
    // Straight in place, also amid a FolderRun of the side's folder: what is put back is no
    // part of the run's new files.
    if ((!stands || (givesWay && givesWay(side, held.OwnerDigest))) && platform::ReplaceFileWhole(side, held.Bytes) != 0) {
      return;
    }
  }
  ::unlink(HeldPathBytes(heldPath).constData());
}

}  // namespace

QByteArray HeldFileBytes(const HeldFile& held) {
  return SealSideFile(kHeldHeading + kHeldOwner + held.Owner.toPercentEncoding() + kHeldEnd + kHeldOwnerDigest +
                      held.OwnerDigest.toLatin1() + kHeldEnd + kHeldName + held.Name.toPercentEncoding() + kHeldEnd +
                      kHeldEnd + held.Bytes);
}

std::optional<HeldFile> ParseHeldFile(const QByteArray& bytes) {
  const std::optional<QByteArray> body = UnsealSideFile(bytes);
  if (!body || !body->startsWith(kHeldHeading)) return std::nullopt;
  qsizetype at = kHeldHeading.size();
  // The value of the line at `at` that starts with mark; the position moves past the line.
  const auto line = [&body, &at](const QByteArray& mark) -> std::optional<QByteArray> {
    const qsizetype end = body->indexOf(kHeldEnd, at);
    if (end < 0 || !QByteArrayView(*body).sliced(at, end - at).startsWith(mark)) return std::nullopt;
    const QByteArray value = body->mid(at + mark.size(), end - at - mark.size());
    at = end + kHeldEnd.size();
    return value;
  };
  const std::optional<QByteArray> owner = line(kHeldOwner);
  const std::optional<QByteArray> digest = owner ? line(kHeldOwnerDigest) : std::nullopt;
  const std::optional<QByteArray> name = digest ? line(kHeldName) : std::nullopt;
  if (!name || !QByteArrayView(*body).sliced(at).startsWith(kHeldEnd)) return std::nullopt;
  HeldFile held;
  held.Owner = QByteArray::fromPercentEncoding(*owner);
  held.Name = QByteArray::fromPercentEncoding(*name);
  if (!IsHeldDigest(*digest) || !IsHeldEntryName(held.Owner) || !IsHeldEntryName(held.Name) ||
      !held.Name.startsWith(held.Owner + '.') || held.Name.size() == held.Owner.size() + 1) {
    return std::nullopt;
  }
  held.OwnerDigest = QString::fromLatin1(*digest);
  held.Bytes = body->mid(at + kHeldEnd.size());
  return held;
}

std::optional<QString> OwnerDigest(const QString& path) {
  // Far more than a pool file of the most players: a longer file is no pool's.
  constexpr qint64 kLargestOwner = qint64{1} << 30;
  const QFileInfo info(path);
  if (!info.exists()) return kNoOwnerFile;
  if (!info.isFile() || info.size() > kLargestOwner) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  qint64 read = 0;
  while (true) {
    const QByteArray block = file.read(1 << 20);
    if (block.isEmpty()) break;
    read += block.size();
    if (read > kLargestOwner) return std::nullopt;
    hash.addData(block);
  }
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return QString::fromLatin1(hash.result().toHex());
}

HeldSideFiles::HeldSideFiles(const QString& owner, const QStringList& sides, GivesWayToHeld givesWay)
    : owner_(owner), sides_(sides), givesWay_(std::move(givesWay)) {}

HeldSideFiles::~HeldSideFiles() { PutBack(); }

Status HeldSideFiles::Hold(QString* failedPath) {
  std::vector<std::pair<QString, QByteArray>> standing;
  for (const QString& side : std::as_const(sides_)) {
    struct stat info {};
    if (::lstat(HeldPathBytes(side).constData(), &info) != 0) {
      if (errno == ENOENT) continue;
      *failedPath = side;
      return SystemErrorStatus(errno, side);
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kLongestHeldSide) continue;
    const std::optional<QByteArray> bytes = ReadHeldBytes(side, kLongestHeldSide);
    if (!bytes) {
      *failedPath = side;
      return SystemErrorStatus(EIO, side);
    }
    standing.emplace_back(side, *bytes);
  }
  if (standing.empty()) return Status::Ok();
  const std::optional<QString> digest = OwnerDigest(owner_);
  if (!digest) {
    *failedPath = standing.front().first;
    return Status::Error(kErrDeviceIo, owner_ + QStringLiteral(" cannot be read"));
  }
  digest_ = *digest;
  const QByteArray ownerName = QFile::encodeName(QFileInfo(owner_).fileName());
  for (const auto& [side, bytes] : standing) {
    const HeldFile held{ownerName, digest_, QFile::encodeName(QFileInfo(side).fileName()), bytes};
    QString heldPath;
    const Status kept = WriteHeldFile(side, held, &heldPath);
    if (!kept.ok()) {
      *failedPath = side;
      Drop();
      return kept;
    }
    held_.emplace_back(side, heldPath);
  }
  SyncFolderOf(owner_);
  for (const auto& [side, heldPath] : held_) {
    if (::unlink(HeldPathBytes(side).constData()) == 0 || errno == ENOENT) continue;
    *failedPath = side;
    const Status failed = SystemErrorStatus(errno, side);
    PutBack();
    return failed;
  }
  return Status::Ok();
}

void HeldSideFiles::Drop() {
  for (const auto& [side, heldPath] : held_) ::unlink(HeldPathBytes(heldPath).constData());
  held_.clear();
}

void HeldSideFiles::PutBack() {
  if (held_.empty()) return;
  const std::optional<QString> now = OwnerDigest(owner_);
  for (const auto& [side, heldPath] : held_) {
    if (!now) break;  // left for a later settling
    const std::optional<QByteArray> bytes = ReadHeldBytes(heldPath, kLongestHeldFile);
    const std::optional<HeldFile> held = bytes ? ParseHeldFile(*bytes) : std::nullopt;
    if (!held) continue;
    SettleHeldFile(heldPath, *held, side, *now == digest_, givesWay_);
  }
  held_.clear();
}

Status ComingSideFiles::Keep(const std::vector<std::pair<QString, QByteArray>>& sides, QString* failedPath) {
  const QByteArray ownerName = QFile::encodeName(QFileInfo(owner_).fileName());
  for (const auto& [side, bytes] : sides) {
    QString heldPath;
    const Status kept = WriteHeldFile(side, {ownerName, digest_, QFile::encodeName(QFileInfo(side).fileName()), bytes},
                                      &heldPath);
    if (!kept.ok()) {
      *failedPath = side;
      Drop();
      return kept;
    }
    held_ << heldPath;
  }
  if (!held_.isEmpty()) SyncFolderOf(owner_);
  return Status::Ok();
}

void ComingSideFiles::Drop() {
  for (const QString& heldPath : std::as_const(held_)) ::unlink(HeldPathBytes(heldPath).constData());
  held_.clear();
}

std::vector<DamagedHeldFile> SettleHeldFiles(const QString& owner, const QStringList& sides,
                                             const GivesWayToHeld& givesWay) {
  const QFileInfo info(owner);
  const QString ownerName = info.fileName();
  const QString besideStart = ownerName + QLatin1Char('.');
  std::vector<DamagedHeldFile> damaged;
  std::optional<std::optional<QString>> digest;  // read once, when a held file of owner is found
  QDirIterator entries(info.path(), {QStringLiteral(".*.held")},
                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (entries.hasNext()) {
    entries.next();
    const std::optional<OwnName> name = ParseOwnName(entries.fileName(), u".held");
    if (!name) continue;
    const QString& part = name->TargetPart;
    const bool besideOwner = (part.startsWith(besideStart) && part.size() > besideStart.size()) ||
                             (name->Cut && besideStart.startsWith(part));
    if (!besideOwner || !LeftByEndedWriter(entries.filePath(), name->Writer)) continue;
    const std::optional<QByteArray> bytes = ReadHeldBytes(entries.filePath(), kLongestHeldFile);
    const std::optional<HeldFile> held = bytes ? ParseHeldFile(*bytes) : std::nullopt;
    if (!held) {
      // Only its name tells what it was held for: a name cut short could be another owner's.
      const auto side = std::find_if(sides.cbegin(), sides.cend(),
                                     [&part](const QString& path) { return QFileInfo(path).fileName() == part; });
      if (!name->Cut && side != sides.cend()) {
        // A file under the side file's name (a link to one counts) is what the pool goes on with.
        struct stat standing {};
        const bool stands = ::stat(HeldPathBytes(*side).constData(), &standing) == 0 && S_ISREG(standing.st_mode);
        damaged.push_back({*side, SetDamagedCopyAside(entries.filePath(), *side), stands});
      }
      continue;
    }
    if (held->Owner != QFile::encodeName(ownerName)) continue;
    // Its name holds the side file's, cut short where the whole would not fit.
    const QString sideName = QFile::decodeName(held->Name);
    if (part != sideName && !(name->Cut && sideName.startsWith(part))) continue;
    if (!digest) digest = OwnerDigest(owner);
    if (!*digest) continue;  // whether the owner was replaced cannot be told now
    SettleHeldFile(entries.filePath(), *held, info.path() + QLatin1Char('/') + sideName, **digest == held->OwnerDigest,
                   givesWay);
  }
  return damaged;
}

}  // namespace core
