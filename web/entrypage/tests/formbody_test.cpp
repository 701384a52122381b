// The form body's player cells, tab order, confidence drop-downs and escaping, the page's
// head and style sheets, and the database-driven page's server code and team references.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <sys/stat.h>
#include <stdexcept>

#include "core/settings.h"
#include "core/shell.h"
#include "reports/html/colors.h"
#include "reports/html/footer.h"
#include "reports/html/header.h"
#include "reports/run/folders.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/poolhash.h"
#include "tests/support/entrypagefixture.h"
#include "web/scripts/pickscript.h"

namespace {

using entrytest::FormField;

// Each test starts from a 64-team pool, and a test about another size calls Shape again, as the
// confidence test does with 16 teams head to head. Players numbers the players in the order given,
// from 1, so a test can address a player's row by its place in that list.
class FormBodyTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    EntryPageTest::SetUp();
    Shape(64);
  }
  void Players(std::initializer_list<const char*> ids) {
    for (const char* id : ids) AddPlayer(QString::fromUtf8(id));
  }
  // Parses the page into fields_ before looking the name up, so later Find calls on fields_ read
  // the same page without parsing it again. The next call replaces fields_, so a pointer from an
  // earlier call must not be used after it.
  const FormField* Field(const QString& page, const char* name) {
    fields_ = Fields(page);
    return entrytest::Find(fields_, name);
  }
  std::vector<FormField> fields_;
};

TEST_F(FormBodyTest, PlayerListIsSortedWithoutRegardToCaseAndLeavesEliminatedSurvivorsOut) {
  Players({"bob", "Al", "carl", "Dee"});
  pool().Setup.SetText(u"SurvivorPool", "Y");
  pool().Setup.SetInt(u"SurvivorEliminationAfter", 2);
  // The index is the place in the Players call above, not in the sorted list: Dee is the fourth
  // name added. Two misses reach the limit of 2 set by SurvivorEliminationAfter, which is what
  // takes her out of the options.
  pool().Players.PlayersSurvivorMisses[4] = 2;  // Dee is out
  entry().UsePlayerList = true;
  entry().AllowNewPlayers = true;
  const QString page = WritePage();
  const FormField* id = Field(page, "PLAYERID");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->Tag, "select");
  EXPECT_EQ(id->OptionTexts, (QStringList{"---- PLAYER ---", "Al", "bob", "carl"}));
  EXPECT_EQ(id->OptionValues, (QStringList{"", "Al", "bob", "carl"}));
  // The count takes in bob, Al, carl and Dee, although Dee has no option of her own. The heading
  // at the top of the list is not a player.
  EXPECT_EQ(entrytest::Find(fields_, "PLAYERIDCOUNT")->Value, "4") << "every player counts";
  EXPECT_EQ(entrytest::Find(fields_, "USEEXISTING")->Value, "N");
  EXPECT_TRUE(id->Attributes.contains("PlayerIDChange()"));
  EXPECT_TRUE(page.contains("<span id=\"newbut\">&nbsp;<input class=\"btn\" type=button name=btnnewplayer value=\"New\""));
  EXPECT_TRUE(page.contains("You must enter exactly one selection."));

  // Resubmitting players get the list without the counters and hiding.
  entry().AllowResubmit = true;
  const QString again = WritePage();
  // This call parses the second page, so fields_ no longer holds the first page's fields. Here the
  // null result is the point: with AllowResubmit on, the count field must be gone together with
  // the script function and the button.
  EXPECT_EQ(Field(again, "PLAYERIDCOUNT"), nullptr);
  EXPECT_FALSE(again.contains("function PlayerIDChange()"));
  EXPECT_FALSE(again.contains("id=\"newbut\""));
}

TEST_F(FormBodyTest, MailListRunsBesideThePlayerList) {
  Players({"zed", "Amy"});
  pool().Setup.SetInt(u"RouteUsing", 2);
  // RouteUsing 2 goes with the second info column, so the addresses are put there: row 1 is zed,
  // row 2 is Amy. The options come out as amy, then zed, which shows that the list is not in the
  // order of entry.
  pool().Players.PlayersInfo2.Set(1, "zed@example.com");
  pool().Players.PlayersInfo2.Set(2, "amy@example.com");
  entry().UsePlayerList = true;
  entry().EmailCopy = true;
  entry().IncludePlayerInfo[2] = true;
  pool().Report.SetInt(u"CSSStyle", 1);  // the page's own rules in the page
  const QString page = WritePage();
  // The test never sets this flag itself. It is expected to follow from the settings above once
  // the page is written, so it is read after WritePage.
  EXPECT_TRUE(entry().EntryMailListMode);
  const FormField* mail = Field(page, "REPICKEMAIL");
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->OptionTexts, (QStringList{"NEWPLAYER", "amy@example.com", "zed@example.com"}));
  EXPECT_TRUE(mail->Attributes.contains("invisible"));
  EXPECT_TRUE(page.contains(".invisible {display:none;}"));
  // The info cells and labels hide while an existing player is chosen.
  EXPECT_TRUE(page.contains("<span id=\"p2d\">"));
  EXPECT_TRUE(page.contains("<span id=\"p2h\">"));
}

TEST_F(FormBodyTest, InfoCellsByKindAndTabOrder) {
  pool().Setup.SetInt(u"Info2Type", 1);
  pool().Setup.SetText(u"Info2ListType", "T");
  // The list is cut at each ^. The empty piece between the two marks is dropped, " B " is trimmed
  // to "B", and the markup in the last entry has to survive as plain text. With the leading empty
  // option that makes four options.
  pool().Setup.SetText(u"Info2List", "A^^ B ^<b>x</b>");
  pool().Setup.SetInt(u"PlayerInfo4Default", 1);
  for (int n : {1, 2, 4}) entry().IncludePlayerInfo[n] = true;
  const QString page = WritePage();
  const std::vector<FormField> fields = Fields(page);
  const auto at = [&](const char* name) { return entrytest::Find(fields, name); };
  // The tab number follows the cell's number, not its place among the visible cells: the player is
  // 1 and info cell n is n + 1. Cell 3 is hidden here, so 4 goes unused and cell 4 still gets 5.
  EXPECT_EQ(at("PLAYERID")->Tab, 1);
  EXPECT_EQ(at("PLAYERINFO1")->Type, "text");
  EXPECT_EQ(at("PLAYERINFO1")->Tab, 2);
  EXPECT_EQ(at("PLAYERINFO2")->Tag, "select");
  EXPECT_EQ(at("PLAYERINFO2")->Tab, 3);
  EXPECT_EQ(at("PLAYERINFO2")->OptionTexts, (QStringList{"", "A", "B", "<b>x</b>"}));
  EXPECT_EQ(at("PLAYERINFO3")->Type, "hidden");
  EXPECT_EQ(at("PLAYERINFO4")->Type, "checkbox");
  EXPECT_EQ(at("PLAYERINFO4")->Value, "Y");
  EXPECT_TRUE(at("PLAYERINFO4")->Attributes.contains("checked"));
  EXPECT_EQ(at("PLAYERINFO4")->Tab, 5);
  EXPECT_EQ(at("PLAYERINFO5")->Type, "hidden");
  EXPECT_EQ(at("PLAYERINFO5")->Value, "D");
  // Called directly, the function returns just the real entries. The empty first option seen in
  // the page's drop-down is not part of its result.
  EXPECT_EQ(entrypage::InfoListOptions("A^^ B "),
            "<option value=\"A\">A</option>\r\n<option value=\"B\">B</option>\r\n");
}

TEST_F(FormBodyTest, ConfidenceDropDownsInterleaveWithTheGames) {
  Shape(16, "H");
  pool().Setup.SetText(u"ConfidenceScoring", "Y");
  // Sixteen teams head to head make eight games, PICK49 to PICK56. The order of the two styles
  // matters to the check after the loop, which runs with the last one still set.
  for (const char* style : {"D", "P"}) {
    SCOPED_TRACE(style);
    entry().EntryStyle = style;
    const std::vector<FormField> fields = Fields(WritePage());
    for (int n = 1; n <= 8; ++n) {
      const FormField* confidence = entrytest::Find(fields, QString("CONFIDENCE%1").arg(n));
      ASSERT_NE(confidence, nullptr) << n;
      // The first six tab numbers belong to the player cells. With drop-downs, game n takes 2n + 5
      // for its pick and 2n + 6 for its confidence, so game 1 has 7 and 8 and game 8 has 21 and
      // 22. Point-and-click picks take no tab number, so the confidences run from 7 to 14.
      EXPECT_EQ(confidence->Tab, style[0] == 'D' ? 2 * n + 6 : n + 6) << n;
      EXPECT_EQ(confidence->OptionValues.size(), 8) << "no empty option";
      if (style[0] == 'D') {
        EXPECT_EQ(entrytest::Find(fields, QString("PICK%1").arg(48 + n))->Tab, 2 * n + 5);
      }
    }
  }
  // The entry style is still "P" from the last pass, which gives game 2 the tab 2 + 6 = 8. Under
  // "D" the same call would have to give 2 * 2 + 6 = 10, so reordering the styles above changes
  // the expected text.
  EXPECT_EQ(entrypage::WriteConfidenceSelect(2),
            "<select name=CONFIDENCE2 tabindex=8><option value=1>1</OPTION><option value=2>2</OPTION><option value=3>3</OPTION>"
            "<option value=4>4</OPTION><option value=5>5</OPTION><option value=6>6</OPTION><option value=7>7</OPTION>"
            "<option value=8>8</OPTION></select>");
}

TEST_F(FormBodyTest, TextsFromThePoolAreEscapedOnce) {
  pool().Pairings.SetSlotName(1, "A&M <i>");
  pool().Setup.SetText(u"PlayerIDLAB", "Nick \"name\"");
  pool().Setup.SetText(u"Tourney_Name", "Fun & <Games>");
  // The name carries markup, a letter beyond ASCII given as its two UTF-8 bytes, and a closing
  // quote that would end an attribute value if it were written bare.
  Players({"<b>Zo\xc3\xab</b>\""});
  entry().UsePlayerList = true;
  const QString page = WritePage("Entry <Page>");
  EXPECT_TRUE(testsupport::TagBalanceProblem(page).isEmpty()) << qPrintable(testsupport::TagBalanceProblem(page));
  EXPECT_FALSE(page.contains("<i>"));
  EXPECT_FALSE(page.contains("<b>Zo"));
  EXPECT_FALSE(page.contains("<Games>"));
  EXPECT_FALSE(page.contains("<Page>"));
  const std::vector<FormField> fields = Fields(page);
  // Fields gives values as a browser would read them, so equality with the pool's text shows one
  // round of escaping. A text escaped twice would read back as "A&amp;M", and one not escaped at
  // all would already fail the checks above.
  EXPECT_EQ(entrytest::Find(fields, "TEAM1")->Value, "A&M <i>");
  EXPECT_EQ(entrytest::Find(fields, "PICK1")->OptionTexts.value(1), "A&M <i>");
  EXPECT_EQ(entrytest::Find(fields, "PLAYERIDLAB")->Value, "Nick \"name\"");
  EXPECT_EQ(entrytest::Find(fields, "PLAYERID")->OptionValues.value(1), QString::fromUtf8("<b>Zo\xc3\xab</b>\""));
  EXPECT_EQ(entrytest::Find(fields, "TOURNEYNAME")->Value, "Fun & <Games>");
  // A label in the script is a string literal that no character of it can end.
  EXPECT_TRUE(page.contains(R"(" You must select: Nick \"name\".")"));
}

// A server may name another character set for the page than its own: the page holds no
// byte beyond ASCII, so any such set reads it alike, and each text reads back whole from
// where it stands (and from the page's values the pick scripts take).
TEST_F(FormBodyTest, ThePageIsPlainAsciiAndItsTextsReadBackWhole) {
  const QString team = QString::fromUtf8("Z\u00fcrich \u20ac");
  const QString label = QString::fromUtf8("N\u00famero");
  const QString tourney = QString::fromUtf8("F\u00eate \u2013 2013");
  const QString player = QString::fromUtf8("Nikol\u00e1ou, Mar\u00eda");
  const QString title = QString::fromUtf8("B\u00fcro");
  pool().Pairings.SetSlotName(1, team);
  pool().Setup.SetText(u"PlayerIDLAB", label);
  pool().Setup.SetText(u"Tourney_Name", tourney);
  pool().Setup.SetInt(u"Info1Type", 1);
  pool().Setup.SetText(u"Info1ListType", "T");
  pool().Setup.SetText(u"Info1List", QString::fromUtf8("S\u00e3o Paulo^K\u00f6ln"));
  pool().Report.SetText(u"DataFontName", QString::fromUtf8("Schrift \u00c4"));
  Players({"Nikol\u00e1ou, Mar\u00eda"});
  entry().UsePlayerList = true;
  entry().IncludePlayerInfo[1] = true;
  // Both entry styles, with the style rules in the page and in sheets beside it.
  const struct Case {
    const char* style;
    int css;
  } kCases[] = {{"D", 1}, {"P", 1}, {"P", 2}};
  // Returns an empty array when no byte has its top bit set. Otherwise it returns up to 120 bytes
  // starting at most 60 before the first such byte, so a failed check prints the surrounding text.
  // A hit at offset 10 starts at 0, because 10 - 60 is clamped.
  const auto firstBeyondAscii = [](const QByteArray& bytes) {
    const qsizetype at = std::find_if(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) != 0; }) - bytes.begin();
    return at == bytes.size() ? QByteArray() : bytes.mid(std::max<qsizetype>(0, at - 60), 120);
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.css));
    entry().EntryStyle = c.style;
    pool().Report.SetInt(u"CSSStyle", c.css);
    const QString page = WritePage(title);
    // The check reads the file's raw bytes, because the QString from WritePage is already decoded
    // and would not show how a letter was stored.
    EXPECT_EQ(firstBeyondAscii(testsupport::ReadBytes(PageFile())), QByteArray());
    EXPECT_TRUE(page.contains("\" accept-charset=\"windows-1252\" onsubmit=\"return VerifyPage()\">"));
    const std::vector<FormField> fields = Fields(page);
    EXPECT_EQ(entrytest::Find(fields, "TEAM1")->Value, team);
    EXPECT_EQ(entrytest::Find(fields, "PLAYERIDLAB")->Value, label);
    EXPECT_EQ(entrytest::Find(fields, "TOURNEYNAME")->Value, tourney);
    EXPECT_EQ(entrytest::Find(fields, "TITLE")->Value, title);
    EXPECT_EQ(entrytest::Find(fields, "PLAYERID")->OptionValues.value(1), player);
    EXPECT_EQ(entrytest::Find(fields, "PLAYERID")->OptionTexts.value(1), player);
    EXPECT_EQ(entrytest::Find(fields, "PLAYERINFO1")->OptionValues,
              (QStringList{"", QString::fromUtf8("S\u00e3o Paulo"), QString::fromUtf8("K\u00f6ln")}));
    // Only the drop-down page has options for PICK1. Option 0 is the "no pick" entry, so the first
    // team is at index 1.
    if (c.style[0] == 'D') {
      EXPECT_EQ(entrytest::Find(fields, "PICK1")->OptionTexts.value(1), team);
    }
    EXPECT_TRUE(page.contains("<title>B&#252;ro</title>"));
    EXPECT_TRUE(page.contains("You must select: N\\u00famero")) << "the client script's literal";
    const webscripts::FieldValues values = webscripts::PageFieldValues(page.split("\r\n"));
    EXPECT_EQ(webscripts::FieldValue(values, "TEAM1"), team);
    EXPECT_EQ(webscripts::FieldValue(values, "TOURNEYNAME"), tourney);
    // The data rows' font, in the page's style element or in the sheet beside it.
    const QString font = "FONT-FAMILY: 'schrift \\0000e4 '";
    // The expected rule holds the font name in lower case, so U+00C4 has become U+00E4. It is
    // written as a CSS escape of six hex digits, and the space after it ends the escape and is not
    // part of the name.
    if (c.css == 1) {
      // Section 1 is the text after the first "<style", up to a second one if there is one, so a
      // match in the head before the style element does not count.
      EXPECT_TRUE(page.section("<style", 1, 1).contains(font));
      continue;
    }
    for (const char* sheet : {"brackora.css", "tournamententry.css"}) {
      const QByteArray bytes = testsupport::ReadBytes(QDir(entry().OutputFolder).filePath(sheet));
      EXPECT_EQ(firstBeyondAscii(bytes), QByteArray()) << sheet;
    }
    EXPECT_TRUE(testsupport::ReadBytes(QDir(entry().OutputFolder).filePath("brackora.css")).contains(font.toLatin1()));
  }
}

// ---- the head and the style sheets ----

class PageHeadTest : public entrytest::EntryPageTest {
 protected:
  void SetUp() override {
    EntryPageTest::SetUp();
    Shape(64);
  }
  QString Folder() const { return reports::webEntry().OutputFolder; }
  bool InFolder(const QString& name) const { return QFileInfo::exists(QDir(Folder()).filePath(name)); }
  // Writes a page of another report with nothing between header and footer, so a test sees just
  // the common head. It goes to the report folder, not the entry page's folder, and is read back
  // straight after the footer, so the footer must have finished the file by then.
  QString WriteOtherPage(const char* code) {
    reports::State& r = run();
    r.ReportCode = QString::fromLatin1(code);
    r.ReportTitle = QStringLiteral("Results");
    // Clears an abort left by an earlier step, so that it cannot carry over into this page. The
    // folder is made next, because the report file is opened inside it.
    core::state().AbortRequested = QStringLiteral("N");
    QDir().mkpath(reports::ReportFolder());
    EXPECT_TRUE(reports::OpenReportFile(QStringLiteral("other.html"), false));
    reports::WritePageHeader(r.ReportCode, QString(), false);
    reports::WritePageFooter(r.ReportCode);
    return core::FromAnsi(testsupport::ReadBytes(QDir(reports::ReportFolder()).filePath("other.html")));
  }
};

TEST_F(PageHeadTest, ModeTwoWritesTwoSheetsOnTheEntryPageAndOneElsewhere) {
  pool().Report.SetInt(u"CSSStyle", 2);
  const QString page = WritePage();
  EXPECT_TRUE(page.contains("<link href=\"brackora.css\" rel=\"stylesheet\" type=\"text/css\">"));
  EXPECT_TRUE(page.contains("<link href=\"tournamententry.css\" rel=\"stylesheet\" type=\"text/css\">"));
  EXPECT_TRUE(InFolder("brackora.css"));
  EXPECT_TRUE(InFolder("tournamententry.css"));
  const QString entrySheet = core::FromAnsi(testsupport::ReadBytes(QDir(Folder()).filePath("tournamententry.css")));
  EXPECT_TRUE(entrySheet.contains("OPTION.NoPickMade {COLOR: red}"));
  EXPECT_FALSE(page.contains("<style type=text/css>"));
  EXPECT_TRUE(page.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
  EXPECT_TRUE(page.contains("<!--\r\n" + QString(81, '*') + "\r\n** This page was generated using Brackora Pro 2013 (" +
                            core::kProductWebSite + ")\r\n" + QString(81, '*') + "\r\n-->"));

  // The results page is written with the same style mode still set. Its single link shows that the
  // second sheet belongs to the entry form and is not simply part of mode 2.
  const QString other = WriteOtherPage("TR");
  EXPECT_EQ(other.count("rel=\"stylesheet\""), 1);
  EXPECT_TRUE(other.contains("<link href=\"brackora.css\""));
  EXPECT_FALSE(other.contains("tournamententry.css"));
}

TEST_F(PageHeadTest, TheCommonSheetIsWrittenOnlyWhenItsTextChanges) {
  pool().Report.SetInt(u"CSSStyle", 2);
  WritePage();
  const QString sheet = QDir(Folder()).filePath("brackora.css");
  // The word struct is needed because stat is also the name of the function called below. The
  // inode number serves as the file's identity: a sheet replaced by a new file would normally show
  // a different one.
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(sheet).constData(), &before), 0);
  WritePage();
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(sheet).constData(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "the same text is not written again";
  // The title font is part of the common sheet, so this changes the sheet's text and the third
  // write has to go through. The comparison ignores case because font names may be written in
  // lower case.
  pool().Report.SetText(u"TitleFontName", "Verdana");
  WritePage();
  EXPECT_TRUE(core::FromAnsi(testsupport::ReadBytes(sheet)).contains("verdana", Qt::CaseInsensitive));
}

TEST_F(PageHeadTest, TheSimplePageIsOneFileAndLeavesTheStyleModeAlone) {
  pool().Report.SetInt(u"CSSStyle", 2);
  entry().SimplePage = true;
  // Point-and-click is chosen because the A.pick rules checked below style the links with class
  // "pick" that this entry style writes.
  entry().EntryStyle = "P";
  const QString page = WritePage();
  EXPECT_FALSE(InFolder("brackora.css"));
  EXPECT_FALSE(InFolder("tournamententry.css"));
  EXPECT_FALSE(page.contains("rel=\"stylesheet\""));
  EXPECT_TRUE(page.contains("<style type=text/css>"));
  EXPECT_TRUE(page.contains("A.pick:link {FONT-SIZE: "));
  EXPECT_TRUE(page.contains("A.pick {position:relative;}"));
  // The page carries its rules inside itself although mode 2 asks for separate sheets. The pool's
  // setting must still be 2 afterwards, or the next ordinary page would be styled differently.
  EXPECT_EQ(pool().Report.Int(u"CSSStyle"), 2);
}

TEST_F(PageHeadTest, TheManagersOwnSheet) {
  const QString folder = Folder();
  QDir().mkpath(folder);
  // The sheet already in the page folder, named with the folder in other letter case.
  const QString upper = QDir(Dir()).filePath("ENTRY");
  // The link makes ENTRY/mine.css reach the page folder on a file system that tells letter case
  // apart. Source and target are then one file under two paths, and copying one over the other
  // could destroy the manager's sheet.
  ASSERT_TRUE(QFile::link(folder, upper));
  testsupport::WriteBytes(QDir(folder).filePath("mine.css"), "BODY {COLOR: red}\r\n");
  const QString own = QDir(folder).filePath("mine.css");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &before), 0);
  pool().Report.SetInt(u"CSSStyle", 3);
  pool().Report.SetText(u"CSSFile", QDir(upper).filePath("mine.css"));
  QString page = WritePage();
  EXPECT_TRUE(page.contains("<link href=\"mine.css\" rel=\"stylesheet\" type=\"text/css\">"));
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "nothing is copied over the sheet itself";
  EXPECT_FALSE(page.contains("OPTION.NoPickMade")) << "the manager's sheet brings every rule";

  // Elsewhere the sheet is copied beside the page; the Simple page holds its text.
  testsupport::WriteBytes(Dir() + "/mine2.css", "TD {COLOR: blue}\r\n");
  // This sheet lies outside the page folder, so an ordinary page needs a copy beside it. The
  // Simple page is a single file and takes in the sheet's text instead.
  pool().Report.SetText(u"CSSFile", Dir() + "/mine2.css");
  WritePage();
  EXPECT_TRUE(InFolder("mine2.css"));
  entry().SimplePage = true;
  page = WritePage();
  EXPECT_TRUE(page.contains("<style type=text/css>\r\n<!--\r\nTD {COLOR: blue}\r\n-->\r\n")) << "one line end each";

  // A path without a separator links an empty name; a missing sheet warns.
  entry().SimplePage = false;
  pool().Report.SetText(u"CSSFile", "nosuch.css");
  page = WritePage();
  EXPECT_TRUE(page.contains("<link href=\"\" rel=\"stylesheet\""));
  EXPECT_TRUE(testsupport::answerer().Showed("Warning:  Your css file (nosuch.css) was not be found."));

  // In mode 4 CSSFile is not a path: its text goes into the head as it stands, on a line of its
  // own.
  pool().Report.SetInt(u"CSSStyle", 4);
  pool().Report.SetText(u"CSSFile", "<link href=\"x.css\" rel=\"stylesheet\">");
  page = WritePage();
  EXPECT_TRUE(page.contains("\r\n<link href=\"x.css\" rel=\"stylesheet\">\r\n"));
}

// The manager's sheet beside the page is served under the server's character set as the
// page is: it is written in plain ASCII, read as the browser read it before (in the code
// page, or in UTF-8 where the file is that or says so).
TEST_F(PageHeadTest, TheManagersSheetBesideThePageIsWrittenInAscii) {
  const QString text = QString::fromUtf8("#f {font-family: \"Caf\u00e9 Cr\u00e8me\"}\r\n.\u20ac\r\nTD {}\r\n");
  const QByteArray ascii = "#f {font-family: \"Caf\\0000e9  Cr\\0000e8 me\"}\r\n.\\0020ac \r\nTD {}\r\n";
  const struct Case {
    const char* name;
    // The same text in three encodings must give the same output bytes. The byte order mark of the
    // last one must not turn up in the written sheet.
    QByteArray bytes;
  } kCases[] = {
      {"in the code page", core::ToAnsi(text)},
      {"in UTF-8", text.toUtf8()},
      {"in UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
  };
  pool().Report.SetInt(u"CSSStyle", 3);
  pool().Report.SetText(u"CSSFile", Dir() + "/mine.css");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(Dir() + "/mine.css", c.bytes);
    WritePage();
    EXPECT_EQ(QString::fromLatin1(testsupport::ReadBytes(QDir(Folder()).filePath("mine.css"))), QString::fromLatin1(ascii));
  }
}

TEST_F(PageHeadTest, EveryReportPageHasTheCommonHead) {
  pool().Report.SetInt(u"CSSStyle", 1);
  for (const char* code : {"TR", "PS", "ST"}) {
    SCOPED_TRACE(code);
    const QString page = WriteOtherPage(code);
    EXPECT_TRUE(page.startsWith("<html>\r\n<head>\r\n<meta http-equiv"));
    EXPECT_TRUE(page.contains("<title>Results</title>"));
    EXPECT_TRUE(page.contains("</head>\r\n<body>"));
    EXPECT_FALSE(page.contains("function VerifyPage"));
  }
  // Switched on after the loop, so it affects just the results page written next. That page must
  // then bring the popUp function and give its own window a name.
  pool().Report.SetText(u"GameSummary", "Y");
  const QString results = WriteOtherPage("TR");
  EXPECT_TRUE(results.contains("function popUp(url)"));
  EXPECT_TRUE(results.contains("window.name = \"mainWin\";"));
}

// ---- the database-driven page ----

TEST_F(PageHeadTest, DatabaseDrivenPageReadsItsTeamsAndTheStoredEntryOnTheServer) {
  entry().TeamsFromDatabase = true;
  // The connection text contains a double quote on purpose. A VBScript string literal writes a
  // quote inside it as two, which is what the dbConn.Open check below looks for.
  pool().Setup.SetText(u"DatabaseDSN", "DSN=pool;PWD=a\"b");
  pool().Setup.SetInt(u"DBPoolID", 7);
  TotalPointsTieBreaker();
  // Seeded: a display name ("(1) Team#1") differs from the team's name ("Team#1").
  for (int slot = 1; slot <= 64; ++slot) pool().Pairings.SetTeamSeed(slot, (slot - 1) % 16 + 1);
  // The page is written with placeholders of the form Team#n in place of the team names. Equal
  // hashes before and after show that the pool is back to its own names and that nothing else in
  // it changed.
  const QByteArray before = testsupport::PoolHash(pool());
  const QString page = WritePage();
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
  EXPECT_TRUE(page.startsWith("<%@ LANGUAGE = \"VBScript\" %>\r\n<%\r\nOption Explicit\r\nDim PlayerID, PostMessage\r\n%>\r\n"
                              "<!--#include file=\"clientcode.asp\" -->\r\n<%\r\n"));
  EXPECT_TRUE(page.contains("dbConn.Open \"DSN=pool;PWD=a\"\"b\""));
  EXPECT_TRUE(page.contains("FROM OPTWEBDEPLOY WHERE POOLID = 7\""));
  EXPECT_TRUE(page.contains("Response.Redirect \"closed.asp\""));
  EXPECT_TRUE(page.contains("SELECT * FROM WEBDEPLOYDATA WHERE POOLID = 7 AND PLAYERID = ?"));
  EXPECT_TRUE(page.contains("dbCmd.Parameters.Append"));
  EXPECT_FALSE(page.contains("Replace(PlayerID")) << "the player id never joins the statement's text";
  // No stored row: 63 games of the marker T + 1.
  QStringList none;
  // The marker is 64 + 1 = 65, one past the 64 that the form posts for a game without a pick, so
  // the two cannot be confused.
  for (int k = 0; k < 63; ++k) none << "65";
  EXPECT_TRUE(page.contains("  strTeams = \"" + none.join(',') + "\"\r\n"));
  EXPECT_TRUE(page.contains("<% If bReady = False Then %>"));
  // Every team name became a server-side reference.
  EXPECT_FALSE(page.contains("Team#"));
  EXPECT_FALSE(page.contains("Team01"));
  // The server's arrays count from 0 and the slots from 1, so TEAM1 reads element 0 and TEAM64
  // element 63.
  EXPECT_TRUE(page.contains("name=TEAM1 value=\"<%=arrBracketTeams(0)%>\""));
  EXPECT_TRUE(page.contains("name=TEAM64 value=\"<%=arrBracketTeams(63)%>\""));
  EXPECT_TRUE(page.contains("<%=arrVersus(0)%>"));
  EXPECT_TRUE(page.contains("<%=arrVersus(63)%>"));
  EXPECT_EQ(pool().Pairings.SlotName(1).trimmed(), "Team01");
}

// Only a page the server runs holds server code; on any other "<%" is text, written as the
// text around it.
TEST_F(PageHeadTest, OnlyAnAspPageKeepsItsServerCodeAsWritten) {
  const QString header = QDir(Dir()).filePath("header.html");
  // The same letter stands once inside the server code and once outside it, so each case shows how
  // both places are treated. The file is stored in the code page, not in UTF-8.
  testsupport::WriteBytes(header, core::ToAnsi(QString::fromUtf8("<p><% x = \"\u00e9\" %> \u00e9</p>")));
  pool().Report.SetText(u"HeaderHTMLFile", header);
  const struct Case {
    const char* name;
    bool database;
    const char* account;
    const char* written;  // UTF-8
  } kCases[] = {
      {"a page of the hosted service", false, "boss@example.com", "<p><% x = \"&#233;\" %> &#233;</p>"},
      {"a database-driven page", true, "boss@example.com", "<p><% x = \"\u00e9\" %> &#233;</p>"},
      {"the hosted service's own account", false, "qmhub", "<p><% x = \"\u00e9\" %> &#233;</p>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Both settings are written on every pass, so no case depends on what the one before it left
    // behind. The letter outside the code becomes reference 233 in all three.
    entry().TeamsFromDatabase = c.database;
    core::AppSettings().SetValue("Account EMail", c.account);
    EXPECT_TRUE(WritePage().contains(QString::fromUtf8(c.written)));
  }
}

// Team#1 is also the start of Team#10, so a plain text replacement would leave a reference
// followed by a stray 0. The number is read as far as its digits go, which is why the x after
// Team#64 stays, and the index is the number less one.
TEST(TeamReferences, APlaceholderIsReplacedAsAWholeToken) {
  EXPECT_EQ(entrypage::ReplaceTeamPlaceholders("Team#1 Team#10 Team#64x Team#1,"),
            "<%=arrBracketTeams(0)%> <%=arrBracketTeams(9)%> <%=arrBracketTeams(63)%>x <%=arrBracketTeams(0)%>,");
}

TEST_F(PageHeadTest, NoPlaceholderReachesThePoolWhenThePageFails) {
  entry().TeamsFromDatabase = true;
  const QByteArray before = testsupport::PoolHash(pool());
  // A failure in the middle of the page, after the head and the player table.
  reports::webHooks().WriteVersusFields = [] { throw std::runtime_error("disk gone"); };
  WritePage(QStringLiteral("Tournament Entry"), false);
  // The exception does not leave the page writer. It ends as the abort flag and a message to the
  // user, and the real slot names must be back by then, with the list that kept them emptied.
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_TRUE(testsupport::answerer().Showed("An error occurred trying to print the pick sheet."));
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
  for (int slot = 1; slot <= 64; ++slot) EXPECT_FALSE(pool().Pairings.SlotName(slot).contains("Team#")) << slot;
  EXPECT_TRUE(run().PlaceholderSlotNames.empty());
}

TEST_F(PageHeadTest, ContestPageTakesThePlayerFromTheLogin) {
  pool().ContestServerMode = true;
  pool().Setup.SetInt(u"ContestID", 99);
  const QString page = WritePage();
  // Turned off as soon as the page exists as text, since the checks below read just the string.
  pool().ContestServerMode = false;
  EXPECT_TRUE(page.startsWith("<!--#include VIRTUAL=\"/SysIncludes/pagetop.asp\" -->"));
  EXPECT_TRUE(page.contains("<%SecurePage(\"tournamententry.asp\")%>"));
  EXPECT_TRUE(page.contains("PlayerID = Session(\"UserName\")"));
  EXPECT_FALSE(page.contains("OPTWEBDEPLOY")) << "no deadline check";
  EXPECT_FALSE(page.contains("PAIRBRACKET")) << "no team arrays";
  // The stored entry is looked up by the contest's number and the login's user name, not by a pool
  // number. The name is passed as a parameter, as on the database-driven page.
  EXPECT_TRUE(page.contains("WITH(NOLOCK) WHERE CONTESTID = 99 AND USERNAME = ?"));
  EXPECT_TRUE(page.contains("<title><%=ContestName%></title>"));
}

}  // namespace
