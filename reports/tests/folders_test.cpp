// Report folders and page names: the names made from the pool's prefix, base and postfix,
// the pages an earlier run left behind, and folders that are not where they should be.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/state.h"
#include "reports/run/folders.h"
#include "reports/run/linefile.h"
#include "tests/support/reportfixture.h"

namespace {

using reporttest::ReportTest;

// Most tests lay out a folder with Touch(), run the folder preparation and compare what Files()
// still finds. Whether a run was stopped is read from the abort flag in the core state, and the
// message shown from the recorded prompts.
class FolderTest : public ReportTest {
 protected:
  void Touch(const QString& folder, const QStringList& names) {
    for (const QString& name : names) testsupport::WriteBytes(QDir(folder).filePath(name), "x");
  }
  QStringList Files(const QString& folder) const {
    QStringList names = QDir(folder).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order in which the file system lists
    // the folder. Expected lists must be written in the same order.
    names.sort();
    return names;
  }
};

TEST_F(FolderTest, PageNamesJoinPrefixBasePageAndPostfixAsOneSafeName) {
  pool::SetupRecord& s = pool().Setup;
  // A single page and page 1 carry no number; numbering starts with 2. Slashes, backslashes and
  // double dots each become one underscore, so the prefix made of two dots, a slash and an x turns
  // into two underscores and an x.
  struct Case {
    const char* prefix;
    const char* postfix;
    int page;
    const char* name;
  } const kCases[] = {
      {"2013_", "_a", reports::kSinglePage, "2013_currentstandings_a.html"},
      {"", "", 1, "currentstandings.html"},
      {"", "", 2, "currentstandings2.html"},
      {"../x", "", 1, "__xcurrentstandings.html"},
      {"a/b", "", 12, "a_bcurrentstandings12.html"},
      {"a\\b", "..", 1, "a_bcurrentstandings_.html"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    s.SetText(u"FilePrefix", QString::fromLatin1(c.prefix));
    s.SetText(u"FilePostfix", QString::fromLatin1(c.postfix));
    const QString name = reports::PageFileName(s.Text(u"CurrentStandingsFile"), c.page);
    EXPECT_EQ(name, QString::fromLatin1(c.name));
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
  }
}

TEST_F(FolderTest, ASingleRunDeletesItsOwnPagesOnly) {
  const QString folder = ReportDir();
  // The near misses are the point here: a longer name in front, a suffix other than a number,
  // another extension and another report all have to survive. The page in capitals goes, because
  // names are matched without regard to case.
  Touch(folder, {"playerpicks.html", "playerpicks2.html", "playerpicks_old.html", "PLAYERPICKS3.HTML",
                 "playerpicks.pdf", "playerpicks7.pdf", "myplayerpicks.html", "playerpicks.htm",
                 "playerlisting.html", "tournamententry.html"});
  reports::PrepareReportFolder(QStringLiteral("playerpicks"), false);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  EXPECT_EQ(Files(folder), (QStringList{"myplayerpicks.html", "playerlisting.html", "playerpicks.htm",
                                        "playerpicks.pdf", "playerpicks7.pdf", "playerpicks_old.html",
                                        "tournamententry.html"}));
  // The second argument extends the cleaning to the PDF pages of the same report, numbered ones
  // included.
  reports::PrepareReportFolder(QStringLiteral("playerpicks"), true);
  EXPECT_EQ(Files(folder), (QStringList{"myplayerpicks.html", "playerlisting.html", "playerpicks.htm",
                                        "playerpicks_old.html", "tournamententry.html"}));
  EXPECT_EQ(run().PagePath, QDir(folder).filePath("playerpicks.html"));
  // The upload pattern has a wildcard after the base name, so it takes in the numbered pages as
  // well as the first.
  EXPECT_EQ(run().UploadFileSpec, QDir(folder).filePath("playerpicks*.html"));
  EXPECT_EQ(run().ReportFolderPath, folder);
}

TEST_F(FolderTest, AnEmptyExtensionIsRefusedAndFilesThatOnlyBeginLikeAPageStay) {
  const QString folder = ReportDir();
  // Listed in sorted order, because the list is compared directly with the result of Files() at
  // the end.
  const QStringList others = {"currentstandings-notes.doc", "currentstandings.txt", "currentstandingsbyround.html"};
  Touch(folder, others + QStringList{"currentstandings.html", "currentstandings3.html"});
  // Without an extension the pattern for old pages would no longer be tied to HTML files, so the
  // run has to stop before it deletes anything. All five files are still there afterwards.
  pool().Report.SetText(u"HTMLExtension", QString());
  reports::PrepareReportFolder(QStringLiteral("currentstandings"), false);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  // Ends the test when there is no prompt, as the next statement reads the first one.
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts().first().startsWith(
      "An error occurred initializing the directory at " + folder + ".\n\nError: 52/Bad file name or number"));
  EXPECT_EQ(Files(folder).size(), 5);

  // The refused run leaves the flag at Y, so it is put back before the second run can be judged.
  core::state().AbortRequested = QStringLiteral("N");
  pool().Report.SetText(u"HTMLExtension", QStringLiteral(".html"));
  reports::PrepareReportFolder(QStringLiteral("currentstandings"), false);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  EXPECT_EQ(Files(folder), others);
}

TEST_F(FolderTest, APackageStartClearsEveryReportsPagesAndKeepsTheRest) {
  run().ReportPackageMode = QStringLiteral("Y");
  pool().Setup.SetText(u"FilePrefix", QStringLiteral("x_"));
  pool().Setup.SetText(u"TournamentNewsFile", QString());  // a blank member matches nothing
  // In package mode the run works in the package folder and not in the folder for single reports,
  // so the files are laid out there.
  const QString folder = pool().Setup.Text(u"ReportPackageDefaultDir").trimmed();
  Touch(folder, {"x_currentstandings.html", "x_currentstandings2.html", "x_playerpicks.html", "x_playerpicks4.pdf",
                 "x_tournamentrules.html", "x_reportpackage.html", "x_seasonstandings.html", "x_notes.html",
                 "tournamententry.html", "foreign.html", "x_playerlisting.pdf"});
  // An empty base name is accepted here because a package is starting; outside a package the same
  // call is refused, as a later test shows.
  reports::PrepareReportFolder(QString(), true);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  // Each survivor has its own reason: two names lack the pool's prefix, the notes page belongs to
  // no report, and the listing's PDF stays although the PDF pages of the player picks are removed.
  EXPECT_EQ(Files(folder), (QStringList{"foreign.html", "tournamententry.html", "x_notes.html", "x_playerlisting.pdf"}));
  // A package uploads all its pages together, so the pattern covers every HTML file in the folder
  // instead of one report's pages.
  EXPECT_EQ(run().UploadFileSpec, QDir(folder).filePath("*.html"));
  EXPECT_TRUE(QDir(ReportDir()).exists());

  // With a name inside a package nothing goes: the build cleared the folder at its start.
  Touch(folder, {"x_currentstandings.html"});
  reports::PrepareReportFolder(QStringLiteral("x_currentstandings"), false);
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath("x_currentstandings.html")));
}

// Each step switches on one more condition and leaves the earlier ones on, which shows the
// precedence: a web site build wins over a package, a package over the entry page, and the entry
// page over the default folder.
TEST_F(FolderTest, WebSiteBuildsGoToTheWebFolderAndTheEntryPageToItsOwn) {
  pool::SetupRecord& s = pool().Setup;
  s.SetText(u"WebFolderDir", Dir() + "/entry");
  EXPECT_EQ(reports::ReportFolder(), ReportDir());
  run().ReportCode = QStringLiteral("TE");
  EXPECT_EQ(reports::ReportFolder(), Dir() + "/entry");
  run().ReportPackageMode = QStringLiteral("Y");
  EXPECT_EQ(reports::ReportFolder(), s.Text(u"ReportPackageDefaultDir").trimmed());
  core::state().BuildingWebSite = true;
  EXPECT_EQ(reports::ReportFolder(), s.Text(u"ReportWebDefaultDir").trimmed());
  // The flag lives in the core state and not in this test, so it is cleared by hand.
  core::state().BuildingWebSite = false;
}

TEST_F(FolderTest, FoldersThatCannotServeStopTheRunWithTheFolderMessage) {
  pool::SetupRecord& s = pool().Setup;
  // The first two folders do not begin at the file system's root, so where they lead would depend
  // on the current directory. The third folder could be used, but an empty base name leaves only
  // the extension to match, and every page in it would go.
  struct Case {
    const char* name;
    QString folder;
    QString base;
  } const kCases[] = {
      {"a stored Windows folder", QStringLiteral("C:\\Reports\\Pool"), QStringLiteral("playerlisting")},
      {"a relative folder", QStringLiteral("reports"), QStringLiteral("playerlisting")},
      {"an empty base name would match every page", Dir() + "/fine", QString()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts and the abort flag carry over from one case to the next. Both are reset so that each
    // case has to produce exactly one message and stop the run itself.
    testsupport::answerer().Clear();
    core::state().AbortRequested = QStringLiteral("N");
    s.SetText(u"ReportDefaultDir", c.folder);
    reports::PrepareReportFolder(c.base, false);
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
    ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
    const QString prompt = testsupport::answerer().Prompts().first();
    EXPECT_TRUE(prompt.startsWith("An error occurred initializing the directory at " + c.folder + ".\n\nError: "));
    EXPECT_TRUE(prompt.endsWith("\n\nCheck the location specified in the Web Folders section of the Report Options."));
  }
  // A missing folder is made, with its parents.
  core::state().AbortRequested = QStringLiteral("N");
  // The paths above are refused for their form; this one is absolute and merely does not exist
  // yet, which is no error.
  s.SetText(u"ReportDefaultDir", Dir() + "/a/b/c");
  reports::PrepareReportFolder(QStringLiteral("playerlisting"), false);
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
  EXPECT_TRUE(QDir(Dir() + "/a/b/c").exists());
}

TEST_F(FolderTest, ANewPoolsReportFolderStaysInsideDocuments) {
  // The upgrade's defaults keep the pool's name.
  pool::State p;
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("a/../b"));
  // The tournament name becomes part of a folder path. Slash, double dot and slash each turn into
  // an underscore, which gives a___b as one folder name instead of a step up and out of the
  // documents folder.
  bracket::NewPoolDefaults(QStringLiteral("UP"), p);
  const QString folder = QDir::cleanPath(p.Setup.Text(u"ReportDefaultDir").trimmed());
  // The slash at the end of the compared path matters: without it a sibling folder whose name
  // merely begins the same would pass.
  EXPECT_TRUE(folder.startsWith(QDir::cleanPath(Dir()) + "/")) << folder.toStdString();
  EXPECT_EQ(QDir(folder).dirName(), QStringLiteral("a___b"));
}

TEST_F(FolderTest, PagesAreWholeLinesCommittedWhenClosedAndAFailedOpenStops) {
  ASSERT_TRUE(QDir().mkpath(ReportDir()));
  ASSERT_TRUE(reports::OpenReportFile(QStringLiteral("page.html"), false));
  reports::LineFile& page = reports::pageFile();
  EXPECT_TRUE(page.WriteLine(QStringLiteral("<p>caf\u00e9</p>")).ok());
  // Nothing replaces the old page until the page is closed.
  EXPECT_FALSE(QFile::exists(QDir(ReportDir()).filePath("page.html")));
  EXPECT_TRUE(page.Close().ok());
  // The page is written in a single-byte encoding, so the accented letter takes one byte, and
  // every line ends in carriage return and line feed.
  EXPECT_EQ(testsupport::ReadBytes(QDir(ReportDir()).filePath("page.html")), QByteArray("<p>caf\xe9</p>\r\n"));

  QStringList lines;
  // Opened to be continued, the file hands back its earlier lines, decoded and without their line
  // endings.
  ASSERT_TRUE(reports::OpenReportFile(QStringLiteral("page.html"), true, &lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("<p>caf\u00e9</p>")});

  EXPECT_FALSE(reports::OpenReportFile(QStringLiteral("missing/page.html"), false));
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  // Reading with value() gives an empty text when no prompt was recorded, so the check fails
  // instead of reading past the end.
  EXPECT_TRUE(testsupport::answerer().Prompts().value(0).startsWith(
      "An error occurred opening the HTML file at " + QDir(ReportDir()).filePath("missing/page.html") + ".\n\nError: "));
}

// Lines go out in blocks: a page of many blocks, lines encoded ahead among them, is
// written whole, and only when it is closed.
TEST_F(FolderTest, APageOfManyBlocksIsWrittenWhole) {
  ASSERT_TRUE(QDir().mkpath(ReportDir()));
  ASSERT_TRUE(reports::OpenReportFile(QStringLiteral("big.html"), false));
  reports::LineFile& page = reports::pageFile();
  // Encode() returns the finished bytes including the line ending, which is why two encoded lines
  // can simply be joined and written many times over.
  const QByteArray repeated = page.Encode(QStringLiteral("<td>\u00e9</td>")) + page.Encode(QStringLiteral("<br>"));
  QByteArray expected;
  for (int i = 0; i < 20000; ++i) {
    const QString line = QStringLiteral("<tr><td>%1</td></tr>").arg(i);
    ASSERT_TRUE(page.WriteLine(line).ok());
    expected += line.toLatin1() + "\r\n";
    // Every thousandth line is followed by the encoded block, 20 times in all, so that both ways
    // of writing have to keep their order across block borders.
    if (i % 1000 == 0) {
      ASSERT_TRUE(page.WriteEncoded(repeated).ok());
      expected += "<td>\xe9</td>\r\n<br>\r\n";
    }
  }
  // Makes sure the page is large enough for the test to mean something: it comes to roughly
  // 489,000 bytes, against the 262,144 asked for here.
  EXPECT_GT(expected.size(), 4 * 64 * 1024);
  // However much has been written by now, nothing may stand under the final name before the page
  // is closed.
  EXPECT_FALSE(QFile::exists(QDir(ReportDir()).filePath("big.html")));
  ASSERT_TRUE(page.Close().ok());
  EXPECT_EQ(testsupport::ReadBytes(QDir(ReportDir()).filePath("big.html")), expected);
}

// A line written in parts has the bytes of the joined line, in both encodings: a character
// the code page lacks becomes "?" alike, and a pair split between two parts stays one
// character in UTF-8.
TEST_F(FolderTest, ALineInPartsIsWrittenAsTheJoinedLine) {
  ASSERT_TRUE(QDir().mkpath(ReportDir()));
  // The two halves of one character outside the basic range. Neither half can be encoded alone, so
  // the writer has to carry the first over to the next part.
  const QString high(QChar(0xD83D));
  const QString low(QChar(0xDE00));
  const QString text = QStringLiteral("caf\u00e9 \u20ac \u0416 ");
  for (const auto encoding : {reports::LineFile::Encoding::Ansi, reports::LineFile::Encoding::Utf8}) {
    const QString joined = QDir(ReportDir()).filePath("joined.txt");
    const QString parts = QDir(ReportDir()).filePath("parts.txt");
    // One object writes both files in turn, so Close() must leave it ready to be opened again.
    reports::LineFile file;
    ASSERT_TRUE(file.Open(joined, encoding).ok());
    ASSERT_TRUE(file.WriteLine("<td>" + text + high + low + "</td>").ok());
    ASSERT_TRUE(file.Close().ok());
    ASSERT_TRUE(file.Open(parts, encoding).ok());
    // The empty part between the text and the closing tag must add nothing to the line.
    ASSERT_TRUE(file.WriteLineParts({u"<td>", text, high, low, QStringView(), u"</td>"}).ok());
    ASSERT_TRUE(file.Close().ok());
    EXPECT_EQ(testsupport::ReadBytes(parts), testsupport::ReadBytes(joined));
  }
  // Both rounds write to the same path and UTF-8 comes last, so the file now holds that version.
  // The split pair has to appear as a single four-byte sequence.
  EXPECT_EQ(testsupport::ReadBytes(QDir(ReportDir()).filePath("parts.txt")),
            QByteArray("<td>caf\xc3\xa9 \xe2\x82\xac \xd0\x96 \xf0\x9f\x98\x80</td>\r\n"));
}

}  // namespace
