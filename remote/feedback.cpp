/*
 * Gives message boxes the players' program's own titles and passes them on to the interface that
 * was installed before.
 */
#include "remote/feedback.h"

#include <memory>

#include "remote/state.h"

namespace remote {

QString RemoteTitle(const QString& title) {
  if (title == core::kMessageTitle) return kRemoteMessageTitle;
  if (title == core::kErrorTitle) return kRemoteErrorTitle;
  return title;
}

int RemoteFeedbackUi::MessageBox(const QString& prompt, int buttons, const QString& title) {
  return boxes_.MessageBox(prompt, buttons, RemoteTitle(title));
}

void RemoteShowMessage(const QString& prompt) {
  core::ShowMessage(prompt, core::MB_ICONINFORMATION, core::kMessageTitle);
}

RemoteFeedbackUi& InstallRemoteFeedback() {
  static std::unique_ptr<RemoteFeedbackUi> ui;
  // A new wrapper is made only when another interface is installed; wrapping itself would make
  // each call recurse without end.
  if (!ui || &core::feedbackUi() != ui.get()) ui = std::make_unique<RemoteFeedbackUi>(core::feedbackUi());
  core::InstallFeedbackUi(ui.get());
  return *ui;
}

}  // namespace remote
