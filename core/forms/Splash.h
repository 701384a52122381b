#pragma once
// The splash window: shown while the start-up finishes; its timer runs ContinueStartup.
#include <QDialog>

class QLabel;
class QPixmap;
class QTimer;

namespace core_forms {

class Splash : public QDialog {
  Q_OBJECT
 public:
  explicit Splash(QWidget* parent = nullptr);
  ~Splash() override;
  QTimer* StartTimer() const { return Start_Timer_; }

 private:
  void Start_Timer_Timer();

  QLabel* SplashPic_;
  QLabel* ProPicture_;
  QLabel* LAB_Year_;
  QLabel* LAB_SilentMode_;
  QLabel* LAB_Notice_;
  QTimer* Start_Timer_;
};

// The splash window from Main until the main window's load unloads it; nullptr otherwise.
Splash* ActiveSplash();
void UnloadSplash();

// The picture shown on the splash window.
QPixmap SplashPicture();

}  // namespace core_forms
