#pragma once
// The players' program's variants of the feedback services: its boxes carry its own title
// ("Brackora Remote Message" / "Brackora Remote Error"), it shows no warning window and has
// no status bar or working window. Boxes and the pointer go to the interface it wraps (real
// boxes in the program, the scripted answerer in tests). The program runs in the normal
// run mode only, so nothing is logged and every question waits for the player.
#include "core/feedback.h"

namespace remote {

class RemoteFeedbackUi : public core::WindowlessFeedbackUi {
 public:
  explicit RemoteFeedbackUi(core::FeedbackUi& boxes) : boxes_(boxes) {}

  int MessageBox(const QString& prompt, int buttons, const QString& title) override;
  void ApplyPointer(int pointer) override { boxes_.ApplyPointer(pointer); }
  void Beep() override { boxes_.Beep(); }

 private:
  core::FeedbackUi& boxes_;
};

// An information box with the program's message title.
void RemoteShowMessage(const QString& prompt);

// The box title the players' program shows for a title the common code passes.
QString RemoteTitle(const QString& title);

// Wraps the installed interface and installs the wrapper; while the wrapper is installed,
// a second call changes nothing.
RemoteFeedbackUi& InstallRemoteFeedback();

}  // namespace remote
