/*
 * Edits the program-wide schedule: when it triggers, on which days, and whether it runs hidden,
 * next to a list of the pools that take part. The constructor builds the controls and loads them
 * from the shared schedule state. OK and "Run Schedule" both go through SaveSchedule, which checks
 * the hours, copies the controls into the shared settings, writes the schedule file and closes the
 * window. "Load This Pool" saves nothing: it leaves the chosen path in SelectedScheduledPool and
 * closes with its own result code.
 */
#include "schedrun/forms/frmScheduler.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/UpDown.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/log.h"
#include "core/numbers.h"
#include "schedrun/forms/schedulecommands.h"
#include "core/schedule.h"
#include "core/state.h"

namespace schedforms {
namespace {

const QString kLogName = QStringLiteral("log file");
// The form the schedule file keeps its times in, as the defaults and a recurring run write them.
const QString kTimeFormat = QStringLiteral("h:mm AP");

// Makes a picker that shows times in the form the schedule file uses, so ShowTime and TimeText
// need no conversion between display and storage.
QTimeEdit* TimePicker(const QString& name, QWidget* parent) {
  auto* picker = new QTimeEdit(parent);
  picker->setObjectName(name);
  // The C locale keeps the AM and PM texts the same on every system language. TimeText uses the
  // same locale for the stored text.
  picker->setLocale(QLocale::c());
  picker->setDisplayFormat(kTimeFormat);
  return picker;
}

// A time text of the schedule on its picker; a text that is not a time shows the default.
void ShowTime(QTimeEdit* picker, const QString& text, const QString& byDefault) {
  QTime time;
  // The fallback is parsed by the same function as the stored text, so the default must be written
  // as a schedule time too.
  if (!core::ScheduleTimeOf(text, &time)) core::ScheduleTimeOf(byDefault, &time);
  picker->setTime(time);
}

// The reverse of ShowTime. A picker at 14:05 gives "2:05 PM", and five past midnight gives "12:05
// AM".
QString TimeText(const QTimeEdit* picker) { return QLocale::c().toString(picker->time(), kTimeFormat); }

// For the buttons beside the list and the logs. With autoDefault off, Enter does not start a run
// or clear a log because such a button has the focus.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Controls are built first, then connected and laid out, and the schedule is loaded last.
// setChecked emits no clicked signal, so whatever a click handler does to other controls has to be
// called for by the load itself.
frmScheduler::frmScheduler(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmScheduler"));
  setWindowTitle(QStringLiteral("Schedule Organizer"));

  cbEnabled_ = new QCheckBox(QStringLiteral("Enabled"), this);
  cbEnabled_->setObjectName(QStringLiteral("cbEnabled"));
  auto* label1 = new QLabel(QStringLiteral("Trigger Schedule At:"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  dtScheduleTime_ = TimePicker(QStringLiteral("dtScheduleTime"), this);
  label1->setBuddy(dtScheduleTime_);
  cbOnlyRunBetween_ = new QCheckBox(QStringLiteral("Only Run Between:"), this);
  cbOnlyRunBetween_->setObjectName(QStringLiteral("cbOnlyRunBetween"));
  dtScheduleFrom_ = TimePicker(QStringLiteral("dtScheduleFrom"), this);
  auto* label3 = new QLabel(QStringLiteral("And"), this);
  label3->setObjectName(QStringLiteral("Label3"));
  dtScheduleTo_ = TimePicker(QStringLiteral("dtScheduleTo"), this);

  auto* times = new QGridLayout;
  times->addWidget(cbEnabled_, 0, 0, 1, 4);
  times->addWidget(label1, 1, 0);
  times->addWidget(dtScheduleTime_, 1, 1);
  times->addWidget(cbOnlyRunBetween_, 2, 0);
  times->addWidget(dtScheduleFrom_, 2, 1);
  times->addWidget(label3, 2, 2, Qt::AlignCenter);
  times->addWidget(dtScheduleTo_, 2, 3);
  // Column 4 holds nothing. It takes up the spare width, so the pickers stay together on the left.
  times->setColumnStretch(4, 1);

  // "Run Settings" is drawn without a border, so its caption does not show.
  auto* frmBox = new QFrame(this);
  frmBox->setObjectName(QStringLiteral("frmBox"));
  frmBox->setFrameShape(QFrame::NoFrame);
  frmBox->setAccessibleName(QStringLiteral("Run Settings"));
  // Both radio buttons have frmBox as parent, which is what makes them exclude each other.
  rbOnceADay_ = new QRadioButton(QStringLiteral("Once A Day"), frmBox);
  rbOnceADay_->setObjectName(QStringLiteral("rbOnceADay"));
  rbRecurring_ = new QRadioButton(QStringLiteral("Recurs Every"), frmBox);
  rbRecurring_->setObjectName(QStringLiteral("rbRecurring"));
  txtHours_ = new QLineEdit(frmBox);
  txtHours_->setObjectName(QStringLiteral("txtHours"));
  // Two characters limit a typed value to two digits. The range given to the arrows below is
  // separate from this limit.
  txtHours_->setMaxLength(2);
  txtHours_->setFixedWidth(txtHours_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
  txtHours_->setAlignment(Qt::AlignRight);
  core_forms::SelectAllTextOnFocus(txtHours_);
  auto* upDown = new core_forms::UpDown(txtHours_, 1, kMostHours, frmBox);
  upDown->setObjectName(QStringLiteral("UpDown1"));
  cbHidden_ = new QCheckBox(QStringLiteral("Run Hidden"), frmBox);
  cbHidden_->setObjectName(QStringLiteral("cbHidden"));
  auto* recurring = new QHBoxLayout;
  recurring->setSpacing(4);
  recurring->addWidget(rbRecurring_);
  recurring->addWidget(txtHours_);
  recurring->addWidget(upDown);
  recurring->addWidget(new QLabel(QStringLiteral("hours"), frmBox));
  recurring->addStretch();
  auto* runSettings = new QVBoxLayout(frmBox);
  runSettings->setContentsMargins(0, 0, 0, 0);
  runSettings->addWidget(rbOnceADay_);
  runSettings->addLayout(recurring);
  runSettings->addWidget(cbHidden_);

  auto* frame1 = new QGroupBox(QStringLiteral("Run On"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* days = new QHBoxLayout(frame1);
  // Sunday first: the position of a day here is the position of its letter in RunDays. Changing
  // the order would shift the days of schedules already saved.
  const char* const kDays[][2] = {{"runSun", "Sun"}, {"runMon", "Mon"}, {"runTue", "Tue"}, {"runWed", "Wed"},
                                  {"runThu", "Thu"}, {"runFri", "Fri"}, {"runSat", "Sat"}};
  for (const auto& day : kDays) {
    auto* box = new QCheckBox(QString::fromLatin1(day[1]), frame1);
    box->setObjectName(QString::fromLatin1(day[0]));
    days->addWidget(box);
    // Appended in table order, which both the load and SaveSchedule rely on.
    runDays_ << box;
  }

  lstPools_ = new QTreeWidget(this);
  lstPools_->setObjectName(QStringLiteral("lstPools"));
  lstPools_->setColumnCount(1);
  lstPools_->setHeaderLabels({QStringLiteral("Pools Included In The Schedule")});
  lstPools_->setRootIsDecorated(false);
  lstPools_->setUniformRowHeights(true);
  lstPools_->header()->setStretchLastSection(true);
  lstPools_->setMinimumSize(480, 130);

  BUT_UpdateFile_ = Button(QStringLiteral("BUT_UpdateFile"), QStringLiteral("Load This Pool..."), this);
  btnTest_ = Button(QStringLiteral("btnTest"), QStringLiteral("Run Schedule"), this);
  auto* viewLog = Button(QStringLiteral("cmdViewLog"), QStringLiteral("View Log..."), this);
  auto* clearLog = Button(QStringLiteral("cmdClearLog"), QStringLiteral("Clear Log"), this);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);

  connect(cbOnlyRunBetween_, &QCheckBox::clicked, this, &frmScheduler::cbOnlyRunBetween_Click);
  connect(lstPools_, &QTreeWidget::itemClicked, this, &frmScheduler::lstPools_Click);
  connect(BUT_UpdateFile_, &QPushButton::clicked, this, &frmScheduler::BUT_UpdateFile_Click);
  connect(btnTest_, &QPushButton::clicked, this, &frmScheduler::btnTest_Click);
  connect(viewLog, &QPushButton::clicked, this, &frmScheduler::cmdViewLog_Click);
  connect(clearLog, &QPushButton::clicked, this, &frmScheduler::cmdClearLog_Click);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmScheduler::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmScheduler::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &frmScheduler::BUT_Help_Click);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(BUT_UpdateFile_);
  listButtons->addWidget(btnTest_);
  listButtons->addStretch();
  listButtons->addWidget(viewLog);
  listButtons->addWidget(clearLog);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(times);
  layout->addWidget(frmBox);
  layout->addWidget(frame1);
  layout->addWidget(lstPools_);
  layout->addLayout(listButtons);
  layout->addSpacing(6);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  const core::ScheduleState& schedule = core::schedule();
  const core::ScheduleSettingsRecord& s = schedule.ScheduleSettings;
  // A freshly made record holds the default times, which serve as fallback for stored texts that
  // cannot be read.
  const core::ScheduleSettingsRecord defaults;
  cbEnabled_->setChecked(s.Enabled);
  ShowTime(dtScheduleTime_, s.ScheduleTime, defaults.ScheduleTime);
  ShowTime(dtScheduleFrom_, s.FromTime, defaults.FromTime);
  ShowTime(dtScheduleTo_, s.ToTime, defaults.ToTime);
  cbOnlyRunBetween_->setChecked(s.OnlyRunBetween);
  // Called by hand because setChecked does not emit clicked. Without it the two pickers would stay
  // enabled when the window opens with the box unticked.
  cbOnlyRunBetween_Click();
  (s.Recurrence == QLatin1String("D") ? rbOnceADay_ : rbRecurring_)->setChecked(true);
  txtHours_->setText(QString::number(s.Hours));
  // The setting says visible and the box says hidden, so the value is turned round here and again
  // in SaveSchedule.
  cbHidden_->setChecked(!s.RunVisible);
  for (int day = 0; day < runDays_.size(); ++day) {
    // For "NYYYYYN" Monday to Friday are ticked. A text shorter than seven letters is harmless,
    // since mid past the end is empty and leaves the day unticked.
    runDays_[day]->setChecked(s.RunDays.mid(day, 1) == QLatin1String("Y"));
  }
  for (const QString& path : schedule.ScheduledPools) {
    // Constructing the item with the tree as parent also adds it to the list, and the tree deletes
    // it later.
    auto* item = new QTreeWidgetItem(lstPools_, QStringList{path});
    item->setData(0, Qt::UserRole, path);  // the item's key
  }
  // With an empty list there is nothing to run or load, so both buttons are off.
  const bool any = lstPools_->topLevelItemCount() > 0;
  btnTest_->setEnabled(any);
  BUT_UpdateFile_->setEnabled(any);
  // Selects the first pool, so "Load This Pool" has a path even if the user never clicks in the
  // list.
  if (any) lstPools_->setCurrentItem(lstPools_->topLevelItem(0));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The two limits can be edited only while the restriction is on. Their times are kept and saved
// even when they are disabled.
void frmScheduler::cbOnlyRunBetween_Click() {
  const bool between = cbOnlyRunBetween_->isChecked();
  dtScheduleFrom_->setEnabled(between);
  dtScheduleTo_->setEnabled(between);
}

void frmScheduler::lstPools_Click() {
  if (!BUT_UpdateFile_->isEnabled() && lstPools_->topLevelItemCount() > 0) BUT_UpdateFile_->setEnabled(true);
}

// Returns true once the schedule is written and the dialog accepted. On false the window stays
// open, either because the hours were refused, with the shared settings untouched, or because the
// file could not be written.
bool frmScheduler::SaveSchedule() {
  QString hoursText = txtHours_->text().trimmed();
  QString refusal;
  const bool numeric = core::IsNumberText(hoursText);
  hoursText.remove(QLatin1Char(',')).remove(QLatin1Char(' '));  // as the number test reads it
  const double hours = numeric ? hoursText.toDouble() : 0;
  if (!numeric) {
    refusal = QStringLiteral("Hours must be numeric.");
  } else if (hours < 1) {
    refusal = QStringLiteral("Hours must be at least 1.");
  }
  if (!refusal.isEmpty()) {
    core::ShowMessage(refusal, core::kInfo);
    // Marks the whole entry, so the next key typed replaces the refused value.
    core_forms::SelectAllText(txtHours_);
    return false;
  }

  core::SetMousePointer(core::POINTER_HOURGLASS);
  // A reference into the shared state, so the assignments below take effect at once, before the
  // file is written.
  core::ScheduleSettingsRecord& s = core::schedule().ScheduleSettings;
  s.Enabled = cbEnabled_->isChecked();
  s.ScheduleTime = TimeText(dtScheduleTime_);
  s.FromTime = TimeText(dtScheduleFrom_);
  s.ToTime = TimeText(dtScheduleTo_);
  s.OnlyRunBetween = cbOnlyRunBetween_->isChecked();
  // The load reads the same letters back: "D" for once a day, "R" for recurring.
  s.Recurrence = rbOnceADay_->isChecked() ? QStringLiteral("D") : QStringLiteral("R");
  s.Hours = static_cast<int>(core::RoundHalfEven(hours));
  s.RunVisible = !cbHidden_->isChecked();
  // Emptied first because the loop appends. Without this the letters of each save would be added
  // behind the old ones, and the load would keep reading the old seven.
  s.RunDays.clear();
  for (const QCheckBox* day : runDays_) s.RunDays += day->isChecked() ? QLatin1Char('Y') : QLatin1Char('N');
  if (!core::WriteScheduleFile().ok()) {
    // The writer said why; the window stays open with the organiser's settings, and a
    // "Run Schedule" runs nothing on a schedule that was not kept.
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  // Comes after the file has been written, so the check is made with the new schedule already in
  // place.
  core::CheckSchedulerRunning(true);
  accept();
  return true;
}

// The result can be ignored, as SaveSchedule closes the window itself on success and has shown or
// left the reason otherwise.
void frmScheduler::BUT_Ok_Click() { SaveSchedule(); }

void frmScheduler::btnTest_Click() {
  // RunScheduleTest: the OK steps in test mode; ShowScheduleOrganizer runs the test once
  // the dialog has closed.
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  SaveSchedule();
}

void frmScheduler::BUT_UpdateFile_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QTreeWidgetItem* item = lstPools_->currentItem();
  // Assigned before done, since the path must be in place when the dialog's caller goes on. With
  // no current item it becomes empty instead of keeping an earlier choice.
  SelectedScheduledPool() = item ? item->data(0, Qt::UserRole).toString() : QString();
  // A result code of its own lets the caller tell this way out from OK and Cancel. Edits made in
  // the window are not saved.
  done(kLoadPool);
}

// The path is asked for on each click and the window stays open, so the log can be viewed again
// after a run or a clearing.
void frmScheduler::cmdViewLog_Click() { ViewLogFile(core::ScheduleLogPath(), kLogName); }

void frmScheduler::cmdClearLog_Click() { ClearLogFile(core::ScheduleLogPath(), kLogName); }

void frmScheduler::BUT_Cancel_Click() { reject(); }

void frmScheduler::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace schedforms
