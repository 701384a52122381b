// The Perl script's receipt page: its hidden entry block, the pick grid of every pool size
// on one side and on two, the head-to-head rows, the registration page, the redirect, and
// player values shown as text.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/pickscripts.h"

namespace {

using scripttest::CgiReply;
using scripttest::EntryPost;
using scripttest::Post;
using scripttest::Rows;
using scripttest::RunCgi;

class ReceiptTest : public scripttest::ScriptTest {
 protected:
  // The receipt of an entry that picks the upper team of every game.
  QString Receipt(const webscripts::PickScriptSettings& s, const Post& post) {
    QFile::remove(DataFile());
    Write(s);
    const CgiReply reply = RunCgi(Script(), post.Body());
    EXPECT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Body().left(300).constData();
    return core::FromAnsi(reply.Body());
  }
  QString Receipt(int size, const char* style, const char* regions = "Y", const char* format = "B") {
    webscripts::PickScriptSettings s = Settings(size, format);
    scripttest::Set(s.Constants, "BRACKETSTYLE", style);
    scripttest::Set(s.Constants, "PRINTREGIONS", regions);
    return Receipt(s, EntryPost(size, "Al"));
  }
  static QString Team(int game) { return QString("Team %1").arg(scripttest::UpperTeam(game) + 1); }
  static QStringList Texts(const std::vector<scripttest::Cell>& cells) {
    QStringList texts;
    for (const auto& c : cells) texts << c.Text;
    return texts;
  }
  static QStringList Spans(const std::vector<scripttest::Cell>& cells) {
    QStringList spans;
    for (const auto& c : cells) spans << c.RowSpan;
    return spans;
  }
};

TEST_F(ReceiptTest, TheGridHasTheRowsAndSpansOfItsSize) {
  struct Case {
    int size;
    int rows;                // one-sided
    QStringList firstSpans;  // row 1, one-sided: region, columns r0 .. 6, champion
    int cells;               // every cell of the one-sided grid, the header row's included
  };
  // Header: a region cell, the round names and the champion. Body: region cells, one label a
  // row and R / span cells of each later column, one champion cell. Cells of columns 3 to 7
  // always carry their row span, "1" included.
  const Case kCases[] = {
      {64, 32, {"8", "", "", "2", "4", "8", "16", "32"}, 8 + 4 + 32 + 32 + 16 + 8 + 4 + 2 + 1},
      {32, 32, {"8", "", "2", "4", "8", "16", "32"}, 7 + 4 + 32 + 16 + 8 + 4 + 2 + 1},
      {16, 16, {"4", "1", "2", "4", "8", "16"}, 6 + 4 + 16 + 8 + 4 + 2 + 1},
      {8, 8, {"2", "1", "2", "4", "8"}, 5 + 4 + 8 + 4 + 2 + 1},
      {4, 4, {"1", "1", "2", "4"}, 4 + 4 + 4 + 2 + 1},
      {2, 2, {"1", "1", "2"}, 3 + 2 + 2 + 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    const Rows one = scripttest::PickTableRows(Receipt(c.size, "S"));
    ASSERT_EQ(static_cast<int>(one.size()), c.rows + 1);
    EXPECT_EQ(Spans(one[1]), c.firstSpans);
    int cells = 0;
    for (const auto& row : one) cells += static_cast<int>(row.size());
    EXPECT_EQ(cells, c.cells);
    // The champion, under "Champion", tie breaker with it.
    EXPECT_EQ(one[0].back().Text, "Champion");
    EXPECT_TRUE(one[1].back().Text.contains("<p>" + Team(63) + "</p>")) << qPrintable(one[1].back().Text);
    EXPECT_TRUE(one[1].back().Text.contains("Tie Breaker: 140&nbsp;&nbsp;(Total points<br>in the final)"));
    // Column classes alternate from the labels' column; regions by the size.
    const bool evenRegion = c.size == 32 || c.size == 8 || c.size == 2;
    EXPECT_EQ(one[1][0].Class, evenRegion ? "evenrow" : "oddrow");
    EXPECT_TRUE(one[1][0].Text.contains("E<br> A<br> S<br> T<br>")) << qPrintable(one[1][0].Text);

    const Rows two = scripttest::PickTableRows(Receipt(c.size, "D"));
    ASSERT_EQ(static_cast<int>(two.size()), c.rows / 2 + 1);
    const int regionHeads = 2;
    const int rounds = 7 - (c.size == 64 ? 1 : (c.size == 32 ? 2 : c.size == 16 ? 3 : c.size == 8 ? 4 : c.size == 4 ? 5 : 6));
    EXPECT_EQ(static_cast<int>(two[0].size()), regionHeads + 2 * (rounds - 1) + 1);
    int twoCells = 0;
    for (qsizetype r = 1; r < static_cast<qsizetype>(two.size()); ++r) twoCells += static_cast<int>(two[r].size());
    // The one-sided cells but the semifinal winners' (the centre takes the champion's place).
    EXPECT_EQ(twoCells, c.cells - static_cast<int>(one[0].size()) - 2);
  }
}

TEST_F(ReceiptTest, TwoSidedRowsMirrorTheRightHalf) {
  const Rows big = scripttest::PickTableRows(Receipt(64, "D"));
  ASSERT_EQ(big.size(), 17u);
  const QStringList first = Texts(big[1]);
  ASSERT_EQ(first.size(), 13);
  EXPECT_TRUE(first[0].contains("E<br> A<br> S<br> T<br>")) << qPrintable(first[0]);
  EXPECT_EQ(first.mid(1, 5), QStringList({"Label 1", Team(1), Team(33), Team(49), Team(57)}));
  EXPECT_TRUE(first[6].startsWith(Team(61) + "<br><br>" + Team(62))) << qPrintable(first[6]);
  EXPECT_EQ(first.mid(7, 5), QStringList({Team(59), Team(53), Team(41), Team(17), "Label 17"}));
  EXPECT_TRUE(first[12].contains("S<br> O<br> U<br> T<br> H<br>")) << qPrintable(first[12]);
  EXPECT_EQ(big[1][6].RowSpan, "16");

  const Rows two = scripttest::PickTableRows(Receipt(2, "D"));
  ASSERT_EQ(two.size(), 2u) << "the header and one row";
  ASSERT_EQ(two[1].size(), 3u) << "the centre between the regions";
  EXPECT_TRUE(two[1][1].Text.startsWith("Label 1<br><br>Label 2")) << qPrintable(two[1][1].Text);
  EXPECT_EQ(two[0].size(), 3u);
  EXPECT_EQ(two[0][1].Text, "Round 6");

  const Rows one = scripttest::PickTableRows(Receipt(2, "S"));
  ASSERT_EQ(one.size(), 3u) << "the header and two rows";
  EXPECT_EQ(Texts(one[1]).mid(1, 1), QStringList({"Label 1"}));
  EXPECT_EQ(Texts(one[2]).mid(1), QStringList({"Label 2"}));
}

TEST_F(ReceiptTest, WithoutRegionsThereAreNoRegionCells) {
  for (const char* style : {"S", "D"}) {
    SCOPED_TRACE(style);
    const Rows rows = scripttest::PickTableRows(Receipt(16, style, "N"));
    for (const auto& row : rows) {
      for (const auto& cell : row) EXPECT_FALSE(cell.Text.contains("<br> ") || cell.Text == "&nbsp;") << qPrintable(cell.Text);
    }
    EXPECT_EQ(rows[0].size(), QLatin1String(style) == QLatin1String("S") ? 5u : 7u);
  }
}

TEST_F(ReceiptTest, HeadToHeadRowsFollowTheTeamsPlaying) {
  webscripts::PickScriptSettings s = Settings(16, "H");
  scripttest::Set(s.Constants, "TEAMSIZE", "12");
  scripttest::Set(s.Constants, "CONFIDENCE", "Y");
  Post post = EntryPost(16, "Al");
  for (int k = 1; k <= 8; ++k) post.Set(QString("CONFIDENCE%1").arg(k), QString::number(9 - k));
  const Rows rows = scripttest::PickTableRows(Receipt(s, post));
  ASSERT_EQ(rows.size(), 1u + 6u + 1u) << "header, six games, the tie breaker";
  EXPECT_EQ(Texts(rows[0]), QStringList({"Round 3", "Your Pick", "Confidence<br>Points"}));
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Texts(rows[static_cast<size_t>(k)]),
              QStringList({QString("Label %1").arg(2 * k - 1), QString("Label %1").arg(2 * k), Team(48 + k), QString::number(9 - k)}));
  }
  EXPECT_EQ(rows[7][0].Class, "tiebreak");
  EXPECT_EQ(rows[7][0].Text, "Tie Breaker: 140<br>(Total points in the final)");
}

TEST_F(ReceiptTest, TheHiddenBlockCarriesTheEntryAndPlayerValuesShowAsText) {
  webscripts::PickScriptSettings s = Settings(4);
  scripttest::Set(s.Constants, "PLAYERINFO3INC", "Y");
  Post post = EntryPost(4, QString::fromUtf8("Zo\u00eb <b>, \"Jr\" & 'co'"));
  post.Set("PLAYERINFO3", "<script>x</script>").Set("PICK61", "99").Set("PICK62", "<i>");
  const QString page = Receipt(s, post);
  const QStringList lines = page.split("\r\n");
  ASSERT_GE(lines.size(), 35);
  EXPECT_EQ(lines[0], "<HTML>");
  EXPECT_EQ(lines[1], "<!-- WEB PICK DATA");
  EXPECT_EQ(lines[2], "SECTION=HEADER");
  EXPECT_EQ(lines[3], "TITLE=BRACKORA PRO WEB WIZARD");
  EXPECT_EQ(lines[29], "SECTION=DATA");
  EXPECT_TRUE(lines[30].startsWith(QString::fromUtf8("PLAYERID=Zo\u00eb <b>, \"Jr\" & 'co',PLAYERINFO1=")));
  EXPECT_EQ(lines[30], core::FromAnsi(testsupport::ReadBytes(DataFile())).split("\r\n").value(28));
  EXPECT_EQ(lines[31], "END OF PICK DATA -->");
  EXPECT_EQ(lines[32], " <head>");
  EXPECT_EQ(lines[33], " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
  EXPECT_EQ(lines[34], " <title>Spring &amp; Fall &lt;Cup&gt;</title>");
  const QString rest = lines.mid(32).join("\n");
  EXPECT_TRUE(rest.contains(QString::fromUtf8("Zo\u00eb &lt;b&gt;, &quot;Jr&quot; &amp; &#39;co&#39;")));
  EXPECT_TRUE(rest.contains("&lt;script&gt;x&lt;/script&gt;"));
  EXPECT_FALSE(rest.contains("<script>"));
  EXPECT_FALSE(rest.contains("<i>"));
  const Rows rows = scripttest::PickTableRows(page);
  EXPECT_EQ(Texts(rows[1]).at(2), "&nbsp;") << "a pick that is no team";
  EXPECT_EQ(Texts(rows[3]).at(2), "&nbsp;");
  EXPECT_TRUE(lines.contains("</body>") || lines.contains(" </body>"));
  EXPECT_EQ(lines.at(lines.size() - 2), " </html>");
}

TEST_F(ReceiptTest, PreRegistrationShowsOnlyTheMessage) {
  webscripts::PickScriptSettings s = Settings(8);
  scripttest::Set(s.Constants, "PREREGISTER", "Y");
  scripttest::Set(s.Constants, "COMMENTS1", "See you <soon>");
  const QString page = Receipt(s, EntryPost(8, "Al"));
  EXPECT_TRUE(page.contains("<b>You have successfully registered.</b>"));
  EXPECT_TRUE(page.contains("See you &lt;soon&gt;<br><br>"));
  EXPECT_FALSE(page.contains("<table class=\"datatable\""));
  EXPECT_FALSE(page.contains("class=\"playerdata\""));
  EXPECT_TRUE(page.contains("\r\nPLAYERID=Al,PLAYERINFO1=al@example.com,"));
  EXPECT_TRUE(page.contains(",G7=" + QString::number(scripttest::UpperTeam(63)) + ",TIEBREAKER=140,"));
}

TEST_F(ReceiptTest, AnImmediateRedirectGoesToThePoolsAddressAfterStoring) {
  webscripts::PickScriptSettings s = Settings(4);
  scripttest::Set(s.Constants, "REDIRECTTYPE", "I");
  scripttest::Set(s.Constants, "REDIRECTURL", "http://pool.example/thanks.html");
  Write(s);
  Post post = EntryPost(4, "Al").Add("REDIRECTURL", "http://evil.example/").Add("REDIRECTTYPE", "I");
  const CgiReply reply = RunCgi(Script(), post.Body());
  EXPECT_EQ(reply.Exit, 1);
  EXPECT_EQ(reply.Out, "Location: http://pool.example/thanks.html\n\n");
  EXPECT_TRUE(QFile::exists(DataFile()));
}

// A browser sends the letters its page's code page lacks as references: the receipt shows
// the player his name as he typed it, with one line saying how the pool will store a name
// that holds such letters, while the hidden block keeps the post.
TEST_F(ReceiptTest, TheNameShowsAsTypedWithHowItWillBeStored) {
  const QString storedLine = QStringLiteral(
      "<p class=\"instructions\">The pool stores names in Western European letters: this name will be stored with "
      "its other letters written in Latin letters (&quot;?&quot; for a sign that has none).</p>");
  const struct Case {
    const char* name;
    const char* posted;  // UTF-8
    const char* shown;   // UTF-8, as the page's HTML holds it
    bool said;           // the line on how it will be stored
  } kCases[] = {
      {"Greek", "&#936;&#965;&#967;&#942;", "&#936;&#965;&#967;&#942;", true},
      {"Latin letters with diacritics, posted and by reference", "\u00de\u00f3rsd\u00f3ttir J&#243;n",
       "\u00de\u00f3rsd\u00f3ttir J&#243;n", false},
      {"a letter of the code page's upper half", "&#8364;5 &#x160;", "&#8364;5 &#352;", false},
      {"Cyrillic and Japanese beside Latin", "&#1054;&#1083;&#1100;&#1075;&#1072; &#23665;&#30000; Sm&#228;",
       "&#1054;&#1083;&#1100;&#1075;&#1072; &#23665;&#30000; Sm&#228;", true},
      {"a letter beyond the first plane", "&#128077;x", "&#128077;x", true},
      {"text that is no reference", "AT&T &#10; &#xZ;", "AT&amp;T &amp;#10; &amp;#xZ;", false},
      {"a reference to markup stays text", "&#60;b&#62;", "&#60;b&#62;", false},
      {"a long name is shown whole",
       "\u00de\u00f3rsd\u00f3ttir-Nakamura, &#936;&#965;&#967;&#942; &#1054;&#1083;&#1100;&#1075;&#1072; "
       "&#23665;&#30000;&#33457;&#23376; &#268;en&#283;k &#321;ukasz-&#260;dam",
       "\u00de\u00f3rsd\u00f3ttir-Nakamura, &#936;&#965;&#967;&#942; &#1054;&#1083;&#1100;&#1075;&#1072; "
       "&#23665;&#30000;&#33457;&#23376; &#268;en&#283;k &#321;ukasz-&#260;dam",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString posted = QString::fromUtf8(c.posted);
    Post post = EntryPost(4, posted);
    post.Set("PLAYERINFO1", posted);
    const QString page = Receipt(Settings(4), post);
    const QStringList lines = page.split("\r\n");
    ASSERT_GE(lines.size(), 31);
    EXPECT_TRUE(lines[30].startsWith("PLAYERID=" + posted + ",PLAYERINFO1=" + posted + ",")) << qPrintable(lines[30]);
    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_TRUE(page.contains("<td class=\"playerdata\" width=\"20%\">" + shown + "</td>")) << qPrintable(page.mid(page.indexOf("playerdata"), 200));
    EXPECT_EQ(page.count(">" + shown + "</td>"), 2) << "the name and the e-mail address";
    EXPECT_EQ(page.count(storedLine), c.said ? 1 : 0);
  }
}

}  // namespace
