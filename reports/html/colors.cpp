/*
 * Turns stored colour choices into HTML colour text or numeric paper colours. A choice is an index
 * into the colour tables or the custom marker, for which the caller's own value is used; a test of
 * -1 lets white be replaced by the theme's custom colour, or by black without a theme.
 */
#include "reports/html/colors.h"

#include "core/color.h"
#include "pool/colortables.h"

namespace reports {
namespace {

constexpr int kWhite = 15;
constexpr int kBlack = 1;
constexpr int kSilver = 13;

// Red sits in the lowest byte: Rgb(17, 32, 69) is 17 + 8192 + 4521984 = 4530193.
constexpr qint32 Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

bool InTable(int choice) { return choice >= 0 && choice < pool::kColorCustom; }

qint32 ThemeColor(const pool::State& pool) { return pool.Report.Int(u"ThemeColor"); }

}  // namespace

QString HtmlColorValue(const pool::State& pool, int choice, qint32 custom, int test) {
  // White is replaced only for WebStyle 0 on a white or default background; PaperColorValue has
  // neither condition.
  if (test == -1 && choice == kWhite && pool.Report.Int(u"WebStyle") == 0) {
    const int background = pool.Report.Int(u"BodyBackgroundColor");
    if (background == kWhite || background == pool::kColorDefault) {
      return ThemeColor(pool) != 0 ? core::ColorToHtml(pool.Report.Int(u"ThemeColorCustom"))
                                   : pool::colorTables().HtmlColorTable[kBlack];
    }
  }
  if (choice == pool::kColorCustom) return core::ColorToHtml(custom);
  // A choice outside the table gives an empty text instead of an index out of range.
  return InTable(choice) ? pool::colorTables().HtmlColorTable[static_cast<size_t>(choice)] : QString();
}

QString HtmlColorValue(int choice, qint32 custom, int test) { return HtmlColorValue(pool::state(), choice, custom, test); }

qint32 PaperColorValue(const pool::State& pool, int choice, qint32 custom, int test) {
  if (test == -1 && choice == kWhite) {
    return ThemeColor(pool) != 0 ? pool.Report.Int(u"ThemeColorCustom") : pool::PaperColorOfIndex(kBlack);
  }
  if (choice == pool::kColorCustom) return custom;
  return pool::PaperColorOfIndex(choice);
}

qint32 PaperColorValue(int choice, qint32 custom, int test) {
  return PaperColorValue(pool::state(), choice, custom, test);
}

qint32 ThemeColorValue(int theme, qint32 current, int webStyle, const QString& useBackgroundImage) {
  // Tested first, so the flag wins over the theme, even over 6, which keeps the current colour.
  if (useBackgroundImage == QLatin1String("Y")) return pool::PaperColorOfIndex(kBlack);
  if (theme == 0) return pool::PaperColorOfIndex(kSilver);
  if (theme == 6) return current;
  static constexpr qint32 kPlain[] = {Rgb(17, 32, 69), Rgb(202, 101, 0), Rgb(128, 64, 0), Rgb(39, 66, 0),
                                      Rgb(0, 100, 192)};
  static constexpr qint32 kThemed[] = {Rgb(1, 95, 146), Rgb(249, 116, 5), Rgb(96, 47, 6), Rgb(138, 202, 46),
                                       Rgb(2, 175, 254)};
  // Keeps theme - 1 within the five entries: theme 2 gives Rgb(249, 116, 5) for webStyle 2 and
  // Rgb(202, 101, 0) otherwise.
  if (theme < 1 || theme > 5) return 0;
  return (webStyle == 2 ? kThemed : kPlain)[theme - 1];
}

}  // namespace reports
