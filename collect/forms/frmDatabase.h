#pragma once
// "Database Connector": whether the open pool keeps a copy in a database, how that database
// is reached and what the copy holds. Every value lives in the pool's setup record; OK marks
// the pool as changed and the values take effect at the next save.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace collect_forms {

class frmDatabase : public QDialog {
  Q_OBJECT
 public:
  explicit frmDatabase(QWidget* parent = nullptr);

  // The dialog's checks, in order; test: for Test Connection (never asks about the pool id).
  bool ValidateDatabaseSettings(bool test);

 private:
  void Form_Load();
  void cbStandings_Click();
  void cmdTest_Click();
  void cmdDBScripts_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  // Says why, moves the focus there (a box gets its text selected) and returns false.
  bool Refuse(const QString& message, QWidget* focus);

  QCheckBox* cbEnabled_;
  QLineEdit* txtDSN_;
  QComboBox* cbDBType_;
  QLabel* labPoolID_;
  QLineEdit* txtConnectionTimeout_;
  QLineEdit* txtCommandTimeout_;
  QComboBox* cbDBPrompt_;
  QCheckBox* cbEncrypt_;
  QCheckBox* cbConfig_;
  QCheckBox* cbPairings_;
  QCheckBox* cbReport_;
  QCheckBox* cbPlayer_;
  QCheckBox* cbStandings_;
  // Yes to "Reset Database PoolID": the pool starts afresh in the new database.
  bool resetPoolId_ = false;
};

// The File menu's "Database Connector...": the dialog, modally, under the busy pointer.
void ShowDatabaseConnector(QWidget* parent);

}  // namespace collect_forms
