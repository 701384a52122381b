// The SMTP message built from player texts (fields split at 0x1F: From, From name, To, Cc,
// Bcc, Subject, Message, Reply-To; the address lists ";"-separated). Whatever the texts, only
// the expected headers appear, no header value breaks its line, no Bcc header is written,
// and the envelope holds only plain addresses.
#include <QStringList>

#include "core/codec.h"
#include "fuzz/fuzzing.h"
#include "platform/mail.h"
#include "platform/mailaddress.h"

namespace {

bool KnownHeader(const QByteArray& line) {
  static const char* const kNames[] = {"Date: ", "From: ",    "Reply-To: ",     "To: ",
                                       "Cc: ",   "Subject: ", "Message-ID: ",   "MIME-Version: ",
                                       "Content-Type: ", "Content-Transfer-Encoding: "};
  for (const char* name : kNames) {
    if (line.startsWith(name)) return true;
  }
  return false;
}

}  // namespace

const fuzzing::Reader kPrepare("platform::SmtpMail::Prepare");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QStringList fields = core::FromAnsi(fuzzing::Bytes(data, size)).split(QChar(0x1f));
  platform::SmtpMail mail;
  mail.From = fields.value(0);
  mail.FromName = fields.value(1);
  mail.To = fields.value(2);
  mail.Cc = fields.value(3);
  mail.Bcc = fields.value(4);
  mail.Subject = fields.value(5);
  mail.Message = fields.value(6);
  mail.ReplyTo = fields.value(7);
  kPrepare.Reached();
  const platform::PreparedMail prepared = mail.Prepare();
  if (!prepared.Error.isEmpty()) {
    fuzzing::Expect(prepared.Text.isEmpty(), "a mail that cannot go still has a text");
    return 0;
  }
  fuzzing::Expect(platform::IsPlainMailAddress(prepared.Sender), "the envelope's sender is not a plain address");
  fuzzing::Expect(!prepared.Recipients.isEmpty(), "a mail without recipients was built");
  for (const QString& r : prepared.Recipients) {
    fuzzing::Expect(platform::IsPlainMailAddress(r), "an envelope recipient is not a plain address");
  }
  const QByteArray text = prepared.Text;
  const qsizetype end = text.indexOf("\r\n\r\n");
  fuzzing::Expect(end > 0, "the message has no end of its headers");
  const QByteArray headers = text.left(end);
  fuzzing::Expect(headers.count('\n') == headers.count("\r\n") && headers.count('\r') == headers.count("\r\n"),
                  "a bare line feed or carriage return in the headers");
  for (const QByteArray& l : QByteArray(headers).replace("\r\n", "\n").split('\n')) {
    fuzzing::Expect(l.startsWith(' ') || KnownHeader(l), "an unexpected header line");
    for (const char c : l) fuzzing::Expect(uchar(c) >= 0x20 && uchar(c) < 0x7f, "a header byte outside printable ASCII");
  }
  // "Bcc:" may stand in the message's text; never among its headers.
  fuzzing::Expect(!headers.contains("\nBcc:") && !headers.startsWith("Bcc:"), "a Bcc header");
  return 0;
}
