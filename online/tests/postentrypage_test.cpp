// The Simple method's entry page posted to the hosting service (the stand-in on loopback):
// the slices and form fields of every request, the page assembled byte for byte, and what
// each reply leaves: the customer number, the account dialog, or a message and the old
// number. Also the server-time request.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "core/codec.h"
#include "online/entrypage.h"
#include "online/replies.h"
#include "online/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace {

using testsupport::answerer;

// Posts pages with online::PostEntryPage and asks the time with online::AskServerTime, then judges
// both from outside: from the requests the peer logged, from online::state().HostedCustomerID and
// from the boxes the answerer recorded. The fixture supplies the account and pool settings,
// WritePage puts a page on disk and remembers its bytes, and ReplyToDone sets the answer before a
// post. FormFields turns a logged body back into names and values for the checks. The log, the
// customer number and the recorded boxes outlast a single table row, so the loops reset them or
// count from a remembered position.
const QString kInvalidResponse = QStringLiteral(
    "An invalid response was returned from the server.  Please be sure you do not have a cookie disabling program "
    "activated.");

// The fields of a logged form body in order, values decoded as the service reads them
// (bytes of the Windows-1252 text).
QList<QPair<QString, QString>> FormFields(const QString& body) {
  QList<QPair<QString, QString>> fields;
  // Skipping empty parts drops the piece in front of a leading '&', which would otherwise count as
  // a field without a name.
  for (const QString& part : body.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    // The '+' has to become a blank before percent decoding; afterwards a real plus sent as %2B
    // would turn into a blank too. "a%2Bb+c" gives "a+b c". Taking everything from section 1 on
    // keeps any further '=' in the value.
    const QByteArray value = part.section(QLatin1Char('='), 1).toLatin1().replace('+', ' ');
    fields.append({part.section(QLatin1Char('='), 0, 0), core::FromAnsi(QByteArray::fromPercentEncoding(value))});
  }
  return fields;
}

// Keeps order and duplicates, so comparing the list also catches a field that is sent twice or out
// of place.
QStringList FieldNames(const QString& body) {
  QStringList names;
  for (const auto& f : FormFields(body)) names << f.first;
  return names;
}

// Returns the first match. A missing field gives "(none)", which keeps it apart from a field sent
// empty, as VersionLetter is expected to be.
QString Field(const QString& body, const QString& name) {
  for (const auto& f : FormFields(body)) {
    if (f.first == name) return f.second;
  }
  return QStringLiteral("(none)");
}

class PostEntryPageTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // peer.
    ASSERT_TRUE(peer_.Started());
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("pw"));
    SetPool(u"TemplateType", QStringLiteral("3"));
    online::Windows w;
    // Counts calls instead of opening a dialog. The callback holds this fixture's address, so it
    // must not outlive the fixture.
    w.ShowAccountSettings = [this] { ++accountDialogs_; };
    online::SetWindows(w);
  }
  // Replaces the callback that captured this fixture before the fixture is destroyed; a later call
  // would otherwise reach a dead object.
  void TearDown() override { online::SetWindows({}); }

  // A page of the length whose every slice is told apart by its letter.
  QString WritePage(qsizetype length) {
    QByteArray bytes;
    // Bytes 0 to 9999 are 'a', 10000 to 19999 'b', and so on, so a lost or swapped slice shows in
    // the assembled page. The letters repeat after 26 slices.
    for (qsizetype k = 0; k < length; ++k) bytes += char('a' + (k / 10000) % 26);
    // Four bytes replace four, so the length stays as asked; it must be at least 4. The byte \xe9
    // is outside ASCII and would show a page sent in another encoding, such as UTF-8.
    bytes.replace(0, 4, "<p>\xe9");
    const QString path = File(QStringLiteral("tournamententry.htm"));
    testsupport::WriteBytes(path, bytes);
    page_ = bytes;
    return path;
  }
  // The reply is filed under the action name, which slices and Done share; UploadPhase is what
  // tells those requests apart. Must be called before the post it is meant for.
  void ReplyToDone(const QJsonObject& reply) {
    peer_.Configure(QJsonObject{{"replies", QJsonObject{{"httpUploadFileInChunks", reply}}}});
  }

  testsupport::HostedPeer peer_{false};
  // Bytes of the page written last; the next WritePage replaces them.
  QByteArray page_;
  int accountDialogs_ = 0;
};

TEST_F(PostEntryPageTest, SlicesOfTenThousandCharactersThenDoneEachWithTheFormFields) {
  struct Case {
    const char* name;
    qsizetype length;
    const char* poolId;
    QStringList phases;
    // What the service should receive for poolId: an empty number goes out as "0", and " 12 " goes
    // out without its blanks.
    const char* sentPoolId;
  };
  // The two lengths sit on either side of a slice boundary: 20000 must not add an empty third
  // slice, and 20001 needs a third slice holding one character.
  const Case kCases[] = {
      {"exactly two slices", 20000, "", {"Start", "In-progress", "Done"}, "0"},
      {"one character more", 20001, " 12 ", {"Start", "In-progress", "In-progress", "Done"}, "12"},
  };
  ReplyToDone(QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{555}}}});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The log still holds the first row's requests when the second row runs, so the checks start
    // from this count.
    const size_t before = peer_.Requests().size();
    // The 9 is what every request must carry as CustomerID. Without the reset the second row would
    // send the 555 that the first one received.
    online::state().HostedCustomerID = 9;
    ASSERT_TRUE(online::PostEntryPage(WritePage(c.length), QString::fromLatin1(c.poolId)));
    const std::vector<testsupport::LoggedRequest> all = peer_.Requests();
    const std::vector<testsupport::LoggedRequest> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(sent.size(), static_cast<size_t>(c.phases.size()));
    QByteArray assembled;
    for (size_t k = 0; k < sent.size(); ++k) {
      const QString& body = sent[k].Body;
      // The last request is Done, which closes the upload and carries no FileLine.
      const bool done = k + 1 == sent.size();
      EXPECT_EQ(sent[k].Verb, QStringLiteral("POST"));
      EXPECT_EQ(sent[k].Path, QStringLiteral("/v2013/servlet2013.asp"));
      QStringList names = {"Action", "Email", "TemplateID", "PoolID", "Password", "FileName", "UploadPhase"};
      if (!done) names << "FileLine";
      names << "VersionLetter" << "CustomerID";
      // Compares from Action on, so fields in front of it are left out of the check.
      EXPECT_EQ(FieldNames(body).mid(FieldNames(body).indexOf("Action")), names);
      EXPECT_EQ(Field(body, "Action"), "httpUploadFileInChunks");
      EXPECT_EQ(Field(body, "Email"), "pat@pool.example");
      EXPECT_EQ(Field(body, "TemplateID"), "3");
      EXPECT_EQ(Field(body, "PoolID"), QString::fromLatin1(c.sentPoolId));
      EXPECT_EQ(Field(body, "Password"), "pw");
      EXPECT_EQ(Field(body, "FileName"), "tournamententry.htm");
      EXPECT_EQ(Field(body, "UploadPhase"), c.phases[static_cast<qsizetype>(k)]);
      EXPECT_EQ(Field(body, "VersionLetter"), "");
      EXPECT_EQ(Field(body, "CustomerID"), "9");
      if (!done) {
        const QString slice = Field(body, "FileLine");
        // For 20001 characters the slices are 10000, 10000 and 20001 - 20000 = 1.
        EXPECT_EQ(slice.size(), std::min<qsizetype>(10000, c.length - static_cast<qsizetype>(k) * 10000));
        // Field decoded the slice to text; converting back to Windows-1252 allows a byte
        // comparison with the file.
        assembled += core::ToAnsi(slice);
      }
    }
    // Checks what was sent; the next check covers what the peer made of it, so a failure tells
    // which side differs.
    EXPECT_EQ(assembled, page_);
    EXPECT_EQ(peer_.Uploaded("tournamententry.htm"), page_) << "the service put the slices together";
    EXPECT_EQ(online::state().HostedCustomerID, 555);
  }
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_EQ(accountDialogs_, 0);
}

TEST_F(PostEntryPageTest, TheReplyGivesTheCustomerNumberOrKeepsTheOldOneAfterSayingWhy) {
  struct Case {
    const char* name;
    QJsonObject reply;
    // Expected return value. It is true in the rows where a new number is stored and false where
    // 41 stays.
    bool posted;
    qint32 customer;
    int accountDialogs;
    QString said;  // "" nothing, else contained in the one box shown
  };
  // A number may arrive as JSON text or as a JSON number. In the row with 8 and then "?", the
  // valid first record does not count: 41 stays and the invalid response is reported. Code 1003
  // both shows the service's text and opens the account dialog, while code 17 shows its text
  // alone.
  const Case kCases[] = {
      {"a number", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{"777", "x"}}}}, true, 777, 0, ""},
      {"several numbers: the last", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{5}, QJsonArray{6}}}}, true, 6, 0, ""},
      {"the account refused", QJsonObject{{"code", 1003}, {"text", "Your account could not be verified."}}, false, 41, 1,
       "Your account could not be verified."},
      {"a field that is no number", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{"abc"}}}}, false, 41, 0, kInvalidResponse},
      {"a number, then none", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{8}, QJsonArray{"?"}}}}, false, 41, 0,
       kInvalidResponse},
      {"no record at all", QJsonObject{{"code", 0}}, false, 41, 0, kInvalidResponse},
      {"a service error", QJsonObject{{"code", 17}, {"text", "The pool is closed."}}, false, 41, 0, "The pool is closed."},
  };
  // Thirty characters make one slice and Done, enough here because the rows differ in the reply
  // alone. The same file is posted in every row.
  const QString page = WritePage(30);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    accountDialogs_ = 0;
    // The old number, different from every number in the replies, so a kept value cannot be
    // mistaken for a received one.
    online::state().HostedCustomerID = 41;
    ReplyToDone(c.reply);
    EXPECT_EQ(online::PostEntryPage(page, "7"), c.posted);
    EXPECT_EQ(online::state().HostedCustomerID, c.customer);
    EXPECT_EQ(accountDialogs_, c.accountDialogs);
    if (c.said.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join(" | "));
    } else {
      // Exactly one box: a refused account must not bring the invalid response message as well.
      ASSERT_EQ(answerer().Boxes().size(), 1u) << qPrintable(answerer().Prompts().join(" | "));
      EXPECT_TRUE(answerer().Showed(c.said)) << qPrintable(answerer().Prompts().join(" | "));
    }
  }
  // The address of the page names the number the last post gave.
  ReplyToDone(QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{321}}}});
  ASSERT_TRUE(online::PostEntryPage(page, ""));
  // t=3 is the fixture's TemplateType, p=0 stands in for the empty pool number, and c=321 comes
  // from the reply just stored.
  EXPECT_TRUE(online::HostedEntryUrl("").endsWith("/2013.html?t=3&p=0&c=321"));
}

TEST_F(PostEntryPageTest, ARefusedSliceStopsThePostAndAMissingPageIsSaid) {
  // Makes the peer refuse the second slice. 25000 characters would take three slices and Done,
  // four requests in all, so a count of two proves the post stopped there.
  peer_.Configure(QJsonObject{{"fail_chunk", 2}});
  online::state().HostedCustomerID = 41;
  EXPECT_FALSE(online::PostEntryPage(WritePage(25000), ""));
  EXPECT_EQ(peer_.Requests().size(), 2u) << "no third slice and no Done after the refusal";
  EXPECT_TRUE(answerer().Showed("Chunk refused."));
  answerer().Clear();
  EXPECT_FALSE(online::PostEntryPage(File("nothere.htm"), ""));
  EXPECT_EQ(peer_.Requests().size(), 2u) << "nothing sent without the page";
  EXPECT_EQ(answerer().Boxes().size(), 1u);
  // Holds after both failures: neither the refused slice nor the missing page touches the stored
  // number.
  EXPECT_EQ(online::state().HostedCustomerID, 41);
}

TEST_F(PostEntryPageTest, TheServerTimeIsShownOrItsFailureSaid) {
  struct Case {
    const char* name;
    const char* postOrGet;
    QJsonObject reply;
    // All the prompts expected. A refusal gives two, the service's own text and the general
    // message.
    QStringList said;
  };
  const Case kCases[] = {
      {"posted", "1", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{"3/14/2013 9:15:00 PM"}}}},
       {"3/14/2013 9:15:00 PM"}},
      {"by address", "3", QJsonObject{{"code", 0}, {"records", QJsonArray{QJsonArray{"12:00:00 AM"}}}}, {"12:00:00 AM"}},
      {"refused", "1", QJsonObject{{"code", 17}, {"text", "Busy."}}, {"Busy.", "Unable to retrieve the server time."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // "1" sends the request as POST and "3" as GET; the same field list is expected either way.
    Set("Post or Get", QString::fromLatin1(c.postOrGet));
    peer_.Configure(QJsonObject{{"replies", QJsonObject{{"ServerTime", c.reply}}}});
    online::AskServerTime();
    EXPECT_EQ(answerer().Prompts().size(), c.said.size());
    for (const QString& text : c.said) EXPECT_TRUE(answerer().Showed(text)) << qPrintable(text);
    // Earlier rows are still in the log, so the newest entry is the one to check.
    const testsupport::LoggedRequest sent = peer_.Requests().back();
    EXPECT_EQ(sent.Verb, c.postOrGet == QLatin1String("1") ? "POST" : "GET");
    EXPECT_EQ(sent.Path, "/v2013/servlet2013.asp");
    const QStringList names = FieldNames(sent.Body);
    EXPECT_EQ(names.mid(names.indexOf("Action")),
              QStringList({"Action", "Email", "TemplateID", "PoolID", "Password", "VersionLetter"}));
    EXPECT_EQ(Field(sent.Body, "Action"), "ServerTime");
    // The fixture set template 3 and an e-mail address, yet this request carries 1, pool 0 and an
    // empty Email: it does not take them from the open pool or the account.
    EXPECT_EQ(Field(sent.Body, "TemplateID"), "1");
    EXPECT_EQ(Field(sent.Body, "PoolID"), "0");
    EXPECT_EQ(Field(sent.Body, "Email"), "");
  }
}

}  // namespace
}  // namespace online_test
