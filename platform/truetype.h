#pragma once
// The smallest TrueType program that still draws a set of glyphs, for embedding in a PDF:
// the glyphs keep their numbers (so a text's glyph numbers need no mapping), the outlines
// of every other glyph are left out, and only the tables a PDF reader uses are kept.
#include <QByteArray>
#include <QHash>
#include <functional>
#include <vector>

namespace platform {

// A font's table by its four-letter tag ("glyf"); empty when the font has none.
using FontTableSource = std::function<QByteArray(const char* tag)>;

// The tables of an sfnt file (TrueType or OpenType) by tag; empty when the directory is
// malformed.
QHash<QByteArray, QByteArray> SfntTables(const QByteArray& file);

// The font program holding the outlines of `glyphs` (glyph 0 and the parts of composite
// glyphs are added); empty when the font has no TrueType outlines or its tables are
// malformed.
QByteArray TrueTypeSubset(const FontTableSource& table, const std::vector<quint16>& glyphs);

}  // namespace platform
