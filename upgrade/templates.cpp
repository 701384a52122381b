#include "upgrade/templates.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QSet>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "upgrade/convertfile.h"
#include "upgrade/messages.h"

namespace upgrade {
namespace {

constexpr qint32 kHidden = 2;
constexpr qint32 kSystem = 4;

using Request = TemplateRequest;

// The template files of a year among the folder's files: plain files (not hidden) whose name
// begins "bk" + year in any letter case, as the platform's directory search matched them.
QStringList TemplatesOf(const QDir& dir, const QStringList& files, const QString& year) {
  QStringList names;
  const QString prefix = QStringLiteral("bk") + year;
  for (const QString& name : files) {
    if (!name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    if (core::FileAttributes(dir.filePath(name)) & (kHidden | kSystem)) continue;
    names << name;
  }
  return names;
}

// The path a template of the old year is converted into.
QString ConvertedPath(const Request& r, const QString& input) {
  return QString(input).replace(QStringLiteral("/bk") + r.OldYear, QStringLiteral("/bk") + r.NewYear);
}

// The new year's files of an earlier run go first; a file the old year's pattern also
// matches is a template about to be converted and stays, and so does one a conversion is
// about to write: it is replaced only once its new content is whole. older: the old year's
// templates, which no deletion touches. The folder is listed once for both years, sorted,
// so a run is repeatable.
core::Status DeleteNewYearFiles(const Request& r, QStringList& older) {
  const QDir dir(r.Folder);
  if (!dir.exists()) return core::Status::Error(76, QStringLiteral("Path not found"));
  const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  const QStringList newer = TemplatesOf(dir, files, r.NewYear);
  older = TemplatesOf(dir, files, r.OldYear);
  QSet<QString> converted;
  for (const QString& name : older) converted.insert(ConvertedPath(r, r.Folder + u'/' + name));
  for (const QString& name : newer) {
    if (older.contains(name) || converted.contains(r.Folder + u'/' + name)) continue;
    QFile file(r.Folder + u'/' + name);
    if (!file.remove()) return core::FileErrorStatus(file);
  }
  return core::Status::Ok();
}

core::Status WriteMessageFile(const QString& path, const QString& newYear) {
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, TemplateMessageLine(newYear)); });
}

core::Status ConvertAll(const Request& r, const QStringList& names, State& s) {
  QStringList inputs;
  for (const QString& name : names) inputs << r.Folder + u'/' + name;
  for (const QString& input : inputs) {
    ++s.TemplatesTried;
    s.InputPath = input;
    s.OutputPath = ConvertedPath(r, input);
    ConvertFile(s, true, core::DateTimeText(QFileInfo(input).lastModified()));
    if (s.ConversionFailed) s.TemplatesFailed << core::FileNameOf(input);
    // A message never takes the place of a converted template or one still to convert, and
    // a template whose name gives no new name (refused as its own output) gets none.
    const QString message = QString(s.OutputPath).replace(r.OldYear, r.NewYear);
    if (s.OutputPath == input || message == s.OutputPath || inputs.contains(message)) continue;
    if (core::Status st = WriteMessageFile(message, r.NewYear); !st.ok()) return st;
  }
  return core::Status::Ok();
}

}  // namespace

QByteArray TemplateMessageLine(const QString& newYear) {
  return core::ToAnsi(QStringLiteral("<MESSAGE>The ") + newYear +
                      QStringLiteral(" template is not yet available.  Please try again later.<END>\r\n"));
}

std::optional<TemplateRequest> ReadTemplateRequest(const QString& request, core::Status* error) {
  const QStringList fields = core::TrimRight(request).split(u';');
  if (fields.size() < 4) {
    *error = core::Status::Error(9, QStringLiteral("Subscript out of range"));
    return std::nullopt;
  }
  const TemplateRequest r{fields[1], fields[2].trimmed(), fields[3].trimmed()};
  const auto isYear = [](const QString& year) {
    return !year.isEmpty() && std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  };
  if (r.Folder.trimmed().isEmpty() || !isYear(r.OldYear) || !isYear(r.NewYear)) {
    *error = core::Status::Error(5, QStringLiteral("Invalid procedure call or argument"));
    return std::nullopt;
  }
  return r;
}

void ConvertTemplates(const QString& request, State& s) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  s.ConvertPlayers = s.ConvertPicks = s.ResetTournament = false;
  s.UseNewTourneyInfo = s.UseNewContactInfo = false;
  s.TemplatesTried = 0;
  s.TemplatesFailed.clear();
  core::Status status = core::Status::Ok();
  if (const std::optional<TemplateRequest> read = ReadTemplateRequest(request, &status)) {
    const Request& r = *read;
    QStringList older;
    status = DeleteNewYearFiles(r, older);
    if (status.ok()) status = ConvertAll(r, older, s);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!status.ok()) {
    s.ConversionFailed = true;
    ShowUpgradeError(QStringLiteral("An error occurred tryuig to convert the template files.\n\n") +
                     core::ErrorTail(status));
    return;
  }
  // The count is of the templates converted: one whose conversion failed said why as it
  // failed, and is named here again.
  const QString converted = QStringLiteral("Converted ") +
                            QString::number(s.TemplatesTried - s.TemplatesFailed.size()) +
                            QStringLiteral(" template files.");
  if (s.TemplatesFailed.isEmpty()) {
    ShowUpgradeMessage(converted);
    return;
  }
  ShowUpgradeError(converted + QStringLiteral("\n\n") +
                   (s.TemplatesFailed.size() == 1 ? QStringLiteral("This template file was not converted:")
                                                  : QStringLiteral("These %1 template files were not converted:")
                                                        .arg(s.TemplatesFailed.size())) +
                   QStringLiteral("\n\n") + s.TemplatesFailed.join(u'\n'));
}

}  // namespace upgrade
