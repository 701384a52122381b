/*
 * Keeps a catalogue of folders and the pool files listed under them as a text file, and reads a
 * few facts about a pool straight from its file. ReadOrganizerFile loads the text through
 * ParseOrganizerFile, and WriteOrganizerFile turns the catalogue back into text through
 * OrganizerFileImage. The startup pool is not marked in the text: the settings hold its line
 * number, so the parser and the image must count lines in the same way.
 */
#include "poolops/organizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include "core/codec.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/status.h"
#include "pool/fieldtable.h"
#include "poolops/pairingsources.h"
#include "pool/poolfile.h"

namespace poolops {
namespace {

constexpr int kErrPermissionDenied = 70;
// The errors of the tree the lines are put into: a pool line with no folder above it has
// no parent, and a path already taken is a key that is not unique.
constexpr int kErrNoFolder = 35601;
constexpr int kErrDuplicateKey = 35602;

// The parser reads no more than this many characters of a folder name or path; what follows on the
// line is dropped.
constexpr int kNameWidth = 50;
constexpr int kPathWidth = 255;

const QString kStartupFile = QStringLiteral("Startup File");
const QString kStartupIndex = QStringLiteral("Startup File Index");

// The setup-record members the organizer reads straight from a pool file.
struct Member {
  qint64 Offset;  // from the file's start
  int Length;
};
Member SetupMember(const char* name) {
  const pool::Field& f = pool::SetupLayout().Get(name);
  // Field positions count from 1 and file offsets from 0, so a field at byte 1 is read from offset
  // 0.
  return {f.Byte - 1, f.Length};
}
QString TextAt(const QByteArray& head, const Member& m) {
  return core::FromAnsi(head.mid(m.Offset, m.Length));
}

core::Status ReadError(const QFile& file) {
  const int number = file.error() == QFileDevice::PermissionsError ? kErrPermissionDenied : core::kErrDeviceIo;
  return core::Status::Error(number, file.errorString());
}

core::Status WriteWhole(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  core::SafeFile out(path);
  if (core::Status s = out.Open(); !s.ok()) return s;
  if (core::Status s = core::WriteAll(out.device(), bytes); !s.ok()) return s;
  return out.Commit();
}

QByteArray SampleBytes() {
  const QString samples = core::AppFolderPath(core::FOLDER_SAMPLES);
  QString text = QStringLiteral("HXSample Pool\r\n");
  // Nothing is put between folder and name, so the folder path has to end in its own separator.
  for (const char* name : kOrganizerSamples) text += QStringLiteral("D") + samples + QLatin1String(name) + QStringLiteral("\r\n");
  return core::ToAnsi(text);
}

}  // namespace

QString OrganizerFullPath(const QString& path) {
  // A leading slash or a colon as second character (a drive letter) marks a full path, which goes
  // back unchanged. Anything else is taken as lying below the shared folder.
  const bool absolute = path.startsWith(QLatin1Char('/')) || path.mid(1, 1) == QLatin1String(":");
  if (absolute) return path;
  QString relative = path.trimmed();
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return core::AppFolderPath(core::FOLDER_SHARED) + relative;
}

// The catalogue is emptied first and filled line by line, so after an error it holds the lines
// before the bad one. Only H and D lines are counted; blank lines and other kinds are passed over
// without a number. For a folder line, two pool lines and a startupIndex of 3, the second pool is
// the startup one.
core::Status ParseOrganizerFile(const QByteArray& bytes, int startupIndex, OrganizerCatalogue& catalogue) {
  catalogue = OrganizerCatalogue{};
  QSet<QString> keys;
  for (QByteArray raw : bytes.split('\n')) {
    // Splitting at LF leaves the CR of a CR LF ending on the line, and lines ending in LF alone
    // are read as well.
    if (raw.endsWith('\r')) raw.chop(1);
    const QString line = core::FromAnsi(raw);
    if (line.trimmed().isEmpty()) continue;
    const QChar kind = line.at(0);
    if (kind == QLatin1Char('H')) {
      ++catalogue.LineCount;
      OrganizerFolder folder;
      // Any mark other than X reads as a closed folder.
      folder.Expanded = line.mid(1, 1) == QLatin1String("X");
      folder.Name = line.mid(2, kNameWidth).trimmed();
      catalogue.Folders.push_back(folder);
    } else if (kind == QLatin1Char('D')) {
      const int number = catalogue.LineCount + 1;
      if (catalogue.Folders.empty()) {
        return core::Status::Error(kErrNoFolder,
                                   QStringLiteral("Pool line %1 comes before the first folder line").arg(number));
      }
      const QString path = line.mid(1, kPathWidth).trimmed();
      // A path may stand only once in the whole catalogue, not just once in a folder. The
      // comparison is exact, so two spellings that differ in case are two keys.
      if (keys.contains(path)) {
        return core::Status::Error(kErrDuplicateKey,
                                   QStringLiteral("Key is not unique in collection (%1, line %2)").arg(path).arg(number));
      }
      keys.insert(path);
      catalogue.LineCount = number;
      // Line numbers start at 1, so a startupIndex of 0 marks no entry.
      catalogue.Folders.back().Entries.push_back({path, number == startupIndex});
    }
  }
  return core::Status::Ok();
}

core::Status ReadOrganizerFile(OrganizerCatalogue& catalogue) {
  catalogue = OrganizerCatalogue{};
  const QString path = core::AppFilePath(core::FILE_POOL_ORGANIZER);
  if (!QFileInfo::exists(path)) {
    // A missing file is first written with the samples and then read back like any other, so both
    // cases share one path through the parser.
    if (core::Status s = WriteWhole(path, SampleBytes()); !s.ok()) return s;
  }
  core::Status status;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    status = ReadError(file);
  } else {
    const QByteArray bytes = file.readAll();
    // readAll returns only bytes, and a failed read can look like a short or empty file; the
    // file's error state tells them apart before anything is parsed.
    status = file.error() != QFileDevice::NoError
                 ? ReadError(file)
                 : ParseOrganizerFile(bytes, core::AppSettings().Number(kStartupIndex), catalogue);
  }
  // A catalogue read only in part is not written over unseen (see core/safefile.h).
  if (status.ok()) {
    core::MarkFileRead(path);
  } else {
    core::MarkUnreadFile(path, QStringLiteral("The organizer file (") + kOrganizerFileName +
                                   QStringLiteral(") could not be read.\n\n") + core::ErrorTail(status));
  }
  return status;
}

OrganizerImage OrganizerFileImage(const OrganizerCatalogue& catalogue) {
  OrganizerImage image;
  QString text;
  // Counts folder and pool lines together from 1, as ParseOrganizerFile does; a line written
  // without being counted would shift the startup pool at the next read.
  int counter = 0;
  for (const OrganizerFolder& folder : catalogue.Folders) {
    ++counter;
    // The line begins with H, so trimming takes only trailing spaces; an open folder without a
    // name becomes "HX".
    text += (QStringLiteral("H") + (folder.Expanded ? QLatin1Char('X') : QLatin1Char('C')) + folder.Name).trimmed() +
            QStringLiteral("\r\n");
    for (const OrganizerEntry& entry : folder.Entries) {
      ++counter;
      const QString key = entry.Key.trimmed();
      if (entry.Startup) {
        image.StartupFile = key;
        // Should several entries be marked, the last one is kept.
        image.StartupIndex = counter;
      }
      text += QStringLiteral("D") + key + QStringLiteral("\r\n");
    }
  }
  image.Bytes = core::ToAnsi(text);
  return image;
}

core::Status WriteOrganizerFile(const OrganizerCatalogue& catalogue) {
  const OrganizerImage image = OrganizerFileImage(catalogue);
  // The settings change only once the file is written, so after a failed write the old index still
  // goes with the old file.
  if (core::Status s = WriteWhole(core::AppFilePath(core::FILE_POOL_ORGANIZER), image.Bytes); !s.ok()) return s;
  core::AppSettings().SetValue(kStartupFile, image.StartupFile);
  core::AppSettings().SetValue(kStartupIndex, QString::number(image.StartupIndex));
  return core::Status::Ok();
}

QString OrganizerPoolName(const QString& fullPath) {
  // The path is handed over in shared state, not as an argument: the format check and
  // OtherPoolFile work on the pool set here, so this replaces whatever other pool was set before.
  pairingsSources().OtherPoolPath = fullPath;
  CheckPoolFileFormat();
  if (core::state().StepFailed == QLatin1String("Y")) return QStringLiteral("File Error");
  QString name;
  if (QIODevice* file = OtherPoolFile()) {
    const Member m = SetupMember("Tourney_Name");
    // With no open file or a failed seek the name stays empty, which differs from the "File Error"
    // of a failed check.
    if (file->seek(m.Offset)) name = core::FromAnsi(file->read(m.Length)).trimmed();
  }
  CloseOtherPoolFile();
  return name;
}

core::Status ReadPoolDetails(QIODevice& file, const QDateTime& modified, PoolDetails& details) {
  details = PoolDetails{};
  const Member contact = SetupMember("Contact_Name");
  const Member year = SetupMember("Year_Of_Tourney");
  const Member version = SetupMember("Version_Number");
  // One read from the start covers all three fields, up to the end of the furthest. With ends at
  // 40, 60 and 52 it reads 60 bytes.
  const qint64 headSize = std::max({contact.Offset + contact.Length, year.Offset + year.Length,
                                    version.Offset + version.Length});
  if (!file.seek(0)) return core::Status::Error(core::kErrDeviceIo, file.errorString());
  const QByteArray head = file.read(headSize);
  // A short read is an error only when the file is long enough to have given more. A file that is
  // really shorter goes on, and fields past its end come out empty.
  if (head.size() < headSize && file.size() >= headSize) return core::Status::Error(core::kErrDeviceIo, file.errorString());
  const qint64 length = file.size();

  details.Contact = TextAt(head, contact).trimmed();
  if (details.Contact.isEmpty()) details.Contact = QStringLiteral("(None)");
  details.Year = TextAt(head, year);
  details.Date = PoolDetailDateText(modified);
  details.Size = QString::number(length) + QStringLiteral(" bytes");
  // The player count is worked out from the file's length, which is done only for a file of the
  // current data version; for others it is not given.
  details.Players = TextAt(head, version).trimmed() == pool::kDataFileVersion
                        ? QString::number(pool::PlayersInFileSize(length))
                        : QStringLiteral("N/A");
  return core::Status::Ok();
}

QString PoolDetailDateText(const QDateTime& when) {
  // The C locale keeps day and month names English whatever the system's language. With AP in the
  // format the hour runs to 12, so 14:07 shows as 2:07 PM.
  const QLocale c = QLocale::c();
  return c.toString(when.date(), QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral(" at ") +
         c.toString(when.time(), QStringLiteral("h:mm AP"));
}

}  // namespace poolops
