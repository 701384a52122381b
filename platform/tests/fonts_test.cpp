#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

// The faces come from Debian's fonts-liberation2 and fonts-wine, which scripts/deps.sh installs.
TEST(FontsTest, EachWindowsFamilyGetsAFaceOfTheSameMetricsOrNone) {
  const struct {
    const char* family;
    const char* face;
  } kCases[] = {
      {"Arial", "Liberation Sans"},
      {"arial   ", "Liberation Sans"},  // as fixed-width settings store it
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Tahoma", "Tahoma"},
      {"MS Sans Serif", "MS Sans Serif"},
      {"Liberation Sans", "Liberation Sans"},
      {"Verdana", ""},  // only look-alikes of other widths exist
      {"Impact", ""},
      {"No Such Family", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(platform::CompatibleFace(QString::fromLatin1(c.family)), QString::fromLatin1(c.face));
  }
}

// Qt's own answer: the families its font database lists once built from every face.
bool QtLists(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// fontconfig, asked for one family, answers as Qt's whole database does. The cases hold each
// rule Qt follows; every column is checked against Qt's list too, so a table that no longer
// fits the faces installed fails as such.
TEST(FontsTest, EachFamilyIsInstalledExactlyWhenQtsDatabaseListsIt) {
  const struct {
    const char* family;
    bool installed;
  } kCases[] = {
      {"Liberation Sans", true},     {"LIBERATION serif", true},
      {"LiberationSans", false},     // fontconfig alone would ignore the blank
      {"Liberation Sans ", false},   {"Liberation", false},
      {"Verdana", false},            {"Arial", false},
      {"Times New Roman", false},    {"Impact", false},
      {"Arimo", false},              {"Tinos", false},
      {"Tahoma", true},              {"MS Sans Serif", true},  // registered from the Wine folder
      {"Nimbus Sans", false},        // faces of several foundries: listed as "Nimbus Sans [urw]"...
      {"nimbus sans [URW]", true},   {"Nimbus Sans [1ASC]", false},
      {"DejaVu Sans Condensed", true},  // a further name of a face, with a style of its own
      {"Sans Serif", true},          {"monospace", true},  // Qt's own
      {"No Such Family", false},     {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.family);
    const QString family = QString::fromUtf8(c.family);
    EXPECT_EQ(QtLists(family), c.installed);
    EXPECT_EQ(platform::FamilyInstalled(family), c.installed);
  }
  // And every family Qt lists, bare, bracketed and in other case.
  for (const QString& listed : QFontDatabase::families()) {
    const QString bare = listed.section(QLatin1String(" ["), 0, 0);
    for (const QString& family : {listed, listed.toUpper(), bare, bare.toLower()}) {
      SCOPED_TRACE(family.toStdString());
      EXPECT_EQ(platform::FamilyInstalled(family), QtLists(family));
    }
  }
}

TEST(FontsTest, ANamedFamilyIsDrawnInItsFaceWithTheSameWidths) {
  for (const char* family : {"Arial", "Tahoma", "Times New Roman"}) {
    SCOPED_TRACE(family);
    const QFont named{QString::fromLatin1(family)};
    const QString face = platform::CompatibleFace(QString::fromLatin1(family));
    EXPECT_EQ(QFontInfo(named).family(), face);
    EXPECT_EQ(platform::DrawnFamily(QString::fromLatin1(family)), face);
    const QString text = QStringLiteral("Univ. of Glimmerton 16");
    EXPECT_DOUBLE_EQ(QFontMetricsF(named).horizontalAdvance(text), QFontMetricsF(QFont(face)).horizontalAdvance(text));
  }
  // A family without a face comes out in the desktop's own, which has a real name.
  const QString fallback = platform::DrawnFamily(QStringLiteral("Verdana"));
  EXPECT_FALSE(fallback.isEmpty());
  EXPECT_FALSE(platform::CompatibleFace(fallback).isEmpty());
}

// Verdana and Impact have no face here, so Arial, the first present, stands in for both.
TEST(FontsTest, TheFirstPresentPreferredFontBecomesTheFallback) {
  platform::fontNames() = {};
  QString substitute;
  EXPECT_FALSE(platform::FontPresent(QStringLiteral("Verdana"), &substitute));
  EXPECT_EQ(substitute, platform::DrawnFamily(QString()));  // before the choice

  platform::ChooseDefaultFonts();
  EXPECT_EQ(platform::FallbackFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(platform::VerdanaFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(platform::ImpactFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(platform::fontNames().FontTimesNewRoman, QStringLiteral("Times New Roman"));
  const struct {
    const char* name;
    bool present;
  } kCases[] = {{"Arial   ", true}, {"Tahoma", true}, {"Nonexistent Face Zq", false}, {"Verdana", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    substitute.clear();
    EXPECT_EQ(platform::FontPresent(QString::fromLatin1(c.name), &substitute), c.present);
    EXPECT_EQ(substitute, c.present ? QString() : QStringLiteral("Arial"));
  }
  // The fallback itself passes, installed or not.
  platform::fontNames().DefaultFontName = QStringLiteral("Nonexistent Face Zq");
  EXPECT_TRUE(platform::FontPresent(QStringLiteral("Nonexistent Face Zq  ")));
  platform::fontNames() = {};
}

}  // namespace
