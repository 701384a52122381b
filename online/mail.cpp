/*
 * Sends one mail over SMTP and records how it ended. SendSmtpMail puts the message into the shared
 * mail() state, clears the previous result and opens the sending window. A SmtpSend then copies
 * that message and the settings into the platform component and sends it whole or once per To
 * address. The component reports back through callbacks, which update the window, the logs and the
 * shared result flags. SendSmtpMail reads those flags once the window call returns, so the state
 * carries a single mailing at a time.
 */
#include "online/mail.h"

#include <utility>

#include "core/account.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/account.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "platform/mail.h"
#include "pool/state.h"
#include "poolops/mailaddress.h"
#include "reports/run/reportrun.h"

namespace online {
namespace {

const core::Settings& MailSettings() { return core::AppSettings(); }
QString MailSetting(const char* name) { return MailSettings().Value(QString::fromLatin1(name)); }
// Mail Type 4 takes server, port, sender and login from state().HostedMail instead of the user's
// SMTP settings.
bool IsHostedMail() { return MailSettings().Number(QStringLiteral("Mail Type")) == 4; }

bool MailRunSilent() { return core::state().RunMode == core::RUN_SCHEDULE_SILENT; }
// Wider than MailRunSilent: a watched run has a visible window but still writes its lines to the
// schedule log.
bool MailRunSilentOrWatched() {
  return core::state().RunMode == core::RUN_SCHEDULE_SILENT || core::state().RunMode == core::RUN_SCHEDULE_WATCH;
}

// The plain addresses of the lists, each once.
QStringList PlainRecipients(const QStringList& lists, QChar delimiter) {
  QStringList addresses;
  for (const QString& list : lists) {
    for (const QString& part : list.split(delimiter)) {
      const QString address = part.trimmed();
      // Case is ignored across all the lists together, so "A@x" in To and "a@X" in Cc give one
      // entry, in the spelling met first.
      if (platform::IsPlainMailAddress(address, delimiter) && !addresses.contains(address, Qt::CaseInsensitive)) {
        addresses << address;
      }
    }
  }
  return addresses;
}

// Keeps the typed sender in the pool, so the next mailing starts with it.
void RememberSender(const char16_t* member, const QString& value) {
  pool::State& p = pool::state();
  // An unchanged sender, apart from outer blanks, must not mark the pool as changed.
  if (value.trimmed() == p.Setup.Text(member).trimmed()) return;
  p.Setup.SetText(member, value);
  p.PoolChanged = QStringLiteral("Y");
}

}  // namespace

// Built on first use and shared by SendSmtpMail and SmtpSend, which pass message and results
// through it rather than as arguments.
MailState& mail() {
  static MailState state;
  return state;
}

QChar MailSeparator() { return poolops::MailListSeparator(); }

// One replace pass only shortens a run of separators, hence the loop: with ";" as separator,
// "a;;;b;" becomes "a;;b;", then "a;b;", and the chop leaves "a;b". A list of nothing but
// separators ends up empty.
QString CleanAttachmentList(const QString& list, QChar separator) {
  QString clean = list;
  const QString doubled(2, separator);
  while (clean.contains(doubled)) clean.replace(doubled, QString(separator));
  if (clean.endsWith(separator)) clean.chop(1);
  return clean.trimmed();
}

// Returns true only if the success callback ran during this call; a missing window or a refused
// hosted login returns false before anything is sent.
bool SendSmtpMail(const QString& to, const QString& from, const QString& fromName, const QString& subject,
                  const QString& message, const QString& cc, const QString& bcc, const QString& attachments) {
  OutgoingMail& kept = mail().Outgoing;
  // The left-out addresses and both notes are set before this call and have to survive it, so they
  // are moved into the new value. That value is complete before the assignment overwrites the old
  // one.
  mail().Outgoing = OutgoingMail{to,          from, fromName, subject, message, cc, bcc, attachments, std::move(kept.LeftOut),
                                 std::move(kept.SendingNote), std::move(kept.FailureNote)};
  // Cleared ahead of the early returns below, so that a caller never sees the result of an earlier
  // mail.
  mail().SmtpSendSucceeded = false;
  mail().SmtpSendCancelled = false;
  mail().SmtpSentTo.clear();
  RememberSender(u"SMTPFromEmail", from);
  RememberSender(u"SMTPFromDisplay", fromName);
  if (!windows().ShowSmtpSend) {
    core::ShowError(QStringLiteral("The mail cannot be sent: this program has no SMTP sending window."));
    return false;
  }
  if (IsHostedMail() &&
      !AddonLogin(core::GetAccountUserName().trimmed(), core::GetAccountPassword().trimmed(), 3)) {
    return false;
  }
  // A report run mailing Player Picks keeps its stopped mailing's record true as this goes.
  reports::MailMessageGoingOut(PlainRecipients({to, cc, bcc}, MailSeparator()));
  // The results are read directly afterwards, so this call must not return before the send is
  // over.
  windows().ShowSmtpSend(MailRunSilent());
  reports::MailMessageEnded(mail().SmtpSentTo);
  return mail().SmtpSendSucceeded;
}

// Holds the component and receives its events. The view is not owned and has to outlive the send.
struct SmtpSend::Impl {
  SmtpSendView* view = nullptr;
  bool silent = false;
  platform::SmtpMail component;

  // A line of the send for the schedule log (silent or watched run) and the SMTP log.
  static void Log(const QString& text) {
    if (MailRunSilentOrWatched()) core::WriteLog(core::LOG_SCHEDULE, text);
    if (MailSettings().IsYes(QStringLiteral("Mail Log"))) core::WriteLog(core::LOG_SMTP, text);
  }

  void OnStatus(const QString& text) {
    view->AddStatus(text);
    Log(QStringLiteral("SMTP Mail Status: ") + text);
  }
  void OnProgress(int percent) {
    // CancelClicked disables the button, and from then on progress no longer reaches the window.
    if (view->CancelEnabled()) view->ShowProgress(percent);
  }
  void OnSuccess() {
    mail().SmtpSendSucceeded = true;
    Log(QStringLiteral("Message(s) sent successfully."));
    if (!silent) view->CloseWindow();
  }
  // Also called directly by SendSmtpMessage for failures found before sending, so those get the
  // same window text, log lines and error box.
  void OnFailed(const QString& explanation) {
    view->ShowFailed();
    QString line = explanation;
    // Line breaks are taken out for the status and log line only; the error box shows the
    // explanation as it came.
    line.remove(QStringLiteral("\r\n"));
    line = QStringLiteral("ERROR: ") + line;
    view->AddStatus(line);
    Log(line);
    core::SetMousePointer(core::POINTER_DEFAULT);
    const QString& note = mail().Outgoing.FailureNote;
    if (!note.isEmpty()) {
      view->AddStatus(note);
      Log(note);
    }
    core::ShowError(QStringLiteral("Your attempt to send mail failed for the following reason(s): ") +
                    QStringLiteral("\r\n\r\n") + explanation + QStringLiteral("\r\n") +
                    QStringLiteral("Please check your SMTP settings to make sure they are correct.  You should also "
                                   "verify that any antivirus or firewall software is not blocking the program from "
                                   "sending the mail.  If you are unsure how to resolve this problem, please contact "
                                   "your ISP for assistance.") +
                    (note.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + note));
    // Watched and test runs close the window after a failure; in other modes it is not closed
    // here, so the error lines stay readable.
    const int mode = core::state().RunMode;
    if (mode == core::RUN_SCHEDULE_WATCH || mode == core::RUN_SCHEDULE_TEST) view->CloseWindow();
  }
  void OnCancelled() {
    mail().SmtpSendCancelled = true;
    if (!silent) view->CloseWindow();
  }

  // The settings and the outgoing mail, handed over in the component's order.
  void SetUp() {
    // Order matters within this method: the delimiter is needed to clean the attachments, and the
    // cleaned attachments choose the message timeout.
    const core::Settings& s = MailSettings();
    const HostedMailSettings& hosted = state().HostedMail;
    const bool isHosted = IsHostedMail();
    const OutgoingMail& out = mail().Outgoing;
    platform::SmtpMail& m = component;
    m.HostValidation = s.Number(QStringLiteral("SMTP Host Validation"));
    m.ValidateAddresses = s.IsYes(QStringLiteral("SMTP Email Validation"));
    m.Delimiter = MailSeparator();
    m.Server = isHosted ? hosted.Server.trimmed() : MailSetting("SMTP Server").trimmed();
    m.From = isHosted ? hosted.Sender.trimmed() : out.From.trimmed();
    // The hosted service sends in its own name; answers go to the manager.
    m.ReplyTo = isHosted ? out.From.trimmed() : QString();
    m.FromName = out.FromName;
    m.To = out.To;
    m.Cc = out.Cc;
    m.Bcc = out.Bcc;
    m.Subject = out.Subject;
    m.Message = out.Message;
    m.Attachments = CleanAttachmentList(out.Attachments, m.Delimiter);
    m.EncodeType = s.Number(QStringLiteral("SMTP Encode Type"));
    // The hosted service always logs in with its own credentials, and never through POP first.
    m.Login = isHosted || s.IsYes(QStringLiteral("SMTP Login"));
    m.PopLogin = !isHosted && s.IsYes(QStringLiteral("SMTP POP Login"));
    m.UserName = isHosted ? hosted.User : MailSetting("SMTP Username");
    m.Password = isHosted ? hosted.Password : MailSetting("SMTP Password");
    m.PopServer = isHosted ? QString() : MailSetting("SMTP POP Server").trimmed();
    m.ConnectTimeout = s.Number(QStringLiteral("SMTP Connect Timeout"));
    m.ConnectRetries = s.Number(QStringLiteral("SMTP Connect Retries"));
    // Judged on the cleaned list, so attachments given as ";;" count as none and get the
    // shorter-named setting's timeout without attachments.
    m.MessageTimeout = s.Number(m.Attachments.isEmpty() ? QStringLiteral("SMTP Message Timeout No Attachments")
                                                        : QStringLiteral("SMTP Message Timeout With Attachments"));
    // A hosted port that is not a number becomes 0.
    m.Port = isHosted ? hosted.Port.trimmed().toInt() : s.Number(QStringLiteral("SMTP Port"));
    m.CaFile = qEnvironmentVariable("BRACKORA_TEST_CA_FILE");
  }
};

SmtpSend::SmtpSend(SmtpSendView* view, bool silent) : d_(std::make_unique<Impl>()) {
  d_->view = view;
  d_->silent = silent;
  platform::SmtpEvents& e = d_->component.Events;
  // The callbacks keep a plain pointer to Impl. That holds because Impl owns the component, and
  // with it the callbacks, and stays at the same heap address.
  Impl* d = d_.get();
  e.Status = [d](const QString& text) { d->OnStatus(text); };
  e.Progress = [d](int percent) { d->OnProgress(percent); };
  e.SendSuccesful = [d] { d->OnSuccess(); };
  e.SendFailed = [d](const QString& why) { d->OnFailed(why); };
  e.SendCancelled = [d] { d->OnCancelled(); };
  e.Idle = [d] { d->view->ProcessEvents(); };
}

// Defined here because destroying d_ needs the complete Impl type.
SmtpSend::~SmtpSend() = default;

void SmtpSend::SendSmtpMessage() {
  core::SetMousePointer(core::POINTER_ARROW_HOURGLASS);
  d_->SetUp();
  core::Settings& s = core::AppSettings();
  const HostedMailSettings& hosted = state().HostedMail;
  // Turning the setting off and saving it makes the check further down read "N", so this mail
  // still goes out, as a single message.
  if (IsHostedMail() && s.IsYes(QStringLiteral("Split SMTP")) && !hosted.PerRecipientAllowed) {
    core::ShowMessage(hosted.NotAllowedMessage, core::kInfo);
    s.SetValue(QStringLiteral("Split SMTP"), QStringLiteral("N"));
    core::WriteSettings();
  }
  platform::SmtpMail& m = d_->component;
  // Sent through OnStatus so that the note and the left-out addresses reach the logs as well as
  // the window.
  if (!mail().Outgoing.SendingNote.isEmpty()) d_->OnStatus(mail().Outgoing.SendingNote);
  for (const QString& address : mail().Outgoing.LeftOut) d_->OnStatus(platform::LeftOutAddressText(address));
  // A server that kept quiet once in an unattended run is not waited on again.
  const QString server = ServerText(m.Server, m.Port);
  if (IsSilentServer(server)) {
    // No connection is tried, so the component raises no event and the failure has to be reported
    // from here.
    d_->OnFailed(NotTriedAgainText(server, qMax(1, m.ConnectTimeout)));
    return;
  }
  // Run on each path that used the connection, so a later send to the same server and port can be
  // refused at once.
  const auto noteSilence = [&m, &server] {
    if (m.ServerFellSilent()) NoteSilentServer(server);
  };
  const bool log = s.IsYes(QStringLiteral("Mail Log"));
  if (!s.IsYes(QStringLiteral("Split SMTP"))) {
    if (log) core::WriteLog(core::LOG_SMTP, QStringLiteral("Split sending to ") + m.To);
    // Recipients are recorded only after a successful Send, with To, Cc and Bcc merged.
    if (m.Send()) mail().SmtpSentTo = PlainRecipients({m.To, m.Cc, m.Bcc}, m.Delimiter);
    noteSilence();
    return;
  }
  // One message per To address over one connection; Cc and Bcc get each of them.
  if (!m.Connect()) {
    noteSilence();
    return;
  }
  // An address that is not plain gets no message of its own (the copies would get one each).
  QStringList addresses;
  bool leftOut = false;
  for (const QString& part : m.To.split(m.Delimiter)) {
    const QString address = part.trimmed();
    if (address.isEmpty()) continue;
    if (platform::IsPlainMailAddress(address, m.Delimiter)) {
      addresses << address;
    } else {
      d_->OnStatus(platform::LeftOutAddressText(address));
      leftOut = true;
    }
  }
  // Every To entry was unusable. This differs from an empty To, which still sends to the copies;
  // the open connection is closed first.
  if (addresses.isEmpty() && leftOut) {
    m.Disconnect();
    d_->OnFailed(QStringLiteral("The mail has no To recipient with a valid e-mail address."));
    return;
  }
  // No To address: one message to the copies.
  if (addresses.isEmpty()) addresses << QString();
  for (const QString& address : addresses) {
    m.To = address;
    if (log) core::WriteLog(core::LOG_SMTP, QStringLiteral("Split sending to ") + address);
    // The first failure ends the loop. With To "a;b;c" and b failing, c is not tried and
    // SmtpSentTo keeps a and the copies.
    if (!m.Send()) break;
    for (const QString& sent : PlainRecipients({address, m.Cc, m.Bcc}, m.Delimiter)) {
      // The copies come back with each message: To "a;b" with Cc "c" gives a, c and then only b is
      // added.
      if (!mail().SmtpSentTo.contains(sent, Qt::CaseInsensitive)) mail().SmtpSentTo << sent;
    }
  }
  noteSilence();
  m.Disconnect();
}

// Only asks the component to stop; SmtpSendCancelled is set later, when the component reports the
// cancel through OnCancelled.
void SmtpSend::CancelClicked() {
  d_->view->DisableCancel();
  d_->view->AddStatus(QStringLiteral("User cancelling request...please wait"));
  Impl::Log(QStringLiteral("User cancelled send mail request."));
  d_->component.Cancel();
}

}  // namespace online
