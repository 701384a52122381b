#pragma once
// The hosting account dialog (program-wide or for the open pool only, checked against the
// service, with the options of hosted uploads) and the pool's contest server dialog.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace online_forms {

class frmAccountSettings : public QDialog {
  Q_OBJECT
 public:
  explicit frmAccountSettings(QWidget* parent = nullptr);

  // The refusal of an e-mail address by the OK checks; "" when it passes. The special
  // account word and an empty address pass unchecked.
  static QString EmailRefusal(const QString& email);

 private:
  void ShowAccount();
  void BUT_Verify_Click();
  void BUT_Ok_Click();
  void cbZipFiles_Click();
  void AccountEdited();

  QGroupBox* frmLogin_;
  QLineEdit* txtUserName_;
  QLineEdit* txtPassword_;
  QPushButton* BUT_Verify_;
  QCheckBox* cbGlobally_;
  QLabel* labAccountInfo_;
  QPushButton* LabRegister_;
  QGroupBox* frmAddon_;
  QCheckBox* cbZipFiles_;
  QGroupBox* pnlMode_;
  QRadioButton* optNoWait_;
  QRadioButton* optWait_;
  QComboBox* cbZipNotify_;
  QPushButton* btnWhat_;

  bool loading_ = false;
  QString verified_ = QStringLiteral("N");
  QString shownEmail_;
};

class frmContestServer : public QDialog {
  Q_OBJECT
 public:
  explicit frmContestServer(QWidget* parent = nullptr);

 private:
  void BUT_Ok_Click();

  QLineEdit* txtContestID_;
  QLineEdit* txtContestKey_;
};

void ShowAccountSettings(QWidget* parent = nullptr);
void ShowContestServer(QWidget* parent = nullptr);

}  // namespace online_forms
