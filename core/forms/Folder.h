#pragma once
// The folder-name dialog of the Pool Organizer: creates a top-level folder in its tree
// (mode "A") or renames the selected folder (mode "E").
#include <QDialog>
#include <QIcon>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core_forms {

// Set by the Pool Organizer before it opens the dialog: "A" create, "E" rename. After a
// folder has been created the dialog sets it to "Y", and the Pool Organizer takes the
// new folder over.
QString& FolderDialogMode();

// The parts of the Pool Organizer the dialog works on.
struct FolderTarget {
  QTreeWidget* PoolTree = nullptr;
  QIcon FolderImage;
  // Enables "R&ename Folder...", "&Delete" and "Add &Pool..." once a folder exists.
  std::function<void()> EnableFolderButtons;
};

class Folder : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 50;

  explicit Folder(const FolderTarget& target, QWidget* parent = nullptr);

 private:
  void TXT_FolderName_Change();
  void BUT_Ok_Click();
  void BUT_Help_Click();

  FolderTarget target_;
  QLineEdit* TXT_FolderName_;
  QPushButton* BUT_Ok_;
};

}  // namespace core_forms
