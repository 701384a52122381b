#pragma once
// The Scoring page: which kinds of points the pool awards (standard, seed, underdog,
// confidence) with their per-round values, how a tied game is scored and, in season pools,
// whether only a player's best periods count.
#include <array>

#include "setup/forms/optionspage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace setup_forms {

class ScoringPage : public OptionsPage {
  Q_OBJECT
 public:
  ScoringPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('S'); }
  QString Caption() const override { return QStringLiteral(" Scoring "); }
  int HelpTopic() const override { return 14; }

  // LoadScoringTab, SaveScoringTab, ValidateScoringTab, DefaultScoringTab.
  void Load() override;
  void Save() override;
  bool Validate() override;
  void Defaults() override;
  // The round rows' labels follow the names typed on the Matchups page.
  void MatchupNamesChanged(const setup::MatchupTexts& names) override;

  // The six standard points boxes and their row labels, which the presets window fills.
  const std::array<QLineEdit*, 6>& StandardBoxes() const { return Points_; }
  const std::array<QLabel*, 6>& StandardLabels() const { return LAB_R_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HeadToHead() const;
  bool TopPicksApply() const;
  int Method() const;
  // Row n shows round RoundOffset + n; the rows past the final hold "0" and are hidden.
  void FillRows(const std::array<QLineEdit*, 6>& boxes, QString (*member)(int));
  // Round 1..6's names (at index round - 1) into the row labels of both groups.
  void SetRowLabels(const std::array<QString, 6>& roundNames);
  void SetStandardBoxesEnabled(bool enabled);
  void SetUnderdogBoxesEnabled(bool enabled);
  void EnableUnderdogOptions();
  // The check of the six underdog boxes: the message and the focus at the first that holds
  // no number.
  bool ValidateUnderdogPoints();
  bool CheckPointsBoxes(const std::array<QLineEdit*, 6>& boxes);

  void StandardScoring_Click();
  void SeedScoring_Click();
  void SeedScoringType_Click();
  void UnderdogScoring_Click();
  void UnderdogRoundScoring_Click();
  void UnderdogSeedScoring_Click();
  void UnderdogSeedScoring_RightMouseDown();
  void CB_UseTopPicks_Click();
  void StandardPoints_Change(int row);
  void BUT_Scenarios_Click();
  void BUT_Factors_Click();
  void BUT_Criteria_Click();

  QCheckBox* StandardScoring_;
  QGroupBox* StandardFrame_;
  std::array<QLineEdit*, 6> Points_;
  std::array<QLabel*, 6> LAB_R_;
  QCheckBox* SeedScoring_;
  QComboBox* SeedScoringType_;
  QPushButton* BUT_Factors_;
  QCheckBox* UnderdogScoring_;
  QRadioButton* UnderdogRoundScoring_;
  QRadioButton* UnderdogSeedScoring_;
  QPushButton* BUT_Criteria_;
  std::array<QLineEdit*, 6> UPoints_;
  std::array<QLabel*, 6> LAB_RU_;
  QCheckBox* ConfidenceScoring_;
  QLabel* LAB_TieGames_;
  QComboBox* lstTieGames_;
  QCheckBox* CB_UseTopPicks_;
  QComboBox* lstTopPicks_;
  QLabel* labTopPicks_;
  QPushButton* BUT_Scenarios_;

  // Remembered when the page is filled, to see at the save what changed.
  int startTieGames_ = -1;
  QString startConfidence_;
  int startTopPicks_ = -1;
};

}  // namespace setup_forms
