#pragma once
// The report settings record of an older file raised to the current version, and the
// wizard's colour table that its colour steps read.
#include <QString>
#include <array>

#include "upgrade/state.h"

namespace upgrade {

// Gives every report member that the input's version did not use yet the value a file of
// that version starts with, block by block up to the current version. On an error it shows
// the error and sets ConversionFailed.
void ConvertReportRecord(State& s);

// Plugs ConvertReportRecord into the conversion driver. The program also installs the theme
// colour service (core::Services::ThemeColorValue) that the conversion reads.
void InstallReportConversion();

// The 20 colours as 10-character decimal texts, left-aligned; filled once at start-up.
using ThemeColorTable = std::array<QString, 20>;
const ThemeColorTable& themeColorTable();
void LoadThemeColorTable();

// The table entry of colour index 0..19; the default colour 19 is white for a background and
// black otherwise. Any other index gives an empty text.
QString ThemeColorTableEntry(int index, bool background);

}  // namespace upgrade
