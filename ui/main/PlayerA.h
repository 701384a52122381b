#pragma once
// PlayerA: the Add / Update Player dialog. It shows a player's ID, the pool's three
// information fields (free text or a list of choices), the two yes/no fields, the route
// flag, his point adjustments and survivor misses, and for an entered pick his comment and
// entry stamp. OK stores nothing until every check has passed; a new player also gets the
// default picks, a fresh entry stamp and his node in the tree, which is then clicked.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QDateTime;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui_main {

class PlayerA : public QDialog {
  Q_OBJECT
 public:
  // Opens in the mode of PlayerDialogMode, for PlayerToEdit when updating.
  explicit PlayerA(QWidget* parent = nullptr);

  void SetupPlayerFields();
  void CheckDuplicatePlayerID();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Options_Click();
  void cmdSeasonal_Click();
  void Help_Click();

  // Entry Details shown (an update of a player with an entry stamp).
  bool Extended() const { return extended_; }

  QString Loading = QStringLiteral("N");
  QString Changed = QStringLiteral("N");
  QString OriginalPlayerID;
  QString DuplicateCheckPassed = QStringLiteral("True");

 private:
  void Form_Load();
  void BuildControls();
  void MarkPlayerChanged();
  // A refusal: the message, then the box focused with its text selected.
  void Refuse(QWidget* box, const QString& message);
  // The checks of an adjustment box; false after refusing.
  bool CheckNumberBox(QLineEdit* box, const QString& name, qint64 low, qint64 high, const QString& highMessage,
                      const QString& lowMessage, qint64* value);
  bool CheckEntries(std::array<qint64, 5>* numbers);
  void StoreNewPlayerDefaults(int row);
  QString InfoText(int n) const;

  QGroupBox* Frame1_ = nullptr;
  QGroupBox* Frame2_ = nullptr;
  QGroupBox* Frame3_ = nullptr;
  QLabel* LAB_PlayerID_ = nullptr;
  QLineEdit* PlayerID_ = nullptr;
  std::array<QLabel*, 3> LAB_PlayerInfo_{};
  std::array<QLineEdit*, 3> PlayerInfo_{};
  std::array<QComboBox*, 3> lstInfo_{};
  QCheckBox* PlayerInfo4_ = nullptr;
  QCheckBox* PlayerInfo5_ = nullptr;
  QCheckBox* PlayerRoute_ = nullptr;
  QLabel* RouteUsing_ = nullptr;
  QLineEdit* txt_StandardPointAdjust_ = nullptr;
  QLineEdit* txt_SeedPointAdjust_ = nullptr;
  QLineEdit* txt_UnderdogPointAdjust_ = nullptr;
  QLineEdit* txt_ConfidencePointAdjust_ = nullptr;
  QLineEdit* txtSurvivorMisses_ = nullptr;
  QPushButton* cmdSeasonal_ = nullptr;
  QLineEdit* TXT_PlayerComment_ = nullptr;
  QLabel* LAB_EntryStamp_ = nullptr;
  QPushButton* BUT_Ok_ = nullptr;
  QPushButton* BUT_Cancel_ = nullptr;
  QPushButton* Help_ = nullptr;
  QPushButton* BUT_Options_ = nullptr;
  bool extended_ = false;
};

// The general date of a moment as the entry stamp keeps it ("3/14/2013 1:05:09 PM"; a
// moment at midnight has no time).
QString GeneralDateText(const QDateTime& when);

}  // namespace ui_main
