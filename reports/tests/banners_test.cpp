// Banners, title bars, the theme's images and their copy beside the pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/paths.h"
#include "core/state.h"
#include "reports/html/banners.h"
#include "tests/support/framefixture.h"
#include "setup/templates.h"
#include "tests/support/support.h"

namespace {

using reporttest::FrameTest;

// Sets up the theme settings and a private images folder, so each test controls which image names
// are asked for and which files can be found.
class BannerTest : public FrameTest {
 protected:
  void Theme(int theme, int namingStyle, int mainImage, int templateType) {
    pool().Report.SetInt(u"ThemeColor", theme);
    pool().Report.SetInt(u"WebThemeNamingStyle", namingStyle);
    pool().Report.SetInt(u"WebThemeMainImage", mainImage);
    pool().Setup.SetInt(u"TemplateType", templateType);
  }
  // Points the images folder at a folder of the test holding the named files.
  QString FakeImages(const QStringList& names) {
    // Set before the path is asked for, because AppFolderPath works out the images folder from it.
    core::state().SharedDataFolder = QDir(Dir()).filePath("shared");
    const QString images = core::AppFolderPath(core::FOLDER_IMAGES);
    QDir().mkpath(images);
    // Each file holds its own name as content, so a test can tell a copied image from one that was
    // there before. The folder path already ends in a separator, which is why the name is simply
    // appended.
    for (const QString& name : names) testsupport::WriteBytes(images + name, name.toLatin1());
    return images;
  }
};

TEST_F(BannerTest, ThemeImageNamesAndWidthsFollowTheTemplate) {
  // Template type 1000 takes the style image from the theme number and ignores StyleImage 9 and
  // ImageWidth 999. Type 17 uses both values: style image 2 and width 402. Header and fill share
  // 590 pixels, as in 375 + 215 and 402 + 188; main image 1000 with type 1000 has header 0 and
  // fill 590.
  const struct {
    const char* Name;
    int Theme, NamingStyle, MainImage, TemplateType, StyleImage, ImageWidth;
    const char* Main;
    const char* Style;
    int Header, Fill;
  } kCases[] = {
      {"custom football", 3, 6, 1, 1000, 9, 999, "main3_1.gif", "style6_3.gif", 375, 215},
      {"custom theme", 6, 4, 1000, 1000, 9, 999, "main6_1000.gif", "style4_6.gif", 0, 590},
      {"own images", 3, 6, 1000, 17, 2, 402, "main3_1000.gif", "style6_2.gif", 402, 188},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    Theme(c.Theme, c.NamingStyle, c.MainImage, c.TemplateType);
    // Set in every case, also where the template must ignore them, so a value wrongly used would
    // show up as 9 or 999 in the results.
    pool().Report.SetInt(u"WebThemeStyleImage", c.StyleImage);
    pool().Report.SetInt(u"WebThemeImageWidth", c.ImageWidth);
    EXPECT_EQ(reports::ThemeMainImageName(), QLatin1String(c.Main));
    EXPECT_EQ(reports::ThemeStyleImageName(), QLatin1String(c.Style));
    EXPECT_EQ(reports::ThemeHeaderWidth(), c.Header);
    EXPECT_EQ(reports::BannerFillWidth(), c.Fill);
  }
}

TEST_F(BannerTest, TitleBarsAreImageFramedWithoutAThemeAndForTheFooter) {
  const QString spacer = reports::SpacerTableHtml();
  EXPECT_EQ(spacer, "<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" border=0><TR><TD vAlign=top align=middle><IMG "
                    "height=2 src=\"spacer.gif\" width=10></TD></TR></TABLE>");
  // Theme 0 means no theme, which selects the bar framed by images.
  pool().Report.SetInt(u"ThemeColor", 0);
  // The two spaces after cellSpacing=0 are where the empty alignment text goes; the calls below
  // put align=center in that place.
  const QString framed = "<TABLE cellSpacing=0  cellPadding=0 width=\"100%\" background=lk_tile.gif border=0>\r\n"
                         "  <TR><TD vAlign=center align=middle width=2><IMG height=26 src=\"lk_leftpic.gif\" width=2></TD>\r\n"
                         "    <TD class=title vAlign=center align=middle width=\"100%\">RULES</TD>\r\n"
                         "    <TD vAlign=center align=middle width=1><IMG height=26 src=\"lk_rightpic.gif\" width=1></TD></TR></TABLE>";
  // The trailing blanks of the title are dropped. The last two arguments ask for a spacer before
  // and after the bar; the themed calls below pass false and true and get only the one after.
  EXPECT_EQ(reports::TitleTableHtml("RULES  ", "title", false, 100, "", true, true), spacer + framed + spacer);

  // Theme 2 stays set to the end of the test, so the footer check runs under a theme that would
  // otherwise give a plain bar.
  pool().Report.SetInt(u"ThemeColor", 2);
  // The table class becomes "header" only for class "title" with header images on; otherwise it
  // repeats the given class. The span keeps the given class in all three cases.
  const struct {
    const char* Name;
    const char* UseHeaderImages;
    const char* ClassName;
    const char* TableClass;
  } kCases[] = {{"header images", "Y", "title", "header"},
                {"no header images", "N", "title", "title"},
                {"another class", "Y", "subtitle", "subtitle"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    pool().Report.SetText(u"WebUseBGImage", QLatin1String(c.UseHeaderImages));
    EXPECT_EQ(reports::TitleTableHtml("RULES", c.ClassName, false, 80, "align=center", false, true),
              QStringLiteral("<TABLE class=%1 cellSpacing=0 align=center cellPadding=5 width=\"100%\" border=0><TR><TD "
                             "vAlign=center align=middle><SPAN class=%2>RULES</SPAN></TD></TR></TABLE>")
                      .arg(QLatin1String(c.TableClass), QLatin1String(c.ClassName)) +
                  spacer);
  }
  // The footer asks for the image bar, whatever the theme.
  EXPECT_TRUE(reports::TitleTableHtml("credit", "footer", true, 100, "align=center", false, false)
                  .startsWith("<TABLE cellSpacing=0 align=center cellPadding=0 width=\"100%\" background=lk_tile.gif"));
}

TEST_F(BannerTest, TheEnhancedBannerShowsTheTemplateNameEscapedAndTheLogoOnRequest) {
  // These are the 11 images this banner copies beside the page. One name fewer would bring up a
  // missing-image message and fail the prompt check below.
  FakeImages({"lk_divider.gif", "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif", "spacer.gif", "hd_02tile.gif",
              "hd_0101.gif", "hd_0201.gif", "hd_0202.gif", "hd_0204.gif", "logo_bk.gif"});
  pool().Report.SetInt(u"WebStyle", 1);
  pool().Setup.SetText(u"Tourney_Name", QStringLiteral("Tom & Jerry's Pool"));
  // Holds an ampersand and both angle brackets, so a banner that wrote the name raw would put a
  // live tag into the page.
  setup::templateRecord().TemplateName = QStringLiteral("A&M <i>");
  OpenPage();
  reports::WriteEnhancedBanner({reports::HeadingLine::AsOf, "3/15/2013", " (Tournament Not Started)"});
  const QStringList lines = PageLines();
  // The third part of the heading is appended as it stands, so its leading blank is what separates
  // it from the date.
  EXPECT_EQ(lines[1], "<TD class=\"asoftitle\" vAlign=center align=left><B>As&nbsp;of:&nbsp;</B>3/15/2013 (Tournament Not "
                      "Started)</TD>");
  // The ampersand is escaped while the apostrophe stays as typed.
  EXPECT_EQ(lines[2], "<TD class=subtitle vAlign=center align=right>Tom &amp; Jerry's Pool</TD></TR></TABLE>");
  EXPECT_TRUE(lines.contains("          <TD class=asoftitle vAlign=top align=right>A&amp;M &lt;i&gt;</TD>"));
  EXPECT_TRUE(lines.contains("          <TD align=right width=\"100%\" background=hd_02tile.gif><a target=\"_blank\" "
                             "href=\"https://www.quillmark.example/brackora\"><IMG alt=\"Powered by Brackora Pro 2013\" "
                             "border=0 height=85 src=\"logo_bk.gif\" width=160></a></TD>"));
  EXPECT_EQ(lines.size(), 22);
  // Only the gif files are counted, which keeps the page itself out of the 11.
  EXPECT_EQ(QDir(ReportDir()).entryList({"*.gif"}, QDir::Files).size(), 11);
  EXPECT_EQ(testsupport::answerer().Prompts(), QStringList());

  pool().Report.SetText(u"ShowLogo", QStringLiteral("N"));
  // Starts a fresh page: the line index 1 used above finds the new banner's heading again.
  OpenPage();
  reports::WriteEnhancedBanner({});
  const QStringList plain = PageLines();
  // An empty heading still writes a cell, filled with a non-breaking space.
  EXPECT_EQ(plain[1], "<TD class=\"asoftitle\" vAlign=center align=left>&nbsp;</TD>");
  // With the logo off, the tiled cell stays but holds neither link nor image.
  EXPECT_TRUE(plain.contains("          <TD align=right width=\"100%\" background=hd_02tile.gif></TD>"));
}

TEST_F(BannerTest, TheThemedBannerDrawsTheThemeAndLeavesTheFillerOpen) {
  // The names follow from the settings below: theme 3 gives bg3, flex3, right3 and header3, main
  // image 1 gives main3_1, and naming style 6 gives style6_3. This banner takes the png logo, not
  // the gif.
  FakeImages({"lk_divider.gif", "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif", "spacer.gif", "bg3.gif", "flex3.gif",
              "main3_1.gif", "style6_3.gif", "right3.gif", "logo_bk.png", "header3.gif"});
  Theme(3, 6, 1, 1000);
  OpenPage();
  reports::WriteThemedBanner({reports::HeadingLine::Scenario, "Duke", "Kansas"});
  const QStringList lines = PageLines();
  EXPECT_EQ(lines[3], "      <table background=\"main3_1.gif\" width=\"590\" height=\"151\" cellpadding=\"0\" cellspacing=\"0\">");
  // The style image's cell and the empty cell after it add up to the table's 590 pixels: 375 +
  // 215.
  EXPECT_EQ(lines[5], "          <td width=\"375\" align=\"right\"><img src=\"style6_3.gif\" height=\"151\" border=\"0\"></td>");
  EXPECT_EQ(lines[6], "          <td width=\"215\"></td>");
  EXPECT_EQ(lines[13], "        <span class=\"subtitle\">Office Pool&nbsp;&nbsp;</span>");
  EXPECT_EQ(lines[15], "          <div align=\"center\"><span class=\"asoftitle\"><B>If:&nbsp;</B>Duke beats Kansas</span></div>");
  EXPECT_TRUE(lines[18].endsWith("src=\"logo_bk.png\"></a>"));
  // The last line opens a table cell and does not close it, so what a writer adds next lands
  // inside the filler.
  EXPECT_EQ(lines.last(), "<table class=\"filler\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\"><tr><td "
                          "class=\"fillerpaddingstyle\">");
  // All files are listed here, so 13 are found: the 12 images and the page, which is taken off.
  EXPECT_EQ(QDir(ReportDir()).entryList(QDir::Files).size() - 1, 12);  // the page itself besides the images

  pool().Report.SetText(u"ShowLogo", QStringLiteral("N"));
  OpenPage();
  reports::WriteThemedBanner({reports::HeadingLine::Deadline, "3/20/2013", "12:00 PM ET"});
  const QStringList plain = PageLines();
  EXPECT_FALSE(plain.join("\n").contains("logo_bk.png"));
  EXPECT_TRUE(plain.contains("<span class=\"asoftitle\"><B>Entry&nbsp;Deadline:&nbsp;</B>3/20/2013&nbsp;at&nbsp;12:00 PM "
                             "ET</span>"));
}

TEST_F(BannerTest, AnImageAlreadyBesideThePagesIsKeptAndAMissingOneStopsTheRun) {
  // Only two of the five images wanted below exist in the source folder: loser, gaugeoff and
  // gaugenone are left out on purpose.
  const QString images = FakeImages({"mover.gif", "gaugeon.gif"});
  QDir().mkpath(ReportDir());
  // Differs from the source file's content "mover.gif", so an overwrite would be noticed.
  testsupport::WriteBytes(QDir(ReportDir()).filePath("mover.gif"), "mine");
  testsupport::WriteBytes(QDir(ReportDir()).filePath("loser.gif"), "mine too");
  // The two true flags bring in the mover and loser arrows and the three gauge images.
  reports::CopyReportImages(false, true, false, false, true, QString());
  EXPECT_EQ(testsupport::ReadBytes(QDir(ReportDir()).filePath("mover.gif")), QByteArray("mine"));
  // Was not beside the pages yet, so it is copied with the source's content.
  EXPECT_EQ(testsupport::ReadBytes(QDir(ReportDir()).filePath("gaugeon.gif")), QByteArray("gaugeon.gif"));
  // loser.gif was there already (no message); gaugeoff and gaugenone are missing: one message each.
  EXPECT_EQ(testsupport::answerer().Prompts(),
            (QStringList{"The following image file could not be found:\r\n\r\n" + images +
                             "gaugeoff.gif\r\n\r\nYou should re-install the software again.",
                         "The following image file could not be found:\r\n\r\n" + images +
                             "gaugenone.gif\r\n\r\nYou should re-install the software again."}));
  // The abort flag does not end the copying at once: both missing gauges were reported before this
  // point.
  EXPECT_EQ(core::state().AbortRequested, "Y");

  // The flag and the recorded prompts are cleared so that the checks below can only be met by the
  // second failure.
  core::state().AbortRequested = "N";
  testsupport::answerer().Clear();
  // Never created, so the source image is found but cannot be written, which leads to the message
  // about the directory.
  const QString nowhere = QDir(Dir()).filePath("no/such/folder");
  reports::CopyReportImage("gaugeon.gif", nowhere);
  EXPECT_EQ(testsupport::answerer().Prompts(),
            QStringList{"An error occurred copying images to the directory at " + nowhere +
                        ".\n\nError: 76/Path not found\n\nCheck the location specified in the Web Folders section of the "
                        "Report Options."});
  EXPECT_EQ(core::state().AbortRequested, "Y");
}

// Every image a page can name ships in data/images: the frame groups, and for themes 1 to
// 6 the theme images of the shipped templates (main image 1000, style image 2) and of the
// custom template (style image = the theme) in every naming style.
TEST(ShippedImagesTest, EveryReachableImageExists) {
  // Reads the source tree's real images, not a folder made by FakeImages, so a file missing from
  // the shipped data fails here.
  const QDir images(testsupport::SourceDir() + "/data/images");
  QStringList names = {"lk_divider.gif", "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif", "spacer.gif",
                       "hd_02tile.gif",  "hd_0101.gif",    "hd_0201.gif",     "hd_0202.gif", "hd_0204.gif",
                       "logo_bk.gif",    "logo_bk.png",    "mover.gif",       "loser.gif",   "printer.gif",
                       "summary.gif",    "gaugeon.gif",    "gaugeoff.gif",    "gaugenone.gif"};
  // Each theme adds 19 names: four frame parts, one main image and 14 style images.
  for (int t = 1; t <= 6; ++t) {
    for (const char* part : {"bg", "flex", "right", "header"}) names << QStringLiteral("%1%2.gif").arg(QLatin1String(part)).arg(t);
    names << QStringLiteral("main%1_1000.gif").arg(t);
    for (int n = 1; n <= 7; ++n) {
      // Theme 3 with naming style 6 adds style6_3.gif for the custom template and style6_2.gif for
      // the shipped ones. The second name comes back for every theme; repeats only check the same
      // file again.
      names << QStringLiteral("style%1_%2.gif").arg(n).arg(t) << QStringLiteral("style%1_2.gif").arg(n);
    }
  }
  // EXPECT goes on after a failure, so one run names every missing image.
  for (const QString& name : names) EXPECT_TRUE(images.exists(name)) << qPrintable(name);
}

}  // namespace
