// The Deploy via Web components written from a run of the wizard: the Advanced page with
// its pick and send-mail scripts (run by perl as the web server would), the upload offers
// and what is opened after them, the send-mail values written as literals of their
// language, the values refused, the Simple page in its private folder with its images on
// the hosted server, the pool saved for database pairings, and the last page's texts.
#include "web/deploy/generate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "core/services.h"
#include "core/state.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/pickscripts.h"
#include "tests/support/entrypagefixture.h"
#include "tests/support/peers.h"

namespace {

using testsupport::answerer;

// Opens the text of the prompt a failed generation shows. The failure tests append the error as
// number, slash and message, such as "76/Path not found", and compare that with what the answerer
// recorded.
const QString kFailure = QStringLiteral("An error occurred trying to generate the web components.\n\nError: ");

// One offer of the upload slot as the generation made it.
struct Offer {
  // In the upload test the page comes with 99 and both scripts with 100. The three values are
  // copied at the moment of the offer because the reports state they come from is shared and
  // changes for the next one.
  int Mode;
  QString Title;
  QString File;
};

// Fixture that gives a test a shaped pool, a web folder and a data folder beneath Dir(), and
// records the upload offers and the addresses opened, so nothing leaves the test's own folder or
// reaches a real server or desktop. The 16 given to Shape is the same size the tests pass to
// EntryPost, and the two have to agree for the script to take the posted entry.
class DeployTest : public entrytest::EntryPageTest {
 protected:
  // The base set-up runs first because the lines after it work on its pool and folder.
  // UserDataFolder is moved below Dir() so that the private folder of Simple pages, which derives
  // from it, also lands there.
  void SetUp() override {
    EntryPageTest::SetUp();
    Shape(16);
    TotalPointsTieBreaker();
    core::state().UserDataFolder = QDir(Dir()).filePath("user");
    entry().IncludePlayerInfo[1] = true;
    QDir().mkpath(www());
    QDir().mkpath(data());
    // Stands in for the upload slot: it notes what was offered and answers from the accepted_
    // countdown. With accepted_ at 1 the first offer returns true and the second false; at the
    // initial 0 the first is already declined, and further calls go below zero and stay declined.
    reports::runHooks().OfferFtpUpload = [this](int kind) {
      const reports::State& r = reports::state();
      offers_.push_back({r.ReportOutputMode, r.ReportTitle, r.UploadFileSpec});
      EXPECT_EQ(kind, 0);
      return accepted_-- > 0;
    };
  }
  // The hooks are global while their lambdas capture this fixture or a test's local variables, so
  // both are emptied before those objects go away. Left in place, a later test would call into a
  // dead object.
  void TearDown() override {
    reports::runHooks().OfferFtpUpload = nullptr;
    core::services().RunFileDialog = nullptr;
    EntryPageTest::TearDown();
  }

  // The web and data folders are siblings, so an entries file under data() lies outside what a
  // server rooted at www() hands out. Tests about a public entries file use a relative data path
  // instead.
  QString www() const { return QDir(Dir()).filePath("www"); }
  QString data() const { return QDir(Dir()).filePath("data"); }
  QString InWww(const QString& name) const { return QDir(www()).filePath(name); }
  // Reads the raw bytes and then decodes them, so line ends stay as written; callers that split on
  // "\r\n" depend on this.
  QString Text(const QString& path) const { return core::FromAnsi(testsupport::ReadBytes(path)); }

  // An Advanced run with a Perl script that stores entries in a file and mails a receipt.
  webdeploy::DeployRun Advanced() const {
    webdeploy::DeployRun run;
    run.Method = "A";
    // The trailing blank here and the blanks around ScriptFile below are deliberate: the tests
    // expect www() and "pickentry.pl" without them, which proves that the generation trims the
    // typed texts.
    run.DestinationFolder = www() + " ";
    run.PageTitle = "Enter Your Picks";
    run.PerlBin = "#!/usr/bin/perl";
    run.ScriptFile = " pickentry.pl ";
    run.DataPath = data() + "/";
    run.DataFile = "playerpicks.bkw";
    run.SendMail = true;
    return run;
  }
  webdeploy::DeployRun Simple() const {
    webdeploy::DeployRun run;
    run.Method = "S";
    // A folder is filled in although the Simple method must not use it; the Simple test checks
    // that no page appears there.
    run.DestinationFolder = www();
    run.PageTitle = "Enter Your Picks";
    return run;
  }
  // The one line of the script that sets the variable.
  static QString LineOf(const QString& script, const QString& name) {
    // Accepts both line endings and returns the first line holding the name followed by " = ". The
    // whole line comes back, so a Perl declaration keeps its "my " or "our " in front and its
    // semicolon behind.
    for (const QString& line : script.split(QRegularExpression("\r?\n"))) {
      if (line.contains(name + " = ")) return line.trimmed();
    }
    // An empty string stands for a variable that is not set in the script, which then fails the
    // caller's comparison with the expected line.
    return {};
  }

  testsupport::DesktopRecorder desktop_;
  std::vector<Offer> offers_;
  // How many of the coming offers are accepted. The hook counts it down, so a test that generates
  // more than once sets it again before each run.
  int accepted_ = 0;
};

// Generates the Perl components, checks the files and the single declined offer, then runs the
// pick script as CGI to prove that the generated pieces work together. A second generation with
// another mail file name shows that the name reaches both the written file and the pick script.
TEST_F(DeployTest, AdvancedPerlWritesEveryComponentThatThenTakesAnEntry) {
  // Web style 1 is the header style, whose images (hd_0101.gif among them) are expected beside the
  // page further down.
  pool().Report.SetInt(u"WebStyle", 1);
  ASSERT_TRUE(webdeploy::GenerateWebComponents(Advanced()));
  EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join(" | "));
  for (const char* name : {"tournamententry.html", "lk_divider.gif", "hd_0101.gif", "pickentry.pl", "bksendmail.pl"}) {
    EXPECT_TRUE(QFileInfo::exists(InWww(name))) << name;
  }
  EXPECT_EQ(entry().OutputFolder, www());
  EXPECT_EQ(entry().SendMailScriptName, "bksendmail.pl");
  // The page's upload was declined: nothing more offered, the folder opened.
  ASSERT_EQ(offers_.size(), 1u);
  EXPECT_EQ(offers_[0].Mode, 99);
  EXPECT_EQ(offers_[0].Title, "Enter Your Picks");
  EXPECT_EQ(offers_[0].File, InWww("tournamententry.html"));
  // With the page's upload declined there is no uploaded page to show, so the destination folder
  // is opened, given without the blank the run carried.
  EXPECT_EQ(desktop_.Opened, QList<QUrl>{QUrl::fromLocalFile(www())});

  // The page's form posts to the script; the script stores the entry and requires the
  // send-mail script, which finds no mail program to run.
  const QString page = Text(InWww("tournamententry.html"));
  EXPECT_TRUE(page.contains("action=\"pickentry.pl\"", Qt::CaseInsensitive)) << "path and file joined as typed";
  const QString mail = Text(InWww("bksendmail.pl"));
  EXPECT_EQ(LineOf(mail, "$mailprog"), "my $mailprog = '/bin/sendmail';");
  EXPECT_FALSE(mail.contains("<VALUE>"));
  // An empty result means Perl had nothing to object to. Checking the syntax separately tells a
  // badly filled template from a fault in the pick script that requires it.
  EXPECT_EQ(scripttest::PerlCheck(InWww("bksendmail.pl")), "");
  // The exit code must be 0 even though no mail program is found, so a receipt that cannot be sent
  // does not cost the player the entry.
  const scripttest::CgiReply reply = scripttest::RunCgi(InWww("pickentry.pl"), scripttest::EntryPost(16, "Al").Body());
  EXPECT_EQ(reply.Exit, 0) << reply.Err.constData();
  // The last line is examined because the newest entry stands at the end, whatever lines come
  // before it.
  const QStringList lines = Text(data() + "/playerpicks.bkw").split("\r\n", Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.last().startsWith("PLAYERID=Al,")) << qPrintable(lines.last());

  // The mail dialog's file name names the send-mail script, and the pick script requires it.
  pool().Setup.SetText(u"WebMailFileName", "confirm.pl");
  ASSERT_TRUE(webdeploy::GenerateWebComponents(Advanced()));
  EXPECT_EQ(entry().SendMailScriptName, "confirm.pl");
  EXPECT_EQ(LineOf(Text(InWww("confirm.pl")), "$mailprog"), "my $mailprog = '/bin/sendmail';");
  EXPECT_TRUE(Text(InWww("pickentry.pl")).contains("confirm.pl"));
}

TEST_F(DeployTest, PathAndFileNameAreJoinedByOneSeparator) {
  struct Case {
    const char* dataPath;
    const char* dataFile;  // the script's file, and what the stored settings give
    const char* scriptPath;
    const char* action;    // the page's form address
  };
  // Blanks are trimmed first, then a separator is added where the path does not already end in
  // one. So " /cgi-bin " gives "/cgi-bin/pickentry.pl" and "/" gives "/pickentry.pl", not two
  // slashes. A path written with backslashes is joined by a backslash, and a blank path adds
  // nothing, leaving the bare file name.
  const Case kCases[] = {
      {"data", "data/playerpicks.bkw", "cgi-bin", "cgi-bin/pickentry.pl"},
      {"data/", "data/playerpicks.bkw", "cgi-bin/", "cgi-bin/pickentry.pl"},
      {" /data ", "/data/playerpicks.bkw", " /cgi-bin ", "/cgi-bin/pickentry.pl"},
      {"c:\\data", "c:\\data\\playerpicks.bkw", "http://pool.example/cgi", "http://pool.example/cgi/pickentry.pl"},
      {"c:\\data\\", "c:\\data\\playerpicks.bkw", "/", "/pickentry.pl"},
      {"", "playerpicks.bkw", "", "pickentry.pl"},
      {"  ", "playerpicks.bkw", "  ", "pickentry.pl"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dataPath);
    webdeploy::DeployRun run = Advanced();
    run.SendMail = false;
    run.DataPath = c.dataPath;
    run.ScriptPath = c.scriptPath;
    ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
    // The value sits in a Perl single-quoted literal, where a backslash is written twice:
    // c:\data\playerpicks.bkw must appear in the script as c:\\data\\playerpicks.bkw.
    EXPECT_EQ(LineOf(Text(InWww("pickentry.pl")), "$POOLFILE"),
              QString("our $POOLFILE = '%1';").arg(QString(c.dataFile).replace("\\", "\\\\")));
    const QString page = Text(InWww("tournamententry.html"));
    EXPECT_TRUE(page.contains(QString("action=\"%1\"").arg(c.action), Qt::CaseInsensitive))
        << qPrintable(page.mid(page.indexOf("action="), 60));
    // The same path is now stored in the pool, with a blank before the file name, to hold the
    // reading of stored settings to the same join as the generation. If the two differed, the pool
    // would look for entries in another file than the script writes.
    pool().Setup.SetText(u"WebDataPath", c.dataPath);
    pool().Setup.SetText(u"WebDataFile", " playerpicks.bkw");
    EXPECT_EQ(webscripts::PickScriptSettingsOf(pool(), {}).DataFile, c.dataFile);
  }
}

TEST_F(DeployTest, TheEntriesFileIsRefusedToBrowsersWhileTheScriptWritesIt) {
  webdeploy::DeployRun run = Advanced();
  run.SendMail = false;
  // A relative path is taken from the script's folder, so the entries file ends up at
  // www/data/playerpicks.bkw, within reach of a browser, which is the situation the deny rules are
  // for.
  run.DataPath = "data/";
  ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
  // The folder is made before the first entry is posted so that the script has somewhere to create
  // its file.
  QDir().mkpath(InWww("data"));
  const QByteArray form = "application/x-www-form-urlencoded";
  {
    // The organiser's lighttpd with the rule the reminder gives.
    testsupport::WebServerPeer server(www(), {}, webscripts::LighttpdDenyRule(run.DataFile));
    // Where the server cannot be started the test is skipped with the reason rather than failed,
    // since nothing about the rule has been tried.
    if (!server.Started()) GTEST_SKIP() << qPrintable(server.Why());
    for (const char* player : {"Al", "Bea"}) {
      const auto [status, receipt] = scripttest::PostHttp(server.Url("/pickentry.pl"), form, scripttest::EntryPost(16, player).Body());
      EXPECT_EQ(status, 200) << receipt.constData() << qPrintable(server.ErrorLog());
    }
    EXPECT_EQ(Text(InWww("data/playerpicks.bkw")).count("PLAYERID="), 2) << "the script still writes the file";
    // The refusal must be limited to the entries file: the same server answers 403 for it and 200
    // for the page. The count of 2 above shows that denying the address does not stop the script
    // from writing to disk.
    EXPECT_EQ(server.Get("/data/playerpicks.bkw").first, 403);
    EXPECT_EQ(server.Get("/tournamententry.html").first, 200);
  }
  // Apache's rule beside the file, written once with the file and kept to that file.
  const QString rules = Text(InWww("data/.htaccess"));
  // Two entries were posted, so a count of 1 shows that the rule is not added again with the
  // second.
  EXPECT_EQ(rules.count("<Files \"playerpicks.bkw\">"), 1) << qPrintable(rules);
  EXPECT_TRUE(rules.contains("Require all denied"));
  // Without the rule the same server hands every player's picks out: the rule is what refuses.
  testsupport::WebServerPeer open(www());
  ASSERT_TRUE(open.Started());
  EXPECT_EQ(open.Get("/data/playerpicks.bkw").first, 200);
}

TEST_F(DeployTest, TheScriptWritesApachesDenyRuleBesideANewEntriesFile) {
  struct Case {
    const char* name;
    const char* dataPath;
    const char* folder;    // of the file, under www
    QByteArray before;     // the folder's .htaccess before the first entry ("" none)
    int blocks;            // of the file's rule after two entries
  };
  // An empty folder means www itself. The third row's own text must stay at the front with the
  // rule after it; the last row already holds the rule, so the count has to stay at 1 instead of
  // rising to 2.
  const Case kCases[] = {
      {"beside the script", "", "", "", 1},
      {"a folder below", "data", "data", "", 1},
      {"the organiser's own rules kept", "data/", "data", "Options -Indexes\n", 1},
      {"a rule already there", "data/", "data", "<Files \"playerpicks.bkw\">\nRequire all denied\n</Files>\n", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString folder = QDir(www()).filePath(c.folder);
    // The folder is wiped so that the script meets no entries file and creates a new one, which is
    // when it writes the rule. For the first row this empties www, which the generation below
    // fills again.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!c.before.isEmpty()) testsupport::WriteBytes(QDir(folder).filePath(".htaccess"), c.before);
    webdeploy::DeployRun run = Advanced();
    run.SendMail = false;
    run.DataPath = c.dataPath;
    ASSERT_TRUE(webdeploy::GenerateWebComponents(run));
    for (const char* player : {"Al", "Bea"}) {
      const scripttest::CgiReply reply = scripttest::RunCgi(InWww("pickentry.pl"), scripttest::EntryPost(16, player).Body());
      EXPECT_EQ(reply.Exit, 0) << reply.Err.constData();
    }
    const QString rules = Text(QDir(folder).filePath(".htaccess"));
    EXPECT_TRUE(rules.startsWith(QString::fromLatin1(c.before))) << qPrintable(rules);
    EXPECT_EQ(rules.count("<Files \"playerpicks.bkw\">"), c.blocks) << qPrintable(rules);
    EXPECT_TRUE(rules.contains("Require all denied"));
    EXPECT_EQ(Text(QDir(folder).filePath("playerpicks.bkw")).count("PLAYERID="), 2);
  }
}

// Checks the chain of offers: page, pick script, send-mail script, where a declined one ends the
// chain.
TEST_F(DeployTest, EachAcceptedUploadOffersTheNextAndTheUploadedPageIsOpened) {
  struct Case {
    const char* name;
    int accepted;
    const char* launch;
    size_t offers;
    QString opened;
  };
  // With one acceptance the page goes up and the script is declined, so two offers are made and
  // the third never comes. An empty address stands for the destination folder, opened when an
  // upload failed or FTPLaunchIt is "N".
  const Case kCases[] = {
      {"all uploaded, the page opened", 3, "Y", 3, "http://pool.example/picks/tournamententry.html"},
      {"all uploaded, no page wanted", 3, "N", 3, ""},
      {"the script's upload failed", 1, "Y", 2, ""},
  };
  // The address carries blanks and no closing slash; the opened address must still be the trimmed
  // text, one slash and the page's file name.
  pool().Setup.SetText(u"FTPRelatedURL", " http://pool.example/picks ");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    offers_.clear();
    desktop_.Opened.clear();
    accepted_ = c.accepted;
    pool().Setup.SetText(u"FTPLaunchIt", c.launch);
    ASSERT_TRUE(webdeploy::GenerateWebComponents(Advanced()));
    ASSERT_EQ(offers_.size(), c.offers);
    if (c.offers == 3) {
      EXPECT_EQ(offers_[1].Mode, 100);
      EXPECT_EQ(offers_[1].Title, "Pick Sheet Script");
      EXPECT_EQ(offers_[1].File, InWww("pickentry.pl"));
      EXPECT_EQ(offers_[2].Mode, 100);
      EXPECT_EQ(offers_[2].Title, "Send Mail Script");
      EXPECT_EQ(offers_[2].File, InWww("bksendmail.pl"));
    }
    EXPECT_EQ(desktop_.Opened, QList<QUrl>{c.opened.isEmpty() ? QUrl::fromLocalFile(www()) : QUrl(c.opened)});
  }
}

TEST_F(DeployTest, SendMailValuesAreLiteralsOfTheScriptsLanguage) {
  struct Case {
    const char* name;
    bool asp;
    const char16_t* member;
    QString value;
    QString variable;
    QString line;
  };
  // Quoted values lose the blanks on their right and have their language's special characters
  // escaped: a"b becomes "a""b" in VBScript, and o'brien becomes 'o\'brien' in Perl. Ports and the
  // send-using number stand bare, so " 587" is written as 587, and the remote flag's Y or N turns
  // into True or False.
  const Case kCases[] = {
      {"ASP copy address", true, u"WebMailCC", "cc@example.com", "strCC", "strCC = \"cc@example.com\""},
      {"ASP quote doubled", true, u"WebMailCC", "a\"b@example.com  ", "strCC", "strCC = \"a\"\"b@example.com\""},
      {"ASP port bare", true, u"WebMailCDOSMTPPort", " 587", "intSMTPPort", "intSMTPPort = 587"},
      {"ASP send using bare", true, u"WebMailCDOSendUsing", "2", "intSendUsing", "intSendUsing = 2"},
      {"ASP remote off", true, u"WebMailCDORemote", "N", "bSMTPRemote", "bSMTPRemote = False"},
      {"ASP remote on", true, u"WebMailCDORemote", "Y", "bSMTPRemote", "bSMTPRemote = True"},
      {"Perl default program", false, u"WebMailSendMailPath", "/bin/sendmail", "$mailprog", "my $mailprog = '/bin/sendmail';"},
      {"Perl quote escaped", false, u"WebMailCC", "o'brien@example.com", "$bkCc", "my $bkCc = 'o\\'brien@example.com';"},
      {"Perl code stays text", false, u"WebMailBCC", "x\\'; system('id'); '", "$bkBcc",
       "my $bkBcc = 'x\\\\\\'; system(\\'id\\'); \\'';"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new pool with its defaults, so a value set by the row before cannot
    // influence this script.
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool());
    pool().Setup.SetText(c.member, c.value);
    const QString name = c.asp ? "bksendmail.asp" : "bksendmail.pl";
    ASSERT_TRUE(webdeploy::BuildSendMail(www(), name, c.asp).ok());
    const QString script = Text(InWww(name));
    EXPECT_EQ(LineOf(script, c.variable), c.line);
    // No placeholder may be left over, so this also covers the fields that the row did not set.
    EXPECT_FALSE(script.contains("<VALUE>"));
    // The rest needs an interpreter that can run the script, which here is perl, so ASP rows end
    // with the comparison of the text.
    if (c.asp) continue;
    EXPECT_EQ(scripttest::PerlCheck(InWww(name)), "");
    // The literal reads back as the value the manager typed.
    QProcess perl;
    // Runs the one assignment and prints the variable. Output equal to the typed text, less its
    // outer blanks, shows that something like system('id') inside a value was kept as text and not
    // executed.
    perl.start("perl", {"-e", LineOf(script, c.variable) + " print " + c.variable + ";"});
    ASSERT_TRUE(perl.waitForFinished(20000));
    EXPECT_EQ(QString::fromLatin1(perl.readAllStandardOutput()), c.value.trimmed());
  }
  // The new-pool defaults: ASP values as the dialog starts them.
  pool::state() = pool::State{};
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool());
  ASSERT_TRUE(webdeploy::BuildSendMail(www(), "mail.asp", true).ok());
  const QString asp = Text(InWww("mail.asp"));
  EXPECT_EQ(LineOf(asp, "strSMTPServer"), "strSMTPServer = \"YourSMTPHost\"");
  EXPECT_EQ(LineOf(asp, "intSMTPPort"), "intSMTPPort = 25");
  EXPECT_TRUE(asp.endsWith("%>\n\n")) << "one line break after the template's text";
}

TEST_F(DeployTest, AValueThatCannotBeWrittenFailsTheGenerationAndLeavesNoSendMailScript) {
  struct Case {
    const char* name;
    bool asp;
    const char16_t* member;
    QString value;
    QString error;
  };
  // Numeric fields are written without quotes, so both "2x" and an empty port are refused. Quoted
  // fields are refused when they hold a line break or, in ASP, the "%>" that would end the script
  // block; escaping quotes does not help against either.
  const Case kCases[] = {
      {"a port with a letter", true, u"WebMailCDOSMTPPort", "2x", "13/The value of intSMTPPort is not a whole number: 2x"},
      {"no port", true, u"WebMailCDOSMTPPort", "", "13/The value of intSMTPPort is not a whole number: "},
      {"send using a word", true, u"WebMailCDOSendUsing", "a", "13/The value of intSendUsing is not a whole number: a"},
      {"an ASP block closed", true, u"WebMailBCC", "x%><% Execute(1) %>", "5/The value of strBCC holds \"%>\"."},
      {"a Perl line break", false, u"WebMailCC", "a@example.com\r\n system('id');", "5/The value of $bkCc holds a line break."},
      {"an ASP line break", true, u"WebMailCDOSMTPServer", "smtp\nExecute", "5/The value of strSMTPServer holds a line break."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // An empty web folder for each row makes the file checks below speak of this run alone.
    QDir(www()).removeRecursively();
    QDir().mkpath(www());
    // The pool is not renewed between rows, so the old value is kept and put back at the end;
    // otherwise the next row would fail on this row's bad value instead of its own.
    const QString kept = pool().Setup.Text(c.member);
    pool().Setup.SetText(c.member, c.value);
    webdeploy::DeployRun run = Advanced();
    run.AspScript = c.asp;
    run.ScriptFile = c.asp ? "pickentry.asp" : "pickentry.pl";
    EXPECT_FALSE(webdeploy::GenerateWebComponents(run));
    EXPECT_EQ(answerer().Prompts(), QStringList{kFailure + c.error});
    // The page and the pick script are written before the send-mail script, so its failure leaves
    // them in place, while the wildcard check below finds no half-filled send-mail file.
    EXPECT_TRUE(QFileInfo::exists(InWww("tournamententry.html"))) << "what was written stays";
    EXPECT_TRUE(QFileInfo::exists(InWww(run.ScriptFile)));
    EXPECT_EQ(QDir(www()).entryList({"bksendmail*"}, QDir::Files), QStringList{});
    pool().Setup.SetText(c.member, kept);
  }
}

TEST_F(DeployTest, AFailedSendMailScriptLeavesAnOlderOneWhole) {
  struct Case {
    const char* name;
    bool templateThere;
    QString port;
    QString error;  // after "Error: "
  };
  // The two rows fail at different points, one on reading the template and the other on filling it
  // in. In both the finished script has not yet replaced the old file.
  const Case kCases[] = {
      {"the template missing", false, "25", "76/Path not found"},
      {"a port with a letter", true, "2x", "13/The value of intSMTPPort is not a whole number: 2x"},
  };
  const QString shared = core::state().SharedDataFolder;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    testsupport::WriteBytes(InWww("bksendmail.asp"), "<% ' the older script %>\r\n");
    // Without its template the shared data folder is a copy of the images alone.
    const QString bare = QDir(Dir()).filePath("bare");
    // The images are copied so that the page can still be generated; only then does the run reach
    // the send-mail step and fail on the missing template, not earlier on something else.
    if (!c.templateThere) {
      QDir().mkpath(bare + "/images");
      for (const QString& name : QDir(shared + "/images").entryList(QDir::Files)) {
        QFile::copy(shared + "/images/" + name, bare + "/images/" + name);
      }
      core::state().SharedDataFolder = bare;
    }
    pool().Setup.SetText(u"WebMailCDOSMTPPort", c.port);
    webdeploy::DeployRun run = Advanced();
    run.AspScript = true;
    run.ScriptFile = "pickentry.asp";
    EXPECT_FALSE(webdeploy::GenerateWebComponents(run));
    // The shared folder is global, so it is restored before the assertions: an ASSERT that fails
    // leaves the test at once and would skip a later restore.
    core::state().SharedDataFolder = shared;
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_TRUE(answerer().Prompts()[0].startsWith(kFailure + c.error)) << qPrintable(answerer().Prompts()[0]);
    // Compares bytes, so even a rewrite that changed nothing but the line ends would be noticed.
    EXPECT_EQ(testsupport::ReadBytes(InWww("bksendmail.asp")), "<% ' the older script %>\r\n");
    EXPECT_TRUE(desktop_.Opened.isEmpty()) << "nothing opened after a failure";
  }
}

TEST_F(DeployTest, TheSimplePageGoesIntoItsOwnFolderWithItsImagesOnTheHostedServer) {
  struct Case {
    const char* name;
    int style;
    QStringList pointed;  // images the page names, each only as "/v2013/" + name
  };
  const Case kCases[] = {
      {"plain style", 0, {}},
      {"header style", 1, {"lk_tile.gif", "spacer.gif", "hd_0101.gif", "hd_02tile.gif", "logo_bk.gif"}},
      {"theme style", 2,
       {"lk_tile.gif", "spacer.gif", "bg2.gif", "flex2.gif", "main2_1000.gif", "style4_2.gif", "right2.gif", "logo_bk.png",
        "header2.gif"}},
  };
  pool().Report.SetInt(u"ThemeColor", 2);
  pool().Report.SetText(u"WebUseBGImage", "Y");
  const QString folder = webdeploy::SimpleDir();
  EXPECT_TRUE(folder.startsWith(core::state().UserDataFolder));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(folder).removeRecursively();
    pool().Report.SetInt(u"WebStyle", c.style);
    // The first run makes the folder; the second finds it (emptied) and uses it again.
    for (int pass = 0; pass < 2; ++pass) {
      // Removes the files but keeps the folder, so the second pass meets an existing empty folder
      // while the first one had to create it.
      for (const QString& f : QDir(folder).entryList(QDir::Files)) QFile::remove(QDir(folder).filePath(f));
      ASSERT_TRUE(webdeploy::GenerateWebComponents(Simple())) << qPrintable(answerer().Prompts().join(" | "));
    }
    EXPECT_EQ(entry().OutputFolder, folder);
    EXPECT_TRUE(entry().SimplePage);
    EXPECT_FALSE(QFileInfo::exists(InWww("tournamententry.html")));
    const QString page = Text(webdeploy::EntryPagePath(folder));
    for (const QString& image : c.pointed) EXPECT_GT(page.count("/v2013/" + image), 0) << qPrintable(image);
    // Counts all mentions of a name against those with the server's folder in front. Equal counts
    // mean that no image was left pointing beside the page, where a Simple run's hosted page would
    // not find it; for style 0 there must be no prefixed mention at all.
    for (const QString& image : webdeploy::ServerImageNames()) {
      EXPECT_EQ(page.count("/v2013/" + image), c.style == 0 ? 0 : page.count(image)) << qPrintable(image);
    }
    if (c.style == 0) { EXPECT_GT(page.count("main2_1000.gif"), 0) << "the page names its theme images unchanged"; }
  }
  // The Simple method writes to a private folder, so it neither offers an upload nor opens the
  // folder or page for the user.
  EXPECT_TRUE(offers_.empty());
  EXPECT_TRUE(desktop_.Opened.isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join(" | "));
}

TEST_F(DeployTest, DatabasePairingsSaveThePoolFirstAndLeaveTheSettingsAfterTheRun) {
  struct Case {
    const char* name;
    QString poolFile;
    QStringList said;
    int dialogs;
  };
  const QString saved = QDir(Dir()).filePath("office.bk");
  // The order of the rows matters: the first expects office.bk to be absent, and the second
  // creates it by saving the pool under that path.
  const Case kCases[] = {
      {"never saved", "Untitled.bk",
       {"Your pool must be saved before you can create an entry page using pairings from the database.  Your pool will "
        "now be saved."},
       1},
      {"saved before", saved, {}, 0},
  };
  int dialogs = 0;
  // Answers like a user who cancels the save dialog, and counts how often it was asked.
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) -> std::optional<QString> {
    ++dialogs;
    return std::nullopt;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    dialogs = 0;
    pool().PoolFilePath = c.poolFile;
    // Set beforehand so that the check after the run can show that the generation clears it.
    entry().PairingsIncomplete = true;
    webdeploy::DeployRun run = Advanced();
    run.TeamsFromDatabase = true;
    run.AspScript = true;
    run.ScriptFile = "pickentry.asp";
    run.SendMail = false;
    // Success is expected in both rows, so a cancelled save dialog does not stop the components
    // from being written.
    EXPECT_TRUE(webdeploy::GenerateWebComponents(run));
    EXPECT_EQ(answerer().Prompts(), c.said);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(QFileInfo::exists(saved), c.dialogs == 0);
    EXPECT_FALSE(entry().TeamsFromDatabase) << "only while the page is written";
    EXPECT_FALSE(entry().PairingsIncomplete);
    EXPECT_TRUE(QFileInfo::exists(InWww("pickentry.asp")));
  }
}

TEST_F(DeployTest, TheRemindersSayWhereEachComponentGoesAndHowEntriesComeBack) {
  const QString collectHosted =
      "To collect your entries, use the Load Web Picks From Netvora feature to import them all directly into your pool at once.";
  const QString collectMail =
      "When your players send you their pick sheet email, use the Load Web Picks From an E-mail feature to import them "
      "directly into your pool.";
  const QString simple =
      "Now all you have to do is tell your players to go to the following URL to make their picks.  (You should copy and "
      "paste it to make sure it is provided correctly!)\r\n\r\n";
  const QString head = "After the components are created, don't forget to do the following:\n\n  1) Place the "
                       "tournamententry.html file on your web server and inform your players of the page location.\n\n";
  const QString disable = "  Don't forget to disable your entry page when the games start.";
  const QString execute = "  Make sure this file has execute permissions on the server.\n\n";
  const QString fromFile = "  Then use the Load Web Picks From A File feature to import them directly into your pool.";
  // Added as step 4 when entries go to a file, and absent for a database. The dot of the file name
  // is escaped because both server rules match by regular expression, where a plain dot would fit
  // any character.
  const QString keepOut =
      "\n\n  4) Keep the playerpicks.bkw file outside the web root: it holds every player's picks and e-mail address.  "
      "Where it stays under the web root, the script writes a .htaccess file beside it that Apache honours; for lighttpd "
      "add $HTTP[\"url\"] =~ \"/playerpicks\\.bkw$\" { url.access-deny = (\"\") } and for nginx "
      "location ~ /playerpicks\\.bkw$ { deny all; } to the server's settings.";
  struct Case {
    const char* name;
    const char* method;
    bool mail;
    bool deadline;
    bool asp;
    QString scriptPath;
    bool database;
    QString dataPath;
    QString text;
  };
  // The steps are numbered by method: Simple has none, Basic collects entries in step 2, and
  // Advanced places the script in step 2 and collects in step 3. The advice to disable the page
  // closes the text when no deadline is used. A script path of one blank reads as the page's own
  // location, and " /cgi-bin/ " is shown trimmed.
  const Case kCases[] = {
      {"Simple, file", "S", false, true, false, "", false, "", simple + collectHosted},
      {"Simple, mail, no deadline", "S", true, false, false, "", false, "", simple + collectMail + disable},
      {"Basic, file", "B", false, true, false, "", false, "", head + "  2) " + collectHosted},
      {"Basic, mail, no deadline", "B", true, false, false, "", false, "", head + "  2) " + collectMail + "\n\n" + disable},
      {"Advanced, beside the page", "A", false, true, true, " ", false, "",
       head + "  2) Place the pickentry.pl ASP script file in the same location as the HTML page above." + execute +
           "  3) When you are ready to import the player picks, retrieve the playerpicks.bkw file from the web server at "
           "the same location as the HTML page above." + fromFile + keepOut},
      {"Advanced, in folders", "A", false, false, false, " /cgi-bin/ ", false, "/data/",
       head + "  2) Place the pickentry.pl Perl script file in the /cgi-bin/ folder on your web server." + execute +
           "  3) When you are ready to import the player picks, retrieve the playerpicks.bkw file from the web server in "
           "the /data/ folder." + fromFile + keepOut + "\n\n" + disable},
      {"Advanced, database", "A", false, true, false, "", true, "/data/",
       head + "  2) Place the pickentry.pl Perl script file in the same location as the HTML page above." + execute +
           "  3) When you are ready to import the player picks, use the Load Web Picks From A Database feature to import "
           "them directly into your pool."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // All rows start from the Advanced run, so Simple and Basic carry script and data settings
    // too, and the expected texts show that these are left out. The script's name stays
    // pickentry.pl in the ASP row because AspScript changes the word for the language, not the
    // file name.
    webdeploy::DeployRun run = Advanced();
    run.Method = c.method;
    run.ReceiptByMail = c.mail;
    run.DeadlineUsed = c.deadline;
    run.AspScript = c.asp;
    run.ScriptPath = c.scriptPath;
    run.DataInDatabase = c.database;
    run.DataPath = c.dataPath;
    EXPECT_EQ(webdeploy::ReminderText(run), c.text);
  }
}

// Needs neither pool nor folder, hence no fixture. The blanks around the address must go, since
// the link stands alone on its line between Windows line ends and is copied from there into a
// browser.
TEST(DeployTexts, CopyUrlLeavesTheLinkWithItsNote) {
  EXPECT_EQ(webdeploy::CopyUrlText(" https://host.example/2013.html?t=3&p=0&c=7 "),
            "To enter your picks, click on the following link or copy and paste the entire link into your browser:\r\n\r\n"
            "https://host.example/2013.html?t=3&p=0&c=7\r\n\r\n*** IMPORTANT NOTE ***\r\nIf your email program has wrapped "
            "the link to multiple lines, make absolutely sure that you enter the entire link EXACTLY as shown above or your "
            "picks may not be registered correctly.\r\n");
  EXPECT_EQ(webdeploy::CopyUrlMessage(),
            "The URL has been copied to your clipboard so you can now paste it into an email message.");
}

}  // namespace
