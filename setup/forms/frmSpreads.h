#pragma once
// The Point Spreads window: a spread for either team of each first-round game, whether
// picks are made against the spreads, and the tags that mark the favourite and the
// underdog in reports. OK stores only the rows the manager edited.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace platform_forms {
class FlexGrid;
}

namespace setup_forms {

class frmSpreads : public QDialog {
  Q_OBJECT
 public:
  explicit frmSpreads(QWidget* parent = nullptr);

 private:
  void FillSpreadGrids();
  // The first failing check of OK, with its grid cells shown; false when all rows pass.
  bool SpreadProblem();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  int games_ = 0;
  QCheckBox* cbSpreads_;
  QLineEdit* txtFav_;
  QLineEdit* txtDog_;
  platform_forms::FlexGrid* FlexListL_;
  platform_forms::FlexGrid* FlexListR_;
};

// "Point Spreads...": the window, modally, in a pool entered round by round; otherwise the
// message that spreads need such a pool.
void ShowPointSpreads(QWidget* mainWindow = nullptr);

}  // namespace setup_forms
