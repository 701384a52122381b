/*
 * Shows a modal window with an animation and a status label while a queued job runs. The
 * constructor connects the label to the feedback interface and starts a short timer; when the
 * timer fires, the job runs inside its handler, and the window closes after the job returns.
 * Cancel only asks the job to stop. Unload undoes the connections, either after the job or from
 * the destructor. The animation plays a file if it can be read and otherwise draws its own.
 */
#include "core/forms/frmWorking.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/forms/qtfeedback.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/working.h"

namespace core_forms {
namespace {

// At 90 ms a frame, one flight of the drawn sheet takes 1080 ms.
constexpr int kFrames = 12;

void DrawFolder(QPainter& p, const QRect& r) {
  p.setPen(QColor(0x80, 0x60, 0x00));
  p.setBrush(QColor(0xF0, 0xC8, 0x40));
  p.drawRect(r.adjusted(0, 6, 0, 0));
  // The folder's tab is a third of its width, 14 of 44 pixels, and overlaps the body's top edge.
  p.drawRect(QRect(r.left(), r.top() + 2, r.width() / 3, 5));
}

// Null when the feedback interface in use is not the Qt one, so callers test it.
QtFeedbackUi* QtUi() { return dynamic_cast<QtFeedbackUi*>(&core::feedbackUi()); }

}  // namespace

AnimationControl::AnimationControl(QWidget* parent) : QWidget(parent), frames_(new QTimer(this)) {
  frames_->setInterval(90);
  connect(frames_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % kFrames;
    update();
  });
}

QSize AnimationControl::sizeHint() const { return {272, 60}; }

// Leaves movie_ null if the file is missing or is no valid movie; Play, IsPlaying and paintEvent
// then use the drawn animation.
void AnimationControl::Open(const QString& path) {
  delete movie_;
  movie_ = nullptr;
  if (!QFileInfo(path).isFile()) return;
  auto* movie = new QMovie(path, QByteArray(), this);
  if (!movie->isValid()) {
    delete movie;
    return;
  }
  movie_ = movie;
  connect(movie_, &QMovie::frameChanged, this, [this] { update(); });
}

void AnimationControl::Play() {
  if (movie_) {
    movie_->start();
  } else {
    frames_->start();
  }
}

void AnimationControl::Stop() {
  if (movie_) movie_->stop();
  frames_->stop();
}

bool AnimationControl::IsPlaying() const {
  return movie_ ? movie_->state() == QMovie::Running : frames_->isActive();
}

void AnimationControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (movie_) {
    const QPixmap pix = movie_->currentPixmap();
    p.drawPixmap((width() - pix.width()) / 2, (height() - pix.height()) / 2, pix);
    return;
  }
  // A sheet of paper flying in an arc from one folder to the other.
  p.setRenderHint(QPainter::Antialiasing);
  const int h = height();
  const QRect from(8, h - 36, 44, 30);
  const QRect to(width() - 52, h - 36, 44, 30);
  DrawFolder(p, from);
  DrawFolder(p, to);
  // Runs from 0 at frame 0 to 1 at frame 11, so the sheet starts at one folder and ends at the
  // other.
  const double t = double(frame_) / (kFrames - 1);
  const int x = int(from.center().x() + t * (to.center().x() - from.center().x())) - 8;
  // A parabola, highest halfway. With a height of 60, frame 0 gives 20 and frame 5 gives 8, near
  // the top.
  const int y = int(h - 40 - 4 * t * (1 - t) * (h - 48));
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(Qt::white);
  p.drawRect(x, y, 16, 20);
  p.drawLine(x + 3, y + 6, x + 13, y + 6);
  p.drawLine(x + 3, y + 10, x + 13, y + 10);
  p.drawLine(x + 3, y + 14, x + 10, y + 14);
}

frmWorking::frmWorking(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmWorking"));
  setWindowTitle(QStringLiteral("Internet Status"));

  Anim_ = new AnimationControl(this);
  Anim_->setObjectName(QStringLiteral("Anim"));
  WorkingStatus_ = new QLabel(this);
  WorkingStatus_->setObjectName(QStringLiteral("WorkingStatus"));
  WorkingStatus_->setAlignment(Qt::AlignCenter);
  WorkingStatus_->setMinimumWidth(300);
  butCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  butCancel_->setObjectName(QStringLiteral("butCancel"));
  butCancel_->setAutoDefault(false);
  connect(butCancel_, &QPushButton::clicked, this, &frmWorking::butCancel_Click);
  CancelOnEscape(this, butCancel_);
  TimerGo_ = new QTimer(this);
  TimerGo_->setObjectName(QStringLiteral("TimerGo"));
  TimerGo_->setInterval(1);
  connect(TimerGo_, &QTimer::timeout, this, &frmWorking::TimerGo_Timer);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(butCancel_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Anim_, 0, Qt::AlignHCenter);
  layout->addWidget(WorkingStatus_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  ApplyFormFontDefaults(this);
  core::State& s = core::state();
  setWindowTitle(s.StatusWindowCaption);
  WorkingStatus_->setText(QStringLiteral("Initializing..."));
  s.WorkingWindowActive = true;
  loaded_ = true;
  if (QtFeedbackUi* ui = QtUi()) {
    // Both functions capture this window, so Unload must clear them before it is destroyed.
    ui->WorkingLabelSource = [this] { return WorkingStatus_->text(); };
    ui->WorkingLabelSink = [this](const QString& text) { WorkingStatus_->setText(text); };
  }
  // A scheduled job can only end by itself.
  if (s.RunMode != core::RUN_NORMAL) butCancel_->setEnabled(false);
  // The job waits for the event loop, so it starts once the window is being run and not inside the
  // constructor.
  TimerGo_->start();
}

frmWorking::~frmWorking() {
  // After a finished job Unload has already run and loaded_ is false; this covers a window
  // destroyed before that.
  if (loaded_) Unload();
}

void frmWorking::TimerGo_Timer() {
  // The timer repeats, so it is stopped before events are processed; otherwise it could fire again
  // and enter this handler a second time.
  TimerGo_->stop();
  Anim_->Open(core::AppFilePath(core::FILE_COPY_ANIMATION));
  Anim_->Play();
  // Gives the window a chance to paint before the job takes over the thread.
  QApplication::processEvents();
  core::RunQueuedJob();
  // The label is disconnected and the window marked inactive before the dialog ends.
  Unload();
  accept();
  QApplication::processEvents();
}

void frmWorking::Unload() {
  loaded_ = false;
  core::state().WorkingWindowActive = false;
  Anim_->Stop();
  if (QtFeedbackUi* ui = QtUi()) {
    ui->WorkingLabelSource = nullptr;
    ui->WorkingLabelSink = nullptr;
  }
}

// The window stays open until RunQueuedJob returns. Disabling the button prevents a second
// request, and processing events makes the new text visible at once.
void frmWorking::butCancel_Click() {
  WorkingStatus_->setText(QStringLiteral("Cancelling...please wait."));
  core::CancelWorkingJob();
  butCancel_->setEnabled(false);
  QApplication::processEvents();
}

void ShowWorkingWindow() {
  // The window lives for this call alone; exec returns when the job's handler has accepted it.
  frmWorking window(QApplication::activeWindow());
  window.exec();
}

}  // namespace core_forms
