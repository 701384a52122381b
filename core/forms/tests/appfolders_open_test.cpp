/*
 * Checks that a folder row's Go button hands an existing folder to the desktop service and reports
 * a missing one in a message box. The recorder takes over "file" addresses, so the test sees the
 * request and no file manager opens.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

#include "core/forms/frmAppFolders.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

class FolderRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Qt calls this by its name, "Open", so it must remain a slot with that spelling.
  void Open(const QUrl& url) { opened << url; }
};

TEST(AppFolders, GoOpensTheRowsFolderThroughTheShell) {
  testsupport::TempDir dir;
  FolderRecorder desktop;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
  core::state().ProgramFolder = dir.path();
  core_forms::frmAppFolders window;
  testsupport::Click(&window, QStringLiteral("AppGo(0)"));
  ASSERT_EQ(desktop.opened.size(), 1);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(dir.path()));

  // A folder that is not there is reported as the shell reports it.
  testsupport::ControlAs<QLineEdit>(&window, QStringLiteral("AppFolder(0)"))->setText(dir.file(QStringLiteral("a/b")));
  testsupport::Click(&window, QStringLiteral("AppGo(0)"));
  // Still one: the missing folder did not reach the handler.
  EXPECT_EQ(desktop.opened.size(), 1);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("Invalid path was encountered as follows:\n\n") + dir.file(QStringLiteral("a/b")));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace

#include "appfolders_open_test.moc"
