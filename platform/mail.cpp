/*
 * Builds an e-mail as header and MIME text and sends it over SMTP with libcurl. Send has the
 * public Prepare sort the addresses and call BuildMailMessage, then libcurl pulls the finished
 * text through OnRead. A send either opens a connection of its own or uses the one Connect left
 * open until Disconnect; on that one, the first failure ends the run. The shared state lives in
 * Impl, whose Perform runs the POP and SMTP exchanges and sets the flags that Explain and
 * ServerFellSilent read. Outcomes go to the Events callbacks, and a Cancel during an exchange
 * takes effect through OnProgress.
 */
#include "platform/mail.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <mutex>

#include "platform/mailaddress.h"

namespace platform {
namespace {

// FoldAscii counts from the start of the value, so the header's name comes on top of this.
constexpr int kHeaderLineLimit = 76;

// libcurl's global set-up has to be done before its handles are used; call_once also makes a
// second thread wait until the first has finished it.
void MailGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Tab, CR, LF and DEL fail as well as everything beyond ASCII. Callers rely on this before
// toLatin1, which then loses nothing.
bool IsPlainAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  }
  return true;
}

// Control characters (CR and LF among them) become one blank: a value stays one header line.
QString CleanHeaderValue(const QString& text) {
  QString clean;
  clean.reserve(text.size());
  bool lastBlank = false;
  for (const QChar c : text) {
    const bool control = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                         c == QChar::ParagraphSeparator || c.category() == QChar::Other_Format;
    if (control) {
      // A run gives a single blank, and none is added after an ordinary blank: "a", CR, LF, "b"
      // becomes "a b".
      if (!lastBlank) clean += QLatin1Char(' ');
      lastBlank = true;
    } else {
      clean += c;
      lastBlank = c == QLatin1Char(' ');
    }
  }
  return clean.trimmed();
}

// RFC 2047 encoded words of at most 75 characters, folded onto continuation lines.
QByteArray EncodedWords(const QString& text) {
  QList<QByteArray> words;
  QByteArray chunk;
  // Whole characters only: 45 bytes of UTF-8 give 60 base64 characters.
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString one(text[i]);
    // Both halves of a surrogate pair are converted together; each alone is not a character and
    // would be lost in the UTF-8.
    if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
    const QByteArray bytes = one.toUtf8();
    // With two-byte letters, 22 of them fill 44 bytes and the 23rd would make 46, so it starts the
    // next word. A full word is 60 characters plus 12 of framing, 72 in all.
    if (chunk.size() + bytes.size() > 45) {
      words << chunk;
      chunk.clear();
    }
    chunk += bytes;
  }
  if (!chunk.isEmpty()) words << chunk;
  QByteArray out;
  for (const QByteArray& word : words) {
    // Readers drop the white space between neighbouring encoded words, so the fold adds no blank
    // to the text; the text's own blanks are inside the words.
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + word.toBase64() + "?=";
  }
  return out;
}

// An ASCII value folded at blanks so that no line grows much past the usual limit.
QByteArray FoldAscii(const QString& text) {
  const QByteArray all = text.toLatin1();
  if (all.size() <= kHeaderLineLimit) return all;
  QByteArray out;
  qsizetype lineLength = 0;
  for (const QByteArray& word : all.split(' ')) {
    if (!out.isEmpty()) {
      // At length 70 a word of 5 still fits (70 + 1 + 5 = 76), while one of 6 is folded. The blank
      // moves to the start of the next line, so unfolding gives the text back. A single word
      // longer than the limit is not split.
      if (lineLength + 1 + word.size() > kHeaderLineLimit && lineLength > 0) {
        out += "\r\n ";
        lineLength = 1;
      } else {
        out += ' ';
        ++lineLength;
      }
    }
    out += word;
    lineLength += word.size();
  }
  return out;
}

// The display name of an address header: an atom run as it is, other ASCII quoted, the
// rest encoded.
QByteArray DisplayName(const QString& name) {
  const QString clean = CleanHeaderValue(name);
  if (clean.isEmpty()) return {};
  if (!IsPlainAscii(clean)) return EncodedWords(clean);
  // The dot is not in the set, so "J. Smith" goes on to be quoted while "J Smith" stays bare.
  static const QRegularExpression atoms(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]+$"));
  if (atoms.match(clean).hasMatch()) return clean.toLatin1();
  QByteArray quoted = "\"";
  for (const QChar c : clean) {
    // Inside a quoted string these two need a backslash, or the string would end early or swallow
    // the next character.
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) quoted += '\\';
    quoted += char(c.unicode());
  }
  return quoted + '"';
}

// One address a line, each continuation starting with a blank, so a long list does not grow into
// one overlong line. The addresses must already be plain ASCII, as toLatin1 cannot carry others.
QByteArray AddressList(const QStringList& addresses) {
  QByteArray out;
  for (const QString& a : addresses) {
    if (!out.isEmpty()) out += ",\r\n ";
    out += a.toLatin1();
  }
  return out;
}

QByteArray CrLfText(const QString& text) {
  QString t = text;
  // The order matters: pairs are reduced to LF before lone CRs are, otherwise each CR LF would
  // turn into two line ends.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t.toUtf8();
}

// base64 in lines of 76 characters.
QByteArray Base64Lines(const QByteArray& bytes) {
  const QByteArray b64 = bytes.toBase64();
  QByteArray out;
  out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
  for (qsizetype at = 0; at < b64.size(); at += 76) out += b64.mid(at, 76) + "\r\n";
  return out;
}

// Zero is written as a backquote rather than the blank that adding 32 would give, as trailing
// blanks are easily lost on the way. The argument must be within 0 to 63.
char UuChar(int six) { return six == 0 ? '`' : char(six + 32); }

QByteArray Uuencode(const QString& name, const QByteArray& bytes) {
  QByteArray out = "begin 644 " + CleanHeaderValue(name).toUtf8() + "\r\n";
  for (qsizetype at = 0; at < bytes.size(); at += 45) {
    const QByteArray line = bytes.mid(at, 45);
    // The line starts with its count of real bytes, from which a decoder knows how much of the
    // last group is padding; a full line of 45 starts with "M".
    out += UuChar(int(line.size()));
    // Three bytes become four characters of six bits each, with missing bytes taken as zero. "Cat"
    // is 67, 97, 116, which splits into 16, 54, 5, 52 and is written "0V%T", after the count "#".
    for (qsizetype i = 0; i < line.size(); i += 3) {
      const auto b0 = uchar(line[i]);
      const auto b1 = i + 1 < line.size() ? uchar(line[i + 1]) : uchar(0);
      const auto b2 = i + 2 < line.size() ? uchar(line[i + 2]) : uchar(0);
      out += UuChar(b0 >> 2);
      out += UuChar(((b0 << 4) | (b1 >> 4)) & 0x3f);
      out += UuChar(((b1 << 2) | (b2 >> 6)) & 0x3f);
      out += UuChar(b2 & 0x3f);
    }
    out += "\r\n";
  }
  // A line of length zero ends the data before "end"; an empty file consists of just the begin
  // line and these two.
  return out + "`\r\nend\r\n";
}

// Goes by the extension alone, in any letter case; the content is not looked at. An unlisted or
// missing extension gets the general binary type.
QByteArray ContentTypeOf(const QString& name) {
  const QString ext = QFileInfo(name).suffix().toLower();
  if (ext == QLatin1String("htm") || ext == QLatin1String("html") || ext == QLatin1String("shtml")) return "text/html";
  if (ext == QLatin1String("txt")) return "text/plain";
  if (ext == QLatin1String("css")) return "text/css";
  if (ext == QLatin1String("gif")) return "image/gif";
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
  if (ext == QLatin1String("png")) return "image/png";
  if (ext == QLatin1String("bmp")) return "image/bmp";
  if (ext == QLatin1String("pdf")) return "application/pdf";
  if (ext == QLatin1String("zip")) return "application/zip";
  return "application/octet-stream";
}

// The file-name parameter: quoted when plain, else RFC 2231 UTF-8.
QByteArray FileNameParameter(const QString& name) {
  const QString clean = CleanHeaderValue(name);
  // A quote or backslash would need escaping within the quotes, so such names take the
  // percent-encoded form too.
  if (IsPlainAscii(clean) && !clean.contains(QLatin1Char('"')) && !clean.contains(QLatin1Char('\\'))) {
    return "filename=\"" + clean.toLatin1() + "\"";
  }
  return "filename*=UTF-8''" + QUrl::toPercentEncoding(clean);
}

// Two 64-bit random numbers in hex without leading zeros, so at most 32 characters. Used for the
// Message-ID and for the part boundary.
QByteArray RandomToken() {
  return QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
         QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// An invalid date means now. The C locale keeps the day and month names English, as mail headers
// require, whatever the user's language.
QByteArray DateHeader(const QDateTime& when) {
  const QDateTime t = when.isValid() ? when : QDateTime::currentDateTime();
  // In minutes, with the sign split off so that the divisions below work on a positive number:
  // -12600 seconds gives -210, then 210, written as "-0330".
  const int offset = t.offsetFromUtc() / 60;
  const int a = offset < 0 ? -offset : offset;
  return QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() + (offset < 0 ? '-' : '+') +
         QByteArray::number(a / 60).rightJustified(2, '0') + QByteArray::number(a % 60).rightJustified(2, '0');
}

// Returns the part's headers and puts the matching body in *encoded; the two belong together and
// must be written together. Both forms of the body end with CR LF, so a boundary after it starts
// on a line of its own.
QByteArray TextPartHeaders(const QByteArray& body, QByteArray* encoded) {
  bool ascii = true;
  for (const char c : body) {
    // Bytes of a UTF-8 sequence are above 0x7e, so one accented letter is enough to send the whole
    // body as base64.
    if (uchar(c) > 0x7e || (uchar(c) < 0x20 && c != '\r' && c != '\n' && c != '\t')) ascii = false;
  }
  if (ascii) {
    for (const QByteArray& line : body.split('\n')) {
      // SMTP allows 1000 characters a line with its CR LF; longer lines could be cut or broken by
      // a server, and base64 wraps them at 76. The size counted here includes the CR.
      if (line.size() > 990) ascii = false;
    }
  }
  if (ascii) {
    *encoded = body;
    if (!encoded->endsWith("\r\n")) *encoded += "\r\n";
    return "Content-Type: text/plain; charset=us-ascii\r\nContent-Transfer-Encoding: 7bit\r\n";
  }
  *encoded = Base64Lines(body);
  return "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n";
}

}  // namespace

// The separator is refused because lists of addresses are split at it. Being plain ASCII, an
// accepted address holds no line end and survives toLatin1 unchanged, which the header and
// envelope code depends on.
bool IsPlainMailAddress(const QString& address, QChar separator) {
  return IsValidEmailAddress(address) && !address.contains(separator) && IsPlainAscii(address);
}

// The address may hold anything, as it failed the check, so control characters are taken out
// before it is shown.
QString LeftOutAddressText(const QString& address) {
  return QStringLiteral("Address left out (not a plain e-mail address): ") + CleanHeaderValue(address);
}

QByteArray EncodeHeaderText(const QString& text) {
  const QString clean = CleanHeaderValue(text);
  // ASCII text containing "=?" is encoded as well, because a reader could take it for an encoded
  // word and decode it.
  if (IsPlainAscii(clean) && !clean.contains(QLatin1String("=?"))) return FoldAscii(clean);
  return EncodedWords(clean);
}

// Gives the complete message, headers and body, with CR LF line ends. An attachment that cannot be
// opened fails the whole message: the result is empty and *error, when given, says why.
QByteArray BuildMailMessage(const MailMessage& m, QString* error) {
  struct Attachment {
    QString Name;
    QByteArray Bytes;
  };
  // All attachments are read into memory before any text is built; the base64 or uuencoded copy
  // then comes on top of these bytes.
  std::vector<Attachment> files;
  for (const QString& path : m.Attachments) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("The attachment \"%1\" could not be read: %2").arg(path, f.errorString());
      return {};
    }
    files.push_back({QFileInfo(path).fileName(), f.readAll()});
  }

  QByteArray out;
  out += "Date: " + DateHeader(m.Date) + "\r\n";
  const QByteArray name = DisplayName(m.FromName);
  out += "From: " + (name.isEmpty() ? m.From.toLatin1() : name + " <" + m.From.toLatin1() + ">") + "\r\n";
  if (!m.ReplyTo.isEmpty()) out += "Reply-To: " + m.ReplyTo.toLatin1() + "\r\n";
  // A To header is written even without To addresses, for instance for a mail with Bcc recipients
  // alone; the empty group is the standard's form for that.
  out += "To: " + (m.To.isEmpty() ? QByteArray("undisclosed-recipients:;") : AddressList(m.To)) + "\r\n";
  if (!m.Cc.isEmpty()) out += "Cc: " + AddressList(m.Cc) + "\r\n";
  out += "Subject: " + EncodeHeaderText(m.Subject) + "\r\n";
  // Everything after the first "@" of the sender.
  const QString domain = m.From.section(QLatin1Char('@'), 1);
  out += "Message-ID: <" + RandomToken() + "@" + (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) +
         ">\r\n";
  out += "MIME-Version: 1.0\r\n";

  QByteArray body = CrLfText(m.Body);
  if (m.UuEncode) {
    // The files follow the text as uuencoded blocks; the whole is plain text.
    for (const Attachment& a : files) {
      // Ends an unfinished last line, so that the CR LF put before each block makes an empty line
      // between text and file.
      if (!body.isEmpty() && !body.endsWith("\r\n")) body += "\r\n";
      body += "\r\n" + Uuencode(a.Name, a.Bytes);
    }
    QByteArray encoded;
    // Checked after the blocks are added: a file name outside ASCII in a begin line turns the
    // whole body to base64.
    out += TextPartHeaders(body, &encoded) + "\r\n" + encoded;
    return out;
  }
  QByteArray encoded;
  const QByteArray textHeaders = TextPartHeaders(body, &encoded);
  // Without attachments the text's headers become the message's own and no multipart wrapper is
  // needed.
  if (files.empty()) return out + textHeaders + "\r\n" + encoded;

  // The "=_" cannot occur in base64 data, as "_" is not in its alphabet; in a plain text part it
  // is the random token that keeps the boundary apart.
  const QByteArray boundary = "=_Part_" + RandomToken();
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  // The first CR LF pair ends the last header line of the multipart header block's part; the text
  // headers end in CR LF themselves, so the one added here makes the empty line before the body.
  out += "--" + boundary + "\r\n" + textHeaders + "\r\n" + encoded;
  for (const Attachment& a : files) {
    const QByteArray parameter = FileNameParameter(a.Name);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + ContentTypeOf(a.Name) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + parameter + "\r\n\r\n";
    out += Base64Lines(a.Bytes);
  }
  // The two dashes after the boundary mark the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

// With validation of zero or less every name passes, even an empty one; Impl::Prepare therefore
// keeps checks of its own.
bool IsValidMailHost(const QString& host, int validation) {
  if (validation <= 0) return true;
  QString name = host.trimmed();
  if (name.isEmpty()) return false;
  // The bracketed IPv6 form, with an optional port: "[::1]:25" has its close at 4, leaving ":25"
  // as the port and "::1" as the address.
  if (name.startsWith(QLatin1Char('['))) {
    const qsizetype close = name.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    const QString rest = name.mid(close + 1);
    if (!rest.isEmpty()) {
      static const QRegularExpression port(QStringLiteral("^:[0-9]{1,5}$"));
      if (!port.match(rest).hasMatch()) return false;
    }
    static const QRegularExpression v6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    const QString inner = name.mid(1, close - 1);
    // Two colons are the fewest an IPv6 address can have, as in "::"; this is a check of the form,
    // not a full parse.
    return v6.match(inner).hasMatch() && inner.count(QLatin1Char(':')) >= 2;
  }
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  // Without brackets the first colon starts the port. A bare IPv6 address therefore fails, as what
  // follows its first colon is not just digits.
  if (colon >= 0) {
    static const QRegularExpression port(QStringLiteral("^[0-9]{1,5}$"));
    if (!port.match(name.mid(colon + 1)).hasMatch()) return false;
    name = name.left(colon);
  }
  if (name.size() > 253) return false;
  // A host name of letter-digit-hyphen labels; a dotted quad is such a name too, but is
  // then held to the address form.
  static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
  // Empty labels are kept by split and fail the pattern, so "a..b", a leading dot and a trailing
  // dot are all refused.
  const QStringList labels = name.split(QLatin1Char('.'));
  for (const QString& l : labels) {
    if (!label.match(l).hasMatch()) return false;
  }
  static const QRegularExpression digits(QStringLiteral("^[0-9.]+$"));
  // Digits and dots alone must make four numbers up to 255: "1.2.3" is refused for its three
  // labels. The length test comes first, so toInt sees three digits at most.
  if (digits.match(name).hasMatch()) {
    if (labels.size() != 4) return false;
    for (const QString& l : labels) {
      if (l.size() > 3 || l.toInt() > 255) return false;
    }
  }
  return true;
}

// The libcurl handle and the state of the current run. The handle keeps pointers to this object
// and its error buffer, so an Impl must stay where it is while the handle exists.
struct SmtpMail::Impl {
  SmtpMail* q = nullptr;
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool connected = false;  // Connect succeeded: sends go over its connection
  // With failedSinceConnect this decides in Disconnect whether the run counts as a success.
  int sentSinceConnect = 0;
  bool failedSinceConnect = false;
  // Set by Cancel and not cleared by Connect or Send, so later calls on the same object report a
  // cancelled send at once.
  bool cancelled = false;
  bool silent = false;  // the last exchange timed out after the server was reached
  // The percentage last reported; -1 makes even 0 count as a change.
  int lastPercent = -1;

  // The message being sent.
  QByteArray payload;
  // How much of payload OnRead has handed over.
  qsizetype offset = 0;

  // Runs before the members go, so the error buffer is still there while libcurl cleans up.
  ~Impl() { Close(); }

  // May be called repeatedly. Cleaning up the handle also closes the connection it holds, which is
  // why connected goes with it.
  void Close() {
    if (curl) curl_easy_cleanup(curl);
    curl = nullptr;
    connected = false;
  }

  void Status(const QString& text) const {
    if (q->Events.Status) q->Events.Status(text);
  }
  // Besides telling the listener, marks the run as failed: over an open connection Send then
  // refuses further mails.
  void Fail(const QString& why) {
    failedSinceConnect = true;
    if (q->Events.SendFailed) q->Events.SendFailed(why);
  }
  void Cancelled() {
    failedSinceConnect = true;
    if (q->Events.SendCancelled) q->Events.SendCancelled();
  }

  static size_t OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* d = static_cast<Impl*>(self);
    // The smaller of the room offered and the bytes left. At the end this is 0, which libcurl
    // takes as the end of the upload.
    const qsizetype n = qMin(qsizetype(size * count), d->payload.size() - d->offset);
    memcpy(buffer, d->payload.constData() + d->offset, size_t(n));
    d->offset += n;
    return size_t(n);
  }
  // Claims all the bytes, since a smaller count would make libcurl fail the transfer.
  static size_t OnDiscard(char*, size_t size, size_t count, void*) { return size * count; }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto* d = static_cast<Impl*>(self);
    // The total is 0 until an upload is under way, so this also guards the division. 500 of 2000
    // bytes give 25, and a percentage is reported just once while it stays the same.
    if (ultotal > 0) {
      const int percent = int(ulnow * 100 / ultotal);
      if (percent != d->lastPercent) {
        d->lastPercent = percent;
        if (d->q->Events.Progress) d->q->Events.Progress(percent);
      }
    }
    // Runs before the flag is read, so a Cancel made from within Idle stops this very call; a
    // non-zero result makes libcurl abort the exchange.
    if (d->q->Events.Idle) d->q->Events.Idle();
    return d->cancelled ? 1 : 0;
  }

  QString Host() const { return q->Server.trimmed(); }

  // The options every exchange on the handle shares.
  void CommonOptions(CURL* c, const QByteArray& url, const QString& user, const QString& password, bool login) {
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its time-outs, which would not suit a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // At least one second each, because libcurl reads 0 as its own default here and as no limit
    // for the time-out below. That second limit covers the whole exchange, the upload of a large
    // message included.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMax(1, q->ConnectTimeout)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, q->MessageTimeout)));
    // STARTTLS whenever the server offers it, its certificate verified.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks that the certificate be made out to the host that was called.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!q->CaFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, q->CaFile.toLocal8Bit().constData());
    if (login) {
      // libcurl copies string options, so these temporary byte arrays may go at the end of the
      // statement.
      curl_easy_setopt(c, CURLOPT_USERNAME, user.toUtf8().constData());
      curl_easy_setopt(c, CURLOPT_PASSWORD, password.toUtf8().constData());
    } else {
      // The handle is used again for later sends, so a login set earlier has to be taken off
      // explicitly.
      curl_easy_setopt(c, CURLOPT_USERNAME, nullptr);
      curl_easy_setopt(c, CURLOPT_PASSWORD, nullptr);
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Impl::OnDiscard);
    // libcurl calls the progress function only with this turned off; without it neither Idle nor
    // Cancel would work during an exchange.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
  }

  // Tells "never reached" from "reached but failed". A time-out alone does not say which, but the
  // connect time stays 0 until the connection stands.
  static bool ConnectFailure(CURL* c, CURLcode code) {
    if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST) return true;
    if (code != CURLE_OPERATION_TIMEDOUT) return false;
    double connectTime = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME, &connectTime);
    return connectTime <= 0;
  }

  // Runs the exchange, trying again while the server cannot be reached; a server that was
  // reached and then kept quiet is not tried again.
  CURLcode Perform(CURL* c, const QString& what) {
    // A setting of zero or less still makes one attempt, so the loop runs at least once.
    const int attempts = qMax(1, q->ConnectRetries);
    CURLcode code = CURLE_OK;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
      if (attempt > 1) Status(QStringLiteral("Trying to connect again (attempt %1 of %2)...").arg(attempt).arg(attempts));
      // Each attempt starts clean: no error text of the one before, the message from its first
      // byte and progress from the start.
      error[0] = 0;
      offset = 0;
      lastPercent = -1;
      code = curl_easy_perform(c);
      if (cancelled || !ConnectFailure(c, code)) break;
      Status(QStringLiteral("Could not connect to %1.").arg(what));
    }
    // Computed while the handle still holds the times of the last attempt, for ConnectFailure
    // reads them.
    silent = !cancelled && code == CURLE_OPERATION_TIMEDOUT && !ConnectFailure(c, code);
    return code;
  }

  // The time-out the silent server ran into: the connect time-out while the connection was
  // being set up (the greeting, the login), else the message time-out.
  int SilentSeconds(CURL* c) const {
    // Stays 0 until the connection is set up and the transfer is about to begin.
    double ready = 0;
    curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME, &ready);
    return qMax(1, ready > 0 ? q->MessageTimeout : q->ConnectTimeout);
  }

  // The code of the server's last reply (0 when none came).
  static long LastReply(CURL* c) {
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    return reply;
  }

  // Must be called before the handle is cleaned up, as it reads times and reply codes from it, and
  // before silent is reset. The switch sees a time-out of an exchange that was not cancelled only
  // when no connection was made.
  QString Explain(CURL* c, CURLcode code, const QString& server, int port) const {
    const QString detail = QString::fromUtf8(error).trimmed();
    if (silent) {
      // Reached, then nothing: the wait is the whole story, not a failed connect.
      return QStringLiteral("The server %1, port %2 did not answer within %3 seconds.")
          .arg(server)
          .arg(port)
          .arg(SilentSeconds(c));
    }
    QString text;
    switch (code) {
      case CURLE_COULDNT_RESOLVE_HOST: text = QStringLiteral("The server %1 could not be found.").arg(server); break;
      case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("Could not connect to the server %1 on port %2.").arg(server).arg(port);
        break;
      case CURLE_OPERATION_TIMEDOUT: text = QStringLiteral("The server %1 did not answer in time.").arg(server); break;
      case CURLE_LOGIN_DENIED: text = QStringLiteral("The server %1 refused the login.").arg(server); break;
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("A secure connection to the server %1 could not be made.").arg(server);
        break;
      case CURLE_SEND_ERROR:
      case CURLE_RECV_ERROR:
      case CURLE_WEIRD_SERVER_REPLY:
      case CURLE_GOT_NOTHING:
        // A refusal is the server's last reply; a connection that ends without one was lost.
        text = LastReply(c) >= 400 ? QStringLiteral("The server %1 refused the mail.").arg(server)
                                   : QStringLiteral("The connection to the server %1 was lost.").arg(server);
        break;
      default: text = QString::fromUtf8(curl_easy_strerror(code)) + QLatin1Char('.'); break;
    }
    // libcurl's own words, when it left any, follow in parentheses.
    if (!detail.isEmpty()) text += QStringLiteral(" (") + detail + QLatin1Char(')');
    return text;
  }

  // Uses a handle of its own, so the options and the connection of the mail handle are untouched.
  // Every false return has already been reported through Cancelled or Fail.
  bool PopLogin() {
    Status(QStringLiteral("Logging in to the POP server %1...").arg(q->PopServer.trimmed()));
    CURL* pop = curl_easy_init();
    if (!pop) {
      Fail(QStringLiteral("The POP login could not be started."));
      return false;
    }
    QString server = q->PopServer.trimmed();
    const bool secure = server.endsWith(QLatin1String(":995"));
    const QByteArray url = (secure ? "pop3s://" : "pop3://") + server.toUtf8() + "/";
    CommonOptions(pop, url, q->UserName, q->Password, true);
    // The login is all that is wanted: NOOP replaces libcurl's default of listing the mailbox, and
    // NOBODY says no further lines follow the reply.
    curl_easy_setopt(pop, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(pop, CURLOPT_NOBODY, 1L);
    const CURLcode code = Perform(pop, server);
    // Taken before the cleanup and before silent is cleared, since Explain needs both.
    const QString why = code == CURLE_OK ? QString() : Explain(pop, code, server, 110);
    curl_easy_cleanup(pop);
    // A silent POP server says nothing of the mail server.
    silent = false;
    if (cancelled) {
      Cancelled();
      return false;
    }
    if (code != CURLE_OK) {
      Fail(QStringLiteral("The POP login failed: ") + why);
      return false;
    }
    Status(QStringLiteral("Logged in to the POP server."));
    return true;
  }

  QByteArray SmtpUrl() const {
    // On the implicit TLS port the encryption starts with the connection; on others it can start
    // later through STARTTLS.
    const QByteArray scheme = q->Port == q->ImplicitTlsPort ? "smtps://" : "smtp://";
    return scheme + Host().toUtf8() + ":" + QByteArray::number(q->Port);
  }

  // Checks the server's name and logs in to POP first when asked; reports a failure.
  bool Prepare() {
    if (Host().isEmpty()) {
      Fail(QStringLiteral("No SMTP server is set."));
      return false;
    }
    // Tested even when validation is off, because in a URL a slash would start a path and an "@"
    // would turn what precedes it into a user name.
    if (!IsValidMailHost(Host(), q->HostValidation) || Host().contains(QLatin1Char('/')) ||
        Host().contains(QLatin1Char('@'))) {
      Fail(QStringLiteral("The SMTP server name \"%1\" is not valid.").arg(Host()));
      return false;
    }
    if (q->PopLogin && !PopLogin()) return false;
    // Close leaves the pointer null, so a new handle is made after each closed connection.
    if (!curl) curl = curl_easy_init();
    if (!curl) {
      Fail(QStringLiteral("The mail component could not be started."));
      return false;
    }
    return true;
  }
};

// Works out sender, recipients and text without touching the network. A filled Error means the
// mail must not be sent; LeftOut may be filled either way.
PreparedMail SmtpMail::Prepare() const {
  PreparedMail out;
  // Splits a list and keeps the plain addresses; the others go to LeftOut and blank entries vanish
  // without a trace.
  auto plain = [&](const QString& list) {
    QStringList addresses;
    for (const QString& part : list.split(Delimiter, Qt::SkipEmptyParts)) {
      const QString a = part.trimmed();
      if (a.isEmpty()) continue;
      if (IsPlainMailAddress(a, Delimiter)) {
        addresses << a;
      } else {
        out.LeftOut << a;
      }
    }
    return addresses;
  };
  const QString from = From.trimmed();
  if (!IsPlainMailAddress(from, Delimiter)) {
    out.Error = QStringLiteral("The sender's address \"%1\" is not a plain e-mail address.").arg(CleanHeaderValue(from));
    return out;
  }
  const QStringList to = plain(To);
  const QStringList cc = plain(Cc);
  const QStringList bcc = plain(Bcc);
  // With ValidateAddresses one bad address stops the mail; otherwise it goes to the remaining
  // recipients.
  if (!out.LeftOut.isEmpty() && ValidateAddresses) {
    out.Error = QStringLiteral("An address of the mail is not a valid e-mail address.");
    return out;
  }
  for (const QString& a : to + cc + bcc) {
    // An address in both To and Cc gets the mail once, whatever its letter case, but still appears
    // in both headers. Bcc addresses enter here and not the headers filled below.
    if (!out.Recipients.contains(a, Qt::CaseInsensitive)) out.Recipients << a;
  }
  if (out.Recipients.isEmpty()) {
    out.Error = QStringLiteral("The mail has no recipient with a valid e-mail address.");
    return out;
  }
  MailMessage m;
  m.From = from;
  m.FromName = FromName;
  const QString replyTo = ReplyTo.trimmed();
  // A reply address that is not plain is dropped, and the mail goes out without the header.
  m.ReplyTo = IsPlainMailAddress(replyTo, Delimiter) ? replyTo : QString();
  m.To = to;
  m.Cc = cc;
  m.Subject = Subject;
  m.Body = Message;
  for (const QString& path : Attachments.split(Delimiter, Qt::SkipEmptyParts)) {
    if (!path.trimmed().isEmpty()) m.Attachments << path.trimmed();
  }
  m.UuEncode = EncodeType == 1;
  out.Sender = from;
  // An unreadable attachment leaves its reason in out.Error, which the caller has to check before
  // using the text.
  out.Text = BuildMailMessage(m, &out.Error);
  return out;
}

SmtpMail::SmtpMail() : d_(std::make_unique<Impl>()) {
  MailGlobalInit();
  // The way back to the settings and Events, which Impl reads at each use, so changes between
  // calls take effect.
  d_->q = this;
}

// Defined here, where Impl is complete; unique_ptr cannot delete an incomplete type.
SmtpMail::~SmtpMail() = default;

// Only sets the flag. A running exchange ends at its next progress call, and a send or connect not
// yet begun ends before it starts.
void SmtpMail::Cancel() { d_->cancelled = true; }

bool SmtpMail::ServerFellSilent() const { return d_->silent; }

bool SmtpMail::Connect() {
  Impl& d = *d_;
  // Drops a connection still open from an earlier Connect without a success event; that event
  // comes from Disconnect.
  d.Close();
  d.sentSinceConnect = 0;
  d.failedSinceConnect = false;
  d.silent = false;
  if (d.cancelled) {
    d.Cancelled();
    return false;
  }
  if (!d.Prepare()) return false;
  d.Status(QStringLiteral("Connecting to %1...").arg(d.Host()));
  d.CommonOptions(d.curl, d.SmtpUrl(), UserName, Password, Login);
  // Only the greeting, STARTTLS and the login: the connection stays open for the sends.
  curl_easy_setopt(d.curl, CURLOPT_NOBODY, 1L);
  const CURLcode code = d.Perform(d.curl, d.Host());
  if (d.cancelled) {
    d.Close();
    d.Cancelled();
    return false;
  }
  if (code != CURLE_OK) {
    // Built before Close, which destroys the handle Explain reads from.
    const QString why = d.Explain(d.curl, code, d.Host(), Port);
    d.Close();
    d.Fail(why);
    return false;
  }
  d.connected = true;
  d.Status(QStringLiteral("Connected to %1.").arg(d.Host()));
  return true;
}

void SmtpMail::Disconnect() {
  Impl& d = *d_;
  // Worked out before Close clears connected. SendSuccesful thus comes once for the whole run, and
  // only if at least one mail went out and none failed.
  const bool succeeded = d.connected && d.sentSinceConnect > 0 && !d.failedSinceConnect;
  d.Close();
  if (succeeded && Events.SendSuccesful) Events.SendSuccesful();
}

// Sends the mail as the properties now describe it. Without an open connection it makes one and
// closes it again; with one it leaves it open, even after a failure, for Disconnect to close.
bool SmtpMail::Send() {
  Impl& d = *d_;
  const bool overConnection = d.connected;
  if (!overConnection) d.failedSinceConnect = false;
  // While a connection is open, the failure that ended it stays the last word.
  if (!overConnection || !d.failedSinceConnect) d.silent = false;
  // A Cancel asked for before the send began holds too.
  if (d.cancelled) {
    d.Cancelled();
    return false;
  }
  // While a connection is open, one failure ends the run: nothing more is sent on it.
  if (overConnection && d.failedSinceConnect) return false;

  d.Status(QStringLiteral("Building the message..."));
  const PreparedMail prepared = Prepare();
  // Reported before the error check, so the user learns which addresses were at fault even when
  // the mail is refused for them.
  for (const QString& a : prepared.LeftOut) {
    d.Status(LeftOutAddressText(a));
  }
  if (!prepared.Error.isEmpty()) {
    d.Fail(prepared.Error);
    return false;
  }
  // Kept in Impl for OnRead, and needed until Perform has returned, as a retry reads it again from
  // the start.
  d.payload = prepared.Text;
  const QString from = prepared.Sender;
  const QStringList& envelope = prepared.Recipients;
  if (!overConnection) {
    if (!d.Prepare()) return false;
    d.Status(QStringLiteral("Connecting to %1...").arg(d.Host()));
  }

  CURL* c = d.curl;
  // The same handle with the same URL and login lets libcurl go on over the connection that
  // Connect opened.
  d.CommonOptions(c, d.SmtpUrl(), UserName, Password, Login);
  const QByteArray fromArg = "<" + from.toLatin1() + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, fromArg.constData());
  curl_slist* rcpt = nullptr;
  // curl_slist_append copies the string, but libcurl does not copy the list, so it must live until
  // Perform is done.
  for (const QString& a : envelope) rcpt = curl_slist_append(rcpt, ("<" + a.toLatin1() + ">").constData());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
  // Undoes the setting Connect made on this handle; with it still on, no message would be sent.
  curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, &Impl::OnRead);
  curl_easy_setopt(c, CURLOPT_READDATA, &d);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(d.payload.size()));
  d.Status(QStringLiteral("Sending the message to %1 recipient(s)...").arg(envelope.size()));
  const CURLcode code = d.Perform(c, d.Host());
  // Takes the list off the handle before it is freed below, since an open connection's handle
  // lives on and would keep a dangling pointer.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
  curl_slist_free_all(rcpt);
  d.payload.clear();
  // Gives the memory back; with attachments the message can be large, and this object may live
  // long.
  d.payload.squeeze();
  if (d.cancelled) {
    if (!overConnection) d.Close();
    d.Cancelled();
    return false;
  }
  if (code != CURLE_OK) {
    const QString explanation = d.Explain(c, code, d.Host(), Port);
    // Close comes after Explain and before Fail, so the listener is told once the connection is
    // gone.
    if (!overConnection) d.Close();
    d.Fail(explanation);
    return false;
  }
  d.Status(QStringLiteral("Message sent."));
  if (overConnection) {
    // Just counted here; the success event waits for Disconnect, as a later mail of the run may
    // still fail.
    ++d.sentSinceConnect;
    return true;
  }
  d.Close();
  if (Events.SendSuccesful) Events.SendSuccesful();
  return true;
}

}  // namespace platform
