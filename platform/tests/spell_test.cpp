// The spell layer over the system's en_US dictionary.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spell.h"

namespace {

class SpellTest : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may take an
  // open speller for granted. A machine without the dictionary reports skipped tests, not failed
  // ones.
  void SetUp() override {
    files = platform::SystemDictionary();
    if (!files.found()) GTEST_SKIP() << "the en_US hunspell dictionary (hunspell-en-us) is not installed";
    ASSERT_TRUE(speller.Open(files));
  }
  platform::DictionaryFiles files;
  platform::SpellChecker speller;
};

TEST_F(SpellTest, KnownAndUnknownWords) {
  // Besides plain words, the rows fix that a sentence capital, an inner apostrophe, a number and
  // an empty string all pass.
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
  // Counting from 0, "Send " fills 0 to 4 and the quote is at 5, so the first word starts at 6.
  // "3rd" must not be reported, which leaves three finds.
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
  // The blank entry in the middle must not stop the word after it from being added.
  speller.AddWords({QStringLiteral("Brackora"), QStringLiteral("  "), QStringLiteral("Quillmark")});
  EXPECT_TRUE(speller.Check(QStringLiteral("Brackora")));
  EXPECT_TRUE(speller.Check(QStringLiteral("Quillmark")));
  // Opening the same files again is what drops the added words.
  ASSERT_TRUE(speller.Open(files));
  EXPECT_FALSE(speller.Check(QStringLiteral("Brackora")));
}

// Hunspell keeps a hidden capitalised form of each mixed-case word, which only capitals
// may match; a word the user adds that equals such a form must still be known.
TEST_F(SpellTest, EveryAddedWordIsKnownWhateverWordsCameBefore) {
  const struct {
    const char* name;
    QStringList added;
    QStringList known;
  } kCases[] = {
      {"a mixed-case word, then its capitalised form", {"CrA", "Cra"}, {"CrA", "Cra"}},
      {"the capitalised form first", {"Qrx", "QrX"}, {"Qrx", "QrX"}},
      {"the capitalised form of a main-dictionary word", {"Mcbride"}, {"Mcbride", "McBride"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh dictionary, so words added by one row cannot make the next one
    // pass.
    ASSERT_TRUE(speller.Open(files));
    // The last word added is the one at risk of meeting a hidden form, so it must be unknown
    // beforehand or the later check would prove nothing. In the third row "McBride" is checked
    // too: adding "Mcbride" must not cost the main dictionary its own word.
    EXPECT_FALSE(speller.Check(c.added.last()));
    speller.AddWords(c.added);
    for (const QString& word : c.known) EXPECT_TRUE(speller.Check(word)) << word.toStdString();
  }
  ASSERT_TRUE(speller.Open(files));
  EXPECT_FALSE(speller.Check(QStringLiteral("Cra"))) << "a new open forgets the added words";
}

TEST(SpellOpen, MissingFilesAreRefusedWithTheReason) {
  QTemporaryDir dir;
  platform::SpellChecker speller;
  QString error;
  // The failed open must leave the checker closed and name the file in the error, yet still
  // usable: the calls below give harmless answers.
  EXPECT_FALSE(speller.Open({dir.filePath("none.aff"), dir.filePath("none.dic")}, &error));
  EXPECT_FALSE(speller.IsOpen());
  EXPECT_TRUE(error.contains("none.aff")) << error.toStdString();
  EXPECT_TRUE(speller.Check(QStringLiteral("teh"))) << "without a dictionary every word passes";
  EXPECT_TRUE(speller.Suggest(QStringLiteral("teh")).isEmpty());
}

}  // namespace
