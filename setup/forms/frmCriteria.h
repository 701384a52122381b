#pragma once
// The Underdog Criteria window: narrows when underdog points apply, to all seeds or to seed
// numbers from a minimum up and, in a bracket, to chosen rounds. It edits the working
// criteria (setup::state()); the caller's save stores them.
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace setup_forms {

class frmCriteria : public QDialog {
  Q_OBJECT
 public:
  // Round box n stands for round roundOffset + n.
  explicit frmCriteria(int roundOffset, QWidget* parent = nullptr);

 private:
  bool Bracket() const;
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  int roundOffset_;
  QRadioButton* RBAllSeeds_;
  QRadioButton* RBMinSeeds_;
  QLineEdit* TXTMinSeed_;
  QGroupBox* RoundFrame_;
  std::array<QCheckBox*, 6> CBRound_;
};

}  // namespace setup_forms
