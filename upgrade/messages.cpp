/*
 * Sends the converter's messages to the feedback service. The three public functions only choose
 * text, icon and title; they meet in Show, which beeps, displays a box with an OK button and
 * leaves the pointer as it found it.
 */
#include "upgrade/messages.h"

#include "core/feedback.h"
#include "core/state.h"

namespace upgrade {
namespace {

void Show(const QString& text, int icon, const QString& title) {
  const int pointer = core::state().MousePointer;
  if (pointer == core::POINTER_HOURGLASS) core::SetMousePointer(core::POINTER_DEFAULT);
  core::feedbackUi().Beep();
  core::feedbackUi().MessageBox(text, core::MB_OK | icon, title);
  // Puts back the pointer read before the box, so a conversion in progress gets its hourglass
  // again.
  core::SetMousePointer(pointer);
}

}  // namespace

void ShowUpgradeMessage(const QString& text) { Show(text, core::MB_ICONINFORMATION, kWizardTitle); }

void ShowUpgradeError(const QString& text) {
  Show(text, core::MB_ICONCRITICAL, kWizardTitle + QStringLiteral(" Error"));
}

void ShowConversionError(const QString& procedure, const core::Status& status, const QString& detail) {
  ShowUpgradeError(QStringLiteral("An error occurred in ") + procedure +
                   QStringLiteral(" trying to convert the file.") + QStringLiteral("\n\n") + core::ErrorTail(status) +
                   (detail.isEmpty() ? QString() : QStringLiteral("\n\n") + detail));
}

}  // namespace upgrade
