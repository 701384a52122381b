// pooltool pickscript: the Advanced method's entry page and pick script of a pool from its
// stored choices, in Perl and in ASP, and what it says when it is used wrongly.
#include <QDir>
#include <QFileInfo>

#include "pool/poolfile.h"
#include "tools/tests/pooltoolrun.h"

namespace tooltest {
namespace {

// Runs pooltool pickscript on a pool set up for web entry and checks the files it writes, its
// usage line and its refusals. SetUp puts office.bk with 64 named teams into a temporary folder
// and then stores the web settings that the page and the script are made from. The tests hand that
// pool, or altered copies of it, to the tool and judge the exit code, the printed lines and what
// is on disk afterwards. A wrong command line is expected to end with 2, a pool whose settings are
// refused with 1.
class PickScriptToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every slot named: the page is the whole form.
    const QStringList made = {"new", "office.bk", "--name", "Office Pool 2013", "--team-names", "teams.txt"};
    // The first argument carries the whole command line, so other options give another text. The
    // callback answers whether the pool was made; on false the ASSERT ends SetUp and googletest
    // skips the test body.
    ASSERT_TRUE(SharedPools("pick script\n" + made.join(' '), {"office.bk"}, dir.path(), [&](const QString& folder) {
      QByteArray names;
      // Gives "Team 1" to "Team 64", one to a line with CRLF ends, so that no slot of the 64-team
      // bracket is left blank.
      for (int i = 1; i <= 64; ++i) names += "Team " + QByteArray::number(i) + "\r\n";
      testsupport::WriteBytes(QDir(folder).filePath("teams.txt"), names);
      const ToolRun run = Pooltool(made, folder);
      EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
      return run.exitCode == 0;
    }));
    // The web settings go in after SharedPools has delivered office.bk, so they are part of the
    // file the tests use but not of the command that made it.
    pool::PoolImage image = ReadPoolFile(pool);
    image.Setup.SetText(u"WebPerlBin", "#!/usr/bin/perl");
    image.Setup.SetText(u"WebScriptPath", "/cgi-bin/");
    image.Setup.SetText(u"WebScriptFile", "pickentry.pl");
    image.Setup.SetText(u"WebDataPath", "../data/");
    image.Setup.SetText(u"WebDataFile", "playerpicks.bkw");
    image.Setup.SetText(u"WebDeployDSN", "dbname=/srv/pools.db");
    WritePoolFile(pool, image);
  }
  testsupport::TempDir dir;
  // Must stay declared after dir: members are initialised in order of declaration, and this one
  // calls dir.file().
  QString pool = dir.file("office.bk");
};

TEST_F(PickScriptToolTest, ThePageAndTheScriptAreWrittenSideBySide) {
  struct Case {
    const char* name;
    QStringList options;
    const char* file;
    QStringList holds;
  };
  // Line ends are part of the expected pieces: with --unix the first Perl line ends in a bare \n,
  // without it the script has \r\n. The file mode names the data file, the --db mode the
  // connection string. The stored WebScriptFile stays pickentry.pl in all three cases, so the page
  // posts to that name even where -o says pickentry.asp.
  const Case kCases[] = {
      {"Perl, file mode", {"--perl", "--unix"}, "pickentry.pl",
       {"#!/usr/bin/perl\n", "our $POOLFILE = '../data/playerpicks.bkw';", "'TOURNEYNAME' => 'Office Pool 2013',",
        "print \"Content-type: text/html; charset=windows-1252\\n\\n\";"}},
      {"Perl, database and deadline", {"--perl", "--db", "--deadline", "3/21/2013 12:15:00"}, "pickentry.pl",
       {"my $DeadYear = 2013;\r\n", "'dbname=/srv/pools.db'", "# Save Picks To Database"}},
      {"ASP", {"--asp"}, "pickentry.asp", {"<%@ LANGUAGE = \"VBScript\" CODEPAGE = 1252 %>\r\n", "POOLFILE = \"../data/playerpicks.bkw\""}},
  };
  // Each into a folder of its own, side by side.
  const auto scriptOf = [&](const Case& c) { return dir.file(QString("web-%1/").arg(&c - kCases) + c.file); };
  // The folder number comes from the address of c within kCases, so the lambda must receive the
  // array's own element by reference; a copy would give a meaningless index. The second case, for
  // example, writes to web-1/pickentry.pl.
  const std::vector<ToolRun> runs =
      PooltoolEach(kCases, [&](const Case& c) { return QStringList{"pickscript", pool} + c.options + QStringList{"-o", scriptOf(c)}; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString script = scriptOf(c);
    const ToolRun& run = runs[static_cast<size_t>(&c - kCases)];
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // On success the tool prints two paths, first the page and then the script.
    ASSERT_EQ(run.lines.size(), 2);
    EXPECT_EQ(QFileInfo(run.lines[0]).absolutePath(), QFileInfo(script).absolutePath()) << "the page beside the script";
    EXPECT_EQ(run.lines[1], script);
    // Latin-1 turns each byte into one character, so a byte outside ASCII cannot upset the search
    // for the pieces.
    const QString text = QString::fromLatin1(testsupport::ReadBytes(script));
    for (const QString& piece : c.holds) EXPECT_TRUE(text.contains(piece)) << qPrintable(piece);
    // The page posts to the script, in the entry files' code page.
    EXPECT_TRUE(QString::fromLatin1(testsupport::ReadBytes(run.lines[0]))
                    .contains("action=\"/cgi-bin/pickentry.pl\" accept-charset=\"windows-1252\""));
  }
}

TEST_F(PickScriptToolTest, TheHelpNamesWhatIsWrittenBesideTheScript) {
  const QString script = dir.file("beside/pickentry.pl");
  // Without arguments the tool prints its usage on the error stream, and that text is searched
  // below.
  const ToolRun help = Pooltool({});
  const ToolRun run = Pooltool({"pickscript", pool, "--perl", "-o", script});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  QString usage;
  for (const QString& line : help.err.split('\n')) {
    // If no line starts this way, usage stays empty and the comparison below fails, so a command
    // dropped from the help is noticed.
    if (line.trimmed().startsWith("pooltool pickscript ")) usage = line.trimmed();
  }
  EXPECT_EQ(usage, "pooltool pickscript POOL --perl|--asp [--db] [--unix] [--deadline TEXT] -o FILE "
                   "(also writes beside FILE the entry page and the style sheets and images it uses)");
  // And that is all that lands there.
  QStringList sheets;
  int images = 0;
  // QDir sorts by name unless told otherwise, which is why the style sheets can be compared as an
  // ordered list below.
  for (const QString& name : QDir(dir.file("beside")).entryList(QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == "css") {
      sheets << name;
    } else if (suffix == "gif" || suffix == "png" || suffix == "jpg") {
      ++images;
    } else {
      EXPECT_TRUE(name == "pickentry.pl" || name == "tournamententry.html") << "a file the help does not name";
    }
  }
  // The sheets are pinned by name, while for the images one is enough, so artwork can be added or
  // dropped without a change here.
  EXPECT_EQ(sheets, (QStringList{"brackora.css", "tournamententry.css"}));
  EXPECT_GT(images, 0);
}

TEST_F(PickScriptToolTest, WrongUsesSayWhy) {
  struct Case {
    const char* name;
    QStringList args;
    // Only a part of the message; the usage line is checked separately for each case.
    const char* says;
  };
  const Case kCases[] = {
      {"no language", {"pickscript", pool, "-o", dir.file("x.pl")}, "pickscript needs a pool, --perl or --asp and -o FILE"},
      {"no file", {"pickscript", pool, "--perl"}, "pickscript needs a pool, --perl or --asp and -o FILE"},
      {"an unreadable deadline", {"pickscript", pool, "--perl", "--deadline", "soon", "-o", dir.file("x.pl")},
       "--deadline takes"},
      {"an unknown option", {"pickscript", pool, "--python", "-o", dir.file("x.pl")}, "unknown argument --python"},
  };
  const std::vector<ToolRun> runs = PooltoolEach(kCases, [](const Case& c) { return c.args; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[static_cast<size_t>(&c - kCases)];
    // A command line that cannot be used ends with 2, and the usage follows the reason.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(c.says)) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains("usage: pooltool pickscript POOL --perl|--asp")) << qPrintable(run.err);
  }
}

TEST_F(PickScriptToolTest, APoolTheWizardWouldRefuseIsRefusedWithItsMessages) {
  struct Case {
    const char* name;
    // Setup members and the text each gets, laid over the fixture's complete settings, so a case
    // lists only what it changes.
    std::vector<std::pair<const char16_t*, const char*>> set;
    QStringList options;
    QStringList says;  // in the wizard's order; empty: the script is written
  };
  // A single space counts as a blank Perl path. With --db the data file name may be blank too and
  // only the connection string is complained of. The last two cases differ in WebScriptPath alone,
  // which shows that the different upload folders are accepted once the path is given.
  const Case kCases[] = {
      {"a new pool's blank names", {{u"WebScriptFile", ""}, {u"WebDataFile", ""}}, {"--perl"},
       {"The script file name is required.", "The data file name is required."}},
      {"no Perl bin path", {{u"WebPerlBin", " "}}, {"--perl"}, {"The Perl bin path is required."}},
      {"ASP needs no Perl bin path", {{u"WebPerlBin", ""}}, {"--asp"}, {}},
      {"a database without a connection", {{u"WebDeployDSN", ""}, {u"WebDataFile", ""}}, {"--perl", "--db"},
       {"The connection string is required."}},
      {"no page title", {{u"WebDeployTitle", ""}}, {"--asp"}, {"The page title is required."}},
      {"a password of other characters", {{u"EntryPassword", "pass-1"}}, {"--perl"},
       {"The password can only contain letters and numbers."}},
      {"the page and the script uploaded apart without the script path",
       {{u"FTPHostName", "ftp.pool.example"}, {u"FTPWebDeploy", "Y"}, {u"FTPRemoteDir", "/site"},
        {u"FTPRemoteScriptDir", "/cgi"}, {u"WebScriptPath", ""}},
       {"--perl"},
       {"The script path is required.  The FTP Manager uploads the entry page to /site and the script to /cgi, so the "
        "page can only reach the script by its web path (eg. /cgi-bin)."}},
      {"the page and the script uploaded apart with the script path",
       {{u"FTPHostName", "ftp.pool.example"}, {u"FTPWebDeploy", "Y"}, {u"FTPRemoteDir", "/site"},
        {u"FTPRemoteScriptDir", "/cgi"}, {u"WebScriptPath", "/cgi-bin/"}},
       {"--perl"},
       {}},
  };
  const auto poolOf = [&](const Case& c) { return dir.file(QString("refused-%1.bk").arg(&c - kCases)); };
  // Each script gets a folder that does not exist yet, so after a refusal the missing folder
  // proves that neither the page nor a style sheet was written.
  const auto scriptOf = [&](const Case& c) { return dir.file(QString("refused-%1/pick").arg(&c - kCases)); };
  // All the altered pools have to be on disk before the runs start, because PooltoolEach is given
  // the whole list at once.
  for (const Case& c : kCases) {
    pool::PoolImage image = ReadPoolFile(pool);
    for (const auto& [member, value] : c.set) image.Setup.SetText(member, value);
    WritePoolFile(poolOf(c), image);
  }
  const std::vector<ToolRun> runs = PooltoolEach(
      kCases, [&](const Case& c) { return QStringList{"pickscript", poolOf(c)} + c.options + QStringList{"-o", scriptOf(c)}; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[static_cast<size_t>(&c - kCases)];
    if (c.says.isEmpty()) {
      EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
      EXPECT_TRUE(QFileInfo::exists(scriptOf(c)));
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    QStringList said = run.err.split('\n', Qt::SkipEmptyParts);
    // Takes the tool's prefix off each line, leaving the bare messages for the comparison.
    for (QString& line : said) line.remove("pooltool: ");
    // The whole list is compared, so a missing message, an extra one or another order fails.
    EXPECT_EQ(said, c.says);
    EXPECT_FALSE(QFileInfo::exists(scriptOf(c))) << "no script that refuses every post";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(scriptOf(c)).absolutePath())) << "nor its page";
  }
}

}  // namespace
}  // namespace tooltest
