#pragma once
// The report colour tables. A colour setting stores a choice 0..20: 0..18 named colours,
// 19 Default, 20 Custom (the RGB value then sits in the member named after the setting
// with "Custom" appended). Colour values are Windows RGB integers: red + 256 green +
// 65,536 blue.
#include <QString>
#include <array>

namespace pool {

inline constexpr int kColorDefault = 19;
inline constexpr int kColorCustom = 20;

struct ColorTables {
  std::array<QString, 20> HtmlColorTable;   // "#RRGGBB"; entry 19 (Default) blank
  std::array<QString, 20> PaperColorTable;  // decimal RGB value; entry 19 (Default) "0"
};

// The tables, filled with their values on first use.
ColorTables& colorTables();
// Fills both tables; run once at start-up.
void InitColorTables();

// The names of choices 0..20 as the settings lists show them.
const std::array<QString, 21>& ColorChoiceNames();

// Entry n (0..19) of the paper table as a colour value; 0 for any other n.
qint32 PaperColorOfIndex(int n);

}  // namespace pool
