#pragma once
// "Tournament Pairings": the teams of every bracket slot, one region of 16 rows at a time
// over a working copy of all 64 slots: long and short names, seeds, season records, the
// bye slots of a smaller field and the play-in game of a 65th team. Nothing reaches the
// pool before OK, except what a download of the pairings loads.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "poolops/pairingsedit.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui_entry {

class Pairings : public QDialog {
  Q_OBJECT
 public:
  // Form_Load over the open pool.
  explicit Pairings(QWidget* parent = nullptr);

  // The region shown, 1..4 (CurrentRegionKey "Region1".."Region4").
  int CurrentRegion() const { return currentRegion_; }
  // The outcome of the last bye check of OK.
  poolops::ByeCheck ByeCheckResult() const { return byeCheck_; }

  void But_Region_Click(int region);
  void BUT_Ok_Click();
  void But_Cancel_Click();
  void Help_Click();
  void BUT_Download_Click();
  void Use_Team_Records_Click();
  void Use_Ties_Click();
  void SelectTeamsFromList_Click();
  void Use65Teams_Click();
  void Game6465Results_Click();
  void ByeBox_Click(int row);
  void SyncTeamList(const QString& text);
  void FavoriteTeamAlert();
  void CheckShortNames(int region);

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The boxes of one row (0..15 a region's slots, 16 and 17 the play-in teams).
  struct Row {
    QLineEdit* Seed = nullptr;  // rows 0..15
    QLabel* SeedLabel = nullptr;  // rows 16 and 17: "64", "65"
    QLineEdit* Team = nullptr;
    QLineEdit* Short = nullptr;
    QWidget* Record = nullptr;  // the row's part of the records frame
    QLineEdit* Wins = nullptr;
    QLabel* Dash = nullptr;
    QLineEdit* Losses = nullptr;
    QLabel* Dash2 = nullptr;
    QLineEdit* Ties = nullptr;
    QCheckBox* Bye = nullptr;  // rows 0..15
  };
  enum class Box { Seed, Team, Short, Wins, Losses, Ties };

  // The five columns of the rows.
  struct Columns {
    QWidget* seeds;
    QWidget* teams;
    QWidget* shorts;
    QWidget* records;
    QWidget* byes;
    std::array<QWidget*, 5> all() const { return {seeds, teams, shorts, records, byes}; }
  };

  void BuildControls();
  QLayout* BuildSideControls();
  QWidget* BuildRows();
  void BuildPlayInRows(const Columns& columns);
  void SizeCells(const std::vector<QWidget*>& fixedRows, const std::vector<QWidget*>& gaps);
  void ConnectControls();
  void BuildRow(int k, QWidget* seeds, QWidget* teams, QWidget* shorts, QWidget* records, QWidget* byes);
  void ConnectRow(int k);
  void LayoutForSize();
  void FillFromPool();
  void ShowRegion(int region);
  void StoreRegion(int region);
  void ShowRowRecord(int k, const poolops::WorkingSlot& slot);
  void SetRowVisible(int k, bool visible);
  bool RowUsed(int k) const;
  void ApplyRecordSwitches();
  void LoadPlayInPair();
  void ShowPlayInSlot();
  void SavePlayInPair();
  void EnablePlayInBoxes(bool on);
  bool PlayInShown() const;
  bool LoadTeamList(const QString& fileName);
  void ShowTeamListAt(int row);
  void TakeListEntry();
  void MoveFocusOn(int row, Box from);
  void BoxChanged(int row, Box box);
  void Round1_Team_Change(int row);
  void Round1_Team_GotFocus(int row);
  bool Round1_Team_KeyPress(int row, int key, const QString& text);
  void ReloadAfterDownload();
  QString StoredHomeAway() const;
  bool Quiet() const { return loading_ || switching_ || refreshing_; }

  std::array<Row, 18> rows_;
  poolops::WorkingCopy copy_;
  bool loading_ = false;
  bool switching_ = false;
  bool refreshing_ = false;
  int currentRegion_ = 1;
  bool freeEdit_ = true;
  int expectedByes_ = 0;
  bool byeBoxesActive_ = false;
  bool teamListMode_ = false;
  int currentTeamBox_ = -1;
  bool nameChanged_ = false;
  QString playInRegion_ = QStringLiteral("0");
  poolops::ByeCheck byeCheck_ = poolops::ByeCheck::GoOn;

  QGroupBox* RegionFrame_;
  std::array<QRadioButton*, 4> But_Region_{};
  QCheckBox* Use_Team_Records_;
  QCheckBox* Use_Ties_;
  QCheckBox* SelectTeamsFromList_;
  QLabel* LAB_Records_;
  QLabel* lblHomeOn_;
  QComboBox* ddHomeAway_;
  QListWidget* TeamList_;
  QWidget* RecordsFrame_;
  QWidget* RecordsFrame6465_;
  QWidget* ByeFrame_;
  QLabel* LabelFor6465andByes_;
  QCheckBox* Use65Teams_;
  QComboBox* Game6465Results_;
  QLabel* GameResultLabel_;
  QFrame* Line6465H_;
  QFrame* Line6465V_;
  QWidget* playInSeeds_;
  QPushButton* BUT_Ok_;
  QPushButton* But_Cancel_;
  QPushButton* Help_;
  QPushButton* BUT_Download_;
  int narrowTeamWidth_ = 0;
  int wideTeamWidth_ = 0;
};

// "P&airings..." and the tool bar's "Pairings": the Pairings window, modally, with the
// hourglass while it opens. The new-pool wizard opens it the same way.
void ShowPairingsEditor(QWidget* mainWindow = nullptr);

// Installs the entry windows where lower floors reach them: the load window of the
// Load Pairings/Results command.
void InstallEntryServices();

}  // namespace ui_entry
