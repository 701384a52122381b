// The web entry file's keys and lines as writers put them out.
#include <gtest/gtest.h>

#include "core/codec.h"
#include "tests/support/support.h"
#include "web/scripts/entryfile.h"

namespace {

// Pins down the text format of the web entry file from both sides: the header block and entry
// lines as they are written, and the posted text as it is read back. Each test calls the writer
// functions directly with fixed values and shares no state with the others, so they can run in any
// order. The key tests fix which keys a pool of a given size has, and the line test shows the
// values joined to such keys. The last test closes the circle by encoding a text to bytes and
// reading the same text back.
TEST(EntryFileFormat, HeaderBlockIsTwentyEightLinesInOrder) {
  webscripts::EntryHeader h;
  h.PoolSize = QStringLiteral("64");
  h.PoolType = QStringLiteral("1");
  h.TeamSize = QStringLiteral("64");
  h.Quadrant = {QStringLiteral("East"), QStringLiteral("West"), QStringLiteral("South"), QStringLiteral("Midwest")};
  h.IncludeTies = QStringLiteral("Y");
  // The array counts from 0 while the keys count from 1, so InfoLabel[1] comes out as
  // PLAYERINFO2LAB, at index 15.
  h.InfoLabel[1] = QStringLiteral("E-Mail");
  const QStringList lines = webscripts::HeaderLines(h);
  ASSERT_EQ(lines.size(), 28);
  EXPECT_EQ(lines.first(), QStringLiteral("SECTION=HEADER"));
  EXPECT_EQ(lines[1], QStringLiteral("TITLE=BRACKORA PRO WEB WIZARD"));
  EXPECT_EQ(lines[2], QStringLiteral("VERSION=2013"));
  EXPECT_EQ(lines[3], QStringLiteral("POOLSIZE=64"));
  EXPECT_EQ(lines[4], QStringLiteral("POOLTYPE=1"));
  EXPECT_EQ(lines[9], QStringLiteral("QUADRANT4=Midwest"));
  // A field left unset still writes its key with nothing after the equals sign. That keeps each
  // line at a fixed index however little of the header is filled in.
  EXPECT_EQ(lines[11], QStringLiteral("PLAYERIDLAB="));
  EXPECT_EQ(lines[15], QStringLiteral("PLAYERINFO2LAB=E-Mail"));
  EXPECT_EQ(lines[26], QStringLiteral("PLAYERINFO5REQ="));
  EXPECT_EQ(lines.last(), QStringLiteral("SECTION=DATA"));
}

TEST(EntryFileFormat, EntryKeysFollowThePoolSize) {
  const struct Case {
    int size;
    // The game of the 63-game bracket in which a pool of this size starts, which is 65 less the
    // size: 65 - 16 = 49 for sixteen teams.
    int firstGame;
  } kCases[] = {{64, 1}, {32, 33}, {16, 49}, {8, 57}, {4, 61}, {2, 63}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    const QStringList keys = webscripts::EntryKeys(c.size, false);
    // Six keys for the player (the ID and five info fields) come before the games, and four come
    // after them. A pool of 16 has 15 games, so 6 + 15 + 4 = 25 keys.
    EXPECT_EQ(keys.size(), 6 + (c.size - 1) + 4);
    EXPECT_EQ(keys[6], QStringLiteral("G1"));
    // The games start at index 6, so the last one stands at 6 + (size - 1) - 1. For 16 teams that
    // is index 20, holding G15.
    EXPECT_EQ(keys[6 + c.size - 2], webscripts::GameKey(c.size - 1));
    // Keys number the pool's own games from 1, while game numbers are those of the full bracket.
    // With 16 teams G1 is game 49 and G15 is game 63, and KeyOfGame turns the last one back.
    EXPECT_EQ(webscripts::GameOfKey(1, c.size), c.firstGame);
    EXPECT_EQ(webscripts::GameOfKey(c.size - 1, c.size), 63);
    EXPECT_EQ(webscripts::KeyOfGame(63, c.size), c.size - 1);
  }
  // Two teams leave a single game, so G1 is at index 6 and TIEBREAKER at 7. The confidence keys
  // follow the tie breaker and run up to C32 even for this one game.
  const QStringList withConfidence = webscripts::EntryKeys(2, true);
  EXPECT_EQ(withConfidence.mid(7, 2), QStringList({QStringLiteral("TIEBREAKER"), QStringLiteral("C1")}));
  EXPECT_EQ(withConfidence.mid(withConfidence.size() - 4),
            QStringList({QStringLiteral("C32"), QStringLiteral("PLAYERCOMMENT"), QStringLiteral("SUBMITTED"),
                         QStringLiteral("TIMESTAMP")}));
}

TEST(EntryFileFormat, NumberedKeysAreTheirNameAndNumberAtAnyNumber) {
  // Numbers the fields use and numbers past them, which are made as they are asked for.
  const struct Case {
    // A pointer to the key function, so that one table covers the different kinds of keys.
    QString (*key)(int);
    int n;
    const char* expected;
  } kCases[] = {
      {webscripts::QuadrantKey, 1, "QUADRANT1"},       {webscripts::QuadrantKey, 4, "QUADRANT4"},
      {webscripts::QuadrantKey, 5, "QUADRANT5"},       {webscripts::QuadrantKey, -1, "QUADRANT-1"},
      {webscripts::InfoLabelKey, 5, "PLAYERINFO5LAB"}, {webscripts::InfoLabelKey, 6, "PLAYERINFO6LAB"},
      {webscripts::InfoIncludedKey, 1, "PLAYERINFO1INC"}, {webscripts::InfoRequiredKey, 12, "PLAYERINFO12REQ"},
      {webscripts::InfoKey, 0, "PLAYERINFO0"},         {webscripts::InfoKey, 5, "PLAYERINFO5"},
      {webscripts::GameKey, 63, "G63"},                {webscripts::GameKey, 64, "G64"},
      {webscripts::GameKey, 65, "G65"},                {webscripts::ConfidenceKey, 32, "C32"},
      {webscripts::ConfidenceKey, 33, "C33"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.key(c.n), QLatin1String(c.expected));
    // The second call checks that a key is unchanged by having been asked for before.
    EXPECT_EQ(c.key(c.n), QLatin1String(c.expected)) << "asked again";
  }
}

TEST(EntryFileFormat, EntryLineJoinsKeyedValuesAsPosted) {
  webscripts::Entry e;
  // The comma here and the equals sign in the first info value go into the line unescaped.
  // Splitting a line at each comma would therefore tear the name apart.
  e.PlayerId = QStringLiteral("Smith, Jo");
  e.Info = {QStringLiteral("a=b"), QString(), QString(), QStringLiteral("X"), QStringLiteral("X")};
  // Just one game is given, so the line holds G1 alone before the tie breaker, whereas empty info
  // values keep their keys.
  e.Games = {QStringLiteral("64")};
  e.TieBreaker = QStringLiteral("140");
  e.Comment = QStringLiteral("Go<br>team");
  // Month, day and hour are written without a leading zero, minutes and seconds with two digits,
  // so 09:05:07 on March 7 becomes 3/7/2013 9:05:07.
  e.Submitted = webscripts::SubmittedText(testsupport::At(QStringLiteral("2013-03-07T09:05:07")));
  e.Timestamp = QStringLiteral("3/7/2013 9:05:07 AM");
  EXPECT_EQ(webscripts::EntryLine(e),
            QStringLiteral("PLAYERID=Smith, Jo,PLAYERINFO1=a=b,PLAYERINFO2=,PLAYERINFO3=,PLAYERINFO4=X,PLAYERINFO5=X,"
                           "G1=64,TIEBREAKER=140,PLAYERCOMMENT=Go<br>team,SUBMITTED=3/7/2013 9:05:07,"
                           "TIMESTAMP=3/7/2013 9:05:07 AM"));
  // The accented letter is one byte of the code page, not two of UTF-8, and each line gets its own
  // CR LF, the empty last one too.
  EXPECT_EQ(webscripts::FileBytes({QStringLiteral("caf\u00e9"), QString()}), QByteArray("caf\xe9\r\n\r\n"));
}

TEST(EntryFileFormat, LetterReferencesReadBackAsTheLettersTheyStandFor) {
  const struct Case {
    const char* name;
    const char* posted;  // UTF-8
    const char* read;
  } kCases[] = {
      {"Greek by decimal references", "&#936;&#965;&#967;&#942;", "\u03a8\u03c5\u03c7\u03ae"},
      {"a hexadecimal reference, either case", "&#x41e;&#X43B;&#x0433;&#x430;", "\u041e\u043b\u0433\u0430"},
      {"Japanese beside plain letters", "Yamada &#23665;&#30000;", "Yamada \u5c71\u7530"},
      {"a letter beyond the first plane", "&#134071;", "\U00020BB7"},
      {"letters of the code page by reference", "J&#243;n &#8364;5", "J\u00f3n \u20ac5"},
      {"an ampersand of the text", "AT&T & co", "AT&T & co"},
      {"not a reference: no digits, no end, a blank", "&#; &#x; &#12 &# 65;", "&#; &#x; &#12 &# 65;"},
      {"control characters stay text", "a&#10;b&#0;c&#127;&#150;", "a&#10;b&#0;c&#127;&#150;"},
      {"no character: a surrogate, beyond the last", "&#55357;&#1114112;&#99999999;", "&#55357;&#1114112;&#99999999;"},
      {"one pass: a reference's text is not read again", "&#38;#936;", "&#936;"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Whatever does not give a usable character must stay exactly as posted. That covers control
    // numbers such as 10 and 150, the surrogate 55357 and numbers past 1114111.
    EXPECT_EQ(webscripts::ReadLetterReferences(QString::fromUtf8(c.posted)), QString::fromUtf8(c.read));
  }
}

TEST(EntryFileFormat, AValueIsCutAtWholeLetters) {
  const QString pair = QString::fromUtf8("\U00020BB7");
  const struct Case {
    const char* name;
    QString value;
    // Counted in UTF-16 units, not in letters. With 49 plain letters a two-unit letter would fill
    // units 50 and 51, so it is dropped whole and 49 remain; after 48 it just fits.
    int width;
    QString cut;
  } kCases[] = {
      {"shorter than the width", QStringLiteral("Ann"), 50, QStringLiteral("Ann")},
      {"longer", QString(60, QLatin1Char('x')), 50, QString(50, QLatin1Char('x'))},
      {"a two-unit letter across the width", QString(49, QLatin1Char('x')) + pair, 50, QString(49, QLatin1Char('x'))},
      {"a two-unit letter at the end", QString(48, QLatin1Char('x')) + pair + QStringLiteral("y"), 50,
       QString(48, QLatin1Char('x')) + pair},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(webscripts::EntryValueLeft(c.value, c.width), c.cut);
  }
}

TEST(EntryFileFormat, LettersBeyondTheCodePageTravelAsReferences) {
  // Letters the code page has, such as the Euro sign at 0x80, go out as single bytes. The others
  // become decimal references, one for a whole two-unit letter: U+20BB7 is 134071.
  EXPECT_EQ(webscripts::EntryTextBytes(QString::fromUtf8("Þórsdóttir, Ψυχή 山田 \U00020BB7 €")),
            QByteArray("\xde\xf3rsd\xf3ttir, &#936;&#965;&#967;&#942; &#23665;&#30000; &#134071; \x80"));
  const QString round = QString::fromUtf8("Иванова Þór 山 \U00020BB7");
  EXPECT_EQ(webscripts::ReadLetterReferences(core::FromAnsi(webscripts::EntryTextBytes(round))), round);
}

}  // namespace
