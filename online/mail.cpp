#include "online/mail.h"

#include "core/feedback.h"
#include "online/request.h"

namespace online {

MailState& mail() {
  static MailState state;
  return state;
}

bool SendSmtpMail(const QString& to, const QString& from, const QString& fromName, const QString& subject,
                  const QString& message, const QString& cc, const QString& bcc, const QString& attachments) {
  mail().Outgoing = OutgoingMail{to, from, fromName, subject, message, cc, bcc, attachments};
  mail().SmtpSendSucceeded = false;
  if (!windows().ShowSmtpCompose || !windows().ShowSmtpSend) {
    core::ShowError("SMTP mail cannot be sent: its windows are not available in this program.");
    return false;
  }
  windows().ShowSmtpSend(true);
  return mail().SmtpSendSucceeded;
}

}  // namespace online
