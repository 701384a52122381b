#pragma once
// "Entry Style": how players enter picks (the whole bracket at once, or round by round
// with a repick before each round) and what the pick loaders do with duplicate incoming
// players. OK writes the open pool's setup record.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace setup_forms {

class frmEntry : public QDialog {
  Q_OBJECT
 public:
  // Form_Load.
  explicit frmEntry(QWidget* parent = nullptr);

 private:
  void FillEntryStyle();
  void SaveEntryStyle();
  void rbStandardBracket_Click();
  void rbRoundByRound_Click();
  void cbReSeed_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();

  QRadioButton* rbStandardBracket_;
  QRadioButton* rbRoundByRound_;
  QComboBox* lstRoundsAtATime_;
  QLabel* Label2_;
  QLabel* Label4_;
  QCheckBox* cbReSeed_;
  QComboBox* lstDuplicatePlayer_;
  QComboBox* lstNoDuplicatePlayer_;
  QString EntryLoading_ = QStringLiteral("N");
  QString EntryChanged_ = QStringLiteral("N");
};

}  // namespace setup_forms
