#pragma once
// "Survivor Options": how a head-to-head survivor pool eliminates its players. Opened from
// the tournament type chooser, whose period count bounds the misses; OK writes the
// survivor members of the open pool at once.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace setup_forms {

class frmSurvivor : public QDialog {
  Q_OBJECT
 public:
  // periodsText: the chooser's period box; survivorEnabled: whether the chooser's survivor
  // check box can be used (otherwise the dialog only shows the settings).
  frmSurvivor(const QString& periodsText, bool survivorEnabled, QWidget* parent = nullptr);

 private:
  void Changed();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BU_Help_Click();

  QRadioButton* rbWinner_;
  QRadioButton* rbLoser_;
  QComboBox* txtSurvivorName_;
  QComboBox* lstEliminatedAfter_;
  QCheckBox* cbDuplicatesAllowed_;
  QCheckBox* cbMissIsLoss_;
  bool loading_ = true;
  bool SurvivorChanged_ = false;
};

}  // namespace setup_forms
