#pragma once
// "Welcome": shown at the first start; offers the new-pool wizard.
#include <QDialog>
#include <QPixmap>

class QLabel;

namespace core_forms {

class Welcome : public QDialog {
  Q_OBJECT
 public:
  // banner: the main window's banner picture (the splash picture when it has none).
  explicit Welcome(const QPixmap& banner = QPixmap(), QWidget* parent = nullptr);
  // The unload: the hourglass while the main window goes on.
  ~Welcome() override;

  // The welcome text below the greeting.
  static QString GreetingText();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BUT_SetupWizard_Click();
  void BUT_Continue_Click();

  QLabel* Image1_;
  QLabel* Greeting1_;
  QLabel* Greeting2_;
};

}  // namespace core_forms
