/*
 * Shows the loaded pool's general data, scoring rules and tie breakers in a read-only dialog. The
 * constructor builds empty labels and then calls Form_Load, which fills them once from
 * pool::state() and the line functions of remote/info.h. The pool must therefore be loaded before
 * the dialog is made, and a later reload does not change an open one.
 */
#include "remote/forms/INFO.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"
#include "pool/state.h"
#include "remote/info.h"

namespace remote_forms {
namespace {

QLabel* ValueLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setMinimumWidth(260);
  // Pool texts are shown as typed: a tournament name containing "<b>" appears with those
  // characters instead of turning bold.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

INFO::INFO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("INFO"));
  setWindowTitle(QStringLiteral("Tournament Information"));

  auto* general = new QGroupBox(QStringLiteral("General"), this);
  general->setObjectName(QStringLiteral("FrameGeneral"));
  auto* form = new QFormLayout(general);
  LAB_TournamentName_ = ValueLabel(general, QStringLiteral("LAB_TournamentName"));
  LAB_Year_ = ValueLabel(general, QStringLiteral("LAB_Year"));
  LAB_ContactName_ = ValueLabel(general, QStringLiteral("LAB_ContactName"));
  form->addRow(QStringLiteral("Tournament Name:"), LAB_TournamentName_);
  form->addRow(QStringLiteral("Tournament Year:"), LAB_Year_);
  form->addRow(QStringLiteral("Contact Name:"), LAB_ContactName_);

  auto* scoring = new QGroupBox(QStringLiteral("Point Scoring"), this);
  scoring->setObjectName(QStringLiteral("FrameScoring"));
  auto* scoringLines = new QVBoxLayout(scoring);
  for (size_t i = 0; i < LAB_Scoring_.size(); ++i) {
    // Object names count from 1 while the array counts from 0, so LAB_Scoring_[0] is named
    // "LAB_Scoring1".
    LAB_Scoring_[i] = ValueLabel(scoring, QStringLiteral("LAB_Scoring%1").arg(i + 1));
    scoringLines->addWidget(LAB_Scoring_[i]);
  }
  auto* ties = new QGroupBox(QStringLiteral("Tie Breakers"), this);
  ties->setObjectName(QStringLiteral("FrameTies"));
  auto* tieLines = new QVBoxLayout(ties);
  for (size_t i = 0; i < LAB_Tie_.size(); ++i) {
    LAB_Tie_[i] = ValueLabel(ties, QStringLiteral("LAB_Tie%1").arg(i + 1));
    tieLines->addWidget(LAB_Tie_[i]);
  }

  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("BUT_Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(general);
  layout->addWidget(scoring);
  layout->addWidget(ties);
  layout->addLayout(buttons);
  // Ties the dialog to the size its contents ask for, so it also follows the texts that Form_Load
  // sets afterwards.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  core_forms::ApplyFormFontDefaults(this);
  // Comes last because it writes to labels that must all exist by now.
  Form_Load();
}

void INFO::Form_Load() {
  const pool::State& pool = pool::state();
  LAB_TournamentName_->setText(pool.Setup.Text(u"Tourney_Name").trimmed());
  LAB_Year_->setText(pool.Setup.Text(u"Year_Of_Tourney").trimmed());
  LAB_ContactName_->setText(pool.Setup.Text(u"Contact_Name").trimmed());
  // Four scoring lines and three tie lines fill the label arrays by position, so the sizes must
  // change together.
  const std::array<QString, 4> scoring = remote::ScoringRulesLines(pool);
  for (size_t i = 0; i < scoring.size(); ++i) LAB_Scoring_[i]->setText(scoring[i]);
  const std::array<QString, 3> ties = remote::TieBreakerLines(pool);
  for (size_t i = 0; i < ties.size(); ++i) LAB_Tie_[i]->setText(ties[i]);
  // The command that opens this window has set the hourglass and resets it only after the window
  // closes. Without this line it would stay up while the player reads.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace remote_forms
