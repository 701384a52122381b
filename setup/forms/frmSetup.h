#pragma once
// "Tournament Setup": the tournament type chooser. Decides which template the open pool
// follows, its format, size, head-to-head periods and whether it runs as a survivor pool;
// OK rewrites the pool's kind and, when the kind really changed, resets its pairings.
// Once results or picks exist only the survivor settings can change.
#include <QDialog>
#include <QString>

#include "setup/tournamenttype.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace setup_forms {

class frmSetup : public QDialog {
  Q_OBJECT
 public:
  // Form_Load: reads the template tree and shows the open pool's kind.
  explicit frmSetup(QWidget* parent = nullptr);

  // True once the after-load check found the kind changeable.
  bool SetupUnlocked() const { return setupUnlocked_; }
  // Entry n (from 1) of the selected template node "I" + n; 0 for a folder or none.
  int SelectedTemplateIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReadTemplateDefinitions();
  QTreeWidgetItem* AddTemplateFolder(const setup::TemplateFolder& folder);
  void SelectTemplateNode(qint16 templateId);
  const setup::TemplateListEntry* SelectedEntry() const;
  void ShowTemplateSeason(const setup::TemplateListEntry& entry, bool currentTemplate);
  void EnableSeasonControls(bool enabled);
  void EnableSurvivorControls(bool enabled);
  // Sets an option button from code and runs its Click, as a click by the manager does.
  void Choose(QRadioButton* button);
  void Lock();
  void Refuse(const setup::TypeRefusal& refusal);
  bool ConfirmUnfinalizedTemplate(setup::TemplateListEntry& entry);

  void AfterLoad_Timer();
  void TourneyTree_NodeClick(QTreeWidgetItem* node);
  void TourneyTree_DblClick(QTreeWidgetItem* node);
  void rbBracket_Click();
  void rbHeadToHead_Click();
  void cbPlayoffExtension_Click();
  void btnSurvivor_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BU_Help_Click();
  void TXTSeasonTimes_Change();
  void udSeasonTimes_Change(int value);

  QTreeWidget* TourneyTree_;
  QPlainTextEdit* TXT_Description_;
  QLineEdit* TXT_TourneySize_;
  QRadioButton* rbBracket_;
  QRadioButton* rbHeadToHead_;
  QLineEdit* TXTSeasonTimes_;
  QSpinBox* udSeasonTimes_;
  QComboBox* cboSeasonLabel_;
  QCheckBox* cbSurvivor_;
  QPushButton* btnSurvivor_;
  QCheckBox* cbPlayoffExtension_;
  QPushButton* BUT_Ok_;
  QTimer* AfterLoad_;

  setup::TemplateTree TemplateList_;
  QString SetupLoading_ = QStringLiteral("N");
  bool setupUnlocked_ = false;
  bool afterLoadDone_ = false;
  QString teamEntryStatus_;
};

}  // namespace setup_forms
