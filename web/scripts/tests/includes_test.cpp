// The pick scripts' include lines, the send-mail script's name and the Perl database
// driver.
#include <gtest/gtest.h>

#include <QDir>

#include "core/paths.h"
#include "core/state.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"
#include "web/scripts/pickscript.h"

namespace {

// Checks the lines that pull the send-mail script and the manager's own include into a pick
// script, and the choice of the Perl database driver. The mail script's name is worked out first
// and then handed to the function that builds the lines, with a blank line on either side of each
// include.
TEST(ScriptIncludesTest, TheSendMailScriptIsNamedAfterThePickScript) {
  struct Case {
    const char* name;
    QString mailFile, scriptFile;
    bool asp;
    QString custom;
    QStringList lines;
  };
  // A blank mail name counts as none, and the name is then bksendmail plus the script's extension.
  // Without a dot the whole script name takes the extension's place, giving bksendmailpickentry.
  const Case kCases[] = {
      {"Perl, the default name", "  ", "pickentry.pl", false, "", {"", "require \"bksendmail.pl\";", ""}},
      {"the manager's name whatever the script", " mymail.asp ", "pickentry.pl", true, "",
       {"", "%><!-- #include file=\"mymail.asp\" --><%", ""}},
      {"a script name without a dot", "", "pickentry", false, "", {"", "require \"bksendmailpickentry\";", ""}},
      {"a custom include after the mail", "", "pick.asp", true, "  <!-- #include file=\"x.asp\" -->  ",
       {"", "%><!-- #include file=\"bksendmail.asp\" --><%", "", "", "%><!-- #include file=\"x.asp\" --><%", ""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(webscripts::InsertSendMailInclude(c.asp, webscripts::SendMailScriptName(c.mailFile, c.scriptFile), c.custom),
              c.lines);
  }
  EXPECT_EQ(webscripts::InsertSendMailInclude(false, "", "   "), QStringList()) << "nothing chosen, no lines";
  EXPECT_EQ(webscripts::InsertSendMailInclude(false, "", "do 'mine.pl';"), QStringList({"", "do 'mine.pl';", ""}));
  // Not const, because FileExtensionOf trims the string it is given as well as returning the
  // extension.
  QString name = "  pickentry.asp ";
  EXPECT_EQ(webscripts::FileExtensionOf(name), ".asp");
  EXPECT_EQ(name, "pickentry.asp") << "left trimmed";
}

TEST(ScriptIncludesTest, ThePerlDriverIsTheWholeFileOrOdbc) {
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.file("program"));
  const QString file = core::AppFilePath(core::FILE_PERL_DBI);
  // Must be asked before the file is written below, since ODBC is the answer for a missing file.
  EXPECT_EQ(webscripts::PerlDbiDriver(), "ODBC");
  QDir().mkpath(QFileInfo(file).absolutePath());
  testsupport::WriteBytes(file, "mysql \r\n");
  EXPECT_EQ(webscripts::PerlDbiDriver(), "mysql \r\n") << "taken as it stands";
}

}  // namespace
