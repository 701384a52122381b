/*
 * Asks how player picks are to be mailed and keeps the answer in the pool's setup record. The
 * constructor builds the window and sets the controls from the stored settings; OK writes both
 * settings back and marks the pool changed. A rejected dialog leaves the setup alone and sets
 * AbortRequested to "Y" instead. ShowMailPicksDialog returns nothing, so the outcome has to be
 * read from that shared state.
 */
#include "online/forms/frmMailPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "online/forms/dialogflags.h"
#include "pool/state.h"

namespace online_forms {

frmMailPicks::frmMailPicks(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmMailPicks"));
  setWindowTitle(QStringLiteral("Player Picks Mailing"));
  auto* frame = new QGroupBox(QStringLiteral("Mailing Type"), this);
  frame->setObjectName(QStringLiteral("fraMailingType"));
  optAllPicks_ = new QRadioButton(QStringLiteral("Mail All Picks To All Players"), frame);
  optAllPicks_->setObjectName(QStringLiteral("optAllPicks"));
  optOwnPicks_ = new QRadioButton(QStringLiteral("Mail Players Only Their Picks"), frame);
  optOwnPicks_->setObjectName(QStringLiteral("optOwnPicks"));
  chkOnlyWithPicks_ = new QCheckBox(QStringLiteral("Only Players With Picks"), frame);
  chkOnlyWithPicks_->setObjectName(QStringLiteral("chkOnlyWithPicks"));
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(optAllPicks_);
  inner->addWidget(optOwnPicks_);
  inner->addWidget(chkOnlyWithPicks_);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmMailPicks::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // Cancel, Esc and the close box all stop the mailing: nothing goes out unasked.
  connect(this, &QDialog::rejected, this, [] { core::state().AbortRequested = QStringLiteral("Y"); });
  // finished comes after OK and Cancel alike, so the hourglass is set whichever way the dialog
  // ends.
  connect(this, &QDialog::finished, this, [] { core::SetMousePointer(core::POINTER_HOURGLASS); });

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  // Any stored MailPicks value other than "A", a blank one included, selects the own-picks
  // mailing.
  const pool::SetupRecord& s = pool::state().Setup;
  (s.Text(u"MailPicks") == QLatin1String("A") ? optAllPicks_ : optOwnPicks_)->setChecked(true);
  chkOnlyWithPicks_->setChecked(s.Text(u"MailPicksOnlyWhenPicksExist") == QLatin1String("Y"));
}

// Both settings are stored before accept(), so they are in place when exec() returns. The pool is
// marked changed on every OK, even when neither setting differs.
void frmMailPicks::BUT_Ok_Click() {
  pool::State& p = pool::state();
  p.Setup.SetText(u"MailPicks", optAllPicks_->isChecked() ? QStringLiteral("A") : QStringLiteral("S"));
  p.Setup.SetText(u"MailPicksOnlyWhenPicksExist", chkOnlyWithPicks_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  p.PoolChanged = QStringLiteral("Y");
  accept();
}

void ShowMailPicksDialog() {
  frmMailPicks window(QApplication::activeWindow());
  window.exec();
}

}  // namespace online_forms
