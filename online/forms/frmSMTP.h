#pragma once
// The SMTP mail windows: "Sending Message" (frmSMTPSend), which runs one send of the outgoing
// mail and shows the component's status lines and progress, and "Send SMTP Mail" (frmSMTP),
// in which the manager checks and edits an interactive mailing before it goes out.
#include <QDialog>

#include "online/mail.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace online_forms {

class frmSMTPSend : public QDialog, public online::SmtpSendView {
  Q_OBJECT
 public:
  // silent: never shown; the send runs at once, inside the constructor.
  explicit frmSMTPSend(bool silent, QWidget* parent = nullptr);
  ~frmSMTPSend() override;
  QTimer* TimerSend() const { return TimerSend_; }

  void AddStatus(const QString& line) override;
  void ShowProgress(int percent) override;
  bool CancelEnabled() const override;
  void DisableCancel() override;
  void ShowFailed() override;
  void CloseWindow() override;
  void ProcessEvents() override;

 public slots:
  // No control box: Escape presses Cancel and does not close it.
  void reject() override {}

 private:
  void TimerSend_Timer();
  void butCancel_Click();

  QListWidget* lstStatus_;
  QProgressBar* SendProgress_;
  QLabel* lblProgress_;
  QPushButton* butCancel_;
  QTimer* TimerSend_;
  bool silent_;
  bool closeAsked_ = false;
  online::SmtpSend send_;
};

class frmSMTP : public QDialog {
  Q_OBJECT
 public:
  explicit frmSMTP(QWidget* parent = nullptr);

 private:
  void cmdSend_Click();
  void cmdExit_Click();
  void cmdHelp_Click();
  void cmdSettings_Click();
  void cmdSpell_Click();
  void cmdBrowse_Click();
  // The attachment box's lines joined by the separator.
  QString AttachmentList() const;

  QLineEdit* txtTo_;
  QLineEdit* txtFrom_;
  QLineEdit* txtFromName_;
  QLineEdit* txtCc_;
  QLineEdit* txtBcc_;
  QLineEdit* txtSubject_;
  QPlainTextEdit* txtMsg_;
  QPlainTextEdit* txtAttach_;
  QPushButton* cmdSettings_;
};

// The slots of online::windows().
void ShowSmtpCompose();
void ShowSmtpSend(bool silent);

}  // namespace online_forms
