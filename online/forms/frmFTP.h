#pragma once
// The FTP Manager: how the open pool publishes its files. The connection to the manager's
// own FTP server, the remote folders, the transfer mode, when to upload and which kinds of
// output, the address opened after an upload, and the switch to the hosting service. Every
// value is a member of the pool; OK stores them after the checks.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace online_forms {

class frmFTP : public QDialog {
  Q_OBJECT
 public:
  explicit frmFTP(QWidget* parent = nullptr);

  // Fills the controls from the pool's members.
  void LoadFtpSettings();
  // True when the typed settings may be stored; otherwise says why and focuses the box.
  bool ValidateFtpSettings();
  // Writes the controls into the pool's members.
  void SaveFTP();
  bool Changed() const { return changed_; }

 private:
  void cbHosted_Click();
  void cbLaunchIt_Click();
  void cmdAddOn_Click();
  void BUT_Ok_Click();
  void MarkChanged();
  bool Hosted() const;

  QLineEdit* txtHostName_;
  QLabel* lblUserName_;
  QLineEdit* txtUserName_;
  QLineEdit* txtPassword_;
  QLineEdit* txtPort_;
  QLineEdit* txtRemoteDirectory_;
  QLineEdit* txtRemoteScriptDirectory_;
  QLineEdit* txtRemoteDataDirectory_;
  QLineEdit* txtRelatedURL_;
  QCheckBox* cbLaunchIt_;
  QComboBox* lbFTPAction_;
  QComboBox* lbUploadImages_;
  QRadioButton* rbAllAtOnce_;
  QRadioButton* rbInChunks_;
  QLineEdit* txtChunkSize_;
  QCheckBox* AppliesWebSite_;
  QCheckBox* AppliesWebDeploy_;
  QCheckBox* AppliesExport_;
  QCheckBox* AppliesPDF_;
  QCheckBox* AppliesWeb_;
  QCheckBox* cbHosted_;
  QPushButton* cmdAddOn_;

  bool loading_ = false;
  bool changed_ = false;
  // The login typed in the boxes when hosting was switched on.
  QString keptUser_;
  QString keptPassword_;
};

void ShowFtpManager(QWidget* parent = nullptr);

}  // namespace online_forms
