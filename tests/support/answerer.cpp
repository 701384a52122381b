/*
 * Plays the user's part in a test: boxes and warnings are logged in the order they appear, and
 * queued answers are handed out first in, first out.
 */
#include "tests/support/answerer.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace testsupport {

QStringList ScriptedAnswerer::Prompts() const {
  QStringList prompts;
  for (const ShownBox& b : boxes_) prompts << b.prompt;
  return prompts;
}

bool ScriptedAnswerer::Showed(const QString& text) const {
  for (const ShownBox& b : boxes_) {
    if (b.prompt.contains(text)) return true;
  }
  return false;
}

void ScriptedAnswerer::Clear() {
  boxes_.clear();
  warnings_.clear();
  answers_.clear();
  panels_.clear();
}

int ScriptedAnswerer::MessageBox(const QString& prompt, int buttons, const QString& title) {
  boxes_.push_back({prompt, buttons, title});
  // The mask drops flags above the button set: 4 | 16 leaves 4, a question, while 16 alone leaves
  // 0 and uses up no queued answer.
  if ((buttons & 7) == core::MB_OK) return core::IDOK;
  if (answers_.empty()) {
    ADD_FAILURE() << "Unexpected question: " << prompt.toStdString();
    return core::IDCANCEL;
  }
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedAnswerer::ShowWarningWindow() {
  const QString key = core::state().WarningKey.trimmed();
  warnings_.push_back(key);
  core::AcknowledgeWarning(key, warningTick_);
}

}  // namespace testsupport
