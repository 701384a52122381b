#pragma once
// "Deploy via Web": the wizard that publishes a pick-entry page for the open pool. Three
// methods (Simple, Basic, Advanced) walk eleven page panels in one page area beside a list
// of step names; every page's choices are pool settings, loaded when the window opens and
// stored when it finishes. Simple runs as Basic with IsSimple set. Each Next runs the checks
// of the page being left and stays on it when one refuses; Back runs none.
#include <QDialog>
#include <QString>
#include <QDateTime>
#include <array>

#include "web/deploy/generate.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;
class QTreeWidget;
class QWidget;

namespace web_forms {

// The wizard's steps are eleven at most; panels are F_Pub(0)..F_Pub(10).
inline constexpr int kWebSteps = 11;
// The marker's start and its move per step in the step list, in twips.
inline constexpr int kWebStepperStart = 60;
inline constexpr int kWebStepperMove = 350;

// The nine send-mail members as the window found them, put back when it is left unfinished.
struct MailSettingsSnapshot {
  std::array<QString, 9> Values;
};

class Web : public QDialog {
  Q_OBJECT
 public:
  explicit Web(QWidget* parent = nullptr);
  ~Web() override;

  // The window's operations, as its buttons run them.
  void BUT_Next_Click();
  void BUT_Back_Click();

  // The checks of the pages; true when the page may be left.
  bool ValidateEntryStyle();
  bool ValidateWebComponents();
  bool validatedataoutput();
  bool validatewebfolderdir();

  // The pool's settings into the controls (once, when the window opens), the controls into
  // the pool (when the wizard finishes), the Confirm Settings list and the last page.
  void LoadData();
  void SaveSettings();
  void SetSummary();
  void SetGenerate();

  // Writes the page (and, Advanced, the scripts) from the controls; reports its own failures.
  void GenerateWebComponents();
  // Posts the Simple page to the hosted service; sets StayOnPage on any failure.
  void PostEntryPage();
  // Asks the hosted service for its time and shows it (no page or button runs it).
  void AskServerTime();

  int CurrentStep() const { return CurrentStep_; }
  int ShownPanel() const { return ShownPanel_; }
  bool IsSimple() const { return IsSimple_; }
  bool SettingsPending() const { return SettingsPending_; }
  QString StayOnPage() const { return StayOnPage_; }
  // Where the step marker stands, in twips from the top of the step list.
  int StepperTop() const { return StepperTop_; }
  // The help topic the page set.
  int HelpTopic() const { return HelpTopic_; }
  qint32 HoverCustomColor() const { return HoverCustomColor_; }
  qint32 MissingPicksCustomColor() const { return MissingPicksCustomColor_; }

 protected:
  // The window's unload: the mail settings go back while the wizard is unfinished.
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  QWidget* BuildStepList();
  QWidget* BuildMethodPanel();
  QWidget* BuildOverviewPanel();
  QWidget* BuildEntryOptionsPanel();
  QWidget* BuildPlayerPanel();
  QWidget* BuildCommentsPanel();
  QWidget* BuildScriptPanel();
  QWidget* BuildDataPanel();
  QWidget* BuildPathPanel();
  QWidget* BuildEntryStylePanel();
  QWidget* BuildSummaryPanel();
  QWidget* BuildGeneratePanel();
  void ConnectControls();

  bool BasicChosen() const;
  QString StepName(int step) const;
  void SetStepNames(int method);
  void ClearStepList();
  void SetStrikeOut(int step, bool struck);
  void MoveStepper(int step);
  void ShowPanel();
  void SetHelpTopic(int topic);
  void Refuse(const QString& message, QWidget* focus = nullptr);
  // Refuses with the check's message and focus; false when the check passed.
  bool Refused(const std::optional<webdeploy::Refusal>& refusal);
  void Finish();

  void CheckLeavingMethod();
  void CheckLeavingOverview();
  void CheckLeavingPlayers();
  void EnterStep(int step);
  void ShowOverviewTexts();
  void SetActualLabels();
  void FillTimeZones();

  void Include_Click(int row);
  void PlayerList_Click();
  void CB_PlayerCopy_Click();
  void ScriptType_Click();
  void Deadline_Click();
  // The shown-on-page deadline moves with the server's while it is the same.
  void ServerDeadline_Change();
  void ChooseCustomColour(bool hover);
  void CmdAdvanced_Click();
  void BUT_Details_Click();
  void BUT_Copy_Click();
  void BUT_ViewPage_Click();
  void CB_WebFolderDir_Click();
  QString SimpleUrl() const;
  // The run's inputs as the controls show them.
  webdeploy::DeployRun RunOfControls() const;

  // Wizard state.
  int CurrentStep_ = 0;
  int ShownPanel_ = 99;
  bool IsSimple_ = false;
  bool MethodSwitching_ = false;
  bool AccountChecked_ = false;
  bool SettingsPending_ = true;
  QString StayOnPage_ = QStringLiteral("N");
  qint32 HoverCustomColor_ = 0;
  qint32 MissingPicksCustomColor_ = 0;
  MailSettingsSnapshot MailSettingsSnapshot_;
  int StepperTop_ = kWebStepperStart;
  int HelpTopic_ = 0;

  // The frame.
  std::array<QLabel*, kWebSteps> Rung_{};
  std::array<QWidget*, kWebSteps> F_Pub_{};
  QLabel* Stepper_ = nullptr;
  QLabel* Heading_ = nullptr;
  QStackedWidget* Pages_ = nullptr;
  QPushButton* BUT_Back_ = nullptr;
  QPushButton* BUT_Next_ = nullptr;
  QPushButton* BUT_Cancel_ = nullptr;
  QPushButton* BUT_Help_ = nullptr;

  // Panel 0.
  QRadioButton* RB_WebSimple_ = nullptr;
  QRadioButton* RB_WebBasic_ = nullptr;
  QRadioButton* RB_WebAdvanced_ = nullptr;
  // Panel 1.
  std::array<QLabel*, 4> LAB_Info_{};  // [1..3]
  QLabel* LAB_EmailTo_ = nullptr;
  QLabel* LAB_AccountEmail_ = nullptr;
  QLabel* LAB_PoolID_ = nullptr;
  QLineEdit* TXT_PoolID_ = nullptr;
  QLabel* LAB_Optional_ = nullptr;
  QLabel* LAB_ReceiptMode_ = nullptr;
  QGroupBox* FRA_ReceiptMode_ = nullptr;
  QRadioButton* RB_ReceiptModeFile_ = nullptr;
  QRadioButton* RB_ReceiptModeMail_ = nullptr;
  QCheckBox* CB_PlayerCopy_ = nullptr;
  QListWidget* lbImageOpt_ = nullptr;
  // Panel 2.
  QLineEdit* TXT_EntryTitle_ = nullptr;
  QRadioButton* RBNoDeadline_ = nullptr;
  QRadioButton* RBDeadline_ = nullptr;
  QDateEdit* DeadlineDate_ = nullptr;
  QTimeEdit* DeadlineTime_ = nullptr;
  QLabel* LAB_TimeZone_ = nullptr;
  QLabel* LAB_DeadlineNote_ = nullptr;
  QLabel* labORHelp_ = nullptr;
  QDateEdit* dtORDate_ = nullptr;
  QLabel* labORat_ = nullptr;
  QTimeEdit* dtORTime_ = nullptr;
  // The server deadline before its last change.
  QDateTime ServerDeadlineBefore_;
  QComboBox* cbORTimeZone_ = nullptr;
  QRadioButton* rbNoRedirect_ = nullptr;
  QRadioButton* rbImmediateRedirect_ = nullptr;
  QRadioButton* rbHyperlinkRedirect_ = nullptr;
  QLineEdit* txtRedirect_ = nullptr;
  // Panel 3.
  QLabel* PlayerIDLAB_ = nullptr;
  std::array<QLabel*, 6> PlayerInfo_{};     // [1..5]
  std::array<QCheckBox*, 6> Include_{};     // [1..5]
  std::array<QCheckBox*, 6> Required_{};    // [1..5]
  QLineEdit* TXTEntryPassword_ = nullptr;
  QCheckBox* AllowComments_ = nullptr;
  QCheckBox* PlayerList_ = nullptr;
  QCheckBox* AllowNewPlayers_ = nullptr;
  QCheckBox* AllowResubmit_ = nullptr;
  QCheckBox* UseShaded_ = nullptr;
  // Panel 4.
  QPlainTextEdit* TXT_CommentsBefore_ = nullptr;
  QPlainTextEdit* TXT_CommentsAfter_ = nullptr;
  // Panel 5.
  QRadioButton* RB_ScriptASP_ = nullptr;
  QRadioButton* RB_ScriptPerl_ = nullptr;
  QLineEdit* TXT_PerlBase_ = nullptr;
  QCheckBox* cbUnix_ = nullptr;
  QLineEdit* TXT_ScriptFile_ = nullptr;
  QLineEdit* TXT_WebImagePath_ = nullptr;
  // Panel 6.
  QRadioButton* rbFile_ = nullptr;
  QRadioButton* rbDB_ = nullptr;
  QLineEdit* TXT_DataFile_ = nullptr;
  QLineEdit* txt_DSN_ = nullptr;
  QCheckBox* cbTeamsFromDB_ = nullptr;
  QCheckBox* cbSendMail_ = nullptr;
  QLineEdit* txtCustomInclude_ = nullptr;
  // Panel 7.
  QLineEdit* TXT_ScriptPath_ = nullptr;
  QLabel* LAB_ActualScript_ = nullptr;
  QLabel* lblFile_ = nullptr;
  QLabel* lblFile2_ = nullptr;
  QLineEdit* TXT_DataPath_ = nullptr;
  QLabel* LAB_ActualData_ = nullptr;
  QLabel* LAB_DataWarning_ = nullptr;  // a data path where browsers can fetch the file
  // Panel 8.
  QLabel* lblEntry_ = nullptr;
  QLabel* lblEntrySub_ = nullptr;
  QWidget* frmEntryStyle_ = nullptr;
  QWidget* frmPreRegister_ = nullptr;
  QRadioButton* RB_DropDown_ = nullptr;
  QRadioButton* RB_PointClick_ = nullptr;
  QCheckBox* cbIncludeReset_ = nullptr;
  QCheckBox* cbIncludePrint_ = nullptr;
  QCheckBox* CB_UseHover_ = nullptr;
  QComboBox* HoverColor_ = nullptr;
  QCheckBox* CB_HoverBold_ = nullptr;
  QCheckBox* CB_HoverItalic_ = nullptr;
  QCheckBox* CB_UseMissingPicks_ = nullptr;
  QComboBox* MissingPicksColor_ = nullptr;
  QRadioButton* rbPreRegister_ = nullptr;
  QRadioButton* rbNoPreRegister_ = nullptr;
  // Panel 9.
  QTreeWidget* LB_Summary_ = nullptr;
  // Panel 10.
  QGroupBox* FRA_WebFolderDir_ = nullptr;
  QLineEdit* TXT_WebFolderDir_ = nullptr;
  QCheckBox* CB_SaveSettings_ = nullptr;
  QCheckBox* CB_IncludeOnPackage_ = nullptr;
  QLabel* LAB_Reminder_ = nullptr;
  QLineEdit* TXT_SimpleURL_ = nullptr;
  QPushButton* BUT_Copy_ = nullptr;
  QPushButton* BUT_ViewPage_ = nullptr;
};

// Remote > Deploy via Web: notes whether the pool's pairings are incomplete, then shows the
// wizard modally.
void ShowDeployViaWeb(QWidget* parent = nullptr);

}  // namespace web_forms
