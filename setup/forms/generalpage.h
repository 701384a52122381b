#pragma once
// The General page: the pool's name, its contact, the tournament year and, for a custom
// tournament, its file of team names; the kind of pool is shown, not edited.
#include "setup/forms/optionspage.h"

class QComboBox;
class QLabel;

namespace setup_forms {

class GeneralPage : public OptionsPage {
  Q_OBJECT
 public:
  GeneralPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('G'); }
  QString Caption() const override { return QStringLiteral(" General "); }
  int HelpTopic() const override { return 13; }

  // LoadGeneralTab, SaveGeneralTab, ValidateGeneralTab, DefaultGeneralTab.
  void Load() override;
  void Save() override;
  bool Validate() override;
  void Defaults() override;

  // The year's part of the check: "The current year is invalid." with the box selected.
  bool ValidateYear();

 private:
  bool CustomTournament() const;
  // The scoring and tie-breaker controls the pool's kind rules out, on their own pages.
  void LimitScoringToPoolKind();

  QLineEdit* TourneyName_;
  QLineEdit* Contact_Name_;
  QLineEdit* Contact_Email_;
  QLineEdit* Game_Year_;
  QComboBox* CBTeamList_;
  QLabel* LABTeamList_;
  QComboBox* CB_TourneyType_;
  QLabel* LAB_TourneyType_;
  QLabel* LAB_TourneySize_;
  QLabel* LAB_EntryStyle_;
  QLabel* LAB_NFLNote_;
};

}  // namespace setup_forms
