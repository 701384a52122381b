// The spell layer over the system's en_US dictionary.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spell.h"

namespace {

class SpellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files = platform::SystemDictionary();
    if (!files.found()) GTEST_SKIP() << "the en_US hunspell dictionary (hunspell-en-us) is not installed";
    ASSERT_TRUE(speller.Open(files));
  }
  platform::DictionaryFiles files;
  platform::SpellChecker speller;
};

TEST_F(SpellTest, KnownAndUnknownWords) {
  const struct {
    const char* word;
    bool known;
  } kCases[] = {
      {"the", true}, {"The", true}, {"basketball", true}, {"don't", true},
      {"teh", false}, {"recieve", false}, {"1000", true}, {"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(speller.Check(QString::fromLatin1(c.word)), c.known);
  }
}

TEST_F(SpellTest, SuggestsTheWordMeant) {
  EXPECT_TRUE(speller.Suggest(QStringLiteral("teh")).contains(QStringLiteral("the")));
  EXPECT_TRUE(speller.Suggest(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
}

TEST_F(SpellTest, CheckTextGivesEachMisspeltWordWithItsPlace) {
  const QString text = QStringLiteral("Send 'teh' picks by Friday, 3rd of March; recieve pointz.");
  const QList<platform::Misspelling> found = speller.CheckText(text);
  ASSERT_EQ(found.size(), 3);
  EXPECT_EQ(found[0].Word, "teh");
  EXPECT_EQ(found[0].Start, 6) << "the quote before the word is not part of it";
  EXPECT_EQ(found[0].Length, 3);
  EXPECT_EQ(found[1].Word, "recieve");
  EXPECT_EQ(text.mid(found[1].Start, found[1].Length), "recieve");
  EXPECT_EQ(found[2].Word, "pointz");
}

TEST_F(SpellTest, AddedWordsAreKnownUntilTheNextOpen) {
  EXPECT_FALSE(speller.Check(QStringLiteral("Brackora")));
  speller.AddWords({QStringLiteral("Brackora"), QStringLiteral("  "), QStringLiteral("Quillmark")});
  EXPECT_TRUE(speller.Check(QStringLiteral("Brackora")));
  EXPECT_TRUE(speller.Check(QStringLiteral("Quillmark")));
  ASSERT_TRUE(speller.Open(files));
  EXPECT_FALSE(speller.Check(QStringLiteral("Brackora")));
}

TEST(SpellOpen, MissingFilesAreRefusedWithTheReason) {
  QTemporaryDir dir;
  platform::SpellChecker speller;
  QString error;
  EXPECT_FALSE(speller.Open({dir.filePath("none.aff"), dir.filePath("none.dic")}, &error));
  EXPECT_FALSE(speller.IsOpen());
  EXPECT_TRUE(error.contains("none.aff")) << error.toStdString();
  EXPECT_TRUE(speller.Check(QStringLiteral("teh"))) << "without a dictionary every word passes";
  EXPECT_TRUE(speller.Suggest(QStringLiteral("teh")).isEmpty());
}

}  // namespace
