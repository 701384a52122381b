// "WebIn" offscreen: its captions by source, the mirrored check boxes, Analyze and Start
// Import driven by their buttons, and the import dialog of the pick-source commands.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "collect/emailtext.h"
#include "collect/forms/ChooseImport.h"
#include "collect/forms/WebIn.h"
#include "tests/support/webinfixture.h"
#include "core/help.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"

namespace {

using collect_forms::WebIn;
using collecttest::WebInFixture;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Fixture that adds short readers for a window's controls, found by name. The tests lay an entry
// file or set an entry source hook, choose PickSourceMode, build a WebIn, click Analyze and then
// Import, and compare the labels, the recorded boxes and the pool. The hooks and the incoming
// state are shared, so tests that set hooks empty them again.
class WebInWindowTest : public WebInFixture {
 protected:
  static QString Text(QWidget* w, const char* name) { return ControlAs<QLabel>(w, QString::fromLatin1(name))->text(); }
  static bool Red(QWidget* w, const char* name) {
    // Looks for the word in the label's own style sheet, so a colour set through a palette or a
    // parent's style would not be noticed.
    return ControlAs<QLabel>(w, QString::fromLatin1(name))->styleSheet().contains(QLatin1String("red"));
  }
  // Takes a widget of any type. Qt also reports a child as disabled when one of its parents is, so
  // a false does not by itself prove that this control was switched off.
  static bool Enabled(QWidget* w, const char* name) { return testsupport::Control(w, QString::fromLatin1(name))->isEnabled(); }
};

TEST_F(WebInWindowTest, CaptionsBySource) {
  // The blanks at the end are deliberate: the caption is expected as "From ftp.example.com", so
  // the stored host must be trimmed before it is shown. The file path below ends in a blank for
  // the same reason.
  P().Setup.SetText(u"FTPHostName", QStringLiteral("ftp.example.com   "));
  poolops::incoming().ImportFilePath = QStringLiteral("/picks/entries.bkw ");
  const struct Case {
    const char* mode;
    const char* title;
    const char* analyze;
    int topic;
    const char* from;
  } kCases[] = {
      {"W", "Load Web Picks", "&Analyze Header", 285, "From /picks/entries.bkw"},
      {"T", "Import Text File", "&Analyze Header", 287, "From /picks/entries.bkw"},
      {"X", "Load Web Picks", "&Download Entries", 285, "From Netvora"},
      {"A", "Load Web Picks", "&Download Entries", 285, "From ftp.example.com"},
      {"D", "Load Web Picks", "&Load Entries", 999, "From A Database"},
      {"E", "Import Web Picks", "&Analyze Header", 285, "From E-Mail"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    // Set before the window is built, because the captions are checked straight after construction
    // without showing it.
    poolops::incoming().PickSourceMode = QString::fromLatin1(c.mode);
    WebIn window;
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Analyze"))->text(), QString::fromLatin1(c.analyze));
    EXPECT_EQ(core_forms::WindowHelpTopic(&window), c.topic);
    EXPECT_EQ(Text(&window, "LAB_Filename"), QString::fromLatin1(c.from));
    EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Import"))->text(), QStringLiteral("&Start Import"));
    EXPECT_FALSE(Enabled(&window, "BUT_Import"));
    EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("But_Cancel"))->text(), QStringLiteral("&Close"));
    EXPECT_EQ(ControlAs<QGroupBox>(&window, QStringLiteral("HeaderFrame"))->title(), QStringLiteral("Header Information"));
    EXPECT_EQ(ControlAs<QGroupBox>(&window, QStringLiteral("ErrorFrame"))->title(), QStringLiteral("Error Picks Skipped"));
    EXPECT_EQ(Text(&window, "LAB_Q3"), QStringLiteral("Region3:"));
    EXPECT_EQ(Text(&window, "LAB_PlayerInfo2"), QStringLiteral("Player Info2:"));
  }
  collect::entrySourceHooks() = {};
}

TEST_F(WebInWindowTest, CheckBoxesMirrorThePoolWithoutChangingItOnOpening) {
  P().Setup.SetText(u"WebInComments", QStringLiteral("Y"));
  P().Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  P().Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("Y"));
  // The starting point for the check that merely opening the window does not mark the pool as
  // changed.
  P().PoolChanged = QStringLiteral("N");
  poolops::incoming().PickSourceMode = QStringLiteral("W");
  {
    // Without a deadline date the deadline box is off and cannot be ticked.
    WebIn window;
    // Nothing has been read yet: the progress bar is empty.
    const auto* bar = ControlAs<QProgressBar>(&window, QStringLiteral("PB_WebInProgress"));
    EXPECT_EQ(bar->value(), bar->minimum());
    // A range whose ends are both zero makes Qt draw a busy indicator, so an empty bar also needs
    // a maximum above its minimum.
    EXPECT_LT(bar->minimum(), bar->maximum());
    EXPECT_TRUE(ControlAs<QCheckBox>(&window, QStringLiteral("CB_Comments"))->isChecked());
    EXPECT_FALSE(ControlAs<QCheckBox>(&window, QStringLiteral("CB_ViewList"))->isChecked());
    EXPECT_FALSE(ControlAs<QCheckBox>(&window, QStringLiteral("CB_DeadlineMet"))->isChecked());
    EXPECT_FALSE(Enabled(&window, "CB_DeadlineMet"));
    // The pool said Y, but without a deadline date the window writes N back. That correction must
    // not count as a change by the user, hence the unchanged PoolChanged below.
    EXPECT_EQ(P().Setup.Text(u"WebDeployDeadlineOnImport"), QStringLiteral("N"));
    EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
    Click(&window, QStringLiteral("CB_ViewList"));
    EXPECT_EQ(P().Setup.Text(u"WebDeployViewListOnImport"), QStringLiteral("Y"));
    EXPECT_EQ(P().PoolChanged, QStringLiteral("Y"));
  }
  P().PoolChanged = QStringLiteral("N");
  P().Setup.SetText(u"WebDeployDeadlineDate", QStringLiteral("3/7/2013"));
  // Has to be set again, because the first window turned the stored Y into N.
  P().Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("Y"));
  WebIn window;
  EXPECT_TRUE(ControlAs<QCheckBox>(&window, QStringLiteral("CB_DeadlineMet"))->isChecked());
  EXPECT_TRUE(Enabled(&window, "CB_DeadlineMet"));
  EXPECT_EQ(P().PoolChanged, QStringLiteral("N"));
  // Comments was Y from the start and opening two windows left it alone, so one click turns it to
  // N and marks the pool.
  Click(&window, QStringLiteral("CB_Comments"));
  EXPECT_EQ(P().Setup.Text(u"WebInComments"), QStringLiteral("N"));
  EXPECT_EQ(P().PoolChanged, QStringLiteral("Y"));
}

TEST_F(WebInWindowTest, AnalyzeThenImport) {
  QString bad = Line(QStringLiteral("Cy"));
  // Game 1 gets a pick that is out of range, which makes this the one entry of the three that the
  // import must refuse.
  bad.replace(QStringLiteral("G1=0,"), QStringLiteral("G1=7,"));
  LayEntries({Line(QStringLiteral("Ann")), Line(QStringLiteral("Bob")), bad});
  // With this setting on, the statistics are raised as the IMPORTSTATS warning that is expected
  // further down.
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  WebIn window;
  window.resize(window.sizeHint());
  window.show();
  Click(&window, QStringLiteral("BUT_Analyze"));
  EXPECT_TRUE(Enabled(&window, "BUT_Import"));
  // Analysis counts all three entries, the bad one too; the picks are judged only during the
  // import.
  EXPECT_EQ(Text(&window, "TotalCount"), QStringLiteral("3"));
  EXPECT_EQ(Text(&window, "LAB_DataSource"), QStringLiteral("BRACKORA PRO WEB WIZARD"));
  EXPECT_EQ(Text(&window, "LAB_YourRegion2"), QStringLiteral("Yours: West"));
  testsupport::Screenshot(&window, QStringLiteral("WebIn_Analyzed"));

  Click(&window, QStringLiteral("BUT_Import"));
  EXPECT_EQ(Text(&window, "GoodCount"), QStringLiteral("2"));
  EXPECT_EQ(Text(&window, "BadCount"), QStringLiteral("1"));
  // Processed covers both outcomes: 2 good and 1 bad make 3, which leaves 0 in the statistics as
  // not processed.
  EXPECT_EQ(Text(&window, "ProcessedCount"), QStringLiteral("3"));
  auto* list = ControlAs<QListWidget>(&window, QStringLiteral("BadPlayers"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Invalid Game 1 pick found."));
  EXPECT_FALSE(Enabled(&window, "BUT_Import"));
  EXPECT_FALSE(Enabled(&window, "BUT_Analyze"));
  // A disabled window would make all its children report disabled. This shows that the import left
  // the window usable and that the two buttons above are off in their own right.
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(ControlAs<QProgressBar>(&window, QStringLiteral("PB_WebInProgress"))->value(), 1);
  EXPECT_EQ(answerer().Warnings(), std::vector<QString>({QStringLiteral("IMPORTSTATS")}));
  EXPECT_TRUE(core::state().ImportStatsText.startsWith(
      QStringLiteral("Import statistics...\n\nImported:  2      Errors:      1      Not Processed:      0")));
  EXPECT_EQ(P().PlayerCount, 2);
  testsupport::Screenshot(&window, QStringLiteral("WebIn_Imported"));
}

TEST_F(WebInWindowTest, AFailedAnalysisIsShownInRed) {
  QStringList lines = testsupport::EntryFileLines(Header(), {Line(QStringLiteral("Ann"))});
  // Replaces the fourth line of the file, counted from the top, so this index has to follow if the
  // header lines are ever reordered.
  lines[3] = QStringLiteral("POOLSIZE=16");
  Lay(lines);
  WebIn window;
  Click(&window, QStringLiteral("BUT_Analyze"));
  EXPECT_FALSE(Enabled(&window, "BUT_Import"));
  EXPECT_EQ(Text(&window, "LAB_DataSource"), QStringLiteral("* ERROR FOUND IN INPUT FILE *"));
  EXPECT_TRUE(Red(&window, "LAB_DataSource"));
  // The offending value is shown between asterisks as well as in red, so the user sees which
  // header field failed.
  EXPECT_EQ(Text(&window, "LAB_PoolSize"), QStringLiteral("* 16 *"));
  EXPECT_TRUE(Red(&window, "LAB_PoolSize"));
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  // A second analysis starts from black labels.
  Lay(testsupport::EntryFileLines(Header(), {Line(QStringLiteral("Ann"))}));
  // The same window reads the corrected file again. Red left over from the first attempt would
  // point at a field that is now right.
  Click(&window, QStringLiteral("BUT_Analyze"));
  EXPECT_FALSE(Red(&window, "LAB_PoolSize"));
  EXPECT_FALSE(Red(&window, "LAB_DataSource"));
  EXPECT_TRUE(Enabled(&window, "BUT_Import"));
}

TEST_F(WebInWindowTest, EMailTextMayBeAnalysedAgainAndKeepsTheAddedList) {
  // The path is kept because the hook below overwrites this same file on each paste.
  const QString path = LayEntries({Line(QStringLiteral("Ann"))});
  poolops::incoming().PickSourceMode = QStringLiteral("E");
  int pasted = 0;
  // The e-mail source writes the pasted entry text into the file to analyse.
  collect::entrySourceHooks().PasteEntryText = [&](collect::WebInSession&) {
    // The count decides whose entry is pasted: Ann the first time and Bob after that, as if the
    // user had copied another mail.
    ++pasted;
    testsupport::WriteEntryLines(path, testsupport::EntryFileLines(
                                           Header(), {Line(pasted == 1 ? QStringLiteral("Ann") : QStringLiteral("Bob"))}));
  };
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  WebIn window;
  window.Session().OpenAddedList = false;
  Click(&window, QStringLiteral("BUT_Analyze"));
  Click(&window, QStringLiteral("BUT_Import"));
  // Unlike a file import, which turns Analyze off when it is done, the e-mail source leaves it on
  // so that the next mail can be pasted.
  EXPECT_TRUE(Enabled(&window, "BUT_Analyze"));
  EXPECT_TRUE(core::state().ImportStatsText.endsWith(
      QStringLiteral("\n\nTo import another player's picks, copy their pick information to the clipboard now and "
                     "select Analyze Header")));
  Click(&window, QStringLiteral("BUT_Analyze"));
  // A new analysis blanks the previous import's count; the label is empty, not 0.
  EXPECT_EQ(Text(&window, "GoodCount"), QString());
  Click(&window, QStringLiteral("BUT_Import"));
  // The list grows over both imports in one session, in import order, with a line break after each
  // name. Starting it afresh at each analysis would lose Ann.
  EXPECT_EQ(window.Session().AddedList, QStringLiteral("Ann\r\nBob\r\n"));
  EXPECT_EQ(P().PlayerCount, 2);
  // The hook refers to local variables of this test, so it must not outlive them.
  collect::entrySourceHooks() = {};
}

// A mail's entry under another pool's header is named in the list, not processed.
TEST_F(WebInWindowTest, EMailTextNamesAnEntryItSetsAside) {
  poolops::incoming().PickSourceMode = QStringLiteral("E");
  webscripts::EntryHeader other = Header();
  // One changed region name is enough for the second header to count as another pool's.
  other.Quadrant[0] = QStringLiteral("Elsewhere");
  // The mail holds two complete blocks, each a header, one entry and a line of dashes, joined by
  // the line ends a mail would have.
  const QString mail = (testsupport::MailedHeaderLines(Header()) << Line(QStringLiteral("Ann")) << QStringLiteral("---")
                                                                 << testsupport::MailedHeaderLines(other)
                                                                 << Line(QStringLiteral("Cy")) << QStringLiteral("---"))
                           .join(QStringLiteral("\r\n"));
  // Passes the text to the real PasteEntryText, so that sorting the entries by their header is
  // part of what is tested.
  collect::entrySourceHooks().PasteEntryText = [&](collect::WebInSession& s) { collect::PasteEntryText(s, mail); };
  WebIn window;
  window.Session().OpenAddedList = false;
  window.show();
  Click(&window, QStringLiteral("BUT_Analyze"));
  // The total includes the entry set aside, while the processed count below does not: 2 found, 1
  // processed.
  EXPECT_EQ(Text(&window, "TotalCount"), QStringLiteral("2"));
  Click(&window, QStringLiteral("BUT_Import"));
  EXPECT_EQ(Text(&window, "GoodCount"), QStringLiteral("1"));
  EXPECT_EQ(Text(&window, "ProcessedCount"), QStringLiteral("1"));
  const auto* list = ControlAs<QListWidget>(&window, QStringLiteral("BadPlayers"));
  ASSERT_EQ(list->count(), 1);
  // The row names the player and says what to do, since an entry set aside raises neither the good
  // nor the processed count.
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("NOT PROCESSED - ENTRY FOR Cy - UNDER ANOTHER HEADER - PASTE IT ALONE"));
  testsupport::Screenshot(&window, QStringLiteral("WebIn_EMail_SetAside"));
  collect::entrySourceHooks() = {};
}

TEST_F(WebInWindowTest, FetchedSourcesAskHowToFinish) {
  const QString path = LayEntries({Line(QStringLiteral("Ann"))});
  int finished = 0;
  // Writes the file anew at each download, so every case below starts from the same single entry.
  collect::entrySourceHooks().FetchEntries = [&](collect::WebInSession&) {
    testsupport::WriteEntryLines(path, testsupport::EntryFileLines(Header(), {Line(QStringLiteral("Ann"))}));
  };
  // Counts how often the source is told to finish, which is what tells a Yes from a No in the
  // cases below.
  collect::entrySourceHooks().FinishEntrySource = [&](collect::WebInSession&) { ++finished; };
  const QString crlf = QStringLiteral("\r\n");
  const QString ifYes = QStringLiteral(
      "If you select Yes, the entries that you just imported will NOT be included the next time you download entries.");
  const QString ifNo = QStringLiteral(
      "If you select No, the entries that you just imported will show up again the next time you download entries.");
  // Each row gives a source, the stored WebDeployRetrieved value, the reply and the expected
  // number of finishing calls. For X the stored value decides: 0 asks, 1 neither asks nor
  // finishes, and 2 finishes without asking. The A row answers No and so expects 0 calls.
  const struct Case {
    const char* mode;
    int retrieved;
    int answer;  // 0: no question
    QString title;
    QString prompt;
    int finishes;
  } kCases[] = {
      {"X", 0, core::IDYES, "Retrieved Entries",
       "Your entries have been imported.  Do you want to mark these entries as retrieved?" + crlf + crlf + crlf + ifYes +
           crlf + crlf + ifNo,
       1},
      {"X", 1, 0, "", "", 0},
      {"X", 2, 0, "", "", 1},
      {"A", 0, core::IDNO, "Delete Entries",
       "Your entries have been imported.  Do you want to delete the entry file from the server?" + crlf + crlf +
           "If you do not delete your entry file, the next time you download entries you will get the same entries "
           "that you just imported.",
       0},
      {"D", 0, core::IDYES, "Mark Entries As Processed",
       "Your entries have been imported.  Do you want to mark the entries as Processed?" + crlf + crlf + crlf + ifYes +
           crlf + crlf + ifNo,
       1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mode).arg(c.retrieved).toStdString());
    answerer().Clear();
    // Each case imports Ann again; with her still in the pool from the case before, she would come
    // in as a duplicate.
    EmptyPool();
    finished = 0;
    P().Setup.SetInt(u"WebDeployRetrieved", c.retrieved);
    poolops::incoming().PickSourceMode = QString::fromLatin1(c.mode);
    WebIn window;
    Click(&window, QStringLiteral("BUT_Analyze"));
    // Once entries have been fetched, the button offers to download them again in place of its
    // first caption.
    EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Analyze"))->text(), QStringLiteral("&Download Again"));
    // A reply is queued only where a question is due; the other cases check instead that no box
    // was raised.
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Click(&window, QStringLiteral("BUT_Import"));
    EXPECT_EQ(finished, c.finishes);
    if (c.answer) {
      // ASSERT stops the test before the lines below index a box that is not there.
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].title, c.title);
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.prompt);
      // The second button, No, is the default, so pressing Enter without reading leaves the
      // entries on the source as they were.
      EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);
    } else {
      EXPECT_EQ(answerer().Boxes().size(), 0u);
    }
  }
  // Without a fetch the analysis stops before reading.
  collect::entrySourceHooks() = {};
  // PickSourceMode is still D from the last case, a source that has to be fetched, but the hooks
  // are now empty.
  WebIn window;
  Click(&window, QStringLiteral("BUT_Analyze"));
  EXPECT_FALSE(Enabled(&window, "BUT_Import"));
  // The label is blank, not 0, because no file was read at all.
  EXPECT_EQ(Text(&window, "TotalCount"), QString());
}

TEST_F(WebInWindowTest, TheImportDialogBySource) {
  std::vector<core::FileDialogRequest> requests;
  std::optional<QString> answer;
  // Records each request and returns the current value of answer. While answer is empty the dialog
  // counts as cancelled; it is given a path further down.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& r) {
    requests.push_back(r);
    return answer;
  };
  const struct Case {
    const char* mode;
    const char* title;
    const char* filter;
    const char* file;
    bool multi;
  } kCases[] = {
      {"R", "Load Remote Picks", "Remote Pick Files (*.bkp)|*.bkp|All Files (*.*)|*.*", "*.bkp", true},
      {"W", "Load Web Picks",
       "Remote Web Files (*.bkw;*.html;*.htm)|*.bkw;*.html;*.htm|Error Files (*.errors)|*.errors|All Files (*.*)|*.*",
       "*.bkw;*.html;*.htm", false},
      {"T", "Import Text File", "All Files (*.*)|*.*", "*.*", false},
      {"I", "Import File", "Pool Files (*.bk)|*.bk|All Files (*.*)|*.*", "*.bk", false},
  };
  // This setting supplies the starting folder that each request is checked for.
  core::AppSettings().SetValue(QStringLiteral("Default Pool File Folder"), dir.path());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    requests.clear();
    poolops::incoming().PickSourceMode = QString::fromLatin1(c.mode);
    collect_forms::ChooseImportFile();  // cancelled: nothing more
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Title, QString::fromLatin1(c.title));
    EXPECT_EQ(requests[0].Filter, QString::fromLatin1(c.filter));
    // The file name first offered repeats the patterns of the first filter, which is also the one
    // selected by FilterIndex 1.
    EXPECT_EQ(requests[0].FileName, QString::fromLatin1(c.file));
    EXPECT_EQ(requests[0].FilterIndex, 1);
    EXPECT_EQ(requests[0].DefaultExtension, QString());
    // Of these sources only the remote pick files may be chosen several at a time.
    EXPECT_EQ(requests[0].MultiSelect, c.multi);
    EXPECT_EQ(requests[0].Action, 1);
    EXPECT_EQ(requests[0].Folder, dir.path());
  }
  // Cancelling must stay silent: none of the four dialogs may leave a message behind.
  EXPECT_EQ(answerer().Boxes().size(), 0u);

  // A chosen text file opens the window on it.
  const QString path = LayEntries({Line(QStringLiteral("Ann"))});
  answer = path;
  // Emptied so that the path found there at the end must have been put in by ChooseImportFile.
  poolops::incoming().ImportFilePath.clear();
  poolops::incoming().PickSourceMode = QStringLiteral("T");
  bool shown = false;
  // Queued ahead of the call because the window is modal; the lambda checks it and then closes it,
  // which lets ChooseImportFile return.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<WebIn*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    shown = true;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Import Text File"));
    EXPECT_EQ(Text(window, "LAB_Filename"), QStringLiteral("From ") + path);
    window->reject();
  });
  collect_forms::ChooseImportFile();
  EXPECT_TRUE(shown);
  EXPECT_EQ(poolops::incoming().ImportFilePath, path);
  // The dialog lambda refers to local variables of this test, so it is removed before they go out
  // of scope.
  core::services().RunFileDialog = {};
}

}  // namespace
