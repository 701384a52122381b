#pragma once
// The Locations page: where and when each region's games and the finals are played, free
// texts that nothing interprets.
#include <array>

#include "setup/forms/optionspage.h"

class QLabel;

namespace setup_forms {

class LocationsPage : public OptionsPage {
  Q_OBJECT
 public:
  LocationsPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('L'); }
  QString Caption() const override { return QStringLiteral(" Locations "); }
  int HelpTopic() const override { return 45; }

  // LoadLocationsTab and SaveLocationsTab; the page has no check and no defaults.
  void Load() override;
  void Save() override;
  // The region rows take the names typed on the Matchups page.
  void MatchupNamesChanged(const setup::MatchupTexts& names) override;

 private:
  std::array<QLabel*, 4> LAB_Region_;
  // Region1 .. Region4 and the finals (F4), each bound to the member of its own name.
  std::array<QLineEdit*, 5> Location_;
  std::array<QLineEdit*, 5> Date_;
};

}  // namespace setup_forms
