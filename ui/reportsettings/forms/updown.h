#pragma once
// The up-down control beside a number box: its arrows step the box's number by 1, kept
// within a range.
#include <QWidget>

class QLineEdit;

namespace reportsettings_forms {

// The whole number at the start of a box's text, as the language's Val reads it; 0 for none.
qint64 Val(const QString& text);

class UpDown : public QWidget {
 public:
  UpDown(const QString& name, QLineEdit* buddy, QWidget* parent, int lowest, int highest);

 private:
  void Step(int by);
  QLineEdit* buddy_;
  int lowest_;
  int highest_;
};

}  // namespace reportsettings_forms
