// The Deploy via Web wizard's Path Locations page asks for the script path where the FTP
// Manager uploads the page and the script into different folders: a blank path would have
// the page post beside itself, where no script is. The Web Script page says so beforehand.
#include <QApplication>

#include "web/forms/tests/deploywebfixture.h"

namespace deployweb_test {

// Two table-driven tests put the same kind of FTP settings before two pages of the wizard: the Web
// Script page at step 5, which gives advance notice, and Path Locations at step 7, which refuses a
// blank path. Both store the settings first, open a fresh wizard, choose Advanced and page forward
// to the step in question. The folders count as apart when an FTP server is set, the upload is
// left to the FTP Manager and the two folders differ once their spelling is evened out.
TEST_F(DeployWebTest, ThePathPageAsksForTheScriptPathWhereThePageAndScriptGoApart) {
  const QString asked = QStringLiteral(
      "The script path is required.  The FTP Manager uploads the entry page to /site and the script to /cgi, so the "
      "page can only reach the script by its web path (eg. /cgi-bin).");
  const struct {
    const char* name;
    const char* host;
    // With "N" the files are placed by hand, so the FTP folders say nothing about where they end
    // up and a blank path is let through.
    const char* deployUploaded;
    const char* pageFolder;
    // An empty folder stands for the FTP login folder, and the message names it so.
    const char* scriptFolder;
    // The first case holds a single blank rather than nothing, and it must be refused just like an
    // empty path.
    const char* scriptPath;
    QString says;  // "" the page is left
  } kCases[] = {
      {"apart, no script path", "ftp.pool.example", "Y", "/site", "/cgi", " ", asked},
      {"apart, with the script path", "ftp.pool.example", "Y", "/site", "/cgi", "/cgi-bin/", ""},
      {"the one folder however it is written", "ftp.pool.example", "Y", " /site/", "\\site", "", ""},
      {"the script in the login folder", "ftp.pool.example", "Y", "/site", "", "",
       QStringLiteral("The script path is required.  The FTP Manager uploads the entry page to /site and the script to "
                      "the FTP login folder, so the page can only reach the script by its web path (eg. /cgi-bin).")},
      {"placed by hand", "ftp.pool.example", "N", "/site", "/cgi", "", ""},
      {"no FTP server", "", "Y", "/site", "/cgi", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Stored before the wizard opens, so that it works from this case's folders. " /site/" and
    // "\site" must compare as one folder despite the blank, the slashes and their direction.
    SetFtpFolders(c.host, c.deployUploaded, c.pageFolder, c.scriptFolder);
    auto w = Open();
    Choose(*w, "RB_WebAdvanced");
    Type(*w, "TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
    Type(*w, "TXT_ScriptFile", QStringLiteral("pickentry.pl"));
    Type(*w, "TXT_DataFile", QStringLiteral("playerpicks.bkw"));
    Type(*w, "TXT_EntryTitle", QStringLiteral("PICKS"));
    while (w->CurrentStep() < 7) Next(*w);
    ASSERT_EQ(w->CurrentStep(), 7);
    Type(*w, "TXT_ScriptPath", QString::fromLatin1(c.scriptPath));
    // Prompts from the earlier pages are dropped, so those checked below come from leaving step 7.
    answerer().Clear();
    // A widget reports focus only while its window is the active one, so the focus check at the
    // end depends on this.
    QApplication::setActiveWindow(w.get());
    Next(*w);
    if (c.says.isEmpty()) {
      EXPECT_TRUE(answerer().Prompts().isEmpty()) << qPrintable(answerer().Prompts().join(" | "));
      EXPECT_EQ(w->CurrentStep(), 8);
      continue;
    }
    EXPECT_EQ(answerer().Prompts(), QStringList{c.says});
    // A refusal keeps the page and puts the cursor in the box that needs filling.
    EXPECT_EQ(w->CurrentStep(), 7);
    EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("TXT_ScriptPath"))->hasFocus());
  }
}

// The Web Script page tells, where the page and the script go apart, that the script's web
// path will be needed, rather than inviting a blank that Path Locations then refuses.
TEST_F(DeployWebTest, TheWebScriptPageSaysTheScriptPathIsNeededWhereThePageAndScriptGoApart) {
  // The two blanks at the end part the question from the hint, as the label is compared with both
  // joined together.
  const QString question = QStringLiteral("What is the path to where the entry page will be located?  ");
  const QString blankWillDo = QStringLiteral("(Leave blank if the script is in the same folder as the entry page)");
  const struct {
    const char* name;
    const char* host;
    const char* deployUploaded;
    const char* pageFolder;
    const char* scriptFolder;
    // The hint expected after the question. Where the folders are one, both are empty, the files
    // are placed by hand or no server is set, it is the usual leave-blank hint.
    QString says;
  } kCases[] = {
      {"apart", "ftp.pool.example", "Y", "/site", "/cgi",
       QStringLiteral("(The FTP Manager uploads the entry page to /site and the script to /cgi: the script needs this "
                      "path, and the entry page needs the script's web path on the Path Locations page)")},
      {"the script in the login folder", "ftp.pool.example", "Y", "/site", "",
       QStringLiteral("(The FTP Manager uploads the entry page to /site and the script to the FTP login folder: the "
                      "script needs this path, and the entry page needs the script's web path on the Path Locations "
                      "page)")},
      {"the one folder however it is written", "ftp.pool.example", "Y", " /site/", "\\site", blankWillDo},
      {"neither folder set", "ftp.pool.example", "Y", "", "", blankWillDo},
      {"placed by hand", "ftp.pool.example", "N", "/site", "/cgi", blankWillDo},
      {"no FTP server", "", "Y", "/site", "/cgi", blankWillDo},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetFtpFolders(c.host, c.deployUploaded, c.pageFolder, c.scriptFolder);
    auto w = Open();
    Choose(*w, "RB_WebAdvanced");
    Type(*w, "TXT_EntryTitle", QStringLiteral("PICKS"));
    while (w->CurrentStep() < 5) Next(*w);
    // The label is read on its own page, because it must be visible as well as hold the right
    // text.
    ASSERT_EQ(w->CurrentStep(), 5);
    auto* label = ControlAs<QLabel>(w.get(), QStringLiteral("LAB_WebImagePath"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), question + c.says);
  }
}

}  // namespace deployweb_test
