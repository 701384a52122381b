#pragma once
// The Seed Factors window: the factor (0..99) of each seed number 1..99 that the
// seed-factor methods use. It edits the working factors (setup::state()); the caller's save
// stores them.
#include <QDialog>

namespace platform_forms {
class FlexGrid;
}

namespace setup_forms {

class frmFactors : public QDialog {
  Q_OBJECT
 public:
  explicit frmFactors(QWidget* parent = nullptr);

 private:
  void FillFactorGrid();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  platform_forms::FlexGrid* FlexList_;
};

}  // namespace setup_forms
