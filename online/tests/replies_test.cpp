// Form bodies and the reply readers: the encoder's kept characters, the tag, records and
// fields, and the two reports of a failed reply.
#include <gtest/gtest.h>

#include "core/paths.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace online_test {
namespace {

using testsupport::answerer;

// Compares the functions that build request bodies and take replies apart with literal strings,
// without a server. UrlEncode works on single values and AddFormField joins them into a body. On
// the way back ReadReturnCode, SplitReplyRecords, ReplyField and TextAfterTag each read one part
// of the reply text, while CheckReplyCode also decides whether the user is told. The tests that
// expect message boxes run on the OnlineTest fixture and clear the answerer between cases.
TEST(UrlEncode, KeepsItsCharactersAndWritesTheRestAsUpperCaseHex) {
  struct Case {
    const char* name;
    QString value;
    QString encoded;
  } const kCases[] = {
      {"kept", QStringLiteral("Az09.$-_@!*(),"), QStringLiteral("Az09.$-_@!*(),")},
      {"blank ampersand equals plus", QStringLiteral("a b&c=d+e"), QStringLiteral("a%20b%26c%3Dd%2Be")},
      {"control below 16", QStringLiteral("x\ny\tz"), QStringLiteral("x%0Ay%09z")},
      {"slash colon percent", QStringLiteral("/:%"), QStringLiteral("%2F%3A%25")},
      {"Windows-1252 byte", QStringLiteral("caf\u00e9 \u20ac"), QStringLiteral("caf%E9%20%80")},
      {"empty", QString(), QString()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(online::UrlEncode(c.value), c.encoded);
  }
}

// A value holding "&Password=" must not become a second field. The '&' and '=' inside it go out as
// %26 and %3D, so the body still has two fields and BodyHasPassword finds none. Each field starts
// with '&', the first one included, and a null value still leaves its name and the '='.
TEST(FormBody, EveryValueIsEncodedWhatever_PostOrGet_Says) {
  for (const char* postOrGet : {"1", "3"}) {
    SCOPED_TRACE(postOrGet);
    // "1" and "3" are the settings for POST and GET; the expected body is the same under both.
    core::AppSettings().SetValue(QStringLiteral("Post or Get"), QString::fromLatin1(postOrGet));
    QString body;
    online::ResetFormBody(body);
    online::AddFormField(body, QStringLiteral("Log"), QStringLiteral("a&Password=x"));
    online::AddFormField(body, QStringLiteral("Empty"), QString());
    EXPECT_EQ(body, QStringLiteral("&Log=a%26Password%3Dx&Empty="));
    EXPECT_FALSE(online::BodyHasPassword(body));
  }
}

// The name has to match from the '&' on, so ProxyPassword does not count, and "Password=" followed
// directly by the next '&' counts as no password.
TEST(FormBody, APasswordFieldIsFoundOnlyWithAValue) {
  EXPECT_TRUE(online::BodyHasPassword(QStringLiteral("&Email=a&Password=s3&VersionLetter=")));
  EXPECT_FALSE(online::BodyHasPassword(QStringLiteral("&Email=a&Password=&VersionLetter=")));
  EXPECT_FALSE(online::BodyHasPassword(QStringLiteral("&ProxyPassword=x")));
}

TEST(Replies, TagsRecordsAndFields) {
  // Records end with "^^^^" and fields with "^{^{". The closing "^^^^" adds no empty third record,
  // and the tag counts as the first record.
  const QString two = QStringLiteral("<BKRC=0>^^^^12^{^{abc^{^{^^^^");
  struct Case {
    const char* name;
    QString reply;
    // Turns a reply without a usable tag from 9999 into 0, for requests whose answer may be plain
    // text.
    bool tolerate;
    int code;
    QStringList records;
  } const kCases[] = {
      {"tag alone", QStringLiteral("<BKRC=0>"), false, 0, {QStringLiteral("EOF")}},
      {"lower-case tag", QStringLiteral("<bkrc=17>Wrong password"), false, 17, {QStringLiteral("EOF")}},
      {"two records", two, false, 0, {QStringLiteral("<BKRC=0>"), QStringLiteral("12^{^{abc^{^{")}},
      {"seven characters", QStringLiteral("<BKRC=5"), false, 9999, {QStringLiteral("EOF")}},
      {"seven characters, tolerant", QStringLiteral("<BKRC=5"), true, 0, {QStringLiteral("EOF")}},
      {"no tag", QStringLiteral("<html>oops</html>"), false, 9999, {QStringLiteral("EOF")}},
      {"no tag, tolerant", QStringLiteral("plain download text"), true, 0, {QStringLiteral("EOF")}},
      {"32-bit code", QStringLiteral("<BKRC=70000>x"), false, 70000, {QStringLiteral("EOF")}},
      {"tag without end", QStringLiteral("xx<BKRC=12"), false, 12, {QStringLiteral("EOF")}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(online::ReadReturnCode(c.reply, c.tolerate), c.code);
    EXPECT_EQ(online::SplitReplyRecords(c.reply), c.records);
  }
  const QStringList records = online::SplitReplyRecords(two);
  // Fields count from 1. This record has no field separator, so even its first field is empty.
  EXPECT_EQ(online::ReplyField(records[0], 1), QString());
  EXPECT_EQ(online::ReplyField(records[1], 1), QStringLiteral("12"));
  EXPECT_EQ(online::ReplyField(records[1], 2), QStringLiteral("abc"));
  // A field past the last one gives an empty string, not an error.
  EXPECT_EQ(online::ReplyField(records[1], 3), QString());
  EXPECT_EQ(online::TextAfterTag(QStringLiteral("<BKRC=17>Wrong password")), QStringLiteral("Wrong password"));
  EXPECT_EQ(online::TextAfterTag(QStringLiteral("no tag")), QStringLiteral("no tag"));
}

// "x1" is no number, so the code is 9999 and ok turns false. No box appears, unlike for a page
// without a tag, so the caller has to look at ok and report the problem itself.
TEST(Replies, ATagThatIsNoNumberIsLeftToTheCaller) {
  bool ok = true;
  EXPECT_EQ(online::CheckReplyCode(QStringLiteral("<BKRC=x1>text"), false, 0, &ok), 9999);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Adds nothing to OnlineTest; it gives these tests a suite name of their own.
class ReplyReports : public OnlineTest {};

TEST_F(ReplyReports, ServiceErrorsPagesAndCodesThatReportNothing) {
  struct Case {
    const char* name;
    QString reply;
    // A code the caller is prepared for. 1234 is returned without a box because it is expected
    // here, while 17 is not and is reported.
    int expected;
    int code;
    QString shown;  // "" = no box
  } const kCases[] = {
      {"ok", QStringLiteral("<BKRC=0>"), 0, 0, QString()},
      {"cancelled", QStringLiteral("<BKRC=9997>"), 0, 9997, QString()},
      {"no connection", QStringLiteral("<BKRC=9998>"), 0, 9998, QString()},
      {"expected", QStringLiteral("<BKRC=1234>queued"), 1234, 1234, QString()},
      {"service error", QStringLiteral("<BKRC=17>Wrong password"), 0, 17,
       QStringLiteral("Error Code:  17\n\nWrong password")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The code comes back unchanged whether or not a box was shown, so the caller can still act on
    // it.
    EXPECT_EQ(online::CheckReplyCode(c.reply, false, c.expected), c.code);
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.shown);
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Error"));
    }
  }
}

TEST_F(ReplyReports, APageWithoutTagIsSavedByteForByteAndItsProblemReported) {
  // The reported problem is the text between the marker comment and the <br>, here "Database
  // offline"; the rest goes to the file alone.
  const QString page = QStringLiteral("<html><!--Problem-->Database offline<br>Trace \u00e9</html>");
  const QString path = core::AppFilePath(core::FILE_ERROR_PAGE);
  // Longer than the new page, so if the file were overwritten without being cut, the old ending
  // would remain and the comparison would fail.
  testsupport::WriteBytes(path, "an older, longer error page than this one ......................................");
  EXPECT_EQ(online::CheckReplyCode(page, false), 9999);
  // The accented letter is one byte, \xe9, in the file; saved as UTF-8 it would take two.
  EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("<html><!--Problem-->Database offline<br>Trace \xe9</html>"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("A serious error has occured.\n\nDatabase offline\n\nA detailed error message has been "
                           "written to:\n\n") +
                path + QStringLiteral("\n\nPlease send this file to technical support for assistance."));
  answerer().Clear();
  // Without the marker there is no problem text to quote, and the message says "Unknown Error" in
  // its place.
  online::SaveServerErrorPage(QStringLiteral("<html>nothing said</html>"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("occured.\n\nUnknown Error\n\n")));
}

}  // namespace
}  // namespace online_test
