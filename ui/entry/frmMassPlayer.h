#pragma once
// The player maintenance window: every player in one grid (names, information fields and
// the three yes/no flags), or in its e-mail check only the players whose address the mail
// layer rejects. OK checks and stores only the rows the manager edited, renames their tree
// nodes and keeps the window's layout.
#include <QDialog>

class QCheckBox;

namespace platform_forms {
class FlexGrid;
}

namespace ui_entry {

class frmMassPlayer : public QDialog {
  Q_OBJECT
 public:
  // The mode is state().EmailCheckMode.
  explicit frmMassPlayer(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillPlayerGrid();
  // The first failing check of the edited rows, said; false when all pass.
  bool EditedRowsRefused();
  void StorePlayerRows();
  void StoreLayout();
  void cbMissingEmails_Click();
  void BUT_Ok_Click();

  bool emailCheck_ = false;
  bool filling_ = false;
  int normalWidth_ = 0;   // twips
  int normalHeight_ = 0;  // twips
  platform_forms::FlexGrid* FlexList_;
  QCheckBox* cbMissingEmails_;
};

// "Maintenance..." (emailCheck false) and "Validate Emails..." (true); the latter first
// needs a player field that holds the e-mail address.
void ShowPlayerMaintenance(bool emailCheck, QWidget* mainWindow = nullptr);

}  // namespace ui_entry
