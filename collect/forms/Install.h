#pragma once
// The Install window, which copies the files of InstallMode ("N" network folder, "P" pick
// disk, "B" backup) while it shows each file and the destination, then closes itself; the
// Select Folder window (Browser), where network deployment chooses its folder; and Deploy
// via Disk.
#include <QDialog>

#include "collect/deploy.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace collect_forms {

class Install : public QDialog, public collect::InstallView {
  Q_OBJECT
 public:
  explicit Install(QWidget* parent = nullptr);

  void SetFileName(const QString& text) override;
  void SetToName(const QString& text) override;
  void SetShown(bool shown) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // no Esc: the copying closes it
  void closeEvent(QCloseEvent* event) override;

 private:
  void InstallTimer_Timer();

  QLabel* FileName_;
  QLabel* ToName_;
  QTimer* InstallTimer_;
  bool running_ = true;
};

// Shows the Install window modally for the current InstallMode.
void ShowInstall();
// The program's Install window service: the mode and its destination folder set ("B" and "P";
// the network folder of "N" is the pool's NetworkerPath), InstallFailed "N", the window
// shown; false when the copying was stopped.
bool ShowInstallWindow(const QString& mode, const QString& destination);

// "Select Folder": its only result is the pool's NetworkerPath (left as it was on Cancel).
class Browser : public QDialog {
  Q_OBJECT
 public:
  explicit Browser(QWidget* parent = nullptr);

  // Points the folder list at a folder and proposes its "bkremote" sub-folder.
  void ShowFolder(const QString& folder);

 private:
  void Paths_Click();
  void Drives_Change();
  void BUT_Ok_Click();
  void Propose(const QString& folder);

  QLineEdit* PathName_;
  QListWidget* Paths_;
  QComboBox* Drives_;
  QString current_;
};

// Deploy via Disk: the pool and the remote package copied into a chosen folder.
void DeployPickDisk();

}  // namespace collect_forms
