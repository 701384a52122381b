// pooltool's paper commands read back with the poppler tools: the samples of the page
// engine, a report run printed to PDF as the program prints it, and report documents.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <unistd.h>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

// Has pooltool make PDFs, report documents and preview pictures in a test's own folder, then
// judges the finished files from outside. Text, page sizes, titles, fonts and word positions come
// from the poppler programs, all started through this function, whose output the small parsers
// below turn into values to compare. PrintReportTest adds a new pool and a rules file to the plain
// fixture, and its tests print from them. The failure tests look at the exit code, the message and
// the file that was there before.
QString Poppler(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives one "width x height" entry per page, in points and in page order. pdfinfo prints a size
// line for each page only when given a page range, and it cuts 999 down to the last page. "Page
// 2 size: 792 x 612 pts" becomes "792 x 612".
QStringList PageSizes(const QString& pdf) {
  QStringList sizes;
  const QString info = Poppler(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "999", pdf});
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    static const QRegularExpression size(QStringLiteral(R"(^Page\s+\d+ size:\s+(\S+) x (\S+))"));
    const QRegularExpressionMatch m = size.match(line);
    if (m.hasMatch()) sizes << m.captured(1) + QStringLiteral(" x ") + m.captured(2);
  }
  return sizes;
}

// Takes the first line that starts with the field name and a colon. Everything after that first
// colon is kept, so a title with a colon in it comes back whole; a field that pdfinfo does not
// print gives an empty string.
QString InfoField(const QString& pdf, const QString& field) {
  for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
    if (line.startsWith(field + QLatin1Char(':'))) return line.section(QLatin1Char(':'), 1).trimmed();
  }
  return {};
}

class PrintToolTest : public ::testing::Test {
 protected:
  QString File(const char* name) const { return dir.file(QString::fromLatin1(name)); }
  testsupport::TempDir dir;
};

TEST_F(PrintToolTest, TheRowsSampleListsEveryRowOnceInOrderAndEachFooterOnce) {
  const QString pdf = File("rows.pdf");
  const tooltest::ToolRun run = Pooltool({"paper-sample", "rows", "-o", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, "-"});
  qsizetype at = 0;
  for (int row = 1; row <= 120; ++row) {
    // The padding keeps the names apart: an unpadded "Row 1" would also be counted inside "Row 10"
    // and "Row 120".
    const QString name = QStringLiteral("Row %1").arg(row, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(text.count(name), 1) << name.toStdString();
    const qsizetype next = text.indexOf(name);
    // A row that is not found gives -1 and fails here as well. As the search position starts at 0,
    // even Row 001 must have some text before it.
    EXPECT_GT(next, at) << name.toStdString();
    at = next;
  }
  const int pages = PageSizes(pdf).size();
  // With a single page the loop below would say nothing about headings and footers repeating after
  // a page break.
  EXPECT_GT(pages, 1);
  for (int page = 1; page <= pages; ++page) {
    // The line break ends the number, so that page 1 is not also counted in "page 10".
    EXPECT_EQ(text.count(QStringLiteral("Sample footer page %1\n").arg(page)), 1) << page;
    EXPECT_EQ(text.count(QStringLiteral("Sample heading page %1\n").arg(page)), 1) << page;
  }
}

TEST_F(PrintToolTest, TheMixedSampleTurnsItsMiddlePage) {
  const QString pdf = File("mixed.pdf");
  ASSERT_EQ(Pooltool({"paper-sample", "mixed", "-o", pdf}).exitCode, 0);
  // 612 x 792 points is a Letter page, 8.5 x 11 inches at 72 points to the inch; the swapped pair
  // is the same paper in landscape.
  EXPECT_EQ(PageSizes(pdf), QStringList({"612 x 792", "792 x 612", "612 x 792"}));
  EXPECT_EQ(InfoField(pdf, "Title"), QStringLiteral("Sample mixed"));
}

// The words of pdftotext -bbox and the text items of the document, in points.
struct Word {
  QString text;
  // The left and top edges of the word, as pdftotext gives them in xMin and yMin.
  double x, y;
};

// Reads one Word from each word element, in the order pdftotext writes them. The page is not kept,
// so positions from different pages cannot be told apart. The text stays as it is in the markup:
// an ampersand comes back as an entity, not as the character.
QList<Word> BboxWords(const QString& pdf) {
  QList<Word> words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
  const QString html = Poppler(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words << Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
  }
  return words;
}

TEST_F(PrintToolTest, ThePrimitivesLandWhereTheDocumentRecordsThem) {
  const QString pdf = File("primitives.pdf");
  const QString bkd = File("primitives.bkd");
  ASSERT_EQ(Pooltool({"paper-sample", "primitives", "-o", pdf, "--bkd", bkd}).exitCode, 0);
  const tooltest::ToolRun listed = Pooltool({"bkd", bkd});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  // Each text item's first word and where it starts, in points.
  static const QRegularExpression item(QStringLiteral(R"re(^  text (\S+) (\S+) \S+ \S+ "([^" ]+))re"));
  QList<Word> recorded;
  for (const QString& line : listed.lines) {
    const QRegularExpressionMatch m = item.match(line);
    // The listing measures in twentieths of a point, so a recorded 1440 is 72 points.
    if (m.hasMatch()) recorded << Word{m.captured(3), m.captured(1).toDouble() / 20, m.captured(2).toDouble() / 20};
  }
  // If the listing's layout changed and the pattern stopped matching, the loop below would pass
  // with nothing to compare.
  ASSERT_GT(recorded.size(), 15);
  const QList<Word> words = BboxWords(pdf);
  for (const Word& r : recorded) {
    SCOPED_TRACE(r.text.toStdString());
    bool found = false;
    for (const Word& w : words) {
      // A word may stand in several places on the page, so one occurrence within a point in both
      // directions is enough.
      if (w.text == r.text && std::abs(w.x - r.x) <= 1 && std::abs(w.y - r.y) <= 1) found = true;
    }
    EXPECT_TRUE(found) << "at " << r.x << "," << r.y;
  }
  // Only embedded fonts.
  const QStringList fonts = Poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
  int listedFonts = 0;
  for (const QString& line : fonts) {
    // The output ends with a line break, which leaves an empty last piece after the split.
    if (line.trimmed().isEmpty()) continue;
    ++listedFonts;
    // Matched from the end of the line because font names and types can hold spaces. The last
    // columns are embedded, subset, unicode and the two numbers of the object ID; only the first
    // of them has to be yes.
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"))))
        << line.toStdString();
  }
  EXPECT_GE(listedFonts, 3);
  // The cell filled with the colour value 255 is red.
  Poppler(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", pdf, File("primitives")});
  // At 72 dots per inch one pixel is one point, so positions from the listing need only the
  // division by 20. The -singlefile option leaves the page number out of the picture's name.
  const QImage page(File("primitives.png"));
  ASSERT_FALSE(page.isNull());
  // Captures the rectangle's right and bottom edges. A right edge of 2880 is 144 points, and the
  // pixel looked at is then 4 to the left of it, at 140.
  static const QRegularExpression red(QStringLiteral(R"re(^  rectangle \S+ \S+ (\S+) (\S+) fill 255$)re"));
  bool checked = false;
  for (const QString& line : listed.lines) {
    const QRegularExpressionMatch m = red.match(line);
    if (!m.hasMatch()) continue;
    // The lower right corner, clear of the cell's text.
    const QPoint inside(qRound(m.captured(1).toDouble() / 20 - 4), qRound(m.captured(2).toDouble() / 20 - 4));
    // Red sits in the lowest byte of the colour value; taken as RRGGBB, 255 would come out blue.
    EXPECT_EQ(page.pixelColor(inside).name(), QStringLiteral("#ff0000"));
    checked = true;
  }
  // Fails when the listing holds no rectangle with that fill, since the loop would then have
  // compared no pixel.
  EXPECT_TRUE(checked);
  const QString shots = testsupport::BinDir() + "/../screenshots";
  QDir().mkpath(shots);
  // QFile::copy does not replace an existing file, so the picture of an earlier run has to go
  // first. The results are not checked: a screenshot that cannot be stored does not fail the test.
  QFile::remove(shots + QStringLiteral("/paper_primitives.png"));
  QFile::copy(File("primitives.png"), shots + QStringLiteral("/paper_primitives.png"));
}

TEST_F(PrintToolTest, MeasuresDoNotDependOnTheScreensResolution) {
  QStringList listings;
  for (const char* dpi : {"96", "192"}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt reads this variable as a program starts, so each resolution needs a process of its own.
    // Only the process that lays out the pages gets it; both listings are made in the test's usual
    // environment, so a difference between them comes from the layout.
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::fromLatin1(dpi));
    p.setProcessEnvironment(env);
    const QString bkd = File("rows") + QString::fromLatin1(dpi) + QStringLiteral(".bkd");
    p.start(testsupport::PoolToolPath(), {"paper-sample", "rows", "-o", File("rows.pdf"), "--bkd", bkd});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);
    listings << Pooltool({"bkd", bkd}).out;
  }
  EXPECT_EQ(listings[0], listings[1]);
}

TEST_F(PrintToolTest, AReportDocumentConvertsBackToTheSamePdf) {
  const QString pdf = File("mixed.pdf");
  const QString bkd = File("mixed.bkd");
  ASSERT_EQ(Pooltool({"paper-sample", "mixed", "-o", pdf, "--bkd", bkd}).exitCode, 0);
  const QString again = File("again.pdf");
  const tooltest::ToolRun run = Pooltool({"bkd", bkd, "--pdf", again});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // first() needs no check for an empty list, as LinesOf returns at least one line even for no
  // output.
  EXPECT_TRUE(run.lines.first().startsWith(QLatin1String("document \"Sample mixed\" pages 3")));
  // Sizes and text are compared instead of bytes, because two PDFs of the same pages can differ in
  // fields such as the creation date.
  EXPECT_EQ(PageSizes(again), PageSizes(pdf));
  EXPECT_EQ(Poppler(QStringLiteral("pdftotext"), {again, "-"}), Poppler(QStringLiteral("pdftotext"), {pdf, "-"}));

  // Plain text under the .bkd ending: the name alone must not make it a report document.
  testsupport::WriteBytes(File("x.bkd"), "Rules of the pool\n");
  const tooltest::ToolRun refused = Pooltool({"bkd", File("x.bkd")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err.trimmed(), QStringLiteral("The file is not a report document of this program."));
}

// Without the zip library a report document is neither written nor read, the message names
// the library, and the document saved before stays as it was.
TEST_F(PrintToolTest, WithoutTheZipLibraryAReportDocumentSaysWhyAndTheOldOneStays) {
  const QString bkd = File("kept.bkd");
  ASSERT_EQ(Pooltool({"paper-sample", "primitives", "-o", File("first.pdf"), "--bkd", bkd}).exitCode, 0);
  const QByteArray saved = testsupport::ReadBytes(bkd);
  // Without this, an empty document before and after would count as unchanged.
  ASSERT_FALSE(saved.isEmpty());
  // A library of that name that cannot be loaded, found before the system's.
  ASSERT_TRUE(QDir().mkpath(File("lib")));
  // The loader gives up at a file too short to be a library and does not go on to the next folder,
  // so an empty file is enough to hide the system's copy.
  testsupport::WriteBytes(File("lib/libzip.so.4"), QByteArray());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString paths = env.value(QStringLiteral("LD_LIBRARY_PATH"));
  // The earlier folders stay in the path for the program's other libraries. The colon is added
  // only when there are some, because an empty entry would mean the current directory.
  env.insert(QStringLiteral("LD_LIBRARY_PATH"), File("lib") + (paths.isEmpty() ? QString() : QLatin1Char(':') + paths));
  struct Case {
    const char* name;
    QStringList args;
  };
  const Case kCases[] = {
      {"saved", {"paper-sample", "primitives", "-o", File("second.pdf"), "--bkd", bkd}},
      {"read", {"bkd", bkd}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testsupport::PoolToolPath(), c.args);
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("libzip.so.4 could not be loaded"))) << err.toStdString();
    // Checked after both cases: a save that fails must not have emptied or replaced the document
    // first.
    EXPECT_EQ(testsupport::ReadBytes(bkd), saved);
  }
}

// Each test gets a new pool without players and with no rules text of its own, and the tests that
// expect a refusal depend on both. The rules file lies beside the pool and is used only by runs
// that name it.
class PrintReportTest : public PrintToolTest {
 protected:
  void SetUp() override {
    pool = File("pool.bk");
    ASSERT_EQ(Pooltool({"new", pool}).exitCode, 0);
    testsupport::WriteBytes(File("rules.txt"), "Rule one\nRule two\nRule three\n");
  }
  // Prints the rules report to pdf with the rules taken from rules.txt. The --set options supply
  // the settings for the run, so the pool file needs no change beforehand; extra goes last on the
  // command line, for more settings or outputs.
  tooltest::ToolRun Rules(const QString& pdf, const QStringList& extra = {}) {
    return Pooltool(QStringList{"print", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + File("rules.txt"),
                                "--pdf", pdf} +
                    extra);
  }
  // Shares its name with the namespace. Before :: the compiler looks up only namespaces, types and
  // templates, so pool::PoolImage still works inside these tests.
  QString pool;
};

TEST_F(PrintReportTest, TheRulesPrintAsTheProgramPrintsThem) {
  const QByteArray before = testsupport::ReadBytes(pool);
  const QString pdf = File("rules.pdf");
  const tooltest::ToolRun run = Rules(pdf);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.trimmed(), QStringLiteral("open PDF ") + pdf);
  EXPECT_EQ(InfoField(pdf, "Title"), QStringLiteral("TOURNAMENT RULES"));
  for (const QString& size : PageSizes(pdf)) EXPECT_EQ(size, QStringLiteral("612 x 792"));
  const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, "-"});
  EXPECT_TRUE(text.contains(QLatin1String("Rule one\nRule two\nRule three"))) << text.toStdString();
  // The settings given with --set hold for the run and must not be stored in the pool.
  EXPECT_EQ(testsupport::ReadBytes(pool), before);

  const tooltest::ToolRun landscape = Rules(File("wide.pdf"), {"--set", "Report14Orientation=L"});
  ASSERT_EQ(landscape.exitCode, 0) << landscape.err.toStdString();
  EXPECT_EQ(PageSizes(File("wide.pdf")), QStringList({"792 x 612"}));
  const tooltest::ToolRun bkd = Rules(File("r.pdf"), {"--bkd", File("r.bkd")});
  ASSERT_EQ(bkd.exitCode, 0);
  EXPECT_TRUE(Pooltool({"bkd", File("r.bkd")}).lines.first().startsWith(QLatin1String("document \"TOURNAMENT RULES\"")));
}

TEST_F(PrintReportTest, APdfThatCannotBeWrittenIsReportedAndLeavesTheOldFile) {
  const struct {
    const char* name;
    QString pdf;
  } kCases[] = {
      {"a folder that does not exist", File("missing/rules.pdf")},
      {"a folder that cannot be written", File("locked/rules.pdf")},
  };
  QDir().mkpath(File("locked"));
  testsupport::WriteBytes(File("locked/rules.pdf"), "old pdf");
  // Without write permission on the folder, no file can be created, renamed or removed in it. The
  // old PDF therefore has to be written before this line.
  QFile::setPermissions(File("locked"), QFile::ReadOwner | QFile::ExeOwner);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Permissions do not hold the superuser back.
    if (geteuid() == 0 && c.pdf.contains(QLatin1String("locked"))) continue;
    const tooltest::ToolRun run = Rules(c.pdf);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("An error occurred trying to create the PDF document.\n\nError: ")))
        << run.err.toStdString();
    // Nothing may be announced on the standard output, where a successful run prints its "open
    // PDF" line.
    EXPECT_EQ(run.out, QString());
  }
  // Given back so that the folder can be emptied when the test ends.
  QFile::setPermissions(File("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(testsupport::ReadBytes(File("locked/rules.pdf")), QByteArray("old pdf"));
  // Hidden files are listed too, so a temporary file left behind under a dot name would show.
  EXPECT_EQ(QDir(File("locked")).entryList(QDir::Files | QDir::Hidden), QStringList({"rules.pdf"}));
}

// print starts the report from its Reports menu item, so the item's checks come first.
TEST_F(PrintReportTest, TheMenusChecksRunBeforeAnythingIsWritten) {
  // The blank rules case passes RU without the options that Rules() adds, so the check meets the
  // pool's own empty rules.
  const struct {
    const char* name;
    QStringList args;
    QString said;
  } kCases[] = {
      {"standings without players", {"ST", "--kind", "C"}, "There are no players."},
      {"blank rules", {"RU"},
       "You have not defined any Tournament Rules yet so this report cannot be printed.\r\n\r\n"
       "You can set your rules by selecting the Rules option under the Tournament menu."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString pdf = File("refused.pdf");
    const tooltest::ToolRun run = Pooltool(QStringList{"print", pool} + c.args + QStringList{"--pdf", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed(), c.said);
    EXPECT_EQ(run.out, QString());
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// The Reports menu's Tournament History item reads the template's history file and prints it.
TEST_F(PrintReportTest, TheTournamentHistoryPrintsFromItsMenuItem) {
  const QString pdf = File("history.pdf");
  const tooltest::ToolRun run = Pooltool({"print", pool, "TH", "--pdf", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(InfoField(pdf, "Title"), QStringLiteral("TOURNAMENT HISTORY"));
  const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, "-"});
  // A name out of the history itself, since the title alone would also be right on an empty
  // report.
  EXPECT_TRUE(text.contains(QLatin1String("Tarrowby Tech"))) << text.toStdString();
}

// The printer writing into a file gives the pages the PDF output gives.
TEST_F(PrintReportTest, ThePrinterFileHoldsThePagesOfThePdf) {
  for (const QStringList& extra : {QStringList{}, QStringList{"--set", "Report14Orientation=L"}}) {
    SCOPED_TRACE(extra.join(' ').toStdString());
    const QString pdf = File("rules.pdf");
    const QString printed = File("printed.pdf");
    ASSERT_EQ(Rules(pdf, extra).exitCode, 0);
    // Spelled out here because Rules() always asks for --pdf, while this run has to go to the
    // printer file instead.
    const tooltest::ToolRun run =
        Pooltool(QStringList{"print", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + File("rules.txt"),
                             "--printer-file", printed} +
                 extra);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("printed ") + printed);
    EXPECT_EQ(PageSizes(printed), PageSizes(pdf));
    EXPECT_EQ(Poppler(QStringLiteral("pdftotext"), {printed, "-"}), Poppler(QStringLiteral("pdftotext"), {pdf, "-"}));
  }
}

// A printer file whose write fails part way, as on a full disk, is no printed file: the old
// one stays as it was, nothing is left beside it, and the run says why and fails.
TEST_F(PrintReportTest, APrinterFileThatFailsPartWayKeepsTheOldFileAndSaysSo) {
  // Rules long enough for a file written in several pieces.
  QByteArray rules;
  for (int i = 1; i <= 200; ++i) rules += "Rule " + QByteArray::number(i) + ": a pick stands as it was entered.\n";
  testsupport::WriteBytes(File("rules.txt"), rules);
  const QString printed = File("printed.pdf");
  const QStringList args = {"print", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + File("rules.txt"),
                            "--printer-file", printed};
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString log = File("steps.log");
  // The name counts the steps on the file and on any written beside it under its name.
  const QString name = QStringLiteral("printed.pdf");
  QProcess listing;
  listing.setProcessEnvironment(testsupport::WithFileSteps(env, name, 0, testsupport::FileStepAction::Kill, log));
  // A run with step 0 goes through undisturbed, as the exit code confirms, and leaves the list of
  // its file steps in the log.
  ASSERT_EQ(tooltest::RunPooltoolIn(listing, args).exitCode, 0);
  QList<int> writes;
  const QStringList steps = testsupport::FileStepsLogged(log);
  for (int i = 0; i < steps.size(); ++i) {
    // Steps are numbered from 1 and all kinds count, so the number is the place in the whole log:
    // writes on the third and fourth lines give 3 and 4.
    if (steps[i].startsWith(QLatin1String("write "))) writes << i + 1;
  }
  // With two writes or more, at least one failure comes after part of the file has been written.
  ASSERT_GE(writes.size(), 2) << steps.join('\n').toStdString();

  const QByteArray old = "%PDF-1.4 the printer file of an earlier run";
  for (const int step : writes) {
    SCOPED_TRACE(steps[step - 1].toStdString());
    // Put back before every round, so each failing step meets the same old file, whatever the
    // round before did.
    testsupport::WriteBytes(printed, old);
    QProcess failing;
    failing.setProcessEnvironment(testsupport::WithFileSteps(env, name, step, testsupport::FileStepAction::Fail));
    const tooltest::ToolRun run = tooltest::RunPooltoolIn(failing, args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("pooltool: The file ") + printed +
                                 QStringLiteral(" could not be written: Disk full (No space left on device)")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QLatin1String("printed"))) << run.out.toStdString();
    const QByteArray after = testsupport::ReadBytes(printed);
    // Compared inside EXPECT_TRUE so that a failure reports a size and does not print a whole PDF.
    EXPECT_TRUE(after == old) << "the old file was replaced by " << after.size() << " bytes";
    EXPECT_EQ(QDir(dir.path()).entryList({"*printed*"}, QDir::Files | QDir::Hidden), QStringList({"printed.pdf"}));
  }
}

// The window's pictures: a portrait and a landscape preview, a report document opened with
// Open Report File, and the window after Close.
TEST_F(PrintReportTest, PreviewPicturesShowTheWindowInPreviewAndAfterClose) {
  // Stores the rules text and the orientation in the pool itself, because the preview runs below
  // get no --set options. The file object closes when the lambda returns, before pooltool opens
  // the pool. A failed ASSERT leaves only this lambda, not the test.
  const auto store = [this](const char* orientation) {
    pool::PoolImage image = tooltest::ReadPoolFile(pool);
    image.Setup.SetText(u"Rules", QStringLiteral("Rule one\r\nRule two"));
    image.Report.SetText(u"Report14Orientation", QString::fromLatin1(orientation));
    QFile file(pool);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  };
  // Uses EXPECT because ASSERT cannot return from a function that yields a value; a picture that
  // could not be read comes back as a null image.
  const auto picture = [](const tooltest::ToolRun& run, const QString& png) {
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png);
    EXPECT_FALSE(image.isNull()) << png.toStdString();
    return image;
  };
  store("P");
  const QImage portrait = picture(Pooltool({"preview", pool, "RU", "-o", File("portrait.png"), "--close", File("closed.png")}),
                                  File("portrait.png"));
  const QImage closed = QImage(File("closed.png"));
  EXPECT_FALSE(closed.isNull());
  // The same window with other contents: the size has to stay while the pixels change.
  EXPECT_EQ(closed.size(), portrait.size());
  EXPECT_NE(closed, portrait);
  // The pool stays in landscape from here on. The zoomed picture and the report document below are
  // made from it, which is why both are compared with the landscape picture.
  store("L");
  const QImage landscape =
      picture(Pooltool({"preview", pool, "RU", "-o", File("landscape.png")}), File("landscape.png"));
  EXPECT_NE(landscape, portrait);
  const QImage zoomed =
      picture(Pooltool({"preview", pool, "RU", "-o", File("zoomed.png"), "--zoom-in", "3"}), File("zoomed.png"));
  EXPECT_NE(zoomed, landscape);

  ASSERT_EQ(Pooltool({"print", pool, "RU", "--pdf", File("r.pdf"), "--bkd", File("r.bkd")}).exitCode, 0);
  const QImage document = picture(Pooltool({"preview", pool, "--bkd", File("r.bkd"), "-o", File("bkd.png")}), File("bkd.png"));
  // QImage compares pixels, so opening the saved document must look exactly like previewing the
  // report it was saved from.
  EXPECT_EQ(document, landscape);
  const tooltest::ToolRun refused = Pooltool({"preview", pool, "ST", "-o", File("none.png")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QLatin1String("There are no players."))) << refused.err.toStdString();
}

}  // namespace

namespace {

// A new pool's pick sheets ask nothing at any size: it keeps the data font of 8 points and
// ships a two-sided bracket where a one-sided one would not fit. The fit routine itself
// draws the line: the largest size at which each one-sided bracket fits (one point more
// asks), and a two-sided bracket fitting at 8 points in either orientation.
TEST_F(PrintToolTest, ANewPoolsBracketFitsWithoutTheDataFontQuestion) {
  const QString question = QStringLiteral("your current data font size is too large");
  struct Case {
    int Teams;
    const char* Style;
    const char* Orientation;  // of that style's bracket
    int Fits;                 // the largest size that fits
  };
  // A value of 8 means only that 8 points fit, because no larger size is tried below.
  const Case kCases[] = {
      {64, "S", "P", 6}, {64, "S", "L", 3}, {32, "S", "P", 6}, {32, "S", "L", 3}, {16, "S", "P", 8},
      {16, "S", "L", 7}, {8, "S", "P", 8},  {8, "S", "L", 8},  {4, "S", "L", 8},  {2, "S", "L", 8},
      {64, "D", "P", 8}, {64, "D", "L", 8}, {32, "D", "P", 8}, {32, "D", "L", 8}, {16, "D", "L", 8},
  };
  struct Made {
    const char* Name;
    int Teams;  // 0: the default pool, as File › New makes it
    const char* Style;
  };
  // The name becomes part of the pool's file name, and the cases above find their pool by team
  // count: 64 teams use p64.bk. The default pool is used only for the checks of pools as made.
  const Made kMade[] = {{"default", 0, "D"}, {"64", 64, "D"}, {"32", 32, "D"}, {"16", 16, "S"},
                        {"8", 8, "S"},       {"4", 4, "S"},   {"2", 2, "S"}};
  const QString tool = testsupport::PoolToolPath();
  const auto poolFile = [this](const char* name) { return dir.file(QStringLiteral("p%1.bk").arg(QLatin1String(name))); };
  // prints, names and asks run in parallel: entry i of each belongs to the same run, so whatever
  // adds to one must add to all three.
  QList<QStringList> made, filled, prints;
  QStringList names;
  QList<bool> asks;
  for (const Made& m : kMade) {
    QStringList args{"new", poolFile(m.Name)};
    if (m.Teams != 0) args << "--template" << "1000" << "--teams" << QString::number(m.Teams);
    made << args;
    filled << QStringList{"add-players", poolFile(m.Name), "1"};
    prints << QStringList{"print", poolFile(m.Name), "PP", "--select", "all", "--pdf", File("new%1.pdf").arg(m.Name)};
    names << QStringLiteral("new %1-team pool as made").arg(m.Name);
    asks << false;
    // Player Picks to the web draws the pages' printable copies too.
    const QString web = File("web%1").arg(m.Name);
    ASSERT_TRUE(QDir().mkpath(web));
    prints << QStringList{"report", poolFile(m.Name), "PP", "-o", web, "--select", "all"};
    names << QStringLiteral("new %1-team pool's web pages").arg(m.Name);
    asks << false;
  }
  // Three batches in a row, because the runs within a batch go side by side: every pool must exist
  // before players are added, and have its player before it is printed.
  for (const tooltest::ToolRun& run : tooltest::PooltoolAll(tool, made)) ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const tooltest::ToolRun& run : tooltest::PooltoolAll(tool, filled)) ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.Name);
    const pool::PoolImage image = tooltest::ReadPoolFile(poolFile(m.Name));
    EXPECT_EQ(image.Report.Int(u"DataFontSize"), 8);
    EXPECT_EQ(image.Report.Text(u"PaperBracketStyle"), QString::fromLatin1(m.Style));
  }
  for (const Case& c : kCases) {
    // Tries the last size that fits and the one after it. A limit of 6 gives 6 without the
    // question and 7 with it; a limit of 8 gives one run, as 9 is skipped.
    for (const int size : {c.Fits, c.Fits + 1}) {
      if (size > 8) continue;
      // Each style has its own orientation setting, so S with L becomes
      // SingleSidedBracketsOrientation=L.
      const QString orientation = QString::fromLatin1(*c.Style == 'S' ? "SingleSided" : "DualSided") +
                                  QStringLiteral("BracketsOrientation=") + c.Orientation;
      // The list's length numbers the PDF, so runs going on at the same time never share a file.
      // The seven pools have added two runs each by now, which makes the first one x14.pdf.
      prints << QStringList{"print", poolFile(QByteArray::number(c.Teams).constData()), "PP", "--select", "all",
                            "--set", QStringLiteral("PaperBracketStyle=") + c.Style, "--set", orientation,
                            "--set", QStringLiteral("DataFontSize=%1").arg(size), "--pdf", File("x%1.pdf").arg(prints.size())};
      names << QStringLiteral("%1 teams, %2 %3, %4 points").arg(c.Teams).arg(c.Style, c.Orientation).arg(size);
      asks << (size > c.Fits);
    }
  }
  const std::vector<tooltest::ToolRun> runs = tooltest::PooltoolAll(tool, prints);
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(names[static_cast<qsizetype>(i)].toStdString());
    // The run has to succeed even where the question is expected: asking is not an error.
    EXPECT_EQ(runs[i].exitCode, 0) << runs[i].err.toStdString();
    EXPECT_EQ((runs[i].out + runs[i].err).contains(question), asks[static_cast<qsizetype>(i)]);
  }
}

}  // namespace
