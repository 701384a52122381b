#pragma once
// The progress window: runs the standings calculation from a one-shot timer while it is
// modal and shows its four stages as progress bars.
#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace core_forms {

class Progress : public QDialog {
  Q_OBJECT
 public:
  // The window's load: the stage texts of the standings kind, the bars' colours.
  explicit Progress(QWidget* parent = nullptr);
  ~Progress() override;
  QTimer* ProgressTimer() const { return ProgressTimer_; }

 public slots:
  // Without a control box only the end of the calculation closes the window.
  void reject() override {}

 private:
  void ProgressTimer_Timer();
  void Unload();
  QProgressBar* Bar(int bar) const;

  QLabel* Process_;
  QProgressBar* Progress_Points_;
  QLabel* Process_Sort_;
  QProgressBar* Progress_Sort_;
  QLabel* Label2_;
  QProgressBar* Progress_TieBreakCalc_;
  QLabel* Label1_;
  QProgressBar* Progress_TieBreakSort_;
  QTimer* ProgressTimer_;
  bool loaded_ = false;
};

// Shows the progress window modally over the active window (the ShowProgressWindow service).
void ShowProgressWindow();

}  // namespace core_forms
