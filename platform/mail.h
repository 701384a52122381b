#pragma once
// The SMTP mail component over libcurl: the message builder (MIME multipart with base64, or
// uuencoded attachments, headers from checked values) and a sender that reports through
// events (Status, Progress, SendSuccesful, SendFailed, SendCancelled) while it runs on the
// caller's thread. Status texts are the component's own: no server dialogue, user name or
// password ever reaches them.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {

// An address the mail may use: one plain address (IsValidEmailAddress) holding no list
// separator.
bool IsPlainMailAddress(const QString& address, QChar separator = QLatin1Char(';'));

// The status line naming an address that is left out of the mail.
QString LeftOutAddressText(const QString& address);

// A header value: control characters become one blank, the text is trimmed, and a value
// that is not plain ASCII becomes RFC 2047 encoded words (UTF-8, base64), folded.
QByteArray EncodeHeaderText(const QString& text);

// One message as it goes on the wire.
struct MailMessage {
  QString From;      // plain address
  QString FromName;  // display name, may be empty
  QString ReplyTo;   // plain address or empty
  QStringList To;    // plain addresses for the To header
  QStringList Cc;    // plain addresses for the Cc header (Bcc never reaches a header)
  QString Subject;
  QString Body;
  QStringList Attachments;  // full paths
  bool UuEncode = false;    // attachments uuencoded in the text instead of MIME parts
  QDateTime Date;           // now when invalid
};

// The message text with CR LF line ends; "" and the reason in *error when an attachment
// cannot be read.
QByteArray BuildMailMessage(const MailMessage& message, QString* error);

// "SMTP Host Validation": 0 none; 1 to 3 check the server name's form (a host name, an IPv4
// address or a bracketed IPv6 address, optionally ":port").
bool IsValidMailHost(const QString& host, int validation);

// A message ready for the envelope: the text, the sender and the recipients (To, Cc and Bcc,
// each once), or the reason it cannot go.
struct PreparedMail {
  QByteArray Text;
  QString Sender;
  QStringList Recipients;
  QStringList LeftOut;  // addresses that were not plain, as given
  QString Error;
};

// What the sender reports while it runs.
struct SmtpEvents {
  std::function<void(const QString& text)> Status;
  std::function<void(int percent)> Progress;
  std::function<void()> SendSuccesful;
  std::function<void(const QString& explanation)> SendFailed;
  std::function<void()> SendCancelled;
  // Runs between the pieces of a send (the window's events; Cancel arrives through it).
  std::function<void()> Idle;
};

// The SMTP component: set its values, then Send (one message), or Connect, Send for each
// To, and Disconnect (split sending over one connection).
class SmtpMail {
 public:
  SmtpMail();
  ~SmtpMail();
  SmtpMail(const SmtpMail&) = delete;
  SmtpMail& operator=(const SmtpMail&) = delete;

  SmtpEvents Events;

  int HostValidation = 0;
  bool ValidateAddresses = false;  // an address that is not plain fails the send
  QChar Delimiter = QLatin1Char(';');
  QString Server;
  QString From;
  QString ReplyTo;
  QString FromName;
  QString To, Cc, Bcc;  // lists joined by Delimiter
  QString Subject;
  QString Message;
  QString Attachments;  // paths joined by Delimiter
  int EncodeType = 0;   // 0 MIME, 1 uuencode
  bool Login = false;
  bool PopLogin = false;
  QString UserName;
  QString Password;
  QString PopServer;  // name[:port]
  int ConnectTimeout = 30;
  int ConnectRetries = 3;
  int MessageTimeout = 60;
  int Port = 25;
  // The port whose server speaks TLS at once instead of offering STARTTLS.
  int ImplicitTlsPort = 465;
  // Trust anchors instead of the system's (tests); empty: the system's.
  QString CaFile;

  // The message Send would send now, built from the values above.
  PreparedMail Prepare() const;
  // Sends one message to To, Cc and Bcc; ends with SendSuccesful, SendFailed or
  // SendCancelled. Over an open connection a sent message reports no success of its own:
  // Disconnect reports it once for all, when every message went. True when it went.
  bool Send();
  // Opens (and logs in on) the connection the next sends use; false after SendFailed.
  bool Connect();
  void Disconnect();
  // Asks the running send to stop; it ends with SendCancelled.
  void Cancel();
  // The last Connect or Send failed because the server, once reached, answered nothing
  // within its time-out.
  bool ServerFellSilent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace platform
