#pragma once
// The up-down arrows beside a number box: each step moves the box's number by one within
// its range.
#include <QWidget>

class QLineEdit;

namespace core_forms {

class UpDown : public QWidget {
  Q_OBJECT
 public:
  // The arrows are sized to the buddy box's height, so they stand beside it at any font.
  UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);
  void StepUp() { Step(1); }
  void StepDown() { Step(-1); }

 private:
  // The box's number (rounded half to even) plus by, kept within the range; a box without
  // a number steps up to the minimum and down to the maximum.
  void Step(int by);

  QLineEdit* buddy_;
  int minimum_;
  int maximum_;
};

}  // namespace core_forms
