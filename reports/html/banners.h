#pragma once
// The look of a styled page: the Enhanced and Themed banners at the top of a page, the
// title bars and spacer tables around titles, the theme's image names and widths, and the
// copy of every image a page set names into the folder of its pages (pages name their
// images by bare file name).
#include <QString>

namespace reports {

// The one line under the tournament name: blank, the scenario of a Tournament Scenarios
// page ("If W beats L"), "As of" a date and the tournament's status, or the entry deadline.
struct HeadingLine {
  enum Kind { Blank, Scenario, AsOf, Deadline };
  Kind LineKind = Blank;
  QString First;   // W, the date D, or the deadline date E
  QString Second;  // L, the status S (it begins with a blank), or the deadline time M
};

// "<TABLE ...><IMG height=2 src=\"spacer.gif\" width=10>...</TABLE>".
QString SpacerTableHtml();
// A title bar around text (written as given, right-trimmed): the image-framed bar when the
// pool has no theme colour or imageBar is set, otherwise the class-styled bar.
QString TitleTableHtml(const QString& text, const QString& className, bool imageBar, int widthPercent,
                       const QString& extraAttributes, bool spacerBefore, bool spacerAfter);

QString ThemeMainImageName();   // "main<t>_<main image>.gif"
QString ThemeStyleImageName();  // "style<naming style>_<s>.gif"
int ThemeHeaderWidth();
int BannerFillWidth();          // 590 - ThemeHeaderWidth()

// The banners, written into the page file; both copy the page-frame images. The line's
// texts are plain text (escaped here).
void WriteEnhancedBanner(const HeadingLine& line);
void WriteThemedBanner(const HeadingLine& line);

// Copies the images of each group asked for, in order, from the images folder (the run's
// ImagesSource when set) into folder (the report folder when blank). A file already there
// is kept. A missing source image
// shows "The following image file could not be found: ..." and a failed copy "An error
// occurred copying images to the directory at ..."; either sets AbortRequested "Y" and the
// copy goes on with the next file.
void CopyReportImages(bool frame, bool movers, bool printer, bool summary, bool gauges, const QString& folder);
void CopyReportImage(const QString& name, const QString& folder);

}  // namespace reports
