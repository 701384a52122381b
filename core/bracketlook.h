#pragma once
// The appearance preferences of the bracket display carried onto its controls: the fonts
// of the team and seed labels, the background (the default colours, custom colours or a
// picture) and a custom pointer over the team labels. The display itself belongs to the
// main window; it offers its controls through BracketLookTarget.
#include <QString>

#include "core/status.h"

namespace core {

struct LabelFont {
  QString Name;
  int Size = 8;
  bool Bold = false;
  bool Italic = false;
};

enum GridQuarter : int { GRID_TL = 0, GRID_TR = 1, GRID_BL = 2, GRID_BR = 3 };

// The default quarters: diagonally opposite regions share a colour.
inline constexpr qint32 kGridDefaultOrange = 6930940;  // top-left and bottom-right
inline constexpr qint32 kGridDefaultBlue = 13801824;   // top-right and bottom-left

// The bracket display's controls as the three procedures below use them. Team labels run
// over rounds 1..7 (7 the champion), seed labels over rounds 1..6; indexes from 0.
class BracketLookTarget {
 public:
  virtual ~BracketLookTarget() = default;
  virtual int TeamLabelCount(int round) const = 0;
  virtual int SeedLabelCount(int round) const = 0;
  virtual Status SetTeamLabelFont(int round, int index, const LabelFont& font) = 0;
  virtual Status SetSeedLabelFont(int round, int index, const LabelFont& font) = 0;
  // Opaque quarters hide the container's picture; transparent ones let it show through.
  virtual Status SetQuartersTransparent(bool transparent) = 0;
  // A Windows colour number (red in the lowest byte).
  virtual Status SetQuarterColor(int quarter, qint32 color) = 0;
  virtual Status RemoveBackgroundPicture() = 0;
  virtual Status LoadBackgroundPicture(const QString& path) = 0;
  // Loads the pointer file once; SetTeamLabelPointer then gives it to one team label.
  virtual Status LoadCustomPointer(const QString& path) = 0;
  virtual Status SetTeamLabelPointer(int round, int index) = 0;
};

// The fonts of the settings: "Bracket Font ..." and "Seed Font ..." (name right-trimmed,
// "Y" turns bold or italic on).
LabelFont BracketFontSetting();
LabelFont SeedFontSetting();

// Every team label takes the bracket font and every seed label the seed font, round by
// round; the first failure stops there and is reported.
void ApplyBracketFonts(BracketLookTarget& display);
// "Background Style" "C": each quarter its own colour setting; "I": the picture of
// "Background Image" (when the file exists) behind transparent quarters; anything else:
// the default colours, whatever the colour settings hold.
void ApplyGridBackground(BracketLookTarget& display);
// Every team label gets the "Mouse Icon" pointer file; a blank, missing or unreadable
// file changes nothing and shows nothing.
void ApplyBracketPointer(BracketLookTarget& display);

// The same on the main window's bracket display (the BracketDisplay service); nothing
// happens while there is none.
void ApplyBracketFonts();
void ApplyGridBackground();
void ApplyBracketPointer();

}  // namespace core
