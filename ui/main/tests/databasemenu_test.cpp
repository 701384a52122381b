// The File menu's "Database Connector...": shown, and it opens the Database Connector modally.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

class DatabaseMenuTest : public MainWindowTest {};

TEST_F(DatabaseMenuTest, DatabaseConnectorOpensTheDialog) {
  ui_main::frmMain& w = Load();
  QAction* item = w.Action(QStringLiteral("MNU_File_Database"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Database Connector..."));
  EXPECT_TRUE(item->isVisible());
  QString opened;
  QTimer poll;
  poll.setInterval(5);
  // A modal dialog keeps trigger() from returning until it closes, so a timer that fires within
  // the dialog's own event loop has to find and cancel it. Other modal windows are passed over
  // until the next tick.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String("frmDatabase")) return;
    // Read before Cancel, while the dialog is still open; the string stays empty if the dialog
    // never appeared.
    opened = modal->windowTitle();
    testsupport::Click(modal, QStringLiteral("BUT_Cancel"));
  });
  poll.start();
  item->trigger();
  poll.stop();
  EXPECT_EQ(opened, QStringLiteral("Database Connector"));
}

}  // namespace
}  // namespace maintest
