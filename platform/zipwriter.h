#pragma once
// A zip file written from files on disk: each entry is read from its file while the zip is
// written, so a large set costs little memory. The writer may be cancelled between pieces.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct ZipFileEntry {
  QString Name;  // the name inside the zip
  QString Path;  // the file it is read from
};

enum class ZipResult { Done, Aborted, Failed };

struct ZipOutcome {
  ZipResult Result = ZipResult::Done;
  // What went wrong, one text per fault (a file that cannot be read names the file).
  QStringList Errors;
};

// Called now and then while the zip is written with the part done (0..1); false cancels.
using ZipProgress = std::function<bool(double done)>;

// Writes the entries to target (replaced only when the whole zip was written). A later
// entry of the same name replaces the earlier one. Pictures and PDF files are stored,
// everything else deflated.
ZipOutcome ZipFiles(const QString& target, const QList<ZipFileEntry>& entries, const ZipProgress& progress = {});

}  // namespace platform
