#pragma once
// frmFileNames: the Report File Names dialog. The pages' base names, the common prefix and
// postfix, and the extension; every Ok that passes the checks stores them all and marks
// the pool changed.
#include <QDialog>

class QLineEdit;

namespace reportsettings_forms {

class frmFileNames : public QDialog {
  Q_OBJECT
 public:
  explicit frmFileNames(QWidget* parent = nullptr);

  static constexpr int kRows = 19;

  // The Defaults button: default texts in every box; nothing stored.
  void DefaultReportFileNames();
  // The Ok button: the checks in order, the first refusal said and its box selected;
  // true when everything was stored.
  bool ValidateReportFileNames();

 private:
  void Form_Load();
  void Refuse(const QString& message, QLineEdit* box);

  QLineEdit* txtFilePrefix = nullptr;
  QLineEdit* txtFilePostfix = nullptr;
  QLineEdit* TXT_HTMLExtension = nullptr;
  QLineEdit* txtRpt[kRows] = {};
};

}  // namespace reportsettings_forms
