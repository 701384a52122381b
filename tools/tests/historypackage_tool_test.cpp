// pooltool report of the Tournament History, read from the template's history file as the
// History command reads it, and of the Report Package page alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

const char* const kShare = "share/Quillmark/Brackora Pro/2013";

// The years of a Tournament History page's rows, in page order.
QStringList YearsOnPage(const QString& page) {
  // The year must fill the end of a cell right after a tag, so a score such as 72-65 does not
  // match. Group 1 is the whole year, group 2 just its century.
  static const QRegularExpression year(QStringLiteral(">((19|20)\\d\\d)</td>"));
  QStringList years;
  for (auto it = year.globalMatch(page); it.hasNext();) years << it.next().captured(1);
  return years;
}

// A pooltool of its own installation: the program beside a shared data folder that is the
// build's, but for the history folder, which holds the test's file.
class HistoryReportToolTest : public ::testing::Test {
 protected:
  // The order matters: the folders must exist before the links are made in them, and the program
  // and its data must be in place before it is run to make the pool.
  void SetUp() override {
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("bin"));
    ASSERT_TRUE(root.mkpath(QString::fromLatin1(kShare) + "/history"));
    tool = root.filePath("bin/pooltool");
    ASSERT_TRUE(QFile::link(testsupport::PoolToolPath(), tool));
    const QDir built(QFileInfo(testsupport::PoolToolPath()).absolutePath() + "/../" + kShare);
    // Entries are linked one by one, not the data folder as a whole, so that the history folder is
    // a real one of the test's own and writing to it leaves the build's file alone.
    for (const QFileInfo& entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      // The folder of this name was made above, and a link over an existing name would fail.
      if (entry.fileName() == "history") continue;
      ASSERT_TRUE(QFile::link(entry.absoluteFilePath(), root.filePath(QString::fromLatin1(kShare) + "/" + entry.fileName())));
    }
    pool = dir.file("pool.bk");
    ASSERT_EQ(Run({"new", pool}).exitCode, 0);
  }
  // Runs the linked program, not the build's path. A run of over 30 seconds is marked as a failure
  // but does not stop the test here. The third member of the result stays at its default, so tests
  // read out and err.
  tooltest::ToolRun Run(const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), {},
            QString::fromUtf8(process.readAllStandardError())};
  }
  // SetUp writes no history file, so a test that does not call this runs with the file missing.
  void WriteHistory(const QByteArray& bytes) {
    testsupport::WriteBytes(QDir(dir.path()).filePath(QString::fromLatin1(kShare) + "/history/meridianhistory.dat"), bytes);
  }
  // The widths add up to 125 characters, and CR LF ends the row. Coach and runner-up are the same
  // in each row.
  static QByteArray Line(const char* year, const char* winner, const char* mop, const char* team, const char* w,
                         const char* l) {
    const auto field = [](const char* text, int width) { return QByteArray(text).leftJustified(width, ' '); };
    return field(year, 4) + field(winner, 20) + field("Coach", 30) + field("Runner", 20) + field(mop, 25) +
           field(team, 20) + field(w, 3) + field(l, 3) + "\r\n";
  }

  testsupport::TempDir dir;
  QString tool;
  QString pool;
};

TEST_F(HistoryReportToolTest, TheReportListsTheFileLatestFirst) {
  // The rows go in with the earliest year first, so the order expected on the page shows that the
  // report turns them round.
  WriteHistory(Line("2009", "Ashgrove", "Al Star", "Ashgrove", "89", "72") +
               Line("2010", "Cedarfall", "None Selected", "", "61", "59") +
               Line("2011", "Duskmoor", "Bo Jones", "Duskmoor", "72", "65"));
  const QString out = dir.file("out");
  const tooltest::ToolRun web = Run({"report", pool, "TH", "-o", out});
  ASSERT_EQ(web.exitCode, 0) << web.err.toStdString();
  const QString page = QString::fromLatin1(testsupport::ReadBytes(QDir(out).filePath("tournamenthistory.html")));
  EXPECT_EQ(YearsOnPage(page), (QStringList{"2011", "2010", "2009"}));
  EXPECT_TRUE(page.contains(">72-65</td>"));
  EXPECT_TRUE(page.contains(">None Selected</td>"));

  // The field list is split by semicolons, as the name of its last field holds a comma.
  const tooltest::ToolRun fixed =
      Run({"report", pool, "TH", "-o", out, "--mode", "export", "--export", "F", "--fields", "Year;Score;MOP, Team"});
  ASSERT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
  // Drops the first word of the output and keeps the rest as the path, even if that holds spaces.
  const QString file = fixed.out.trimmed().section(' ', 1);
  // The first row is the latest year: 4 characters of year, the score 72-65 padded to 7, then
  // player and team padded to 47, which is 25 + 20 and the two of the comma and space.
  EXPECT_EQ(QString::fromLatin1(testsupport::ReadBytes(file)).split("\r\n", Qt::SkipEmptyParts).first(),
            "201172-65  " + QString("Bo Jones, Duskmoor").leftJustified(47));
}

TEST_F(HistoryReportToolTest, AMissingHistoryFileIsSaidAndGivesAnEmptyReport) {
  const QString out = dir.file("out");
  const tooltest::ToolRun run = Run({"report", pool, "TH", "-o", out, "--set", "WebStyle=0"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains("The history file (meridianhistory.dat) could not be read")) << run.err.toStdString();
  const QString page = QString::fromLatin1(testsupport::ReadBytes(QDir(out).filePath("tournamenthistory.html")));
  EXPECT_TRUE(page.contains(">MOP, Team</th>"));
  // The heading is still drawn, but no row tag with attributes may follow from a file that was not
  // there.
  EXPECT_EQ(page.count("<tr "), 0);
}

// The shipped template's history, as an installed copy reads it.
TEST(ShippedHistoryToolTest, ANewPoolsTournamentHistoryShowsEveryShippedYear) {
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  ASSERT_EQ(Pooltool({"new", pool}).exitCode, 0);
  const QString out = dir.file("out");
  const tooltest::ToolRun run = Pooltool({"report", pool, "TH", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("could not be read")) << run.err.toStdString();
  const QString page = QString::fromLatin1(testsupport::ReadBytes(QDir(out).filePath("tournamenthistory.html")));
  const QStringList years = YearsOnPage(page);
  // From 1983 to 2012, both counted, is 30 years. A change to the shipped history file changes
  // this number and the two ends below.
  ASSERT_EQ(years.size(), 30);
  EXPECT_EQ(years.first(), "2012");
  EXPECT_EQ(years.last(), "1983");
}

TEST(PackagePageToolTest, ThePackageWritesItsIndexAndEveryPageItLinks) {
  testsupport::TempDir dir;
  const QString pool = dir.file("pool.bk");
  ASSERT_EQ(Pooltool({"new", pool}).exitCode, 0);
  const QString out = dir.file("out");
  const tooltest::ToolRun run = Pooltool({"report", pool, "RP", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.trimmed(), "browser " + QDir(out).filePath("reportpackage.html"));
  const QString page = QString::fromLatin1(testsupport::ReadBytes(QDir(out).filePath("reportpackage.html")));
  QStringList linked;
  static const QRegularExpression link(QStringLiteral("<a href=\"([a-z0-9]+\\.html)\">"));
  for (const QRegularExpressionMatch& m : link.globalMatch(page)) linked << m.captured(1);
  // With no links found, the comparison below would pass for an index standing alone.
  ASSERT_FALSE(linked.isEmpty());
  // The index and the pages it links, nothing else.
  QStringList expected = linked;
  expected << QStringLiteral("reportpackage.html");
  // A page may be linked more than once but is one file, and entryList returns sorted names, so
  // the list is made unique and sorted before comparing. The equality then fails for a linked page
  // not written as well as for a written page not linked.
  expected.removeDuplicates();
  expected.sort();
  EXPECT_EQ(QDir(out).entryList({"*.html"}, QDir::Files, QDir::Name), expected);
}

}  // namespace
