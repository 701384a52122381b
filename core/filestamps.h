#pragma once
// The files of the open pool as this program last read or wrote them, so that a save can
// tell that another program (a second window, the tool, a scheduled run) wrote one since:
// writing its own copy over that would drop the other program's work without a word.
//
// A file is known by what the system says of it: its device and inode (a save elsewhere
// renames a new file over it), its size and its modification time to the nanosecond (a write
// in place moves it). Not its change time: a new permission or attribute is no new content.
// A file that was not there is known as absent.
#include <QString>
#include <QtGlobal>

namespace core {

struct FileStamp {
  bool Exists = false;
  quint64 Device = 0;
  quint64 Inode = 0;
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// What stands under path now (a link is followed).
FileStamp StampOf(const QString& path);

// Remembers path as it stands now: this program has just read or written it. With
// descriptor, the file is stamped through the descriptor it is being read from, so that a
// file put in its place since the open is not mistaken for the one read.
void RememberFile(const QString& path);
void RememberFile(const QString& path, int descriptor);
void ForgetFile(const QString& path);
// Forgets every file but keep ("" for none): another pool is open.
void ForgetFiles(const QString& keep = {});
bool IsRemembered(const QString& path);
// True when path is remembered and no longer stands as it was then.
bool ChangedSinceRead(const QString& path);

}  // namespace core
