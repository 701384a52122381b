#pragma once
// The scripted answerer: stands in for every box during a test. It records each text
// shown, answers questions from a queue and fails the test on a question it was not
// told to expect.
#include <QMap>
#include <QString>
#include <deque>
#include <vector>

#include "core/feedback.h"

namespace testsupport {

struct ShownBox {
  QString prompt;
  int buttons = 0;
  QString title;
};

class ScriptedAnswerer : public core::FeedbackUi {
 public:
  // Queues the answer to the next box that offers a choice (any button set but OK only).
  void ExpectQuestion(int answer) { answers_.push_back(answer); }
  // The "Always display this message" tick the next Warning windows are closed with.
  void SetWarningAlwaysDisplay(bool tick) { warningTick_ = tick; }

  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  const std::vector<QString>& Warnings() const { return warnings_; }
  QStringList Prompts() const;
  // True when some box's prompt contains the text.
  bool Showed(const QString& text) const;
  QString StatusPanel(int panel) const { return panels_.value(panel); }
  int Pointer() const { return pointer_; }
  int Beeps() const { return beeps_; }
  size_t PendingAnswers() const { return answers_.size(); }
  void Clear();

  int MessageBox(const QString& prompt, int buttons, const QString& title) override;
  void ShowWarningWindow() override;
  void ApplyPointer(int pointer) override { pointer_ = pointer; }
  void Beep() override { ++beeps_; }
  void SetStatusPanel(int panel, const QString& text) override { panels_[panel] = text; }
  QString WorkingLabel() const override { return workingLabel_; }
  void SetWorkingLabel(const QString& text) override { workingLabel_ = text; }
  void ProcessEvents() override { ++processed_; }
  int ProcessedEvents() const { return processed_; }

 private:
  std::vector<ShownBox> boxes_;
  std::vector<QString> warnings_;
  std::deque<int> answers_;
  QMap<int, QString> panels_;
  QString workingLabel_;
  bool warningTick_ = true;
  int pointer_ = 0;
  int beeps_ = 0;
  int processed_ = 0;
};

// The answerer installed for the running test (a fresh one per test).
ScriptedAnswerer& answerer();

}  // namespace testsupport
