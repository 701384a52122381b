// The report record of older files: each version's missing settings filled, the column
// tables laid out and moved, the colours and themes worked out, and the colour table.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/services.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "upgrade/reportrecord.h"
#include "upgrade/tests/converting.h"
#include "upgrade/wizard.h"

namespace {

using fixture::At;
using fixture::IntAt;
using fixture::LongAt;
using fixture::OldFile;
using fixture::Padded;

// Red takes the lowest byte and blue the highest: Rgb(17, 32, 69) is 17 + 8192 + 4521984 =
// 4530193, and white is 16777215.
constexpr qint32 Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Current report members' file bytes, as the pool manager's report record lays them out.
constexpr int kPackageList = 35817;
constexpr int kPlayerPackageList = 38283;
constexpr int kReportSort1 = 30391;
constexpr int kCellPadding = 30485;
constexpr int kCellSpacing = 30487;
constexpr int kHeadingBackColor = 30437;
constexpr int kHeadingForeColor = 30439;
// A colour is held twice: a 16-bit index into the colour table, at 30437 for the heading's
// background, and the 32-bit colour worked out from it, here. The tests set the index and check
// both.
constexpr int kHeadingBackColorCustom = 36336;
constexpr int kHeadingForeColorCustom = 36340;
constexpr int kThemeColor = 37382;
constexpr int kThemeColorCustom = 37384;
constexpr int kReport17Title = 36452;
// Column tables: fields, widths (16-bit, 40 each) and alignments (6 characters).
struct Columns {
  int Fields, Widths, Aligns;
};
// The three tables of a report adjoin: 40 entries of 2 bytes take 80 bytes, so 30671 + 80 = 30751
// and 30751 + 80 = 30831. The other two reports follow the same steps.
constexpr Columns kReport2{30671, 30751, 30831};
constexpr Columns kReport5{31877, 31957, 32037};
constexpr Columns kReport9{32841, 32921, 33001};

// Fields count from 1, so field 13 of report 2 is read at byte 30671 + 24 = 30695.
int FieldAt(const QByteArray& out, const Columns& c, int field) { return IntAt(out, c.Fields + 2 * (field - 1)); }
int WidthAt(const QByteArray& out, const Columns& c, int field) { return IntAt(out, c.Widths + 2 * (field - 1)); }

// Base of the report record tests. It writes members into old files by their current file bytes,
// so that one set of constants serves both the input and the converted output.
class ReportRecordTest : public fixture::ConversionTest {
 protected:
  void SetUp() override {
    ConversionTest::SetUp();
    // The theme colour hook and the report conversion are put in place before each test, since
    // gtest calls SetUp anew for every one.
    core::services().ThemeColorValue = &reports::ThemeColorValue;
    upgrade::InstallReportConversion();
  }

  // A report member of the input at its current file byte.
  static void PutReport(OldFile& file, int byte, const QByteArray& bytes) {
    // Moves the byte by the distance between the two record starts, which fits only where the old
    // record has the member at the same offset. The record must also be long enough: version 5's
    // holds 1000 bytes, and a member further in would land among the players or beyond the file.
    file.Put(fixture::PositionsOf(file.Version()).Report + byte - fixture::kReport, bytes);
  }
  static void PutReportInt(OldFile& file, int byte, qint16 value) {
    PutReport(file, byte, QByteArray(reinterpret_cast<const char*>(&value), 2));
  }
  // A recognisable report area: every byte a letter.
  static OldFile Patterned(int version) {
    OldFile file(version, 0);
    const fixture::Positions p = fixture::PositionsOf(version);
    QByteArray bytes(p.FirstPlayer - p.Report, '\0');
    // Letters are neither NUL nor blank, so a setting that is filled only when empty leaves them
    // alone, and a byte that was moved or replaced usually shows as a different letter.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
    file.Put(p.Report, bytes);
    return file;
  }
};

// Relies on the lettered record: a zero-filled one would not stay the same, because its font names
// would be replaced, as the next test shows.
TEST_F(ReportRecordTest, VersionsFromThirteenOnKeepTheRecordByteForByte) {
  for (int version = 13; version <= 18; ++version) {
    SCOPED_TRACE(version);
    const OldFile file = Patterned(version);
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, fixture::kReport, 15000), At(file.Bytes(), fixture::kReport, 15000));
  }
}

// A record whose settings were never written holds NUL bytes where its font names stand:
// such a name, or one of blanks, becomes the name a file from before the fonts ends with;
// a name the record holds stays.
TEST_F(ReportRecordTest, FontNamesTheRecordDoesNotHoldBecomeTheDefaultOnes) {
  constexpr int kTitleFontName = 34199;
  constexpr int kSubTitleFontName = 34253;
  constexpr int kHeadingFontName = 34365;
  constexpr int kDataFontName = 34421;
  constexpr int kMenuHoverlinkFontName = 37450;
  // Versions 13 and 17 are here because the rest of their record is kept as it stands; the missing
  // font names have to be filled even so.
  for (const int version : {7, 13, 17}) {
    SCOPED_TRACE(version);
    OldFile file(version, 0);
    // The three cases in one record: a name that is held, a name of 50 blanks, and the other names
    // left as the NUL bytes of a new fixture.
    PutReport(file, kDataFontName, Padded("Tahoma", 50));
    PutReport(file, kHeadingFontName, Padded("", 50));
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, kTitleFontName, 50), Padded("Arial", 50));
    EXPECT_EQ(At(out, kSubTitleFontName, 50), Padded("Times New Roman", 50));
    EXPECT_EQ(At(out, kHeadingFontName, 50), Padded("Arial", 50));
    EXPECT_EQ(At(out, kDataFontName, 50), Padded("Tahoma", 50));
    EXPECT_EQ(At(out, kMenuHoverlinkFontName, 50), Padded("Arial", 50));
  }
}

TEST_F(ReportRecordTest, VersionTwelveChangesOnlyTheWebPageStyleMembers) {
  const OldFile file = Patterned(12);
  const QByteArray out = Convert(file);
  // CSSStyle .. WebThemeMainImage: the members the block below version 13 sets.
  const int first = 38303;
  // Both bounds are part of the range. The last member checked elsewhere in it, a 16-bit number at
  // 38613, ends at 38614.
  const int last = 38614;
  for (int byte = fixture::kReport; byte < fixture::kReport + 15000; ++byte) {
    if (byte >= first && byte <= last) continue;
    // File bytes count from 1 and QByteArray from 0, hence the - 1. ASSERT_EQ stops at the first
    // difference, so a shifted record gives one message and not thousands.
    ASSERT_EQ(out[byte - 1], file.Bytes()[byte - 1]) << "byte " << byte;
  }
  // This list takes the 20 bytes from 38283 to 38302, right up to the first changed member, so it
  // guards the lower edge of the range.
  EXPECT_EQ(At(out, kPlayerPackageList, 20), At(file.Bytes(), kPlayerPackageList, 20));
  EXPECT_EQ(IntAt(out, 38303), 2);                    // CSSStyle
  EXPECT_EQ(At(out, 38560, 20), Padded("NNNNNNNNNNNNNNNNN", 20));  // FTPBypass
  EXPECT_EQ(IntAt(out, 38580), 0);                    // WebStyle: FutureUse10 is not "Y"
  EXPECT_EQ(LongAt(out, 38585), Rgb(255, 255, 255));  // WebFillerColor
  EXPECT_EQ(LongAt(out, 38589), 0);                   // WebFillerBorderColor
  EXPECT_EQ(IntAt(out, 38607), 4);                    // WebThemeNamingStyle
}

TEST_F(ReportRecordTest, VersionElevenAlsoGetsThePlayerPackage) {
  const QByteArray out = Convert(Patterned(11));
  // The test above expects version 12 to keep its own list, so the two tests together fix the
  // boundary: 11 is filled, 12 is not.
  EXPECT_EQ(At(out, kPlayerPackageList, 20), Padded("YYYYYYYYYYYY", 20));
}

TEST_F(ReportRecordTest, VersionTwoGetsEveryReportsTitleAndTheWholePackage) {
  const QByteArray out = Convert(OldFile(2, 0));
  EXPECT_EQ(At(out, kPackageList, 25), Padded("YYYYYYYYYYYYYYYY", 25));
  // The first ten titles lie 25 bytes apart, from 30072 to 30297, but the later ones are scattered
  // among other members, so each row gives its own byte.
  const struct {
    int Byte;
    const char* Title;
  } kTitles[] = {{30072, "Tournament Pick Sheet"}, {30097, "Current Standings"},   {30122, "Projected Standings"},
                 {30147, "Configurable Standings"}, {30172, "Player Listing"},     {30197, "Player Picks"},
                 {30222, "Tournament Results"},    {30247, "Champions Summary"},   {30272, "Tournament Scenarios"},
                 {30297, "Tournament History"},    {30339, "Tournament Summary"},  {30412, "Player Summary"},
                 {35842, "Player Scenarios"},      {30457, "Report Package"},      {36278, "Tournament Rules"},
                 {36306, "Tournament Prizes"},     {36424, "Tournament News"},     {kReport17Title, "Season Standings"}};
  for (const auto& t : kTitles) {
    SCOPED_TRACE(t.Title);
    EXPECT_EQ(At(out, t.Byte, 25), Padded(t.Title, 25));
  }
  // The title and subtitle settings the block below 6 gave changed places below 9.
  EXPECT_EQ(At(out, 34199, 50), Padded("Arial", 50));            // TitleFontName
  EXPECT_EQ(IntAt(out, 34251), 12);                              // TitleFontSize
  EXPECT_EQ(At(out, 34253, 50), Padded("Times New Roman", 50));  // SubTitleFontName
  EXPECT_EQ(IntAt(out, 34305), 18);                              // SubTitleFontSize
  EXPECT_EQ(IntAt(out, 31071), 100);                             // Report2PageUsage
  EXPECT_EQ(IntAt(out, 32839), 40);                              // Report8PageUsage
  EXPECT_EQ(IntAt(out, 34197), 40);                              // Report99PageUsage
  EXPECT_EQ(At(out, 35752, 5), QByteArray(".html"));
  // Standings type "E" of version 3's block: layout E, with the columns inserted at 13 and 17.
  EXPECT_EQ(FieldAt(out, kReport2, 12), 12);
  // Inserting a column leaves an empty entry at 13 and pushes the former entry 13 to 14.
  EXPECT_EQ(FieldAt(out, kReport2, 13), 0);
  EXPECT_EQ(FieldAt(out, kReport2, 14), 13);
  EXPECT_EQ(WidthAt(out, kReport2, 16), 7);
}

// Information 2 and 4 are marked as not used, so fields 3 and 5 get position 0 and the shown
// fields are numbered 1 to 4 without gaps. The shown widths fill the page: 50 + 12 + 26 + 12 =
// 100.
TEST_F(ReportRecordTest, ThePlayerListingSharesThePageAmongTheShownInformation) {
  OldFile file(5, 0);
  file.SetupText(488, 15, "(Not used)").SetupText(840, 15, "(Not used)");  // PlayerInfo2LAB, PlayerInfo4LAB
  const QByteArray out = Convert(file);
  const struct {
    int Field, Position, Width;
  } kExpected[] = {{1, 1, 50}, {2, 2, 12}, {3, 0, -1}, {4, 3, 26}, {5, 0, -1}, {6, 4, 12}};
  for (const auto& c : kExpected) {
    SCOPED_TRACE(c.Field);
    EXPECT_EQ(FieldAt(out, kReport5, c.Field), c.Position);
    // A width of -1 in the table means the field is hidden and its width is not checked.
    if (c.Width >= 0) {
      EXPECT_EQ(WidthAt(out, kReport5, c.Field), c.Width);
    }
  }
}

// The stored text changes only for the columns that moved: 16 to 18 go up by one, past the first
// inserted column, and 19 and 23 by two, past both. 15 lies before them and 24 after the moved
// range, so both stay, as does text that is no column number.
TEST_F(ReportRecordTest, SortIndexesMoveOverTheInsertedColumns) {
  const struct {
    const char* Stored;
    const char* Expected;
  } kCases[] = {{"15", "15"}, {"16", "17"}, {"17", "18"}, {"18", "19"}, {"19", "21"},
                {"23", "25"}, {"24", "24"}, {"0 ", "0 "}, {"ab", "ab"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Stored);
    OldFile file(7, 0);
    // The sort settings are texts of two characters each, so the second one starts 2 bytes after
    // the first.
    PutReport(file, kReportSort1 + 2, c.Stored);  // ReportSort2Listindex
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, kReportSort1 + 2, 2), Padded(c.Expected, 2));
  }
}

TEST_F(ReportRecordTest, VersionSevenSpacingAndStandingsColumnsMove) {
  OldFile file(7, 0);
  // Both starting values are ones the conversion has to change: the padding of 12 comes out as 9
  // and the spacing of 0 as 1.
  PutReportInt(file, kCellPadding, 12);
  PutReportInt(file, kCellSpacing, 0);
  for (int field = 13; field <= 27; ++field) {
    for (const Columns& c : {kReport2, kReport9}) {
      // Each entry carries its own number, 100 + field or 200 + field, so the output shows which
      // old entry a value came from.
      PutReportInt(file, c.Fields + 2 * (field - 1), static_cast<qint16>(100 + field));
      PutReportInt(file, c.Widths + 2 * (field - 1), static_cast<qint16>(200 + field));
      PutReport(file, c.Aligns + 6 * (field - 1), "Left  ");
    }
  }
  const QByteArray out = Convert(file);
  EXPECT_EQ(IntAt(out, kCellPadding), 9);
  EXPECT_EQ(IntAt(out, kCellSpacing), 1);
  for (int field = 13; field <= 27; ++field) {
    SCOPED_TRACE(field);
    // Finds the old entry that must now stand at this field, with 0 for the two inserted ones.
    // Fields 14 to 16 come from one place earlier and fields from 18 on from two: field 14 holds
    // old entry 13, field 18 old entry 16, so its value is 116.
    const int report2From = field == 13 || field == 17 ? 0 : field <= 16 ? field - 1 : field - 2;
    EXPECT_EQ(FieldAt(out, kReport2, field), report2From ? 100 + report2From : 0);
    EXPECT_EQ(WidthAt(out, kReport2, field), report2From ? 200 + report2From : 0);
    // An inserted column starts with field 0, width 0 and centred text, so the alignment tells it
    // from a moved one.
    EXPECT_EQ(At(out, kReport2.Aligns + 6 * (field - 1), 6), report2From ? "Left  " : "Center");
    // Report 9 moves only up to entry 22.
    const int report9From = field > 22 ? field : report2From;
    EXPECT_EQ(FieldAt(out, kReport9, field), report9From ? 100 + report9From : 0);
  }
}

TEST_F(ReportRecordTest, SeasonStandingsComeWithASuppliedPoolFormat) {
  for (const char* format : {"B", ""}) {
    SCOPED_TRACE(format);
    OldFile file(7, 0);
    // The empty format is written as one blank, which counts as no format; the stored title is
    // then replaced by the default one although the record holds a name.
    file.SetupText(6805, 1, format);  // BracketOrHeadToHead
    PutReport(file, kReport17Title, Padded("Our Season", 25));
    const QByteArray out = Convert(file);
    EXPECT_EQ(At(out, kReport17Title, 25), Padded(*format ? "Our Season" : "Season Standings", 25));
  }
}

// The template type decides the theme, its colours and the images together. Types 200 and 405
// share theme 3 and its colours but differ in image width and main image, so the images can't be
// derived from the theme alone. The main image is not always the type itself: 405 gives 401 and 3
// gives 1.
TEST_F(ReportRecordTest, ThemesFollowTheTemplateType) {
  const struct {
    qint16 TemplateType;
    int Theme;
    qint32 ThemeColour, PageColour;
    int StyleImage, ImageWidth, MainImage;
  } kCases[] = {
      {150, 0, Rgb(192, 192, 192), Rgb(192, 192, 192), 2, 420, 150},
      {801, 1, Rgb(17, 32, 69), Rgb(1, 95, 146), 1, 340, 800},
      {3, 2, Rgb(202, 101, 0), Rgb(249, 116, 5), 2, 402, 1},
      {200, 3, Rgb(128, 64, 0), Rgb(96, 47, 6), 3, 412, 200},
      {405, 3, Rgb(128, 64, 0), Rgb(96, 47, 6), 3, 372, 401},
      {900, 4, Rgb(39, 66, 0), Rgb(138, 202, 46), 4, 402, 900},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.TemplateType);
    OldFile file(8, 0);
    file.SetupInt(2478, c.TemplateType);
    const QByteArray out = Convert(file);
    EXPECT_EQ(IntAt(out, kThemeColor), c.Theme);
    EXPECT_EQ(LongAt(out, kThemeColorCustom), c.ThemeColour);
    EXPECT_EQ(LongAt(out, 38603), c.PageColour);  // WebFillerPageColor
    EXPECT_EQ(IntAt(out, 38609), c.StyleImage);
    EXPECT_EQ(IntAt(out, 38611), c.ImageWidth);
    EXPECT_EQ(IntAt(out, 38613), c.MainImage);
  }
}

TEST_F(ReportRecordTest, TheDefaultColourIsWhiteBehindAndBlackInFront) {
  OldFile file(6, 0);
  // Index 19 stands for the default colour and has no colour of its own, so the same index must
  // give white for a background and black for a foreground.
  PutReportInt(file, kHeadingBackColor, 19);
  PutReportInt(file, kHeadingForeColor, 19);
  const QByteArray out = Convert(file);
  EXPECT_EQ(LongAt(out, kHeadingBackColorCustom), Rgb(255, 255, 255));
  EXPECT_EQ(LongAt(out, kHeadingForeColorCustom), 0);
}

TEST_F(ReportRecordTest, AColourOutsideTheTableBecomesTheDefaultColourAndTheResultsSaySo) {
  OldFile file(6, 0);
  // The table has indexes 0 to 19, so 25 lies above it and -3 below.
  PutReportInt(file, kHeadingBackColor, 25);
  PutReportInt(file, kHeadingForeColor, -3);
  const QByteArray out = Convert(file);
  EXPECT_FALSE(state->ConversionFailed);
  // The index itself is reset as well as the colour, so the converted file no longer holds a value
  // outside the table.
  EXPECT_EQ(IntAt(out, kHeadingBackColor), 19);
  EXPECT_EQ(IntAt(out, kHeadingForeColor), 19);
  EXPECT_EQ(LongAt(out, kHeadingBackColorCustom), Rgb(255, 255, 255));
  EXPECT_EQ(LongAt(out, kHeadingForeColorCustom), 0);
  EXPECT_TRUE(upgrade::ResultsText(*state).contains("Report Colors Reset:  HeadingBackColor, HeadingForeColor.\r\n"))
      << upgrade::ResultsText(*state).toStdString();
  // A file whose colours are all in the table says nothing of colours.
  OldFile fine(6, 0);
  // A second conversion in the same test also shows that the names reported for the first file are
  // not carried over.
  Convert(fine);
  EXPECT_FALSE(upgrade::ResultsText(*state).contains("Colors Reset"));
}

TEST_F(ReportRecordTest, EveryVersionOpensInThePoolManagerWithItsReportSettings) {
  for (int version = 2; version <= 18; ++version) {
    SCOPED_TRACE(version);
    OldFile file(version, 0);
    // The extra setup members are written only from the version that the test gives them to; the
    // team count of 64 keeps the bracket whole.
    if (version >= 6) file.SetupInt(78, 64);
    if (version >= 7) file.SetupInt(2476, 64).SetupText(6805, 1, "B").SetupText(6841, 1, "P");
    // Kind 4 is the one the player tests call kPlayersAndPicks.
    Convert(file, 4);
    pool::State p;
    p.PoolFilePath = output;
    EXPECT_TRUE(pool::OpenPoolFile(p, pool::PoolFileAccess::Read) && pool::ReadSetupRecord(p) &&
                pool::ReadPairingsRecord(p) && pool::ReadReportRecord(p) && pool::ReadPlayers(p));
    // Reached even when a read above fails, because EXPECT_TRUE does not leave the test, so the
    // file is closed for every version.
    pool::ClosePoolFile(p);
    // The conversion sets 4 below version 13; later records are kept, and this fixture's record is
    // zero-filled, so 0 is read back.
    EXPECT_EQ(p.Report.Int(u"WebThemeNamingStyle"), version < 13 ? 4 : 0);
    if (version < 6) {
      EXPECT_EQ(p.Report.Text(u"HTMLExtension"), ".html");
    }
    // The same pattern with another boundary: 18 is filled in below version 9, and from 9 on the
    // stored 0 stays.
    EXPECT_EQ(p.Report.Int(u"MaxScenarios"), version < 9 ? 18 : 0);
  }
}

TEST(ThemeColorTable, HoldsTheTwentyColoursAsTenCharacterTexts) {
  upgrade::LoadThemeColorTable();
  const qint32 kColours[] = {Rgb(0, 255, 255),   Rgb(0, 0, 0),       Rgb(0, 0, 255),     Rgb(128, 64, 64),
                             Rgb(255, 0, 255),   Rgb(0, 128, 0),     Rgb(128, 128, 128), Rgb(0, 255, 0),
                             Rgb(64, 0, 0),      Rgb(0, 0, 128),     Rgb(128, 128, 0),   Rgb(64, 0, 64),
                             Rgb(255, 0, 0),     Rgb(192, 192, 192), Rgb(0, 128, 128),   Rgb(255, 255, 255),
                             Rgb(255, 255, 0),   Rgb(255, 192, 128), Rgb(255, 224, 192), 0};
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // Each entry is the decimal number padded with blanks to 10 characters; the largest, white, is
    // 16777215 and has eight digits, so none is cut.
    EXPECT_EQ(upgrade::themeColorTable()[static_cast<size_t>(i)], QString::number(kColours[i]).leftJustified(10));
  }
  // Index 19 is redirected and not read from its own place: to entry 15, white, for a background,
  // and to entry 1, black, for a foreground.
  EXPECT_EQ(upgrade::ThemeColorTableEntry(19, true), upgrade::themeColorTable()[15]);
  EXPECT_EQ(upgrade::ThemeColorTableEntry(19, false), upgrade::themeColorTable()[1]);
  // The first index past the table gives an empty text.
  EXPECT_TRUE(upgrade::ThemeColorTableEntry(20, false).isEmpty());
}

}  // namespace
