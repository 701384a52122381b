#pragma once
// The windows of the upload flow: the zip window of a hosted upload (its timer zips the
// files while it is painted; Cancel stops the zipping), the Server UnZip Mode explanation,
// and the dialog that chooses the reports an upload leaves out.
#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace core_forms {
class AnimationControl;
}

namespace online_forms {

class frmZip : public QDialog {
  Q_OBJECT
 public:
  explicit frmZip(QWidget* parent = nullptr);
  QTimer* TimerZip() const { return TimerZip_; }

 public slots:
  // No control box: only the end of the zipping closes the window.
  void reject() override {}

 private:
  void TimerZip_Timer();
  void butCancel_Click();

  core_forms::AnimationControl* Anim_;
  QLabel* WorkingStatus_;
  QPushButton* butCancel_;
  QTimer* TimerZip_;
};

class frmUnzipMode : public QDialog {
  Q_OBJECT
 public:
  explicit frmUnzipMode(QWidget* parent = nullptr);

 private:
  QPlainTextEdit* lblInfo_;
};

class frmFTPBypass : public QDialog {
  Q_OBJECT
 public:
  explicit frmFTPBypass(QWidget* parent = nullptr);

 private:
  void BUT_Ok_Click();

  QListWidget* PackageList_;
};

void ShowZip();
void ShowUnzipMode(QWidget* parent = nullptr);
void ShowFtpBypass(QWidget* parent = nullptr);

}  // namespace online_forms
