#pragma once
// PoolOrg, the Pool Organizer: the manager's catalogue of pool files in named folders, read
// afresh from "folders.dat" at every opening, with a details panel read straight from the
// selected file. Run closes it with OrganizerAction "R" and MainState OrganizerPoolPath set;
// OK writes the catalogue back, Cancel drops the changes.
#include <QDialog>
#include <QIcon>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui_main {

// The Tools menu's and tool bar's command: the organizer, modal, then the pool it ran.
void Selected_Pool_Organizer();

// OrganizerAction: blank when the organizer opens, "R" when it closed with Run; the folder
// dialog uses the same variable for its mode ("A", "E", "Y").
QString& OrganizerAction();

class PoolOrg : public QDialog {
  Q_OBJECT
 public:
  explicit PoolOrg(QWidget* parent = nullptr);

  void BUT_AddFolder_Click();
  void BUT_Edit_Click();
  void BUT_AddPool_Click();
  void BUT_Delete_Click();
  void BUT_Startup_Click();
  void BUT_Run_Click();
  void BUT_Ok_Click();
  void BUT_Close_Click();
  void BUT_Help_Click();
  void PoolTree_NodeClick(QTreeWidgetItem* node);

  // "Y" once the tree was changed.
  const QString& OrganizerChanged() const { return OrganizerChanged_; }
  // Folder and pool lines read, raised by every folder and pool added.
  int OrganizerEntryCount() const { return OrganizerEntryCount_; }

  // The pool entry's key (its path as read, or the full path chosen when added).
  static QString NodeKey(const QTreeWidgetItem* node);

 private:
  void BuildControls();
  void Form_Load();
  void ReadOrganizerFile();
  // False when the catalogue was not written (refused or failed; the manager was told).
  bool WriteOrganizerFile();
  void ShowPoolDetails();
  void ClearPoolDetails();
  void SelectFolderOfSelection();
  void PoolTree_Expand(QTreeWidgetItem* node);
  void PoolTree_Collapse(QTreeWidgetItem* node);
  void PoolTree_DblClick(QTreeWidgetItem* node);
  void CurrentNodeChanged(QTreeWidgetItem* node);

  // Selects the node, scrolls it into view and runs its click.
  void ClickNode(QTreeWidgetItem* node);
  QTreeWidgetItem* AddPoolNode(QTreeWidgetItem* folder, const QString& key, const QString& name, bool startup);
  void SetFolderExpanded(QTreeWidgetItem* folder, bool expanded);
  void EnableFolderButtons(bool enabled);
  void EnablePoolButtons(bool enabled);

  QTreeWidget* PoolTree_ = nullptr;
  QPushButton* BUT_AddFolder_ = nullptr;
  QPushButton* BUT_Edit_ = nullptr;
  QPushButton* BUT_AddPool_ = nullptr;
  QPushButton* BUT_Delete_ = nullptr;
  QPushButton* BUT_Startup_ = nullptr;
  QPushButton* BUT_Run_ = nullptr;
  QPushButton* BUT_Ok_ = nullptr;
  QPushButton* BUT_Close_ = nullptr;
  QPushButton* BUT_Help_ = nullptr;
  QGroupBox* FRA_Details_ = nullptr;
  QLabel* LAB_Location_ = nullptr;
  QLabel* LAB_Contact_ = nullptr;
  QLabel* LAB_Year_ = nullptr;
  QLabel* LAB_Date_ = nullptr;
  QLabel* LAB_Size_ = nullptr;
  QLabel* LAB_Players_ = nullptr;
  // TreeImageList: 1 pool entry, 2 collapsed folder, 3 expanded folder.
  QIcon PoolImage_;
  QIcon CollapsedImage_;
  QIcon ExpandedImage_;

  QString OrganizerChanged_ = QStringLiteral("N");
  int OrganizerEntryCount_ = 0;
  // Set while the window moves the selection itself, so the change is not a click.
  bool Selecting_ = false;
};

}  // namespace ui_main
