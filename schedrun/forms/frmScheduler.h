#pragma once
// The Schedule Organizer: when the scheduled run happens, how often and on which days,
// whether it is watched, the list of scheduled pools, the schedule log and a test run.
// It works on the program-wide schedule, read before it opens.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTreeWidget;

namespace schedforms {

class frmScheduler : public QDialog {
  Q_OBJECT
 public:
  // What exec() returns after "Load This Pool...".
  static constexpr int kLoadPool = 2;
  static constexpr int kMostHours = 99;  // the box takes two digits

  // The load: the controls from the schedule.
  explicit frmScheduler(QWidget* parent = nullptr);

 private:
  void cbOnlyRunBetween_Click();
  void lstPools_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  void BUT_UpdateFile_Click();
  void btnTest_Click();
  void cmdViewLog_Click();
  void cmdClearLog_Click();
  // The OK steps: checks the hours, stores and writes the schedule, checks the scheduler
  // and closes; false (the dialog stays open) when the hours are refused.
  bool SaveSchedule();

  QCheckBox* cbEnabled_;
  QTimeEdit* dtScheduleTime_;
  QCheckBox* cbOnlyRunBetween_;
  QTimeEdit* dtScheduleFrom_;
  QTimeEdit* dtScheduleTo_;
  QRadioButton* rbOnceADay_;
  QRadioButton* rbRecurring_;
  QLineEdit* txtHours_;
  QCheckBox* cbHidden_;
  QList<QCheckBox*> runDays_;  // Sunday first
  QTreeWidget* lstPools_;
  QPushButton* BUT_UpdateFile_;
  QPushButton* btnTest_;
};

}  // namespace schedforms
