#pragma once
// "Import File": the players of another pool file to choose, the pairing of the file's
// regions with the pool's, "Player Info Only", and the import with its progress.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace collect_forms {

class Import : public QDialog {
  Q_OBJECT
 public:
  explicit Import(QWidget* parent = nullptr);

 private:
  void BuildControls();
  void Form_Load();
  void ShowSelectedCount(int count);
  std::array<int, 4> Pairing() const;
  void ImportPlayers_Click();
  void BUT_SelectAll_Click();
  void BUT_None_Click();
  void BUT_IDsOnly_Click();
  void BUT_Import_Click();

  QGroupBox* LAB_Players_;
  QGroupBox* Frame_Regions_;
  QLabel* LAB_ImportName_;
  QLabel* LAB_ContactName_;
  QLabel* LAB_CurrentPlayers_;
  QLabel* LAB_PlayersToImport_;
  QLabel* LAB_TotalPlayers_;
  QLabel* LAB_Progress_;
  QLabel* LAB_PlayersImported_;
  QLabel* LAB_Note_;
  QProgressBar* PB_PlayersImported_;
  QListWidget* ImportPlayers_;
  QPushButton* BUT_SelectAll_;
  QPushButton* BUT_None_;
  QPushButton* BUT_Import_;
  QCheckBox* BUT_IDsOnly_;
  std::array<QLabel*, 4> ExportRegion_{};
  std::array<QComboBox*, 4> ImportRegion_{};
  bool selectingAll_ = false;
  int selected_ = 0;
};

// Shows the window modally for the file StartPoolImport read.
void ShowImport();

}  // namespace collect_forms
