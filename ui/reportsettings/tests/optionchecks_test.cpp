/*
 * Runs the tab checks on tables of texts and compares the message, and mostly the focused box, of
 * the first refusal. MessageOf and BoxOf flatten the optional result so that passing and refused
 * cases fit in one table. Several cases hold two bad values to pin down the order of the checks.
 * The last test ties the team count to its first round and then to the width members both columns
 * show.
 */
#include "ui/reportsettings/optionchecks.h"

#include <gtest/gtest.h>

#include <QMap>

#include "tests/support/support.h"

namespace {

using reportsettings::OptionRefusal;

// A pass becomes the text "(passes)", which no check uses as a message, so it can't be mistaken
// for a refusal.
QString MessageOf(const std::optional<OptionRefusal>& r) { return r ? r->Message : QStringLiteral("(passes)"); }
// A pass and a refusal without a box both give an empty string here; only MessageOf tells them
// apart.
QString BoxOf(const std::optional<OptionRefusal>& r) { return r ? r->Box : QString(); }

TEST(OptionChecks, LineSizeIsANumberFrom0To100) {
  // Both ends of the range pass and blanks around the number are accepted. 100.5 is refused, so
  // the value is compared before any rounding.
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {{"0", "(passes)"},
                {"100", "(passes)"},
                {" 5 ", "(passes)"},
                {"-1", "Line size must be between 0 and 100."},
                {"100.5", "Line size must be between 0 and 100."},
                {"101", "Line size must be between 0 and 100."},
                {"", "Line size must be numeric."},
                {"abc", "Line size must be numeric."}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto r = reportsettings::CheckGeneralOptions(QString::fromLatin1(c.text));
    EXPECT_EQ(MessageOf(r), QString::fromLatin1(c.message));
    if (r) {
      EXPECT_EQ(r->Box, QStringLiteral("TXT_LineSize"));
    }
  }
}

// The pairs "x"/"y" and "12"/"-4" are bad in both boxes and must name the padding, since the
// spacing is not reached.
TEST(OptionChecks, PaddingStopsBelow10WhileSpacingTakes100AndPaddingIsCheckedFirst) {
  const struct {
    const char* padding;
    const char* spacing;
    const char* message;
    const char* box;
  } kCases[] = {{"9.5", "100", "(passes)", ""},
                {"0", "0", "(passes)", ""},
                {"10", "1", "Cell padding must be between 0 and 10.", "TXT_CellPadding"},
                {"-0.5", "1", "Cell padding must be between 0 and 10.", "TXT_CellPadding"},
                {"2", "100.1", "Cell spacing must be between 0 and 100.", "TXT_CellSpacing"},
                {"x", "y", "Cell padding must be numeric.", "TXT_CellPadding"},
                {"12", "-4", "Cell padding must be between 0 and 10.", "TXT_CellPadding"},
                {"2", "", "Cell spacing must be numeric.", "TXT_CellSpacing"}};
  for (const auto& c : kCases) {
    // The std::string makes the joining work; two plain character pointers can't be added.
    SCOPED_TRACE(std::string(c.padding) + "/" + c.spacing);
    const auto r = reportsettings::CheckBodyOptions(QString::fromLatin1(c.padding), QString::fromLatin1(c.spacing));
    EXPECT_EQ(MessageOf(r), QString::fromLatin1(c.message));
    EXPECT_EQ(BoxOf(r), QString::fromLatin1(c.box));
  }
}

TEST(OptionChecks, AThemedStyleNeedsTheSportOfTheTemplateUnlessTheTournamentIsCustom) {
  const QString kNoTheme = QStringLiteral("You have selected a Themed style but have not selected a specific sport Theme.");
  const QString kWrongSport = QStringLiteral("For Themed styles, the theme must match the sport being used by the pool.");
  // The template's theme is 2 in all cases. A custom tournament (1000) lifts the need to match it,
  // as theme 3 shows, but not the need to have a theme, as theme 0 shows. Styles 0 and 1 pass with
  // any theme tried here.
  const struct {
    const char* name;
    int style, theme, templateTheme, templateType;
    QString message;
  } kCases[] = {{"themed none", 2, 0, 2, 5, kNoTheme},
                {"themed custom", 2, 6, 2, 5, kNoTheme},
                {"themed none, custom tournament", 2, 0, 2, 1000, kNoTheme},
                {"football in basketball", 2, 3, 2, 5, kWrongSport},
                {"football in custom tournament", 2, 3, 2, 1000, QStringLiteral("(passes)")},
                {"basketball in basketball", 2, 2, 2, 5, QStringLiteral("(passes)")},
                {"enhanced", 1, 3, 2, 5, QStringLiteral("(passes)")},
                {"basic none", 0, 0, 2, 5, QStringLiteral("(passes)")}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto r = reportsettings::CheckThemeChoice(c.style, c.theme, c.templateTheme, c.templateType);
    EXPECT_EQ(MessageOf(r), c.message);
    EXPECT_EQ(BoxOf(r), QString());  // the theme check moves no focus
  }
}

TEST(OptionChecks, FoldersMustHoldSomethingAndLoseTheirTrailingSeparators) {
  // The text ends in two backslashes, and both must go. The blank second folder then causes the
  // refusal, between one folder already cleaned and one not yet reached.
  QString single = QStringLiteral("C:\\Reports\\\\");
  QString web = QStringLiteral("   ");
  QString package = QStringLiteral("/pkg/");
  auto r = reportsettings::CheckDestinationFolders(single, web, package);
  EXPECT_EQ(MessageOf(r), QStringLiteral("Folder name is required."));
  EXPECT_EQ(BoxOf(r), QStringLiteral("TXT_WebReportDir"));
  EXPECT_EQ(single, QStringLiteral("C:\\Reports"));  // cleaned before the refusal
  EXPECT_EQ(package, QStringLiteral("/pkg/"));       // not looked at

  // " /x/ " loses its blanks because a separator is removed, while "plain  " has none and comes
  // back unchanged. "//" shrinks to the root and no further.
  const struct {
    const char* text;
    const char* cleaned;
  } kCases[] = {{"/", "/"},          {"//", "/"},         {"/home/a/", "/home/a"}, {"C:\\", "C:"},
                {" /x/ ", "/x"},     {"plain  ", "plain  "}, {"a\\b/\\", "a\\b"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reportsettings::WithoutTrailingSeparators(QString::fromLatin1(c.text)), QString::fromLatin1(c.cleaned));
  }
}

TEST(OptionChecks, BracketMeasuresAreCheckedInOrderWithTheirOwnWords) {
  // Gives a valid 0 to all 25 boxes: the 12 named here, 7 single widths and 6 dual widths.
  QMap<QString, QString> boxes;
  for (const char* name : {"TXT_HeadingTop", "TXT_HeadingLeft", "TXT_BodyTop", "TXT_BodyLeft", "TXT_PlayerInfoPosS",
                           "TXT_GameHeightS", "TXT_GameSpacingS", "TXT_RegionSpacingS", "TXT_PlayerInfoPosD",
                           "TXT_GameHeightD", "TXT_GameSpacingD", "TXT_RegionSpacingD"}) {
    boxes[QString::fromLatin1(name)] = QStringLiteral("0");
  }
  for (const QString& b : reportsettings::SingleWidthBoxes()) boxes[b] = QStringLiteral("0");
  for (const QString& b : reportsettings::DualWidthBoxes()) boxes[b] = QStringLiteral("0");
  const auto check = [&](const QMap<QString, QString>& values, const QString& region) {
    // A box missing from the map reads as "?", which is not numeric, so a box the check asks for
    // under another name fails the test instead of slipping through.
    return reportsettings::CheckBracketGeometry([&](const QString& box) { return values.value(box, QStringLiteral("?")); }, region);
  };
  // The untouched map must pass; otherwise a refusal below could come from a box other than the
  // one being changed.
  EXPECT_EQ(MessageOf(check(boxes, QStringLiteral("Region"))), QStringLiteral("(passes)"));

  const struct {
    const char* box;
    const char* value;
    const char* message;
  } kCases[] = {{"TXT_GameSpacingD", "-5", "Game spacing must be > 0."},
                {"TXT_GameHeightS", "40000", "Game height must be between 0 and 32767."},
                {"TXT_GameHeightS", "32767", "(passes)"},
                {"TXT_RegionSpacingS", "x", "Quadrant spacing must be numeric."},
                {"TXT_RegionSpacingD", "-1", "Quadrant spacing must be > 0."},
                {"TXT_PlayerInfoPosS", "q", "Player Info position width must be numeric."},
                {"TXT_PlayerInfoPosD", "-1", "Player Info position must be > 0."},
                {"TXT_Round3WidthS", "abc", "Width must be numeric."},
                {"TXT_ChampionWidthS", "-2", "Width must be > 0."},
                {"TXT_BodyLeft", "", "Body left must be numeric."}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.box) + "=" + c.value);
    // Works on a copy, so one case's bad value doesn't carry over into the next.
    QMap<QString, QString> values = boxes;
    values[QString::fromLatin1(c.box)] = QString::fromLatin1(c.value);
    // "Quadrant" replaces "Region" here to show that the spacing messages use the caller's word
    // while the box names stay the same.
    const auto r = check(values, QStringLiteral("Quadrant"));
    EXPECT_EQ(MessageOf(r), QString::fromLatin1(c.message));
    if (r) {
      EXPECT_EQ(r->Box, QString::fromLatin1(c.box));
    }
  }
  // A blank heading top is refused before any later box is looked at.
  QMap<QString, QString> bad = boxes;
  // The first and one of the last boxes are both bad. The message must be about the heading, which
  // is checked first.
  bad[QStringLiteral("TXT_HeadingTop")] = QString();
  bad[QStringLiteral("TXT_GameSpacingD")] = QStringLiteral("-5");
  EXPECT_EQ(MessageOf(check(bad, QStringLiteral("Region"))), QStringLiteral("Heading top must be numeric."));
}

TEST(OptionChecks, NotReadyTextIsNeededOnlyWhenDisplayed) {
  EXPECT_EQ(MessageOf(reportsettings::CheckNotReadyText(true, QStringLiteral("   "))),
            QStringLiteral("You must enter the information you want displayed."));
  // The same blank text passes once it is not to be displayed.
  EXPECT_EQ(MessageOf(reportsettings::CheckNotReadyText(false, QStringLiteral("   "))), QStringLiteral("(passes)"));
  EXPECT_EQ(MessageOf(reportsettings::CheckNotReadyText(true, QStringLiteral("Later"))), QStringLiteral("(passes)"));
}

TEST(OptionChecks, RoundWidthBoxesShowTheRoundsFromTheBracketsFirst) {
  const struct {
    int teams;
    int first;
    std::vector<const char*> single;
    std::vector<const char*> dual;
  } kCases[] = {
      {64, 1, {"Round1WidthS", "Round2WidthS", "Round3WidthS", "Round4WidthS", "Round5WidthS", "Round6WidthS", "ChampionWidthS"},
       {"Round1WidthD", "Round2WidthD", "Round3WidthD", "Round4WidthD", "Round5WidthD", "Round6WidthD"}},
      {8, 4, {"Round4WidthS", "Round5WidthS", "Round6WidthS", "ChampionWidthS"}, {"Round4WidthD", "Round5WidthD", "Round6WidthD"}},
      {2, 6, {"Round6WidthS", "ChampionWidthS"}, {"Round6WidthD"}},
      {12, 0, {}, {}}};
  // For 8 teams the first round is 4, so the single column shows rounds 4 to 6 and the champion,
  // and the dual column rounds 4 to 6 only. 12 is not a bracket size: its first round is 0 and
  // every box must be empty.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    EXPECT_EQ(reportsettings::FirstRoundOfTeams(c.teams), c.first);
    // Seven boxes are tried for both columns, so the checks also run past the end of the shorter
    // lists. For 64 teams the dual column has six members and box 6 must be empty.
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(reportsettings::SingleWidthMember(c.first, k),
                k < static_cast<int>(c.single.size()) ? QString::fromLatin1(c.single[static_cast<size_t>(k)]) : QString())
          << k;
      EXPECT_EQ(reportsettings::DualWidthMember(c.first, k),
                k < static_cast<int>(c.dual.size()) ? QString::fromLatin1(c.dual[static_cast<size_t>(k)]) : QString())
          << k;
    }
  }
}

}  // namespace
