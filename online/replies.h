#pragma once
// The hosted service's replies: the return tag "<BKRC=code>", records ended by "^^^^"
// and fields by "^{^{"; the readers every request uses and the transport's error reports.
#include <QString>
#include <QStringList>

namespace online {

enum ReturnCode : int {
  RC_OK = 0,
  RC_EXCEPTION = 9996,
  RC_CANCELLED = 9997,
  RC_NO_CONNECTION = 9998,
  RC_NO_TAG = 9999,
};

// "<BKRC=" + code + ">".
QString Tag(int code);

// The code of the reply's first tag (any letter case); 9999 (0 when tolerant) for a reply
// of seven characters or fewer or one without a tag. A tag whose text is not a number
// gives ok false (the caller reports it as its own failure).
int ReadReturnCode(const QString& reply, bool tolerate, bool* ok = nullptr);
// Reads the code and reports a failure: nothing for 0, 9997, 9998 and the expected code;
// the saved error page for 9999; the service's text for any other. A tag that is not a
// number is not reported here (ok false, 9999): the caller fails with its own report.
int CheckReplyCode(const QString& reply, bool tolerate, int expected = 0, bool* ok = nullptr);
// The same for the reply's last tag (a download whose text may hold such a tag itself);
// a tag that is not a number gives 9999, unreported.
int CheckLastReplyCode(const QString& reply);
// The records of the reply in order (the text before the first "^^^^" is the first); the
// one record "EOF" when there is none.
QStringList SplitReplyRecords(const QString& reply);
// The data records: those after the record that holds the tag; none for "EOF".
QStringList ReplyDataRecords(const QString& reply);
// Field n (from 1) of a record; "" when the record is too short.
QString ReplyField(const QString& record, int n);
// The text without its trailing white space (blanks, tabs, line ends).
inline QString RightTrimmed(QString t) {
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  return t;
}
QString TextAfterTag(const QString& reply);
// What a reply whose records cannot be read is told as.
QString InvalidResponseText();

void ShowServerError(const QString& reply, int code);
void SaveServerErrorPage(const QString& reply);
// Reports a failed transport call (see the status window's error window for an FTP
// server's refusal) and closes every handle.
void LogInternetError(int number, const QString& text);

}  // namespace online
