#pragma once
// The Scoring Scenarios window: ready-made standard points per round, previewed next to the
// round names and written into the caller's six points boxes on OK. Nothing reaches the
// pool until the caller saves.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace setup_forms {

class Scenario : public QDialog {
  Q_OBJECT
 public:
  // The caller's six standard points boxes and their row labels (the options dialog's or the
  // set-up wizard's); row n stands for round roundOffset + n.
  Scenario(const std::array<QLineEdit*, 6>& callerBoxes, const std::array<QLabel*, 6>& callerLabels, int roundOffset,
           QWidget* parent = nullptr);

 private:
  void Preset_Click(QRadioButton* option);
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  std::array<QLineEdit*, 6> callerBoxes_;
  int roundOffset_;
  std::array<QLabel*, 6> Points_;
  std::array<QLabel*, 6> LAB_R_;
  QString current_[6];
};

}  // namespace setup_forms
