/*
 * Brings messages, questions, errors, warnings and progress texts to the installed user interface,
 * or to standard error when none is installed. In an unattended run messages, errors and warnings
 * go to the log instead, and questions take their automatic answer. The shared state carries the
 * run mode, the pointer, the last answer and error, and the flag that a scheduled job failed. A
 * question passes the store of kept answers first, then the run mode checks, and only then becomes
 * a message box. A warning is known by its key, which selects its text, its caption and the
 * setting that remembers its acknowledgement.
 */
#include "core/feedback.h"

#include <QHash>
#include <cstdio>

#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"

namespace core {
namespace {

// ShowMessage appends this to each message of a RUN_SCHEDULE_TEST run.
const QString kTestNote = QStringLiteral(
    "This message is displayed only during the Test schedule run.  When the schedule is actually run, this message "
    "will not be displayed but instead will be logged so the program may run without interaction.");

// Without a user interface (command-line tools) texts go to standard error and
// questions take their first choice's opposite: nothing is agreed to unseen.
class StandardErrorUi : public WindowlessFeedbackUi {
 public:
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
    // The low three bits hold the button set; icon flags lie above them and are masked off, so
    // MB_YESNO with an icon still answers IDNO. A box with only an OK button falls to the default.
    switch (buttons & 7) {
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDNO;
      case MB_OKCANCEL:
      case MB_RETRYCANCEL: return IDCANCEL;
      case MB_ABORTRETRYIGNORE: return IDABORT;
      default: return IDOK;
    }
  }
  void ShowWarningWindow() override {
    // The key comes from the state, so ShowWarning must store it there before it calls this.
    std::fprintf(stderr, "%s\n", qPrintable(WarningMessageText(state().WarningKey.trimmed())));
  }
  QString WorkingLabel() const override { return label_; }
  void SetWorkingLabel(const QString& text) override { label_ = text; }

 private:
  // Kept although nothing displays it: ShowProgressText compares against it to skip a text that
  // has not changed.
  QString label_;
};

// The pointer is not owned: nothing here deletes the installed interface. Being a function's
// static, it is ready even if used while other statics are still being set up.
FeedbackUi*& InstalledUi() {
  static FeedbackUi* ui = nullptr;
  return ui;
}

// The opening shared by the attachment warnings.
const QString kMailStart = QStringLiteral(
    "Your internet mail program will now be started and will be pre-loaded with the e-mail id's of your players.");

// The pool value that names the current report's page file. Standings ("ST") are split further by
// StandingsKind, where any kind but "C", "P" or "S" means the configurable file. A code found
// nowhere gives an empty name.
QString PageFileBase() {
  const QString code = PoolValue(QStringLiteral("ReportCode"));
  if (code == QLatin1String("ST")) {
    const QString kind = PoolValue(QStringLiteral("StandingsKind"));
    if (kind == QLatin1String("C")) return PoolValue(QStringLiteral("CurrentStandingsFile"));
    if (kind == QLatin1String("P")) return PoolValue(QStringLiteral("ProjectedStandingsFile"));
    if (kind == QLatin1String("S")) return PoolValue(QStringLiteral("SeasonStandingsFile"));
    return PoolValue(QStringLiteral("ConfigurableStandingsFile"));
  }
  static const struct { const char* code; const char* member; } kMembers[] = {
      {"PS", "TourneyPickSheetFile"}, {"PP", "PlayerPickSheetFile"},   {"TR", "TourneyResultsFile"},
      {"PL", "PlayerListFile"},       {"SU", "ChampionsSummaryFile"},  {"F4", "ScenariosFile"},
      {"TH", "TournamentHistoryFile"}, {"TS", "TournamentSummaryFile"}, {"RP", "ReportPackageFile"},
      {"PX", "PlayerSummaryFile"},    {"BF", "PlayerScenariosFile"},   {"RU", "TournamentRulesFile"},
      {"PZ", "TournamentPrizesFile"}, {"NW", "TournamentNewsFile"},
  };
  // The table holds member names, not file names: code "PL" leads to whatever the pool stores
  // under PlayerListFile. The comparison is exact, without trimming.
  for (const auto& m : kMembers) {
    if (code == QLatin1String(m.code)) return PoolValue(QString::fromLatin1(m.member));
  }
  return {};
}

// A wildcard path that tells the user which report files to attach. With base name "standings",
// extension ".html" and no ReportFileName service the pattern is "standings*.html" in the report
// folder; in package mode it is "*.html" in the package folder.
QString ReportFilePattern() {
  const QString ext = PoolValue(QStringLiteral("HTMLExtension")).trimmed();
  if (PoolValue(QStringLiteral("ReportPackageMode")) == QLatin1String("Y")) {
    return JoinPath(PoolValue(QStringLiteral("ReportPackageDefaultDir")).trimmed(), QStringLiteral("*") + ext);
  }
  const QString base = PageFileBase();
  const QString file = services().ReportFileName ? services().ReportFileName(base) : base.trimmed();
  return JoinPath(PoolValue(QStringLiteral("ReportDefaultDir")).trimmed(), file + QStringLiteral("*") + ext);
}

// The text follows DeployEmailType: "A" lists the setup and the pool file as attachments, "L"
// replaces the setup with a download link, "W" is the deployment by web. Any other type gives an
// empty text.
QString WizardAttachText() {
  const QString type = PoolValue(QStringLiteral("DeployEmailType"));
  const QString lf = QStringLiteral("\n");
  if (type == QLatin1String("A")) {
    return kMailStart + lf + lf + QStringLiteral("In order to deploy ") + kProgramTitle +
           QStringLiteral(" Remote you will need to attach the following files to your e-mail before sending: ") + lf +
           lf + AppFilePath(FILE_REMOTE_SETUP) + lf + AppFilePath(FILE_MAIL_REMOTE_POOL);
  }
  if (type == QLatin1String("L")) {
    return kMailStart + lf + lf + QStringLiteral("In order to deploy ") + kProgramTitle +
           QStringLiteral(" Remote you will need to attach the following file and add a download link to the "
                          "following location to your e-mail before sending: ") +
           lf + lf + AppFilePath(FILE_MAIL_REMOTE_POOL) + lf + kMakerWebSite + kRemoteSetupDownloadPath;
  }
  if (type == QLatin1String("W")) {
    // Every web deployment type but "S" has an entry page file to attach; "S" asks the user for a
    // link to the page instead.
    if (PoolValue(QStringLiteral("WebDeployType")) != QLatin1String("S")) {
      return kMailStart + lf + lf +
             QStringLiteral("You will need to attach the following file to your e-mail before sending: ") + lf + lf +
             JoinPath(PoolValue(QStringLiteral("WebFolderDir")).trimmed(),
                      TrimRight(PoolValue(QStringLiteral("TourneyEntryFile"))) +
                          PoolValue(QStringLiteral("HTMLExtension")).trimmed());
    }
    return kMailStart + lf + lf +
           QStringLiteral("You will need to add a link to the entry page to your e-mail before sending it.") + lf + lf +
           QStringLiteral("If you are not sure what the link should be, run the Deploy via Web wizard again and you "
                          "will be able to copy the link which can then be pasted into your email message.");
  }
  return {};
}

}  // namespace

// The caller keeps ownership and must keep ui alive while it is installed. A null pointer brings
// the standard error fallback back.
void InstallFeedbackUi(FeedbackUi* ui) { InstalledUi() = ui; }

// An unset and an empty variable both leave the built-in site in force.
QString ProductWebHost() {
  const QString test = qEnvironmentVariable("BRACKORA_TEST_WEB_HOST");
  return test.isEmpty() ? kMakerWebSite : test;
}

// The installed pointer is looked up on each call, so a newly installed interface takes effect at
// once. Don't hold the reference across an InstallFeedbackUi call.
FeedbackUi& feedbackUi() {
  static StandardErrorUi fallback;
  return InstalledUi() ? *InstalledUi() : fallback;
}

// Names an answer for the log and for the announcement in a test run. A question without an
// automatic answer passes 0 and reads "Unknown".
QString MessageResultName(int code) {
  switch (code) {
    case IDOK: return QStringLiteral("OK");
    case IDCANCEL: return QStringLiteral("Cancel");
    case IDABORT: return QStringLiteral("Abort");
    case IDRETRY: return QStringLiteral("Retry");
    case IDIGNORE: return QStringLiteral("Ignore");
    case IDYES: return QStringLiteral("Yes");
    case IDNO: return QStringLiteral("No");
    default: return QStringLiteral("Unknown");
  }
}

// Unattended, the text is logged and LastMessageAnswer keeps its earlier value, so the answer is
// only meaningful after a box was really shown.
void ShowMessage(const QString& prompt, int buttons, const QString& title) {
  State& s = state();
  if (IsUnattended()) {
    WriteLog(LOG_SCHEDULE, QStringLiteral("The following message was displayed: ") + prompt);
    return;
  }
  QString text = prompt;
  if (s.RunMode == RUN_SCHEDULE_TEST) text = prompt.trimmed() + QStringLiteral("\r\n\r\n") + kTestNote;
  // The box is shown under the default pointer and the former one is put back afterwards. This
  // calls ApplyPointer directly, because SetMousePointer would overwrite the pointer remembered in
  // the state.
  const int pointer = s.MousePointer;
  if (pointer != POINTER_DEFAULT) feedbackUi().ApplyPointer(POINTER_DEFAULT);
  feedbackUi().Beep();
  // AskQuestionNow returns the answer from here, as this function itself returns nothing.
  s.LastMessageAnswer = feedbackUi().MessageBox(text, buttons, title);
  if (pointer != POINTER_DEFAULT) feedbackUi().ApplyPointer(pointer);
}

namespace {

// The answers a KeptAnswers scope holds, by title and prompt; depth counts nested scopes.
struct AnswerStore {
  // Answers are kept only while this is above 0.
  int Depth = 0;
  QHash<QString, int> Answers;
};
AnswerStore& KeptAnswerStore() {
  static AnswerStore store;
  return store;
}
// The buttons and the automatic answer are not part of the key: the same title and prompt get the
// kept answer even if those differ. The line break separates the parts, so "A" with "BC" and "AB"
// with "C" stay two questions.
QString QuestionKey(const QString& prompt, const QString& title) { return title + QLatin1Char('\n') + prompt; }

// Declared ahead because AskQuestion calls it before its definition.
int AskQuestionNow(const QString& prompt, int buttons, const QString& title, int automaticAnswer);

}  // namespace

KeptAnswers::KeptAnswers() { ++KeptAnswerStore().Depth; }

KeptAnswers::~KeptAnswers() {
  AnswerStore& store = KeptAnswerStore();
  // Only the end of the outermost scope forgets the answers: with two nested scopes the inner one
  // takes the depth from 2 to 1 and clears nothing.
  if (--store.Depth == 0) store.Answers.clear();
}

// Outside a KeptAnswers scope the question is asked each time. Inside one, the first answer serves
// every repetition, whether a user gave it or it was automatic; the 0 of an unhandled question is
// kept as well.
int AskQuestion(const QString& prompt, int buttons, const QString& title, int automaticAnswer) {
  AnswerStore& store = KeptAnswerStore();
  if (store.Depth == 0) return AskQuestionNow(prompt, buttons, title, automaticAnswer);
  const QString key = QuestionKey(prompt, title);
  if (const auto kept = store.Answers.constFind(key); kept != store.Answers.constEnd()) {
    // Set as a shown box would set it, for code that reads the answer from the state.
    state().LastMessageAnswer = *kept;
    return *kept;
  }
  const int answer = AskQuestionNow(prompt, buttons, title, automaticAnswer);
  store.Answers.insert(key, answer);
  return answer;
}

namespace {

// Asks without regard to kept answers. An automaticAnswer of 0 means the caller has none to offer,
// which an unattended run treats as an error.
int AskQuestionNow(const QString& prompt, int buttons, const QString& title, int automaticAnswer) {
  State& s = state();
  if (IsUnattended()) {
    if (automaticAnswer == 0) {
      // A silent run has nobody to answer: the question is only logged as unhandled.
      if (s.RunMode == RUN_SCHEDULE_WATCH) {
        s.LastMessageAnswer = feedbackUi().MessageBox(prompt, buttons, title);
      }
      WriteLog(LOG_ERROR, QStringLiteral("An unhandled question was just asked that the program did not know what to "
                                         "do with.  The question was this: ") + prompt);
      s.ScheduledJobFailed = true;
      // 0 is none of the button codes, so a caller can tell an unhandled question from an answer.
      return 0;
    }
    WriteLog(LOG_SCHEDULE, QStringLiteral("The following question was asked and automatically answered.  Question: ") +
                               prompt + QStringLiteral("  Automatic Answer: ") + MessageResultName(automaticAnswer));
    return automaticAnswer;
  }
  if (s.RunMode == RUN_SCHEDULE_TEST) {
    // The box only announces the coming answer and has a single OK button. Its own result lands in
    // LastMessageAnswer, so the automatic answer is passed on as the return value.
    ShowMessage(prompt.trimmed() + QStringLiteral("\r\n\r\nThis question will be answered with ") +
                    MessageResultName(automaticAnswer) + QStringLiteral(" when the schedule is actually run."),
                MB_OK, title);
    return automaticAnswer;
  }
  // Holds the automatic answer only while the box is open, where code running during the box can
  // read it from the state; 0 afterwards means no question is pending.
  s.QuestionAutomaticAnswer = automaticAnswer;
  ShowMessage(prompt, buttons, title);
  s.QuestionAutomaticAnswer = 0;
  return s.LastMessageAnswer;
}

}  // namespace

namespace {
void ShowErrorTitled(const QString& text, const QString& title) {
  // Stored before the run mode is checked, so the last error can be read after attended and
  // unattended runs alike.
  state().LastErrorText = text;
  if (IsUnattended()) {
    WriteLog(LOG_ERROR, text);
    // Only the unattended path marks the job as failed; an error shown to a user leaves the flag
    // alone.
    state().ScheduledJobFailed = true;
    return;
  }
  ShowMessage(text, MB_ICONCRITICAL, title);
}
}  // namespace

void ShowError(const QString& text) { ShowErrorTitled(text, kErrorTitle); }

// Differs from ShowError in its title only.
void ShowStartupError(const QString& text) { ShowErrorTitled(text, kMessageTitle); }

void ShowNotYetAvailable(const QString& text) {
  State& s = state();
  s.LastErrorText = text;
  // Raised in every run mode but the normal one, so a test run that still shows the message box
  // counts as failed too.
  if (s.RunMode != RUN_NORMAL) s.ScheduledJobFailed = true;
  if (IsUnattended()) {
    WriteLog(LOG_ERROR, text);
    return;
  }
  ShowMessage(text, MB_ICONINFORMATION);
}

// Unattended, the warning's text goes to the schedule log, or the bare key if the key has no text.
// Otherwise the key is left in the state for the warning window to pick up.
void ShowWarning(const QString& key) {
  State& s = state();
  if (IsUnattended()) {
    // The log reader is told what the window would have said, not which window it was.
    const QString text = WarningMessageText(key);
    WriteLog(LOG_SCHEDULE, QStringLiteral("Warning Message: ") + (text.isEmpty() ? key : text));
    return;
  }
  const int pointer = s.MousePointer;
  // Only an hourglass is replaced while the window is open; any other pointer stays.
  if (pointer == POINTER_HOURGLASS) feedbackUi().ApplyPointer(POINTER_DEFAULT);
  // The key is held at exactly 20 characters, cut or padded with blanks: "NOMAIL" gets 14 of them.
  // Readers therefore trim it before comparing.
  s.WarningKey = key.left(20).leftJustified(20, QLatin1Char(' '));
  // In other attended modes the key is stored but no window opens.
  if (s.RunMode == RUN_NORMAL) feedbackUi().ShowWarningWindow();
  if (pointer == POINTER_HOURGLASS) feedbackUi().ApplyPointer(pointer);
}

// The pointer is remembered in the state so that ShowMessage and ShowWarning can restore it. A
// silent run changes neither the state nor the screen.
void SetMousePointer(int pointer) {
  if (state().RunMode == RUN_SCHEDULE_SILENT) return;
  state().MousePointer = pointer;
  feedbackUi().ApplyPointer(pointer);
}

// Without a working window the text goes to the first status panel. Once the work is cancelled,
// further texts are dropped.
void ShowProgressText(const QString& text) {
  State& s = state();
  if (!s.WorkingWindowActive) {
    SetStatusPanel(1, text);
    return;
  }
  if (s.WorkingCancelled) return;
  // An unchanged text costs neither a redraw nor a round of event handling, which matters to
  // callers that report in a tight loop.
  if (feedbackUi().WorkingLabel() != text) {
    feedbackUi().SetWorkingLabel(text);
    // Lets waiting events run, so handlers may change the state before this call returns.
    feedbackUi().ProcessEvents();
  }
}

void SetStatusPanel(int panel, const QString& text) {
  // The text always ends in one blank, so an empty text sets a single blank.
  feedbackUi().SetStatusPanel(panel, text.trimmed() + QLatin1Char(' '));
}

void SetStatusReady() { SetStatusPanel(1, QStringLiteral("Ready")); }

void WarnPairingsMissing() {
  ShowMessage(QStringLiteral("Not all of the pairings have been entered yet.  You should go back and enter these first "
                             "before loading any players unless you are just loading players who have pre-registered "
                             "via the web.\n\nIf you load players that have picks associated with them you will get "
                             "unexpected results."),
              MB_ICONINFORMATION, kMessageTitle);
}

// Import statistics are a plain message; every other key, known or not, is captioned as a warning.
QString WarningCaption(const QString& key) {
  return kProgramTitle + (key.trimmed() == QLatin1String("IMPORTSTATS") ? QStringLiteral(" Message")
                                                                         : QStringLiteral(" Warning"));
}

// The setting in which AcknowledgeWarning records a key. The three attachment warnings share one,
// so acknowledging any of them counts for all three. An unknown key gives an empty name.
QString WarningSettingName(const QString& key) {
  const QString k = key.trimmed();
  if (k == QLatin1String("NOBROWSER")) return QStringLiteral("No Browser Warning");
  if (k == QLatin1String("NOTEXTEDIT")) return QStringLiteral("No Text Editor Warning");
  if (k == QLatin1String("NOMAIL")) return QStringLiteral("Mail Warning");
  if (k == QLatin1String("NORMALATTACH") || k == QLatin1String("REPORTATTACH") || k == QLatin1String("WIZARDATTACH")) {
    return QStringLiteral("Attach Warning");
  }
  if (k == QLatin1String("IMPORTSTATS")) return QStringLiteral("Import Stats Warning");
  if (k == QLatin1String("VERIFYTEMPLATE")) return QStringLiteral("Pairings Not From Template");
  if (k == QLatin1String("DEADLINEMET")) return QStringLiteral("Deadline Met");
  return {};
}

// Builds the text when asked, from the pool values, file paths and state of that moment, so the
// same key can read differently later. The key may carry padding blanks. An unknown key gives an
// empty text, which ShowWarning uses to fall back to the key.
QString WarningMessageText(const QString& key) {
  const QString k = key.trimmed();
  const QString lf = QStringLiteral("\n");
  const QString crlf = QStringLiteral("\r\n");
  if (k == QLatin1String("NOBROWSER")) {
    return QStringLiteral("You have not assigned a browser for the report to be displayed in.") + lf + lf +
           QStringLiteral("To do so, select Preferences from the View the menu and provide the location of your "
                          "browser on the Tools tab.") + lf + lf +
           QStringLiteral("The report files will be created but they will not be displayed until a browser is assigned.");
  }
  if (k == QLatin1String("NOTEXTEDIT")) {
    return QStringLiteral("You have not assigned a text editor for the export file to be displayed in.") + lf + lf +
           QStringLiteral("To do so, select Preferences from the View the menu and provide the location of your "
                          "browser on the Tools tab.") + lf + lf +
           QStringLiteral("The export file will be created but it will not be displayed until a text editor is "
                          "assigned.");
  }
  if (k == QLatin1String("NOMAIL")) {
    return QStringLiteral("You have not assigned a Mail Type to be used for E-Mail.") + lf + lf +
           QStringLiteral("To do so, select Preferences from the View the menu and selecte the Mail Type you would "
                          "like to use on the Tools tab.");
  }
  if (k == QLatin1String("NORMALATTACH")) {
    return kMailStart + lf + lf +
           QStringLiteral("In order to send your pool file you will need to attach the following files to your e-mail "
                          "before sending: ") + lf + lf + AppFilePath(FILE_MAIL_POOL);
  }
  if (k == QLatin1String("REPORTATTACH")) {
    return kMailStart + lf + lf +
           QStringLiteral("In order to mail the report(s) you will need to attach the following report file(s) to "
                          "your e-mail before sending: ") + lf + lf + ReportFilePattern();
  }
  if (k == QLatin1String("WIZARDATTACH")) return WizardAttachText();
  // This text is not fixed: ImportStatsText must be filled in before the warning is raised.
  if (k == QLatin1String("IMPORTSTATS")) return TrimRight(state().ImportStatsText);
  if (k == QLatin1String("VERIFYTEMPLATE")) {
    return QStringLiteral("You are trying to utilize the web integration feature (downloading results from the web, "
                          "simple web deploy, etc.), however, you did not setup your pairings from the web.") + crlf +
           crlf +
           QStringLiteral("You should proceed with caution because if your pairings setup does not match ours the "
                          "results will be inaccurate.") + crlf + crlf +
           QStringLiteral("It is a good idea that if you want to use the web integration features that you should "
                          "setup your pairings from the web as well.");
  }
  if (k == QLatin1String("DEADLINEMET")) {
    // Date and time are separate pool values, shown as stored with one blank between them.
    return QStringLiteral("The entries will be checked against your entry deadline of:") + crlf + crlf +
           TrimRight(PoolValue(QStringLiteral("WebDeployDeadlineDate"))) + QLatin1Char(' ') +
           TrimRight(PoolValue(QStringLiteral("WebDeployDeadlineTime"))) + crlf + crlf +
           QStringLiteral("which was established when you went through the Deploy via Web process.  Any entries that "
                          "were submitted after the deadline will be skipped.") + crlf + crlf +
           QStringLiteral("If you want to change this deadline, you will first need to go back through the Deploy via "
                          "Web process again and change the deadline date/time.");
  }
  return {};
}

// Writes "N" to the warning's setting unless the user wants to go on seeing it. With alwaysDisplay
// nothing is written, so an "N" stored earlier stays. Keys without a setting are ignored.
void AcknowledgeWarning(const QString& key, bool alwaysDisplay) {
  if (alwaysDisplay) return;
  const QString setting = WarningSettingName(key);
  if (!setting.isEmpty()) AppSettings().SetValue(setting, QStringLiteral("N"));
}

}  // namespace core
