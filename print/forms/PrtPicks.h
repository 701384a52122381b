#pragma once
// PrtPicks: the Select Players To Print dialog of the Player Picks command. The players in
// alphabetical order, a search box that adds the first matching name to the selection, All
// and None; Ok writes the choice into the pool's PlayerSelected flags, SelectedPlayerCount
// and PlayersChosen "Y". Cancel and the close box change nothing. After a mailing to each
// player alone that stopped, the players it had not reached open chosen; Ok with another
// choice forgets that mailing.
#include <QDialog>
#include <QSet>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace print_forms {

class PrtPicks : public QDialog {
  Q_OBJECT
 public:
  explicit PrtPicks(QWidget* parent = nullptr);

 private:
  void Form_Load();
  void FillPrintPlayerList();
  void SearchFor_Change();
  void BUT_Ok_Click();
  void BUT_All_Click();
  void BUT_None_Click();
  void BUT_Help_Click();

  QListWidget* PrintPicks;
  QLineEdit* SearchFor;
  QPushButton* BUT_All;
  QPushButton* BUT_None;
  QSet<int> waitingRows_;  // the rows chosen for a stopped mailing as the list opened
};

// The dialog, modal. The caller sets PlayersChosen "N" before and reads it after.
void ShowSelectPlayers();

}  // namespace print_forms
