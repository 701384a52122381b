/*
 * Loads the network message of a folder, lets the manager edit it in a modal window and writes it
 * back on Ok. ShowNetworkMessage reads the file first and opens the window only if that succeeded.
 * The window keeps the folder path rather than the file path, and both reading and saving derive
 * the file from it through NetworkMessagePath, so they agree on the target.
 */
#include "core/forms/Message.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/networkmessage.h"
#include "core/state.h"
#include "core/text.h"

namespace core_forms {

Message::Message(const QString& networkerPath, const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      networkerPath_(networkerPath) {
  setObjectName(QStringLiteral("Message"));
  setWindowTitle(QStringLiteral("From the Administrator..."));

  MsgText_ = new QPlainTextEdit(this);
  MsgText_->setObjectName(QStringLiteral("MsgText"));
  MsgText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MsgText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MsgText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  MsgText_->setMinimumSize(460, 260);
  SelectAllTextOnFocus(MsgText_);
  // Connected before the text is loaded, so the length limit is applied to the loaded message as
  // well as to typing.
  connect(MsgText_, &QPlainTextEdit::textChanged, this, &Message::MsgText_Change);

  const DialogButtons buttons = AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &Message::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &Message::BUT_Help_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsgText_);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  ApplyFormFontDefaults(this);
  QFont font = MsgText_->font();
  font.setPointSizeF(9.75);
  MsgText_->setFont(font);
  // Counts the leading spaces only; a line break or tab at the start stays. For "  Hi" it ends at
  // 2 and mid(2) gives "Hi"; for a message of nothing but spaces it reaches the end and the box is
  // empty.
  qsizetype start = 0;
  while (start < message.size() && message[start] == QLatin1Char(' ')) ++start;
  MsgText_->setPlainText(core::TrimRight(message.mid(start)));
  // Ends any hourglass that was set before the window opened, since the manager is now expected to
  // type.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

QString Message::Text() const { return MsgText_->toPlainText(); }

void Message::MsgText_Change() {
  // The file holds 5000 bytes and a line break takes two of them.
  LimitStoredLength(MsgText_, core::kNetworkMessageLength);
}

void Message::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QString path = core::NetworkMessagePath(networkerPath_);
  const core::Status saved = core::WriteNetworkMessage(path, Text());
  // Restored before the result is looked at, so the error box does not appear under an hourglass
  // and both ways out leave the normal pointer.
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!saved.ok()) {
    core::ShowError(QStringLiteral("Error trying to save ") + path + QStringLiteral(".\n\n") + core::ErrorTail(saved));
    // Returning without accept() keeps the window and its text, and a second Ok runs the whole
    // save again.
    return;
  }
  accept();
}

void Message::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void ShowNetworkMessage(const QString& networkerPath, QWidget* parent) {
  const QString path = core::NetworkMessagePath(networkerPath);
  QString message;
  const core::Status read = core::ReadNetworkMessage(path, &message);
  if (!read.ok()) {
    core::ShowError(QStringLiteral("Error trying to read ") + path + QStringLiteral(".\n\n") + core::ErrorTail(read));
    return;
  }
  // Without a given parent the active window is used, so that the dialog is modal over the window
  // in front. It lives on the stack, and exec() does not return until it is closed.
  Message window(networkerPath, message, parent ? parent : QApplication::activeWindow());
  window.exec();
}

}  // namespace core_forms
