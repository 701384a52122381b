/*
 * Shows the warning chosen by the shared state's WarningKey and passes the user's answer back to
 * the core. The key is read once, in the constructor, and picks the caption and the text; the Ok
 * button hands the same key on with the state of the check box.
 */
#include "core/forms/Warning.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"

namespace core_forms {

// The key is copied, so a change of the shared state while the window is open cannot make Ok
// acknowledge a different warning.
Warning::Warning(QWidget* parent) : QDialog(parent), key_(core::state().WarningKey.trimmed()) {
  setObjectName(QStringLiteral("Warning"));
  setWindowTitle(core::WarningCaption(key_));
  ApplyFormFontDefaults(this);

  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1_->setAlignment(Qt::AlignTop);

  LAB_Message_ = new QLabel(core::WarningMessageText(key_), this);
  LAB_Message_->setObjectName(QStringLiteral("LAB_Message"));
  LAB_Message_->setWordWrap(true);
  LAB_Message_->setMinimumWidth(420);
  LAB_Message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  C_AlwaysDisplay_ = new QCheckBox(QStringLiteral("Always display this message"), this);
  C_AlwaysDisplay_->setObjectName(QStringLiteral("C_AlwaysDisplay"));
  C_AlwaysDisplay_->setChecked(true);

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("But_Ok"));
  // Default button, so Enter answers as a click on Ok does.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &Warning::But_Ok_Click);

  auto* top = new QHBoxLayout;
  top->addWidget(Image1_);
  top->addWidget(LAB_Message_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(C_AlwaysDisplay_);
  bottom->addStretch();
  bottom->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
}

// Only this path acknowledges the warning; closing the window in another way leaves the core
// uninformed.
void Warning::But_Ok_Click() {
  core::AcknowledgeWarning(key_, C_AlwaysDisplay_->isChecked());
  accept();
}

}  // namespace core_forms
