#pragma once
// SMTP mail from the pool manager: the mail being sent, shared by the mail driver, the
// compose window and the sending window, and the send itself.
#include <QString>

namespace online {

// The mail being sent, shared by the driver, the compose window and the sending window.
struct OutgoingMail {
  QString To, From, FromName, Subject, Message, Cc, Bcc, Attachments;
};

struct MailState {
  OutgoingMail Outgoing;
  bool KeepOutgoingMail = false;  // the compose window's Settings... asks the driver to start again
  bool SmtpSendSucceeded = false;
};
MailState& mail();

// Sends one mail over SMTP: the compose window interactively, the sending window unseen in a
// silent run. True when the mail went.
bool SendSmtpMail(const QString& to, const QString& from, const QString& fromName, const QString& subject,
                  const QString& message, const QString& cc, const QString& bcc, const QString& attachments);

}  // namespace online
