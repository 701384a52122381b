#pragma once
// PlyrSumm: one player's line of the last standings calculation in detail: totals, points
// by scoring kind, pick percentage, predicted champion, tie-breaker guess and the teams
// picked correctly in each round. It only reads.
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;

namespace ui_entry {

// The lines of "Teams Picked Correctly" of a bracket pool by its first size, in order from
// the first line, the last being "Picked " + the champion word + ":"; empty for a size the
// table does not know.
struct CorrectPicksLine {
  QString Caption;
  int Round;  // 1..5, or 6 for the champion's result text
};
std::vector<CorrectPicksLine> CorrectPicksLines(int initialNumberOfTeams, const QString& championName);

// "YES" for 1, "??" for 2, "No" otherwise.
QString ChampionResultText(int status);

class PlyrSumm : public QDialog {
  Q_OBJECT
 public:
  // row: the standings entry, from 1.
  explicit PlyrSumm(int row, QWidget* parent = nullptr);

 private:
  void Form_Load(int row);
  void ShowCorrectPicks(int row);
  QLabel* Value(const QString& name) const;
};

}  // namespace ui_entry
