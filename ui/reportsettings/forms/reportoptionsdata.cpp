/*
 * Holds the fixed descriptions of the report options as tables: the tabs, the entries of choice
 * lists, and rows for colours, fonts, check boxes, text boxes and lists. Rows name their tab, so
 * code can walk a table instead of handling each control by hand. The larger tables sit in
 * functions that build them once and hand out const references, and FindColorList looks up a
 * colour row by name. Nothing here reads or changes a report record.
 */
#include "ui/reportsettings/forms/reportoptionsdata.h"

namespace reportsettings_forms::options {
namespace {

// Packs a colour with red in the lowest byte, the Windows order. Rgb(11, 48, 83) is 11 + 12288 +
// 5439488 = 5451787. Parts are not clamped, so each must be 0 to 255 or it spills into the next
// one.
constexpr qint64 Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr qint64 kBlack = Rgb(0, 0, 0);
constexpr qint64 kWhite = Rgb(255, 255, 255);

}  // namespace

// The nine letters are all different, and a new tab needs one that is still free. The array size
// is fixed, so a tenth tab also means changing the declared size and kLoadOrder.
const TabInfo kTabs[9] = {{"General", "G", 7},   {"Header 1", "H", 49},     {"Header 2", "D", 63},
                          {"Body", "B", 83},     {"Footer", "F", 106},      {"Web", "W", 19},
                          {"Web Folders", "X", 313}, {"Paper/PDF", "P", 21}, {"Not Ready", "N", 328}};

// Names each of the nine tabs once, but not in the order of kTabs: Header 2 comes after Paper/PDF
// here although it is third there. An entry left out would not fail to compile; the array would
// end in a zero, which is a tab number too if the constants start at zero.
const int kLoadOrder[9] = {kGeneral, kHeader1, kBody, kFooter, kWeb, kWebFolders, kPaper, kHeader2, kNotReady};

const char* const kSampleText = "AaBbYyZz";
// This list and kBracketEntries are built during static initialisation, whose order across source
// files is not defined. Initialisers of globals elsewhere must not read them; the tables inside
// functions below do not have that limit.
const QStringList kThemeEntries = {QStringLiteral("None"),   QStringLiteral("Baseball"), QStringLiteral("Basketball"),
                                   QStringLiteral("Football"), QStringLiteral("Golf"),   QStringLiteral("Hockey"),
                                   QStringLiteral("Custom")};
const QStringList kBracketEntries = {QStringLiteral("Single Sided"), QStringLiteral("Dual Sided")};

// One row per colour list: its name, its tab, its default colour and a group name. The group
// repeats a name from Fonts() where the colour belongs to such text, and several rows may share
// one, as the four DataOdd and DataEven colours share "Data". It is empty for the line and link
// colours, and BodyBackgroundColor has "Web", which Fonts() does not contain, so a lookup by group
// must allow for no match.
const std::vector<ColorListInfo>& ColorLists() {
  // Built on the first call and kept until the program ends. As the vector is const its rows never
  // move, which is why FindColorList may return a pointer into it.
  static const std::vector<ColorListInfo> kLists = {
      {"SubTitleForeColor", kGeneral, 15, kWhite, "SubTitle"},
      {"TitleForeColor", kGeneral, 15, kWhite, "Title"},
      {"LineColor", kGeneral, 1, kBlack, ""},
      {"AsOfTitleForeColor", kHeader1, 1, kBlack, "AsOfTitle"},
      {"PlayerHeadingForeColor", kHeader1, 1, kBlack, "PlayerHeading"},
      {"PlayerDataForeColor", kHeader1, 1, kBlack, "PlayerData"},
      {"TieBreakForeColor", kHeader2, 1, kBlack, "TieBreak"},
      {"ScoringForeColor", kHeader2, 1, kBlack, "Scoring"},
      {"CommentsForeColor", kHeader2, 1, kBlack, "Comments"},
      {"BorderBackgroundColor", kBody, 13, Rgb(192, 192, 192), "Data"},
      {"HeadingForeColor", kBody, 1, kBlack, "Heading"},
      {"HeadingBackColor", kBody, 20, Rgb(255, 255, 225), "Heading"},
      {"DataOddForeColor", kBody, 1, kBlack, "Data"},
      {"DataOddBackColor", kBody, 20, Rgb(224, 224, 224), "Data"},
      {"DataEvenForeColor", kBody, 1, kBlack, "Data"},
      {"DataEvenBackColor", kBody, 20, Rgb(233, 233, 233), "Data"},
      {"FooterForeColor", kFooter, 1, kBlack, "Footer"},
      {"HyperlinkForeColor", kWeb, 20, Rgb(11, 48, 83), ""},
      {"HoverlinkForeColor", kWeb, 20, Rgb(11, 48, 83), ""},
      {"VisitedlinkForeColor", kWeb, 19, kBlack, ""},
      {"HoverForeColor", kWeb, 15, kWhite, ""},
      {"BodyBackgroundColor", kWeb, 19, kWhite, "Web"},
  };
  return kLists;
}

// Compares the whole name with case and returns the first match, so names in the table must stay
// unique. "LineColor" finds the third row, "linecolor" finds none.
const ColorListInfo* FindColorList(const QString& list) {
  for (const ColorListInfo& c : ColorLists()) {
    if (list == QLatin1String(c.List)) return &c;
  }
  // An unknown or empty name ends here, so a caller must test the result before using it. A found
  // row belongs to the table and must not be deleted.
  return nullptr;
}

// One row per text group. The names are the ones ColorLists() uses as groups, so renaming one here
// means renaming it there. The face is a DefaultFace value and not a font name, so the reader of a
// row has to turn it into a real face.
const std::vector<FontInfo>& Fonts() {
  static const std::vector<FontInfo> kFonts = {
      {"SubTitle", kGeneral, DefaultFace::Impact, false, true, 22},
      {"Title", kGeneral, DefaultFace::Report, true, false, 10},
      {"AsOfTitle", kHeader1, DefaultFace::Verdana, false, false, 8},
      {"PlayerHeading", kHeader1, DefaultFace::Report, false, false, 10},
      {"PlayerData", kHeader1, DefaultFace::Report, false, false, 10},
      {"TieBreak", kHeader2, DefaultFace::Report, false, false, 8},
      {"Scoring", kHeader2, DefaultFace::Report, false, false, 8},
      {"Comments", kHeader2, DefaultFace::Report, false, false, 8},
      {"Heading", kBody, DefaultFace::Report, false, false, 8},
      {"Data", kBody, DefaultFace::Report, false, false, 8},
      {"Footer", kFooter, DefaultFace::Report, false, false, 8},
      {"Hyperlink", kWeb, DefaultFace::Report, false, false, 8},
      {"Hoverlink", kWeb, DefaultFace::Report, false, false, 8},
      {"Visitedlink", kWeb, DefaultFace::Report, false, false, 8},
  };
  return kFonts;
}

// Each row pairs two names with a tab and a one-letter text. The two names can differ in more than
// a prefix, as CB_CustomBracket and UseCustomBracketPrint do, so one cannot be derived from the
// other. The letter is not just "Y" or "N": the PrintRegions row has "T", and code that treats the
// column as a plain yes or no would mishandle it.
const std::vector<CheckInfo>& Checks() {
  static const std::vector<CheckInfo> kChecks = {
      {"CB_IncludeRegions", "PrintRegions", kGeneral, "T"},
      {"CB_LineOnOff", "LineOnOff", kGeneral, "Y"},
      {"CB_IncludeTime", "IncludeTime", kHeader1, "Y"},
      {"cbShowLogo", "ShowLogo", kWeb, "Y"},
      {"cbUseHover", "UseHover", kWeb, "Y"},
      {"PickSheet1Row", "PickSheet1Row", kWeb, "N"},
      {"CB_PhysicalPage", "PhysicalPage", kPaper, "Y"},
      {"CB_ShowGuides", "ShowGuides", kPaper, "Y"},
      {"CB_CustomBracket", "UseCustomBracketPrint", kPaper, "N"},
  };
  return kChecks;
}

// Numbers are kept as text here, such as "250", like the other box contents. A null text differs
// from an empty one: BackImage and the three report folders have nullptr, while CustomFooter has
// "". Code reading this column must test for null before treating it as a C string.
const std::vector<BoxInfo>& Boxes() {
  static const std::vector<BoxInfo> kBoxes = {
      {"TXT_LineSize", "LineSize", kGeneral, "2", true, false, false, 6},
      {"TXT_CellPadding", "CellPadding", kBody, "2", true, false, false, 6},
      {"TXT_CellSpacing", "CellSpacing", kBody, "1", true, false, false, 6},
      {"TXT_CustomFooter", "CustomFooter", kFooter, "", false, false, false, 200},
      {"TXT_SecondaryFont", "SecondaryFont", kWeb, "Verdana, Arial, Helvetica, Sans-Serif", false, true, false, 100},
      {"TXT_BackImage", "BackImage", kWeb, nullptr, false, true, false, 100},
      {"TXT_ReportDir", "ReportDefaultDir", kWebFolders, nullptr, false, false, true, 255},
      {"TXT_WebReportDir", "ReportWebDefaultDir", kWebFolders, nullptr, false, false, true, 255},
      {"TXT_PackageReportDir", "ReportPackageDefaultDir", kWebFolders, nullptr, false, false, true, 255},
      {"TXT_HeaderHTMLFile", "HeaderHTMLFile", kWebFolders, "", false, false, false, 255},
      {"TXT_FooterHTMLFile", "FooterHTMLFile", kWebFolders, "", false, false, false, 255},
      {"TXT_MetaHTMLFile", "MetaHTMLFile", kWebFolders, "", false, false, false, 255},
      {"TXT_GenericEntry", "GenericEntry", kWebFolders, "", false, false, false, 255},
      {"TXT_CSSFile", "CSSFile", kWebFolders, "", false, false, false, 255},
      {"TXT_HeadingTop", "HeadingTop", kPaper, "0", true, false, false, 6},
      {"TXT_HeadingLeft", "HeadingLeft", kPaper, "0", true, false, false, 6},
      {"TXT_BodyTop", "BodyTop", kPaper, "0", true, false, false, 6},
      {"TXT_BodyLeft", "BodyLeft", kPaper, "0", true, false, false, 6},
      {"TXT_GameHeightS", "GameHeightS", kPaper, "250", true, false, false, 6},
      {"TXT_GameSpacingS", "GameSpacingS", kPaper, "25", true, false, false, 6},
      {"TXT_RegionSpacingS", "RegionSpacingS", kPaper, "50", true, false, false, 6},
      {"TXT_PlayerInfoPosS", "PlayerInfoPosS", kPaper, "2000", true, false, false, 6},
      {"TXT_GameHeightD", "GameHeightD", kPaper, "250", true, false, false, 6},
      {"TXT_GameSpacingD", "GameSpacingD", kPaper, "25", true, false, false, 6},
      {"TXT_RegionSpacingD", "RegionSpacingD", kPaper, "50", true, false, false, 6},
      {"TXT_PlayerInfoPosD", "PlayerInfoPosD", kPaper, "2000", true, false, false, 6},
  };
  return kBoxes;
}

const std::vector<ListInfo>& Lists() {
  // Shared by PageNumbersTop and PageNumbersBottom so that both offer the same four entries in the
  // same order. The static table copies it when first built, so the rows do not depend on this
  // local afterwards.
  const QStringList pageNumbers = {QStringLiteral("None"), QStringLiteral("Align Left"), QStringLiteral("Align Center"),
                                   QStringLiteral("Align Right")};
  // Each row carries its own entries, so lists of different lengths fit one table: cb_Class has
  // two and HyperlinkLocation six. The final number of a row belongs with its entries and has to
  // be checked again when entries are added, removed or reordered.
  static const std::vector<ListInfo> kLists = {
      {"HeadingAlign", "HeadingAlign", kBody,
       {QStringLiteral("Left Justify"), QStringLiteral("Right Justify"), QStringLiteral("Center")}, 2},
      {"WebStyle", "WebStyle", kWeb, {QStringLiteral("Basic"), QStringLiteral("Enhanced"), QStringLiteral("Themed")}, 2},
      {"HyperlinkLocation", "HyperlinkLocation", kWeb,
       {QStringLiteral("Top Left"), QStringLiteral("Top Center"), QStringLiteral("Top Right"),
        QStringLiteral("Bottom Left"), QStringLiteral("Bottom Center"), QStringLiteral("Bottom Right")},
       0},
      {"HyperlinkStyle", "HyperlinkStyle", kWeb,
       {QStringLiteral("Hyperlink"), QStringLiteral("Drop-down"), QStringLiteral("Hyperlink-No PP"),
        QStringLiteral("Drop-down-No PP"), QStringLiteral("None")},
       4},
      {"PageNumbersTop", "PageNumbersTop", kWeb, pageNumbers, 0},
      {"PageNumbersBottom", "PageNumbersBottom", kWeb, pageNumbers, 2},
      {"cb_Class", "Class", kWeb, {QStringLiteral("<TD>"), QStringLiteral("<TR>")}, 1},
      {"CSSStyle", "CSSStyle", kWeb,
       {QStringLiteral("None"), QStringLiteral("Embedded"), QStringLiteral("External"), QStringLiteral("Custom File"),
        QStringLiteral("Custom Link")},
       2},
  };
  return kLists;
}

}  // namespace reportsettings_forms::options
