// Bracket display settings carried onto a recording stand-in for the bracket display.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "core/bracketlook.h"
#include "core/services.h"
#include "core/settings.h"
#include "tests/support/support.h"

namespace {

using core::AppSettings;

// Records what the procedures did; FailFontAt makes the n-th font call fail.
class FakeBracket : public core::BracketLookTarget {
 public:
  // The count halves each round: 64, 32, 16, 8, 4, 2, then 1 in round 7, which makes 127 labels.
  // The round must be at least 1, since a shift by a negative count is undefined.
  int TeamLabelCount(int round) const override { return round == 7 ? 1 : 64 >> (round - 1); }
  // As for the teams, but with none in round 7, so 126 in all.
  int SeedLabelCount(int round) const override { return round == 7 ? 0 : 64 >> (round - 1); }
  core::Status SetTeamLabelFont(int round, int index, const core::LabelFont& font) override {
    return Font(QString("T%1.%2").arg(round).arg(index), font);
  }
  core::Status SetSeedLabelFont(int round, int index, const core::LabelFont& font) override {
    return Font(QString("S%1.%2").arg(round).arg(index), font);
  }
  core::Status SetQuartersTransparent(bool transparent) override {
    Transparent = transparent;
    return core::Status::Ok();
  }
  core::Status SetQuarterColor(int quarter, qint32 color) override {
    Colors[quarter] = color;
    return core::Status::Ok();
  }
  core::Status RemoveBackgroundPicture() override {
    Picture.clear();
    return core::Status::Ok();
  }
  core::Status LoadBackgroundPicture(const QString& path) override {
    // Fails before Picture is touched, so the earlier picture stays.
    if (PictureFails) return core::Status::Error(481, "Invalid picture");
    Picture = path;
    return core::Status::Ok();
  }
  core::Status LoadCustomPointer(const QString& path) override {
    if (!ReadBytesStartWith(path, "\0\0\2\0")) return core::Status::Error(481, "Invalid picture");
    Pointer = path;
    return core::Status::Ok();
  }
  core::Status SetTeamLabelPointer(int round, int index) override {
    // One label in the middle refuses, so that a test can see whether the labels after it are
    // still served.
    if (round == 2 && index == 5) return core::Status::Error(5, "Invalid procedure call");
    PointerLabels << QString("T%1.%2").arg(round).arg(index);
    return core::Status::Ok();
  }

  core::Status Font(const QString& label, const core::LabelFont& font) {
    // Counts team and seed labels together, starting at 1, so a FailFontAt of 0 never matches. The
    // refused call stores no font.
    if (++fontCalls == FailFontAt) return core::Status::Error(380, "Invalid property value");
    Fonts[label] = font;
    return core::Status::Ok();
  }
  // The array of 5 is the four mark characters and the literal's closing zero. The length 4 is
  // given outright because the mark itself begins with a zero byte: read as a plain C string it
  // would be empty, and every file starts with an empty array.
  static bool ReadBytesStartWith(const QString& path, const char (&mark)[5]) {
    return testsupport::ReadBytes(path).startsWith(QByteArray(mark, 4));
  }

  QMap<QString, core::LabelFont> Fonts;
  int FailFontAt = 0;
  bool Transparent = false;
  QMap<int, qint32> Colors;
  // Not empty at the start, so that a removed picture ("") can be told from one left alone.
  QString Picture = "previous.bmp";
  bool PictureFails = false;
  QString Pointer;
  QStringList PointerLabels;

 private:
  int fontCalls = 0;
};

class BracketLookTest : public ::testing::Test {
 protected:
  // The settings are shared between tests, so each starts again from the defaults.
  void SetUp() override { AppSettings().SetDefaults(); }
  void Set(const char* name, const QString& value) { AppSettings().SetValue(name, value); }
  QString File(const char* name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  testsupport::TempDir dir;
  FakeBracket display;
};

// Default and custom styles clear the old picture and color all four quarters. The image style
// makes the quarters transparent and sets no color, even when its file is missing or blank.
TEST_F(BracketLookTest, EachStyleSetsTheQuarters) {
  const QString picture = File("court.png", "picture");
  const struct {
    const char* name;
    const char* style;
    QString image;
    bool transparent;
    QString pictureAfter;
    QMap<int, qint32> colors;
  } kCases[] = {
      {"default ignores the colour settings", "D", picture, false, "",
       {{core::GRID_TL, 6930940}, {core::GRID_TR, 13801824}, {core::GRID_BL, 13801824}, {core::GRID_BR, 6930940}}},
      {"custom: each quarter its own setting", "C", picture, false, "",
       {{core::GRID_TL, 255}, {core::GRID_TR, 65280}, {core::GRID_BL, 16711680}, {core::GRID_BR, 0}}},
      {"image behind transparent quarters", "I", picture, true, picture, {}},
      {"a missing image keeps the old picture", "I", dir.file("gone.png"), true, "previous.bmp", {}},
      {"a blank image keeps the old picture", "I", "  ", true, "previous.bmp", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeBracket fresh;
    // Starts as the opposite of what is expected, so the check passes only if the flag was really
    // set.
    fresh.Transparent = !c.transparent;
    Set("Background Style", c.style);
    Set("Background Image", c.image);
    // Set for each style, so the default style is seen to ignore them. The four values differ, so
    // two quarters swapped by mistake would show.
    Set("Grid TL Color", "255");
    Set("Grid TR Color", "65280");
    Set("Grid BL Color", "16711680");
    Set("Grid BR Color", "0");
    core::ApplyGridBackground(fresh);
    EXPECT_EQ(fresh.Transparent, c.transparent);
    EXPECT_EQ(fresh.Picture, c.pictureAfter);
    EXPECT_EQ(fresh.Colors, c.colors);
  }
  // Holds for all the cases: a missing or blank image is passed over without a message.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(BracketLookTest, BackFromAPictureToDefaultRemovesIt) {
  Set("Background Style", "I");
  Set("Background Image", File("court.png", "picture"));
  // The same display is used for both calls, so the second has a real picture to remove.
  core::ApplyGridBackground(display);
  ASSERT_EQ(display.Picture, dir.file("court.png"));
  Set("Background Style", "D");
  core::ApplyGridBackground(display);
  EXPECT_EQ(display.Picture, "");
  EXPECT_FALSE(display.Transparent);
  EXPECT_EQ(display.Colors[core::GRID_TR], 13801824);
  EXPECT_EQ(display.Colors[core::GRID_TL], 6930940);
}

TEST_F(BracketLookTest, APictureThatWillNotLoadIsReportedAndStops) {
  Set("Background Style", "I");
  // The file must exist, since a missing one is skipped without a load. The failure itself comes
  // from PictureFails, not from the file's content.
  Set("Background Image", File("notes.txt", "text"));
  display.PictureFails = true;
  core::ApplyGridBackground(display);
  EXPECT_FALSE(display.Transparent) << "stopped before the quarters";
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            "Error trying to set grid background.\n\nError: 481/Invalid picture");
}

TEST_F(BracketLookTest, FontsGoToEveryTeamAndSeedLabel) {
  Set("Bracket Font Name", "Liberation Serif   ");
  Set("Bracket Font Size", "10");
  Set("Bracket Font Bold", "Y");
  Set("Bracket Font Italic", "y");
  Set("Seed Font Name", "DejaVu Sans");
  Set("Seed Font Size", "7");
  Set("Seed Font Italic", "Y");
  core::ApplyBracketFonts(display);
  // Team labels 64+32+16+8+4+2+1 = 127, seed labels the same without the last = 126. Checked
  // before the lookups below, because operator[] on a QMap adds an entry for a missing key.
  EXPECT_EQ(display.Fonts.size(), 127 + 126);
  const core::LabelFont team = display.Fonts["T7.0"];
  EXPECT_EQ(team.Name, "Liberation Serif");
  EXPECT_EQ(team.Size, 10);
  EXPECT_TRUE(team.Bold);
  EXPECT_FALSE(team.Italic) << "only \"Y\" turns italic on";
  const core::LabelFont seed = display.Fonts["S6.1"];
  EXPECT_EQ(seed.Name, "DejaVu Sans");
  EXPECT_EQ(seed.Size, 7);
  EXPECT_FALSE(seed.Bold);
  EXPECT_TRUE(seed.Italic);
  EXPECT_FALSE(display.Fonts.contains("S7.0")) << "the champion has no seed label";
}

TEST_F(BracketLookTest, AFontThatCannotBeSetIsReportedOnceAndStops) {
  display.FailFontAt = 5;  // T1.0 S1.0 T1.1 S1.1 then T1.2
  core::ApplyBracketFonts(display);
  // Calls 1 to 4 each stored a font and the fifth, for T1.2, was refused. Nothing after it was
  // tried, so T1.3 is absent as well.
  EXPECT_EQ(display.Fonts.size(), 4);
  EXPECT_FALSE(display.Fonts.contains("T1.3"));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            "Error trying to set the bracket font.  This is probably because you have selected a font that does not "
            "exist on your computer.\n\nError: 380/Invalid property value");
  EXPECT_EQ(testsupport::answerer().Boxes()[0].title, "Brackora Pro Error");
}

TEST_F(BracketLookTest, PointerFileGoesToEveryTeamLabelThatTakesIt) {
  // The length 8 is given because the bytes begin with zeros: four of mark, four of "rest". The
  // blanks around the path must be trimmed before the file is opened.
  Set("Mouse Icon", "  " + File("hand.cur", QByteArray("\0\0\2\0rest", 8)) + " ");
  core::ApplyBracketPointer(display);
  EXPECT_EQ(display.Pointer, dir.file("hand.cur"));
  EXPECT_EQ(display.PointerLabels.size(), 126) << "127 team labels, one of which refused";
  EXPECT_TRUE(display.PointerLabels.contains("T7.0"));
  EXPECT_TRUE(display.PointerLabels.contains("T2.6")) << "the labels after a refusal still take it";
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(BracketLookTest, APointerFileThatIsMissingBlankOrNotACursorChangesNothing) {
  const struct {
    const char* name;
    QString file;
  } kCases[] = {
      {"blank", "   "},
      {"deleted after it was chosen", dir.file("gone.cur")},
      {"not a cursor", File("notes.cur", "plain text")},
      {"a folder", dir.path()},
  };
  // A pointer that cannot be used is dropped silently, unlike a picture that will not load, which
  // is reported. No label may be given a pointer in that case.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeBracket fresh;
    Set("Mouse Icon", c.file);
    core::ApplyBracketPointer(fresh);
    EXPECT_EQ(fresh.Pointer, "");
    EXPECT_TRUE(fresh.PointerLabels.isEmpty());
  }
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(BracketLookTest, WithoutABracketDisplayNothingHappens) {
  // With no display to work on, the three calls only have to return.
  core::ApplyGridBackground();
  core::ApplyBracketFonts();
  core::ApplyBracketPointer();
  core::services().BracketDisplay = [this] { return &display; };
  core::ApplyGridBackground();
  // One color for each quarter shows that the call without an argument found the display through
  // the hook.
  EXPECT_EQ(display.Colors.size(), 4);
}

}  // namespace
