#pragma once
// Files of the program's own making beside a target: the temporary naming every whole-file
// write uses, the clean-up of what ended writers left under it, a new file written whole and
// on the disk, a file replaced whole, and a damaged file set aside under a free name. Below
// the core so that the key store writes its file as every other file is written; the core's
// save policy (SafeFile) is built on these. Plain results: system errors (errno), 0 for none.
//
// A temporary file stands under a name no user's file bears: "." + the target's name + ".~" +
// the writing process's id + "-" + a number + ".tmp", the target's name cut short where the
// whole would not fit in a folder entry.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// A name of the program's temporary naming for target, beside it, that no file holds now.
QString TemporaryPathFor(const QString& target);
// The same naming with another ending (".held", say), for files of the program's own that
// the clean-ups of temporary files leave alone. Whenever target's name fits in a folder
// entry, so does this one.
QString OwnPathFor(const QString& target, QStringView ending);
// The parts of a name OwnPathFor made with that ending: the part of its target's name, and
// the writer's id; nothing when name is not one.
struct OwnName {
  QString TargetPart;
  qint64 Writer = 0;
  bool Cut = false;  // the target's name was cut to make it fit
};
std::optional<OwnName> ParseOwnName(const QString& name, QStringView ending);
// Whether a file of the program's own naming that writer wrote may go: a regular file of this
// user's (no link, no folder), its writer no longer running.
bool LeftByEndedWriter(const QString& path, qint64 writer);

// Removes what writes of path left under the program's temporary names when their process
// ended before the new content took its place (killed, crashed, the power gone): only files
// of exactly that naming (no links, no folders), owned by this user, whose writing process
// no longer runs. With FilesBesideIt, also those of the files kept beside path (its name,
// "." and more: a pool's memory of entries, its stopped mailing). Every other file stays,
// whatever its name.
enum class LeftFiles { OfThePath, OfThePathAndFilesBesideIt };
void RemoveLeftTemporaryFiles(const QString& path, LeftFiles which = LeftFiles::OfThePath);
// The same for every file of the folder: what ended runs that wrote there (a site build, a
// report run) left under the program's temporary names.
void RemoveLeftTemporaryFilesIn(const QString& folder);

// Puts the new names of path's folder on the disk; a file system that cannot is left as it is.
void SyncFolderOf(const QString& path);

// Writes the bytes to a new file under name, made only while the name is free, with the
// permission bits of mode (less the umask), and puts them on the disk; the system error, 0
// when written. A file that could not be written whole goes.
int WriteNewFile(const QByteArray& name, const QByteArray& bytes, unsigned mode = 0666);

// The file a write of path replaces: path, or the file its links lead to, so that a link
// stays a link to the new content.
QString LinkedFile(const QString& path);

// Replaces the file (the one its links lead to) with the bytes: written whole under a
// temporary name beside it, every write and the sync checked, then renamed over it, so that
// a failure at any step leaves the old file as it was and nothing behind. The new file has
// exactly the permission bits of mode, whatever the umask. The system error, 0 when replaced.
int ReplaceFileWhole(const QString& path, const QByteArray& bytes, unsigned mode);
// The same with the replaced file's permission bits, or a new file's (less the umask) where
// no file stood.
int ReplaceFileWhole(const QString& path, const QByteArray& bytes);

// Moves the file at from to a name beside path that nothing holds: path + ending, else
// path + ending + ".2", ".3", ... An earlier file under one of those names is never replaced.
// The name it now bears; "" when it could not be moved (*error, when given, takes why).
QString SetAsideUnderFreeName(const QString& from, const QString& path, const QString& ending, int* error = nullptr);

}  // namespace platform
