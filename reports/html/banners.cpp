/*
 * Builds the title bars and the two page banners as HTML and brings the images they name into the
 * folder of the pages. Settings come from the report record and the pool's setup; the banner
 * functions send their markup through Write and then call CopyReportImages for the frame group.
 * File names in the markup and the list in CopyReportImages must stay in step, or a page names an
 * image that was not copied. The copies end in CopyImageInto, which remembers finished files
 * during an open run and signals a failure through AbortRequested.
 */
#include "reports/html/banners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/reportrecord.h"
#include "reports/run/folders.h"
#include "reports/html/pagelines.h"
#include "reports/run/linefile.h"
#include "reports/state.h"
#include "setup/templates.h"

namespace reports {
namespace {

using pagelines::Write;

// 0 stands for no theme: TitleTableHtml then draws its image-framed bar. Other numbers become part
// of image file names.
int Theme() { return Report().Int(u"ThemeColor"); }
bool ShowLogo() { return Report().Text(u"ShowLogo") == QLatin1String("Y"); }
QString LogoAlt() { return QStringLiteral("Powered by ") + QStringLiteral("Brackora Pro") + QLatin1Char(' ') + QStringLiteral("2013"); }
QString TourneyName() { return core::HtmlEscape(core::TrimRight(pool::state().Setup.Text(u"Tourney_Name"))); }

// The heading line's cell text: "<B>As&nbsp;of:&nbsp;</B>" + D + S and the like.
QString HeadingText(const HeadingLine& line) {
  const QString first = core::HtmlEscape(line.First);
  const QString second = core::HtmlEscape(line.Second);
  switch (line.LineKind) {
    case HeadingLine::Deadline:
      return QStringLiteral("<B>Entry&nbsp;Deadline:&nbsp;</B>") + first + QStringLiteral("&nbsp;at&nbsp;") + second;
    // No separator is put between the two, because Second brings its own leading blank.
    case HeadingLine::AsOf: return QStringLiteral("<B>As&nbsp;of:&nbsp;</B>") + first + second;
    case HeadingLine::Scenario: return QStringLiteral("<B>If:&nbsp;</B>") + first + QStringLiteral(" beats ") + second;
    case HeadingLine::Blank: break;
  }
  return QStringLiteral("&nbsp;");
}

// The result is joined to a file name by plain concatenation, so ImagesSource must end with a path
// separator.
QString ImagesFolder() {
  const QString source = state().ImagesSource;
  return source.isEmpty() ? core::AppFolderPath(core::FOLDER_IMAGES) : source;
}

// Declared ahead because CopyReportImages and CopyReportImage call both before their bodies, which
// stand in the second unnamed namespace below.
QString ImageFolder(const QString& folder);
void CopyImageInto(const QString& name, const QString& target, const QDir& dir);

}  // namespace

QString SpacerTableHtml() {
  return QStringLiteral("<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" border=0><TR><TD vAlign=top "
                        "align=middle><IMG height=2 src=\"spacer.gif\" width=10></TD></TR></TABLE>");
}

// The text is not escaped here, so a caller with plain text must escape it first. widthPercent
// counts for the image-framed bar alone: 50 gives a width of 50% there, while the class-styled bar
// is always 100% wide.
QString TitleTableHtml(const QString& text, const QString& className, bool imageBar, int widthPercent,
                       const QString& extraAttributes, bool spacerBefore, bool spacerAfter) {
  // Three things must hold for the header look: a WebStyle other than 0, the background flag "Y"
  // and the class "title". Only the outer table of the class-styled bar then takes the class
  // "header"; the SPAN inside keeps className.
  const bool headerImages = Report().Int(u"WebStyle") != 0 && Report().Text(u"WebUseBGImage") == QLatin1String("Y") &&
                            className == QLatin1String("title");
  const QString tableClass = headerImages ? QStringLiteral("header") : className;
  QString bar;
  if (Theme() == 0 || imageBar) {
    const QString crlf = QStringLiteral("\r\n");
    bar = QStringLiteral("<TABLE cellSpacing=0 ") + extraAttributes + QStringLiteral(" cellPadding=0 width=\"") +
          QString::number(widthPercent) + QStringLiteral("%\" background=lk_tile.gif border=0>") + crlf +
          QStringLiteral("  <TR><TD vAlign=center align=middle width=2><IMG height=26 src=\"lk_leftpic.gif\" "
                         "width=2></TD>") +
          crlf + QStringLiteral("    <TD class=") + className + QStringLiteral(" vAlign=center align=middle width=\"100%\">") +
          core::TrimRight(text) + QStringLiteral("</TD>") + crlf +
          QStringLiteral("    <TD vAlign=center align=middle width=1><IMG height=26 src=\"lk_rightpic.gif\" "
                         "width=1></TD></TR></TABLE>");
  } else {
    bar = QStringLiteral("<TABLE class=") + tableClass + QStringLiteral(" cellSpacing=0 ") + extraAttributes +
          QStringLiteral(" cellPadding=5 width=\"100%\" border=0><TR><TD vAlign=center align=middle><SPAN class=") +
          className + QLatin1Char('>') + core::TrimRight(text) + QStringLiteral("</SPAN></TD></TR></TABLE>");
  }
  return (spacerBefore ? SpacerTableHtml() : QString()) + bar + (spacerAfter ? SpacerTableHtml() : QString());
}

// Theme 3 with WebThemeMainImage 2 gives "main3_2.gif". CopyReportImages calls this too, so the
// copied file and the one named in the page agree.
QString ThemeMainImageName() {
  return QStringLiteral("main%1_%2.gif").arg(Theme()).arg(Report().Int(u"WebThemeMainImage"));
}

QString ThemeStyleImageName() {
  // A custom template picks the style image by theme number, other templates by the report's own
  // setting. With naming style 1 and theme 4, a custom template gives "style1_4.gif".
  const bool custom = pool::state().Setup.Int(u"TemplateType") == setup::CUSTOM_TEMPLATE_TYPE;
  const int image = custom ? Theme() : Report().Int(u"WebThemeStyleImage");
  return QStringLiteral("style%1_%2.gif").arg(Report().Int(u"WebThemeNamingStyle")).arg(image);
}

// Splits on the same template type as ThemeStyleImageName, so the width goes with the image chosen
// there. A custom template has one fixed width per theme, others take WebThemeImageWidth. For a
// custom template a theme outside 1 to 5 gives 0, and BannerFillWidth is then the full 590.
int ThemeHeaderWidth() {
  if (pool::state().Setup.Int(u"TemplateType") != setup::CUSTOM_TEMPLATE_TYPE) {
    return Report().Int(u"WebThemeImageWidth");
  }
  switch (Theme()) {
    case 1: return 360;
    case 2: return 402;
    case 3: return 375;
    case 4: return 250;
    case 5: return 355;
    default: return 0;
  }
}

// 590 is the fixed width of the image table in WriteThemedBanner; theme 2 of a custom template
// leaves 590 - 402 = 188.
int BannerFillWidth() { return 590 - ThemeHeaderWidth(); }

// Expects WebStyle 1, since CopyReportImages adds the hd_ images and logo_bk.gif named here for
// that style only. The order of the Write calls is the order of the markup: tables opened by the
// earlier calls are closed by the later ones.
void WriteEnhancedBanner(const HeadingLine& line) {
  Write(QStringLiteral("<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" border=0><TR>"));
  Write(QStringLiteral("<TD class=\"asoftitle\" vAlign=center align=left>") + HeadingText(line) + QStringLiteral("</TD>"));
  Write(QStringLiteral("<TD class=subtitle vAlign=center align=right>") + TourneyName() + QStringLiteral("</TD></TR></TABLE>"));
  Write({"<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" border=0>", "<TR vAlign=top align=left>",
         "<TD vAlign=bottom width=215><IMG height=19 src=\"hd_0101.gif\" width=215></TD>", "    <TD width=\"100%\">",
         "      <TABLE cellSpacing=0 cellPadding=4 width=\"100%\" border=0>", "       <TR>"});
  Write(QStringLiteral("          <TD class=asoftitle vAlign=top align=right>") +
        core::HtmlEscape(setup::templateRecord().TemplateName) + QStringLiteral("</TD>"));
  Write({"        </TR>", "       </TABLE>", "    </TD>", "  </TR>", "  <TR vAlign=top align=left>",
         "    <TD width=215><IMG height=85 src=\"hd_0201.gif\" width=215></TD>", "    <TD width=\"100%\">",
         "      <TABLE cellSpacing=0 cellPadding=0 width=\"100%\" background=hd_02tile.gif border=0>",
         "        <TR vAlign=top align=left>", "          <TD width=375><IMG height=85 src=\"hd_0202.gif\" width=375></TD>"});
  // Without a logo the cell is still written, so the row keeps its columns and the tiled
  // background runs on.
  const QString logo = ShowLogo() ? QStringLiteral("<a target=\"_blank\" href=\"") + core::kProductWebSite +
                                        QStringLiteral("\"><IMG alt=\"") + LogoAlt() +
                                        QStringLiteral("\" border=0 height=85 src=\"logo_bk.gif\" width=160></a>")
                                  : QString();
  Write(QStringLiteral("          <TD align=right width=\"100%\" background=hd_02tile.gif>") + logo + QStringLiteral("</TD>"));
  Write(QStringLiteral("          <TD width=10><IMG height=85 src=\"hd_0204.gif\" width=10></TD></TR></TABLE></TD></TR></TABLE>"));
  CopyReportImages(true, false, false, false, false, QString());
}

// Expects WebStyle 2, for which CopyReportImages adds the theme's images and logo_bk.png.
void WriteThemedBanner(const HeadingLine& line) {
  Write({"<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\" border=\"0\" align=\"center\" class=\"flextop\">",
         "  <tr align=\"left\" valign=\"top\">", "    <td align=\"left\" class=\"flex\" >"});
  Write(QStringLiteral("      <table background=\"") + ThemeMainImageName() +
        QStringLiteral("\" width=\"590\" height=\"151\" cellpadding=\"0\" cellspacing=\"0\">"));
  Write(QStringLiteral("        <tr>"));
  // This cell and the empty one after it lie over the main image and together fill its 590 pixels.
  Write(QStringLiteral("          <td width=\"") + QString::number(ThemeHeaderWidth()) +
        QStringLiteral("\" align=\"right\"><img src=\"") + ThemeStyleImageName() +
        QStringLiteral("\" height=\"151\" border=\"0\"></td>"));
  Write(QStringLiteral("          <td width=\"") + QString::number(BannerFillWidth()) + QStringLiteral("\"></td>"));
  Write({"        </tr>", "     </table>", "    </td>", "    <td class=\"flex\">", "        <div align=\"right\">",
         "        <br>"});
  Write(QStringLiteral("        <span class=\"subtitle\">") + TourneyName() + QStringLiteral("&nbsp;&nbsp;</span>"));
  Write(QStringLiteral("        <br>"));
  if (line.LineKind == HeadingLine::Scenario) {
    Write(QStringLiteral("          <div align=\"center\"><span class=\"asoftitle\">") + HeadingText(line) +
          QStringLiteral("</span></div>"));
  } else {
    Write(QStringLiteral("<span class=\"asoftitle\">") + HeadingText(line) + QStringLiteral("</span>"));
  }
  Write(QStringLiteral("        <br>"));
  if (ShowLogo()) {
    Write(QStringLiteral("             <a target=\"_blank\" href=\"") + core::kProductWebSite + QStringLiteral("\">"));
    Write(QStringLiteral("               <IMG alt=\"") + LogoAlt() +
          QStringLiteral("\" width=\"112\" height=\"67\" hspace=\"0\" vspace=\"10\" border=\"0\" align=\"absbottom\" "
                         "src=\"logo_bk.png\"></a>"));
  }
  Write({"        </div>", "    </td>", "    <td width=\"99\" align=\"right\" valign=\"middle\" class=\"flexright\">",
         "    </td>", "  </tr>", "</table>"});
  // Left open around the page body; the footer closes it.
  Write(QStringLiteral("<table class=\"filler\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\"><tr><td "
                       "class=\"fillerpaddingstyle\">"));
  CopyReportImages(true, false, false, false, false, QString());
}

// Gathers the names first and copies afterwards. A failed image does not stop the rest and nothing
// is returned, so a caller learns of a failure from AbortRequested.
void CopyReportImages(bool frame, bool movers, bool printer, bool summary, bool gauges, const QString& folder) {
  QStringList names;
  if (frame) {
    names << QStringLiteral("lk_divider.gif") << QStringLiteral("lk_leftpic.gif") << QStringLiteral("lk_rightpic.gif")
          << QStringLiteral("lk_tile.gif") << QStringLiteral("spacer.gif");
    // A style other than 1 or 2 needs just the five images above. The logo files are listed
    // whether or not ShowLogo holds.
    const int style = Report().Int(u"WebStyle");
    const QString t = QString::number(Theme());
    const bool headerImages = Report().Text(u"WebUseBGImage") == QLatin1String("Y");
    // With theme 0 the title bar is image-framed and never takes the "header" class, hence the
    // extra test on the theme in this branch.
    if (style == 1) {
      names << QStringLiteral("hd_02tile.gif") << QStringLiteral("hd_0101.gif") << QStringLiteral("hd_0201.gif")
            << QStringLiteral("hd_0202.gif") << QStringLiteral("hd_0204.gif") << QStringLiteral("logo_bk.gif");
      // An Enhanced page's themed title bar names the header image too.
      if (headerImages && Theme() != 0) names << QStringLiteral("header") + t + QStringLiteral(".gif");
    } else if (style == 2) {
      // Theme 3 gives bg3.gif, flex3.gif and right3.gif here, and header3.gif below when the
      // background flag is "Y".
      names << QStringLiteral("bg") + t + QStringLiteral(".gif") << QStringLiteral("flex") + t + QStringLiteral(".gif")
            << ThemeMainImageName() << ThemeStyleImageName() << QStringLiteral("right") + t + QStringLiteral(".gif")
            << QStringLiteral("logo_bk.png");
      if (headerImages) names << QStringLiteral("header") + t + QStringLiteral(".gif");
    }
  }
  if (movers) names << QStringLiteral("mover.gif") << QStringLiteral("loser.gif");
  if (printer) names << QStringLiteral("printer.gif");
  if (summary) names << QStringLiteral("summary.gif");
  if (gauges) names << QStringLiteral("gaugeon.gif") << QStringLiteral("gaugeoff.gif") << QStringLiteral("gaugenone.gif");
  // The folder is worked out once for the images of a call: every page of a run asks.
  const QString target = ImageFolder(folder);
  const QDir dir(target);
  for (const QString& name : names) CopyImageInto(name, target, dir);
}

// For a single image outside the groups, with the same rules for files already there and for
// failures.
void CopyReportImage(const QString& name, const QString& folder) {
  const QString target = ImageFolder(folder);
  CopyImageInto(name, target, QDir(target));
}

namespace {

QString ImageFolder(const QString& folder) { return folder.trimmed().isEmpty() ? ReportFolder() : folder.trimmed(); }

// The run's memory is asked first, then the disk, and only then is a copy tried. Neither failure
// path is remembered, so the same image is tried and reported again on the next call.
void CopyImageInto(const QString& name, const QString& target, const QDir& dir) {
  const QString destination = dir.filePath(name);
  State::RunFiles& run = state().FilesInPlace;
  // The key is the full destination path, so one image name copied to two folders is tracked
  // separately for each.
  if (run.Open && run.Images.contains(destination)) return;
  // QFile::copy does not overwrite and returns false, so a file already in place must be caught
  // here or it would be reported as a copy error.
  if (core::IsFileOrWaiting(destination)) {
    if (run.Open) run.Images.insert(destination);
    return;
  }
  const QString source = ImagesFolder() + name;
  if (!QFileInfo::exists(source)) {
    core::ShowMessage(QStringLiteral("The following image file could not be found:\r\n\r\n") + source +
                          QStringLiteral("\r\n\r\nYou should re-install the software again."),
                      core::MB_ICONINFORMATION);
    // Nothing is thrown or returned; besides the message, this flag is the only sign of the
    // failure.
    core::state().AbortRequested = QStringLiteral("Y");
    return;
  }
  // In a package or site build the image takes its place with the build's pages.
  const bool copied = core::InFolderRun(destination) ? core::SafeCopy(source, destination).ok()
                                                     : QFile(source).copy(destination);
  if (copied) {
    if (run.Open) run.Images.insert(destination);
    return;
  }
  // A copy's failure says nothing of its cause; the folder tells the two usual ones apart.
  const core::Status failed = QDir(target).exists()
                                  ? core::Status::Error(75, QStringLiteral("Path/File access error"))
                                  : core::Status::Error(76, QStringLiteral("Path not found"));
  core::ShowMessage(QStringLiteral("An error occurred copying images to the directory at ") + target +
                        QStringLiteral(".\n\n") + core::ErrorTail(failed) +
                        QStringLiteral("\n\nCheck the location specified in the Web Folders section of the Report Options."),
                    core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

}  // namespace

}  // namespace reports
