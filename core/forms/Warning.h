#pragma once
// The Warning window: the text for state().WarningKey and "Always display this message".
#include <QDialog>

class QCheckBox;
class QLabel;

namespace core_forms {

class Warning : public QDialog {
  Q_OBJECT
 public:
  explicit Warning(QWidget* parent = nullptr);

 private:
  void But_Ok_Click();

  QString key_;
  QLabel* Image1_;
  QLabel* LAB_Message_;
  QCheckBox* C_AlwaysDisplay_;
};

}  // namespace core_forms
