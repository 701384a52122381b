/*
 * Builds a modal-style dialog over the shared working criteria in setup::state() and copies its
 * controls back there when OK succeeds. The constructor creates the controls first and then loads
 * them, hiding the round frame unless the pool setup says "B". Loading and OK both turn a box
 * number into a round through setup::RowRound with the same offset, so a box reads and writes the
 * same element of WorkUnderdogR. Nothing is written before the minimum seed passes its check, and
 * Cancel leaves the working criteria as they were.
 */
#include "setup/forms/frmCriteria.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/scoring.h"
#include "setup/state.h"

namespace setup_forms {
namespace {


}  // namespace

frmCriteria::frmCriteria(int roundOffset, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      roundOffset_(roundOffset) {
  setObjectName(QStringLiteral("frmCriteria"));
  setWindowTitle(QStringLiteral("Underdog Criteria"));
  core_forms::SetWindowHelpTopic(this, kScoringTopic);

  auto* Frame1 = new QGroupBox(QStringLiteral("Seed Qualification"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  RBAllSeeds_ = new QRadioButton(QStringLiteral("Applies To All Seeds"), Frame1);
  RBAllSeeds_->setObjectName(QStringLiteral("RBAllSeeds"));
  RBMinSeeds_ = new QRadioButton(QStringLiteral("Applies Only To Seed Numbers"), Frame1);
  RBMinSeeds_->setObjectName(QStringLiteral("RBMinSeeds"));
  TXTMinSeed_ = new QLineEdit(Frame1);
  TXTMinSeed_->setObjectName(QStringLiteral("TXTMinSeed"));
  TXTMinSeed_->setMaxLength(2);
  TXTMinSeed_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  core_forms::SelectAllTextOnFocus(TXTMinSeed_);
  auto* Label1 = new QLabel(QStringLiteral("Or Higher"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* seeds = new QVBoxLayout(Frame1);
  seeds->addWidget(RBAllSeeds_);
  auto* minimum = new QHBoxLayout;
  minimum->addWidget(RBMinSeeds_);
  minimum->addWidget(TXTMinSeed_);
  minimum->addWidget(Label1);
  minimum->addStretch(1);
  seeds->addLayout(minimum);

  RoundFrame_ = new QGroupBox(QStringLiteral("Round Qualification"), this);
  RoundFrame_->setObjectName(QStringLiteral("RoundFrame"));
  auto* rounds = new QVBoxLayout(RoundFrame_);
  for (size_t n = 0; n < 6; ++n) {
    CBRound_[n] = new QCheckBox(QStringLiteral("Applies To Round %1").arg(n + 1), RoundFrame_);
    CBRound_[n]->setObjectName(QStringLiteral("CBRound%1").arg(n + 1));
    rounds->addWidget(CBRound_[n]);
  }

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  // A button in a QDialog is auto-default unless told otherwise and would take over the Enter key
  // while it has focus.
  buttons.Cancel->setAutoDefault(false);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmCriteria::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmCriteria::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* top = new QVBoxLayout(this);
  top->addWidget(Frame1);
  top->addWidget(RoundFrame_);
  top->addStretch(1);
  top->addLayout(buttons.Row);
  // The fixed-size constraint makes the window follow the layout's size hint, so hiding the round
  // frame or single boxes below also shrinks the window.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  // Just the value "A" selects the all-seeds button; anything else, an empty value included,
  // selects the minimum-seed button.
  const setup::State& w = setup::state();
  (w.WorkUnderdogSeedCriteria == QLatin1String("A") ? RBAllSeeds_ : RBMinSeeds_)->setChecked(true);
  TXTMinSeed_->setText(QString::number(w.WorkMinSeed));
  RoundFrame_->setVisible(Bracket());
  for (int n = 1; n <= 6; ++n) {
    // A result of 0 means the box has no round to stand for, so it is hidden and its state is not
    // loaded. With an offset of 2, box 1 stands for round 3 and reads WorkUnderdogR[2].
    const int round = setup::RowRound(n, roundOffset_);
    QCheckBox* box = CBRound_[static_cast<size_t>(n - 1)];
    box->setVisible(round > 0);
    if (round > 0) box->setChecked(w.WorkUnderdogR[static_cast<size_t>(round - 1)] == QLatin1String("Y"));
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

bool frmCriteria::Bracket() const { return pool::state().Setup.BracketOrHeadToHead() == QLatin1String("B"); }

void frmCriteria::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The seed text is checked even when the all-seeds button is selected, because the number is
  // stored in both cases.
  const QString problem = setup::MinSeedProblem(TXTMinSeed_->text());
  if (!problem.isEmpty()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(problem, core::MB_ICONINFORMATION, core::kMessageTitle);
    core_forms::SelectAllText(TXTMinSeed_);
    return;
  }
  setup::State& w = setup::state();
  w.WorkUnderdogSeedCriteria = RBAllSeeds_->isChecked() ? QStringLiteral("A") : QStringLiteral("M");
  w.WorkMinSeed = TXTMinSeed_->text().trimmed().toInt();
  // Outside a bracket the round boxes are hidden, so the stored round flags keep their values
  // instead of being overwritten from controls the user could not see.
  if (Bracket()) {
    for (int n = 1; n <= 6; ++n) {
      const int round = setup::RowRound(n, roundOffset_);
      // Skipping here also protects the index below, since round 0 would become element -1.
      if (round == 0) continue;
      w.WorkUnderdogR[static_cast<size_t>(round - 1)] =
          CBRound_[static_cast<size_t>(n - 1)]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    }
  }
  accept();
}

void frmCriteria::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

}  // namespace setup_forms
