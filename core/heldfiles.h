#pragma once
// The files kept beside a file (a pool's memory of processed entries, its stopped mailing)
// while another file takes that file's place. Before they leave their names each is kept
// whole, on the disk, under a name of the program's own (OwnPathFor(side, ".held"), which no
// clean-up of temporary files touches), in a form that names the file it belongs to and that
// file's SHA-256. Once the new file is in place the held files go; when it is not, they are
// put back. What a process that ended in between left is settled by the next one that opens
// the file or replaces it (SettleHeldFiles): while the file is still the one held for, its
// files go back under their names; once it is another, they are removed.
//
// The limit: a new file with the very bytes of the old one cannot be told from it, and gets
// the old one's files back where it has none of its own under those names.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/status.h"

namespace core {

// What a held file holds. Names are as the system stores them (bytes), without a folder.
struct HeldFile {
  QByteArray Owner;    // the name of the file the side file is kept beside
  QString OwnerDigest; // that file's SHA-256 when it was held (kNoOwnerFile: there was none)
  QByteArray Name;     // the side file's own name: the owner's name, "." and more
  QByteArray Bytes;    // its content
};
inline const QString kNoOwnerFile = QStringLiteral("none");
// Longer than any file the program keeps beside a pool; a longer one is no such file, and its
// reader sets it aside wherever it stands.
inline constexpr qint64 kLongestHeldSide = 64 * 1024 * 1024;

// The held form: a heading line, the owner's name, its digest and the side file's name (each
// a line, names percent-encoded), a blank line and the bytes, sealed with a check line
// (core/sidefile.h).
QByteArray HeldFileBytes(const HeldFile& held);
// The held file in bytes of that form; nothing when they are not of it.
std::optional<HeldFile> ParseHeldFile(const QByteArray& bytes);

// The SHA-256 of the file in lower-case hexadecimal, kNoOwnerFile when nothing stands there;
// nothing when it is no regular file of a pool's size (a name read from a file could be a
// device's, or a file that never ends) or cannot be read whole.
std::optional<QString> OwnerDigest(const QString& path);

// Whether a file that stands under a side file's name when the held one would be put back
// gives way to it (a file written there for a replacement that did not take place). The
// owner's digest as held is given. Without such a function, whatever stands there stays.
using GivesWayToHeld = std::function<bool(const QString& standing, const QString& ownerDigest)>;

// The side files of one owner, held while a new file replaces the owner.
class HeldSideFiles {
 public:
  HeldSideFiles(const QString& owner, const QStringList& sides, GivesWayToHeld givesWay = {});
  ~HeldSideFiles();  // what is still held is put back
  HeldSideFiles(const HeldSideFiles&) = delete;
  HeldSideFiles& operator=(const HeldSideFiles&) = delete;

  // Keeps each side file that stands (a regular file no longer than any the program writes)
  // as a held file, all of them written whole and on the disk, then removes them from their
  // names. An error, the side file in *failedPath, when one could not be kept or removed:
  // what was held is then put back.
  Status Hold(QString* failedPath);
  // The new file is in place: the held files are removed.
  void Drop();
  // The new file did not take the owner's place: each held file goes back under its name,
  // where nothing stands or what stands gives way, and is removed. Where the owner is no
  // longer the file held for they are removed; where it cannot be read they stay, for a
  // later settling.
  void PutBack();

 private:
  QString owner_;
  QStringList sides_;
  GivesWayToHeld givesWay_;
  QString digest_;
  std::vector<std::pair<QString, QString>> held_;  // a side file's path, its held file's path
};

// The side files a new file brings with it while it takes the owner's place, kept as held
// files for the new file's digest (the owner's once replaced): a process that ends after the
// new file took its place, before they took theirs, leaves them for the next settling, which
// puts them under their names. Drop removes them once they stand there, or when the new file
// did not take the owner's place.
class ComingSideFiles {
 public:
  ComingSideFiles(const QString& owner, const QString& newDigest) : owner_(owner), digest_(newDigest) {}
  ~ComingSideFiles() { Drop(); }
  ComingSideFiles(const ComingSideFiles&) = delete;
  ComingSideFiles& operator=(const ComingSideFiles&) = delete;

  // Keeps each side file's new bytes, all of them written whole and on the disk. An error, the
  // side file in *failedPath, when one could not be kept: none is kept then.
  Status Keep(const std::vector<std::pair<QString, QByteArray>>& sides, QString* failedPath);
  void Drop();

 private:
  QString owner_;
  QString digest_;
  QStringList held_;  // the held files written
};

// A held file that failed its check (changed, cut short), set aside as a damaged side file is.
struct DamagedHeldFile {
  QString Side;          // the side file it was held for
  QString SetAsidePath;  // where it now stands (SetDamagedCopyAside); "" when it could not be moved
  bool SideStands = false;  // a file stands under the side file's name: nothing of the side is lost
};

// Settles the held files that ended processes left beside owner, as PutBack does: only files
// of the program's held naming and form, regular, this user's, whose writer no longer runs,
// that name owner and a side file of it; every other file stays, whatever its name. One of
// that naming that is not of that form (it no longer passes its check) is set aside when its
// name, not cut short, is that of one of owner's side files (sides): whatever it held is lost
// unless the side file stands under its name, and the caller is to say which. Those it set aside.
[[nodiscard]] std::vector<DamagedHeldFile> SettleHeldFiles(const QString& owner, const QStringList& sides,
                                                           const GivesWayToHeld& givesWay = {});

}  // namespace core
