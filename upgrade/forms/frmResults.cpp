/*
 * Shows a text in a read-only box of fixed size and signals Unloaded when the dialog is dismissed,
 * which lets the owner end the run.
 */
#include "upgrade/forms/frmResults.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace upgrade_forms {

frmResults::frmResults(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmResults"));
  setWindowTitle(QStringLiteral("Results"));

  txtResults_ = new QPlainTextEdit(this);
  txtResults_->setObjectName(QStringLiteral("txtResults"));
  // Typing into the summary changes nothing.
  txtResults_->setReadOnly(true);
  txtResults_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtResults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtResults_->setMinimumSize(440, 220);

  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &frmResults::cmdClose_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtResults_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmResults::SetResults(const QString& text) {
  text_ = text;
  // Works on a copy, so text_ keeps its CR LF pairs for Results(): "a\r\nb" appears as two lines
  // in the box and still comes back as "a\r\nb".
  txtResults_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString frmResults::Results() const { return text_; }

void frmResults::cmdClose_Click() { close(); }

// QDialog routes Escape and a close of the visible window here, so the signal is sent from one
// place. The base call comes first, so slots on Unloaded find the dialog already hidden.
void frmResults::reject() {
  QDialog::reject();
  emit Unloaded();
}

}  // namespace upgrade_forms
