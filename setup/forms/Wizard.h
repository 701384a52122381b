#pragma once
// "Setup Wizard": seven pages that walk the manager through the options of a new pool
// (mode "S"), or build a 2nd Chance, Repick or next-period pool from the open pool (mode
// "M"). The pages are the options pages with the wizard's own texts around them; they only
// show values until Finish, which writes them into the open pool (new pool) or into a new
// pool file while the open pool is kept as it was (mini pool).
#include <QDialog>
#include <QString>
#include <array>

#include "setup/forms/optionspage.h"
#include "setup/templates.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace setup_forms {

class GeneralPage;
class MatchupsPage;
class LocationsPage;
class PlayersPage;
class ScoringPage;
class TieBreakerPage;

class Wizard : public QDialog, public OptionsHost {
  Q_OBJECT
 public:
  // Form_Load: wizardMode "S" or "M"; repickMode for a Repick or next-period pool;
  // roundOffset the rounds the pages leave out (decided rounds of a bracket mini pool).
  Wizard(const QString& wizardMode, bool repickMode, int roundOffset, QWidget* parent = nullptr);
  ~Wizard() override;

  bool OptionsLoading() const override { return WizardLoading_; }
  void MarkOptionsChanged() override {}
  int RoundOffset() const override { return RoundOffset_; }
  OptionsPage* Page(QChar letter) const override;
  bool UpdatesMainWindow() const override { return !MiniMode(); }

  // Fills the seven pages (called once by the constructor).
  void Initialize();
  // Writes the pages into the open pool's records; in mini mode also makes them the mini
  // pool's.
  void SaveAllInfo();
  // Writes the mini pool file; false (MiniPoolFailed) when it was not written. The open
  // pool is the same afterwards, whatever happened.
  bool MiniPoolFinish(bool carryOverPlayers);

  // The buttons, as clicked; false when a check kept the page.
  bool BUT_Next_Click();
  bool BUT_Back_Click();

  int WizardStep() const { return WizardStep_; }
  // Where the step marker stands, in twips from the top of the step list.
  int StepperTop() const { return StepperTop_; }
  QString MiniPoolKind() const { return MiniPoolKind_; }
  // "" nothing written, the mini pool's path, or "NOLAUNCH".
  QString MiniPoolLaunchPath() const { return MiniPoolLaunchPath_; }
  // A new pool finished with "Display the pairings window when done" checked.
  bool DisplayPairingsWhenClosed() const { return DisplayPairings_; }
  int NextTemplateTeams() const { return NextTemplateTeams_; }

 private:
  bool MiniMode() const { return WizardMode_ == QLatin1String("M"); }
  bool HeadToHead() const;
  void BuildFrames();
  QWidget* BuildStepList();
  void ShowStep(int step);
  void InitializeMiniPage0(const setup::TemplateRecord& shown);
  void InitializeNewPage0();
  void InitializeTexts();
  void InitializeBreakers(const setup::TemplateRecord& shown);
  bool CheckPage(int page, bool forward);
  bool CheckTieBreakerGame();
  void SetPlayerFieldsEnabled(bool enabled);
  void Finish();
  void FailMiniPool();
  void CB_MiniPoolIO_Click();
  void BUT_Help_Click();

  QString WizardMode_;
  bool RepickMode_ = false;
  int RoundOffset_ = 0;
  bool WizardLoading_ = true;
  int WizardStep_ = 0;
  int StepperTop_ = 0;
  int StartTeams_ = 0;
  QString MiniPoolKind_;
  int NextTemplateTeams_ = 0;
  int NextTemplateTeamsPlaying_ = 0;
  // The template id the mini pool starts from: the open pool's, or 1000 when the next
  // period's template is missing.
  int MiniTemplateType_ = 0;
  QString MiniPoolLaunchPath_;
  // The mini pool's site, for the main pool's link to it.
  QString LinkedPoolTarget_;
  bool DisplayPairings_ = false;

  GeneralPage* general_ = nullptr;
  MatchupsPage* matchups_ = nullptr;
  LocationsPage* locations_ = nullptr;
  PlayersPage* players_ = nullptr;
  ScoringPage* scoring_ = nullptr;
  TieBreakerPage* tieBreaker_ = nullptr;

  QStackedWidget* frames_ = nullptr;
  std::array<QLabel*, 7> Step_{};
  QLabel* Stepper_ = nullptr;
  QLabel* LAB_Intro_ = nullptr;
  QGroupBox* RepickFrame_ = nullptr;
  QLabel* LAB_MiniPoolType_ = nullptr;
  QLabel* LAB_MiniPoolTeams_ = nullptr;
  QCheckBox* CB_CarryOverPlayers_ = nullptr;
  QCheckBox* CB_LinkPools_ = nullptr;
  QLineEdit* txtLinkPoolName_ = nullptr;
  QLabel* LAB_MatchupWarning_ = nullptr;
  QLabel* LAB_Notes_ = nullptr;
  QLabel* LAB_LocNotes_ = nullptr;
  QLabel* LAB_FinishMessage_ = nullptr;
  QCheckBox* DisplayNext_ = nullptr;
  QGroupBox* SaveMiniPoolFrame_ = nullptr;
  QLineEdit* TXT_MiniPoolFile_ = nullptr;
  QPushButton* BUT_Back_ = nullptr;
  QPushButton* BUT_Next_ = nullptr;
};

}  // namespace setup_forms
