#pragma once
// The working window: runs the one queued job from a one-shot timer while it is modal,
// shows the job's progress texts and lets the manager cancel it.
#include <QDialog>
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;
class QTimer;

namespace core_forms {

// The file-copy animation: the animation file when it can be played, else a drawn one.
class AnimationControl : public QWidget {
  Q_OBJECT
 public:
  explicit AnimationControl(QWidget* parent = nullptr);
  void Open(const QString& path);
  void Play();
  void Stop();
  bool IsPlaying() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QMovie* movie_ = nullptr;
  QTimer* frames_;
  int frame_ = 0;
};

class frmWorking : public QDialog {
  Q_OBJECT
 public:
  // The window's load: caption, "Initializing...", the active flag, and the timer.
  explicit frmWorking(QWidget* parent = nullptr);
  ~frmWorking() override;
  QTimer* TimerGo() const { return TimerGo_; }

 public slots:
  // Without a control box only the end of the job closes the window.
  void reject() override {}

 private:
  void TimerGo_Timer();
  void butCancel_Click();
  void Unload();

  AnimationControl* Anim_;
  QLabel* WorkingStatus_;
  QPushButton* butCancel_;
  QTimer* TimerGo_;
  bool loaded_ = false;
};

// Shows the working window modally over the active window (the ShowWorkingWindow service).
void ShowWorkingWindow();

}  // namespace core_forms
