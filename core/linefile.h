#pragma once
// Small text files of CR LF lines in Windows-1252 (the schedule and the custom web sites):
// read whole, written whole through a SafeFile (WriteFileSafely).
#include <QByteArray>
#include <QStringList>

#include "core/safefile.h"
#include "core/status.h"

namespace core {

// Every line of the file, without its line end (CR LF, LF or a lone CR); a final line
// end does not start another line.
Status ReadAnsiLines(const QString& path, QStringList* lines);
QStringList SplitAnsiLines(const QByteArray& bytes);

}  // namespace core
