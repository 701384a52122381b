/*
 * Lets the manager choose when the standings calculation records a baseline and shows when the
 * last one was made. The constructor builds the controls and loads them from the open pool's setup
 * record, to which nothing goes back until OK. OK tests the typed intervals, turns the checked
 * button into a one-letter mode and stores both; Cancel leaves the record alone. The flags
 * loading_ and changed_ tell the form's own filling from the manager's edits, so that the pool is
 * marked as changed only after an edit.
 */
#include "setup/forms/frmBaseline.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/numbers.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace setup_forms {

frmBaseline::frmBaseline(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmBaseline"));
  setWindowTitle(QStringLiteral("Standings Baseline"));

  auto* Frame1 = new QGroupBox(QStringLiteral("When To Create Baseline?"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // The buttons share Frame1 as parent, which makes them mutually exclusive without a button
  // group. They report through clicked, which Qt does not emit for setChecked, so checking one
  // from code does not count as an edit.
  const auto option = [&](const char* name, const char* caption) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), Frame1);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QRadioButton::clicked, this, &frmBaseline::MarkChanged);
    return button;
  };
  optPrompt_ = option("optPrompt", "Prompt Me During Standings Calculation");
  OptNever_ = option("OptNever", "Never Create Baselines");
  OptMyAuto_ = option("OptMyAuto", "Automatically At These Game Intervals");
  txtMyAuto_ = new QLineEdit(Frame1);
  txtMyAuto_->setObjectName(QStringLiteral("txtMyAuto"));
  txtMyAuto_->setMaxLength(50);
  core_forms::SelectAllTextOnFocus(txtMyAuto_);
  connect(txtMyAuto_, &QLineEdit::textChanged, this, &frmBaseline::MarkChanged);
  auto* Label1 = new QLabel(QStringLiteral("Enter # Games To Be Played Before Creating Baseline (eg. 16,32) means the baseline "
                                           "will be created after 16 games and again after 32 games."),
                            Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  OptAuto_ = option("OptAuto", "Automatically Based On Default Intervals");
  LabAuto_ = new QLabel(Frame1);
  LabAuto_->setObjectName(QStringLiteral("LabAuto"));
  LabAuto_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LabAuto_->setTextFormat(Qt::PlainText);
  auto* when = new QGridLayout(Frame1);
  when->setColumnMinimumWidth(0, 20);
  when->addWidget(optPrompt_, 0, 0, 1, 2);
  when->addWidget(OptNever_, 1, 0, 1, 2);
  when->addWidget(OptMyAuto_, 2, 0, 1, 2);
  when->addWidget(txtMyAuto_, 3, 1);
  when->addWidget(Label1, 4, 1);
  when->addWidget(OptAuto_, 5, 0, 1, 2);
  when->addWidget(LabAuto_, 6, 1);

  auto* Frame2 = new QGroupBox(QStringLiteral("Baseline Details"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* Label3 = new QLabel(QStringLiteral("Date/Time Of Last Baseline:"), Frame2);
  Label3->setObjectName(QStringLiteral("Label3"));
  LAB_DateTime_ = new QLabel(Frame2);
  LAB_DateTime_->setObjectName(QStringLiteral("LAB_DateTime"));
  LAB_GamesPlayedHDR_ = new QLabel(QStringLiteral("Games Played At Last Baseline:"), Frame2);
  LAB_GamesPlayedHDR_->setObjectName(QStringLiteral("LAB_GamesPlayedHDR"));
  LAB_GamesPlayed_ = new QLabel(Frame2);
  LAB_GamesPlayed_->setObjectName(QStringLiteral("LAB_GamesPlayed"));
  auto* details = new QGridLayout(Frame2);
  details->addWidget(Label3, 0, 0);
  details->addWidget(LAB_DateTime_, 0, 1);
  details->addWidget(LAB_GamesPlayedHDR_, 1, 0);
  details->addWidget(LAB_GamesPlayed_, 1, 1);
  details->setColumnStretch(1, 1);

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmBaseline::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmBaseline::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* top = new QVBoxLayout(this);
  top->addWidget(Frame1);
  top->addWidget(Frame2);
  top->addLayout(buttons.Row);
  setMinimumWidth(460);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  // Filling txtMyAuto_ below emits textChanged when the stored text is not blank, and MarkChanged
  // would take that for an edit. The flag must be up before that happens.
  loading_ = true;
  const pool::SetupRecord& s = pool::state().Setup;
  const QString mode = s.Text(u"BaselineMode");
  // T, M, N and P are the letters BUT_Ok_Click writes. With another stored value no button is
  // checked, and OK then stores P unless the manager picks one.
  if (mode == QLatin1String("T")) OptAuto_->setChecked(true);
  if (mode == QLatin1String("M")) OptMyAuto_->setChecked(true);
  if (mode == QLatin1String("N")) OptNever_->setChecked(true);
  if (mode == QLatin1String("P")) optPrompt_->setChecked(true);
  txtMyAuto_->setText(s.Text(u"BaselineAuto").trimmed());
  LabAuto_->setText(setup::templateRecord().BaselineGames);
  // The games-played line is shown for a bracket pool or when SeasonTimes is at most 1. Otherwise
  // both labels are hidden, though the count is still filled in.
  const bool games = s.BracketOrHeadToHead() == QLatin1String("B") || s.Int(u"SeasonTimes") <= 1;
  LAB_GamesPlayedHDR_->setVisible(games);
  LAB_GamesPlayed_->setVisible(games);
  const int played = s.Int(u"GamesPlayedAtLastBaseline");
  LAB_GamesPlayed_->setText((played >= 0 ? QStringLiteral(" ") : QString()) + QString::number(played));
  const QString date = s.Text(u"LastBaselineDate").trimmed();
  LAB_DateTime_->setText(date.isEmpty() ? QStringLiteral("No baselines have been created.")
                                        : date + QStringLiteral(" at ") + s.Text(u"LastBaselineTime").trimmed());
  core::SetMousePointer(core::POINTER_DEFAULT);
  loading_ = false;
  changed_ = false;
}

void frmBaseline::MarkChanged() {
  if (!loading_) changed_ = true;
}

void frmBaseline::BUT_Ok_Click() {
  const QString intervals = txtMyAuto_->text().trimmed();
  // Commas and spaces are taken out before the number test, so "16, 32" is tested as "1632". A
  // blank field skips the test. On failure the window stays open with the text selected for
  // retyping, and nothing is stored.
  if (!intervals.isEmpty() && !core::IsNumberText(QString(intervals).remove(QLatin1Char(',')).remove(QLatin1Char(' ')))) {
    core::ShowMessage(QStringLiteral("The custom game intervals that you have entered are not valid.\n\nThese games must be "
                                     "numbers separated by commas."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    txtMyAuto_->setFocus();
    txtMyAuto_->selectAll();
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& p = pool::state();
  // P stands when none of the other three buttons is checked, so optPrompt_ needs no test of its
  // own.
  QString mode = QStringLiteral("P");
  if (OptAuto_->isChecked()) {
    mode = QStringLiteral("T");
  } else if (OptMyAuto_->isChecked()) {
    mode = QStringLiteral("M");
  } else if (OptNever_->isChecked()) {
    mode = QStringLiteral("N");
  }
  // The intervals are stored even when another option is chosen, so they are back in the field the
  // next time the window opens.
  p.Setup.SetText(u"BaselineMode", mode);
  p.Setup.SetText(u"BaselineAuto", intervals);
  // An edit is not compared with the stored value: typing a digit and deleting it again still
  // marks the pool.
  if (changed_) p.PoolChanged = QStringLiteral("Y");
  accept();
}

void frmBaseline::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

// The constructor ends this hourglass once the controls are filled. The reset after exec is needed
// because OK and Cancel turn it on again as they close.
void ShowStandingsBaseline(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmBaseline dialog(mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
