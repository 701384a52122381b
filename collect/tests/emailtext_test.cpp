// Entry text pasted from an e-mail: rebuilt from its keys whatever the mail program did to
// its lines, written to "email.dat" and loaded through the Load Web/Text Picks steps.
#include <gtest/gtest.h>

#include "collect/emailtext.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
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
    return testsupport::MailedHeaderLines(Header()) << webscripts::EntryLine(Entry(id)).split(',');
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

// A mail holding two entries: each is rebuilt as its own line, as it would be pasted alone,
// never inside the first one's TIMESTAMP; one under another header is set aside with that
// header, to be loaded alone.
TEST_F(EmailText, EachEntryOfAMailIsRebuiltOnItsOwn) {
  const QString crlf = "\r\n";
  webscripts::Entry ann = Entry("Ann");
  ann.TieBreaker = "111";
  webscripts::Entry bob = Entry("Bob");
  bob.TieBreaker = "122";
  bob.Timestamp = "3/7/2013 9:06:12 AM";
  const QString annLine = webscripts::EntryLine(ann);
  const QString bobLine = webscripts::EntryLine(bob);
  const QStringList header = testsupport::MailedHeaderLines(Header());
  webscripts::EntryHeader other = Header();
  other.PoolSize = "32";
  const QStringList otherHeader = testsupport::MailedHeaderLines(other);
  QStringList noVersion = header;
  noVersion.removeIf([](const QString& line) { return line.startsWith("VERSION="); });
  const QString both = header.join(crlf) + crlf + annLine + "," + crlf + bobLine + ",";
  struct Case {
    const char* name;
    QString text;
    QString file;
    QStringList setAside;  // the lines of the one entry set aside
  };
  const Case kCases[] = {
      {"two header blocks", (QStringList(header) << annLine << "---" << header << bobLine << "---").join(crlf), both, {}},
      {"one header, two entry lines", (QStringList(header) << annLine << bobLine << "---").join(crlf), both, {}},
      {"one header, one key a line", (QStringList(header) << annLine.split(',') << bobLine.split(',') << "---").join("\n"),
       both, {}},
      {"one header, each entry ended by ---", (QStringList(header) << annLine << "---" << bobLine << "---").join(crlf),
       both, {}},
      {"a block under another header",
       (QStringList(header) << annLine << "---" << otherHeader << bobLine << "---").join(crlf),
       header.join(crlf) + crlf + annLine + ",", QStringList(otherHeader) << bobLine + ","},
      {"a block under another header first",
       (QStringList(otherHeader) << bobLine << "---" << header << annLine << "---").join(crlf),
       otherHeader.join(crlf) + crlf + bobLine + ",", QStringList(header) << annLine + ","},
      // A header block without its VERSION line: its other keys are read, so it is another
      // header, and its entry is set aside and named, not lost.
      {"a second block without its VERSION line",
       (QStringList(header) << annLine << "---" << noVersion << bobLine << "---").join(crlf),
       header.join(crlf) + crlf + annLine + ",", QStringList(noVersion) << bobLine + ","},
      {"both blocks without it", (QStringList(noVersion) << annLine << "---" << noVersion << bobLine << "---").join(crlf),
       noVersion.join(crlf) + crlf + annLine + "," + crlf + bobLine + ",", {}},
      // Cut off in its name (the signature read into it): kept, for the reader to name.
      {"the text ends in the second entry's name", (QStringList(header) << annLine << "---" << "PLAYERID=Bo").join(crlf),
       header.join(crlf) + crlf + annLine + "," + crlf + "PLAYERID=Bo-- Ann,", {}},
      // Cut off before its TIMESTAMP: the next entry still begins a line of its own.
      {"the first entry cut short", (QStringList(header) << annLine.left(annLine.indexOf(",TIMESTAMP=")) << bobLine << "---").join(crlf),
       header.join(crlf) + crlf + annLine.left(annLine.indexOf(",TIMESTAMP=") + 1) + crlf + bobLine + ",", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString text = "Hi Pat,\r\n" + c.text + "\r\n-- \r\nAnn";
    const collect::PastedEntries read = collect::ReadPastedEntries(text, text.trimmed().indexOf("SECTION=HEADER"), 16);
    EXPECT_EQ(read.Text, c.file);
    if (c.setAside.isEmpty()) {
      EXPECT_TRUE(read.SetAside.empty());
      continue;
    }
    ASSERT_EQ(read.SetAside.size(), 1u);
    EXPECT_EQ(read.SetAside[0].Name, c.setAside.last().section(',', 0, 0).mid(9));
    EXPECT_EQ(read.SetAside[0].Lines, c.setAside);
  }
}

// Where the statistics are not shown, an entry set aside is still named, with the file that
// keeps it; a second paste that sets nothing aside leaves nothing of the first.
TEST_F(EmailText, AnEntrySetAsideIsNamedWhereTheStatisticsAreOff) {
  webscripts::EntryHeader other = Header();
  other.Quadrant[2] = "Far Away";
  const QStringList ann = MailLines("Ann");
  const QStringList cy = testsupport::MailedHeaderLines(other) << webscripts::EntryLine(Entry("Cy"));
  clipboard = (QStringList(ann) << "---" << cy << "---").join("\r\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(session->EntryCount, 2);
  EXPECT_EQ(session->GoodEntryCount, 1);
  EXPECT_EQ(view.list, QStringList{"NOT PROCESSED - ENTRY FOR Cy - UNDER ANOTHER HEADER - PASTE IT ALONE"});
  const QString kept = session->ErrorFilePath();
  EXPECT_EQ(answerer().Prompts(), QStringList{"Not processed, each under a header of its own: Cy\n"
                                              "Paste each of these entries alone to load it.\n\n"
                                              "They were written to the following file: \n\n" + kept});
  EXPECT_TRUE(testsupport::ReadBytes(kept).contains("QUADRANT3=Far Away\r\n"));

  // Pasted alone, it meets its header's question, and loads.
  answerer().Clear();
  clipboard = (QStringList(cy) << "---").join("\r\n");
  answerer().ExpectQuestion(core::IDYES);  // "The QUADRANT3 setting in the file does not match ..."
  ASSERT_TRUE(session->Analyze());
  EXPECT_TRUE(answerer().Prompts().front().startsWith("The QUADRANT3 setting in the file does not match"));
  EXPECT_EQ(session->EntryCount, 1);
  EXPECT_TRUE(session->SetAside.empty());
  session->StartImport();
  ASSERT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), "Cy");
  EXPECT_FALSE(QFile::exists(kept));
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

// Players copy the entry line whole, its keys joined by "," as the entry files hold it, or
// one key a line; mail programs wrap either at 72 columns. Every form is the same player.
class PastedForms : public EmailText {
 protected:
  webscripts::Entry Mueller() {
    webscripts::Entry e = Entry(QStringLiteral("M\u00fcller, J\u00fcrgen"));
    e.Info[0] = QStringLiteral("Sales, 3rd floor, desk 12 by the window");
    e.Info[1] = QStringLiteral("juergen.mueller@pool.example");
    e.Comment = QStringLiteral("Go Duke, go!");
    return e;
  }
  QStringList HeaderPart() { return testsupport::MailedHeaderLines(Header()); }
  QStringList OneKeyALine(const webscripts::Entry& e) {
    QStringList lines = {"PLAYERID=" + e.PlayerId};
    for (int n = 0; n < 5; ++n) lines << QStringLiteral("PLAYERINFO%1=").arg(n + 1) + e.Info[n];
    for (size_t m = 0; m < e.Games.size(); ++m) lines << QStringLiteral("G%1=").arg(m + 1) + e.Games[m];
    lines << "TIEBREAKER=" + e.TieBreaker << "PLAYERCOMMENT=" + e.Comment << "SUBMITTED=" + e.Submitted
          << "TIMESTAMP=" + e.Timestamp;
    return lines;
  }
  // Lines broken before column 73: after the last blank that fits (kept at the line's end,
  // as flowed mail keeps it), or at column 72 where a line has no blank to break at.
  static QString Wrapped(const QString& text) {
    QStringList out;
    for (QString line : text.split(QStringLiteral("\r\n"))) {
      while (line.size() > 72) {
        qsizetype cut = line.lastIndexOf(QLatin1Char(' '), 71) + 1;
        if (cut <= 0) cut = 72;
        out << line.left(cut);
        line = line.mid(cut);
      }
      out << line;
    }
    return out.join(QStringLiteral("\r\n"));
  }
  bool LoadPasted(const QString& text) {
    clipboard = QStringLiteral("Hi Pat,\r\n\r\n") + text + QStringLiteral("\r\n---\r\nJ\u00fcrgen");
    return Load();
  }
};

TEST_F(PastedForms, EveryFormLoadsAsTheSamePlayer) {
  const webscripts::Entry e = Mueller();
  const QString joined = (HeaderPart() << webscripts::EntryLine(e)).join(QStringLiteral("\r\n"));
  const QString perLine = (HeaderPart() + OneKeyALine(e)).join(QStringLiteral("\r\n"));
  ASSERT_TRUE(Wrapped(joined).contains(QStringLiteral("by the \r\nwindow,"))) << "the wrap falls inside a value";
  struct Case {
    const char* name;
    QString text;
  };
  const Case kCases[] = {
      {"one key a line", perLine},
      {"joined by commas", joined},
      {"joined and wrapped at 72", Wrapped(joined)},
      {"joined, wrapped, line feeds only", Wrapped(joined).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))},
      {"one key a line, wrapped", Wrapped(perLine)},
      {"one key a line, each ending in its comma", (HeaderPart() << OneKeyALine(e).join(QStringLiteral(",\r\n")))
                                                        .join(QStringLiteral("\r\n"))},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each form into an empty pool: the same entry again would be passed over as already loaded.
    EmptyPool();
    answerer().Clear();
    ASSERT_TRUE(LoadPasted(c.text));
    const QByteArray rebuilt = testsupport::ReadBytes(core::AppFilePath(core::FILE_EMAIL_LIST));
    EXPECT_TRUE(rebuilt.contains(core::ToAnsi(webscripts::EntryLine(e) + ",\r\n"))) << rebuilt.toStdString();
    EXPECT_EQ(session->GoodEntryCount, 1);
    EXPECT_EQ(session->BadEntryCount, 0);
    ASSERT_EQ(P().PlayerCount, 1) << "a second player";
    EXPECT_EQ(P().Players.PlayersID[1].trimmed(), e.PlayerId);
    EXPECT_EQ(P().Players.PlayersInfo1[1].trimmed(), e.Info[0]);
    EXPECT_EQ(P().Players.PlayersInfo2[1].trimmed(), e.Info[1]);
    EXPECT_EQ(P().Players.PlayersComment[1].trimmed(), e.Comment);
    EXPECT_EQ(P().Players.PlayersTieBreaker[1], 140);
  }
}

TEST_F(PastedForms, ALineThatCannotBeReadIsCountedAsAnError) {
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  const QString line = webscripts::EntryLine(Mueller());
  struct Case {
    const char* name;
    QString entry;
  };
  const Case kCases[] = {
      {"a key broken by a blank", QString(line).replace(QStringLiteral("PLAYERINFO2="), QStringLiteral("PLAYER INFO2="))},
      {"a game that is no team", QString(line).replace(QStringLiteral(",G3="), QStringLiteral(",G3=x"))},
      {"cut off before the tie breaker", line.left(line.indexOf(QStringLiteral(",TIEBREAKER=")))},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    answerer().Clear();
    ASSERT_TRUE(LoadPasted((HeaderPart() << c.entry).join(QStringLiteral("\r\n"))));
    EXPECT_EQ(P().PlayerCount, 0);
    EXPECT_EQ(session->GoodEntryCount, 0);
    EXPECT_EQ(session->BadEntryCount, 1);
    EXPECT_TRUE(core::state().ImportStatsText.contains(QStringLiteral("Imported:  0      Errors:      1")))
        << core::state().ImportStatsText.toStdString();
    EXPECT_TRUE(core::state().ImportStatsText.endsWith(
        QStringLiteral("copy their pick information to the clipboard now and select Analyze Header")));
  }
}

TEST_F(EmailText, NothingToLoadSaysWhy) {
  const QString howTo =
      "Before you can load remote picks from an e-mail you must first copy the text in the e-mail message to the "
      "clipboard.  The e-mail message should contain instructions on how to do this.";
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

// A mail program shows the letters a reference stood for, or the mail held them as they are:
// either way the letters reach the reader, which writes them in Latin letters and says so.
TEST_F(EmailText, LettersBeyondThePoolsCodePageAreNamedNotLostUnseen) {
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  for (const QString& id : {QString::fromUtf8("\u03a8\u03c5\u03c7\u03ae \u00de\u00f3r"),
                            QStringLiteral("&#936;&#965;&#967;&#942; \u00de\u00f3r")}) {
    SCOPED_TRACE(id.toStdString());
    EmptyPool();
    clipboard = MailLines(id).join("\n") + "\n---\n";
    ASSERT_TRUE(Load());
    ASSERT_EQ(P().PlayerCount, 1);
    EXPECT_EQ(P().Players.PlayersID[1].trimmed(), QString::fromUtf8("Psyche \u00de\u00f3r"));
    EXPECT_TRUE(core::state().ImportStatsText.contains(
        QString::fromUtf8("\"\u03a8\u03c5\u03c7\u03ae \u00de\u00f3r\" becomes \"Psyche \u00de\u00f3r\"")))
        << qPrintable(core::state().ImportStatsText);
  }
}

}  // namespace
