/*
 * Carries out the account requests to the hosted site: checking an account, logging in before an
 * upload, logging off after it and sending a log message. A request builds a form body, sends it
 * through HostedSend, checks the reply code and copies fields of the data records into the shared
 * online state, the pool's setup or the caller's HostedUpload. HostLogin runs AddonLogin first,
 * because that reply supplies the customer number and queued-request code the login uses;
 * HostLogout sends back the zip name and resubmit flag the login left in the state. Unreadable
 * replies are thrown as BadReply inside and turned into a message and a false result by the public
 * functions.
 */
#include "online/account.h"

#include "core/account.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "online/formbody.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online {
namespace {

// Shared by the account check, the add-on login and the host login; logging off has its own
// sentence below.
const QString kVerifyFailed = QStringLiteral("An error has occurred trying to verify your ") + core::kHostedSiteName +
                              QStringLiteral(" account status.");
const QString kLogoffFailed =
    QStringLiteral("An error has occurred trying to logoff your ") + core::kHostedSiteName + QStringLiteral(" account.");

// A reply that cannot be read as the request's answer (a number field that is none):
// thrown from the readers, caught by the request, which makes its own report.
struct BadReply {
  // Passed to Failed, which adds it to the sentence of the request that caught the exception.
  core::Status Why;
};

// A number field: empty reads as 0; anything else that is not a number is a bad reply.
qint64 NumberField(const QString& record, int n) {
  // Trimming comes first, so a field of blanks counts as empty: " 42 " gives 42, blanks give 0 and
  // "4x" throws error 13. The value comes back as 64 bits and callers cast it to the width they
  // store.
  const QString text = ReplyField(record, n).trimmed();
  if (text.isEmpty()) return 0;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok) throw BadReply{core::Status::Error(13, QStringLiteral("Type mismatch"))};
  return value;
}

// Screens addresses sent by the service before they are opened or saved as the pool's address. It
// wants an http or https prefix in any letter case and the browser check as well. Empty text
// fails, so callers that accept an empty address test for that themselves.
bool IsWebAddress(const QString& text) {
  const QString t = text.trimmed();
  return (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
          t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) &&
         core::IsBrowserTarget(t);
}

// The fields every account request starts with.
QString AccountBody(const QString& action, const QString& email, const QString& password) {
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), action);
  // The email loses trailing blanks only, while the password is trimmed at both ends. The template
  // and pool numbers come from the pool now in memory, so the right pool must be loaded before a
  // request is built.
  AddFormField(body, QStringLiteral("Email"), RightTrimmed(email));
  AddFormField(body, QStringLiteral("TemplateID"), QString::number(pool::state().Setup.Int(u"TemplateType")));
  AddFormField(body, QStringLiteral("PoolID"), QString::number(pool::state().Setup.Int(u"WebPoolID")));
  AddFormField(body, QStringLiteral("Password"), password.trimmed());
  return body;
}

// The one way out for the requests in this file. Callers choose the window caption, the path and
// the body; the other arguments of InternetRequest are the same for each of them.
QString HostedSend(const QString& caption, const QString& path, const QString& body) {
  return InternetRequest(HostedRequestOp(), false, caption, path, body, QString(), QString(), QString(), 1, 1,
                         QString(), QString(), QString());
}

// The code of a reply, reported; a tag that is not a number is a bad reply.
int Checked(const QString& reply, int expected = 0) {
  // The flag tells a tag that is no number from a real code, which the returned int could not do.
  // The expected code is passed on so that HostLoginRequest can name the queued-request code it
  // deals with itself; other callers leave it at 0.
  bool ok = true;
  const int code = CheckReplyCode(reply, false, expected, &ok);
  if (!ok) throw BadReply{core::Status::Error(13, QStringLiteral("Type mismatch"))};
  return code;
}

// The exception has skipped the request's own clean-up, so the pointer is put back here before the
// message opens.
void Failed(const QString& sentence, const core::Status& why) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowError(FailureText(sentence, why));
}

// Asks for the add-on login and fills the state that later requests read. If the reply has several
// data records, the later ones overwrite the earlier; with none, the state keeps its old values
// and the result is still true.
bool AddonLoginRequest(const QString& email, const QString& password, int verifyType) {
  State& s = state();
  QString body = AccountBody(QStringLiteral("AddonLogin"), email, password);
  AddFormField(body, QStringLiteral("VerifyType"), QString::number(verifyType));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  const QString reply = HostedSend(QStringLiteral("Verifying ") + core::kHostedSiteName + QStringLiteral(" Status"), kServicePath, body);
  if (Checked(reply) != RC_OK) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  for (const QString& record : ReplyDataRecords(reply)) {
    const QString servlet = ReplyField(record, 3).trimmed();
    // Tested before anything from the record is stored, so a bad host leaves the customer number,
    // address and mail settings as they were.
    if (!IsHostAndPort(servlet)) {
      throw BadReply{core::Status::Error(5, QStringLiteral("The service named an invalid FTP servlet host."))};
    }
    s.HostedCustomerID = qint32(NumberField(record, 1));
    const QString related = ReplyField(record, 2);
    // An empty address clears the pool's, a web address replaces it, and any other text leaves the
    // pool's address alone.
    if (related.trimmed().isEmpty() || IsWebAddress(related)) pool::state().Setup.SetText(u"FTPRelatedURL", related);
    s.FtpServletHost = servlet;
    // The reply code that will mean "already in the queue" at the host login; 0 stands for none,
    // as the test there shows.
    s.QueuedRequestCode = qint16(NumberField(record, 4));
    s.HostedMail.User = ReplyField(record, 6);
    s.HostedMail.Password = ReplyField(record, 7);
    // Only an exact N forbids it; an empty field or any other text allows it.
    s.HostedMail.PerRecipientAllowed = ReplyField(record, 8) != QLatin1String("N");
    s.HostedMail.NotAllowedMessage = ReplyField(record, 9);
    s.HostedMail.Server = ReplyField(record, 10);
    s.HostedMail.Port = ReplyField(record, 11);
    s.HostedMail.Sender = ReplyField(record, 12);
  }
  return true;
}

// Builds the body for both HostLogout and ZipStatus, which differ in the action alone. The zip
// name, queue number, customer number and resubmit flag come from the state, so the login and the
// previous reply must have stored them before this is called.
QString ZipBody(const QString& action, const QString& email, const QString& password, const QString& folder) {
  const State& s = state();
  QString body = AccountBody(action, email, password);
  AddFormField(body, QStringLiteral("UseZip"), Setting("Zip Files"));
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  AddFormField(body, QStringLiteral("TempFTPZip"), s.HostedZipName.trimmed());
  AddFormField(body, QStringLiteral("WaitForZip"), Setting("Zip Wait"));
  AddFormField(body, QStringLiteral("TempFolderIn"), folder.trimmed());
  AddFormField(body, QStringLiteral("ZipID"), QString::number(s.ZipQueueId));
  AddFormField(body, QStringLiteral("CustomerID"), QString::number(s.HostedCustomerID));
  AddFormField(body, QStringLiteral("ZipResubmit"), s.ZipResubmitFlag);
  return body;
}

// Sends the host login, and sends it again when the user agrees to replace a request already in
// the queue. The upload target is filled only from a data record that does not redirect to a page.
// The pointer must not be null; HostLogin sees to that.
bool HostLoginRequest(const QString& email, const QString& password, int verifyType, HostedUpload* upload) {
  State& s = state();
  // Goes first because it stores the customer number and queued-request code used below. It
  // catches its own bad replies, so a false here has been dealt with already and needs no second
  // message.
  if (!AddonLogin(email.trimmed(), password.trimmed(), verifyType)) return false;
  // Starts at N for each login and becomes Y after the user's consent. It stays in the state, so
  // the requests after the upload send the same flag.
  s.ZipResubmitFlag = QStringLiteral("N");
  for (;;) {
    QString body = AccountBody(QStringLiteral("HostLogin"), email, password);
    AddFormField(body, QStringLiteral("VerifyType"), QString::number(verifyType));
    AddFormField(body, QStringLiteral("UseZip"), Setting("Zip Files"));
    AddFormField(body, QStringLiteral("VersionLetter"), QString());
    AddFormField(body, QStringLiteral("CustomerID"), QString::number(s.HostedCustomerID));
    AddFormField(body, QStringLiteral("ZipResubmit"), s.ZipResubmitFlag);
    const QString reply = HostedSend(QStringLiteral("Initializing ") + core::kHostedSiteName, kFtpServletPath, body);
    const int code = Checked(reply, s.QueuedRequestCode);
    // Without the test for more than 0, a code of 0 in the reply would match an unset
    // QueuedRequestCode and raise the question for nothing.
    if (s.QueuedRequestCode > 0 && code == s.QueuedRequestCode) {
      // No is the default button and anything but Yes ends the login, so resubmitting takes a
      // deliberate choice.
      const int answer = core::AskQuestion(TextAfterTag(reply),
                                           core::MB_YESNO + core::MB_ICONQUESTION + core::MB_DEFBUTTON2,
                                           QStringLiteral("Request Already In Queue"), core::IDNO);
      core::state().LastMessageAnswer = answer;
      if (answer != core::IDYES) return false;
      s.ZipResubmitFlag = QStringLiteral("Y");
      // The body is built again at the top of the loop, this time with the resubmit flag at Y.
      continue;
    }
    if (code != RC_OK) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return false;
    }
    for (const QString& record : ReplyDataRecords(reply)) {
      // A filled first field means a page instead of upload details. The result is false even when
      // the page was opened, because there is no host to upload to.
      const QString page = ReplyField(record, 1);
      if (!page.trimmed().isEmpty()) {
        // The service sends the manager to a page instead: only a web address is opened.
        if (IsWebAddress(page)) core::OpenInBrowser(page.trimmed());
        return false;
      }
      upload->Host = ReplyField(record, 2);
      upload->User = ReplyField(record, 3);
      upload->Password = ReplyField(record, 4);
      upload->Folder = ReplyField(record, 5);
      // The setup field holds a signed 16-bit number, so a port above 32767 is stored as a
      // negative one: 40000 becomes -25536, and casting that back to quint16 gives 40000 again.
      pool::state().Setup.SetInt(u"FTPPort", qint16(quint16(NumberField(record, 6))));
      const QString zip = ReplyField(record, 7);
      s.HostedZipName = zip.trimmed().isEmpty() ? QStringLiteral("myQuillmark.zip") : zip;
    }
    return true;
  }
}

// The first pass logs off with HostLogout; later passes ask for ZipStatus until the unzip is done,
// the user stops waiting or a reply fails. Without zipping, one good reply ends it. Leaving the
// wait early still returns true, since the request remains queued.
bool HostLogoutRequest(const QString& email, const QString& password, const QString& folder) {
  State& s = state();
  const bool zipping = Setting("Zip Files") == QLatin1String("Y");
  // Chooses the messages: 0 announces that the request must wait, 1 that there was no wait, and 2
  // does both. Text that is not a number reads as 0.
  const int notify = Setting("Zip Notify").toInt();
  s.ZipPreviousPosition = 0;
  bool firstPass = true;
  for (;;) {
    const QString body =
        ZipBody(firstPass ? QStringLiteral("HostLogout") : QStringLiteral("ZipStatus"), email, password, folder);
    const QString reply = HostedSend(zipping ? QStringLiteral("Submitting UnZip To Queue")
                                       : QStringLiteral("Finalizing and Logging Off"),
                               kFtpServletPath, body);
    if (Checked(reply) != RC_OK) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return false;
    }
    const QStringList records = ReplyDataRecords(reply);
    // A reply without records means nothing is queued. Clearing the number keeps one from an
    // earlier reply from being taken for a waiting request.
    if (records.isEmpty()) s.ZipQueueId = 0;
    for (const QString& record : records) {
      s.ZipQueueId = qint32(NumberField(record, 1));
      s.ZipQueuePosition = qint32(NumberField(record, 2));
      s.ZipPollSeconds = qint32(NumberField(record, 3));
      // An empty field also reads as 0, so the wait falls back to 15 seconds instead of polling
      // without a pause.
      if (s.ZipPollSeconds == 0) s.ZipPollSeconds = 15;
    }
    if (!zipping) return true;
    // A run that is not interactive, or a user who chose not to wait, gets the message and leaves
    // before any polling starts.
    if (core::state().RunMode != core::RUN_NORMAL || Setting("Zip Wait") == QLatin1String("N")) {
      core::ShowMessage(QStringLiteral("Your web site upload has been submitted and your UnZip request has been queued "
                                       "for completion.\n\nYour web site will be automatically updated when the UnZip "
                                       "is finished.  Please do not try updating your site again until then."),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
      return true;
    }
    // Queue number 0 leaves the loop for the "no wait" message below. A real number with a
    // position of 0 or less means the request has had its turn, and that ends without a message.
    if (s.ZipQueueId == 0) break;
    if (s.ZipQueuePosition <= 0) return true;
    if (firstPass && (notify == 0 || notify == 2)) {
      core::ShowMessage(
          QStringLiteral("Your request has submitted to our UnZip queue to be processed in the order it was received."),
          core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    // Remembered so that the pointer the caller had set returns once the wait window closes.
    const int pointer = core::state().MousePointer;
    core::SetMousePointer(core::POINTER_ARROW_HOURGLASS);
    if (windows().ShowWaitForZip) windows().ShowWaitForZip();
    core::SetMousePointer(pointer);
    // Kept before the next reply overwrites the position, so the two can be compared to see how
    // the queue moved.
    s.ZipPreviousPosition = s.ZipQueuePosition;
    firstPass = false;
    if (s.ZipWaitStopped) {
      core::ShowMessage(QStringLiteral("Your UnZip request will remain in the queue and your web site will be updated "
                                       "when it has completed."),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
      return true;
    }
  }
  // Reached only through the break above. If firstPass is still true, the request did not have to
  // wait; after a wait this message would be wrong.
  if (firstPass && (notify == 1 || notify == 2)) {
    core::ShowMessage(QStringLiteral("There is currently no wait in the UnZip queue so your web site was UnZipped "
                                     "immediately and your updated web site is ready for viewing."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  return true;
}

}  // namespace

// Checks the account and stores its customer number, which RequireAccount later takes as proof
// that the account was verified. An ordinary refusal returns false without the failure sentence,
// which is kept for replies that cannot be read.
bool VerifyAccount(const QString& email, const QString& password) {
  State& s = state();
  try {
    QString body = AccountBody(QStringLiteral("VerifyAccount"), email, password);
    AddFormField(body, QStringLiteral("VersionLetter"), QString());
    const QString reply = HostedSend(QStringLiteral("Verifying Account Information"), kServicePath, body);
    if (Checked(reply) != RC_OK) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return false;
    }
    // The pool's own address is replaced only when the pool is marked as hosted, and then only by
    // an empty or a web address. The state's copy is stored in either case.
    const bool hosted = pool::state().Setup.Text(u"FTPBKHoster").trimmed() == QLatin1String("Y");
    for (const QString& record : ReplyDataRecords(reply)) {
      s.HostedCustomerID = qint32(NumberField(record, 1));
      s.PoolWebAddress = ReplyField(record, 3);
      if (hosted && (s.PoolWebAddress.trimmed().isEmpty() || IsWebAddress(s.PoolWebAddress))) {
        pool::state().Setup.SetText(u"FTPRelatedURL", s.PoolWebAddress);
      }
    }
    return true;
  } catch (const BadReply& bad) {
    Failed(kVerifyFailed, bad.Why);
    return false;
  }
}

bool VerifyStoredAccount() { return VerifyAccount(core::GetAccountUserName(), core::GetAccountPassword()); }

// Gives the user one chance to correct the account. A customer number other than 0 passes at once
// without a request; otherwise the stored account is checked, the settings window is shown and the
// check is made again before the final message.
bool RequireAccount() {
  if (state().HostedCustomerID != 0 || VerifyStoredAccount()) return true;
  if (windows().ShowAccountSettings) windows().ShowAccountSettings();
  // The number is looked at again first, because the settings window may have verified the account
  // already, which saves a second request.
  if (state().HostedCustomerID != 0 || VerifyStoredAccount()) return true;
  core::ShowMessage(QStringLiteral("The program cannot continue with this action until your account information is correct."),
                    core::MB_ICONINFORMATION, core::kMessageTitle);
  return false;
}

bool AddonLogin(const QString& email, const QString& password, int verifyType) {
  try {
    return AddonLoginRequest(email, password, verifyType);
  } catch (const BadReply& bad) {
    Failed(kVerifyFailed, bad.Why);
    return false;
  }
}

bool HostLogin(const QString& email, const QString& password, int verifyType, HostedUpload* upload) {
  // Lets a caller that wants only the login pass nullptr, since the request writes to the target
  // without testing it.
  HostedUpload ignored;
  try {
    return HostLoginRequest(email, password, verifyType, upload ? upload : &ignored);
  } catch (const BadReply& bad) {
    Failed(kVerifyFailed, bad.Why);
    return false;
  }
}

// A bad reply can come from any pass of the polling loop, so false does not prove that the first
// log-off request was refused.
bool HostLogout(const QString& email, const QString& password, const QString& uploadFolder) {
  try {
    return HostLogoutRequest(email, password, uploadFolder);
  } catch (const BadReply& bad) {
    Failed(kLogoffFailed, bad.Why);
    return false;
  }
}

// Builds its own body instead of using AccountBody, so no email, password or pool number goes
// along and no login is needed first. An unreadable reply and a refused one end in different
// messages, and both return false.
bool SendServerLog(const QString& logType, const QString& logText, const QString& caption) {
  QString body;
  ResetFormBody(body);
  AddFormField(body, QStringLiteral("Action"), QStringLiteral("ServerLog"));
  AddFormField(body, QStringLiteral("LogType"), logType);
  AddFormField(body, QStringLiteral("Log"), logText);
  AddFormField(body, QStringLiteral("VersionLetter"), QString());
  try {
    if (Checked(HostedSend(caption, kServicePath, body)) == RC_OK) return true;
  } catch (const BadReply& bad) {
    Failed(QStringLiteral("An error has occurred trying to log a message to the server."), bad.Why);
    return false;
  }
  core::ShowMessage(QStringLiteral("Unable to log the message to the server."), core::MB_ICONINFORMATION,
                    core::kMessageTitle);
  return false;
}

}  // namespace online
