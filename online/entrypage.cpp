/*
 * Builds the address of a pool's hosted entry page, posts that page, and shows the service's time.
 * Both requests take the same path: InternetRequest gives the reply text, CheckReplyCode gets a
 * code from it and reports through a flag whether it could be read, and the pointer is reset
 * before a result is shown. The post and the address share HostedCustomerID: a successful post
 * stores the number that HostedEntryUrl puts in "c", so an address built earlier may carry an
 * older one.
 */
#include "online/entrypage.h"

#include <QUrl>

#include "core/account.h"
#include "core/feedback.h"
#include "core/text.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online {

QString HostedEntryUrl(const QString& poolId) {
  const QString id = poolId.trimmed();
  // Percent-encoding keeps a "&" in the id from ending the "p" field: "A&B" goes out as "p=A%26B".
  const QString escapedId = id.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(QUrl::toPercentEncoding(id));
  return core::ProductWebHost() + QStringLiteral("/2013.html?t=") + QString::number(pool::state().Setup.Int(u"TemplateType")) +
         QStringLiteral("&p=") + escapedId + QStringLiteral("&c=") + QString::number(state().HostedCustomerID);
}

namespace {

constexpr qint32 kPostSliceSize = 10000;
constexpr int kAccountRefused = 1003;

void TellInvalidResponse() { core::ShowMessage(InvalidResponseText(), core::kInfo); }

}  // namespace

bool PostEntryPage(const QString& pageFile, const QString& poolIdText) {
  const QString id = poolIdText.trimmed();
  const qint32 poolId = id.isEmpty() ? 0 : id.toInt();
  const QString reply =
      InternetRequest(OP_HTTP_UPLOAD_CHUNKS, false, QStringLiteral("Posting Entry Page"), QString(), QString(), QString(),
                      pageFile, QString(), kPostSliceSize, poolId, core::GetAccountUserName().trimmed(),
                      core::GetAccountPassword().trimmed(), QString());
  bool readable = true;
  const int code = CheckReplyCode(reply, false, 0, &readable);
  core::SetMousePointer(core::POINTER_DEFAULT);
  // Tested before the code, because a reply that could not be read has no code to go by.
  if (!readable) {
    core::ShowMessage(QStringLiteral("An error has occurred trying to post the entry page.") + core::kTwoBreaks +
                          core::ErrorTail(core::TypeMismatch()),
                      core::kInfo);
    return false;
  }
  if (code != RC_OK) {
    // The slot that opens the account dialog may be unset, so it is tested before the call.
    if (code == kAccountRefused && windows().ShowAccountSettings) windows().ShowAccountSettings();
    return false;
  }
  const QStringList records = ReplyDataRecords(reply);
  // A reply that names no customer number cannot give the page its address.
  if (records.isEmpty()) {
    TellInvalidResponse();
    return false;
  }
  // Collected in a local and stored only after the loop, so a bad second record leaves
  // HostedCustomerID untouched. With several records the last one counts: 12 then 15 stores 15.
  qint32 customer = state().HostedCustomerID;
  for (const QString& record : records) {
    bool numeric = false;
    const qint32 number = ReplyField(record, 1).trimmed().toInt(&numeric);
    if (!numeric) {
      TellInvalidResponse();
      return false;
    }
    customer = number;
  }
  state().HostedCustomerID = customer;
  return true;
}

void AskServerTime() {
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("ServerTime"));
  // The account fields go out blank and the pool as 0, so the request names neither.
  AddFormField(body, QStringLiteral("Email"), QString());
  AddFormField(body, QStringLiteral("TemplateID"), QStringLiteral("1"));
  AddFormField(body, QStringLiteral("PoolID"), QStringLiteral("0"));
  AddFormField(body, QStringLiteral("Password"), QString());
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  const QString reply = InternetRequest(HostedRequestOp(), false, QStringLiteral("Retrieving Server Time"), kServicePath, body,
                                        QString(), QString(), QString(), 1, 1, QString(), QString(), QString());
  bool readable = true;
  const int code = CheckReplyCode(reply, false, 0, &readable);
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!readable) {
    core::ShowMessage(QStringLiteral("An error has occurred trying to retrieve the server time.") + core::kTwoBreaks +
                          core::ErrorTail(core::TypeMismatch()),
                      core::kInfo);
  } else if (code != RC_OK) {
    core::ShowMessage(QStringLiteral("Unable to retrieve the server time."), core::kInfo);
  } else {
    // value(0) gives an empty string when the reply has no data record, where indexing would read
    // past the end of the list.
    core::ShowMessage(ReplyField(ReplyDataRecords(reply).value(0), 1), core::kInfo);
  }
}

}  // namespace online
