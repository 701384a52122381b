// The generated ASP pick script, which cannot run here, checked by its text: golden files
// of the four kinds (file, database with pairings from the database, contest server, the
// hosted variant) and static checks over every variant.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "tests/support/pickscripts.h"

namespace {

// Generates the ASP pick script for a table of named settings and checks the resulting text in
// several ways. Each row holds a function that alters a common base, and Lines applies it and
// returns the script's lines. The tests then compare bytes with golden files, count matching
// openings and closings over every row, or look for exact passages in single rows. Rows are found
// again by their whole name, so renaming one means changing the tests that ask for it.
struct Variant {
  const char* name;
  const char* golden;  // "" without a golden file
  std::function<void(webscripts::PickScriptSettings&)> shape;
};

// The page name and pool id are fixed here because they can show up in the script: the redirect
// test expects "tournamententry.html?post=y".
webscripts::PickScriptSettings Base(int size = 64) {
  webscripts::PickScriptSettings s = scripttest::Settings(size, "c:\\inetpub\\data\\playerpicks.bkw");
  s.EntryPageName = "tournamententry.html";
  s.PoolId = 42;
  return s;
}

// The table is built once, on the first call, and handed out by reference. Names must stay
// distinct as whole texts, since lookups compare all of the name: "database" and "database,
// pairings from the database" are separate rows with different settings.
const std::vector<Variant>& Variants() {
  static const std::vector<Variant> kVariants = {
      {"file", "asp_file64.asp", [](auto&) {}},
      {"database, pairings from the database", "asp_database.asp",
       [](auto& s) {
         s.Database = true;
         s.DataSource = "DSN=pools;UID=web";
         s.TeamsFromDatabase = true;
       }},
      {"contest server", "asp_contest.asp",
       [](auto& s) {
         s.Database = true;
         s.ContestServer = true;
         s.MetaHtml = "<meta name=\"robots\" content=\"noindex\">";
       }},
      {"hosted", "asp_hosted.asp", [](auto& s) { s.HostedVariant = true; }},
      {"database", "", [](auto& s) { s.Database = true; s.DataSource = "DSN=pools"; }},
      {"deadline, mail, include, password", "",
       [](auto& s) {
         // The script gets this as plain numbers without leading zeros, month 3 and second 0,
         // which the last test looks for.
         s.Deadline = QDateTime(QDate(2013, 3, 21), QTime(12, 15, 0));
         s.SendMailScript = "bksendmail.asp";
         s.CustomInclude = "<!-- #include file=\"mine.asp\" -->";
         s.Password = "It\"s";
       }},
      {"a 2-team head-to-head pool", "", [](auto& s) { s = Base(2); scripttest::Set(s.Constants, "HEADTOHEAD", "H"); }},
  };
  return kVariants;
}

// The base is made anew on each call, so a row's function may change anything without touching the
// next row. The 2-team row even replaces the whole object with Base(2).
QStringList Lines(const Variant& v) {
  webscripts::PickScriptSettings s = Base();
  v.shape(s);
  return webscripts::AspPickScriptLines(s);
}

TEST(AspScriptTest, TheFourKindsMatchTheirGoldenFiles) {
  for (const Variant& v : Variants()) {
    if (!*v.golden) continue;
    SCOPED_TRACE(v.name);
    const QString path = testsupport::SourceDir() + "/web/scripts/tests/golden/" + QLatin1String(v.golden);
    // The comparison is made on converted bytes with CR LF after every line, the last one
    // included, so a change of encoding or line ends fails as surely as a change of wording.
    const QByteArray text = core::ToAnsi(Lines(v).join("\r\n") + "\r\n");
    // With the variable set, the file is rewritten before it is read back, so such a run records
    // the present output instead of testing it.
    if (qEnvironmentVariableIsSet("BRACKORA_UPDATE_GOLDEN")) testsupport::WriteBytes(path, text);
    EXPECT_EQ(text, testsupport::ReadBytes(path)) << "BRACKORA_UPDATE_GOLDEN=1 rewrites " << qPrintable(path);
  }
}

TEST(AspScriptTest, EveryVariantIsWellFormedAndReadsOnlyThePagesFields) {
  // The entry page's fields (the pool's values, the player's own, and what the database,
  // hosted and deadline pages add).
  QSet<QString> pageFields;
  for (const auto& [name, value] : scripttest::PageValues(64)) pageFields << name;
  for (const char* f : {"PLAYERID", "PLAYERINFO1", "PLAYERINFO2", "PLAYERINFO3", "PLAYERINFO4", "PLAYERINFO5", "USEEXISTING",
                        "TIEBREAKER", "PLAYERCOMMENT", "PLAYERPASSWORD", "PICKUPDATE", "WEBMETHOD", "DEADYEAR", "DEADMON",
                        "DEADDAY", "DEADHOUR", "DEADMIN", "DEADSEC", "FLEXSTYLE", "FLEXRIGHTSTYLE", "FLEXTOPSTYLE",
                        "FILLERSTYLE", "FILLERPADDINGSTYLE", "HEADERSTYLE", "ASOFTITLESTYLE", "PLAYERHEADINGSTYLE",
                        "PLAYERDATASTYLE", "PLAYERDATAINPUTSTYLE", "TIEBREAKSTYLE", "SCORINGSTYLE", "COMMENTSSTYLE"}) {
    pageFields << f;
  }
  // Only an If whose line ends in Then opens a block in VBScript. A line such as "If folder = ""
  // Then Exit Sub" is complete in itself and must stay out of the count, as it has no End If.
  static const QRegularExpression blockIf(R"(^\s*If .* Then$)");
  static const QRegularExpression endIf(R"(^\s*End If$)");
  // The raw string needs its own delimiter because the pattern itself holds a parenthesis followed
  // by a quote, which would end a plain one. The second group catches an " & " after the name, the
  // sign that the name is only the first part of a field's name.
  static const QRegularExpression form(R"re(Request\.Form\("([A-Za-z0-9]+)"( & )?)re");
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    const QStringList lines = Lines(v);
    int ifs = 0, ends = 0, functions = 0, endFunctions = 0, subs = 0, endSubs = 0;
    for (const QString& line : lines) {
      if (blockIf.match(line).hasMatch()) ++ifs;
      if (endIf.match(line).hasMatch()) ++ends;
      if (line.startsWith("Function ")) ++functions;
      if (line == "End Function") ++endFunctions;
      if (line.startsWith("Sub ")) ++subs;
      if (line == "End Sub") ++endSubs;
      for (auto m = form.globalMatch(line); m.hasNext();) {
        const auto f = m.next();
        // "PICK" & i and "CONFIDENCE" & i name the numbered fields.
        if (f.captured(2).isEmpty()) { EXPECT_TRUE(pageFields.contains(f.captured(1))) << qPrintable(f.captured(1)); }
      }
      // The search minds case, so VBScript's own "Select Case" is not taken for a query.
      const bool sql = line.contains("INSERT INTO") || line.contains("SELECT ") || line.contains("UPDATE WEBDEPLOY");
      if (sql) {
        EXPECT_FALSE(line.contains("Request.Form")) << qPrintable(line);
        // Exactly two quotes means the statement is a single literal with nothing joined into it;
        // values have to go in through "?" placeholders.
        EXPECT_EQ(line.count('"'), 2) << "one constant text: " << qPrintable(line);
      }
    }
    // The contest server's includes open four blocks the script closes.
    EXPECT_EQ(ends - ifs, QLatin1String(v.name) == QLatin1String("contest server") ? 4 : 0);
    // These counts rely on the script starting such lines at the first column: an indented "End
    // Sub" would not be counted.
    EXPECT_EQ(functions, endFunctions);
    EXPECT_EQ(subs, endSubs);
    // Script blocks open and close in turn.
    const QString text = lines.join("\n");
    int depth = 0;
    // Each pair of neighbouring characters is looked at. Checking the depth at every step catches
    // a nested opening (2) or a stray closing (-1), which a final count of 0 could hide when the
    // two cancel out.
    for (qsizetype at = 0; at < text.size() - 1; ++at) {
      if (text.mid(at, 2) == "<%") ++depth;
      if (text.mid(at, 2) == "%>") --depth;
      ASSERT_TRUE(depth == 0 || depth == 1) << "at " << at;
    }
    EXPECT_EQ(depth, 0);
    // The std::string makes this compare the text; two plain char pointers would be compared by
    // address. The count takes whole list entries, so the include has to be a line by itself.
    EXPECT_EQ(lines.count("%><!-- #include file=\"bksendmail.asp\" --><%"), v.name == std::string("deadline, mail, include, password") ? 1 : 0);
  }
}

TEST(AspScriptTest, TheFileKindMakesAMissingDataFolderAndTellsThePlayerWhenItCannotStore) {
  QString file, db;
  for (const Variant& v : Variants()) {
    if (QLatin1String(v.name) == QLatin1String("file")) file = Lines(v).join("\n");
    if (QLatin1String(v.name) == QLatin1String("database")) db = Lines(v).join("\n");
  }
  // Every missing folder down to the data file's, before the file is opened.
  const qsizetype made = file.indexOf("  BkMakeFolder fs, fs.GetParentFolderName(POOLFILE)\n  Err.Clear\n");
  // A failed search gives -1, which would pass as "before" in the next check, so the test stops
  // here instead.
  ASSERT_GE(made, 0) << qPrintable(file);
  EXPECT_LT(made, file.indexOf("  If fs.FileExists(POOLFILE) Then"));
  // With errors resumed, a folder that cannot be made does not halt the script, and the Err.Clear
  // after the call drops that error before the file is tried.
  EXPECT_GT(made, file.indexOf("  On Error Resume Next"));
  // The routine calls itself for the parent before making the folder. With only "c:\" present,
  // "c:\inetpub\data" leads up to "c:\inetpub", then to "c:\", which exists; then "inetpub" is
  // made, and "data" last. An empty parent name ends the climb.
  EXPECT_TRUE(file.contains("Sub BkMakeFolder(fs, folder)\n"
                            "  If folder = \"\" Then Exit Sub\n"
                            "  If fs.FolderExists(folder) Then Exit Sub\n"
                            "  BkMakeFolder fs, fs.GetParentFolderName(folder)\n"
                            "  fs.CreateFolder folder\n"
                            "End Sub"))
      << qPrintable(file);
  EXPECT_FALSE(db.contains("BkMakeFolder"));
  // The page a player meets when the file cannot be had says first that the entry is lost.
  EXPECT_TRUE(file.contains("\" & \"</H4>\" & vbCrLf\n"
                            "    Response.Write \"Your entry has NOT been stored.  Please tell your pool manager about this "
                            "page, and enter your picks again once it has been fixed.<p>\" & vbCrLf\n"
                            "    Response.Write \"Error Number: \""))
      << qPrintable(file);
}

TEST(AspScriptTest, TheKindsWriteWhatTheyStoreAndAnswer) {
  const auto text = [](const char* name) {
    for (const Variant& v : Variants()) {
      if (QLatin1String(v.name) == QLatin1String(name)) return Lines(v).join("\n");
    }
    // An unknown name gives an empty text. The checks for a passage then fail, but those for an
    // absent one would pass, so each kind needs at least one passage it must contain.
    return QString();
  };
  const QString file = text("file");
  // The "@" directive has to come ahead of the page's other script, hence the check on the very
  // start of the text.
  EXPECT_TRUE(file.startsWith("<%@ LANGUAGE = \"VBScript\" CODEPAGE = 1252 %>\n<%\nResponse.CodePage = 1252\nResponse.Charset = \"windows-1252\"\n"));
  EXPECT_TRUE(file.contains("ret = ProcessPick()"));
  EXPECT_TRUE(file.contains("  POOLFILE = \"c:\\inetpub\\data\\playerpicks.bkw\""));
  EXPECT_TRUE(file.contains("    ts.WriteLine (headerArea)"));
  EXPECT_TRUE(file.contains("  ts.WriteLine (sPickData)"));
  EXPECT_TRUE(file.contains("BkRefuse \"You can only execute this script from a web page generated by Brackora Pro\", \"\""));
  EXPECT_TRUE(file.contains(" <body>"));
  EXPECT_TRUE(file.contains("strFooter = strFooter & \"</html>\" & vbCrLf"));
  EXPECT_FALSE(file.contains("Content-type"));
  // The player's values as typed (a letter sent as a reference stays one), and the line on
  // how a name with letters beyond the code page will be stored.
  EXPECT_TRUE(file.contains("BkTyped(qs(\"PLAYERID\"))"));
  EXPECT_FALSE(file.contains("BkSafe(qs(\"PLAYERID\"))"));
  EXPECT_TRUE(file.contains("If BkBeyond(qs(\"PLAYERID\")) Then\n"));
  EXPECT_TRUE(file.contains("strPage = strPage & \"<p class=\"\"instructions\"\">The pool stores names in Western "
                            "European letters: this name will be stored with its other letters written in Latin letters "
                            "(&quot;?&quot; for a sign that has none).</p>\" & vbCrLf\n"));
  EXPECT_TRUE(file.contains("\nFunction BkTyped(text)\n"));
  EXPECT_TRUE(file.contains("\nFunction BkBeyond(text)\n"));

  const QString db = text("database, pairings from the database");
  EXPECT_TRUE(db.contains("If Request.Form(\"PICKUPDATE\") = \"N\" Then"));
  // The placeholders are filled by position: three for the values set, then two for the pool and
  // player that pick the row.
  EXPECT_TRUE(db.contains("UPDATE WEBDEPLOYDATA SET PICKDATA = ?, ENTRYDATE = ?, PROCESSED = ? WHERE POOLID = ? AND PLAYERID = ?"));
  EXPECT_TRUE(db.contains("Response.Redirect \"tournamententry.html?post=y\""));
  EXPECT_TRUE(db.indexOf("INSERT INTO WEBDEPLOYDATA") < db.indexOf("SELECT POOLID FROM WEBDEPLOYHEADER"))
      << "the entry row before the header rows";
  EXPECT_FALSE(db.contains("POOLFILE = \""));

  const QString contest = text("contest server");
  EXPECT_TRUE(contest.startsWith("<!--#include VIRTUAL=\"/SysIncludes/pagetop.asp\" -->\n<!--#include file=\"key.asp\" -->\n"
                                 "<!--#include VIRTUAL=\"/ContestIncludes/contestserver_common.asp\" -->\n"
                                 "<%SecurePage(\"pickentry.asp\")%>\n"));
  // The directive is markup, so the script block is closed before it and opened again after it.
  EXPECT_TRUE(contest.contains("%><!-- #include file=\"style.asp\" --><%"));
  EXPECT_TRUE(contest.contains("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_submitpicks.asp\" -->"));
  EXPECT_FALSE(contest.contains("qs(\"PLAYERID\") = \"\" Then")) << "no player-id check";
  EXPECT_FALSE(contest.contains("INSERT INTO"));

  const QString hosted = text("hosted");
  EXPECT_TRUE(hosted.contains("%><!-- #include file=\"pickentry2013_common.asp\" --><%"));
  EXPECT_TRUE(hosted.contains("%><!-- #include file=\"pickentry2013_picks.asp\" --><%"));
  EXPECT_TRUE(hosted.contains("%><!-- #include file=\"pickentry2013_mail.asp\" --><%"));
  EXPECT_TRUE(hosted.contains("If Trim(Request.Form(\"DEADYEAR\")) <> \"\" Then"));
  EXPECT_TRUE(hosted.contains("Replace(Request.Form(\"TITLESTYLE\"), \"<\", \"\")"));
  // VBScript dates count in days, so 1 / 24 moves the clock on by one hour.
  EXPECT_TRUE(hosted.contains("RightNow = Now + (1 / 24)"));

  const QString extra = text("deadline, mail, include, password");
  EXPECT_TRUE(extra.contains("DeadYear = 2013 : DeadMon = 3 : DeadDay = 21"));
  EXPECT_TRUE(extra.contains("DeadHour = 12 : DeadMin = 15 : DeadSec = 0"));
  EXPECT_TRUE(extra.contains("\n%><!-- #include file=\"mine.asp\" --><%\n"));
  // Both sides are in lower case, so the password is matched without regard to case. The quote in
  // It"s is doubled because that is how a VBScript literal holds one.
  EXPECT_TRUE(extra.contains("If LCase(qs(\"PLAYERPASSWORD\")) <> \"it\"\"s\" Then"));
}

}  // namespace
