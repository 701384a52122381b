#pragma once
// "Player Picks Mailing": before a Player Picks report is mailed, whether every player gets
// all the picks or each only his own, and whether players without picks are skipped.
#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace online_forms {

class frmMailPicks : public QDialog {
  Q_OBJECT
 public:
  explicit frmMailPicks(QWidget* parent = nullptr);

 private:
  void BUT_Ok_Click();

  QRadioButton* optAllPicks_;
  QRadioButton* optOwnPicks_;
  QCheckBox* chkOnlyWithPicks_;
};

// Shows the dialog modally over the active window; Cancel (or the close box) sets
// AbortRequested "Y".
void ShowMailPicksDialog();

}  // namespace online_forms
