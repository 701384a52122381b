/*
 * Checks how the program hands files and addresses to other programs and what it says when that
 * fails. The plain tests compare texts, file names and site addresses without starting anything.
 * The fixture tests replace the desktop with a recorder and the user's own browser with a small
 * script, so that what would have been opened can be read back as a list or from a file. Failures
 * come out as boxes or warnings kept by the answerer, or as a flag in a scheduled run. The tests
 * run shell scripts through /bin/sh.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QUrl>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

const QString kLf = QStringLiteral("\n");
// Ends the messages for the kinds HTML and HELP, and those of OpenInBrowser when an address is
// refused.
const QString kHtmlNote =
    QStringLiteral("\n\nNOTE: You may select a custom application to be used for HTML files from the Preferences/Tools tab.");
// Ends the messages for the kind EXPORT. The kind TEXT does not get it, in spite of the wording.
const QString kTextNote =
    QStringLiteral("\n\nNOTE: You may select a custom application to be used for text files from the Preferences/Tools tab.");

// Stands in for the desktop's programs: records every address handed to it.
class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Found by its name through the meta-object system when an address is opened, so it has to stay
  // a slot and keep the name given to setUrlHandler.
  void Open(const QUrl& url) { opened << url; }
};

// Gives each test a temporary folder and a recording desktop, with helpers to make files and a
// browser script in that folder.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
      // A handler takes the place of the real desktop for its scheme. An address with a scheme
      // missing from this list would go out to the computer's own programs.
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "Open");
    }
  }
  // The recorder is a member and dies with the fixture, so its handlers must go before that. One
  // test calls this early to get a desktop without programs, so it has to bear running twice.
  void TearDown() override {
    for (const char* scheme : {"file", "http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  // Makes a file in the temporary folder and gives back its full path; the default content will do
  // where just the existence of a page matters.
  QString MakeFile(const QString& name, const QByteArray& bytes = "<html></html>") {
    const QString path = dir.file(name);
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  // A program that writes its argument count and arguments, one a line, to argv.txt.
  QString RecordingBrowser() {
    // The script writes to argv.tmp and then renames it. A test waiting for argv.txt thus finds it
    // complete as soon as it exists, and not half written.
    const QString path = MakeFile(QStringLiteral("browser.sh"),
                                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/argv.tmp\"\n"
                                  "mv \"$(dirname \"$0\")/argv.tmp\" \"$(dirname \"$0\")/argv.txt\"\n");
    // A freshly written file is not executable, so the owner's right to run it is added to the
    // rights it has.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
  }
  // The browser is started without waiting, so this polls up to five seconds for the file. The
  // first entry is the number of arguments, followed by the arguments; if the file does not
  // appear, the text returned in their place makes the comparison fail with a readable reason.
  QStringList BrowserArguments() {
    const QString out = dir.file(QStringLiteral("argv.txt"));
    if (!testsupport::WaitFor([&] { return QFile::exists(out); }, 5000)) return {QStringLiteral("(browser never ran)")};
    return QString::fromUtf8(testsupport::ReadBytes(out)).split(kLf, Qt::SkipEmptyParts);
  }
  testsupport::TempDir dir;
  DesktopRecorder desktop;
};

TEST(ShellErrorText, ResultNumbersAndKinds) {
  const QString path = QStringLiteral("  /pools/report.htm ");
  const QString trimmed = QStringLiteral("/pools/report.htm");
  // The path goes in with blanks around it and is expected trimmed wherever a message shows it.
  // Number 31, no associated program, is worded by kind: PDF points to a reader, HTML and HELP
  // speak of a browser, and EXPORT gets the general text. The note follows the kind and not the
  // number, so even an unknown error ends with it for HTML. Both 24, written as 33 - 9, and 1 have
  // no text of their own.
  const struct {
    const char* name;
    int result;
    QString kind;
    QString want;
  } kCases[] = {
      {"0", 0, QStringLiteral("TEXT"),
       QStringLiteral("The file could not be run due to insufficient system memory or a corrupt program file.")},
      {"2 export gets the text-files note", 2, QStringLiteral("EXPORT"), trimmed + kLf + kLf + "File Not Found." + kTextNote},
      {"2 text has no note", 2, QStringLiteral("TEXT"), trimmed + kLf + kLf + "File Not Found."},
      {"3", 3, QStringLiteral("EXPLORE"), QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + trimmed},
      {"5", 5, QStringLiteral("PDF"), QStringLiteral("Sharing or protection error.")},
      {"15 keeps its spelling", 15, QStringLiteral("TEXT"),
       QStringLiteral("Windows prgram does not support protected memory mode.")},
      {"27", 27, QStringLiteral("TEXT"),
       QStringLiteral("Incomplete or invalid file association found for:") + kLf + kLf + trimmed},
      {"30", 30, QStringLiteral("TEXT"), QStringLiteral("DDE busy.")},
      {"31 pdf, no note", 31, QStringLiteral("PDF"),
       QStringLiteral("No application association was found for this PDF file:") + kLf + kLf + trimmed + kLf + kLf +
           QStringLiteral("You must first download and install a PDF reader (") + core::kPdfReaderWebSite +
           QStringLiteral(") in order to view this type of file.")},
      {"31 html with its note", 31, QStringLiteral("HTML"),
       QStringLiteral("No application association was found for this HTML file:") + kLf + kLf + trimmed + kLf + kLf +
           QStringLiteral("It appears that you do not have a web browser installed on your computer which is necessary "
                          "in order to display the report.") + kHtmlNote},
      {"31 a help page speaks of the help", 31, QStringLiteral("HELP"),
       QStringLiteral("No application association was found for this HTML file:") + kLf + kLf + trimmed + kLf + kLf +
           QStringLiteral("No browser was found to display the help.") + kHtmlNote},
      {"31 other kinds", 31, QStringLiteral("EXPORT"),
       QStringLiteral("No application association was found for this file:") + kLf + kLf + trimmed + kLf + kLf +
           QStringLiteral("An application must be associated with this file type before it can be displayed.") +
           kTextNote},
      {"32", 32, QStringLiteral("TEXT"), QStringLiteral("DLL not found.")},
      {"unknown number", 33 - 9, QStringLiteral("TEXT"), QStringLiteral("Unknown error.")},
      {"unknown with html note", 1, QStringLiteral("HTML"), QStringLiteral("Unknown error.") + kHtmlNote},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::ShellErrorText(c.result, path, c.kind), c.want);
  }
}

TEST(FileNames, IsValidFileNameRefusesItsNineCharacters) {
  // Each of the nine characters is tried in the middle of a name that is otherwise accepted, so a
  // refusal can be due to that character alone.
  for (const QChar c : QStringLiteral("/\\:*?\"<>|")) {
    SCOPED_TRACE(QString(c).toStdString());
    EXPECT_FALSE(core::IsValidFileName(QStringLiteral("pool") + c + QStringLiteral("2013")));
  }
  EXPECT_FALSE(core::IsValidFileName(QStringLiteral("\"")));
  EXPECT_TRUE(core::IsValidFileName(QStringLiteral("Office Pool 2013")));
  // An empty name holds none of the nine and passes; a caller that needs a name has to check for
  // that separately.
  EXPECT_TRUE(core::IsValidFileName(QString()));
  EXPECT_TRUE(core::IsValidFileName(QStringLiteral("a.b-c_d(1)")));
}

TEST(FileNames, FileNameOfAndPart) {
  // Both slashes count as separators, and a path that ends in one has an empty name. The two
  // functions differ in blanks: FileNameOf keeps them as they stand, FileNamePart trims both ends,
  // as the last row shows.
  const struct {
    const char* path;
    const char* name;
    const char* part;
  } kCases[] = {
      {"C:\\Pools\\office.bk", "office.bk", "office.bk"},
      {"/home/pat/pools/office.bk", "office.bk", "office.bk"},
      {"office.bk", "office.bk", "office.bk"},
      {"C:\\Pools\\", "", ""},
      {"C:\\Pools\\ my pool.bk  ", " my pool.bk  ", "my pool.bk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(core::FileNameOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.name));
    EXPECT_EQ(core::FileNamePart(QString::fromLatin1(c.path)), QString::fromLatin1(c.part));
  }
}

TEST(FileNames, Filters) {
  // The label for the user stands before the bar and the patterns after it.
  EXPECT_EQ(core::HtmlFileFilter(), QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"));
  EXPECT_EQ(core::CssFileFilter(), QStringLiteral("CSS Files (*.css)|*.css;"));
}

TEST(SiteLinks, AddressesByKeyword) {
  const QString site = core::kProductWebSite;
  // Keywords are trimmed but must be in capitals: "  SUPPORT  " finds its page, while "support"
  // gives an empty address just as the unknown "NEWS" does.
  const struct {
    const char* keyword;
    QString want;
  } kCases[] = {
      {"HOME", site},
      {"TEMPLATES", site + "/templates.html"},
      {"  SUPPORT  ", site + "/support.html"},
      {"TUTORIALS", site + "/tutorials.html"},
      {"UPDATES", site + "/getupdate.html?v=pro"},
      {"POOLS", site + "/mypools.html"},
      {"HOSTED", site + "/hosting.html"},
      {"support", QString()},
      {"NEWS", QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(core::SiteLinkAddress(QString::fromLatin1(c.keyword)), c.want);
  }
  EXPECT_EQ(core::VideoTutorialAddress(7), site + "/tutorials/2013/playtutorial.html?id=7");
}

TEST_F(ShellTest, OpenSiteLinkOpensTheSupportPage) {
  // The blanks around the keyword show that the trimming also holds on the way to the browser. No
  // browser type is set in this test.
  core::OpenSiteLink(QStringLiteral(" SUPPORT "));
  ASSERT_EQ(desktop.opened.size(), 1);
  EXPECT_EQ(desktop.opened[0], QUrl(core::kProductWebSite + "/support.html"));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ShellTest, OpenInBrowserDoesNothingInAnyScheduledRun) {
  const QString page = MakeFile(QStringLiteral("standings.htm"));
  const QString browser = RecordingBrowser();
  // Goes through three scheduled modes with both browser types, "D" for the desktop's program and
  // "C" for a custom one, so that neither route opens a window while nobody is there.
  for (int mode : {core::RUN_SCHEDULE_SILENT, core::RUN_SCHEDULE_WATCH, core::RUN_SCHEDULE_TEST}) {
    for (const char* type : {"D", "C"}) {
      SCOPED_TRACE(std::to_string(mode) + type);
      core::state().RunMode = mode;
      core::AppSettings().SetValue(QStringLiteral("Browser Type"), QString::fromLatin1(type));
      core::AppSettings().SetValue(QStringLiteral("Custom Browser"), browser);
      core::OpenInBrowser(page);
      core::OpenInBrowser(QStringLiteral("https://example.com/"));
      core::ShowVideoTutorial(3);
    }
  }
  EXPECT_TRUE(desktop.opened.isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty());
  // The recording script would have left this file behind had the custom browser been started.
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("argv.txt"))));
}

TEST_F(ShellTest, OpenInBrowserWithTheDefaultProgram) {
  const QString page = MakeFile(QStringLiteral("my standings.htm"));
  core::AppSettings().SetValue(QStringLiteral("Browser Type"), QStringLiteral("D"));
  // Blanks around the path are dropped, while the one inside the file name must survive as part of
  // it.
  core::OpenInBrowser(QStringLiteral("  ") + page + QStringLiteral("  "));
  core::OpenInBrowser(QStringLiteral("https://pool.example.com/standings.html"));
  core::OpenInBrowser(QStringLiteral("www.example.com"));
  ASSERT_EQ(desktop.opened.size(), 3);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(page));
  EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("https://pool.example.com/standings.html")));
  EXPECT_EQ(desktop.opened[2], QUrl(QStringLiteral("http://www.example.com")));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ShellTest, BrowserRefusesWhatIsNotAPageOrAWebAddress) {
  const QString program = RecordingBrowser();
  const QString page = MakeFile(QStringLiteral("page.htm"));
  // A missing page in an existing folder is "File Not Found", but a missing folder makes the path
  // itself invalid. A program or a folder exists and is refused all the same, as are schemes other
  // than those for pages; the mail link turned away here is accepted by OpenWithAssociatedProgram.
  const struct {
    const char* name;
    QString address;
    QString message;  // "" when it opens
  } kCases[] = {
      {"page", page, {}},
      {"file address", QUrl::fromLocalFile(page).toString(), {}},
      {"missing page", dir.file(QStringLiteral("gone.htm")),
       dir.file(QStringLiteral("gone.htm")) + kLf + kLf + "File Not Found." + kHtmlNote},
      {"missing folder", dir.file(QStringLiteral("nowhere/gone.htm")),
       QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + dir.file(QStringLiteral("nowhere/gone.htm")) +
           kHtmlNote},
      {"a program", program, QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + program + kHtmlNote},
      {"a folder", dir.path(), QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + dir.path() + kHtmlNote},
      {"other scheme", QStringLiteral("javascript:alert(1)"),
       QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + "javascript:alert(1)" + kHtmlNote},
      {"mail link", QStringLiteral("mailto:pat@example.com"),
       QStringLiteral("Invalid path was encountered as follows:") + kLf + kLf + "mailto:pat@example.com" + kHtmlNote},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Boxes and opened addresses pile up, so both are emptied before each row to make the counts
    // below belong to that row.
    answerer().Clear();
    desktop.opened.clear();
    // The check and the opening must agree: an address opens exactly when IsBrowserTarget accepts
    // it.
    EXPECT_EQ(core::IsBrowserTarget(c.address), c.message.isEmpty());
    core::OpenInBrowser(c.address);
    if (c.message.isEmpty()) {
      EXPECT_EQ(desktop.opened.size(), 1);
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      EXPECT_TRUE(desktop.opened.isEmpty());
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.message);
      EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
    }
  }
}

TEST_F(ShellTest, CustomBrowserGetsTheAddressAsOneArgument) {
  // The name is full of characters a shell would act on. Passed through one, it would be split at
  // the blanks and the semicolon, and the part in $( ) would run and create a file called x.
  const QString page = MakeFile(QStringLiteral("week 3; $(touch x) & more.htm"));
  core::AppSettings().SetValue(QStringLiteral("Browser Type"), QStringLiteral("C"));
  core::AppSettings().SetValue(QStringLiteral("Custom Browser"), QStringLiteral(" ") + RecordingBrowser() + " ");
  core::OpenInBrowser(page + QStringLiteral("   "));
  // The script reports one argument, the complete path, with the trailing blanks of the call
  // removed.
  EXPECT_EQ(BrowserArguments(), (QStringList{QStringLiteral("1"), page}));
  EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
  EXPECT_TRUE(desktop.opened.isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ShellTest, CustomBrowserMissingOrUnnamed) {
  core::AppSettings().SetValue(QStringLiteral("Browser Type"), QStringLiteral("C"));
  // The trailing blanks are dropped before the program is looked for, so the message shows the
  // path without them.
  core::AppSettings().SetValue(QStringLiteral("Custom Browser"), QStringLiteral("/opt/nobrowser/run  "));
  core::OpenInBrowser(QStringLiteral("https://example.com/"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("The following file, specified in the preferences as your browser, could not be found.") + kLf +
                kLf + "/opt/nobrowser/run");

  answerer().Clear();
  // A name of blanks counts as no browser named. That is a case for a warning and not for the
  // error box, and the setting No Browser Warning decides whether it is shown.
  core::AppSettings().SetValue(QStringLiteral("Custom Browser"), QStringLiteral("   "));
  core::AppSettings().SetValue(QStringLiteral("No Browser Warning"), QStringLiteral("Y"));
  core::OpenInBrowser(QStringLiteral("https://example.com/"));
  ASSERT_EQ(answerer().Warnings().size(), 1u);
  // Trimmed because the warning's name may come with blanks around it.
  EXPECT_EQ(answerer().Warnings()[0].trimmed(), QStringLiteral("NOBROWSER"));

  answerer().Clear();
  core::AppSettings().SetValue(QStringLiteral("No Browser Warning"), QStringLiteral("N"));
  // With the warning switched off the call ends silently, and it does not fall back to the
  // desktop's program.
  core::OpenInBrowser(QStringLiteral("https://example.com/"));
  EXPECT_TRUE(answerer().Warnings().empty());
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ShellTest, OpenWithAssociatedProgramReportsFailures) {
  const QString exported = MakeFile(QStringLiteral("export.txt"), "a,b\r\n");
  const QString missing = dir.file(QStringLiteral("gone.csv"));
  core::OpenWithAssociatedProgram(exported, 1, core::kKindExport);
  core::OpenWithAssociatedProgram(dir.path(), 1, core::kKindExplore);
  // A mail address is no file, so it has to reach the desktop unchanged and without a test for its
  // existence.
  core::OpenWithAssociatedProgram(QStringLiteral("mailto:pat@example.com"), 1, core::kKindMailTo);
  ASSERT_EQ(desktop.opened.size(), 3);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(exported));
  EXPECT_EQ(desktop.opened[1], QUrl::fromLocalFile(dir.path()));
  EXPECT_EQ(desktop.opened[2], QUrl(QStringLiteral("mailto:pat@example.com")));
  EXPECT_TRUE(answerer().Boxes().empty());

  core::OpenWithAssociatedProgram(missing, 1, core::kKindExport);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, missing + kLf + kLf + "File Not Found." + kTextNote);
  // Still the three from before: a missing file is reported without being handed to the desktop.
  EXPECT_EQ(desktop.opened.size(), 3);
}

TEST_F(ShellTest, NoAssociatedProgramGivesTheKindsText) {
  // Removing the handlers early leaves opening a file to fail, which is taken as result 31.
  TearDown();  // nothing on this desktop opens anything
  const QString pdf = MakeFile(QStringLiteral("report.pdf"), "%PDF-1.4\n");
  core::OpenWithAssociatedProgram(pdf, 1, core::kKindPdf);
  // The same PDF file again under another kind. The wording and the note follow the kind that was
  // passed, not the ending of the file name.
  core::OpenWithAssociatedProgram(pdf, 1, core::kKindHtml);
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, core::ShellErrorText(31, pdf, core::kKindPdf));
  EXPECT_FALSE(answerer().Boxes()[0].prompt.contains(QStringLiteral("NOTE:")));
  EXPECT_EQ(answerer().Boxes()[1].prompt, core::ShellErrorText(31, pdf, core::kKindHtml));
  EXPECT_TRUE(answerer().Boxes()[1].prompt.endsWith(kHtmlNote));
}

TEST_F(ShellTest, FailureInAnUnattendedRunIsLogged) {
  core::state().LocalMode = true;
  // Moves the program folder into the temporary one before the failure happens, so that files
  // written there stay out of the real folder.
  testsupport::UseProgramFolder(dir.file(QStringLiteral("prog")));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::OpenWithAssociatedProgram(dir.file(QStringLiteral("gone.txt")), 1, core::kKindText);
  EXPECT_TRUE(answerer().Boxes().empty());
  // Nobody can answer a box in a silent run, so the failure is kept as a flag for the job instead.
  EXPECT_TRUE(core::state().ScheduledJobFailed);
}

TEST_F(ShellTest, RunProgramWaitsAndHandsOverArguments) {
  const QString out = dir.file(QStringLiteral("args.txt"));
  qint64 pid = 0;
  // With sh -c the first argument after the script becomes $0 and the rest $@. The output path is
  // therefore $0, and printf ends each remaining argument with a bar. "two words" must arrive as
  // one argument and "-R" must not be taken for an option.
  const core::Status started = core::RunProgram(QStringLiteral("/bin/sh"),
                                                {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\" > \"$0\""), out,
                                                 QStringLiteral("two words"), QStringLiteral("-R")},
                                                true, 0, &pid);
  EXPECT_TRUE(started.ok()) << started.Text.toStdString();
  EXPECT_GT(pid, 0);
  // With wait the program has ended, so its output is complete now.
  EXPECT_EQ(testsupport::ReadBytes(out), QByteArray("two words|-R|"));
}

TEST_F(ShellTest, RunProgramReturnsAStartFailure) {
  const core::Status missing = core::RunProgram(dir.file(QStringLiteral("nothing")), {}, true, 1);
  // A program that is not there gives 53, so a caller can tell it from one that exists but cannot
  // be started.
  EXPECT_EQ(missing.Number, 53);
  // This file exists but has no right to be run, so the start fails for another reason and must
  // give another number.
  const QString notProgram = MakeFile(QStringLiteral("plain.txt"), "text");
  const core::Status refused = core::RunProgram(notProgram, {}, false, 1);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.Number, 53);
  // RunProgram hands the failure back and shows nothing; telling the user is left to the caller.
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ShellTest, SchedulerKindStartsTheProgramItself) {
  const QString marker = dir.file(QStringLiteral("started.txt"));
  // The script leaves its mark beside itself, found through $0, so the test does not depend on the
  // current folder.
  const QString program = MakeFile(QStringLiteral("bks2013"), "#!/bin/sh\ntouch \"$(dirname \"$0\")/started.txt\"\n");
  QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
  core::OpenWithAssociatedProgram(program, 1, core::kKindScheduler);
  // The call returns without waiting for the program, so the mark has to be waited for. The empty
  // list after it shows that the desktop was passed over.
  EXPECT_TRUE(testsupport::WaitFor([&] { return QFile::exists(marker); }, 5000));
  EXPECT_TRUE(desktop.opened.isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(ShellTest, FileAttributes) {
  const QString file = MakeFile(QStringLiteral("pool.bk"), "x");
  const QString hidden = MakeFile(QStringLiteral(".pool.bk"), "x");
  // The value -1 means there is no such file. It has every bit set, so a caller must look for it
  // before testing single bits.
  EXPECT_EQ(core::FileAttributes(dir.file(QStringLiteral("none.bk"))), -1);
  // 128 stands alone and means that no other attribute applies; IsPlainFile is true for this file
  // and false for the hidden, missing and read-only ones.
  EXPECT_EQ(core::FileAttributes(file), 128);
  EXPECT_TRUE(core::IsPlainFile(file));
  EXPECT_FALSE(core::IsPlainFile(hidden));
  EXPECT_FALSE(core::IsPlainFile(dir.file(QStringLiteral("none.bk"))));
  // A leading dot makes a file hidden, bit 2, and a folder carries bit 16. Both are tested with a
  // mask, since further bits may be set beside them.
  EXPECT_EQ(core::FileAttributes(hidden) & 2, 2);
  EXPECT_EQ(core::FileAttributes(dir.path()) & 16, 16);

  ASSERT_TRUE(core::ChangeFileAttributes(file, 1));
  EXPECT_EQ(core::FileAttributes(file), 1);  // exactly read-only, as an upload bypass mark reads it
  EXPECT_FALSE(core::IsPlainFile(file));
  // Setting 128 takes the read-only mark off again, so the change works in both directions.
  ASSERT_TRUE(core::ChangeFileAttributes(file, 128));
  EXPECT_EQ(core::FileAttributes(file), 128);
  EXPECT_FALSE(core::ChangeFileAttributes(dir.file(QStringLiteral("none.bk")), 1));
}

}  // namespace

#include "shell_test.moc"
