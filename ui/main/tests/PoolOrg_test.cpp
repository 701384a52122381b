// The Pool Organizer window: the catalogue read from folders.dat into the tree, the details
// of the clicked entry, folders and pools added, renamed and deleted, the start-up mark, Run
// with its save question, OK and Cancel, and the command that opens the pool that was run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/Folder.h"
#include "core/help.h"
#include "pool/fieldtable.h"
#include "poolops/organizer.h"
#include "tests/support/bytes.h"
#include "ui/main/PoolOrg.h"
#include "ui/main/tests/mainfixture.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;
using ui_main::PoolOrg;

// Drives a real organizer window against files made for the test. A test usually writes pool files
// and a folders.dat text, opens the window, selects tree nodes, presses buttons by control name,
// and then compares the tree outline, the labels, the prompts, the settings and the bytes written
// back. Loading happens while the window is constructed, so settings and files must be in place
// before Open. Replies to questions, to the folder-name dialog and to the file dialog must be set
// up before the click that needs them, because that click does not return until they are answered.
class PoolOrgTest : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The action outlives a window: a Run leaves "R" in it. Without the clearing, a test that
    // expects an empty action could see the one left by the test before.
    ui_main::OrganizerAction().clear();
  }

  // A pool file as far as the organizer reads it.
  QString PoolFile(const QString& fileName, const QString& tourney, qint64 size = 45000,
                   const QString& contact = QString(), const QString& version = QStringLiteral("18")) {
    // The file size matters beyond the size label, because the expected player counts follow it:
    // 48000 bytes gives 1, 51000 gives 2 and 69000 gives 8, so one player for each 3000 bytes
    // above 45000. The default size therefore stands for a pool without players. Fields that are
    // not put below stay blank.
    QByteArray image(size, ' ');
    const auto put = [&](const char* member, const QString& text) {
      // Position and length come from the same layout table that describes the setup record, so
      // the image follows a change of the layout without new offsets here.
      const pool::Field& f = pool::SetupLayout().Get(member);
      testsupport::PutBytesAt(image, f.Byte, core::ToAnsiFixed(text, f.Length));
    };
    // This member is a 16-bit number, not text, so it cannot go through put.
    testsupport::PutInt16At(image, pool::SetupLayout().Get("Integrity_Stamp").Byte, 17174);
    put("Version_Number", version);
    put("Contact_Name", contact);
    put("Year_Of_Tourney", QStringLiteral("2013"));
    put("Tourney_Name", tourney);
    const QString path = dir.file(fileName);
    testsupport::WriteBytes(path, image);
    return path;
  }

  static QString FoldersPath() { return core::AppFilePath(core::FILE_POOL_ORGANIZER); }
  // The text is given exactly as stored, with its own CR LF line ends. "HX" starts an expanded
  // folder and "HC" a collapsed one, each followed by the name; "D" starts a pool entry, followed
  // by its path, and the entry belongs to the folder line above it.
  static void WriteFolders(const QString& text) { testsupport::WriteBytes(FoldersPath(), core::ToAnsi(text)); }
  static QString FoldersText() { return core::FromAnsi(testsupport::ReadBytes(FoldersPath())); }

  // The window is built but neither shown nor run as a modal dialog, so a test keeps control after
  // each click and can read result() directly. As nothing shows it, the size has to be set by
  // hand.
  std::unique_ptr<PoolOrg> Open() {
    auto organizer = std::make_unique<PoolOrg>();
    organizer->resize(organizer->sizeHint());
    return organizer;
  }

  static QTreeWidget* Tree(PoolOrg& o) { return ControlAs<QTreeWidget>(&o, QStringLiteral("PoolTree")); }
  static QTreeWidgetItem* Folder(PoolOrg& o, int i) { return Tree(o)->topLevelItem(i); }
  static QTreeWidgetItem* Entry(PoolOrg& o, int folder, int k) { return Folder(o, folder)->child(k); }
  // Folders as "+name" (expanded) or "-name", entries indented, in tree order.
  static QStringList Outline(PoolOrg& o) {
    // Entries are listed under a collapsed folder too, so the outline proves what the tree holds
    // and not just what is visible. A collapsed folder with one pool gives "-Weekly", "  Alpha -
    // A.BK".
    QStringList out;
    for (int i = 0; i < Tree(o)->topLevelItemCount(); ++i) {
      QTreeWidgetItem* f = Folder(o, i);
      out << (f->isExpanded() ? QStringLiteral("+") : QStringLiteral("-")) + f->text(0);
      for (int k = 0; k < f->childCount(); ++k) out << QStringLiteral("  ") + f->child(k)->text(0);
    }
    return out;
  }
  // A click on a node, as the manager selects it.
  static void Select(PoolOrg& o, QTreeWidgetItem* node) { Tree(o)->setCurrentItem(node); }
  static QString Text(PoolOrg& o, const char* name) {
    QWidget* w = testsupport::Control(&o, QString::fromLatin1(name));
    // Just labels and push buttons are read. Any other kind of control gives an empty string,
    // which looks the same as an empty label, so add a branch here before checking a new kind.
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
    return QString();
  }
  static bool Enabled(PoolOrg& o, const char* name) {
    return testsupport::Control(&o, QString::fromLatin1(name))->isEnabled();
  }
  // The six detail labels, Location first.
  static QStringList Details(PoolOrg& o) {
    QStringList out;
    // The order is part of the contract: expected lists are compared by position, and one test
    // blanks index 3, the date, by number.
    for (const char* name : {"LAB_Location", "LAB_Contact", "LAB_Year", "LAB_Date", "LAB_Size", "LAB_Players"}) {
      out << Text(o, name);
    }
    return out;
  }

  // The folder-name dialog, when it opens, gets the name and OK (or Cancel).
  void AnswerFolderDialog(const QString& name, bool ok) {
    // Call this before the click that opens the dialog. The click blocks inside the dialog's own
    // event loop, and the zero timer fires there, when the dialog is the active modal widget.
    QTimer::singleShot(0, [this, name, ok] {
      auto* dialog = qobject_cast<core_forms::Folder*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves just this callback, not the test that queued it.
      ASSERT_NE(dialog, nullptr);
      folderDialogTitle = dialog->windowTitle();
      // The text is read before it is replaced, so a rename can be checked for offering the old
      // name.
      folderDialogText = ControlAs<QLineEdit>(dialog, QStringLiteral("TXT_FolderName"))->text();
      ControlAs<QLineEdit>(dialog, QStringLiteral("TXT_FolderName"))->setText(name);
      Click(dialog, ok ? QStringLiteral("BUT_Ok") : QStringLiteral("BUT_Cancel"));
    });
  }

  // The file dialog of Add Pool chooses this file ("" cancels).
  void ChooseFile(const QString& path) {
    // The replacement stays in place for later clicks until ChooseFile is called again, and each
    // request is added to the list. An empty optional is how the service reports a cancelled
    // dialog.
    core::services().RunFileDialog = [this, path](const core::FileDialogRequest& r) -> std::optional<QString> {
      requests.push_back(r);
      if (path.isEmpty()) return std::nullopt;
      return path;
    };
  }

  // The title and text describe the last folder dialog that was answered; they are not reset
  // between two dialogs of one test.
  QString folderDialogTitle;
  QString folderDialogText;
  std::vector<core::FileDialogRequest> requests;
};

TEST_F(PoolOrgTest, AFirstRunShowsTheSampleFolderWithTheShippedSamples) {
  const QString samples = core::AppFolderPath(core::FOLDER_SAMPLES);
  QDir().mkpath(samples);
  for (const char* name : poolops::kOrganizerSamples) {
    // The names are appended straight to the folder path, so that path has to end with a
    // separator. The samples are copied before the window opens because their titles are read from
    // the files during loading.
    ASSERT_TRUE(QFile::copy(maintest::kData + QStringLiteral("/samples/") + QLatin1String(name), samples + QLatin1String(name)))
        << name;
  }
  // A missing folders.dat is what makes this a first run. If the file existed, even empty, the
  // sample folder would not be made.
  ASSERT_FALSE(QFile::exists(FoldersPath()));
  auto o = Open();
  EXPECT_TRUE(QFile::exists(FoldersPath()));
  EXPECT_EQ(o->windowTitle(), QStringLiteral("Pool Organizer"));
  EXPECT_EQ(Outline(*o), (QStringList{"+Sample Pool", "  Maple Street Office Pool - COLLEGE_BB_MENS.BK",
                                      "  Sweet Sixteen Second Chance - COLLEGE_BB_MENS16.BK",
                                      "  Lakeshore Conference Pool - COLLEGE_BB_LAKESHORE.BK"}));
  // Folders count as entries: one folder and three pools make 4.
  EXPECT_EQ(o->OrganizerEntryCount(), 4);
  // Creating the sample catalogue does not count as a change by the user, so there is nothing to
  // ask about on Run.
  EXPECT_EQ(o->OrganizerChanged(), QStringLiteral("N"));
  // The first node is clicked: a folder, so nothing to run yet.
  EXPECT_EQ(Tree(*o)->currentItem(), Folder(*o, 0));
  EXPECT_EQ(Details(*o), (QStringList{"Sample Pool Folder", "", "", "", "", ""}));
  for (const char* name : {"BUT_AddFolder", "BUT_Edit", "BUT_AddPool", "BUT_Delete", "BUT_Ok", "BUT_Close"}) {
    EXPECT_TRUE(Enabled(*o, name)) << name;
  }
  EXPECT_FALSE(Enabled(*o, "BUT_Run"));
  EXPECT_FALSE(Enabled(*o, "BUT_Startup"));
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QLatin1Char('|')).toStdString();

  Select(*o, Entry(*o, 0, 0));
  EXPECT_EQ(Text(*o, "LAB_Location"), samples + QStringLiteral("college_bb_mens.bk"));
  EXPECT_EQ(Text(*o, "LAB_Contact"), QStringLiteral("Dana Whitfield"));
  EXPECT_EQ(Text(*o, "LAB_Size"), QStringLiteral("69000 bytes"));
  // The sample has 69000 bytes, and (69000 - 45000) / 3000 = 8.
  EXPECT_EQ(Text(*o, "LAB_Players"), QStringLiteral("8"));
  EXPECT_TRUE(Enabled(*o, "BUT_Run"));
  testsupport::Screenshot(o.get(), QStringLiteral("PoolOrg"));
}

TEST_F(PoolOrgTest, AClickedEntryShowsTheDetailsOfItsFile) {
  const QString current = PoolFile(QStringLiteral("office.bk"), QStringLiteral("Office Pool"), 51000, QStringLiteral("Pat Quill"));
  // This file has the same size as the current one but version 17. The size is still shown, while
  // the player count is expected as "N/A" instead of 2. Its empty contact is shown as "(None)".
  const QString older = PoolFile(QStringLiteral("old.bk"), QStringLiteral("Old Pool"), 51000, QString(), QStringLiteral("17"));
  const QString gone = dir.file(QStringLiteral("gone.bk"));
  {
    // A fixed modification time makes the date label predictable: 13:05 on 10 March 2013 must read
    // "Sunday, March 10, 2013 at 1:05 PM". The inner block closes the file before the organizer
    // opens it.
    QFile f(current);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2013, 3, 10), QTime(13, 5)), QFileDevice::FileModificationTime));
  }
  WriteFolders("HXPools\r\nD" + current + "\r\nD" + older + "\r\nD" + gone + "\r\n");
  auto o = Open();
  const QString missing = "File " + gone + " was not found.";
  // A missing file is reported while the catalogue loads, but its entry is kept under the title
  // "File Error". Clicking the entry reports it again, which is why the prompts are cleared before
  // each case below.
  EXPECT_EQ(answerer().Prompts(), QStringList{missing});
  EXPECT_EQ(Outline(*o), (QStringList{"+Pools", "  Office Pool - OFFICE.BK", "  Old Pool - OLD.BK", "  File Error - GONE.BK"}));

  const struct {
    const char* name;
    int entry;
    QStringList details;
    QStringList messages;
  } kCases[] = {
      {"a current file", 0,
       {current, "Pat Quill", "2013", "Sunday, March 10, 2013 at 1:05 PM", "51000 bytes", "2"}, {}},
      {"an older file", 1, {older, "(None)", "2013", "", "51000 bytes", "N/A"}, {}},
      {"a missing file", 2, {gone, "", "", "", "", ""}, {missing}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    Select(*o, Entry(*o, 0, c.entry));
    QStringList details = Details(*o);
    // The test sets no time for this file, so the date is whenever the test ran and cannot be
    // compared.
    if (c.entry == 1) details[3].clear();  // the file's own time
    EXPECT_EQ(details, c.details);
    EXPECT_EQ(answerer().Prompts(), c.messages);
    // Run and Startup depend on the kind of node and not on the state of the file, so they are
    // enabled for the missing file as well.
    EXPECT_TRUE(Enabled(*o, "BUT_Run"));
    EXPECT_TRUE(Enabled(*o, "BUT_Startup"));
    EXPECT_EQ(Text(*o, "BUT_Startup"), QStringLiteral("Open at &Startup"));
  }
  // Back on the folder: the details give way to its name.
  Select(*o, Folder(*o, 0));
  EXPECT_EQ(Details(*o), (QStringList{"Pools Folder", "", "", "", "", ""}));
  EXPECT_FALSE(Enabled(*o, "BUT_Run"));
}

TEST_F(PoolOrgTest, CollapsedFoldersAndTheStartUpLineAreReadAndWrittenBack) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  QDir().mkpath(core::AppFolderPath(core::FOLDER_SHARED) + QStringLiteral("mine"));
  PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"));
  // The catalogue names this copy by the short path "mine/b.bk", which is resolved against the
  // shared folder. The file has to lie there, not in the test's own folder.
  QFile::copy(dir.file(QStringLiteral("b.bk")), core::AppFolderPath(core::FOLDER_SHARED) + QStringLiteral("mine/b.bk"));
  // The blank line and the note are not counted: line 3 is the short entry.
  WriteFolders("HCWeekly\r\n\r\nnote: kept by hand\r\nD" + a + "\r\nDmine/b.bk\r\nHXEmpty\r\n");
  // The index starts at 1 and counts folder lines as well as pools: Weekly is 1, a.bk is 2,
  // mine/b.bk is 3 and Empty is 4.
  Set("Startup File Index", QStringLiteral("3"));
  auto o = Open();
  EXPECT_EQ(Outline(*o), (QStringList{"-Weekly", "  Alpha - A.BK", "  Beta - B.BK (startup)", "+Empty"}));
  EXPECT_EQ(o->OrganizerEntryCount(), 4);
  testsupport::Screenshot(o.get(), QStringLiteral("PoolOrg_folders"));
  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(o->result(), QDialog::Accepted);
  // Saving writes the file anew from the tree, so the blank line and the note are gone. The short
  // path stays short and is not replaced by the full one.
  EXPECT_EQ(FoldersText(), "HCWeekly\r\nD" + a + "\r\nDmine/b.bk\r\nHXEmpty\r\n");
  EXPECT_EQ(Get("Startup File"), QStringLiteral("mine/b.bk"));
  EXPECT_EQ(Get("Startup File Index"), QStringLiteral("3"));

  // The manager opens the folder: it is clicked, and its entries show their details.
  auto again = Open();
  // Changing the expansion also makes the folder the current node, without a separate selection.
  Folder(*again, 0)->setExpanded(true);
  EXPECT_EQ(Tree(*again)->currentItem(), Folder(*again, 0));
  Select(*again, Entry(*again, 0, 1));
  EXPECT_EQ(Text(*again, "BUT_Startup"), QStringLiteral("Reset &Startup"));
  EXPECT_EQ(Text(*again, "LAB_Location"), core::AppFolderPath(core::FOLDER_SHARED) + QStringLiteral("mine/b.bk"));
  Select(*again, Entry(*again, 0, 0));
  EXPECT_EQ(Text(*again, "BUT_Startup"), QStringLiteral("Open at &Startup"));
  Click(again.get(), QStringLiteral("BUT_Ok"));
  // The expansion is saved with OK: the folder was read as HC and is written as HX after it was
  // opened.
  EXPECT_EQ(FoldersText(), "HXWeekly\r\nD" + a + "\r\nDmine/b.bk\r\nHXEmpty\r\n");
}

TEST_F(PoolOrgTest, AtMostOneEntryCarriesTheStartUpMark) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString b = PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"));
  WriteFolders("HXPools\r\nD" + a + "\r\nD" + b + "\r\n");
  auto o = Open();
  // The steps share one window and build on each other. The button is a toggle: on an unmarked
  // entry it moves the mark there and clears the old one, and on the marked entry it removes the
  // mark, leaving none.
  const struct {
    const char* name;
    int entry;
    QStringList outline;
    const char* caption;
  } kSteps[] = {
      {"mark the first", 0, {"+Pools", "  Alpha - A.BK (startup)", "  Beta - B.BK"}, "Reset &Startup"},
      {"mark the second", 1, {"+Pools", "  Alpha - A.BK", "  Beta - B.BK (startup)"}, "Reset &Startup"},
      {"press on the marked one", 1, {"+Pools", "  Alpha - A.BK", "  Beta - B.BK"}, "Open at &Startup"},
      {"mark the first again", 0, {"+Pools", "  Alpha - A.BK (startup)", "  Beta - B.BK"}, "Reset &Startup"},
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.name);
    Select(*o, Entry(*o, 0, s.entry));
    Click(o.get(), QStringLiteral("BUT_Startup"));
    EXPECT_EQ(Outline(*o), s.outline);
    EXPECT_EQ(Text(*o, "BUT_Startup"), QString::fromLatin1(s.caption));
  }
  EXPECT_EQ(o->OrganizerChanged(), QStringLiteral("Y"));
  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(Get("Startup File"), a);
  // The folder line is 1, so its first pool is 2.
  EXPECT_EQ(Get("Startup File Index"), QStringLiteral("2"));
  // The start-up mark lives in the two settings, not in folders.dat, so the text is the same as
  // before although the organizer counts as changed.
  EXPECT_EQ(FoldersText(), "HXPools\r\nD" + a + "\r\nD" + b + "\r\n");
}

TEST_F(PoolOrgTest, RunAndStartUpOnAFolderAskForAPoolFile) {
  WriteFolders("HXPools\r\nD" + PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha")) + "\r\n");
  auto o = Open();
  // The buttons follow the click; a folder selected from elsewhere still gets the message.
  Select(*o, Entry(*o, 0, 0));
  // With the signals blocked the window does not learn of the move. Both buttons stay enabled from
  // the entry while the current node is already the folder, which is the one way here to reach the
  // two messages.
  Tree(*o)->blockSignals(true);
  Tree(*o)->setCurrentItem(Folder(*o, 0));
  Tree(*o)->blockSignals(false);
  Click(o.get(), QStringLiteral("BUT_Startup"));
  Click(o.get(), QStringLiteral("BUT_Run"));
  EXPECT_EQ(answerer().Prompts(), (QStringList{"Please click on a Pool File that you want to open at startup.",
                                               "Please click on a Pool File that you want to run."}));
  EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("Brackora Pro Message"));
  EXPECT_EQ(answerer().Boxes().front().buttons, 64);
  EXPECT_EQ(ui_main::OrganizerAction(), QString());
  EXPECT_EQ(o->OrganizerChanged(), QStringLiteral("N"));
}

TEST_F(PoolOrgTest, DeleteAsksAsItsConfirmationSettingSays) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString b = PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"));
  const QString file = "HXOne\r\nD" + a + "\r\nHXTwo\r\nD" + b + "\r\n";
  const struct {
    const char* name;
    bool folder;
    const char* confirm;
    int answer;  // 0: no question
    QStringList outline;
  } kCases[] = {
      {"folder, confirmed", true, "Y", core::IDYES, {"+Two", "  Beta - B.BK"}},
      {"folder, refused", true, "Y", core::IDNO, {"+One", "  Alpha - A.BK", "+Two", "  Beta - B.BK"}},
      {"folder, not asked", true, "N", 0, {"+Two", "  Beta - B.BK"}},
      {"entry, confirmed", false, "Y", core::IDYES, {"+One", "+Two", "  Beta - B.BK"}},
      {"entry, refused", false, "Y", core::IDNO, {"+One", "  Alpha - A.BK", "+Two", "  Beta - B.BK"}},
      {"entry, not asked", false, "N", 0, {"+One", "+Two", "  Beta - B.BK"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteFolders(file);
    // Folders and entries have separate confirmation settings, so each case sets the one for the
    // kind of node it deletes.
    Set(c.folder ? "Delete Organizer Folder Confirmation" : "Delete Organizer Entry Confirmation",
        QString::fromLatin1(c.confirm));
    auto o = Open();
    Select(*o, c.folder ? Folder(*o, 0) : Entry(*o, 0, 0));
    // Cleared after loading and selecting, so that the count below covers just what Delete itself
    // shows.
    answerer().Clear();
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Click(o.get(), QStringLiteral("BUT_Delete"));
    if (c.answer) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      const testsupport::ShownBox& box = answerer().Boxes().front();
      EXPECT_EQ(box.prompt, c.folder ? QStringLiteral("Delete folder [One] and all of it's corresponding pool files?")
                                     : QStringLiteral("Delete entry for Alpha - A.BK?"));
      EXPECT_EQ(box.title, c.folder ? QStringLiteral("Delete Folder") : QStringLiteral("Delete Entry"));
      EXPECT_EQ(box.buttons, 36);
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
    }
    EXPECT_EQ(Outline(*o), c.outline);
    // An answer of 0 means no question was asked, and then the deletion goes ahead. Only a refusal
    // leaves the catalogue and the changed mark alone.
    const bool deleted = c.answer != core::IDNO;
    EXPECT_EQ(o->OrganizerChanged(), deleted ? QStringLiteral("Y") : QStringLiteral("N"));
    // Only the catalogue changes: the pool files stay.
    EXPECT_TRUE(QFile::exists(a));
    if (deleted) {
      // After a folder is deleted the first node is Two; after an entry is deleted it is still
      // One, now empty.
      EXPECT_EQ(Tree(*o)->currentItem(), Folder(*o, 0));  // the first node is clicked
      EXPECT_EQ(Text(*o, "LAB_Location"), Folder(*o, 0)->text(0) + QStringLiteral(" Folder"));
    }
    // Puts the setting back, so that an "N" for folders is not still in force when the entry cases
    // run.
    Set(c.folder ? "Delete Organizer Folder Confirmation" : "Delete Organizer Entry Confirmation", QStringLiteral("Y"));
  }
}

TEST_F(PoolOrgTest, DeletingTheLastFolderLeavesOnlyNewFolder) {
  Set("Delete Organizer Folder Confirmation", QStringLiteral("N"));
  WriteFolders("HXOnly\r\nD" + PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha")) + "\r\n");
  auto o = Open();
  Select(*o, Entry(*o, 0, 0));
  Select(*o, Folder(*o, 0));
  Click(o.get(), QStringLiteral("BUT_Delete"));
  EXPECT_EQ(Tree(*o)->topLevelItemCount(), 0);
  for (const char* name : {"BUT_Edit", "BUT_Delete", "BUT_AddPool", "BUT_Run", "BUT_Startup"}) {
    EXPECT_FALSE(Enabled(*o, name)) << name;
  }
  EXPECT_TRUE(Enabled(*o, "BUT_AddFolder"));
  EXPECT_EQ(Details(*o), (QStringList{"", "", "", "", "", ""}));
  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(FoldersText(), QString());
  // Zero stands for no start-up file; a real index is at least 1.
  EXPECT_EQ(Get("Startup File Index"), QStringLiteral("0"));

  // An empty catalogue opens with only New Folder to offer.
  auto again = Open();
  // An empty folders.dat is a valid catalogue and is not taken for a first run, so the sample
  // folder does not come back.
  EXPECT_EQ(again->OrganizerEntryCount(), 0);
  EXPECT_FALSE(Enabled(*again, "BUT_Edit"));
  EXPECT_TRUE(Enabled(*again, "BUT_AddFolder"));
}

TEST_F(PoolOrgTest, NewFolderAddsACollapsedFolderAtTheEndAndRenameRenamesTheSelectedOne) {
  // An existing empty file keeps the sample folder out, so the new folder is node 0 and the counts
  // start from nothing.
  WriteFolders(QString());
  auto o = Open();
  // The spaces around the name check that it is trimmed: the tree must show "Weekly".
  AnswerFolderDialog(QStringLiteral("  Weekly  "), true);
  Click(o.get(), QStringLiteral("BUT_AddFolder"));
  EXPECT_EQ(folderDialogTitle, QStringLiteral("Create Folder"));
  EXPECT_EQ(Outline(*o), QStringList{"-Weekly"});
  EXPECT_EQ(Tree(*o)->currentItem(), Folder(*o, 0));
  EXPECT_EQ(Text(*o, "LAB_Location"), QStringLiteral("Weekly Folder"));
  EXPECT_EQ(o->OrganizerEntryCount(), 1);
  EXPECT_EQ(o->OrganizerChanged(), QStringLiteral("Y"));
  for (const char* name : {"BUT_Edit", "BUT_Delete", "BUT_AddPool"}) EXPECT_TRUE(Enabled(*o, name)) << name;

  // A cancelled folder adds nothing.
  AnswerFolderDialog(QStringLiteral("Other"), false);
  Click(o.get(), QStringLiteral("BUT_AddFolder"));
  EXPECT_EQ(o->OrganizerEntryCount(), 1);
  EXPECT_EQ(Tree(*o)->topLevelItemCount(), 1);

  // Rename from an entry works on its folder.
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  ChooseFile(a);
  Click(o.get(), QStringLiteral("BUT_AddPool"));
  ASSERT_EQ(Tree(*o)->currentItem(), Entry(*o, 0, 0));
  AnswerFolderDialog(QStringLiteral("Friday Night"), true);
  Click(o.get(), QStringLiteral("BUT_Edit"));
  EXPECT_EQ(folderDialogTitle, QStringLiteral("Rename Folder"));
  EXPECT_EQ(folderDialogText, QStringLiteral("Weekly"));
  // The folder was created collapsed; adding the pool expanded it, and the rename keeps that
  // state. It is therefore saved as HX below.
  EXPECT_EQ(Outline(*o), (QStringList{"+Friday Night", "  Alpha - A.BK"}));
  EXPECT_EQ(Tree(*o)->currentItem(), Folder(*o, 0));

  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(FoldersText(), "HXFriday Night\r\nD" + a + "\r\n");
}

TEST_F(PoolOrgTest, AddPoolPutsTheChosenFileIntoTheSelectedFolder) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString b = PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"), 48000, QStringLiteral("Pat Quill"));
  WriteFolders("HXOne\r\nD" + a + "\r\nHCTwo\r\n");
  auto o = Open();
  // The target is collapsed in the file. After the pool is added the outline shows it as "+Two",
  // with the new entry selected.
  Select(*o, Folder(*o, 1));
  ChooseFile(b);
  Click(o.get(), QStringLiteral("BUT_AddPool"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Title, QStringLiteral("Add Pool to Folder"));
  EXPECT_EQ(requests[0].Filter, QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"));
  EXPECT_EQ(requests[0].FilterIndex, 1);
  EXPECT_EQ(requests[0].FileName, QStringLiteral("*.bk"));
  EXPECT_EQ(requests[0].DefaultExtension, QString());
  EXPECT_EQ(requests[0].Action, 1);
  EXPECT_EQ(Outline(*o), (QStringList{"+One", "  Alpha - A.BK", "+Two", "  Beta - B.BK"}));
  EXPECT_EQ(Tree(*o)->currentItem(), Entry(*o, 1, 0));
  EXPECT_EQ(Text(*o, "LAB_Contact"), QStringLiteral("Pat Quill"));
  // 48000 bytes is 3000 above the size of a pool without players, hence 1.
  EXPECT_EQ(Text(*o, "LAB_Players"), QStringLiteral("1"));
  EXPECT_EQ(o->OrganizerEntryCount(), 4);
  EXPECT_EQ(o->OrganizerChanged(), QStringLiteral("Y"));
  // The pointer must be back to the default after a pool is added; the loop below checks the same
  // after each refusal and after a cancelled dialog.
  EXPECT_EQ(core::state().MousePointer, core::POINTER_DEFAULT);

  // The file itself is a proper pool file. What stops it is its name: folders.dat is stored as
  // ANSI text, which has no room for some of these letters, so the path could not be read back.
  const QString foreign = PoolFile(QStringLiteral("\u0142\u00f3d\u017a.bk"), QStringLiteral("Foreign"));
  const QString notPool = dir.file(QStringLiteral("notes.txt"));
  testsupport::WriteBytes(notPool, "just some notes");
  const struct {
    const char* name;
    QString chosen;
    QStringList messages;
  } kRefused[] = {
      {"a file already in a folder", a, {"The file " + a + " is already in a folder."}},
      {"the same file again", b, {"The file " + b + " is already in a folder."}},
      {"no pool file", notPool, {"File " + notPool + " is not in Brackora Pro format."}},
      {"a path folders.dat cannot hold", foreign,
       {"An error has been encountered trying to load the file into your folder.\n\nError: 5/The path holds characters "
        "the organizer file cannot store"}},
      {"a cancelled dialog", QString(), {}},
  };
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    Select(*o, Entry(*o, 1, 0));  // from an entry: its folder
    ChooseFile(c.chosen);
    Click(o.get(), QStringLiteral("BUT_AddPool"));
    EXPECT_EQ(answerer().Prompts(), c.messages);
    EXPECT_EQ(Outline(*o), (QStringList{"+One", "  Alpha - A.BK", "+Two", "  Beta - B.BK"}));
    EXPECT_EQ(o->OrganizerEntryCount(), 4);
    EXPECT_EQ(core::state().MousePointer, core::POINTER_DEFAULT);
  }
  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(FoldersText(), "HXOne\r\nD" + a + "\r\nHXTwo\r\nD" + b + "\r\n");
}

TEST_F(PoolOrgTest, RunAsksAboutUnsavedChangesAndRunsEitherWay) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString b = PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"));
  const QString file = "HXOne\r\nD" + a + "\r\nD" + b + "\r\n";
  const struct {
    const char* name;
    bool change;
    int answer;
    bool written;
  } kCases[] = {
      {"no changes, no question", false, 0, false},
      {"yes saves first", true, core::IDYES, true},
      {"no drops the changes", true, core::IDNO, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteFolders(file);
    // The "yes" case saves a start-up file and each case leaves a path to run, so both are emptied
    // for the next one.
    Set("Startup File", QString());
    ui_main::mainState().OrganizerPoolPath.clear();
    auto o = Open();
    if (c.change) {
      Select(*o, Entry(*o, 0, 0));
      // Marking Alpha is the unsaved change. Beta is selected afterwards, so the file that runs
      // and the file that is marked cannot be mistaken for each other.
      Click(o.get(), QStringLiteral("BUT_Startup"));
    }
    Select(*o, Entry(*o, 0, 1));
    answerer().Clear();
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Click(o.get(), QStringLiteral("BUT_Run"));
    if (c.answer) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Save changes?"));
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Pool Organizer"));
      EXPECT_EQ(answerer().Boxes()[0].buttons, 36);
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
    }
    EXPECT_EQ(o->result(), QDialog::Accepted);
    EXPECT_EQ(ui_main::OrganizerAction(), QStringLiteral("R"));
    EXPECT_EQ(ui_main::mainState().OrganizerPoolPath, b);
    // The text is equal in both branches because the mark is not kept in folders.dat. The setting
    // on the next line is what tells a save from a drop.
    EXPECT_EQ(FoldersText(), c.written ? "HXOne\r\nD" + a + "\r\nD" + b + "\r\n" : file);
    EXPECT_EQ(Get("Startup File"), c.written ? a : QString());
  }
}

TEST_F(PoolOrgTest, ADoubleClickOnAnEntryRunsItAndFoldersFollowTheirExpansion) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  WriteFolders("HXOne\r\nD" + a + "\r\n");
  auto o = Open();
  Folder(*o, 0)->setExpanded(false);  // the manager collapses it
  EXPECT_EQ(Tree(*o)->currentItem(), Folder(*o, 0));
  Folder(*o, 0)->setExpanded(true);
  Folder(*o, 0)->setExpanded(false);
  // The signal is emitted directly, so the window needs no mouse event and does not have to be
  // visible.
  emit Tree(*o)->itemDoubleClicked(Folder(*o, 0), 0);  // a folder is not run
  EXPECT_TRUE(o->result() != QDialog::Accepted);
  EXPECT_EQ(ui_main::OrganizerAction(), QString());
  Select(*o, Entry(*o, 0, 0));
  emit Tree(*o)->itemDoubleClicked(Entry(*o, 0, 0), 0);
  EXPECT_EQ(ui_main::OrganizerAction(), QStringLiteral("R"));
  EXPECT_EQ(ui_main::mainState().OrganizerPoolPath, a);
  // Only OK writes: the collapse was not saved by Run without changes.
  EXPECT_EQ(FoldersText(), "HXOne\r\nD" + a + "\r\n");

  auto again = Open();
  Folder(*again, 0)->setExpanded(false);
  Click(again.get(), QStringLiteral("BUT_Ok"));
  // OK saves the expansion even when nothing else was changed.
  EXPECT_EQ(FoldersText(), "HCOne\r\nD" + a + "\r\n");
}

TEST_F(PoolOrgTest, CancelAndTheCloseBoxWriteNothing) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString file = "HXOne\r\nD" + a + "\r\n";
  WriteFolders(file);
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "cancel");
    auto o = Open();
    Select(*o, Entry(*o, 0, 0));
    // Gives the window an unsaved change, so that leaving it has something to discard.
    Click(o.get(), QStringLiteral("BUT_Startup"));
    if (closeBox) {
      // QDialog turns a close into a rejection only while it is visible, so the window must be
      // shown first.
      o->show();
      o->close();
    } else {
      Click(o.get(), QStringLiteral("BUT_Close"));
    }
    EXPECT_EQ(o->result(), QDialog::Rejected);
    EXPECT_EQ(FoldersText(), file);
    EXPECT_EQ(Get("Startup File"), QString());
  }
}

TEST_F(PoolOrgTest, AFileThatCouldNotBeReadWholeIsNotOverwritten) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  const QString b = PoolFile(QStringLiteral("b.bk"), QStringLiteral("Beta"));
  // Loading stops at the first bad line and keeps what came before it. In the first case One and
  // Alpha remain, and Beta, after the repeated path, is not reached. In the second the very first
  // line fails, so the tree is empty.
  const struct {
    const char* name;
    QString file;
    QStringList outline;
    const char* error;
  } kCases[] = {
      {"a path in two lines", "HXOne\r\nD" + a + "\r\nD" + a + "\r\nD" + b + "\r\n", {"+One", "  Alpha - A.BK"},
       "Error: 35602/"},
      {"a pool line before any folder", "D" + a + "\r\nHXOne\r\nD" + b + "\r\n", {}, "Error: 35601/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteFolders(c.file);
    answerer().Clear();
    auto o = Open();
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_TRUE(answerer().Prompts()[0].startsWith(
        QStringLiteral("The organizer file (folders.dat) could not be read.\n\n") + QLatin1String(c.error)))
        << answerer().Prompts()[0].toStdString();
    EXPECT_EQ(Outline(*o), c.outline);
    // Separates the load message from the one that OK gives.
    answerer().Clear();
    Click(o.get(), QStringLiteral("BUT_Ok"));
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("The organizer file (folders.dat) was not saved")));
    // Saving the partial tree would lose the lines that were not reached, such as Beta's, so OK
    // refuses and the file must be unchanged.
    EXPECT_EQ(FoldersText(), c.file);
    EXPECT_NE(o->result(), QDialog::Accepted) << "the organizer stays open";
  }
}

TEST_F(PoolOrgTest, AFailedWriteIsReportedAndLeavesTheSettings) {
  const QString a = PoolFile(QStringLiteral("a.bk"), QStringLiteral("Alpha"));
  WriteFolders("HXOne\r\nD" + a + "\r\n");
  auto o = Open();
  Select(*o, Entry(*o, 0, 0));
  Click(o.get(), QStringLiteral("BUT_Startup"));
  // The user data folder is gone and cannot be made again: a file stands in its way.
  testsupport::WriteBytes(dir.file(QStringLiteral("blocked")), "x");
  // The path leads through "blocked", which is a plain file, so no folder can be made below it.
  core::state().UserDataFolder = dir.file(QStringLiteral("blocked/user"));
  answerer().Clear();
  Click(o.get(), QStringLiteral("BUT_Ok"));
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("The organizer file (folders.dat) could not be read.\n\nError: ")))
      << answerer().Prompts()[0].toStdString();
  // The settings follow the file: while folders.dat is not written, neither the start-up file nor
  // its index may change, or they would point into a catalogue that was not saved.
  EXPECT_EQ(Get("Startup File"), QString());
  EXPECT_EQ(Get("Startup File Index"), QStringLiteral("0"));
  // The window stays open with the catalogue that was not written, and closes once it is.
  EXPECT_NE(o->result(), QDialog::Accepted);
  core::state().UserDataFolder = dir.file(QStringLiteral("user"));
  QDir().mkpath(core::state().UserDataFolder);
  // The same window saves on the second try, because the tree and the mark are still held in it.
  // The index 2 is Alpha, after its folder at 1.
  Click(o.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(o->result(), QDialog::Accepted);
  EXPECT_EQ(Get("Startup File Index"), QStringLiteral("2"));
}

TEST_F(PoolOrgTest, HelpOpensTheOrganizersTopic) {
  WriteFolders(QString());
  auto o = Open();
  // Reset first, so that the topic number can only come from this click.
  core::HelpContextId() = 0;
  Click(o.get(), QStringLiteral("BUT_Help"));
  EXPECT_EQ(core::HelpContextId(), 144);
  EXPECT_TRUE(o->result() != QDialog::Accepted);
}

TEST_F(PoolOrgTest, TheCommandOpensThePoolThatWasRun) {
  // The command really opens the pool, so it needs the fixture's full pool file; PoolFile fills in
  // just the fields that the organizer reads.
  const QString path = WritePool(QStringLiteral("office.bk"), QStringLiteral("Office Pool"), {QStringLiteral("Pat")});
  WriteFolders("HXPools\r\nD" + path + "\r\n");
  pool::state().StartupPhase = QStringLiteral("S");
  poolops::NewPool();
  // The order matters. Close runs first, while the pool is still the untitled one from NewPool,
  // and shows that nothing was opened. After a Run the office pool would already be loaded.
  for (const char* button : {"BUT_Close", "BUT_Run"}) {
    SCOPED_TRACE(button);
    bool shown = false;
    // Queued before the command, which blocks in the modal window until a button ends it. The
    // callback uses locals of this loop by reference, so it has to run during that call.
    QTimer::singleShot(0, [&] {
      auto* o = qobject_cast<PoolOrg*>(QApplication::activeModalWidget());
      ASSERT_NE(o, nullptr);
      shown = true;
      Select(*o, Entry(*o, 0, 0));
      Click(o, QString::fromLatin1(button));
    });
    ui_main::Selected_Pool_Organizer();
    EXPECT_TRUE(shown);
    const bool run = QLatin1String(button) == QLatin1String("BUT_Run");
    EXPECT_EQ(pool::state().PoolFilePath, run ? path : QStringLiteral("Untitled.bk"));
    EXPECT_EQ(Get("Recent File1"), run ? path : QString());
    EXPECT_EQ(core::state().MousePointer, core::POINTER_DEFAULT);
  }
  // The last round was Run, so the setup in memory must be the one read from the office pool.
  EXPECT_EQ(pool::state().Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Office Pool"));
}

}  // namespace
