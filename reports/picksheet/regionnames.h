#pragma once
// The region names down a narrow bracket column, one letter per line, all four centred in
// the height of the longest name.
#include <QString>

namespace reports {

// The length of the longest trimmed region name of the four; 0 when all are blank.
int MaxRegionNameLength();
// The name as stored, after half the missing length in blanks (halves to even), cut to the
// longest name's length. The web entry page passes these as hidden fields.
QString CenterRegionName(const QString& name);
// Writes the centred name into the open table cell, upper case, one "<br>" line per letter.
void WriteVerticalRegionName(const QString& name);

}  // namespace reports
