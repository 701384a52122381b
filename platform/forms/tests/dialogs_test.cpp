/*
 * Checks the translation of program-side filter strings and colour numbers into Qt's forms, and
 * the open, save, folder, colour and font dialogs built from them. No person is needed: the file
 * fixture runs a dialog, picks a name, presses accept and answers the message boxes that come up
 * while recording their texts, then reads the chosen path back. The builders hand over dialogs
 * that the caller deletes, so a dialog serves for one choice and its path has to be read before it
 * goes. The last test shows a dialog without a modal loop and inspects its widgets directly.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/forms/colors.h"
#include "platform/forms/dialogs.h"
#include "tests/support/support.h"

namespace {

// A filter string alternates descriptions and pattern lists between bars, and each pair gives one
// Qt filter. Semicolons turn into spaces and *.* into *, so "All Files (*.*)|*.*" gives "All Files
// (*)". Parentheses that hold the patterns are rewritten, while others, such as "(current year)",
// stay and the patterns are added behind them.
TEST(FileFilters, ProgramFiltersBecomeQtNameFilters) {
  const struct {
    const char* name;
    QString filter;
    // Empty where no pair is complete: "Pool Files" has a description but no patterns, so it gives
    // no filter.
    QStringList want;
  } kCases[] = {
      {"html", QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"),
       {QStringLiteral("HTML Files (*.htm *.html *.shtml)")}},
      {"css with trailing semicolon", QStringLiteral("CSS Files (*.css)|*.css;"), {QStringLiteral("CSS Files (*.css)")}},
      {"trailing bar", QStringLiteral("Pool Files|*.bk|"), {QStringLiteral("Pool Files (*.bk)")}},
      {"two pairs and all files", QStringLiteral("Entry Files (*.bkw)|*.bkw|All Files (*.*)|*.*"),
       {QStringLiteral("Entry Files (*.bkw)"), QStringLiteral("All Files (*)")}},
      {"description with other parentheses", QStringLiteral("Pools (current year)|*.bk"),
       {QStringLiteral("Pools (current year) (*.bk)")}},
      {"three pairs", QStringLiteral("All Files (*.*)|*.*|Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|Text|*.txt"),
       {QStringLiteral("All Files (*)"), QStringLiteral("Images (*.bmp *.jpg *.gif)"), QStringLiteral("Text (*.txt)")}},
      {"lone description", QStringLiteral("Pool Files"), {}},
      {"empty", QString(), {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform_forms::NameFiltersOf(c.filter), c.want);
  }
}

// The number holds red in its low byte, then green, then blue. 13801824 is 0xD29960, which reads
// as red 0x60, green 0x99 and blue 0xD2; taking the bytes in the usual RGB order would swap red
// and blue.
TEST(Colors, WindowsColourValues) {
  const struct {
    qint64 value;
    QColor color;
  } kCases[] = {{255, QColor(255, 0, 0)}, {65280, QColor(0, 255, 0)}, {16711680, QColor(0, 0, 255)},
                {13801824, QColor(0x60, 0x99, 0xD2)}, {0, QColor(0, 0, 0)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(platform_forms::QColorFromValue(c.value), c.color);
    EXPECT_EQ(platform_forms::ValueFromQColor(c.color), c.value);
  }
  // The top bit names a system colour.
  EXPECT_EQ(platform_forms::QColorFromValue(qint64(0x80000005)), platform_forms::SystemColor(platform_forms::COLOR_WINDOW));
  // The same kind of value as a signed 32-bit number: -2147483633 has the bits 0x8000000F, so its
  // low part is 15. The line before passes a positive 64-bit number, and both forms have to be
  // recognised.
  EXPECT_EQ(platform_forms::QColorFromValue(-2147483633), platform_forms::SystemColor(platform_forms::COLOR_BTNFACE));
}

class FileDialogTest : public ::testing::Test {
 protected:
  // The file is closed and flushed when the QFile leaves scope, so it is on disk before a dialog
  // looks for it. A failed open is reported with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  QString MakeFile(const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
  }
  // Chooses the name in the dialog and presses its accept button; every box the dialog
  // asks is answered with answer (and its text kept).
  QString Choose(QFileDialog* dialog, const QString& name, QMessageBox::StandardButton answer) {
    // Each call starts its own list, so a test that loops over cases counts the boxes of the
    // latest choice alone.
    questions.clear();
    const int result = testsupport::DriveModal(dialog, [&] {
      dialog->selectFile(name);
      // A message box opened by accept() runs its own event loop and holds up the code below, so
      // it has to be answered from a timer that fires inside that loop.
      QTimer* timer = new QTimer(dialog);
      QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          questions << box->text();
          // A box without the wanted button is rejected instead, as leaving it open would keep
          // accept() from returning.
          box->button(answer) ? box->button(answer)->click() : box->reject();
        }
      });
      timer->start(5);
      // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
      // the file dialog's own checks and questions still run.
      static_cast<QDialog*>(dialog)->accept();
      timer->stop();
    });
    // The path comes from the dialog, so it is read before the delete.
    const QString path = platform_forms::ChosenPath(*dialog, result);
    delete dialog;
    return path;
  }
  QTemporaryDir dir;
  QStringList questions;
};

TEST_F(FileDialogTest, OpenDialogAcceptsOnlyAnExistingFile) {
  const QString existing = MakeFile(QStringLiteral("pool.bk"));
  auto* dialog = platform_forms::BuildOpenFileDialog(nullptr, QStringLiteral("Pool Files (*.bk)|*.bk"),
                                                     QStringLiteral("Open Pool"), dir.path());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Pool"));
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Pool Files (*.bk)")});
  EXPECT_EQ(Choose(dialog, existing, QMessageBox::Ok), existing);
  // A second dialog is built because Choose deleted the first.
  dialog = platform_forms::BuildOpenFileDialog(nullptr, QStringLiteral("Pool Files (*.bk)|*.bk"),
                                               QStringLiteral("Open Pool"), dir.path());
  EXPECT_EQ(Choose(dialog, dir.filePath(QStringLiteral("missing.bk")), QMessageBox::Ok), QString());
}

TEST_F(FileDialogTest, SaveDialogPrompts) {
  const QString existing = MakeFile(QStringLiteral("old.htm"));
  const QString fresh = dir.filePath(QStringLiteral("new.htm"));
  const QString filter = QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml");
  const struct {
    const char* name;
    // Governs the question about replacing an existing file. A new file is asked about with either
    // setting, as the last two rows show.
    bool overwritePrompt;
    QString file;
    QMessageBox::StandardButton answer;
    QString want;
    int questions;
  } kCases[] = {
      {"existing, no overwrite prompt", false, existing, QMessageBox::No, existing, 0},
      {"existing, overwrite prompt, yes", true, existing, QMessageBox::Yes, existing, 1},
      {"existing, overwrite prompt, no", true, existing, QMessageBox::No, QString(), 1},
      {"new file, yes", false, fresh, QMessageBox::Yes, fresh, 1},
      {"new file, no", true, fresh, QMessageBox::No, QString(), 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto* dialog = platform_forms::BuildSaveFileDialog(nullptr, filter, QStringLiteral("Save Report"), dir.path(),
                                                       c.overwritePrompt);
    EXPECT_EQ(Choose(dialog, c.file, c.answer), c.want);
    EXPECT_EQ(questions.size(), c.questions) << questions.join(QStringLiteral(" / ")).toStdString();
    // The count above is an EXPECT and does not stop the test, so the list may be empty here and
    // must be tested before its first entry is read.
    if (c.file == fresh && !questions.isEmpty()) {
      EXPECT_EQ(questions[0], platform_forms::FileDialog::CreatePromptText(fresh));
    }
  }
}

TEST_F(FileDialogTest, FolderDialogGivesAFolder) {
  auto* dialog = platform_forms::BuildFolderDialog(nullptr, QStringLiteral("Select the report folder"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select the report folder"));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
  delete dialog;
}

TEST(ColorDialog, StartsFromTheColourValue) {
  QColorDialog* dialog = platform_forms::BuildColorDialog(nullptr, 13801824);
  EXPECT_EQ(dialog->currentColor(), QColor(0x60, 0x99, 0xD2));
  delete dialog;
}

TEST(FontDialog, OpensOnTheFaceThatDrawsTheStoredFamilyAndKeepsItsName) {
  const struct {
    const char* family;
    // The installed face expected to draw the family. This depends on the fonts and substitutions
    // of the machine: "Arial" is expected to open on "Liberation Sans".
    const char* face;
  } kCases[] = {{"Arial", "Liberation Sans"}, {"Tahoma", "Tahoma"}, {"Times New Roman", "Liberation Serif"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.family);
    QFontDialog* dialog = platform_forms::BuildFontDialog(nullptr, QFont(QString::fromLatin1(c.family)));
    EXPECT_EQ(dialog->currentFont().family(), QString::fromLatin1(c.face));
    delete dialog;
    // OK on the face it opened with leaves the stored name as it was.
    QFont font(QString::fromLatin1(c.family), 8);
    // Queued before ChooseFont, which blocks in its modal loop; the timer fires once that loop
    // runs and finds the dialog as the active modal widget.
    QTimer::singleShot(0, [] {
      if (auto* open = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) open->accept();
    });
    ASSERT_TRUE(platform_forms::ChooseFont(nullptr, &font));
    // Storing the face shown would turn "Arial" into "Liberation Sans" although the user changed
    // nothing.
    EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
  }
}

TEST(Screens, TheSaveDialogShowsItsTitleFolderAndFilter) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("season results 2013.htm")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A six-digit size and a long name give the columns real content to fit.
  file.write(QByteArray(123456, 'x'));
  file.close();
  auto* dialog = platform_forms::BuildSaveFileDialog(nullptr, QStringLiteral("HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"),
                                                     QStringLiteral("Save Report As"), dir.path(), true);
  dialog->show();
  // This object name belongs to the file dialog Qt draws with its own widgets; a native dialog
  // would have no such child.
  auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(view, nullptr);
  // Qt's file model reads folders in the background, so the rows arrive some time after show().
  ASSERT_TRUE(testsupport::WaitFor([&] { return view->model() && view->model()->rowCount(view->rootIndex()) > 0; }, 3000));
  QApplication::processEvents();
  // Size, type and date are shown whole.
  for (int column = 1; column < view->header()->count(); ++column) {
    SCOPED_TRACE(column);
    // The cast reaches sizeHintForColumn, which is public in QAbstractItemView but protected in
    // QTreeView.
    EXPECT_GE(view->header()->sectionSize(column), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
  }
  testsupport::Screenshot(dialog, QStringLiteral("platform_save_dialog"));
  // The picture shows the title, the folder asked for and the filter's caption in its list.
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Report As"));
  // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
  // compares equal.
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
  bool filterShown = false;
  // The dialog has more than one combo box, so the filter list is recognised by its visible text.
  for (const QComboBox* list : dialog->findChildren<QComboBox*>()) {
    if (list->isVisible() && list->currentText().startsWith(QStringLiteral("HTML Files"))) filterShown = true;
  }
  EXPECT_TRUE(filterShown);
  delete dialog;
}

}  // namespace
