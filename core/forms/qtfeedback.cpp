/*
 * Carries out the feedback interface with Qt: message boxes, the Warning window, the pointer, the
 * beep, and the status and working texts. A message box call goes from the numeric button flags to
 * a QMessageBox and back to a numeric result, with ButtonsOf serving both directions. Status and
 * working texts pass through callbacks that other windows set, and calls do nothing, or give an
 * empty text, while none is set.
 */
#include "core/forms/qtfeedback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "core/forms/Warning.h"
#include "platform/forms/fixedwindow.h"
#include "core/state.h"

namespace core_forms {
namespace {

// Pairs Qt's button with the number that callers of MessageBox compare against.
struct ButtonCode {
  QMessageBox::StandardButton button;
  int code;
};

// The low three bits choose the set; a value without a case gives a lone OK. The order within a
// set matters, as the default button is chosen by position.
QList<ButtonCode> ButtonsOf(int buttons) {
  switch (buttons & 7) {
    case core::MB_OKCANCEL: return {{QMessageBox::Ok, core::IDOK}, {QMessageBox::Cancel, core::IDCANCEL}};
    case core::MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, core::IDABORT}, {QMessageBox::Retry, core::IDRETRY}, {QMessageBox::Ignore, core::IDIGNORE}};
    case core::MB_YESNOCANCEL:
      return {{QMessageBox::Yes, core::IDYES}, {QMessageBox::No, core::IDNO}, {QMessageBox::Cancel, core::IDCANCEL}};
    case core::MB_YESNO: return {{QMessageBox::Yes, core::IDYES}, {QMessageBox::No, core::IDNO}};
    case core::MB_RETRYCANCEL: return {{QMessageBox::Retry, core::IDRETRY}, {QMessageBox::Cancel, core::IDCANCEL}};
    default: return {{QMessageBox::Ok, core::IDOK}};
  }
}

QMessageBox::Icon IconOf(int buttons) {
  switch (buttons & 0x70) {
    case core::MB_ICONCRITICAL: return QMessageBox::Critical;
    case core::MB_ICONQUESTION: return QMessageBox::Question;
    case core::MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case core::MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The default pointer does not get here from ApplyPointer, which sets no override for it.
Qt::CursorShape ShapeOf(int pointer) {
  switch (pointer) {
    case core::POINTER_HOURGLASS: return Qt::WaitCursor;
    case core::POINTER_ARROW_HOURGLASS: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// The caller owns the box and must delete it, since there may be no active window to be its
// parent.
QMessageBox* BuildMessageBox(const QString& prompt, int buttons, const QString& title) {
  auto* box = new QMessageBox(IconOf(buttons), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
  // Prompts may carry a server's text: shown as it stands, never as markup.
  box->setTextFormat(Qt::PlainText);
  QMessageBox::StandardButtons set;
  const QList<ButtonCode> codes = ButtonsOf(buttons);
  for (const ButtonCode& c : codes) set |= c.button;
  box->setStandardButtons(set);
  // With Yes, No and Cancel, the second-button flag gives index 1, No. A third-button flag on a
  // Yes/No box gives 2, past the end, so no default is set.
  const int defaultIndex = (buttons & core::MB_DEFBUTTON3) ? 2 : (buttons & core::MB_DEFBUTTON2) ? 1 : 0;
  if (defaultIndex < codes.size()) box->setDefaultButton(codes[defaultIndex].button);
  platform_forms::FitMessageBoxToTitle(box);
  return box;
}

// Searches every set, because the result alone does not tell which one was shown; a button has the
// same code in each. A value matching no button counts as Cancel.
int MessageResultOf(int clicked) {
  const auto standard = static_cast<QMessageBox::StandardButton>(clicked);
  for (int set = 0; set <= 5; ++set) {
    for (const ButtonCode& c : ButtonsOf(set)) {
      if (c.button == standard) return c.code;
    }
  }
  return core::IDCANCEL;
}

int QtFeedbackUi::MessageBox(const QString& prompt, int buttons, const QString& title) {
  QMessageBox* box = BuildMessageBox(prompt, buttons, title);
  const int clicked = box->exec();
  const int code = MessageResultOf(clicked);
  delete box;
  return code;
}

void QtFeedbackUi::ShowWarningWindow() {
  Warning window(QApplication::activeWindow());
  window.exec();
}

// Qt stacks override pointers, so the stack is emptied first; otherwise each call would leave one
// more to restore.
void QtFeedbackUi::ApplyPointer(int pointer) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (pointer != core::POINTER_DEFAULT) QApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
}

void QtFeedbackUi::Beep() { QApplication::beep(); }

void QtFeedbackUi::SetStatusPanel(int panel, const QString& text) {
  if (StatusPanelSink) StatusPanelSink(panel, text);
}

QString QtFeedbackUi::WorkingLabel() const { return WorkingLabelSource ? WorkingLabelSource() : QString(); }

void QtFeedbackUi::SetWorkingLabel(const QString& text) {
  if (WorkingLabelSink) WorkingLabelSink(text);
}

// Pending clicks and timers run inside this call, so a caller can be re-entered before it returns.
void QtFeedbackUi::ProcessEvents() { QApplication::processEvents(); }

QtFeedbackUi& InstallQtFeedback() {
  // A function-local static outlives the installed pointer's use, and repeated calls give the same
  // object with its callbacks kept.
  static QtFeedbackUi ui;
  core::InstallFeedbackUi(&ui);
  return ui;
}

}  // namespace core_forms
