#pragma once
// "Deploy via Network": switches network deployment on and off, sets what players may do,
// edits the administrator's message, and lists the pick files of the network folder to
// process or delete them. The Select Folder window (Browser) chooses the folder; the
// Install window copies the deployment files into it.
#include <QDialog>
#include <QString>
#include <vector>

#include "collect/network.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace collect_forms {

class Network : public QDialog {
  Q_OBJECT
 public:
  explicit Network(QWidget* parent = nullptr);

  // True from the window's load until its first listing has finished.
  bool Loading() const { return loading_; }

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void Form_Load();
  void StartNetwork_Timer();
  void RefreshNetworkList();
  void EnableNetworkControls();
  void DisableNetworkControls();
  void SetListControlsEnabled(bool enabled);
  std::vector<collect::NetworkRow> SelectedRows() const;
  void SwitchOn();
  void SwitchOff();
  void ShowPath();

  void UseNetworker_Click();
  void AllowPicks_Click();
  void AllowView_Click();
  void BUT_PendingOnly_Click();
  void BUT_Message_Click();
  void NetworkList_Click();
  void BUT_Process_Click();
  void BUT_Delete_Click();
  void BUT_Refresh_Click();
  void BUT_SelectAll_Click();
  void BUT_None_Click();
  void BUT_Help_Click();

  QCheckBox* UseNetworker_;
  QCheckBox* AllowPicks_;
  QCheckBox* AllowView_;
  QCheckBox* BUT_PendingOnly_;
  QLabel* LAB_NetworkerPath_;
  QLabel* LAB_PlayerID_;
  QListWidget* NetworkList_;
  QPushButton* BUT_Message_;
  QPushButton* BUT_Process_;
  QPushButton* BUT_Delete_;
  QPushButton* BUT_Refresh_;
  QPushButton* BUT_SelectAll_;
  QPushButton* BUT_None_;
  QTimer* StartNetwork_;

  bool loading_ = true;
  bool switching_ = false;  // a refusal unchecks the box: that click is not the manager's
  QString openedUseNetworker_;
  QString openedNetworkerPath_;
  std::vector<collect::NetworkRow> rows_;
};

// Shows the window modally.
void ShowNetworkDeploy();

}  // namespace collect_forms
