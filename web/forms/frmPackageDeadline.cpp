/*
 * Lets the user choose a date and time until which ticked player reports are held back, and keeps
 * that choice in the open pool. ShowPackageDeadline gathers the report titles and runs the dialog;
 * the constructor fills the controls from the pool's Setup and Report records, and BUT_Ok_Click
 * writes them back. In between, loading_ lets the handlers tell the dialog's own changes from the
 * user's, and changed_ remembers the user's. The ticks travel as one string of Y and N letters,
 * one per row, so the order of the rows is part of the stored data.
 */
#include "web/forms/frmPackageDeadline.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/pooltype.h"

namespace web_forms {
namespace {

// Eleven report titles plus the fixed last row. It must stay one more than the number of entries
// in kReports, or a row would lose its title or a title its row.
constexpr int kChoices = 12;

QString DateText(const QDateEdit* picker) { return DeadlineDateText(picker->date()); }
// Takes the picker's value rather than its displayed text, because the box shows no seconds while
// the stored form has them.
QString TimeText(const QTimeEdit* picker) { return DeadlineTimeText(picker->time()); }

}  // namespace

// The C locale keeps the text the same whatever the regional settings: 5 March 2024 becomes
// 3/5/2024.
QString DeadlineDateText(const QDate& date) { return QLocale::c().toString(date, kDeadlineDateFormat); }
QString DeadlineTimeText(const QTime& time) { return QLocale::c().toString(time, kDeadlineTimeFormat); }

QDate StoredDeadlineDate(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  return core::ReadDateTimeText(text.trimmed() + QLatin1Char(' ')).date();
}

QTime StoredDeadlineTime(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  // A fixed day goes in front so that the reader gets a date and a time together; time() then
  // drops the day again.
  return core::ReadDateTimeText(QStringLiteral("1/1/2000 ") + text.trimmed()).time();
}

frmPackageDeadline::frmPackageDeadline(const QStringList& titles, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmPackageDeadline"));
  setWindowTitle(QStringLiteral("Package Deadline"));

  auto* frame = new QGroupBox(QStringLiteral("Player Related Reports"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  RBNoDeadline_ = new QRadioButton(QStringLiteral("Always Include Player Related Reports"), frame);
  RBNoDeadline_->setObjectName(QStringLiteral("RBNoDeadline"));
  RBDeadline_ = new QRadioButton(QStringLiteral("Don't Include These Player Related Reports Until:"), frame);
  RBDeadline_->setObjectName(QStringLiteral("RBDeadline"));
  DeadlineDate_ = new QDateEdit(frame);
  DeadlineDate_->setObjectName(QStringLiteral("DeadlineDate"));
  DeadlineDate_->setLocale(QLocale::c());
  DeadlineDate_->setDisplayFormat(kDeadlineDateFormat);
  DeadlineDate_->setCalendarPopup(true);
  auto* at = new QLabel(QStringLiteral("at"), frame);
  at->setObjectName(QStringLiteral("Label1"));
  DeadlineTime_ = new QTimeEdit(frame);
  DeadlineTime_->setObjectName(QStringLiteral("DeadlineTime"));
  DeadlineTime_->setLocale(QLocale::c());
  DeadlineTime_->setDisplayFormat(QStringLiteral("h:mm AP"));
  PackageList_ = new QListWidget(frame);
  PackageList_->setObjectName(QStringLiteral("PackageList"));
  PackageList_->setMinimumWidth(280);
  PackageList_->setMinimumHeight(PackageList_->fontMetrics().lineSpacing() * (kChoices + 1));

  auto* when = new QHBoxLayout;
  when->addSpacing(20);
  when->addWidget(DeadlineDate_);
  when->addWidget(at);
  when->addWidget(DeadlineTime_);
  when->addStretch();
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(RBNoDeadline_);
  inner->addWidget(RBDeadline_);
  inner->addLayout(when);
  inner->addWidget(PackageList_);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // One connection serves both radio buttons: they share a frame and exclude each other, so
  // choosing either one toggles RBDeadline_.
  connect(RBDeadline_, &QRadioButton::toggled, this, &frmPackageDeadline::DeadlineChosen);
  // The handlers are connected before the fill below, so setting check states already calls them.
  // loading_ is still true then, which keeps changed_ clear.
  connect(PackageList_, &QListWidget::itemChanged, this, &frmPackageDeadline::PackageList_ItemCheck);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmPackageDeadline::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &frmPackageDeadline::BU_Help_Click);

  // The load: nothing done while the dialog fills itself counts as a change.
  core_forms::ApplyFormFontDefaults(this);
  const pool::State& pool = pool::state();
  const bool deadline = pool.Setup.Text(u"EntryDeadline") == QLatin1String("Y");
  (deadline ? RBDeadline_ : RBNoDeadline_)->setChecked(true);
  // Called directly because a new radio button starts unchecked: with no deadline stored,
  // RBDeadline_ does not toggle, and the pickers and the list would stay enabled.
  DeadlineChosen(deadline);
  const QDateTime now = core::Now();
  const QString storedDate = core::TrimRight(pool.Setup.Text(u"EntryDeadlineDate"));
  const QString storedTime = core::TrimRight(pool.Setup.Text(u"EntryDeadlineTime"));
  const QDate date = StoredDeadlineDate(storedDate);
  const QTime time = StoredDeadlineTime(storedTime);
  DeadlineDate_->setDate(date.isValid() ? date : now.date());
  // Without a readable stored time the current one is used with its seconds at zero, since the box
  // would not show them.
  DeadlineTime_->setTime(time.isValid() ? time : QTime(now.time().hour(), now.time().minute()));
  const QString chosen = pool.Report.Text(u"PlayerPackageList");
  for (int k = 0; k < kChoices; ++k) {
    auto* item = new QListWidgetItem(k < kChoices - 1 ? titles.value(k).trimmed() : QStringLiteral("TOP PLAYERS"), PackageList_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Letter k belongs to row k. With a stored YNY, rows 0 and 2 are ticked; mid() past the end
    // gives an empty string, so rows 3 to 11 stay clear.
    item->setCheckState(chosen.mid(k, 1) == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
  }
  PackageList_->setCurrentRow(0);
  loading_ = false;
  changed_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmPackageDeadline::DeadlineChosen(bool deadline) {
  DeadlineDate_->setEnabled(deadline);
  DeadlineTime_->setEnabled(deadline);
  PackageList_->setEnabled(deadline);
  if (!loading_) changed_ = true;
}

void frmPackageDeadline::PackageList_ItemCheck(QListWidgetItem* item) {
  if (loading_) return;
  // Counted from 1, so 6 is the sixth entry of kReports (report 8) and 11 is the last (report 17).
  // Reordering kReports means renumbering the tests below.
  const int k = PackageList_->row(item) + 1;
  // Only clearing a tick can be refused; setting one goes straight to changed_.
  if (item->checkState() == Qt::Unchecked) {
    const pool::SetupRecord& setup = pool::state().Setup;
    QString refusal;
    const QString notFor = QStringLiteral(" report is not available for ") + setup::PoolKindName(setup) +
                           QStringLiteral(" tournaments.");
    if (setup.RoundByRound() == QLatin1String("Y")) {
      if (k == 6) refusal = QStringLiteral("The Champions Summary") + notFor;
      if (k == 7) refusal = QStringLiteral("The Tournament Scenarios") + notFor;
      if (k == 10 && setup.BracketOrHeadToHead().trimmed() == QLatin1String("B")) refusal = QStringLiteral("The Player Scenarios") + notFor;
    }
    if (k == 11 && setup.Int(u"SeasonTimes") < 2) {
      refusal = QStringLiteral("The Season Standings report is only available on seasonal type pools.");
    }
    if (!refusal.isEmpty()) {
      core::ShowMessage(refusal, core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
      // Putting the tick back fires itemChanged again. With loading_ set that nested call returns
      // at once, and the refused click does not count as a change.
      loading_ = true;
      item->setCheckState(Qt::Checked);
      loading_ = false;
      return;
    }
  }
  changed_ = true;
}

void frmPackageDeadline::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& pool = pool::state();
  pool::SetupRecord& setup = pool.Setup;
  const QString date = DateText(DeadlineDate_);
  const QString time = TimeText(DeadlineTime_);
  // The pickers do not set changed_, so their edits are found by comparing texts. This has to
  // happen before the SetText calls below overwrite the old values.
  if (changed_ || date != core::TrimRight(setup.Text(u"EntryDeadlineDate")) ||
      time != core::TrimRight(setup.Text(u"EntryDeadlineTime"))) {
    pool.PoolChanged = QStringLiteral("Y");
  }
  const bool deadline = RBDeadline_->isChecked();
  setup.SetText(u"EntryDeadline", deadline ? QStringLiteral("Y") : QStringLiteral("N"));
  // Without a deadline both texts are blanked, so the next opening starts the pickers at the
  // current date and time.
  setup.SetText(u"EntryDeadlineDate", deadline ? date : QString());
  setup.SetText(u"EntryDeadlineTime", deadline ? time : QString());
  // The string is rebuilt from all rows in list order, the same positions the constructor reads.
  // It is stored even when no deadline applies, so the ticks are kept.
  QString chosen;
  for (int k = 0; k < PackageList_->count(); ++k) {
    chosen += PackageList_->item(k)->checkState() == Qt::Checked ? QLatin1Char('Y') : QLatin1Char('N');
  }
  pool.Report.SetText(u"PlayerPackageList", chosen);
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

void frmPackageDeadline::BU_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void ShowPackageDeadline(QWidget* reportSetup) {
  // This order fixes both the row of each title and the position of its letter in
  // PlayerPackageList.
  static const int kReports[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 17};
  QStringList titles;
  for (int n : kReports) {
    const QString name = QStringLiteral("Report%1Title").arg(n);
    const auto* box = reportSetup ? reportSetup->findChild<QLineEdit*>(QStringLiteral("TXT_") + name) : nullptr;
    // For report 8 this reads the box TXT_Report8Title, or the stored Report8Title if there is no
    // such box. A box that exists but is empty still wins over the stored title.
    titles << (box ? box->text() : pool::state().Report.Text(name)).trimmed();
  }
  frmPackageDeadline dialog(titles, reportSetup);
  // The result of exec() is not needed, because Ok has already written to the pool by the time it
  // returns.
  dialog.exec();
}

}  // namespace web_forms
