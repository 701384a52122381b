// The header block of the pick-sheet pages: player fields, instructions, rules, comments,
// the pick table with its heading row, and the pick-entry page's form pieces.
#include <gtest/gtest.h>

#include <QDir>

#include "bracket/wording.h"
#include "core/services.h"
#include "core/settings.h"
#include "reports/html/colors.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/sheetheader.h"
#include "tests/support/framefixture.h"

namespace {

// Checks the HTML that WritePickSheetHeader puts on a page, mostly by comparing whole lines, so
// indentation and attribute order count as much as the text. Apart from the comment-splitting
// test, the tests fill shared state (the run, the pool's options, the wording, the entry-page
// state, the hooks), call Write() and examine the lines it returns. SetUp establishes a plain
// Basic-style report, and TearDown resets the globals so that one test's values can't alter the
// next one's page. Several tests call Write() repeatedly and change one option in between; earlier
// settings then stay in force.
class SheetHeaderTest : public reporttest::FrameTest {
 protected:
  // The base fixture goes first because pool() and run() are used straight after it. The services
  // are copied before a test can replace PoolValue, and the wording is put back to its defaults so
  // that rule and tie-break lines come from the test itself.
  void SetUp() override {
    FrameTest::SetUp();
    saved_ = core::services();
    pool().Report.SetInt(u"WebStyle", 0);
    pool().Report.SetText(u"LineOnOff", QStringLiteral("N"));
    pool().Report.SetText(u"WebBracketStyle", QStringLiteral("S"));
    pool().Report.SetText(u"PrintRegions", QStringLiteral("N"));
    run().ReportTitle = QStringLiteral("TOURNAMENT PICK SHEET");
    bracket::wording() = bracket::Wording{};
    // The entry-page test looks these rules up by selector, so they have to be built before it
    // runs.
    reports::BuildStyleRules();
  }
  // Undoes the globals ahead of the base class's own teardown. The hooks have to go because a test
  // may install a lambda that captures its locals by reference, as the pre-registration test does
  // with formHead; a hook left in place would write to a list that no longer exists.
  void TearDown() override {
    reports::webHooks() = reports::WebHooks{};
    reports::webEntry() = reports::WebEntryState{};
    core::services() = saved_;
    bracket::wording() = bracket::Wording{};
    FrameTest::TearDown();
  }
  // Opens a page for the report code, writes the header part and returns that page's lines. A
  // later call returns the new page alone, which is why tests can rely on first() and last(). The
  // fixed 1, 1, 32 travel through to the entry form hook as its round, first and last arguments.
  // The code stays set in run() afterwards.
  QStringList Write(const char* code, const QString& suffix = QString()) {
    run().ReportCode = QString::fromLatin1(code);
    OpenPage();
    reports::WritePickSheetHeader(run().ReportCode, suffix, 1, 1, 32);
    return PageLines();
  }
  // The lines from the pick table's opening on.
  static QStringList PickTable(const QStringList& lines) {
    // Two blanks before the tag single out the pick table: the player block's table is indented by
    // four and the not-ready table by seven, so neither matches. Without a match the result is
    // empty, and a caller's mid(1) or value(3) then gives an empty result instead of reading out
    // of range.
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral("  <table "))) return lines.mid(i);
    }
    return {};
  }
  // Replaces the pool value lookup with one that knows a single name and answers an empty string
  // for others. A second call replaces the first, so just one name can be stubbed at a time. Both
  // strings are captured by value because the lambda outlives this call.
  void PoolValue(const char* name, const char* value) {
    core::services().PoolValue = [name = QString::fromLatin1(name), value = QString::fromLatin1(value)](const QString& n) {
      return n == name ? value : QString();
    };
  }

 private:
  core::Services saved_;
};

// Pins the whole header line by line, then changes the line and style options one after the other
// on the same data. The expected list fixes which slot lands in which row, so moving a cell in the
// writer shows up here.
TEST_F(SheetHeaderTest, BlankPickSheetInTheBasicStyle) {
  reports::State& r = run();
  r.SheetIdLabel = QStringLiteral("Name Last,First");
  r.SheetIdValue = QString(20, QLatin1Char('_'));
  // The info slots follow the name line in order: slot 1 goes to the second row, slot 4 to the
  // fifth. The slots left unset still get their row, with a blank label and an empty data cell.
  // The trailing blanks of this label must be gone before the &nbsp; is added.
  r.SheetInfoLabels[1] = QStringLiteral("Phone Number   ");
  r.SheetInfoValues[1] = QString(20, QLatin1Char('_'));
  // The ampersand shows that labels are escaped on output: the page must read Office &amp; Floor.
  r.SheetInfoLabels[4] = QStringLiteral("Office & Floor");
  r.SheetInfoValues[4] = QString(20, QLatin1Char('_'));
  r.SheetInstructions[1] = QStringLiteral("Return to me when done");
  r.SheetInstructions[2] = QStringLiteral("by Friday noon");
  r.SheetShowComments = true;
  bracket::Wording& w = bracket::wording();
  w.TieBreakCaption1 = QStringLiteral("1) Total points in the final");
  w.TieBreakCaption2 = QStringLiteral("2) Most correct picks");
  // The commas and brackets pass through unchanged, while the angle brackets of the second rule
  // line must come out as &lt; and &gt;, or a browser would take the word for a tag.
  w.RulesLine1 = QStringLiteral("Standard (1, 2, 4, 8, 16, 32)");
  w.RulesLine2 = QStringLiteral("Seed <bonus>");
  // Four lines for a cell that splits off only three. The third part keeps the rest, line break
  // included, so "Line three" has no <br> after it and "Line four" follows as a raw line of the
  // page.
  pool().Setup.SetText(u"Print_Comments", QStringLiteral("Good luck\r\nPay Sam\r\nLine three\r\nLine four"));
  // Round names are numbered as in a 64-team bracket, so 8 teams start at round 4. The headings
  // are therefore Round 4, 5 and 6 plus the champion, with widths 31 + 23 + 23 + 23 = 100.
  pool().Setup.SetNumberOfTeams(8);
  for (int k = 1; k <= 6; ++k) pool().Setup.SetText(QStringLiteral("Round%1_Name").arg(k), QStringLiteral("Round %1").arg(k));
  pool().Setup.SetText(u"Champion_Name", QStringLiteral("Champion"));
  // The left, middle and right parts share rows through rowspan: the subtitle covers rows one to
  // three and the title rows four to six, so the rows in between carry no middle cell. A row that
  // wrote one anyway would push the player column out of line.
  const QStringList expected = {
      "    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">",
      "  <tr>",
      "    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">Return to me when done</td>",
      "    <td class=\"subtitle\" width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">Office Pool</td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>Name Last,First&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap>____________________</td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">by Friday noon</td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>Phone Number&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap>____________________</td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td width=\"20%\" nowrap></td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"tiebreak\" width=\"10%\" nowrap>Tie Breaks:</td>",
      "    <td class=\"tiebreak\" width=\"20%\" nowrap>1) Total points in the final</td>",
      "    <td class=\"title\" width=\"40%\" nowrap rowspan=\"3\" colspan=\"2\">TOURNAMENT PICK SHEET (Final)",
      "</td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap></td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td class=\"tiebreak\" width=\"20%\" nowrap>2) Most correct picks</td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>Office &amp; Floor&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap>____________________</td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td class=\"tiebreak\" width=\"20%\" nowrap></td>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"scoring\" width=\"10%\" nowrap>Scoring:</td>",
      "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">Standard (1, 2, 4, 8, 16, 32)</td>",
      "    <td class=\"comments\" width=\"50%\" nowrap colspan=\"3\" rowspan=\"3\">",
      "Good luck<br>",
      "    Pay Sam<br>",
      "    Line three",
      "Line four</td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">Seed &lt;bonus&gt;</td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\"></td>",
      "  </tr>",
      "  <tr>",
      "    <td width=\"10%\" nowrap></td>",
      "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\"></td>",
      "  </tr>",
      "</table>",
      "<br>",
      "  <table class=\"datatable\" cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" align=\"center\">",
      "  <tr valign=\"middle\">",
      "    <th width=\"31%\" nowrap>Round 4</th>",
      "    <th width=\"23%\" nowrap>Round 5</th>",
      "    <th width=\"23%\" nowrap>Round 6</th>",
      "    <th width=\"23%\" nowrap>Champion</th>",
      "  </tr>",
  };
  // The suffix is appended to the report title inside the title cell. The comparison takes in the
  // whole page, so the header must end with the heading row.
  EXPECT_EQ(Write("PS", QStringLiteral(" (Final)")), expected);

  // A rule line under the block when the Basic style asks for one.
  pool().Report.SetText(u"LineOnOff", QStringLiteral("Y"));
  // Becomes the size attribute of the rule, here size="3".
  pool().Report.SetInt(u"LineSize", 3);
  const QStringList lined = Write("PS");
  // The colour is worked out with the same function from the same two options, so the check holds
  // whatever colour the fixture's report has.
  EXPECT_TRUE(lined.contains(QStringLiteral("<hr noshade size=\"3\" color=\"") +
                             reports::HtmlColorValue(pool().Report.Int(u"LineColor"), pool().Report.Int(u"LineColorCustom")) +
                             QStringLiteral("\">")));
  // The rule takes the place of the line break. contains() on a list compares whole entries, so
  // comment lines that merely end in <br>, such as "Good luck<br>", don't count.
  EXPECT_FALSE(lined.contains(QStringLiteral("<br>")));
  // The Enhanced style leaves the title and subtitle cells empty.
  pool().Report.SetInt(u"WebStyle", 1);
  const QStringList enhanced = Write("PS");
  EXPECT_TRUE(enhanced.contains(QStringLiteral("    <td width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">&nbsp;</td>")));
  EXPECT_TRUE(enhanced.contains(QStringLiteral("    <td width=\"40%\" nowrap rowspan=\"3\" colspan=\"2\">&nbsp;</td>")));
  // LineOnOff is still Y here, yet the plain break is back: the rule belongs to the Basic style.
  EXPECT_TRUE(enhanced.contains(QStringLiteral("<br>")));
}

// Tests the splitter on its own. Lines part at CR LF, missing lines are empty, and the third entry
// takes everything left: "a, b, c, d" on four lines gives "a", "b" and "c\r\nd".
TEST_F(SheetHeaderTest, CommentLines) {
  const struct Case {
    const char* text;
    const char* l1;
    const char* l2;
    const char* l3;
  } kCases[] = {{"one line", "one line", "", ""},
                {"a\r\nb", "a", "b", ""},
                {"a\r\nb\r\nc\r\nd", "a", "b", "c\r\nd"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const reports::CommentLines lines = reports::SplitCommentLines(QString::fromLatin1(c.text));
    EXPECT_EQ(lines.Line[0], QString::fromLatin1(c.l1));
    EXPECT_EQ(lines.Line[1], QString::fromLatin1(c.l2));
    EXPECT_EQ(lines.Line[2], QString::fromLatin1(c.l3));
  }
  // A single line is cut at 200 characters; 250 go in and 200 remain.
  EXPECT_EQ(reports::SplitCommentLines(QString(250, QLatin1Char('x'))).Line[0].size(), 200);
}

// With the pairings incomplete and pre-registration on, the block shrinks to the player column and
// the comments cell. Instructions, title, tie-breaks and scoring have no cells in it.
TEST_F(SheetHeaderTest, PreRegistrationEntryPage) {
  reports::WebEntryState& e = reports::webEntry();
  e.PairingsIncomplete = true;
  e.PreRegistrationPage = true;
  e.EntryPlayerIdInput = QStringLiteral("<input name=PLAYERID>");
  // The blanks around the markup must be trimmed, since the expected line starts at the tag. Like
  // the other prepared inputs it is markup already and goes out unescaped, unlike the comment text
  // below.
  e.EntryRepickList = QStringLiteral("  <input type=hidden name=REPICK>  ");
  // Just slot 1 is flagged, yet the page is expected to show the inputs of all five slots, each in
  // its own row.
  e.IncludePlayerInfo[1] = true;
  for (int k = 1; k <= 5; ++k) e.EntryPlayerInfoInputs[k] = QStringLiteral("<input name=INFO%1>").arg(k);
  e.EntryCommentsBefore = QStringLiteral("Sign up & wait");
  run().SheetIdLabel = QStringLiteral("Name");
  run().SheetShowComments = true;
  // Set so that its absence means something: the visible block must not show the caption even
  // though there is one.
  bracket::wording().TieBreakCaption1 = QStringLiteral("rule");
  QStringList formHead;
  // Records its arguments and writes a marker line. The single entry "1 1 32" proves that the hook
  // ran exactly once, and the marker as the page's first line proves that the form opens before
  // the player table, so the inputs lie inside it.
  reports::webHooks().WriteEntryFormHead = [&](int round, int first, int last) {
    formHead << QStringLiteral("%1 %2 %3").arg(round).arg(first).arg(last);
    reports::pageFile().WriteLine(QStringLiteral("<form name=\"PickEntry\">"));
  };
  const QStringList lines = Write("TE");
  EXPECT_EQ(formHead, QStringList{"1 1 32"});
  // The pick table opens without the datatable class, since there are no pairings to lay out. The
  // one-line comment still fills a three-line cell, which explains the lone <br> after it.
  const QStringList expected = {
      "<form name=\"PickEntry\">",
      "    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>Name&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=PLAYERID></td>",
      "<input type=hidden name=REPICK>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=INFO1></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=INFO2></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=INFO3></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=INFO4></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
      "    <td class=\"playerdata\" width=\"20%\" nowrap><input name=INFO5></td>",
      "  </tr>",
      "  <tr>",
      "    <td class=\"asoftitle\" width=\"50%\" nowrap colspan=\"2\" rowspan=\"3\"><br>",
      "Sign up &amp; wait<br>",
      "    <br>",
      "    </td>",
      "  </tr>",
      "</table>",
      "<br>",
      "  <table cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" align=\"center\">",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  // The hidden fields follow the table tag directly, with no heading row between them.
  EXPECT_EQ(lines[expected.size()], QStringLiteral("   <input type=hidden name=TIEBREAKSFLAG value=\"Tie Breaks:\">"));
}

// Checks the hidden fields by which the entry page hands its wording, styles and redirect on with
// the form. Order and escaping are both fixed, and fields without a value are still written, with
// value="".
TEST_F(SheetHeaderTest, EntryPageHiddenFieldsInOrder) {
  reports::WebEntryState& e = reports::webEntry();
  // Split at the line break into COMMENTS1 and COMMENTS2. The quotes must become &quot;, or they
  // would end the value attribute early.
  e.EntryCommentsAfter = QStringLiteral("Thanks \"all\"\r\nSee you");
  e.EntryRedirectType = QStringLiteral("H");
  // The ampersand between the parameters has to be written as &amp; inside the attribute; the
  // browser turns it back when it reads the value.
  e.EntryRedirectUrl = QStringLiteral("http://example.com/?a=1&b=2");
  run().SheetShowComments = true;
  bracket::Wording& w = bracket::wording();
  w.TieBreakCaption1 = QStringLiteral("1) Total <points>");
  w.RulesLine1 = QStringLiteral("Standard");
  pool().Setup.SetText(u"TieBreakerLabel", QStringLiteral("final game"));
  pool().Report.SetText(u"BackImage", QStringLiteral("bg.gif"));
  pool().Report.SetInt(u"BodyBackgroundColor", 19);
  const QStringList lines = Write("TE");
  // Fetches a rule as SetUp built it and escapes its quotes the way an attribute needs, so the
  // expected lines follow the style rules instead of repeating their text.
  const auto rule = [](const char* selector) {
    return reports::styleRules().Rule(QString::fromLatin1(selector)).replace('"', QStringLiteral("&quot;"));
  };
  const QStringList expected = {
      "   <input type=hidden name=TIEBREAKSFLAG value=\"Tie Breaks:\">",
      "   <input type=hidden name=TIEBREAKSTYLE value=\"" + rule(".tiebreak") + "\">",
      "   <input type=hidden name=TIEBREAK1 value=\"1) Total &lt;points&gt;\">",
      "   <input type=hidden name=TIEBREAK2 value=\"\">",
      "   <input type=hidden name=TIEBREAK3 value=\"\">",
      "   <input type=hidden name=TIEBREAKERLABEL value=\"final game\">",
      "   <input type=hidden name=SCORINGFLAG value=\"Scoring:\">",
      "   <input type=hidden name=SCORINGTYPE1 value=\"Standard\">",
      "   <input type=hidden name=SCORINGTYPE2 value=\"\">",
      "   <input type=hidden name=SCORINGTYPE3 value=\"\">",
      "   <input type=hidden name=SCORINGTYPE4 value=\"\">",
      "   <input type=hidden name=SCORINGSTYLE value=\"" + rule(".scoring") + "\">",
      "   <input type=hidden name=COMMENTS value=\"Y\">",
      "   <input type=hidden name=COMMENTS1 value=\"Thanks &quot;all&quot;\">",
      "   <input type=hidden name=COMMENTS2 value=\"See you\">",
      "   <input type=hidden name=COMMENTS3 value=\"\">",
      "   <input type=hidden name=COMMENTSSTYLE value=\"" + rule(".comments") + "\">",
      "   <input type=hidden name=BACKGROUNDIMAGE value=\"bg.gif\">",
      "   <input type=hidden name=BACKGROUNDCOLOR value=\"\">",
      "   <input type=hidden name=REDIRECTTYPE value=\"H\">",
      "   <input type=hidden name=REDIRECTURL value=\"http://example.com/?a=1&amp;b=2\">",
  };
  // Keeps the start index of the tail below from going negative. Comparing the tail also proves
  // that nothing is written after REDIRECTURL.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(lines.mid(lines.size() - expected.size()), expected);
  // The pick table has its class and heading row; the comments cell shows the before-text.
  EXPECT_TRUE(lines.contains(QStringLiteral("  <table class=\"datatable\" cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" "
                                            "align=\"center\">")));

  // A generic entry page without pre-registration: a plain table and no hidden fields.
  e.PairingsIncomplete = true;
  // PreRegistrationPage is still off, which separates this page from the pre-registration one. The
  // table tag being the last line shows that the heading row is dropped too.
  const QStringList generic = Write("TE");
  EXPECT_EQ(generic.last(), QStringLiteral("  <table cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" align=\"center\">"));
  // Joined first because the search is for a fragment; contains() on the list would match whole
  // lines only.
  EXPECT_FALSE(generic.join('\n').contains(QStringLiteral("type=hidden")));
}

// With teams read from a database the page carries both outcomes as server script, and the server
// picks one when it delivers the page: a small table with the not-ready row, or the real pick
// table.
TEST_F(SheetHeaderTest, DatabaseGuardAroundThePickTable) {
  reports::webEntry().TeamsFromDatabase = true;
  reports::webHooks().WriteEntryNotReadyRow = [] { reports::pageFile().WriteLine(QStringLiteral("<tr>not ready</tr>")); };
  const QStringList lines = Write("PS");
  const qsizetype at = lines.indexOf(QStringLiteral("<% If bReady = False Then %>"));
  // indexOf gives -1 when the line is missing, and 0 would put the guard ahead of the player
  // block.
  ASSERT_GT(at, 0);
  // The not-ready branch closes its table and the form itself, because the pick table after the
  // Else is not delivered in that case.
  EXPECT_EQ(lines.mid(at, 6), (QStringList{"<% If bReady = False Then %>",
                                           "       <table cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" align=\"center\">",
                                           "<tr>not ready</tr>", "       </table></form>", "<% Else %>",
                                           "  <table class=\"datatable\" cellspacing=\"1\" cellpadding=\"2\" width=\"100%\" "
                                           "align=\"center\">"}));
  // The first instruction cell holds a server expression, so its text is filled in on delivery.
  EXPECT_TRUE(lines.contains(QStringLiteral("    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\"><%=PostMessage%></td>")));
}

TEST_F(SheetHeaderTest, PlayerPicksInContestServerModeAndTheMailLink) {
  pool().ContestServerMode = true;
  run().SheetIdLabel = QStringLiteral("Name");
  // The value and its link arrive escaped, and the header must write them as they are. Escaping
  // again would turn &quot; into &amp;quot; and show the entity on the page. The link's opening
  // and closing tags wrap the value inside the data cell.
  run().SheetIdValue = QStringLiteral("x&quot;&gt;&lt;script&gt;");
  run().SheetIdLinkOpen = QStringLiteral("<a href=\"mailto:x&quot;&gt;&lt;script&gt;\">");
  run().SheetIdLinkClose = QStringLiteral("</a>");
  const QStringList lines = Write("PP");
  EXPECT_TRUE(lines.contains(QStringLiteral("    <td class=\"playerdata\" width=\"20%\" nowrap><a href=\"mailto:x&quot;&gt;&lt;"
                                            "script&gt;\">x&quot;&gt;&lt;script&gt;</a></td>")));
  // Label and value are separate lines, so the value is checked by position: it must be the line
  // right after its label.
  const qsizetype row2 = lines.indexOf(QStringLiteral("    <td class=\"playerheading\" width=\"10%\" nowrap>Place:&nbsp;</td>"));
  ASSERT_GT(row2, 0);
  EXPECT_EQ(lines[row2 + 1], QStringLiteral("    <td class=\"playerdata\" width=\"20%\" nowrap><%=GetThisPlace%></td>"));
  // The same mode with another report code: the place line belongs to Player Picks and must not
  // reach the blank sheet.
  EXPECT_FALSE(Write("PS").join('\n').contains(QStringLiteral("GetThisPlace")));
  // The hosted variant keeps the server's place but labels it as the e-mail line.
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("qmhub"));
  const QStringList hosted = Write("PP");
  const qsizetype mail = hosted.indexOf(QStringLiteral("    <td class=\"playerheading\" width=\"10%\" nowrap>E-Mail Address&nbsp;</td>"));
  ASSERT_GT(mail, 0);
  EXPECT_EQ(hosted[mail + 1], QStringLiteral("    <td class=\"playerdata\" width=\"20%\" nowrap><%=GetThisPlace%></td>"));
  EXPECT_TRUE(hosted.contains(QStringLiteral("    <td class=\"playerheading\" width=\"10%\" nowrap>Send Picks To:&nbsp;</td>")));
}

// Runs the heading row through bracket sizes and both layouts. "S" goes from the first played
// round to the champion; "D" mirrors the rounds around round 6 and has no champion column, but a
// region column on either side.
TEST_F(SheetHeaderTest, BracketHeadingsByLayoutAndSize) {
  for (int k = 1; k <= 6; ++k) pool().Setup.SetText(QStringLiteral("Round%1_Name").arg(k), QStringLiteral("R%1").arg(k));
  pool().Setup.SetText(u"Champion_Name", QStringLiteral("C"));
  pool().Report.SetText(u"PrintRegions", QStringLiteral("Y"));
  const struct Case {
    int size;
    const char* style;
    // Read from left to right. For 16 teams in the "D" layout the widths are 2 + 18 + 12 + 12 + 12
    // + 12 + 12 + 18 + 2 = 100.
    const char* headings;  // name:width, the region columns as "-:2"
  } kCases[] = {
      {64, "S", "-:2 R1:20 R2:13 R3:13 R4:13 R5:13 R6:13 C:13"},
      {64, "D", "-:2 R1:12 R2:8 R3:8 R4:8 R5:8 R6:8 R5:8 R4:8 R3:8 R2:8 R1:12 -:2"},
      {32, "S", "-:2 R2:23 R3:15 R4:15 R5:15 R6:15 C:15"},
      {16, "D", "-:2 R3:18 R4:12 R5:12 R6:12 R5:12 R4:12 R3:18 -:2"},
      {4, "D", "-:2 R5:33 R6:30 R5:33 -:2"},
      {2, "S", "-:2 R6:60 C:40"},
      {2, "D", "-:2 R6:96 -:2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.size).arg(QLatin1String(c.style)).toStdString());
    pool().Setup.SetNumberOfTeams(c.size);
    pool().Report.SetText(u"WebBracketStyle", QString::fromLatin1(c.style));
    QStringList expected = {"  <tr valign=\"middle\">"};
    // Turns one entry into one line: "R3:18" becomes a th of width 18% with the text R3, and "-"
    // becomes a blank region heading.
    for (const QString& h : QString::fromLatin1(c.headings).split(' ')) {
      const QString name = h.section(':', 0, 0);
      expected << QStringLiteral("    <th width=\"%1%\" nowrap>%2</th>")
                      .arg(h.section(':', 1, 1), name == QLatin1String("-") ? QStringLiteral("&nbsp;") : name);
    }
    expected << "  </tr>";
    // mid(1) drops the table tag. The rest must match in full, so nothing may follow the heading
    // row.
    EXPECT_EQ(PickTable(Write("PS")).mid(1), expected);
  }
  pool().Setup.SetText(u"Round6_Name", QStringLiteral("Final & Last"));
  // The loop ended with two teams in the "D" layout, so the lines are table, row, region, round 6:
  // index 3 is the renamed round.
  EXPECT_EQ(PickTable(Write("PS")).value(3), QStringLiteral("    <th width=\"96%\" nowrap>Final &amp; Last</th>"))
      << "a round renamed since the last page shows its new name";
  run().ReportNotReady = true;
  // The single line left is the table tag itself.
  EXPECT_EQ(PickTable(Write("PS")).size(), 1) << "no heading row on a not-ready page";
}

// Head-to-head pools list games instead of a bracket, so the columns are the teams, the pick and
// perhaps the confidence points. Their widths come from the run's three column widths, not from
// the bracket size.
TEST_F(SheetHeaderTest, HeadToHeadHeadings) {
  pool().Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
  pool().Setup.SetNumberOfTeams(16);
  pool().Setup.SetText(u"Round3_Name", QStringLiteral("Week 3"));
  pool().Setup.SetText(u"Round4_Name", QStringLiteral("Week 4"));
  run().TeamColumnWidth = 30;
  run().PickColumnWidth = 25;
  run().ConfidenceColumnWidth = 15;
  const QString confidence = QStringLiteral("    <th width=\"15%\" nowrap>Confidence<br>Points</th>");
  // "T" puts Home first and "B" puts Away first. "N" gives one cell over both team columns, 2 x 30
  // = 60 wide, named after round 3, where 16 teams start. With "X" or an empty setting there are
  // no team headings. The results page heads its pick column with round 4's name, trailing blanks
  // kept, and leaves out the confidence column even in a confidence pool.
  const struct Case {
    const char* code;
    const char* home;
    bool confidencePool, survivor;
    QStringList teams;
    QString pick;
    bool confidenceColumn;
  } kCases[] = {
      {"PS", "T", false, false, {"    <th width=\"30%\" nowrap>Home</th>", "    <th width=\"30%\" nowrap>Away</th>"}, "Your Pick", false},
      {"PP", "B", true, false, {"    <th width=\"30%\" nowrap>Away</th>", "    <th width=\"30%\" nowrap>Home</th>"}, "Your Pick", true},
      {"TE", "N", true, true, {"    <th colspan=\"2\" width=\"60%\" nowrap>Week 3</th>"}, "Your Pick (Make Only 1 Pick)", true},
      {"TR", "X", true, false, {}, "Week 4         ", false},
      {"PS", "", true, false, {}, "Your Pick", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    pool().Setup.SetText(u"UseHomeAway", QString::fromLatin1(c.home));
    pool().Setup.SetText(u"ConfidenceScoring", c.confidencePool ? QStringLiteral("Y") : QStringLiteral("N"));
    pool().Setup.SetText(u"SurvivorPool", c.survivor ? QStringLiteral("Y") : QStringLiteral("N"));
    QStringList expected = {"  <tr valign=\"middle\">"};
    expected << c.teams;
    // Three entries on purpose: the page has the opening tag, the text and the closing tag of this
    // cell on separate lines.
    expected << "    <th width=\"25%\" nowrap>" << c.pick << "</th>";
    if (c.confidenceColumn) expected << confidence;
    expected << "  </tr>";
    QStringList table = PickTable(Write(c.code)).mid(1);
    // The entry page's hidden fields follow the heading row.
    table = table.mid(0, expected.size());
    EXPECT_EQ(table, expected);
  }
}

// The contest number decides the width, and both the player block and the pick table must follow
// it, or their edges would no longer line up.
TEST_F(SheetHeaderTest, WideLayoutContests) {
  PoolValue("ContestID", "123482");
  const QStringList lines = Write("PP");
  EXPECT_EQ(lines.first(), QStringLiteral("    <table border=\"0\" width=\"90%\" cellspacing=\"0\" cellpadding=\"0\">"));
  EXPECT_EQ(PickTable(lines).first(),
            QStringLiteral("  <table class=\"datatable\" cellspacing=\"1\" cellpadding=\"2\" width=\"90%\" align=\"center\">"));
  // Replaces the earlier stub. This number gets the full width, so the narrower layout must not
  // carry over from the previous page.
  PoolValue("ContestID", "123478");
  EXPECT_EQ(Write("PP").first(), QStringLiteral("    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"));
}

}  // namespace
