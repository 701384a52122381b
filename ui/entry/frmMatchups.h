#pragma once
// "Verify Matchups": the teams of a results load that do not match the pool's, pool and
// file side by side, with Continue (load anyway) and Cancel (back to the load window). The
// answer goes into the load window's hidden check box CB_Matchups.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;

namespace ui_entry {

class frmMatchups : public QDialog {
  Q_OBJECT
 public:
  // Form_Load: the lines are shown as given; the answer box is unticked until Continue.
  frmMatchups(const QStringList& lines, QCheckBox* answer, QWidget* parent = nullptr);

  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();

 private:
  QCheckBox* answer_;
  QListWidget* Matchups_;
};

}  // namespace ui_entry
