#pragma once
// Text helpers shared by every library.
#include <QString>

namespace core {

// The text without its trailing blanks (fixed-width fields are blank-padded).
QString TrimRight(const QString& text);

}  // namespace core
