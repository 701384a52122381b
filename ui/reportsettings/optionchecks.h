#pragma once
// The checks Report Options runs on the texts of the tab being left (or shown at Ok), free
// of the window: each gives the first refusal, naming its message and the box that takes
// the focus, or nothing when the tab passes. Also the round-width layout of a bracket size
// and the folder-text clean-up that the checks and the folder buttons share.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace reportsettings {

struct OptionRefusal {
  QString Message;
  QString Box;  // the control that gets the focus; "" for none
};

// "General": the line size, 0 to 100.
std::optional<OptionRefusal> CheckGeneralOptions(const QString& lineSize);
// "Body": the cell padding (0 up to but not including 10), then the cell spacing (0 to 100).
std::optional<OptionRefusal> CheckBodyOptions(const QString& cellPadding, const QString& cellSpacing);
// "Web": a Themed style (2) needs a sport theme (1..5), the template's own one unless the
// pool is a custom tournament.
std::optional<OptionRefusal> CheckThemeChoice(int webStyle, int theme, int templateTheme, int templateType);
// The text without its trailing separators ("\" and "/", blanks around them), the root "/"
// kept; a text that ends with no separator is returned as it stands.
QString WithoutTrailingSeparators(const QString& text);
// "Web Folders": each of the three folder texts must hold something; trailing separators
// are removed from each box checked before the first refusal.
std::optional<OptionRefusal> CheckDestinationFolders(QString& reportDir, QString& webReportDir,
                                                     QString& packageReportDir);
// "Paper/PDF": the 25 measure boxes in their order, each read through text(box name).
std::optional<OptionRefusal> CheckBracketGeometry(const std::function<QString(const QString& box)>& text,
                                                  const QString& regionWord);
// "Not Ready": a blank text is refused only when it is to be displayed.
std::optional<OptionRefusal> CheckNotReadyText(bool display, const QString& text);

// The first round a bracket of that many teams plays (64 -> 1 .. 2 -> 6); 0 for any other size.
int FirstRoundOfTeams(int numberOfTeams);

// The "Single" column's round-width boxes in order (TXT_Round1WidthS .. TXT_ChampionWidthS)
// and the "Dual" column's (TXT_Round1WidthD .. TXT_Round6WidthD).
const std::vector<QString>& SingleWidthBoxes();
const std::vector<QString>& DualWidthBoxes();
// The member box k (0-based) of a column shows for a bracket whose first round is `first`
// ("Round4WidthS", "ChampionWidthS"); "" when the box is not in use.
QString SingleWidthMember(int first, int box);
QString DualWidthMember(int first, int box);

}  // namespace reportsettings
