// A reply of the hosted service to the players' entries requests: the status (its counts),
// the download into the chosen entry file, the mail and delete requests of the control
// panel, and the Load Web/Text Picks hosted source (status, then download) reading it as if
// the service had sent it to each. Every question is answered Yes but the offer to visit
// the web site; no browser is ever started.
#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "online/entries.h"
#include "online/entrysources.h"
#include "online/replies.h"
#include "online/request.h"
#include "online/state.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace {

// It answers from the button set and the prompt's opening words alone, so no request waits for a
// user and one input takes the same path on each run.
class AnswersYes : public core::WindowlessFeedbackUi {
 public:
  int MessageBox(const QString& prompt, int buttons, const QString&) override {
    // The low three bits hold the button set; icon and default button flags lie above them. In the
    // Windows values a Yes/No question with a question icon is 4 + 32 = 36, and 36 & 7 gives 4
    // again.
    const int set = buttons & 7;
    if (set != core::MB_YESNO && set != core::MB_YESNOCANCEL) return core::IDOK;
    return prompt.startsWith(QLatin1String("Would you like to visit")) ? core::IDNO : core::IDYES;
  }
};

// The reply up to its last return tag, as a download keeps it.
QByteArray EntryText(const QString& reply, const QString& tag) {
  // The search runs backwards and ignores case, so a tag inside the entries stays part of the
  // text: "a<BKRC=0>b<bkrc=0>" gives "a<BKRC=0>b". A reply without the tag is kept whole.
  const qsizetype at = reply.lastIndexOf(tag, -1, Qt::CaseInsensitive);
  return core::ToAnsi(at < 0 ? reply : reply.left(at));
}

// The match is exact in case and position: "<Html>" or a blank before "<html>" does not count as a
// page here.
bool IsPage(const QByteArray& bytes) {
  return bytes.startsWith("<HTML>") || bytes.startsWith("<html>") || bytes.startsWith("<!");
}

void Status(const QString& reply) {
  // 5 is a marker: a refused reply must leave it as it is, while an accepted one may replace it
  // with any number not below zero.
  online::state().HostedCustomerID = 5;
  const online::EntriesStatus s = online::CheckEntriesStatus();
  fuzzing::Expect(s.Pending1 >= 0 && s.Pending2 >= 0 && s.Pending() >= 0 && s.Retrieved >= 0, "a count below none");
  fuzzing::Expect(online::state().HostedCustomerID >= 0, "a customer number below none");
  if (s.Code != online::RC_OK) {
    fuzzing::Expect(s.Pending() == 0 && s.Retrieved == 0 && online::state().HostedCustomerID == 5,
                    "a refused reply gave counts");
  }
  // This holds for refused replies too: their pending count is 0, so they may leave no date
  // either.
  fuzzing::Expect(s.Pending() != 0 || s.LastEntryDate.isEmpty(), "a date kept with nothing pending");
  (void)reply;
}

void Download(const QString& reply, const QString& chosen, bool pendingOnly) {
  // The action and the file's content are laid anew on each call, so the second download cannot
  // pass on what the first one left.
  online::state().HostedPanelAction = QStringLiteral("?");
  fuzzing::PutFile(chosen, "before");
  const online::EntriesOutcome outcome = online::DownloadEntries(pendingOnly);
  const QByteArray file = fuzzing::FileBytes(chosen);
  if (outcome == online::EntriesOutcome::Done) {
    // The tag is cut at its opening, whatever code follows. HostedSource looks for the full
    // "<BKRC=0>", so "a<BKRC=0>b<BKRC=7>" is expected as "a<BKRC=0>b" here but as "a" there.
    const QByteArray text = EntryText(reply, QStringLiteral("<BKRC="));
    fuzzing::Expect(file == text, "the entry file is not the reply's text byte for byte");
    fuzzing::Expect(!text.isEmpty() && !IsPage(text), "an empty download or a web page was kept as entries");
    fuzzing::Expect(online::state().HostedPanelAction == QLatin1String(pendingOnly ? "P" : "L"),
                    "a download asked to load the wrong entries");
  } else {
    fuzzing::Expect(file == "before", "a download that failed changed the chosen file");
    fuzzing::Expect(online::state().HostedPanelAction == QLatin1String("?"), "a failed download set an action");
  }
}

void MailAndDelete() {
  online::state().HostedPanelAction.clear();
  const bool mailed = online::MailEntries(true) == online::EntriesOutcome::Done;
  fuzzing::Expect(mailed == (online::state().HostedPanelAction == QLatin1String("M")), "a mail's action is not its outcome");
  // Without this second clearing, the action left by the mail request would still stand when the
  // delete is judged.
  online::state().HostedPanelAction.clear();
  // The delete takes its counts from the caller; these fixed ones keep it independent of what
  // Status read from the reply.
  online::EntriesStatus last;
  last.Pending1 = 1;
  last.Retrieved = 2;
  const bool deleted = online::DeleteEntries(false, last) == online::EntriesOutcome::Done;
  fuzzing::Expect(deleted == (online::state().HostedPanelAction == QLatin1String("R")),
                  "a delete's action is not its outcome");
  fuzzing::Expect(mailed == deleted, "one reply mailed but did not delete, or the other way");
}

void HostedSource(const QString& reply) {
  collect::WebInSession session;
  poolops::incoming() = poolops::Incoming{};
  online::FetchHostedEntries(session);
  const QString path = core::AppFilePath(core::FILE_TEMP_ENTRIES);
  // After a failed fetch nothing is claimed about the import path or the temporary file.
  if (session.FetchFailed) return;
  const QByteArray text = EntryText(reply, QStringLiteral("<BKRC=0>"));
  fuzzing::Expect(poolops::incoming().ImportFilePath == path, "the fetched entries are not where the analysis reads");
  fuzzing::Expect(fuzzing::FileBytes(path) == text, "the fetched entries are not the reply's text byte for byte");
  fuzzing::Expect(!text.isEmpty() && !IsPage(text), "an empty download or a web page was taken as entries");
}

}  // namespace

const fuzzing::Reader kStatus("online::CheckEntriesStatus");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  static AnswersYes yes;
  core::InstallFeedbackUi(&yes);
  core::AppSettings().SetDefaults();
  // A browser of the user's own that is not set: a page the service sends is never opened.
  core::AppSettings().SetValue(QStringLiteral("Browser Type"), QStringLiteral("C"));
  core::AppSettings().SetValue(QStringLiteral("Custom Browser"), QString());
  core::AppSettings().SetValue(QStringLiteral("No Browser Warning"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
  pool::state() = pool::State{};
  pool::InstallPoolServices();
  online::state() = online::State{};
  const QString reply = core::FromAnsi(fuzzing::Bytes(data, size));
  online::Windows w;
  // The window stores the same reply for every request and returns at once. It holds the local
  // reply by reference, so it must be taken out before this function returns.
  w.ShowInet = [&reply] { online::state().StoredReply = reply; };
  online::SetWindows(w);
  const QString chosen = core::state().MyDocumentsFolder + QStringLiteral("/entries.bkw");
  core::services().RunFileDialog = [&chosen](const core::FileDialogRequest&) -> std::optional<QString> { return chosen; };

  kStatus.Reached();
  // Status goes first; the customer number it leaves, 5 or one taken from the reply, is what the
  // first download starts with.
  Status(reply);
  Download(reply, chosen, true);
  Download(reply, chosen, false);
  MailAndDelete();
  HostedSource(reply);

  online::SetWindows({});
  core::InstallFeedbackUi(nullptr);
  return 0;
}
