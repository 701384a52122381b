#pragma once
// The Pool Organizer's catalogue: named folders of entries that point at pool files, kept
// in "folders.dat" (user data folder) as CR LF lines: "H" + state ("X" expanded, "C"
// collapsed) + folder name, and "D" + the path of a pool file under the folder above it.
// Blank lines and lines of any other kind are skipped and not counted. The start-up entry
// lives in the settings "Startup File" (its path as written) and "Startup File Index"
// (its line number among folder and pool lines, "0" for none).
#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <vector>

#include "core/status.h"

namespace poolops {

inline const QString kOrganizerFileName = QStringLiteral("folders.dat");
// The file names of the three sample pools of the first run, in the samples folder.
inline const char* const kOrganizerSamples[] = {"college_bb_mens.bk", "college_bb_mens16.bk", "college_bb_lakeshore.bk"};

struct OrganizerEntry {
  QString Key;  // the path as its line has it, or the full path chosen when added
  bool Startup = false;
};

struct OrganizerFolder {
  QString Name;
  bool Expanded = false;
  std::vector<OrganizerEntry> Entries;
};

struct OrganizerCatalogue {
  std::vector<OrganizerFolder> Folders;
  int LineCount = 0;  // folder and pool lines taken
};

// A pool line's path as a file path: a path that is neither absolute ("/...") nor has ":"
// as its second character lies in the shared data folder (either separator may be used);
// any other path is used unchanged.
QString OrganizerFullPath(const QString& path);

// The lines of the file. startupIndex marks the pool line of that number. On a fault (a
// pool line before the first folder line, a path in a second pool line) reading stops
// there and the catalogue keeps what came before.
core::Status ParseOrganizerFile(const QByteArray& bytes, int startupIndex, OrganizerCatalogue& catalogue);

// Reads folders.dat, marking the entry of "Startup File Index"; a missing file is first
// created with the "Sample Pool" folder and the three sample pools.
core::Status ReadOrganizerFile(OrganizerCatalogue& catalogue);

// The file's content for a catalogue, and the start-up settings it implies.
struct OrganizerImage {
  QByteArray Bytes;
  QString StartupFile;  // "" when no entry is marked
  int StartupIndex = 0;
};
OrganizerImage OrganizerFileImage(const OrganizerCatalogue& catalogue);

// Replaces folders.dat whole; only once it is in place do "Startup File" and "Startup
// File Index" follow it, so a failed write leaves file and settings as they were.
core::Status WriteOrganizerFile(const OrganizerCatalogue& catalogue);

// The pool's name for its entry: the file's Tourney_Name, trimmed, or "File Error" when the
// file is missing or no pool file (the file check has then said so).
QString OrganizerPoolName(const QString& fullPath);

// What the details panel shows of a pool file.
struct PoolDetails {
  QString Contact;  // "(None)" when blank
  QString Year;
  QString Date;  // "Sunday, March 10, 2013 at 1:05 PM"
  QString Size;  // "51000 bytes"
  QString Players;  // complete player records of a current ("18") file, else "N/A"
};
// Reads the details from the open pool file; modified is the file's date and time.
core::Status ReadPoolDetails(QIODevice& file, const QDateTime& modified, PoolDetails& details);
// The long date + " at " + "h:mm AM/PM".
QString PoolDetailDateText(const QDateTime& when);

}  // namespace poolops
