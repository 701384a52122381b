// The SMTP component: the message it builds and what reaches a real SMTP server on loopback.
#include "platform/mail.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::SmtpPeer;

// The header block of a message, continuation lines joined.
QStringList MailHeaderLines(const QString& data) {
  // Everything before the first blank line is the header block. If there is no blank line, indexOf
  // gives -1 and left returns the whole text, so the body would be searched as headers too.
  QString head = data.left(data.indexOf(QStringLiteral("\r\n\r\n")));
  // A folded header goes on after a line break and a space. Replacing both with one space restores
  // the value as it was before folding, so tests can compare it with the original text.
  head.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
  return head.split(QStringLiteral("\r\n"));
}

// Gives one entry for each header line of that name, in message order, and an empty list when
// there is none. Callers check the size as well as the value, so a doubled header shows up as a
// failure.
QStringList MailHeaderValues(const QString& data, const QString& name) {
  QStringList values;
  for (const QString& line : MailHeaderLines(data)) {
    // The name is matched without regard to case and must be followed by a colon and a space. For
    // "Subject", 7 + 2 = 9 characters are skipped to reach the value.
    if (line.startsWith(name + QStringLiteral(": "), Qt::CaseInsensitive)) values << line.mid(name.size() + 2);
  }
  return values;
}

// The bytes of the base64 part carrying the file name.
QByteArray MimeAttachment(const QString& data, const QString& name) {
  // The marker includes the blank line after the part's headers, so the file name must be the last
  // thing in them for the part to be found.
  const QString marker = QStringLiteral("filename=\"") + name + QStringLiteral("\"\r\n\r\n");
  const qsizetype at = data.indexOf(marker);
  // A readable text instead of an empty array makes the failed comparison in the test say which
  // part was not found.
  if (at < 0) return "(no part named " + name.toLatin1() + ")";
  const qsizetype start = at + marker.size();
  // The content runs up to the line break before the next boundary, which starts with two dashes.
  // Line breaks inside the base64 need no removal, as fromBase64 skips characters outside its
  // alphabet.
  const QString b64 = data.mid(start, data.indexOf(QStringLiteral("\r\n--"), start) - start);
  return QByteArray::fromBase64(b64.toLatin1());
}

// The bytes of the uuencoded block named name, in the text as sent or in its base64 form.
QByteArray UuAttachment(const QString& sent, const QString& name) {
  QString data = sent;
  // Uuencoded blocks stand inside the message text, so when that text is sent as base64, all that
  // follows the header block is decoded before the search. The 4 steps over the two line breaks
  // that end the headers.
  if (sent.contains(QStringLiteral("Content-Transfer-Encoding: base64"))) {
    data = QString::fromUtf8(QByteArray::fromBase64(sent.mid(sent.indexOf(QStringLiteral("\r\n\r\n")) + 4).toLatin1()));
  }
  const QString begin = QStringLiteral("begin 644 ") + name + QStringLiteral("\r\n");
  qsizetype at = data.indexOf(begin);
  if (at < 0) return "(no block named " + name.toLatin1() + ")";
  at += begin.size();
  QByteArray out;
  for (const QString& line : data.mid(at).split(QStringLiteral("\r\n"))) {
    // A lone backquote is the line of length zero that closes the data, and "end" follows it.
    // Neither carries bytes.
    if (line == QLatin1String("`") || line == QLatin1String("end")) break;
    const QByteArray l = line.toLatin1();
    // The first character holds the count of real bytes in the line: 'M' is 77, and 77 - 32 = 45.
    // The mask turns the backquote, 96 - 32 = 64, into 0, so it means the same as a space.
    const int n = (l[0] - 32) & 0x3f;
    QByteArray bytes;
    // Four characters of six bits each make three bytes. An incomplete group at the end of a line
    // is ignored.
    for (qsizetype i = 1; i + 3 < l.size(); i += 4) {
      const int c0 = (l[i] - 32) & 0x3f, c1 = (l[i + 1] - 32) & 0x3f, c2 = (l[i + 2] - 32) & 0x3f,
                c3 = (l[i + 3] - 32) & 0x3f;
      // For the line of the single byte "x", the count is '!' (33 - 32 = 1) and the first
      // character is '>' (62 - 32 = 30). With a second value of 0, 30 << 2 gives 120, which is
      // 'x'.
      bytes += char((c0 << 2) | (c1 >> 4));
      bytes += char(((c1 << 4) | (c2 >> 2)) & 0xff);
      bytes += char(((c2 << 6) | c3) & 0xff);
    }
    // The last group is padded to three bytes, so the count cuts off what was not in the file.
    out += bytes.left(n);
  }
  return out;
}

// Joins the bytes of the base64 encoded words and decodes them as UTF-8 once at the end, so a
// character split between two words still comes out whole. Text outside the words is dropped,
// including the space between them; callers put back what they need.
QString DecodedWords(const QString& encodedWords) {
  static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
  QByteArray bytes;
  auto it = word.globalMatch(encodedWords);
  while (it.hasNext()) bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
  return QString::fromUtf8(bytes);
}

// A component pointed at the peer, recording its events.
struct SmtpRecorder {
  platform::SmtpMail mail;
  QStringList status;
  QStringList failures;
  int successes = 0;
  int cancels = 0;
  std::vector<int> progress;
  // Sets up a sender that can reach the peer, which each test then changes for its case. The event
  // handlers capture this, so the recorder must stay where it was built: a copy would still report
  // into the first object.
  explicit SmtpRecorder(const SmtpPeer& peer) {
    mail.Server = QStringLiteral("127.0.0.1");
    mail.Port = peer.Port();
    // Zero cannot be the peer's port, so the connection does not begin with TLS unless a test sets
    // this to the port the peer listens on.
    mail.ImplicitTlsPort = 0;
    mail.ConnectRetries = 1;
    mail.CaFile = peer.Ca().CaFile;
    mail.From = QStringLiteral("boss@pool.example");
    mail.FromName = QStringLiteral("Pool Boss");
    mail.Subject = QStringLiteral("Spring Pool");
    mail.Message = QStringLiteral("Enter your message here.\r\n\r\nGood luck.");
    mail.Events.Status = [this](const QString& t) { status << t; };
    mail.Events.SendFailed = [this](const QString& t) { failures << t; };
    mail.Events.SendSuccesful = [this] { ++successes; };
    mail.Events.SendCancelled = [this] { ++cancels; };
    mail.Events.Progress = [this](int p) { progress.push_back(p); };
  }
};

TEST(MailMessageTest, HeadersComeFromCheckedValuesOnly) {
  struct Case {
    const char* name;
    QString subject;
    QString fromName;
    QString expectSubject;   // after decoding
    QString expectFrom;      // the From header's value, decoded
  } const kCases[] = {
      {"plain", "Spring Pool", "Pool Boss", "Spring Pool", "Pool Boss <boss@pool.example>"},
      {"a header smuggled in", "Spring\r\nBcc: x@y.z", "Boss\r\nBcc: x@y.z", "Spring Bcc: x@y.z",
       "\"Boss Bcc: x@y.z\" <boss@pool.example>"},
      {"other characters", QStringLiteral(u"Pokal für Jürgen"), QStringLiteral(u"Jürgen"),
       QStringLiteral(u"Pokal für Jürgen"), QStringLiteral(u"Jürgen <boss@pool.example>")},
      {"specials in the name", "A, B", "Smith, \"Al\"", "A, B", "\"Smith, \\\"Al\\\"\" <boss@pool.example>"},
      {"no name", "x", "", "x", "boss@pool.example"},
      {"a long subject folds", QString(40, QLatin1Char('w')) + " " + QString(50, QLatin1Char('v')), "",
       QString(40, QLatin1Char('w')) + " " + QString(50, QLatin1Char('v')), "boss@pool.example"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::MailMessage m;
    m.From = QStringLiteral("boss@pool.example");
    m.FromName = c.fromName;
    m.To = QStringList{QStringLiteral("al@example.com"), QStringLiteral("bo@example.com")};
    m.Subject = c.subject;
    m.Body = QStringLiteral("Hello");
    QString error;
    // Latin-1 turns each byte into exactly one character, so the length and 7-bit checks below
    // count the bytes that go on the wire.
    const QString data = QString::fromLatin1(platform::BuildMailMessage(m, &error));
    ASSERT_TRUE(error.isEmpty());
    const QStringList subject = MailHeaderValues(data, QStringLiteral("Subject"));
    ASSERT_EQ(subject.size(), 1);
    // Plain subjects are compared as they stand. Decoding those would give an empty string, as
    // they hold no encoded words.
    EXPECT_EQ(subject[0].contains(QStringLiteral("=?")) ? DecodedWords(subject[0]) : subject[0], c.expectSubject);
    const QStringList from = MailHeaderValues(data, QStringLiteral("From"));
    ASSERT_EQ(from.size(), 1);
    // Only the display name is encoded, and DecodedWords drops the rest, so the address from the
    // last " <" on is appended again.
    const QString fromValue = from[0].startsWith(QStringLiteral("=?"))
                                  ? DecodedWords(from[0]) + from[0].mid(from[0].lastIndexOf(QStringLiteral(" <")))
                                  : from[0];
    EXPECT_EQ(fromValue, c.expectFrom);
    EXPECT_EQ(MailHeaderValues(data, QStringLiteral("To")), QStringList{QStringLiteral("al@example.com, bo@example.com")});
    EXPECT_TRUE(MailHeaderValues(data, QStringLiteral("Bcc")).isEmpty());
    for (const QString& line : data.split(QStringLiteral("\r\n"))) {
      // The split has taken out the proper line ends, so a CR or LF still found here would be a
      // stray one.
      EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
      if (line.startsWith(QStringLiteral("Subject")) || line.startsWith(QLatin1Char(' '))) {
        // The long subject has 40 + 1 + 50 = 91 characters, 100 with "Subject: " before it, so it
        // passes only when folded. Continuation lines begin with a space and are measured too.
        EXPECT_LE(line.size(), 80) << qPrintable(line);
      }
    }
    for (const QChar ch : data) EXPECT_LT(ch.unicode(), 0x80) << "headers and body are 7-bit on the wire";
  }
}

// Writes real files, attaches them by path, and decodes them again with the helpers above, so that
// both encodings are held to the same bytes and bare file names.
TEST(MailMessageTest, AttachmentsKeepTheirNamesAndBytesInEitherEncoding) {
  testsupport::TempDir dir;
  QByteArray binary;
  // Since 7 and 256 share no factor, the first 256 steps reach every byte value once. The 700
  // bytes also need several encoded lines and end in an incomplete group of three (700 = 3 * 233 +
  // 1).
  for (int i = 0; i < 700; ++i) binary += char(i * 7 % 256);
  testsupport::WriteBytes(dir.file(QStringLiteral("logo.gif")), binary);
  testsupport::WriteBytes(dir.file(QStringLiteral("picks.htm")), "<html>picks</html>\r\n");
  testsupport::WriteBytes(dir.file(QStringLiteral("one.txt")), "x");
  struct Case {
    const char* name;
    bool uu;
  } const kCases[] = {{"MIME", false}, {"uuencode", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::MailMessage m;
    m.From = QStringLiteral("boss@pool.example");
    m.To = QStringList{QStringLiteral("al@example.com")};
    m.Subject = QStringLiteral("Reports");
    // The letters outside ASCII cannot go as they are in a 7-bit message, which is why
    // UuAttachment has to cope with a base64 text.
    m.Body = QStringLiteral(u"Enter your message here.\n\nGrüße");
    m.UuEncode = c.uu;
    for (const char* name : {"logo.gif", "picks.htm", "one.txt"}) m.Attachments << dir.file(QString::fromLatin1(name));
    QString error;
    const QString data = QString::fromLatin1(platform::BuildMailMessage(m, &error));
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    const auto attachment = c.uu ? &UuAttachment : &MimeAttachment;
    EXPECT_EQ(attachment(data, QStringLiteral("logo.gif")), binary);
    EXPECT_EQ(attachment(data, QStringLiteral("picks.htm")), QByteArray("<html>picks</html>\r\n"));
    EXPECT_EQ(attachment(data, QStringLiteral("one.txt")), QByteArray("x"));
    // With uuencode the files are part of the text itself, so the message must not be split into
    // MIME parts.
    EXPECT_EQ(data.contains(QStringLiteral("multipart/mixed")), !c.uu);
  }
  // An attachment that cannot be read stops the message with the reason.
  platform::MailMessage m;
  m.From = QStringLiteral("boss@pool.example");
  m.Attachments << dir.file(QStringLiteral("gone.pdf"));
  QString error;
  EXPECT_TRUE(platform::BuildMailMessage(m, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("gone.pdf"))) << qPrintable(error);
}

TEST(MailMessageTest, HostValidationChecksTheNamesForm) {
  struct Case {
    const char* host;
    int validation;
    bool valid;
  } const kCases[] = {
      {"smtp.example.com", 1, true}, {"mail", 3, true},          {"127.0.0.1", 2, true},
      {"127.0.0.1:2525", 1, true},   {"[::1]", 1, true},         {"bad name", 1, false},
      {"-smtp.example", 1, false},   {"300.1.1.1", 1, false},    {"smtp..example", 1, false},
      {"smtp.example:x", 1, false},  {"bad name", 0, true},      {"", 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(platform::IsValidMailHost(QString::fromLatin1(c.host), c.validation), c.valid);
  }
}

TEST(SmtpMailTest, OneMessageReachesToCcAndBccWithBccInTheEnvelopeOnly) {
  SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  SmtpRecorder r(peer);
  // The empty entry between the two semicolons must be skipped, not taken as a bad address.
  r.mail.To = QStringLiteral("al@example.com;;bo@example.com");
  // The second address repeats one from To in capitals. It is delivered once, yet the Cc header
  // still shows it as written.
  r.mail.Cc = QStringLiteral("cy@example.com;AL@example.com");
  // The last two entries are not plain addresses. Without address validation they are left out
  // with a status line, and the message still goes to the others.
  r.mail.Bcc = QStringLiteral("di@example.com;Eve <eve@example.com>;-x@y.z");
  // A line of a lone dot would end the message early unless it is escaped on the wire.
  r.mail.Message = QStringLiteral("Enter your message here.\r\n\r\nGood luck.\n.\n..two dots\r\nQUIT");
  // There is no Connect before this, so Send makes its own connection and reports success by
  // itself, unlike the split sending below.
  EXPECT_TRUE(r.mail.Send());
  EXPECT_EQ(r.successes, 1);
  EXPECT_TRUE(r.failures.isEmpty()) << qPrintable(r.failures.join('\n'));
  const auto mails = peer.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].From, QStringLiteral("boss@pool.example"));
  // The envelope lists To, Cc and Bcc in that order, with the repeated address dropped.
  EXPECT_EQ(mails[0].To, QStringList({"al@example.com", "bo@example.com", "cy@example.com", "di@example.com"}));
  EXPECT_EQ(MailHeaderValues(mails[0].Data, QStringLiteral("Cc")), QStringList{QStringLiteral("cy@example.com, AL@example.com")});
  EXPECT_FALSE(mails[0].Data.contains(QStringLiteral("di@example.com")));
  // No Bcc header (a bare "bcc" may stand in the random hex of the message's ID).
  EXPECT_TRUE(MailHeaderLines(mails[0].Data).filter(QRegularExpression(QStringLiteral("^bcc:"),
                                                                        QRegularExpression::CaseInsensitiveOption))
                  .isEmpty());
  // Lone LF line ends arrive as CRLF, the dot lines arrive with as many dots as were written, and
  // QUIT is still text and not a command.
  EXPECT_TRUE(mails[0].Data.contains(QStringLiteral("Enter your message here.\r\n\r\nGood luck.\r\n.\r\n..two dots\r\nQUIT")))
      << qPrintable(mails[0].Data);
  // The addresses that are not plain are named once each and go nowhere.
  EXPECT_EQ(r.status.filter(QStringLiteral("Address left out")).size(), 2) << qPrintable(r.status.join('\n'));
  EXPECT_FALSE(mails[0].Data.contains(QStringLiteral("eve@")));
  ASSERT_FALSE(r.progress.empty());
  EXPECT_EQ(r.progress.back(), 100);
}

// Connect opens a session that several Send calls share. Its success event waits for Disconnect,
// so a caller sending one message per recipient hears of the outcome once.
TEST(SmtpMailTest, SplitSendingUsesOneConnectionAndReportsSuccessOnce) {
  SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  SmtpRecorder r(peer);
  r.mail.Cc = QStringLiteral("cc@example.com");
  r.mail.Bcc = QStringLiteral("bcc@example.com");
  ASSERT_TRUE(r.mail.Connect());
  for (const char* to : {"a@example.com", "b@example.com", "c@example.com"}) {
    r.mail.To = QString::fromLatin1(to);
    EXPECT_TRUE(r.mail.Send());
    EXPECT_EQ(r.successes, 0) << "success comes once, at the end";
  }
  r.mail.Disconnect();
  EXPECT_EQ(r.successes, 1);
  const auto mails = peer.Mails();
  ASSERT_EQ(mails.size(), 3u);
  for (size_t i = 0; i < mails.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mails[i].Connection, 1);
    EXPECT_EQ(mails[i].To, QStringList({QString(QChar('a' + int(i))) + "@example.com", "cc@example.com", "bcc@example.com"}));
  }
  EXPECT_EQ(peer.Connections().size(), 1u);
}

// Runs the login against servers with TLS after a plain start, TLS from the first byte, and none.
// A certificate from another authority must end the attempt before the login.
TEST(SmtpMailTest, TheLoginGoesOnlyOverTlsWhenTheServerOffersIt) {
  testsupport::TempDir caDir, otherDir;
  const testsupport::TestCa ca = testsupport::MakeTestCa(caDir.path());
  const testsupport::TestCa other = testsupport::MakeTestCa(otherDir.path());
  struct Case {
    const char* name;
    SmtpPeer::Options::Kind tls;
    bool otherCa;
    const char* password;
    bool sent;
    const char* failure;
  } const kCases[] = {
      {"STARTTLS", SmtpPeer::Options::StartTls, false, "s3cret", true, ""},
      {"TLS at once", SmtpPeer::Options::ImplicitTls, false, "s3cret", true, ""},
      {"another CA's certificate", SmtpPeer::Options::StartTls, true, "s3cret", false, "secure connection"},
      {"another CA, TLS at once", SmtpPeer::Options::ImplicitTls, true, "s3cret", false, "secure connection"},
      {"a wrong password", SmtpPeer::Options::StartTls, false, "wrong", false, "refused the login"},
      {"no TLS on offer", SmtpPeer::Options::NoTls, false, "s3cret", true, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SmtpPeer::Options o;
    o.User = QStringLiteral("pooluser");
    o.Password = QStringLiteral("s3cret");
    o.Tls = c.tls;
    o.Ca = &ca;
    SmtpPeer peer(o);
    ASSERT_TRUE(peer.Started());
    SmtpRecorder r(peer);
    // The peer's certificate is still signed by the first authority, so checking it against this
    // file must fail.
    if (c.otherCa) r.mail.CaFile = other.CaFile;
    // The peer listens on one SMTP port; naming it here as well makes the sender begin with TLS
    // there.
    if (c.tls == SmtpPeer::Options::ImplicitTls) r.mail.ImplicitTlsPort = peer.Port();
    r.mail.Login = true;
    r.mail.UserName = QStringLiteral("pooluser");
    r.mail.Password = QString::fromLatin1(c.password);
    r.mail.To = QStringLiteral("al@example.com");
    EXPECT_EQ(r.mail.Send(), c.sent);
    EXPECT_EQ(peer.Mails().size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(peer.Mails()[0].Tls, c.tls != SmtpPeer::Options::NoTls);
    } else {
      ASSERT_EQ(r.failures.size(), 1);
      EXPECT_TRUE(r.failures[0].contains(QString::fromLatin1(c.failure))) << qPrintable(r.failures[0]);
    }
    // Looks at what the peer recorded, not at the sender's own account, so a login sent in clear
    // text before TLS began would be seen.
    for (const auto& connection : peer.Connections()) {
      for (const auto& login : connection.Logins) {
        EXPECT_EQ(login.Tls, c.tls != SmtpPeer::Options::NoTls) << "the password went in the clear";
      }
    }
    // The peer may have recorded no connection at all when the handshake fails, so that is tested
    // before the first one is read.
    if (c.otherCa) {
      EXPECT_TRUE(peer.Connections().empty() || peer.Connections()[0].Logins.empty());
    }
    // Status and failure texts may be shown or logged, so they must contain neither the account
    // nor the commands of the login.
    const QString all = r.status.join('\n') + r.failures.join('\n');
    EXPECT_FALSE(all.contains(QStringLiteral("pooluser")) || all.contains(QStringLiteral("s3cret")) ||
                 all.contains(QStringLiteral("AUTH")))
        << qPrintable(all);
  }
}

// The rows share one peer, and Stop is not undone, so the row that stops it has to remain last.
// One refused recipient fails the whole message, even though the other address is accepted.
TEST(SmtpMailTest, FailuresAreReportedOnceAndSendNothing) {
  SmtpPeer::Options refusing;
  refusing.Refuse = QStringLiteral("no@example.com");
  SmtpPeer peer(refusing);
  ASSERT_TRUE(peer.Started());
  struct Case {
    const char* name;
    const char* server;
    const char* to;
    int hostValidation;  // -1: none, but addresses validated
    bool stopFirst;
    const char* failure;
  } const kCases[] = {
      {"a refused recipient", "127.0.0.1", "al@example.com;no@example.com", 0, false, "refused the mail"},
      {"a malformed server name", "smtp example", "al@example.com", 1, false, "is not valid"},
      {"no usable recipient", "127.0.0.1", "Al <al@example.com>", 0, false, "no recipient"},
      {"an address that is not plain, validated", "127.0.0.1", "al@example.com;Al <al@example.com>", -1, false,
       "not a valid e-mail address"},
      {"a stopped server", "127.0.0.1", "al@example.com", 0, true, "Could not connect"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.stopFirst) peer.Stop();
    SmtpRecorder r(peer);
    r.mail.ConnectRetries = 3;
    r.mail.Server = QString::fromLatin1(c.server);
    // A row with -1 turns host checking off and address checking on. The address form left out
    // with a status line elsewhere then becomes a failure.
    r.mail.HostValidation = qMax(0, c.hostValidation);
    r.mail.ValidateAddresses = c.hostValidation < 0;
    r.mail.To = QString::fromLatin1(c.to);
    EXPECT_FALSE(r.mail.Send());
    // Several attempts must still end in a single failure event.
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains(QString::fromLatin1(c.failure), Qt::CaseInsensitive)) << qPrintable(r.failures[0]);
    EXPECT_EQ(r.successes, 0);
    if (c.stopFirst) {
      // With ConnectRetries at 3, two status lines mention an attempt, so the count of lines is
      // one less than the number of tries.
      EXPECT_EQ(r.status.filter(QStringLiteral("attempt")).size(), 2) << qPrintable(r.status.join('\n'));
    }
  }
  EXPECT_TRUE(peer.Mails().empty());
}

TEST(SmtpMailTest, SplitSendingStopsAtTheFirstFailureAndKeepsWhatWasSent) {
  SmtpPeer::Options refusing;
  refusing.Refuse = QStringLiteral("b@example.com");
  SmtpPeer peer(refusing);
  ASSERT_TRUE(peer.Started());
  SmtpRecorder r(peer);
  ASSERT_TRUE(r.mail.Connect());
  QList<bool> sent;
  for (const char* to : {"a@example.com", "b@example.com", "c@example.com"}) {
    r.mail.To = QString::fromLatin1(to);
    sent << r.mail.Send();
  }
  r.mail.Disconnect();
  // The third address is acceptable to the peer, but the session has already failed, so its Send
  // returns false without a second failure event. Disconnect then reports no success either.
  EXPECT_EQ(sent, QList<bool>({true, false, false}));
  EXPECT_EQ(r.failures.size(), 1);
  EXPECT_EQ(r.successes, 0);
  ASSERT_EQ(peer.Mails().size(), 1u);
  EXPECT_EQ(peer.Mails()[0].To, QStringList{QStringLiteral("a@example.com")});
}

TEST(SmtpMailTest, CancelEndsTheSendWithTheCancelledEvent) {
  SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  SmtpRecorder r(peer);
  r.mail.To = QStringLiteral("al@example.com");
  // Idle is raised while Send waits, so the cancel arrives in the middle of the exchange. It may
  // be raised again, but the cancelled event must come once and must not count as a failure.
  r.mail.Events.Idle = [&r] { r.mail.Cancel(); };
  EXPECT_FALSE(r.mail.Send());
  EXPECT_EQ(r.cancels, 1);
  EXPECT_EQ(r.successes, 0);
  EXPECT_TRUE(r.failures.isEmpty());
  EXPECT_TRUE(peer.Mails().empty());
}

TEST(SmtpMailTest, PopBeforeSmtpLogsInFirst) {
  SmtpPeer::Options o;
  o.PopAccount = QStringLiteral("popper:pw");
  SmtpPeer peer(o);
  ASSERT_TRUE(peer.Started());
  // Both passes use the same peer, so the one without the POP login goes first, before a login has
  // been made. It must fail, which shows that the second pass succeeds because of the login.
  for (const bool pop : {false, true}) {
    SCOPED_TRACE(pop);
    SmtpRecorder r(peer);
    r.mail.PopLogin = pop;
    r.mail.PopServer = QStringLiteral("127.0.0.1:%1").arg(peer.PopPort());
    r.mail.UserName = QStringLiteral("popper");
    r.mail.Password = QStringLiteral("pw");
    r.mail.To = QStringLiteral("al@example.com");
    EXPECT_EQ(r.mail.Send(), pop) << qPrintable(r.failures.join('\n'));
    const QString all = r.status.join('\n') + r.failures.join('\n');
    EXPECT_FALSE(all.contains(QStringLiteral("popper")) || all.contains(QStringLiteral("pw\n")));
  }
  // One login and one mail in total, both from the second pass.
  EXPECT_EQ(peer.PopLogins(), QStringList{QStringLiteral("popper ok")});
  EXPECT_EQ(peer.Mails().size(), 1u);
}

}  // namespace
