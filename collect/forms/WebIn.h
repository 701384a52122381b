#pragma once
// "WebIn", the Load Web/Text Picks window: Analyze Header reads the chosen entry file's
// header and checks it against the open pool; Start Import reads every entry into the pool,
// lists the rejected ones and reports the counts. Opened modally by the pick-source
// commands after they set PickSourceMode and ImportFilePath.
#include <QDialog>
#include <QMap>
#include <memory>

#include "collect/webin.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace collect_forms {

class WebIn : public QDialog, public collect::WebInView {
  Q_OBJECT
 public:
  explicit WebIn(QWidget* parent = nullptr);
  ~WebIn() override;

  collect::WebInSession& Session() { return *session_; }

  // The view the steps act on.
  void SetText(const QString& name, const QString& text) override;
  void SetRed(const QString& name, bool red) override;
  void SetEnabled(const QString& name, bool enabled) override;
  void ClearList() override;
  void AddListItem(const QString& text) override;
  void SetProgressRange(qint64 maximum) override;
  void SetProgress(qint64 value) override;

 private:
  void BuildControls();
  void Form_Load();
  void BUT_Analyze_Click();
  void BUT_Import_Click();
  void BUT_Help_Click();
  void CheckBoxClick(QCheckBox* box, const char16_t* member);

  QLabel* NewLabel(const QString& name, const QString& text = QString());
  QWidget* Named(const QString& name) const;

  std::unique_ptr<collect::WebInSession> session_;
  bool loading_ = false;
  // The progress bar counts in steps of this many bytes, so a long file fits its int range.
  qint64 progressScale_ = 1;
  QMap<QString, QLabel*> labels_;
  QLabel* LAB_Filename_;
  QListWidget* BadPlayers_;
  QProgressBar* PB_WebInProgress_;
  QCheckBox* CB_ViewList_;
  QCheckBox* CB_DeadlineMet_;
  QCheckBox* CB_Comments_;
  QPushButton* BUT_Analyze_;
  QPushButton* BUT_Import_;
  QPushButton* BUT_Help_;
  QPushButton* But_Cancel_;
};

}  // namespace collect_forms
