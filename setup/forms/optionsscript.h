#pragma once
// The pool options dialog driven from a script, as the manager would drive it: tabs chosen
// through the strip, controls set by their names, Defaults, then OK or Cancel. pooltool's
// "options" command runs it offscreen over a pool file.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

#include "core/feedback.h"

namespace setup_forms {

struct OptionsStep {
  enum Kind { Tab, Set, Defaults } Action = Tab;
  QString Name;   // Tab: the tab's letter; Set: the control's name
  QString Value;  // Set: a box's text, a check box's 0 or 1, a list's entry
};

struct OptionsScript {
  QString StartTab = QStringLiteral("A");
  std::vector<OptionsStep> Steps;
  bool Ok = false;        // OK at the end, else Cancel
  QString ScreenshotPath;  // written before OK or Cancel when not empty
};

struct OptionsScriptResult {
  bool ClosedAsAsked = false;  // false: OK was refused, or a control was missing or disabled
  bool Accepted = false;       // OK closed the dialog
  bool ScreenshotFailed = false;  // the screenshot asked for could not be written
};

// Opens the pool options dialog on the open pool and runs the script; what goes wrong is
// written to err. The dialog always closes: after a refused OK or a failed step by Cancel.
OptionsScriptResult RunOptionsScript(const OptionsScript& script, QTextStream& err);

// A feedback interface that prints every box to out: a question takes its automatic answer,
// else No (Cancel, or OK for a plain message).
class PrintedFeedback : public core::WindowlessFeedbackUi {
 public:
  explicit PrintedFeedback(QTextStream& out) : out_(out) {}
  int MessageBox(const QString& prompt, int buttons, const QString& title) override;
  void ShowWarningWindow() override;
  QString WorkingLabel() const override { return label_; }
  void SetWorkingLabel(const QString& text) override { label_ = text; }
  // The texts of the boxes shown since the last Forget, for a command that ends with why it
  // stopped.
  const QStringList& Prompts() const { return prompts_; }
  void ForgetPrompts() { prompts_.clear(); }

 private:
  QTextStream& out_;
  QString label_;
  QStringList prompts_;
};

}  // namespace setup_forms
