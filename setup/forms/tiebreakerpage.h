#pragma once
// The Tie Breaker page: whether and how players with equal totals are separated, up to
// three breakers in order with the rules between them, and the tie-breaker game's label.
#include <array>

#include "setup/forms/optionspage.h"
#include "setup/scoring.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace setup_forms {

class TieBreakerPage : public OptionsPage {
  Q_OBJECT
 public:
  TieBreakerPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('T'); }
  QString Caption() const override { return QStringLiteral(" Tie Breaker "); }
  int HelpTopic() const override { return 40; }

  // LoadTieBreakerTab, SaveTieBreakerTab, ValidateTieBreakerTab, DefaultTieBreakerTab.
  void Load() override;
  void Save() override;
  bool Validate() override;
  void Defaults() override;
  // The "Picked" and "Most Teams in" entries follow the names typed on the Matchups page.
  void MatchupNamesChanged(const setup::MatchupTexts& names) override;

  // Sets breaker 1..3 to a list position and runs the rules, as a choice in the list does.
  void ChooseBreaker(int breaker, int position);

 private:
  bool HeadToHead() const;
  void FillBreakerLists(const setup::BreakerNames& names);
  // Sets the list without its handler running.
  void SetPosition(int breaker, int position);
  void BreakTies_Click();
  void TieBreak_Click(int breaker);
  void EnableLists(bool enabled);

  QCheckBox* BreakTies_;
  QGroupBox* Frame3_;
  QComboBox* BreakType_;
  std::array<QComboBox*, 3> TieBreak_;
  std::array<QLabel*, 3> LAB_TieBreak_;
  QComboBox* IfBreakerUnknown_;
  QLineEdit* TXT_TieBreakerLabel_;
  QCheckBox* cbOverIsOut_;
  // The last accepted position of each breaker list.
  std::array<int, 3> accepted_{};
};

}  // namespace setup_forms
