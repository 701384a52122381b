#pragma once
// "About Brackora Scheduler": the program's title, version and picture.
#include <QDialog>

namespace scheduler_forms {

class frmSchedulerAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmSchedulerAbout(QWidget* owner = nullptr);
};

}  // namespace scheduler_forms
