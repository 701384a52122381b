#pragma once
// "About Brackora Pro": title, version and the maker's notice and addresses; the
// product picture opens the maker's home page.
#include <QDialog>

class QLabel;

namespace core_forms {

class About : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Image1_Click();

  QLabel* AboutTitle_;
  QLabel* Version_;
  QLabel* Image1_;
};

}  // namespace core_forms
