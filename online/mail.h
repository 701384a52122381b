#pragma once
// SMTP mail from the pool manager: the mail being sent, shared by the mail driver, the
// compose window and the sending window, and the send itself.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace online {

// The mail being sent, shared by the driver, the compose window and the sending window.
struct OutgoingMail {
  QString To, From, FromName, Subject, Message, Cc, Bcc, Attachments;
  // Player addresses the mailing left out because they are not plain addresses; the
  // sending window names each in its status list.
  QStringList LeftOut;
  // In a mailing one player at a time: who this message is for and how far the mailing
  // has come (the sending window's first line), and what a failure of it means for the
  // mailing (added to the failure's status line and box).
  QString SendingNote;
  QString FailureNote;
};

struct MailState {
  OutgoingMail Outgoing;
  bool KeepOutgoingMail = false;  // the compose window's Settings... asks the driver to start again
  bool SmtpSendSucceeded = false;
  bool SmtpSendCancelled = false;  // the manager cancelled the last send
  // The plain addresses the last send's messages went to (with split sending, those of the
  // messages that went before one failed).
  QStringList SmtpSentTo;
  // A Reminder in the compose window: an empty message goes only when the manager says so.
  bool AskWhenMessageEmpty = false;
};
MailState& mail();

// Sends one mail over SMTP: the compose window interactively, the sending window unseen in a
// silent run. The mailing's left-out addresses (mail().Outgoing.LeftOut) stay with it. True
// when the mail went.
bool SendSmtpMail(const QString& to, const QString& from, const QString& fromName, const QString& subject,
                  const QString& message, const QString& cc, const QString& bcc, const QString& attachments);

}  // namespace online

namespace online {

// What the sending window shows; the send drives it.
class SmtpSendView {
 public:
  virtual ~SmtpSendView() = default;
  // Adds a line to the status list and scrolls to it.
  virtual void AddStatus(const QString& line) = 0;
  // The bar takes the percentage when it lies within 0..100; the label always shows it.
  virtual void ShowProgress(int percent) = 0;
  virtual bool CancelEnabled() const = 0;
  virtual void DisableCancel() = 0;
  // After a failure: bar and label hidden, the button enabled as "Close".
  virtual void ShowFailed() = 0;
  virtual void CloseWindow() = 0;
  virtual void ProcessEvents() = 0;
};

// The sending window where none is shown: each status line goes to the sink, when given.
class UnseenSendView : public SmtpSendView {
 public:
  explicit UnseenSendView(std::function<void(const QString&)> status = {}) : status_(std::move(status)) {}
  void AddStatus(const QString& line) override {
    if (status_) status_(line);
  }
  void ShowProgress(int) override {}
  bool CancelEnabled() const override { return false; }
  void DisableCancel() override {}
  void ShowFailed() override {}
  void CloseWindow() override {}
  void ProcessEvents() override {}

 private:
  std::function<void(const QString&)> status_;
};

// One send of mail().Outgoing as the sending window runs it: the component set up from the
// settings (or the hosted mail settings), split sending, and its events turned into the
// status list, the logs and the result.
class SmtpSend {
 public:
  SmtpSend(SmtpSendView* view, bool silent);
  ~SmtpSend();
  SmtpSend(const SmtpSend&) = delete;
  SmtpSend& operator=(const SmtpSend&) = delete;
  void SendSmtpMessage();
  // The button while it reads "Cancel".
  void CancelClicked();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The attachment list as it is handed over: doubled separators made single, repeatedly,
// one at the end removed, trimmed.
QString CleanAttachmentList(const QString& list, QChar separator);
// "Mail Char" as a character.
QChar MailSeparator();

}  // namespace online
