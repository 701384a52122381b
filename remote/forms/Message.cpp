/*
 * Shows one text in a read-only box inside a fixed-size dialog, with a default Close button that
 * accepts it.
 */
#include "remote/forms/Message.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"

namespace remote_forms {

Message::Message(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Message"));
  setWindowTitle(QStringLiteral("From the Administrator..."));
  MsgText_ = new QPlainTextEdit(this);
  MsgText_->setObjectName(QStringLiteral("MsgText"));
  MsgText_->setReadOnly(true);
  MsgText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MsgText_->setFixedSize(460, 240);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("BUT_Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &Message::BUT_Close_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsgText_);
  layout->addLayout(buttons);
  // The dialog takes its size from the layout, so the box's fixed 460 by 240 decides how large the
  // window is.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  core_forms::ApplyFormFontDefaults(this);

  // Set as plain text, so any tags in the message appear as typed; blank lines at either end are
  // cut off first.
  MsgText_->setPlainText(message.trimmed());
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Message::BUT_Close_Click() {
  // The hourglass is still set when the dialog ends, so the code that opened it has to restore the
  // pointer.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  accept();
}

}  // namespace remote_forms
