#pragma once
// "Advanced Web Mail Settings": the file name, copy addresses and mail transport that the
// Advanced method writes into the generated send-mail script. Ok stores them in the open
// pool at once (the Deploy via Web wizard undoes them when it is left unfinished); Cancel
// stores nothing.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace web_forms {

class frmWebMail : public QDialog {
  Q_OBJECT
 public:
  explicit frmWebMail(QWidget* parent = nullptr);

 private:
  void BUT_Ok_Click();

  QLineEdit* TXTFileName_;
  QLineEdit* TXTCC_;
  QLineEdit* TXTBCC_;
  QCheckBox* cbCDORemote_;
  QLineEdit* TXTSendUsing_;
  QLineEdit* TXTSMTPServer_;
  QLineEdit* TXTPort_;
  QLineEdit* TXTPath_;
  QLineEdit* TXTOptions_;
};

}  // namespace web_forms
