/*
 * Keeps one constant table of colour names with their page and paper values, and copies the values
 * into a shared, changeable pair of tables that the paper lookup reads. The pair is filled on
 * first use; InitColorTables fills it again and writes over any change made since. The list of
 * choice names is built straight from the constants and adds Custom, which has no row.
 */
#include "pool/colortables.h"

namespace pool {
namespace {

// The paper values of Burgundy, Maroon, Purple and the two tans are not the colours of
// their page texts; both columns keep the values pools have always been printed with.
constexpr struct {
  const char* Name;
  const char* Html;
  // Red + 256 green + 65,536 blue in decimal: Aqua's 0, 255, 255 give 65,280 + 16,711,680 =
  // 16776960.
  const char* Paper;
} kColors[] = {
    {"Aqua", "#00FFFF", "16776960"},    {"Black", "#000000", "0"},
    {"Blue", "#0000FF", "16711680"},    {"Burgundy", "#660033", "4210816"},
    {"Fuschia", "#FF00FF", "16711935"}, {"Green", "#008000", "32768"},
    {"Grey", "#808080", "8421504"},     {"Lime", "#00FF00", "65280"},
    {"Maroon", "#800000", "64"},        {"Navy", "#000080", "8388608"},
    {"Olive", "#808000", "32896"},      {"Purple", "#800080", "4194368"},
    {"Red", "#FF0000", "255"},          {"Silver", "#C0C0C0", "12632256"},
    {"Teal", "#008080", "8421376"},     {"White", "#FFFFFF", "16777215"},
    {"Yellow", "#FFFF00", "65535"},     {"Dark Tan", "#F6E6AC", "8438015"},
    {"Light Tan", "#F2F2DB", "12640511"}, {"Default", "", "0"},
};

void Fill(ColorTables& t) {
  for (size_t i = 0; i < t.HtmlColorTable.size(); ++i) {
    t.HtmlColorTable[i] = QString::fromLatin1(kColors[i].Html);
    t.PaperColorTable[i] = QString::fromLatin1(kColors[i].Paper);
  }
}

}  // namespace

ColorTables& colorTables() {
  static ColorTables tables = [] {
    ColorTables t;
    Fill(t);
    return t;
  }();
  return tables;
}

void InitColorTables() { Fill(colorTables()); }

const std::array<QString, 21>& ColorChoiceNames() {
  static const std::array<QString, 21> names = [] {
    std::array<QString, 21> n;
    for (size_t i = 0; i < 20; ++i) n[i] = QString::fromLatin1(kColors[i].Name);
    n[20] = QStringLiteral("Custom");
    return n;
  }();
  return names;
}

qint32 PaperColorOfIndex(int n) {
  // Custom (20) ends here too and gives 0, the same value as Default and Black.
  if (n < 0 || n >= 20) return 0;
  return colorTables().PaperColorTable[static_cast<size_t>(n)].toInt();
}

}  // namespace pool
