#pragma once
// Real boxes, the Warning window and the screen pointer for the feedback services.
#include <functional>

#include "core/feedback.h"

class QMessageBox;

namespace core_forms {

class QtFeedbackUi : public core::FeedbackUi {
 public:
  int MessageBox(const QString& prompt, int buttons, const QString& title) override;
  void ShowWarningWindow() override;
  void ApplyPointer(int pointer) override;
  void Beep() override;
  void SetStatusPanel(int panel, const QString& text) override;
  QString WorkingLabel() const override;
  void SetWorkingLabel(const QString& text) override;
  void ProcessEvents() override;

  // Set by the main window and the working window while they exist.
  std::function<void(int panel, const QString& text)> StatusPanelSink;
  std::function<QString()> WorkingLabelSource;
  std::function<void(const QString&)> WorkingLabelSink;
};

// The program's one instance, installed as the feedback interface.
QtFeedbackUi& InstallQtFeedback();

// Builds (without showing) the box that MessageBox shows; tests look at it.
QMessageBox* BuildMessageBox(const QString& prompt, int buttons, const QString& title);
// The button code of the standard button that QMessageBox::exec returned.
int MessageResultOf(int clicked);

}  // namespace core_forms
