#pragma once
// "Application Folders": where the program keeps its files, each opened with a button.
#include <QDialog>

class QLineEdit;

namespace core_forms {

class frmAppFolders : public QDialog {
  Q_OBJECT
 public:
  explicit frmAppFolders(QWidget* parent = nullptr);

 private:
  void AppFolder_Change(int index);
  void AppGo_Click(int index);

  QList<QLineEdit*> AppFolder_;
};

}  // namespace core_forms
