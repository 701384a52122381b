/*
 * Builds the small clock window and drives the scheduler from it. Form_Load logs the start,
 * chooses visibility, builds the tray icon and arms a single-shot timer; each timeout repaints the
 * clock, runs the watch and arms the next timeout with the delay the watch returns. The scheduler
 * reaches back through two hooks, one for the processing label and one for closing the window.
 * Exit, the closing hook and the close box all end in closeEvent, where Form_QueryUnload decides
 * between refusing, hiding and unloading. ClosingFlag in the shared state is read again before
 * each new step, so that no tick is armed once closing has begun.
 */
#include "scheduler/forms/frmScheduleTray.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/feedback.h"
#include "scheduler/forms/frmSchedulerAbout.h"
#include "scheduler/forms/frmSysTray.h"
#include "scheduler/startup.h"
#include "scheduler/state.h"
#include "scheduler/traylog.h"
#include "scheduler/watch.h"

namespace scheduler_forms {

using scheduler::IsSwitch;
using scheduler::TRAYLOG_ERROR;
using scheduler::TRAYLOG_SCHEDULE;
using scheduler::WriteTrayLog;

QIcon SchedulerIcon() {
  QPixmap picture(64, 64);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  // A clock face at a quarter past three: the scheduler's mark.
  p.setPen(QPen(QColor(0x00, 0xD0, 0x40), 5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(10, 10, 44, 44));
  p.setPen(QPen(QColor(0x00, 0xD0, 0x40), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 32), QPointF(32, 17));
  p.drawLine(QPointF(32, 32), QPointF(44, 32));
  return QIcon(picture);
}

frmScheduleTray::frmScheduleTray(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmScheduleTray"));
  setWindowTitle(QStringLiteral("Monitor"));
  setWindowIcon(SchedulerIcon());

  lblClock_ = new QLabel(QStringLiteral("00:00 am"), this);
  lblClock_->setObjectName(QStringLiteral("lblClock"));
  lblClock_->setAlignment(Qt::AlignCenter);
  lblClock_->setAutoFillBackground(true);
  QPalette clockColours = lblClock_->palette();
  clockColours.setColor(QPalette::Window, Qt::black);
  clockColours.setColor(QPalette::WindowText, QColor(0x00, 0xD0, 0x40));
  lblClock_->setPalette(clockColours);
  QFont clockFont = lblClock_->font();
  clockFont.setPointSize(24);
  clockFont.setBold(true);
  lblClock_->setFont(clockFont);
  lblClock_->setMinimumWidth(220);
  lblClock_->setContentsMargins(12, 6, 12, 6);

  chkSysTray_ = new QCheckBox(QStringLiteral("Show In System Tray"), this);
  chkSysTray_->setObjectName(QStringLiteral("chkSysTray"));
  // setChecked does not emit clicked, so this tick builds no icon; Form_Load calls the handler
  // itself.
  chkSysTray_->setChecked(true);
  connect(chkSysTray_, &QCheckBox::clicked, this, &frmScheduleTray::chkSysTray_Click);

  lblProcessing_ = new QLabel(this);
  lblProcessing_->setObjectName(QStringLiteral("lblProcessing"));
  lblProcessing_->setAlignment(Qt::AlignCenter);
  QPalette processingColours = lblProcessing_->palette();
  processingColours.setColor(QPalette::WindowText, Qt::red);
  lblProcessing_->setPalette(processingColours);
  QFont processingFont = lblProcessing_->font();
  processingFont.setPointSize(14);
  lblProcessing_->setFont(processingFont);
  // Reserves one line of text while the label is empty, so the window does not grow taller when
  // "Processing..." appears.
  lblProcessing_->setMinimumHeight(QFontMetrics(processingFont).height());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblClock_);
  layout->addWidget(chkSysTray_);
  layout->addWidget(lblProcessing_);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  tmrClock_ = new QTimer(this);
  tmrClock_->setObjectName(QStringLiteral("tmrClock"));
  // Each tick sets its own delay for the next one, so the timer must not repeat by itself.
  tmrClock_->setSingleShot(true);
  // A coarse timer may fire early and tick twice within one minute.
  tmrClock_->setTimerType(Qt::PreciseTimer);
  connect(tmrClock_, &QTimer::timeout, this, &frmScheduleTray::tmrClock_Timer);

  // Both hooks capture this window, so they must not outlive it; the destructor replaces the whole
  // Hooks object with an empty one.
  scheduler::Hooks& hooks = scheduler::state().hooks;
  hooks.ShowProcessing = [this](bool on) { lblProcessing_->setText(on ? QStringLiteral("Processing...") : QString()); };
  hooks.CloseMonitorWindow = [this] { Unload(); };
}

frmScheduleTray::~frmScheduleTray() { scheduler::state().hooks = scheduler::Hooks{}; }

void frmScheduleTray::Form_Load() {
  scheduler::LogStartUp();
  if (scheduler::state().ClosingFlag) return;
  // Only "-T" lists the window among the running tasks.
  if (IsSwitch(QStringLiteral("-T"))) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  // The size has to be settled before centring. With 1920x1040 available and a 240x140 window, the
  // centres are (959, 519) and (119, 69), so the window moves to (840, 450).
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  if (IsSwitch(QStringLiteral("-V"))) ShowMonitor();
  // Called directly as if the box had been clicked; the box is ticked at this point, so the icon
  // and its menu are built.
  chkSysTray_Click();
  if (scheduler::state().ClosingFlag) return;
  scheduler::Processing(false);
  WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Waiting For Scheduled Tasks"));
  // One millisecond lets Form_Load return first: the first tick comes from the event loop, and
  // until then the label keeps its initial text.
  if (!scheduler::state().ClosingFlag) tmrClock_->start(1);
}

void frmScheduleTray::tmrClock_Timer() {
  const QDateTime now = core::Now();
  lblClock_->setText(scheduler::ClockText(now));
  // The result is the delay in milliseconds, and a negative one ends the ticking. At 10:15:42 it
  // is 18000, the 18 seconds left in the minute. The tick may itself have closed the window
  // through the hook, which stopped the timer, so ClosingFlag is tested before starting it again.
  const int next = scheduler::RunClockTick(now);
  if (next >= 0 && !scheduler::state().ClosingFlag) tmrClock_->start(next);
}

void frmScheduleTray::chkSysTray_Click() {
  if (!chkSysTray_->isChecked()) {
    WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Removing Icon From System Tray"));
    UnloadSysTray();
    return;
  }
  WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Adding Icon To System Tray"));
  // Every call builds the component afresh; an earlier one must go first or its icon would stay
  // beside the new one.
  UnloadSysTray();
  m_frmSysTray_ = new frmSysTray(this);
  if (!m_frmSysTray_->IconShown()) {
    // Without a notification area the scheduler watches on; the menu stays for "-V".
    WriteTrayLog(TRAYLOG_SCHEDULE,
                 QStringLiteral("No system tray is available, so the scheduler is running without its icon."));
  }
  connect(m_frmSysTray_, &frmSysTray::SysTrayMouseDown, this, &frmScheduleTray::m_frmSysTray_SysTrayMouseDown);
  connect(m_frmSysTray_, &frmSysTray::SysTrayDoubleClick, this, &frmScheduleTray::m_frmSysTray_SysTrayDoubleClick);
  connect(m_frmSysTray_, &frmSysTray::MenuClick, this, &frmScheduleTray::m_frmSysTray_MenuClick);
  if (IsSwitch(QStringLiteral("-V"))) {
    m_frmSysTray_->AddMenuItem(QStringLiteral("&Restore"), false, QStringLiteral("restore"), false);
    m_frmSysTray_->AddMenuItem(QStringLiteral("-"), false, QString(), false);
  }
  // View Log is the default entry. Its index is 0 in the short menu and 2 when Restore and a
  // separator precede it.
  m_frmSysTray_->AddMenuItem(QStringLiteral("&View Log..."), false, QStringLiteral("log"), true);
  m_frmSysTray_->AddMenuItem(QStringLiteral("-"), false, QString(), false);
  m_frmSysTray_->AddMenuItem(QStringLiteral("&About..."), false, QStringLiteral("about"), false);
  m_frmSysTray_->AddMenuItem(QStringLiteral("&Exit"), false, QStringLiteral("exit"), false);
  m_frmSysTray_->ToolTip(scheduler::kSchedulerTitle);
  // The component took this same icon from its owner when it was constructed, so the cache keys
  // match and the call changes nothing.
  m_frmSysTray_->IconHandle(windowIcon());
}

// Button 2 is sent when the right button goes down. Button 1, sent when the left button is
// released, is ignored here.
void frmScheduleTray::m_frmSysTray_SysTrayMouseDown(int eButton) {
  if (eButton == 2) m_frmSysTray_->ShowMenu();
}

void frmScheduleTray::m_frmSysTray_SysTrayDoubleClick(int eButton) {
  if (IsSwitch(QStringLiteral("-V"))) ShowMonitor();
}

// Chooses by key and not by index, because "-V" shifts the later entries by two: Exit is item 3
// without it and item 5 with it.
void frmScheduleTray::m_frmSysTray_MenuClick(int lIndex, const QString& sKey) {
  if (sKey == QLatin1String("restore")) {
    ShowMonitor();
  } else if (sKey == QLatin1String("exit")) {
    if (scheduler::state().ScheduleSettings.Enabled) {
      const int answer = scheduler::ShowTrayMessage(
          QStringLiteral("You're schedule is currently active.  The scheduler must be running for your scheduled "
                         "pools to be triggered.\r\n\r\nClose the scheduler anyway?"),
          core::MB_YESNO, scheduler::kSchedulerTitle);
      // Only an explicit No keeps the scheduler running. Even after a Yes, Unload can still be
      // refused while the schedule is being processed.
      if (answer == core::IDNO) return;
    }
    Unload();
  } else if (sKey == QLatin1String("about")) {
    // exec runs its own event loop, so clock ticks continue while the box is open.
    frmSchedulerAbout about(this);
    about.exec();
  } else if (sKey == QLatin1String("log")) {
    const QString log = scheduler::GetLogFileName();
    if (QFileInfo::exists(log)) {
      // The user asked to see the log: a failed open is said, not only logged.
      const QString failure = scheduler::ShellOpenFile(log, 1);
      if (!failure.isEmpty()) scheduler::ShowTrayMessage(failure, core::MB_ICONINFORMATION);
    } else {
      scheduler::ShowTrayMessage(QStringLiteral("No log file exists."), core::MB_ICONINFORMATION);
    }
  } else {
    WriteTrayLog(TRAYLOG_ERROR, QStringLiteral("An invalid menu key of '") + sKey + QStringLiteral("' was encountered."));
  }
}

// Marks the close as the program's own for the length of close(), which delivers closeEvent before
// it returns, even to a hidden window. The window must still exist when the Unloaded handlers
// return, since the mark is cleared afterwards.
void frmScheduleTray::Unload() {
  programClose_ = true;
  close();
  programClose_ = false;
}

void frmScheduleTray::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload(!programClose_)) {
    event->ignore();
    return;
  }
  event->accept();
  Form_Unload();
}

// Once ClosingFlag is set nothing is refused. Otherwise processing is tested first, so during it
// even the close box gets the message and the window stays; when idle, the close box hides the
// window and returns false, while Exit goes on to unload.
bool frmScheduleTray::Form_QueryUnload(bool closeBox) {
  const scheduler::State& s = scheduler::state();
  if (!s.ClosingFlag) {
    if (s.ProcessingFlag) {
      scheduler::ShowTrayMessage(
          QStringLiteral("The application is currently working on the schedule so it cannot be closed right now."),
          core::MB_ICONINFORMATION);
      return false;
    }
    if (closeBox) {
      hide();
      return false;
    }
  }
  if (TrayIconLoaded()) UnloadSysTray();
  if (!s.ClosingFlag) WriteTrayLog(TRAYLOG_SCHEDULE, QStringLiteral("Shutting Down"));
  return true;
}

void frmScheduleTray::Form_Unload() {
  // Stopped before the signal, so no tick follows the announcement that the window has unloaded.
  tmrClock_->stop();
  emit Unloaded();
}

void frmScheduleTray::UnloadSysTray() {
  if (!m_frmSysTray_) return;
  // The icon goes at once; the component itself may be running the menu click that got here.
  m_frmSysTray_->Unload();
  m_frmSysTray_->deleteLater();
  // Cleared now although the object lives until the event loop deletes it: TrayIconLoaded turns
  // false at once and a new component can take its place.
  m_frmSysTray_ = nullptr;
}

// show alone would leave a window that is already visible behind the others, hence raise and
// activateWindow.
void frmScheduleTray::ShowMonitor() {
  show();
  raise();
  activateWindow();
}

}  // namespace scheduler_forms
