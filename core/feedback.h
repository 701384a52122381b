#pragma once
// The one way the program speaks to the manager: messages, questions, errors, warnings,
// the busy pointer and progress texts. Every call consults the run mode, so the same
// caller works interactively (boxes), unattended (log lines, automatic answers) and in
// a test run of the schedule (boxes that explain what the real run would do).
#include <QString>

namespace core {

// Standard message-box values: button sets and icons are summed.
enum MessageButtons : int {
  MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4,
  MB_RETRYCANCEL = 5,
  MB_ICONCRITICAL = 16, MB_ICONQUESTION = 32, MB_ICONEXCLAMATION = 48, MB_ICONINFORMATION = 64,
  MB_DEFBUTTON2 = 256, MB_DEFBUTTON3 = 512,
};
// A message with the information icon and one OK button.
constexpr int kInfo = MB_OK | MB_ICONINFORMATION;
enum MessageResult : int {
  IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
};

inline const QString kMessageTitle = QStringLiteral("Brackora Pro Message");
inline const QString kErrorTitle = QStringLiteral("Brackora Pro Error");

// What the feedback services need of a user interface. The forms library installs real
// boxes; tests install a scripted answerer; without one, texts go to standard error.
class FeedbackUi {
 public:
  virtual ~FeedbackUi() = default;
  // Shows a modal box and returns the button code pressed.
  virtual int MessageBox(const QString& prompt, int buttons, const QString& title) = 0;
  // Shows the Warning window for state().WarningKey modally.
  virtual void ShowWarningWindow() = 0;
  virtual void ApplyPointer(int pointer) = 0;
  virtual void Beep() = 0;
  virtual void SetStatusPanel(int panel, const QString& text) = 0;
  // The working window's status label.
  virtual QString WorkingLabel() const = 0;
  virtual void SetWorkingLabel(const QString& text) = 0;
  virtual void ProcessEvents() = 0;
};

// The interface of a run without windows: no warning window, pointer, beep, status panel or
// working label; only the boxes are its own.
class WindowlessFeedbackUi : public FeedbackUi {
 public:
  void ShowWarningWindow() override {}
  void ApplyPointer(int) override {}
  void Beep() override {}
  void SetStatusPanel(int, const QString&) override {}
  QString WorkingLabel() const override { return {}; }
  void SetWorkingLabel(const QString&) override {}
  void ProcessEvents() override {}
};

// Installs the interface (not owned); nullptr restores the standard-error fallback.
void InstallFeedbackUi(FeedbackUi* ui);
FeedbackUi& feedbackUi();

void ShowMessage(const QString& prompt, int buttons = MB_OK, const QString& title = kMessageTitle);
// An information box with the text.
inline void Inform(const QString& text) { ShowMessage(text, kInfo); }
int AskQuestion(const QString& prompt, int buttons, const QString& title, int automaticAnswer);
// While one lives (scopes nest), a question is put once: asked again with the same title and
// prompt, it gets the first answer without a box or a log line. A job that asks its questions
// before it writes anything keeps them so, and its writing then asks nothing more.
class KeptAnswers {
 public:
  KeptAnswers();
  ~KeptAnswers();
  KeptAnswers(const KeptAnswers&) = delete;
  KeptAnswers& operator=(const KeptAnswers&) = delete;
};
void ShowError(const QString& text);
void ShowStartupError(const QString& text);
void ShowWarning(const QString& key);
// A command whose work this build does not hold yet: says so, and fails a scheduled job,
// whose error log gets the text.
void ShowNotYetAvailable(const QString& text);
void SetMousePointer(int pointer);
void ShowProgressText(const QString& text);
void SetStatusPanel(int panel, const QString& text);
void SetStatusReady();
void WarnPairingsMissing();
QString MessageResultName(int code);

// The text and caption of the Warning window for a key, and the setting that
// "Always display this message" turns off ("" for none).
QString WarningMessageText(const QString& key);
QString WarningCaption(const QString& key);
QString WarningSettingName(const QString& key);
// The Warning window's "&Ok": an unticked "Always display this message" turns the key's setting off.
void AcknowledgeWarning(const QString& key, bool alwaysDisplay);

// The hosted pool service's site name, in the menus, the account texts and the online
// windows' captions and questions.
inline const QString kHostedSiteName = QStringLiteral("Netvora");

// The maker's web site address (the start of download links).
inline const QString kMakerWebSite = QStringLiteral("https://www.quillmark.example");
// The remote program's installer on the product's web host, for download links.
inline const QString kRemoteSetupDownloadPath = QStringLiteral("/download/bk2013/bkrsetup.zip");
// The hosted service's web host (scheme://host[:port]) in front of its "/v2013/" pages:
// the maker's web site; tests point it at their stand-in (BRACKORA_TEST_WEB_HOST).
QString ProductWebHost();

}  // namespace core
