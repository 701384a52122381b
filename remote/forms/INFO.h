#pragma once
// "Tournament Information": the pool's name, year and contact, its point scoring and its
// tie breakers in plain words.
#include <QDialog>
#include <array>

class QLabel;

namespace remote_forms {

class INFO : public QDialog {
  Q_OBJECT
 public:
  explicit INFO(QWidget* parent = nullptr);

 private:
  void Form_Load();

  QLabel* LAB_TournamentName_;
  QLabel* LAB_Year_;
  QLabel* LAB_ContactName_;
  std::array<QLabel*, 4> LAB_Scoring_{};
  std::array<QLabel*, 3> LAB_Tie_{};
};

}  // namespace remote_forms
