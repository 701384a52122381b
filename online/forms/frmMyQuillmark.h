#pragma once
// The hosted entries control panel: how many entries the hosting service holds for the
// pool, and their download, mailing or deletion, pending ones and all ones apart. Its
// result for the opener is HostedPanelAction (and EntryFilePath after a download).
#include <QDialog>

#include "online/entries.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace online_forms {

class frmMyQuillmark : public QDialog {
  Q_OBJECT
 public:
  explicit frmMyQuillmark(QWidget* parent = nullptr);

  // Every way the panel closes stores a changed "Mark As Retrieved" choice.
  void done(int result) override;

 private:
  void LoadControlPanel();
  void cmdCheckStatus_Click();
  // Asks the service for the status and shows it; what it learnt.
  online::EntriesStatus ShowStatus();

  QLabel* LAB_SendTo_;
  QLabel* LAB_TourneyType_;
  QLabel* LAB_PoolID_;
  QComboBox* cbAutoRetrieved_;
  QLabel* LAB_Count_;
  QLabel* LAB_LastEntryDate_;
  QLabel* LAB_EntriesRetrieved_;
  QPushButton* cmdDownloadPending_;
  QPushButton* cmdMailPending_;
  QPushButton* cmdDeletePending_;
  QPushButton* cmdDownloadRetrieved_;
  QPushButton* cmdMailRetrieved_;
  QPushButton* cmdDeleteRetrieved_;
  QPushButton* cmdCheckStatus_;
};

void ShowHostedPanel(QWidget* parent = nullptr);

}  // namespace online_forms
