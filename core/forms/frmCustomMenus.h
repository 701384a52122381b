#pragma once
// "Custom Menus": the five custom links and the linked-pool link that the open pool's
// generated web site shows in its navigation menu.
#include <QDialog>
#include <QList>

class QLineEdit;

namespace core_forms {

class frmCustomMenus : public QDialog {
  Q_OBJECT
 public:
  // The load: each box receives its member of the open pool, trimmed.
  explicit frmCustomMenus(QWidget* parent = nullptr);

 private:
  void BoxChanged();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BU_Help_Click();

  QList<QLineEdit*> txtMenuLabel_;
  QList<QLineEdit*> txtMenuLink_;
  QLineEdit* txtLinkedLabel_;
  QLineEdit* txtLinkedLink_;
  bool loading_ = true;
  bool changed_ = false;
};

}  // namespace core_forms
