#pragma once
// The Pick Sheet Wizard's window: six panels at one place, one shown at a time, and the
// Exit, Clear, Back and Next buttons below them. Its rules are remote::PickWizard's: each
// button puts what the player changed into the wizard's view, runs the wizard's step and
// shows the view again.
#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace remote {
class PickWizard;
}

namespace remote_forms {

class PickWiz : public QDialog {
  Q_OBJECT
 public:
  explicit PickWiz(QWidget* parent = nullptr);
  ~PickWiz() override;

  remote::PickWizard& Wizard() { return *wizard_; }
  // The opening: the wizard set up for the loaded pool, page 1 shown.
  void Form_Load();

  void BUT_Next_Click();
  void BUT_Back_Click();
  void BUT_Exit_Click();
  void BUT_Erase_Click();
  void BUT_SaveFileBrowse_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct GameFrame {
    QFrame* Frame;
    std::array<QRadioButton*, 2> Team;
    QLabel* ConfidenceLabel;
    QComboBox* Confidence;
  };
  struct InfoField {
    QLabel* Label;
    QLineEdit* Text;
    QComboBox* List;
  };

  QFrame* MakePanel(int number);
  void BuildWelcome(QFrame* panel);
  void BuildPlayer(QFrame* panel);
  void BuildPicks(QFrame* panel);
  void BuildTieBreaker(QFrame* panel);
  void BuildSubmit(QFrame* panel);
  void BuildSave(QFrame* panel);
  // The view into the controls, and what the player changed back into the view.
  void Push();
  void Pull();
  // After a step: the view shown, the window closed when the wizard is over.
  void Shown();

  std::unique_ptr<remote::PickWizard> wizard_;
  bool closing_ = false;
  std::array<QFrame*, 7> panels_{};
  QLabel* picture_;
  QFrame* ImgExtender_;
  QLabel* LAB_PlayerID_;
  QLineEdit* PlayerID_;
  std::array<InfoField, 3> info_{};
  std::array<QCheckBox*, 2> checks_{};
  QLabel* RegionRound_;
  QLabel* Instruct_;
  std::array<GameFrame, 8> games_{};
  QLabel* Lab_TieBreakHeader_;
  QLabel* LAB_TieBreakLabel_;
  QLineEdit* TotalPoints_;
  QLabel* LAB_SubmitSave_;
  QLineEdit* TXT_SaveFile_;
  QPushButton* BUT_Exit_;
  QPushButton* BUT_Erase_;
  QPushButton* BUT_Back_;
  QPushButton* BUT_Next_;
};

}  // namespace remote_forms
