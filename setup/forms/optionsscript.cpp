/*
 * Plays a list of steps on a real options dialog, using focus, text insertion and button clicks so
 * that the dialog's own handlers run. RunOptionsScript stops at the first step that fails, takes
 * the screenshot if one is asked for, then presses OK or Cancel and reports how the dialog closed.
 * PrintedFeedback stands in for message boxes by printing them and choosing an answer, so that no
 * box waits for a user.
 */
#include "setup/forms/optionsscript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/state.h"
#include "setup/forms/Setup.h"

namespace setup_forms {
namespace {

// Types the text over the box's whole text, as a manager who selected it does.
void Type(QLineEdit* box, const QString& text) {
  // insert replaces the selection and, unlike setText, has the result checked by the box's
  // validator if there is one.
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  box->insert(text);
}

bool SetControl(Setup& dialog, const OptionsStep& step, QTextStream& err) {
  // The search covers the shown page, so a control on another tab needs a Tab step before it.
  QWidget* control = dialog.ShownPage()->findChild<QWidget*>(step.Name);
  const auto refuse = [&](const char* why) {
    err << "pooltool: " << step.Name << " " << why << "\n";
    return false;
  };
  if (!control) return refuse("is no control of the shown tab");
  if (!control->isVisibleTo(&dialog)) return refuse("is not shown");
  if (!control->isEnabled()) return refuse("is disabled");
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    // A read-only box still counts as enabled, and read-only stops the user's typing but not a
    // call to insert.
    if (box->isReadOnly()) return refuse("is disabled");
    Type(box, step.Value);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
    text->setFocus(Qt::OtherFocusReason);
    text->selectAll();
    text->insertPlainText(step.Value);
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    if (list->isEditable()) {
      Type(list->lineEdit(), step.Value);
    } else {
      // The entry must match in full; otherwise the step fails and the list keeps its selection.
      const int entry = list->findText(step.Value, Qt::MatchExactly);
      if (entry < 0) return refuse(qPrintable(QStringLiteral("has no entry \"") + step.Value + QLatin1Char('"')));
      list->setCurrentIndex(entry);
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    if (step.Value != QLatin1String("0") && step.Value != QLatin1String("1")) return refuse("takes 0 or 1");
    // click toggles the box and emits clicked as a user's press does, so it runs only when the
    // state differs: a checked box asked for 1 is left alone.
    if (check->isChecked() != (step.Value == QLatin1String("1"))) check->click();
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    // A click can choose a radio button but not clear it; that takes choosing another one of its
    // group.
    if (step.Value != QLatin1String("1")) return refuse("can only be chosen (1)");
    option->click();
  } else {
    return refuse("cannot be set");
  }
  return true;
}

bool RunStep(Setup& dialog, const OptionsStep& step, QTextStream& err) {
  switch (step.Action) {
    case OptionsStep::Tab:
      // The size is tested first because at(0) needs a character; a name such as "GS" is refused
      // too.
      if (step.Name.size() != 1 || !dialog.Page(step.Name.at(0))) {
        err << "pooltool: the dialog has no tab " << step.Name << "\n";
        return false;
      }
      dialog.SelectTab(step.Name.at(0));
      return true;
    case OptionsStep::Set:
      return SetControl(dialog, step, err);
    case OptionsStep::Defaults:
      dialog.findChild<QPushButton*>(QStringLiteral("BUT_Reset"))->click();
      return true;
  }
  return false;
}

}  // namespace

OptionsScriptResult RunOptionsScript(const OptionsScript& script, QTextStream& err) {
  OptionsScriptResult result;
  Setup dialog(script.StartTab);
  dialog.show();
  bool stepsDone = true;
  for (const OptionsStep& step : script.Steps) {
    stepsDone = RunStep(dialog, step, err);
    if (!stepsDone) break;
  }
  // Taken while the dialog is still open and even after a failed step, so the picture shows where
  // the script stopped.
  if (!script.ScreenshotPath.isEmpty() && !dialog.grab().save(script.ScreenshotPath)) {
    err << "pooltool: cannot write " << script.ScreenshotPath << "\n";
    result.ScreenshotFailed = true;
  }
  if (stepsDone && script.Ok) {
    dialog.findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    // A refused OK leaves the dialog visible, so both the result and the closing are tested.
    result.Accepted = dialog.result() == QDialog::Accepted && !dialog.isVisible();
    if (!result.Accepted) err << "pooltool: OK was refused\n";
  }
  if (dialog.isVisible()) dialog.findChild<QPushButton*>(QStringLiteral("BUT_Cancel"))->click();
  // With Ok false and every step done, Accepted is false and equals it, so the result is true; a
  // failed step gives false in either case.
  result.ClosedAsAsked = stepsDone && result.Accepted == script.Ok;
  err.flush();
  return result;
}

int PrintedFeedback::MessageBox(const QString& prompt, int buttons, const QString& title) {
  QString text = prompt;
  text.remove(QLatin1Char('\r'));
  out_ << title << ": " << text << "\n";
  prompts_ << text;
  // The low three bits name the set of buttons; the icon and default-button flags lie above them
  // and are masked off.
  const int set = buttons & 7;
  if (set == core::MB_OK) return core::IDOK;
  int answer = core::state().QuestionAutomaticAnswer;
  // 0 means that no automatic answer is set; the answer then declines: No, Abort or Cancel, by the
  // set of buttons.
  if (answer == 0) {
    answer = set == core::MB_YESNO || set == core::MB_YESNOCANCEL ? core::IDNO
             : set == core::MB_ABORTRETRYIGNORE                   ? core::IDABORT
                                                                  : core::IDCANCEL;
  }
  out_ << "  -> " << core::MessageResultName(answer) << "\n";
  out_.flush();
  return answer;
}

void PrintedFeedback::ShowWarningWindow() {
  const QString key = core::state().WarningKey.trimmed();
  out_ << core::WarningCaption(key) << ": " << core::WarningMessageText(key) << "\n";
  out_.flush();
}

}  // namespace setup_forms
