// "From the Administrator...": the network folder's message, edited and saved whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "core/forms/Message.h"
#include "core/networkmessage.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

// Builds the bytes expected in the file: the text followed by blanks up to the fixed length. The
// text must not be longer than that length, for nothing is cut here.
QByteArray Padded(const QByteArray& bytes) {
  return bytes + QByteArray(core::kNetworkMessageLength - bytes.size(), ' ');
}

// Each test gets a fresh temporary folder that plays the network folder, and settings put back to
// their defaults. The folder name in net ends in a slash.
class NetworkMessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    net = dir.path() + QStringLiteral("/");
  }
  QString File() const { return core::NetworkMessagePath(net); }
  static QPlainTextEdit* Box(QWidget* window) { return ControlAs<QPlainTextEdit>(window, QStringLiteral("MsgText")); }

  // A folder no file can be created in. Permissions do not stop root, who then gets a
  // folder of the kernel's read-only proc file system.
  QString ReadOnlyFolder() {
    const QString folder = dir.file(QStringLiteral("readonly"));
    EXPECT_TRUE(QDir().mkpath(folder));
    // The folder keeps read and search rights but loses the right to write, so a new file cannot
    // be made in it unless the user is root.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // Trying to create a file is what tells the two situations apart; the probe is removed again
    // when it could be made.
    if (!probe.open(QIODevice::WriteOnly)) return folder + QLatin1Char('/');
    probe.remove();
    return QStringLiteral("/proc/");
  }

  testsupport::TempDir dir;
  QString net;
};

TEST_F(NetworkMessageWindowTest, ShowsTheTrimmedMessageAndOkWritesTheWholeFile) {
  core_forms::Message window(net, QStringLiteral("  Picks close Friday.\nGood luck!   "));
  window.show();
  testsupport::Screenshot(&window, QStringLiteral("Message"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("From the Administrator..."));
  EXPECT_EQ(Box(&window)->toPlainText(), QStringLiteral("Picks close Friday.\nGood luck!"));
  EXPECT_EQ(Box(&window)->font().pointSizeF(), 9.75);
  const struct {
    const char* name;
    const char* text;
  } kButtons[] = {{"BUT_Ok", "&Ok"}, {"BUT_Cancel", "&Cancel"}, {"BUT_Help", "&Help"}};
  for (const auto& b : kButtons) {
    EXPECT_EQ(ControlAs<QPushButton>(&window, QString::fromLatin1(b.name))->text(), QString::fromLatin1(b.text));
  }

  // The old file is full of another letter, so any byte the save failed to replace would show up
  // in the comparison.
  testsupport::WriteBytes(File(), QByteArray(5000, 'L'));
  Box(&window)->setPlainText(QStringLiteral("Hi\nthere   "));
  testsupport::DriveModal(&window, [&] { Click(&window, QStringLiteral("BUT_Ok")); });
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // The line break is written as two bytes and the blanks after "there" are dropped, which makes 2
  // + 2 + 5 = 9 bytes of text and 4991 blanks.
  EXPECT_EQ(testsupport::ReadBytes(File()), Padded("Hi\r\nthere"));
  EXPECT_TRUE(answerer().Boxes().empty());
  // The mouse pointer has to be back to normal once the save is done.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

TEST_F(NetworkMessageWindowTest, AnEmptyMessageIsFiveThousandBlanks) {
  core_forms::Message window(net, QStringLiteral("Old news"));
  Box(&window)->setPlainText(QStringLiteral(" \n "));
  // The box is completely empty by the time Ok is clicked, so the file holds padding and nothing
  // else.
  testsupport::DriveModal(&window, [&] {
    Box(&window)->clear();
    Click(&window, QStringLiteral("BUT_Ok"));
  });
  EXPECT_EQ(testsupport::ReadBytes(File()), QByteArray(5000, ' '));
}

TEST_F(NetworkMessageWindowTest, CancelLeavesTheFileAlone) {
  testsupport::WriteBytes(File(), Padded("Kept"));
  core_forms::Message window(net, QStringLiteral("Kept"));
  testsupport::DriveModal(&window, [&] {
    Box(&window)->setPlainText(QStringLiteral("Changed"));
    Click(&window, QStringLiteral("BUT_Cancel"));
  });
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(testsupport::ReadBytes(File()), Padded("Kept"));
}

TEST_F(NetworkMessageWindowTest, AFailedSaveIsReportedAndTheWindowStaysOpen) {
  const struct {
    const char* name;
    QString folder;
    const char* error;
  } kCases[] = {
      {"read-only folder", ReadOnlyFolder(), "Error: 75/Path/File access error"},
      {"missing folder", dir.file(QStringLiteral("gone/")), "Error: 76/Path not found (No such file or directory)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Boxes from the case before are dropped, or the count of one below would not hold for the
    // second case.
    answerer().Clear();
    const QString path = core::NetworkMessagePath(c.folder);
    core_forms::Message window(c.folder, QString());
    // The window is shown without a modal loop, so Click returns after the failed save and the
    // window can still be examined.
    window.show();
    Box(&window)->setPlainText(QStringLiteral("Try again"));
    Click(&window, QStringLiteral("BUT_Ok"));
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt,
              QStringLiteral("Error trying to save ") + path + QStringLiteral(".\n\n") + QString::fromLatin1(c.error));
    EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Box(&window)->toPlainText(), QStringLiteral("Try again"));
    // A failed save must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(path));
  }
  // Gives the folder its write permission back, so that it can be cleaned up together with the
  // temporary folder.
  QFile::setPermissions(dir.file(QStringLiteral("readonly")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(NetworkMessageWindowTest, TheBoxTakesWhatFitsInTheFile) {
  core_forms::Message window(net, QString());
  QPlainTextEdit* box = Box(&window);
  // Text set as a whole is cut at the end: three of the 5003 characters go.
  box->setPlainText(QString(5003, QLatin1Char('x')));
  EXPECT_EQ(box->toPlainText(), QString(5000, QLatin1Char('x')));

  // A line break takes two bytes of the file.
  box->setPlainText(QString(4998, QLatin1Char('x')));
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(10);
  box->setTextCursor(cursor);
  // The box holds 4998 bytes, so two are free. The line break uses both, and "abc" is dropped
  // rather than pushing out text that was already there: 10 + 2 + 4988 = 5000. The cursor ends at
  // 11, right behind the break, since the box itself counts a break as one character.
  box->insertPlainText(QStringLiteral("\nabc"));
  EXPECT_EQ(box->toPlainText(), QString(10, QLatin1Char('x')) + QLatin1Char('\n') + QString(4988, QLatin1Char('x')));
  EXPECT_EQ(box->textCursor().position(), 11);
  EXPECT_EQ(core::NetworkMessageFileLength(box->toPlainText()), 5000);

  // The file length is now used up, so not even one more character is accepted, although the
  // cursor is in the middle of the text.
  box->insertPlainText(QStringLiteral("y"));
  EXPECT_EQ(core::NetworkMessageFileLength(box->toPlainText()), 5000);
  EXPECT_FALSE(box->toPlainText().contains(QLatin1Char('y')));
}

TEST_F(NetworkMessageWindowTest, ShowNetworkMessageOpensTheFoldersMessage) {
  testsupport::WriteBytes(File(), Padded("Picks close Friday.\r\nGood luck!"));
  QString shown;
  // Has to be queued before the call below, which does not return until its window is closed. The
  // timer then fires inside the window's own event loop and finds it as the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<core_forms::Message*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    shown = Box(window)->toPlainText();
    Box(window)->setPlainText(QStringLiteral("Round two starts Saturday."));
    Click(window, QStringLiteral("BUT_Ok"));
  });
  // The blanks around the folder must be ignored, or the file would not be found.
  core_forms::ShowNetworkMessage(QStringLiteral("  ") + net + QStringLiteral("  "), nullptr);
  // The two-byte line break of the file comes back as a single newline in the box.
  EXPECT_EQ(shown, QStringLiteral("Picks close Friday.\nGood luck!"));
  EXPECT_EQ(testsupport::ReadBytes(File()), Padded("Round two starts Saturday."));
}

TEST_F(NetworkMessageWindowTest, AnUnreadableMessageIsReportedAndNotOverwritten) {
  QDir().mkpath(File());  // a folder where the file should be
  // No timer is set to close a window here: the call has to report the error and come back by
  // itself.
  core_forms::ShowNetworkMessage(net, nullptr);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  // Just the start of the prompt is compared; the wording of the error after it is left open.
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QStringLiteral("Error trying to read ") + File() +
                                                      QStringLiteral(".\n\nError: ")));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
