/*
 * Packs a list of files into a new zip archive through libzip. Adding an entry only registers its
 * source; the contents are read, compressed and written in zip_close, which is when the two
 * callbacks run. They share a small state record with the packing function: one notes how far the
 * work is, the other passes that to the caller and turns a refusal into a cancel. If any entry
 * cannot be added, the archive is discarded before anything is written.
 */
#include "platform/zipwriter.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

// Already compressed: deflating them again costs time and saves nothing.
bool StoredAsIs(const QString& name) {
  const QString suffix = QFileInfo(name).suffix().toLower();
  return suffix == QLatin1String("pdf") || suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
         suffix == QLatin1String("jpeg") || suffix == QLatin1String("gif") || suffix == QLatin1String("zip");
}

QString ErrorText(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

struct Watch {
  const ZipProgress* Progress = nullptr;
  double Done = 0;
  bool Cancelled = false;
};

void OnProgress(zip_t*, double done, void* state) { static_cast<Watch*>(state)->Done = done; }

int OnCancel(zip_t*, void* state) {
  auto* watch = static_cast<Watch*>(state);
  // A refusal sticks: the caller is not asked again, and each later call still cancels. An empty
  // progress function never cancels.
  if (!watch->Cancelled && *watch->Progress && !(*watch->Progress)(watch->Done)) watch->Cancelled = true;
  return watch->Cancelled ? 1 : 0;
}

}  // namespace

ZipOutcome ZipFiles(const QString& target, const QList<ZipFileEntry>& entries, const ZipProgress& progress) {
  ZipOutcome outcome;
  int code = 0;
  const QByteArray targetName = QFile::encodeName(target);
  zip_t* archive = zip_open(targetName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    outcome.Errors << target + QStringLiteral(": ") + ErrorText(&error);
    zip_error_fini(&error);
    outcome.Result = ZipResult::Failed;
    return outcome;
  }
  for (const ZipFileEntry& entry : entries) {
    zip_error_t error;
    zip_error_init(&error);
    const QByteArray path = QFile::encodeName(entry.Path);
    zip_source_t* source = zip_source_file_create(path.constData(), 0, -1, &error);
    const QByteArray name = entry.Name.toUtf8();
    zip_int64_t index = -1;
    if (source) {
      // On success the archive owns the source; on failure it is still ours and must be freed
      // below. A later entry of the same name replaces the earlier one.
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0) {
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)), zip_error_code_system(zip_get_error(archive)));
        zip_source_free(source);
      }
    }
    if (index < 0) {
      outcome.Errors << entry.Path + QStringLiteral(": ") + ErrorText(&error);
    } else if (StoredAsIs(entry.Name)) {
      zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    zip_error_fini(&error);
  }
  // Checked only after the loop, so the outcome lists every entry that failed.
  if (!outcome.Errors.isEmpty()) {
    zip_discard(archive);
    outcome.Result = ZipResult::Failed;
    return outcome;
  }
  // The callbacks keep a pointer to this local, so it must outlive zip_close.
  Watch watch{&progress};
  zip_register_progress_callback_with_state(archive, 0.01, &OnProgress, nullptr, &watch);
  zip_register_cancel_callback_with_state(archive, &OnCancel, nullptr, &watch);
  if (zip_close(archive) == 0) {
    if (progress) progress(1.0);
    return outcome;
  }
  zip_error_t* error = zip_get_error(archive);
  if (watch.Cancelled || zip_error_code_zip(error) == ZIP_ER_CANCELLED) {
    outcome.Result = ZipResult::Aborted;
  } else {
    outcome.Result = ZipResult::Failed;
    outcome.Errors << target + QStringLiteral(": ") + ErrorText(error);
  }
  // A failed zip_close leaves the archive open. The error belongs to the archive, so its text is
  // taken before this call.
  zip_discard(archive);
  return outcome;
}

}  // namespace platform
