#pragma once
// Summary: the Champions Summary window. How many players picked each team as champion,
// as a bar or pie chart, flat or with a 3-D look, and the chart saved as a bitmap.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform_forms {
class Graph;
}

namespace ui_entry {

class Summary : public QDialog {
  Q_OBJECT
 public:
  explicit Summary(QWidget* parent = nullptr);

  platform_forms::Graph* Chart() const { return Graph; }
  void ChartStyle_Click();
  void MakeBMP_Click();

 protected:
  // The unload: the style is kept in the settings for the next opening.
  void done(int result) override;

 private:
  void Form_Load();

  platform_forms::Graph* Graph;
  QLabel* NoTeams;
  QCheckBox* Effects;
  QRadioButton* Bar;
  QRadioButton* Pie;
  QPushButton* MakeBMP;
};

// The chart type of a style: pie 1 (3-D 2), bar 3 (3-D 4).
int ChartType(bool bar, bool threeD);

}  // namespace ui_entry
