// The upgrade wizard's command line for the template batch ("TEMPLATES;folder;old year;new
// year"): read, and when its folder is a relative one, run over that folder inside a
// private one of the target's (an absolute folder is only read, never run over). Beside the
// folder's templates lie an earlier run's file, files of other kinds and a folder next to
// it. The batch changes only the folder's new year's files and the message files of its
// old templates, and an old template stays byte for byte.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <algorithm>

#include "core/codec.h"
#include "fuzz/fuzzing.h"
#include "fuzz/templateinput.h"
#include "upgrade/templates.h"

namespace {

QMap<QString, QByteArray> Files(const QString& root) {
  QMap<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QFileInfo(path).absoluteFilePath(), fuzzing::FileBytes(path));
  }
  return files;
}

bool IsYearFile(const QString& path, const QString& year) {
  return QFileInfo(path).fileName().startsWith(QStringLiteral("bk") + year, Qt::CaseInsensitive);
}

}  // namespace

const fuzzing::Reader kRead("upgrade::ReadTemplateRequest");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input scope(fuzzing::ResetUpgrade);
  fuzzing::StartTemplateBatch();
  const QString line = core::FromAnsi(fuzzing::Bytes(data, size));
  core::Status error = core::Status::Ok();
  kRead.Reached();
  const std::optional<upgrade::TemplateRequest> read = upgrade::ReadTemplateRequest(line, &error);
  fuzzing::Expect(read.has_value() == error.ok(), "a request neither read nor refused");
  if (!read) return 0;
  fuzzing::Expect(!read->Folder.trimmed().isEmpty(), "a request without a folder was read");
  for (const QString& year : {read->OldYear, read->NewYear}) {
    const bool digits = std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    fuzzing::Expect(!year.isEmpty() && digits, "a year that is no number was read");
  }
  if (QDir::isAbsolutePath(read->Folder) || read->Folder.startsWith(u'~')) return 0;
  const QString root = fuzzing::Root() + QStringLiteral("/batch");
  // A folder that climbs out of the private one is only read.
  const QString target = QDir::cleanPath(root + QStringLiteral("/templates/") + read->Folder);
  if (!target.startsWith(root + u'/') && target != root) return 0;

  QDir(root).removeRecursively();
  const QString folder = root + QStringLiteral("/templates");
  fuzzing::PutFile(folder + QStringLiteral("/bk2012a.bkb"), "an old template that is no pool file");
  fuzzing::PutFile(folder + QStringLiteral("/bk2013a.bkb"), "an earlier run's");
  fuzzing::PutFile(folder + QStringLiteral("/bkhelp.txt"), "kept");
  fuzzing::PutFile(folder + QStringLiteral("/notes.txt"), "kept");
  fuzzing::PutFile(root + QStringLiteral("/next/bk2013b.bkb"), "next door");
  fuzzing::PutFile(root + QStringLiteral("/bk2013c.bkb"), "above");
  const QMap<QString, QByteArray> before = Files(root);

  // The line's folder taken inside the private one: the rest of the line as it came.
  QStringList fields = line.split(u';');
  fields[1] = root + QStringLiteral("/templates/") + fields[1];
  upgrade::ConvertTemplates(fields.join(u';'), upgrade::state());

  // Where the batch may write besides the folder's new year's files: each old template's
  // message file, its converted name with the year replaced throughout (a folder named by
  // the year becomes the new year's).
  QStringList messages;
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    if (QDir::cleanPath(QFileInfo(it.key()).absolutePath()) != target || !IsYearFile(it.key(), read->OldYear)) continue;
    const QString input = fields[1] + u'/' + QFileInfo(it.key()).fileName();
    const QString output = QString(input).replace(QStringLiteral("/bk") + read->OldYear, QStringLiteral("/bk") + read->NewYear);
    messages << QDir::cleanPath(QString(output).replace(read->OldYear, read->NewYear));
  }
  const QMap<QString, QByteArray> after = Files(root);
  QStringList paths = before.keys() + after.keys();
  paths.removeDuplicates();
  for (const QString& path : paths) {
    const bool same = before.contains(path) == after.contains(path) && before.value(path) == after.value(path);
    if (same) continue;
    const bool inFolder = QDir::cleanPath(QFileInfo(path).absolutePath()) == target;
    fuzzing::Expect(!(inFolder && before.contains(path) && IsYearFile(path, read->OldYear)), "the batch changed an old template");
    fuzzing::Expect((inFolder && IsYearFile(path, read->NewYear)) || messages.contains(QDir::cleanPath(path)),
                    "the batch changed a file that is neither the new year's nor a message");
  }
  return 0;
}
