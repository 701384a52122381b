#pragma once
// The Players page: the captions of the player's ID, three text fields and two flags, how
// each text field is filled (typed or chosen from its value list), which field routes mail
// and which holds the password, and each flag's default for a new player.
#include <array>

#include "setup/forms/optionspage.h"

class QComboBox;
class QPushButton;

namespace setup_forms {

class PlayersPage : public OptionsPage {
  Q_OBJECT
 public:
  PlayersPage(OptionsHost& host, QWidget* parent = nullptr);

  QChar Letter() const override { return QLatin1Char('P'); }
  QString Caption() const override { return QStringLiteral(" Players "); }
  int HelpTopic() const override { return 48; }

  // LoadPlayersTab, SavePlayersTab, ValidatePlayersTab, DefaultPlayersTab.
  void Load() override;
  // Marks the options changed when a list's choice differs from the stored value; a field
  // whose caption was cleared leaves the report layouts.
  void Save() override;
  bool Validate() override;
  void Defaults() override;

  // The check's first part: "Player ID is required.".
  bool ValidatePlayerId();

 private:
  // BUT_List1 .. BUT_List3: the pool text editor on the field's value list.
  void BUT_List_Click(int field);

  QLineEdit* TXT_PlayerID_;
  std::array<QLineEdit*, 5> TXT_PlayerInfo_;
  std::array<QComboBox*, 3> lstInfoType_;
  std::array<QPushButton*, 3> BUT_List_;
  QComboBox* RouteUsing_;
  QComboBox* PlayerPassword_;
  QLineEdit* TXT_CheckBox_;
  QComboBox* RouteEmailDefault_;
  QComboBox* PlayerInfo4Default_;
  QComboBox* PlayerInfo5Default_;
};

}  // namespace setup_forms
