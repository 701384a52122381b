#pragma once
// The Mail Filters dialog (the pool's ten named filters: list, create, edit, remove, and
// start a filtered mailing), the dialog that edits one filter, and the main window's
// "Filtered E-Mail Message" submenu built from the stored filters.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace online_forms {

class frmMailFilter : public QDialog {
  Q_OBJECT
 public:
  explicit frmMailFilter(QWidget* parent = nullptr);

 private:
  void FillMailFilterList();
  void cmdNew_Click();
  void cmdEdit_Click();
  void cmdRemove_Click();
  void cmdGo_Click();
  void BUT_Ok_Click();
  // Selects the filter of the list's current row (1..10); false when none is chosen.
  bool SelectListedFilter();
  // The working texts into the pool, the pool marked changed when they differ, the menu rebuilt.
  void StoreWorkingMailFilters();

  QListWidget* lstFilters_;
  QPushButton* cmdEdit_;
  QPushButton* cmdRemove_;
  QPushButton* cmdNew_;
  QPushButton* cmdGo_;
};

class frmMailFilterDetail : public QDialog {
  Q_OBJECT
 public:
  explicit frmMailFilterDetail(QWidget* parent = nullptr);

  // The filter as the controls would store it.
  QStringList Fields() const;

 private:
  void Load();
  void BUT_Ok_Click();
  // The control that shows a filter field's value.
  QWidget* ValueControl(int field) const;

  QLineEdit* txtFilterName_;
  QCheckBox* cbPlayerID_;
  QLineEdit* PlayerID_;
  QCheckBox* cbPlayerInfo_[5];
  QLineEdit* PlayerInfo_[3];
  QComboBox* lstInfo_[3];
  QComboBox* YesNoInfo_[2];
  QCheckBox* cbPicks_;
  QComboBox* lstPicks_;
};

// Rebuilds MNU_Mail_Filter(0..9) of the main window from the stored filters.
void FillMailFilterMenu();

// The "Mail Filters..." command's window: clears MailFilterSendRequested, shows the dialog;
// true when Send Mail... asked for a filtered mailing (SelectedMailFilter names the filter).
bool ShowMailFilters(QWidget* parent = nullptr);

}  // namespace online_forms
