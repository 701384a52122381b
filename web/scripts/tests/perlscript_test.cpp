// The generated Perl pick script run by perl as a CGI program: what it stores in the entry
// file, its refusals, its decoding of the post, the deadline, and its text.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>

#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "web/scripts/pickscript.h"
#include "tests/support/pickscripts.h"

namespace {

using scripttest::CgiReply;
using scripttest::ScriptTest;
using scripttest::EntryPost;
using scripttest::Post;
using scripttest::RunCgi;

class PerlScriptTest : public scripttest::ScriptTest {};

TEST_F(PerlScriptTest, TheFirstEntryWritesTheHeaderBlockAndLaterOnesOnlyTheirLine) {
  Write(Settings(16));
  const CgiReply first = RunCgi(Script(), EntryPost(16, "Al").Body());
  ASSERT_EQ(first.Exit, 0) << first.Err.constData();
  QStringList lines = FileLines();
  ASSERT_EQ(lines.size(), 29);
  EXPECT_EQ(lines[0], "SECTION=HEADER");
  EXPECT_EQ(lines[1], "TITLE=BRACKORA PRO WEB WIZARD");
  EXPECT_EQ(lines[2], "VERSION=2013");
  EXPECT_EQ(lines[3], "POOLSIZE=16");
  EXPECT_EQ(lines[6], "QUADRANT1=East");
  EXPECT_EQ(lines[11], "PLAYERIDLAB=Name");
  EXPECT_EQ(lines[12], "PLAYERINFO1LAB=E-Mail");
  EXPECT_EQ(lines[13], "PLAYERINFO1INC=Y");
  EXPECT_EQ(lines[14], "PLAYERINFO1REQ=N");
  EXPECT_EQ(lines[27], "SECTION=DATA");
  const QString entry = lines[28];
  EXPECT_TRUE(entry.startsWith("PLAYERID=Al,PLAYERINFO1=al@example.com,PLAYERINFO2=555-1234,PLAYERINFO3=D,PLAYERINFO4=D,"
                               "PLAYERINFO5=D,G1=0,G2=8,"))
      << qPrintable(entry);
  // G m of a 16-team pool is game 48 + m; the final is G15.
  EXPECT_EQ(Value(entry, "G15", "TIEBREAKER"), QString::number(scripttest::UpperTeam(63)));
  EXPECT_FALSE(entry.contains(",G16="));
  EXPECT_FALSE(entry.contains(",C1="));
  EXPECT_TRUE(entry.contains(",TIEBREAKER=140,PLAYERCOMMENT=,SUBMITTED="));
  EXPECT_TRUE(QRegularExpression(R"(,SUBMITTED=\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{1,2}:\d{1,2},TIMESTAMP=\w{3} \w{3} [ \d]\d )")
                  .match(entry)
                  .hasMatch())
      << qPrintable(entry);

  const CgiReply second = RunCgi(Script(), EntryPost(16, "Bea").Body());
  ASSERT_EQ(second.Exit, 0) << second.Err.constData();
  lines = FileLines();
  ASSERT_EQ(lines.size(), 30);
  EXPECT_TRUE(lines[29].startsWith("PLAYERID=Bea,"));
  EXPECT_EQ(lines[28], entry);
}

TEST_F(PerlScriptTest, TheEntryLineFollowsThePoolSizeConfidenceAndAnExistingPlayer) {
  struct Case {
    const char* name;
    int size;
    bool confidence;
    bool existing;
    QString firstGame;  // G1's value
    int games;
  };
  const Case kCases[] = {
      {"64 teams", 64, false, false, "0", 63},
      {"2 teams: the final alone", 2, false, false, "64", 1},
      {"8 teams with confidence points", 8, true, false, QString::number(scripttest::UpperTeam(57)), 7},
      {"an existing player", 4, false, true, QString::number(scripttest::UpperTeam(61)), 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QFile::remove(DataFile());
    webscripts::PickScriptSettings s = Settings(c.size);
    if (c.confidence) scripttest::Set(s.Constants, "CONFIDENCE", "Y");
    Write(s);
    Post post = EntryPost(c.size, "Al");
    post.Set("PICK63", "---- No Pick ----");
    if (c.existing) post.Set("USEEXISTING", "Y").Set("PLAYERINFO4", "Y").Set("PLAYERINFO1", "");
    if (c.confidence) post.Set("CONFIDENCE3", "7");
    const CgiReply reply = RunCgi(Script(), post.Body());
    ASSERT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Out.constData();
    const QString entry = FileLines().value(28);
    EXPECT_EQ(Value(entry, "G1", c.games > 1 ? "G2" : "TIEBREAKER"), c.firstGame);
    EXPECT_EQ(Value(entry, QString("G%1").arg(c.games), "TIEBREAKER"), "64") << "no pick";
    EXPECT_FALSE(entry.contains(QString(",G%1=").arg(c.games + 1)));
    EXPECT_EQ(entry.contains(",C1=,C2=,C3=7,C4=,"), c.confidence) << qPrintable(entry);
    EXPECT_EQ(entry.contains(",C32=,PLAYERCOMMENT="), c.confidence);
    EXPECT_EQ(entry.contains("PLAYERINFO4=X,PLAYERINFO5=X,"), c.existing);
  }
}

TEST_F(PerlScriptTest, RefusalsAnswerTheirPageAndStoreNothing) {
  webscripts::PickScriptSettings s = Settings(16);
  scripttest::Set(s.Constants, "PLAYERINFO2REQ", "Y");
  s.Password = "Secret";
  Write(s);
  const auto page = [](const QString& heading, const QString& line = QString()) {
    QByteArray body = "<HTML>\r\n<H4>" + heading.toLatin1() + "</H4>\r\n";
    if (!line.isEmpty()) body += line.toLatin1() + "\r\n";
    return body + "</HTML>\r\n";
  };
  const QByteArray badType = "<HTML><H1>This is an invalid content-type</H1>\n</HTML>\n";
  const Post good = EntryPost(16, "Al").Add("PLAYERPASSWORD", "secret");
  const QString characters = "Your entry contains characters that cannot be accepted.";
  const QString correct = "Please go back to the previous page and correct your entry.";
  struct Case {
    const char* name;
    Post post;
    QByteArray type;
    QByteArray expected;
    qint64 announced = -1;
  };
  const Case kCases[] = {
      {"a wrong content type", good, "text/plain", badType},
      {"a character set after the type", good, "application/x-www-form-urlencoded; charset=windows-1252", badType},
      {"a body shorter than announced", good, "application/x-www-form-urlencoded", badType, good.Body().size() + 10},
      {"a body over 1 MiB", Post(good).Add("PLAYERCOMMENT", QString(1 << 20, 'x')), "application/x-www-form-urlencoded",
       badType},
      {"another page", Post(good).Set("VALID", "12345"), "application/x-www-form-urlencoded",
       page("You can only execute this script from a web page generated by Brackora Pro.")},
      {"another version", Post(good).Set("VERSION", "2012"), "application/x-www-form-urlencoded",
       page("The version of the pick sheet page does not match the program version.")},
      {"another pool size", Post(good).Set("POOLSIZE", "32"), "application/x-www-form-urlencoded",
       page("The pool size of the pick sheet page does not match the pool size of this script.",
            "Please contact your pool manager.")},
      {"no player id", Post(good).Set("PLAYERID", ""), "application/x-www-form-urlencoded",
       page("Name is required.", "Please go back to the previous page and enter this information.")},
      {"a required information left out", Post(good).Set("PLAYERINFO2", ""), "application/x-www-form-urlencoded",
       page("Phone is required.",
            "The pool manager has specified that this field is required.  Please go back to the previous page and enter your "
            "Phone.")},
      {"no tie breaker", Post(good).Set("TIEBREAKER", ""), "application/x-www-form-urlencoded",
       page("Tie Breaker entry is required.",
            "You did not enter your tie breaker points for the championship game.  Please go back to the previous page and "
            "enter this information.")},
      {"a line break in a name", Post(good).Set("PLAYERID", "Al\r\nPLAYERID=Eve"), "application/x-www-form-urlencoded",
       page(characters, correct)},
      {"the end of the receipt's comment", Post(good).Set("PLAYERCOMMENT", "ha --> <b>"), "application/x-www-form-urlencoded",
       page(characters, correct)},
      {"a later submission time", Post(good).Set("PLAYERCOMMENT", "x,SUBMITTED=1/1/2099 1:00:00"),
       "application/x-www-form-urlencoded", page(characters, correct)},
      {"a NUL in a pick", Post(good).Set("PICK50", QString(QChar(0))), "application/x-www-form-urlencoded",
       page(characters, correct)},
      {"a wrong pool password", Post(good).Set("PLAYERPASSWORD", "guess"), "application/x-www-form-urlencoded",
       page("The pool password that you have entered is not correct.  If you continue to have problems, please contact your "
            "pool manager.")},
  };
  // The same posts through a real web server, sent by libcurl.
  testsupport::WebServerPeer server(dir.path());
  if (!server.Started()) ADD_FAILURE() << qPrintable(server.Why());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CgiReply reply = RunCgi(Script(), c.post.Body(), c.type, {}, c.announced);
    EXPECT_EQ(reply.Exit, 1) << reply.Err.constData();
    EXPECT_TRUE(reply.Out.startsWith("Content-type: text/html; charset=windows-1252\n\n")) << reply.Out.left(200).constData();
    EXPECT_EQ(reply.Body(), c.expected);
    EXPECT_FALSE(QFile::exists(DataFile()));
    if (!server.Started() || c.announced >= 0) continue;
    const auto [status, body] = scripttest::PostHttp(server.Url("/cgi-bin/pickentry.pl"), c.type, c.post.Body());
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, c.expected);
    EXPECT_FALSE(QFile::exists(DataFile()));
  }
  // The password in other letters passes.
  const CgiReply passed = RunCgi(Script(), Post(good).Set("PLAYERPASSWORD", "SECRET").Body());
  EXPECT_EQ(passed.Exit, 0) << passed.Out.left(300).constData();
  EXPECT_TRUE(QFile::exists(DataFile()));
}

TEST_F(PerlScriptTest, AMissingDataFolderIsMadeForTheServerAloneOrThePlayerIsToldTheEntryWasNotStored) {
  struct Case {
    const char* name;
    const char* dataFile;  // as the wizard takes it: from the script's folder
    const char* folders;   // the folders the script makes, from the test folder
    bool stored;
  };
  const Case kCases[] = {
      {"the suggested folder", "../data/playerpicks.bkw", "data", true},
      {"two folders deep", "../data/pools/2013/playerpicks.bkw", "data,data/pools,data/pools/2013", true},
      {"a file where the folder would be", "../blocked/data/playerpicks.bkw", "", false},
  };
  constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  constexpr QFileDevice::Permissions kOwner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  testsupport::WriteBytes(dir.file("blocked"), "a file, not a folder");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Write(scripttest::Settings(16, c.dataFile));
    QDir(dir.file("data")).removeRecursively();
    const QString stored = QDir(dir.file("cgi-bin")).absoluteFilePath(c.dataFile);
    const CgiReply reply = RunCgi(Script(), EntryPost(16, "Al").Body());
    EXPECT_EQ(QFile::exists(stored), c.stored) << reply.Err.constData();
    if (c.stored) {
      EXPECT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Out.left(400).constData();
      EXPECT_TRUE(testsupport::ReadBytes(stored).contains("\r\nPLAYERID=Al,"));
      for (const QString& folder : QString(c.folders).split(',')) {
        SCOPED_TRACE(folder.toStdString());
        const QFileDevice::Permissions made = QFileInfo(dir.file(folder)).permissions();
        EXPECT_EQ(made & kOwner, kOwner);
        EXPECT_EQ(made & kOthers, QFileDevice::Permissions()) << "the server's user alone";
      }
      const QByteArray rules = testsupport::ReadBytes(QFileInfo(stored).absolutePath() + "/.htaccess");
      EXPECT_TRUE(rules.contains(webscripts::ApacheDenyRule("playerpicks.bkw").section('\n', 0, 0).toLatin1()))
          << rules.constData();
      continue;
    }
    // Nothing made, and the player learns that the entry is lost and whom to tell.
    EXPECT_EQ(reply.Exit, 1);
    const QByteArray page = reply.Body();
    EXPECT_TRUE(page.startsWith("<HTML>\r\n<H4>Unable to open pool data file at ../blocked/data/playerpicks.bkw</H4>\r\n"
                                "Your entry has NOT been stored.  Please tell your pool manager about this page, and enter "
                                "your picks again once it has been fixed.<p>\r\n"))
        << page.constData();
    EXPECT_TRUE(page.contains("Your data path would be: ../data/playerpicks.bkw<p>")) << page.constData();
    EXPECT_FALSE(page.contains("htdocs")) << "no example inside a web root";
    EXPECT_TRUE(reply.Err.contains("blocked")) << "the server's log says why";
  }
}

TEST_F(PerlScriptTest, ThePostIsDecodedAsTheFormEncodesIt) {
  Write(Settings(4));
  struct Case {
    const char* name;
    QByteArray raw;       // appended to the post as it stands
    QString comment;      // PLAYERCOMMENT as stored
    QString playerId = "Al";
  };
  const Case kCases[] = {
      {"a field posted twice", "&PLAYERCOMMENT=x&PLAYERCOMMENT=y", "x, y"},
      {"a first value 0 counts as empty", "&PLAYERCOMMENT=0&PLAYERCOMMENT=5", "5"},
      {"an encoded equals sign", "&PLAYERCOMMENT=a%3Db", "a=b"},
      {"plus a blank, an encoded plus a plus", "&PLAYERCOMMENT=1+%2B+1", "1 + 1"},
      {"a percent sign and a letter", "&PLAYERCOMMENT=100%25gone+%25s", "100%gone %s"},
      {"a stray percent", "&PLAYERCOMMENT=50%+off", "50% off"},
      {"a value with its own equals sign", "&PLAYERCOMMENT=a=b", "a=b"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QFile::remove(DataFile());
    const CgiReply reply = RunCgi(Script(), EntryPost(4, c.playerId).Body() + c.raw);
    ASSERT_EQ(reply.Exit, 0) << reply.Err.constData() << reply.Body().left(300).constData();
    EXPECT_EQ(Value(FileLines().value(28), "PLAYERCOMMENT", "SUBMITTED"), c.comment);
  }
}

TEST_F(PerlScriptTest, TheDeadlineSecondItselfIsRefused) {
  if (QProcess::execute("faketime", {"-f", "+0", "true"}) != 0) GTEST_SKIP() << "faketime is not installed";
  webscripts::PickScriptSettings s = Settings(4);
  s.Deadline = QDateTime(QDate(2013, 3, 21), QTime(12, 15, 0));
  Write(s);
  const QByteArray missed =
      "<HTML>\r\n<H4>The entry deadline has passed and the pool manager is no longer accepting entries.</H4>\r\n"
      "Please contact your pool manager.\r\n</HTML>\r\n";
  struct Case {
    const char* name;
    const char* clock;
    bool accepted;
  };
  const Case kCases[] = {
      {"one second earlier", "2013-03-21 12:14:59", true},
      {"the deadline's own second", "2013-03-21 12:15:00", false},
      {"a day later at an earlier hour", "2013-03-22 08:00:00", false},
      {"a month earlier at a later hour", "2013-02-28 23:59:59", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QFile::remove(DataFile());
    const CgiReply reply = RunCgi(Script(), EntryPost(4, "Al").Body(), "application/x-www-form-urlencoded",
                                  {"faketime", "-f", QString("@") + c.clock});
    EXPECT_EQ(reply.Exit, c.accepted ? 0 : 1) << reply.Err.constData();
    EXPECT_EQ(QFile::exists(DataFile()), c.accepted);
    if (!c.accepted) { EXPECT_EQ(reply.Body(), missed); }
  }
}

TEST_F(PerlScriptTest, EveryVariantCompilesAndKeepsItsLineEnds) {
  struct Case {
    const char* name;
    std::function<void(webscripts::PickScriptSettings&)> shape;
  };
  const Case kCases[] = {
      {"file", [](auto&) {}},
      {"database", [](auto& s) { s.Database = true; s.DataSource = "dbname=x.db"; s.DbiDriver = "SQLite"; }},
      {"deadline", [](auto& s) { s.Deadline = QDateTime(QDate(2013, 3, 21), QTime(12, 0)); }},
      {"send mail", [](auto& s) { s.SendMailScript = "bksendmail.pl"; }},
      {"custom include", [](auto& s) { s.CustomInclude = "my $extra = 1;"; }},
      {"password", [](auto& s) { s.Password = "it's"; }},
      {"unix", [](auto& s) { s.UnixLineEnds = true; }},
      {"quotes and backslashes in every value", [](auto& s) {
         for (auto& [name, value] : s.Constants) value += "'\\\"$x@y%s";
         s.DataFile += "'\\";
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    webscripts::PickScriptSettings s = Settings(64);
    c.shape(s);
    Write(s);
    testsupport::WriteBytes(dir.file("cgi-bin/bksendmail.pl"), "1;\n");
    EXPECT_EQ(scripttest::PerlCheck(Script()), QString());
    const QByteArray bytes = testsupport::ReadBytes(Script());
    EXPECT_TRUE(bytes.startsWith(s.UnixLineEnds ? "#!/usr/bin/perl\n\n" : "#!/usr/bin/perl\r\n\r\n"));
    if (s.UnixLineEnds) {
      EXPECT_FALSE(bytes.contains('\r'));
    } else {
      EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    }
  }
}

TEST_F(PerlScriptTest, SectionsOpenWithTheirBannersInOrder) {
  webscripts::PickScriptSettings s = Settings(8);
  s.Deadline = QDateTime(QDate(2013, 3, 21), QTime(12, 0));
  const QStringList lines = webscripts::PerlPickScriptLines(s);
  QStringList titles;
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != QString(54, '#')) continue;
    for (++i; i < lines.size() && lines[i] != QString(54, '#'); ++i) titles << lines[i];
  }
  EXPECT_EQ(titles, QStringList({"# First parse the variables coming in and make sure", "# it is valid content type",
                                 "# Make sure that the calling html page was built by BK",
                                 "# Make sure that the calling html page was built by the correct version",
                                 "# Make sure that the calling html page was built using the same pool size",
                                 "# Get Current Date", "# Validate Entry Deadline", "# Establish teampicked() array",
                                 "# Establish teams() array", "# Establish confidence() array",
                                 "# Start the validation of the entries", "# File Processing",
                                 "# If the file does not exist then put the header data in it",
                                 "# Append to the file the entry information", "# Return HTML page back to player"}));
  s.Database = true;
  s.Deadline.reset();
  const QStringList db = webscripts::PerlPickScriptLines(s);
  EXPECT_TRUE(db.contains("# Save Picks To Database"));
  EXPECT_TRUE(db.contains("# Save the Webdeploy Header"));
  EXPECT_FALSE(db.contains("# File Processing"));
  EXPECT_FALSE(db.contains("# Validate Entry Deadline"));
}

}  // namespace

namespace {

TEST_F(PerlScriptTest, AScriptThatCannotBeWrittenIsReported) {
  testsupport::WriteBytes(dir.file("blocked"), "a file, not a folder");
  const webscripts::PickScriptSettings s = Settings(4);
  EXPECT_FALSE(webscripts::WritePerlPickScript(dir.file("blocked/pickentry.pl"), s).ok());
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith("Error trying to create the Perl web script.\n\nError: "))
      << qPrintable(testsupport::answerer().Prompts()[0]);
  EXPECT_FALSE(webscripts::WriteAspPickScript(dir.file("blocked/pickentry.asp"), s).ok());
  EXPECT_EQ(testsupport::answerer().Prompts().size(), 1) << "the ASP writer's caller reports";
}

}  // namespace

namespace {

TEST_F(PerlScriptTest, PostsArrivingTogetherWriteOneHeaderAndWholeLines) {
  Write(Settings(64));
  // Eight first submissions at once, each with a long comment so that an unlocked append
  // would have room to interleave.
  std::vector<std::unique_ptr<QProcess>> posts;
  for (int n = 1; n <= 8; ++n) {
    const QByteArray body = EntryPost(64, QString("Player %1").arg(n)).Set("PLAYERCOMMENT", QString(20000, QChar('a' + n))).Body();
    auto perl = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CONTENT_TYPE", "application/x-www-form-urlencoded");
    env.insert("CONTENT_LENGTH", QString::number(body.size()));
    perl->setProcessEnvironment(env);
    perl->setStandardOutputFile(QProcess::nullDevice());
    perl->start("perl", {Script()});
    ASSERT_TRUE(perl->waitForStarted());
    perl->write(body);
    perl->closeWriteChannel();
    posts.push_back(std::move(perl));
  }
  for (auto& perl : posts) {
    ASSERT_TRUE(perl->waitForFinished(30000));
    EXPECT_EQ(perl->exitCode(), 0);
  }
  const QStringList lines = FileLines();
  ASSERT_EQ(lines.size(), 28 + 8);
  EXPECT_EQ(lines.count("SECTION=HEADER"), 1);
  QSet<QString> players;
  for (int i = 28; i < lines.size(); ++i) {
    const QString id = Value(lines[i], "PLAYERID", "PLAYERINFO1");
    players << id;
    const int n = id.mid(7).toInt();
    EXPECT_TRUE(lines[i].contains(",PLAYERCOMMENT=" + QString(20000, QChar('a' + n)) + ",SUBMITTED=")) << "a whole line";
  }
  EXPECT_EQ(players.size(), 8);
}

}  // namespace
