#pragma once
// The Internet Status window: modal, painted before its one-shot timer runs the queued
// request; shows the step and (for many-file uploads) the overall progress; Cancel sets
// the request's cancel flag, which the transfer sees between its pieces.
#include <QDialog>

#include "online/request.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace core_forms {
class AnimationControl;
}

namespace online_forms {

class frmInet : public QDialog, public online::StatusView {
  Q_OBJECT
 public:
  explicit frmInet(QWidget* parent = nullptr);
  ~frmInet() override;
  QTimer* TimerGo() const { return TimerGo_; }
  bool IsTall() const { return tall_; }

  QString StatusText() const override;
  void SetStatus(const QString& text) override;
  void SetOverall(const QString& text) override;
  void SetProgressRange(qint64 maximum) override;
  void SetProgress(qint64 value) override;
  void SetOverallRange(int maximum) override;
  void SetOverallValue(int value) override;
  void ProcessEvents() override;

 public slots:
  // No control box: only the end of the job closes the window.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void TimerGo_Timer();
  void butCancel_Click();
  void Unload();

  QGroupBox* Frame_;
  core_forms::AnimationControl* Anim_;
  QLabel* InetStatus_;
  QProgressBar* InetProgress_;
  QLabel* OverallStatus_;
  QProgressBar* InetOverall_;
  QPushButton* butCancel_;
  QTimer* TimerGo_;
  bool tall_ = false;
  bool loaded_ = false;
  // Progress bars hold an int: a long transfer is shown in scaled steps.
  qint64 scale_ = 1;
};

// The extended error window: the server's own text; closes itself in scheduled runs.
class frmInetError : public QDialog {
  Q_OBJECT
 public:
  explicit frmInetError(const QString& text, QWidget* parent = nullptr);
  ~frmInetError() override;
  QTimer* ScheduleTimer() const { return ScheduleTimer_; }

 private:
  void ScheduleTimer_Timer();
  void btnClose_Click();

  QPlainTextEdit* txtInetError_;
  QPushButton* btnClose_;
  QTimer* ScheduleTimer_;
  int tag_ = 5;
  int pointer_ = 0;
};

// Waiting For UnZip: the queue positions of the hosted unzip and a count-down to the next poll.
class frmWaitForZip : public QDialog {
  Q_OBJECT
 public:
  explicit frmWaitForZip(QWidget* parent = nullptr);
  QTimer* WaitTimer() const { return WaitTimer_; }

 public slots:
  void reject() override;

 private:
  void WaitTimer_Timer();
  void butCancel_Click();
  void ShowCountdown();

  QLabel* labCurrentPos_;
  QLabel* labPrevPos_;
  QLabel* labMoved_;
  QLabel* labChecking_;
  QPushButton* butCancel_;
  QTimer* WaitTimer_;
  int counter_ = 0;
};

void ShowInet();
void ShowInetError(const QString& text);
void ShowWaitForZip();
// Installs the windows the online logic opens: the status window, the extended error
// window, the unzip wait, the zip window and the account dialog.
void InstallOnlineWindows();

}  // namespace online_forms
