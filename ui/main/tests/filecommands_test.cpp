// The pool file commands: the save question, New, Open, Close, Save, the recent files and
// the pools opened from the organizer and the wizard.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "core/feedback.h"
#include "ui/main/filecommands.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Drives the pool file commands through the window's actions and checks the loaded pool, the files
// on disk and the recent list, both as stored and as shown in the menu. SetUp replaces the file
// dialog service with a queue: a test puts names into chooseFiles before a command, and each
// request takes one and is logged in requests. Answers to the save question are likewise
// registered before the command runs. The last test does without this fixture, installs the
// window's own dialog service and operates the real dialog from a timer.
class FileCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    core::services().RunFileDialog = [this](const core::FileDialogRequest& request) -> std::optional<QString> {
      requests.push_back(request);
      // An empty queue and an empty name both count as a cancelled dialog, but the empty name is
      // used up, so a test can cancel one dialog and answer the next.
      if (chooseFiles.empty()) return std::nullopt;
      const QString file = chooseFiles.front();
      chooseFiles.erase(chooseFiles.begin());
      if (file.isEmpty()) return std::nullopt;
      return file;
    };
  }

  // Recent file items without a file are hidden, so the visibility check catches a test that picks
  // an entry that is not listed.
  void Trigger(const char* name) {
    QAction* action = window->Action(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    ASSERT_TRUE(action->isVisible()) << name;
    action->trigger();
  }

  // The tournament name stored in a pool file.
  QString NameInFile(const QString& path) {
    // OpenPool() loads into the one global pool, so the current pool is copied first and put back
    // after the name is read. Tests can therefore look into a file without losing the state they
    // are checking.
    pool::State saved = pool::state();
    pool::state().StartupPhase = QStringLiteral("S");
    poolops::OpenPool(path);
    const QString name = pool::state().Setup.Text(u"Tourney_Name").trimmed();
    pool::state() = saved;
    return name;
  }

  // Reads the four settings whether filled or not, so the result always has four entries, with
  // empty strings for unused ones. Settings count from 1, the menu items from 0: "Recent File2"
  // belongs to mnuSelect(1).
  QStringList RecentSettings() const {
    QStringList out;
    for (int n = 1; n <= 4; ++n) out << Get(QStringLiteral("Recent File%1").arg(n).toLatin1().constData());
    return out;
  }
  QStringList RecentCaptions() const {
    QStringList out;
    for (int i = 0; i < 4; ++i) {
      QAction* item = window->Action(QStringLiteral("mnuSelect(%1)").arg(i));
      // Hidden items are left out, so the length of the list is the number of entries the user
      // sees.
      if (item->isVisible()) out << item->text();
    }
    return out;
  }

  // Holds the requests in the order they were made; a test that loops over commands clears it
  // before each one.
  std::vector<core::FileDialogRequest> requests;
  // File names for the coming dialogs, taken from the front.
  std::vector<QString> chooseFiles;
};

TEST_F(FileCommandsTest, TheSaveQuestionDecidesWhetherNewGoesOnAndWhatIsKept) {
  // "replaced" tells whether New went on to an untitled pool; "nameInFile" tells whether the
  // change reached the disk.
  const struct {
    const char* name;
    int answer;
    bool replaced;
    const char* nameInFile;
  } kCases[] = {
      {"yes saves first", core::IDYES, true, "Changed"},
      {"no gives the changes up", core::IDNO, true, "Original"},
      {"cancel keeps the pool", core::IDCANCEL, false, "Original"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The old window goes before the file is written afresh, so each case starts from a new window
    // and an unchanged file.
    window.reset();
    const QString path = WritePool(QStringLiteral("ask.bk"), QStringLiteral("Original"), {QStringLiteral("Pat")});
    Load(path);
    ForgetBoxes();
    // Changed in memory only: the file still says "Original", so the name found there later shows
    // whether the command saved.
    pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Changed"));
    // The mark is set by hand because the question depends on it, and writing straight to Setup is
    // not an entry in the window.
    pool::state().PoolChanged = QStringLiteral("Y");
    answerer().ExpectQuestion(c.answer);
    Trigger("MNU_Game_New");
    ASSERT_FALSE(answerer().Boxes().empty());
    // The first box is the save question; boxes that a later step might show do not disturb the
    // check.
    const testsupport::ShownBox& box = answerer().Boxes().front();
    EXPECT_EQ(box.prompt, QStringLiteral("Save changes to Changed?"));
    EXPECT_EQ(box.buttons, 35);
    EXPECT_EQ(box.title, QStringLiteral("Brackora Pro"));
    // New leaves an untitled pool, while Cancel leaves the old path and the changed mark "Y".
    EXPECT_EQ(pool::IsUntitled(pool::state().PoolFilePath), c.replaced);
    EXPECT_EQ(pool::state().PoolChanged, c.replaced ? QStringLiteral("N") : QStringLiteral("Y"));
    EXPECT_EQ(NameInFile(path), QString::fromLatin1(c.nameInFile));
  }
}

TEST_F(FileCommandsTest, YesOnAnUntitledPoolAsksForANameAndItsCancelStopsTheCommand) {
  Load();
  const struct {
    const char* command;
  } kCases[] = {{"MNU_Game_New"}, {"MNU_Game_Open"}, {"MNU_Game_Close"}, {"New"}, {"Open"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    requests.clear();
    pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Kept"));
    pool::state().PoolChanged = QStringLiteral("Y");
    answerer().ExpectQuestion(core::IDYES);
    // Saving an untitled pool needs a name, so Yes leads to one dialog request, and the empty name
    // cancels it.
    chooseFiles = {QString()};  // the Save As dialog is cancelled
    Trigger(c.command);
    // Exactly one request matters for the Open commands: a second one would be their own dialog,
    // shown although the save was given up.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Title, QStringLiteral("Save File As"));
    EXPECT_EQ(pool::state().Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Kept"));
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  }
}

TEST_F(FileCommandsTest, OnlyAChangedPoolOrEditedPairingsAreAskedAbout) {
  Load();
  ForgetBoxes();
  Trigger("MNU_Game_New");
  EXPECT_TRUE(answerer().Boxes().empty());
  bool edited = true;
  // The pool's own mark is "N" after New, so the question before Close can come only from this
  // hook.
  ui_main::mainHooks().PairingsEdited = [&] { return edited; };
  answerer().ExpectQuestion(core::IDNO);
  Trigger("MNU_Game_Close");
  EXPECT_EQ(answerer().Boxes().size(), 1u);
}

TEST_F(FileCommandsTest, ASaveThatFailsKeepsThePoolOpen) {
  const QString path = WritePool(QStringLiteral("locked.bk"), QStringLiteral("Locked"), {});
  Load(path);
  // Made read-only after loading, so the save asked for with Yes fails and New has to stop as if
  // it had been cancelled.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
  pool::state().PoolChanged = QStringLiteral("Y");
  answerer().ExpectQuestion(core::IDYES);
  Trigger("MNU_Game_New");
  EXPECT_TRUE(answerer().Showed(QStringLiteral(" is marked as read-only, hidden, or system and cannot be saved.")));
  EXPECT_EQ(pool::state().PoolFilePath, path);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  // Write permission is given back so that the temporary folder can be cleared where read-only
  // files cannot be deleted.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FileCommandsTest, OpenAsksForAPoolFileOpensItAndListsItFirst) {
  const QString path = WritePool(QStringLiteral("open.bk"), QStringLiteral("Opened"), {QStringLiteral("Lee")});
  Load();
  chooseFiles = {path};
  Trigger("MNU_Game_Open");
  ASSERT_EQ(requests.size(), 1u);
  // Action is 1 for opening; the Save As request in the save test carries 2.
  EXPECT_EQ(requests[0].Action, 1);
  EXPECT_EQ(requests[0].Title, QStringLiteral("File Open"));
  EXPECT_EQ(requests[0].Filter, QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"));
  EXPECT_EQ(requests[0].FilterIndex, 1);
  EXPECT_EQ(requests[0].FileName, QStringLiteral("*.bk"));
  EXPECT_EQ(requests[0].DefaultExtension, QStringLiteral("bk"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Brackora Pro - Opened"));
  EXPECT_EQ(Children(glue::state().PlayersNode), QStringList{"Lee"});
  EXPECT_EQ(RecentSettings().first(), path);
  EXPECT_EQ(RecentCaptions().first(), QStringLiteral("&1 ") + path);
  // The folder of the opened file is remembered as the default folder, without the file name.
  EXPECT_EQ(Get("Default Pool File Folder"), dir.path());
}

TEST_F(FileCommandsTest, AFileThatIsNoPoolIsNotListed) {
  const QString junk = dir.file(QStringLiteral("junk.bk"));
  // The file exists and has the right extension but not the content of a pool, so the failure
  // comes from reading it, not from looking it up.
  testsupport::WriteBytes(junk, QByteArray(100, 'x'));
  Load();
  chooseFiles = {junk};
  Trigger("Open");
  // A file is listed only after it has opened, so both the settings and the menu stay empty.
  EXPECT_EQ(RecentSettings().first(), QString());
  EXPECT_TRUE(RecentCaptions().isEmpty());
}

TEST_F(FileCommandsTest, RecentFilesMoveToTheTopKeepFourAndDropTheOldest) {
  QStringList paths;
  for (int i = 1; i <= 5; ++i) {
    paths << WritePool(QStringLiteral("pool%1.bk").arg(i), QStringLiteral("Pool %1").arg(i), {});
  }
  Load();
  // Opened as pools 1 to 4, each going to the top, so the list ends up in reverse: paths[3] first
  // and paths[0] last.
  for (int i = 0; i < 4; ++i) {
    chooseFiles = {paths[i]};
    Trigger("MNU_Game_Open");
  }
  EXPECT_EQ(RecentSettings(), (QStringList{paths[3], paths[2], paths[1], paths[0]}));

  // The second entry, opened from the menu, moves to the top.
  Trigger("mnuSelect(1)");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Brackora Pro - Pool 3"));
  EXPECT_EQ(RecentSettings(), (QStringList{paths[2], paths[3], paths[1], paths[0]}));

  // A fifth file drops the oldest; the fourth setting takes the former third.
  chooseFiles = {paths[4]};
  Trigger("Open");
  // paths[4] goes on top, the first three entries each move down one, and paths[0] falls off the
  // end.
  EXPECT_EQ(RecentSettings(), (QStringList{paths[4], paths[2], paths[3], paths[1]}));
  EXPECT_EQ(RecentCaptions(), (QStringList{"&1 " + paths[4], "&2 " + paths[2], "&3 " + paths[3], "&4 " + paths[1]}));
  EXPECT_TRUE(window->Action(QStringLiteral("mnuSelect_Dash"))->isVisible());
}

TEST_F(FileCommandsTest, ARecentFileThatIsGoneIsReportedAndStaysListed) {
  const QString kept = WritePool(QStringLiteral("kept.bk"), QStringLiteral("Kept"), {});
  const QString gone = dir.file(QStringLiteral("gone.bk"));
  Set("Recent File1", gone);
  Set("Recent File2", kept);
  // The settings are written before the window is loaded, because the menu is filled from them
  // then.
  Load(kept);
  ForgetBoxes();
  Trigger("mnuSelect(0)");
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("Pool file: \n\n") + gone + QStringLiteral("\n\nnot found.")});
  EXPECT_EQ(pool::state().PoolFilePath, kept);
  // The missing file keeps its first place, and the pool that was open stays loaded.
  EXPECT_EQ(RecentSettings(), (QStringList{gone, kept, "", ""}));
}

TEST_F(FileCommandsTest, TheRecentFilesStartInTheirStoredOrderAndSpellingsCountApart) {
  const QString a = WritePool(QStringLiteral("a.bk"), QStringLiteral("A"), {});
  // The "/./" makes a second spelling of the same file. Entries are compared as text, so the two
  // stay separate entries.
  const QString sameFile = dir.path() + QStringLiteral("/./a.bk");
  Set("Recent File1", sameFile);
  Set("Recent File2", a);
  Set("Recent File3", "/nowhere/c.bk");
  Load();
  EXPECT_EQ(RecentCaptions(), (QStringList{"&1 " + sameFile, "&2 " + a, "&3 /nowhere/c.bk"}));
  Trigger("mnuSelect(1)");
  // Choosing the second spelling moves only that entry up; the first one is not taken for a
  // duplicate and removed.
  EXPECT_EQ(RecentSettings(), (QStringList{a, sameFile, "/nowhere/c.bk", ""}));
}

TEST_F(FileCommandsTest, SaveOfAnUntitledPoolAsksForANameAndListsIt) {
  Load();
  const QString path = dir.file(QStringLiteral("named.bk"));
  chooseFiles = {path};
  Trigger("Save");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Action, 2);
  // The queued name did not exist before, so the file being there proves that the save wrote it.
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(RecentSettings().first(), path);
  // Saved once, a pool is saved where it is.
  pool::state().PoolChanged = QStringLiteral("Y");
  Trigger("MNU_Game_Save");
  // Still the one request from the first save: the pool has a path now, so no dialog is shown.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
}

TEST_F(FileCommandsTest, OrganizerAndWizardPoolsOpenWhenTheirFileExists) {
  const QString path = WritePool(QStringLiteral("mini.bk"), QStringLiteral("Mini"), {});
  Load();
  // Each command takes no argument and reads its own path from mainState(), so a case pairs the
  // function with the address of its input.
  const struct {
    const char* name;
    void (*open)();
    QString* input;
  } kCases[] = {
      {"organizer", &ui_main::OpenOrganizerPool, &ui_main::mainState().OrganizerPoolPath},
      {"mini pool", &ui_main::OpenMiniPool, &ui_main::mainState().MiniPoolPath},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Back to an untitled pool, so that the second case cannot pass on the file the first one left
    // open.
    poolops::NewPool();
    ForgetBoxes();
    *c.input = dir.file(QStringLiteral("none.bk"));
    c.open();
    EXPECT_EQ(answerer().Prompts(),
              QStringList{QStringLiteral("Pool file: \n\n") + dir.file(QStringLiteral("none.bk")) +
                          QStringLiteral("\n\nnot found.")});
    // A missing file must not replace the pool that is loaded.
    EXPECT_TRUE(pool::IsUntitled(pool::state().PoolFilePath));
    *c.input = QStringLiteral(" ") + path + QStringLiteral(" ");
    // The spaces round the path are trimmed before the file is looked up, and the trimmed path is
    // what the pool and the recent list keep.
    c.open();
    EXPECT_EQ(pool::state().PoolFilePath, path);
    EXPECT_EQ(RecentSettings().first(), path);
  }
}

// The window's file dialog is set up by its flags: the pool's Save As asks before it
// replaces a file, never before it makes a new one.
TEST(PoolFileDialogTest, SaveAsAsksOnlyBeforeReplacingAFile) {
  // Puts the window's real dialog in the service that the fixture above replaces.
  ui_main::InstallDialogServices();
  testsupport::TempDir dir;
  const QString existing = dir.file(QStringLiteral("old.bk"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // An empty file is enough, since the overwrite question depends on the file existing and not on
  // its content.
  file.close();
  const struct {
    const char* name;
    QString file;
    int questions;
  } kCases[] = {
      {"a new name", dir.file(QStringLiteral("new.bk")), 0},
      {"an existing file", existing, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::FileDialogRequest request;
    request.Action = 2;
    request.Title = QStringLiteral("Save File As");
    request.Filter = QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*");
    request.DefaultExtension = QStringLiteral("bk");
    request.Folder = dir.path();
    request.OverwritePrompt = true;
    int questions = 0;
    // The timer keeps firing while the dialog is open; this flag has the name entered only once.
    bool typed = false;
    QTimer boxes;
    // RunFileDialog() blocks until the dialog closes, so a repeating timer works it from inside.
    // Each tick looks at the topmost modal window: a message box is counted and confirmed, the
    // file dialog is filled in once.
    QObject::connect(&boxes, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ++questions;
        // Yes agrees to the replacement; a box without that button is just accepted, so that the
        // loop cannot hang on it.
        box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typed) {
        typed = true;
        // Typed as a user would: selectFile() leaves the name box alone while it has the focus.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          name->setText(c.file);
        } else {
          // Used when the dialog has no name box of that object name.
          dialog->selectFile(c.file);
        }
        // Queued so that this handler returns first. accept() may open the overwrite question in a
        // loop of its own, and the timer must be free to fire again and answer it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    boxes.start(20);
    const std::optional<QString> chosen = core::services().RunFileDialog(request);
    boxes.stop();
    // A cancelled dialog yields an empty string here, which matches neither file name.
    EXPECT_EQ(chosen.value_or(QString()), c.file);
    EXPECT_EQ(questions, c.questions);
  }
}

}  // namespace
}  // namespace maintest
