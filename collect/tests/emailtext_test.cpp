// Entry text pasted from an e-mail: rebuilt from its keys whatever the mail program did to
// its lines, written to "email.dat" and loaded through the Load Web/Text Picks steps.
#include <gtest/gtest.h>

#include "collect/emailtext.h"
#include "core/paths.h"
#include "tests/support/answerer.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;

class EmailText : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    Shape(16, "B");
    EmptyPool();
    poolops::incoming().PickSourceMode = QStringLiteral("E");
    collect::entrySourceHooks().PasteEntryText = [this](collect::WebInSession& s) {
      collect::PasteEntryText(s, clipboard);
    };
  }
  void TearDown() override {
    collect::entrySourceHooks() = {};
    WebInFixture::TearDown();
  }

  // The receipt's key lines as a mail carries them: the header keys in the mail's order
  // (the sizes after the player-information labels), one entry field a line.
  QStringList MailLines(const QString& id) {
    const webscripts::EntryHeader h = Header();
    QStringList lines = {"SECTION=HEADER", "TITLE=" + h.Title, "VERSION=" + h.Version};
    for (int q = 0; q < 4; ++q) lines << QStringLiteral("QUADRANT%1=").arg(q + 1) + h.Quadrant[q];
    lines << "INCLUDETIES=" + h.IncludeTies << "PLAYERIDLAB=" + h.PlayerIdLabel;
    for (int n = 0; n < 5; ++n) {
      lines << QStringLiteral("PLAYERINFO%1LAB=").arg(n + 1) + h.InfoLabel[n]
            << QStringLiteral("PLAYERINFO%1INC=").arg(n + 1) + h.InfoIncluded[n]
            << QStringLiteral("PLAYERINFO%1REQ=").arg(n + 1) + h.InfoRequired[n];
    }
    lines << "POOLSIZE=" + h.PoolSize << "POOLTYPE=" + h.PoolType << "TEAMSIZE=" + h.TeamSize << "SECTION=DATA";
    lines << webscripts::EntryLine(Entry(id)).split(',');
    return lines;
  }
  // The lines as the rebuilt file must hold them.
  QString Rebuilt(const QString& id) {
    QStringList header = webscripts::HeaderLines(Header());
    // The file keeps the mail's key order.
    QStringList sized;
    for (const QString& line : header) {
      if (!line.startsWith("POOLSIZE=") && !line.startsWith("POOLTYPE=") && !line.startsWith("TEAMSIZE=") &&
          line != "SECTION=DATA") {
        sized << line;
      }
    }
    sized << "POOLSIZE=" + Header().PoolSize << "POOLTYPE=" + Header().PoolType << "TEAMSIZE=" + Header().TeamSize
          << "SECTION=DATA";
    return sized.join("\r\n") + "\r\n" + webscripts::EntryLine(Entry(id)) + ",";
  }

  QString clipboard;
};

TEST_F(EmailText, RebuildsTheEntryWhateverTheMailDidToItsLines) {
  const QString joined = MailLines("Bob").join("\r\n");
  // A mail program wrapping at 37 characters, breaking values in the middle.
  QString wrapped;
  for (qsizetype i = 0; i < joined.size(); i += 37) wrapped += joined.mid(i, 37) + "\n";
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  const Case kCases[] = {
      {"greeting and signature ignored", "Hi Pat,\r\nhere are my picks:\r\n\r\n" + joined + "\r\n---\r\nBob\r\n",
       Rebuilt("Bob")},
      {"values broken across lines", "  " + wrapped + "---\n-- \nsent from my phone", Rebuilt("Bob")},
      {"no closing ---: TIMESTAMP lost", joined + "\r\nBob",
       Rebuilt("Bob").left(Rebuilt("Bob").indexOf(",TIMESTAMP=") + 1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString trimmed = c.text.trimmed();
    EXPECT_EQ(collect::NormalizePastedEntryText(c.text, trimmed.indexOf("SECTION=HEADER"), 16), c.expected);
  }
}

TEST_F(EmailText, APastedEntryLoadsThroughTheWindowsSteps) {
  clipboard = "Dear manager,\n\n" + MailLines("Bob").join("\n") + "\n---\nregards";
  ASSERT_TRUE(Load());
  EXPECT_EQ(poolops::incoming().ImportFilePath, core::AppFilePath(core::FILE_EMAIL_LIST));
  EXPECT_TRUE(testsupport::ReadBytes(core::AppFilePath(core::FILE_EMAIL_LIST)).contains("TIMESTAMP=3/7/2013 9:05:07 AM,\r\n"));
  EXPECT_EQ(session->GoodEntryCount, 1);
  ASSERT_EQ(P().PlayerCount, 1);
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Bob");
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 140);

  // Without "---" the entry loses its TIMESTAMP field and is rejected.
  EmptyPool();
  clipboard = MailLines("Cy").join("\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->GoodEntryCount, 0);
  EXPECT_EQ(session->BadEntryCount, 1);
  EXPECT_EQ(P().PlayerCount, 0);
}

TEST_F(EmailText, NothingToLoadSaysWhy) {
  const QString howTo =
      "Before you can load remote picks from an e-mail you must first copy the text in the e-mail message to the "
      "Windows clipboard.  The e-mail message should contain instructions on how to do this.";
  struct Case {
    const char* name;
    std::optional<QString> clipboard;
    QString message;
  };
  const Case kCases[] = {
      {"no text", std::nullopt, "The clipboard does not contain valid pick data.\n\n" + howTo},
      {"empty", QString(), "The clipboard does not contain valid pick data.\n\n" + howTo},
      {"no header", QString("Hi, my picks are Duke all the way"),
       "The clipboard does not contain valid pick data.  Did not find SECTION=HEADER line.\n\n" + howTo},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    collect::WebInSession s;
    collect::PasteEntryText(s, c.clipboard);
    EXPECT_TRUE(s.PasteFailed);
    EXPECT_EQ(answerer().Prompts(), QStringList({c.message}));
    EXPECT_EQ(answerer().Boxes()[0].title, "Brackora Pro Message");
  }
}

}  // namespace
