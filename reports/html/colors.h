#pragma once
// Colour choices of the report settings turned into colours: a choice 0..18 names a colour
// of the tables, 19 is Default, 20 is Custom (the RGB value of the companion member).
// Pages take the HTML table, paper the paper table; the two differ for a few colours.
#include <QString>

#include "pool/state.h"

namespace reports {

// test -1 asks the white-title test: a White (15) title on a White or Default page
// background in the Basic web style is drawn in the theme colour (black without a theme).
QString HtmlColorValue(const pool::State& pool, int choice, qint32 custom, int test = 0);
QString HtmlColorValue(int choice, qint32 custom, int test = 0);
// The same on paper: a White title is drawn in the theme colour whatever the background.
qint32 PaperColorValue(const pool::State& pool, int choice, qint32 custom, int test = 0);
qint32 PaperColorValue(int choice, qint32 custom, int test = 0);
// A web theme's colour (themes 0 None .. 5 Hockey, 6 Custom with `current`), for the
// Basic and Enhanced styles or (webStyle 2) the Themed style; black with a background image.
qint32 ThemeColorValue(int theme, qint32 current, int webStyle, const QString& useBackgroundImage);

}  // namespace reports
