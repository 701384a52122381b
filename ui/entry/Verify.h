#pragma once
// Verify: the Pick Verification window. A small modeless tool window owned by the main
// window: it lists one line per missing or invalid pick of every player and takes the
// manager to the offending pick, where the main window blinks the bracket cell to fill.
// One instance at a time (state().VerifyWindowOpen).
#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace ui_entry {

class Verify : public QDialog {
  Q_OBJECT
 public:
  explicit Verify(QWidget* parent = nullptr);

  void BUT_Verify_Click();
  void BUT_Fix_Click();
  void cbOnly1_Click();

 protected:
  // The unload: the window's place is kept in twips for the next opening.
  void done(int result) override;

 private:
  void Form_Load();

  QListWidget* Errors;
  QListWidget* Pointer;
  QListWidget* ErrNum;
  QPushButton* BUT_Verify;
  QPushButton* BUT_Fix;
  QCheckBox* cbOnly1;
  bool survivor_ = false;
};

}  // namespace ui_entry
