#pragma once
// Small text files of CR LF lines in Windows-1252 (the schedule and the custom web sites):
// read whole, written whole through a temporary file that replaces the old one.
#include <QByteArray>
#include <QFileDevice>
#include <QStringList>
#include <functional>

#include "core/status.h"

namespace core {

// Every line of the file, without its line end (CR LF, LF or a lone CR); a final line
// end does not start another line.
Status ReadAnsiLines(const QString& path, QStringList* lines);
QStringList SplitAnsiLines(const QByteArray& bytes);

// Replaces the file with what the writer puts out; a failure leaves the old file whole.
Status WriteFileSafely(const QString& path, const std::function<Status(QIODevice&)>& writer);

// Writes all the bytes, or says why not.
Status WriteAll(QIODevice& out, const QByteArray& bytes);

// The error number and text of a failed file operation.
Status FileErrorStatus(const QFileDevice& file);

}  // namespace core
