#pragma once
// GameInfo: the game summary window. One game of the bracket with its round and region, the
// two teams and their seeds, the winner, the players who picked each team, and the two
// scores, which the manager may enter; OK stores edited scores and turns them into the
// game's result and its result against the spread.
#include <QDialog>

#include "poolops/gamesummary.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;

namespace ui_entry {

class GameInfo : public QDialog {
  Q_OBJECT
 public:
  // game: 1..63.
  explicit GameInfo(int game, QWidget* parent = nullptr);

  const poolops::GameSummaryTexts& Summary() const { return summary_; }
  bool Edited() const { return edited_; }

 private:
  void Form_Load();
  void BUT_OK_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();
  void ScoreChange();

  poolops::GameSummaryTexts summary_;
  int game_;
  bool edited_ = false;
  bool loading_ = true;
  QLabel* LAB_Round;
  QLabel* LAB_Assignment;
  QLabel* LAB_Region;
  QLabel* Winner;
  QLabel* Team1_Name;
  QLabel* Team2_Name;
  QLabel* Team1_Seed;
  QLabel* Team2_Seed;
  QLabel* Team1_Picked;
  QLabel* Team2_Picked;
  QLabel* LAB_ScoreLabel;
  QLineEdit* TXT_Team1Score;
  QLineEdit* TXT_Team2Score;
  QGroupBox* Frame_Team1;
  QGroupBox* Frame_Team2;
  QListWidget* Team1_List;
  QListWidget* Team2_List;
};

// The core's ShowGameInfo service: the window modally for a game. The hidden load has nothing
// to do: the web site reads the same texts through poolops::GameSummary.
void ShowGameInfo(int game, bool modal);

}  // namespace ui_entry
