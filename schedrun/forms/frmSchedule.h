#pragma once
// The open pool's Schedule dialog: whether the pool takes part in the schedule and what a
// scheduled run does with it (results download, web site or report package, FTP, mail).
// OK keeps the choices in the pool's setup record (the pool is then changed) and adds the
// pool to, or removes it from, the schedule list at once.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace schedforms {

class frmSchedule : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxMessageLength = 500;
  static constexpr int kCustomTemplate = 1000;  // TemplateType of a custom template

  // The load: the controls from the open pool, with a message when the pool's own note
  // of being scheduled disagrees with the schedule list.
  explicit frmSchedule(QWidget* parent = nullptr);

 private:
  void DownloadBox_Click(QCheckBox* box);
  void BUT_Reset_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  void txtMessage_Change();

  QCheckBox* cbIncludeInSchedule_;
  QCheckBox* cbResults_;
  QCheckBox* cbRunIfNewer_;
  QLabel* LAB_SoFar_;
  QRadioButton* rbBuildWebSite_;
  QRadioButton* rbRunRP_;
  QComboBox* lstReportAs_;
  QCheckBox* cbFTP_;
  QCheckBox* cbMail_;
  QPlainTextEdit* txtMessage_;
  bool wasScheduled_ = false;  // the pool was in the schedule list at load
  bool resetResults_ = false;
};

}  // namespace schedforms
