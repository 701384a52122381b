#include "ui/reportsettings/reportfonts.h"

#include <algorithm>

namespace reportsettings {

const char* const kReportFontMembers[17] = {
    "TitleFontName",         "SubTitleFontName",      "AsOfTitleFontName",   "HeadingFontName",
    "DataFontName",          "FooterFontName",        "InstructionsFontName", "TieBreakFontName",
    "ScoringFontName",       "CommentsFontName",      "PlayerHeadingFontName", "PlayerDataFontName",
    "HyperlinkFontName",     "HoverlinkFontName",     "VisitedlinkFontName", "MenuHyperlinkFontName",
    "MenuHoverlinkFontName",
};

void ValidateReportFonts(pool::ReportRecord& rec, const std::function<bool(QString& name)>& isValidFont,
                         const QString& fallback) {
  for (const char* member : kReportFontMembers) {
    const QString field = QString::fromLatin1(member);
    QString name = rec.Text(field);
    // A member of blanks or NUL bytes (a record whose settings were never written) names no font.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isNull() || c.isSpace(); })) {
      name = fallback;
    } else {
      isValidFont(name);
    }
    // SetText pads to the member's width.
    rec.SetText(field, name);
  }
}

}  // namespace reportsettings
