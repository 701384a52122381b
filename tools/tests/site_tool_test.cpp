// pooltool site: a silent site build of a small pool through the pool manager's wiring, its
// files listed in the order written, the deadline read at the given moment, and what it
// says when it cannot build.
#include <QDir>
#include <QFileInfo>
#include <functional>

#include "pool/poolfile.h"
#include "tools/tests/pooltoolrun.h"

namespace tooltest {
namespace {

// Every test gets its own office.bk in a temporary folder, already reshaped by SetUp, so a test
// may change the pool further without touching another's.
class SiteToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SharedPoolsFrom("site tool",
                                {{"new", "office.bk", "--name", "Office Pool 2013"},
                                 {"add-players", "office.bk", "3", "--seed", "3"}},
                                {"office.bk"}, dir.path()));
    // Current Standings is held back until 9 PM on March 20; the package is short.
    Reshape([](pool::PoolImage& image) {
      // The deadline is what the --now of the tests is measured against, so these three texts and
      // the moments in the cases must change together.
      image.Setup.SetText(u"EntryDeadline", "Y");
      image.Setup.SetText(u"EntryDeadlineDate", "3/20/2013");
      image.Setup.SetText(u"EntryDeadlineTime", "9:00:00 PM");
      image.Setup.SetText(u"Contact_EMail", "pool@office.example");
      image.Report.SetText(u"PlayerPackageList", "YNNNNNNNNNNN");
      image.Report.SetText(u"PackageList", "YYNNNYNNNNNNNNNNN");
    });
  }
  // Reads the pool file, lets the caller change the image and writes the whole file back. The tool
  // reads the pool from disk, so a change counts only for runs started after this returns.
  void Reshape(const std::function<void(pool::PoolImage&)>& change) {
    pool::PoolImage image = ReadPoolFile(pool);
    change(image);
    WritePoolFile(pool, image);
  }
  // The names of the files a run listed.
  static QStringList Names(const ToolRun& run) {
    // Keeps the order of the output, which the site test compares, and drops the folders, which it
    // checks separately.
    QStringList names;
    for (const QString& line : run.lines) names << QFileInfo(line).fileName();
    return names;
  }

  testsupport::TempDir dir;
  QString pool = dir.file("office.bk");
  // Only a name: the folder is not made here, so a test can tell from its absence that a refused
  // run wrote nothing.
  QString site = dir.file("site");
};

TEST_F(SiteToolTest, TheSiteIsWrittenInItsOrderAndTheDeadlineReadsTheGivenMoment) {
  const QByteArray before = testsupport::ReadBytes(pool);
  const QStringList players = {"playerpicks.html", "playerpicks2.html", "playerpicks3.html"};
  // The two moments lie one second apart on either side of the limit: at 9:00:00 PM exactly the
  // deadline counts as passed, and currentstandings.html joins the list right after the pick
  // sheet.
  const struct {
    const char* name;
    const char* now;
    QStringList pages;
  } kCases[] = {
      {"a second before the deadline", "3/20/2013 8:59:59 PM",
       QStringList{"tournamentpicksheet.html"} + players + QStringList{"reportpackage.html", "default.html"}},
      {"at the deadline", "3/20/2013 9:00:00 PM",
       QStringList{"tournamentpicksheet.html", "currentstandings.html"} + players +
           QStringList{"reportpackage.html", "default.html"}},
  };
  // Each moment's site into a folder of its own, side by side.
  QList<QStringList> lines;
  for (const auto& c : kCases) {
    // A page an earlier build left is deleted; a file of the manager's own stays.
    const QDir folder(dir.file(QStringLiteral("site-%1").arg(lines.size())));
    // Laid before the run so that the first case, which does not write this page, shows the old
    // one being removed.
    testsupport::WriteBytes(folder.filePath("currentstandings.html"), "old");
    testsupport::WriteBytes(folder.filePath("notes.txt"), "mine");
    lines << QStringList{"site", pool, "-o", folder.path(), "--now", c.now};
  }
  // The results are matched to kCases by index, so the command lines must be added in the order of
  // the cases.
  const std::vector<ToolRun> runs = PooltoolAll(testsupport::PoolToolPath(), lines);
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[i];
    // Element 3 of the command line is the folder given after -o.
    const QDir folder(lines[static_cast<qsizetype>(i)][3]);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Compares order as well as content; the filter leaves out listed files that are not pages.
    EXPECT_EQ(Names(run).filter(".html"), c.pages);
    for (const QString& line : run.lines) EXPECT_EQ(QFileInfo(line).absolutePath(), folder.absolutePath());
    // In the first case this proves the deletion, as the old page was there before the run; in the
    // second the page has to be there.
    EXPECT_EQ(QFileInfo::exists(folder.filePath("currentstandings.html")), c.pages.contains("currentstandings.html"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("notes.txt")));
    // The address comes from the Contact_EMail that SetUp stored, so the home page is shown to
    // take it from the pool.
    const QString home = QString::fromLatin1(testsupport::ReadBytes(folder.filePath("default.html")));
    EXPECT_TRUE(home.contains("href=\"mailto:pool@office.example\">CONTACT US</A>"));
  }
  // Checked after both runs, since both read this one pool: building a site must leave its bytes
  // as they were.
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
}

TEST_F(SiteToolTest, ASiteThatCannotBeBuiltSaysWhy) {
  // With N in every place of the list no report is left for the package, and the site build stops
  // on that.
  Reshape([](pool::PoolImage& image) { image.Report.SetText(u"PackageList", "NNNNNNNNNNNNNNNNN"); });
  const ToolRun run = Pooltool({"site", pool, "-o", site});
  // Status 1 means the command was understood but failed; wrong usage ends with 2.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("There are no reports available to be printed in the Report Package.")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("pooltool: the web site was not built"));
  EXPECT_FALSE(QFileInfo::exists(QDir(site).filePath("default.html")));
}

// The disk fills once Player Picks writes its printable copies: the site and the package
// say which report failed and end with a failure status, none of their pages in place.
TEST_F(SiteToolTest, AReportThatCannotBeWrittenFailsTheSiteAndThePackage) {
  const struct {
    const char* name;
    QStringList command;
    const char* sentence;
  } kCases[] = {
      {"site", {"site", pool}, "Error trying to generate the web site."},
      {"package", {"report", pool, "RP"}, "Error trying to generate the Report Package."},
  };
  QList<QStringList> lines;
  for (const auto& c : kCases) {
    // The moment is past the deadline, so Current Standings is no longer held back. The limit of
    // 40000 has to run out while Player Picks is being written: if the reports before it grow or
    // shrink much, another report may fail first and the sentence expected below will name the
    // wrong one.
    lines << c.command + QStringList{"-o", dir.file(c.name), "--now", "3/21/2013 9:00:00 AM", "--fail-writes-after",
                                     "40000"};
  }
  const std::vector<ToolRun> runs = PooltoolAll(testsupport::PoolToolPath(), lines);
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[i];
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("could not be written: Disk full")) << run.err.toStdString();
    // The first sentence depends on the command, while the paragraph naming the failed report is
    // the same for both.
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.sentence) +
                                 QStringLiteral("\n\nThe PLAYER PICKS report could not be written.")))
        << run.err.toStdString();
    const QDir folder(dir.file(c.name));
    // Hidden files are included so that a leftover under a dot name would fail the test too.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList()) << "the pages written before the failure are dropped";
    for (const char* last : {"reportpackage.html", "default.html"}) {
      EXPECT_FALSE(QFileInfo::exists(folder.filePath(QString::fromLatin1(last)))) << last;
      // The output must not claim a page either, which looking at the folder alone would not show.
      EXPECT_FALSE(Names(run).contains(QString::fromLatin1(last))) << last;
    }
  }
}

TEST_F(SiteToolTest, WrongUsesAreRefusedWithTheUsage) {
  // The moments elsewhere are written month/day/year with AM or PM; the one refused here puts the
  // day first, with dots and a 24-hour time. Each reason is only a part of the message, enough to
  // tell the refusals apart.
  const struct {
    const char* name;
    QStringList args;
    const char* why;
  } kCases[] = {
      {"no folder", {"site", pool}, "site needs a pool file and -o DIR"},
      {"an unreadable moment", {"site", pool, "-o", site, "--now", "20.3.2013 21:00"}, "--now takes"},
      {"an unknown option", {"site", pool, "-o", site, "--upload"}, "unknown argument --upload"},
  };
  const std::vector<ToolRun> runs = PooltoolEach(kCases, [](const auto& c) { return c.args; });
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[i];
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("usage: pooltool site POOL -o DIR"));
  }
  // Two of the refused commands name this folder, so its absence shows that arguments are checked
  // before anything is created.
  EXPECT_FALSE(QFileInfo::exists(site));
}

}  // namespace
}  // namespace tooltest
