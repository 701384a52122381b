#pragma once
// frmTheme: the Themed Style dialog. It edits working copies of the three colours and the
// controls, and stores every member, and marks the pool changed, on each Ok that passes
// the padding check; Cancel stores nothing.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reportsettings_forms {

class frmTheme : public QDialog {
  Q_OBJECT
 public:
  explicit frmTheme(QWidget* parent = nullptr);

  qint64 FillerColorWork = 0;
  qint64 PageFillerColorWork = 0;
  qint64 FillerBorderColorWork = 0;

 private:
  void Form_Load();
  void ColorButton_Click(QPushButton* button, qint64* working);
  void BUT_Ok_Click();
  void ShowWorkingColors();

  QRadioButton* optFillPage = nullptr;
  QRadioButton* optHeaderOnly = nullptr;
  QCheckBox* cbUseBGImage = nullptr;
  QComboBox* cbStyleImage = nullptr;
  QComboBox* cbHeaderPixels = nullptr;
  QPushButton* BUT_PageFillerColor = nullptr;
  QPushButton* BUT_FillerColor = nullptr;
  QPushButton* BUT_FillerBorderColor = nullptr;
  QLineEdit* Padding[4] = {};  // left, top, right, bottom
  // Lists whose stored value had no entry keep it unless an entry is chosen.
  int StoredNamingStyle = 0;
  int StoredBorderWidth = 0;
};

}  // namespace reportsettings_forms
