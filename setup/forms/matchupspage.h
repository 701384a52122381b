#pragma once
// The Matchups page: the names of the four regions by quadrant, the names of the rounds
// the bracket plays with the champion's label, and each round's seed multiplier. The names
// are labels only: renaming moves no team, pick or result.
#include <array>

#include "setup/forms/optionspage.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace setup_forms {

class MatchupsPage : public OptionsPage {
  Q_OBJECT
 public:
  MatchupsPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('M'); }
  QString Caption() const override { return QStringLiteral(" Matchups "); }
  int HelpTopic() const override { return 46; }

  // LoadMatchupsTab, SaveMatchupsTab, ValidateMatchupsTab, DefaultMatchupsTab.
  void Load() override;
  void Save() override;
  bool Validate() override;
  void Defaults() override;

  // The parts of the check: the question when region names change after teams were
  // entered; the six multipliers in order; the names carried to the other pages.
  bool ConfirmRegionChange();
  bool ValidateSeedMultipliers();
  void CarryNames();

  // What the controls hold.
  setup::MatchupTexts Texts() const;

 private:
  void SetTexts(const setup::MatchupTexts& texts);

  QGroupBox* AssignFrame_;
  std::array<QLabel*, 4> Q_;
  std::array<QComboBox*, 4> TXT_Region_;
  std::array<QLabel*, 6> LAB_R_Name_;
  std::array<QLineEdit*, 6> TXT_Round_;
  std::array<QLineEdit*, 6> SeedPlier_;
  QLabel* LAB_Champion_Name_;
  QLineEdit* TXT_Champion_;
};

}  // namespace setup_forms
