/*
 * Builds the page that edits a pool's scoring rules and moves them between the widgets and the
 * pool's setup record. Load fills the widgets and remembers starting values, the click handlers
 * keep dependent controls enabled or disabled, Validate checks the entries, and Save writes them
 * back and marks the options changed where a list or a remembered value differs. Standard points
 * take a detour: each edit of a box goes straight into the pool state's RoundPoints, and Save
 * reads them from there, while underdog points are read from their boxes. Points are held by row
 * on screen but by round in the record, so Load, Save and the row labels translate through the
 * host's round offset. Load must come before Save, because the comparisons rely on what it stored.
 */
#include "setup/forms/scoringpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "bracket/sortkeys.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/applytemplate.h"
#include "setup/flags.h"
#include "setup/forms/Scenario.h"
#include "setup/forms/formtools.h"
#include "setup/forms/frmCriteria.h"
#include "setup/forms/frmFactors.h"
#include "setup/scoring.h"
#include "setup/state.h"

namespace setup_forms {
namespace {

inline constexpr int kExamplesTopic = 36;

// ShowScoringExamples.
void ShowScoringExamples() {
  // The topic travels through this shared value, not as an argument, so it has to be set before
  // ShowHelp is called.
  core::HelpContextId() = kExamplesTopic;
  core::ShowHelp(QStringLiteral("Sensative"));
}

QString YesNo(bool on) { return on ? setup::kYes : setup::kNo; }

// A check box set from code, running its click logic when its state changes.
void SetChecked(QCheckBox* box, bool checked, void (ScoringPage::*click)(), ScoringPage* page) {
  // A box already in the wanted state runs no handler, so a caller cannot count on the handler's
  // enabling having been done.
  if (box->isChecked() == checked) return;
  box->setChecked(checked);
  (page->*click)();
}

}  // namespace

// Creates the widgets, lays them out in two columns and connects the signals last. No stored
// values are read here; the boxes and lists stay unfilled until Load.
ScoringPage::ScoringPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  const auto check = [this](const char* name, const char* caption) {
    auto* box = new QCheckBox(QLatin1String(caption), this);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  const auto button = [](const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  // Room for six digits in the current font, plus a margin.
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
  // Builds one group of six rows, used for both the standard and the underdog points. The member
  // function turns a row number into the setup field name handed to AddTextBox, and the suffix
  // keeps the label names apart: row 3 gives LAB_R3 in the first group and LAB_R3U in the second.
  const auto rows = [&](std::array<QLineEdit*, 6>& boxes, std::array<QLabel*, 6>& labels, QString (*member)(int),
                        const char* labelSuffix, QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    for (int n = 1; n <= 6; ++n) {
      QLineEdit* box = boxes[static_cast<size_t>(n - 1)] = AddTextBox(member(n));
      // AddTextBox belongs to the page, so the box is then reparented into the frame whose grid
      // will hold it.
      box->setParent(frame);
      box->setMaximumWidth(boxWidth);
      QLabel* label = labels[static_cast<size_t>(n - 1)] = new QLabel(frame);
      label->setObjectName(QStringLiteral("LAB_R%1").arg(n) + QLatin1String(labelSuffix));
      label->setTextFormat(Qt::PlainText);
      grid->addWidget(label, n - 1, 0);
      grid->addWidget(box, n - 1, 1);
    }
    grid->setColumnStretch(0, 1);
    return grid;
  };

  StandardScoring_ = check("StandardScoring", "Standard");
  StandardFrame_ = new QGroupBox(QStringLiteral("Standard Options"), this);
  StandardFrame_->setObjectName(QStringLiteral("StandardFrame"));
  QGridLayout* standardRows = rows(Points_, LAB_R_, &setup::RoundPointsMember, "", StandardFrame_);
  BUT_Scenarios_ = button("BUT_Scenarios", "Scenarios...", StandardFrame_);
  // The six points rows take grid rows 0 to 5, so the button goes in row 6, and the empty row 7
  // takes up spare height.
  standardRows->addWidget(BUT_Scenarios_, 6, 0, 1, 2, Qt::AlignRight);
  standardRows->setRowStretch(7, 1);

  SeedScoring_ = check("SeedScoring", "Seed");
  auto* SeedFrame = new QGroupBox(QStringLiteral("Seed Options"), this);
  SeedFrame->setObjectName(QStringLiteral("SeedFrame"));
  SeedScoringType_ = new QComboBox(SeedFrame);
  SeedScoringType_->setObjectName(QStringLiteral("SeedScoringType"));
  BUT_Factors_ = button("BUT_Factors", "Factors...", SeedFrame);
  auto* seedLayout = new QHBoxLayout(SeedFrame);
  seedLayout->addWidget(SeedScoringType_, 1);
  seedLayout->addWidget(BUT_Factors_);

  UnderdogScoring_ = check("UnderdogScoring", "Underdog");
  auto* UnderdogFrame = new QGroupBox(QStringLiteral("Underdog Options"), this);
  UnderdogFrame->setObjectName(QStringLiteral("UnderdogFrame"));
  UnderdogRoundScoring_ = new QRadioButton(QStringLiteral("Points"), UnderdogFrame);
  UnderdogRoundScoring_->setObjectName(QStringLiteral("UnderdogRoundScoring"));
  UnderdogSeedScoring_ = new QRadioButton(QStringLiteral("Seed Difference"), UnderdogFrame);
  UnderdogSeedScoring_->setObjectName(QStringLiteral("UnderdogSeedScoring"));
  BUT_Criteria_ = button("BUT_Criteria", "Criteria...", UnderdogFrame);
  auto* UnderdogRoundScoringFrame = new QWidget(UnderdogFrame);
  UnderdogRoundScoringFrame->setObjectName(QStringLiteral("UnderdogRoundScoringFrame"));
  rows(UPoints_, LAB_RU_, &setup::UnderdogPointsMember, "U", UnderdogRoundScoringFrame)->setContentsMargins(0, 0, 0, 0);
  auto* underdogLayout = new QGridLayout(UnderdogFrame);
  underdogLayout->addWidget(UnderdogRoundScoring_, 0, 0);
  underdogLayout->addWidget(UnderdogSeedScoring_, 1, 0);
  underdogLayout->addWidget(BUT_Criteria_, 0, 1, Qt::AlignRight);
  underdogLayout->addWidget(UnderdogRoundScoringFrame, 2, 0, 1, 2);
  underdogLayout->setRowStretch(3, 1);

  ConfidenceScoring_ = check("ConfidenceScoring", "Confidence");
  LAB_TieGames_ = new QLabel(QStringLiteral("Score Ties As:"), this);
  LAB_TieGames_->setObjectName(QStringLiteral("LAB_TieGames"));
  lstTieGames_ = new QComboBox(this);
  lstTieGames_->setObjectName(QStringLiteral("lstTieGames"));
  CB_UseTopPicks_ = check("CB_UseTopPicks", "Use Only Top");
  lstTopPicks_ = new QComboBox(this);
  lstTopPicks_->setObjectName(QStringLiteral("lstTopPicks"));
  labTopPicks_ = new QLabel(QStringLiteral("Weeks"), this);
  labTopPicks_->setObjectName(QStringLiteral("labTopPicks"));
  labTopPicks_->setTextFormat(Qt::PlainText);
  auto* BUT_Examples = button("BUT_Examples", "E&xamples...", this);

  auto* left = new QVBoxLayout;
  left->addWidget(StandardScoring_);
  left->addWidget(StandardFrame_, 1);
  left->addWidget(ConfidenceScoring_);
  auto* ties = new QHBoxLayout;
  ties->addWidget(LAB_TieGames_);
  ties->addWidget(lstTieGames_);
  ties->addStretch(1);
  left->addLayout(ties);
  auto* top = new QHBoxLayout;
  top->addWidget(CB_UseTopPicks_);
  top->addWidget(lstTopPicks_);
  top->addWidget(labTopPicks_);
  top->addStretch(1);
  left->addLayout(top);
  auto* right = new QVBoxLayout;
  right->addWidget(SeedScoring_);
  right->addWidget(SeedFrame);
  right->addWidget(UnderdogScoring_);
  right->addWidget(UnderdogFrame, 1);
  right->addWidget(BUT_Examples, 0, Qt::AlignRight);
  auto* page = new QHBoxLayout(this);
  page->addLayout(left, 1);
  page->addLayout(right, 1);

  // clicked fires for the user's clicks and not for setChecked, so Load can set the boxes without
  // marking the options changed or raising questions. Code that needs the handler's effect must
  // call it.
  connect(StandardScoring_, &QCheckBox::clicked, this, &ScoringPage::StandardScoring_Click);
  connect(SeedScoring_, &QCheckBox::clicked, this, &ScoringPage::SeedScoring_Click);
  // Unlike clicked, this signal also fires when code changes the index, which is why Load blocks
  // it while refilling the list.
  connect(SeedScoringType_, &QComboBox::currentIndexChanged, this, &ScoringPage::SeedScoringType_Click);
  connect(UnderdogScoring_, &QCheckBox::clicked, this, &ScoringPage::UnderdogScoring_Click);
  connect(UnderdogRoundScoring_, &QRadioButton::clicked, this, &ScoringPage::UnderdogRoundScoring_Click);
  connect(UnderdogSeedScoring_, &QRadioButton::clicked, this, &ScoringPage::UnderdogSeedScoring_Click);
  // A radio button gives no click for the right mouse button, so the press is caught in
  // eventFilter.
  UnderdogSeedScoring_->installEventFilter(this);
  connect(ConfidenceScoring_, &QCheckBox::clicked, this, [this] { MarkChanged(); });
  connect(CB_UseTopPicks_, &QCheckBox::clicked, this, &ScoringPage::CB_UseTopPicks_Click);
  for (int n = 1; n <= 6; ++n) {
    // Fires on changes made by code as well as by typing, so values set by Load, Defaults or the
    // presets window reach RoundPoints too.
    connect(Points_[static_cast<size_t>(n - 1)], &QLineEdit::textChanged, this, [this, n] { StandardPoints_Change(n); });
  }
  connect(BUT_Examples, &QPushButton::clicked, this, &ShowScoringExamples);
  connect(BUT_Scenarios_, &QPushButton::clicked, this, &ScoringPage::BUT_Scenarios_Click);
  connect(BUT_Factors_, &QPushButton::clicked, this, &ScoringPage::BUT_Factors_Click);
  connect(BUT_Criteria_, &QPushButton::clicked, this, &ScoringPage::BUT_Criteria_Click);
}

bool ScoringPage::HeadToHead() const { return PoolSetup().BracketOrHeadToHead() == QLatin1String("H"); }

// Worked out from the setup record on each call, not remembered: a head-to-head pool with
// SeasonTimes of 2 or more that is not a survivor pool. Load uses it to show the controls and Save
// to decide whether their values are written.
bool ScoringPage::TopPicksApply() const {
  return HeadToHead() && PoolSetup().Int(u"SeasonTimes") > 1 && !pool::IsSurvivorPool(pool::state());
}

// The list position is itself the stored method number, so the order of SeedMethodNames must not
// change. It is -1 while nothing is selected.
int ScoringPage::Method() const { return SeedScoringType_->currentIndex(); }

void ScoringPage::FillRows(const std::array<QLineEdit*, 6>& boxes, QString (*member)(int)) {
  const int offset = Host().RoundOffset();
  for (int n = 1; n <= 6; ++n) {
    // With an offset of 2, row 1 shows round 3 and row 4 shows round 6; rows 5 and 6 have no
    // round, get 0 here and show "0".
    const int round = setup::RowRound(n, offset);
    QLineEdit* box = boxes[static_cast<size_t>(n - 1)];
    box->setText(round > 0 ? QString::number(PoolSetup().Int(member(round))) : QStringLiteral("0"));
  }
}

void ScoringPage::SetRowLabels(const std::array<QString, 6>& roundNames) {
  const int offset = Host().RoundOffset();
  const bool headToHead = HeadToHead();
  for (int n = 1; n <= 6; ++n) {
    const int round = setup::RowRound(n, offset);
    // A head-to-head pool uses a single points value, so only row 1 stays visible there, whatever
    // the number of rounds.
    const bool shown = round > 0 && !(headToHead && n > 1);
    // Names are looked up by round, not by row: with an offset of 2, row 1 takes roundNames[2].
    // The round > 0 test also keeps the index from going below zero.
    const QString caption = round > 0 ? core::TrimRight(roundNames[static_cast<size_t>(round - 1)]) + QLatin1Char(':') : QString();
    for (auto* group : {&LAB_R_, &LAB_RU_}) (*group)[static_cast<size_t>(n - 1)]->setText(caption);
    for (QWidget* w : {static_cast<QWidget*>(LAB_R_[n - 1]), static_cast<QWidget*>(Points_[n - 1]),
                       static_cast<QWidget*>(LAB_RU_[n - 1]), static_cast<QWidget*>(UPoints_[n - 1])}) {
      w->setVisible(shown);
    }
  }
}

void ScoringPage::SetStandardBoxesEnabled(bool enabled) {
  for (QLineEdit* box : Points_) box->setEnabled(enabled);
}

void ScoringPage::SetUnderdogBoxesEnabled(bool enabled) {
  for (QLineEdit* box : UPoints_) box->setEnabled(enabled);
}

// The point boxes need both the Underdog box and its Points choice; the two radio buttons and the
// Criteria button need the Underdog box alone.
void ScoringPage::EnableUnderdogOptions() {
  const bool on = UnderdogScoring_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(UnderdogRoundScoring_), static_cast<QWidget*>(UnderdogSeedScoring_),
                     static_cast<QWidget*>(BUT_Criteria_)}) {
    w->setEnabled(on);
  }
  SetUnderdogBoxesEnabled(on && UnderdogRoundScoring_->isChecked());
}

void ScoringPage::Load() {
  const pool::SetupRecord& s = PoolSetup();
  const bool survivor = pool::IsSurvivorPool(pool::state());
  std::array<QString, 6> names;
  for (int r = 1; r <= 6; ++r) names[static_cast<size_t>(r - 1)] = s.Text(QStringLiteral("Round%1_Name").arg(r));
  // For the standard boxes, changing the text also runs StandardPoints_Change, which brings
  // RoundPoints in line with the rows shown.
  FillRows(Points_, &setup::RoundPointsMember);
  SetRowLabels(names);

  // These four flags count as on unless the stored text is exactly kNo, so an empty field shows a
  // checked box. UseTopPicks further down works the other way and needs kYes.
  StandardScoring_->setChecked(s.Text(u"StandardScoring") != setup::kNo);
  SeedScoring_->setChecked(s.Text(u"SeedScoring") != setup::kNo);
  UnderdogScoring_->setChecked(s.Text(u"UnderdogScoring") != setup::kNo);
  ConfidenceScoring_->setChecked(s.Text(u"ConfidenceScoring") != setup::kNo);
  const bool seedDifference = s.Text(u"UnderdogScoringType") == QLatin1String("S");
  (seedDifference ? UnderdogSeedScoring_ : UnderdogRoundScoring_)->setChecked(true);
  // The raw text is kept, not the box's state. If the field was empty, the box shows checked, Save
  // writes kYes, and the comparison there sees a change.
  startConfidence_ = s.Text(u"ConfidenceScoring");

  FillRows(UPoints_, &setup::UnderdogPointsMember);
  setup::state().WorkMinSeed = s.Int(u"MinSeed");

  lstTieGames_->clear();
  // The entries and their positions depend on whether this is a survivor pool, so the list, the
  // position looked up here and the code written by Save must all use the same survivor value.
  lstTieGames_->addItems(setup::TieGameEntries(survivor));
  lstTieGames_->setCurrentIndex(setup::TieGamePosition(s.TieGameAction(), survivor));
  startTieGames_ = lstTieGames_->currentIndex();
  // Ties are offered where they can matter to the pool: head-to-head play or the use of point
  // spreads. The list is filled even when hidden, because Save reads its position in every case.
  const bool ties = HeadToHead() || s.UsePointSpreads() == QLatin1String("Y");
  LAB_TieGames_->setVisible(ties);
  lstTieGames_->setVisible(ties);

  const bool top = TopPicksApply();
  for (QWidget* w : {static_cast<QWidget*>(CB_UseTopPicks_), static_cast<QWidget*>(lstTopPicks_),
                     static_cast<QWidget*>(labTopPicks_)}) {
    w->setVisible(top);
  }
  if (top) {
    labTopPicks_->setText(s.Text(u"SeasonLabel"));
    CB_UseTopPicks_->setChecked(s.Text(u"UseTopPicks") == setup::kYes);
    lstTopPicks_->clear();
    for (int n = 1; n <= s.Int(u"SeasonTimes"); ++n) lstTopPicks_->addItem(QString::number(n));
    // Entries run from "1", so a stored count of 3 selects position 2. A count that is not in the
    // list gives -1 and leaves nothing selected.
    lstTopPicks_->setCurrentIndex(lstTopPicks_->findText(QString::number(s.Int(u"UseTopPicksCount"))));
    startTopPicks_ = lstTopPicks_->currentIndex();
  }

  {
    // Clearing and refilling moves the index several times; without the blocker
    // SeedScoringType_Click would run on half-filled states. The enabling it would have done is
    // set explicitly below.
    const QSignalBlocker quiet(SeedScoringType_);
    SeedScoringType_->clear();
    SeedScoringType_->addItems(setup::SeedMethodNames());
    SelectStoredPosition(SeedScoringType_, s.Int(u"SeedScoringType"));
  }
  SeedScoringType_->setEnabled(SeedScoring_->isChecked());
  BUT_Factors_->setEnabled(SeedScoring_->isChecked() && setup::SeedMethodUsesFactors(Method()));

  // The checks above ran no click handlers, so the enabling that follows from them is worked out
  // here, after all the values are in place.
  const bool pointsBoxes = StandardScoring_->isChecked() || setup::SeedMethodUsesRoundPoints(Method());
  SetStandardBoxesEnabled(pointsBoxes);
  BUT_Scenarios_->setEnabled(pointsBoxes);
  EnableUnderdogOptions();
  BUT_Scenarios_->setVisible(!HeadToHead());

  // Taken on every fill, so that the matching Commit calls in Save can report whether the criteria
  // or factors changed.
  setup::BackupUnderdogCriteria(s);
  setup::BackupSeedFactors(s);
}

// ---- handlers ----

void ScoringPage::StandardScoring_Click() {
  MarkChanged();
  // Turning Standard off does not always disable the boxes: a seed method that uses round points
  // still needs them. The method list is enabled only while Seed is checked, so its state stands
  // for that box.
  const bool enabled = StandardScoring_->isChecked() ||
                       (SeedScoringType_->isEnabled() && setup::SeedMethodUsesRoundPoints(Method()));
  SetStandardBoxesEnabled(enabled);
  BUT_Scenarios_->setEnabled(enabled);
}

void ScoringPage::SeedScoring_Click() {
  MarkChanged();
  const bool on = SeedScoring_->isChecked();
  SeedScoringType_->setEnabled(on);
  BUT_Factors_->setEnabled(on && setup::SeedMethodUsesFactors(Method()));
  // While Standard is checked it owns the boxes and they stay enabled; otherwise they follow Seed,
  // provided that the method uses round points.
  if (!StandardScoring_->isChecked() && setup::SeedMethodUsesRoundPoints(Method())) SetStandardBoxesEnabled(on);
}

void ScoringPage::SeedScoringType_Click() {
  // Does not mark the options changed; Save does that by comparing the position with the stored
  // method.
  if (!StandardScoring_->isChecked()) SetStandardBoxesEnabled(setup::SeedMethodUsesRoundPoints(Method()));
  BUT_Factors_->setEnabled(setup::SeedMethodUsesFactors(Method()));
}

void ScoringPage::UnderdogScoring_Click() {
  if (!Host().OptionsLoading()) {
    // The box has already toggled when clicked arrives, so unchecked here means the user is
    // turning Underdog off. The boxes must be valid first, since Validate skips them once Underdog
    // is off while Save still reads them.
    if (!UnderdogScoring_->isChecked() && !ValidateUnderdogPoints()) {
      // Refused: the box is checked again; its enabling is that of a checked box.
      UnderdogScoring_->setChecked(true);
      EnableUnderdogOptions();
      return;
    }
    MarkChanged();
  }
  EnableUnderdogOptions();
  // The advice is for a user who has just turned the option on, not for filling the page or
  // turning it off.
  if (Host().OptionsLoading() || !UnderdogScoring_->isChecked()) return;
  const QString question = QStringLiteral(
                               "You have selected the Underdog Scoring option.  Before proceeding to use this option it "
                               "is **HIGHLY** recommended that you review the scoring examples to ensure you fully "
                               "understand how this type of scoring works.  Specifically, you need to know how the "
                               "program determines what an 'underdog' pick is and when it qualifies for the underdog "
                               "points.") +
                           QStringLiteral("\n\nWould you like to review the scoring examples?");
  const int answer = core::AskQuestion(question, core::MB_YESNO | core::MB_ICONEXCLAMATION,
                                       QStringLiteral("Underdog Scoring"), 0);
  core::state().LastMessageAnswer = answer;
  if (answer == core::IDYES) ShowScoringExamples();
}

void ScoringPage::UnderdogRoundScoring_Click() {
  MarkChanged();
  SetUnderdogBoxesEnabled(true);
}

void ScoringPage::UnderdogSeedScoring_Click() {
  if (!Host().OptionsLoading()) {
    // The point boxes are about to be disabled, so a bad entry has to be corrected while it can
    // still be edited. On refusal the choice goes back to Points, which unchecks this button, and
    // the Points handler enables the boxes again.
    if (UnderdogSeedScoring_->isChecked() && !ValidateUnderdogPoints()) {
      UnderdogRoundScoring_->setChecked(true);
      UnderdogRoundScoring_Click();
      return;
    }
    MarkChanged();
  }
  SetUnderdogBoxesEnabled(false);
}

bool ScoringPage::eventFilter(QObject* watched, QEvent* event) {
  // Reacts only to a right press while Seed Difference is already chosen. Returning true stops the
  // press there; all other events go on to the base class.
  if (watched == UnderdogSeedScoring_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && UnderdogSeedScoring_->isChecked()) {
    UnderdogSeedScoring_RightMouseDown();
    return true;
  }
  return OptionsPage::eventFilter(watched, event);
}

void ScoringPage::UnderdogSeedScoring_RightMouseDown() {
  const QString question =
      QStringLiteral("This is a hidden feature to award Seed Scoring based on the actual game played and NOT using "
                     "the player picks.  However, the possible points on games not yet played will be 'skewed' due to "
                     "the unknown factor of what seeds will be playing.") +
      QStringLiteral("\n\nSelect YES to enable this feature and NO to disable this feature.");
  const int answer = core::AskQuestion(question, core::MB_YESNOCANCEL | core::MB_ICONEXCLAMATION,
                                       QStringLiteral("Seed Scoring using Actual Game Seeds"), 0);
  // Cancel, or any answer other than Yes or No, leaves the stored type and the changed mark as
  // they were.
  if (answer != core::IDYES && answer != core::IDNO) return;
  // Written at once: a Cancel of the dialog keeps this answer.
  PoolSetup().SetText(u"UnderdogSeedScoringType", answer == core::IDYES ? QStringLiteral("G") : QStringLiteral("P"));
  MarkChanged();
}

void ScoringPage::CB_UseTopPicks_Click() {
  MarkChanged();
  const int convertedFrom = PoolSetup().Int(u"ConvertedFrom");
  // Unchecking is always accepted. For checking, a ConvertedFrom of 0 or of 11 and above passes,
  // while 1 to 10 brings the message and clears the box again; setChecked emits no clicked, so
  // this handler is not re-entered.
  if (!CB_UseTopPicks_->isChecked() || convertedFrom == 0 || convertedFrom > 10) return;
  ShowInfo(QStringLiteral("This feature is not available on converted pools because the season history necessary was "
                          "not available in previous versions."));
  CB_UseTopPicks_->setChecked(false);
}

void ScoringPage::StandardPoints_Change(int row) {
  // Indexed by row, not by round; Save adds the offset. This runs at every keystroke, so text that
  // is not a number yet has to give a value too, and PointsOrZero supplies 0.
  pool::state().RoundPoints[static_cast<size_t>(row - 1)] = setup::PointsOrZero(Points_[static_cast<size_t>(row - 1)]->text());
}

void ScoringPage::BUT_Scenarios_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The window works on this page's own boxes and labels, so points it fills in pass through
  // StandardPoints_Change like typed ones.
  Scenario presets(Points_, LAB_R_, Host().RoundOffset(), this);
  presets.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ScoringPage::BUT_Factors_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmFactors factors(this);
  factors.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void ScoringPage::BUT_Criteria_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmCriteria criteria(Host().RoundOffset(), this);
  criteria.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// ---- check, save, defaults ----

bool ScoringPage::CheckPointsBoxes(const std::array<QLineEdit*, 6>& boxes) {
  for (QLineEdit* box : boxes) {
    if (setup::PointsValue(box->text())) continue;
    ShowInfo(QStringLiteral("Points must be numeric."));
    core_forms::SelectAllText(box);
    return false;
  }
  return true;
}

bool ScoringPage::ValidateUnderdogPoints() { return CheckPointsBoxes(UPoints_); }

bool ScoringPage::Validate() {
  // The standard boxes are checked even when Standard is off, because their values are saved
  // regardless. The underdog boxes are checked whenever Underdog is on, including with Seed
  // Difference chosen.
  if (!CheckPointsBoxes(Points_)) return false;
  if (UnderdogScoring_->isChecked() && !ValidateUnderdogPoints()) return false;
  // A checked but disabled Confidence box does not count as a chosen scoring type.
  const bool confidence = ConfidenceScoring_->isChecked() && ConfidenceScoring_->isEnabled();
  if (!StandardScoring_->isChecked() && !SeedScoring_->isChecked() && !UnderdogScoring_->isChecked() && !confidence) {
    ShowInfo(QStringLiteral("A scoring type must be selected."));
    StandardScoring_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void ScoringPage::Save() {
  pool::State& p = pool::state();
  pool::SetupRecord& s = p.Setup;
  const int offset = Host().RoundOffset();
  // Rounds before the pool's first one have no row, so their points are cleared. With an offset of
  // 2, rounds 1 and 2 become 0 and rows 1 to 4 fill rounds 3 to 6.
  for (int round = 1; round <= offset && round <= 6; ++round) {
    s.SetInt(setup::RoundPointsMember(round), 0);
    s.SetInt(setup::UnderdogPointsMember(round), 0);
  }
  for (int n = 1; n <= 6; ++n) {
    const int round = setup::RowRound(n, offset);
    if (round == 0) continue;
    // The left side goes by round and the right side by row, as RoundPoints was filled by
    // StandardPoints_Change.
    s.SetInt(setup::RoundPointsMember(round), p.RoundPoints[static_cast<size_t>(n - 1)]);
    s.SetInt(setup::UnderdogPointsMember(round), setup::PointsOrZero(UPoints_[static_cast<size_t>(n - 1)]->text()));
  }
  s.SetText(u"StandardScoring", YesNo(StandardScoring_->isChecked()));
  s.SetText(u"SeedScoring", YesNo(SeedScoring_->isChecked()));
  s.SetText(u"UnderdogScoring", YesNo(UnderdogScoring_->isChecked()));
  s.SetText(u"ConfidenceScoring", YesNo(ConfidenceScoring_->isChecked()));
  s.SetText(u"UnderdogScoringType", UnderdogSeedScoring_->isChecked() ? QStringLiteral("S") : QStringLiteral("R"));
  // Has to come before the SetInt below, which would make the two values equal and hide the
  // change.
  if (Method() != s.Int(u"SeedScoringType")) MarkChanged();
  s.SetInt(u"SeedScoringType", Method());
  const bool survivor = pool::IsSurvivorPool(p);
  s.SetText(u"TieGameAction", setup::TieGameCode(lstTieGames_->currentIndex(), survivor));
  if (TopPicksApply()) {
    if (lstTopPicks_->currentIndex() != startTopPicks_) MarkChanged();
    s.SetText(u"UseTopPicks", YesNo(CB_UseTopPicks_->isChecked()));
    // Turns the position back into the count: position 2 is saved as 3, and an empty selection,
    // -1, as 0.
    s.SetInt(u"UseTopPicksCount", lstTopPicks_->currentIndex() + 1);
  }
  if (setup::CommitSeedFactors(s)) MarkChanged();
  if (setup::CommitUnderdogCriteria(s)) MarkChanged();
  // Everything above goes into the setup record in all cases; what follows serves a host that
  // keeps the main window up to date.
  if (!Host().UpdatesMainWindow()) return;
  // With confidence scoring off, sort columns 16 and 20 are taken out of the report settings. The
  // text tested is the one just written above, not the one that was loaded.
  if (s.Text(u"ConfidenceScoring") == setup::kNo) {
    for (int column : {16, 20}) bracket::RemoveStandingsSortColumn(column, p.Report);
  }
  if (lstTieGames_->currentIndex() == startTieGames_ && s.Text(u"ConfidenceScoring") == startConfidence_) return;
  MarkChanged();
  const core::Services& sv = core::services();
  // Both service hooks may be unset and are tested before use. The redraw is limited to the
  // "Picks" grid, and happens only after the tie rule or the confidence flag changed.
  if (sv.GridMode && sv.GridMode() == QLatin1String("Picks") && sv.RedrawCurrentPlayerPicks) sv.RedrawCurrentPlayerPicks();
}

void ScoringPage::Defaults() {
  const int offset = Host().RoundOffset();
  // Outside 0 to 5 no row layout applies, and the boxes keep their text.
  if (offset >= 0 && offset <= 5) {
    for (int n = 1; n <= 6; ++n) {
      const bool shown = setup::RowRound(n, offset) > 0;
      // The tables are read by row, so the first shown round gets the first value: with an offset
      // of 2, round 3 gets kStandardRoundPoints[0] and rows 5 and 6 get "0". Filling the boxes
      // before the flags matters, because turning Underdog off below checks the underdog boxes.
      Points_[static_cast<size_t>(n - 1)]->setText(
          shown ? QString::number(setup::kStandardRoundPoints[n - 1]) : QStringLiteral("0"));
      UPoints_[static_cast<size_t>(n - 1)]->setText(
          shown ? QString::number(setup::kCountedRoundPoints[n - 1]) : QStringLiteral("0"));
    }
  }
  setup::DefaultUnderdogCriteria();
  // Standard is turned on before Seed is turned off; in the other order SeedScoring_Click could
  // disable the standard boxes on the way.
  SetChecked(StandardScoring_, true, &ScoringPage::StandardScoring_Click, this);
  if (!UnderdogRoundScoring_->isChecked()) {
    UnderdogRoundScoring_->setChecked(true);
    UnderdogRoundScoring_Click();
  }
  SetChecked(SeedScoring_, false, &ScoringPage::SeedScoring_Click, this);
  SetChecked(UnderdogScoring_, false, &ScoringPage::UnderdogScoring_Click, this);
  SeedScoringType_->setCurrentIndex(0);
  // Follows the index change, because that can run SeedScoringType_Click, which may enable the
  // Factors button again.
  SeedScoringType_->setEnabled(false);
  BUT_Factors_->setEnabled(false);
  setup::DefaultSeedFactors();
  SetChecked(ConfidenceScoring_, false, &ScoringPage::MarkChanged, this);
  lstTieGames_->setCurrentIndex(0);
  // isVisibleTo asks whether the list was hidden within this page, so it also gives the right
  // answer while another page is in front; isVisible would not.
  if (lstTopPicks_->isVisibleTo(this)) {
    SetChecked(CB_UseTopPicks_, false, &ScoringPage::CB_UseTopPicks_Click, this);
    lstTopPicks_->setCurrentIndex(0);
  }
  // UnderdogRoundScoring_Click above may have enabled these boxes, and if Underdog was already off
  // no later handler disables them.
  SetUnderdogBoxesEnabled(false);
}

void ScoringPage::MatchupNamesChanged(const setup::MatchupTexts& names) {
  // The names are still being edited, so they go into a local copy of the record. Running them
  // through SaveMatchupTexts gives the labels the same round names a save would produce, with the
  // offset and template type taken into account.
  pool::SetupRecord typed = PoolSetup();
  setup::SaveMatchupTexts(names, Host().RoundOffset(), typed.Int(u"TemplateType"), typed);
  std::array<QString, 6> rounds;
  for (int r = 1; r <= 6; ++r) rounds[static_cast<size_t>(r - 1)] = typed.Text(QStringLiteral("Round%1_Name").arg(r));
  SetRowLabels(rounds);
}

}  // namespace setup_forms
