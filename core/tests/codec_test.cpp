#include <gtest/gtest.h>

#include "core/codec.h"
#include "tests/support/support.h"

TEST(Codec, EveryByteValueRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(core::ToAnsi(core::FromAnsi(all)), all);
}

// A text is read eight bytes at a time where it can be: each byte value reads the same at
// every place of a whole eight and of the few bytes past the last whole eight.
TEST(Codec, ReadsEveryByteTheSameWhereverItStands) {
  for (int b = 0; b < 256; ++b) {
    const QChar alone = core::FromAnsi(QByteArray(1, static_cast<char>(b))).at(0);
    for (const int at : {0, 5, 7, 8, 12, 15, 16, 18}) {
      QByteArray bytes(19, ' ');
      bytes[at] = static_cast<char>(b);
      QString expected(19, QLatin1Char(' '));
      expected[at] = alone;
      EXPECT_EQ(core::FromAnsi(bytes), expected) << "byte " << b << " at " << at;
    }
  }
}

// A text is written eight characters at a time where it can be: each character writes the
// same byte at every place of a whole eight and of the few characters past the last one.
TEST(Codec, WritesEveryCharacterTheSameWhereverItStands) {
  for (const char16_t c : {u'\0', u'A', u'\x7F', u'\x80', u'\xA0', u'\xE9', u'\xFF', u'\x100', u'\x2019', u'\x20AC',
                           u'\x2713', u'\xFF41', u'\xFFFF'}) {
    const QByteArray alone = core::ToAnsi(QString(QChar(c)));
    ASSERT_EQ(alone.size(), 1);
    for (const int at : {0, 5, 7, 8, 12, 15, 16, 18}) {
      QString text(19, QLatin1Char('x'));
      text[at] = QChar(c);
      QByteArray expected(19, 'x');
      expected[at] = alone[0];
      EXPECT_EQ(core::ToAnsi(text), expected) << "character " << int(c) << " at " << at;
    }
  }
}

TEST(Codec, MapsTheWindowsCharacters) {
  EXPECT_EQ(core::FromAnsi(QByteArray("\x80\x93\x99\xE9", 4)), QString::fromUtf8("€“™é"));
  EXPECT_EQ(core::ToAnsi(QString::fromUtf8("€ ✓")), QByteArray("\x80 ?"));
  QByteArray gathered("ab");
  core::AppendAnsi(QString::fromUtf8("€ ✓"), gathered);
  EXPECT_EQ(gathered, QByteArray("ab\x80 ?"));
}

TEST(Codec, FixedWidthCutsOrPads) {
  EXPECT_EQ(core::ToAnsiFixed(QStringLiteral("abcdef"), 3), QByteArray("abc"));
  EXPECT_EQ(core::ToAnsiFixed(QStringLiteral("ab"), 4), QByteArray("ab  "));
  EXPECT_EQ(core::ToAnsiFixed(QString(), 2), QByteArray("  "));
  EXPECT_EQ(core::ToAnsiFixed(QString::fromUtf8("abc€"), 3), QByteArray("abc"));
  EXPECT_EQ(core::ToAnsiFixed(QString::fromUtf8("ab€✓"), 5), QByteArray("ab\x80? "));
}

TEST(Codec, SaysWhichTextsChangeAndWhatTheyBecome) {
  const QStringList texts = {QString::fromUtf8("Łukasz Żak"), QString::fromUtf8("José Müller"), QString::fromUtf8("Nguyễn"),
                             QString::fromUtf8("Łukasz Żak")};
  EXPECT_EQ(core::AsStored(texts[0]), QStringLiteral("Lukasz Zak"));
  EXPECT_EQ(core::StoredChanges(texts),
            (QStringList{QString::fromUtf8("\"Łukasz Żak\" becomes \"Lukasz Zak\""),
                         QString::fromUtf8("\"Nguyễn\" becomes \"Nguyen\"")}));
  EXPECT_TRUE(core::StoredChanges({QString::fromUtf8("Café €5")}).isEmpty());
}

// Letters the code page cannot hold are written in Latin letters; every character it holds
// stays as it is; what has no Latin form is one "?" for each letter a reader sees.
TEST(Codec, WritesLettersBeyondTheCodePageInLatinLetters) {
  const struct Case {
    const char* name;
    const char* text;    // UTF-8
    const char* stored;  // UTF-8
  } kCases[] = {
      {"the code page's own letters and signs", "Þórsdóttir-Müller, Œuvre Šárka €5 “ok” ™", "Þórsdóttir-Müller, Œuvre Šárka €5 “ok” ™"},
      {"Greek", "Νικολάου, Μαρία", "Nikoláou, María"},
      {"Cyrillic", "Смирнова, Мария", "Smirnova, Mariâ"},
      {"kana", "やまだ はなこ", "yamada hanako"},
      {"kanji", "山田花子", "shan tián hua zi"},
      {"Latin letters the code page lacks", "Łukasz Čeněk Ǆ", "Lukasz Cenek DŽ"},
      {"compatibility forms", "ﬁ ＡＢＣ ①", "fi ABC 1"},
      {"a letter and a combining mark the code page holds as one", "Jose\u0301", "José"},
      {"an emoji is one letter, with its modifiers and joiners", "Bob 😀 👍🏽 👨‍👩‍👧 🇬🇷", "Bob ? ? ? ?"},
      {"signs without a Latin form", "∞ ✓ ☃", "? ? ?"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString text = QString::fromUtf8(c.text);
    const QString stored = core::CodePageText(text);
    EXPECT_EQ(stored, QString::fromUtf8(c.stored));
    EXPECT_EQ(core::FromAnsi(core::ToAnsi(stored)), stored) << "the code page holds the result whole";
    EXPECT_EQ(core::AsStored(text), stored);
  }
  // Two names that were both "????????, ?????" stay two names.
  EXPECT_NE(core::CodePageText(QString::fromUtf8("Νικολάου, Μαρία")), core::CodePageText(QString::fromUtf8("Смирнова, Мария")));
}

TEST(Codec, ReadsAnEntryFileAsUtf8OnlyWhenItIsUtf8WithLettersBeyondAscii) {
  const struct {
    const char* name;
    QByteArray bytes;
    bool utf8;
  } kCases[] = {
      {"plain ASCII", QByteArray("Pat Smith"), false},
      {"Windows-1252 letters", QByteArray("Jos\xE9 M\xFCller \x80"), false},
      {"a broken UTF-8 sequence", QByteArray("\xC5\x81uk \xC5"), false},
      {"UTF-8 letters", QByteArray("Pat \xC5\x81uk \xC3\xA9"), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    bool utf8 = !c.utf8;
    EXPECT_EQ(core::FromAnsiOrUtf8(c.bytes, &utf8), c.utf8 ? QString::fromUtf8(c.bytes) : core::FromAnsi(c.bytes));
    EXPECT_EQ(utf8, c.utf8);
  }
  bool utf8 = false;
  EXPECT_EQ(core::FromAnsiOrUtf8(QByteArray("Pat \xC5\x81uk \xC3\xA9"), &utf8), QString::fromUtf8("Pat Łuk é"));
}
