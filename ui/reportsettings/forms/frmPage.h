#pragma once
// frmPage: the Page Orientation dialog. Per paper report landscape or portrait, and whether
// those choices are used or the page setup's orientation stays. Every Ok stores them; only
// an edit marks the pool changed.
#include <QDialog>

class QLabel;
class QRadioButton;

namespace reportsettings_forms {

class frmPage : public QDialog {
  Q_OBJECT
 public:
  explicit frmPage(QWidget* parent = nullptr);

  static constexpr int kRows = 17;
  bool Loading = false;
  bool Changed = false;

  void SetPageOrientationLabels();
  void LoadPageOrientations();
  void SavePageOrientations();

 private:
  void Form_Load();
  void MarkChanged();
  void EnableRows(bool enabled);
  void BUT_Reset_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  QRadioButton* RB_UseReport = nullptr;
  QRadioButton* RB_UseCurrent = nullptr;
  QRadioButton* Landscape[kRows] = {};
  QRadioButton* Portrait[kRows] = {};
  QLabel* ReportName[kRows] = {};
};

}  // namespace reportsettings_forms
