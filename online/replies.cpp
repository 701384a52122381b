/*
 * Turns the text the hosted service sends back into a return code, records and fields, and turns
 * failures into messages, a saved page or log entries. The code is checked first, from the first
 * tag or the last one; the same text is then split into records, and fields are picked out of a
 * record by number. The parsing works only on the text it is given. The transport report at the
 * end reads the shared online state instead, so the last error must be filled in before it is
 * called.
 */
#include "online/replies.h"

#include <QFile>

#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/linefile.h"
#include "core/codec.h"
#include "core/state.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"

namespace online {
namespace {

const QString kTagStart = QStringLiteral("<BKRC=");
const QString kRecordEnd = QStringLiteral("^^^^");
const QString kFieldEnd = QStringLiteral("^{^{");

}  // namespace

QString Tag(int code) { return kTagStart + QString::number(code) + QLatin1Char('>'); }

namespace {

// The code of the tag at `at` (the index of "<BKRC="; -1: none).
int CodeOfTag(const QString& reply, qsizetype at, bool tolerate, bool* ok) {
  // A missing tag leaves ok true; only a tag whose text is not a number clears it. Callers need ok
  // to tell the two apart, since both can return 9999.
  if (ok) *ok = true;
  int result = tolerate ? RC_OK : RC_NO_TAG;
  if (reply.size() <= 7 || at < 0) return result;
  // For a reply starting with "<BKRC=9996>", from is 6 and end is 10, so the four characters
  // between them give 9996. A tag without ">" is read to the end of the reply.
  const qsizetype from = at + kTagStart.size();
  qsizetype end = reply.indexOf(QLatin1Char('>'), from);
  if (end < 0) end = reply.size();
  bool number = false;
  const int code = reply.mid(from, end - from).trimmed().toInt(&number);
  if (!number) {
    if (ok) *ok = false;
    return RC_NO_TAG;
  }
  return code;
}

// Reports a code that is not a success: the saved error page for 9999, the service's text
// (after the first ">" of `shown`) for any other.
int Reported(const QString& reply, int code, bool number, int expected, const QString& shown) {
  // An unreadable number arrives as 9999 too, so it has to leave here, before the branch below
  // would save an error page for it.
  if (!number) return code;
  // An expected code counts only above 0, so the default 0 means that no failure code is expected.
  if (expected > 0 && code == expected) return code;
  if (code == RC_OK || code == RC_CANCELLED || code == RC_NO_CONNECTION) return code;
  if (code == RC_NO_TAG) {
    SaveServerErrorPage(reply);
  } else {
    ShowServerError(shown, code);
  }
  return code;
}

}  // namespace

int ReadReturnCode(const QString& reply, bool tolerate, bool* ok) {
  return CodeOfTag(reply, reply.indexOf(kTagStart, 0, Qt::CaseInsensitive), tolerate, ok);
}

int CheckReplyCode(const QString& reply, bool tolerate, int expected, bool* ok) {
  bool number = true;
  const qsizetype at = reply.indexOf(kTagStart, 0, Qt::CaseInsensitive);
  const int code = CodeOfTag(reply, at, tolerate, &number);
  if (ok) *ok = number;
  return Reported(reply, code, number, expected, reply);
}

// The shown text is cut at the last tag because ShowServerError prints what follows the first ">"
// it meets; without the cut, downloaded text in front of the tag would land in the message. With
// no tag the whole reply goes to the error page.
int CheckLastReplyCode(const QString& reply) {
  bool number = true;
  const qsizetype at = reply.lastIndexOf(kTagStart, -1, Qt::CaseInsensitive);
  const int code = CodeOfTag(reply, at, false, &number);
  return Reported(reply, code, number, 0, at < 0 ? reply : reply.mid(at));
}

// Text after the last mark is dropped: "<BKRC=0>^^^^a^{^{b^{^{^^^^" gives two records, the tag and
// "a^{^{b^{^{". The list is never empty, which ReplyDataRecords relies on when it removes the
// first entry.
QStringList SplitReplyRecords(const QString& reply) {
  QStringList records;
  qsizetype from = 0;
  for (qsizetype at = reply.indexOf(kRecordEnd); at >= 0; at = reply.indexOf(kRecordEnd, from)) {
    records << reply.mid(from, at - from);
    from = at + kRecordEnd.size();
  }
  if (records.isEmpty()) records << QStringLiteral("EOF");
  return records;
}

QStringList ReplyDataRecords(const QString& reply) {
  QStringList records = SplitReplyRecords(reply);
  if (records.value(0) == QLatin1String("EOF")) return {};
  records.removeFirst();
  return records;
}

// A field counts only when a mark closes it: field 2 of "a^{^{b^{^{" is "b", but field 2 of
// "a^{^{b" is empty. The record mark is the fallback for text that still carries it. An n below 1
// matches no field and ends in an empty string once the marks run out.
QString ReplyField(const QString& record, int n) {
  qsizetype from = 0;
  for (int field = 1;; ++field) {
    qsizetype at = record.indexOf(kFieldEnd, from);
    if (at < 0) at = record.indexOf(kRecordEnd, from);
    if (at < 0) return QString();
    if (field == n) return record.mid(from, at - from);
    // Both marks are four characters long, so one step skips either of them.
    from = at + 4;
  }
}

QString TextAfterTag(const QString& reply) {
  const qsizetype at = reply.indexOf(QLatin1Char('>'));
  return at < 0 ? reply : reply.mid(at + 1);
}

void ShowServerError(const QString& reply, int code) {
  core::ShowError(QStringLiteral("Error Code: ") + QLatin1Char(' ') + QString::number(code) + QStringLiteral("\n\n") +
                  TextAfterTag(reply));
}

void SaveServerErrorPage(const QString& reply) {
  const QString marker = QStringLiteral("<!--Problem-->");
  QString problem = QStringLiteral("Unknown Error");
  // The problem text runs from the marker to the next "<", so a marker followed by "Login
  // failed</p>" gives "Login failed".
  if (const qsizetype at = reply.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0) {
    const qsizetype from = at + marker.size();
    qsizetype end = reply.indexOf(QLatin1Char('<'), from);
    if (end < 0) end = reply.size();
    problem = reply.mid(from, end - from);
  }
  const QString path = core::AppFilePath(core::FILE_ERROR_PAGE);
  QFile::remove(path);
  // Converted once up front, because the write is checked against the number of bytes, not the
  // number of characters in the reply.
  const QByteArray bytes = core::ToAnsi(reply);
  core::WriteFileSafely(path, [&](QIODevice& out) {
    return out.write(bytes) == bytes.size() ? core::Status::Ok()
                                            : core::Status::Error(57, QStringLiteral("Device I/O error"));
  });
  core::ShowError(QStringLiteral("A serious error has occured.\n\n") + problem +
                  QStringLiteral("\n\nA detailed error message has been written to:\n\n") + path +
                  QStringLiteral("\n\nPlease send this file to technical support for assistance."));
}

namespace {

// What the last failure names after its sentence: the file, the server and the system's text.
QStringList FailureParticulars() {
  const NetError& e = state().LastError;
  QStringList lines;
  if (!e.File.isEmpty()) lines << QStringLiteral("File: ") + e.File;
  if (!e.Server.isEmpty()) lines << QStringLiteral("Server: ") + e.Server;
  if (!e.SystemText.isEmpty()) lines << e.SystemText.left(256);
  return lines;
}

}  // namespace

// NoStatusWindow is decided first: when it is set no message appears, a scheduled run gets a log
// entry and a normal run gets neither. Otherwise number picks the sentence: 0 shows the text
// alone, kNoInternetError a fixed sentence in place of the text, and another value such as 5 shows
// "Error: 5" and then the text. The handles are closed in each case, so a caller must not go on
// using them.
void LogInternetError(int number, const QString& text) {
  State& s = state();
  const bool scheduled = core::state().RunMode != core::RUN_NORMAL;
  const QStringList particulars = FailureParticulars();
  const auto withParticulars = [&particulars](const QString& sentence, const QString& separator) {
    return particulars.isEmpty() ? sentence : sentence + separator + particulars.join(separator);
  };
  if (s.NoStatusWindow) {
    if (scheduled) {
      core::WriteLog(core::LOG_ERROR, QStringLiteral("The following iNet error was encountered during the schedule: ") +
                                          withParticulars(text, QStringLiteral("  ")));
      // The job goes on (the pool is still saved), but the run's exit status tells its caller.
      core::state().ScheduledRunFailed = true;
    }
  } else if (number == 0) {
    core::ShowError(withParticulars(QStringLiteral("Error: ") + text, QStringLiteral("\n\n")));
  } else if (number == kNoInternetError) {
    core::ShowError(withParticulars(QStringLiteral("Error: Unable to connect to the internet."), QStringLiteral("\n\n")));
  } else {
    core::ShowError(withParticulars(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral("\n\n") + text,
                                    QStringLiteral("\n\n")));
    if (number == kExtendedError) {
      const QString server = s.LastError.ServerReply.left(2048);
      if (core::state().RunMode == core::RUN_SCHEDULE_SILENT) {
        core::WriteLog(core::LOG_ERROR,
                       QStringLiteral("The following Extented iNet error was encountered during the schedule: ") + server);
      } else {
        ShowInetError(server);
      }
    }
  }
  CloseInternetHandles();
}

QString InvalidResponseText() {
  return QStringLiteral("An invalid response was returned from the server.  Please be sure you do not have a "
                        "cookie disabling program activated.");
}

}  // namespace online
