#pragma once
// The check of the report record's font names after a pool is read.
#include <QString>
#include <functional>

#include "pool/records.h"

namespace reportsettings {

// The 17 font-name members, in the order they are checked.
extern const char* const kReportFontMembers[17];

// Passes each font-name member (right-trimmed) through the check, which keeps a name it
// accepts and replaces one it refuses, and stores the result back blank-padded. A member of
// blanks or NUL bytes takes the fallback font without asking the check: a pool made where a
// preferred font is missing holds blanks, one whose settings were never written NUL bytes,
// and naming an empty font would help no one.
void ValidateReportFonts(pool::ReportRecord& rec, const std::function<bool(QString& name)>& isValidFont,
                         const QString& fallback);

}  // namespace reportsettings
