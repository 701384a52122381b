/*
 * Reads the saved look settings and pushes them onto a bracket display through BracketLookTarget.
 * Settings are read afresh in each procedure, so a changed preference shows only after the
 * procedure runs again. Font and background setters hand back a Status; the first failure ends the
 * work, leaves what was already applied in place and becomes one error message. The pointer
 * procedure stays silent instead. The overloads without a parameter fetch the main window's
 * display and pass it on.
 */
#include "core/bracketlook.h"

#include <QFileInfo>

#include "core/feedback.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/text.h"

namespace core {
namespace {

// Rounds 1 to 6 carry both label kinds; the champion's round has team labels only, so
// ApplyBracketFonts gives it a loop of its own.
constexpr int kLastRound = 6;
constexpr int kChampionRound = 7;

// The prefix is completed to four setting names: "Seed Font" reads "Seed Font Name", "Seed Font
// Size", "Seed Font Bold" and "Seed Font Italic". Only an exact "Y" turns a style on.
LabelFont FontSetting(const QString& prefix) {
  const Settings& s = AppSettings();
  LabelFont font;
  font.Name = TrimRight(s.Value(prefix + QStringLiteral(" Name")));
  font.Size = s.Number(prefix + QStringLiteral(" Size"));
  font.Bold = s.Value(prefix + QStringLiteral(" Bold")) == QLatin1String("Y");
  font.Italic = s.Value(prefix + QStringLiteral(" Italic")) == QLatin1String("Y");
  return font;
}

qint32 ColorSetting(const char* name) {
  return static_cast<qint32>(RoundHalfEven(AppSettings().Value(QString::fromLatin1(name)).trimmed().toDouble()));
}

void ReportFontError(const Status& status) {
  ShowError(QStringLiteral("Error trying to set the bracket font.  This is probably because you have selected a font "
                           "that does not exist on your computer.\n\n") +
            ErrorTail(status));
}

// The colors array is indexed by GridQuarter, so its order must be top-left, top-right,
// bottom-left, bottom-right. Each step runs only while the one before succeeded.
Status ColourQuarters(BracketLookTarget& display, const qint32 (&colors)[4]) {
  Status status = display.SetQuartersTransparent(false);
  if (status.ok()) status = display.RemoveBackgroundPicture();
  for (int quarter = GRID_TL; status.ok() && quarter <= GRID_BR; ++quarter) {
    status = display.SetQuarterColor(quarter, colors[quarter]);
  }
  return status;
}

Status SetBackground(BracketLookTarget& display) {
  const QString style = AppSettings().Value(QStringLiteral("Background Style"));
  if (style == QLatin1String("C")) {
    return ColourQuarters(display, {ColorSetting("Grid TL Color"), ColorSetting("Grid TR Color"),
                                    ColorSetting("Grid BL Color"), ColorSetting("Grid BR Color")});
  }
  if (style == QLatin1String("I")) {
    const QString image = AppSettings().Value(QStringLiteral("Background Image")).trimmed();
    if (!image.isEmpty() && QFileInfo(image).isFile()) {
      // Loading comes before the quarters turn transparent, so a picture that fails to load leaves
      // them as they were.
      const Status loaded = display.LoadBackgroundPicture(image);
      if (!loaded.ok()) return loaded;
    }
    return display.SetQuartersTransparent(true);
  }
  return ColourQuarters(display, {kGridDefaultOrange, kGridDefaultBlue, kGridDefaultBlue, kGridDefaultOrange});
}

}  // namespace

LabelFont BracketFontSetting() { return FontSetting(QStringLiteral("Bracket Font")); }
LabelFont SeedFontSetting() { return FontSetting(QStringLiteral("Seed Font")); }

void ApplyBracketFonts(BracketLookTarget& display) {
  const LabelFont team = BracketFontSetting();
  const LabelFont seed = SeedFontSetting();
  for (int round = 1; round <= kLastRound; ++round) {
    const int seeds = display.SeedLabelCount(round);
    for (int index = 0; index < display.TeamLabelCount(round); ++index) {
      Status status = display.SetTeamLabelFont(round, index, team);
      // Seed labels are reached through the team label of the same index: with 4 team and 2 seed
      // labels, indexes 0 and 1 set both fonts, 2 and 3 the team font only.
      if (status.ok() && index < seeds) status = display.SetSeedLabelFont(round, index, seed);
      if (!status.ok()) return ReportFontError(status);
    }
  }
  for (int index = 0; index < display.TeamLabelCount(kChampionRound); ++index) {
    const Status status = display.SetTeamLabelFont(kChampionRound, index, team);
    if (!status.ok()) return ReportFontError(status);
  }
}

void ApplyGridBackground(BracketLookTarget& display) {
  const Status status = SetBackground(display);
  if (!status.ok()) ShowError(QStringLiteral("Error trying to set grid background.\n\n") + ErrorTail(status));
}

void ApplyBracketPointer(BracketLookTarget& display) {
  const QString file = AppSettings().Value(QStringLiteral("Mouse Icon")).trimmed();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  // The file must be loaded before any label can be given the pointer.
  if (!display.LoadCustomPointer(file).ok()) return;
  for (int round = 1; round <= kChampionRound; ++round) {
    // A label that refuses the pointer keeps its own; the others still take it.
    for (int index = 0; index < display.TeamLabelCount(round); ++index) display.SetTeamLabelPointer(round, index);
  }
}

namespace {
// Null both when no BracketDisplay service is installed and when the service has no display to
// offer.
BracketLookTarget* MainBracket() {
  return services().BracketDisplay ? services().BracketDisplay() : nullptr;
}
}  // namespace

void ApplyBracketFonts() {
  if (BracketLookTarget* display = MainBracket()) ApplyBracketFonts(*display);
}

void ApplyGridBackground() {
  if (BracketLookTarget* display = MainBracket()) ApplyGridBackground(*display);
}

void ApplyBracketPointer() {
  if (BracketLookTarget* display = MainBracket()) ApplyBracketPointer(*display);
}

}  // namespace core
