/*
 * Pins down the button row that AddDialogButtons builds: object names, captions, order, place and
 * which button is the default, and then what Return and plain clicks do. Each test makes its own
 * ButtonsDialog, which shows a real dialog and handles pending events before anything is measured.
 * The tests then read geometry or send keys and clicks, and count clicked signals through handlers
 * they connect themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "tests/support/support.h"

namespace {

// A dialog of one text box above the Ok, Cancel and Help row.
struct ButtonsDialog {
  ButtonsDialog() {
    dialog.setObjectName(QStringLiteral("Sample"));
    box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("TXT_Sample"));
    buttons = core_forms::AddDialogButtons(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addLayout(buttons.Row);
    dialog.resize(400, dialog.sizeHint().height());
    dialog.show();
    // The layout has to be settled before the tests read x() and geometry(), so the events that
    // show() left waiting are handled here.
    QApplication::processEvents();
  }
  QDialog dialog;
  QLineEdit* box;
  core_forms::DialogButtons buttons;
};

void PressReturn(QWidget* widget) {
  // sendEvent delivers the key before it returns and does not take ownership, so the event can
  // live on the stack and the counters can be read straight after.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(DialogButtons, OkCancelAndHelpStandInThatOrderAtTheRight) {
  ButtonsDialog w;
  struct Case {
    const char* name;
    const char* caption;
    QPushButton* button;
  };
  const Case kCases[] = {{"BUT_Ok", "&Ok", w.buttons.Ok},
                         {"BUT_Cancel", "&Cancel", w.buttons.Cancel},
                         {"BUT_Help", "&Help", w.buttons.Help}};
  int left = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QPushButton* found = testsupport::ControlAs<QPushButton>(&w.dialog, QString::fromLatin1(c.name));
    ASSERT_EQ(found, c.button);
    EXPECT_EQ(found->text(), QString::fromLatin1(c.caption));
    // Strictly greater, starting from 0: each button must stand to the right of the one before it,
    // and Ok must be clear of the dialog's left edge.
    EXPECT_GT(found->x(), left);
    left = found->x();
  }
  // The stretch keeps the row at the right, however wide the dialog.
  EXPECT_GT(w.buttons.Ok->x(), w.dialog.width() / 3);
  EXPECT_NEAR(w.buttons.Help->geometry().right(), w.box->geometry().right(), 1);
  EXPECT_TRUE(w.buttons.Ok->isDefault());
  EXPECT_FALSE(w.buttons.Cancel->isDefault());
  EXPECT_FALSE(w.buttons.Help->isDefault());
}

TEST(DialogButtons, ReturnClicksOkOrTheFocusedButtonAndNothingIsConnectedForTheDialog) {
  ButtonsDialog w;
  int ok = 0;
  QObject::connect(w.buttons.Ok, &QPushButton::clicked, &w.dialog, [&ok] { ++ok; });
  w.box->setFocus();
  // A line edit does not consume Return, so the key travels up to the dialog, which clicks its
  // default button.
  PressReturn(w.box);
  EXPECT_EQ(ok, 1);

  // Return on a focused Cancel presses Cancel, not Ok.
  int cancel = 0;
  QObject::connect(w.buttons.Cancel, &QPushButton::clicked, &w.dialog, [&cancel] { ++cancel; });
  PressReturn(w.buttons.Cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 1);

  // Cancel and Help get their handlers from the dialog; by themselves they close nothing.
  testsupport::Click(&w.dialog, QStringLiteral("BUT_Cancel"));
  testsupport::Click(&w.dialog, QStringLiteral("BUT_Help"));
  EXPECT_TRUE(w.dialog.isVisible());
  // Rejected is 0, which is also the result of a dialog that was never finished, so the line above
  // is what shows that it is still open.
  EXPECT_EQ(w.dialog.result(), QDialog::Rejected);
  EXPECT_EQ(ok, 1);
}

}  // namespace
