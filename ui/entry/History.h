#pragma once
// The Tournament History window: adds, updates and deletes the past finals of the history
// table in memory (reports::historyTable()); the commands that open it read the file first
// and write the table back after it closes.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui_entry {

class History : public QDialog {
  Q_OBJECT
 public:
  explicit History(QWidget* parent = nullptr);
  ~History() override;

  // The opening after a new champion: the two finalists typed in, the modes hidden.
  void FillChampion(const QString& winner, const QString& loser);
  // Print was chosen: the caller prints the table after the window has closed.
  bool PrintRequested() const { return printRequested_; }

 private:
  void ClearHistoryFields();
  void FillYearList();
  void ShowHistoryEntry();
  bool ValidateHistoryEntry();
  void SaveHistoryEntry();
  void DeleteHistoryEntry();
  void DisableMop();
  void EnableMop();
  void ModeChosen();
  void Year_List_Click();
  void BUT_Ok_Click();
  void BUT_Print_Click();
  void Unload();

  bool loading_ = false;
  bool stayOpen_ = false;
  bool printRequested_ = false;
  QString chosenYear_;
  QLineEdit* TXT_Year_;
  QComboBox* Year_List_;
  QRadioButton* IO_Add_;
  QRadioButton* IO_Update_;
  QRadioButton* IO_Delete_;
  QLineEdit* TXT_Winner_;
  QLineEdit* TXT_Winner_Score_;
  QLineEdit* TXT_Coach_;
  QLineEdit* TXT_Loser_;
  QLineEdit* TXT_Loser_Score_;
  QLineEdit* TXT_MVP_;
  QLineEdit* TXT_MVP_Team_;
  QCheckBox* NOMVP_;
  QPushButton* BUT_Ok_;
};

// "Hi&story...": reads the history file, shows the window modally and writes the table back
// when it closes (after Cancel too); Print then runs the "TH" report.
void ShowTournamentHistory(QWidget* mainWindow = nullptr);
// "Tournament &History" of the Reports menu: the file read, then the "TH" report.
void PrintTournamentHistory();
// After a new champion: the window in Add mode with the finalists filled in, then written.
void AddChampionToHistory(const QString& winner, const QString& loser, QWidget* mainWindow = nullptr);

}  // namespace ui_entry
