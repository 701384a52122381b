#include "reports/run/reportrun.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/mailaddress.h"
#include "poolops/mailresume.h"
#include "reports/paper.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/run/scenariogate.h"
#include "reports/services.h"
#include "reports/state.h"

namespace reports {
namespace {

QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }

bool Is(const QString& flag, const char* value) { return flag == QLatin1String(value); }

void Repaint() {
  if (runHooks().RepaintMainWindow) runHooks().RepaintMainWindow();
}

// The pointer is back to normal on every way out of a run.
struct PointerReset {
  ~PointerReset() { core::SetMousePointer(core::POINTER_DEFAULT); }
};

// The player selection of a mailing one player at a time, put back on every way out.
class SelectionKeeper {
 public:
  explicit SelectionKeeper(pool::State& pool) : pool_(pool) {}
  ~SelectionKeeper() { Restore(); }
  SelectionKeeper(const SelectionKeeper&) = delete;
  SelectionKeeper& operator=(const SelectionKeeper&) = delete;

  // Keeps the selection and clears every flag.
  void Keep() {
    std::vector<bool>& copy = state().MailSelectionCopy;
    copy.assign(static_cast<size_t>(pool_.PlayerCount) + 1, false);
    for (int row = 1; row <= pool_.PlayerCount; ++row) {
      copy[static_cast<size_t>(row)] = pool_.Players.PlayerSelected[row] != 0;
      pool_.Players.PlayerSelected[row] = 0;
    }
    count_ = pool_.SelectedPlayerCount;
    kept_ = true;
  }
  bool Kept(int row) const {
    const std::vector<bool>& copy = state().MailSelectionCopy;
    return row >= 1 && static_cast<size_t>(row) < copy.size() && copy[static_cast<size_t>(row)];
  }
  void Restore() {
    if (!kept_) return;
    kept_ = false;
    for (int row = 1; row <= pool_.PlayerCount; ++row) pool_.Players.PlayerSelected[row] = Kept(row) ? 1 : 0;
    pool_.SelectedPlayerCount = count_;
  }

 private:
  pool::State& pool_;
  int count_ = 0;
  bool kept_ = false;
};

// Step 1 without the dialog: the output mode from "Report Default".
void TakeReportDefault() {
  State& r = state();
  const QString def = Setting("Report Default");
  if (Is(def, "0")) r.ReportOutputMode = Is(Setting("Web Display"), "1") ? OUTPUT_EXPLORER : OUTPUT_BROWSER;
  else if (Is(def, "1")) r.ReportOutputMode = OUTPUT_EXPORT;
  else if (Is(def, "2")) r.ReportOutputMode = OUTPUT_MAIL;
  else if (Is(def, "3")) r.ReportOutputMode = OUTPUT_PRINT;
  else if (Is(def, "4")) r.ReportOutputMode = OUTPUT_PREVIEW;
  else if (Is(def, "5")) r.ReportOutputMode = OUTPUT_PDF;
}

// Step 1: output mode and title; false when the dialog was cancelled.
bool ChooseOutput(const CatalogueEntry* entry) {
  State& r = state();
  core::State& c = core::state();
  pool::State& pool = pool::state();
  if (r.ReportCode == QLatin1String("F4")) pool::SetFinalRoundsLayout(pool);
  if (Is(Setting("Display Report Selection"), "Y")) {
    c.AbortRequested = QStringLiteral("N");
    if (runHooks().ShowReportSelection) runHooks().ShowReportSelection();
    Repaint();
    return c.AbortRequested != QLatin1String("Y");
  }
  c.AbortRequested = QStringLiteral("N");
  TakeReportDefault();
  if (entry && entry->Number > 0) r.ReportTitle = StoredReportTitle(pool, *entry);
  if (r.ReportCode == QLatin1String("RP") && r.ReportOutputMode == OUTPUT_EXPORT) {
    core::ShowMessage(QStringLiteral("The report default of EXPORT is not allowed for the Report Package.\n\nThe report "
                                     "will be sent to HTML instead."),
                      core::MB_ICONINFORMATION);
    r.ReportOutputMode = OUTPUT_BROWSER;
  }
  return true;
}

// Step 2: the standings' columns that need the scenarios are skipped when they cannot run.
void ScenarioPreCheck() {
  const State& r = state();
  if (r.ReportCode != QLatin1String("ST")) return;
  const QString kind = r.StandingsKind();
  const int number = Is(kind, "C") ? 2 : Is(kind, "P") ? 3 : Is(kind, "A") ? 4 : 0;
  if (number && ReportNeedsScenarios(number)) CheckScenarioAvailability(QStringLiteral("ST"), kind, QString(), false);
}

// Why the chosen player cannot be mailed his picks on his own ("" when he can).
QString WhyNotMailed(int row) {
  const pool::State& pool = pool::state();
  return poolops::WhyNotMailable(pool, row, pool.Setup.Text(u"MailPicksOnlyWhenPicksExist") == QLatin1String("Y"));
}

bool ChosenForMailing(int row) {
  const std::vector<bool>& copy = state().MailSelectionCopy;
  return row >= 1 && static_cast<size_t>(row) < copy.size() && copy[static_cast<size_t>(row)];
}

// The chosen players a mailing one player at a time cannot mail, each "ID (why)".
QStringList LeftOutOfMailing() {
  const pool::State& pool = pool::state();
  QStringList left;
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    if (!ChosenForMailing(row)) continue;
    const QString why = WhyNotMailed(row);
    if (!why.isEmpty()) left << pool.Players.PlayersID[row].trimmed() + QStringLiteral(" (") + why + QLatin1Char(')');
  }
  return left;
}

QString PlayersText(int count) {
  return count == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(count);
}

// The players the mailing left out, with those of the mailing it took up.
QStringList AllLeftOut() {
  QStringList leftOut = state().MailLeftOutBefore;
  for (const QString& player : LeftOutOfMailing()) {
    if (!leftOut.contains(player)) leftOut << player;
  }
  return leftOut;
}

// The mailing's record beside the pool file brought up to date as the mailing goes: the
// chosen players it can reach from row from on wait, and sending names the one whose message
// is about to go out; with nobody left, the record goes. A write that fails leaves the
// mailing going: the record is written again when the mailing stops, and said then if it
// cannot be.
void NoteMailing(int from, const QString& sending) {
  const State& r = state();
  const pool::State& pool = pool::state();
  poolops::StoppedMailing noted;
  noted.MailedBefore = r.MailMailedBefore + r.MailSentCount;
  for (int row = std::max(from, 1); row <= pool.PlayerCount; ++row) {
    if (ChosenForMailing(row) && WhyNotMailed(row).isEmpty()) noted.NotYetMailed << pool.Players.PlayersID[row].trimmed();
  }
  if (!noted.Waiting()) {
    (void)poolops::ForgetStoppedMailing();
    return;
  }
  noted.LeftOut = AllLeftOut();
  noted.Sending = sending;
  (void)poolops::KeepStoppedMailing(noted);
}

// The mailing takes up one that stopped when every player chosen is one that mailing had not
// reached (the Player Picks list chooses just them): it carries on that mailing's count and
// left-out players.
void TakeUpStoppedMailing() {
  State& r = state();
  const pool::State& pool = pool::state();
  r.MailMailedBefore = 0;
  r.MailLeftOutBefore.clear();
  const poolops::StoppedMailing& stopped = poolops::stoppedMailing();
  if (!stopped.Waiting()) return;
  const QSet<QString> waiting(stopped.NotYetMailed.cbegin(), stopped.NotYetMailed.cend());
  bool any = false;
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    if (!ChosenForMailing(row)) continue;
    if (!waiting.contains(pool.Players.PlayersID[row].trimmed())) return;
    any = true;
  }
  if (!any) return;
  r.MailMailedBefore = stopped.MailedBefore;
  r.MailLeftOutBefore = stopped.LeftOut;
}

// A message of the run's Player Picks mailing that is not one player at a time, as the mail
// service goes through it (MailMessageGoingOut, MailMessageEnded).
struct PicksMessage {
  bool Delivering = false;
  // The stopped mailing before its message was named as the one in doubt.
  std::optional<poolops::StoppedMailing> Unmarked;
  core::Status Kept = core::Status::Ok();  // taking off the players it reached
};
PicksMessage& picksMessage() {
  static PicksMessage message;
  return message;
}

// The mail service's notes count while the report is delivered, and no longer.
class DeliveringPicks {
 public:
  explicit DeliveringPicks(bool delivering) {
    picksMessage() = PicksMessage{delivering, std::nullopt, core::Status::Ok()};
  }
  ~DeliveringPicks() { picksMessage().Delivering = false; }
  DeliveringPicks(const DeliveringPicks&) = delete;
  DeliveringPicks& operator=(const DeliveringPicks&) = delete;
};

// The chosen players whose address is among the addresses, by ID.
QStringList ChosenPlayersAt(const QStringList& addresses) {
  const pool::State& pool = pool::state();
  QSet<QString> to;
  for (const QString& address : addresses) to.insert(address.trimmed().toLower());
  QStringList players;
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    if (pool.Players.PlayerSelected[row] == 0) continue;
    const QString address = poolops::RoutedAddress(pool, row);
    if (!address.isEmpty() && to.contains(address.toLower())) players << pool.Players.PlayersID[row].trimmed();
  }
  return players;
}

// Said after the report was delivered when the players its message reached could not be taken
// off the stopped mailing's record.
void SayNotTakenOff(const core::Status& kept) {
  if (kept.ok()) return;
  const QString word =
      poolops::stoppedMailing().Waiting()
          ? QStringLiteral("The players this message reached could not be taken off the stopped Player Picks mailing "
                           "noted beside the pool file, so they may be chosen again when the pool is opened next.")
          : QStringLiteral("The Player Picks mailing is finished, but the file that kept it beside the pool file could "
                           "not be removed: delete it before the Player Picks are mailed again, or the players it "
                           "names are chosen again.");
  core::ShowMessage(word + QStringLiteral("\n\n") + core::ErrorTail(kept), core::MB_ICONINFORMATION,
                    core::kMessageTitle);
}

bool MailFailed() {
  const QString type = Setting("Mail Type");
  const State& r = state();
  if (Is(type, "2")) return r.MailMapiFailed == QLatin1String("Y");
  if (Is(type, "3") || Is(type, "4")) return r.MailSmtpFailed == QLatin1String("Y");
  return false;
}

// Step 5: false when the mailing dialog or the message window was cancelled.
bool SetUpMailing(SelectionKeeper& selection) {
  State& r = state();
  pool::State& pool = pool::state();
  r.MailEachPlayer = false;
  r.MailPicks = pool.Setup.Text(u"MailPicks").trimmed();
  if (r.ReportCode != QLatin1String("PP") || r.ReportOutputMode != OUTPUT_MAIL || r.PackageMode()) return true;
  const QString type = Setting("Mail Type");
  if (Is(type, "0") || Is(type, "1")) {
    r.MailPicks = QStringLiteral("A");
    return true;
  }
  if (pool.SelectedPlayerCount <= 1) return true;
  if (runHooks().ShowMailPicksDialog) runHooks().ShowMailPicksDialog();
  if (core::state().AbortRequested == QLatin1String("Y")) return false;
  r.MailPicks = pool.Setup.Text(u"MailPicks").trimmed();
  if (r.MailPicks != QLatin1String("S")) return true;
  r.MailEachPlayer = true;
  r.MailMapiFailed = QStringLiteral("N");
  r.MailSmtpFailed = QStringLiteral("N");
  r.MailSentCount = 0;
  selection.Keep();
  TakeUpStoppedMailing();
  const std::optional<QString> text = runHooks().ShowMailMessage ? runHooks().ShowMailMessage() : QString();
  if (!text) {
    core::state().AbortRequested = QStringLiteral("Y");
    return false;
  }
  r.MailMessageText = text->trimmed();
  NoteMailing(1, QString());
  return true;
}

// The web address of an uploaded file.
QString UploadedAddress(const QString& path) {
  return pool::state().Setup.Text(u"FTPRelatedURL").trimmed() + QLatin1Char('/') +
         core::UrlQueryEscape(core::FileNameOf(path));
}

void Deliver() {
  const State& r = state();
  switch (r.ReportOutputMode) {
    case OUTPUT_BROWSER:
      if (!UploadedAndLaunched(r.PagePath)) core::OpenInBrowser(r.PagePath);
      break;
    case OUTPUT_EXPLORER:
      if (!UploadedAndLaunched(r.PagePath)) ExploreReportFolder();
      break;
    case OUTPUT_EXPORT:
      if (!UploadedAndLaunched(r.ChosenFilePath)) OpenExportedFile();
      break;
    case OUTPUT_MAIL:
      if (runHooks().SendPlayerMail) runHooks().SendPlayerMail(QStringLiteral("REPORT"), QString());
      break;
    case OUTPUT_PRINT: paper().PrintPaperReport(); break;
    case OUTPUT_PREVIEW: paper().EnterPreviewMode(); break;
    case OUTPUT_PDF: paper().SaveReportPdf(r.ChosenFilePath.trimmed(), true); break;
    default: break;
  }
}

// Step 6.4: the export, or the report itself.
void Generate() {
  State& r = state();
  if (r.ReportOutputMode != OUTPUT_EXPORT) {
    StartReportGeneration(r.ReportCode == QLatin1String("RP") ? QStringLiteral("Building Report Package")
                                                              : QStringLiteral("Building Report"));
    return;
  }
  r.ExportAborted = QStringLiteral("Y");
  if (runHooks().StartExportFile) runHooks().StartExportFile(r.ReportCode);
  if (r.ExportAborted == QLatin1String("N")) {
    StartReportGeneration(QStringLiteral("Exporting Report"));
    if (Is(Setting("Export Type"), "X") && exportFile().IsOpen()) {
      exportFile().WriteLine(QStringLiteral("</") + ExportElementName(r.ExportObjectName) + QLatin1Char('>'));
    }
  }
  // A file that could not be written whole is not handed over as the export.
  if (!CloseExportFile()) core::state().AbortRequested = QStringLiteral("Y");
}

// One pass of step 6; false when the run ends here.
bool Pass(SelectionKeeper& selection, int& lastMailed) {
  State& r = state();
  core::State& c = core::state();
  pool::State& pool = pool::state();
  if (r.MailEachPlayer) {
    if (lastMailed > 0) pool.Players.PlayerSelected[lastMailed] = 0;
    // The chosen players the mailing cannot reach are left out, not mailed nothing.
    int next = lastMailed + 1;
    while (next <= pool.PlayerCount && (!selection.Kept(next) || !WhyNotMailed(next).isEmpty())) ++next;
    if (next > pool.PlayerCount) {
      r.MailEachPlayer = false;
      return false;
    }
    pool.SelectedPlayerCount = 1;
    pool.Players.PlayerSelected[next] = 1;
    lastMailed = next;
    c.AbortRequested = QStringLiteral("N");
  }
  if (r.ReportOutputMode == OUTPUT_PDF && c.AbortRequested != QLatin1String("Y")) {
    r.FileDialogFailed = QStringLiteral("N");
    if (c.RunMode == core::RUN_NORMAL) {
      paper().ChoosePdfFile();
      Repaint();
      if (r.FileDialogFailed == QLatin1String("Y")) return false;
    }
  }
  if (r.PaperMode) paper().StartPaperReport();
  if (c.AbortRequested == QLatin1String("N")) Generate();
  if (r.PaperMode) paper().PaperDocument(QStringLiteral("CLOSE"));
  if (c.AbortRequested == QLatin1String("W")) {
    if (runHooks().RefreshReportWindows) runHooks().RefreshReportWindows();
    // The record names the player whose message goes out, and then no longer waits for him
    // once it went: a stop between the two leaves only him in doubt.
    const int sent = r.MailSentCount;
    if (r.MailEachPlayer) NoteMailing(lastMailed, pool.Players.PlayersID[lastMailed].trimmed());
    {
      // A message with the picks of several players, or of one alone, takes the players it
      // reached off a stopped mailing as it goes.
      const DeliveringPicks delivering(r.ReportCode == QLatin1String("PP") && r.ReportOutputMode == OUTPUT_MAIL &&
                                       !r.MailEachPlayer && !r.PackageMode());
      Deliver();
    }
    SayNotTakenOff(picksMessage().Kept);
    if (r.MailEachPlayer && r.MailSentCount > sent) NoteMailing(lastMailed + 1, QString());
  }
  return true;
}

// After a mailing one player at a time: one that went through every chosen player says how
// many it reached, also with a mailing it took up, and who was left out; the mailing is then
// finished and its record gone. One that stopped (a failure, or Cancel) is kept with the
// pool: the players it had not reached are chosen when the Player Picks list opens next.
void EndPerPlayerMailing() {
  State& r = state();
  const pool::State& pool = pool::state();
  const QStringList leftOut = AllLeftOut();
  if (!r.MailEachPlayer) {
    if (const core::Status forgotten = poolops::ForgetStoppedMailing(); !forgotten.ok()) {
      core::ShowMessage(QStringLiteral("The Player Picks mailing is finished, but the file that kept it beside the pool "
                                       "file could not be removed: delete it before the Player Picks are mailed again, "
                                       "or the players it names are chosen again.") +
                            QStringLiteral("\n\n") + core::ErrorTail(forgotten),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    QString word = QStringLiteral("Player Picks sent to ") + PlayersText(r.MailSentCount);
    if (r.MailMailedBefore > 0) {
      word += QStringLiteral(", %1 in all with the %2 mailed before the stop")
                  .arg(r.MailSentCount + r.MailMailedBefore)
                  .arg(r.MailMailedBefore);
    }
    if (!leftOut.isEmpty()) word += QStringLiteral("; left out: ") + leftOut.join(QStringLiteral(", "));
    core::SetStatusPanel(1, word + QLatin1Char('.'));
    return;
  }
  const PerPlayerMailing m = CurrentPerPlayerMailing();
  poolops::StoppedMailing stopped;
  stopped.MailedBefore = r.MailMailedBefore + r.MailSentCount;
  for (const int row : m.NotYetMailed) stopped.NotYetMailed << pool.Players.PlayersID[row].trimmed();
  stopped.LeftOut = leftOut;
  const core::Status kept = poolops::KeepStoppedMailing(stopped);
  if (!kept.ok()) {
    core::ShowMessage(QStringLiteral("The players not yet mailed could not be noted beside the pool file, so they are "
                                     "chosen again only until the program closes.") +
                          QStringLiteral("\n\n") + core::ErrorTail(kept),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  if (!MailFailed()) {
    core::SetStatusPanel(1, QStringLiteral("Player Picks mailing stopped: %1 of %2 mailed; the rest are chosen when "
                                           "the Player Picks list opens next.")
                                .arg(m.Sent)
                                .arg(PlayersText(m.Total)));
  }
}

void RunReportSteps() {
  State& r = state();
  core::State& c = core::state();
  const PointerReset pointer;
  const CatalogueEntry* entry = FindReport(r.ReportCode, r.StandingsKind());
  if (!ChooseOutput(entry)) return;
  // A stored "Report Default" of Mail, or a scheduled mailing, needs the mail service.
  if (r.ReportOutputMode == OUTPUT_MAIL && !runHooks().SendPlayerMail) {
    core::ShowNotYetAvailable(QStringLiteral("Reports cannot be sent by e-mail yet."));
    return;
  }
  ScenarioPreCheck();
  const int mode = r.ReportOutputMode;
  r.PaperMode = mode == OUTPUT_EXPORT || mode == OUTPUT_PRINT || mode == OUTPUT_PREVIEW || mode == OUTPUT_PDF ||
                (mode == OUTPUT_MAIL && Is(Setting("Attach Type"), "1"));
  if (entry && entry->Orientation != OrientationRule::None) {
    r.ReportOrientation = ReportOrientationOf(pool::state(), *entry, r.PaperMode);
  }
  SelectionKeeper selection(pool::state());
  if (!SetUpMailing(selection)) return;
  const bool eachPlayer = r.MailEachPlayer;
  int lastMailed = 0;
  bool going = true;
  do {
    going = Pass(selection, lastMailed);
  } while (going && r.MailEachPlayer && c.AbortRequested != QLatin1String("Y") && !MailFailed());
  if (eachPlayer) EndPerPlayerMailing();
  r.MailEachPlayer = false;
}

QHash<QString, ReportPreparation>& Preparations() {
  static QHash<QString, ReportPreparation> preparations = {
      // The Player Scenarios report runs only when its scenarios can be calculated now.
      {QStringLiteral("BF"), [] { return CheckScenarioAvailability(QStringLiteral("BF"), QString(), QString(), true); }},
  };
  return preparations;
}

}  // namespace

PerPlayerMailing CurrentPerPlayerMailing() {
  const State& r = state();
  const pool::State& pool = pool::state();
  PerPlayerMailing m;
  if (!r.MailEachPlayer) return m;
  m.Sent = r.MailSentCount;
  m.LeftOut = LeftOutOfMailing();
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    if (!ChosenForMailing(row) || !WhyNotMailed(row).isEmpty()) continue;
    ++m.Total;
    if (m.Row == 0 && pool.Players.PlayerSelected[row] != 0) {
      m.Row = row;
      m.Place = m.Total;
    }
    if (m.Row != 0) m.NotYetMailed.push_back(row);
  }
  return m;
}

void MailMessageGoingOut(const QStringList& addresses) {
  PicksMessage& message = picksMessage();
  if (!message.Delivering) return;
  const poolops::StoppedMailing& stopped = poolops::stoppedMailing();
  QStringList waiting;
  for (const QString& id : ChosenPlayersAt(addresses)) {
    if (stopped.NotYetMailed.contains(id)) waiting << id;
  }
  // The record names one message in doubt: that of one waiting player.
  if (waiting.size() != 1 || stopped.Sending == waiting.first()) return;
  message.Unmarked = stopped;
  poolops::StoppedMailing marked = stopped;
  marked.Sending = waiting.first();
  (void)poolops::KeepStoppedMailing(marked);
}

void MailMessageEnded(const QStringList& sentTo) {
  PicksMessage& message = picksMessage();
  if (!message.Delivering) return;
  const std::optional<poolops::StoppedMailing> unmarked = std::exchange(message.Unmarked, std::nullopt);
  if (sentTo.isEmpty()) {
    // Nobody had it: the player it was for waits as before.
    if (unmarked) (void)poolops::KeepStoppedMailing(*unmarked);
    return;
  }
  const core::Status kept = poolops::TakeOffStoppedMailing(ChosenPlayersAt(sentTo));
  if (!kept.ok()) message.Kept = kept;
}

bool UploadedAndLaunched(const QString& path) {
  const bool uploaded = runHooks().OfferFtpUpload && runHooks().OfferFtpUpload(0);
  if (!uploaded || pool::state().Setup.Text(u"FTPLaunchIt") != QLatin1String("Y")) return false;
  core::OpenInBrowser(UploadedAddress(path));
  return true;
}

void OpenExportedFile() {
  const QString path = state().ChosenFilePath.trimmed();
  if (!Is(Setting("Text Editor Type"), "C")) {
    core::OpenWithAssociatedProgram(path, 1, core::kKindExport);
    return;
  }
  const QString editor = Setting("Custom Text Editor").trimmed();
  if (editor.isEmpty()) {
    if (Is(Setting("No Text Editor Warning"), "Y")) core::ShowWarning(QStringLiteral("NOTEXTEDIT"));
    return;
  }
  if (!QFileInfo::exists(editor)) {
    core::ShowError(
        QStringLiteral("The following file, specified in the preferences as your text editor, could not be found.\n\n") +
        editor);
    return;
  }
  // The file is the editor's one argument: no command line is put together.
  if (const core::Status started = core::RunProgram(editor, {path}, false, 1); !started.ok()) {
    core::ShowError(QStringLiteral("An error has occurred trying to print the report.\n\n") + core::ErrorTail(started));
  }
}

void RunReport() {
  try {
    RunReportSteps();
  } catch (const std::bad_alloc&) {
    core::ShowError(QStringLiteral("An error has occurred trying to print the report.\n\nError: 7/Out of memory"));
    core::state().AbortRequested = QStringLiteral("Y");
  } catch (const std::exception& e) {
    core::ShowError(QStringLiteral("An error has occurred trying to print the report.\n\nError: 5/") +
                    QString::fromLocal8Bit(e.what()));
    core::state().AbortRequested = QStringLiteral("Y");
  }
  state().MailEachPlayer = false;
}

void RegisterReportPreparation(const QString& code, ReportPreparation preparation) {
  Preparations().insert(code, std::move(preparation));
}

bool PrepareReport(const QString& code) {
  const auto it = Preparations().constFind(code);
  return it == Preparations().constEnd() || !*it || (*it)();
}

bool RunReportCommand(const QString& code, const QString& standingsKind) {
  state().ReportCode = code;
  if (!standingsKind.isEmpty()) state().StandingsKind() = standingsKind;
  if (!PrepareReport(code)) return false;
  RunReport();
  return true;
}

}  // namespace reports
