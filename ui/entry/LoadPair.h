#pragma once
// "Load Pairings/Results": the view over the pairings load of the open pairings source.
// The manager chooses pairings pieces or the results and assigns each pool region its
// source region, by lists or by the matchup drawing that keeps the semifinal pairs. A
// watched or test scheduled run starts the load from ScheduleTimer.
#include <QDialog>
#include <QString>
#include <array>

#include "poolops/pairingsload.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ui_entry {

class LoadPair : public QDialog {
  Q_OBJECT
 public:
  // Form_Load over the open pairings source.
  explicit LoadPair(QWidget* parent = nullptr);

  // The region map as the window shows it (ReadRegionMap).
  std::array<int, 4> ReadRegionMap() const;

  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  void RB_Pairings_Click();
  void RB_Results_Click();
  void LoadRegions_Click();
  void Flip12_Click();
  void Flip34_Click();
  void Flop_Click();
  // One tick of the unattended start.
  void ScheduleTimer_Timer();

 private:
  void BuildControls();
  void FillRegionChoices();
  void CheckSourceRecords();
  void ShowRegionFrame(bool matchups);
  void ShowMatchup(int region, int sourceRegion);
  poolops::PairingsLoadRequest Request() const;
  bool VerifyMatchups(const QStringList& lines);

  poolops::PairingsSourceRecords source_;
  poolops::PairingsLoadOffer offer_;
  QString loaded_ = QStringLiteral("N");
  std::array<int, 4> shown_{1, 2, 3, 4};  // the source region of each drawn label
  int scheduleCount_ = 5;
  // The unattended start is under way; a click of BUT_Ok ends it, so the load runs once.
  bool scheduleRunning_ = false;

  QRadioButton* RB_Pairings_;
  QRadioButton* RB_Results_;
  std::array<QCheckBox*, poolops::kPairingsPieces> pieces_{};
  QGroupBox* LoadOptions_;
  QGroupBox* AssignRegions_;
  QGroupBox* DisplayRegions_;
  std::array<QLabel*, 4> ExportRegion_{};
  std::array<QComboBox*, 4> PairingsRegion_{};
  std::array<QLabel*, 4> RegionTeam_{};
  QPushButton* Flip12_;
  QPushButton* Flip34_;
  QPushButton* Flop_;
  QPushButton* BUT_Ok_;
  QPushButton* BUT_Cancel_;
  QPushButton* BUT_Help_;
  QCheckBox* CB_Matchups_;
  QTimer* ScheduleTimer_;
};

// The Load Pairings/Results command's load over the open source: the window, modally, or
// in a silent run the load alone.
void RunLoadPairings(bool shown);

}  // namespace ui_entry
