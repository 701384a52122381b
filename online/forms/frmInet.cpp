/*
 * Runs the queued internet request behind a modal status window, and supplies the windows for an
 * extended error text and for the wait on a hosted unzip. The exec loop in ShowInet lets a 1 ms
 * timer fire; its handler calls RunInternetJob and closes the window when that returns, while
 * progress comes back through the StatusView methods of the same window. Cancel and the end of the
 * unzip wait are passed on as flags in online::state(), not as dialog results.
 * InstallOnlineWindows puts these windows and some others into the table through which the online
 * logic opens them.
 */
#include "online/forms/frmInet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/PBcolor.h"
#include "core/forms/formhelpers.h"
#include "core/forms/frmWorking.h"
#include "core/paths.h"
#include "core/state.h"
#include "online/forms/dialogflags.h"
#include "online/forms/frmAccountSettings.h"
#include "online/forms/frmSMTP.h"
#include "online/forms/publishwindows.h"
#include "online/state.h"

namespace online_forms {
namespace {


// The row has no parent until the caller adds it to a layout, which then owns it. The equal
// stretches on both sides keep the widget in the middle.
QHBoxLayout* Centred(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(widget);
  row->addStretch();
  return row;
}

}  // namespace

frmInet::frmInet(QWidget* parent) : QDialog(parent, kDialogNoBox) {
  setObjectName(QStringLiteral("frmInet"));
  const online::QueuedRequest& q = online::state().Queued;
  // Read once from the queued request, so Queued must be filled before the window is built.
  tall_ = q.op == online::OP_FTP_UPLOAD_MANY || q.op == online::OP_HTTP_UPLOAD_MANY;

  Frame_ = new QGroupBox(QStringLiteral("Status"), this);
  Anim_ = new core_forms::AnimationControl(Frame_);
  Anim_->setObjectName(QStringLiteral("Anim"));
  InetStatus_ = new QLabel(Frame_);
  InetStatus_->setObjectName(QStringLiteral("InetStatus"));
  // Plain text, so that angle brackets in a status are shown as they are and not read as markup.
  InetStatus_->setTextFormat(Qt::PlainText);
  InetStatus_->setMinimumWidth(320);
  InetProgress_ = new QProgressBar(Frame_);
  InetProgress_->setObjectName(QStringLiteral("InetProgress"));
  InetProgress_->setTextVisible(false);
  OverallStatus_ = new QLabel(Frame_);
  OverallStatus_->setObjectName(QStringLiteral("OverallStatus"));
  OverallStatus_->setTextFormat(Qt::PlainText);
  InetOverall_ = new QProgressBar(Frame_);
  InetOverall_->setObjectName(QStringLiteral("InetOverall"));
  InetOverall_->setTextVisible(false);
  butCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  butCancel_->setObjectName(QStringLiteral("butCancel"));
  // Without this, Enter would press Cancel, because a QDialog treats an auto-default button as its
  // default.
  butCancel_->setAutoDefault(false);
  connect(butCancel_, &QPushButton::clicked, this, &frmInet::butCancel_Click);
  // reject() does nothing in this window, so Escape needs its own route to the Cancel button.
  core_forms::CancelOnEscape(this, butCancel_);
  TimerGo_ = new QTimer(this);
  TimerGo_->setObjectName(QStringLiteral("TimerGo"));
  TimerGo_->setInterval(1);
  TimerGo_->setSingleShot(false);
  connect(TimerGo_, &QTimer::timeout, this, &frmInet::TimerGo_Timer);

  auto* frame = new QVBoxLayout(Frame_);
  frame->addWidget(Anim_, 0, Qt::AlignHCenter);
  frame->addWidget(InetStatus_);
  frame->addWidget(InetProgress_);
  frame->addWidget(OverallStatus_);
  frame->addWidget(InetOverall_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame_);
  layout->addLayout(Centred(butCancel_));
  // The window follows the layout's size hint, so hiding the overall line also makes it shorter.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The short window has no overall line.
  OverallStatus_->setVisible(tall_);
  InetOverall_->setVisible(tall_);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  setWindowTitle(q.caption);
  if (core::state().RunMode != core::RUN_NORMAL) butCancel_->setEnabled(false);
  core_forms::ApplyProgressBarColours(InetProgress_);
  core_forms::ApplyProgressBarColours(InetOverall_);
  // The view is registered before the timer can start the job, whose progress is shown through it.
  // loaded_ then tells the destructor that Unload is still due.
  online::SetStatusView(this);
  loaded_ = true;
  // Nothing runs yet: the tick needs an event loop, which ShowInet enters with exec.
  TimerGo_->start();
}

frmInet::~frmInet() {
  // Skipped when TimerGo_Timer has already unloaded. In other cases the registered view would be
  // left pointing at a destroyed window.
  if (loaded_) Unload();
}

void frmInet::TimerGo_Timer() {
  // The timer repeats, so it is stopped before the job. Events handled during the job, as through
  // ProcessEvents, could otherwise deliver another tick and start the job again inside itself.
  TimerGo_->stop();
  Anim_->Open(core::AppFilePath(core::FILE_UPLOAD_ANIMATION));
  Anim_->Play();
  online::RunInternetJob();
  // The view is withdrawn before the window closes. accept() does the closing, since reject() is
  // empty here.
  Unload();
  accept();
  QApplication::processEvents();
}

void frmInet::Unload() {
  loaded_ = false;
  Anim_->Stop();
  // Another view may have been registered since, and that one must stay.
  if (online::statusView() == this) online::SetStatusView(nullptr);
}

void frmInet::closeEvent(QCloseEvent* event) {
  Anim_->Stop();
  QDialog::closeEvent(event);
}

// Only asks for the stop: the window stays until RunInternetJob returns. Events are processed at
// once so that the new text is painted while the job still holds up the event loop.
void frmInet::butCancel_Click() {
  InetStatus_->setText(QStringLiteral("Cancelling...please wait."));
  online::state().RequestCancelled = true;
  butCancel_->setEnabled(false);
  QApplication::processEvents();
}

QString frmInet::StatusText() const { return InetStatus_->text(); }
void frmInet::SetStatus(const QString& text) { InetStatus_->setText(text); }
void frmInet::SetOverall(const QString& text) { OverallStatus_->setText(text); }

// Sets the divisor that SetProgress uses, so the range must come before the values. A maximum of
// 5,000,000,000 does not fit an int: scale_ becomes 1024 and the bar runs to 4,882,812, and a
// value of 2,500,000,000 then shows as 2,441,406. scale_ starts from 1 on each call, so a small
// transfer after a large one is not scaled. A maximum of 0 gives the range 0 to 0, which Qt draws
// as a busy bar.
void frmInet::SetProgressRange(qint64 maximum) {
  scale_ = 1;
  while (maximum / scale_ > INT_MAX) scale_ *= 1024;
  InetProgress_->setRange(0, int(maximum / scale_));
}

void frmInet::SetProgress(qint64 value) {
  // A value beyond the range is ignored, as a bar would refuse it.
  const int v = int(value / scale_);
  if (v >= InetProgress_->minimum() && v <= InetProgress_->maximum()) InetProgress_->setValue(v);
}

void frmInet::SetOverallRange(int maximum) { InetOverall_->setRange(0, maximum); }
void frmInet::SetOverallValue(int value) { InetOverall_->setValue(value); }
void frmInet::ProcessEvents() { QApplication::processEvents(); }

frmInetError::frmInetError(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInetError"));
  setWindowTitle(QStringLiteral("Extended Error Message"));
  txtInetError_ = new QPlainTextEdit(this);
  txtInetError_->setObjectName(QStringLiteral("txtInetError"));
  txtInetError_->setReadOnly(true);
  txtInetError_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInetError_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtInetError_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtInetError_->setPlainText(text);
  txtInetError_->setMinimumSize(420, 160);
  btnClose_ = new QPushButton(QStringLiteral("Close"), this);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  connect(btnClose_, &QPushButton::clicked, this, &frmInetError::btnClose_Click);
  ScheduleTimer_ = new QTimer(this);
  ScheduleTimer_->setObjectName(QStringLiteral("ScheduleTimer"));
  ScheduleTimer_->setInterval(1);
  connect(ScheduleTimer_, &QTimer::timeout, this, &frmInetError::ScheduleTimer_Timer);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtInetError_);
  layout->addLayout(Centred(btnClose_));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  if (core::state().RunMode != core::RUN_NORMAL) ScheduleTimer_->start();
  // The caller's pointer is kept here and put back by the destructor, so a busy pointer does not
  // cover the window but returns after it.
  pointer_ = core::state().MousePointer;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

frmInetError::~frmInetError() { core::SetMousePointer(pointer_); }

// The first tick comes after 1 ms, and an unattended run closes on it. Otherwise tag_ falls from 5
// once a second: the button shows 4, 3, 2 and 1, and the next tick finds tag_ at 1 and closes,
// about four seconds after the first label.
void frmInetError::ScheduleTimer_Timer() {
  if (core::IsUnattended()) {
    ScheduleTimer_->stop();
    close();
    return;
  }
  if (tag_ != 1) {
    ScheduleTimer_->setInterval(1000);
    --tag_;
    QFont bold = btnClose_->font();
    bold.setBold(true);
    btnClose_->setFont(bold);
    btnClose_->setText(QStringLiteral("Closing In ") + QString::number(tag_));
    QApplication::processEvents();
  } else if (ScheduleTimer_->isActive()) {
    ScheduleTimer_->stop();
    close();
  }
}

void frmInetError::btnClose_Click() {
  if (core::state().RunMode == core::RUN_SCHEDULE_TEST) ScheduleTimer_->stop();
  close();
}

frmWaitForZip::frmWaitForZip(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmWaitForZip"));
  setWindowTitle(QStringLiteral("Waiting For UnZip"));
  auto* frame = new QGroupBox(QStringLiteral("UnZip Status"), this);
  auto* grid = new QGridLayout(frame);
  const auto caption = [&](const QString& text, int row) {
    auto* label = new QLabel(text, frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
  };
  const auto value = [&](const QString& name, int row) {
    auto* label = new QLabel(frame);
    label->setObjectName(name);
    label->setMinimumWidth(60);
    grid->addWidget(label, row, 1);
    return label;
  };
  caption(QStringLiteral("Current Position In Queue:"), 0);
  caption(QStringLiteral("Previous Position In Queue:"), 1);
  caption(QStringLiteral("Positions Moved:"), 2);
  labCurrentPos_ = value(QStringLiteral("labCurrentPos"), 0);
  labPrevPos_ = value(QStringLiteral("labPrevPos"), 1);
  labMoved_ = value(QStringLiteral("labMoved"), 2);
  labChecking_ = new QLabel(QStringLiteral("Checking Again In ## Seconds"), this);
  labChecking_->setObjectName(QStringLiteral("labChecking"));
  labChecking_->setAlignment(Qt::AlignCenter);
  butCancel_ = new QPushButton(QStringLiteral("Close [Your Request Will Keep Going]"), this);
  butCancel_->setObjectName(QStringLiteral("butCancel"));
  connect(butCancel_, &QPushButton::clicked, this, &frmWaitForZip::butCancel_Click);
  WaitTimer_ = new QTimer(this);
  WaitTimer_->setObjectName(QStringLiteral("WaitTimer"));
  connect(WaitTimer_, &QTimer::timeout, this, &frmWaitForZip::WaitTimer_Timer);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(labChecking_);
  layout->addLayout(Centred(butCancel_));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  online::State& s = online::state();
  counter_ = 0;
  // A stop left over from an earlier wait would end this one at its first tick.
  s.ZipWaitStopped = false;
  labCurrentPos_->setText(QString::number(s.ZipQueuePosition));
  // A previous position of 0 counts as none, and both labels stay blank. Moving forward gives a
  // positive number: from 12 to 9 shows 3.
  if (s.ZipPreviousPosition != 0) {
    labPrevPos_->setText(QString::number(s.ZipPreviousPosition));
    labMoved_->setText(QString::number(s.ZipPreviousPosition - s.ZipQueuePosition));
  }
  WaitTimer_->setInterval(1000);
  ShowCountdown();
  WaitTimer_->start();
}

void frmWaitForZip::ShowCountdown() {
  labChecking_->setText(QStringLiteral("Checking again in ") + QString::number(online::state().ZipPollSeconds - counter_) +
                        QStringLiteral(" seconds."));
}

// With ZipPollSeconds at 10 the label starts at 10, nine ticks show 9 down to 1, and the tenth
// closes the window. The button's stop is also noticed here, so the window may stay up to a second
// after the click. Both ends call accept(), and ZipWaitStopped tells them apart.
void frmWaitForZip::WaitTimer_Timer() {
  ++counter_;
  if (counter_ < online::state().ZipPollSeconds && !online::state().ZipWaitStopped) {
    ShowCountdown();
  } else {
    WaitTimer_->stop();
    accept();
  }
}

void frmWaitForZip::butCancel_Click() {
  online::state().ZipWaitStopped = true;
  butCancel_->setEnabled(false);
  QApplication::processEvents();
}

// Escape and the close box set the same flag as the button but close at once, without waiting for
// a tick.
void frmWaitForZip::reject() {
  online::state().ZipWaitStopped = true;
  WaitTimer_->stop();
  QDialog::reject();
}

void ShowInet() {
  frmInet window(QApplication::activeWindow());
  window.exec();
}

void ShowInetError(const QString& text) {
  frmInetError window(text, QApplication::activeWindow());
  window.exec();
}

void ShowWaitForZip() {
  frmWaitForZip window(QApplication::activeWindow());
  window.exec();
}

void InstallOnlineWindows() {
  // Starts from a copy of the present table, so that entries not set here keep their values when
  // it is put back.
  online::Windows w = online::windows();
  w.ShowInet = &ShowInet;
  w.ShowInetError = &ShowInetError;
  w.ShowWaitForZip = &ShowWaitForZip;
  w.ShowZip = &ShowZip;
  w.ShowAccountSettings = [] { ShowAccountSettings(); };
  w.ShowFtpBypass = [] { ShowFtpBypass(); };
  w.ShowSmtpCompose = &ShowSmtpCompose;
  w.ShowSmtpSend = &ShowSmtpSend;
  online::SetWindows(std::move(w));
}

}  // namespace online_forms
