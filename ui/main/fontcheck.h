#pragma once
// The main window's font rule, free of the window so that reading a pool can run it too.
#include <QString>

namespace ui_main {

// True when the font is the fallback font or installed (a family of the same metrics
// counts). Otherwise the name becomes the fallback font and, with announce, the manager is
// told once a run per missing family; false.
bool IsValidFont(QString& FontName, bool announce = true);

// The fonts the main window chooses as it loads: the preferred faces found, and the report
// font setting, when empty, the first of them.
void ChooseProgramFonts();

// Makes reading a pool check its report fonts with that rule, naming every missing font
// once, all in one notice.
void InstallReportFontCheck();

}  // namespace ui_main
