// The small dialogs: mail message, welcome, about, folder name, spell-check holder and
// the pointer files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/forms/About.h"
#include "core/forms/Folder.h"
#include "core/forms/Welcome.h"
#include "core/forms/frmMessage.h"
#include "core/forms/frmSpell.h"
#include "core/forms/pointers.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

// Fixture for the dialog tests. Each test gets a new object and so its own temporary folder, but
// the settings and the state behind core::state() are shared by the whole program. SetUp therefore
// puts back the default settings and points both data folders into the new folder before a dialog
// is built.
class SmallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::state().UserDataFolder = dir.file("user");
    core::state().SharedDataFolder = dir.file("shared");
    // Only the user folder is made on disk; the shared one is just a path below the temporary
    // folder.
    QDir().mkpath(core::state().UserDataFolder);
  }
  // Worked out anew at each call from the current state, so it gives the right path only after
  // SetUp has set the folders.
  QString MessageFile() const { return core::AppFilePath(core::FILE_MAIL_MESSAGE); }
  testsupport::TempDir dir;
};

// ---- mail message ----

TEST_F(SmallDialogsTest, MessageShowsTheKeptTextTrimmedAndOkKeepsTheNewOne) {
  // The byte 0x96 is the en dash in Windows-1252, which is why the dialog must show U+2013. The
  // blank after \x96 also ends the hex escape; a letter from a to f there would be read as part of
  // it.
  testsupport::WriteBytes(MessageFile(), "  \r\nPicks are due Thursday.\r\nGood luck \x96 all!\r\n\r\n");
  core_forms::frmMessage dialog;
  auto* text = ControlAs<QPlainTextEdit>(&dialog, "txtText");
  EXPECT_EQ(dialog.windowTitle(), "Message");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_Message")->text(),
            "This text goes into every player's message, together with the player's own picks.");
  // The blank first line and the trailing line ends are gone, while the break between the two
  // sentences stays, as a single \n in place of \r\n.
  EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Picks are due Thursday.\nGood luck \u2013 all!"));
  dialog.show();
  testsupport::Screenshot(&dialog, "frmMessage");

  // Blanks at both ends and the blank before the last line break must go. In the file each line
  // then ends in \r\n, the last one too, while Text() keeps plain \n and has no closing line end.
  text->setPlainText("  Round two starts Saturday.\nNo late picks. \n ");
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(testsupport::ReadBytes(MessageFile()), "Round two starts Saturday.\r\nNo late picks.\r\n");
  EXPECT_EQ(dialog.Text(), "Round two starts Saturday.\nNo late picks.");
  EXPECT_EQ(core::state().AbortRequested, "N");
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A refusal shows in three ways: one box, a dialog that stays open for another try, and no file
// written.
TEST_F(SmallDialogsTest, AMessageOfBlanksIsRefused) {
  core_forms::frmMessage dialog;
  dialog.show();
  ControlAs<QPlainTextEdit>(&dialog, "txtText")->setPlainText("   \n  ");
  Click(&dialog, "BUT_Ok");
  // An ASSERT, since the lines below index into the list and must not run when it is empty.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, "You must enter a message.");
  EXPECT_EQ(answerer().Boxes()[0].buttons, 64);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(QFile::exists(MessageFile()));
}

TEST_F(SmallDialogsTest, CancelOrTheCloseBoxGivesUpTheMailing) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    // Set back on each pass; otherwise the "Y" left by the Cancel pass would satisfy the check in
    // the close box pass.
    core::state().AbortRequested = "N";
    core_forms::frmMessage dialog;
    ControlAs<QPlainTextEdit>(&dialog, "txtText")->setPlainText("Hello");
    testsupport::DriveModal(&dialog, [&] {
      if (closeBox) {
        dialog.close();
      } else {
        Click(&dialog, "BUT_Cancel");
      }
    });
    EXPECT_EQ(core::state().AbortRequested, "Y");
    EXPECT_FALSE(QFile::exists(MessageFile()));
  }
}

// QPlainTextEdit has no length limit of its own, so the dialog has to keep one, and it must hold
// for text set by code as well as typed text. Of the 1200 characters given, 1000 remain.
TEST_F(SmallDialogsTest, MessageHoldsAtMostAThousandCharacters) {
  core_forms::frmMessage dialog;
  auto* text = ControlAs<QPlainTextEdit>(&dialog, "txtText");
  text->setPlainText(QString(1200, 'a'));
  EXPECT_EQ(text->toPlainText().size(), 1000);
}

TEST_F(SmallDialogsTest, MessageFileFailuresAreReported) {
  // A folder where the file should be cannot be read, nor replaced.
  QDir().mkpath(MessageFile());
  core_forms::frmMessage dialog;
  // The box is there before the dialog is shown, because the constructor already reads the file.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith("Error trying to read mail message file.\n\nError: "));
  EXPECT_EQ(answerer().Boxes()[0].title, "Brackora Pro Error");

  ControlAs<QPlainTextEdit>(&dialog, "txtText")->setPlainText("Hello");
  // What could not be read is replaced only with the manager's yes.
  answerer().ExpectQuestion(core::IDNO);
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  // The count runs from the start of the test: box 0 is the read failure, box 1 the question about
  // replacing the file, box 2 the failed save.
  ASSERT_EQ(answerer().Boxes().size(), 3u);
  EXPECT_TRUE(answerer().Boxes()[1].prompt.startsWith(MessageFile() + " could not be read completely"));
  EXPECT_TRUE(answerer().Boxes()[2].prompt.startsWith("Error trying to save mail message file.\n\nError: 75/"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the window is hidden all the same";
  // The text is still handed on although nothing reached the disk, so neither result() nor Text()
  // tells a caller that the save failed.
  EXPECT_EQ(dialog.Text(), "Hello");
}

// ---- welcome and about ----

TEST_F(SmallDialogsTest, WelcomeGreetsAndSetupWizardStartsTheNewUserTimer) {
  int timers = 0;
  // The service is replaced by a counter. It must still be 0 after Continue, so that the 1 at the
  // end can come only from the setup wizard button.
  core::services().StartNewUserTimer = [&timers] { ++timers; };
  core_forms::Welcome dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, "Welcome");
  EXPECT_EQ(dialog.windowTitle(), "Welcome");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "Greeting1")->text(), "Welcome to Brackora Pro 2013!");
  EXPECT_TRUE(ControlAs<QLabel>(&dialog, "Greeting2")->text().startsWith(
      "You now have the tools to quickly and easily manage a college basketball tournament pool.  With Brackora Pro "
      "you can"));
  EXPECT_FALSE(ControlAs<QLabel>(&dialog, "Image1")->pixmap().isNull());
  Click(&dialog, "BUT_Continue");
  EXPECT_EQ(timers, 0);

  core_forms::Welcome again;
  testsupport::DriveModal(&again, [&] { Click(&again, "BUT_SetupWizard"); });
  EXPECT_EQ(timers, 1);
  EXPECT_EQ(again.result(), QDialog::Accepted);
}

// Qt by default centres a dialog on its parent, which here would be near (100, 75). The owner is
// kept small and in the corner so that this place and the middle of the screen differ clearly.
TEST_F(SmallDialogsTest, WelcomeOpensInTheMiddleOfTheScreenWhereverItsOwnerIs) {
  QWidget owner;
  owner.setGeometry(0, 0, 200, 150);  // a main window not yet in its place
  owner.show();
  core_forms::Welcome dialog(QPixmap(), &owner);
  dialog.show();
  // Lets pending show and move events be handled before the frame's position is read.
  QCoreApplication::processEvents();
  const QPoint middle = dialog.screen()->availableGeometry().center();
  // manhattanLength adds the horizontal and vertical distance, so a rounding error of one pixel
  // each way, 1 + 1 = 2, still passes.
  EXPECT_LE((dialog.frameGeometry().center() - middle).manhattanLength(), 2);
  EXPECT_EQ(testsupport::FixedWindowFault(&dialog), QString());
}

TEST_F(SmallDialogsTest, AboutShowsTitleAndVersionAndItsPictureOpensTheHomePage) {
  // The preferred browser stands in: a script that writes down the address it was given.
  const QString browser = dir.file("browser.sh");
  const QString opened = dir.file("opened.txt");
  // printf '%s' adds no line end, so the file can be compared with the address exactly.
  testsupport::WriteBytes(browser, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + opened.toUtf8() + "\"\n");
  // Without the execute right the script could not be started as a program; the read right is
  // needed too, as the shell has to read it.
  QFile(browser).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Type "C" goes with the path in "Custom Browser"; both are set before the click that opens the
  // page.
  core::AppSettings().SetValue("Browser Type", "C");
  core::AppSettings().SetValue("Custom Browser", browser);

  core_forms::About dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, "About");
  EXPECT_EQ(dialog.windowTitle(), "About Brackora Pro");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "AboutTitle")->text(), "Brackora Pro");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "Version")->text(), "Version 2013");
  QLabel* picture = ControlAs<QLabel>(&dialog, "Image1");
  // Only a release is sent, with no press before it, so the picture must react to the release
  // alone.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(picture, &release);
  ASSERT_TRUE(testsupport::WaitFor([&] { return QFile::exists(opened); }, 5000));
  // The script runs as its own process, and the shell creates the output file before printf fills
  // it. The file can thus exist while still empty, hence a second wait for its content.
  EXPECT_TRUE(testsupport::WaitFor([&] { return testsupport::ReadBytes(opened) == "https://www.quillmark.example/brackora"; }, 5000));
  EXPECT_TRUE(answerer().Boxes().empty());
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- folder name ----

class FolderTest : public SmallDialogsTest {
 protected:
  // The override hides the base SetUp, so that one is called by hand, and first. The tree then
  // starts with a single folder, selected because renaming works on the current item.
  void SetUp() override {
    SmallDialogsTest::SetUp();
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"Office 2013"}));
    tree.setCurrentItem(tree.topLevelItem(0));
    target.PoolTree = &tree;
    // Counts the calls, so a test can tell that creating a folder enables the buttons and renaming
    // does not.
    target.EnableFolderButtons = [this] { ++enabled; };
  }
  QTreeWidget tree;
  core_forms::FolderTarget target;
  int enabled = 0;
};

TEST_F(FolderTest, CreateTakesOnlyANameThatIsMoreThanBlanks) {
  // The mode is a shared value handed out by reference and is read by the dialog, so it is set
  // before the dialog is built: "A" creates, "E" renames. A successful create turns it into "Y".
  core_forms::FolderDialogMode() = "A";
  core_forms::Folder dialog(target);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Create Folder");
  auto* name = ControlAs<QLineEdit>(&dialog, "TXT_FolderName");
  auto* ok = ControlAs<QPushButton>(&dialog, "BUT_Ok");
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(name->maxLength(), 50);
  const struct {
    const char* text;
    bool enabled;
  } kCases[] = {{"", false}, {"   ", false}, {" x", true}, {"Family pools", true}};
  // OK follows the text as it changes: three blanks keep it off, while " x" turns it on because
  // one character is not a blank.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    name->setText(c.text);
    EXPECT_EQ(ok->isEnabled(), c.enabled);
  }
  testsupport::Screenshot(&dialog, "Folder");
  // The blanks around the name are dropped on OK, and the new folder goes in as a second top-level
  // item.
  name->setText("  Family pools  ");
  Click(&dialog, "BUT_Ok");
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(1)->text(0), "Family pools");
  EXPECT_EQ(core_forms::FolderDialogMode(), "Y");
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FolderTest, RenameStartsFromTheSelectedFolder) {
  core_forms::FolderDialogMode() = "E";
  core_forms::Folder dialog(target);
  EXPECT_EQ(dialog.windowTitle(), "Rename Folder");
  auto* name = ControlAs<QLineEdit>(&dialog, "TXT_FolderName");
  EXPECT_EQ(name->text(), "Office 2013");
  EXPECT_TRUE(ControlAs<QPushButton>(&dialog, "BUT_Ok")->isEnabled());
  // The selected item is changed in place: the count stays 1, the name is trimmed, and the mode
  // stays "E" instead of becoming "Y".
  name->setText(" Office 2014 ");
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Office 2014");
  EXPECT_EQ(core_forms::FolderDialogMode(), "E");
  EXPECT_EQ(enabled, 0);
}

// The mode staying "A" is how a cancelled create differs from a finished one, which leaves "Y".
TEST_F(FolderTest, CancelChangesNothing) {
  core_forms::FolderDialogMode() = "A";
  core_forms::Folder dialog(target);
  ControlAs<QLineEdit>(&dialog, "TXT_FolderName")->setText("New");
  Click(&dialog, "BUT_Cancel");
  EXPECT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(core_forms::FolderDialogMode(), "A");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// ---- spell-check holder ----

TEST_F(SmallDialogsTest, SpellHolderFindsTehMisspeltAndOffersThe) {
  if (!platform::SystemDictionary().found()) GTEST_SKIP() << "the en_US hunspell dictionary is not installed";
  // The holder is kept once loaded, so one left by an earlier test is dropped first and this test
  // sees a fresh load.
  core_forms::UnloadSpellHolder();
  platform::SpellChecker& speller = core_forms::SpellHolder().VSSpell();
  EXPECT_FALSE(speller.Check("teh"));
  EXPECT_TRUE(speller.Suggest("teh").contains("the"));
  EXPECT_TRUE(speller.Check("the"));
  // The same address means the second call gave back the same checker instead of building another.
  EXPECT_EQ(&core_forms::SpellHolder().VSSpell(), &speller) << "loaded once";
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(SmallDialogsTest, SpellHolderKnowsTheWordsOfTheUsersOwnDictionary) {
  if (!platform::SystemDictionary().found()) GTEST_SKIP() << "the en_US hunspell dictionary is not installed";
  testsupport::WriteBytes(core::AppFilePath(core::FILE_CUSTOM_DICTIONARY), "Brackora\r\nQuillmark\r\n");
  // The word file is written before the unload, since a holder that is already loaded would not
  // pick up the new words.
  core_forms::UnloadSpellHolder();
  platform::SpellChecker& speller = core_forms::SpellHolder().VSSpell();
  EXPECT_TRUE(speller.Check("Brackora"));
  EXPECT_TRUE(speller.Check("Quillmark"));
  // Only "teh" is reported; "Brackora" passes thanks to the user's file.
  EXPECT_TRUE(speller.CheckText("Brackora pools are teh best").size() == 1);
  // Drops the checker that knows these extra words, so later tests do not inherit it.
  core_forms::UnloadSpellHolder();
}

// ---- pointers ----

TEST(PointerFiles, ShippedCursorsLoadWithTheirHotSpots) {
  // Hot spots are pixel positions counted from the top left of a 32 by 32 picture, so {1, 30} lies
  // near the bottom left corner and {15, 1} at the middle of the top edge.
  const struct {
    const char* file;
    QPoint hotSpot;
  } kCases[] = {
      {"basketball.cur", {15, 15}}, {"target.cur", {15, 15}}, {"pencil.cur", {1, 30}}, {"uparrow.cur", {15, 1}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    const QString path = testsupport::SourceDir() + "/data/cursors/" + c.file;
    const std::optional<QCursor> cursor = core_forms::LoadPointerFile(path);
    // Stops here when loading fails, because the next lines dereference the optional.
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor->hotSpot(), c.hotSpot);
    EXPECT_TRUE(core_forms::LoadPointerPicture(path).has_value());
  }
}

TEST(PointerFiles, WhatIsNoPictureGivesNothing) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file("notes.cur"), "just text");
  // The length 6 is given because the bytes begin with a zero, at which a plain C string would
  // end. With the 20 zeros the file has 26 bytes and no picture data.
  testsupport::WriteBytes(dir.file("cut.cur"), QByteArray("\0\0\2\0\1\0", 6) + QByteArray(20, '\0'));
  // Besides the two bad files, the list holds a file that was never made and a folder; all four
  // must give an empty result from both loaders.
  for (const QString& path : {dir.file("notes.cur"), dir.file("cut.cur"), dir.file("none.cur"), dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(core_forms::LoadPointerFile(path).has_value());
    EXPECT_FALSE(core_forms::LoadPointerPicture(path).has_value());
  }
}

// Code 4 is in the table to show that it gives the plain arrow, the same as code 1.
TEST(PointerFiles, StandardPointersByCode) {
  const struct {
    int code;
    Qt::CursorShape shape;
  } kCases[] = {{1, Qt::ArrowCursor},  {2, Qt::CrossCursor},    {3, Qt::IBeamCursor},
                {5, Qt::SizeAllCursor}, {10, Qt::UpArrowCursor}, {4, Qt::ArrowCursor}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(core_forms::StandardPointer(c.code).shape(), c.shape);
  }
}

}  // namespace
