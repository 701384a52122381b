#pragma once
// The notice shown at a normal start while the error log of scheduled runs exists: the
// log can be viewed or cleared from here.
#include <QDialog>

namespace schedforms {

class frmScheduleError : public QDialog {
  Q_OBJECT
 public:
  explicit frmScheduleError(QWidget* parent = nullptr);

 private:
  void cmdViewLog_Click();
  void cmdClearLog_Click();
  void Command1_Click();
};

}  // namespace schedforms
