#pragma once
// The Standings Baseline window: when the standings calculation records a baseline of the
// players' places (the template's game counts, the manager's, never, or by asking), and
// when the last one was made.
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace setup_forms {

class frmBaseline : public QDialog {
  Q_OBJECT
 public:
  explicit frmBaseline(QWidget* parent = nullptr);

 private:
  void MarkChanged();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  bool loading_ = false;
  bool changed_ = false;
  QRadioButton* optPrompt_;
  QRadioButton* OptNever_;
  QRadioButton* OptMyAuto_;
  QRadioButton* OptAuto_;
  QLineEdit* txtMyAuto_;
  QLabel* LabAuto_;
  QLabel* LAB_DateTime_;
  QLabel* LAB_GamesPlayedHDR_;
  QLabel* LAB_GamesPlayed_;
};

// "Standings &Baseline...": the window, modally, with the hourglass while it loads.
void ShowStandingsBaseline(QWidget* mainWindow = nullptr);

}  // namespace setup_forms
