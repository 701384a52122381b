#pragma once
// Export: the Export Properties dialog of an export run. The fields the report offers, the
// fields to include in their order, the file format and, for delimited text, the field
// delimiter and text qualifier. Ok checks the choices and leaves ExportFields,
// ExportObjectName, "Export Type", "Export Field Delimiter", "Export Text Separator" and
// ExportAborted "N"; Cancel and the close box leave ExportAborted "Y".
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print_forms {

class Export : public QDialog {
  Q_OBJECT
 public:
  explicit Export(QWidget* parent = nullptr);

  // Fills SelectFrom with the fields of ExportReportCode and sets the Export Object caption.
  void LoadFields();

 private:
  void Form_Load();
  void FormatClick();
  void SelectFrom_Click();
  void Include_Click();
  void BUT_Add_Click();
  void BUT_Remove_Click();
  void BUT_All_Click();
  void BUT_None_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  void Refuse(const QString& message, QWidget* focus);

  QListWidget* SelectFrom;
  QListWidget* Include;
  QPushButton* BUT_Add;
  QPushButton* BUT_Remove;
  QPushButton* BUT_All;
  QPushButton* BUT_None;
  QRadioButton* CB_Delimited;
  QRadioButton* CB_Fixed;
  QRadioButton* CB_XML;
  QRadioButton* CB_Excel;
  QComboBox* TXT_DelimChar;
  QComboBox* TXT_TextSep;
  QLabel* LAB_ExportObject;
};

// The dialog, modal, for ExportReportCode.
void ShowExportProperties();

}  // namespace print_forms
